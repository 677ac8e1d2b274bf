#include "calc/RisultatiCalcolo.h"
#include "core/ProgettoJson.h"

#include "calc/IndiciPrestazione.h"
#include "calc/TabelleLegge.h"

#include <QJsonArray>
#include <charconv>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace caldavia {

namespace {

enum class Gruppo { Edificio, Zona, ZonaNonRiscaldata, Locale, Struttura };

template <class T> using In = T RisultatiProgetto::*;
using Dato = std::variant<In<float>, In<int16_t>, In<ValoriMensili>, In<MesiInteri>, In<ValoriZona>, In<MeseZona>,
                          In<ZonaComponenti>, In<ValoriLocale>, In<std::array<int32_t, MaxLocali + 1>>,
                          In<ZonaStruttura>, In<ValoriGiorno>, In<QDate>, In<EsitiStruttura>>;

struct Voce {
    const char* nome;
    Gruppo gruppo;
    Dato dato;
};

// Every array and total of the store, once: the reset and the JSON walk it.
const std::vector<Voce>& voci()
{
    using G = Gruppo;
    static const std::vector<Voce> v = {
        // season and climate
        {"GGme", G::Edificio, &RisultatiProgetto::GGme},
        {"NumeroMesiRiscaldamento", G::Edificio, &RisultatiProgetto::NumeroMesiRiscaldamento},
        {"temperature_esterne_effettive", G::Edificio, &RisultatiProgetto::temperature_esterne_effettive},
        // coefficients
        {"H_D", G::Zona, &RisultatiProgetto::H_D},
        {"H_g", G::Zona, &RisultatiProgetto::H_g},
        {"H_u", G::Zona, &RisultatiProgetto::H_u},
        {"H_a", G::Zona, &RisultatiProgetto::H_a},
        {"H_tr_adj", G::Zona, &RisultatiProgetto::H_tr_adj},
        {"H_D_tot", G::Zona, &RisultatiProgetto::H_D_tot},
        {"H_g_tot", G::Zona, &RisultatiProgetto::H_g_tot},
        {"H_u_tot", G::Zona, &RisultatiProgetto::H_u_tot},
        {"H_a_tot", G::Zona, &RisultatiProgetto::H_a_tot},
        {"H_tr_adj_tot", G::Zona, &RisultatiProgetto::H_tr_adj_tot},
        {"H_ve_adj", G::Zona, &RisultatiProgetto::H_ve_adj},
        {"Phi_r", G::Zona, &RisultatiProgetto::Phi_r},
        {"H_struttura", G::Struttura, &RisultatiProgetto::H_struttura},
        {"H_zona_struttura", G::Zona, &RisultatiProgetto::H_zona_struttura},
        {"b_tr_znr", G::ZonaNonRiscaldata, &RisultatiProgetto::b_tr_znr},
        {"H_iu_znr", G::ZonaNonRiscaldata, &RisultatiProgetto::H_iu_znr},
        {"H_ue_znr", G::ZonaNonRiscaldata, &RisultatiProgetto::H_ue_znr},
        {"C_m", G::Zona, &RisultatiProgetto::C_m},
        {"capacita_termica_areica", G::Zona, &RisultatiProgetto::capacita_termica_areica},
        // monthly need
        {"Qh_tr_mese", G::Zona, &RisultatiProgetto::Qh_tr_mese},
        {"Qh_ve_mese", G::Zona, &RisultatiProgetto::Qh_ve_mese},
        {"Qh_int_mese", G::Zona, &RisultatiProgetto::Qh_int_mese},
        {"Qh_sol_mese", G::Zona, &RisultatiProgetto::Qh_sol_mese},
        {"gamma_H_mese", G::Zona, &RisultatiProgetto::gamma_H_mese},
        {"eta_H_gn_mese", G::Zona, &RisultatiProgetto::eta_H_gn_mese},
        {"Q_H_mese", G::Zona, &RisultatiProgetto::Q_H_mese},
        {"Qh_tr_tot", G::Zona, &RisultatiProgetto::Qh_tr_tot},
        {"Qh_ve_tot", G::Zona, &RisultatiProgetto::Qh_ve_tot},
        {"Qh_int_tot", G::Zona, &RisultatiProgetto::Qh_int_tot},
        {"Qh_sol_tot", G::Zona, &RisultatiProgetto::Qh_sol_tot},
        {"Q_H_tot", G::Zona, &RisultatiProgetto::Q_H_tot},
        {"Q_H_edificio_tot_mese", G::Edificio, &RisultatiProgetto::Q_H_edificio_tot_mese},
        {"Q_H_edificio_totale", G::Edificio, &RisultatiProgetto::Q_H_edificio_totale},
        {"Phi_H_progetto", G::Edificio, &RisultatiProgetto::Phi_H_progetto},
        {"Q_primo_H", G::Zona, &RisultatiProgetto::Q_primo_H},
        {"Qd_in", G::Zona, &RisultatiProgetto::Qd_in},
        {"Qgn_out", G::Zona, &RisultatiProgetto::Qgn_out},
        {"Qgn_in", G::Zona, &RisultatiProgetto::Qgn_in},
        {"Q_primo_H_Mese", G::Edificio, &RisultatiProgetto::Q_primo_H_Mese},
        {"Qd_out_Mese", G::Edificio, &RisultatiProgetto::Qd_out_Mese},
        {"Qgn_out_Mese", G::Edificio, &RisultatiProgetto::Qgn_out_Mese},
        {"Qgn_in_Mese", G::Edificio, &RisultatiProgetto::Qgn_in_Mese},
        {"Qaux_d_Mese", G::Edificio, &RisultatiProgetto::Qaux_d_Mese},
        {"Qp_H_Mese", G::Edificio, &RisultatiProgetto::Qp_H_Mese},
        {"Q_primo_H_tot", G::Edificio, &RisultatiProgetto::Q_primo_H_tot},
        {"Qd_out_tot", G::Edificio, &RisultatiProgetto::Qd_out_tot},
        {"Qgn_out_tot", G::Edificio, &RisultatiProgetto::Qgn_out_tot},
        {"Qgn_in_tot", G::Edificio, &RisultatiProgetto::Qgn_in_tot},
        {"Qaux_d_tot", G::Edificio, &RisultatiProgetto::Qaux_d_tot},
        {"Qp_H_tot", G::Edificio, &RisultatiProgetto::Qp_H_tot},
        {"FabbisognoCombustibile", G::Edificio, &RisultatiProgetto::FabbisognoCombustibile},
        {"FabbisognoCombustibile_acs", G::Edificio, &RisultatiProgetto::FabbisognoCombustibile_acs},
        // efficiencies
        {"rendimento_emissioneMese", G::Zona, &RisultatiProgetto::rendimento_emissioneMese},
        {"rendimento_regolazione", G::Zona, &RisultatiProgetto::rendimento_regolazione},
        {"rendimento_distribuzione", G::Zona, &RisultatiProgetto::rendimento_distribuzione},
        {"perdite_rete_mese", G::Edificio, &RisultatiProgetto::perdite_rete_mese},
        {"rendimento_generazione_prospetto23", G::Edificio, &RisultatiProgetto::rendimento_generazione_prospetto23},
        {"rendimento_generazione_92_42", G::Zona, &RisultatiProgetto::rendimento_generazione_92_42},
        {"rendimento_generazione_B3", G::Zona, &RisultatiProgetto::rendimento_generazione_B3},
        // hot water
        {"Qh_W_Mese", G::Edificio, &RisultatiProgetto::Qh_W_Mese},
        {"QW_er_Mese", G::Edificio, &RisultatiProgetto::QW_er_Mese},
        {"QW_d_Mese", G::Edificio, &RisultatiProgetto::QW_d_Mese},
        {"QW_s_Mese", G::Edificio, &RisultatiProgetto::QW_s_Mese},
        {"QW_gn_Mese", G::Edificio, &RisultatiProgetto::QW_gn_Mese},
        {"Qp_W_Mese", G::Edificio, &RisultatiProgetto::Qp_W_Mese},
        {"Qlrd_W_Mese", G::Edificio, &RisultatiProgetto::Qlrd_W_Mese},
        {"Qlrs_W_Mese", G::Edificio, &RisultatiProgetto::Qlrs_W_Mese},
        {"Qlrh_W_Mese", G::Edificio, &RisultatiProgetto::Qlrh_W_Mese},
        {"Qh_W_tot", G::Edificio, &RisultatiProgetto::Qh_W_tot},
        {"QW_er_tot", G::Edificio, &RisultatiProgetto::QW_er_tot},
        {"QW_d_tot", G::Edificio, &RisultatiProgetto::QW_d_tot},
        {"QW_s_tot", G::Edificio, &RisultatiProgetto::QW_s_tot},
        {"QW_gn_tot", G::Edificio, &RisultatiProgetto::QW_gn_tot},
        {"Qp_W_tot", G::Edificio, &RisultatiProgetto::Qp_W_tot},
        {"Qlrh_W_tot", G::Edificio, &RisultatiProgetto::Qlrh_W_tot},
        {"carico_termico_acs", G::Edificio, &RisultatiProgetto::carico_termico_acs},
        {"volume_accumulo_acs", G::Edificio, &RisultatiProgetto::volume_accumulo_acs},
        // seasonal results
        {"Qt_Mese", G::Edificio, &RisultatiProgetto::Qt_Mese},
        {"Qv_Mese", G::Edificio, &RisultatiProgetto::Qv_Mese},
        {"Qg_Mese", G::Edificio, &RisultatiProgetto::Qg_Mese},
        {"Qu_Mese", G::Edificio, &RisultatiProgetto::Qu_Mese},
        {"Qa_Mese", G::Edificio, &RisultatiProgetto::Qa_Mese},
        {"Ql_Mese", G::Edificio, &RisultatiProgetto::Ql_Mese},
        {"Qi_Mese", G::Edificio, &RisultatiProgetto::Qi_Mese},
        {"Qs_Mese", G::Edificio, &RisultatiProgetto::Qs_Mese},
        {"Qut_Mese", G::Edificio, &RisultatiProgetto::Qut_Mese},
        {"Qh_Mese", G::Edificio, &RisultatiProgetto::Qh_Mese},
        {"Qprim_Mese", G::Edificio, &RisultatiProgetto::Qprim_Mese},
        {"COPMese", G::Edificio, &RisultatiProgetto::COPMese},
        {"Qt_Totale", G::Edificio, &RisultatiProgetto::Qt_Totale},
        {"Qv_Totale", G::Edificio, &RisultatiProgetto::Qv_Totale},
        {"Qg_Totale", G::Edificio, &RisultatiProgetto::Qg_Totale},
        {"Qu_Totale", G::Edificio, &RisultatiProgetto::Qu_Totale},
        {"Qa_Totale", G::Edificio, &RisultatiProgetto::Qa_Totale},
        {"Ql_Totale", G::Edificio, &RisultatiProgetto::Ql_Totale},
        {"Qi_Totale", G::Edificio, &RisultatiProgetto::Qi_Totale},
        {"Qs_Totale", G::Edificio, &RisultatiProgetto::Qs_Totale},
        {"Qut_Totale", G::Edificio, &RisultatiProgetto::Qut_Totale},
        {"Qh_Totale", G::Edificio, &RisultatiProgetto::Qh_Totale},
        {"Qprim_Totale", G::Edificio, &RisultatiProgetto::Qprim_Totale},
        {"Qdnr_Totale", G::Edificio, &RisultatiProgetto::Qdnr_Totale},
        {"CO2_equivalenti", G::Edificio, &RisultatiProgetto::CO2_equivalenti},
        {"CO2_equivalenti_totale", G::Edificio, &RisultatiProgetto::CO2_equivalenti_totale},
        {"etag", G::Edificio, &RisultatiProgetto::etag},
        {"etag_lim", G::Edificio, &RisultatiProgetto::etag_lim},
        {"eta100", G::Edificio, &RisultatiProgetto::eta100},
        {"eta30", G::Edificio, &RisultatiProgetto::eta30},
        // summer
        {"theta_int_C", G::Edificio, &RisultatiProgetto::theta_int_C},
        {"temperature_giornaliere", G::Edificio, &RisultatiProgetto::temperature_giornaliere},
        {"apporti_giornalieri", G::Edificio, &RisultatiProgetto::apporti_giornalieri},
        {"giorni_raffrescamento_mese", G::Edificio, &RisultatiProgetto::giorni_raffrescamento_mese},
        {"mesi_raffrescamento", G::Edificio, &RisultatiProgetto::mesi_raffrescamento},
        {"primo_giorno_raffrescamento", G::Edificio, &RisultatiProgetto::primo_giorno_raffrescamento},
        {"ultimo_giorno_raffrescamento", G::Edificio, &RisultatiProgetto::ultimo_giorno_raffrescamento},
        {"temperature_esterne_raffrescamento", G::Edificio, &RisultatiProgetto::temperature_esterne_raffrescamento},
        {"Qc_int_mese", G::Zona, &RisultatiProgetto::Qc_int_mese},
        {"Qc_sol_mese", G::Zona, &RisultatiProgetto::Qc_sol_mese},
        {"Qc_tr_mese", G::Zona, &RisultatiProgetto::Qc_tr_mese},
        {"Qc_ve_mese", G::Zona, &RisultatiProgetto::Qc_ve_mese},
        {"gamma_C_mese", G::Zona, &RisultatiProgetto::gamma_C_mese},
        {"eta_C_ls_mese", G::Zona, &RisultatiProgetto::eta_C_ls_mese},
        {"Q_C_mese", G::Zona, &RisultatiProgetto::Q_C_mese},
        {"Qc_int_tot", G::Zona, &RisultatiProgetto::Qc_int_tot},
        {"Qc_sol_tot", G::Zona, &RisultatiProgetto::Qc_sol_tot},
        {"Qc_tr_tot", G::Zona, &RisultatiProgetto::Qc_tr_tot},
        {"Qc_ve_tot", G::Zona, &RisultatiProgetto::Qc_ve_tot},
        {"Q_C_tot", G::Zona, &RisultatiProgetto::Q_C_tot},
        {"Q_C_edificio_mese", G::Edificio, &RisultatiProgetto::Q_C_edificio_mese},
        {"Q_C_edificio_totale", G::Edificio, &RisultatiProgetto::Q_C_edificio_totale},
        {"EPe", G::Edificio, &RisultatiProgetto::EPe},
        {"EPe_lim", G::Edificio, &RisultatiProgetto::EPe_lim},
        // rooms
        {"HT_ie", G::Locale, &RisultatiProgetto::HT_ie},
        {"HV_i", G::Locale, &RisultatiProgetto::HV_i},
        {"HT_ig", G::Locale, &RisultatiProgetto::HT_ig},
        {"HT_ij", G::Locale, &RisultatiProgetto::HT_ij},
        {"HT_iue", G::Locale, &RisultatiProgetto::HT_iue},
        {"Qt_risc", G::Locale, &RisultatiProgetto::Qt_risc},
        {"Qv_risc", G::Locale, &RisultatiProgetto::Qv_risc},
        {"Qg_risc", G::Locale, &RisultatiProgetto::Qg_risc},
        {"Qu_risc", G::Locale, &RisultatiProgetto::Qu_risc},
        {"Qa_risc", G::Locale, &RisultatiProgetto::Qa_risc},
        {"Ql_risc", G::Locale, &RisultatiProgetto::Ql_risc},
        {"Q_ripresa", G::Locale, &RisultatiProgetto::Q_ripresa},
        {"Q_risc", G::Locale, &RisultatiProgetto::Q_risc},
        {"numero_elementi", G::Locale, &RisultatiProgetto::numero_elementi},
        {"Qt_risc_tot", G::Edificio, &RisultatiProgetto::Qt_risc_tot},
        {"Qv_risc_tot", G::Edificio, &RisultatiProgetto::Qv_risc_tot},
        {"Qg_risc_tot", G::Edificio, &RisultatiProgetto::Qg_risc_tot},
        {"Qut_risc_tot", G::Edificio, &RisultatiProgetto::Qut_risc_tot},
        {"Qa_risc_tot", G::Edificio, &RisultatiProgetto::Qa_risc_tot},
        {"Ql_risc_tot", G::Edificio, &RisultatiProgetto::Ql_risc_tot},
        {"Q_risc_tot", G::Edificio, &RisultatiProgetto::Q_risc_tot},
        {"Q_ripresa_tot", G::Edificio, &RisultatiProgetto::Q_ripresa_tot},
        {"carico_termico_totale", G::Edificio, &RisultatiProgetto::carico_termico_totale},
        // warnings (texts apart)
        {"NumeroAvvisiFabbisogno", G::Edificio, &RisultatiProgetto::NumeroAvvisiFabbisogno},
        {"NumeroAvvisiDispersioni", G::Edificio, &RisultatiProgetto::NumeroAvvisiDispersioni},
        // indices
        {"ssuv", G::Edificio, &RisultatiProgetto::ssuv},
        {"EPi", G::Edificio, &RisultatiProgetto::EPi},
        {"EPiInv", G::Edificio, &RisultatiProgetto::EPiInv},
        {"Ep_acs", G::Edificio, &RisultatiProgetto::Ep_acs},
        {"EPgl", G::Edificio, &RisultatiProgetto::EPgl},
        {"EPi_lim", G::Edificio, &RisultatiProgetto::EPi_lim},
        {"Ep_acs_lim", G::Edificio, &RisultatiProgetto::Ep_acs_lim},
        {"EPiInv_lim", G::Edificio, &RisultatiProgetto::EPiInv_lim},
        {"Qp_H_rip_Mese", G::Edificio, &RisultatiProgetto::Qp_H_rip_Mese},
        {"Qp_H_rip_tot", G::Edificio, &RisultatiProgetto::Qp_H_rip_tot},
        {"Qp_W_rip", G::Edificio, &RisultatiProgetto::Qp_W_rip},
        {"Qp_W_rip_tot", G::Edificio, &RisultatiProgetto::Qp_W_rip_tot},
        {"TrasmittanzaLimiteStrutture", G::Struttura, &RisultatiProgetto::TrasmittanzaLimiteStrutture},
        {"VerificaTrasmittanzaStrutture", G::Struttura, &RisultatiProgetto::VerificaTrasmittanzaStrutture},
        // renewables
        {"Hsol_fv_Mese", G::Edificio, &RisultatiProgetto::Hsol_fv_Mese},
        {"Hsol_fv_tot", G::Edificio, &RisultatiProgetto::Hsol_fv_tot},
        {"Hsol_st_Mese", G::Edificio, &RisultatiProgetto::Hsol_st_Mese},
        {"Hsol_st_tot", G::Edificio, &RisultatiProgetto::Hsol_st_tot},
        {"Qd_in_st_Mese", G::Edificio, &RisultatiProgetto::Qd_in_st_Mese},
        {"QW_s_st_Mese", G::Edificio, &RisultatiProgetto::QW_s_st_Mese},
        {"Qgn_out_st_Mese", G::Edificio, &RisultatiProgetto::Qgn_out_st_Mese},
        {"Xw", G::Edificio, &RisultatiProgetto::Xw},
        {"Yw", G::Edificio, &RisultatiProgetto::Yw},
        {"Qsol_out_st_Mese", G::Edificio, &RisultatiProgetto::Qsol_out_st_Mese},
        {"copertura_st_Mese", G::Edificio, &RisultatiProgetto::copertura_st_Mese},
        {"Qd_in_st_tot", G::Edificio, &RisultatiProgetto::Qd_in_st_tot},
        {"QW_s_st_tot", G::Edificio, &RisultatiProgetto::QW_s_st_tot},
        {"Qgn_out_st_tot", G::Edificio, &RisultatiProgetto::Qgn_out_st_tot},
        {"Qsol_out_st_tot", G::Edificio, &RisultatiProgetto::Qsol_out_st_tot},
        {"copertura_st_tot", G::Edificio, &RisultatiProgetto::copertura_st_tot},
        {"Eel_fv_Mese", G::Edificio, &RisultatiProgetto::Eel_fv_Mese},
        {"Eel_fv_tot", G::Edificio, &RisultatiProgetto::Eel_fv_tot},
        {"Ep_fv_Mese", G::Edificio, &RisultatiProgetto::Ep_fv_Mese},
        {"Ep_fv_tot", G::Edificio, &RisultatiProgetto::Ep_fv_tot},
    };
    return v;
}

// The shortest decimal text that reads back as the same float, as a JSON number.
QJsonValue numero(float f) { return QJsonValue(dettaglio::FloatInJson(f)); }

template <class A> QJsonArray mesi(const A& a)
{
    QJsonArray lista;
    for (int m = 1; m <= 12; ++m)
        lista.append(numero(float(a[size_t(m)])));
    return lista;
}

QJsonObject componenti(const std::array<float, 5>& c)
{
    return {{QStringLiteral("trasp"), numero(c[CompTrasp])},
            {QStringLiteral("opachi_terreno"), numero(c[CompOpachiTerreno])},
            {QStringLiteral("opachi_znr"), numero(c[CompOpachiZnr])},
            {QStringLiteral("ponti_termici"), numero(c[CompPontiTermici])}};
}

// The value of an entry of a project for one slot of its group (or the
// building's value).
QJsonValue valore(const RisultatiProgetto& r, const Dato& d, int slot)
{
    const size_t k = size_t(slot);
    return std::visit(
        [&](auto membro) -> QJsonValue {
            const auto& v = r.*membro;
            using T = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                return numero(v);
            else if constexpr (std::is_same_v<T, int16_t>)
                return int(v);
            else if constexpr (std::is_same_v<T, ValoriMensili> || std::is_same_v<T, MesiInteri>)
                return mesi(v);
            else if constexpr (std::is_same_v<T, ValoriGiorno>) {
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
                QJsonArray lista;
                for (size_t m = 1; m <= 12; ++m)
                    lista.append(numero(v[m][k]));
                return lista;
            } else if constexpr (std::is_same_v<T, ZonaComponenti>)
                return componenti(v[k]);
            else if constexpr (std::is_same_v<T, ZonaStruttura>) {
                QJsonArray lista;
                for (int s = 1; s <= MaxStrutture; ++s)
                    if (v[k][size_t(s)] != 0)
                        lista.append(QJsonObject{{QStringLiteral("slot"), s},
                                                 {QStringLiteral("valore"), numero(v[k][size_t(s)])}});
                return lista;
            }
        },
        d);
}

QJsonArray limiti(const std::array<float, 8>& tabella)
{
    QJsonArray lista;
    for (float t : tabella)
        lista.append(numero(t));
    return lista;
}

QJsonArray avvisi(const ListaAvvisi& lista, int numero)
{
    QJsonArray a;
    for (int k = 1; k <= numero && k <= 100; ++k)
        a.append(lista[size_t(k)]);
    return a;
}

template <class Lista>
QJsonArray perSlot(const RisultatiProgetto& r, Gruppo gruppo, const Lista& lista)
{
    QJsonArray righe;
    for (int s = 1; s < int(lista.size()); ++s) {
        if (!InUso(lista[size_t(s)].in_uso))
            continue;
        QJsonObject o{{QStringLiteral("slot"), s}};
        for (const Voce& v : voci())
            if (v.gruppo == gruppo)
                o.insert(QString::fromLatin1(v.nome), valore(r, v.dato, s));
        righe.append(o);
    }
    return righe;
}

} // namespace

void azzera_risultati(Progetto& p)
{
    static const RisultatiProgetto vuoti{};
    static_cast<RisultatiProgetto&>(p) = vuoti;
}

std::vector<std::string> RisultatiCalcolati(const Progetto& p)
{
    static const RisultatiProgetto vuoti{};
    std::vector<std::string> nomi;
    for (const Voce& v : voci())
        if (std::visit([&](auto membro) { return !(p.*membro == vuoti.*membro); }, v.dato))
            nomi.emplace_back(v.nome);
    return nomi;
}

std::vector<std::string> NomiRisultati()
{
    std::vector<std::string> nomi;
    for (const Voce& v : voci())
        nomi.emplace_back(v.nome);
    return nomi;
}

QJsonObject RisultatiInJson(const Progetto& p, const ParametriCalcolo& parametri)
{
    QJsonObject o;
    for (const Voce& v : voci())
        if (v.gruppo == Gruppo::Edificio)
            o.insert(QString::fromLatin1(v.nome), valore(p, v.dato, 0));
    o.insert(QStringLiteral("ClassePrestazioneEnergetica"), classe_prestazione_riscaldamento(p, p.EPi, parametri));
    o.insert(QStringLiteral("ClassePrestazioneEnergeticaACS"), classe_prestazione_acs(p, p.Ep_acs));
    o.insert(QStringLiteral("ClassePrestazioneEnergeticaGlobale"), classe_prestazione_globale(p, p.EPgl));
    o.insert(QStringLiteral("TabellaPrestazioneEnergetica1"), limiti(parametri.TabellaPrestazioneEnergetica1));
    o.insert(QStringLiteral("TabellaPrestazioneEnergetica2"), limiti(parametri.TabellaPrestazioneEnergetica2));
    o.insert(QStringLiteral("TabellaPrestazioneAcquaCalda"), limiti(p.TabellaPrestazioneAcquaCalda));
    o.insert(QStringLiteral("TabellaPrestazioneGlobale"), limiti(p.TabellaPrestazioneGlobale));
    o.insert(QStringLiteral("AvvisiFabbisogno"), avvisi(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno));
    o.insert(QStringLiteral("AvvisiDispersioni"), avvisi(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni));
    o.insert(QStringLiteral("ZonaTermica"), perSlot(p, Gruppo::Zona, p.ZoneTermiche));
    o.insert(QStringLiteral("ZonaNonRiscaldata"), perSlot(p, Gruppo::ZonaNonRiscaldata, p.ZoneNonRiscaldate));
    o.insert(QStringLiteral("Locale"), perSlot(p, Gruppo::Locale, p.Locali));
    o.insert(QStringLiteral("StrutturaEdilizia"), perSlot(p, Gruppo::Struttura, p.StruttureDisperdenti));
    return o;
}

} // namespace caldavia
