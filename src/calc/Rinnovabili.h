#pragma once
#include "calc/ParametriCalcolo.h"
#include "core/Progetto.h"
// The yield of the project's renewable systems: the heat that the solar
// thermal system gives to domestic hot water (monthly f-chart correlation of
// EN 15316-4-3, method B, as UNI/TS 11300-4 takes it over) and the
// electricity of the photovoltaic system (UNI/TS 11300-4: performance factor
// x peak power x irradiation on the module plane).
#include <QString>
#include <array>
#include <optional>

namespace caldavia {

// ---- Solar thermal ------------------------------------------------------------

// Collector types in the order of their list, and their parameters:
// zero-loss efficiency, loss coefficients a1 (W/(m² K)) and a2 (W/(m² K²)),
// incidence-angle modifier; all 0 for a type outside the list.
const std::array<QString, 4>& TipiCollettoreSolare();
struct ParametriCollettore {
    double eta0 = 0, a1 = 0, a2 = 0, IAM = 0;
};
ParametriCollettore parametri_collettore(int tipo);

// System types in the order of their list, and the coefficients of the
// solar fraction a Y + b X + c Y² + d X² + e Y³ + f X³; all 0 for a type
// outside the list.
const std::array<QString, 2>& TipiSistemaSolare();
struct CoefficientiFrazioneSolare {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};
CoefficientiFrazioneSolare coefficienti_frazione_solare(int tipo);

// The heat, losses and coverage of the solar thermal system month by month
// (Qd_in_st_Mese ... copertura_st_tot) from the hot-water results as they
// stand and Hsol_st_Mese; the renewable share of hot water
// (Percentuale_acs_rinnovabile, %) when there is primary energy for hot water
// to cover (otherwise the share typed by the user stays).
void CalcolaSolareTermico(Progetto& p);

// ---- Photovoltaic ----------------------------------------------------------------

// Module ventilation types in the order of their list and the performance
// factor of each (0 for a type outside the list).
const std::array<QString, 3>& TipiVentilazioneModuli();
double fattore_prestazioni_fotovoltaico(int ventilazione);

// Module technologies of the peak-power choice and their peak-power factor
// Kpv (kW per m² of module); no value for a type outside the list.
const std::array<QString, 6>& TipiModuloFotovoltaico();
std::optional<double> fattore_potenza_picco(int tipoModulo);

// The electricity produced in each month (Eel_fv_Mese, MJ) and its primary
// energy (Ep_fv_Mese: divided by the conversion factor Parametri010).
void CalcolaFotovoltaico(Progetto& p, const ParametriCalcolo& parametri);

} // namespace caldavia
