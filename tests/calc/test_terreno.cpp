// Equivalent transmittance towards the ground (UNI EN ISO 13370, UNI/TS
// 11300-1) against values worked out by hand from the standard's formulas,
// and the defaults the ground dialog gives a structure when it opens.
#include "calc/Terreno.h"
#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// A floor of 100 m² with 40 m of exposed perimeter (B' = 5 m), walls of
// 0.3 m, surface resistances 0.17 and 0.04, floor insulation 2 m² K/W.
StrutturaEdilizia pavimento()
{
    StrutturaEdilizia s;
    s.superficie = 100;
    s.p = 40;
    s.lambda_ter = 2;
    s.w = 0.3f;
    s.Rsi = 0.17f;
    s.Rse = 0.04f;
    s.Rf = 2;
    s.collocazione = 0;
    s.tipo_isolamento = 0;
    return s;
}

struct Caso {
    const char* nome;
    std::function<void(StrutturaEdilizia&)> prepara;
    float Utipo, vento;
    double atteso;
};

TEST(Terreno, Iso13370ControManoEdgeCases)
{
    const std::vector<Caso> casi = {
        // dt = 0.3 + 2 (0.17 + 2 + 0.04) = 4.72 < B': 2 l / (pi B' + dt) ln(pi B' / dt + 1)
        {"floor on the ground", [](StrutturaEdilizia&) {}, 0, 0, 0.2868805},
        // d' = 2 x 1.5 - 0.05; psi = -(l/pi)[ln(D/dt + 1) - ln(D/(dt + d') + 1)]; U0 + 2 psi / B'
        {"edge insulation 1 m wide",
         [](StrutturaEdilizia& s) {
             s.tipo_isolamento = 1;
             s.D = 1;
             s.Rn = 1.5f;
             s.dn = 0.05f;
         },
         0, 0, 0.2691550},
        {"edge insulation without width adds nothing",
         [](StrutturaEdilizia& s) {
             s.tipo_isolamento = 1;
             s.Rn = 1.5f;
             s.dn = 0.05f;
         },
         0, 0, 0.2868805},
        // A = 20, P = 40: B' = 1 <= dt: l / (0.457 B' + dt)
        {"well insulated small floor", [](StrutturaEdilizia& s) { s.superficie = 20; }, 0, 0, 0.3863241},
        // dt = B' exactly takes the 0.457 branch: 2 / (0.457 x 4.72 + 4.72)
        {"dt equal to B'", [](StrutturaEdilizia& s) { s.superficie = 4.72f * 20; }, 0, 0, 2 / (1.457 * 4.72)},
        {"no perimeter: l / dt", [](StrutturaEdilizia& s) { s.p = 0; }, 0, 0, 2 / 4.72},
        // Ux = (2 h Uw + 1450 eps v fv) / B'; dg = w + l (Rsi + Rg + Rse)
        {"suspended floor",
         [](StrutturaEdilizia& s) {
             s.collocazione = 1;
             s.lambda_ter = 1.5f;
             s.H = 0.5f;
             s.Uw = 1.5f;
             s.Eps = 0.003f;
             s.fv = 0.05f;
             s.Uf = 0.8f;
         },
         0, 4, 0.4589566},
        {"suspended floor without perimeter",
         [](StrutturaEdilizia& s) {
             s.collocazione = 1;
             s.p = 0;
             s.Uf = 0.8f;
         },
         0, 4, 0},
        {"suspended floor without Uf", [](StrutturaEdilizia& s) { s.collocazione = 1; }, 0, 4, 0},
        // z = 2: Ubf on dt + z/2, Ubw = 2 l/(pi z)(1 + 0.5 dt/(dt + z)) ln(z/dw + 1)
        {"heated basement",
         [](StrutturaEdilizia& s) {
             s.collocazione = 2;
             s.Rsi = 0.13f;
             s.Rf = 1;
             s.H = 2;
         },
         0, 0, 0.4163801},
        {"heated basement of no size",
         [](StrutturaEdilizia& s) {
             s.collocazione = 2;
             s.superficie = 0;
             s.p = 0;
         },
         0, 0, 0},
        // 1/U = 1/Uf + A / (A Ubf + z P Ubw + z P Uw + 0.33 x 0.3 A z)
        {"unheated basement",
         [](StrutturaEdilizia& s) {
             s.collocazione = 3;
             s.Rsi = 0.13f;
             s.Rf = 1;
             s.H = 2;
             s.Uw = 1;
             s.Uf = 1.2f;
         },
         0, 0, 0.7114477},
        {"unheated basement without Uf",
         [](StrutturaEdilizia& s) {
             s.collocazione = 3;
             s.H = 2;
         },
         0, 0, 0},
        {"no floor kind", [](StrutturaEdilizia& s) { s.collocazione = -1; }, 0, 0, 0},
        // UNI/TS 11300-1: b x U of the type, whatever the floor kind
        {"simplified, floor", [](StrutturaEdilizia& s) { s.terreno_metodo_calcolo = 1; }, 0.5f, 0, 0.225},
        {"simplified, wall",
         [](StrutturaEdilizia& s) {
             s.terreno_metodo_calcolo = 1;
             s.terreno_ambiente_confinante = 1;
             s.collocazione = 2;
         },
         0.5f, 0, 0.225},
        {"simplified, crawl space",
         [](StrutturaEdilizia& s) {
             s.terreno_metodo_calcolo = 1;
             s.terreno_ambiente_confinante = 2;
         },
         0.5f, 0, 0.4},
        {"simplified, unknown space",
         [](StrutturaEdilizia& s) {
             s.terreno_metodo_calcolo = 1;
             s.terreno_ambiente_confinante = 3;
         },
         0.5f, 0, 0},
    };
    for (const Caso& c : casi) {
        StrutturaEdilizia s = pavimento();
        c.prepara(s);
        EXPECT_NEAR(trasmittanza_terreno_13370(s, c.Utipo, c.vento), c.atteso, 2e-6 + 1e-5 * c.atteso) << c.nome;
    }
}

TEST(Terreno, VarianteConSpessoreDallaTrasmittanza)
{
    // dt = l / U + w = 4.3 < B' = 5; edge insulation 5 cm of 0.04 W/(m K):
    // R' = 0.05/0.04 - 0.05/2; U = U0 + psi P / A.
    StrutturaEdilizia s = pavimento();
    EXPECT_NEAR(trasmittanza_terreno_10346(s, 0.5f, 0), 0.3073807, 1e-6);
    s.tipo_isolamento = 1;
    s.D = 1;
    s.dis = 0.05f;
    s.lambda_is = 0.04f;
    EXPECT_NEAR(trasmittanza_terreno_10346(s, 0.5f, 0), 0.2893156, 1e-6);
    EXPECT_EQ(trasmittanza_terreno_10346(s, 0, 0), 0); // no type transmittance: no thickness
    s.collocazione = 7;
    EXPECT_EQ(trasmittanza_terreno_10346(s, 0.5f, 0), 0);
}

TEST(Terreno, DatiAssurdiNonDannoValoriInfiniti)
{
    StrutturaEdilizia s = pavimento();
    s.lambda_ter = 0;
    s.w = 0;
    for (int kind = -1; kind <= 4; ++kind) {
        s.collocazione = int16_t(kind);
        for (float D : {-0.001f, 0.0f, 1000.0f}) {
            s.D = D;
            s.tipo_isolamento = 1;
            EXPECT_TRUE(std::isfinite(trasmittanza_terreno_13370(s, 0.5f, 4))) << kind << " " << D;
            EXPECT_TRUE(std::isfinite(trasmittanza_terreno_10346(s, 0.5f, 4))) << kind << " " << D;
        }
    }
}

class PreparazioneTerreno : public ::testing::Test {
protected:
    // The test's own document, handed to what it tests.
    prova::DocumentoDiProva documento_;
    void SetUp() override
    {
        NuovoProgetto(DocumentoCorrente());
        StrutturaEdiliziaTipo& t = ProgettoCorrente().StruttureEdilizieTipo[1];
        t.in_uso = QStringLiteral("S");
        t.trasmittanza = 0.5f;
        t.resistenza_termica_sup_interna = 0.17f;
        t.resistenza_termica_sup_esterna = 0.04f;
        t.Strati[1].spessore = 0.08f; // insulation: 0.08 / 0.04 = 2
        t.Strati[1].DatiMateriale.conducibilita = 0.04f;
        t.Strati[2].spessore = 0.2f; // concrete: not insulating
        t.Strati[2].DatiMateriale.conducibilita = 1.9f;
        StrutturaEdilizia& s = ProgettoCorrente().StruttureDisperdenti[1];
        s.superficie = 100;
        s.p = 40;
        s.w = 0.3f;
        s.struttura_tipo = 1;
    }
    void TearDown() override { NuovoProgetto(DocumentoCorrente()); }
};

TEST_F(PreparazioneTerreno, StrutturaVuotaPrendeIValoriDelTipo)
{
    StrutturaEdilizia& s = documento_.Aperto().StruttureDisperdenti[1];
    ASSERT_LT(s.Rsi, 0); // a blank record has them not set
    PreparaStrutturaTerreno(documento_.Aperto(), s);
    EXPECT_FLOAT_EQ(s.Rsi, 0.17f);
    EXPECT_FLOAT_EQ(s.Rse, 0.04f);
    EXPECT_FLOAT_EQ(s.Rf, 2);
    EXPECT_FLOAT_EQ(s.lambda_ter, 1.5f);
    EXPECT_FLOAT_EQ(s.fv, 0.02f);
    // Computed at once: dt = 0.3 + 1.5 x 2.21 against B' = 5.
    const double dt = 0.3 + 1.5 * 2.21;
    EXPECT_NEAR(s.trasm_pavi, 3 / (M_PI * 5 + dt) * std::log(M_PI * 5 / dt + 1), 1e-6);
}

TEST_F(PreparazioneTerreno, IValoriGiaPresentiRestano)
{
    StrutturaEdilizia& s = documento_.Aperto().StruttureDisperdenti[1];
    s.Rsi = 0.1f;
    s.Rse = 0;
    s.Rf = 0.5f;
    s.fv = 0.07f; // typed at an earlier opening
    s.localizzazione = 2;
    s.tipo_terreno = 3; // "non specificato": the typed conductivity stays
    s.lambda_ter = 1.8f;
    s.trasm_pavi = 0.35f;
    PreparaStrutturaTerreno(documento_.Aperto(), s);
    EXPECT_FLOAT_EQ(s.Rsi, 0.1f);
    EXPECT_FLOAT_EQ(s.Rse, 0);
    EXPECT_FLOAT_EQ(s.Rf, 0.5f);
    EXPECT_FLOAT_EQ(s.fv, 0.07f);
    EXPECT_FLOAT_EQ(s.lambda_ter, 1.8f);
    EXPECT_FLOAT_EQ(s.trasm_pavi, 0.35f); // a result stays until an input changes
    s.tipo_terreno = 1;
    PreparaStrutturaTerreno(documento_.Aperto(), s);
    EXPECT_FLOAT_EQ(s.lambda_ter, 2.0f);
}

TEST(Terreno, ValoriDelleListe)
{
    EXPECT_EQ(conducibilita_terreno(2), 3.5f);
    EXPECT_FALSE(conducibilita_terreno(3));
    EXPECT_FALSE(conducibilita_terreno(-1));
    EXPECT_EQ(fattore_schermatura_vento(1), 0.05f);
    EXPECT_FALSE(fattore_schermatura_vento(3));
}

} // namespace CALDAVIA_ID_SORGENTE
