/*
 * Holds the table that ties each calculation result's name to its member of RisultatiProgetto, its
 * group of slots and its places in the project file, with the functions that read the table. An
 * entry stores a pointer to member, so one walk can compare, list or export results of different
 * types: the visiting code picks the handling from the member's type. RisultatiInJson puts the
 * building's values directly in the object and calls perSlot for zones, unheated zones, rooms and
 * structures. Everything works on the values the Progetto holds at that moment, so the calculation
 * has to run before the export.
 */
#include "calc/RisultatiCalcolo.h"
#include "core/ProgettoJson.h"

#include "calc/IndiciPrestazione.h"
#include "calc/TabelleLegge.h"

#include <QJsonArray>
#include <charconv>
#include <optional>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace caldavia {

namespace {

using G = GruppoRisultato;
using S = SezioneRisultati;
using R = RisultatiProgetto;

// The class letters of the three indices, as the file writes them.
QString ClasseRiscaldamento(const Progetto& p, const ParametriCalcolo& parametri)
{
    // The letter is derived from the stored EPi at each call and kept nowhere, so it follows the
    // index: after a reset it is the class of EPi = 0 until the calculation runs again.
    return classe_prestazione_riscaldamento(p, p.EPi, parametri);
}
// The unnamed parameter is not needed for this index, but the signature has to match TestoDelFile
// for the function's address to go into the registry.
QString ClasseAcs(const Progetto& p, const ParametriCalcolo&) { return classe_prestazione_acs(p, p.Ep_acs); }
// Takes the stored EPgl, so the global index must already be calculated when the letter is asked
// for.
QString ClasseGlobale(const Progetto& p, const ParametriCalcolo&) { return classe_prestazione_globale(p, p.EPgl); }

// The generation efficiency of the zone's month by the project's method;
// none for a method without one.
std::optional<float> RendimentoGenerazioneFile(const Progetto& p, int m, int z)
{
    // Copied once so that both ends of the range are tested on the same value; the method is a
    // setting of the whole project, so either all zones and months have a value or none has.
    const int16_t metodo = p.DatiGenerali.tipo_calcolo_rendimento_generazione;
    // RendimentoGenerazioneMese answers 0 for a method outside 0..2, which a reader of the file
    // could take for a real efficiency. Returning no value keeps the two cases apart: method 1
    // gives a number, method 3 or -1 gives an empty element.
    if (metodo < 0 || metodo > 2)
        return std::nullopt;
    return RendimentoGenerazioneMese(p, m, z);
}

} // namespace

// Built at the first call and handed out by reference, so callers share one table and must not
// expect to change it. The position of an entry matters: the sections of the project file are
// written in this order, so a new stored result goes at its place in its section, or in the last
// part if the file does not hold it.
const std::vector<VoceRisultato>& VociRisultati()
{
    // A bare section converts to a PostoFile without a name, and the element then takes the
    // entry's own name; braces give a different one. For example rendimento_regolazione is written
    // as rendimento_regolazioneMese in one section and rendimento_regolazione_mese in another. The
    // group must suit the member's type: a per-zone array under G::Edificio would be read at slot
    // 0 only. DelFile entries leave the stored member empty, which keeps them out of the
    // comparison with the start values.
    static const std::vector<VoceRisultato> v = {
        // ---- in the order of the project file's results sections
        // the whole building: heat lost, gains, the energy chains of heating and hot water
        {"Qt_Totale", G::Edificio, &R::Qt_Totale, S::EnergiaTermicaDispersa},
        {"Qv_Totale", G::Edificio, &R::Qv_Totale, S::EnergiaTermicaDispersa},
        {"Qg_Totale", G::Edificio, &R::Qg_Totale, S::EnergiaTermicaDispersa},
        {"Qu_Totale", G::Edificio, &R::Qu_Totale, S::EnergiaTermicaDispersa},
        {"Qa_Totale", G::Edificio, &R::Qa_Totale, S::EnergiaTermicaDispersa},
        {"Ql_Totale", G::Edificio, &R::Ql_Totale, S::EnergiaTermicaDispersa},
        {"Qt_Mese", G::Edificio, &R::Qt_Mese, S::EnergiaTermicaDispersa},
        {"Qv_Mese", G::Edificio, &R::Qv_Mese, S::EnergiaTermicaDispersa},
        {"Qg_Mese", G::Edificio, &R::Qg_Mese, S::EnergiaTermicaDispersa},
        {"Qu_Mese", G::Edificio, &R::Qu_Mese, S::EnergiaTermicaDispersa},
        {"Qa_Mese", G::Edificio, &R::Qa_Mese, S::EnergiaTermicaDispersa},
        {"Ql_Mese", G::Edificio, &R::Ql_Mese, S::EnergiaTermicaDispersa},
        {"Qi_Totale", G::Edificio, &R::Qi_Totale, S::ApportiEnergetici},
        {"Qs_Totale", G::Edificio, &R::Qs_Totale, S::ApportiEnergetici},
        {"Qut_Totale", G::Edificio, &R::Qut_Totale, S::ApportiEnergetici},
        {"Qi_Mese", G::Edificio, &R::Qi_Mese, S::ApportiEnergetici},
        {"Qs_Mese", G::Edificio, &R::Qs_Mese, S::ApportiEnergetici},
        {"Qut_Mese", G::Edificio, &R::Qut_Mese, S::ApportiEnergetici},
        {"Q_H_edificio_totale", G::Edificio, &R::Q_H_edificio_totale, S::FabbisogniEnergeticiRiscaldamento},
        {"Q_primo_H_tot", G::Edificio, &R::Q_primo_H_tot, S::FabbisogniEnergeticiRiscaldamento},
        {"Qd_out_tot", G::Edificio, &R::Qd_out_tot, S::FabbisogniEnergeticiRiscaldamento},
        {"Qdnr_Totale", G::Edificio, &R::Qdnr_Totale, S::FabbisogniEnergeticiRiscaldamento},
        {"Qgn_out_tot", G::Edificio, &R::Qgn_out_tot, S::FabbisogniEnergeticiRiscaldamento},
        {"Qaux_d_tot", G::Edificio, &R::Qaux_d_tot, S::FabbisogniEnergeticiRiscaldamento},
        {"Qp_H_tot", G::Edificio, &R::Qp_H_tot, S::FabbisogniEnergeticiRiscaldamento},
        {"Qp_H_rip_tot", G::Edificio, &R::Qp_H_rip_tot, S::FabbisogniEnergeticiRiscaldamento},
        {"FabbisognoCombustibile", G::Edificio, &R::FabbisognoCombustibile, S::FabbisogniEnergeticiRiscaldamento},
        {"FabbisognoCombustibile_acs", G::Edificio, &R::FabbisognoCombustibile_acs, S::FabbisogniEnergeticiRiscaldamento},
        {"Q_H_edificio_tot_mese", G::Edificio, &R::Q_H_edificio_tot_mese, {S::FabbisogniEnergeticiRiscaldamento, "Q_H_edificio_tot_Mese"}, S::DatiCalcolati11300},
        {"Q_primo_H_Mese", G::Edificio, &R::Q_primo_H_Mese, S::FabbisogniEnergeticiRiscaldamento},
        {"Qd_out_Mese", G::Edificio, &R::Qd_out_Mese, S::FabbisogniEnergeticiRiscaldamento},
        {"Qgn_out_Mese", G::Edificio, &R::Qgn_out_Mese, S::FabbisogniEnergeticiRiscaldamento},
        {"Qgn_in_Mese", G::Edificio, &R::Qgn_in_Mese, S::FabbisogniEnergeticiRiscaldamento},
        {"Qaux_d_Mese", G::Edificio, &R::Qaux_d_Mese, S::FabbisogniEnergeticiRiscaldamento},
        {"Qp_H_Mese", G::Edificio, &R::Qp_H_Mese, S::FabbisogniEnergeticiRiscaldamento},
        {"Qp_H_rip_Mese", G::Edificio, &R::Qp_H_rip_Mese, S::FabbisogniEnergeticiRiscaldamento},
        {"GGme", G::Edificio, &R::GGme, S::FabbisogniEnergeticiRiscaldamento},
        {"Qh_W_tot", G::Edificio, &R::Qh_W_tot, S::FabbisogniEnergeticiACS},
        {"QW_er_tot", G::Edificio, &R::QW_er_tot, S::FabbisogniEnergeticiACS},
        {"QW_d_tot", G::Edificio, &R::QW_d_tot, S::FabbisogniEnergeticiACS},
        {"QW_s_tot", G::Edificio, &R::QW_s_tot, S::FabbisogniEnergeticiACS},
        {"QW_gn_tot", G::Edificio, &R::QW_gn_tot, S::FabbisogniEnergeticiACS},
        {"Qp_W_tot", G::Edificio, &R::Qp_W_tot, S::FabbisogniEnergeticiACS},
        {"Qp_W_rip_tot", G::Edificio, &R::Qp_W_rip_tot, S::FabbisogniEnergeticiACS},
        {"Qlrh_W_tot", G::Edificio, &R::Qlrh_W_tot, S::FabbisogniEnergeticiACS},
        {"Qh_W_Mese", G::Edificio, &R::Qh_W_Mese, S::FabbisogniEnergeticiACS},
        {"QW_er_Mese", G::Edificio, &R::QW_er_Mese, S::FabbisogniEnergeticiACS},
        {"QW_d_Mese", G::Edificio, &R::QW_d_Mese, S::FabbisogniEnergeticiACS},
        {"QW_s_Mese", G::Edificio, &R::QW_s_Mese, S::FabbisogniEnergeticiACS},
        {"QW_gn_Mese", G::Edificio, &R::QW_gn_Mese, S::FabbisogniEnergeticiACS},
        {"Qp_W_Mese", G::Edificio, &R::Qp_W_Mese, S::FabbisogniEnergeticiACS},
        {"Qp_W_rip", G::Edificio, &R::Qp_W_rip, S::FabbisogniEnergeticiACS},
        {"Qlrh_W_Mese", G::Edificio, &R::Qlrh_W_Mese, S::FabbisogniEnergeticiACS},
        VoceRisultato::DelFile("GGme_acs", G::Edificio, &GGme_acs, S::FabbisogniEnergeticiACS),
        // per thermal zone (UNI/TS 11300-1)
        VoceRisultato::DelFile("volume", G::Zona, &ZonaTermica::volume, S::ZonaTermica11300),
        {"H_D", G::Zona, &R::H_D, S::ZonaTermica11300},
        {"H_D_tot", G::Zona, &R::H_D_tot, S::ZonaTermica11300},
        {"H_g", G::Zona, &R::H_g, S::ZonaTermica11300},
        {"H_g_tot", G::Zona, &R::H_g_tot, S::ZonaTermica11300},
        {"H_a", G::Zona, &R::H_a, S::ZonaTermica11300},
        {"H_a_tot", G::Zona, &R::H_a_tot, S::ZonaTermica11300},
        {"H_u", G::Zona, &R::H_u, S::ZonaTermica11300},
        {"H_u_tot", G::Zona, &R::H_u_tot, S::ZonaTermica11300},
        {"H_tr_adj", G::Zona, &R::H_tr_adj, S::ZonaTermica11300},
        {"H_tr_adj_tot", G::Zona, &R::H_tr_adj_tot, {S::ZonaTermica11300, "H_u_tot"}},
        {"H_ve_adj", G::Zona, &R::H_ve_adj, S::ZonaTermica11300},
        {"Qh_tr_mese", G::Zona, &R::Qh_tr_mese, S::ZonaTermica11300},
        {"Qh_tr_tot", G::Zona, &R::Qh_tr_tot, S::ZonaTermica11300},
        {"Qh_ve_mese", G::Zona, &R::Qh_ve_mese, S::ZonaTermica11300},
        {"Qh_ve_tot", G::Zona, &R::Qh_ve_tot, S::ZonaTermica11300},
        {"Qh_int_mese", G::Zona, &R::Qh_int_mese, S::ZonaTermica11300},
        {"Qh_int_tot", G::Zona, &R::Qh_int_tot, S::ZonaTermica11300},
        {"Qh_sol_mese", G::Zona, &R::Qh_sol_mese, S::ZonaTermica11300},
        {"Qh_sol_tot", G::Zona, &R::Qh_sol_tot, S::ZonaTermica11300},
        {"Q_H_mese", G::Zona, &R::Q_H_mese, S::ZonaTermica11300},
        {"Q_H_tot", G::Zona, &R::Q_H_tot, S::ZonaTermica11300},
        {"gamma_H_mese", G::Zona, &R::gamma_H_mese, S::ZonaTermica11300},
        {"eta_H_gn_mese", G::Zona, &R::eta_H_gn_mese, S::ZonaTermica11300},
        // the efficiencies, per zone in both sections
        {"rendimento_emissioneMese", G::Zona, &R::rendimento_emissioneMese, S::RendimentoDiEmissione},
        {"rendimento_regolazione", G::Zona, &R::rendimento_regolazione, {S::RendimentoDiRegolazione, "rendimento_regolazioneMese"}, {S::ZonaTermica11300, "rendimento_regolazione_mese"}},
        {"rendimento_distribuzione", G::Zona, &R::rendimento_distribuzione, {S::RendimentoDiDistribuzione, "rendimento_distribuzioneMese"}, {S::ZonaTermica11300, "rendimento_distribuzione_mese"}},
        {"rendimento_generazione_92_42", G::Zona, &R::rendimento_generazione_92_42, {S::ZonaTermica11300, "rendimento_generazione_92_42_CEE_mese"}},
        VoceRisultato::DelFile("rendimento_generazioneMese", G::Zona, &RendimentoGenerazioneFile, S::RendimentoDiGenerazione),
        {"COPMese", G::Edificio, &R::COPMese, S::COP},
        {"temperature_esterne_effettive", G::Edificio, &R::temperature_esterne_effettive, {S::DatiCalcolati11300, "temperature_esterne_effettive_mese"}},
        // the legal checks and limits
        {"EPi", G::Edificio, &R::EPi, S::ValoriCalcolati},
        {"EPe", G::Edificio, &R::EPe, S::ValoriCalcolati},
        {"EPiInv", G::Edificio, &R::EPiInv, S::ValoriCalcolati},
        {"Ep_acs", G::Edificio, &R::Ep_acs, S::ValoriCalcolati},
        {"EPgl", G::Edificio, &R::EPgl, S::ValoriCalcolati},
        {"etag", G::Edificio, &R::etag, S::ValoriCalcolati},
        VoceRisultato::DelFile("RendUtile100", G::Edificio, &ModelloProgetto::RendUtile100, S::ValoriCalcolati),
        VoceRisultato::DelFile("RendUtile30", G::Edificio, &ModelloProgetto::RendUtile30, S::ValoriCalcolati),
        {"ssuv", G::Edificio, &R::ssuv, S::ValoriCalcolati},
        {"CO2_equivalenti", G::Edificio, &R::CO2_equivalenti, S::ValoriCalcolati},
        {"primo_giorno_raffrescamento", G::Edificio, &R::primo_giorno_raffrescamento, S::ValoriCalcolati},
        {"ultimo_giorno_raffrescamento", G::Edificio, &R::ultimo_giorno_raffrescamento, S::ValoriCalcolati},
        VoceRisultato::DelFile("ClassePrestazioneEnergetica", G::Edificio, &ClasseRiscaldamento, S::ValoriCalcolati),
        VoceRisultato::DelFile("ClassePrestazioneEnergeticaACS", G::Edificio, &ClasseAcs, S::ValoriCalcolati),
        VoceRisultato::DelFile("ClassePrestazioneEnergeticaGlobale", G::Edificio, &ClasseGlobale, S::ValoriCalcolati),
        {"EPi_lim", G::Edificio, &R::EPi_lim, S::LimitiDiLegge},
        {"EPe_lim", G::Edificio, &R::EPe_lim, S::LimitiDiLegge},
        {"Ep_acs_lim", G::Edificio, &R::Ep_acs_lim, S::LimitiDiLegge},
        {"etag_lim", G::Edificio, &R::etag_lim, S::LimitiDiLegge},
        {"eta100", G::Edificio, &R::eta100, S::LimitiDiLegge},
        {"eta30", G::Edificio, &R::eta30, S::LimitiDiLegge},
        // per room (UNI EN 12831), then the building's totals
        {"Qt_risc", G::Locale, &R::Qt_risc, S::Locale12831},
        {"Qv_risc", G::Locale, &R::Qv_risc, S::Locale12831},
        {"Qg_risc", G::Locale, &R::Qg_risc, S::Locale12831},
        {"Qa_risc", G::Locale, &R::Qa_risc, S::Locale12831},
        {"Qu_risc", G::Locale, &R::Qu_risc, S::Locale12831},
        {"Ql_risc", G::Locale, &R::Ql_risc, S::Locale12831},
        {"Q_risc", G::Locale, &R::Q_risc, S::Locale12831},
        {"Qt_risc_tot", G::Edificio, &R::Qt_risc_tot, S::DatiCalcolati12831},
        {"Qv_risc_tot", G::Edificio, &R::Qv_risc_tot, S::DatiCalcolati12831},
        {"Qg_risc_tot", G::Edificio, &R::Qg_risc_tot, S::DatiCalcolati12831},
        {"Qa_risc_tot", G::Edificio, &R::Qa_risc_tot, S::DatiCalcolati12831},
        {"Qut_risc_tot", G::Edificio, &R::Qut_risc_tot, S::DatiCalcolati12831},
        {"Ql_risc_tot", G::Edificio, &R::Ql_risc_tot, S::DatiCalcolati12831},
        {"Q_risc_tot", G::Edificio, &R::Q_risc_tot, S::DatiCalcolati12831},
        // ---- not in the project file
        // season and climate
        {"NumeroMesiRiscaldamento", G::Edificio, &R::NumeroMesiRiscaldamento},
        // coefficients
        {"Phi_r", G::Zona, &R::Phi_r},
        {"H_struttura", G::Struttura, &R::H_struttura},
        {"H_zona_struttura", G::Zona, &R::H_zona_struttura},
        {"b_tr_znr", G::ZonaNonRiscaldata, &R::b_tr_znr},
        {"H_iu_znr", G::ZonaNonRiscaldata, &R::H_iu_znr},
        {"H_ue_znr", G::ZonaNonRiscaldata, &R::H_ue_znr},
        {"C_m", G::Zona, &R::C_m},
        {"capacita_termica_areica", G::Zona, &R::capacita_termica_areica},
        // monthly need
        {"Phi_H_progetto", G::Edificio, &R::Phi_H_progetto},
        {"Q_primo_H", G::Zona, &R::Q_primo_H},
        {"Qd_in", G::Zona, &R::Qd_in},
        {"Qgn_out", G::Zona, &R::Qgn_out},
        {"Qgn_in", G::Zona, &R::Qgn_in},
        {"Qgn_in_tot", G::Edificio, &R::Qgn_in_tot},
        // efficiencies
        {"perdite_rete_mese", G::Edificio, &R::perdite_rete_mese},
        {"rendimento_generazione_prospetto23", G::Edificio, &R::rendimento_generazione_prospetto23},
        {"rendimento_generazione_B3", G::Zona, &R::rendimento_generazione_B3},
        // hot water
        {"Qlrd_W_Mese", G::Edificio, &R::Qlrd_W_Mese},
        {"Qlrs_W_Mese", G::Edificio, &R::Qlrs_W_Mese},
        {"carico_termico_acs", G::Edificio, &R::carico_termico_acs},
        {"volume_accumulo_acs", G::Edificio, &R::volume_accumulo_acs},
        // seasonal results
        {"Qh_Mese", G::Edificio, &R::Qh_Mese},
        {"Qprim_Mese", G::Edificio, &R::Qprim_Mese},
        {"Qh_Totale", G::Edificio, &R::Qh_Totale},
        {"Qprim_Totale", G::Edificio, &R::Qprim_Totale},
        {"CO2_equivalenti_totale", G::Edificio, &R::CO2_equivalenti_totale},
        // summer
        {"theta_int_C", G::Edificio, &R::theta_int_C},
        {"temperature_giornaliere", G::Edificio, &R::temperature_giornaliere},
        {"apporti_giornalieri", G::Edificio, &R::apporti_giornalieri},
        {"giorni_raffrescamento_mese", G::Edificio, &R::giorni_raffrescamento_mese},
        {"mesi_raffrescamento", G::Edificio, &R::mesi_raffrescamento},
        {"temperature_esterne_raffrescamento", G::Edificio, &R::temperature_esterne_raffrescamento},
        {"Qc_int_mese", G::Zona, &R::Qc_int_mese},
        {"Qc_sol_mese", G::Zona, &R::Qc_sol_mese},
        {"Qc_tr_mese", G::Zona, &R::Qc_tr_mese},
        {"Qc_ve_mese", G::Zona, &R::Qc_ve_mese},
        {"gamma_C_mese", G::Zona, &R::gamma_C_mese},
        {"eta_C_ls_mese", G::Zona, &R::eta_C_ls_mese},
        {"Q_C_mese", G::Zona, &R::Q_C_mese},
        {"Qc_int_tot", G::Zona, &R::Qc_int_tot},
        {"Qc_sol_tot", G::Zona, &R::Qc_sol_tot},
        {"Qc_tr_tot", G::Zona, &R::Qc_tr_tot},
        {"Qc_ve_tot", G::Zona, &R::Qc_ve_tot},
        {"Q_C_tot", G::Zona, &R::Q_C_tot},
        {"Q_C_edificio_mese", G::Edificio, &R::Q_C_edificio_mese},
        {"Q_C_edificio_totale", G::Edificio, &R::Q_C_edificio_totale},
        // rooms
        {"HT_ie", G::Locale, &R::HT_ie},
        {"HV_i", G::Locale, &R::HV_i},
        {"HT_ig", G::Locale, &R::HT_ig},
        {"HT_ij", G::Locale, &R::HT_ij},
        {"HT_iue", G::Locale, &R::HT_iue},
        {"Q_ripresa", G::Locale, &R::Q_ripresa},
        {"numero_elementi", G::Locale, &R::numero_elementi},
        {"Q_ripresa_tot", G::Edificio, &R::Q_ripresa_tot},
        {"carico_termico_totale", G::Edificio, &R::carico_termico_totale},
        // warnings (texts apart)
        {"NumeroAvvisiFabbisogno", G::Edificio, &R::NumeroAvvisiFabbisogno},
        {"NumeroAvvisiDispersioni", G::Edificio, &R::NumeroAvvisiDispersioni},
        // indices
        {"EPiInv_lim", G::Edificio, &R::EPiInv_lim},
        {"TrasmittanzaLimiteStrutture", G::Struttura, &R::TrasmittanzaLimiteStrutture},
        {"VerificaTrasmittanzaStrutture", G::Struttura, &R::VerificaTrasmittanzaStrutture},
        // renewables
        {"Hsol_fv_Mese", G::Edificio, &R::Hsol_fv_Mese},
        {"Hsol_fv_tot", G::Edificio, &R::Hsol_fv_tot},
        {"Hsol_st_Mese", G::Edificio, &R::Hsol_st_Mese},
        {"Hsol_st_tot", G::Edificio, &R::Hsol_st_tot},
        {"Qd_in_st_Mese", G::Edificio, &R::Qd_in_st_Mese},
        {"QW_s_st_Mese", G::Edificio, &R::QW_s_st_Mese},
        {"Qgn_out_st_Mese", G::Edificio, &R::Qgn_out_st_Mese},
        {"Xw", G::Edificio, &R::Xw},
        {"Yw", G::Edificio, &R::Yw},
        {"Qsol_out_st_Mese", G::Edificio, &R::Qsol_out_st_Mese},
        {"copertura_st_Mese", G::Edificio, &R::copertura_st_Mese},
        {"Qd_in_st_tot", G::Edificio, &R::Qd_in_st_tot},
        {"QW_s_st_tot", G::Edificio, &R::QW_s_st_tot},
        {"Qgn_out_st_tot", G::Edificio, &R::Qgn_out_st_tot},
        {"Qsol_out_st_tot", G::Edificio, &R::Qsol_out_st_tot},
        {"copertura_st_tot", G::Edificio, &R::copertura_st_tot},
        {"Eel_fv_Mese", G::Edificio, &R::Eel_fv_Mese},
        {"Eel_fv_tot", G::Edificio, &R::Eel_fv_tot},
        {"Ep_fv_Mese", G::Edificio, &R::Ep_fv_Mese},
        {"Ep_fv_tot", G::Edificio, &R::Ep_fv_tot},
    };
    return v;
}

namespace {

// The shortest decimal text that reads back as the same float, as a JSON number.
QJsonValue numero(float f) { return QJsonValue(dettaglio::FloatInJson(f)); }

// A template so that both float series and int16_t series such as day counts go through it; each
// int16_t value fits a float exactly, so 31 days stay 31.
template <class A> QJsonArray mesi(const A& a)
{
    QJsonArray lista;
    // Months are stored at 1..12 and position 0 is not a month. The list starts at 0, so January,
    // a[1], becomes element 0 and December, a[12], element 11.
    for (int m = 1; m <= 12; ++m)
        lista.append(numero(float(a[size_t(m)])));
    return lista;
}

// Turns one zone's components into named members instead of a list, so readers do not depend on
// their order.
QJsonObject componenti(const std::array<float, 5>& c)
{
    QJsonObject o;
    // The same k picks the value and its name, so the Comp constants and NomiComponenti must stay
    // in step. Position 0 has an empty name and is not written.
    for (size_t k = CompTrasp; k <= CompPontiTermici; ++k)
        o.insert(QString::fromLatin1(NomiComponenti[k]), numero(c[k]));
    return o;
}

// The value of an entry of a project for one slot of its group (or the
// building's value).
QJsonValue valore(const RisultatiProgetto& r, const DatoRisultato& d, int slot)
{
    // Used only by the branches for values held per slot; for those the caller must pass an index
    // inside the array, since operator[] does not check it. Building values ignore it.
    const size_t k = size_t(slot);
    // The lambda is compiled once for each alternative of the variant, with membro as the typed
    // pointer to member. The return type is spelled out because the branches return different
    // types, such as int, bool and QJsonArray, which all have to become a QJsonValue.
    return std::visit(
        [&](auto membro) -> QJsonValue {
            // An empty entry has no member to read, so r.*membro would not compile for it. The
            // else of the if constexpr keeps that code out of this case, which gives a JSON null.
            if constexpr (std::is_same_v<decltype(membro), std::monostate>)
                return {};
            else {
            // A reference, because some members are arrays with a value for each day or for each
            // zone and structure, and only one slot of them may be wanted.
            const auto& v = r.*membro;
            using T = std::remove_cvref_t<decltype(v)>;
            // Each type that DatoRisultato can point to needs a branch in this chain. A new
            // alternative added to the variant without one would let the lambda end without
            // returning a value. In the date branch an invalid QDate, the start value, becomes
            // null rather than an empty text.
            if constexpr (std::is_same_v<T, float>)
                return numero(v);
            else if constexpr (std::is_same_v<T, int16_t>)
                return int(v);
            else if constexpr (std::is_same_v<T, ValoriMensili> || std::is_same_v<T, MesiInteri>)
                return mesi(v);
            else if constexpr (std::is_same_v<T, ValoriGiorno>) {
                // The days of a 365-day year stand at 1..365, so day 1 becomes element 0 of the
                // list and day 365 element 364; position 0 is skipped.
                QJsonArray lista;
                for (size_t g = 1; g <= 365; ++g)
                    lista.append(numero(v[g]));
                return lista;
            } else if constexpr (std::is_same_v<T, QDate>)
                return v.isValid() ? QJsonValue(v.toString(Qt::ISODate)) : QJsonValue();
            else if constexpr (std::is_same_v<T, ValoriZona> || std::is_same_v<T, ValoriLocale>)
                return numero(v[k]);
            else if constexpr (std::is_same_v<T, std::array<int32_t, MaxLocali + 1>>)
                return v[k];
            else if constexpr (std::is_same_v<T, EsitiStruttura>)
                return bool(v[k]);
            else if constexpr (std::is_same_v<T, MeseZona>) {
                // The store is indexed by month first and zone second. Here the zone stays fixed
                // and the month runs, so slot 2 gives v[1][2], v[2][2] ... v[12][2] as one list of
                // twelve.
                QJsonArray lista;
                for (size_t m = 1; m <= 12; ++m)
                    lista.append(numero(v[m][k]));
                return lista;
            } else if constexpr (std::is_same_v<T, ZonaComponenti>)
                return componenti(v[k]);
            else if constexpr (std::is_same_v<T, ZonaStruttura>) {
                // Most useful as a sparse list: structures with a value of 0 are left out, so each
                // element has to carry its structure's slot. If zone 1 holds 1.5 for structure 5
                // and 0 elsewhere, the list is the single object with slot 5 and valore 1.5. An
                // absent structure therefore means 0, and a position in the list says nothing
                // about the slot.
                QJsonArray lista;
                for (int s = 1; s <= MaxStrutture; ++s)
                    if (v[k][size_t(s)] != 0)
                        lista.append(QJsonObject{{QStringLiteral("slot"), s},
                                                 {QStringLiteral("valore"), numero(v[k][size_t(s)])}});
                return lista;
            }
            }
        },
        d);
}

// Unlike the monthly series, these tables use position 0, so all eight limits are written in their
// stored order.
QJsonArray limiti(const std::array<float, 8>& tabella)
{
    QJsonArray lista;
    for (float t : tabella)
        lista.append(numero(t));
    return lista;
}

// The texts start at position 1, and numero is how many of them count. The parameter hides the
// function numero in here, which is not needed for texts.
QJsonArray avvisi(const ListaAvvisi& lista, int numero)
{
    QJsonArray a;
    // Stops at 100 even if the count is higher, so the list is never read past that position; a
    // count of 0 gives an empty list.
    for (int k = 1; k <= numero && k <= 100; ++k)
        a.append(lista[size_t(k)]);
    return a;
}

// A template because zones, rooms and structures are lists of different types; it needs only
// size() and an in_uso member in the elements. The list decides which slots are written and the
// group decides which results, so the two must describe the same thing.
template <class Lista>
QJsonArray perSlot(const RisultatiProgetto& r, GruppoRisultato gruppo, const Lista& lista)
{
    QJsonArray righe;
    // Slots are numbered from 1, and position 0 of the list is not looked at.
    for (int s = 1; s < int(lista.size()); ++s) {
        // Free slots are skipped but the others keep their number: with slots 1 and 3 in use the
        // result has two objects, with slot 1 and slot 3. Readers must match by "slot", not by
        // position.
        if (!InUso(lista[size_t(s)].in_uso))
            continue;
        QJsonObject o{{QStringLiteral("slot"), s}};
        // Memorizzato leaves out the values meant for the file only, such as a zone's volume.
        // QJsonObject sorts its members by key, so the registry's order does not show in the
        // output.
        for (const VoceRisultato& v : VociRisultati())
            if (v.Memorizzato() && v.gruppo == gruppo)
                o.insert(QString::fromLatin1(v.nome), valore(r, v.dato, s));
        righe.append(o);
    }
    return righe;
}

} // namespace

// Resets by assigning the whole base part at once, without the registry, so a result that was
// never registered is cleared too.
void azzera_risultati(Progetto& p)
{
    // Static, so the start values are built once and do not take up stack space at each call.
    static const RisultatiProgetto vuoti{};
    // The cast limits the assignment to the RisultatiProgetto part of the project; what the user
    // entered in the rest of it stays as it is.
    static_cast<RisultatiProgetto&>(p) = vuoti;
}

// Compares each registered member as a whole with a default-constructed store, so one changed
// month or zone is enough to name the result. A result calculated as exactly 0 equals its start
// value and is not named, while a NaN is, since it equals nothing.
std::vector<std::string> RisultatiCalcolati(const Progetto& p)
{
    static const RisultatiProgetto vuoti{};
    std::vector<std::string> nomi;
    for (const VoceRisultato& v : VociRisultati())
        if (std::visit(
                [&](auto membro) {
                    // Values of the file only have no stored member to compare, and the reset does
                    // not touch their sources, so they never count as calculated.
                    if constexpr (std::is_same_v<decltype(membro), std::monostate>)
                        return false;
                    else
                        return !(p.*membro == vuoti.*membro);
                },
                v.dato))
            nomi.emplace_back(v.nome);
    return nomi;
}

// Gives the full set of names that RisultatiCalcolati can return, in the same order, since both
// walk the registry and leave out the entries without a stored member.
std::vector<std::string> NomiRisultati()
{
    std::vector<std::string> nomi;
    for (const VoceRisultato& v : VociRisultati())
        if (v.Memorizzato())
            nomi.emplace_back(v.nome);
    return nomi;
}

// Pass the parameters the results were calculated with: the heating class letter and two of the
// limit tables are taken from them, and others could disagree with the stored indices.
QJsonObject RisultatiInJson(const Progetto& p, const ParametriCalcolo& parametri)
{
    QJsonObject o;
    for (const VoceRisultato& v : VociRisultati()) {
        // Slot 0 is a filler, as building values do not use it. An entry is either stored or for
        // the file only, so at most one of the two tests in this loop holds for it; file values
        // that are not texts, such as GGme_acs or RendUtile100, are not exported.
        if (v.Memorizzato() && v.gruppo == GruppoRisultato::Edificio)
            o.insert(QString::fromLatin1(v.nome), valore(p, v.dato, 0));
        // The class letters, as the calculation gives them.
        if (const TestoDelFile* testo = std::get_if<TestoDelFile>(&v.delFile))
            o.insert(QString::fromLatin1(v.nome), (*testo)(p, parametri));
    }
    // The tables are not in the registry, so they are added by hand under fixed names; a further
    // table needs its own line here.
    o.insert(QStringLiteral("TabellaPrestazioneEnergetica1"), limiti(parametri.TabellaPrestazioneEnergetica1));
    o.insert(QStringLiteral("TabellaPrestazioneEnergetica2"), limiti(parametri.TabellaPrestazioneEnergetica2));
    o.insert(QStringLiteral("TabellaPrestazioneAcquaCalda"), limiti(p.TabellaPrestazioneAcquaCalda));
    o.insert(QStringLiteral("TabellaPrestazioneGlobale"), limiti(p.TabellaPrestazioneGlobale));
    // The count is also exported as a value of its own by the loop above, without the cap of 100,
    // so it can be larger than the length of this list.
    o.insert(QStringLiteral("AvvisiFabbisogno"), avvisi(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno));
    o.insert(QStringLiteral("AvvisiDispersioni"), avvisi(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni));
    // Each call pairs a group with the list whose slots index that group's arrays. Mixing them up
    // would still compile, but it would test one kind of element for use and write the values of
    // another.
    o.insert(QStringLiteral("ZonaTermica"), perSlot(p, GruppoRisultato::Zona, p.ZoneTermiche));
    o.insert(QStringLiteral("ZonaNonRiscaldata"), perSlot(p, GruppoRisultato::ZonaNonRiscaldata, p.ZoneNonRiscaldate));
    o.insert(QStringLiteral("Locale"), perSlot(p, GruppoRisultato::Locale, p.Locali));
    o.insert(QStringLiteral("StrutturaEdilizia"), perSlot(p, GruppoRisultato::Struttura, p.StruttureDisperdenti));
    return o;
}

} // namespace caldavia
