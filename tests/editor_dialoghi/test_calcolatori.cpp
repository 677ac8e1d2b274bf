// The calculators' logic: the tables and formulas give the numbers of the
// standards, the boxes clamp and format as their fields do.
#include "ambiente_prova.h"
#include "core/BarraStato.h"
#include "core/ProgettoVuoti.h"
#include "editor/dialoghi/DialoghiImpianto.h"
#include "calc/dialoghi/DialoghiSerramenti.h"
#include "editor/dialoghi/DialoghiZone.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// The dialogs under test write to a status bar reached through sbStatusBar(), which outlives any
// single dialog. GoogleTest builds a new fixture object and runs SetUp for each test, so the
// environment call there comes before a test's first dialog.
class Calcolatori : public ::testing::Test {
protected:
    void SetUp() override { prova::AmbienteNuovo(); }
};

// The same dialog is opened twice with equal starting values and a different last flag. With true
// the factor comes from a list, with false from two options about the room's temperature. The
// inner blocks end the first dialog's life before the second opens.
TEST_F(Calcolatori, FattoreBuFromTheTableOrTheTemperature)
{
    Locale_nr l = Locale_nrVuoto();
    l.temperatura_interna = 12;
    {
        DialogoFattoreBu d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, l, QStringLiteral("0,5"), 1, true);
        EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("0,50"));
        // An index of -1 means no row is chosen: the factor passed in is shown, reformatted from
        // 0,5 to 0,50, but is not matched to a row of the list.
        EXPECT_EQ(d[QStringLiteral("Combo1")].indice, -1);
        d.Scelta(QStringLiteral("Combo1"), 7); // Sottotetto altro tetto non isolato
        EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("0,90"));
        d.Scelta(QStringLiteral("Combo1"), 9); // Disimpegni interni
        EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("0,00"));
        // A factor of 0,00 is a valid answer here and leaves Ok available. Other dialogs in these
        // tests treat an empty or zero result as nothing to confirm.
        EXPECT_TRUE(d[QStringLiteral("Command1(0)")].abilitato);
        d.Clic(QStringLiteral("Command1(0)"));
        EXPECT_EQ(d.Risposta(), QStringLiteral("0,00"));
        EXPECT_EQ(d.TipoCalcoloBu, 1);
    }
    {
        DialogoFattoreBu d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, l, QStringLiteral("0,5"), 1, false);
        // The dialog speaks of the unheated room it is opened for.
        EXPECT_EQ(d[QStringLiteral("Option1(0)")].testo,
                  QStringLiteral("La temperatura dello spazio non riscaldato è specificata ed è pari a [°C]:"));
        EXPECT_EQ(d[QStringLiteral("Option1(1)")].testo,
                  QStringLiteral("La temperatura dello spazio non riscaldato non è specificata"));
        EXPECT_FALSE(d[QStringLiteral("Command2")].abilitato);
        d.Clic(QStringLiteral("Option1(0)"));
        // With the temperature specified, the box holds a word in place of a number and is locked.
        // Choosing the other option puts a number back, so the text has to be rewritten on every
        // switch between the two.
        EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("Calcolato"));
        EXPECT_FALSE(d[QStringLiteral("Text1")].abilitato);
        d.Clic(QStringLiteral("Option1(1)"));
        EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("0,00"));
        d.Clic(QStringLiteral("Option1(0)"));
        // 65 is above the upper limit, so three things change together: the box shows 50,0, the
        // room's field holds 50 and the status bar explains the correction. The room started at
        // 12.
        d.Digita(QStringLiteral("Text2"), QStringLiteral("65"));
        EXPECT_EQ(d[QStringLiteral("Text2")].testo, QStringLiteral("50,0"));
        EXPECT_EQ(d.Locale.temperatura_interna, 50);
        EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Temperatura del locale non riscaldato troppo elevata"));
        d.Clic(QStringLiteral("Command1(0)"));
        // The answer is the word, not a factor, and TipoCalcoloBu is 0 where the list gave 1. A
        // caller that turns the answer straight into a number would fail on this path.
        EXPECT_EQ(d.Risposta(), QStringLiteral("Calcolato"));
        EXPECT_EQ(d.TipoCalcoloBu, 0);
    }
}

TEST_F(Calcolatori, NaturalAirChangesByTheFiveLists)
{
    // The columns carry the numbers of the vent_nat fields they fill; there is no column for a c2.
    struct Caso {
        int c1, c3, c4, c5, c6;
        const char* atteso;
    };
    // The last two rows differ only in c3. Index 0 gives 2 x 12 x 0.05 x 1.5 = 1.8, while -1 falls
    // back to 6 in place of 12, so 2 x 6 x 0.05 x 1.5 = 0.9. A missing choice therefore still
    // yields a rate.
    const Caso casi[] = {
        {0, 0, 0, 0, 0, "0,500"},  // a blank room
        {1, 0, 1, 2, 0, "1,500"},  // 0.7 below the kitchen's 1.5
        {0, 0, 2, 2, 2, "1,800"},  // 2 x 12 x 0.05 x 1.5
        {0, -1, 2, 2, 2, "0,900"}, // no construction: "Altre abitazioni" (6)
    };
    for (const Caso& c : casi) {
        Locale l = LocaleVuoto();
        l.vent_nat_c1 = int16_t(c.c1);
        l.vent_nat_c3 = int16_t(c.c3);
        l.vent_nat_c4 = int16_t(c.c4);
        l.vent_nat_c5 = int16_t(c.c5);
        l.vent_nat_c6 = int16_t(c.c6);
        l.tipo_ventilazione = 0;
        DialogoRicambi d(ZonaTermicaVuota(), l, QStringLiteral("Locale n. 1"));
        // The three values streamed on failure are enough to tell the rows apart, since no two
        // rows share the same c1, c3 and c4.
        EXPECT_EQ(d[QStringLiteral("Text2")].testo, QLatin1String(c.atteso)) << c.c1 << c.c3 << c.c4;
    }
}

// Cancelling must give an empty answer and leave the caller's room as it was, even though a list
// was changed while the dialog was open.
TEST_F(Calcolatori, AirChangesAnnullaLeavesTheRows)
{
    Locale l = LocaleVuoto();
    l.tipo_ventilazione = 1;
    ZonaTermica z = ZonaTermicaVuota();
    DialogoRicambi d(z, l, QStringLiteral("Zona termica n. 1"));
    // Here tipo_ventilazione is 1 and the title names a zone; in this setup Frame3 is hidden, yet
    // the rate box still starts at 0,500.
    EXPECT_FALSE(d[QStringLiteral("Frame3")].visibile);
    EXPECT_EQ(d[QStringLiteral("Text2")].testo, QStringLiteral("0,500"));
    d.Scelta(QStringLiteral("Combo1"), 3);
    d.Clic(QStringLiteral("Command1(1)"));
    EXPECT_EQ(d.Risposta(), QString());
    EXPECT_EQ(l.vent_nat_c1, 0);
}

TEST_F(Calcolatori, HeatCapacityTable)
{
    struct Caso {
        int intonaco, isolamento, pareti, pavimento, piani;
        float atteso;
    };
    // Rows one to three differ only in the number of floors: 0 gives 155, while 2 and 7 both give
    // 165, so counts above two add nothing. Walls at -1 give 0 when isolamento is 1, but with
    // isolamento 0 they still give 105. Plaster at -1 gives 0.
    const Caso casi[] = {
        {1, 1, 1, 2, 2, 165}, {1, 1, 1, 2, 0, 155}, {1, 1, 1, 2, 7, 165}, {0, 0, 2, 0, 1, 75},
        {0, 0, -1, 1, 3, 105}, {0, 1, 1, 0, 1, 105}, {0, 1, 2, 0, 1, 105}, {1, 1, -1, 0, 1, 0},
        {-1, 0, 0, 0, 1, 0},
    };
    // Exact comparison is fine because the expected capacities are whole numbers, which a float
    // holds without rounding. On failure the five inputs are printed as the key of the row.
    for (const Caso& c : casi)
        EXPECT_EQ(stima_capacita_termica(c.intonaco, c.isolamento, c.pareti, c.pavimento, c.piani), c.atteso)
            << c.intonaco << c.isolamento << c.pareti << c.pavimento << c.piani;
}

// The dialog must agree with the table function: the zone's four choices and the 2 floors are the
// table's first row, so 165,0 is expected.
TEST_F(Calcolatori, HeatCapacityDialog)
{
    ZonaTermica z = ZonaTermicaVuota();
    z.tipo_intonaco = 1;
    z.tipo_isolamento = 1;
    z.tipo_pareti_esterne = 1;
    z.tipo_pavimentazione = 2;
    DialogoCapacitaTermica d(z, 2, QStringLiteral("120,0"), QStringLiteral("Capacità termica"));
    // The stored choices win over the 120,0 passed in, because together they give an estimate.
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("165,0"));
    d.Scelta(QStringLiteral("Combo2"), 0);
    // Combo2 sets tipo_isolamento, as the zone shows after Ok. At 0 Combo3 is locked, in line with
    // the table, where a missing wall choice does no harm without insulation.
    EXPECT_FALSE(d[QStringLiteral("Combo3")].abilitato);
    d.Clic(QStringLiteral("Option1(1)"));
    d.Clic(QStringLiteral("Command1(0)"));
    // Option1(1) turns the answer into a word, and the zone records the mode as
    // tipo_capacita_termica 1.
    EXPECT_EQ(d.Risposta(), QStringLiteral("Calcolata"));
    EXPECT_EQ(d.Zona.tipo_capacita_termica, 1);
    EXPECT_EQ(d.Zona.tipo_isolamento, 0);

    ZonaTermica vuota = ZonaTermicaVuota();
    // With all four choices at -1 there is no estimate, so the value passed in stays in the box
    // and Ok returns it unchanged instead of a zero.
    vuota.tipo_intonaco = vuota.tipo_isolamento = vuota.tipo_pareti_esterne = vuota.tipo_pavimentazione = -1;
    DialogoCapacitaTermica e(vuota, 2, QStringLiteral("120,0"), QStringLiteral("Capacità termica"));
    EXPECT_EQ(e[QStringLiteral("Text1")].testo, QStringLiteral("120,0"));
    e.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(e.Risposta(), QStringLiteral("120,0"));
}

// The expected outputs follow nominal output x (temperature difference / 60) ^ exponent, with the
// exponent in Text1(2) and the difference in Text1(3).
TEST_F(Calcolatori, RadiatorElementOutput)
{
    Locale l = LocaleVuoto();
    DialogoRadiatore d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, l);
    EXPECT_EQ(d[QStringLiteral("Text1(2)")].testo, QStringLiteral("1,0"));
    EXPECT_EQ(d[QStringLiteral("Text1(3)")].testo, QStringLiteral("50,0"));
    d.Digita(QStringLiteral("Text1(1)"), QStringLiteral("1500"));
    // With the starting exponent 1,0 and difference 50,0: 1500 x 50 / 60 = 1250.
    EXPECT_EQ(d[QStringLiteral("Text1(4)")].testo, QStringLiteral("1250"));
    d.Digita(QStringLiteral("Text1(1)"), QStringLiteral("100"));
    d.Digita(QStringLiteral("Text1(2)"), QStringLiteral("1,3"));
    d.Digita(QStringLiteral("Text1(3)"), QStringLiteral("30"));
    // 100 x (30 / 60) ^ 1.3 = 40.6, shown rounded to a whole 41.
    EXPECT_EQ(d[QStringLiteral("Text1(4)")].testo, QStringLiteral("41"));
    d.Digita(QStringLiteral("Text1(1)"), QStringLiteral("12000"));
    // The nominal output is limited to 10000, and the limit reaches the stored field, not just the
    // text.
    EXPECT_EQ(d.Locale.ElementoDiRadiatore.potenza_nominale, 10000);
    d.Digita(QStringLiteral("Text1(3)"), QStringLiteral("0"));
    // A difference of 0 makes the output 0, which is shown as an empty box and locks Ok, so a zero
    // cannot be confirmed by this path.
    EXPECT_EQ(d[QStringLiteral("Text1(4)")].testo, QString());
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
    // A typed output is what Ok answers; zero read with the locale's comma.
    d.Modifica(QStringLiteral("Text1(4)"), QStringLiteral("0,6"));
    d.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(d.Risposta(), QStringLiteral("0,6"));
    DialogoRadiatore z(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, l);
    z.Modifica(QStringLiteral("Text1(4)"), QStringLiteral("0"));
    z.Clic(QStringLiteral("Command1(0)"));
    // A typed zero can still be submitted with Ok, but the answer is then empty, the same as
    // having no value. The 0,6 above must not be mistaken for zero by reading only up to the
    // comma.
    EXPECT_EQ(z.Risposta(), QString());
}

TEST_F(Calcolatori, GlazingTransmittance)
{
    // The arguments are glazing type, emissivity, dimensions and gas, in the order the dialog's
    // indices show below. Type 2 needs none of the other three, so -1 is accepted there. Type 1
    // has three dimension entries, so index 4 finds no row and gives 0.
    EXPECT_FLOAT_EQ(trasmittanza_vetrata(0, 3, 3, 1), 1.4f);
    EXPECT_FLOAT_EQ(trasmittanza_vetrata(0, 4, 4, 0), 1.8f);
    EXPECT_FLOAT_EQ(trasmittanza_vetrata(2, -1, -1, -1), 5.0f);
    EXPECT_FLOAT_EQ(trasmittanza_vetrata(1, 0, 4, 0), 0.0f);
    DatiInfisso i;
    i.IndiceTipoVetrata = 0;
    i.IndiceTipoEmissivita = 3;
    i.IndiceTipoDimensioni = 3;
    i.IndiceTipoGas = 1;
    DialogoVetrate d(QStringLiteral("1,400"), i);
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("1,400"));
    // The same indices stand for 1,400 in the table, but the 1,250 passed in is kept. A value
    // entered by hand survives opening the dialog and is replaced only once a list changes.
    DialogoVetrate mano(QStringLiteral("1,250"), i);
    EXPECT_EQ(mano[QStringLiteral("Text1")].testo, QStringLiteral("1,250"));
    mano.Scelta(QStringLiteral("Combo1"), 2);
    EXPECT_EQ(mano[QStringLiteral("Text1")].testo, QStringLiteral("5,000"));
    mano.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(mano.Indici.IndiceTipoVetrata, 2);
    // Type 2 makes no use of the gas, yet the earlier gas index is kept and returned with the
    // others.
    EXPECT_EQ(mano.Indici.IndiceTipoGas, 1);
    DialogoVetrate tripla(QStringLiteral("1,400"), i);
    tripla.Scelta(QStringLiteral("Combo1"), 1);
    EXPECT_EQ(tripla[QStringLiteral("Combo3")].voci.size(), 3);
    // Type 1 refills the dimension list with three entries. The old index 3 would point past the
    // end, so the choice is cleared and the value drops to 0,000 until a new one is made.
    EXPECT_EQ(tripla[QStringLiteral("Combo3")].indice, -1);
    EXPECT_EQ(tripla[QStringLiteral("Text1")].testo, QStringLiteral("0,000"));
    DialogoVetrate nulla{QString(), DatiInfisso{}};
    EXPECT_FALSE(nulla[QStringLiteral("Command1(0)")].abilitato);
}

TEST_F(Calcolatori, FrameLinearAndGap)
{
    DialogoTelai t(QStringLiteral("3,500"), 6);
    // Here the index wins over the text: type 6 shows 5,900 although 3,500 was passed in, unlike
    // the glazing dialog, which keeps the text.
    EXPECT_EQ(t[QStringLiteral("Text1")].testo, QStringLiteral("5,900"));
    DialogoTelai vuoto(QString(), -1);
    EXPECT_FALSE(vuoto[QStringLiteral("Command1(0)")].abilitato);
    vuoto.Scelta(QStringLiteral("Combo1"), 2);
    EXPECT_EQ(vuoto[QStringLiteral("Text1")].testo, QStringLiteral("2,000"));
    vuoto.Clic(QStringLiteral("Command1(1)"));
    EXPECT_EQ(vuoto.Risposta(), QString());
    // Annulla empties the answer but does not restore the index, so a caller has to look at the
    // answer before it uses IndiceTipoTelaio.
    EXPECT_EQ(vuoto.IndiceTipoTelaio, 2);

    DialogoTrasmLineare l(QStringLiteral("0,05"));
    l.Scelta(QStringLiteral("Combo1"), 2);
    l.Scelta(QStringLiteral("Combo2"), 0);
    EXPECT_EQ(l[QStringLiteral("Text1")].testo, QStringLiteral("0,000"));

    DialogoGas g(Stato(), sbStatusBar(), QStringLiteral("0,250"));
    EXPECT_TRUE(g[QStringLiteral("Command1(0)")].abilitato);
    g.Scelta(QStringLiteral("Combo1"), 0);
    g.Scelta(QStringLiteral("Combo2"), 2);
    // Two lists out of three are not enough for a new value, so the text passed in stays.
    EXPECT_EQ(g[QStringLiteral("Label2")].testo, QStringLiteral("0,250"));
    g.Scelta(QStringLiteral("Combo3"), 1);
    EXPECT_EQ(g[QStringLiteral("Label2")].testo, QStringLiteral("0,250"));
    DialogoGas a(Stato(), sbStatusBar(), QString());
    EXPECT_FALSE(a[QStringLiteral("Command1(0)")].abilitato);
    a.Scelta(QStringLiteral("Combo1"), 1);
    a.Scelta(QStringLiteral("Combo3"), 0);
    EXPECT_EQ(a[QStringLiteral("Label2")].testo, QString());
    a.Scelta(QStringLiteral("Combo2"), 3);
    EXPECT_EQ(a[QStringLiteral("Label2")].testo, QStringLiteral("0,450"));
    a.Scelta(QStringLiteral("Combo2"), 4);
    // A combination without a value clears the previous 0,450 and locks Ok. Keeping the old number
    // would let a resistance be confirmed that does not belong to the rows on screen.
    EXPECT_EQ(a[QStringLiteral("Label2")].testo, QString());
    EXPECT_FALSE(a[QStringLiteral("Command1(0)")].abilitato);
}

TEST_F(Calcolatori, ClosureResistanceByKindAndPermeability)
{
    const QString ok = QStringLiteral("Command1(0)"), label = QStringLiteral("Label2");
    // Wooden shutters 25-30 mm: low permeability, then not specified.
    {
        DialogoTapparelle2 d(Stato(), sbStatusBar(), QString());
        EXPECT_EQ(d.Caption, QStringLiteral("Resistenza termica addizionale della chiusura"));
        EXPECT_EQ(d[label].testo, QString());
        EXPECT_FALSE(d[ok].abilitato);
        d.Scelta(QStringLiteral("Combo1"), 3);
        EXPECT_FALSE(d[ok].abilitato);
        d.Scelta(QStringLiteral("Combo2"), 0);
        EXPECT_EQ(d[label].testo, QStringLiteral("0,300"));
        d.Scelta(QStringLiteral("Combo2"), 3);
        EXPECT_EQ(d[label].testo, QStringLiteral("0,200"));
        // A new kind with the permeability kept.
        d.Scelta(QStringLiteral("Combo1"), 0);
        EXPECT_EQ(d[label].testo, QStringLiteral("0,010"));
        EXPECT_TRUE(d[ok].abilitato);
        d.Clic(ok);
        EXPECT_EQ(d.Risposta(), QStringLiteral("0,010"));
        // Ok sets both the formatted text and the number behind it, and the two must agree.
        EXPECT_FLOAT_EQ(d.ValoreDialogo, 0.01f);
    }
    // One list alone keeps the value passed in; Ok gives it back.
    {
        DialogoTapparelle2 d(Stato(), sbStatusBar(), QStringLiteral("0,120"));
        EXPECT_TRUE(d[ok].abilitato);
        d.Scelta(QStringLiteral("Combo2"), 1);
        EXPECT_EQ(d[label].testo, QStringLiteral("0,120"));
        d.Clic(ok);
        EXPECT_EQ(d.Risposta(), QStringLiteral("0,120"));
        EXPECT_FLOAT_EQ(d.ValoreDialogo, 0.12f);
    }
    // Annulla answers nothing; the close box the text it was given.
    {
        DialogoTapparelle2 d(Stato(), sbStatusBar(), QStringLiteral("0,120"));
        d.Scelta(QStringLiteral("Combo1"), 1);
        // Both lists are set first, since that is the state in which a new value replaces the one
        // passed in; only then does the test show that leaving without Ok discards it.
        d.Scelta(QStringLiteral("Combo2"), 0);
        d.Clic(QStringLiteral("Command1(1)"));
        EXPECT_EQ(d.Risposta(), QString());
        DialogoTapparelle2 c(Stato(), sbStatusBar(), QStringLiteral("0,120"));
        c.Scelta(QStringLiteral("Combo1"), 1);
        c.Scelta(QStringLiteral("Combo2"), 0);
        c.Chiusura();
        EXPECT_EQ(c.Risposta(), QStringLiteral("0,120"));
    }
}

TEST_F(Calcolatori, ThermalBridgeFactorCloseBoxGivesTheOpeningValue)
{
    DialogoFattorePT d(QStringLiteral(" 10"));
    // No option is selected for the text passed in, whose leading space is deliberate: the close
    // box must hand it back exactly, space included, even after 20 was shown.
    EXPECT_EQ(d.OpzioneScelta(QStringLiteral("Option1")), -1);
    d.Clic(QStringLiteral("Option1(4)"));
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("20"));
    d.Chiusura();
    EXPECT_EQ(d.Risposta(), QStringLiteral(" 10"));
    // Braces are needed: with parentheses this line would declare a function taking a function,
    // not create a dialog.
    DialogoFattorePT z{QString()};
    EXPECT_FALSE(z[QStringLiteral("Command1(0)")].abilitato);
    z.Clic(QStringLiteral("Option1(0)"));
    EXPECT_EQ(z[QStringLiteral("Text1")].testo, QStringLiteral("0"));
    // An empty opening value locks Ok, but a chosen 0 is a real factor and unlocks it.
    EXPECT_TRUE(z[QStringLiteral("Command1(0)")].abilitato);
}

TEST_F(Calcolatori, PipeLinearTransmittance)
{
    // Lengths are in metres and the names follow the Tubazione fields: pipe diameter, temperature
    // difference, two layers of thickness and conductivity, then ground conductivity, depth and
    // pipe spacing.
    struct Caso {
        int tipo;
        float D, dt, s1, l1, s2, l2, lG, z, E;
        float atteso;
    };
    // With 0.02 of insulation at 0.04 on a 0.05 pipe the outer diameter is 0.09, and the layer's
    // resistance is ln(0.09 / 0.05) / (2 x pi x 0.04) = 2.339. Alone that gives 1 / 2.339 = 0.428,
    // the result for type 4 without ground conductivity and type 5 without spacing: the ground
    // part is left out rather than divided by zero. A zero diameter gives 0.
    const Caso casi[] = {
        {0, 0.05f, 0, 0, 0, 0, 0, 0, 0, 0, 2.592f},
        {1, 0.05f, 50, 0, 0, 0, 0, 0, 0, 0, 1.646f},
        {3, 0.05f, 0, 0.02f, 0.04f, 0, 0, 0, 0, 0, 0.310f},
        {2, 0.05f, 0, 0.02f, 0.04f, 0, 0, 0, 0, 0, 0.371f},
        {4, 0.05f, 0, 0.02f, 0.04f, 0, 0, 1.5f, 0.5f, 0, 0.375f},
        {4, 0.05f, 0, 0.02f, 0.04f, 0, 0, 0, 0.5f, 0, 0.428f},
        {5, 0.05f, 0, 0.02f, 0.04f, 0, 0, 1.5f, 0.5f, 0.3f, 0.357f},
        {5, 0.05f, 0, 0.02f, 0.04f, 0, 0, 1.5f, 0.5f, 0, 0.428f},
        // An empty first layer is closed up: the second counts from the pipe.
        {3, 0.05f, 0, 0, 0, 0.02f, 0.04f, 0, 0, 0, 0.310f},
        {3, 0, 0, 0.02f, 0.04f, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        Tubazione t;
        t.trasmittanza_lineica_tipo = int16_t(c.tipo);
        t.trasmittanza_lineica_di = c.D;
        t.trasmittanza_lineica_deltatetafa = c.dt;
        t.trasmittanza_lineica_spes1 = c.s1;
        t.trasmittanza_lineica_lambda1 = c.l1;
        t.trasmittanza_lineica_spes2 = c.s2;
        t.trasmittanza_lineica_lambda2 = c.l2;
        t.trasmittanza_lineica_lambdaG = c.lG;
        t.trasmittanza_lineica_z = c.z;
        t.trasmittanza_lineica_E = c.E;
        // Expected values have three decimals, so rounding alone can differ by 0.0005; the
        // tolerance is just above that. Pi is passed in with single precision.
        EXPECT_NEAR(trasmittanza_lineica(t, 3.14159274), c.atteso, 0.0006) << c.tipo << " " << c.s1 << " " << c.E;
    }
}

// The first block checks which boxes each type unlocks and how the diameter is limited; the second
// drives the insulation list that a button opens on top of this dialog.
TEST_F(Calcolatori, PipeDialogAndInsulationPicker)
{
    Tubazione t;
    t.trasmittanza_lineica_tipo = 0;
    t.trasmittanza_lineica_di = 0.05f;
    {
        CatturaDialoghi cattura;
        DialogoTubazioni d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, t);
        EXPECT_EQ(d[QStringLiteral("Label2")].testo, QStringLiteral("2,592"));
        // A bare pipe, type 0, has no use for the layer boxes. Type 3 unlocks them but keeps
        // Text1(8) locked.
        EXPECT_FALSE(d[QStringLiteral("Text1(2)")].abilitato);
        d.Scelta(QStringLiteral("Combo1"), 3);
        EXPECT_TRUE(d[QStringLiteral("Text1(2)")].abilitato);
        EXPECT_FALSE(d[QStringLiteral("Text1(8)")].abilitato);
        d.Digita(QStringLiteral("Text1(0)"), QStringLiteral("5"));
        // 5 is above the limit for the diameter, and the stored value becomes 1.
        EXPECT_EQ(d.Tubo.trasmittanza_lineica_di, 1);
    }
    // This function acts as the user of the nested dialog: it picks the fourth option and presses
    // Ok. It has to be in place before Command3(1) is clicked, since the dialog is opened and
    // answered within that click.
    CatturaDialoghi lana([](ModelloDialogo& m) {
        m.Clic(QStringLiteral("Option1(3)"));
        m.Clic(QStringLiteral("Command1(0)"));
    });
    DialogoTubazioni d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, t);
    d.Scelta(QStringLiteral("Combo1"), 3);
    d.Clic(QStringLiteral("Command3(1)"));
    EXPECT_EQ(d[QStringLiteral("Text1(5)")].testo, QStringLiteral("0,060"));
    // Comparing the whole list also proves that no other dialog was opened.
    EXPECT_EQ(lana.Aperti(), QStringList{QStringLiteral("isolanti_cond")});
}

TEST_F(Calcolatori, RegulationTableAndCalculatedCodes)
{
    EXPECT_FLOAT_EQ(*rendimento_regolazione(1, 3, 2), 0.81f);
    EXPECT_FLOAT_EQ(*rendimento_regolazione(2, 1, 0), 0.995f);
    // Type 0 has no table row and returns an empty optional, so callers must test the result
    // before dereferencing it. The dialog handles that type with negative codes instead.
    EXPECT_FALSE(rendimento_regolazione(0, 1, 1));

    RegolazioneZona r = RegolazioneZonaVuota();
    r.RegolazioneTipo11300 = r.RegolazioneCaratteristiche11300 = r.RegolazioneTipoTerminale11300 = -1;
    DialogoRegolazione d(r, 0.97f, QStringLiteral("Zona termica n. 1"));
    // The 0.97 passed in is not shown when the three choices are unset; the box stays empty and Ok
    // locked.
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QString());
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
    d.Scelta(QStringLiteral("Combo1"), 0);
    // "Calcolato" without an emitter class: the code of an earlier use would
    // reach the zone, Ok stays unavailable.
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("Calcolato"));
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
    EXPECT_FALSE(d[QStringLiteral("Combo2")].abilitato);
    d.Scelta(QStringLiteral("Combo3"), 1);
    EXPECT_TRUE(d[QStringLiteral("Command1(0)")].abilitato);
    // Choosing index 1 in Combo3 supplies the emitter class, and the efficiency becomes the code
    // -2, not a real number. Code that reads it must separate negative codes from efficiencies.
    EXPECT_EQ(d.RendimentoRegolazioneCorrente, -2);
    d.Scelta(QStringLiteral("Combo1"), 1);
    // Leaving type 0 must also drop the word and its code. Combo2 has no choice yet, so there is
    // no table value until it gets one.
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QString());
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
    d.Scelta(QStringLiteral("Combo2"), 1);
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("0,970"));
    d.Fuoco(QStringLiteral("Text1"));
    d.Modifica(QStringLiteral("Text1"), QStringLiteral("0,9"));
    d.Clic(QStringLiteral("Command1(0)"));
    // The typed text is returned as it stands, without being padded to three decimals, while the
    // chosen type is still returned beside it.
    EXPECT_EQ(d.Risposta(), QStringLiteral("0,9"));
    EXPECT_EQ(d.Regolazione.RegolazioneTipo11300, 1);
}

TEST_F(Calcolatori, DistributionTable)
{
    struct Caso {
        int a, b, c, d;
        std::optional<float> atteso;
    };
    // The first row scales the losses, not the efficiency: 1 - (1 - 0.969) x 0.6 = 0.9814, which
    // the dialog below shows as 0,981. Type 0 accepts -1 as third argument, type 1 does not and
    // has no value.
    const Caso casi[] = {
        {0, 2, -1, 2, 1 - (1 - 0.969f) * 0.6f}, {2, 3, 4, 0, 0.98f}, {0, 0, -1, 0, 0.99f},
        {4, 1, 3, 0, 0.936f},                    {4, 1, 1, 0, 0.925f}, {1, 0, -1, 1, std::nullopt},
        {-1, 0, 0, 0, std::nullopt},
    };
    for (const Caso& c : casi) {
        const auto v = rendimento_distribuzione(c.a, c.b, c.c, c.d);
        // The fatal check stops the test on a mismatch, so when v holds a value the expected
        // optional does too, and both can be dereferenced.
        ASSERT_EQ(v.has_value(), c.atteso.has_value()) << c.a << c.b << c.c << c.d;
        if (v) {
            EXPECT_FLOAT_EQ(*v, *c.atteso);
        }
    }
    DialogoDistribuzione d({0, 2, -1, 2});
    EXPECT_EQ(d[QStringLiteral("Label2")].testo, QStringLiteral("0,981"));
    d.Scelta(QStringLiteral("Combo1"), 2);
    EXPECT_FALSE(d[QStringLiteral("Combo2")].abilitato);
    d.Scelta(QStringLiteral("Combo3"), 4);
    d.Scelta(QStringLiteral("Combo4"), 0);
    // The table row for this value has 3 as second argument, while the dialog still holds 2. Both
    // give 0.98, which is why Combo2 can be locked for type 2.
    EXPECT_EQ(d[QStringLiteral("Label2")].testo, QStringLiteral("0,980"));
    DialogoDistribuzione nuovo({0, 0, 0, 0});
    EXPECT_EQ(nuovo[QStringLiteral("Label2")].testo, QStringLiteral("0,990"));
    // A kind without the floors it needs: no value, Ok unavailable.
    DialogoDistribuzione manca({1, 0, -1, 1});
    EXPECT_EQ(manca[QStringLiteral("Label2")].testo, QString());
    EXPECT_FALSE(manca[QStringLiteral("Command1(0)")].abilitato);
    DialogoDistribuzione vuoto({-1, -1, -1, -1});
    EXPECT_FALSE(vuoto[QStringLiteral("Command1(0)")].abilitato);
}

TEST_F(Calcolatori, EmissionDialog)
{
    ZonaTermica z = ZonaTermicaVuota();
    DialogoEmissione d(z, QStringLiteral("Zona termica n. 1"));
    EXPECT_EQ(d[QStringLiteral("Combo2")].voci.size(), 9);
    EXPECT_TRUE(d[QStringLiteral("Combo3")].abilitato);
    d.Scelta(QStringLiteral("Combo2"), 3);
    EXPECT_FALSE(d[QStringLiteral("Check1")].abilitato);
    d.Scelta(QStringLiteral("Combo1"), 1);
    // Changing Combo1 refills the emitter list from nine entries to seven. The 3 chosen before is
    // not carried over, because the same index may mean another emitter in the new list.
    EXPECT_EQ(d[QStringLiteral("Combo2")].voci.size(), 7);
    EXPECT_EQ(d[QStringLiteral("Combo2")].indice, 0); // the zone's stored emitter
    d.Clic(QStringLiteral("Option1(1)"));
    d.Modifica(QStringLiteral("Text1"), QStringLiteral("1,2"));
    d.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(d.Zona.tipo_rendimento_emissione, 1);
    // 1,2 is accepted as typed: this box has no upper limit at 1.
    EXPECT_FLOAT_EQ(d.Zona.rendimento_emissione, 1.2f);
    // The edits live in the dialog's own zone, and the caller has to copy them back after Ok.
    EXPECT_EQ(z.tipo_rendimento_emissione, 0);
}

// Boxes read without a range rule never take a slip that is not a number
// as 0: they keep the value they had when they got the focus.
TEST_F(Calcolatori, ATextThatIsNotANumberKeepsTheBoxsValue)
{
    {
        ZonaTermica z = ZonaTermicaVuota();
        DialogoEmissione d(z, QStringLiteral("Zona termica n. 1"));
        d.Clic(QStringLiteral("Option1(1)"));
        // This gives the box a known good value to return to. The later text has two commas and so
        // is not a number; Ok must then store 0.95, neither 0 nor the part that could be read.
        d.Digita(QStringLiteral("Text1"), QStringLiteral("0,95"));
        d.Fuoco(QStringLiteral("Text1"));
        d.Modifica(QStringLiteral("Text1"), QStringLiteral("0,950,9"));
        d.Clic(QStringLiteral("Command1(0)"));
        EXPECT_FLOAT_EQ(d.Zona.rendimento_emissione, 0.95f);
    }
    {
        Locale l = LocaleVuoto();
        l.tipo_ventilazione = 1;
        DialogoRicambi d(ZonaTermicaVuota(), l, QStringLiteral("Locale n. 1"));
        d.Digita(QStringLiteral("Text1(0)"), QStringLiteral("0,5"));
        EXPECT_FLOAT_EQ(d.Zona.nf, 0.5f);
        d.Digita(QStringLiteral("Text1(0)"), QStringLiteral("0,50,5"));
        EXPECT_FLOAT_EQ(d.Zona.nf, 0.5f);
        // The rejected text is also replaced on screen, so the box and the field keep showing the
        // same 0.5.
        EXPECT_EQ(d[QStringLiteral("Text1(0)")].testo, QStringLiteral("0,50"));
    }
}

// In contrast to the dialogs above, the close box here counts as a confirmation and sets Salva;
// only Command1(1) discards the values.
TEST_F(Calcolatori, StorageClampsAndTheCloseBoxSaves)
{
    DialogoAccumulatore d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, {0, 0, 0, 60, 20});
    EXPECT_EQ(d[QStringLiteral("Text1(3)")].testo, QStringLiteral("60,0"));
    d.Digita(QStringLiteral("Text1(1)"), QStringLiteral("0"));
    // Zero is raised to 0.0001, which three decimals still show as 0,000. The number must be taken
    // from Valori, since reading the text back would bring the zero in again.
    EXPECT_FLOAT_EQ(d.Valori[1], 0.0001f);
    EXPECT_EQ(d[QStringLiteral("Text1(1)")].testo, QStringLiteral("0,000"));
    d.Digita(QStringLiteral("Text1(3)"), QStringLiteral("150"));
    EXPECT_EQ(d.Valori[3], 100);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Temperatura media nel serbatoio troppo elevata"));
    d.Chiusura();
    EXPECT_TRUE(d.Salva);
    DialogoAccumulatore a(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, {0, 0, 0, 60, 20});
    a.Clic(QStringLiteral("Command1(1)"));
    EXPECT_FALSE(a.Salva);
}

TEST_F(Calcolatori, HotWaterVolumes)
{
    DatiAcquaCaldaDialogo d;
    struct Caso {
        float area;
        float atteso;
    };
    // The volume per unit of area falls as the dwelling grows: 90 / 50 = 1.8, about 1.525 at 100,
    // and 325 / 250 = 1.3.
    for (const Caso c : {Caso{50, 90}, Caso{100, 152.53f}, Caso{250, 325}}) {
        d.Volume_acqua_calda_tipo_edificio = 0;
        d.Volume_acqua_calda_sup_lorda = c.area;
        EXPECT_NEAR(volume_acqua_calda(d, 0), c.atteso, 0.01) << c.area;
    }
    d.Volume_acqua_calda_tipo_edificio = 1;
    d.Volume_acqua_calda_tipo_edificio_diverso = 6;
    d.Volume_acqua_calda_presenze = 40;
    // Use 6 counts 70 for each user: 40 x 70 = 2800.
    EXPECT_FLOAT_EQ(volume_acqua_calda(d, 0), 2800);
    d.Volume_acqua_calda_tipo_edificio_diverso = 13;
    d.Volume_acqua_calda_presenze = 10;
    EXPECT_FLOAT_EQ(volume_acqua_calda(d, 500), 1000);

    DatiAcquaCaldaDialogo o;
    o.litriOra_tipologia_prevalente = 0;
    o.litriOra_numero_allogi = 10;
    o.litriOra_numero_vani = 4;
    o.litriOra_tenore_vita = 4;
    o.litriOra_quantita = 250;
    EXPECT_FLOAT_EQ(consumo_massimo_orario(o), 705);
    o.litriOra_numero_allogi = 2.5f;
    // A count of 2.5 dwellings gives 0 instead of being rounded to a neighbouring whole number.
    EXPECT_EQ(consumo_massimo_orario(o), 0);
    // The count is put back to 10 so that the next zero can come only from the missing building
    // type.
    o.litriOra_numero_allogi = 10;
    o.litriOra_tipologia_prevalente = -1;
    EXPECT_EQ(consumo_massimo_orario(o), 0);

    // The daily dialog: a dwelling of 100 m² shows 153; typing one user of
    // another use raises it to two.
    DatiAcquaCaldaDialogo g;
    DialogoLitriGiorno giorno(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, g, 100);
    EXPECT_EQ(giorno.Dati.Volume_acqua_calda_sup_lorda, 100);
    EXPECT_EQ(giorno[QStringLiteral("Label2")].testo, QStringLiteral("153"));
    giorno.Clic(QStringLiteral("Option1(1)"));
    giorno.Scelta(QStringLiteral("Combo2"), 6);
    giorno.Digita(QStringLiteral("Text2"), QStringLiteral("1"));
    EXPECT_EQ(giorno.Dati.Volume_acqua_calda_presenze, 2);
    // The result uses the corrected number of users, 2 x 70 = 140, not the 1 that was typed.
    EXPECT_EQ(giorno[QStringLiteral("Label2")].testo, QStringLiteral("140"));
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
