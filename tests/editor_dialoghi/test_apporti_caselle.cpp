// The shading factor and the solar-gain dialog with its pickers, the boxes
// of the grids and of the plan, the peak-power opener.
#include "ambiente_prova.h"
#include "calc/Ombreggiamento.h"
#include "calc/dialoghi/DialoghiMotore.h"
#include "core/BarraStato.h"
#include "calc/ParametriCalcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ApriDialoghi.h"
#include "editor/dialoghi/DialoghiApporti.h"
#include "editor/dialoghi/DialoghiCaselle.h"
#include "core/dialoghi/Inboxs.h"
#include "core/dialoghi/Infisso.h"
#include "platform/GuardiaValore.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// Checks the shading calculation and the editor's dialogs without drawing them: controls are
// addressed by name, driven with Clic, Digita or Scelta and read back as text. The shading tests
// pass a structure to calcola_Fs. The solar-gain tests build DialogoApporti over the same
// calculation, and the remaining ones cover pickers and input boxes. When a test uses an opener, a
// CatturaDialoghi must already exist, as its function plays the user while the opener runs. The
// shared environment is renewed before and after each test, and the window hooks are restored by a
// guard.
class Ombre : public ::testing::Test {
protected:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override { prova::AmbienteNuovo(); }
    void TearDown() override { prova::AmbienteNuovo(); }
    // The document the dialogs work on, the test's own.
    DocumentoProgetto doc;
    // The openers on it, with the program's state, status bar and windows and
    // the dialogs themselves.
    DialoghiEditor dialoghi_;
    // Gathers what the openers need around this test's own document, so that what they write can
    // be read back from doc.
    ContestoDialoghiEditor Contesto() { return {doc, Stato(), sbStatusBar(), Finestre(), dialoghi_}; }
};

// The three angles are, in order, the horizon, the overhang and the fins. The exposure is a
// two-character code, so a single letter is padded with a blank as in "S ".
StrutturaEdilizia Struttura(const char* esposizione, float angolo, float orizz = 0, float vert = 0)
{
    StrutturaEdilizia s = StrutturaEdiliziaVuota();
    s.esposizione = QLatin1String(esposizione);
    s.angolo = angolo;
    s.angoloOrizz = orizz;
    s.angoloVert = vert;
    return s;
}

// Two table latitudes fix a line, and the others are read off it. South at 20° has 0.85 at 45° and
// 0.68 at 55°, so 50° gives 0.765 and 40°, outside the two, gives 0.85 + 0.085 = 0.935.
TEST_F(Ombre, SeasonalFactorByLatitude)
{
    struct Caso {
        const char* esposizione;
        float angolo, orizz, latitudine; // latitude as degrees and minutes
        float atteso;
    };
    // The latitude is written as degrees and minutes: 45.30 means 45°30', one twentieth of the way
    // from 45° to 55°. Results are held within 0 and 1, and the exposure "NS" gives 0.
    const Caso casi[] = {
        {"S ", 20, 0, 45, 0.85f},   {"S ", 20, 0, 55, 0.68f},  {"S ", 20, 0, 50, 0.765f},
        {"S ", 20, 0, 40, 0.935f},  {"OZ", 20, 0, 45, 0.85f},  {"N ", 10, 0, 36, 1.0f}, // 1.009 held at 1
        {"S ", 0, 0, 12, 1.0f},     {"S ", 90, 0, 45, 0.0f},   // beyond the 40° row, never below 0
        {"S ", 20, 0, 45.30f, 0.85f + (0.68f - 0.85f) * 0.05f}, // 45°30' is 45.5°
        {"NS", 20, 0, 45, 0.0f},    {"S ", 0, 30, 45, 0.90f},  {"S ", 0, 37.5f, 45, 0.82f},
    };
    for (const Caso& c : casi) {
        // Not const, because calcola_Fs writes the angles back into the structure after bringing
        // them into range.
        StrutturaEdilizia s = Struttura(c.esposizione, c.angolo, c.orizz);
        EXPECT_NEAR(calcola_Fs(s, c.latitudine).Fs, c.atteso, 1e-5)
            << c.esposizione << " " << c.angolo << " " << c.orizz << " " << c.latitudine;
    }
}

// Angles below 0 are raised to 0 and those above their limit are lowered to it, in the structure
// itself. The caller therefore sees 0, 60 and 60 in place of -5, 75 and 61.
TEST_F(Ombre, AnglesAreStoredWithinTheirRanges)
{
    StrutturaEdilizia s = Struttura("S ", -5, 75, 61);
    const FattoriOmbreggiamento f = calcola_Fs(s, 45);
    EXPECT_EQ(s.angolo, 0);
    EXPECT_EQ(s.angoloOrizz, 60);
    EXPECT_EQ(s.angoloVert, 60);
    // The total is the product of the separate factors. The horizon, now at 0°, contributes 1,
    // which leaves the two factors for 60°.
    EXPECT_NEAR(f.Fs, 0.50f * 0.72f, 1e-5);
}

// A month that cannot be computed has the factor 0 together with a text in mancante. The text has
// to be checked too, since 0 by itself could also be a valid factor.
TEST_F(Ombre, MonthlyFactorsAreCompleteOrNamedMissing)
{
    // No obstruction: every month is 1, whatever the latitude.
    StrutturaEdilizia libera = Struttura("E ", 0);
    const FattoriOmbreggiamento uno = calcola_Fs(libera, 41);
    for (int m = 1; m <= 12; ++m) {
        // Exact equality is intended: with no obstruction the factor is 1 itself, not a rounded
        // product.
        EXPECT_EQ(uno.Fs_mese[size_t(m)], 1.0f) << m;
        EXPECT_TRUE(uno.mancante[size_t(m)].isEmpty());
    }
    // South of the equator no monthly table applies: every month says so.
    StrutturaEdilizia sud = Struttura("S ", 20);
    const FattoriOmbreggiamento australe = calcola_Fs(sud, -33.5f);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(australe.Fs_mese[size_t(m)], 0.0f);
        EXPECT_FALSE(australe.mancante[size_t(m)].isEmpty());
    }
    // North, horizon 20°: at 43° the months of November to March are given
    // (the same at every latitude); the months the tables lack are named with
    // the obstruction, the missing latitude's table and the month. At 45° the
    // 44° and 46° tables give every month.
    StrutturaEdilizia nord = Struttura("N ", 20);
    const FattoriOmbreggiamento n = calcola_Fs(nord, 43);
    // These months are complete at 43° although April is not, so gaps are tracked month by month
    // and do not void the whole year.
    for (int m : {11, 12, 1, 2, 3}) {
        EXPECT_TRUE(n.mancante[size_t(m)].isEmpty()) << m;
        EXPECT_NEAR(n.Fs_mese[size_t(m)], 0.67f, 0.005f) << m;
    }
    // The text names the 42° table, the lower neighbour of 43°, rather than the latitude asked
    // for.
    EXPECT_EQ(n.mancante[4], QStringLiteral("orizzonte, latitudine 42° N, orientamento nord, aprile"));
    EXPECT_EQ(n.Fs_mese[4], 0.0f);
    const FattoriOmbreggiamento n45 = calcola_Fs(nord, 45);
    for (int m = 1; m <= 12; ++m)
        EXPECT_TRUE(n45.mancante[size_t(m)].isEmpty()) << m << " " << n45.mancante[size_t(m)].toStdString();
    EXPECT_NEAR(n45.Fs_mese[4], 0.68f, 1e-6);
    // 45° lies halfway between the 44° and 46° tables, so July is the mean of 0.63 and 0.64, that
    // is 0.635.
    EXPECT_NEAR(n45.Fs_mese[7], (0.63f + 0.64f) / 2, 1e-6);
    // 46°: the tables' own rows (south horizon and east-west fins in December).
    const float orizzonte46[5] = {1.00f, 0.84f, 0.35f, 0.04f, 0.03f};
    const float alette46[4] = {1.00f, 0.66f, 0.50f, 0.34f};
    const float angoliAlette[4] = {0, 30, 45, 60};
    for (int a = 0; a < 5; ++a) {
        // The exposure "SO" is checked against the south rows, and further down "O " against the
        // rows shared by east and west.
        StrutturaEdilizia s = Struttura("SO", 10.0f * float(a));
        EXPECT_NEAR(calcola_Fs(s, 46).Fs_mese[12], orizzonte46[a], 1e-6) << a;
    }
    for (int a = 0; a < 4; ++a) {
        StrutturaEdilizia s = Struttura("O ", 0, 0, angoliAlette[a]);
        EXPECT_NEAR(calcola_Fs(s, 46).Fs_mese[12], alette46[a], 1e-6) << a;
    }
}

// The solar-gain dialog over a project with one opaque and one glazed type.
class Apporti : public Ombre {
protected:
    // Extends the base SetUp, which has to run first because it renews the environment the dialogs
    // use.
    void SetUp() override
    {
        Ombre::SetUp();
        Progetto& p = doc.Aperto();
        p.DatiGenerali.DatiClimatici.latitudine = 45;
        auto& opaca = p.StruttureEdilizieTipo[1];
        opaca.in_uso = QStringLiteral("S");
        opaca.tipos = QStringLiteral("O");
        // These two values give a round factor for the opaque wall: 0.5 / 25 = 0.02 per unit of
        // area and colour, which the expected areas below build on.
        opaca.trasmittanza = 0.5f;
        opaca.adduttanza_esterna = 25;
        auto& vetrata = p.StruttureEdilizieTipo[2];
        vetrata.in_uso = QStringLiteral("S");
        vetrata.tipos = QStringLiteral("V");
        // Glass 1.5 and frame 0.5 make a glass share of 1.5 / 2 = 0.75.
        vetrata.Serramenti[1].area_vetro = 1.5f;
        vetrata.Serramenti[1].area_telaio = 0.5f;
    }

    // Builds the days per month, indexed 1 to 12 with entry 0 unused. A listed month gets 30 days
    // and the others 0, which marks them as outside the heating season. The order of the list has
    // no effect.
    static std::array<int16_t, 13> Mesi(std::initializer_list<int> mesi)
    {
        std::array<int16_t, 13> g{};
        for (int m : mesi)
            g[size_t(m)] = 30;
        return g;
    }
};

// The rows follow the season and not the calendar: October comes first and April last, although
// the days are indexed from January.
TEST_F(Apporti, RowsOfTheHeatingMonthsInTheirOrder)
{
    StrutturaEdilizia s = Struttura("S ", 0);
    s.struttura_tipo = 1;
    s.superficie = 10;
    DialogoApporti d(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), s, Mesi({10, 11, 12, 1, 2, 3, 4}), QStringLiteral("Struttura n. 1"));
    const auto& celle = d[QStringLiteral("VSFlexGrid1")].celle;
    // Seven months and the header row.
    ASSERT_EQ(celle.size(), 8u);
    EXPECT_EQ(celle[1][0], QStringLiteral("Ottobre"));
    EXPECT_EQ(celle[7][0], QStringLiteral("Aprile"));
    EXPECT_TRUE(d[QStringLiteral("Command1(0)")].abilitato);
}

// The same structure is tried with two seasons. April lacks its table at 43°, so the season that
// includes it blocks Ok, while November to March does not need it.
TEST_F(Apporti, AMonthWithoutItsTableRowDisablesOk)
{
    doc.Aperto().DatiGenerali.DatiClimatici.latitudine = 43;
    StrutturaEdilizia s = Struttura("N ", 20);
    s.struttura_tipo = 1;
    s.superficie = 10;
    DialogoApporti ottobreAprile(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), s, Mesi({10, 11, 12, 1, 2, 3, 4}), QStringLiteral("n. 1"));
    EXPECT_FALSE(ottobreAprile[QStringLiteral("Command1(0)")].abilitato);
    EXPECT_TRUE(ottobreAprile[QStringLiteral("Label6")].visibile);
    // The warning has to name the month, so that the user knows which value is lacking.
    EXPECT_TRUE(ottobreAprile[QStringLiteral("Label6")].testo.contains(QStringLiteral("aprile")));
    DialogoApporti novembreMarzo(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), s, Mesi({11, 12, 1, 2, 3}), QStringLiteral("n. 1"));
    EXPECT_TRUE(novembreMarzo[QStringLiteral("Command1(0)")].abilitato);
}

// A structure shaded by all three kinds of obstruction: at 45° N every
// heating month interpolates between the 44° and 46° tables and Ok is
// available; at 43° N the 42° table is missing and the dialog says so.
TEST_F(Apporti, AShadedStructureAt45InterpolatesAt43NamesTheMissingTable)
{
    // Both 25° and 37.5° fall between table angles, so each factor is interpolated by angle as
    // well as by latitude. 45° is a table angle for the fins.
    StrutturaEdilizia s = Struttura("S ", 25, 37.5f, 45);
    s.struttura_tipo = 1;
    s.superficie = 1000;
    s.colore = 0.6f;
    const auto mesi = Mesi({10, 11, 12, 1, 2, 3, 4});
    DialogoApporti d45(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), s, mesi, QStringLiteral("n. 1"));
    EXPECT_TRUE(d45[QStringLiteral("Command1(0)")].abilitato);
    EXPECT_FALSE(d45[QStringLiteral("Label6")].visibile);
    // January: horizon 25° (0.34 at 44°, 0.26 at 46°), overhang 37.5°
    // (0.855, 0.87), fins 45° (0.87, 0.87); December: 0.255 and 0.195,
    // 0.87 and 0.885, 0.87.
    EXPECT_NEAR(d45.Ombreggiamento().Fs_mese[1], 0.30f * 0.8625f * 0.87f, 1e-5);
    // December, with each pair of values averaged: (0.255 + 0.195) / 2 = 0.225, (0.87 + 0.885) / 2
    // = 0.8775, and 0.87 unchanged.
    EXPECT_NEAR(d45.Ombreggiamento().Fs_mese[12], 0.225f * 0.8775f * 0.87f, 1e-5);
    // 1000 m² × 0.6 × 0.5 / 25 = 12 m² unshaded; January 2.70 m².
    const auto& celle = d45[QStringLiteral("VSFlexGrid1")].celle;
    // Row 4 is January because the rows start at October. Its area is 12 x 0.2251, about 2.70,
    // shown as 2,7.
    EXPECT_EQ(celle[4][0], QStringLiteral("Gennaio"));
    EXPECT_EQ(celle[4][1], QStringLiteral("2,7"));
    for (size_t r = 1; r < celle.size(); ++r)
        EXPECT_NE(celle[r][1], QStringLiteral("mancante")) << r;

    // The latitude is changed before a second dialog is built from the same structure and season,
    // so the difference in the result comes from the latitude alone.
    doc.Aperto().DatiGenerali.DatiClimatici.latitudine = 43;
    DialogoApporti d43(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), s, mesi, QStringLiteral("n. 1"));
    EXPECT_FALSE(d43[QStringLiteral("Command1(0)")].abilitato);
    const auto& avviso = d43[QStringLiteral("Label6")];
    EXPECT_TRUE(avviso.visibile);
    EXPECT_TRUE(avviso.testo.startsWith(QStringLiteral(
        "Fattore di ombreggiamento mensile mancante: orizzonte, latitudine 42° N, orientamento sud, ottobre")))
        << avviso.testo.toStdString();
    // A month without its factor shows a word in place of a number, so it cannot be mistaken for
    // an area of zero.
    EXPECT_EQ(d43[QStringLiteral("VSFlexGrid1")].celle[1][1], QStringLiteral("mancante"));
}

TEST_F(Apporti, NoExternalConductanceNoMonthlyArea)
{
    // The area is divided by this conductance, so with 0 there is no result. The dialog blocks Ok
    // and names the quantity in its warning.
    doc.Aperto().StruttureEdilizieTipo[1].adduttanza_esterna = 0;
    StrutturaEdilizia s = Struttura("S ", 0);
    s.struttura_tipo = 1;
    s.superficie = 10;
    DialogoApporti d(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), s, Mesi({1}), QStringLiteral("n. 1"));
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
    EXPECT_TRUE(d[QStringLiteral("Label6")].testo.contains(QStringLiteral("adduttanza")));
}

// With no heating month there are no rows to compute, and the dialog falls back on the seasonal
// factor. It answers a single area instead of blocking Ok.
TEST_F(Apporti, NoHeatingMonthAnswersTheSeasonalArea)
{
    StrutturaEdilizia s = Struttura("S ", 0);
    s.struttura_tipo = 1;
    s.superficie = 10;
    s.colore = 0.6f;
    DialogoApporti d(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), s, Mesi({}), QStringLiteral("n. 1"));
    ASSERT_TRUE(d[QStringLiteral("Command1(0)")].abilitato);
    // The answer is formed by the click on Ok, so it is read after it.
    d.Clic(QStringLiteral("Command1(0)"));
    // 1 x 10 x 0.6 x 0.5 / 25
    EXPECT_EQ(d.Risposta(), QStringLiteral("0,12"));
}

// The share of glass is worked out from the windows of the type, replacing the 0.9 stored in the
// structure. The special wall takes a different path and shows its own frame of controls.
TEST_F(Apporti, FrameFactorFromTheWindowsAndTheSpecialWall)
{
    StrutturaEdilizia v = Struttura("S ", 0);
    v.struttura_tipo = 2;
    v.tipoAreaequivalente = 1;
    v.superficie = 2;
    v.Ft = 0.9f;
    {
        DialogoApporti d(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), v, Mesi({1}), QStringLiteral("n. 2"));
        EXPECT_EQ(d[QStringLiteral("Text2(2)")].testo, QStringLiteral("0,75"));
    }
    // A second window with equal glass and frame is added. The 0,50 expected is its own share, 1 /
    // (1 + 1), not the 2.5 / 4 = 0.625 of the summed areas.
    auto& w2 = doc.Aperto().StruttureEdilizieTipo[2].Serramenti[2];
    w2.area_vetro = 1;
    w2.area_telaio = 1;
    {
        DialogoApporti d(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), v, Mesi({1}), QStringLiteral("n. 2"));
        EXPECT_EQ(d[QStringLiteral("Text2(2)")].testo, QStringLiteral("0,50"));
    }
    StrutturaEdilizia m = Struttura("S ", 0);
    m.tipoAreaequivalente = 2;
    m.tipomuro = 1;
    m.tipovetro = 1;
    m.g = 0.8f;
    m.superficie = 10;
    DialogoApporti speciale(doc.Aperto(), Stato(), sbStatusBar(), Finestre(), m, Mesi({1}), QStringLiteral("n. 3"));
    EXPECT_TRUE(speciale[QStringLiteral("Frame3")].visibile);
    // The dialog keeps the area with its decimals in its own structure, while the box below rounds
    // it to one.
    EXPECT_FLOAT_EQ(speciale.Struttura.areaeq, 15.22f);
    EXPECT_EQ(speciale[QStringLiteral("Text4")].testo, QStringLiteral("15,2"));
}

// The dialog is changed in two places before Annulla, so the test would notice if its edits went
// straight into the project.
TEST_F(Apporti, AnnullaKeepsTheStructure)
{
    Progetto& p = doc.Aperto();
    // A reference into the project, because the opener is given the number 1 and finds the
    // structure there by itself.
    StrutturaEdilizia& s = p.StruttureDisperdenti[1];
    s = Struttura("S ", 0);
    s.in_uso = QStringLiteral("S");
    s.struttura_tipo = 1;
    s.superficie = 10;
    s.colore = 0.3f;
    const StrutturaEdilizia prima = s;
    // Installed before the opener is called, since the function runs while the opener is waiting
    // for its dialog.
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        d.Clic(QStringLiteral("Option1(2)"));
        d.Digita(QStringLiteral("Text1(0)"), QStringLiteral("30"));
        d.Clic(QStringLiteral("Command1(1)"));
    });
    EXPECT_FALSE(ApriApporti(Contesto(), 1, ParametriCalcoloDa(Impostazioni())));
    EXPECT_EQ(s.colore, prima.colore);
    EXPECT_EQ(s.angolo, prima.angolo);
    EXPECT_EQ(s.areaeq, prima.areaeq);
    EXPECT_FALSE(p.ProgettoModificato);
}

// The calculator answers the angle whose tangent is height over distance: 5 over 20 gives 14.0°.
// The sign of the distance is ignored, so -10 and 10 give the same 45.0°.
TEST_F(Ombre, AngleCalculatorsAndTheCurtainPicker)
{
    struct Caso {
        const char *a, *h, *atteso;
    };
    for (const Caso& c : {Caso{"10", "10", "45,0"}, Caso{"20", "5", "14,0"}, Caso{"5", "0", "0,0"},
                          Caso{"-10", "10", "45,0"}}) {
        DialogoAngolo d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, 0);
        d.Digita(QStringLiteral("Text1(0)"), QLatin1String(c.a));
        d.Digita(QStringLiteral("Text1(1)"), QLatin1String(c.h));
        EXPECT_EQ(d[QStringLiteral("csLabel1")].testo, QLatin1String(c.atteso)) << c.a << " " << c.h;
    }
    DialogoTapparelle t(Stato(), sbStatusBar(), 0.5f);
    t.Clic(QStringLiteral("Option1(1)")); // "Esterno" before a row: nothing shown changes
    EXPECT_EQ(t[QStringLiteral("Label2")].testo, QStringLiteral("0,50"));
    const QStringList voci = t[QStringLiteral("Combo1")].voci;
    // The row is found by its text, so the test does not depend on the position of the curtain in
    // the list.
    const int bianchi = int(voci.indexOf(QStringLiteral("Tendaggi bianchi (t=0,7)")));
    ASSERT_GE(bianchi, 0);
    t.Scelta(QStringLiteral("Combo1"), bianchi);
    // The option "Esterno", chosen before a row was picked, is remembered and applied now, giving
    // 0,75. The other option gives 0,80 for the same curtain.
    EXPECT_EQ(t[QStringLiteral("Label2")].testo, QStringLiteral("0,75"));
    t.Clic(QStringLiteral("Option1(0)"));
    EXPECT_EQ(t[QStringLiteral("Label2")].testo, QStringLiteral("0,80"));
    DialogoTapparelle nessuna(Stato(), sbStatusBar(), 0.42f);
    // Ok without a picked row is accepted: the answer is still "1" and the factor passed in is
    // kept.
    nessuna.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(nessuna.Risposta(), QStringLiteral("1"));
    EXPECT_FLOAT_EQ(nessuna.Fc, 0.42f);
}

// ------------------------------------------------------------------ boxes

class Caselle : public Ombre {};

TEST_F(Caselle, WindowAreasAndTheInputBoxCalculator)
{
    struct Caso {
        const char* b;
        const char *totale, *telaio, *pannello, *vetro, *perVetro, *perPannello;
    };
    // With b at 0,1 the width splits into two panes of 0.5 x 1.0: area 1.0, perimeter 2 x 2 x (0.5
    // + 1.0) = 6.0. With b at 0 there is one pane of 1.1 x 1.0, so the area is 1.1 and the
    // perimeter 4.2.
    for (const Caso& c : {Caso{"0,1", "1,8", "0,4", "0,4", "1,0", "6,0", "3,6"},
                          Caso{"0", "1,8", "0,3", "0,44", "1,1", "4,2", "3,0"}}) {
        DialogoInfisso d{{sbStatusBar(), Stato(), Finestre()}, DatiInfisso{}};
        EXPECT_EQ(d[QStringLiteral("Text1(0)")].testo, QStringLiteral("0,000"));
        // a, h, L, b, c, d, e, f
        const char* valori[8] = {"0,05", "1,5", "1,2", c.b, "0,05", "0,05", "0,05", "0,4"};
        d.Digita(QStringLiteral("Text1(2)"), QStringLiteral("1,2"));
        for (int i = 0; i < 8; ++i)
            d.Digita(ModelloDialogo::NomeIndice(QStringLiteral("Text1"), i), QLatin1String(valori[i]));
        EXPECT_EQ(d[QStringLiteral("csLabel1(0)")].testo, QLatin1String(c.totale)) << c.b;
        EXPECT_EQ(d[QStringLiteral("csLabel1(1)")].testo, QLatin1String(c.vetro)) << c.b;
        EXPECT_EQ(d[QStringLiteral("csLabel1(3)")].testo, QLatin1String(c.perVetro)) << c.b;
        EXPECT_EQ(d[QStringLiteral("csLabel1(4)")].testo, QLatin1String(c.perPannello)) << c.b;
        if (QLatin1String(c.b) == QLatin1String("0,1")) {
            EXPECT_EQ(d[QStringLiteral("csLabel1(2)")].testo, QLatin1String(c.telaio));
            EXPECT_EQ(d[QStringLiteral("csLabel1(5)")].testo, QLatin1String(c.pannello));
        }
    }
    // "Calcola..." of the input box takes the glass area the calculator gave.
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        // The capture's function is handed whichever dialog opens, so it has to pick out the one
        // it knows how to operate.
        if (d.Nome() != QLatin1String("infisso"))
            return;
        // With the widths of the frame left at zero, the glass fills the window: 1,25 x 1 = 1,25.
        d.Digita(QStringLiteral("Text1(2)"), QStringLiteral("1,25")); // L
        d.Digita(QStringLiteral("Text1(1)"), QStringLiteral("1"));    // h
        d.Clic(QStringLiteral("Command1(0)"));
    });
    DialogoInboxs box(QString(), QStringLiteral("Area del vetro [m²]"), DialogoInboxs::ImmagineSquadra);
    DatiInfisso dati;
    dati.TipoValore = 0;
    box.MostraCalcola({sbStatusBar(), Stato(), Finestre()}, dati);
    box.Clic(QStringLiteral("Command1(2)"));
    // The calculator fills the text but does not close the input box, so the user can still refuse
    // the value. Annulla then answers an empty text.
    EXPECT_FALSE(box.Chiuso());
    EXPECT_EQ(box[QStringLiteral("Text1")].testo, QStringLiteral("1,25"));
    box.Clic(QStringLiteral("Command1(1)"));
    EXPECT_EQ(box.Risposta(), QString());
}

// Rooms 3 and 7 are the ones in use. The list shows them as rows 0 and 1, so picking row 1 has to
// answer slot 7 and not the row number.
TEST_F(Caselle, AdjacencyAnswersTheSlotOfThePickedRoom)
{
    Progetto& p = doc.Aperto();
    for (int n : {3, 7}) {
        p.Locali_tcost[size_t(n)].in_uso = QStringLiteral("S");
    }
    p.StruttureDisperdenti[1].in_uso = QStringLiteral("S");
    // Sends the hook to the search dialog itself, so that the capture below can operate it like
    // any other dialog.
    Finestre().MostraRicerca = [](const QString& caption, const RigheRicerca& righe) {
        return MostraRicerca(Stato(), caption, righe);
    };
    // Two dialogs open one inside the other: a button of the first starts the search, and the
    // answer found there goes back through it to the opener.
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        if (d.Nome() == QLatin1String("inboxt2")) {
            d.Clic(QStringLiteral("Command1(1)"));
        } else if (d.Nome() == QLatin1String("ricerca")) {
            d.RigaGriglia(QStringLiteral("VSFlexGrid1"), 1, false);
            d.Clic(QStringLiteral("Command1(0)"));
        }
    });
    EXPECT_EQ(ApriAdiacenza(Contesto(), 1), QStringLiteral("LTC07"));
    EXPECT_TRUE(p.ProgettoModificato);
}

// Types 7 and 12 are in use, so row 0 of the list is type 7. The code put into the box is the
// letter followed by the slot.
TEST_F(Caselle, CodesFromThePickList)
{
    Progetto& p = doc.Aperto();
    p.StruttureEdilizieTipo[7].in_uso = QStringLiteral("S");
    p.StruttureEdilizieTipo[12].in_uso = QStringLiteral("S");
    Finestre().MostraRicerca = [](const QString& caption, const RigheRicerca& righe) {
        return MostraRicerca(Stato(), caption, righe);
    };
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        d.RigaGriglia(QStringLiteral("VSFlexGrid1"), 0, false);
        d.Clic(QStringLiteral("Command1(0)"));
    });
    DialogoInboxtcodici d(doc.Aperto(), Stato(), Finestre(), QString(), QStringLiteral("Codice"), 3);
    d.Clic(QStringLiteral("Command1(4)"));
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("S7"));
    EXPECT_TRUE(d[QStringLiteral("Command1(0)")].abilitato);
    // Typing, leaving and coming back refills the last value.
    d.Modifica(QStringLiteral("Text1"), QStringLiteral("12"));
    d.Fuoco(QStringLiteral("Text1"));
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("S7"));

    struct Caso {
        const char* codice;
        int16_t numero;
    };
    // The first character is taken as the letter of the code and skipped. "S12" therefore gives
    // 12, while "12" without a letter gives 2.
    for (const Caso& c : {Caso{"S12", 12}, Caso{"12", 2}}) {
        DialogoRicerca r(QString(), RigheRicerca{{QLatin1String(c.codice), QStringLiteral("x")}});
        r.RigaGriglia(QStringLiteral("VSFlexGrid1"), 3, true); // below the last row: nothing
        EXPECT_FALSE(r.Chiuso());
        r.RigaGriglia(QStringLiteral("VSFlexGrid1"), 0, false);
        EXPECT_EQ(r.NumeroCodiceRicerca, c.numero) << c.codice;
        r.Clic(QStringLiteral("Command1(0)"));
        // The index counts from 1, so row 0 answers 1.
        EXPECT_EQ(r.IndiceRicerca, 1);
    }
}

// The last point typed is proposed again, formatted with two decimals and a comma. A box left
// empty counts as 0, and the other keeps its value.
TEST_F(Caselle, TypedPointOfThePlan)
{
    CatturaDialoghi cattura([](ModelloDialogo& d) {
        EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("12,50"));
        EXPECT_EQ(d[QStringLiteral("Text2")].testo, QStringLiteral("-3,00"));
        d.Modifica(QStringLiteral("Text2"), QString());
        d.Clic(QStringLiteral("Command1(0)"));
    });
    doc.Selezioni.XInputManuale = 12.5f;
    doc.Selezioni.YInputManuale = -3;
    const auto punto = ApriInputCoords(Contesto(), QStringLiteral("Punto"), 2, QStringLiteral("0.00"));
    ASSERT_TRUE(punto);
    EXPECT_EQ(punto->first, 12.5f);
    EXPECT_EQ(punto->second, 0.0f);
    // In this mode the box starts empty, although the coordinates 1 and 2 are passed in.
    DialogoInputCoords architettonico(QStringLiteral("Punto"), 4, QStringLiteral("0.00"), 1, 2);
    EXPECT_EQ(architettonico[QStringLiteral("Text1")].testo, QString());
}

// ------------------------------------------------------- engine's dialogs

TEST_F(Caselle, PeakPowerAnswersTheFactorAndTheType)
{
    Progetto& p = doc.Aperto();
    p.DatiGenerali.rinnovabili_fv_Kpv = 0.2f;
    p.DatiGenerali.rinnovabili_fv_Kpv_scelta = 3;
    // Annulla is tried first because Ok changes the project. In the other order the starting
    // values 0.2 and 3 would be gone.
    for (const bool ok : {false, true}) {
        CatturaDialoghi cattura([ok](ModelloDialogo& d) {
            // Ok is unavailable until a type is picked, even though the project already holds a
            // choice.
            EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
            d.Scelta(QStringLiteral("Combo1"), 1);
            EXPECT_EQ(d[QStringLiteral("Label2")].testo, QStringLiteral("0,130"));
            d.Clic(ok ? QStringLiteral("Command1(0)") : QStringLiteral("Command1(1)"));
        });
        const auto r = ApriFotovPicco(Contesto());
        EXPECT_EQ(r.has_value(), ok);
        EXPECT_FLOAT_EQ(p.DatiGenerali.rinnovabili_fv_Kpv, ok ? 0.13f : 0.2f);
        EXPECT_EQ(p.DatiGenerali.rinnovabili_fv_Kpv_scelta, ok ? 1 : 3);
    }
}


// Three ways out with three results: Ok answers the typed values, Annulla nothing, and the close
// box the values the dialog was opened with, here 1,5 and 0,9.
TEST_F(Caselle, GlazedWallCloseBoxKeepsTheOpeningHeight)
{
    struct Caso {
        int azione; // 0 Ok, 1 Annulla, 2 close box
        std::optional<std::pair<float, float>> atteso;
    };
    const Caso casi[] = {{0, std::pair{2.0f, 0.5f}}, {1, std::nullopt}, {2, std::pair{1.5f, 0.9f}}};
    for (const Caso& c : casi) {
        // Cleared so that a height kept from the previous case cannot influence what the next
        // dialog starts with.
        doc.Selezioni.QuotaVetrataTesto.clear();
        CatturaDialoghi cattura([&c](ModelloDialogo& d) {
            // The first number of the answer comes from box 1 and the second from box 0, the
            // reverse of their numbering.
            d.Digita(QStringLiteral("Text1(1)"), QStringLiteral("2"));
            d.Digita(QStringLiteral("Text1(0)"), QStringLiteral("0,5"));
            if (c.azione == 0)
                d.Clic(QStringLiteral("Command1(0)"));
            else if (c.azione == 1)
                d.Clic(QStringLiteral("Command1(1)"));
            else
                d.Chiusura();
        });
        EXPECT_EQ(ApriInputVetrata(Contesto(), QStringLiteral("1,5"), QStringLiteral("0,9")), c.atteso) << c.azione;
        // The choice of an opaque structure is -1 after each way out, so none of them leaves an
        // old choice behind.
        EXPECT_EQ(doc.Selezioni.StrutturaOpacaScelta, -1);
    }
}


TEST_F(Caselle, InputBoxModesAndTheExactMatch)
{
    DialogoInboxs d(QStringLiteral("2,50"), QStringLiteral("Lunghezza"), DialogoInboxs::ImmagineSquadra);
    EXPECT_EQ(d[QStringLiteral("Text1")].testo, QStringLiteral("2,50"));
    EXPECT_EQ(d[QStringLiteral("Text1")].lunghezza, 15);
    // The proposed text does not enable Ok by itself. It becomes available when the box receives
    // the focus, and blanks alone disable it again.
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);
    d.Fuoco(QStringLiteral("Text1"));
    EXPECT_TRUE(d[QStringLiteral("Command1(0)")].abilitato);
    d.Modifica(QStringLiteral("Text1"), QStringLiteral("   "));
    EXPECT_FALSE(d[QStringLiteral("Command1(0)")].abilitato);

    struct Caso {
        bool ricerca, negativi;
        char tasto;
        int16_t atteso;
    };
    // A result of 0 means the key is swallowed. Letters pass in search mode, the minus sign passes
    // when negatives are allowed, and a point becomes the decimal comma.
    const Caso casi[] = {
        {false, false, 'a', 0},   {false, false, '-', 0},   {false, true, '-', '-'},
        {false, false, '7', '7'}, {false, false, '.', ','}, {true, false, 'a', 'a'},
    };
    for (const Caso& c : casi) {
        DialogoInboxs b(QString(), QStringLiteral("Cerca"), c.ricerca ? DialogoInboxs::ImmagineRicerca : 1);
        if (c.ricerca)
            b.ModoRicerca(0);
        b.AmmettiNegativi = c.negativi;
        // Passed by reference: Tasto replaces the key in place, so the variable holds the outcome
        // after the call.
        int16_t tasto = c.tasto;
        b.Tasto(QStringLiteral("Text1"), tasto);
        EXPECT_EQ(tasto, c.atteso) << c.tasto << c.ricerca << c.negativi;
        if (c.ricerca) {
            // Search mode sets the length limit to 0, in place of the 15 of the measuring box
            // above.
            EXPECT_EQ(b[QStringLiteral("Text1")].lunghezza, 0);
        }
    }
    // The exact-match box is kept by Ok and by Annulla alike; Ok answers the
    // text as typed.
    for (const char* pulsante : {"Command1(0)", "Command1(1)"}) {
        DialogoInboxs r(QStringLiteral(" muro "), QStringLiteral("Cerca"), DialogoInboxs::ImmagineRicerca);
        r.ModoRicerca(0);
        r.Fuoco(QStringLiteral("Text1"));
        r.Clic(QStringLiteral("Check1"));
        r.Clic(QLatin1String(pulsante));
        EXPECT_EQ(r.CorrispondenzaEsatta, 1);
        // Ok does not trim: the blanks around the word are part of what is searched for. Annulla
        // answers an empty text but keeps the box that was ticked.
        EXPECT_EQ(r.Risposta(), QLatin1String(pulsante) == QLatin1String("Command1(0)") ? QStringLiteral(" muro ")
                                                                                          : QString());
    }
}

// An empty note is a valid answer, used to delete the text, so cancelling needs a word of its own.
// The close box counts as cancelling.
TEST_F(Caselle, NotesAnswerTheTextOrTheCancelWord)
{
    DialogoInboxtext vuoto(QStringLiteral("Note"), QStringLiteral("Note"));
    vuoto.Modifica(QStringLiteral("Text1"), QString());
    vuoto.Clic(QStringLiteral("Command1(0)"));
    EXPECT_EQ(vuoto.Risposta(), QString());
    DialogoInboxtext annulla(QStringLiteral("Note"), QStringLiteral("Note"));
    annulla.Clic(QStringLiteral("Command1(1)"));
    EXPECT_EQ(annulla.Risposta(), QStringLiteral("canccccella"));
    DialogoInboxtext chiusa(QStringLiteral("Note"), QStringLiteral("Note"));
    chiusa.Chiusura();
    EXPECT_EQ(chiusa.Risposta(), QStringLiteral("canccccella"));
    CatturaDialoghi cattura([](ModelloDialogo& d) { d.Chiusura(); });
    // The opener translates that word into an empty result, so its callers need not know it.
    EXPECT_FALSE(ApriNote(Contesto(), QStringLiteral("Note"), QStringLiteral("Testo")));
}


// Below 36° N the monthly factors continue the line of the 36° and 38°
// tables, within 0..1; the months whose rows are there are checked.
TEST_F(Ombre, MonthlyFactorsExtrapolateBelow36)
{
    // Counts the months really compared. Without it the test would pass even if no month had both
    // of its table rows.
    int confrontati = 0;
    for (const char* esposizione : {"S ", "E ", "N "}) {
        StrutturaEdilizia s = Struttura(esposizione, 20);
        const FattoriOmbreggiamento f = calcola_Fs(s, 35);
        const int c = classe_orientamento(QLatin1String(esposizione));
        for (int m = 1; m <= 12; ++m) {
            const auto a = fattore_ombreggiamento(Ostruzione::Orizzonte, 36, c, m, 20);
            const auto b = fattore_ombreggiamento(Ostruzione::Orizzonte, 38, c, m, 20);
            // One missing row is enough to prevent the extrapolation, and the month must then be
            // reported as missing.
            if (!a || !b) {
                EXPECT_FALSE(f.mancante[size_t(m)].isEmpty()) << esposizione << m;
                continue;
            }
            // 35° lies one degree below the first table, and the tables are two degrees apart,
            // hence the factor (35 - 36) / 2 = -0.5. The result is held within 0 and 1.
            EXPECT_NEAR(f.Fs_mese[size_t(m)], std::clamp(*a + (*b - *a) * -0.5f, 0.0f, 1.0f), 1e-5) << esposizione << m;
            ++confrontati;
        }
    }
    EXPECT_GT(confrontati, 0);
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
