// The derived values of a building structure: the totals of an opaque layer
// stack, each layer's own resistance, the archive's layer-slot flags and the
// transmittance of a glazed structure from its windows.
#include "calc/CalcoliStrutture.h"
#include "strati_prova.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Each helper sets one of the two ways to give a layer's resistance and leaves the other at zero,
// so a case built from it can only pass through thickness over conductivity, or through the
// conductance.
StratoCalcolo ConConducibilita(float s, float lambda, float rho = 0) { return StratoProva(s, lambda, 0, rho); }
StratoCalcolo ConConduttanza(float s, float C, float rho = 0) { return StratoProva(s, 0, C, rho); }

TEST(CalcoliStrutture, TotaliDiUnaStrutturaOpaca)
{
    // Same numbers as a plain zero-thickness layer, and only the flag tells them apart: without it
    // the layer adds 1/5 = 0.2 to the sum, with it nothing, hence 0.77 against 0.57 below.
    StratoCalcolo senzaSpessore = ConConduttanza(0, 5);
    senzaSpessore.spessore_assente = true;
    // The two properties disagree on purpose: 0.2/0.4 = 0.5 but 1/10 = 0.1. The expected 0.67 is
    // 0.5 plus 0.17, so using the conductance instead would give 0.27 and fail.
    const StratoCalcolo entrambi = StratoProva(0.2f, 0.4f, 10);
    // The totals held before the call are part of the input, because a structure without layers
    // keeps some of them. Both totals are filled by position: thickness, mass, resistance,
    // transmittance.
    struct Caso {
        const char* nome;
        std::vector<StratoCalcolo> strati;
        TotaliStruttura correnti;
        TotaliStruttura attesi;
    };
    // Expected resistances include the 0.17 of the two surfaces. First case: 0.25/0.5 + 1/5 + 0.17
    // = 0.87, and the mass is 0.25 x 1800 = 450. With a typed transmittance of 0.5 and no layers,
    // the resistance follows from it as 1/0.5 = 2.
    const std::vector<Caso> casi = {
        {"muro e intercapedine", {ConConducibilita(0.25f, 0.5f, 1800), ConConduttanza(0.05f, 5)}, {},
         {0.30f, 450, 0.87f, 1 / 0.87f}},
        {"muro e intonaco", {ConConducibilita(0.30f, 0.60f, 1800), ConConduttanza(0.02f, 10, 1400)}, {},
         {0.32f, 568, 0.77f, 1 / 0.77f}},
        // Without layers the surface resistances are not added; thickness and
        // mass keep their values, a typed transmittance stands.
        {"senza strati", {}, {0.4f, 300, 0, 0}, {0.4f, 300, 0, 0}},
        {"senza strati, U digitata", {}, {0, 0, 0, 0.5f}, {0, 0, 2, 0.5f}},
        // A layer with neither conductivity nor conductance: thickness and mass, no resistance.
        {"strato senza conducibilita", {ConConducibilita(0.1f, 0, 1000), ConConducibilita(0.2f, 0.5f)}, {},
         {0.3f, 100, 0.57f, 1 / 0.57f}},
        // A zero thickness given by conductance still adds 1/C; a row with no
        // thickness at all adds nothing.
        {"spessore nullo", {ConConduttanza(0, 5), ConConducibilita(0.2f, 0.5f)}, {}, {0.2f, 0, 0.77f, 1 / 0.77f}},
        {"spessore assente", {senzaSpessore, ConConducibilita(0.2f, 0.5f)}, {}, {0.2f, 0, 0.57f, 1 / 0.57f}},
        // The conductivity comes first in the sum.
        {"conducibilita e conduttanza", {entrambi}, {}, {0.2f, 0, 0.67f, 1 / 0.67f}},
    };
    // Both ways of summing are held to the same expected values, so they may differ only within
    // the tolerances.
    for (const Caso& c : casi)
        for (SommaResistenze somma : {SommaResistenze::Singola, SommaResistenze::Doppia}) {
            const TotaliStruttura t = TotaliStrutturaOpaca(c.strati, 0.13f, 0.04f, c.correnti, somma);
            EXPECT_NEAR(t.spessore_totale, c.attesi.spessore_totale, 1e-6) << c.nome;
            // The mass runs to hundreds, where neighbouring float values lie further apart than
            // 1e-6, so it needs a wider tolerance than the resistance.
            EXPECT_NEAR(t.massa_frontale, c.attesi.massa_frontale, 1e-3) << c.nome;
            EXPECT_NEAR(t.resistenza_termica, c.attesi.resistenza_termica, 1e-6) << c.nome;
            EXPECT_NEAR(t.trasmittanza, c.attesi.trasmittanza, 1e-5) << c.nome;
        }
}

TEST(CalcoliStrutture, ResistenzaPropriaDelloStrato)
{
    struct Caso {
        StratoCalcolo strato;
        float attesa;
    };
    // A layer's own resistance comes rounded to three decimals: 0.1/0.7 = 0.142857 gives 0.143 and
    // 1/6 gives 0.167. The float comparison is tight enough to reject the unrounded value. With
    // neither property the result is 0, not a division by zero.
    const std::vector<Caso> casi = {
        {ConConducibilita(0.25f, 0.5f), 0.5f},
        {ConConducibilita(0.1f, 0.7f), 0.143f},
        {ConConduttanza(0.05f, 3), 0.333f},
        {ConConduttanza(0, 6), 0.167f},
        {ConConducibilita(0.1f, 0), 0},
    };
    for (const Caso& c : casi)
        EXPECT_FLOAT_EQ(ResistenzaPropriaStrato(c.strato), c.attesa);
}

TEST(CalcoliStrutture, StrutturaOpacaDellArchivio)
{
    for (size_t righe : {size_t(0), size_t(2), size_t(12), size_t(14)}) {
        StrutturaEdiliziaArchivio s;
        s.resistenza_termica_sup_interna = 0.13f;
        s.resistenza_termica_sup_esterna = 0.04f;
        s.spessore_totale = 0.5f;
        s.massa_frontale = 70;
        const std::vector<StratoCalcolo> strati(righe, ConConducibilita(0.1f, 1, 1000));
        RicalcolaStrutturaOpaca(s, strati);
        // Slots count from 1, and those beyond the given rows must be marked "N" explicitly.
        for (size_t k = 1; k <= size_t(MaxStratiArchivio); ++k)
            EXPECT_EQ(s.Strati[k].materiale.in_uso, k <= righe ? QStringLiteral("S") : QStringLiteral("N"))
                << righe << " righe, strato " << k;
        // The surface resistances set above do not count on their own: without rows the resistance
        // is 0, while the preset thickness and mass stay.
        if (righe == 0) {
            EXPECT_EQ(s.spessore_totale, 0.5f);
            EXPECT_EQ(s.massa_frontale, 70);
            EXPECT_EQ(s.resistenza_termica, 0);
            EXPECT_EQ(s.trasmittanza, 0);
        } else {
            // The totals follow the full number of rows. Each row brings 0.1 m, 0.1 x 1000 = 100
            // of mass and 0.1/1 = 0.1 of resistance, so 12 rows give 1.2 + 0.17 = 1.37.
            EXPECT_NEAR(s.spessore_totale, 0.1 * righe, 1e-5);
            EXPECT_NEAR(s.massa_frontale, 100.0 * righe, 1e-2);
            EXPECT_NEAR(s.resistenza_termica, 0.1 * righe + 0.17, 1e-5);
            EXPECT_FLOAT_EQ(s.trasmittanza, 1 / s.resistenza_termica);
        }
    }
}

TEST(CalcoliStrutture, TrasmittanzaDiUnaStrutturaVetrata)
{
    // Zero defaults let a case name only the leading values; the order matters, since the cases
    // fill the members by position.
    struct Finestra {
        float Ag = 0, Ug = 0, Af = 0, Uf = 0, lg = 0, psig = 0, Ap = 0, Up = 0, lp = 0, psip = 0;
    };
    // With nserr 0 only the first window counts, with 1 both are combined, and 2 gives no
    // transmittance. The value in digitata is the transmittance present before the call.
    struct Caso {
        const char* nome;
        int16_t nserr;
        Finestra f1, f2;
        float interspazio, tapparella, digitata, attesa;
    };
    // Single window: (1.2 x 1.1 + 0.4 x 1.8 + 4.4 x 0.06) / 1.6 = 1.44. Double: 1 / (1/2 + 0.18 +
    // 1/2.5) = 1/1.08. A panel joins both the sum and the area, (1 + 2) / 2 = 1.5, and its
    // perimeter adds 2 x 0.5. A shutter resistance of 0.25 alone gives 1/0.25 = 4 and replaces the
    // typed 3.
    const std::vector<Caso> casi = {
        {"singola", 0, {1.2f, 1.1f, 0.4f, 1.8f, 4.4f, 0.06f}, {}, 0, 0, 0, 1.44f},
        {"doppia", 1, {1, 2}, {1, 2.5f}, 0.18f, 0, 0, 1 / 1.08f},
        // Uw is rounded to three decimals before the double window's formula.
        {"doppia arrotondata", 1, {1, 1, 2, 0}, {1, 2.5f}, 0, 0, 0, float(1 / (1 / 0.333 + 0.4))},
        {"pannello senza perimetro", 0, {1, 1, 0, 0, 0, 0, 1, 2, 0, 0.5f}, {}, 0, 0, 0, 1.5f},
        {"pannello con perimetro", 0, {1, 1, 0, 0, 0, 0, 1, 2, 2, 0.5f}, {}, 0, 0, 0, 2},
        {"senza vetro: resta la digitata", 0, {0, 1.1f, 0.4f, 1.8f}, {}, 0, 0, 3, 3},
        {"non indicato", 2, {1.2f, 1.1f, 0.4f, 1.8f}, {}, 0, 0.25f, 3, 0},
        {"finestra senza Uw: la tapparella", 0, {1, 0}, {}, 0, 0.25f, 3, 4},
        {"seconda finestra senza area", 1, {1, 2}, {}, 0.18f, 0, 3, 0},
    };
    for (const Caso& c : casi) {
        StrutturaEdiliziaArchivio s;
        s.nserr = c.nserr;
        s.resistenza_interspazio = c.interspazio;
        s.resistenza_tapparella = c.tapparella;
        s.trasmittanza = c.digitata;
        for (size_t k : {size_t(1), size_t(2)}) {
            const Finestra& f = k == 1 ? c.f1 : c.f2;
            s.Serramenti[k].area_vetro = f.Ag;
            s.Serramenti[k].trasmittanza_vetrata = f.Ug;
            s.Serramenti[k].area_telaio = f.Af;
            s.Serramenti[k].trasm_telaio = f.Uf;
            s.Serramenti[k].perimetro_vetro = f.lg;
            s.Serramenti[k].trasm_lineica = f.psig;
            s.Pannelli[k] = {f.Ap, f.Up, f.lp, f.psip};
        }
        RicalcolaStrutturaVetrata(s);
        // The tolerance is fine enough to see the rounding step: with 0.333 the double window
        // gives 0.29386, with an unrounded 1/3 it would give 0.29412.
        EXPECT_NEAR(s.trasmittanza, c.attesa, 1e-6) << c.nome;
        // The resistance is derived again even when the typed transmittance stays, and is 0 where
        // there is no transmittance to invert.
        EXPECT_NEAR(s.resistenza_termica, c.attesa > 0 ? 1 / c.attesa : 0, 1e-5) << c.nome;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
