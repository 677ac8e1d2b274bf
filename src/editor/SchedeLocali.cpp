// The room sheets: heated rooms (VSGrid1(0)), rooms at constant
// temperature (VSGrid1(3)) and unheated rooms (VSGrid1(4)).
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ListeDisperdenti.h"
#include "editor/LogicaProgetto.h"
#include "editor/LogicaZoneLocali.h"
#include "editor/TestiEditor.h"
#include "editor/PorteEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace caldavia {

namespace {

constexpr int16_t maschile = 0, femminile = 1;

// The reduction factor of an unheated room typed in its dialog: its absolute
// value from 0 to 1, a text that is not a number read as 0.
const RegolaNumero& RegolaFattoreBu()
{
    static const RegolaNumero r = [] {
        RegolaNumero k{-0.001, 1, QStringLiteral("Fattore di correzione"), maschile, QStringLiteral("####0.00"), true};
        k.nonNumerico = TestoNonNumerico::Zero;
        return k;
    }();
    return r;
}

QString Numero(int n) { return FormatNumero(n, QStringLiteral("###########0")); }

int16_t Intero(double v) { return int16_t(ArrotondaInteroPari(std::clamp(v, -32768.0, 32767.0))); }

// The two questions before a room goes: its removal, then that of its
// structures; true when both are answered Yes.
bool ConfermaCancellazioneLocale(const QString& domanda, const QString& avviso)
{
    return DomandaEsclamazione(domanda)
           && DomandaEsclamazione(avviso
                                  + QStringLiteral(" comporterà la cancellazione dal progetto di tutte le strutture "
                                                   "edilizie relative.\r\n\r\nSi vuole procedere?"));
}

// After a room and its structures have gone: the lists without gaps, the
// window refreshed, the project modified.
void DopoCancellazioneLocale(LogicaProgetto& finestra)
{
    Progetto& p = finestra.Documento().Aperto();
    CompattaStruttureConPonti(p);
    compatta_ponti_disperdenti(p);
    finestra.AggiornaProgetto();
    SegnaProgettoModificato(finestra.Documento());
}

} // namespace

void LogicaZoneLocali::VSGrid1_Click(int indice, const EventoMouseGriglia& evento)
{
    const int limite = indice == 0 ? 3810 : indice == 3 ? 1635 : 1620;
    CelleGriglia* g = Griglia(NomeCtrl("VSGrid1", indice));
    if (!g || evento.x < 2010 || evento.y < 240 || evento.y > limite)
        return;
    Progetto& p = P();
    int colonna;
    if (indice == 0) {
        colonna = evento.colonna;
        // The caption column holds no room.
        if (colonna < 1)
            return;
        barra_.ImpostaTesto(1, QString());
        doc_.Selezioni.ZonaCorrente = int16_t(colonna);
        doc_.Selezioni.LocaleCorrente = int16_t(colonna);
        const QString descrizione = colonna <= MaxLocali ? p.Locali[size_t(colonna)].descrizione.trimmed() : QString();
        suffissoLocale_ = descrizione.isEmpty() ? QString() : QStringLiteral(" (") + descrizione + QStringLiteral(") ");
    } else {
        colonna = g->Col();
        if (colonna < 1)
            return;
        doc_.Selezioni.LocaleCorrente = int16_t(colonna);
        suffissoLocale_.clear();
    }
    const int ultimo = indice == 0   ? UltimoInUso(p.Locali, MaxLocali)
                       : indice == 3 ? UltimoInUso(p.Locali_tcost, MaxZone)
                                     : UltimoInUso(p.Locali_nr, MaxZone);
    if (colonna > ultimo + 1)
        return;
    const int riga = g->Row();
    if (indice == 0)
        ClickRiscaldati(colonna, riga, evento);
    else if (indice == 3)
        ClickTemperaturaCostante(riga);
    else
        ClickNonRiscaldati(riga);
}

void LogicaZoneLocali::ClickRiscaldati(int n, int riga, const EventoMouseGriglia& evento)
{
    (void)evento;
    Progetto& p = P();
    Locale& l = p.Locali[size_t(n)];
    CelleGriglia& g = *Griglia(QStringLiteral("VSGrid1(0)"));
    const QString numero = Numero(n) + suffissoLocale_;
    auto cella = [&](int r, const QString& testo) { g.setTextMatrix(r, n, testo); };
    RichiestaInboxs richiesta;

    if (riga >= 1 && riga <= 10) {
        ClickZonaTermica(n, riga);
        return;
    }
    switch (riga) {
    case 11: {
        RichiestaCodici r;
        r.immagine = 0;
        r.cambiaVisibile = false;
        r.listaVisibile = false;
        r.cancellaAbilitato = n == UltimoInUso(p.Locali, MaxLocali);
        r.testo = g.TextMatrix(11, n).isEmpty() ? QString() : TestoValore(l.temperatura_interna);
        r.etichetta = QStringLiteral("Temperatura interna del locale n. ") + numero + QStringLiteral(" [°C]");
        const QString risposta = ChiediCodici(dialoghi_, r);
        if (risposta == QLatin1String("cancella")) {
            const QString nome = QString::number(n) + suffissoLocale_;
            if (!ConfermaCancellazioneLocale(QStringLiteral("Cancellare il locale n. ") + nome,
                                             QStringLiteral("Attenzione! La cancellazione del locale n. ") + nome))
                return;
            l = LocaleVuoto();
            CancellaStruttureLocale(P(), int16_t(n));
            DopoCancellazioneLocale(logica_);
            return;
        }
        const RegolaNumero regola = RegolaTemperaturaInterna(10);
        const std::optional<double> t = RispostaRegola(dialoghi_, risposta, regola);
        if (!t)
            return;
        cella(11, TestoNumero(*t, regola));
        if (!InUso(l.in_uso)) {
            l = LocaleVuoto();
            cella(16, FormatNumero(l.numero_locali_identici, QStringLiteral("###,###,##0")));
            cella(17, FormatNumero(l.incremento, QStringLiteral("###,##0.0")));
            cella(19, FormatNumero(l.zona, QStringLiteral("###,###,##0")));
            g.setRow(11);
        }
        l.temperatura_interna = float(*t);
        l.in_uso = QStringLiteral("S");
        SegnaProgettoModificato(doc_);
        return;
    }
    case 12: {
        const QString risposta =
            ChiediTesto(dialoghi_, QStringLiteral("Descrizione del locale n. ") + Numero(n), l.descrizione);
        if (risposta == QLatin1String("canccccella"))
            return;
        SegnaProgettoModificato(doc_);
        l.descrizione = risposta.trimmed();
        cella(12, l.descrizione);
        carica_albero();
        return;
    }
    case 13:
    case 14: {
        const bool volume = riga == 13;
        float& campo = volume ? l.volume : l.area_pavimento;
        richiesta.immagine = 1;
        richiesta.testo = TestoValore(campo);
        richiesta.etichetta = volume ? QStringLiteral("Volume netto riscaldato del locale n. ") + numero
                                           + QStringLiteral(" [m³]")
                                     : QStringLiteral("Area del pavimento del locale n. ") + numero
                                           + QStringLiteral(" [m²]");
        if (const auto v = RispostaNumerica(dialoghi_, ChiediInboxs(dialoghi_, richiesta), 0, 100000,
                                    volume ? "Volume interno del v" : "Area del pavimento del locale",
                                    volume ? maschile : femminile)) {
            campo = float(*v);
            cella(riga, TestoVolume(campo));
        }
        return;
    }
    case 15: {
        if (!(l.volume > 0)) {
            MostraMessaggioStato(barra_, stato_, QStringLiteral("Inserire il volume del locale"));
            return;
        }
        const QString corrente = TestoValore(l.ricambi_aria);
        QString risposta = ChiediRicambi(dialoghi_, QStringLiteral("Locale n. ") + numero, corrente);
        if (const auto v =
                RispostaNumerica(dialoghi_, risposta, 0, 10, "Numero dei ricambi d'aria con l'esterno", maschile, true)) {
            l.ricambi_aria = float(*v);
            cella(15, FormatNumero(l.ricambi_aria, QStringLiteral("#0.000")));
        }
        return;
    }
    case 16: {
        richiesta.immagine = 3;
        richiesta.testo = TestoValore(l.numero_locali_identici);
        richiesta.etichetta = QStringLiteral("Numero locali identici al locale n. ") + numero;
        // The field holds up to 32767 rooms: the check stops there.
        if (const auto v = RispostaNumerica(dialoghi_, ChiediInboxs(dialoghi_, richiesta), 1, 32767, "Numero locali identici", maschile)) {
            l.numero_locali_identici = Intero(*v);
            cella(16, FormatNumero(l.numero_locali_identici, QStringLiteral("###,##0")));
        }
        return;
    }
    case 17: {
        richiesta.immagine = 21;
        richiesta.testo = TestoValore(l.incremento);
        richiesta.etichetta = QStringLiteral("Incremento percentuale della potenza dispersa dal locale n. ") + numero;
        if (const auto v = RispostaNumerica(dialoghi_, ChiediInboxs(dialoghi_, richiesta), -0.00001, 100000,
                                    "Incremento percentuale della potenza dispersa", maschile)) {
            l.incremento = float(*v);
            cella(17, FormatNumero(l.incremento, QStringLiteral("###,##0.0")));
        }
        return;
    }
    case 18: {
        const QString risposta = ChiediRadiatore(dialoghi_, TestoValore(l.potenza_elemento));
        if (risposta == QLatin1String("-1")) {
            SegnaProgettoModificato(doc_);
            cella(18, QString());
            l.potenza_elemento = 0;
            l.ElementoDiRadiatore.in_uso = QStringLiteral("N");
            return;
        }
        if (const auto v =
                RispostaNumerica(dialoghi_, risposta, -0.00001, 100000, "Potenza dell'elelemento radiante", femminile)) {
            l.potenza_elemento = float(*v);
            cella(18, FormatNumero(l.potenza_elemento, QStringLiteral("###,###,##0")));
        }
        return;
    }
    case 19: {
        richiesta.immagine = 2;
        richiesta.testo = TestoValore(l.zona);
        richiesta.etichetta = QStringLiteral("Numero della zona termica di appartenenza del locale n. ") + numero
                              + QStringLiteral(" - Dato necessario per l'esportazione verso Quirela Professional");
        if (const auto v = RispostaNumerica(dialoghi_, ChiediInboxs(dialoghi_, richiesta), 1, 1000, "Numero della zona termica", maschile)) {
            l.zona = Intero(*v);
            cella(19, FormatNumero(l.zona, QStringLiteral("###,##0")));
        }
        return;
    }
    default: return;
    }
}

void LogicaZoneLocali::ClickTemperaturaCostante(int riga)
{
    Progetto& p = P();
    const int n = doc_.Selezioni.LocaleCorrente;
    Locale_tcost& l = p.Locali_tcost[size_t(n)];
    CelleGriglia& g = *Griglia(QStringLiteral("VSGrid1(3)"));
    if (riga != 1 && !InUso(l.in_uso)) {
        MessaggioAttenzione(QStringLiteral("Occorre definire prima la temperatura interna del locale n. ") + Numero(n));
        return;
    }
    if (riga == 1) {
        RichiestaCodici r;
        r.immagine = 0;
        r.cambiaVisibile = false;
        r.listaVisibile = false;
        r.cancellaAbilitato = n == UltimoInUso(p.Locali_tcost, MaxZone);
        r.ammettiNegativi = true;
        r.testo = g.TextMatrix(1, n).isEmpty() ? QString() : TestoValore(l.temperatura_interna);
        r.etichetta = QStringLiteral("Temperatura interna del locale n. ") + Numero(n)
                      + QStringLiteral(" [°C]\r\n\r\nPer locale a temperatura costante si intende uno spazio esterno "
                                       "al locale in esame ma confinante con esso, ad una temperatura che si "
                                       "mantiene costante nel tempo ed è DIVERSA da quella del locale confinante.");
        const QString risposta = ChiediCodici(dialoghi_, r);
        if (risposta == QLatin1String("cancella")) {
            if (!ConfermaCancellazioneLocale(
                    QStringLiteral("Cancellare il locale temperatura costante ") + QString::number(n),
                    QStringLiteral("Attenzione! La cancellazione del locale temperatura costante n. ")
                        + QString::number(n)))
                return;
            l = Locale_tcostVuoto();
            CancellaStruttureLocaleTC(P(), int16_t(n));
            DopoCancellazioneLocale(logica_);
            return;
        }
        const RegolaNumero regola = RegolaTemperaturaInterna(-10);
        const std::optional<double> t = RispostaRegola(dialoghi_, risposta, regola);
        if (!t)
            return;
        g.setTextMatrix(1, n, TestoNumero(*t, regola));
        if (!InUso(l.in_uso)) {
            l = Locale_tcostNuovo(p);
            g.setTextMatrix(7, n, FormatNumero(l.zona, QStringLiteral("###,##0")));
            g.setRow(1);
        }
        l.temperatura_interna = float(*t);
        l.in_uso = QStringLiteral("S");
        SegnaProgettoModificato(doc_);
    } else if (riga == 6) {
        const QString risposta = ChiediTesto(dialoghi_, 
            QStringLiteral("Note descrittive relative al locale a temperatura costante n. ") + Numero(n), l.note);
        if (risposta == QLatin1String("canccccella"))
            return;
        SegnaProgettoModificato(doc_);
        l.note = risposta.trimmed();
        g.setTextMatrix(6, n, l.note);
    } else if (riga == 7) {
        RichiestaInboxs r;
        r.immagine = 2;
        r.testo = TestoValore(l.zona);
        r.etichetta = QStringLiteral("Numero della zona a temperatura costante di appartenenza del locale n. ")
                      + Numero(n)
                      + QStringLiteral(" - Dato necessario per l'esportazione verso Quirela Professional");
        if (const auto v =
                RispostaNumerica(dialoghi_, ChiediInboxs(dialoghi_, r), 0, 1000, "Numero della zona a temperatura costante", maschile, true)) {
            l.zona = Intero(*v);
            g.setTextMatrix(7, n, FormatNumero(l.zona, QStringLiteral("###,##0")));
        }
    }
}

void LogicaZoneLocali::ClickNonRiscaldati(int riga)
{
    Progetto& p = P();
    const int n = doc_.Selezioni.LocaleCorrente;
    Locale_nr& l = p.Locali_nr[size_t(n)];
    CelleGriglia& g = *Griglia(QStringLiteral("VSGrid1(4)"));
    if (riga == 2) {
        RichiestaFattoreBu r;
        r.testo = TestoValore(l.bu);
        r.tipoCalcoloBu = l.tipo_calcolo;
        r.cancellaAbilitato = n == UltimoInUso(p.Locali_nr, MaxZone);
        r.suffissoCaption = QStringLiteral(" - Locale non riscaldato n. ") + Numero(n);
        r.temperatura = l.temperatura_interna;
        const QString risposta = ChiediFattoreBu(dialoghi_, r);
        if (risposta == QLatin1String("cancella")) {
            if (!ConfermaCancellazioneLocale(
                    QStringLiteral("Cancellare il locale non riscaldato ") + QString::number(n),
                    QStringLiteral("Attenzione! La cancellazione del locale non riscaldato n. ") + QString::number(n)))
                return;
            l = Locale_nrVuoto();
            CancellaStruttureLocaleNR(P(), int16_t(n));
            DopoCancellazioneLocale(logica_);
            return;
        }
        if (risposta.isEmpty())
            return;
        if (!InUso(l.in_uso)) {
            l = Locale_nrNuovo(p);
            g.setTextMatrix(7, n, FormatNumero(l.zona, QStringLiteral("###,##0")));
            g.setRow(2);
        }
        // The temperature given in the dialog's first choice stays, also
        // for a room made just now.
        if (r.tipoCalcoloBu == 0)
            l.temperatura_interna = r.temperatura;
        l.in_uso = QStringLiteral("S");
        if (r.tipoCalcoloBu == 1) {
            l.tipo_calcolo = 1;
            l.bu = float(RispostaRegola(dialoghi_, risposta, RegolaFattoreBu()).value_or(l.bu));
            g.setTextMatrix(2, n, TestoNumero(l.bu, RegolaFattoreBu()));
        } else {
            l.tipo_calcolo = 0;
            g.setTextMatrix(2, n, QStringLiteral("Calcolato"));
        }
        SegnaProgettoModificato(doc_);
        return;
    }
    if (!InUso(l.in_uso))
        return;
    if (riga == 6) {
        const QString risposta =
            ChiediTesto(dialoghi_, QStringLiteral("Note descrittive relative al locale non riscaldato n. ") + Numero(n), l.note);
        if (risposta == QLatin1String("canccccella"))
            return;
        SegnaProgettoModificato(doc_);
        l.note = risposta.trimmed();
        g.setTextMatrix(6, n, l.note);
    } else if (riga == 7) {
        RichiestaInboxs r;
        r.immagine = 2;
        r.testo = TestoValore(l.zona);
        r.etichetta = QStringLiteral("Numero della zona non riscaldata di appartenenza del locale n. ") + Numero(n)
                      + QStringLiteral(" - Dato necessario per l'esportazione verso Quirela Professional");
        if (const auto v = RispostaNumerica(dialoghi_, ChiediInboxs(dialoghi_, r), 0, 1000, "Numero della zona non riscaldata", maschile, true)) {
            l.zona = Intero(*v);
            g.setTextMatrix(7, n, FormatNumero(l.zona, QStringLiteral("###,##0")));
        }
    }
}

} // namespace caldavia
