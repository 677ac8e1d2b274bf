// The project records made from walls, floors, rooms, zones and the
// building's outlines drawn on the plan.
#include "drawing/drawkel_prova.h"
#include "plan/DrawkelClass.h"
#include "plan/RecordPiano.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <limits>

#include <utility>
#include <vector>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::DisegnoProva;
using caldavia::prova::Rettangolo;

using Punti = std::vector<std::pair<float, float>>;

// A closed polyline on the layer; its entity number.
int32_t Contorno(Drawkel& d, const Punti& punti, const QString& strato = QStringLiteral("0"))
{
    DrawkelClass& dc = DrawkelClass::Instance();
    // The entity is created before it has vertices, so an empty list of points still gives a valid
    // number. The test on short outlines relies on this.
    const int32_t n = dc.AddPolyLine(d, true, 0, 256, QString(), strato);
    for (const auto& [x, y] : punti)
        dc.AddVertex(d, x, y, 0, n);
    return n;
}

// An empty model next to a drawing. Records and outlines are tied only by entity number, so a test
// builds both sides and then calls the functions that create records.
struct Fixture {
    DisegnoProva disegno;
    ModelloProgetto m;
    Drawkel& d = disegno.d;

    // Thermal, unheated or constant-temperature zone (by list) in slot n, outlined by the rectangle.
    template <typename Zona>
    void zona(std::array<Zona, MaxZone + 1>& lista, int n, const Punti& punti)
    {
        // Both fields are needed for a zone to be found: the mark that the slot is in use and the
        // number of its outline.
        lista[size_t(n)].in_uso = QStringLiteral("S");
        lista[size_t(n)].numeroEnt = Contorno(d, punti, QStringLiteral("ZONE"));
    }
};

// The North line as x1, y1, x2, y2: from the origin straight up, so North is along positive Y.
const std::array<float, 4> NordY = {0, 0, 0, 10};
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The exposure is the side to the right of the wall as it is drawn, measured against the North
// line. Drawing the same wall backwards turns S into N.
TEST(RecordPiano, ExposureOfAWallFromTheNorthLine)
{
    struct Caso {
        std::array<float, 4> nord;
        float x1, y1, x2, y2;
        const char* attesa;
    };
    // For example, with North towards (10,10), at 45 degrees, the wall to (10,-2) faces about -101
    // degrees. That is some 146 degrees clockwise from North, hence SE. One-letter results are
    // padded to two characters, and a North line of no length gives two blanks.
    const std::vector<Caso> casi = {
        {NordY, 0, 0, 10, 0, "S "},         {NordY, 10, 0, 0, 0, "N "},       {NordY, 0, 0, 0, 10, "E "},
        {NordY, 0, 10, 0, 0, "O "},         {NordY, 0, 0, 10, 10, "SE"},      {{0, 0, 10, 10}, 0, 0, 10, -2, "SE"},
        {{0, 0, 10, 10}, 0, 0, -10, 0, "NO"}, {{0, 0, 0, 0}, 0, 0, 10, 0, "  "}, {{0, 0, 1, 0}, 0, 0, -1, 1, "NO"},
        // Ends or a North line that are not finite give no direction.
        {NordY, 0, 0, Inf, Inf, "  "},      {NordY, Inf, 0, Inf, 1, "  "},    {NordY, NaN, 0, 10, 0, "  "},
        {{0, 0, 0, NaN}, 0, 0, 10, 0, "  "},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(EsposizioneSegmento(c.nord, c.x1, c.y1, c.x2, c.y2), QString::fromLatin1(c.attesa))
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

// The new record is cut out of the record named by daSottrarre. The first call takes an area equal
// to the wall's, the second one that is larger.
TEST(RecordPiano, WallRecordAreaExposureAndTheGlazedSubtraction)
{
    Fixture f;
    f.m.StruttureDisperdenti[1].in_uso = QStringLiteral("S");
    // Exactly the area of the new record, 4 * 2.7 = 10.8, so the subtraction is allowed and leaves
    // 0.
    f.m.StruttureDisperdenti[1].superficie = 10.8f;
    f.disegno.linea(0, 0, 4, 0);
    // Passed by reference: it names the slot to subtract from and comes back as -1, so the next
    // wall subtracts nothing.
    int16_t daSottrarre = 1;
    const EsitoRecordPiano e = CreaStrutturaDaSegmento(f.m, f.d, NordY, 0, 0, 4, 0, 3, 2.7f, daSottrarre);
    // Slot 1 is in use, so the first free one is 2.
    ASSERT_EQ(e.slot, 2);
    EXPECT_TRUE(e.avviso.isEmpty());
    const StrutturaEdilizia& s = f.m.StruttureDisperdenti[2];
    EXPECT_EQ(s.in_uso, "S");
    EXPECT_FLOAT_EQ(s.superficie, 10.8f);
    EXPECT_EQ(s.esposizione, "S ");
    EXPECT_EQ(s.struttura_tipo, 3);
    EXPECT_EQ(s.adiacenza, 1);
    EXPECT_EQ(s.locale, 0);
    EXPECT_EQ(s.NumeroEntita, 2); // the line the command adds next
    EXPECT_FLOAT_EQ(f.m.StruttureDisperdenti[1].superficie, 0);
    EXPECT_EQ(daSottrarre, -1);

    // A glazed area larger than its wall leaves the wall whole, with a warning.
    CatturaMessaggi cattura;
    daSottrarre = 1;
    // 10.8 does not fit into 5, so nothing is subtracted. The new record is still made, in slot 3,
    // and the pending slot is cleared all the same.
    f.m.StruttureDisperdenti[1].superficie = 5;
    EXPECT_EQ(CreaStrutturaDaSegmento(f.m, f.d, NordY, 0, 0, 4, 0, 3, 2.7f, daSottrarre).slot, 3);
    EXPECT_FLOAT_EQ(f.m.StruttureDisperdenti[1].superficie, 5);
    EXPECT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(daSottrarre, -1);
}

// The zone and room are looked up by the outlines that hold both ends of the wall. The room's own
// zone is used when no zone outline holds them.
TEST(RecordPiano, WallFindsTheZoneAndRoomThatHoldIt)
{
    Fixture f;
    f.zona(f.m.ZoneTermiche, 2, Rettangolo(0, 0, 10, 10));
    f.zona(f.m.ZoneNonRiscaldate, 3, Rettangolo(20, 0, 30, 10));
    // Lies on the same rectangle as the unheated zone above, so the order of the search decides
    // between them.
    f.zona(f.m.ZoneATemperaturaCostante, 3, Rettangolo(20, 0, 30, 10));
    f.m.Locali[4].in_uso = QStringLiteral("S");
    f.m.Locali[4].numeroEntPianta = Contorno(f.d, Rettangolo(0, 0, 5, 5), QStringLiteral("LOCALI"));
    f.zona(f.m.ZoneTermiche, 5, Rettangolo(50, 0, 60, 10));
    f.m.ZoneTermiche[5].numeroEnt = 99; // names no entity: skipped
    // A room drawn outside every zone's outline: its walls take its zone.
    f.m.Locali[6].in_uso = QStringLiteral("S");
    f.m.Locali[6].zona = 3;
    f.m.Locali[6].numeroEntPianta = Contorno(f.d, Rettangolo(70, 0, 80, 10), QStringLiteral("LOCALI"));
    f.m.Locali[4].zona = 7; // the zone drawn around its walls holds

    struct Caso {
        float x1, y1, x2, y2;
        int zona, locale;
    };
    // An unheated zone is stored as 2000 plus its slot, so slot 3 gives 2003. Points on an edge
    // count as inside. In the first case the wall leaves room 4 at x = 5, so it has no room
    // although it lies in zone 2.
    const std::vector<Caso> casi = {
        {0, 0, 10, 0, 2, 0},    // corner to corner along the zone's edge
        {1, 1, 4, 1, 2, 4},     // inside the room too
        {21, 1, 29, 1, 2003, 0}, // unheated before constant temperature
        {51, 1, 59, 1, 0, 0},
        {5, 5, 15, 5, 0, 0},    // one end outside
        {71, 1, 79, 1, 3, 6},
    };
    for (const Caso& c : casi) {
        // Says that there is no record to subtract from. It is declared in the loop because the
        // call takes it by reference.
        int16_t nessuna = -1;
        // Each call fills another slot, so the record is found through the returned number.
        const int16_t slot = CreaStrutturaDaSegmento(f.m, f.d, NordY, c.x1, c.y1, c.x2, c.y2, 1, 3, nessuna).slot;
        // Slot 0 means failure and must not be used as an index below.
        ASSERT_GT(slot, 0);
        EXPECT_EQ(f.m.StruttureDisperdenti[size_t(slot)].zona_termica, c.zona) << c.x1 << "," << c.y1;
        EXPECT_EQ(f.m.StruttureDisperdenti[size_t(slot)].locale, c.locale) << c.x1 << "," << c.y1;
    }
}

// One function serves both kinds of outline: the flag false makes a floor and true a structure on
// the ground, which differ in exposure and adjacency.
TEST(RecordPiano, FloorAndGroundStructuresFromOutlines)
{
    Fixture f;
    f.zona(f.m.ZoneTermiche, 2, Rettangolo(0, 0, 10, 10));
    // A slot emptied by a compaction holds zeros, not the blank record.
    f.m.StruttureDisperdenti[1] = StrutturaEdilizia{};
    const int32_t solaio = Contorno(f.d, Rettangolo(0, 0, 10, 10), QStringLiteral("SOLAIO"));
    // Slot 1 was reset just above and counts as free, so it is taken first.
    EsitoRecordPiano e = CreaStrutturaDaPolilinea(f.m, f.d, solaio, false, 4);
    ASSERT_EQ(e.slot, 1);
    EXPECT_EQ(f.m.StruttureDisperdenti[1].esposizione, "OZ");
    EXPECT_EQ(f.m.StruttureDisperdenti[1].adiacenza, 1);
    EXPECT_EQ(f.m.StruttureDisperdenti[1].zona_termica, 2); // drawn on its zone's outline
    EXPECT_FLOAT_EQ(f.m.StruttureDisperdenti[1].superficie, 100);
    EXPECT_EQ(f.m.StruttureDisperdenti[1].NumeroEntita, solaio);

    const int32_t pavimento = Contorno(f.d, Rettangolo(1, 1, 6, 5), QStringLiteral("PAVIMENT"));
    e = CreaStrutturaDaPolilinea(f.m, f.d, pavimento, true, 4);
    ASSERT_EQ(e.slot, 2);
    const StrutturaEdilizia& s = f.m.StruttureDisperdenti[2];
    EXPECT_EQ(s.esposizione, "  ");
    // The value that marks the ground as the other side, where the floor above has 1.
    EXPECT_EQ(s.adiacenza, 3000);
    EXPECT_EQ(s.zona_termica, 2);
    // The outline runs from (1,1) to (6,5), so it covers 5 * 4 = 20.
    EXPECT_FLOAT_EQ(s.superficie, 20);
    EXPECT_FLOAT_EQ(s.Ft, 1);
}

// Takes slot 3, since 1 and 2 are in use. The old description there must be replaced by one built
// from the slot number.
TEST(RecordPiano, RoomFromOutline)
{
    Fixture f;
    f.m.Locali[1].in_uso = f.m.Locali[2].in_uso = QStringLiteral("S");
    f.m.Locali[3].descrizione = QStringLiteral("vecchio");
    const int32_t n = Contorno(f.d, Rettangolo(0, 0, 5, 4), QStringLiteral("LOCALI"));
    const EsitoRecordPiano e = CreaLocaleDaPolilinea(f.m, f.d, n, 2.7f);
    ASSERT_EQ(e.slot, 3);
    const Locale& l = f.m.Locali[3];
    EXPECT_FLOAT_EQ(l.area_pavimento, 20);
    // Floor area times the height given: 20 * 2.7 = 54.
    EXPECT_FLOAT_EQ(l.volume, 54);
    EXPECT_EQ(l.descrizione, "Locale 3");
    EXPECT_EQ(l.zona, 1);
    EXPECT_FLOAT_EQ(l.temperatura_interna, 20);
    EXPECT_EQ(l.numeroEntPianta, n);
}

// One square of side 10, with a height of 3, feeds every kind of zone and then the building's
// totals, so the figures can be compared with each other.
TEST(RecordPiano, ZonesAndBuildingTotalsFromOutlines)
{
    Fixture f;
    const int32_t n = Contorno(f.d, Rettangolo(0, 0, 10, 10), QStringLiteral("ZONE"));
    ASSERT_EQ(CreaZonaTermicaDaPolilinea(f.m, f.d, n, 3).slot, 1);
    const ZonaTermica& z = f.m.ZoneTermiche[1];
    EXPECT_FLOAT_EQ(z.volume, 300);
    EXPECT_FLOAT_EQ(z.volume_lordo, 400);
    EXPECT_FLOAT_EQ(z.superfice_utile, 100);
    // The whole envelope: two faces of 100 and a perimeter of 40 times the height 3, so 200 + 120
    // = 320.
    EXPECT_FLOAT_EQ(z.superficie, 320);
    EXPECT_FLOAT_EQ(z.temperatura_interna, 20);
    EXPECT_FLOAT_EQ(z.numero_ricambi_aria, 0.3f);
    // Computed from the zone's structures: the sheet's row is hidden.
    EXPECT_EQ(z.capacita_termica, CapacitaTermicaCalcolata);
    EXPECT_EQ(z.numeroEnt, n);

    ASSERT_EQ(CreaZonaTCostDaPolilinea(f.m, f.d, n, 3).slot, 1);
    // A zone at constant temperature starts from 18, not from the 20 of a heated zone.
    EXPECT_FLOAT_EQ(f.m.ZoneATemperaturaCostante[1].temperatura_interna, 18);
    EXPECT_FLOAT_EQ(f.m.ZoneATemperaturaCostante[1].volume, 300);
    ASSERT_EQ(CreaZonaNRDaPolilinea(f.m, f.d, n, 3).slot, 1);
    EXPECT_FLOAT_EQ(f.m.ZoneNonRiscaldate[1].volume, 300);
    EXPECT_EQ(f.m.ZoneNonRiscaldate[1].zona_termica, 1);

    // The totals may not start from zero, so their values are kept and only the increase is
    // checked.
    const float volume = f.m.DatiGenerali.volume;
    const float superficie = f.m.DatiGenerali.superficie;
    // Called twice to show that each outline is added to the totals: 2 * 300 = 600 and 2 * 320 =
    // 640.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(AggiungiVolumeDaPolilinea(f.m, f.d, n, 3));
    EXPECT_FLOAT_EQ(f.m.DatiGenerali.volume - volume, 600);
    EXPECT_FLOAT_EQ(f.m.DatiGenerali.superficie - superficie, 640);
    const float utile = f.m.DatiGenerali.area_pavi;
    EXPECT_TRUE(AggiungiSuperficieUtileDaPolilinea(f.m, f.d, n));
    EXPECT_FLOAT_EQ(f.m.DatiGenerali.area_pavi - utile, 100);
}

// Outlines with no, one and two points enclose no area. The functions must return slot 0 or false,
// and leave the first slots free and the building's volume as it was.
TEST(RecordPiano, OutlineOfFewerThanThreePointsMakesNothing)
{
    Fixture f;
    const ModelloProgetto prima = f.m;
    for (const Punti& punti : {Punti{}, Punti{{0, 0}}, Punti{{0, 0}, {5, 5}}}) {
        const int32_t n = Contorno(f.d, punti);
        EXPECT_EQ(CreaLocaleDaPolilinea(f.m, f.d, n, 3).slot, 0);
        EXPECT_EQ(CreaStrutturaDaPolilinea(f.m, f.d, n, true, 1).slot, 0);
        EXPECT_EQ(CreaZonaTermicaDaPolilinea(f.m, f.d, n, 3).slot, 0);
        EXPECT_EQ(CreaZonaNRDaPolilinea(f.m, f.d, n, 3).slot, 0);
        EXPECT_FALSE(AggiungiVolumeDaPolilinea(f.m, f.d, n, 3));
        EXPECT_FALSE(AggiungiSuperficieUtileDaPolilinea(f.m, f.d, n));
    }
    EXPECT_NE(f.m.Locali[1].in_uso, "S");
    EXPECT_NE(f.m.StruttureDisperdenti[1].in_uso, "S");
    EXPECT_NE(f.m.ZoneTermiche[1].in_uso, "S");
    EXPECT_FLOAT_EQ(f.m.DatiGenerali.volume, prima.DatiGenerali.volume);
}

// With every slot taken, each function must return slot 0 with the warning of its own list, and
// must not write over a record.
TEST(RecordPiano, FullListFillsNothingAndSaysWhich)
{
    Fixture f;
    // A proper outline, so the full list is the only reason left for a refusal.
    const int32_t n = Contorno(f.d, Rettangolo(0, 0, 5, 4));
    for (auto& s : f.m.StruttureDisperdenti) {
        s.in_uso = QStringLiteral("S");
        // The same area everywhere, so a record that was overwritten or reduced would stand out in
        // the final loop.
        s.superficie = 7;
    }
    for (int i = 1; i <= 100; ++i) {
        f.m.Locali[size_t(i)].in_uso = f.m.ZoneTermiche[size_t(i)].in_uso = QStringLiteral("S");
        f.m.ZoneNonRiscaldate[size_t(i)].in_uso = f.m.ZoneATemperaturaCostante[size_t(i)].in_uso = QStringLiteral("S");
    }
    const ModelloProgetto prima = f.m;

    // Names a record to subtract from. The call fails, yet this must come back as -1, while slot 3
    // keeps its area.
    int16_t daSottrarre = 3;
    // All six calls run here, in the order written, while the list is being built. The loop below
    // only checks their results.
    const std::vector<std::pair<EsitoRecordPiano, QString>> casi = {
        {CreaStrutturaDaSegmento(f.m, f.d, NordY, 0, 0, 4, 0, 1, 3, daSottrarre), AvvisoStruttureEsaurite},
        {CreaStrutturaDaPolilinea(f.m, f.d, n, false, 1), AvvisoStruttureEsaurite},
        {CreaLocaleDaPolilinea(f.m, f.d, n, 3), AvvisoLocaliEsauriti},
        {CreaZonaTermicaDaPolilinea(f.m, f.d, n, 3), AvvisoZoneTermicheEsaurite},
        {CreaZonaTCostDaPolilinea(f.m, f.d, n, 3), AvvisoZoneTCostEsaurite},
        {CreaZonaNRDaPolilinea(f.m, f.d, n, 3), AvvisoZoneNREsaurite},
    };
    for (const auto& [esito, avviso] : casi) {
        EXPECT_EQ(esito.slot, 0);
        EXPECT_EQ(esito.avviso, avviso);
    }
    EXPECT_EQ(daSottrarre, -1);
    for (int i = 1; i <= MaxStrutture; ++i)
        EXPECT_FLOAT_EQ(f.m.StruttureDisperdenti[size_t(i)].superficie, 7) << i;
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(f.m.Locali[size_t(i)].descrizione, prima.Locali[size_t(i)].descrizione);
        // These records never had an outline, so any other number would mean that a refused call
        // wrote here.
        EXPECT_EQ(f.m.ZoneTermiche[size_t(i)].numeroEnt, 0);
        EXPECT_EQ(f.m.ZoneNonRiscaldate[size_t(i)].numeroEnt, 0);
        EXPECT_EQ(f.m.ZoneATemperaturaCostante[size_t(i)].numeroEnt, 0);
    }
}

} // namespace CALDAVIA_ID_SORGENTE
