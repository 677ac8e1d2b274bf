/*
 * Tests the operations on a whole project: deletes that take dependent structures and thermal
 * bridges along, pick lists, copies of catalogue records into the selected ones, checks,
 * calculated values and the merge of zones. The fixture gives a test its own document and
 * application state; the list tests replace the search dialog hook with a fake that records what
 * it is shown and answers a chosen row. Records sit in slots counted from 1, and the data leaves
 * gaps so that a row number is not mistaken for a slot number. Several tests run a table of cases
 * through one loop, with marker values set beforehand to tell a written result from an untouched
 * field.
 */
#include "core/DocumentoProgetto.h"
#include "core/Notifiche.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoRecordArchivio.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// The flag of a record in use. A deleted record is expected to hold "N", not an empty string.
const QString Si = QStringLiteral("S");

// gtest builds the fixture anew for each test, so document and state do not carry over. What
// Finestre() and Separatori() return lies outside the fixture and would. The guard is a member,
// hence constructed before SetUp clears the search hook.
struct OperazioniTest : ::testing::Test {
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    // The expected list texts contain numbers such as "18,3", so the separators must be back at
    // their defaults whatever ran before.
    void SetUp() override
    {
        Finestre().MostraRicerca = nullptr;
        Separatori() = SeparatoriNumerici{};
    }
    // By now the locals of the test body are gone, and a hook installed there still points at
    // them. Clearing it here means that nothing can call into a dead object.
    void TearDown() override
    {
        Finestre().MostraRicerca = nullptr;
    }
    // A new project in a document of the test's own.
    void NuovoDocumento() { doc = std::make_unique<DocumentoProgetto>(); }
    // Goes through doc at each call, so after NuovoDocumento it gives the new project. A reference
    // taken earlier must not be used past that point, because the old document has been destroyed.
    Progetto& P() { return doc->Aperto(); }

    // Tests with a single scenario use this first document as it is; the case loops that need a
    // clean project for each case replace it.
    std::unique_ptr<DocumentoProgetto> doc = std::make_unique<DocumentoProgetto>();
    // NuovoDocumento does not renew the state: whatever a case needs in it has to be set by the
    // case.
    StatoApplicazione stato;
};

// ----------------------------------------------------------------- deletes

struct StrutturaProva {
    // Position in StruttureDisperdenti, also written as the area of the record to recognise it
    // later.
    int slot;
    // Small numbers name heated zones and rooms; 1000 + n is number n at constant temperature and
    // 2000 + n is unheated number n, so 1003 and 2003 both speak of a number 3. In adiacenza the
    // code does not tell zone from room, which is why slot 4 goes with unheated zone 3 and with
    // unheated room 3 alike.
    int16_t zona_termica, locale, adiacenza;
};
// Structures with gaps between their slots, and the spaces they name.
const StrutturaProva Strutture[] = {
    {2, 2003, 0, 1},   // zone field: unheated zone 3
    {4, 2, 0, 2003},   // adjacent to unheated zone or room 3
    {5, 2, 2003, 1},   // room field: unheated room 3
    {7, 2, 1003, 1},   // room field: constant-temperature room 3
    {9, 2, 0, 1003},   // adjacent to constant-temperature zone or room 3
    {10, 1003, 0, 1},  // zone field: constant-temperature zone 3
    {12, 2, 5, 1},     // heated room 5 of zone 2
    {13, 1, 0, 3000},  // zone 1, on the ground
    {15, 2, 0, 4000},  // zone 2, internal
    {17, 2, 0, 2005},  // adjacent to unheated zone 5
    {20, 2, 0, 2004},  // adjacent to unheated zone 4
};
// Bridge slot -> structure slot.
const std::pair<int, int> Ponti[] = {{1, 2}, {3, 4}, {6, 5}, {8, 12}, {9, 13}, {11, 15}, {14, 17}, {16, 20}};

// Fills a project that must be new: slots not named here are expected to be free, since the checks
// compare the full set of slots in use with the tables.
void CostruisciProgetto(Progetto& p)
{
    // Both zones exist so that deleting zone 1 can be seen to spare what belongs to zone 2.
    p.ZoneTermiche[1].in_uso = Si;
    p.ZoneTermiche[2].in_uso = Si;
    // The values follow the order of the record's fields, the fifth being the thermal zone it is
    // attached to; a field added in the middle of the record would shift them.
    p.ZoneNonRiscaldate[3] = {Si, 10, 0.5f, 0, 1, 0, QString(), 0, 0};  // attached to zone 1
    p.ZoneNonRiscaldate[5] = {Si, 10, 0.5f, 0, 1, 0, QString(), 0, 0};  // attached to zone 1
    p.ZoneNonRiscaldate[4] = {Si, 10, 0.5f, 0, 2, 0, QString(), 0, 0};  // attached to zone 2
    p.ZoneATemperaturaCostante[3].in_uso = Si;
    p.ZoneATemperaturaCostante[3].zona_termica = 1;
    for (const StrutturaProva& s : Strutture) {
        StrutturaEdilizia& r = p.StruttureDisperdenti[s.slot];
        r.in_uso = Si;
        r.zona_termica = s.zona_termica;
        r.locale = s.locale;
        r.adiacenza = s.adiacenza;
        // The area repeats the slot number, 12 in slot 12, so a record moved to another slot is
        // found out even when the set of used slots looks right.
        r.superficie = float(s.slot);
    }
    // A bridge holds the slot of its structure, not a pointer, so a structure that moved or went
    // away alone would leave the link wrong.
    for (auto [k, s] : Ponti) {
        p.PontiTermiciDisperdenti[k].in_uso = Si;
        p.PontiTermiciDisperdenti[k].struttura_edilizia = int16_t(s);
    }
}

// Collects from all the slots, not just those in the table, so a structure that turned up where
// none was built also makes the comparison fail.
std::set<int> StruttureInUso(const Progetto& p)
{
    std::set<int> r;
    for (int k = 1; k <= MaxStrutture; ++k)
        if (InUso(p.StruttureDisperdenti[k].in_uso))
            r.insert(k);
    return r;
}

// The same scan over the bridges, giving the bridge's own slot and not that of its structure.
std::set<int> PontiInUso(const Progetto& p)
{
    std::set<int> r;
    for (int k = 1; k <= MaxPonti; ++k)
        if (InUso(p.PontiTermiciDisperdenti[k].in_uso))
            r.insert(k);
    return r;
}

// Gives the slots expected to remain: all those of one table, chosen by ponti, less the removed
// ones. Tutte({8}, true) leaves bridges 1, 3, 6, 9, 11, 14 and 16. A number that is not in the
// table changes nothing, so the lists must name slots that were built.
std::set<int> Tutte(std::initializer_list<int> tolte, bool ponti)
{
    std::set<int> r;
    if (ponti) {
        for (auto [p, s] : Ponti)
            r.insert(p);
    } else {
        for (const StrutturaProva& s : Strutture)
            r.insert(s.slot);
    }
    for (int t : tolte)
        r.erase(t);
    return r;
}

TEST_F(OperazioniTest, DependentDeletes)
{
    // One delete and the slots it must free. The two lists hold slots of different arrays, so 9
    // among the structures and 9 among the bridges are unrelated.
    struct Caso {
        const char* nome;
        std::function<void(Progetto&)> cancella;
        std::initializer_list<int> struttureTolte;
        std::initializer_list<int> pontiTolti;
    };
    // Each list follows from the tables. Unheated zone 3 takes slot 2 through the zone field and
    // slot 4 through the adjacency, then bridges 1 and 3 that refer to them. Slots 7, 9 and 10
    // have no bridge, hence the empty lists at constant temperature. Thermal zone 1 takes slot 13,
    // then 2, 4 and 17 with unheated zones 3 and 5, then 9 and 10 with constant-temperature zone
    // 3; slot 20 stays because unheated zone 4 belongs to zone 2.
    const Caso casi[] = {
        {"unheated zone 3", [](Progetto& p) { CancellaStruttureZonaNR(p, 3); }, {2, 4}, {1, 3}},
        {"heated room 5", [](Progetto& p) { CancellaStruttureLocale(p, 5); }, {12}, {8}},
        {"constant-temperature zone 3", [](Progetto& p) { CancellaStruttureZonaTC(p, 3); }, {9, 10}, {}},
        {"constant-temperature room 3", [](Progetto& p) { CancellaStruttureLocaleTC(p, 3); }, {7, 9}, {}},
        {"unheated room 3", [](Progetto& p) { CancellaStruttureLocaleNR(p, 3); }, {4, 5}, {3, 6}},
        {"one structure", [](Progetto& p) { CancellaStrutturaConPonti(p, 13); }, {13}, {9}},
        // Zone 1 with its own structure, two unheated zones and one at
        // constant temperature attached, and everything bounding them.
        {"thermal zone 1", [](Progetto& p) { CancellaDatiZonaTermica(p, 1); }, {2, 4, 9, 10, 13, 17}, {1, 3, 9, 14}},
        // Slots outside the lists change nothing (zone 0 would match every
        // free structure, whose zone field is 0).
        {"zone 0", [](Progetto& p) { CancellaDatiZonaTermica(p, 0); }, {}, {}},
        {"zone 101", [](Progetto& p) { CancellaDatiZonaTermica(p, 101); }, {}, {}},
        {"unheated zone 0", [](Progetto& p) { CancellaStruttureZonaNR(p, 0); }, {}, {}},
        {"unheated zone -3", [](Progetto& p) { CancellaStruttureZonaNR(p, -3); }, {}, {}},
        {"room 0", [](Progetto& p) { CancellaStruttureLocale(p, 0); }, {}, {}},
        {"room 501", [](Progetto& p) { CancellaStruttureLocaleTC(p, 501); }, {}, {}},
        {"structure 0", [](Progetto& p) { CancellaStrutturaConPonti(p, 0); }, {}, {}},
        {"structure 501", [](Progetto& p) { CancellaStrutturaConPonti(p, 501); }, {}, {}},
    };
    for (const Caso& c : casi) {
        // Each case starts from the full project, otherwise the slots freed by the previous delete
        // would be missing from its expected set.
        NuovoDocumento();
        CostruisciProgetto(P());
        c.cancella(P());
        // Comparing whole sets catches a delete that takes too much as well as one that takes too
        // little.
        EXPECT_EQ(StruttureInUso(P()), Tutte(c.struttureTolte, false)) << c.nome;
        EXPECT_EQ(PontiInUso(P()), Tutte(c.pontiTolti, true)) << c.nome;
        // Nothing is compacted or renumbered: what remains keeps its slot and links.
        for (const StrutturaProva& s : Strutture) {
            if (InUso(P().StruttureDisperdenti[s.slot].in_uso)) {
                EXPECT_EQ(P().StruttureDisperdenti[s.slot].superficie, float(s.slot)) << c.nome;
            }
        }
        for (auto [p, s] : Ponti) {
            if (InUso(P().PontiTermiciDisperdenti[p].in_uso)) {
                EXPECT_EQ(P().PontiTermiciDisperdenti[p].struttura_edilizia, s) << c.nome;
            }
        }
        // A deleted slot holds the blank.
        for (int t : c.struttureTolte) {
            // The flag alone would not prove that the record was blanked. The slots named 2003 or
            // 1003 in adiacenza, such as 4 and 9, must be back at 1, so no old code is left to
            // match a later delete.
            EXPECT_EQ(P().StruttureDisperdenti[t].in_uso, QStringLiteral("N")) << c.nome;
            EXPECT_EQ(P().StruttureDisperdenti[t].adiacenza, 1) << c.nome;
            EXPECT_EQ(P().StruttureDisperdenti[t].Rf, -1) << c.nome;
        }
    }
}

TEST_F(OperazioniTest, DeletingAThermalZoneTakesItsAttachedZones)
{
    // The structures are covered by the table above; here the zone records themselves are looked
    // at.
    CostruisciProgetto(P());
    CancellaDatiZonaTermica(P(), 1);
    EXPECT_EQ(P().ZoneNonRiscaldate[3].in_uso, QStringLiteral("N"));
    EXPECT_EQ(P().ZoneNonRiscaldate[5].in_uso, QStringLiteral("N"));
    // The flag goes to "N" while the air changes still read 0.5, unlike a deleted structure, whose
    // fields are checked against the blank.
    EXPECT_EQ(P().ZoneNonRiscaldate[3].numero_ricambi_aria, 0.5f);
    EXPECT_EQ(P().ZoneATemperaturaCostante[3].in_uso, QStringLiteral("N"));
    EXPECT_EQ(P().ZoneNonRiscaldate[4].in_uso, Si); // attached to zone 2
    EXPECT_EQ(P().ZoneTermiche[1].in_uso, Si);      // the zone itself is the caller's
}

// -------------------------------------------------------------- pick lists

struct Ricerca {
    // Counts the times the dialog was opened, so a test can also prove that it was not.
    int chiamate = 0;
    QString caption;
    RigheRicerca righe;
    // Read when the dialog is called, not when it is installed, so a test may change it between
    // calls. Rows count from 1 and 0 means cancelled.
    int risposta = 0;
    void Installa()
    {
        // The hook keeps a pointer to this object, which must therefore stay alive and in place
        // until the hook is replaced or cleared.
        Finestre().MostraRicerca = [this](const QString& c, const RigheRicerca& r) {
            ++chiamate;
            caption = c;
            righe = r;
            return risposta;
        };
    }
};

TEST_F(OperazioniTest, PickListsOverSlotsWithGaps)
{
    // With these slots no row number equals its slot: rows 1, 2 and 3 stand for 2, 5 and 9. Code
    // that returned the row in place of the slot would fail at each of them.
    const int slot[] = {2, 5, 9};
    for (int i = 0; i < 3; ++i) {
        const int k = slot[i];
        // The blanks around the name must not reach the list, where the text expected for slot 2
        // starts with "L2".
        const QString nome = QStringLiteral("  L%1 ").arg(k);
        P().Locali[k].in_uso = Si;
        P().Locali[k].descrizione = nome;
        // 18.25, 19.25 and 20.25 are exact in a float, so each is a true half at one decimal. The
        // lists must show 18,3, 19,3 and 20,3: halves go up here, whereas the transmittance
        // further down rounds them to even.
        P().Locali[k].temperatura_interna = 18.25f + float(i);
        P().Locali_tcost[k].in_uso = Si;
        P().Locali_tcost[k].note = nome;
        P().Locali_tcost[k].temperatura_interna = 5;
        P().Locali_nr[k].in_uso = Si;
        P().Locali_nr[k].note = nome;
        P().StruttureDisperdenti[k].in_uso = Si;
        P().StruttureDisperdenti[k].struttura_tipo = int16_t(k);
        P().StruttureEdilizieTipo[k].descrizione = QStringLiteral(" Tipo %1").arg(k);
    }
    // Slot 5 has both a note and a type, and the note wins, trimmed. Slot 2 has no note and falls
    // back to the description of its type, "Tipo 2".
    P().StruttureDisperdenti[5].Note = QStringLiteral(" parete nord ");
    P().StruttureDisperdenti[9].struttura_tipo = 0; // no type chosen: no text, no crash

    struct Caso {
        const char* nome;
        // The four lists share this signature, so one loop can run them all.
        std::function<int16_t(const Progetto&, StatoApplicazione&, const ServiziFinestre&)> lista;
        QString caption;
        QStringList testi;
    };
    const Caso casi[] = {
        {"ListaLocali", ListaLocali, QStringLiteral("Lista locali"),
         {QStringLiteral("L2: temperatura interna: 18,3 [°C]"), QStringLiteral("L5: temperatura interna: 19,3 [°C]"),
          QStringLiteral("L9: temperatura interna: 20,3 [°C]")}},
        {"ListaLocaliTempCostante", ListaLocaliTempCostante, QStringLiteral("Lista locali a temperatura costante"),
         {QStringLiteral("L2 - Temp. interna: 5,0 [°C]"), QStringLiteral("L5 - Temp. interna: 5,0 [°C]"),
          QStringLiteral("L9 - Temp. interna: 5,0 [°C]")}},
        {"ListaLocaliNonRiscaldati", ListaLocaliNonRiscaldati, QStringLiteral("Lista locali non riscaldati"),
         {QStringLiteral("L2"), QStringLiteral("L5"), QStringLiteral("L9")}},
        {"ListaStruttureDisperdenti", ListaStruttureDisperdenti, QStringLiteral("Lista strutture edilizie disperdenti"),
         {QStringLiteral("Tipo 2"), QStringLiteral("parete nord"), QString()}},
    };
    Ricerca ricerca;
    ricerca.Installa();
    for (const Caso& c : casi) {
        // Row 0 is the cancelled dialog; the others must lead back to the slot, so that row 2
        // gives slot[1], which is 5.
        for (int riga = 0; riga <= 3; ++riga) {
            ricerca.risposta = riga;
            const int16_t scelto = c.lista(P(), stato, Finestre());
            EXPECT_EQ(ricerca.caption, c.caption) << c.nome;
            // Stops the test here if the count is wrong, because the loop below indexes three
            // rows.
            ASSERT_EQ(ricerca.righe.size(), 3u) << c.nome;
            for (int r = 0; r < 3; ++r) {
                // Row r shows the slot of the r-th record in use and that record's text.
                EXPECT_EQ(ricerca.righe[size_t(r)].first, QString::number(slot[r])) << c.nome;
                EXPECT_EQ(ricerca.righe[size_t(r)].second, c.testi[r]) << c.nome << " row " << r;
            }
            EXPECT_EQ(scelto, riga == 0 ? 0 : slot[riga - 1]) << c.nome << " row " << riga;
            // The state keeps the row and not the slot: after choosing slot 9 it holds 3.
            EXPECT_EQ(stato.RigaRicerca, riga) << c.nome;
        }
    }
    // A dialog that answers a row it was not given counts as cancelled.
    ricerca.risposta = 7;
    // Three rooms are listed and 7 is answered. The row must be checked against the list before it
    // is used as an index.
    EXPECT_EQ(ListaLocali(P(), stato, Finestre()), 0);
    EXPECT_EQ(stato.RigaRicerca, 0);
}

// The list of structures opens at the row of the current structure; the
// next list opens without one.
TEST_F(OperazioniTest, TheStructureListOpensAtTheCurrentStructure)
{
    for (int k : {2, 5, 9}) {
        P().StruttureDisperdenti[k].in_uso = Si;
        P().StruttureDisperdenti[k].Note = QStringLiteral("S%1").arg(k);
    }
    // The room list needs one room in use: with none it warns without opening the dialog, and
    // vista would keep the value of the previous list.
    P().Locali[3].in_uso = Si;
    // A value no list is expected to open at, so a dialog that was not called at all cannot pass
    // for one opened at row 0.
    int vista = -2;
    // The list shown reads the row it opens at (from 1; 0 none).
    Finestre().MostraRicerca = [&](const QString&, const RigheRicerca&) {
        vista = stato.RigaRicerca;
        return 0;
    };
    // Current slot and the row it must open at. Slot 9 is the third record in use, so row 3. Slot
    // 0, the free slot 4 and 600, beyond the array, have no row and give 0.
    const std::pair<int16_t, int> casi[] = {{9, 3}, {5, 2}, {2, 1}, {0, 0}, {4, 0}, {600, 0}};
    for (const auto& [corrente, riga] : casi) {
        ListaStruttureDisperdentiDa(P(), stato, Finestre(), corrente);
        EXPECT_EQ(vista, riga) << corrente;
        EXPECT_EQ(stato.RigaRicerca, 0) << corrente; // cancelled
        // Without a reset inside ListaLocali the dialog would open at this row 3, although just
        // one room is listed.
        stato.RigaRicerca = 3;                        // a row chosen earlier
        ListaLocali(P(), stato, Finestre());
        EXPECT_EQ(vista, 0) << "rooms after " << corrente;
    }
}

TEST_F(OperazioniTest, EmptyPickListsWarnAndReturnNothing)
{
    struct Caso {
        const char* nome;
        std::function<int16_t(const Progetto&, StatoApplicazione&, const ServiziFinestre&)> lista;
        // The list of structures is the one that stays silent when empty; the three room lists
        // warn.
        QString avviso; // "" = no message
    };
    const Caso casi[] = {
        {"ListaLocali", ListaLocali, QStringLiteral("Definire almeno un locale")},
        {"ListaLocaliTempCostante", ListaLocaliTempCostante,
         QStringLiteral("Definire almeno un locale a temperatura costante")},
        {"ListaLocaliNonRiscaldati", ListaLocaliNonRiscaldati,
         QStringLiteral("Definire almeno un locale non riscaldato")},
        {"ListaStruttureDisperdenti", ListaStruttureDisperdenti, QString()},
    };
    Ricerca ricerca;
    ricerca.Installa();
    // The fake would pick row 1 if it were opened, so a result of 0 comes from the list being
    // empty and not from a cancelled dialog.
    ricerca.risposta = 1;
    for (const Caso& c : casi) {
        // Made anew for each case, so the count of messages starts from none.
        CatturaMessaggi cattura;
        // Slots left by an earlier list. They must be cleared even when nothing is shown, or a
        // later answer could be looked up in them.
        stato.ElencoSlotRicerca = {4, 5};
        EXPECT_EQ(c.lista(P(), stato, Finestre()), 0) << c.nome;
        EXPECT_TRUE(stato.ElencoSlotRicerca.empty()) << c.nome;
        if (c.avviso.isEmpty()) {
            EXPECT_TRUE(cattura.messaggi.empty()) << c.nome;
        } else {
            ASSERT_EQ(cattura.messaggi.size(), 1u) << c.nome;
            EXPECT_EQ(cattura.messaggi[0].testo, c.avviso);
            EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
        }
    }
    // Holds for all four cases together: an empty list does not open the dialog.
    EXPECT_EQ(ricerca.chiamate, 0);
}

TEST_F(OperazioniTest, LongRoomListAndDialogAnswers)
{
    // The rooms fill slots 1 to 150 without gaps, so here row and slot coincide; what counts is
    // that a long list arrives whole and its last row can be chosen.
    for (int k = 1; k <= 150; ++k)
        P().Locali[k].in_uso = Si;
    Ricerca ricerca;
    ricerca.Installa();
    ricerca.risposta = 150;
    EXPECT_EQ(ListaLocali(P(), stato, Finestre()), 150);
    EXPECT_EQ(ricerca.righe.size(), 150u);

    // The dialog's answer by the kind of list, for row 2 showing slot 5.
    struct Caso {
        QString tipo;
        int riga;
        QString risultato;
    };
    // The kind decides the form of the answer: slot 5 becomes "S5", "P5" or plain "5", and a kind
    // not known gives "OK". Rows 0, 4 and -1 lie outside the three rows and give an empty answer.
    const Caso casi[] = {{QStringLiteral("edilizie lt"), 2, QStringLiteral("S5")},
                         {QStringLiteral("ponti lt"), 2, QStringLiteral("P5")},
                         {QStringLiteral("zonet"), 2, QStringLiteral("5")},
                         {QStringLiteral("altro"), 2, QStringLiteral("OK")},
                         {QStringLiteral("zonet"), 0, QString()},
                         {QStringLiteral("zonet"), 4, QString()},
                         {QStringLiteral("zonet"), -1, QString()}};
    for (const Caso& c : casi) {
        // Set again for each case because the function takes both the slots and the kind from the
        // state. Row 2 is index 1, slot 5.
        stato.ElencoSlotRicerca = {3, 5, 120};
        stato.TipoElencoRicerca = c.tipo;
        const SceltaRicerca scelta = ImpostaRisultatoRicerca(stato, c.riga);
        EXPECT_EQ(scelta.risposta, c.risultato) << c.tipo.toStdString() << " " << c.riga;
        // An accepted row is kept even for the "OK" answer; a refused one leaves 0.
        EXPECT_EQ(stato.RigaRicerca, c.risultato.isEmpty() ? 0 : c.riga);
    }
    // The 150 rooms are still in use, so the 0 below is due to the absent dialog and not to an
    // empty list.
    Finestre().MostraRicerca = nullptr; // no dialog installed: cancelled
    EXPECT_EQ(ListaLocali(P(), stato, Finestre()), 0);
}

// ------------------------------------------------------------------ copies

TEST_F(OperazioniTest, CopiesForPrinting)
{
    StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[7];
    t.in_uso = Si;
    t.descrizione = QStringLiteral("Finestra");
    t.categoria = QStringLiteral("Serramenti");
    t.trasmittanza = 1.5f;
    t.tipos = QStringLiteral("V");
    t.nserr = 1;
    t.resistenza_interspazio = 0.2f;
    t.resistenza_termica_sup_esterna = 0.05f;
    t.Serramenti[2].trasm_telaio = 2.2f;
    t.Serramenti[2].tipo_gas = 3;
    t.PannelliSerramento[1].perimetro_pannello = 4;
    // Fills the layers with values that depend on their number, so a copy that stops early or
    // shifts by one gives a wrong value in layer 12.
    for (int i = 1; i <= 13; ++i) {
        t.Strati[i].spessore = 0.01f * float(i);
        t.Strati[i].pattern = int16_t(i);
        t.Strati[i].posizione = int16_t(i);
        t.Strati[i].DatiMateriale.conducibilita = float(i);
        t.Strati[i].DatiMateriale.in_uso = Si;
    }
    t.Strati[12].calcola_massa_superficiale = true;
    P().ImmaginiStruttureTipo[7] = "figura";
    // The selected record is emptied first and then given an ID and a schema of its own, which the
    // copy must leave in place.
    stato.SelezioneStruttura = {};
    stato.SelezioneStruttura.ID_struttura_edilizia = 42;
    stato.SelezioneStruttura.schema = "schema";

    CopiaStrutturaTipoCorrente(P(), stato, 7);
    const StrutturaEdiliziaArchivio& a = stato.SelezioneStruttura;
    EXPECT_EQ(a.ID_struttura_edilizia, 42);
    // Several fields change name on the way: categoria becomes tipologia, DatiMateriale becomes
    // materiale and PannelliSerramento becomes Pannelli. A field added to one record has to be
    // carried over by hand in the copy if it has another name in the other.
    EXPECT_EQ(a.descrizione, QStringLiteral("Finestra"));
    EXPECT_EQ(a.tipologia, QStringLiteral("Serramenti"));
    EXPECT_EQ(a.trasmittanza, 1.5f);
    EXPECT_EQ(a.tipos, QStringLiteral("V"));
    EXPECT_EQ(a.nserr, 1);
    EXPECT_EQ(a.resistenza_interspazio, 0.2f);
    EXPECT_EQ(a.resistenza_termica_sup_esterna, 0.05f);
    // Not written by this test: 7.692 is what the copy holds for a type whose field was left
    // alone, as is the n_vetri of 1 in window 1 below.
    EXPECT_EQ(a.adduttanza_interna, 7.692f);
    EXPECT_EQ(a.Serramenti[2].trasm_telaio, 2.2f);
    EXPECT_EQ(a.Serramenti[2].tipo_gas, 3);
    EXPECT_EQ(a.Serramenti[1].n_vetri, 1);
    EXPECT_EQ(a.Pannelli[1].perimetro_pannello, 4);
    EXPECT_EQ(a.immagine, QByteArray("figura"));
    EXPECT_EQ(a.schema, QByteArray("schema")); // not part of the copy
    EXPECT_EQ(a.Strati[12].spessore, 0.12f);
    EXPECT_EQ(a.Strati[12].pattern, 12);
    EXPECT_EQ(a.Strati[12].posizione, 12);
    EXPECT_TRUE(a.Strati[12].calcola_massa_superficiale);
    EXPECT_EQ(a.Strati[12].materiale.conducibilita, 12);
    EXPECT_EQ(a.Strati[12].materiale.in_uso, Si);
    // No description was given to this material. In the copy it is 100 blanks, so a test for an
    // empty string would not recognise it.
    EXPECT_EQ(a.Strati[3].materiale.descrizione, QString(100, QLatin1Char(' ')));

    P().PontiTermiciTipo[3] = {
        Si, QStringLiteral("Angolo"), QStringLiteral("C01"), 1, 2, 3, 4, 5, 6, 0.15f, 7, 8, 9};
    P().ImmaginiPontiTipo[3] = "ponte";
    stato.SelezionePonteTermico = {};
    stato.SelezionePonteTermico.ID_ponte_termico = 8;
    CopiaPonteTermicoTipoCorrente(P(), stato, 3);
    EXPECT_EQ(stato.SelezionePonteTermico.ID_ponte_termico, 8);
    EXPECT_EQ(stato.SelezionePonteTermico.descrizione, QStringLiteral("Angolo"));
    EXPECT_EQ(stato.SelezionePonteTermico.tipologia, QStringLiteral("C01"));
    EXPECT_EQ(stato.SelezionePonteTermico.trasm_lin, 0.15f);
    EXPECT_EQ(stato.SelezionePonteTermico.immagine, QByteArray("ponte"));

    // Slots outside the catalogue leave the selected records alone.
    CopiaStrutturaTipoCorrente(P(), stato, 0);
    // The catalogue runs from 1 to 200, so 0 and 201 are the first slots outside at either end.
    CopiaStrutturaTipoCorrente(P(), stato, 201);
    CopiaPonteTermicoTipoCorrente(P(), stato, -1);
    CopiaPonteTermicoTipoCorrente(P(), stato, 201);
    // Both texts come from the copies made earlier; a call that blanked the selection before
    // checking the slot would have lost them.
    EXPECT_EQ(stato.SelezioneStruttura.descrizione, QStringLiteral("Finestra"));
    EXPECT_EQ(stato.SelezionePonteTermico.descrizione, QStringLiteral("Angolo"));
}

// ------------------------------------------------------ checks and updates

TEST_F(OperazioniTest, StructureTypeOfAKindExists)
{
    // A type in slot 200 and the kind asked for: zero asks for an opaque type, any other number
    // for a glazed one.
    struct Caso {
        const char* nome;
        QString flag, tipos;
        int16_t vetrata;
        bool esiste;
    };
    const QString opaca = QStringLiteral("Occorre definire almeno una struttura edilizia opaca di progetto");
    const QString vetrata = QStringLiteral("Occorre definire almeno una struttura edilizia vetrata di progetto");
    const Caso casi[] = {
        {"glazed type, glazed asked", Si, QStringLiteral("V"), 1, true},
        {"glazed type, any non-zero asks glazed", Si, QStringLiteral("V"), -1, true},
        {"glazed type, opaque asked", Si, QStringLiteral("V"), 0, false},
        {"opaque type, opaque asked", Si, QStringLiteral("O"), 0, true},
        {"free slot", QStringLiteral("N"), QStringLiteral("O"), 0, false},
    };
    for (const Caso& c : casi) {
        NuovoDocumento();
        // The last slot of the catalogue, so the search must reach the end before it may say that
        // nothing was found.
        P().StruttureEdilizieTipo[200].in_uso = c.flag;
        P().StruttureEdilizieTipo[200].tipos = c.tipos;
        CatturaMessaggi cattura;
        EXPECT_EQ(EsisteStrutturaProgetto(P(), c.vetrata), c.esiste) << c.nome;
        if (c.esiste) {
            EXPECT_TRUE(cattura.messaggi.empty()) << c.nome;
        } else {
            ASSERT_EQ(cattura.messaggi.size(), 1u) << c.nome;
            // The message names the kind that was asked for, not the one that is present.
            EXPECT_EQ(cattura.messaggi[0].testo, c.vetrata ? vetrata : opaca) << c.nome;
            EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
        }
    }
}

TEST_F(OperazioniTest, CalorificValuesOfTheFuels)
{
    struct Caso {
        int16_t indice;
        const char* nome;
        float pci, pcs;
    };
    // Index 10 has a name but no values of its own, so both become 0. Indexes past it, or
    // negative, also give an empty name; none of them may read outside the table.
    const Caso casi[] = {
        {0, "Metano", 31.65f, 35.16f},  {1, "GPL", 49.4f, 49.4f},         {2, "Gasolio", 41, 44},
        {3, "Carbone", 31.4f, 31.4f},   {4, "Legna secca", 15.9f, 15.9f}, {5, "Butano", 46.1f, 46.15f},
        {6, "Benzina", 42, 46},         {7, "Alcool etilico", 27.1f, 30}, {8, "Trementina", 45.4f, 45.4f},
        {9, "Pellet", 15.9f, 15.9f},    {10, "Altro", 0, 0},              {11, "", 0, 0},
        {-1, "", 0, 0},                 {32767, "", 0, 0},
    };
    for (const Caso& c : casi) {
        // With 99 in place beforehand, an index that leaves the old values alone cannot be
        // mistaken for one that sets them to 0.
        P().DatiGenerali.PCI = 99;
        P().DatiGenerali.PCS = 99;
        ImpostaPotereCalorifico(P(), c.indice);
        EXPECT_EQ(P().DatiGenerali.PCI, c.pci) << c.indice;
        EXPECT_EQ(P().DatiGenerali.PCS, c.pcs) << c.indice;
        EXPECT_EQ(NomeCombustibile(c.indice), QString::fromUtf8(c.nome)) << c.indice;
    }
}

TEST_F(OperazioniTest, TransmittanceOfAGlazedType)
{
    // One window in the order area and transmittance, with perimeter and linear transmittance for
    // the glass edge and for the panel edge.
    struct Finestra {
        float area_vetro, Ug, area_telaio, Uf, perimetro, psi;
        float area_pannello, Up, perimetro_pannello, psi_pannello;
    };
    struct Caso {
        const char* nome;
        int16_t nserr;
        Finestra f1, f2;
        float interspazio, tapparella;
        float atteso;
    };
    const Finestra due = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    const Finestra nessuna = {};
    // A single window is the sum of its areas times transmittances plus its edges, over the total
    // area, rounded to three decimals. Two windows add up as resistances, 1/2 + 1/2 + 0.2 = 1.2,
    // and that result keeps more digits: 0.833 would miss the tolerance. Where no window value
    // comes out, the shutter alone counts, 1 / 0.25 = 4, and without it 0.
    const Caso casi[] = {
        {"double window 2 and 2 with 0.2 between", 1, due, due, 0.2f, 0, 1.0f / 1.2f},
        // (0.5 x 1.5 + 2 x 1 + 0.05 x 4 + 1 x 0.5) / 2; the panel's edge
        // counts only with a perimeter.
        {"single window with frame, edge and panel", 0, {1, 2, 0.5f, 1.5f, 4, 0.05f, 0.5f, 1, 0, 0.3f}, nessuna, 0, 0,
         1.725f},
        {"panel edge with its perimeter", 0, {1, 2, 0, 0, 0, 0, 1, 1, 2, 0.1f}, nessuna, 0, 0, 1.6f},
        {"rounded to three decimals", 0, {3, 1, 0, 0, 1, 1, 0, 0, 0, 0}, nessuna, 0, 0, 1.333f},
        {"halves to even", 0, {1, 1.0625f, 0, 0, 0, 0, 0, 0, 0, 0}, nessuna, 0, 0, 1.062f},
        {"no window transmittance: the shutter", 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, nessuna, 0, 0.25f, 4},
        {"second window without area: the shutter", 1, due, nessuna, 0.2f, 0.5f, 2},
        {"nothing at all", 1, due, nessuna, 0.2f, 0, 0},
        {"window arrangement not given", 2, due, due, 0, 0.5f, 0},
    };
    for (const Caso& c : casi) {
        StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[4];
        // Blanked for each case, so no window or resistance from the previous one enters the sum.
        t = StrutturaEdiliziaTipoVuota();
        t.nserr = c.nserr;
        t.resistenza_interspazio = c.interspazio;
        t.resistenza_tapparella = c.tapparella;
        // A marker: the cases that expect 0 pass only if the result is really written.
        t.trasmittanza = 9;
        // The windows count from 1; the empty first place lets the same index serve f and the
        // arrays of the record.
        const Finestra* f[3] = {nullptr, &c.f1, &c.f2};
        for (int i = 1; i <= 2; ++i) {
            Serramento& s = t.Serramenti[i];
            PannelloSerramento& p = t.PannelliSerramento[i];
            s.area_vetro = f[i]->area_vetro;
            s.trasmittanza_vetrata = f[i]->Ug;
            s.area_telaio = f[i]->area_telaio;
            s.trasm_telaio = f[i]->Uf;
            s.perimetro_vetro = f[i]->perimetro;
            s.trasm_lineica = f[i]->psi;
            p.area_pannello = f[i]->area_pannello;
            p.trasm_pannello = f[i]->Up;
            p.perimetro_pannello = f[i]->perimetro_pannello;
            p.trasm_lineica_pannello = f[i]->psi_pannello;
        }
        AggiornaStrutturaTipo(P(), 4);
        EXPECT_NEAR(t.trasmittanza, c.atteso, 1e-6) << c.nome;
    }

    // The example of the double window: 1 / (0.5 + 0.5 + 0.2).
    StrutturaEdiliziaTipo& t = P().StruttureEdilizieTipo[4];
    // The last case left two equal windows in the record, so just the arrangement and the space
    // between them need setting.
    t.nserr = 1;
    t.resistenza_interspazio = 0.2f;
    AggiornaStrutturaTipo(P(), 4);
    EXPECT_NEAR(t.trasmittanza, 0.8333, 5e-5);

    // No glass in window 1: nothing changes; slots outside are ignored.
    t.Serramenti[1].area_vetro = 0;
    // Missing glass in window 1 leaves the old value in place, unlike a missing second window,
    // which the table shows falling back to the shutter.
    t.trasmittanza = 9;
    AggiornaStrutturaTipo(P(), 4);
    AggiornaStrutturaTipo(P(), 0);
    AggiornaStrutturaTipo(P(), 201);
    EXPECT_EQ(t.trasmittanza, 9);
}

TEST_F(OperazioniTest, FreeTypesAndMergedZones)
{
    EXPECT_FALSE(StrutturaTipoLibera(P(), 1)); // free structures point at type 1 too
    EXPECT_TRUE(StrutturaTipoLibera(P(), 2));
    // Slot 300 is not marked in use and still counts: the check looks at the type field alone,
    // whatever the flag says.
    P().StruttureDisperdenti[300].struttura_tipo = 2;
    EXPECT_FALSE(StrutturaTipoLibera(P(), 2));

    int aggiornamenti = 0;
    QObject finestra;
    // finestra is the context of the connection, which ends when it is destroyed, before the
    // counter goes out of scope.
    QObject::connect(&doc->Avvisi(), &AvvisiProgetto::modelloCambiato, &finestra, [&] { ++aggiornamenti; });
    // Zone 1 receives the others. Volumes add up to 1 + 4 + 9 = 14 and areas to 10 + 40 + 90 =
    // 140, while the temperature stays that of zone 1.
    for (int z : {1, 4, 9}) {
        P().ZoneTermiche[z].in_uso = Si;
        P().ZoneTermiche[z].volume = float(z);
        P().ZoneTermiche[z].superfice_utile = 10.0f * float(z);
        P().ZoneTermiche[z].temperatura_interna = float(z);
    }
    P().ZoneTermiche[6].volume = 100; // free: not merged
    P().StruttureDisperdenti[2].in_uso = Si;
    P().StruttureDisperdenti[2].zona_termica = 9;
    P().StruttureDisperdenti[3].zona_termica = 4; // free: left as it is
    // Set to check that the merge leaves the regulation of the receiving zone as it was.
    P().RegolazioniZone[1].Emissione = 3;
    // Takes the document and not just the project, since the change has to be announced through
    // its notices.
    AccorpaZone(*doc);
    EXPECT_EQ(P().ZoneTermiche[1].volume, 14);
    EXPECT_EQ(P().ZoneTermiche[1].superfice_utile, 140);
    EXPECT_EQ(P().ZoneTermiche[1].temperatura_interna, 1);
    EXPECT_EQ(P().ZoneTermiche[4].in_uso, QStringLiteral("N"));
    EXPECT_EQ(P().ZoneTermiche[9].in_uso, QStringLiteral("N"));
    EXPECT_EQ(P().ZoneTermiche[9].volume, 9); // the rest of the record stays
    EXPECT_EQ(P().StruttureDisperdenti[2].zona_termica, 1);
    EXPECT_EQ(P().StruttureDisperdenti[3].zona_termica, 4);
    EXPECT_EQ(P().RegolazioniZone[1].Emissione, 3);
    // One notice for the whole merge, not one for each zone or structure touched.
    EXPECT_EQ(aggiornamenti, 1);
}

} // namespace CALDAVIA_ID_SORGENTE
