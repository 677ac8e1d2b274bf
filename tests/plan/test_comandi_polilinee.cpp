// The closed-polyline commands: arming with their height questions, the
// corners collected by clicks or typed, and what completing an outline puts
// on the plan and into the project.
#include "comandi_piano_prova.h"
#include "drawing/drawkel_prova.h"
#include "core/Comandi.h"
#include "plan/RecordPiano.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::BancoComandiPiano;
using caldavia::prova::PuntoDigitato;
using caldavia::prova::Rettangolo;

using Comando = void (ComandiPiano::*)();

// The command armed with the height typed ("" asks nothing), the corners
// clicked, and the right button to finish.
void Contorno(BancoComandiPiano& b, Comando comando, const QString& altezza,
              const std::vector<std::pair<float, float>>& punti)
{
    // The reply has to be queued before the command runs, because the command asks for the height
    // at once, while it is being armed.
    if (!altezza.isEmpty())
        b.risposteInboxs.push_back(altezza);
    (b.comandi.*comando)();
    for (auto [x, y] : punti)
        b.Clic(x, y);
    // The third argument is the button, 2 being the right one. Its position is not taken as a
    // corner: a rectangle of four clicks followed by this one still gives an outline with 4
    // vertices.
    b.Clic(0, 0, 2);
}

// The pointer is dereferenced directly, so the plan must already hold an entity.
const DrawkelEntity& Ultima(BancoComandiPiano& b) { return *b.D().Entities.Last(); }

// Reads back what a command wrote in a sheet, by grid name, row and column. A cell that nothing
// wrote reads as empty text, so a missing value shows up as a failed comparison.
QString Cella(BancoComandiPiano& b, const char* griglia, int riga, int colonna)
{
    return b.celle[{QString::fromLatin1(griglia), riga, colonna}];
}

TEST(ComandiPolilinee, ThermalZoneOfTenByTenAtHeightThree)
{
    BancoComandiPiano b;
    b.risposteInboxs.push_back(QStringLiteral("3"));
    b.comandi.mnuEditDisegnoDefinisciZonaTermica_Click();
    // The brackets at the end hold the height offered as default. They are empty here because no
    // height has been entered before.
    EXPECT_EQ(b.etichette.value(0), QStringLiteral("Altezza della zona termica [m] []"));
    EXPECT_EQ(b.Pannello(1), QStringLiteral("Selezionare i punti della superficie e premere il tasto di destra per finire"));
    for (auto [x, y] : Rettangolo(0, 0, 10, 10))
        b.Clic(x, y);
    // The clicks so far have only collected corners. The entity is made when the right button
    // completes the outline.
    EXPECT_EQ(b.D().Entities.Count(), 0);
    b.Clic(0, 0, 2);

    EXPECT_FALSE(b.comandi.S.ComandoPolilinea);
    EXPECT_EQ(b.Pannello(1), QString());
    ASSERT_EQ(b.D().Entities.Count(), 1);
    EXPECT_EQ(Ultima(b).LayerName(), QStringLiteral("ZONE"));
    EXPECT_DOUBLE_EQ(Ultima(b).Thickness(), 3);
    const ZonaTermica& z = b.P().ZoneTermiche[1];
    EXPECT_EQ(z.in_uso, QStringLiteral("S"));
    // The base is 10 x 10 = 100 and the height 3, hence a volume of 300. The surface counts floor
    // and ceiling plus the four sides: 2 x 100 + 40 x 3 = 320.
    EXPECT_FLOAT_EQ(z.volume, 300);
    EXPECT_FLOAT_EQ(z.volume_lordo, 400);
    EXPECT_FLOAT_EQ(z.superfice_utile, 100);
    EXPECT_FLOAT_EQ(z.superficie, 320);
    // The zone refers to its outline by the entity's number in the drawing, which counts from 1.
    EXPECT_EQ(z.numeroEnt, 1);
    // The column is the zone's slot, and the rows start at 1 while the list starts at 0. Numbers
    // are written with a decimal comma.
    const QStringList attese{"20,0", "300,0", "400,0", "100,0", "320,0", "0,300"};
    for (int riga = 1; riga <= 6; ++riga)
        EXPECT_EQ(Cella(b, "VSGrid1(0)", riga, 1), attese[riga - 1]) << riga;
    EXPECT_TRUE(b.P().ProgettoModificato);
    // The redraw has to come last, after the entity is in the drawing, or the new outline would
    // not show.
    EXPECT_EQ(b.vista.chiamate.value(b.vista.chiamate.size() - 1), QStringLiteral("Regen"));
}

TEST(ComandiPolilinee, RoomTakesTheFirstFreeSlot)
{
    BancoComandiPiano b;
    // With slots 1 and 2 taken, the room must land in slot 3, which is also its column in the
    // sheet below.
    b.P().Locali[1].in_uso = b.P().Locali[2].in_uso = QStringLiteral("S");
    Contorno(b, &ComandiPiano::mnuEditDisegnoDefinisciLocale_Click, QStringLiteral("2,7"), Rettangolo(0, 0, 5, 4));

    EXPECT_EQ(Ultima(b).LayerName(), QStringLiteral("LOCALI"));
    // 2.7 has no exact binary value, so this needs a tolerance where the height of 3 in the zone
    // test compares exactly.
    EXPECT_NEAR(Ultima(b).Thickness(), 2.7, 1e-6);
    const Locale& l = b.P().Locali[3];
    EXPECT_EQ(l.in_uso, QStringLiteral("S"));
    EXPECT_FLOAT_EQ(l.area_pavimento, 20);
    // 5 x 4 = 20 of floor, times the height of 2.7 typed as "2,7", makes 54.
    EXPECT_FLOAT_EQ(l.volume, 54);
    EXPECT_EQ(l.numeroEntPianta, 1);
    // The rooms sheet's rows: no element's power (18), the zone in row 19.
    const QStringList attese{"20,0", "Locale 3", "54,0", "20,0", "0,300", "1", "0,0", "", "1"};
    // Rooms share the grid with the zones but start at row 11, so row 11 is the first expected
    // value and row 19 the ninth.
    for (int riga = 11; riga <= 19; ++riga)
        EXPECT_EQ(Cella(b, "VSGrid1(0)", riga, 3), attese[riga - 11]) << riga;
}

TEST(ComandiPolilinee, VolumesAddUpAndTheHeightIsOfferedAgain)
{
    BancoComandiPiano b;
    // The totals are compared as differences from this value, so the test does not depend on what
    // a new project starts with.
    const float prima = b.P().DatiGenerali.volume;
    Contorno(b, &ComandiPiano::mnuEditDisegnoDefinisciVolume_Click, QStringLiteral("3"), Rettangolo(0, 0, 10, 10));
    Contorno(b, &ComandiPiano::mnuEditDisegnoDefinisciVolume_Click, QStringLiteral("3"), Rettangolo(20, 0, 30, 10));

    // The second question offers the height given to the first volume, shown with one decimal: 3
    // becomes [3,0].
    EXPECT_EQ(b.etichette.value(1), QStringLiteral("Altezza del volume [m] [3,0]"));
    // Each outline is worth 10 x 10 x 3 = 300. The second adds to the total and does not replace
    // it.
    EXPECT_FLOAT_EQ(b.P().DatiGenerali.volume - prima, 600);
    EXPECT_EQ(b.text1[5], FormatNumero(b.P().DatiGenerali.volume, QStringLiteral("########0.0#")));
    EXPECT_EQ(b.text1[6], FormatNumero(b.P().DatiGenerali.superficie, QStringLiteral("########0.0#")));
    EXPECT_EQ(Ultima(b).LayerName(), QStringLiteral("VOLUME"));
}

TEST(ComandiPolilinee, UsefulAreaGoesOnLayerZeroWithoutHeight)
{
    BancoComandiPiano b;
    // A height left by an earlier command must not reach this outline, which is expected with
    // thickness 0 and elevation 0.
    b.comandi.S.AltezzaElemento = 3;
    const float prima = b.P().DatiGenerali.area_pavi;
    Contorno(b, &ComandiPiano::mnuEditDisegnoDefinisciUtile_Click, QString(), Rettangolo(0, 0, 10, 10));

    EXPECT_TRUE(b.etichette.isEmpty());
    EXPECT_EQ(Ultima(b).LayerName(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(Ultima(b).Thickness(), 0);
    EXPECT_DOUBLE_EQ(Ultima(b).Z0(), 0);
    EXPECT_FLOAT_EQ(b.P().DatiGenerali.area_pavi - prima, 100);
    EXPECT_EQ(b.text1[15], FormatNumero(b.P().DatiGenerali.area_pavi, QStringLiteral("########0.0#")));
}

TEST(ComandiPolilinee, HorizontalStructureAtItsHeightGroundStructureOnTheGround)
{
    struct Caso {
        Comando comando;
        QString altezza, layer;
        double z;
        int16_t adiacenza;
    };
    const Caso casi[] = {
        {&ComandiPiano::mnuEditDisegnoDefinisciStrutturaOrizzontale_Click, QStringLiteral("3"),
         QStringLiteral("SOLAIO"), 3, 1},
        {&ComandiPiano::mnuEditDisegnoDefinisciStrutturaTerreno_Click, QString(), QStringLiteral("PAVIMENT"), 0,
         3000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.layer.toStdString());
        BancoComandiPiano b;
        // The leftover height of 2 differs from both expected elevations, 3 and 0, so using it by
        // mistake would fail in either case.
        b.comandi.S.AltezzaElemento = 2;
        // Without a type in the archive the command does not arm. The number queued next is the
        // answer to the choice of type; with nothing queued that choice counts as cancelled.
        b.TipoStruttura(1, "O");
        b.tipiScelti.push_back(1);
        Contorno(b, c.comando, c.altezza, Rettangolo(0, 0, 5, 4));

        // Other prompts may be recorded in the same list, so the labels are filtered: one height
        // question for the horizontal structure, none for the ground one.
        EXPECT_EQ(b.etichette.filter(QStringLiteral("Altezza")).size(), c.altezza.isEmpty() ? 0 : 1);
        const DrawkelEntity& e = Ultima(b);
        EXPECT_EQ(e.LayerName(), c.layer);
        EXPECT_DOUBLE_EQ(e.Z0(), c.z);
        ASSERT_EQ(e.Vertexes().Count(), 4);
        // The elevation must be on each corner as well as on the entity itself.
        for (const DrawkelVertex* v : e.Vertexes())
            EXPECT_DOUBLE_EQ(v->Z0(), c.z);
        const StrutturaEdilizia& s = b.P().StruttureDisperdenti[1];
        EXPECT_EQ(s.in_uso, QStringLiteral("S"));
        EXPECT_EQ(s.NumeroEntita, 1);
        EXPECT_FLOAT_EQ(s.superficie, 20);
        EXPECT_EQ(s.adiacenza, c.adiacenza);
        EXPECT_TRUE(b.P().ProgettoModificato);
    }
}

TEST(ComandiPolilinee, CancelledTypeKeepsTheOutlineAlone)
{
    // No type is queued, so the choice is cancelled after the outline is complete. The entity
    // stays, but no structure is recorded for it.
    BancoComandiPiano b;
    b.TipoStruttura(1, "O");
    Contorno(b, &ComandiPiano::mnuEditDisegnoDefinisciStrutturaOrizzontale_Click, QStringLiteral("3"),
             Rettangolo(0, 0, 5, 4));
    EXPECT_EQ(b.D().Entities.Count(), 1);
    EXPECT_EQ(Ultima(b).LayerName(), QStringLiteral("SOLAIO"));
    EXPECT_NE(b.P().StruttureDisperdenti[1].in_uso, QStringLiteral("S"));
    // The outline is on the plan, which the project keeps.
    EXPECT_TRUE(b.P().ProgettoModificato);
}

TEST(ComandiPolilinee, CancelledHeightOrMissingTypeArmsNothing)
{
    BancoComandiPiano b;
    b.comandi.mnuEditDisegnoDefinisciZonaTermica_Click(); // inboxs answers Annulla
    EXPECT_FALSE(b.comandi.S.ComandoPolilinea);
    CatturaMessaggi messaggi;
    b.comandi.mnuEditDisegnoDefinisciStrutturaTerreno_Click(); // no opaque type
    EXPECT_FALSE(b.comandi.S.ComandoPolilinea);
}

TEST(ComandiPolilinee, NinthZoneTakesTheFreedSlot)
{
    BancoComandiPiano b;
    // Slots 1 to 8 are in use except 3. The search must start from the beginning and fill that
    // gap; appending after the last used slot would take 9.
    for (int k = 1; k <= 8; ++k)
        if (k != 3)
            b.P().ZoneTermiche[size_t(k)].in_uso = QStringLiteral("S");
    Contorno(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, QStringLiteral("3"),
             Rettangolo(0, 0, 10, 10));
    EXPECT_EQ(b.P().ZoneTermiche[3].in_uso, QStringLiteral("S"));
    EXPECT_EQ(b.P().ZoneTermiche[3].numeroEnt, 1);
    EXPECT_NE(b.P().ZoneTermiche[9].in_uso, QStringLiteral("S"));
}

TEST(ComandiPolilinee, FewerThanThreeCornersAddNothing)
{
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        BancoComandiPiano b;
        // The rectangle is cut to its first n corners, so the cases are no corner, one and two.
        std::vector<std::pair<float, float>> punti = Rettangolo(0, 0, 10, 10);
        punti.resize(size_t(n));
        Contorno(b, &ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, QStringLiteral("3"), punti);
        // The right button ends the command even when the outline is too short. Nothing is drawn,
        // no slot is taken and the project is not marked as modified.
        EXPECT_FALSE(b.comandi.S.ComandoPolilinea);
        EXPECT_EQ(b.D().Entities.Count(), 0);
        EXPECT_NE(b.P().ZoneTermiche[1].in_uso, QStringLiteral("S"));
        EXPECT_FALSE(b.P().ProgettoModificato);
    }
}

TEST(ComandiPolilinee, FullListKeepsNoOutline)
{
    struct Caso {
        Comando comando;
        QString avviso;
        std::function<void(Progetto&)> riempi;
    };
    // Generic because the four lists hold different types. Slots count from 1, and with 100 of
    // them in use the commands find no free one.
    const auto tutti = [](auto& lista) {
        for (int k = 1; k <= 100; ++k)
            lista[size_t(k)].in_uso = QStringLiteral("S");
    };
    const Caso casi[] = {
        {&ComandiPiano::mnuEditDisegnoDefinisciLocale_Click, AvvisoLocaliEsauriti,
         [&](Progetto& p) { tutti(p.Locali); }},
        {&ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click, AvvisoZoneTermicheEsaurite,
         [&](Progetto& p) { tutti(p.ZoneTermiche); }},
        {&ComandiPiano::mnuEditDisegnoDefinisciZonaTCost_Click, AvvisoZoneTCostEsaurite,
         [&](Progetto& p) { tutti(p.ZoneATemperaturaCostante); }},
        {&ComandiPiano::mnuEditDisegnoDefinisciZonaNR_Click, AvvisoZoneNREsaurite,
         [&](Progetto& p) { tutti(p.ZoneNonRiscaldate); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.avviso.toStdString());
        BancoComandiPiano b;
        c.riempi(b.P());
        // Must exist before the command runs, so that the warning is collected here for the checks
        // below.
        CatturaMessaggi messaggi;
        Contorno(b, c.comando, QStringLiteral("3"), Rettangolo(0, 0, 10, 10));
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, c.avviso);
        // The outline had valid corners, yet it must not remain on the plan when there is no slot
        // to record it in.
        EXPECT_EQ(b.D().Entities.Count(), 0);
    }
}

TEST(ComandiPolilinee, ManualInputAnnullaCompletesWithThePointsTyped)
{
    BancoComandiPiano b;
    // The tick belongs to the command registry, which outlives this test. It is cleared again
    // below, or later tests would ask for typed points instead of clicks.
    Comandi().Voce(QStringLiteral("mnuDisegnoInputManuale")).ImpostaSpuntata(true);
    b.risposteInboxs.push_back(QStringLiteral("3"));
    for (auto [x, y] : Rettangolo(0, 0, 10, 10))
        b.puntiDigitati.push_back(PuntoDigitato{true, x, y});
    b.comandi.mnuEditDisegnoDefinisciZonaTermica_Click(); // the fifth point dialog answers Annulla
    Comandi().Voce(QStringLiteral("mnuDisegnoInputManuale")).ImpostaSpuntata(false);

    // One height question plus five point dialogs: four answered with a corner and the fifth
    // cancelled.
    ASSERT_EQ(b.etichette.size(), 6);
    // The texts are compared whole: the first prompt says "superficie" where the fifth says
    // "struttura".
    EXPECT_EQ(b.etichette[1], QStringLiteral("Inserire le coordinate del punto numero 1 della superficie disperdente."
                                             "\r\n\r\nSelezionare 'Annulla' per terminare."));
    EXPECT_EQ(b.etichette[5], QStringLiteral("Inserire le coordinate del punto numero 5 della struttura disperdente."
                                             "\r\n\r\nSelezionare 'Annulla' per terminare."));
    EXPECT_FALSE(b.comandi.S.ComandoPolilinea);
    ASSERT_EQ(b.D().Entities.Count(), 1);
    EXPECT_EQ(Ultima(b).Vertexes().Count(), 4);
    EXPECT_FLOAT_EQ(b.P().ZoneTermiche[1].volume, 300);
}

// A plan kept from a project file may hold only its own layers: what the
// commands draw gets its layer, so that it shows.
TEST(ComandiPolilinee, AnOutlineOnAPlanWithoutTheProgramsLayersGetsItsLayer)
{
    BancoComandiPiano b;
    // Replaces the bench's plan with a bare drawing. The next check makes sure the layer really is
    // absent, otherwise the rest would prove nothing.
    NuovoDisegno(b.comandi.Piano(), Impostazioni());
    ASSERT_FALSE(b.D().Layers.Find(QStringLiteral("LOCALI")));
    b.risposteInboxs.push_back(QStringLiteral("2,7"));
    b.comandi.mnuEditDisegnoDefinisciLocale_Click();
    for (auto [x, y] : Rettangolo(0, 0, 5, 4))
        b.Clic(x, y);
    b.Clic(0, 0, 2);
    const auto livello = b.D().Layers.Find(QStringLiteral("LOCALI"));
    ASSERT_TRUE(livello);
    EXPECT_TRUE(livello->LayerOn());
    EXPECT_EQ(livello->Color(), 6);
    // Nothing was drawn on this layer, so completing the outline adds more than the one layer the
    // room needs.
    EXPECT_TRUE(b.D().Layers.Find(QStringLiteral("ZONE")));
}

} // namespace CALDAVIA_ID_SORGENTE
