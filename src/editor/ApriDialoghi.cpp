/*
 * Opens the editor's dialogs and carries their answers into the open project. The usual path is to
 * check the slot and the preconditions, build the dialog from the stored record, run it with
 * EseguiDialogo, pass the answer through a range check, store it and mark the project as modified.
 * An empty answer normally means a cancel and gives nullopt, while the functions that can delete
 * an entry return an empty string for it, so callers must tell the two apart. Otherwise the
 * returned text is the new value ready for display. Current zone, room or structure is set in
 * doc.Selezioni before the dialog runs and stays set after a cancel.
 */
#include "core/DocumentoProgetto.h"
#include "editor/ApriDialoghi.h"
#include "editor/FoglioDisperdenti.h"

#include "calc/Calcolo.h"
#include "calc/dialoghi/DialoghiMotore.h"
#include "core/BarraStato.h"
#include "core/CodiciSpazio.h"
#include "core/Impostazioni.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/PorteEditor.h"
#include "editor/dialoghi/DialoghiApporti.h"
#include "editor/dialoghi/DialoghiCaselle.h"
#include "editor/dialoghi/DialoghiImpianto.h"
#include "calc/dialoghi/DialoghiSerramenti.h"
#include "editor/dialoghi/DialoghiZone.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "core/dialoghi/Inboxs.h"

#include <cmath>

namespace caldavia {

namespace {

QString numero(int n)
{
    return FormatNumero(n, QStringLiteral("###########0"));
}

// Drops the sign of a typed number, so "-2.5" counts as 2.5. Lower limits of zero or just below
// therefore can't be crossed by an answer read this way.
double assoluto(const QString& t)
{
    return std::fabs(valore_numerico(t));
}

// Tells whether slot n is in use with no used slot after it. With slots 1, 2 and 4 in use it is
// true for 4 and false for 2 and for 3. The index isn't checked here, so the caller has to
// validate n first.
bool ultimoInUso(const auto& lista, int n)
{
    if (!InUso(lista[size_t(n)].in_uso))
        return false;
    for (size_t k = size_t(n) + 1; k < lista.size(); ++k)
        if (InUso(lista[k].in_uso))
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------- zones and rooms

std::optional<QString> ApriFattoreBu(const ContestoDialoghiEditor& contesto, int16_t n)
{
    // Edits the correction factor of an unheated room. The result is nullopt on a cancel or a
    // refused deletion, an empty string after a deletion, and otherwise the factor or "Calcolato".
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(n, MaxLocali))
        return std::nullopt;
    auto& lista = doc.Aperto().Locali_nr;
    const bool nuovo = !InUso(lista[size_t(n)].in_uso);
    // A new room starts blank: what the dialog types goes into the blank.
    const Locale_nr copia = nuovo ? Locale_nrNuovo(doc.Aperto()) : lista[size_t(n)];
    // The dialog works on a copy, so a cancel leaves the slot as it was, and a new room stays
    // unused. For a new room ultimoInUso is false, because the slot isn't marked yet.
    DialogoFattoreBu d(NumeriDialoghi(contesto), copia, TestoNumeroLocale(copia.bu), copia.tipo_calcolo, ultimoInUso(lista, n));
    d.Caption += QStringLiteral(" - Locale non riscaldato n. ") + QString::number(n);
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    if (r == QLatin1String("cancella")) {
        // Two questions guard the deletion, both with No as the default. Any answer but Si, to
        // either, leaves the project untouched.
        if (MostraMessaggio(QStringLiteral("Cancellare il locale non riscaldato ") + QString::number(n),
                            IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                            RispostaMessaggio::No) != RispostaMessaggio::Si)
            return std::nullopt;
        if (MostraMessaggio(QStringLiteral("Saranno cancellate anche le strutture disperdenti e i ponti termici "
                                           "adiacenti al locale. Si vuole procedere?"),
                            IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo,
                            RispostaMessaggio::No) != RispostaMessaggio::Si)
            return std::nullopt;
        // The structures and bridges next to the room go first and the slot is blanked after, so
        // that none of them is left pointing at an empty room.
        CancellaStruttureLocaleNR(doc.Aperto(), n);
        lista[size_t(n)] = Locale_nrVuoto();
        SegnaProgettoModificato(doc);
        return QString();
    }
    Locale_nr locale = d.Locale;
    // Without this mark the slot would not count as used when InUso is asked again, whatever the
    // dialog filled in.
    locale.in_uso = QStringLiteral("S");
    QString cella;
    // With type 1 the answer is the factor itself, held to 0 to 1. In the other case the answer is
    // not read as a number, and the cell shows a word instead.
    if (d.TipoCalcoloBu == 1) {
        locale.bu = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), 0, 1, QStringLiteral("Fattore di correzione")));
        locale.tipo_calcolo = 1;
        cella = FormatNumero(locale.bu, QStringLiteral("####0.00"));
    } else {
        locale.tipo_calcolo = 0;
        cella = QStringLiteral("Calcolato");
    }
    lista[size_t(n)] = locale;
    SegnaProgettoModificato(doc);
    return cella;
}

namespace {

// Shared by the zone and the room commands. Number n picks both a zone and a room, and the dialog
// gets both; zona decides whose volume is required, which caption is shown and which record
// receives the air changes.
std::optional<QString> ricambi(const ContestoDialoghiEditor& contesto, int16_t n, bool zona)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(n, MaxZone))
        return std::nullopt;
    Progetto& p = doc.Aperto();
    ZonaTermica& z = p.ZoneTermiche[size_t(n)];
    Locale& l = p.Locali[size_t(n)];
    // Written as a negated "greater than" so that a NaN volume is refused too, which "volume <= 0"
    // would let through.
    if (zona && !(z.volume > 0)) {
        MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("Inserire il volume della zona termica"));
        return std::nullopt;
    }
    if (!zona && !(l.volume > 0)) {
        MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("Inserire il volume del locale"));
        return std::nullopt;
    }
    QString cornice = (zona ? QStringLiteral("Zona termica n. ") : QStringLiteral("Locale n. ")) + QString::number(n);
    // For room 3 described as "Cucina" the caption becomes "Locale n. 3 (Cucina) ".
    if (!zona && !l.descrizione.trimmed().isEmpty())
        cornice += QStringLiteral(" (") + l.descrizione.trimmed() + QStringLiteral(") ");
    // Both selections move to n, whichever of the two commands was used.
    doc.Selezioni.ZonaCorrente = n;
    doc.Selezioni.LocaleCorrente = n;
    DialogoRicambi d(z, l, cornice);
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    const float v = ControllaIntervalloSingolo(NumeriDialoghi(contesto), assoluto(r), 0, 10, QStringLiteral("Numero dei ricambi d'aria con l'esterno"));
    // The whole records are replaced by the dialog's copies, so the checked value v must be
    // written after them; the other way round the copies would overwrite it.
    z = d.Zona;
    l = d.Locale;
    (zona ? z.numero_ricambi_aria : l.ricambi_aria) = v;
    SegnaProgettoModificato(doc);
    return FormatNumero(v, QStringLiteral("#0.000"));
}

} // namespace

std::optional<QString> ApriRicambiZona(const ContestoDialoghiEditor& contesto, int16_t n)
{
    // The flag selects the zone as the record that needs a volume and gets the result.
    return ricambi(contesto, n, true);
}

std::optional<QString> ApriRicambiLocale(const ContestoDialoghiEditor& contesto, int16_t n)
{
    // The flag selects the room instead; the rest of the path is the same.
    return ricambi(contesto, n, false);
}

std::optional<QString> ApriCapacitaTermica(const ContestoDialoghiEditor& contesto, int16_t n)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(n, MaxZone))
        return std::nullopt;
    Progetto& p = doc.Aperto();
    ZonaTermica& z = p.ZoneTermiche[size_t(n)];
    // The field either holds a capacity or the marker CapacitaTermicaCalcolata. The marker is
    // turned into the word "Calcolata" for the dialog and turned back below when the same word is
    // returned.
    const QString inizio = z.capacita_termica == CapacitaTermicaCalcolata ? QStringLiteral("Calcolata")
                                                       : FormatNumero(z.capacita_termica, QStringLiteral("#####0.0"));
    DialogoCapacitaTermica d(z, p.DatiGenerali.numero_piani, inizio,
                             QStringLiteral("Capacità termica zona termica n. ") + QString::number(n));
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    // The rest of the zone is taken over only when the dialog ended with Ok. An answer that comes
    // with another outcome changes the capacity alone.
    if (d.Esito() == EsitoDialogo::Ok)
        z = d.Zona;
    QString cella;
    // The word is tested before any conversion to a number, and it is stored as the marker. A
    // number is instead held to 0 to 300. Both writes follow the copy of the zone, which would
    // otherwise undo them.
    if (r == QLatin1String("Calcolata")) {
        z.capacita_termica = CapacitaTermicaCalcolata;
        cella = r;
    } else {
        z.capacita_termica = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), 0, 300,
                                                       QStringLiteral("Capacità termica vulumica della zona termica"), 1));
        cella = FormatNumero(z.capacita_termica, QStringLiteral("#####0.0"));
    }
    SegnaProgettoModificato(doc);
    return cella;
}

std::optional<QString> ApriRadiatore(const ContestoDialoghiEditor& contesto, int16_t n)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(n, MaxLocali))
        return std::nullopt;
    Locale& l = doc.Aperto().Locali[size_t(n)];
    // Set before the dialog opens and left there after a cancel.
    doc.Selezioni.LocaleCorrente = n;
    DialogoRadiatore d(NumeriDialoghi(contesto), l);
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    // The text "-1" asks to remove the radiator. It has to be caught here: further down assoluto
    // would turn it into a power of 1. The empty string returned tells the caller to clear the
    // cell, unlike the nullopt of a cancel.
    if (r == QLatin1String("-1")) {
        l.potenza_elemento = 0;
        l.ElementoDiRadiatore.in_uso = QStringLiteral("N");
        SegnaProgettoModificato(doc);
        return QString();
    }
    // Only the radiator element is taken from the dialog's room; its other fields are not copied
    // back.
    l.ElementoDiRadiatore = d.Locale.ElementoDiRadiatore;
    l.potenza_elemento = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), -0.00001, 100000,
                                                   QStringLiteral("Potenza dell'elelemento radiante")));
    SegnaProgettoModificato(doc);
    return FormatNumero(l.potenza_elemento, QStringLiteral("###,###,##0"));
}

// ---------------------------------------------------- dispersing structures

std::optional<QString> ApriApporti(const ContestoDialoghiEditor& contesto, int16_t j, const ParametriCalcolo& parametri)
{
    // Edits the equivalent solar area of a structure. It needs an exposure that receives sun and
    // an area above zero, and reports either lack in the status bar before any dialog opens.
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(j, MaxStrutture))
        return std::nullopt;
    Progetto& p = doc.Aperto();
    StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(j)];
    const QString e = s.esposizione.trimmed();
    // "NS" is the exposure that ApriAdiacenza gives to ground and internal structures. The last
    // test covers a text filled with null characters, which trimmed() doesn't remove; it comes
    // after isEmpty() because at(0) needs at least one character.
    if (e == QLatin1String("NS") || e.isEmpty() || e.at(0) == QChar(0)) {
        MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("La struttura non ha radiazione solare incidente"));
        return std::nullopt;
    }
    if (!(s.superficie > 0)) {
        MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("La struttura ha superficie nulla"));
        return std::nullopt;
    }
    // The type of equivalent area follows the structure type, 0 for opaque "O" and 1 for glazed
    // "V"; for other types the stored value stays. The change is made on a copy, so it reaches the
    // project only if the dialog is accepted.
    StrutturaEdilizia copia = s;
    if (SlotValido(s.struttura_tipo, MaxStruttureTipo)) {
        const QString tipos = p.StruttureEdilizieTipo[size_t(s.struttura_tipo)].tipos;
        if (tipos == QLatin1String("O"))
            copia.tipoAreaequivalente = 0;
        else if (tipos == QLatin1String("V"))
            copia.tipoAreaequivalente = 1;
    }
    // The heating months, without touching the project's results.
    std::array<int16_t, 13> giorni{};
    {
        // The calculation leaves its days in GGme of the project it is given, so it runs on a full
        // copy. The copy lives on the heap and is released at the end of this block, before the
        // dialog opens. Months run from 1 to 12, and giorni[0] stays 0.
        auto mesi = std::make_unique<Progetto>(p);
        calcola_giorni_riscaldamento(*mesi, parametri);
        for (int m = 1; m <= 12; ++m)
            giorni[size_t(m)] = mesi->GGme[size_t(m)];
    }
    doc.Selezioni.StrutturaDisperdenteCorrente = j;
    DialogoApporti d(p, contesto.stato, contesto.barra, contesto.finestre, copia, giorni,
                     QStringLiteral("Area equivalente per gli apporti solari struttura n. ") + numero(j));
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    // The whole structure is replaced first, so the area used as the upper limit in the next step
    // is the one that came back from the dialog. For an area of 12 the equivalent area is held to
    // at most 12.
    s = d.Struttura;
    s.areaeq = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), -1, s.superficie, QStringLiteral("Area equivalente della struttura"), 1));
    SegnaProgettoModificato(doc);
    // From 10000 upwards the decimal is left out, so 9999 is shown with one decimal and 12000 with
    // none.
    return FormatNumero(s.areaeq, s.areaeq >= 10000 ? QStringLiteral("#####0") : QStringLiteral("####0.0"));
}

std::optional<QString> ApriFattorePT(const ContestoDialoghiEditor& contesto, int16_t j)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(j, MaxStrutture))
        return std::nullopt;
    Progetto& p = doc.Aperto();
    StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(j)];
    // SlotValido comes first in the condition, so a structure without a valid type counts as not
    // opaque and the type table isn't indexed with a bad number.
    const bool opaca = SlotValido(s.struttura_tipo, MaxStruttureTipo) &&
                       p.StruttureEdilizieTipo[size_t(s.struttura_tipo)].tipos == QLatin1String("O");
    if (!opaca) {
        MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("La struttura deve essere di tipo opaco"));
        return std::nullopt;
    }
    // A NaN area is refused as well, as in ricambi.
    if (!(s.superficie > 0)) {
        MostraMessaggioStato(contesto.barra, contesto.stato, QStringLiteral("La struttura ha superficie nulla"));
        return std::nullopt;
    }
    DialogoFattorePT d(TestoNumeroLocale(s.Fpt));
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    SegnaProgettoModificato(doc);
    // The factor is held to an upper limit of 100, while the returned text is formatted without
    // decimals.
    s.Fpt = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), -0.001, 100, QStringLiteral("Fattore correttivo per i ponti termici")));
    return FormatNumero(s.Fpt, QStringLiteral("####0"));
}

std::optional<QString> ApriEsposizione(const ContestoDialoghiEditor& contesto, int16_t j)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(j, MaxStrutture))
        return std::nullopt;
    StrutturaEdilizia& s = doc.Aperto().StruttureDisperdenti[size_t(j)];
    QString r;
    // When contesto supplies its own inbox2, that function answers in place of the dialog. Its
    // empty answer counts as a cancel, just like the dialog's.
    if (contesto.dialoghi.inbox2) {
        r = contesto.dialoghi.inbox2(s.esposizione);
    } else {
        DialogoInbox2 d(s.esposizione);
        r = EseguiDialogo(d);
        // The close box can leave text in r; clearing it makes the closing count as a cancel.
        if (d.Esito() == EsitoDialogo::Chiusura)
            r.clear();
    }
    if (r.isEmpty())
        return std::nullopt;
    // The project keeps the exposure in a field of two characters, while the caller gets the text
    // made from the full answer.
    s.esposizione = TestoFisso(r, 2);
    SegnaProgettoModificato(doc);
    return TestoEsposizione(r);
}

// Sets what lies on the other side of a structure. The first three letters of the answer give the
// kind and the rest, where needed, the number of the room; the answer itself is returned for the
// cell.
std::optional<QString> ApriAdiacenza(const ContestoDialoghiEditor& contesto, int16_t j)
{
    DocumentoProgetto& doc = contesto.documento;
    StatoApplicazione& stato = contesto.stato;
    if (!SlotValido(j, MaxStrutture))
        return std::nullopt;
    Progetto& p = doc.Aperto();
    StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(j)];
    doc.Selezioni.StrutturaDisperdenteCorrente = j;
    const QString etichetta = QStringLiteral("Struttura disperdente n. ") + QString::number(j) +
                              QStringLiteral(" adiacente con");
    // Collects the structure as edited in the dialog. It replaces the stored one only in the
    // ground case; in the other cases just the adjacency, and for internal ones the exposure,
    // changes.
    StrutturaEdilizia copia = s;
    QString r;
    if (contesto.dialoghi.inboxt2) {
        r = contesto.dialoghi.inboxt2(etichetta, copia);
    } else {
        DialogoInboxt2 d(p, stato, contesto.barra, contesto.finestre, s, etichetta);
        r = EseguiDialogo(d);
        copia = d.Struttura;
    }
    // The room's number is read whole: room 100 gives 1100.
    const QString inizio = r.left(3);
    if (inizio == QLatin1String("est")) {
        s.adiacenza = AdiacenzaEsterno;
    } else if (inizio == QLatin1String("LTC") || inizio == QLatin1String("ZTC")) {
        // The two prefixes lead to the same code. With "LTC12" mid(3) gives "12", and the number
        // 12 is encoded as a space at constant temperature.
        s.adiacenza = CodificaSpazio(GenereSpazio::TemperaturaCostante, r.mid(3).toInt());
    } else if (inizio == QLatin1String("LNR") || inizio == QLatin1String("ZNR")) {
        // Works like the branch above, with the unheated kind: "LNR5" encodes unheated space 5.
        s.adiacenza = CodificaSpazio(GenereSpazio::NonRiscaldato, r.mid(3).toInt());
    } else if (inizio == QLatin1String("ter")) {
        // The copy brings in what the dialog collected, so adjacency and exposure must be set
        // after it. "NS" marks the structure as getting no sun, and ApriApporti then refuses to
        // open for it.
        s = copia;
        s.adiacenza = AdiacenzaTerreno;
        s.esposizione = QStringLiteral("NS");
    } else if (inizio == QLatin1String("int")) {
        // An internal structure gets no sun either, but nothing else from the dialog is taken
        // over.
        s.adiacenza = AdiacenzaInterna;
        s.esposizione = QStringLiteral("NS");
    } else {
        // An empty answer ends here too, since its first three letters are empty, so a cancel
        // changes nothing in the structure.
        return std::nullopt;
    }
    SegnaProgettoModificato(doc);
    return r;
}

// Assigns a project structure type to structure j, or deletes the structure. The code is shown and
// returned with an "S" in front, as in "S12", but stored as a plain number.
std::optional<QString> ApriCodiceStruttura(const ContestoDialoghiEditor& contesto, int16_t j)
{
    DocumentoProgetto& doc = contesto.documento;
    StatoApplicazione& stato = contesto.stato;
    if (!SlotValido(j, MaxStrutture))
        return std::nullopt;
    Progetto& p = doc.Aperto();
    StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(j)];
    // A structure without a valid type opens the dialog with an empty field.
    const QString inizio = SlotValido(s.struttura_tipo, MaxStruttureTipo) ? QString::number(s.struttura_tipo) : QString();
    DialogoInboxtcodici d(p, stato, contesto.finestre, inizio,
                          QStringLiteral("Codice della struttura edilizia di progetto della struttura disperdente n. ") +
                              QString::number(j),
                          3);
    d[QStringLiteral("Command1(2)")].abilitato = InUso(s.in_uso);
    QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    // The word must be caught before the answer is read as a number. The bridges of the structure
    // go with it, as they refer to it by slot.
    if (r == QLatin1String("cancella")) {
        CancellaStrutturaConPonti(p, j);
        SegnaProgettoModificato(doc);
        return QString();
    }
    // The "S" is optional when typing, in either case: "S12", "s12" and "12" all lead to type 12.
    if (r.startsWith(QLatin1Char('S')) || r.startsWith(QLatin1Char('s')))
        r = r.mid(1);
    // Decimals are cut, not rounded, so "12.7" gives 12.
    const int n = int(std::trunc(assoluto(r)));
    // The range test comes first, which keeps the lookup in the table within bounds. The message
    // then separates a number out of range, "non valido", from a slot that exists but isn't in
    // use, "inesistente".
    if (!SlotValido(n, MaxStruttureTipo) || !InUso(p.StruttureEdilizieTipo[size_t(n)].in_uso)) {
        MostraMessaggioStato(contesto.barra, stato, QStringLiteral("Numero struttura edilizia ") + QString::number(n) +
                             (SlotValido(n, MaxStruttureTipo) ? QStringLiteral(" inesistente")
                                                              : QStringLiteral(" non valido")));
        return std::nullopt;
    }
    s.struttura_tipo = int16_t(n);
    SegnaProgettoModificato(doc);
    return QStringLiteral("S") + QString::number(n);
}

// ------------------------------------------------------------------ windows

namespace {

// Window numbers start at 1 within a structure type. The functions below call this before they
// touch the arrays.
bool finestraValida(int16_t t, int w)
{
    return SlotValido(t, MaxStruttureTipo) && w >= 1 && w <= MaxSerramenti;
}

// A window's frame and its panel are kept in two arrays under the same index, and are joined here
// into one set of measures. Both t and w must have been checked before.
DatiInfisso datiInfisso(const StrutturaEdiliziaTipo& tipo, int w)
{
    return DatiInfissoDi(tipo.Serramenti[size_t(w)], tipo.PannelliSerramento[size_t(w)]);
}

} // namespace

// Edits one of the five measures of a window, chosen by quantita from 0 to 4. That number indexes
// the prompts and the table of values below and is also passed as TipoValore, so all of them must
// keep the same order.
std::optional<QString> ApriQuantitaInfisso(const ContestoDialoghiEditor& contesto, int16_t t, int w, int16_t quantita)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!finestraValida(t, w) || quantita < 0 || quantita > 4)
        return std::nullopt;
    StrutturaEdiliziaTipo& tipo = doc.Aperto().StruttureEdilizieTipo[size_t(t)];
    DatiInfisso dati = datiInfisso(tipo, w);
    dati.TipoValore = quantita;
    const char* prompt[5] = {"Area del vetro [m²]", "Area del telaio [m²]",
                             "Lunghezza perimetrale della superficie vetrata [m]", "Area del pannello [m²]",
                             "Perimetro del pannello [m]"};
    // ValoreInfisso follows TipoValore, which is why that is set first; the box then opens with
    // the current value of the chosen measure.
    DialogoInboxs box(FormatNumero(*ValoreInfisso(dati), QStringLiteral("##########0.0##")),
                      QString::fromUtf8(prompt[quantita]), DialogoInboxs::ImmagineSquadra);
    box.MostraCalcola(NumeriDialoghi(contesto), dati);
    const QString r = EseguiDialogo(box);
    if (r.isEmpty())
        return std::nullopt;
    // The measures held by the box replace the local ones first, as more than one may have changed
    // there. The checked answer then overwrites the chosen one: with quantita 3 it goes into
    // AreaPannello.
    dati = box.Infisso;
    const float v = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), -0.001, 100000, QString::fromUtf8(prompt[quantita])));
    float* valori[5] = {&dati.AreaVetro, &dati.AreaTelaio, &dati.PerimetroVetro, &dati.AreaPannello,
                        &dati.PerimetroPannello};
    *valori[quantita] = v;
    // All five go back into the window.
    RiportaDimensioniInfisso(dati, tipo.Serramenti[size_t(w)], tipo.PannelliSerramento[size_t(w)]);
    // Runs after the new measures are stored, since it is given the project and the slot, not the
    // values.
    AggiornaStrutturaTipo(doc.Aperto(), t);
    SegnaProgettoModificato(doc);
    return FormatNumero(v, QStringLiteral("##########0.0##"));
}

std::optional<QString> ApriVetrate(const ContestoDialoghiEditor& contesto, int16_t t, int w)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!finestraValida(t, w))
        return std::nullopt;
    StrutturaEdiliziaTipo& tipo = doc.Aperto().StruttureEdilizieTipo[size_t(t)];
    Serramento& s = tipo.Serramenti[size_t(w)];
    // The dialog receives the window's measures as well as the current transmittance of the glass.
    DialogoVetrate d(FormatNumero(s.trasmittanza_vetrata, QStringLiteral("#0.000")), datiInfisso(tipo, w));
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    s.trasmittanza_vetrata =
        float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), -0.001, 1000, QStringLiteral("Trasmittanza della parte vetrata")));
    // The four choices behind the value are stored with it, so transmittance and choices stay in
    // step. A cancel has already returned and leaves both as they were.
    s.tipo_vetrata = d.Indici.IndiceTipoVetrata;
    s.tipo_emiss = d.Indici.IndiceTipoEmissivita;
    s.tipo_dimensioni = d.Indici.IndiceTipoDimensioni;
    s.tipo_gas = d.Indici.IndiceTipoGas;
    AggiornaStrutturaTipo(doc.Aperto(), t);
    SegnaProgettoModificato(doc);
    return FormatNumero(s.trasmittanza_vetrata, QStringLiteral("#0.000"));
}

std::optional<QString> ApriTelai(const ContestoDialoghiEditor& contesto, int16_t t, int w)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!finestraValida(t, w))
        return std::nullopt;
    Serramento& s = doc.Aperto().StruttureEdilizieTipo[size_t(t)].Serramenti[size_t(w)];
    // The frame type goes in with the value and comes back with it, so the two are replaced
    // together.
    DialogoTelai d(FormatNumero(s.trasm_telaio, QStringLiteral("#0.000")), s.tipo_telaio);
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    s.trasm_telaio = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), -0.001, 1000, QStringLiteral("Conducibilità del telaio")));
    s.tipo_telaio = d.IndiceTipoTelaio;
    // The type is updated only after the new frame value is in place.
    AggiornaStrutturaTipo(doc.Aperto(), t);
    SegnaProgettoModificato(doc);
    return FormatNumero(s.trasm_telaio, QStringLiteral("#0.000"));
}

std::optional<QString> ApriTrasmLineare(const ContestoDialoghiEditor& contesto, int16_t t, int w)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!finestraValida(t, w))
        return std::nullopt;
    Serramento& s = doc.Aperto().StruttureEdilizieTipo[size_t(t)].Serramenti[size_t(w)];
    DialogoTrasmLineare d(TestoNumeroLocale(s.trasm_lineica));
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    // Checked against an upper limit of 100, where the glass and the frame use 1000.
    s.trasm_lineica = float(ControllaIntervallo(contesto.barra, contesto.stato, assoluto(r), -0.001, 100, QStringLiteral("Trasmittanza lineare")));
    AggiornaStrutturaTipo(doc.Aperto(), t);
    SegnaProgettoModificato(doc);
    return FormatNumero(s.trasm_lineica, QStringLiteral("#0.000"));
}

std::optional<QString> ApriGas(const ContestoDialoghiEditor& contesto, int16_t t)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(t, MaxStruttureTipo))
        return std::nullopt;
    StrutturaEdiliziaTipo& tipo = doc.Aperto().StruttureEdilizieTipo[size_t(t)];
    // A resistance of zero is shown as an empty field rather than as "0.000".
    DialogoGas d(contesto.stato, contesto.barra,
                 tipo.resistenza_interspazio != 0 ? FormatNumero(tipo.resistenza_interspazio, QStringLiteral("#0.000"))
                                                  : QString());
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    tipo.resistenza_interspazio = float(valore_numerico(r));
    AggiornaStrutturaTipo(doc.Aperto(), t);
    SegnaProgettoModificato(doc);
    return FormatNumero(tipo.resistenza_interspazio, QStringLiteral("#0.000"));
}

// -------------------------------------------------------------------- plant

std::optional<QString> ApriTubazioni(const ContestoDialoghiEditor& contesto, int16_t k)
{
    // Edits one pipe of the network. Slot 0 is accepted here as well. The text returned is the
    // dialog's answer, unchanged.
    DocumentoProgetto& doc = contesto.documento;
    if (k < 0 || k > MaxTubazioni)
        return std::nullopt;
    Tubazione& t = doc.Aperto().elementi_rete[size_t(k)];
    DialogoTubazioni d(NumeriDialoghi(contesto), t);
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    // Set aside because the next assignment replaces the whole pipe, and this one field must keep
    // its old value here.
    const float psi = t.trasmittanza_lineica;
    t = d.Tubo;
    t.trasmittanza_lineica = psi; // the pipe sheet stores the value from its field
    SegnaProgettoModificato(doc);
    return r;
}

std::optional<QString> ApriEmissione(const ContestoDialoghiEditor& contesto, int16_t n)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(n, MaxZone))
        return std::nullopt;
    ZonaTermica& z = doc.Aperto().ZoneTermiche[size_t(n)];
    doc.Selezioni.ZonaCorrente = n;
    DialogoEmissione d(z, QStringLiteral("Zona termica n. ") + numero(n));
    // The answer serves only to recognise a cancel; the data come from the dialog's zone.
    if (EseguiDialogo(d).isEmpty())
        return std::nullopt;
    z = d.Zona;
    SegnaProgettoModificato(doc);
    // With type 1 the yield was typed in: it arrives with the copied zone and is then held to at
    // most 1. With any other type the stored number is left as the dialog returned it and the cell
    // shows a word.
    if (z.tipo_rendimento_emissione == 1) {
        z.rendimento_emissione = float(ControllaIntervallo(contesto.barra, contesto.stato, z.rendimento_emissione, -0.0001, 1,
                                                           QStringLiteral("Rendimento di emissione della zona termica")));
        return FormatNumero(z.rendimento_emissione, QStringLiteral("#####0.000"));
    }
    return QStringLiteral("Calcolato");
}

std::optional<QString> ApriRegolazione(const ContestoDialoghiEditor& contesto, int16_t n)
{
    DocumentoProgetto& doc = contesto.documento;
    if (!SlotValido(n, MaxZone))
        return std::nullopt;
    Progetto& p = doc.Aperto();
    doc.Selezioni.ZonaCorrente = n;
    DialogoRegolazione d(p.RegolazioniZone[size_t(n)], doc.Selezioni.RendimentoRegolazioneCorrente,
                         QStringLiteral("Zona termica n. ") + numero(n));
    const QString r = EseguiDialogo(d);
    // Taken back before the test for a cancel, so the current yield in doc.Selezioni follows the
    // dialog even when the zone itself isn't changed.
    doc.Selezioni.RendimentoRegolazioneCorrente = d.RendimentoRegolazioneCorrente;
    if (r.isEmpty())
        return std::nullopt;
    p.RegolazioniZone[size_t(n)] = d.Regolazione;
    ZonaTermica& z = p.ZoneTermiche[size_t(n)];
    SegnaProgettoModificato(doc);
    // A calculated yield is taken from the dialog as it is, without a range check, and the word is
    // returned for the cell. A typed one is held to 0.5 to 1.
    if (r == QLatin1String("Calcolato")) {
        z.etac = d.RendimentoRegolazioneCorrente;
        return r;
    }
    z.etac = ControllaIntervalloSingolo(NumeriDialoghi(contesto), assoluto(r), 0.5, 1, QStringLiteral("Rendimento di regolazione"));
    return FormatNumero(z.etac, QStringLiteral("0.000"));
}

std::optional<QString> ApriDistribuzione(const ContestoDialoghiEditor& contesto)
{
    DocumentoProgetto& doc = contesto.documento;
    auto& g = doc.Aperto().DatiGenerali;
    // The order of the four codes must match the one in which they are written back below:
    // Codici[0] belongs to the field ending in _1, Codici[3] to the one ending in _4.
    DialogoDistribuzione d({g.rend_distr_11300_2_prosp_21_1, g.rend_distr_11300_2_prosp_21_2,
                            g.rend_distr_11300_2_prosp_21_3, g.rend_distr_11300_2_prosp_21_4});
    const QString r = EseguiDialogo(d);
    if (r.isEmpty())
        return std::nullopt;
    g.rend_distr_11300_2_prosp_21_1 = d.Codici[0];
    g.rend_distr_11300_2_prosp_21_2 = d.Codici[1];
    g.rend_distr_11300_2_prosp_21_3 = d.Codici[2];
    g.rend_distr_11300_2_prosp_21_4 = d.Codici[3];
    g.etad_11300_2 = float(valore_numerico(r));
    SegnaProgettoModificato(doc);
    return FormatNumero(g.etad_11300_2, QStringLiteral("0.000"));
}

bool ApriAccumulatore(const ContestoDialoghiEditor& contesto)
{
    DocumentoProgetto& doc = contesto.documento;
    Progetto& p = doc.Aperto();
    // The same table of pointers is used to read the five values and to write them back, so the
    // order can't drift between the two loops.
    float* campi[5] = {&p.acqua_calda_accumulo_S, &p.acqua_calda_accumulo_d, &p.acqua_calda_accumulo_lambda,
                       &p.acqua_calda_accumulo_theta_s, &p.acqua_calda_accumulo_theta_a};
    std::array<float, 5> valori{};
    for (int k = 0; k < 5; ++k)
        valori[size_t(k)] = *campi[k];
    DialogoAccumulatore d(NumeriDialoghi(contesto), valori);
    EseguiDialogo(d);
    // The flag Salva decides, not the text of the answer. Without it the five values stay as they
    // were and the caller gets false.
    if (!d.Salva)
        return false;
    for (int k = 0; k < 5; ++k)
        *campi[k] = d.Valori[size_t(k)];
    SegnaProgettoModificato(doc);
    return true;
}

std::optional<QString> ApriLitriGiorno(const ContestoDialoghiEditor& contesto)
{
    DocumentoProgetto& doc = contesto.documento;
    Progetto& p = doc.Aperto();
    // The dialog edits a set of hot water data drawn from the project. ApplicaDatiAcquaCalda
    // writes it back only after "ok", so a cancel leaves the project as it was.
    DialogoLitriGiorno d(NumeriDialoghi(contesto), DatiAcquaCaldaDi(p), p.DatiGenerali.area_pavi);
    if (EseguiDialogo(d) != QLatin1String("ok"))
        return std::nullopt;
    ApplicaDatiAcquaCalda(d.Dati, p);
    SegnaProgettoModificato(doc);
    return FormatNumero(p.Volume_acqua_calda, QStringLiteral("###########0"));
}

std::optional<QString> ApriLitriOra(const ContestoDialoghiEditor& contesto)
{
    DocumentoProgetto& doc = contesto.documento;
    Progetto& p = doc.Aperto();
    // Uses the same set of hot water data as ApriLitriGiorno and writes it back the same way; only
    // the dialog and the figure returned differ.
    DialogoLitriOra d(NumeriDialoghi(contesto), DatiAcquaCaldaDi(p));
    if (EseguiDialogo(d) != QLatin1String("ok"))
        return std::nullopt;
    ApplicaDatiAcquaCalda(d.Dati, p);
    SegnaProgettoModificato(doc);
    return FormatNumero(p.litriOra_consumo_massimo_orario, QStringLiteral("###########0"));
}

std::optional<QString> ApriFotovPicco(const ContestoDialoghiEditor& contesto)
{
    DocumentoProgetto& doc = contesto.documento;
    auto& g = doc.Aperto().DatiGenerali;
    DialogoFotovPicco d(contesto.stato, contesto.barra, g.rinnovabili_fv_Kpv_scelta);
    // The answer only tells whether the dialog was accepted. The peak factor and the module type
    // are read from its fields and stored together.
    if (EseguiDialogo(d).isEmpty())
        return std::nullopt;
    g.rinnovabili_fv_Kpv = float(d.Kpv);
    g.rinnovabili_fv_Kpv_scelta = d.TipoModulo;
    SegnaProgettoModificato(doc);
    return FormatNumero(g.rinnovabili_fv_Kpv, QStringLiteral("#####0.000"));
}

// ---------------------------------------------------------- boxes and plan

std::optional<QString> ApriNote([[maybe_unused]] const ContestoDialoghiEditor& contesto, const QString& prompt,
                                const QString& testo)
{
    DialogoInboxtext d(testo, prompt);
    const QString r = EseguiDialogo(d);
    // A cancel has its own text here, because an empty note is a valid answer: it clears the note
    // and comes back as an empty string.
    if (r == TestoAnnullato)
        return std::nullopt;
    return r.trimmed();
}

std::optional<std::pair<float, float>> ApriInputCoords(const ContestoDialoghiEditor& contesto, const QString& prompt, int16_t lunits, const QString& maschera)
{
    DocumentoProgetto& doc = contesto.documento;
    SelezioniProgetto& st = doc.Selezioni;
    // Opens with the last coordinates typed. They are kept with the selections and replaced only
    // after "ok", and the project isn't marked as modified.
    DialogoInputCoords d(prompt, lunits, maschera, st.XInputManuale, st.YInputManuale);
    if (EseguiDialogo(d) != QLatin1String("ok"))
        return std::nullopt;
    st.XInputManuale = d.X;
    st.YInputManuale = d.Y;
    return std::pair{d.X, d.Y};
}

std::optional<std::pair<float, float>> ApriInputVetrata(const ContestoDialoghiEditor& contesto, const QString& altezza, const QString& quota)
{
    DocumentoProgetto& doc = contesto.documento;
    SelezioniProgetto& st = doc.Selezioni;
    // Reset before the dialog, so that a cancel leaves -1 and not the choice of an earlier call.
    st.StrutturaOpacaScelta = -1;
    DialogoInputVetrata d(altezza, quota, doc.Aperto());
    const QString r = EseguiDialogo(d).trimmed();
    // The close box gives back the height it opened with, and the elevation
    // stays the one the command holds.
    if (d.Esito() == EsitoDialogo::Chiusura) {
        if (r.isEmpty())
            return std::nullopt;
        // The elevation kept from an earlier entry wins over the one passed in: with "1" kept and
        // "0" passed, the pair holds 1.
        const QString a = st.QuotaVetrataTesto.isEmpty() ? quota : st.QuotaVetrataTesto;
        return std::pair{float(assoluto(r)), float(assoluto(a))};
    }
    if (d.Esito() != EsitoDialogo::Ok)
        return std::nullopt;
    // Both are kept before the height is tested, so a blank height still returns nullopt but
    // leaves the new elevation and structure choice behind.
    st.QuotaVetrataTesto = d.QuotaVetrataTesto;
    st.StrutturaOpacaScelta = d.StrutturaOpacaScelta;
    if (r.isEmpty())
        return std::nullopt;
    return std::pair{float(assoluto(r)), float(assoluto(d.QuotaVetrataTesto))};
}

// Lets the user pick a structure type of the project from a list, opaque when vetrata is 0 and
// glazed otherwise. Returns its slot number, or 0 when nothing was chosen; the types are searched
// from slot 1, so 0 is never a match.
int16_t RicercaStrutturaProgetto(const ContestoDialoghiEditor& contesto, int16_t vetrata)
{
    const Progetto& p = contesto.documento.Aperto();
    StatoApplicazione& stato = contesto.stato;
    const QString tipo = vetrata == 0 ? QStringLiteral("O") : QStringLiteral("V");
    stato.ElencoSlotRicerca.clear();
    RigheRicerca righe;
    for (int k = 1; k < int(p.StruttureEdilizieTipo.size()); ++k) {
        const auto& s = p.StruttureEdilizieTipo[k];
        if (!InUso(s.in_uso) || s.tipos != tipo)
            continue;
        // The slot list and the rows grow together, one entry each, so a row can be turned back
        // into a slot. With opaque types in slots 2 and 5 the rows are S2 and S5, and the second
        // row stands for slot 5.
        stato.ElencoSlotRicerca.push_back(int16_t(k));
        righe.emplace_back(QStringLiteral("S") + FormatNumero(k, QStringLiteral("####0")), s.descrizione.trimmed());
    }
    const SceltaRicerca scelta =
        ApriRicerca(stato, contesto.finestre, vetrata == 0 ? QStringLiteral("Lista strutture edilizie opache di progetto")
                                          : QStringLiteral("Lista strutture edilizie vetrate di progetto"),
                    righe);
    // The empty answer is tested first, so the row number is used only when a choice was made.
    return scelta.risposta.isEmpty() ? int16_t(0) : SlotRigaRicerca(stato, scelta.riga);
}

} // namespace caldavia
