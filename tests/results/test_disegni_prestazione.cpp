/*
 * Draws the energy labels and the performance dials into an in-memory drawing box and reads the
 * result back as pixels, texts and lines. The fixture renews the shared environment and sets known
 * class limits; a test then fills a few project fields, calls one drawing function and looks at
 * fixed points in twips. The argument before the box selects colour (1) or its absence (0). Two
 * tables without the fixture check the functions that pick a class row and the angle of a
 * direction.
 */
#include "calc/DisegniPrestazione.h"

#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/Colori.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

class Disegni : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova::AmbienteNuovo();
        DocumentoCorrente().Selezioni.UnitaIndiceEP = QStringLiteral("[kWh/m² anno]");
        p.DatiGenerali.categoria = QStringLiteral("E.1(2)");
        // Seven upper limits and then the last one again: row 7 is written as "> 175", so it
        // repeats the limit of row 6.
        Impostazioni().TabellaPrestazioneEnergetica1 = {14, 29, 58, 87, 116, 145, 175, 175};
    }

    // The colour at a point given in twips.
    QRgb Colore(double x, double y) const
    {
        // The mask drops the alpha byte, which is why the expected qRgb values are masked as well.
        return casella.Immagine().pixel(int(casella.Pixel(x)), int(casella.Pixel(y))) & 0xFFFFFF;
    }
    // The texts written at a point.
    QStringList TestiA(double x, double y) const
    {
        // Several texts can share a point, so all of them are returned; the half twip absorbs
        // rounding in computed positions.
        QStringList testi;
        for (const auto& t : casella.Testi())
            if (std::abs(t.x - x) < 0.5 && std::abs(t.y - y) < 0.5)
                testi << t.testo;
        return testi;
    }

    // Bound before SetUp runs, so the renewal of the environment must reset the current project in
    // place and not replace it.
    Progetto& p = ProgettoCorrente();
    CasellaDisegno casella{96};
};

TEST(ScalaClassi, RigaDellIndice)
{
    const std::array<float, 8> t{14, 29, 58, 87, 116, 145, 175, 175};
    // The row is the first whose limit is not exceeded: 14 is still row 0, 14.5 is row 1, and 87.3
    // passes 87 but not 116, so row 4. Above 175 it is row 7 up to 6000. Beyond that, or below
    // zero, the answer is 8, which is none of the eight rows.
    const std::pair<float, int> casi[] = {{0, 0},    {14, 0},       {14.5f, 1},    {29, 1}, {87.3f, 4},
                                          {175, 6},  {175.5f, 7},   {6000, 7},     {6001, 8}, {-1, 8}};
    for (auto [v, riga] : casi)
        EXPECT_EQ(RigaScalaClassi(v, t), riga) << v;
    // Just above a limit by less than the tolerance: below G.
    const std::array<float, 8> piccoli{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1.1f, 1.1f};
    EXPECT_EQ(RigaScalaClassi(std::nextafter(0.5f, 1.0f), piccoli), 8);
}

TEST_F(Disegni, ScalaDelRiscaldamento)
{
    p.EPi = 87.3f;
    DisegnaEtichettaRiscaldamento(p, ParametriCalcoloDa(Impostazioni()), DocumentoCorrente().Selezioni.UnitaIndiceEP, 1,
                                  casella);
    EXPECT_EQ(casella.Immagine().size(), QSize(715, 390));
    EXPECT_EQ(Colore(2500, 850), qRgb(1, 149, 1) & 0xFFFFFF);
    EXPECT_EQ(Colore(2500, 600 + 600 * 7 + 250), qRgb(237, 27, 36) & 0xFFFFFF);
    const char* const limiti[] = {"14", "29", "58", "87", "116", "145", "175", "175"};
    for (int i = 0; i < 8; ++i) {
        // Rows are 600 twips apart starting at 600, with the limit written 100 below the top of
        // its row.
        const double y = 600 + 600 * i + 100;
        EXPECT_EQ(TestiA(100, y) + TestiA(240, y),
                  (QStringList{i < 7 ? QStringLiteral("≤") : QStringLiteral(">"), QString::fromLatin1(limiti[i])}));
        EXPECT_EQ(TestiA(500, y), QStringList{QStringLiteral(" [kWh/m² anno]")});
    }
    EXPECT_EQ(TestiA(7000, 650 + 600 * 4), QStringList{QStringLiteral("87,3 [kWh/m² anno]")});
    EXPECT_EQ(TestiA(2000, 100), QStringList{QStringLiteral("Bassi consumi")});

    // At 6000 the value is not written beside any row. The loop also shows that the drawing starts
    // by emptying the box, or the 87,3 of the first call would still be found.
    p.EPi = 6000;
    DisegnaEtichettaRiscaldamento(p, ParametriCalcoloDa(Impostazioni()), DocumentoCorrente().Selezioni.UnitaIndiceEP, 0,
                                  casella);
    EXPECT_EQ(Colore(2500, 850), qRgb(200, 200, 200) & 0xFFFFFF);
    for (const auto& t : casella.Testi())
        EXPECT_NE(t.x, 7000) << t.testo.toStdString();
}

TEST_F(Disegni, LaScalaDellAcquaCaldaNonHaLegendaSullaPrimaRiga)
{
    p.Ep_acs = 10;
    DisegnaEtichettaAcquaCalda(p, DocumentoCorrente().Selezioni.UnitaIndiceEP, 1, casella);
    // The first row has no limit text; the second, at 600 + 600 + 100 = 1300, is the first to show
    // one.
    EXPECT_TRUE(TestiA(100, 700).isEmpty());
    EXPECT_EQ(TestiA(240, 1300), QStringList{QStringLiteral("9,0")});
    EXPECT_EQ(TestiA(600, 1300), QStringList{QStringLiteral(" [kWh/m² anno]")});
    // 10 is above A's limit of 9 and within B's 12.
    EXPECT_EQ(TestiA(7000, 650 + 600 * 2), QStringList{QStringLiteral("10,0 [kWh/m² anno]")});
}

TEST_F(Disegni, CruscottoDelRiscaldamento)
{
    p.EPi = 450;
    p.EPi_lim = 80;
    DisegnaPrestazioneRiscaldamento(p, DocumentoCorrente().Selezioni.UnitaIndiceEP, 1, casella, 0, 0);
    // Samples the middle of one of 100 segments on a half circle of radius 3600 around (4200,
    // 5100). The angle is negative because y grows downwards, so segment 0 is at the right end and
    // 99 at the left. Red grows by 2.55 a segment while green falls: 127.5 rounds to 128 at 50,
    // and 252.45 to 252 at 99.
    const auto segmento = [&](int i) {
        const double a = -(i + 0.5) / 100 * M_PI;
        return Colore(4200 + 3600 * std::cos(a), 5100 + 3600 * std::sin(a));
    };
    EXPECT_EQ(segmento(0), qRgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(segmento(50), qRgb(128, 128, 0) & 0xFFFFFF);
    EXPECT_EQ(segmento(99), qRgb(252, 3, 0) & 0xFFFFFF);
    // 450 on a full scale of 300 turns the needle straight down.
    bool ago = false;
    // 450 / 300 is one and a half half-turns, 270 degrees from the right through the top, so the
    // needle of length 3000 ends at y = 5100 + 3000 = 8100. The value is not held at the end of
    // the scale.
    for (const auto& l : casella.Linee())
        if (l.x1 == 4200 && l.y1 == 5100) {
            ago = true;
            EXPECT_NEAR(l.x2, 4200, 1);
            EXPECT_NEAR(l.y2, 8100, 1);
        }
    EXPECT_TRUE(ago);
    EXPECT_EQ(TestiA(6200, 100), QStringList{QStringLiteral("Limite di legge: 80,0 [kWh/m² anno]")});
    EXPECT_EQ(TestiA(4200, 5400), QStringList{QStringLiteral("PRESTAZIONE RISCALDAMENTO")});
    EXPECT_EQ(TestiA(4200 + 3000, 5100), QStringList{QStringLiteral("0")});

    // The dials add to what the box already holds, so the old limit text must be cleared before
    // checking that a limit of 6000 writes none.
    casella.Cls();
    p.EPi_lim = 6000;
    DisegnaPrestazioneRiscaldamento(p, DocumentoCorrente().Selezioni.UnitaIndiceEP, 0, casella, 0, 0);
    EXPECT_TRUE(TestiA(6200, 100).isEmpty());
    EXPECT_EQ(segmento(0), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST_F(Disegni, LeEmissioniSonoNereAncheDopoUnRiferimentoBlu)
{
    p.EPgl = 120;
    p.CO2_equivalenti = 25.5f;
    p.DatiGenerali.prestazione_energetica_raggiungibile = 90;
    // Drawn twice on purpose: the first call leaves the blue of the reference behind, and the
    // emissions of the second must still be black. Each call writes two texts at x = 10, hence
    // four.
    DisegnaPrestazioneGlobale(p, DocumentoCorrente().Selezioni.UnitaIndiceEP, 1, casella, 0, 0);
    DisegnaPrestazioneGlobale(p, DocumentoCorrente().Selezioni.UnitaIndiceEP, 1, casella, 0, 0);
    int emissioni = 0;
    for (const auto& t : casella.Testi())
        if (t.x == 10) {
            ++emissioni;
            EXPECT_EQ(t.colore, RGBColore(0, 0, 0)) << t.testo.toStdString();
        }
    EXPECT_EQ(emissioni, 4);
    EXPECT_EQ(TestiA(10, 200).value(0), QStringLiteral("25,5 [kg/m² anno]"));
    EXPECT_EQ(TestiA(6200, 100).value(0), QStringLiteral("Prestazione raggiungibile: 90,0 [kWh/m² anno]"));
}

TEST(AngoloDirezione, DirezioniLungoGliAssiDelRiquadro)
{
    const double pi = M_PI;
    struct Caso {
        double x1, y1, x2, y2, angolo;
    };
    // Angles run from 0 up to a full turn, so (10, -10) gives 7/4 pi and not -1/4 pi. Two equal
    // points have no direction and give minus one degree.
    const Caso casi[] = {{0, 0, 0, 10, pi / 2},      {0, 0, 0, -10, 3 * pi / 2}, {5, 5, 5, 5, -pi / 180},
                         {0, 0, 10, 0, 0},           {0, 0, -10, 0, pi},        {0, 0, 10, 10, pi / 4},
                         {0, 0, 10, -10, 7 * pi / 4}, {0, 0, -10, 10, 3 * pi / 4}, {0, 0, -10, -10, 5 * pi / 4}};
    for (const Caso& c : casi)
        EXPECT_NEAR(AngoloDirezione(c.x1, c.y1, c.x2, c.y2), c.angolo, 1e-5) << c.x2 << " " << c.y2;
}

} // namespace CALDAVIA_ID_SORGENTE
