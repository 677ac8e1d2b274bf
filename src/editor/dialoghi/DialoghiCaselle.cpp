/*
 * Asks the short questions that come up while a project is edited: an exposure, an adjoining
 * space, a code or number, a zone kind, a point, a glazed wall. The constructors lay out named
 * controls and set their starting values; the handlers then react by control name and end the box
 * through Chiudi with an outcome and a result text. Where one text cannot carry the answer, the
 * rest stays in public members that the caller reads once the box has closed. Control names
 * therefore tie constructor and handlers together, so renaming a control means changing both.
 */
#include "editor/dialoghi/DialoghiCaselle.h"

#include "calc/dialoghi/DialoghiMotore.h"
#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/ProgettoOperazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

// -------------------------------------------------------------------- inbox2

namespace {

// The rows follow the compass rose as it is drawn: three buttons on top, two in the middle, three
// below. The first column serves as control name and caption at once, and since suClic answers
// with the caption, it is also the exposure code handed back.
const char* const Esposizioni[8][3] = {
    {"NO", "Nord-Ovest", "NO"}, {"N", "Nord", "N"},   {"NE", "Nord-Est", "NE"}, {"O", "Ovest", "O"},
    {"E", "Est", "E"},          {"SO", "Sud-Ovest", "SO"}, {"S", "Sud", "S"},   {"SE", "Sud-Est", "SE"},
};

} // namespace

DialogoInbox2::DialogoInbox2(const QString& esposizione)
    : Dialogo(QStringLiteral("inbox2"), QStringLiteral("Esposizione")), inizio_(esposizione)
{
    Cornice(QStringLiteral("Frame1"), QString());
    for (int k = 0; k < 8; ++k) {
        // Buttons 0, 3 and 5 (NO, O, SO) start a new row; the others sit beside the one before.
        const bool accanto = k != 0 && k != 3 && k != 5;
        auto& b = Pulsante(QLatin1String(Esposizioni[k][0]), QLatin1String(Esposizioni[k][0]), QStringLiteral("Frame1"),
                           accanto);
        b.suggerimento = QString::fromUtf8(Esposizioni[k][1]);
        // The compass has to be added right after "O" and before "E", because controls are placed
        // in the order of creation: the middle row then reads O, compass, E.
        if (k == 3)
            Immagine(QStringLiteral("Image1"), QStringLiteral("bussola"), QStringLiteral("Frame1"), true);
    }
    Pulsante(QStringLiteral("Nessuna"), QStringLiteral("Nessuna"), QString()).predefinito = true;
    Pulsante(QStringLiteral("Orizzontale"), QStringLiteral("Superficie orizzontale"), QString());
    Pulsante(QStringLiteral("Annulla"), QStringLiteral("Annulla"), QString()).annulla = true;
}

// Three buttons have fixed answers and are tested by name first. Whatever is left is one of the
// eight directions, whose caption is the code itself, so a new button with another meaning needs
// its own branch before the last else.
void DialogoInbox2::suClic(const QString& nome)
{
    if (nome == QLatin1String("Nessuna"))
        Chiudi(EsitoDialogo::Ok, QStringLiteral("NS"));
    else if (nome == QLatin1String("Orizzontale"))
        Chiudi(EsitoDialogo::Ok, QStringLiteral("OZ"));
    else if (nome == QLatin1String("Annulla"))
        Chiudi(EsitoDialogo::Annulla, QString());
    else
        Chiudi(EsitoDialogo::Ok, (*this)[nome].testo);
}

void DialogoInbox2::suChiusura()
{
    // The close box answers with the exposure the dialog was opened with, while the Annulla button
    // answers with an empty text; a caller can tell the two apart by the outcome.
    Chiudi(EsitoDialogo::Chiusura, inizio_);
}

// ------------------------------------------------------------------- inboxt2

DialogoInboxt2::DialogoInboxt2(Progetto& progetto, StatoApplicazione& stato, BarraStato& barra,
                               ServiziFinestre& finestre, const StrutturaEdilizia& struttura, const QString& prompt)
    : Dialogo(QStringLiteral("inboxt2"), TitoloProgramma), Struttura(struttura), p_(progetto), stato_(stato),
      barra_(barra), finestre_(finestre)
{
    Immagine(QStringLiteral("Image1"), QStringLiteral("icona:globe"));
    Etichetta(QStringLiteral("Label1"), prompt, QString(), true).multiriga = true;
    const char* pulsanti[6] = {"Esterno", "Locale a temperatura costante...", "Locale non riscaldato...", "Terreno...",
                               "Struttura interna", "Annulla"};
    // The position in the array becomes the digit in the control's name, and suClic switches on
    // that digit. Reordering the captions without the cases would give wrong answers.
    for (int k = 0; k < 6; ++k) {
        auto& b = Pulsante(NomeIndice(QStringLiteral("Command1"), k), QLatin1String(pulsanti[k]), QString());
        b.campate = 2;
        b.predefinito = k == 0;
        b.annulla = k == 5;
    }
}

void DialogoInboxt2::suClic(const QString& nome)
{
    // "Command1(" is nine characters long, so the character at position 9 is the index:
    // "Command1(3)" gives 3. One digit is read, which limits the scheme to indices 0 to 9.
    const int k = nome.mid(9, 1).toInt();
    switch (k) {
    case 0: Chiudi(EsitoDialogo::Ok, QStringLiteral("esterno")); break;
    case 4: Chiudi(EsitoDialogo::Ok, QStringLiteral("interno")); break;
    case 5: Chiudi(EsitoDialogo::Annulla, QString()); break;
    case 3: {
        // The ground dialog starts from the current Struttura and its edited copy is taken back
        // only when it answers "terreno". Any other end cancels this box too, with Struttura
        // unchanged.
        DialogoTerreno terreno({barra_, stato_, finestre_}, p_, Struttura);
        if (EseguiDialogo(terreno) == QLatin1String("terreno")) {
            Struttura = terreno.Struttura();
            Chiudi(EsitoDialogo::Ok, QStringLiteral("terreno"));
        } else {
            Chiudi(EsitoDialogo::Annulla, QString());
        }
        break;
    }
    case 1:
    // Both kinds of room share one path; costante picks the list, the array to check, the message
    // and the prefix of the answer.
    case 2: {
        const bool costante = k == 1;
        // For a structure whose locale is 500 or more the constant temperature choice does
        // nothing, and the box stays open for another one.
        if (costante && Struttura.locale >= 500)
            return;
        // The list answers the slot of the row picked.
        const int16_t n = costante ? ListaLocaliTempCostante(p_, stato_, finestre_) : ListaLocaliNonRiscaldati(p_, stato_, finestre_);
        // Zero means no row was picked: the box stays open, without a message.
        if (n == 0)
            return;
        // The range test must come first, since the short circuit keeps an n outside 1 to 100 from
        // being used as an index. The slot must also be in use.
        const bool valido = n >= 1 && n <= 100 &&
                            (costante ? InUso(p_.Locali_tcost[size_t(n)].in_uso) : InUso(p_.Locali_nr[size_t(n)].in_uso));
        if (!valido) {
            MostraMessaggioStato(barra_, stato_, costante ? QStringLiteral("Numero locale a temperatura costante non valido")
                                          : QStringLiteral("Numero locale non riscaldato non valido"));
            return;
        }
        // The kind and the slot travel in one text: slot 7 gives "LTC07" for a constant
        // temperature room and "LNR07" for an unheated one.
        Chiudi(EsitoDialogo::Ok, (costante ? QStringLiteral("LTC") : QStringLiteral("LNR")) +
                                     FormatNumero(n, QStringLiteral("00")));
        break;
    }
    default: break;
    }
}

// -------------------------------------------------------------- inboxtcodici

DialogoInboxtcodici::DialogoInboxtcodici(const Progetto& progetto, StatoApplicazione& stato, ServiziFinestre& finestre,
                                         const QString& inizio, const QString& prompt, int immagine)
    : Dialogo(QStringLiteral("inboxtcodici"), TitoloProgramma), p_(progetto), stato_(stato), finestre_(finestre),
      immagine_(immagine), corrente_(inizio)
{
    const char* icone[5] = {"icona:temperature-normal", "icona:temperature-normal", "icona:draw-polyline",
                            "icona:go-home", "icona:view-grid"};
    // The clamp keeps the index inside the five icons, so a picture number below 0 shows the first
    // and one above 4 the last.
    Immagine(QStringLiteral("Image1"), QLatin1String(icone[std::clamp(immagine, 0, 4)]));
    auto& l = Etichetta(QStringLiteral("Label1"), prompt, QString(), true);
    l.multiriga = true;
    l.larghezza = 4800;
    auto& t = Casella(QStringLiteral("Text1"), QString(), false, FiltroTasti::Decimale, 4);
    t.testo = inizio;
    t.campate = 2;
    PulsantiOkAnnulla();
    Pulsante(QStringLiteral("Command1(2)"), QStringLiteral("Cancella"), BarraPulsanti, true);
    // Created but hidden; suClic has no branch for it, so showing it would also need one.
    Pulsante(QStringLiteral("Command1(3)"), QStringLiteral("Cambia..."), BarraPulsanti, true).visibile = false;
    Pulsante(QStringLiteral("Command1(4)"), QStringLiteral("Lista..."), BarraPulsanti, true);
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

void DialogoInboxtcodici::Tasto(const QString& nome, int16_t& tasto)
{
    // The key is passed by reference and the filter works on it in place. AmmettiNegativi is
    // looked up at each key because the caller can set it only after construction.
    if (nome != QLatin1String("Text1"))
        return;
    if (AmmettiNegativi)
        FiltraTastoConSegno(tasto);
    else
        FiltraTastoDecimale(tasto);
}

void DialogoInboxtcodici::suModifica(const QString& nome)
{
    OkSeNonVuoto(nome);
}

void DialogoInboxtcodici::suFuoco(const QString& nome)
{
    // Entering the box puts corrente_ back, which is the starting value or the last row picked
    // from the list. The OK button is then brought in line with the restored text.
    if (nome != QLatin1String("Text1"))
        return;
    (*this)[nome].testo = corrente_;
    OkSeNonVuoto(nome);
}

void DialogoInboxtcodici::suClic(const QString& nome)
{
    if (Ok(nome)) {
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    } else if (nome == QLatin1String("Command1(2)")) {
        // "Cancella" asks for the stored value to be removed. It closes with the outcome Altro so
        // that it is not mistaken for Annulla, which changes nothing.
        Chiudi(EsitoDialogo::Altro, QStringLiteral("cancella"));
    } else if (nome == QLatin1String("Command1(4)") && (immagine_ == 2 || immagine_ == 3)) {
        // The list exists just for pictures 2 (thermal bridges) and 3 (structures); with another
        // picture the button has no effect.
        const Progetto& p = p_;
        const bool strutture = immagine_ == 3;
        RigheRicerca righe;
        std::vector<int16_t> slot;
        // Catalogue slots count from 1, hence the inclusive upper bound. Free slots are skipped,
        // so a row's position in the list is generally not its slot number.
        for (int n = 1; n <= (strutture ? MaxStruttureTipo : MaxPontiTipo); ++n) {
            const bool uso = strutture ? InUso(p.StruttureEdilizieTipo[size_t(n)].in_uso)
                                       : InUso(p.PontiTermiciTipo[size_t(n)].in_uso);
            if (!uso)
                continue;
            const QString descrizione = strutture ? p.StruttureEdilizieTipo[size_t(n)].descrizione
                                                  : p.PontiTermiciTipo[size_t(n)].descrizione;
            // The first column is the code the user could also type, such as "S12" for structure
            // type 12 or "P3" for thermal bridge type 3.
            righe.push_back({(strutture ? QStringLiteral("S") : QStringLiteral("P")) +
                                 FormatNumero(n, QStringLiteral("####0")),
                             descrizione.trimmed()});
            // Filled in step with righe: entry i of both describes the same type. A row added to
            // one without the other would shift the slots.
            slot.push_back(int16_t(n));
        }
        // The kind of list and its slots go into the shared state before the search window opens,
        // as they describe the rows it is about to show.
        stato_.TipoElencoRicerca = strutture ? QStringLiteral("edilizie lt") : QStringLiteral("ponti lt");
        stato_.ElencoSlotRicerca = slot;
        const SceltaRicerca scelta =
            ApriRicerca(stato_, finestre_,
                        strutture ? QStringLiteral("Lista strutture edilizie di progetto")
                                  : QStringLiteral("Lista ponti termici di progetto"),
                        righe);
        // An empty answer means nothing was picked, and the text already in the box is kept.
        if (!scelta.risposta.isEmpty()) {
            // corrente_ has to follow the pick, otherwise the next focus on the box would bring
            // back the earlier value through suFuoco.
            corrente_ = scelta.risposta;
            (*this)[QStringLiteral("Text1")].testo = corrente_;
            OkSeNonVuoto(QStringLiteral("Text1"));
        }
    }
}

// ------------------------------------------------------------------- inboxzt

DialogoInboxzt::DialogoInboxzt() : Dialogo(QStringLiteral("inboxzt"), TitoloProgramma)
{
    Immagine(QStringLiteral("Image1"), QStringLiteral("icona:temperature-normal"));
    Etichetta(QStringLiteral("Label1"), QStringLiteral("Zona di appartenenza"), QString(), true);
    const char* pulsanti[4] = {"Zona termica...", "Zona a temperatura costante...", "Zona non riscaldata...", "Annulla"};
    for (int k = 0; k < 4; ++k) {
        auto& b = Pulsante(NomeIndice(QStringLiteral("Command1"), k), QLatin1String(pulsanti[k]), QString());
        b.campate = 2;
        b.predefinito = k == 0;
        b.annulla = k == 3;
    }
}

// Buttons 0, 1 and 2 give the zone kinds 1, 2 and 3, and "Annulla" (index 3) gives 0. The result
// text is empty in both cases, so the caller must look at the outcome or at TipoZonaScelta.
void DialogoInboxzt::suClic(const QString& nome)
{
    const int k = nome.mid(9, 1).toInt();
    TipoZonaScelta = int16_t(k == 3 ? 0 : k + 1);
    Chiudi(k == 3 ? EsitoDialogo::Annulla : EsitoDialogo::Ok, QString());
}

// ------------------------------------------------------------ frmInputCoords

DialogoInputCoords::DialogoInputCoords(const QString& prompt, int16_t lunits, const QString& maschera, float x, float y)
    : Dialogo(QStringLiteral("frmInputCoords"), TitoloProgramma), X(x), Y(y)
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, QString());
    auto& l = Etichetta(QStringLiteral("Label1"), prompt, f);
    l.multiriga = true;
    l.campate = 3;
    l.larghezza = 4200;
    Immagine(QStringLiteral("Image1"), QStringLiteral("coordinate"), f);
    Etichetta(QStringLiteral("Label2(0)"), QStringLiteral("X"), f, true);
    Casella(QStringLiteral("Text1"), f, true, FiltroTasti::ConSegno, 0);
    Etichetta(QStringLiteral("Label2(1)"), QStringLiteral("Y"), f, true);
    Casella(QStringLiteral("Text2"), f, true, FiltroTasti::ConSegno, 0);
    PulsantiOkAnnulla();
    // Formats 1 and 2 show the point through the caller's mask. Format 5 drops the decimals
    // towards zero, so -3.7 appears as -3. With another format both boxes start empty.
    if (lunits == 1 || lunits == 2) {
        MostraNumero(QStringLiteral("Text1"), X, maschera);
        MostraNumero(QStringLiteral("Text2"), Y, maschera);
    } else if (lunits == 5) {
        (*this)[QStringLiteral("Text1")].testo = QString::number(std::trunc(double(X)));
        (*this)[QStringLiteral("Text2")].testo = QString::number(std::trunc(double(Y)));
    }
}

void DialogoInputCoords::suClic(const QString& nome)
{
    if (Ok(nome)) {
        // X and Y change only here; after a cancel they still hold the point passed in.
        X = float(Numero(QStringLiteral("Text1")));
        Y = float(Numero(QStringLiteral("Text2")));
        Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

// ----------------------------------------------------------- frmInputVetrata

DialogoInputVetrata::DialogoInputVetrata(const QString& altezza, const QString& quota, const ModelloProgetto& m)
    : Dialogo(QStringLiteral("frmInputVetrata"), QStringLiteral("Dati geometrici della struttura vetrata")),
      QuotaVetrataTesto(quota), altezza_(altezza)
{
    Immagine(QStringLiteral("Image1"), QStringLiteral("vetrata"));
    Cornice(QStringLiteral("Frame1"), QString(), QString(), true);
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("a [m]"), QStringLiteral("Frame1"));
    Casella(QStringLiteral("Text1(0)"), QStringLiteral("Frame1")).testo = quota;
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("h [m]"), QStringLiteral("Frame1"));
    Casella(QStringLiteral("Text1(1)"), QStringLiteral("Frame1")).testo = altezza;
    Etichetta(QStringLiteral("Label2"),
              QStringLiteral("Struttura opaca dalla quale sottrarre il valore di questa superfice vetrata"))
        .campate = 2;
    // The list offers just the structures from which the glazed area can be subtracted, each with
    // its number, area and, if there is one, its note.
    QStringList righe;
    for (int n = 1; n <= MaxStrutture; ++n) {
        const StrutturaEdilizia& s = m.StruttureDisperdenti[size_t(n)];
        // The order of the tests matters: struttura_tipo is proved to be a valid slot before it
        // indexes the catalogue. Only types marked "O" pass.
        if (!InUso(s.in_uso) || !SlotValido(s.struttura_tipo, MaxStruttureTipo) ||
            m.StruttureEdilizieTipo[size_t(s.struttura_tipo)].tipos != QLatin1String("O"))
            continue;
        QString riga = FormatNumero(n, QStringLiteral("########0")) + QStringLiteral(" - ") +
                       FormatNumero(s.superficie, QStringLiteral("###,###,##0.0")) + QStringLiteral(" [m²]");
        if (!s.Note.trimmed().isEmpty())
            riga += QStringLiteral(" - ") + s.Note.trimmed();
        righe << riga;
        // Row k of the combo corresponds to slot_[k]. The two must grow together, because suClic
        // turns the selected row into a structure number through this vector.
        slot_.push_back(int16_t(n));
    }
    Elenco(QStringLiteral("Combo1"), righe).campate = 2;
    PulsantiOkAnnulla();
}

void DialogoInputVetrata::suClic(const QString& nome)
{
    if (Ok(nome)) {
        QuotaVetrataTesto = (*this)[QStringLiteral("Text1(0)")].testo.trimmed();
        const int k = (*this)[QStringLiteral("Combo1")].indice;
        // With no row selected the answer is -1, so that "no structure" cannot be confused with a
        // slot, which starts at 1.
        StrutturaOpacaScelta = k >= 0 ? slot_[size_t(k)] : int16_t(-1);
        // The height is the result text and the elevation stays in QuotaVetrataTesto. Both are
        // trimmed but not converted, so checking that they are numbers is left to the caller.
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1(1)")].testo.trimmed());
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoInputVetrata::suChiusura()
{
    // Closing the window answers with the height given at the start, whatever was typed since;
    // QuotaVetrataTesto also keeps its first value, because only OK writes it.
    Chiudi(EsitoDialogo::Chiusura, altezza_);
}

} // namespace caldavia
