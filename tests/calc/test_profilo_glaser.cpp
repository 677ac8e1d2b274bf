// The temperature and vapour-pressure profiles across an opaque structure, and
// their places in the structure diagrams.
#include "calc/FunzioniNumeriche.h"
#include "calc/ProfiloGlaser.h"
#include "strati_prova.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// δ is given in units of 1e-12, as the vapour resistances expected below show: 0.25 / 18e-12 =
// 1.3889e10.
StratoCalcolo Strato_(float s, float lambda, float C, float delta) { return StratoProva(s, lambda, C, 0, delta); }

// 0.25 m of λ 0.5 and δa 18, then 0.05 m of C 5 and δa 187.52; R 0.87 with
// the surface resistances 0.13 and 0.04.
std::vector<StratoCalcolo> MuroProva(float delta2 = 187.52f)
{
    // The first layer has only λ and the second only C, so the wall covers both ways to a
    // resistance: 0.25 / 0.5 = 0.5 and 1 / 5 = 0.2. With 0.13 and 0.04 they add up to 0.87.
    return {Strato_(0.25f, 0.5f, 0, 18), Strato_(0.05f, 0, 5, delta2)};
}

// The arguments are the thickness and then R, while the structure takes R first and the thickness
// last. R is handed over as given and not summed from the layers, so a test that changes the
// layers must pass a matching value.
DatiProfilo DatiMuro(float spessore = 0.30f, float r = 0.87f) { return {r, 0.13f, 0.04f, spessore}; }

// The size check returns from this helper only, not from the calling test, and protects the
// indexing in the loop.
void AttesiVicini(const std::vector<float>& valori, const std::vector<double>& attesi, double tolleranza,
                  const char* nome)
{
    ASSERT_EQ(valori.size(), attesi.size()) << nome;
    for (size_t j = 0; j < attesi.size(); ++j)
        EXPECT_NEAR(valori[j], attesi[j], tolleranza) << nome << " al punto " << j;
}

TEST(ProfiloGlaser, TemperatureEAltezzeDelMuro)
{
    // n counts the faces of the layers, one more than the layers. The vectors hold n + 3 points:
    // indoor air, the faces 1 to n, then two points on the outer side.
    const ProfiloTemperature p = CalcolaProfiloTemperature(MuroProva(), DatiMuro(), 20, -5);
    ASSERT_EQ(p.n, 3);
    AttesiVicini(p.T, {20, 16.2644, 1.897, -3.850, -4.9994, -5}, 1e-4, "T");
    // Layer interfaces are rounded to three decimals.
    EXPECT_FLOAT_EQ(p.T[2], 1.897f);
    // Each face starts from the rounded temperature of the one before: 1.897 - 25 x 0.2 / 0.87 =
    // -3.8501, hence -3.850. Worked from the unrounded values it would be -3.8506 and round to
    // -3.851. The same carry leaves the next point at -4.9994 instead of -5.
    EXPECT_FLOAT_EQ(p.T[3], -3.85f);
    // Temperatures are scaled onto 10 to 90 between the two air temperatures: 10 + 80 x (1.897 +
    // 5) / 25 = 32.07.
    AttesiVicini(p.yT, {90, 78.05, 32.07, 13.68, 10.00, 10}, 0.005, "yT");
    // The wall takes the 80 units from 50 to 130, shared out by thickness, so the interface lies
    // at 116.67.
    AttesiVicini(p.x, {46, 50, 50 + 80 * 0.25 / 0.3, 130, 134, 140}, 1e-4, "x");
    ASSERT_EQ(p.strati.size(), 2u);
    EXPECT_EQ(p.strati[0].numero, 1);
    EXPECT_NEAR(p.strati[1].x, 50 + 80 * 0.25 / 0.3, 1e-4);
    EXPECT_NEAR(p.strati[1].larghezza, 80 * 0.05 / 0.3, 1e-4);
}

TEST(ProfiloGlaser, PressioniDiVaporeDelMuro)
{
    const ProfiloGlaser p = CalcolaProfiloGlaser(MuroProva(), DatiMuro(), {20, -5, 50, 90});
    ASSERT_EQ(p.n, 3);
    EXPECT_EQ(p.Ps[0], 2338);
    EXPECT_EQ(p.Ps[5], 402);
    // The saturation pressure is taken from the stored temperature, rounding included, so the two
    // agree exactly.
    for (size_t j = 0; j < p.T.size(); ++j)
        EXPECT_EQ(p.Ps[j], pressione_saturazione(p.T[j])) << j;
    EXPECT_NEAR(p.strati[0].Rv, 1.3889e10, 1e6);
    EXPECT_NEAR(p.strati[1].Rv, 2.6664e8, 1e4);
    EXPECT_FLOAT_EQ(p.SommaRv, p.strati[0].Rv + p.strati[1].Rv);
    // The ends are 0.50 x 2338 = 1169 and 0.90 x 402 = 361.8. The drop of 807.2 is shared by
    // vapour resistance: the first layer has 98.1 % of the total and takes 792.0, which leaves
    // 377.0. The surface films take no share.
    AttesiVicini(p.Pv, {1169, 1169, 377.0, 361.8, 361.8, 361.8}, 0.05, "Pv");
    EXPECT_NEAR(p.Pmin, 361.8, 1e-3);
    EXPECT_EQ(p.Pmax, 2338);
    EXPECT_TRUE(p.DatiVaporeCompleti);
    EXPECT_TRUE(p.avviso.isEmpty());
    EXPECT_NEAR(p.yPs[0], 90, 1e-4);
    EXPECT_NEAR(p.yPv[4], 10, 1e-4);
    // Both pressure lines use one scale from Pmin to Pmax, so they can be compared in the diagram;
    // here the point lies at about 42.68.
    EXPECT_NEAR(p.yPv[0], 10 + 80 * (1169 - 361.8) / (2338 - 361.8), 1e-3);
}

TEST(ProfiloGlaser, StratoSenzaPermeabilita)
{
    // A permeability of 0 gives the layer a vapour resistance of 0 instead of a division by zero.
    // The profile is still computed, and the flag and the warning tell the caller that it is
    // incomplete.
    const ProfiloGlaser p = CalcolaProfiloGlaser(MuroProva(0), DatiMuro(), {20, -5, 50, 90});
    EXPECT_FALSE(p.DatiVaporeCompleti);
    EXPECT_EQ(p.avviso, QStringLiteral("Diagramma delle pressioni di vapore non visualizzabile"));
    EXPECT_EQ(p.strati[1].Rv, 0);
    // The other layer takes the whole drop; the saturation line stands.
    AttesiVicini(p.Pv, {1169, 1169, 361.8, 361.8, 361.8, 361.8}, 0.05, "Pv");
    EXPECT_EQ(p.Ps[0], 2338);
}

TEST(ProfiloGlaser, StratiSenzaSpessoreNonFermanoIlProfilo)
{
    // numeri lists the layers that remain, by their place in the original list counted from 1, so
    // the numbers skip the layers without thickness.
    struct Caso {
        std::vector<float> spessori;
        std::vector<int> numeri;
    };
    const std::vector<Caso> casi = {
        {{0.1f, 0, 0.1f}, {1, 3}},
        {{0.05f, 0, 0.10f}, {1, 3}},
        {{0, 0.2f, 0, 0, 0.1f, 0.1f}, {2, 5, 6}},
    };
    for (const Caso& c : casi) {
        std::vector<StratoCalcolo> strati;
        float s = 0;
        for (float spessore : c.spessori) {
            strati.push_back(Strato_(spessore, 1, 0, 10));
            s += spessore;
        }
        // With λ = 1 a layer's resistance equals its thickness, so R is the sum s plus 0.17 for
        // the two surfaces.
        const ProfiloGlaser p = CalcolaProfiloGlaser(strati, DatiMuro(s, 0.17f + s), {20, -5, 50, 90});
        ASSERT_EQ(p.n, int(c.numeri.size()) + 1);
        std::vector<int> numeri;
        for (const StratoProfilo& st : p.strati)
            numeri.push_back(st.numero);
        EXPECT_EQ(numeri, c.numeri);
        EXPECT_NEAR(p.x[size_t(p.n)], 130, 1e-4);
        // Every layer holds a share of R: the outer surface ends at θe.
        EXPECT_NEAR(p.T[size_t(p.n + 1)], -5, 2e-3);
        EXPECT_NEAR(p.Pv[size_t(p.n)], p.Pv[size_t(p.n + 2)], 0.05);
    }
}

TEST(ProfiloGlaser, StratoSenzaConducibilitaNeConduttanza)
{
    // The middle layer has thickness, so it keeps its place and its two faces, but its resistance
    // counts as 0 and the temperature does not change across it. R is therefore 0.1 + 0.1 + 0.17.
    const std::vector<StratoCalcolo> strati = {Strato_(0.1f, 1, 0, 10), Strato_(0.1f, 0, 0, 10),
                                               Strato_(0.1f, 1, 0, 10)};
    const ProfiloTemperature p = CalcolaProfiloTemperature(strati, DatiMuro(0.3f, 0.37f), 20, -5);
    ASSERT_EQ(p.n, 4);
    EXPECT_EQ(p.T[3], p.T[2]);
    EXPECT_NEAR(p.T[5], -5, 2e-3);
}

TEST(ProfiloGlaser, ConduttanzaPrimaDellaConducibilita)
{
    // Both values are given and C wins: the resistance is 1 / 5 = 0.2 and the drop 13.51. Taken
    // from λ it would be 0.25 / 0.5 = 0.5 and the drop 33.78.
    const std::vector<StratoCalcolo> strati = {Strato_(0.25f, 0.5f, 5, 18)};
    const ProfiloTemperature conduttanza = CalcolaProfiloTemperature(strati, DatiMuro(0.25f, 0.37f), 20, -5);
    EXPECT_NEAR(conduttanza.T[2], conduttanza.T[1] - 25 * 0.2 / 0.37, 1e-3);
}

TEST(ProfiloGlaser, NienteDaDisegnare)
{
    // A wall without thickness, without layers or with R not above 0 yields n = 0 and empty
    // vectors instead of a division by zero.
    const CondizioniProfilo c;
    EXPECT_EQ(CalcolaProfiloGlaser(MuroProva(), DatiMuro(0), c).n, 0);
    EXPECT_EQ(CalcolaProfiloGlaser({}, DatiMuro(), c).n, 0);
    EXPECT_EQ(CalcolaProfiloGlaser(MuroProva(), DatiMuro(0.3f, 0), c).n, 0);
    EXPECT_TRUE(CalcolaProfiloTemperature(MuroProva(), DatiMuro(0.3f, -1), 20, -5).T.empty());
}

TEST(ProfiloGlaser, CondizioniAlLimite)
{
    // Equal temperatures flatten the profile at 10; saturated air on both
    // sides puts the vapour line on the saturation line at both ends.
    const ProfiloGlaser piatto = CalcolaProfiloGlaser(MuroProva(), DatiMuro(), {10, 10, 100, 100});
    for (float y : piatto.yT)
        EXPECT_EQ(y, 10);
    const ProfiloGlaser saturo = CalcolaProfiloGlaser(MuroProva(), DatiMuro(), {20, -5, 100, 100});
    EXPECT_EQ(saturo.Pv[0], saturo.Ps[0]);
    EXPECT_EQ(saturo.Pv[5], saturo.Ps[5]);
}

// Slots count from 1. Each layer has 0.05 / 0.5 = 0.1 of resistance, matched in
// resistenza_termica; the surface conductances keep their defaults.
StrutturaEdiliziaTipo TipoProva(int strati)
{
    StrutturaEdiliziaTipo t;
    for (int i = 1; i <= strati; ++i) {
        t.Strati[size_t(i)].spessore = 0.05f;
        t.Strati[size_t(i)].DatiMateriale.conducibilita = 0.5f;
        t.Strati[size_t(i)].DatiMateriale.permeabilita1 = 20;
    }
    t.resistenza_termica = 0.2f + 0.1f * float(strati);
    return t;
}

TEST(ProfiloGlaser, ProfiloDiUnTipoDelProgetto)
{
    // The test wall as a type of the project, its surface resistances given
    // as conductances: the same profile.
    StrutturaEdiliziaTipo t;
    t.Strati[1].spessore = 0.25f;
    t.Strati[1].DatiMateriale.conducibilita = 0.5f;
    t.Strati[1].DatiMateriale.permeabilita1 = 18;
    t.Strati[2].spessore = 0.05f;
    t.Strati[2].DatiMateriale.conduttanza = 5;
    t.Strati[2].DatiMateriale.permeabilita1 = 187.52f;
    t.adduttanza_interna = 1 / 0.13f;
    t.adduttanza_esterna = 25;
    t.resistenza_termica = 0.87f;
    const ProfiloGlaser tipo = CalcolaProfiloGlaser(t, 20, -5, 50, 90);
    const ProfiloGlaser muro = CalcolaProfiloGlaser(MuroProva(), DatiMuro(), {20, -5, 50, 90});
    AttesiVicini(tipo.T, std::vector<double>(muro.T.begin(), muro.T.end()), 1e-5, "T");
    AttesiVicini(tipo.Pv, std::vector<double>(muro.Pv.begin(), muro.Pv.end()), 1e-3, "Pv");

    // Conductances not above 0 stand for 1/7.692 and 1/25.
    const ProfiloGlaser vuoto = CalcolaProfiloGlaser(TipoProva(0), 20, -5, 50, 90);
    // A type without layers still has one face, unlike the empty list above, which gives n = 0.
    // With R = 0.2 the temperatures are 3.75 and then -1.25.
    ASSERT_EQ(vuoto.n, 1);
    EXPECT_NEAR(vuoto.T[1], 20 - 25 * (1 / 7.692) / 0.2, 1e-4);
    EXPECT_NEAR(vuoto.T[2], vuoto.T[1] - 25 * 0.04 / 0.2, 1e-4);

    // Slots 1 to 10 take part.
    const ProfiloGlaser dodici = CalcolaProfiloGlaser(TipoProva(12), 20, -5, 50, 90);
    EXPECT_EQ(dodici.n, 11);
    // R counts twelve layers (1.4) but only ten are crossed: 25 x (0.17 + 1.0) / 1.4 = 20.9, so
    // the line ends near -0.9 and does not reach -5.
    EXPECT_GT(dodici.T[12], -5);
    EXPECT_NEAR(dodici.SommaRv, 10 * 0.05 / 20e-12, 1e5);
}

TEST(ProfiloGlaser, LineaDelDiagramma)
{
    const ProfiloTemperature p = CalcolaProfiloTemperature(MuroProva(), DatiMuro(), 20, -5);
    const std::vector<QPointF> linea = LineaProfilo(p, p.yT);
    // The line has one point more than the profile: it starts at x = 40 with the height of the
    // indoor air, which draws a flat stretch up to 46.
    ASSERT_EQ(linea.size(), 7u);
    EXPECT_EQ(linea[0], QPointF(40, 90));
    EXPECT_EQ(linea[1], QPointF(46, 90));
    EXPECT_NEAR(linea[2].x(), 50, 1e-6);
    EXPECT_NEAR(linea[6].x(), 140, 1e-4);
    EXPECT_NEAR(linea[6].y(), 10, 1e-6);
    EXPECT_TRUE(LineaProfilo(ProfiloTemperature{}, {}).empty());
}

} // namespace CALDAVIA_ID_SORGENTE
