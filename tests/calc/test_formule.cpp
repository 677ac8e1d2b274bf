// The engine's formulas on plain numbers, against the worked numbers of the
// standards and the program's tables.
#include "calc/Formule.h"
#include "calc/FunzioniNumeriche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const QString Residenziale = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");

TEST(Formule, ApportiInterniPerCategoria)
{
    struct Caso {
        QString categoria;
        double Af;
        std::optional<double> phi;
    };
    const std::vector<Caso> casi = {
        {Residenziale, 100, 373.7},
        {QStringLiteral("  E.1(2) "), 100, 373.7},
        {Residenziale, 200, 450},
        {Residenziale, 170, 5.294 * 170 - 0.01557 * 170 * 170},
        {QStringLiteral("E.2"), 100, 600},
        {QStringLiteral("E.5"), 10, 80},
        {QStringLiteral("E.6(1)"), 10, 100},
        {QStringLiteral("E.6(2)"), 10, 50},
        {QStringLiteral("E.7"), 10, 40},
        {QStringLiteral("E.8"), 10, 60},
        {QStringLiteral("Altro"), 100, std::nullopt},
        {QString(), 100, std::nullopt},
    };
    for (const Caso& c : casi) {
        const auto phi = flusso_apporti_interni(c.categoria, c.Af);
        ASSERT_EQ(phi.has_value(), c.phi.has_value()) << c.categoria.toStdString();
        if (phi) {
            EXPECT_NEAR(*phi, *c.phi, 1e-9) << c.categoria.toStdString() << " " << c.Af;
        }
    }
}

TEST(Formule, FattoreUtilizzazioneApporti)
{
    struct Caso {
        double gamma, a, eta;
    };
    const std::vector<Caso> casi = {
        {1, 1, 0.5},               // C_m 0: a = 1
        {1, 3, 0.75},
        {0, 1, 1},                 // no gains: every loss counts, the need equals the losses
        {0.5, 1, 0.5 / 0.75},      // (1 - g) / (1 - g²)
        {2, 1, 1.0 / 3},           // above 1: written in 1/g
        {2, 2, 3.0 / 7},           // (1 - 4) / (1 - 8)
        {1e6, 1.5, 1e-6},          // far above 1: about 1/g, finite
        {-0.5, 1.7, 1},            // negative gains: no power of a negative base
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(fattore_utilizzazione_apporti(c.gamma, c.a), c.eta, 1e-9) << c.gamma << " " << c.a;
}

TEST(Formule, BilancioDelMese)
{
    // L = 100, G = 100, C_m = 0: gamma 1, eta 0.5, need 50.
    BilancioMese b = bilancio_riscaldamento(100, 100, 0, 50);
    EXPECT_DOUBLE_EQ(b.gamma, 1);
    EXPECT_DOUBLE_EQ(b.eta, 0.5);
    EXPECT_DOUBLE_EQ(b.Q, 50);
    // Time constant 15 h gives a = 2: (1 - 0.5²) / (1 - 0.5³) at gamma 0.5.
    b = bilancio_riscaldamento(200, 100, 15 * 3.6 * 10, 10);
    EXPECT_NEAR(b.eta, 0.75 / 0.875, 1e-12);
    EXPECT_NEAR(b.Q, 200 - 100 * 0.75 / 0.875, 1e-9);
    // No gains: the need is the loss.
    b = bilancio_riscaldamento(80, 0, 1000, 10);
    EXPECT_DOUBLE_EQ(b.Q, 80);
    // A month that loses nothing (outdoors warmer than indoors) needs nothing,
    // even with a fractional exponent.
    for (double L : {0.0, -40.0}) {
        b = bilancio_riscaldamento(L, 30, 1234, 7);
        EXPECT_EQ(b.gamma, 0);
        EXPECT_EQ(b.eta, 0);
        EXPECT_EQ(b.Q, 0);
    }
    // A zone without coefficients uses a = 1.
    EXPECT_DOUBLE_EQ(bilancio_riscaldamento(10, 10, 5000, 0).eta, 0.5);
}

TEST(Formule, FattoreUtilizzazioneDispersioni)
{
    EXPECT_DOUBLE_EQ(fattore_utilizzazione_dispersioni(1, 4), 0.8);
    EXPECT_DOUBLE_EQ(fattore_utilizzazione_dispersioni(0, 4), 1);
    EXPECT_DOUBLE_EQ(fattore_utilizzazione_dispersioni(-3, 4.5), 1);
    // (1 - 2^-1) / (1 - 2^-2) = 2/3
    EXPECT_NEAR(fattore_utilizzazione_dispersioni(2, 1), 2.0 / 3, 1e-12);
}

TEST(Formule, TrasmittanzaEExtraflusso)
{
    EXPECT_NEAR(trasmittanza_con_chiusura(2, 0.25), 1.6, 1e-12);
    EXPECT_NEAR(trasmittanza_con_chiusura(2, 0), 2, 1e-12);
    EXPECT_DOUBLE_EQ(trasmittanza_con_chiusura(0, 0.25), 0);
    EXPECT_NEAR(extraflusso_cielo(true, 0.04, 100, 0.3), 59.4, 1e-9);
    EXPECT_NEAR(extraflusso_cielo(false, 0.04, 100, 0.3), 29.7, 1e-9);
}

TEST(Formule, CapacitaAreicaInterna)
{
    const StratoTermico cls{0.2, 2, 0, 2400, 1};
    // UNI EN ISO 13786: T/(2 pi) |(Z11 - 1)/Z12| for 0.2 m of concrete.
    EXPECT_NEAR(capacita_areica_interna({cls}, 0.13, 0.04), 86.42, 0.01);
    // A layer given by its conductance only is a thermal resistance: an air
    // gap of 0.18 m² K/W at the inner face acts as a larger Rsi.
    const StratoTermico aria{0.05, 0, 1 / 0.18, 0, 0};
    EXPECT_NEAR(capacita_areica_interna({aria, cls}, 0.13, 0.04), capacita_areica_interna({cls}, 0.31, 0.04), 1e-9);
    EXPECT_LT(capacita_areica_interna({aria, cls}, 0.13, 0.04), 86.42);
    // No layer with heat capacity: nothing stored.
    EXPECT_NEAR(capacita_areica_interna({aria}, 0.13, 0.04), 0, 1e-12);
    EXPECT_EQ(capacita_areica_interna({}, 0.13, 0.04), 0);
    EXPECT_EQ(capacita_areica_interna({StratoTermico{}}, 0, 0), 0);
}

TEST(Formule, RendimentoEmissione)
{
    struct Caso {
        double carico;
        int altezza, terminale, parete, mandata65;
        double eta;
    };
    const std::vector<Caso> casi = {
        {0, 0, 0, 0, 0, 0.95},   // no need: column 1
        {4, 0, 0, 0, 0, 0.95},   // exactly 4: column 1
        {10, 0, 0, 0, 0, 0.94},  // exactly 10: column 2
        {10.5, 0, 0, 0, 0, 0.92},
        {2, 0, 0, 1, 1, 0.99},   // reflecting wall and supply <= 65 °C: + 0.04
        {2, 0, 1, 2, 0, 0.92},   // uninsulated wall: - 0.04
        {-1, 0, 0, 1, 0, 0.01},  // no column: the corrections alone
        {-1, 0, 0, 2, 0, 0},     // never negative
        {2, 1, 1, 1, 1, 0.96},   // high rooms ignore the corrections
        {20, 3, 6, 0, 0, 0.95},
        {2, 1, 7, 0, 0, 0},      // no such terminal in high rooms
        {2, 4, 0, 0, 0, 0},      // no such height class
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(rendimento_emissione_prospetto(c.carico, c.altezza, c.terminale, c.parete, c.mandata65), c.eta,
                    1e-6)
            << c.carico << " " << c.altezza << " " << c.terminale;
}

TEST(Formule, RendimentoRegolazione)
{
    EXPECT_DOUBLE_EQ(rendimento_regolazione_mese(-1, 0, 0.7), 1);
    EXPECT_NEAR(rendimento_regolazione_mese(-1, 0.5, 0.5), 0.85, 1e-12);
    EXPECT_NEAR(rendimento_regolazione_mese(-2, 0.5, 0.5), 0.83, 1e-12);
    EXPECT_NEAR(rendimento_regolazione_mese(-3, 0.5, 0.5), 0.79, 1e-12);
    EXPECT_DOUBLE_EQ(rendimento_regolazione_mese(1.2, 0.5, 0.5), 1);
    EXPECT_DOUBLE_EQ(rendimento_regolazione_mese(0.97, 0.5, 0.5), 0.97);
    EXPECT_DOUBLE_EQ(rendimento_regolazione_mese(-1, 2, 1), 0);
}

TEST(Formule, Tubazioni)
{
    // "In centrale termica", 70 °C, 10 m, 0.2 W/m K, 31 heating days.
    const auto ambiente = temperatura_ambiente_tubazione(3, 0, -5, 20);
    const auto fluido = temperatura_fluido_fissa(4);
    ASSERT_TRUE(ambiente && fluido);
    EXPECT_NEAR(perdita_tubazione(31, 0.2, 10, *fluido, *ambiente), 294.624, 1e-9);

    EXPECT_EQ(*temperatura_ambiente_tubazione(0, 0, -5, 20), 20);
    EXPECT_EQ(*temperatura_ambiente_tubazione(1, 0, -5, 20), -5);
    EXPECT_EQ(*temperatura_ambiente_tubazione(4, 0, -5, 20), -5);
    EXPECT_NEAR(*temperatura_ambiente_tubazione(2, 3, 0, 20), 20 - 0.8 * 20, 1e-12); // stair well
    EXPECT_NEAR(*temperatura_ambiente_tubazione(2, 9, 0, 20), 20, 1e-12);            // inner corridor
    EXPECT_NEAR(*temperatura_ambiente_tubazione(2, 14, 0, 20), 0, 1e-12);            // beyond the list: 1.0
    EXPECT_FALSE(temperatura_ambiente_tubazione(5, 0, 0, 20));
    EXPECT_FALSE(temperatura_fluido_fissa(5));
    EXPECT_EQ(*temperatura_fluido_fissa(0), 52);
    EXPECT_EQ(*temperatura_fluido_fissa(9), 0);
}

TEST(Formule, Prospetto23)
{
    struct Caso {
        int tipo;
        double r;
        int F2, F3, F4, F5, F6, F7;
        double rend, eta;
    };
    const std::vector<Caso> casi = {
        {3, 0, 1, 0, 0, 1, 0, 1, 0, 0.96}, // condensing, outdoors, single stage, return "50"
        {3, 0, 0, 0, 0, 0, 0, 3, 0, 0.97},
        {9, 0, 0, 0, 0, 0, 0, 0, 0.85, 0.85},
        {9, 0, 0, 0, 0, 0, 0, 0, 85, 1},   // a typed percentage is clamped
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.90}, // no design load: no F1
        {0, 1.5, 0, 0, 0, 0, 0, 0, 0, 0.90},
        {0, 3, 0, 0, 0, 0, 0, 0, 0, 0.86}, // F1 from 2 at r = 2 to 6 at r = 4
        {0, 5, 1, 1, 1, 0, 0, 0, 0, 0.71}, // 90 - 6 - 9 - 2 - 2
        {1, 4, 0, 0, 0, 0, 0, 0, 0, 0.88},
        {2, 1.375, 0, 0, 0, 1, 1, 0, 0, 0.855},
        {10, 0, 0, 0, 0, 0, 0, 0, 0, 0.84},
        {11, 0, 0, 0, 0, 0, 0, 0, 0, 0.88},
        {12, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(rendimento_prospetto23(c.tipo, c.r, c.F2, c.F3, c.F4, c.F5, c.F6, c.F7, c.rend), c.eta, 1e-9)
            << c.tipo << " r " << c.r;
}

TEST(Formule, AcquaCalda)
{
    const double qh = fabbisogno_acqua_calda(31, 100, 0, 35);
    EXPECT_NEAR(qh, 453.8772, 1e-9);
    EXPECT_NEAR(0.05 / 0.95 * qh, 23.888, 0.001); // emission loss
    EXPECT_NEAR(0.12 * qh / 0.95, 57.332, 0.001); // distribution loss, systems before law 373/76
    EXPECT_EQ(fabbisogno_acqua_calda(31, 100, 100, 35), 0);
    EXPECT_EQ(fabbisogno_acqua_calda(31, 100, 0, -5), 0);

    const PreparatoreAcs p = dimensiona_preparatore_acs(200, 2, 2, 10, 45, 60);
    EXPECT_NEAR(p.volume, 140, 1e-9);
    EXPECT_NEAR(p.carico, 4070.5, 1e-9);
    const PreparatoreAcs nullo = dimensiona_preparatore_acs(200, 2, 2, 60, 45, 60);
    EXPECT_EQ(nullo.volume, 0);
    EXPECT_EQ(nullo.carico, 0);

    EXPECT_NEAR(rendimento_generazione_acs(6, 0.36), 0.75, 1e-7);
    EXPECT_EQ(rendimento_generazione_acs(6, 0), 1);
    EXPECT_NEAR(rendimento_generazione_acs(0, 0.36), 0.45, 1e-7);
    EXPECT_EQ(rendimento_generazione_acs(9, 0.36), 1);
}

TEST(Formule, PompaDiCaloreERendimentiLegali)
{
    EXPECT_NEAR(cop_mensile(3.5, 7, 2, false), 3.5 * 22 / 27 * 87 / 82, 1e-12);
    EXPECT_NEAR(cop_mensile(3.5, 7, 2, false), 3.026, 0.0005);
    EXPECT_EQ(cop_mensile(3.5, 7, 2, true), 3.5);
    EXPECT_EQ(cop_mensile(3.5, 7, -80, false), 3.5);
    EXPECT_EQ(cop_mensile(3.5, -20, 2, false), 3.5);

    const RendimentiMinimi c = rendimenti_minimi_generatore(QLatin1Char('C'), 24);
    EXPECT_NEAR(c.eta100, 0.9276, 0.00005);
    EXPECT_NEAR(c.eta30, 0.8914, 0.00005);
    const RendimentiMinimi grande = rendimenti_minimi_generatore(QLatin1Char('C'), 500);
    EXPECT_NEAR(grande.eta100, (90 + 2 * std::log10(400.0)) / 100, 1e-7);
    const RendimentiMinimi pdc = rendimenti_minimi_generatore(QLatin1Char('P'), 10);
    EXPECT_NEAR(pdc.eta100, 0.93, 1e-7);
    EXPECT_EQ(rendimenti_minimi_generatore(QLatin1Char('A'), 24).eta100, 0);
    EXPECT_EQ(rendimenti_minimi_generatore(QLatin1Char('C'), 0).eta30, 0);

    EXPECT_NEAR(rendimento_globale_minimo(0, 24), 0.6914, 0.00005);
    EXPECT_EQ(rendimento_globale_minimo(0, 1500), 0.74);
    EXPECT_EQ(rendimento_globale_minimo(5, 1500), 0.84);
    EXPECT_NEAR(rendimento_globale_minimo(5, 10), 0.78, 1e-7);
    EXPECT_EQ(rendimento_globale_minimo(0, 0), 0);

    // Methane: 36,000 MJ a year give 2012.76 kg of CO2.
    EXPECT_NEAR(*fattore_emissione_CO2(QLatin1Char('C'), 0, QChar()) * 36000 / 3.6, 2012.76, 1e-6);
    EXPECT_EQ(*fattore_emissione_CO2(QLatin1Char('C'), 7, QChar()), 0);
    EXPECT_EQ(*fattore_emissione_CO2(QLatin1Char('P'), 0, QLatin1Char('E')), 0.433);
    EXPECT_FALSE(fattore_emissione_CO2(QLatin1Char('P'), 0, QLatin1Char('X')));
    EXPECT_EQ(*fattore_emissione_CO2(QLatin1Char('A'), 0, QChar()), 0.531);
}

TEST(Formule, FattoriEsposizione)
{
    const std::vector<std::pair<QString, double>> casi = {
        {QStringLiteral("N "), 1.20}, {QStringLiteral("NE"), 1.20}, {QStringLiteral("E "), 1.15},
        {QStringLiteral("SE"), 1.10}, {QStringLiteral("S "), 1.00}, {QStringLiteral("SO"), 1.05},
        {QStringLiteral("O "), 1.10}, {QStringLiteral("NO"), 1.15}, {QStringLiteral("OZ"), 1.00},
        {QStringLiteral("N"), 1.20},  {QStringLiteral("XY"), 1.00}, {QString(2, QChar(0)), 1.00},
    };
    for (const auto& [codice, f] : casi)
        EXPECT_DOUBLE_EQ(fattore_esposizione(codice), f) << codice.toStdString();
}

TEST(Formule, ElementiRadiatore)
{
    struct Caso {
        double Q, p;
        int elementi;
    };
    const std::vector<Caso> casi = {
        {200, 100, 2}, {300, 100, 3}, {220, 100, 3}, {1, 100, 1}, {0, 100, 1}, {-50, 100, 1},
        {500, 0, 0},   {500, -3, 0},  {float(300.00003), 100, 3}, {1497.0001f, 499, 3}, {301, 100, 4},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(numero_elementi_radiatore(c.Q, c.p), c.elementi) << c.Q << " / " << c.p;
}

TEST(Formule, GiorniRiscaldamento)
{
    // Zone E, 15 October to 15 April.
    const GiorniMesi e = giorni_riscaldamento(10, 15, 4, 15);
    const GiorniMesi attesi{0, 31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31};
    EXPECT_EQ(e, attesi);
    // Zone B, 1 December to 31 March: whole months.
    const GiorniMesi b = giorni_riscaldamento(12, 1, 3, 31);
    EXPECT_EQ(b, (GiorniMesi{0, 31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 0, 31}));
    // Within the year, and within one month.
    EXPECT_EQ(giorni_riscaldamento(2, 10, 3, 5), (GiorniMesi{0, 0, 19, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(giorni_riscaldamento(3, 5, 3, 20)[3], 16);
    // Start and end in one month, the end before the start: round the year.
    const GiorniMesi giro = giorni_riscaldamento(3, 20, 3, 5);
    EXPECT_EQ(giro[3], 31 - 20 + 1 + 5);
    EXPECT_EQ(giro[4], 30);
    EXPECT_EQ(giro[2], 28);
    // No period at all.
    EXPECT_EQ(giorni_riscaldamento(0, 0, 0, 0), GiorniMesi{});
}

TEST(Formule, ValoreMesePeriodo)
{
    Mesi T{};
    for (int m = 1; m <= 12; ++m)
        T[m] = 10 + m; // a distinct value per month
    const GiorniMesi e = giorni_riscaldamento(10, 15, 4, 15);
    EXPECT_NEAR(valore_mese_periodo(10, e, T), T[11] + (T[10] - T[11]) * 46 / 61, 1e-12);
    EXPECT_NEAR(valore_mese_periodo(4, e, T), T[3] + (T[4] - T[3]) * 46 / 61, 1e-12);
    EXPECT_EQ(valore_mese_periodo(1, e, T), T[1]);
    EXPECT_EQ(valore_mese_periodo(6, e, T), 0);
    // A period beginning on 16 December: December takes the starting rule
    // with January, instead of 0 °C.
    const GiorniMesi d = giorni_riscaldamento(12, 16, 3, 31);
    EXPECT_NEAR(valore_mese_periodo(12, d, T), T[1] + (T[12] - T[1]) * (31 - 15 + 31) / 62.0, 1e-12);
    // A period within one month takes the month's value.
    EXPECT_EQ(valore_mese_periodo(3, giorni_riscaldamento(3, 5, 3, 20), T), T[3]);
}

TEST(FunzioniNumeriche, Interpolazione)
{
    EXPECT_EQ(interpola_lineare(5, 1, 5, 1, 3), 5);
    EXPECT_EQ(interpola_lineare(4, 1, 6, 1, 3), -8999999488.0f);
    EXPECT_EQ(interpola_lineare(0, 0, 10, 10, 12), 12);
    EXPECT_FLOAT_EQ(logaritmo_decimale(1000), 3);
    EXPECT_EQ(logaritmo_decimale(0), 0);
    EXPECT_EQ(logaritmo_decimale(-5), 0);
}

TEST(FunzioniNumeriche, PressioneSaturazione)
{
    const std::vector<std::pair<float, int>> casi = {
        {20, 2338}, {12.5f, 1450}, {13, 1497}, {-29.5f, 21}, {29.9f, 401}, {-30, 0}, {30, 0},
        {-40, 0},   {0, 610},      {-0.5f, 586}, {29, 4006},
    };
    for (const auto& [t, p] : casi)
        EXPECT_EQ(pressione_saturazione(t), p) << t;
}

TEST(FunzioniNumeriche, GeometriaPianta)
{
    EXPECT_FLOAT_EQ(AreaTriangolo(0, 0, 4, 0, 0, 3), 6);
    EXPECT_FLOAT_EQ(AreaTriangolo(0, 3, 4, 0, 0, 0), 6);
    const std::vector<std::tuple<float, float, float>> casi = {
        {1, 1, 45}, {-1, -1, 225}, {1, -1, 315}, {-1, 1, 135}, {0, 0, -1}, {0, 2, 90}, {0, -2, 270},
        {3, 0, 0},  {-3, 0, 180},
    };
    for (const auto& [x, y, gradi] : casi)
        EXPECT_NEAR(AngoloSegmento(0, 0, x, y), gradi, 1e-4) << x << "," << y;
}

TEST(Formule, CategoriaResidenziale)
{
    EXPECT_TRUE(categoria_residenziale(Residenziale));
    EXPECT_TRUE(categoria_residenziale(QStringLiteral(" E.1(2)")));
    EXPECT_FALSE(categoria_residenziale(QStringLiteral("E.1(1)")));
    EXPECT_FALSE(categoria_residenziale(QStringLiteral("E.2")));
}

} // namespace CALDAVIA_ID_SORGENTE
