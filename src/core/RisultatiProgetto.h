#pragma once
// The results of the calculation engine for one project: the monthly and
// seasonal arrays of the whole building, of each zone, room and structure,
// the totals, the indices and the input warnings. Only the calculation writes
// them (esegui_calcoli); a new project starts with every result at 0. The
// registry of calc/RisultatiCalcolo.h lists each of them once.
//
// Conventions: single precision unless the type says otherwise; energies in
// MJ, powers in W, heat transfer coefficients in W/K, heat capacities in
// kJ/K; zone index = slot of ZoneTermiche (1..100), month 1..12, room and
// structure index = slot (1..500), day of the year 1..365; index 0 is never
// written. Two-index arrays are [month][zone], the transmission coefficients
// [zone][component] with the components below.
#include "core/ProgettoModello.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace caldavia {

using ValoriMensili = std::array<float, 13>;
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
using EsitiStruttura = std::array<bool, MaxStrutture + 1>;

struct RisultatiProgetto {
    // Monthly building components (MJ) and the heat pump's monthly COP.
    ValoriMensili Qt_Mese{};   // transmission to the outside
    ValoriMensili Qv_Mese{};   // ventilation
    ValoriMensili Qg_Mese{};   // ground
    ValoriMensili Qu_Mese{};   // unheated spaces
    ValoriMensili Qa_Mese{};   // spaces at constant temperature
    ValoriMensili Ql_Mese{};   // total loss
    ValoriMensili Qi_Mese{};   // internal gains
    ValoriMensili Qs_Mese{};   // solar gains
    ValoriMensili Qut_Mese{};  // useful gains
    ValoriMensili Qh_Mese{};   // net heating need of all zones
    ValoriMensili Qprim_Mese{}; // energy delivered to the heating generator
    ValoriMensili COPMese{};
    // Monthly building sums of the heating chain.
    ValoriMensili Q_primo_H_Mese{};
    ValoriMensili Qd_out_Mese{};
    ValoriMensili Qgn_out_Mese{};
    ValoriMensili Qgn_in_Mese{};

    // Season totals (MJ).
    float Qt_Totale = 0;
    float Qv_Totale = 0;
    float Qg_Totale = 0;
    float Qu_Totale = 0;
    float Qa_Totale = 0;
    float Ql_Totale = 0;
    float Qi_Totale = 0;
    float Qs_Totale = 0;
    float Qut_Totale = 0;
    float Qh_Totale = 0;
    float Qprim_Totale = 0;
    float Qdnr_Totale = 0;     // no calculation sets it

    // Fuel needed for heating and for hot water, in the fuel's unit.
    float FabbisognoCombustibile = 0;
    float FabbisognoCombustibile_acs = 0;


    // ---- Heating season and monthly climate ------------------------------------
    MesiInteri GGme{};                      // heating days of the month
    int16_t NumeroMesiRiscaldamento = 0;
    ValoriMensili temperature_esterne_effettive{};

    // ---- Heat transfer coefficients ---------------------------------------------
    ZonaComponenti H_D{};      // direct to the outside
    ZonaComponenti H_g{};      // to the ground
    ZonaComponenti H_u{};      // through unheated spaces
    ZonaComponenti H_a{};      // to spaces at constant temperature
    ZonaComponenti H_tr_adj{}; // the sum of the four
    ValoriZona H_D_tot{}, H_g_tot{}, H_u_tot{}, H_a_tot{}, H_tr_adj_tot{};
    ValoriZona H_ve_adj{};
    ValoriZona Phi_r{};        // extra heat flow to the sky, W
    ValoriStruttura H_struttura{};
    ZonaStruttura H_zona_struttura{};
    ValoriZona b_tr_znr{}, H_iu_znr{}, H_ue_znr{}; // by unheated zone

    // ---- Dynamic thermal characteristics -----------------------------------------
    ValoriZona C_m{};                       // kJ/K
    ValoriZona capacita_termica_areica{};   // kJ/(m² K)

    // ---- Monthly heating need -----------------------------------------------------
    MeseZona Qh_tr_mese{}, Qh_ve_mese{}, Qh_int_mese{}, Qh_sol_mese{}, Q_H_mese{};
    MeseZona gamma_H_mese{}, eta_H_gn_mese{};
    ValoriZona Qh_tr_tot{}, Qh_ve_tot{}, Qh_int_tot{}, Qh_sol_tot{}, Q_H_tot{};
    ValoriMensili Q_H_edificio_tot_mese{};
    float Q_H_edificio_totale = 0;
    float Phi_H_progetto = 0;               // design heat load of the zones, W

    // Energy chain of the heating plant (the monthly sums Q_primo_H_Mese,
    // Qd_out_Mese, Qgn_out_Mese, Qgn_in_Mese are building results).
    MeseZona Q_primo_H{}, Qd_in{}, Qgn_out{}, Qgn_in{};
    ValoriMensili Qaux_d_Mese{}, Qp_H_Mese{};
    float Q_primo_H_tot = 0, Qd_out_tot = 0, Qgn_out_tot = 0, Qgn_in_tot = 0, Qaux_d_tot = 0,
        Qp_H_tot = 0;

    // ---- Plant efficiencies ---------------------------------------------------------
    ValoriZona rendimento_emissioneMese{};
    MeseZona rendimento_regolazione{}, rendimento_distribuzione{};
    ValoriMensili perdite_rete_mese{};
    ValoriMensili rendimento_generazione_prospetto23{};
    MeseZona rendimento_generazione_92_42{}, rendimento_generazione_B3{};

    // ---- Domestic hot water ------------------------------------------------------------
    ValoriMensili Qh_W_Mese{}, QW_er_Mese{}, QW_d_Mese{}, QW_s_Mese{}, QW_gn_Mese{}, Qp_W_Mese{};
    ValoriMensili Qlrd_W_Mese{}, Qlrs_W_Mese{}, Qlrh_W_Mese{};
    float Qh_W_tot = 0, QW_er_tot = 0, QW_d_tot = 0, QW_s_tot = 0, QW_gn_tot = 0, Qp_W_tot = 0,
        Qlrh_W_tot = 0;
    float carico_termico_acs = 0;  // W
    float volume_accumulo_acs = 0; // l

    // ---- Seasonal plant results -------------------------------------------------------
    float CO2_equivalenti = 0;        // kg per m² (residential) or m³ and year
    float CO2_equivalenti_totale = 0; // kg per year
    float etag = 0, etag_lim = 0;
    float eta100 = 0, eta30 = 0;

    // ---- Summer need ----------------------------------------------------------------------
    float theta_int_C = 0;
    ValoriGiorno temperature_giornaliere{};
    ValoriGiorno apporti_giornalieri{};
    MesiInteri giorni_raffrescamento_mese{};
    int16_t mesi_raffrescamento = 0;
    QDate primo_giorno_raffrescamento;
    QDate ultimo_giorno_raffrescamento;
    ValoriMensili temperature_esterne_raffrescamento{};
    MeseZona Qc_int_mese{}, Qc_sol_mese{}, Qc_tr_mese{}, Qc_ve_mese{};
    MeseZona gamma_C_mese{}, eta_C_ls_mese{}, Q_C_mese{};
    ValoriZona Qc_int_tot{}, Qc_sol_tot{}, Qc_tr_tot{}, Qc_ve_tot{}, Q_C_tot{};
    ValoriMensili Q_C_edificio_mese{};
    float Q_C_edificio_totale = 0;
    float EPe = 0, EPe_lim = 0;

    // ---- Design heat loss per room -------------------------------------------------------
    ValoriLocale HT_ie{}, HV_i{}, HT_ig{}, HT_ij{}, HT_iue{};
    ValoriLocale Qt_risc{}, Qv_risc{}, Qg_risc{}, Qu_risc{}, Qa_risc{}, Ql_risc{}, Q_ripresa{}, Q_risc{};
    std::array<int32_t, MaxLocali + 1> numero_elementi{};
    float Qt_risc_tot = 0, Qv_risc_tot = 0, Qg_risc_tot = 0, Qut_risc_tot = 0, Qa_risc_tot = 0,
        Ql_risc_tot = 0, Q_risc_tot = 0, Q_ripresa_tot = 0;
    float carico_termico_totale = 0; // design load of the plant, W

    // ---- Input checks -----------------------------------------------------------------------
    ListaAvvisi AvvisiFabbisogno{};   // slots 1..NumeroAvvisiFabbisogno
    ListaAvvisi AvvisiDispersioni{};  // slots 1..NumeroAvvisiDispersioni
    int16_t NumeroAvvisiFabbisogno = 0;
    int16_t NumeroAvvisiDispersioni = 0;
    // Why the last run calculated nothing (the site's climate lacks its
    // monthly values); "" when it ran.
    QString CalcoloInterrotto;

    // ---- Indices and limits (filled by the index stage) ------------------------------------
    float ssuv = 0, EPi = 0, EPiInv = 0, Ep_acs = 0, EPgl = 0, EPi_lim = 0, Ep_acs_lim = 0,
        EPiInv_lim = 0;
    ValoriMensili Qp_H_rip_Mese{}, Qp_W_rip{};
    float Qp_H_rip_tot = 0, Qp_W_rip_tot = 0;

    // ---- Class tables of the run: hot water (built in, per m² or m³) and
    // global, index 0..7
    std::array<float, 8> TabellaPrestazioneAcquaCalda{9, 9, 12, 18, 21, 24, 30, 30};
    std::array<float, 8> TabellaPrestazioneGlobale{};

    // ---- Transmittance limits of the structures ----------------------------------------------
    ValoriStruttura TrasmittanzaLimiteStrutture{}; // W/(m² K), 0 when none applies
    EsitiStruttura VerificaTrasmittanzaStrutture{}; // U within its limit

    // ---- Renewables ------------------------------------------------------------------------
    // Irradiation on the plane of the photovoltaic modules and of the solar
    // collectors in the month (MJ/m²) and their sums.
    ValoriMensili Hsol_fv_Mese{}, Hsol_st_Mese{};
    float Hsol_fv_tot = 0, Hsol_st_tot = 0;
    // Solar thermal: heat asked before storage, storage loss, heat asked of the
    // solar system (MJ), the f-chart ratios X and Y, the heat delivered (kWh)
    // and its share of the primary energy for hot water.
    ValoriMensili Qd_in_st_Mese{}, QW_s_st_Mese{}, Qgn_out_st_Mese{}, Xw{}, Yw{}, Qsol_out_st_Mese{},
        copertura_st_Mese{};
    float Qd_in_st_tot = 0, QW_s_st_tot = 0, Qgn_out_st_tot = 0, Qsol_out_st_tot = 0, copertura_st_tot = 0;
    // Photovoltaic: electricity produced and its primary-energy equivalent (MJ).
    ValoriMensili Eel_fv_Mese{}, Ep_fv_Mese{};
    float Eel_fv_tot = 0, Ep_fv_tot = 0;
};

} // namespace caldavia
