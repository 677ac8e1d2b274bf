// Solar irradiation on tilted planes, solar thermal and photovoltaic yield.
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "calc/Irraggiamento.h"
#include "calc/Rinnovabili.h"
#include "progetto_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

constexpr double Rad = std::numbers::pi / 180;

using Solare = ::testing::Test;

TEST_F(Solare, DeclinazioniEAngoliDelTramonto)
{
    // Entry 0 is a filler, so months index the array directly from 1 to 12.
    const float attese[13] = {0,     -20.92f, -12.95f, -2.42f,  9.41f,   18.79f, 23.09f,
                              21.18f, 13.45f,  2.22f,   -9.60f, -18.91f, -23.05f};
    for (int m = 1; m <= 12; ++m)
        EXPECT_FLOAT_EQ(DeclinazioneMese()[size_t(m)], attese[m]) << m;
    struct Caso {
        float latitudine;
        int mese;
        float atteso;
    };
    // Fractional latitudes are interpolated between whole degrees: 46.5° in June is the mean of
    // 116.19 and 117.20, and 40.25° in April is 98.00 + 0.25 x 0.29 = 98.0725. Outside 0 to 90°
    // the result is 0, which the functions below treat as no day.
    const std::vector<Caso> casi = {
        {37, 1, 73.26f},  {45, 1, 67.53f},   {47, 6, 117.20f},     {46.5f, 6, (116.19f + 117.20f) / 2},
        {36, 12, 71.30f}, {0, 3, 88.18f},    {60, 9, 92.38f},      {40.25f, 4, 98.00f + 0.25f * 0.29f},
        {-1, 1, 0},       {90.5f, 1, 0},
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(omega_s_mese(c.latitudine, c.mese), c.atteso, 1e-4) << c.latitudine << " " << c.mese;
}

// Rb of a south-facing plane (Liu and Jordan): the hours from sunrise to
// sunset on the plane, omega' = min(omega_s, arccos(-tan(phi - b) tan d)).
double rb_sud(double phi, double b, int mese)
{
    // Declination and sunset angle come from the code under test, so this checks the ratio built
    // on them and not the tables themselves.
    const double d = DeclinazioneMese()[size_t(mese)] * Rad, ws = omega_s_mese(float(phi), mese) * Rad;
    // For 45° N and a tilt of 30° in January the arccosine gives 84.12°, and the horizontal sunset
    // at 67.53° is the smaller and wins.
    const double wp = std::min(ws, std::acos(-std::tan((phi - b) * Rad) * std::tan(d)));
    return (std::cos((phi - b) * Rad) * std::cos(d) * std::sin(wp) + wp * std::sin((phi - b) * Rad) * std::sin(d)) /
           (std::cos(phi * Rad) * std::cos(d) * std::sin(ws) + ws * std::sin(phi * Rad) * std::sin(d));
}

// Rb of any plane by numerical integration of the beam on the plane while
// the sun faces it, over the day of the horizontal.
double rb_numerico(double phi, double b, double g, int mese)
{
    const double d = DeclinazioneMese()[size_t(mese)] * Rad, ws = omega_s_mese(float(phi), mese) * Rad;
    const double p = phi * Rad;
    b *= Rad;
    g *= Rad;
    const int n = 200000;
    double N = 0, J = 0;
    for (int k = 0; k < n; ++k) {
        // Midpoint rule: each sample sits in the middle of its step, from -ws to ws. The step
        // width is the same in both sums and cancels in N / J.
        const double w = -ws + (k + 0.5) * 2 * ws / n;
        // Cosine of the angle between the sun and the normal of the plane. g is 0 to the south;
        // the last term makes a positive g favour the afternoon, so 90 is west and -90 east.
        const double cosInc = std::sin(d) * std::sin(p) * std::cos(b) -
                              std::sin(d) * std::cos(p) * std::sin(b) * std::cos(g) +
                              std::cos(d) * std::cos(p) * std::cos(b) * std::cos(w) +
                              std::cos(d) * std::sin(p) * std::sin(b) * std::cos(g) * std::cos(w) +
                              std::cos(d) * std::sin(b) * std::sin(g) * std::sin(w);
        // Hours with the sun behind the plane count as 0 and are not subtracted. This also handles
        // a plane lit in two separate spells, where one start and one end would not do.
        N += std::max(0.0, cosInc);
        J += std::sin(d) * std::sin(p) + std::cos(d) * std::cos(p) * std::cos(w);
    }
    return N / J;
}

TEST_F(Solare, RapportoDellaRadiazioneDiretta)
{
    // South, 30°, 45° N. January: the plane sees the sun from -84.12°, before
    // sunrise, so the day starts at -omega_s = -67.53° (2.317; from -84.12°
    // it would be 2.377). June: the sun leaves the plane at 96.56°, before
    // sunset at 115.23° (0.919; integrating on to sunset it would be 0.899).
    struct Caso {
        // inizio and fine are hour angles in degrees, negative before noon.
        int mese;
        double Rb, inizio, fine;
    };
    const std::vector<Caso> casi = {{1, 2.317468, -67.53, 67.53},
                                    {6, 0.919440, -96.5595, 96.5595},
                                    {12, 2.502457, -64.82, 64.82},
                                    {3, 1.435153, -87.58, 87.58}};
    for (const Caso& c : casi) {
        const auto r = rapporto_diretta(45, 30, 0, c.mese);
        ASSERT_TRUE(r) << c.mese;
        // Rb is compared with a fixed number and then with the closed formula, so a change in the
        // shared tables cannot pass by moving both sides together.
        EXPECT_NEAR(r->Rb, c.Rb, 2e-5) << c.mese;
        EXPECT_NEAR(r->Rb, rb_sud(45, 30, c.mese), 1e-5) << c.mese;
        EXPECT_NEAR(r->inizio, c.inizio, 1e-3) << c.mese;
        EXPECT_NEAR(r->fine, c.fine, 1e-3) << c.mese;
    }
    // Horizontal: the day of the horizontal, Rb 1.
    for (int m : {1, 6}) {
        // The azimuth of 37 is arbitrary: with a tilt of 0 it must have no effect.
        const auto r = rapporto_diretta(45, 0, 37, m);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->Rb, 1, 1e-5);
        EXPECT_NEAR(r->inizio, -omega_s_mese(45, m), 0.01);
    }
    // Any azimuth, against the integral worked out step by step: east and
    // west, a north wall in summer (sun in the morning and in the evening
    // only), a plane facing away from the winter sun.
    struct Piano {
        float phi, b, g;
        int mese;
    };
    for (const Piano& p : std::vector<Piano>{{45, 90, 90, 6},
                                             {45, 90, -90, 1},
                                             {41, 60, 45, 3},
                                             {38, 90, 180, 6},
                                             {46, 75, 160, 12},
                                             {42, 20, -120, 9}}) {
        const auto r = rapporto_diretta(p.phi, p.b, p.g, p.mese);
        ASSERT_TRUE(r);
        // The fine steps of rb_numerico are needed for this tolerance; fewer of them would bring
        // its own error into the comparison.
        EXPECT_NEAR(r->Rb, rb_numerico(p.phi, p.b, p.g, p.mese), 1e-6)
            << p.phi << " " << p.b << " " << p.g << " " << p.mese;
    }
    EXPECT_FALSE(rapporto_diretta(95, 30, 0, 1)); // no day on the horizontal
}

TEST_F(Solare, IrraggiamentoSulPiano)
{
    // Daily values: in January the beam is 4 and the diffuse part 2, so the total is 6 and the
    // diffuse fraction fd is 2 / 6.
    Mesi Hb{}, Hd{};
    for (int m = 1; m <= 12; ++m) {
        Hb[size_t(m)] = 3 + m;
        Hd[size_t(m)] = 2;
    }
    // With no radiation in July fd would be 0 / 0; the month must come out as 0 and not as NaN,
    // which would also spoil the yearly total.
    Hb[7] = Hd[7] = 0;
    // Horizontal: days x (Hb + Hd), whatever the ground.
    const IrraggiamentoPiano o = irraggiamento_piano_inclinato(45, 0, 0, 0, Hb, Hd);
    EXPECT_NEAR(o.H[1], 31 * 6.0, 1e-3);
    EXPECT_NEAR(o.H[7], 0, 1e-12);
    // South 30°, grass (0.26): R = (1 + cos b)/2 fd + (1 - fd) Rb + (1 - cos b)/2 rho.
    const IrraggiamentoPiano s = irraggiamento_piano_inclinato(45, 30, 0, 10, Hb, Hd);
    const double cb = std::cos(30 * Rad);
    // In numbers: 0.3110 diffuse + 1.5450 beam + 0.0174 from the ground = 1.8734, so January gives
    // 31 x 1.8734 x 6 = about 348.5.
    const double R1 = (1 + cb) / 2 * (2 / 6.0) + (4 / 6.0) * rb_sud(45, 30, 1) + (1 - cb) / 2 * 0.26;
    EXPECT_NEAR(s.H[1], 31 * R1 * 6, 1e-4);
    EXPECT_NEAR(s.Rb[1], rb_sud(45, 30, 1), 1e-9);
    double somma = 0;
    for (int m = 1; m <= 12; ++m)
        somma += s.H[size_t(m)];
    EXPECT_NEAR(s.totale, somma, 1e-9);
    // A ground type outside the list reflects 0.20.
    const IrraggiamentoPiano x = irraggiamento_piano_inclinato(45, 30, 0, 99, Hb, Hd);
    // The sky and beam terms are equal in both results and cancel, leaving the ground term alone:
    // about -0.75.
    EXPECT_NEAR(x.H[1] - s.H[1], 31 * (1 - cb) / 2 * (0.20 - 0.26) * 6, 1e-4);
    // No day on the horizontal: the beam counts nothing.
    const IrraggiamentoPiano n = irraggiamento_piano_inclinato(-5, 30, 0, 10, Hb, Hd);
    // The diffuse part and the light reflected by the ground remain; the ground still reflects the
    // full 6, beam included. The sum is about 61.1.
    EXPECT_NEAR(n.H[1], 31 * ((1 + cb) / 2 * 2 + (1 - cb) / 2 * 0.26 * 6), 1e-4);
}

class Rinnovabili : public ProvaCalcolo {
protected:
    // The base fixture runs first, since the climate values written here must replace whatever it
    // sets. The tests read them back through documento_.Aperto(), so both names have to reach the
    // same project.
    void SetUp() override
    {
        ProvaCalcolo::SetUp();
        ProgettoCorrente().DatiGenerali.DatiClimatici.latitudine = 45;
        for (int m = 1; m <= 12; ++m) {
            ProgettoCorrente().DatiGenerali.DatiClimatici.irraggiamenti[size_t(m)][1] = 5;
            ProgettoCorrente().DatiGenerali.DatiClimatici.irraggiamenti[size_t(m)][2] = 3;
            ProgettoCorrente().DatiGenerali.DatiClimatici.temperature_esterne[size_t(m)] = TemperatureSito[m];
        }
    }
};

TEST_F(Rinnovabili, OgniPianoIlSuoRisultato)
{
    documento_.Aperto().DatiGenerali.rinnovabili_fv_inclinazione = 30;
    documento_.Aperto().DatiGenerali.rinnovabili_st_inclinazione = 45;
    CalcolaIrraggiamentoSolareTermico(documento_.Aperto());
    // A copy taken before the second calculation, so that a photovoltaic run writing into the
    // solar thermal results would be noticed.
    const ValoriMensili st = documento_.Aperto().Hsol_st_Mese;
    CalcolaIrraggiamentoFotovoltaico(documento_.Aperto());
    EXPECT_EQ(documento_.Aperto().Hsol_st_Mese, st);
    EXPECT_NE(documento_.Aperto().Hsol_fv_Mese, st);
    EXPECT_GT(documento_.Aperto().Hsol_fv_tot, 0);
}

TEST_F(Rinnovabili, Fotovoltaico)
{
    TipoDatiGenerali& g = documento_.Aperto().DatiGenerali;
    g.rinnovabili_fv_Kpv = 0.15f;
    g.rinnovabili_fv_sup_tot = 20; // 3 kWp
    g.rinnovabili_fv_tipo_ventilazione = 0;
    // The irradiation is written by hand and CalcolaFotovoltaico takes it as it stands, so May is
    // the only month with a yield.
    documento_.Aperto().Hsol_fv_Mese.fill(0);
    documento_.Aperto().Hsol_fv_Mese[5] = 500;
    Impostazioni().Parametri010 = 0.36f;
    CalcolaFotovoltaico(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()));
    // Ventilation type 0 gives a factor of 0.70: 0.70 x 3 kWp x 500 = 1050. Primary energy is this
    // divided by Parametri010, 1050 / 0.36 = 2916.7.
    EXPECT_NEAR(documento_.Aperto().Eel_fv_Mese[5], 0.70 * 3 * 500, 1e-3);
    EXPECT_NEAR(documento_.Aperto().Eel_fv_tot, 1050, 1e-3);
    EXPECT_NEAR(documento_.Aperto().Ep_fv_tot, 1050 / 0.36, 1e-2);
    Impostazioni().Parametri010 = 0;
    // The parameters are derived from the settings again for each call. A divisor of 0 gives a
    // primary energy of 0 and leaves the electricity as it was.
    CalcolaFotovoltaico(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()));
    EXPECT_NEAR(documento_.Aperto().Eel_fv_tot, 1050, 1e-3);
    EXPECT_EQ(documento_.Aperto().Ep_fv_tot, 0);
    // A ventilation type without a factor yields nothing, rather than falling back on another
    // type's factor.
    g.rinnovabili_fv_tipo_ventilazione = 3;
    CalcolaFotovoltaico(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()));
    EXPECT_EQ(documento_.Aperto().Eel_fv_tot, 0);
    EXPECT_DOUBLE_EQ(*fattore_potenza_picco(1), 0.13);
    EXPECT_FALSE(fattore_potenza_picco(6));
    EXPECT_EQ(TipiModuloFotovoltaico()[1], QStringLiteral("Silicio multi cristallino"));
}

// January of a 4 m² glazed flat-plate system with 150 l of solar storage.
class SolareTermico : public Rinnovabili {
protected:
    void SetUp() override
    {
        Rinnovabili::SetUp();
        TipoDatiGenerali& g = ProgettoCorrente().DatiGenerali;
        g.rinnovabili_st_sup_tot = 4;
        g.rinnovabili_st_V_nom = 300;
        // Half of the nominal 300 l is kept for the back-up heater, which leaves the 150 l of
        // solar storage.
        g.rinnovabili_st_f_aux = 0.5f;
        g.rinnovabili_st_temp_accumulo = 50;
        g.rinnovabili_st_temp_accumulo_locali = 20;
        g.rinnovabili_st_coeff_accumulo = 2;
        g.rinnovabili_st_tipo_collettore = 2;
        g.rinnovabili_st_tipo_sistema = 0;
        // The months are cleared first so that January alone carries load and sun, and the yearly
        // figures can be checked against one month.
        ProgettoCorrente().Hsol_st_Mese.fill(0);
        ProgettoCorrente().Hsol_st_Mese[1] = 300;
        ProgettoCorrente().Qh_W_Mese.fill(0);
        ProgettoCorrente().QW_er_Mese.fill(0);
        ProgettoCorrente().QW_d_Mese.fill(0);
        ProgettoCorrente().Qp_W_Mese.fill(0);
        ProgettoCorrente().Qh_W_Mese[1] = 1000;
        ProgettoCorrente().QW_er_Mese[1] = 50;
        ProgettoCorrente().QW_d_Mese[1] = 100;
        ProgettoCorrente().Qp_W_Mese[1] = 2000;
        // The yearly total is a separate input and is not summed from the months here, so it has
        // to be kept equal to January's value.
        ProgettoCorrente().Qp_W_tot = 2000;
    }
};

TEST_F(SolareTermico, MeseCalcolatoAMano)
{
    // A starting value different from the result, which shows that the calculation replaces the
    // typed share.
    documento_.Aperto().Percentuale_acs_rinnovabile = 12;
    CalcolaSolareTermico(documento_.Aperto());
    // Storage loss 744 h x 30 K x 2 W/K = 160.704 MJ; load 1310.704 MJ.
    EXPECT_NEAR(documento_.Aperto().QW_s_st_Mese[1], 160.704, 1e-3);
    // The load is 1000 + 50 + 100 MJ plus the storage loss of 160.704 MJ.
    EXPECT_NEAR(documento_.Aperto().Qgn_out_st_Mese[1], 1310.704, 1e-3);
    // Uloop = 3.5 + 40 x 0.015 + 7/4; f_st = 2^0.25; delta T = 116.7 - 2.32 x 1.7.
    EXPECT_NEAR(documento_.Aperto().Xw[1], 5.129486, 1e-5);
    // Y with the month's irradiation in Wh/m²: 300 MJ/m² = 83333 Wh/m².
    EXPECT_NEAR(documento_.Aperto().Yw[1], 0.5370183, 1e-6);
    // The output is in kWh while the load is in MJ: 1310.704 / 3.6 = 364.08 kWh, of which X and Y
    // give a fraction of about 0.1992.
    EXPECT_NEAR(documento_.Aperto().Qsol_out_st_Mese[1], 72.52950, 1e-3);
    // Coverage: kWh x 3.6 against MJ of primary energy.
    EXPECT_NEAR(documento_.Aperto().copertura_st_Mese[1], 0.1305531, 1e-6);
    EXPECT_NEAR(documento_.Aperto().copertura_st_tot, 0.1305531, 1e-6);
    EXPECT_NEAR(documento_.Aperto().Percentuale_acs_rinnovabile, 13.05531, 1e-4);
    // Other months: the storage loss alone is the load; without sun the
    // correlation falls below 0 and the system gives nothing.
    EXPECT_NEAR(documento_.Aperto().Qgn_out_st_Mese[2], 672 * 0.216, 1e-3);
    EXPECT_EQ(documento_.Aperto().Yw[2], 0);
    EXPECT_GT(documento_.Aperto().Xw[2], 0);
    EXPECT_EQ(documento_.Aperto().Qsol_out_st_Mese[2], 0);
}

TEST_F(SolareTermico, CasiLimite)
{
    // The lambdas capture nothing, so they convert to plain function pointers. prepara changes one
    // thing in the January system and verifica reads the results after the calculation.
    struct Caso {
        const char* nome;
        void (*prepara)(Progetto&);
        void (*verifica)(const Progetto&);
    };
    // Each entry pushes one input past a limit. With no volume left for the sun the storage factor
    // is fixed at 0.25 in place of 2^0.25 = 1.189207, so X is 1.0783. At 60° outside the
    // temperature difference is 116.7 - 2.32 x 60 = -22.5, and X is held at 0.
    const std::vector<Caso> casi = {
        {"no hot-water primary energy: the typed share stays",
         [](Progetto& p) {
             p.Qp_W_Mese.fill(0);
             p.Qp_W_tot = 0;
         },
         [](const Progetto& p) {
             EXPECT_EQ(p.copertura_st_tot, 0);
             // Coverage divides by the primary energy, so without any there is no new share to
             // store, although the collectors still deliver heat.
             EXPECT_EQ(p.Percentuale_acs_rinnovabile, 12);
             EXPECT_GT(p.Qsol_out_st_Mese[1], 0);
         }},
        {"no collector", [](Progetto& p) { p.DatiGenerali.rinnovabili_st_sup_tot = 0; },
         [](const Progetto& p) {
             EXPECT_EQ(p.Xw[1], 0);
             EXPECT_EQ(p.Yw[1], 0);
             EXPECT_EQ(p.Qsol_out_st_tot, 0);
         }},
        {"negative area counts as none", [](Progetto& p) { p.DatiGenerali.rinnovabili_st_sup_tot = -0.0001f; },
         [](const Progetto& p) { EXPECT_EQ(p.Qsol_out_st_tot, 0); }},
        {"storage all for the back-up: f_st 0.25", [](Progetto& p) { p.DatiGenerali.rinnovabili_st_f_aux = 1; },
         [](const Progetto& p) { EXPECT_NEAR(p.Xw[1], 5.129486 / 1.189207 * 0.25, 1e-5); }},
        {"unknown collector: Y = 0, no heat",
         [](Progetto& p) { p.DatiGenerali.rinnovabili_st_tipo_collettore = 4; },
         [](const Progetto& p) {
             EXPECT_EQ(p.Yw[1], 0);
             EXPECT_EQ(p.Qsol_out_st_tot, 0);
         }},
        {"much sun on a small load: all of it",
         [](Progetto& p) {
             p.Hsol_st_Mese[1] = 3000;
             p.DatiGenerali.rinnovabili_st_sup_tot = 40;
         },
         [](const Progetto& p) {
             // The fraction of the load stops at 1: the heat delivered equals the load, converted
             // from MJ to kWh.
             EXPECT_NEAR(p.Qsol_out_st_Mese[1], p.Qgn_out_st_Mese[1] / 3.6, 1e-3);
         }},
        {"unknown system: no heat", [](Progetto& p) { p.DatiGenerali.rinnovabili_st_tipo_sistema = 2; },
         [](const Progetto& p) { EXPECT_EQ(p.Qsol_out_st_tot, 0); }},
        {"hot outside: X not below 0",
         [](Progetto& p) { p.DatiGenerali.DatiClimatici.temperature_esterne[1] = 60; },
         [](const Progetto& p) { EXPECT_EQ(p.Xw[1], 0); }},
        {"X at most 18", [](Progetto& p) { p.DatiGenerali.rinnovabili_st_sup_tot = 400; },
         [](const Progetto& p) { EXPECT_EQ(p.Xw[1], 18); }},
    };
    // Bound once, before the calls to SetUp below, so SetUp has to refill the open project in
    // place and not replace it.
    Progetto& p = documento_.Aperto();
    for (const Caso& c : casi) {
        // Run again for each case because the previous one altered the project; without it the
        // changes would pile up. The share of 12 is set afterwards for the same reason.
        SetUp();
        p.Percentuale_acs_rinnovabile = 12;
        c.prepara(p);
        CalcolaSolareTermico(p);
        SCOPED_TRACE(c.nome);
        c.verifica(p);
    }
}

TEST_F(Rinnovabili, QuotaRinnovabileStabileTraUnCalcoloEIlSuccessivo)
{
    CostruisciProgettoProva();
    // The services must be registered before esegui_calcoli, which receives them from
    // ServiziCalcolo().
    RegistraServiziCalcolo(Servizi());
    Impostazioni().Parametri010 = 0.36f;
    AggiungiSolareTermico();
    TipoDatiGenerali& g = documento_.Aperto().DatiGenerali;
    g.rinnovabili_fotovoltaico = 1;
    g.rinnovabili_fv_Kpv = 0.15f;
    g.rinnovabili_fv_sup_tot = 20;
    g.rinnovabili_fv_inclinazione = 30;
    g.rinnovabili_fv_tipo_ventilazione = 1;
    // The first run starts from a share of 0 and the second from the computed one. The share
    // lowers the hot-water demand and the demand enters the solar load, so a calculation that
    // simply carried on from the stored share would drift from run to run.
    documento_.Aperto().Percentuale_acs_rinnovabile = 0;
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const float prima = documento_.Aperto().Percentuale_acs_rinnovabile;
    ASSERT_GT(prima, 0);
    EXPECT_GT(documento_.Aperto().Eel_fv_tot, 0);
    // The last hot-water pass applies the share just computed.
    EXPECT_NEAR(documento_.Aperto().Qh_W_tot, fabbisogno_acqua_calda(365, 200, prima, 25), 1e-2);
    // Taken before the second run, which overwrites the results in the project.
    const QJsonObject risultati = RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()));
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    // Exact equality: even a small drift would change the results each time the user recalculates
    // an unchanged project.
    EXPECT_EQ(documento_.Aperto().Percentuale_acs_rinnovabile, prima);
    EXPECT_EQ(RisultatiInJson(documento_.Aperto(), ParametriCalcoloDa(Impostazioni()))
                  .value(QStringLiteral("Qsol_out_st_tot")),
              risultati.value(QStringLiteral("Qsol_out_st_tot")));
}

} // namespace CALDAVIA_ID_SORGENTE
