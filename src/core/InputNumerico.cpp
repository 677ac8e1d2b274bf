#include "core/InputNumerico.h"

#include "core/BarraStato.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace caldavia {

namespace {

QString finale(int16_t genere) { return genere == 1 ? QStringLiteral("a") : QStringLiteral("o"); }

void dueBeep(const ServiziFinestre& finestre)
{
    if (finestre.Beep) {
        finestre.Beep();
        finestre.Beep();
    }
}

} // namespace

// The whole text is read (not only its first characters): a long number
// keeps all its digits.
std::optional<double> NumeroDigitato(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return 0.0;
    QString t = testo;
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    const QString copia = t;
    t = t.trimmed();
    const QChar decimale = Separatori().decimale;
    const QChar migliaia = Separatori().migliaia;
    if (!migliaia.isNull())
        t.remove(migliaia);
    if (!decimale.isNull()) {
        const qsizetype i = t.indexOf(decimale);
        if (i >= 0)
            t[i] = QLatin1Char('.');
    }
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    if (!EUnNumero(copia, SeparatoriNumerici{decimale, migliaia}))
        return std::nullopt;
    return LeggiNumeroIniziale(t, QLatin1Char('.'));
}

double valore_numerico(const QString& testo) { return NumeroDigitato(testo).value_or(0.0); }

void SegnalaNumeroNonValido(BarraStato& barra, const StatoApplicazione& stato, const QString& etichetta,
                            int16_t genere)
{
    barra.ImpostaTesto(1, QString());
    MostraMessaggioStato(barra, stato, etichetta + QStringLiteral(" troppo bass") + finale(genere));
    RiavviaTimerMessaggi(barra);
}

double ControllaIntervallo(BarraStato& barra, const StatoApplicazione& stato, double valore, double minimo,
                           double massimo, const QString& etichetta, int16_t genere)
{
    barra.ImpostaTesto(1, QString());
    const QString e = finale(genere);
    double risultato = valore;
    if (valore <= minimo) {
        risultato = minimo;
        MostraMessaggioStato(barra, stato, etichetta + QStringLiteral(" troppo bass") + e);
    }
    if (valore > massimo) {
        risultato = massimo;
        MostraMessaggioStato(barra, stato, etichetta + QStringLiteral(" troppo elevat") + e);
    }
    RiavviaTimerMessaggi(barra);
    return risultato;
}

// Values out of range are limited also while messages are suspended (the
// checks before a save): only the beeps and the message are left out there.
float ControllaIntervalloSingolo(const ContestoNumeri& n, double valore, double minimo, double massimo,
                                 const QString& etichetta, int16_t genere)
{
    const QString e = finale(genere);
    float risultato = float(valore);
    if (valore < minimo) {
        risultato = float(minimo);
        if (!n.stato.MessaggiSospesi) {
            dueBeep(n.finestre);
            n.barra.ImpostaTesto(1, etichetta + QStringLiteral(" troppo bass") + e);
        }
    }
    if (valore > massimo) {
        risultato = float(massimo);
        if (!n.stato.MessaggiSospesi) {
            dueBeep(n.finestre);
            n.barra.ImpostaTesto(1, etichetta + QStringLiteral(" troppo elevat") + e);
        }
    }
    RiavviaTimerMessaggi(n.barra);
    return risultato;
}

RegolaNumero RegolaCasella(double minimo, double massimo, const char* etichetta, int16_t genere,
                           const QString& maschera, bool percento, VerificaIntervallo verifica)
{
    RegolaNumero r;
    r.minimo = minimo;
    r.massimo = massimo;
    r.etichetta = QString::fromUtf8(etichetta);
    r.genere = genere;
    r.maschera = maschera;
    r.percento = percento;
    r.verifica = verifica;
    return r;
}

double VerificaNumero(const ContestoNumeri& n, double valore, const RegolaNumero& r)
{
    double v = valore;
    if (r.lettura == LetturaNumero::Singola)
        v = float(v);
    else if (r.lettura == LetturaNumero::InteraTroncata)
        v = std::floor(float(v));
    if (r.assoluto)
        v = std::fabs(v);
    switch (r.verifica) {
    case VerificaIntervallo::Intervallo:
        return ControllaIntervallo(n.barra, n.stato, v, r.minimo, r.massimo, r.etichetta, r.genere);
    case VerificaIntervallo::Singolo:
        return double(ControllaIntervalloSingolo(n, v, r.minimo, r.massimo, r.etichetta, r.genere));
    case VerificaIntervallo::Nessuna: break;
    }
    return v;
}

QString TestoNumero(double valore, const RegolaNumero& r)
{
    return FormatNumero(r.percento ? valore / 100 : valore, r.maschera);
}

std::optional<double> LeggiNumero(const ContestoNumeri& n, const QString& testo, const RegolaNumero& r)
{
    const std::optional<double> letto = NumeroDigitato(testo);
    if (!letto) {
        SegnalaNumeroNonValido(n.barra, n.stato, r.etichetta, r.genere);
        return std::nullopt;
    }
    return VerificaNumero(n, *letto, r);
}

EsitoNumero CommitNumero(const ContestoNumeri& n, const QString& testo, const RegolaNumero& r, double memorizzato,
                         const MemorizzaNumero& memorizza, const std::optional<QString>& testoAlFuoco)
{
    EsitoNumero esito{false, testo};
    std::optional<double> letto = NumeroDigitato(testo);
    const bool rifiutato = !letto;
    if (rifiutato && !testoAlFuoco) {
        esito.testo = TestoNumero(memorizzato, r);
        SegnalaNumeroNonValido(n.barra, n.stato, r.etichetta, r.genere);
        return esito;
    }
    if (rifiutato) {
        esito.testo = *testoAlFuoco;
        letto = NumeroDigitato(esito.testo);
    }
    const double mostrato = memorizza(VerificaNumero(n, letto.value_or(0.0), r));
    esito.memorizzato = true;
    if (!r.maschera.isEmpty())
        esito.testo = TestoNumero(mostrato, r);
    if (rifiutato)
        SegnalaNumeroNonValido(n.barra, n.stato, r.etichetta, r.genere);
    return esito;
}

EsitoNumero CommitNumero(const ContestoNumeri& n, const QString& testo, const RegolaNumero& r, float& campo)
{
    return CommitNumero(n, testo, r, campo, [&campo](double v) {
        campo = float(v);
        return double(campo);
    });
}

namespace {

enum class Filtro { Decimale, ConSegno };

void filtra(int16_t& KeyAscii, Filtro filtro)
{
    switch (KeyAscii) {
    case 8:  // Backspace
    case 44: // comma
        return;
    case 46: { // point: the locale's decimal separator
        const QChar sep = Separatori().decimale;
        if (!sep.isNull())
            KeyAscii = int16_t(sep.unicode());
        return;
    }
    case 43: // plus
    case 45: // minus
        if (filtro == Filtro::Decimale)
            KeyAscii = 0;
        return;
    case 3:  // copy
    case 22: // paste
    case 24: // cut
        if (filtro == Filtro::ConSegno)
            KeyAscii = 0;
        return;
    default:
        if (KeyAscii < 48 || KeyAscii > 57)
            KeyAscii = 0;
    }
}

} // namespace

void FiltraTastoDecimale(int16_t& KeyAscii) { filtra(KeyAscii, Filtro::Decimale); }
void FiltraTastoConSegno(int16_t& KeyAscii) { filtra(KeyAscii, Filtro::ConSegno); }

int32_t esadecimale_a_numero(const QString& testo)
{
    int64_t valore = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        valore = valore * 16 + cifra_esadecimale(QString(testo[i]));
        if (valore > INT32_MAX)
            throw std::overflow_error("esadecimale_a_numero: value out of the 32-bit range");
    }
    return int32_t(valore);
}

int16_t cifra_esadecimale(const QString& carattere)
{
    static const QString lettere = QStringLiteral("ABCDEF");
    if (carattere.size() == 1) {
        const qsizetype i = lettere.indexOf(carattere[0]);
        if (i >= 0)
            return int16_t(10 + i);
    }
    const int32_t v = ArrotondaInteroPari(LeggiNumeroIniziale(carattere));
    return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

} // namespace caldavia
