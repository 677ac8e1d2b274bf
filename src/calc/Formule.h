#pragma once
// The formulas of the calculation engine that work on plain numbers: the
// stages read the model and the results store and call these, so each can be
// checked against the standards' worked numbers on its own. Values are double;
// the stages store them in single precision.
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace caldavia {

using Mesi = std::array<double, 13>;     // months 1..12, index 0 unused
using GiorniMesi = std::array<int, 13>;  // days per month 1..12

// Days of the months of a 365-day year (February 28): 31, 28, 31, ...
const GiorniMesi& giorni_mese_anno();

// ---- Heating season (D.P.R. 412/93) ----------------------------------------

// Heating days of each month for a period from giornoInizio/meseInizio to
// giornoFine/meseFine (both included; the period may span the new year).
GiorniMesi giorni_riscaldamento(int meseInizio, int giornoInizio, int meseFine, int giornoFine);

// The value of a monthly quantity v (outdoor temperature, irradiation) over
// the days gg(m) of month m that fall in a period (heating or cooling): v(m)
// for a whole month; for the month in which the period ends, the line through
// (-gg(m-1), v(m-1)) and (N(m), v(m)) at gg(m); for the month in which it
// begins, the line through (-N(m+1), v(m+1)) and (N(m), v(m)) at N(m) - 15;
// v(m) for a period within one month; 0 for a month outside the period.
double valore_mese_periodo(int m, const GiorniMesi& gg, const Mesi& v);

// ---- Monthly balance (UNI/TS 11300-1, UNI EN ISO 13790) -------------------

// Internal heat flow in W of a zone of useful floor area Af (m²) by building
// category; no value for a text outside the categories.
std::optional<double> flusso_apporti_interni(const QString& categoria, double Af);

struct BilancioMese {
    double gamma = 0;  // gains / losses
    double eta = 0;    // gain utilisation factor
    double Q = 0;      // net need, MJ
};
// The month of a zone with losses L and gains G (MJ), internal heat capacity
// Cm (kJ/K) and heat transfer coefficient H = Htr + Hve (W/K). A month without
// net losses (L <= 0) needs nothing.
BilancioMese bilancio_riscaldamento(double L, double G, double Cm, double H);
// eta = (1 - gamma^a) / (1 - gamma^(a+1)), a / (a + 1) at gamma = 1, 1 for
// gamma <= 0; within 0..1.
double fattore_utilizzazione_apporti(double gamma, double a);
// Loss utilisation factor of cooling: (1 - gamma^-a) / (1 - gamma^-(a+1)),
// a / (a + 1) at gamma = 1, 1 for gamma <= 0; within 0..1.
double fattore_utilizzazione_dispersioni(double gamma, double a);

// ---- Heat transfer coefficients --------------------------------------------

// Transmittance of a window with its closure for the monthly balance:
// 0.4 U + 0.6 / (1/U + R).
double trasmittanza_con_chiusura(double U, double Rchiusura);
// Extra heat flow to the sky, W: F Rse A U 4.5 11, F = 1 horizontal, 0.5 vertical.
double extraflusso_cielo(bool orizzontale, double Rse, double A, double U);

// A layer for the periodic heat-transfer matrix (UNI EN ISO 13786).
struct StratoTermico {
    double spessore = 0;      // m
    double conducibilita = 0; // W/(m K); 0 when the layer is given by its conductance
    double conduttanza = 0;   // W/(m² K)
    double densita = 0;       // kg/m³
    double calore_specifico = 0; // kJ/(kg K)
};
// Internal areal heat capacity kappa1 (kJ/(m² K)) for a period of one day:
// T/(2 pi) |(Z11 - 1) / Z12| of Z = Zse Zn ... Z1 Zsi, layer 1 at the inner
// surface. A layer without heat capacity counts as its thermal resistance.
double capacita_areica_interna(const std::vector<StratoTermico>& strati, double Rsi, double Rse);

// ---- Plant efficiencies (UNI/TS 11300-2) ------------------------------------

// Emission efficiency from prospetti 17 and 18: caricoW_m3 the mean load per
// volume, tipoAltezza 0 (up to 4 m) .. 3, terminale the row, tipoParete and
// mandataMax65 the corrections of rooms up to 4 m.
double rendimento_emissione_prospetto(double caricoW_m3, int tipoAltezza, int terminale, int tipoParete,
                                      int mandataMax65);
// Regulation efficiency for the zone's etac (a prospetto 20 value, or -1, -2,
// -3 for the "Solo Climatica" formulas), within 0..1.
double rendimento_regolazione_mese(double etac, double eta, double gamma);

// Ambient temperature of a pipe by its location code; no value for an unknown
// code. thetaE the month's outdoor, thetaI the zone's indoor temperature.
std::optional<double> temperatura_ambiente_tubazione(int tipo, int tipoLocale, double thetaE, double thetaI);
// Fixed mean fluid temperature of codes 0..4 (52, 46, 38, 27, 70 °C); no
// value for 5 ("Determinazione analitica"); 0 for any other code.
std::optional<double> temperatura_fluido_fissa(int tipo);
// Heat lost by a pipe in giorni heating days, MJ.
double perdita_tubazione(double giorni, double psi, double lunghezza, double thetaM, double thetaA);

// Prospetto 23 generation efficiency (fraction, within 0..1). r = Pn / design
// load (0 when unknown: no F1 correction); F2..F6 the flags, F7 the return
// temperature choice 0..3; rend the typed efficiency of type 9.
double rendimento_prospetto23(int tipo, double r, int F2, int F3, int F4, int F5, int F6, int F7,
                                          double rend);

// ---- Domestic hot water -----------------------------------------------------

// Energy need for hot water, MJ: giorni x litres per day x (100 - %)/100 x
// 1162 x deltaT / 10^6 x 3.6, never negative.
double fabbisogno_acqua_calda(double giorni, double litriGiorno, double percentualeRinnovabile, double deltaT);
// Generation efficiency of the hot-water appliance (code 0..8).
double rendimento_generazione_acs(int apparecchio, double parametro010);
struct PreparatoreAcs {
    double volume = 0; // l
    double carico = 0; // W
};
// Heater sizing: Q the peak demand (l/h), dp the peak (h), Pr the preheating
// time (h), Tf, Tm, Tc cold, delivery and storage temperatures.
PreparatoreAcs dimensiona_preparatore_acs(double Q, double dp, double Pr, double Tf, double Tm, double Tc);

// ---- Seasonal results -------------------------------------------------------

// Monthly COP of a heat pump at the month's outdoor temperature.
double cop_mensile(double COP, double TestNom, double thetaE, bool sorgenteAcqua);
// Minimum useful efficiencies at 100 % and 30 % load (D.Lgs. 192/05) of a
// generator of power P kW ("C" combustion, "P" heat pump); 0 otherwise.
struct RendimentiMinimi {
    double eta100 = 0;
    double eta30 = 0;
};
RendimentiMinimi rendimenti_minimi_generatore(QChar tipog, double P);
// Legal minimum of the global seasonal efficiency for a generator of P kW.
double rendimento_globale_minimo(int ambito, double P);
// kg of CO2 per kWh of the plant; no value when the kind leaves it unset.
std::optional<double> fattore_emissione_CO2(QChar tipog, int combustibile, QChar tipoPompa);

// ---- Design heat loss of rooms (UNI EN 12831) -------------------------------

// Exposure factor of an exposure code ("N ", "NE", ...), 1 for any other.
double fattore_esposizione(const QString& esposizione);
// Radiator elements covering Q (W) with elements of p (W): the ceiling of
// Q / p, at least 1; 0 when p is not positive.
int numero_elementi_radiatore(double Q, double p);

// ---- Shared ------------------------------------------------------------------

// The building categories of D.P.R. 412/93 in the order of the project's
// category list: 0 "E.1(1) collegi, case di pena, conventi e caserme",
// 1 "E.1(1) esclusi collegi, case di pena, conventi e caserme", 2 "E.1(2)",
// 3 "E.1(3)", 4 "E.2", ... 14 "E.8".
const std::array<QString, 15>& CategorieEdificio();
// The position of a category text (blanks around it ignored) in that list,
// -1 for a text that is none of them.
int posizione_categoria(const QString& categoria);
// True for the residential buildings of the legal limits (class E.1 without
// colleges, prisons, convents and barracks): positions 1, 2 and 3 of the list.
bool categoria_residenziale(const QString& categoria);

} // namespace caldavia
