#pragma once
// The results store of the calculation engine: module-level fixed arrays and
// totals that only esegui_calcoli writes and that the results window, the
// charts, the report, the project-file writer and the exports read after
// calling it. The building's monthly components and season totals are in
// core/RisultatiEdificio.h; everything else is here.
//
// Conventions: single precision unless the type says otherwise; energies in
// MJ, powers in W, heat transfer coefficients in W/K, heat capacities in
// kJ/K; zone index = slot of ZoneTermiche (1..100), month 1..12, room and
// structure index = slot (1..500), day of the year 1..365; index 0 is never
// written. Two-index arrays are [month][zone], the transmission coefficients
// [zone][component] with the components below.
#include "core/ProgettoModello.h"
#include "core/RisultatiEdificio.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>

namespace caldavia {

// Components of the transmission coefficients H_D, H_g, H_u, H_a, H_tr_adj.
constexpr int CompTrasp = 1;         // glazed structures
constexpr int CompOpachiTerreno = 2; // opaque structures, the ground included
constexpr int CompOpachiZnr = 3;     // never written
constexpr int CompPontiTermici = 4;  // thermal bridges

using MesiInteri = std::array<int16_t, 13>;
using ValoriZona = std::array<float, MaxZone + 1>;
using MeseZona = std::array<std::array<float, MaxZone + 1>, 13>;
using ZonaComponenti = std::array<std::array<float, 5>, MaxZone + 1>;
using ValoriLocale = std::array<float, MaxLocali + 1>;
using ValoriStruttura = std::array<float, MaxStrutture + 1>;
using ZonaStruttura = std::array<std::array<float, MaxStrutture + 1>, MaxZone + 1>;
using ValoriGiorno = std::array<float, 366>;
using ListaAvvisi = std::array<QString, 101>;

// ---- Heating season and monthly climate ------------------------------------
inline MesiInteri GGme{};                      // heating days of the month
// Days of hot-water use of the month: every day of a 365-day year.
inline constexpr MesiInteri GGme_acs{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline int16_t NumeroMesiRiscaldamento = 0;
inline ValoriMensili temperature_esterne_effettive{};

// ---- Heat transfer coefficients ---------------------------------------------
inline ZonaComponenti H_D{};      // direct to the outside
inline ZonaComponenti H_g{};      // to the ground
inline ZonaComponenti H_u{};      // through unheated spaces
inline ZonaComponenti H_a{};      // to spaces at constant temperature
inline ZonaComponenti H_tr_adj{}; // the sum of the four
inline ValoriZona H_D_tot{}, H_g_tot{}, H_u_tot{}, H_a_tot{}, H_tr_adj_tot{};
inline ValoriZona H_ve_adj{};
inline ValoriZona Phi_r{};        // extra heat flow to the sky, W
inline ValoriStruttura H_struttura{};
inline ZonaStruttura H_zona_struttura{};
inline ValoriZona b_tr_znr{}, H_iu_znr{}, H_ue_znr{}; // by unheated zone

// ---- Dynamic thermal characteristics -----------------------------------------
inline ValoriZona C_m{};                       // kJ/K
inline ValoriZona capacita_termica_areica{};   // kJ/(m² K)

// ---- Monthly heating need -----------------------------------------------------
inline MeseZona Qh_tr_mese{}, Qh_ve_mese{}, Qh_int_mese{}, Qh_sol_mese{}, Q_H_mese{};
inline MeseZona gamma_H_mese{}, eta_H_gn_mese{};
inline ValoriZona Qh_tr_tot{}, Qh_ve_tot{}, Qh_int_tot{}, Qh_sol_tot{}, Q_H_tot{};
inline ValoriMensili Q_H_edificio_tot_mese{};
inline float Q_H_edificio_totale = 0;
inline float Phi_H_progetto = 0;               // design heat load of the zones, W

// Energy chain of the heating plant (the monthly sums Q_primo_H_Mese,
// Qd_out_Mese, Qgn_out_Mese, Qgn_in_Mese are building results).
inline MeseZona Q_primo_H{}, Qd_in{}, Qgn_out{}, Qgn_in{};
inline ValoriMensili Qaux_d_Mese{}, Qp_H_Mese{};
inline float Q_primo_H_tot = 0, Qd_out_tot = 0, Qgn_out_tot = 0, Qgn_in_tot = 0, Qaux_d_tot = 0,
             Qp_H_tot = 0;

// ---- Plant efficiencies ---------------------------------------------------------
inline ValoriZona rendimento_emissioneMese{};
inline MeseZona rendimento_regolazione{}, rendimento_distribuzione{};
inline ValoriMensili perdite_rete_mese{};
inline ValoriMensili rendimento_generazione_prospetto23{};
inline MeseZona rendimento_generazione_92_42{}, rendimento_generazione_B3{};

// ---- Domestic hot water ------------------------------------------------------------
inline ValoriMensili Qh_W_Mese{}, QW_er_Mese{}, QW_d_Mese{}, QW_s_Mese{}, QW_gn_Mese{}, Qp_W_Mese{};
inline ValoriMensili Qlrd_W_Mese{}, Qlrs_W_Mese{}, Qlrh_W_Mese{};
inline float Qh_W_tot = 0, QW_er_tot = 0, QW_d_tot = 0, QW_s_tot = 0, QW_gn_tot = 0, Qp_W_tot = 0,
             Qlrh_W_tot = 0;
inline float carico_termico_acs = 0;  // W
inline float volume_accumulo_acs = 0; // l

// ---- Seasonal plant results -------------------------------------------------------
inline float CO2_equivalenti = 0;        // kg per m² (residential) or m³ and year
inline float CO2_equivalenti_totale = 0; // kg per year
inline float etag = 0, etag_lim = 0;
inline float eta100 = 0, eta30 = 0;

// ---- Summer need ----------------------------------------------------------------------
inline float theta_int_C = 0;
inline ValoriGiorno temperature_giornaliere{};
inline ValoriGiorno apporti_giornalieri{};
inline MesiInteri giorni_raffrescamento_mese{};
inline int16_t mesi_raffrescamento = 0;
inline QDate primo_giorno_raffrescamento;
inline QDate ultimo_giorno_raffrescamento;
inline ValoriMensili temperature_esterne_raffrescamento{};
inline MeseZona Qc_int_mese{}, Qc_sol_mese{}, Qc_tr_mese{}, Qc_ve_mese{};
inline MeseZona gamma_C_mese{}, eta_C_ls_mese{}, Q_C_mese{};
inline ValoriZona Qc_int_tot{}, Qc_sol_tot{}, Qc_tr_tot{}, Qc_ve_tot{}, Q_C_tot{};
inline ValoriMensili Q_C_edificio_mese{};
inline float Q_C_edificio_totale = 0;
inline float EPe = 0, EPe_lim = 0;

// ---- Design heat loss per room -------------------------------------------------------
inline ValoriLocale HT_ie{}, HV_i{}, HT_ig{}, HT_ij{}, HT_iue{};
inline ValoriLocale Qt_risc{}, Qv_risc{}, Qg_risc{}, Qu_risc{}, Qa_risc{}, Ql_risc{}, Q_ripresa{}, Q_risc{};
inline std::array<int32_t, MaxLocali + 1> numero_elementi{};
inline float Qt_risc_tot = 0, Qv_risc_tot = 0, Qg_risc_tot = 0, Qut_risc_tot = 0, Qa_risc_tot = 0,
             Ql_risc_tot = 0, Q_risc_tot = 0, Q_ripresa_tot = 0;
inline float carico_termico_totale = 0; // design load of the plant, W

// ---- Input checks -----------------------------------------------------------------------
inline ListaAvvisi AvvisiFabbisogno{};   // slots 1..NumeroAvvisiFabbisogno
inline ListaAvvisi AvvisiDispersioni{};  // slots 1..NumeroAvvisiDispersioni
inline int16_t NumeroAvvisiFabbisogno = 0;
inline int16_t NumeroAvvisiDispersioni = 0;

// ---- Indices and limits (filled by the index stage) ------------------------------------
inline float ssuv = 0, EPi = 0, EPiInv = 0, Ep_acs = 0, EPgl = 0, EPi_lim = 0, Ep_acs_lim = 0,
             EPiInv_lim = 0;
inline ValoriMensili Qp_H_rip_Mese{}, Qp_W_rip{};
inline float Qp_H_rip_tot = 0, Qp_W_rip_tot = 0;

// ---- Transmittance limits of the structures ----------------------------------------------
using EsitiStruttura = std::array<bool, MaxStrutture + 1>;
inline ValoriStruttura TrasmittanzaLimiteStrutture{}; // W/(m² K), 0 when none applies
inline EsitiStruttura VerificaTrasmittanzaStrutture{}; // U within its limit

// ---- Renewables ------------------------------------------------------------------------
// Irradiation on the plane of the photovoltaic modules and of the solar
// collectors in the month (MJ/m²) and their sums.
inline ValoriMensili Hsol_fv_Mese{}, Hsol_st_Mese{};
inline float Hsol_fv_tot = 0, Hsol_st_tot = 0;
// Solar thermal: heat asked before storage, storage loss, heat asked of the
// solar system (MJ), the f-chart ratios X and Y, the heat delivered (kWh)
// and its share of the primary energy for hot water.
inline ValoriMensili Qd_in_st_Mese{}, QW_s_st_Mese{}, Qgn_out_st_Mese{}, Xw{}, Yw{}, Qsol_out_st_Mese{},
    copertura_st_Mese{};
inline float Qd_in_st_tot = 0, QW_s_st_tot = 0, Qgn_out_st_tot = 0, Qsol_out_st_tot = 0, copertura_st_tot = 0;
// Photovoltaic: electricity produced and its primary-energy equivalent (MJ).
inline ValoriMensili Eel_fv_Mese{}, Ep_fv_Mese{};
inline float Eel_fv_tot = 0, Ep_fv_tot = 0;

// Every result above and in core/RisultatiEdificio.h to 0 (dates to the
// null date, warning texts emptied).
void azzera_risultati();

// The results as JSON: building values by name; per zone in use
// ("ZonaTermica"), per unheated zone in use ("ZonaNonRiscaldata"), per room
// in use ("Locale") and per structure in use ("StrutturaEdilizia") a list of
// objects with "slot" and the arrays by name; monthly values as lists of
// months 1..12, the components as objects ("trasp", "opachi_terreno",
// "opachi_znr", "ponti_termici"); the warnings as lists of texts; the class
// letters of the indices ("ClassePrestazioneEnergetica", "...ACS",
// "...Globale") and the four class tables as lists of their eight limits.
QJsonObject RisultatiInJson();

} // namespace caldavia
