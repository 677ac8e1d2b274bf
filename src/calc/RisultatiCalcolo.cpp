#include "calc/RisultatiCalcolo.h"
#include "core/ProgettoJson.h"

#include "calc/IndiciPrestazione.h"
#include "calc/TabelleLegge.h"

#include <QJsonArray>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <variant>
#include <vector>

namespace caldavia {

namespace {

enum class Gruppo { Edificio, Zona, ZonaNonRiscaldata, Locale, Struttura };

using Dato = std::variant<float*, int16_t*, ValoriMensili*, MesiInteri*, ValoriZona*, MeseZona*, ZonaComponenti*,
                          ValoriLocale*, std::array<int32_t, MaxLocali + 1>*, ZonaStruttura*, ValoriGiorno*,
                          QDate*, EsitiStruttura*>;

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
        {"GGme", G::Edificio, &GGme},
        {"NumeroMesiRiscaldamento", G::Edificio, &NumeroMesiRiscaldamento},
        {"temperature_esterne_effettive", G::Edificio, &temperature_esterne_effettive},
        // coefficients
        {"H_D", G::Zona, &H_D},
        {"H_g", G::Zona, &H_g},
        {"H_u", G::Zona, &H_u},
        {"H_a", G::Zona, &H_a},
        {"H_tr_adj", G::Zona, &H_tr_adj},
        {"H_D_tot", G::Zona, &H_D_tot},
        {"H_g_tot", G::Zona, &H_g_tot},
        {"H_u_tot", G::Zona, &H_u_tot},
        {"H_a_tot", G::Zona, &H_a_tot},
        {"H_tr_adj_tot", G::Zona, &H_tr_adj_tot},
        {"H_ve_adj", G::Zona, &H_ve_adj},
        {"Phi_r", G::Zona, &Phi_r},
        {"H_struttura", G::Struttura, &H_struttura},
        {"H_zona_struttura", G::Zona, &H_zona_struttura},
        {"b_tr_znr", G::ZonaNonRiscaldata, &b_tr_znr},
        {"H_iu_znr", G::ZonaNonRiscaldata, &H_iu_znr},
        {"H_ue_znr", G::ZonaNonRiscaldata, &H_ue_znr},
        {"C_m", G::Zona, &C_m},
        {"capacita_termica_areica", G::Zona, &capacita_termica_areica},
        // monthly need
        {"Qh_tr_mese", G::Zona, &Qh_tr_mese},
        {"Qh_ve_mese", G::Zona, &Qh_ve_mese},
        {"Qh_int_mese", G::Zona, &Qh_int_mese},
        {"Qh_sol_mese", G::Zona, &Qh_sol_mese},
        {"gamma_H_mese", G::Zona, &gamma_H_mese},
        {"eta_H_gn_mese", G::Zona, &eta_H_gn_mese},
        {"Q_H_mese", G::Zona, &Q_H_mese},
        {"Qh_tr_tot", G::Zona, &Qh_tr_tot},
        {"Qh_ve_tot", G::Zona, &Qh_ve_tot},
        {"Qh_int_tot", G::Zona, &Qh_int_tot},
        {"Qh_sol_tot", G::Zona, &Qh_sol_tot},
        {"Q_H_tot", G::Zona, &Q_H_tot},
        {"Q_H_edificio_tot_mese", G::Edificio, &Q_H_edificio_tot_mese},
        {"Q_H_edificio_totale", G::Edificio, &Q_H_edificio_totale},
        {"Phi_H_progetto", G::Edificio, &Phi_H_progetto},
        {"Q_primo_H", G::Zona, &Q_primo_H},
        {"Qd_in", G::Zona, &Qd_in},
        {"Qgn_out", G::Zona, &Qgn_out},
        {"Qgn_in", G::Zona, &Qgn_in},
        {"Q_primo_H_Mese", G::Edificio, &Q_primo_H_Mese},
        {"Qd_out_Mese", G::Edificio, &Qd_out_Mese},
        {"Qgn_out_Mese", G::Edificio, &Qgn_out_Mese},
        {"Qgn_in_Mese", G::Edificio, &Qgn_in_Mese},
        {"Qaux_d_Mese", G::Edificio, &Qaux_d_Mese},
        {"Qp_H_Mese", G::Edificio, &Qp_H_Mese},
        {"Q_primo_H_tot", G::Edificio, &Q_primo_H_tot},
        {"Qd_out_tot", G::Edificio, &Qd_out_tot},
        {"Qgn_out_tot", G::Edificio, &Qgn_out_tot},
        {"Qgn_in_tot", G::Edificio, &Qgn_in_tot},
        {"Qaux_d_tot", G::Edificio, &Qaux_d_tot},
        {"Qp_H_tot", G::Edificio, &Qp_H_tot},
        {"FabbisognoCombustibile", G::Edificio, &FabbisognoCombustibile},
        {"FabbisognoCombustibile_acs", G::Edificio, &FabbisognoCombustibile_acs},
        // efficiencies
        {"rendimento_emissioneMese", G::Zona, &rendimento_emissioneMese},
        {"rendimento_regolazione", G::Zona, &rendimento_regolazione},
        {"rendimento_distribuzione", G::Zona, &rendimento_distribuzione},
        {"perdite_rete_mese", G::Edificio, &perdite_rete_mese},
        {"rendimento_generazione_prospetto23", G::Edificio, &rendimento_generazione_prospetto23},
        {"rendimento_generazione_92_42", G::Zona, &rendimento_generazione_92_42},
        {"rendimento_generazione_B3", G::Zona, &rendimento_generazione_B3},
        // hot water
        {"Qh_W_Mese", G::Edificio, &Qh_W_Mese},
        {"QW_er_Mese", G::Edificio, &QW_er_Mese},
        {"QW_d_Mese", G::Edificio, &QW_d_Mese},
        {"QW_s_Mese", G::Edificio, &QW_s_Mese},
        {"QW_gn_Mese", G::Edificio, &QW_gn_Mese},
        {"Qp_W_Mese", G::Edificio, &Qp_W_Mese},
        {"Qlrd_W_Mese", G::Edificio, &Qlrd_W_Mese},
        {"Qlrs_W_Mese", G::Edificio, &Qlrs_W_Mese},
        {"Qlrh_W_Mese", G::Edificio, &Qlrh_W_Mese},
        {"Qh_W_tot", G::Edificio, &Qh_W_tot},
        {"QW_er_tot", G::Edificio, &QW_er_tot},
        {"QW_d_tot", G::Edificio, &QW_d_tot},
        {"QW_s_tot", G::Edificio, &QW_s_tot},
        {"QW_gn_tot", G::Edificio, &QW_gn_tot},
        {"Qp_W_tot", G::Edificio, &Qp_W_tot},
        {"Qlrh_W_tot", G::Edificio, &Qlrh_W_tot},
        {"carico_termico_acs", G::Edificio, &carico_termico_acs},
        {"volume_accumulo_acs", G::Edificio, &volume_accumulo_acs},
        // seasonal results
        {"Qt_Mese", G::Edificio, &Qt_Mese},
        {"Qv_Mese", G::Edificio, &Qv_Mese},
        {"Qg_Mese", G::Edificio, &Qg_Mese},
        {"Qu_Mese", G::Edificio, &Qu_Mese},
        {"Qa_Mese", G::Edificio, &Qa_Mese},
        {"Ql_Mese", G::Edificio, &Ql_Mese},
        {"Qi_Mese", G::Edificio, &Qi_Mese},
        {"Qs_Mese", G::Edificio, &Qs_Mese},
        {"Qut_Mese", G::Edificio, &Qut_Mese},
        {"Qh_Mese", G::Edificio, &Qh_Mese},
        {"Qprim_Mese", G::Edificio, &Qprim_Mese},
        {"COPMese", G::Edificio, &COPMese},
        {"Qt_Totale", G::Edificio, &Qt_Totale},
        {"Qv_Totale", G::Edificio, &Qv_Totale},
        {"Qg_Totale", G::Edificio, &Qg_Totale},
        {"Qu_Totale", G::Edificio, &Qu_Totale},
        {"Qa_Totale", G::Edificio, &Qa_Totale},
        {"Ql_Totale", G::Edificio, &Ql_Totale},
        {"Qi_Totale", G::Edificio, &Qi_Totale},
        {"Qs_Totale", G::Edificio, &Qs_Totale},
        {"Qut_Totale", G::Edificio, &Qut_Totale},
        {"Qh_Totale", G::Edificio, &Qh_Totale},
        {"Qprim_Totale", G::Edificio, &Qprim_Totale},
        {"Qdnr_Totale", G::Edificio, &Qdnr_Totale},
        {"CO2_equivalenti", G::Edificio, &CO2_equivalenti},
        {"CO2_equivalenti_totale", G::Edificio, &CO2_equivalenti_totale},
        {"etag", G::Edificio, &etag},
        {"etag_lim", G::Edificio, &etag_lim},
        {"eta100", G::Edificio, &eta100},
        {"eta30", G::Edificio, &eta30},
        // summer
        {"theta_int_C", G::Edificio, &theta_int_C},
        {"temperature_giornaliere", G::Edificio, &temperature_giornaliere},
        {"apporti_giornalieri", G::Edificio, &apporti_giornalieri},
        {"giorni_raffrescamento_mese", G::Edificio, &giorni_raffrescamento_mese},
        {"mesi_raffrescamento", G::Edificio, &mesi_raffrescamento},
        {"primo_giorno_raffrescamento", G::Edificio, &primo_giorno_raffrescamento},
        {"ultimo_giorno_raffrescamento", G::Edificio, &ultimo_giorno_raffrescamento},
        {"temperature_esterne_raffrescamento", G::Edificio, &temperature_esterne_raffrescamento},
        {"Qc_int_mese", G::Zona, &Qc_int_mese},
        {"Qc_sol_mese", G::Zona, &Qc_sol_mese},
        {"Qc_tr_mese", G::Zona, &Qc_tr_mese},
        {"Qc_ve_mese", G::Zona, &Qc_ve_mese},
        {"gamma_C_mese", G::Zona, &gamma_C_mese},
        {"eta_C_ls_mese", G::Zona, &eta_C_ls_mese},
        {"Q_C_mese", G::Zona, &Q_C_mese},
        {"Qc_int_tot", G::Zona, &Qc_int_tot},
        {"Qc_sol_tot", G::Zona, &Qc_sol_tot},
        {"Qc_tr_tot", G::Zona, &Qc_tr_tot},
        {"Qc_ve_tot", G::Zona, &Qc_ve_tot},
        {"Q_C_tot", G::Zona, &Q_C_tot},
        {"Q_C_edificio_mese", G::Edificio, &Q_C_edificio_mese},
        {"Q_C_edificio_totale", G::Edificio, &Q_C_edificio_totale},
        {"EPe", G::Edificio, &EPe},
        {"EPe_lim", G::Edificio, &EPe_lim},
        // rooms
        {"HT_ie", G::Locale, &HT_ie},
        {"HV_i", G::Locale, &HV_i},
        {"HT_ig", G::Locale, &HT_ig},
        {"HT_ij", G::Locale, &HT_ij},
        {"HT_iue", G::Locale, &HT_iue},
        {"Qt_risc", G::Locale, &Qt_risc},
        {"Qv_risc", G::Locale, &Qv_risc},
        {"Qg_risc", G::Locale, &Qg_risc},
        {"Qu_risc", G::Locale, &Qu_risc},
        {"Qa_risc", G::Locale, &Qa_risc},
        {"Ql_risc", G::Locale, &Ql_risc},
        {"Q_ripresa", G::Locale, &Q_ripresa},
        {"Q_risc", G::Locale, &Q_risc},
        {"numero_elementi", G::Locale, &numero_elementi},
        {"Qt_risc_tot", G::Edificio, &Qt_risc_tot},
        {"Qv_risc_tot", G::Edificio, &Qv_risc_tot},
        {"Qg_risc_tot", G::Edificio, &Qg_risc_tot},
        {"Qut_risc_tot", G::Edificio, &Qut_risc_tot},
        {"Qa_risc_tot", G::Edificio, &Qa_risc_tot},
        {"Ql_risc_tot", G::Edificio, &Ql_risc_tot},
        {"Q_risc_tot", G::Edificio, &Q_risc_tot},
        {"Q_ripresa_tot", G::Edificio, &Q_ripresa_tot},
        {"carico_termico_totale", G::Edificio, &carico_termico_totale},
        // warnings (texts apart)
        {"NumeroAvvisiFabbisogno", G::Edificio, &NumeroAvvisiFabbisogno},
        {"NumeroAvvisiDispersioni", G::Edificio, &NumeroAvvisiDispersioni},
        // indices
        {"ssuv", G::Edificio, &ssuv},
        {"EPi", G::Edificio, &EPi},
        {"EPiInv", G::Edificio, &EPiInv},
        {"Ep_acs", G::Edificio, &Ep_acs},
        {"EPgl", G::Edificio, &EPgl},
        {"EPi_lim", G::Edificio, &EPi_lim},
        {"Ep_acs_lim", G::Edificio, &Ep_acs_lim},
        {"EPiInv_lim", G::Edificio, &EPiInv_lim},
        {"Qp_H_rip_Mese", G::Edificio, &Qp_H_rip_Mese},
        {"Qp_H_rip_tot", G::Edificio, &Qp_H_rip_tot},
        {"Qp_W_rip", G::Edificio, &Qp_W_rip},
        {"Qp_W_rip_tot", G::Edificio, &Qp_W_rip_tot},
        {"TrasmittanzaLimiteStrutture", G::Struttura, &TrasmittanzaLimiteStrutture},
        {"VerificaTrasmittanzaStrutture", G::Struttura, &VerificaTrasmittanzaStrutture},
        // renewables
        {"Hsol_fv_Mese", G::Edificio, &Hsol_fv_Mese},
        {"Hsol_fv_tot", G::Edificio, &Hsol_fv_tot},
        {"Hsol_st_Mese", G::Edificio, &Hsol_st_Mese},
        {"Hsol_st_tot", G::Edificio, &Hsol_st_tot},
        {"Qd_in_st_Mese", G::Edificio, &Qd_in_st_Mese},
        {"QW_s_st_Mese", G::Edificio, &QW_s_st_Mese},
        {"Qgn_out_st_Mese", G::Edificio, &Qgn_out_st_Mese},
        {"Xw", G::Edificio, &Xw},
        {"Yw", G::Edificio, &Yw},
        {"Qsol_out_st_Mese", G::Edificio, &Qsol_out_st_Mese},
        {"copertura_st_Mese", G::Edificio, &copertura_st_Mese},
        {"Qd_in_st_tot", G::Edificio, &Qd_in_st_tot},
        {"QW_s_st_tot", G::Edificio, &QW_s_st_tot},
        {"Qgn_out_st_tot", G::Edificio, &Qgn_out_st_tot},
        {"Qsol_out_st_tot", G::Edificio, &Qsol_out_st_tot},
        {"copertura_st_tot", G::Edificio, &copertura_st_tot},
        {"Eel_fv_Mese", G::Edificio, &Eel_fv_Mese},
        {"Eel_fv_tot", G::Edificio, &Eel_fv_tot},
        {"Ep_fv_Mese", G::Edificio, &Ep_fv_Mese},
        {"Ep_fv_tot", G::Edificio, &Ep_fv_tot},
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

// The value of an entry for one slot of its group (or the building's value).
QJsonValue valore(const Dato& d, int slot)
{
    const size_t k = size_t(slot);
    return std::visit(
        [&](auto* p) -> QJsonValue {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, float>)
                return numero(*p);
            else if constexpr (std::is_same_v<T, int16_t>)
                return int(*p);
            else if constexpr (std::is_same_v<T, ValoriMensili> || std::is_same_v<T, MesiInteri>)
                return mesi(*p);
            else if constexpr (std::is_same_v<T, ValoriGiorno>) {
                QJsonArray lista;
                for (size_t g = 1; g <= 365; ++g)
                    lista.append(numero((*p)[g]));
                return lista;
            } else if constexpr (std::is_same_v<T, QDate>)
                return p->isValid() ? QJsonValue(p->toString(Qt::ISODate)) : QJsonValue();
            else if constexpr (std::is_same_v<T, ValoriZona> || std::is_same_v<T, ValoriLocale>)
                return numero((*p)[k]);
            else if constexpr (std::is_same_v<T, std::array<int32_t, MaxLocali + 1>>)
                return (*p)[k];
            else if constexpr (std::is_same_v<T, EsitiStruttura>)
                return bool((*p)[k]);
            else if constexpr (std::is_same_v<T, MeseZona>) {
                QJsonArray lista;
                for (size_t m = 1; m <= 12; ++m)
                    lista.append(numero((*p)[m][k]));
                return lista;
            } else if constexpr (std::is_same_v<T, ZonaComponenti>)
                return componenti((*p)[k]);
            else if constexpr (std::is_same_v<T, ZonaStruttura>) {
                QJsonArray lista;
                for (int s = 1; s <= MaxStrutture; ++s)
                    if ((*p)[k][size_t(s)] != 0)
                        lista.append(QJsonObject{{QStringLiteral("slot"), s},
                                                 {QStringLiteral("valore"), numero((*p)[k][size_t(s)])}});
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
QJsonArray perSlot(Gruppo gruppo, const Lista& lista)
{
    QJsonArray righe;
    for (int s = 1; s < int(lista.size()); ++s) {
        if (!InUso(lista[size_t(s)].in_uso))
            continue;
        QJsonObject o{{QStringLiteral("slot"), s}};
        for (const Voce& v : voci())
            if (v.gruppo == gruppo)
                o.insert(QString::fromLatin1(v.nome), valore(v.dato, s));
        righe.append(o);
    }
    return righe;
}

} // namespace

void azzera_risultati()
{
    for (const Voce& v : voci())
        std::visit(
            [](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_trivially_copyable_v<T>)
                    std::memset(static_cast<void*>(p), 0, sizeof(T)); // every value 0
                else
                    *p = T{};
            },
            v.dato);
    AzzeraRisultatiEdificio();
    AvvisiFabbisogno.fill(QString());
    AvvisiDispersioni.fill(QString());
}

QJsonObject RisultatiInJson()
{
    QJsonObject o;
    for (const Voce& v : voci())
        if (v.gruppo == Gruppo::Edificio)
            o.insert(QString::fromLatin1(v.nome), valore(v.dato, 0));
    o.insert(QStringLiteral("ClassePrestazioneEnergetica"), classe_prestazione_riscaldamento(EPi));
    o.insert(QStringLiteral("ClassePrestazioneEnergeticaACS"), classe_prestazione_acs(Ep_acs));
    o.insert(QStringLiteral("ClassePrestazioneEnergeticaGlobale"), classe_prestazione_globale(EPgl));
    o.insert(QStringLiteral("TabellaPrestazioneEnergetica1"), limiti(Impostazioni().TabellaPrestazioneEnergetica1));
    o.insert(QStringLiteral("TabellaPrestazioneEnergetica2"), limiti(Impostazioni().TabellaPrestazioneEnergetica2));
    o.insert(QStringLiteral("TabellaPrestazioneAcquaCalda"), limiti(TabellaPrestazioneAcquaCalda));
    o.insert(QStringLiteral("TabellaPrestazioneGlobale"), limiti(TabellaPrestazioneGlobale));
    o.insert(QStringLiteral("AvvisiFabbisogno"), avvisi(AvvisiFabbisogno, NumeroAvvisiFabbisogno));
    o.insert(QStringLiteral("AvvisiDispersioni"), avvisi(AvvisiDispersioni, NumeroAvvisiDispersioni));
    o.insert(QStringLiteral("ZonaTermica"), perSlot(Gruppo::Zona, ZoneTermiche));
    o.insert(QStringLiteral("ZonaNonRiscaldata"), perSlot(Gruppo::ZonaNonRiscaldata, ZoneNonRiscaldate));
    o.insert(QStringLiteral("Locale"), perSlot(Gruppo::Locale, Locali));
    o.insert(QStringLiteral("StrutturaEdilizia"), perSlot(Gruppo::Struttura, StruttureDisperdenti));
    return o;
}

} // namespace caldavia
