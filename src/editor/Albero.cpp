// The project tree and the pages its node keys name.
#include "core/Comandi.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "editor/LogicaProgetto.h"
#include "platform/TestoNumeri.h"

#include <vector>

namespace caldavia {

namespace {

// These three prefixes, each followed by a six-digit slot number, make the keys of rooms,
// structures and bridges. Stanza is itself the start of StrutturaStanza, and that one of
// PonteStruttura, so a prefix match alone doesn't tell them apart; AttivaNodo checks the length
// too.
const QString Stanza = QStringLiteral("EdificioDatiGeometriciLocale");
const QString StrutturaStanza = QStringLiteral("EdificioDatiGeometriciLocaleStruttura");
const QString PonteStruttura = QStringLiteral("EdificioDatiGeometriciLocaleStrutturaPonte");

// Pads with zeros to six digits, so 12 gives "000012". The fixed width is what lets AttivaNodo cut
// the number off with right(6) and compare key lengths; a different width here must be changed
// there as well.
QString Sei(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// Ties a node key to the page number that each listed tab property takes when the node is
// activated.
struct Pagine {
    const char* chiave;
    std::vector<std::pair<const char*, int>> pagine;
};

// The named keys and the pages they show, from the outer tab inwards.
const std::vector<Pagine>& ChiaviNominate()
{
    // The keys must match, letter for letter, those given to the nodes in carica_albero. "Root"
    // has no entry, so activating it changes no page. Some entries, such as
    // "ImpiantoTermicoTubazioni", have no node in the tree: AttivaNodo still sets their pages for
    // a caller that passes the key.
    static const std::vector<Pagine> chiavi{
        {"Dati Generali", {{"vsIndexTab1", 0}}},
        {"Edificio", {{"vsIndexTab1", 1}}},
        {"ImpiantoTermico", {{"vsIndexTab1", 2}}},
        {"StruttureGenerali", {{"vsIndexTab1", 3}}},
        {"EnergieRinnovabili", {{"vsIndexTab1", 4}}},
        {"EdificioDati Generali", {{"vsIndexTab1", 1}, {"vsIndexTab2", 0}}},
        {"EdificioLocalità", {{"vsIndexTab1", 1}, {"vsIndexTab2", 1}}},
        {"EdificioDatiGeometrici", {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}}},
        {"EdificioImmagine", {{"vsIndexTab1", 1}, {"vsIndexTab2", 3}}},
        {"StruttureGeneraliStrutture", {{"vsIndexTab1", 3}, {"vsIndexTab7", 0}}},
        {"StruttureGeneraliPonti", {{"vsIndexTab1", 3}, {"vsIndexTab7", 1}}},
        {"ImpiantoTermicoGeneratore", {{"vsIndexTab1", 2}, {"vsIndexTab3", 0}}},
        {"ImpiantoTermicoTubazioni", {{"vsIndexTab1", 2}, {"vsIndexTab3", 1}}},
        {"EdificioLocalitàGeografici", {{"vsIndexTab1", 1}, {"vsIndexTab2", 1}, {"vsIndexTab4", 0}}},
        {"EdificioLocalitàClimatici", {{"vsIndexTab1", 1}, {"vsIndexTab2", 1}, {"vsIndexTab4", 1}}},
        {"EdificioLocalitàVenti", {{"vsIndexTab1", 1}, {"vsIndexTab2", 1}, {"vsIndexTab4", 2}}},
        {"EdificioLocalitàTemperature", {{"vsIndexTab1", 1}, {"vsIndexTab2", 1}, {"vsIndexTab4", 3}}},
        {"EdificioDatiGeometriciPlanimetria", {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 0}}},
        {"EdificioDatiGeometriciZoneTermiche",
         {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 1}, {"vsIndexTab5", 0}}},
        {"EdificioDatiGeometriciZoneTempCostante",
         {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 1}, {"vsIndexTab5", 1}}},
        {"EdificioDatiGeometriciZoneNonRiscaldate",
         {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 1}, {"vsIndexTab5", 2}}},
        {"EdificioDatiGeometriciStruttureDisperdenti", {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 2}}},
        {"EdificioDatiGeometriciStruttureDisperdentiStrutture",
         {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 2}, {"vsIndexTab6", 0}}},
        {"EdificioDatiGeometriciStruttureDisperdentiPonti",
         {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 2}, {"vsIndexTab6", 1}}},
    };
    return chiavi;
}

// Describes a family of keys made of a prefix and a slot number: the pages to show, then the grid
// to scroll so that the slot's column comes to the left edge.
struct ChiaveNumerata {
    const QString* prefisso;
    std::vector<std::pair<const char*, int>> pagine;
    const char* griglia;
    // The highest slot number the key may carry, since slot n is shown in column n of the grid.
    int ultimaColonna;
    int primaRiga; // the first property row shown
};

} // namespace

// Rebuilds the whole tree as a flat list in which each node names its parent by key. A parent is
// always appended before its children, so a reader of nodi_ can build the tree in one pass; keep
// that order when adding nodes.
void LogicaProgetto::carica_albero()
{
    const Progetto& p = P();
    nodi_.clear();
    auto aggiungi = [&](const QString& chiave, const QString& testo, const char* immagine, const QString& padre) {
        nodi_.push_back({chiave, testo, QString::fromLatin1(immagine), padre});
    };
    // Fixed keys and labels are read as UTF-8 because some hold accented letters, as in
    // "EdificioLocalità"; read as Latin-1 they would no longer match the keys in ChiaviNominate.
    auto fisso = [&](const char* chiave, const char* testo, const char* immagine, const char* padre) {
        aggiungi(QString::fromUtf8(chiave), QString::fromUtf8(testo), immagine, QString::fromUtf8(padre));
    };
    // The two "Ponti termici" list nodes exist only when metodo_pt is 0. The single bridges under
    // each structure don't depend on it.
    const bool analitico = p.DatiGenerali.metodo_pt == 0;
    // The empty parent marks the top of the tree.
    fisso("Root", "Progetto", "caldavi", "");
    fisso("Dati Generali", "Dati generali", "progettofalvena", "Root");
    fisso("Edificio", "Edificio", "edificio", "Root");
    fisso("EdificioDati Generali", "Dati generali", "progettofalvena", "Edificio");
    fisso("EdificioLocalità", "Località", "italiatrico", "Edificio");
    fisso("EdificioDatiGeometrici", "Dati geometrici e termofisici", "dise", "Edificio");
    fisso("EdificioImmagine", "Immagine descrittiva", "image", "Edificio");
    fisso("ImpiantoTermico", "Impianto termico", "fiamma", "Root");
    fisso("StruttureGenerali", "Strutture di progetto", "obj", "Root");
    if (stato_.EnergieRinnovabiliAttive)
        fisso("EnergieRinnovabili", "Energie rinnovabili", "sole", "Root");
    fisso("StruttureGeneraliStrutture", "Strutture edilizie", "casa2", "StruttureGenerali");
    if (analitico)
        fisso("StruttureGeneraliPonti", "Ponti termici", "ponte", "StruttureGenerali");
    fisso("EdificioLocalitàGeografici", "Dati geografici", "mondo", "EdificioLocalità");
    fisso("EdificioLocalitàClimatici", "Dati climatici", "cloud", "EdificioLocalità");
    fisso("EdificioLocalitàVenti", "Venti", "wind2", "EdificioLocalità");
    fisso("EdificioLocalitàTemperature", "Temperature ed irradiazioni", "termo", "EdificioLocalità");
    fisso("ImpiantoTermicoGeneratore", "Generatore", "fiamma", "ImpiantoTermico");
    fisso("EdificioDatiGeometriciPlanimetria", "Planimetria", "dis3", "EdificioDatiGeometrici");
    fisso("EdificioDatiGeometriciZoneTermiche", "Locali", "locale", "EdificioDatiGeometrici");

    // The structures of each room and the bridges of each structure, in slot
    // order (gathered once instead of scanning every list per item).
    std::vector<std::vector<int>> struttureDi(MaxLocali + 1), pontiDi(MaxStrutture + 1);
    // Slots count from 1, so the lists have one place more and index 0 stays empty. With
    // structures 3 and 7 both in room 2, struttureDi[2] becomes {3, 7}. The range test on the room
    // keeps a stray number from indexing outside the vector; such a structure gets no node.
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
        if (InUso(st.in_uso) && st.locale >= 1 && st.locale <= MaxLocali)
            struttureDi[size_t(st.locale)].push_back(s);
    }
    for (int q = 1; q <= MaxPonti; ++q) {
        const PonteTermico& pt = p.PontiTermiciDisperdenti[size_t(q)];
        // A bridge may land in the list of a structure that is not in use. It still gets no node,
        // because the lists are read only for structures already placed under a room in use.
        if (InUso(pt.in_uso) && pt.struttura_edilizia >= 1 && pt.struttura_edilizia <= MaxStrutture)
            pontiDi[size_t(pt.struttura_edilizia)].push_back(q);
    }
    const QString zone = QStringLiteral("EdificioDatiGeometriciZoneTermiche");
    for (int n = 1; n <= MaxLocali; ++n) {
        const Locale& l = p.Locali[size_t(n)];
        // Skipping a room also leaves out the structures and bridges below it, which would
        // otherwise name a parent that isn't in the tree.
        if (!InUso(l.in_uso))
            continue;
        const QString chiaveLocale = Stanza + Sei(n);
        const QString descrizione = l.descrizione.trimmed();
        // A room with a blank description is shown by its number, for example "Locale 4".
        aggiungi(chiaveLocale, descrizione.isEmpty() ? QStringLiteral("Locale %1").arg(n) : descrizione, "interno",
                 zone);
        for (int s : struttureDi[size_t(n)]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
            // A type number outside the table falls back to entry 0, so the lookup below stays
            // within the array and the node is still shown.
            const int tipo = st.struttura_tipo >= 0 && st.struttura_tipo <= MaxStruttureTipo ? st.struttura_tipo : 0;
            const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(tipo)];
            const QString nota = st.Note.trimmed();
            // The structure's own note, when there is one, takes the place of the type's
            // description. With s = 12, no note and a type called "Muro" the text begins
            // "Struttura 12 - Muro - K = ". The number is filled in before the free text is
            // joined, so a "%1" typed in a note is left as it is.
            const QString testo = QStringLiteral("Struttura %1 - ").arg(s)
                                  + (nota.isEmpty() ? t.descrizione.trimmed() : nota) + QStringLiteral(" - K = ")
                                  + FormatNumero(t.trasmittanza, QStringLiteral("#####0.000"))
                                  + QStringLiteral(" [W/m² K]");
            // The bridges below need this key as their parent, so it is kept rather than built
            // twice.
            const QString chiaveStruttura = StrutturaStanza + Sei(s);
            aggiungi(chiaveStruttura, testo, t.tipos == QLatin1String("V") ? "vetrata" : "struttura", chiaveLocale);
            for (int q : pontiDi[size_t(s)]) {
                const PonteTermico& pt = p.PontiTermiciDisperdenti[size_t(q)];
                // Same fallback to entry 0 as for the structure type.
                const int tp = pt.ponte_tipo >= 0 && pt.ponte_tipo <= MaxPontiTipo ? pt.ponte_tipo : 0;
                const PonteTermicoTipo& tipoPonte = p.PontiTermiciTipo[size_t(tp)];
                const QString notaPonte = pt.Note.trimmed();
                const QString testoPonte = QStringLiteral("Ponte termico %1 - ").arg(q)
                                           + (notaPonte.isEmpty() ? tipoPonte.descrizione.trimmed() : notaPonte)
                                           + QStringLiteral(" - K = ")
                                           + FormatNumero(tipoPonte.trasm_lin, QStringLiteral("#####0.000"))
                                           + QStringLiteral(" [W/m K]");
                aggiungi(PonteStruttura + Sei(q), testoPonte, "ponte_o", chiaveStruttura);
            }
        }
    }
    fisso("EdificioDatiGeometriciStruttureDisperdenti", "Strutture disperdenti", "dispers", "EdificioDatiGeometrici");
    fisso("EdificioDatiGeometriciStruttureDisperdentiStrutture", "Strutture edilizie", "casa2",
          "EdificioDatiGeometriciStruttureDisperdenti");
    if (analitico)
        fisso("EdificioDatiGeometriciStruttureDisperdentiPonti", "Ponti termici", "ponte",
              "EdificioDatiGeometriciStruttureDisperdenti");
    // The old selection is dropped before the signal, so a listener doesn't find a key that the
    // new tree may lack. NodoCorrente survives the rebuild and is selected again afterwards, when
    // the nodes exist. Only the selection is restored: the pages on show are not touched.
    nodoSelezionato_.clear();
    emit alberoCambiato();
    if (!NodoCorrente.isEmpty())
        SelezionaNodo(NodoCorrente);
}

// Marks a node as selected and announces it, without changing pages. For a key that has no node
// the previous selection stays and no signal is sent.
void LogicaProgetto::SelezionaNodo(const QString& chiave)
{
    if (!Nodo(chiave))
        return;
    nodoSelezionato_ = chiave;
    emit selezioneAlberoCambiata(chiave);
}

// The menu step belongs to a click alone; code that calls AttivaNodo directly doesn't get it. It
// has to come second, once the pages are set.
void LogicaProgetto::TreeView1_NodeClick(const QString& chiave)
{
    AttivaNodo(chiave);
    // The Edit menu's "Progetto" follows the pages the node shows, as after
    // a click on their tabs.
    RegolaMenuPagina();
}

// Shows the pages a key stands for, trying the named keys first and the numbered ones after. A key
// that matches neither changes no page, but is still remembered and still reaches the drawing bar
// step.
void LogicaProgetto::AttivaNodo(const QString& chiave)
{
    // Stored before any check, because carica_albero uses it to restore the selection after a
    // rebuild.
    NodoCorrente = chiave;
    bool trovata = false;
    for (const Pagine& voce : ChiaviNominate()) {
        // The whole key is compared, so "Edificio" doesn't catch "EdificioImmagine".
        if (chiave != QString::fromUtf8(voce.chiave))
            continue;
        trovata = true;
        for (const auto& [scheda, pagina] : voce.pagine)
            c_.ImpostaValore(QString::fromLatin1(scheda), pagina);
        break;
    }
    if (!trovata) {
        static const std::vector<ChiaveNumerata> numerate{
            {&Stanza, {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 1}, {"vsIndexTab5", 0}},
             "VSGrid1(0)", 100, 11},
            {&StrutturaStanza, {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 2}, {"vsIndexTab6", 0}},
             "VSFlexGrid3(1)", 500, 1},
            {&PonteStruttura, {{"vsIndexTab1", 1}, {"vsIndexTab2", 2}, {"vsIndexTab8", 2}, {"vsIndexTab6", 1}},
             "VSFlexGrid3(2)", 500, 1},
        };
        for (const ChiaveNumerata& forma : numerate) {
            // The exact length separates the nested prefixes: a structure key also starts with
            // Stanza, but is nine characters longer than a room key because of "Struttura". For
            // the same reason at most one row of the table can match, and the loop needs no break.
            if (chiave.size() != forma.prefisso->size() + 6 || !chiave.startsWith(*forma.prefisso))
                continue;
            bool numero = false;
            // toInt reads base 10 by default, so the leading zeros do no harm: "000012" gives 12.
            const int n = chiave.right(6).toInt(&numero);
            // Refuses "000000" and numbers past the last column; a room key ending in "000101" is
            // ignored because its limit is 100.
            if (!numero || n < 1 || n > forma.ultimaColonna)
                continue;
            for (const auto& [scheda, pagina] : forma.pagine)
                c_.ImpostaValore(QString::fromLatin1(scheda), pagina);
            // The pages are already set when the grid is looked up, so a grid that isn't found
            // costs only the scrolling.
            if (CelleGriglia* g = Griglia(QString::fromLatin1(forma.griglia))) {
                g->setTopRow(forma.primaRiga);
                g->setLeftCol(n);
            }
        }
    }
    // The drawing commands follow the page the node shows: on for the plan,
    // off for any other.
    Pianta().RegolaBarraDisegno();
    // A blank key can be activated, which empties NodoCorrente, but it names no node to select.
    if (!chiave.trimmed().isEmpty())
        SelezionaNodo(chiave);
}

} // namespace caldavia
