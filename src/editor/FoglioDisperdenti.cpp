// The click on the sheets of dispersing structures and bridges: the
// decision, then the dialog of the row clicked, the check of its answer, the
// field written and the cell shown.
#include "calc/ParametriCalcolo.h"
#include "core/DocumentoProgetto.h"
#include "editor/FoglioDisperdenti.h"

#include "archives/SchedeArchivio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ApriDialoghi.h"
#include "editor/LogicaProgetto.h"
#include "editor/LogicaZoneLocali.h"
#include "editor/PorteEditor.h"
#include "editor/TestiEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

// Passed to RispostaNumerica along with the field names "Superficie" and "Lunghezza", which are
// feminine nouns in Italian.
constexpr int16_t femminile = 1;
// The kinds of MessaggioCodiceArchivio.
constexpr int tipoStruttura = 2, tipoPonte = 3;

// Indexed by the sheet's row, with row 0, the heading, doing nothing. The order must agree with
// the row numbers written in RigaStruttura: row 2 is the room, row 5 the exposure, row 9 the
// bridge factor.
constexpr AzioneFoglio RigheStrutture[] = {
    AzioneFoglio::Nessuna,     AzioneFoglio::Codice,    AzioneFoglio::Locale,
    AzioneFoglio::Superficie,  AzioneFoglio::NonEditabile, AzioneFoglio::Esposizione,
    AzioneFoglio::Adiacenza,   AzioneFoglio::AreaEquivalente, AzioneFoglio::Note,
    AzioneFoglio::FattorePonti,
};
// The same for the bridges' sheet, which is shorter: rows 1 to 5, with the notes in row 5 instead
// of row 8.
constexpr AzioneFoglio RighePonti[] = {
    AzioneFoglio::Nessuna,   AzioneFoglio::Codice,       AzioneFoglio::Struttura,
    AzioneFoglio::Lunghezza, AzioneFoglio::NonEditabile, AzioneFoglio::Note,
};

QString Numero(int n) { return QString::number(n); }

// These two index the catalogue without checking k, so the caller must test the range first, as
// ColonnaCodice does.
bool StrutturaTipoInUso(const Progetto& p, int k) { return InUso(p.StruttureEdilizieTipo[size_t(k)].in_uso); }
bool PonteTipoInUso(const Progetto& p, int k) { return InUso(p.PontiTermiciTipo[size_t(k)].in_uso); }

// The catalogue a code row names its types from.
struct GenereCodice {
    QChar lettera;       // "S" structures, "P" bridges
    int immagine;        // the code dialog's context picture
    int massimo;         // the catalogue's last slot
    bool (*tipoInUso)(const Progetto&, int);
    int tipo;            // the kind of MessaggioCodiceArchivio
};
constexpr GenereCodice CodiciStrutture{u'S', 3, MaxStruttureTipo, StrutturaTipoInUso, tipoStruttura};
constexpr GenereCodice CodiciPonti{u'P', 2, MaxPontiTipo, PonteTipoInUso, tipoPonte};

// The code dialog of column n, starting from the text of its cell and with
// "Cancella" for an item in use. Its answer "cancella" deletes the item, a
// type in use of the catalogue is given to it, any other number is told as
// not valid or not existing.
template <class Elimina, class Assegna>
void ColonnaCodice(const ContestoDialoghiEditor& contesto, const GenereCodice& g, const QString& etichetta,
                   const QString& testo, bool inUso, Elimina elimina, Assegna assegna)
{
    const Progetto& p = contesto.documento.Aperto();
    RichiestaCodici r;
    r.etichetta = etichetta;
    r.immagine = g.immagine;
    r.testo = testo;
    r.cambiaAbilitato = false;
    r.cancellaAbilitato = inUso;
    // An empty answer leaves the item as it is.
    const QString risposta = ChiediCodici(contesto, r);
    if (risposta.isEmpty())
        return;
    // The word is tested before the answer is read as a number, since it carries no code.
    if (risposta == QLatin1String("cancella")) {
        elimina();
        return;
    }
    const int k = NumeroCodice(risposta, g.lettera);
    // The range is tested first, so tipoInUso is not called with a slot outside the catalogue. The
    // message tells two refusals apart: a number within the catalogue whose slot is free passes 1,
    // and a number outside it, such as 0, passes 0.
    if (k >= 1 && k <= g.massimo && g.tipoInUso(p, k))
        assegna(int16_t(k));
    else
        MessaggioCodiceArchivio(contesto.barra, contesto.stato, float(k), k >= 1 && k <= g.massimo ? 1 : 0, g.tipo);
}

// The notes of an item: Annulla keeps them, any other answer is stored
// trimmed (an empty one clears them) and the tree shows it.
void RispostaNote(LogicaProgetto& finestra, const QString& etichetta, QString& note, CelleGriglia& g, int riga, int n)
{
    const QString risposta = ChiediTesto(finestra.ContestoDialoghi(), etichetta, note);
    // This exact word is the answer that stands for Annulla, which leaves the empty string free to
    // mean that the notes are to be cleared. It must match what ChiediTesto returns.
    if (risposta == QLatin1String("canccccella"))
        return;
    SegnaProgettoModificato(finestra.Documento());
    // The parameter refers to the field inside the project, so this assignment is the store
    // itself.
    note = risposta.trimmed();
    g.setTextMatrix(riga, n, note);
    finestra.carica_albero();
}

// Carries out the action of a clicked row on structure n: opens the row's dialog and, if the
// answer is accepted, updates the model and the cells that depend on it. The caller must have
// checked that n is a valid slot, since it is used as an index straight away.
void RigaStruttura(LogicaProgetto& finestra, StatoApplicazione& stato, AzioneFoglio azione, int n, int riga)
{
    const ContestoDialoghiEditor& contesto = finestra.ContestoDialoghi();
    Progetto& p = finestra.Documento().Aperto();
    StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(n)];
    CelleGriglia& g = *finestra.Griglia(QStringLiteral("VSFlexGrid3(1)"));
    auto cella = [&](int r, const QString& testo) { g.setTextMatrix(r, n, testo); };
    switch (azione) {
    case AzioneFoglio::Codice:
        // Deletion passes n, while insertion acts on the current selection, which
        // VSFlexGrid3_Click has set to n. The question is left to CancellaStrutturaDisperdente,
        // called with noMsg false.
        ColonnaCodice(
            contesto, CodiciStrutture,
            QStringLiteral("Codice della struttura edilizia di progetto della struttura disperdente n. ") + Numero(n),
            g.TextMatrix(riga, n), InUso(s.in_uso),
            [&] { finestra.ZoneLocali().CancellaStrutturaDisperdente(int16_t(n), false); },
            [&](int16_t k) { finestra.ZoneLocali().InserisciStrutturaDisperdente(k); });
        return;
    case AzioneFoglio::Locale: {
        // Tells apart the two meanings of a 0 from the list: with rooms in the project the user
        // chose nothing and the click ends silently, while with no rooms it goes on to the message
        // below.
        const bool nessuno = UltimoInUso(p.Locali, MaxLocali) == 0;
        const int16_t r = ListaLocali(p, stato, contesto.finestre);
        if (r == 0 && !nessuno)
            return;
        if (!SlotValido(r, MaxLocali)) {
            MostraMessaggioStato(contesto.barra, stato, QStringLiteral("Numero del locale non valido"));
            return;
        }
        SegnaProgettoModificato(finestra.Documento());
        // A slot can be within range and still hold no room, so it is checked separately before
        // the structure is tied to it.
        if (!InUso(p.Locali[size_t(r)].in_uso)) {
            MostraMessaggioStato(contesto.barra, stato, QStringLiteral("Numero del locale non valido"));
            return;
        }
        AssegnaLocaleStruttura(p, s, r);
        cella(2, QStringLiteral("Locale ") + FormatNumero(r, QStringLiteral("#########0")));
        return;
    }
    case AzioneFoglio::Superficie: {
        RichiestaInboxs r;
        r.etichetta =
            QStringLiteral("Superficie della struttura disperdente n. ") + Numero(n) + QStringLiteral(" [m²]");
        r.immagine = 1;
        r.testo = TestoValore(s.superficie);
        // An empty result means that no usable number was given, and both field and cell keep
        // their value. The arguments -1 and 100000 are the limits for the answer.
        if (const auto v = RispostaNumerica(contesto, ChiediInboxs(contesto, r), -1, 100000, "Superficie della struttura", femminile)) {
            s.superficie = float(*v);
            cella(3, TestoVolume(s.superficie));
        }
        return;
    }
    case AzioneFoglio::NonEditabile: MostraMessaggioStato(contesto.barra, stato, QStringLiteral("Campo non editabile")); return;
    case AzioneFoglio::Esposizione: {
        // Exposure belongs only to structures that face the outside; for any other adjacency the
        // click is ignored without a message.
        if (s.adiacenza != AdiacenzaEsterno)
            return;
        if (const auto t = ApriEsposizione(contesto, int16_t(n))) {
            // An empty text is a real answer and differs from no answer: it clears the exposure
            // cell and, with it, row 7.
            cella(5, *t);
            // No exposure, no solar gains.
            if (t->isEmpty())
                cella(7, QString());
        }
        return;
    }
    case AzioneFoglio::Adiacenza: {
        // The structure must already belong to a zone or a room; one of the two is enough.
        if (s.zona_termica <= 0 && s.locale <= 0)
            return;
        const auto t = ApriAdiacenza(contesto, int16_t(n));
        if (!t)
            return;
        cella(6, *t);
        // The adjacency is read again through s after the dialog has closed. Towards the ground or
        // another interior the cells for exposure and gains are blanked, and row 4 shows the plain
        // transmittance of the type, if the structure has a valid one.
        if (s.adiacenza == AdiacenzaTerreno || s.adiacenza == AdiacenzaInterna) {
            cella(5, QString());
            cella(7, QString());
            if (SlotValido(s.struttura_tipo, MaxStruttureTipo))
                cella(4, FormatNumero(p.StruttureEdilizieTipo[size_t(s.struttura_tipo)].trasmittanza,
                                      QStringLiteral("##0.000")));
        }
        return;
    }
    case AzioneFoglio::AreaEquivalente:
        // The dialog receives calculation parameters derived from the settings in force at the
        // moment of the click.
        if (const auto t = ApriApporti(contesto, int16_t(n), ParametriCalcoloDa(finestra.ImpostazioniUsate())))
            cella(7, *t);
        return;
    case AzioneFoglio::Note:
        RispostaNote(finestra, QStringLiteral("Note descrittive relative alla struttura edilizia disperdente n. ")
                                   + Numero(n),
                     s.Note, g, 8, n);
        return;
    case AzioneFoglio::FattorePonti:
        if (const auto t = ApriFattorePT(contesto, int16_t(n)))
            cella(9, *t);
        return;
    default: return;
    }
}

// The counterpart of RigaStruttura for bridge n, with the same precondition on the slot. Its own
// case is the row that ties the bridge to a dispersing structure.
void RigaPonte(LogicaProgetto& finestra, StatoApplicazione& stato, AzioneFoglio azione, int n, int riga)
{
    const ContestoDialoghiEditor& contesto = finestra.ContestoDialoghi();
    Progetto& p = finestra.Documento().Aperto();
    PonteTermico& ponte = p.PontiTermiciDisperdenti[size_t(n)];
    CelleGriglia& g = *finestra.Griglia(QStringLiteral("VSFlexGrid3(2)"));
    auto cella = [&](int r, const QString& testo) { g.setTextMatrix(r, n, testo); };
    switch (azione) {
    case AzioneFoglio::Codice:
        // Neither callback passes n: deletion and insertion both act on the bridge selected in
        // doc_.Selezioni, which VSFlexGrid3_Click has set to this column.
        ColonnaCodice(
            contesto, CodiciPonti,
            QStringLiteral("Codice del ponte termico di progetto del ponte termico disperdente n. ") + Numero(n),
            g.TextMatrix(riga, n), InUso(ponte.in_uso), [&] { finestra.ZoneLocali().CancellaPonteDisperdente(); },
            [&](int16_t k) { finestra.ZoneLocali().InserisciPonteDisperdente(k); });
        return;
    case AzioneFoglio::Struttura: {
        // With no structure in use there is nothing to choose from, so the reason is shown instead
        // of an empty list.
        if (UltimoInUso(p.StruttureDisperdenti, MaxStrutture) == 0) {
            MostraMessaggioStato(contesto.barra, stato, QStringLiteral("Occorre inserire almeno una struttura edilizia disperdente progetto"));
            return;
        }
        // The list receives the bridge's present structure; an answer of 0 keeps it.
        const int16_t s = ListaStruttureDisperdentiDa(p, stato, contesto.finestre, ponte.struttura_edilizia);
        if (s == 0)
            return;
        // A structure without a room is refused just like a number out of range: if structure 7
        // has locale 0, the bridge keeps its old structure. The range test comes first because the
        // second test indexes the array.
        if (!SlotValido(s, MaxStrutture) || p.StruttureDisperdenti[size_t(s)].locale == 0) {
            MessaggioCodiceArchivio(contesto.barra, stato, float(s), 0, tipoStruttura);
            return;
        }
        SegnaProgettoModificato(finestra.Documento());
        ponte.struttura_edilizia = s;
        cella(2, FormatNumero(s, QStringLiteral("####")));
        return;
    }
    case AzioneFoglio::Lunghezza: {
        RichiestaInboxs r;
        r.etichetta =
            QStringLiteral("Lunghezza del ponte termico disperdente n. ") + Numero(n) + QStringLiteral(" [m]");
        r.immagine = 1;
        r.testo = TestoValore(ponte.lunghezza);
        // Works as the surface of a structure does: without a valid number, field and cell stay
        // unchanged.
        if (const auto v =
                RispostaNumerica(contesto, ChiediInboxs(contesto, r), -1, 100000, "Lunghezza del ponte termico disperdente", femminile)) {
            ponte.lunghezza = float(*v);
            cella(3, TestoLunghezzaPonte(ponte.lunghezza));
        }
        return;
    }
    case AzioneFoglio::NonEditabile: MostraMessaggioStato(contesto.barra, stato, QStringLiteral("Campo non editabile")); return;
    case AzioneFoglio::Note:
        RispostaNote(finestra, QStringLiteral("Note descrittive relative al ponte termico disperdente n. ") + Numero(n),
                     ponte.Note, g, 5, n);
        return;
    default: return;
    }
}

} // namespace

// True for rows 1 to righe - 1 and columns from 1 on. No upper limit is set on the column, so a
// caller that uses it as an index must add one.
bool CellaDati(const ClicFoglio& c)
{
    return c.riga >= 1 && c.riga < c.righe && c.colonna >= 1;
}

// Decides what a click means from the values in c alone, without touching the project or opening a
// window. The order of the tests sets the priority: missing catalogue, position, mouse button, and
// last whether the column has a code.
AzioneFoglio AzioneClicFoglio(const ClicFoglio& c)
{
    // The structures' sheet tells of a missing catalogue before it looks at
    // the cell; the bridges' sheet only on its data cells.
    if (c.foglio == 1 && !c.tipi)
        return AzioneFoglio::MancanoTipi;
    if (!CellaDati(c))
        return AzioneFoglio::Nessuna;
    if (!c.tipi)
        return AzioneFoglio::MancanoTipi;
    // Columns are filled without gaps: with ultimoInUso 4, columns 1 to 5 respond, 5 being the
    // first free one, and a click on column 6 does nothing.
    if (c.colonna > c.ultimoInUso + 1)
        return AzioneFoglio::Nessuna;
    // The menu comes before the test on the code, so it also opens on the first free column.
    if (c.pulsante == 2)
        return AzioneFoglio::Menu;
    if (c.pulsante != 1)
        return AzioneFoglio::Nessuna;
    // Row 1 is exempt because giving a code there is what brings a free column into use. On every
    // other row a column without a code leads to the message.
    if (c.riga != 1 && !c.colonnaInUso)
        return AzioneFoglio::SenzaCodice;
    return AzioneRigaFoglio(c.foglio, c.riga);
}

// Each table is checked against its own size: row 8 is the notes on sheet 1 but lies outside the 6
// entries of sheet 2 and gives Nessuna, as does an unknown sheet.
AzioneFoglio AzioneRigaFoglio(int foglio, int riga)
{
    if (foglio == 1 && riga >= 0 && riga < int(std::size(RigheStrutture)))
        return RigheStrutture[riga];
    if (foglio == 2 && riga >= 0 && riga < int(std::size(RighePonti)))
        return RighePonti[riga];
    return AzioneFoglio::Nessuna;
}

// Reads the slot number from an answer with or without its letter, in either case: for 'S', the
// answers "S12", "s12" and "12" all give 12. The result is not checked against the catalogue;
// ColonnaCodice does that.
int NumeroCodice(const QString& risposta, QChar lettera)
{
    QString t = risposta;
    if (!t.isEmpty() && t.at(0).toUpper() == lettera.toUpper())
        t.remove(0, 1);
    // Rounding down turns 12.7 into 12. The sign is then dropped and the value capped at 1e9,
    // which fits an int, so the conversion cannot overflow on a very long number.
    const double v = std::floor(valore_numerico(t));
    // Far beyond any slot: still a number that is not valid.
    return int(std::min(std::fabs(v), 1e9));
}

// Gives the text of the exposure cell from the stored code: "NS" shows as empty, "OZ" as "orizz.",
// and any other code as it is, without outer spaces.
QString TestoEsposizione(const QString& esposizione)
{
    const QString e = esposizione.trimmed();
    if (e == QLatin1String("NS"))
        return QString();
    if (e == QLatin1String("OZ"))
        return QStringLiteral("orizz.");
    return e;
}

// From 10000 upwards the decimals are dropped: 12.5 keeps its decimal, while 12500.4 is shown as a
// whole number.
QString TestoLunghezzaPonte(float lunghezza)
{
    return FormatNumero(lunghezza, lunghezza >= 10000 ? QStringLiteral("#####0") : QStringLiteral("####0.0#"));
}

// Collects the facts of the click into a ClicFoglio, lets AzioneClicFoglio decide, then shows a
// message, opens the menu or passes the row to RigaStruttura or RigaPonte. Index 1 is the
// structures' sheet and 2 the bridges'.
void LogicaZoneLocali::VSFlexGrid3_Click(int indice, const EventoMouseGriglia& evento)
{
    // Any other index gives a null grid, and the click is dropped before the project is read.
    CelleGriglia* g = indice == 1 || indice == 2 ? Griglia(NomeCtrl("VSFlexGrid3", indice)) : nullptr;
    if (!g)
        return;
    Progetto& p = P();
    ClicFoglio c;
    c.foglio = indice;
    c.pulsante = evento.pulsante;
    c.riga = evento.riga;
    c.colonna = evento.colonna;
    c.righe = g->Rows();
    // CellaDati has no upper limit on the column, so the limit is added here. Below, dati is
    // tested before the column is used as an index.
    const bool dati = CellaDati(c) && c.colonna <= MaxStrutture;
    if (indice == 1) {
        // A free slot always starts from the blank structure.
        const StrutturaEdilizia vuota = StrutturaEdiliziaVuota();
        // The reset covers all free slots and not just the clicked one, and it runs before the
        // action is decided, even if the click then does nothing.
        for (int k = 1; k <= MaxStrutture; ++k)
            if (!InUso(p.StruttureDisperdenti[size_t(k)].in_uso))
                p.StruttureDisperdenti[size_t(k)] = vuota;
        c.tipi = UltimoInUso(p.StruttureEdilizieTipo, MaxStruttureTipo) > 0;
        c.ultimoInUso = UltimoInUso(p.StruttureDisperdenti, MaxStrutture);
        c.colonnaInUso = dati && InUso(p.StruttureDisperdenti[size_t(c.colonna)].in_uso);
    } else {
        c.tipi = UltimoInUso(p.PontiTermiciTipo, MaxPontiTipo) > 0;
        c.ultimoInUso = UltimoInUso(p.PontiTermiciDisperdenti, MaxPonti);
        c.colonnaInUso = dati && InUso(p.PontiTermiciDisperdenti[size_t(c.colonna)].in_uso);
    }
    // The sheets end at column 500.
    const AzioneFoglio azione = c.colonna > MaxStrutture ? AzioneFoglio::Nessuna : AzioneClicFoglio(c);
    // A click without effect returns before the selection is changed, so the current structure or
    // bridge stays what it was.
    if (azione == AzioneFoglio::Nessuna)
        return;
    if (azione == AzioneFoglio::MancanoTipi) {
        MessaggioAttenzione(indice == 1 ? QStringLiteral("Occorre definire almeno una struttura edilizia di progetto")
                                        : QStringLiteral("Occorre definire almeno un ponte termico di progetto"));
        return;
    }
    // Only a data cell of a column in use or the first free one gets here.
    const int n = c.colonna;
    // The selection must be stored before the menu or a dialog opens:
    // InserisciStrutturaDisperdente, InserisciPonteDisperdente and CancellaPonteDisperdente take
    // their slot from it and not from an argument.
    SelezioniProgetto& selezioni = doc_.Selezioni;
    (indice == 1 ? selezioni.StrutturaDisperdenteCorrente : selezioni.PonteDisperdenteCorrente) = int16_t(n);
    if (azione == AzioneFoglio::Menu) {
        const bool strutture = indice == 1;
        // The menu can open on the first free column, where there is nothing to delete, so its
        // entry is enabled or disabled anew at each opening.
        comandi_
            .Voce(strutture ? QStringLiteral("mnuPopUpStrutturaEdificioCancella")
                            : QStringLiteral("mnuPopUpPonteEdificioCancella"))
            .ImpostaAbilitata(c.colonnaInUso);
        // The port may be unset, in which case no menu appears but the selection has still moved.
        if (porte_.servizi.MostraMenuPopup)
            porte_.servizi.MostraMenuPopup(strutture ? QStringLiteral("mnuPopUpStrutturaEdificio")
                                                         : QStringLiteral("mnuPopUpPonteEdificio"));
        return;
    }
    // The old status text is cleared before the row's action runs, so that a message written by
    // RigaStruttura is not wiped out.
    if (indice == 1)
        barra_.ImpostaTesto(1, QString());
    if (azione == AzioneFoglio::SenzaCodice) {
        MessaggioAttenzione(
            indice == 1
                ? QStringLiteral("Occorre definire prima il codice  della struttura edilizia di progetto della "
                                 "struttura disperdente n.")
                      + Numero(n)
                : QStringLiteral("Occorre definire prima il codice del ponte termico di progetto del ponte termico "
                                 "disperdente n.")
                      + Numero(n));
        return;
    }
    // Both functions return normally after a refused or cancelled answer too, so the reload below
    // follows in every case. If item n was deleted, n is used from here on only as a column
    // number.
    if (indice == 1)
        RigaStruttura(logica_, stato_, azione, n, c.riga);
    else
        RigaPonte(logica_, stato_, azione, n, c.riga);
    // The sheets show the model again; the clicked cell stays the current one.
    CaricaGrigliaStruttureDisperdenti();
    g->setRow(c.riga);
    g->setCol(n);
}

} // namespace caldavia
