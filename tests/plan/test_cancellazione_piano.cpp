// Deleting plan elements: the record an entity stands for goes with it (a
// room or a zone only when it is the last of its list), and every other
// record keeps naming its own entity.
#include "comandi_piano_prova.h"
#include "plan/DrawkelClass.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::BancoComandiPiano;

using Comando = void (ComandiPiano::*)();

// An outline drawn by its command: a square of side 10 at (x, 0), height 3.
int32_t Disegna(BancoComandiPiano& b, Comando comando, float x)
{
    // Queued before the command starts, since an empty queue would answer the height prompt as
    // Annulla.
    b.risposteInboxs.push_back(QStringLiteral("3"));
    (b.comandi.*comando)();
    for (auto [px, py] : {std::pair{x, 0.f}, {x + 10, 0.f}, {x + 10, 10.f}, {x, 10.f}})
        b.Clic(px, py);
    // Button 2 ends the outline. Its position isn't taken as a corner, so (0, 0) serves for a
    // square at any x.
    b.Clic(0, 0, 2);
    // A new entity goes to the end of the list and numbering starts at 1, so the count is its
    // number. That number holds only until an entity before it is deleted.
    return b.D().Entities.Count();
}

// Adds the polyline straight to the drawing without running a plan command, so no record of the
// project is linked to it.
int32_t DisegnaRettangolo(BancoComandiPiano& b, const char* layer, float x)
{
    DrawkelClass::Instance().AddRectangle(b.D(), x, 0, x + 10, 10, 256, QString(), QString::fromLatin1(layer));
    return b.D().Entities.Count();
}

// Also bypasses the commands. The line runs from (x, 0) to (x, 1), so its X0 tells later which
// line it is.
int32_t Linea(BancoComandiPiano& b, const char* layer, float x)
{
    DrawkelClass::Instance().AddLine(b.D(), x, 0, 0, x, 1, 0, 256, QString(), QString::fromLatin1(layer));
    return b.D().Entities.Count();
}

TEST(CancellazionePiano, OnlyTheLastRoomOrZoneOfItsListGoes)
{
    struct Caso {
        Comando comando;
        QString messaggio, griglia;
        std::function<bool(const Progetto&, int)> inUso;
    };
    // One row for each kind of outline: the command that draws it, the refusal text, the grid
    // refreshed after a deletion, and the test of whether record k is in use. Thermal zones and
    // rooms share VSGrid1(0).
    const Caso casi[] = {
        {&ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click,
         QStringLiteral("E' possibile cancellare solo l'ultima zona termica inserita"), QStringLiteral("VSGrid1(0)"),
         [](const Progetto& p, int k) { return InUso(p.ZoneTermiche[size_t(k)].in_uso); }},
        {&ComandiPiano::mnuEditDisegnoDefinisciZonaNR_Click,
         QStringLiteral("E' possibile cancellare solo l'ultima zona non riscaldata inserita"),
         QStringLiteral("VSGrid1(4)"),
         [](const Progetto& p, int k) { return InUso(p.ZoneNonRiscaldate[size_t(k)].in_uso); }},
        {&ComandiPiano::mnuEditDisegnoDefinisciZonaTCost_Click,
         QStringLiteral("E' possibile cancellare solo l'ultima zona a temperatura costante inserita"),
         QStringLiteral("VSGrid1(3)"),
         [](const Progetto& p, int k) { return InUso(p.ZoneATemperaturaCostante[size_t(k)].in_uso); }},
        {&ComandiPiano::mnuEditDisegnoDefinisciLocale_Click,
         QStringLiteral("E' possibile cancellare solo l'ultimo locale inserito"), QStringLiteral("VSGrid1(0)"),
         [](const Progetto& p, int k) { return InUso(p.Locali[size_t(k)].in_uso); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        BancoComandiPiano b;
        const int32_t e1 = Disegna(b, c.comando, 0);
        Disegna(b, c.comando, 20);
        const int32_t e3 = Disegna(b, c.comando, 40);
        // Drawing is done; from here the flag shows only what the deletions do.
        b.P().ProgettoModificato = false;
        {
            CatturaMessaggi messaggi;
            // The outlines are entities 1, 2 and 3 for records 1, 2 and 3. Entity 2 belongs to the
            // middle record, so the deletion is refused with one message, and drawing, record and
            // modified flag stay as they were.
            b.comandi.CancellaEntita(e1 + 1);
            ASSERT_EQ(messaggi.messaggi.size(), 1u);
            EXPECT_EQ(messaggi.messaggi[0].testo, c.messaggio);
            EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Esclamazione);
        }
        EXPECT_EQ(b.D().Entities.Count(), 3);
        EXPECT_TRUE(c.inUso(b.P(), 2));
        EXPECT_FALSE(b.P().ProgettoModificato);

        // Record 3 is the last of its list, so this deletion goes through and record 2 stays in
        // use.
        b.comandi.CancellaEntita(e3);
        EXPECT_FALSE(c.inUso(b.P(), 3));
        EXPECT_TRUE(c.inUso(b.P(), 2));
        EXPECT_EQ(b.D().Entities.Count(), 2);
        // Counted over both calls: the refused deletion must have asked for neither a compaction
        // nor a grid refresh.
        EXPECT_EQ(b.compattazioni, 1);
        EXPECT_EQ(b.aggiornamenti, QStringList{c.griglia});
        EXPECT_TRUE(b.P().ProgettoModificato);
        EXPECT_EQ(b.vista.chiamate.last(), QStringLiteral("Regen"));
    }
}

// Deleting zone 2 also frees the dispersing structures whose zona_termica is 2 and puts the zone's
// regulation back to its empty values. The structure of zone 1 is the control that must survive.
TEST(CancellazionePiano, ThermalZoneTakesWhatDependsOnIt)
{
    BancoComandiPiano b;
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, 0);
    const int32_t e2 = Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, 20);
    auto& s = b.P().StruttureDisperdenti;
    s[1].in_uso = s[2].in_uso = QStringLiteral("S");
    s[1].zona_termica = 1;
    s[2].zona_termica = 2;
    b.P().RegolazioniZone[2].CapacitaTermica = 3;

    b.comandi.CancellaEntita(e2);
    EXPECT_EQ(s[1].in_uso, QStringLiteral("S"));
    EXPECT_NE(s[2].in_uso, QStringLiteral("S"));
    EXPECT_EQ(b.P().RegolazioniZone[2].CapacitaTermica, RegolazioneZonaVuota().CapacitaTermica);
}

TEST(CancellazionePiano, RoomLayerPolylineOfNoRoom)
{
    // Refused while rooms are in use.
    BancoComandiPiano b;
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciLocale_Click, 0);
    // On the layer of the rooms, but named by no record in Locali. The layer alone brings it under
    // the rule of the last room, so it is refused while room 1 is in use.
    const int32_t vagante = DisegnaRettangolo(b, "LOCALI", 20);
    CatturaMessaggi messaggi;
    b.comandi.CancellaEntita(vagante);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("E' possibile cancellare solo l'ultimo locale inserito"));
    EXPECT_EQ(b.D().Entities.Count(), 2);

    // Simply removed on a plan without rooms.
    BancoComandiPiano vuoto;
    const int32_t n = DisegnaRettangolo(vuoto, "LOCALI", 0);
    vuoto.comandi.CancellaEntita(n);
    EXPECT_EQ(vuoto.D().Entities.Count(), 0);
    // The plan, which the project keeps, has changed.
    EXPECT_TRUE(vuoto.P().ProgettoModificato);
    // No room record was freed, so there is nothing to compact.
    EXPECT_EQ(vuoto.compattazioni, 0);
}

// Entities are numbered by position, so a removal shifts every later one down by 1 and the links
// must follow. Here the zone is entity 1, the lines are 2 to 11 and the room is 12. Deleting
// structure 7 removes entity 8: structure 8 goes from 9 to 8, the room from 12 to 11, and the zone
// and structures 1 to 6 keep their numbers.
TEST(CancellazionePiano, StructureGoesThroughTheEditorAndEveryOtherLinkHolds)
{
    BancoComandiPiano b;
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, 100);
    auto& s = b.P().StruttureDisperdenti;
    for (int j = 1; j <= 10; ++j) {
        s[size_t(j)].in_uso = QStringLiteral("S");
        // The line of structure j stands at x = j, so a link that slipped by one would show the
        // wrong X0 below.
        s[size_t(j)].NumeroEntita = Linea(b, "STRUTTUR", float(j));
    }
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciLocale_Click, 200);
    b.P().ProgettoModificato = false;

    b.comandi.CancellaEntita(s[7].NumeroEntita);
    // The structure record is deleted through the editor's port, which gets the slot, 7, and not
    // the entity number, 8. The port of this bench only notes the slot.
    EXPECT_EQ(b.struttureCancellate, std::vector<int16_t>{7});
    // 0 means no entity, since numbering starts at 1. The loop below skips slot 7 for that reason.
    EXPECT_EQ(s[7].NumeroEntita, 0);
    EXPECT_EQ(b.D().Entities.Count(), 11);
    for (int j = 1; j <= 10; ++j) {
        if (j == 7)
            continue;
        const DrawkelEntity& e = Entita(b, s[size_t(j)].NumeroEntita);
        EXPECT_EQ(e.LayerName(), QStringLiteral("STRUTTUR")) << j;
        EXPECT_DOUBLE_EQ(e.X0(), j) << j;
    }
    // The zone comes before the removed entity and the room after it, so the two cover both an
    // unchanged and a shifted link.
    const DrawkelEntity& zona = Entita(b, b.P().ZoneTermiche[1].numeroEnt);
    EXPECT_EQ(zona.LayerName(), QStringLiteral("ZONE"));
    EXPECT_DOUBLE_EQ(zona.Vertexes().Item(1)->X0(), 100);
    const DrawkelEntity& locale = Entita(b, b.P().Locali[1].numeroEntPianta);
    EXPECT_EQ(locale.LayerName(), QStringLiteral("LOCALI"));
    EXPECT_DOUBLE_EQ(locale.Vertexes().Item(1)->X0(), 200);
}

TEST(CancellazionePiano, VolumeOutlineTakesBackItsOwnShare)
{
    BancoComandiPiano b;
    auto& g = b.P().DatiGenerali;
    // Starts the totals from 0, so that they hold just the two outlines.
    g.volume = g.superficie = 0;
    const int32_t primo = Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciVolume_Click, 0);
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciVolume_Click, 20);
    // Each square gives 10 x 10 x 3 = 300 of volume and 2 x 100 + 4 x 10 x 3 = 320 of surface,
    // hence 600 and 640 for two.
    ASSERT_FLOAT_EQ(g.volume, 600);
    ASSERT_FLOAT_EQ(g.superficie, 640);

    b.comandi.CancellaEntita(primo);
    EXPECT_FLOAT_EQ(g.volume, 300);
    EXPECT_FLOAT_EQ(g.superficie, 320);
    EXPECT_EQ(b.text1[5], QStringLiteral("300,00"));
    EXPECT_EQ(b.text1[6], QStringLiteral("320,00"));
    EXPECT_EQ(b.D().Entities.Count(), 1);

    // Never below 0.
    g.volume = 10;
    // The second outline became entity 1 when the first was removed. Its share of 300 is more than
    // the 10 left, so the volume stops at 0 instead of going to -290; the surface is 320 - 320 =
    // 0.
    b.comandi.CancellaEntita(1);
    EXPECT_FLOAT_EQ(g.volume, 0);
    EXPECT_FLOAT_EQ(g.superficie, 0);
    EXPECT_EQ(b.text1[5], QStringLiteral("0,00"));
}

// Texts and lines that no record names are simply removed, on the structures' layer too: without a
// linked structure the editor's port isn't called.
TEST(CancellazionePiano, OtherEntitiesLeaveTheModelAlone)
{
    const char* layers[] = {"NORD", "0", "STRUTTUR"};
    for (const char* layer : layers) {
        SCOPED_TRACE(layer);
        BancoComandiPiano b;
        const int32_t zona = Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, 0);
        DrawkelClass::Instance().AddText(b.D(), QStringLiteral("S1"), 0, 0, 0, 0, 0, 0, 1, 0, 256, QString(),
                                         QString(), QString::fromLatin1(layer));
        const int32_t linea = Linea(b, layer, 5);
        b.P().ProgettoModificato = false;

        b.comandi.CancellaEntita(linea - 1);
        b.comandi.CancellaEntita(zona + 1);
        EXPECT_EQ(b.D().Entities.Count(), 1);
        EXPECT_EQ(b.P().ZoneTermiche[1].numeroEnt, zona);
        // No record changes; the plan, which the project keeps, does.
        EXPECT_TRUE(b.P().ProgettoModificato);
        EXPECT_TRUE(b.struttureCancellate.empty());
    }
}

TEST(CancellazionePiano, RemovalOutsideThePlanDoesNothing)
{
    BancoComandiPiano b;
    const int32_t n = Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, 0);
    // With one entity the valid numbers are just 1, so 0 and 2 are the nearest on either side.
    // Both the removal function and the command must ignore them.
    for (int32_t fuori : {0, n + 1}) {
        RimuoviEntitaPiano(b.P(), b.D(), fuori);
        b.comandi.CancellaEntita(fuori);
    }
    EXPECT_EQ(b.D().Entities.Count(), 1);
    EXPECT_EQ(b.P().ZoneTermiche[1].numeroEnt, n);
}

TEST(CancellazionePiano, ScollegaPianoLeavesNoLink)
{
    BancoComandiPiano b;
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, 0);
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaNR_Click, 20);
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTCost_Click, 40);
    Disegna(b, &ComandiPiano::mnuEditDisegnoDefinisciLocale_Click, 60);
    // Linked by hand to entity 2, the outline of the unheated zone, so that the structures have a
    // link to clear as well. ScollegaPiano gets only the project, and sets the links of all five
    // lists to 0 without needing the drawing.
    b.P().StruttureDisperdenti[4].NumeroEntita = 2;
    ScollegaPiano(b.P());
    EXPECT_EQ(b.P().ZoneTermiche[1].numeroEnt, 0);
    EXPECT_EQ(b.P().ZoneNonRiscaldate[1].numeroEnt, 0);
    EXPECT_EQ(b.P().ZoneATemperaturaCostante[1].numeroEnt, 0);
    EXPECT_EQ(b.P().Locali[1].numeroEntPianta, 0);
    EXPECT_EQ(b.P().StruttureDisperdenti[4].NumeroEntita, 0);
}

} // namespace CALDAVIA_ID_SORGENTE
