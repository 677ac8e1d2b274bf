// Domestic hot water (UNI/TS 11300-2): the monthly need, the losses of
// emission, distribution, storage and generation, the losses the heating
// reuses, and the sizing of the heater.
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Impostazioni.h"
#include "core/ProgettoModello.h"
#include "core/StatoApplicazione.h"

namespace caldavia {

using namespace calcolo;

void calcola_acqua_calda()
{
    for (auto* a : {&ProgettoCorrente().Qh_W_Mese, &ProgettoCorrente().QW_er_Mese, &ProgettoCorrente().QW_d_Mese, &ProgettoCorrente().QW_s_Mese, &ProgettoCorrente().QW_gn_Mese, &ProgettoCorrente().Qp_W_Mese, &ProgettoCorrente().Qlrd_W_Mese,
                    &ProgettoCorrente().Qlrs_W_Mese, &ProgettoCorrente().Qlrh_W_Mese})
        a->fill(0);
    ProgettoCorrente().Qh_W_tot = ProgettoCorrente().QW_er_tot = ProgettoCorrente().QW_d_tot = ProgettoCorrente().QW_s_tot = ProgettoCorrente().QW_gn_tot = ProgettoCorrente().Qp_W_tot = ProgettoCorrente().Qlrh_W_tot = 0;

    // Projects written before 4.6 held the daily volume as uses per day times
    // litres per use: the model field takes the product once.
    if (ProgettoCorrente().Volume_acqua_calda == 0 && ProgettoCorrente().VersioneFileProgetto < 4.6f && Stato().NumeroVersione >= 4.6f)
        ProgettoCorrente().Volume_acqua_calda = ProgettoCorrente().Progetto_Giornaliero * ProgettoCorrente().Progetto_Portata;

    const GiorniMesi& N = giorni_mese_anno();
    const double dT = double(ProgettoCorrente().Progetto_TempErog) - ProgettoCorrente().Progetto_TempRete;
    const double etaEr = 0.95;
    const double fd = ProgettoCorrente().acqua_calda_tipo_sistema == 0 ? 0.12 : 0.08;
    const double p010 = Impostazioni().Parametri010;
    const double etaGn = rendimento_generazione_acs(ProgettoCorrente().acqua_calda_tipo_apparecchio, p010);
    const bool elettrico = ProgettoCorrente().acqua_calda_tipo_apparecchio == 6;
    const bool accumulo = ProgettoCorrente().acqua_calda_accumulo == 1 && ProgettoCorrente().acqua_calda_accumulo_d > 0;
    const double K = accumulo ? double(ProgettoCorrente().acqua_calda_accumulo_S) / ProgettoCorrente().acqua_calda_accumulo_d * ProgettoCorrente().acqua_calda_accumulo_lambda
                              : 0.0;
    const double dTs = double(ProgettoCorrente().acqua_calda_accumulo_theta_s) - ProgettoCorrente().acqua_calda_accumulo_theta_a;

    double tot[7] = {};
    for (int m = 1; m <= 12; ++m) {
        const double qh = fabbisogno_acqua_calda(N[m], ProgettoCorrente().Volume_acqua_calda, ProgettoCorrente().Percentuale_acs_rinnovabile, dT);
        // The need during the heating days, without the renewable share.
        const double qhRisc = fabbisogno_acqua_calda(ProgettoCorrente().GGme[m], ProgettoCorrente().Volume_acqua_calda, 0, dT);
        const double er = (1 - etaEr) / etaEr * qh;
        const double d = fd * qh / etaEr;
        double s = 0, lrd = 0, lrs = 0;
        if (ProgettoCorrente().GGme[m] > 0)
            lrd = fd * 0.5 * qhRisc / etaEr;
        if (accumulo) {
            s = K * dTs * N[m] * 24 * 0.0036;
            if (ProgettoCorrente().GGme[m] > 0)
                lrs = (1 - ProgettoCorrente().DatiGenerali.ubicazione_serbatoio_accumulo) * K * dTs * ProgettoCorrente().GGme[m] * 24 * 0.0036;
        }
        const double somma = er + qh + d + s;
        const double gn = somma * (1 - etaGn) / etaGn;
        double qp = somma + gn;
        if (elettrico && p010 > 0)
            qp /= p010;

        ProgettoCorrente().Qh_W_Mese[m] = float(qh);
        ProgettoCorrente().QW_er_Mese[m] = float(er);
        ProgettoCorrente().QW_d_Mese[m] = float(d);
        ProgettoCorrente().QW_s_Mese[m] = float(s);
        ProgettoCorrente().QW_gn_Mese[m] = float(gn);
        ProgettoCorrente().Qp_W_Mese[m] = float(qp);
        ProgettoCorrente().Qlrd_W_Mese[m] = float(lrd);
        ProgettoCorrente().Qlrs_W_Mese[m] = float(lrs);
        ProgettoCorrente().Qlrh_W_Mese[m] = ProgettoCorrente().Qlrs_W_Mese[m] + ProgettoCorrente().Qlrd_W_Mese[m];
        const float mese[7] = {ProgettoCorrente().Qh_W_Mese[m], ProgettoCorrente().QW_er_Mese[m], ProgettoCorrente().QW_d_Mese[m], ProgettoCorrente().QW_s_Mese[m],
                               ProgettoCorrente().QW_gn_Mese[m], ProgettoCorrente().Qp_W_Mese[m], ProgettoCorrente().Qlrh_W_Mese[m]};
        for (int k = 0; k < 7; ++k)
            tot[k] += mese[k];
    }
    float* totali[7] = {&ProgettoCorrente().Qh_W_tot, &ProgettoCorrente().QW_er_tot, &ProgettoCorrente().QW_d_tot, &ProgettoCorrente().QW_s_tot, &ProgettoCorrente().QW_gn_tot, &ProgettoCorrente().Qp_W_tot, &ProgettoCorrente().Qlrh_W_tot};
    for (int k = 0; k < 7; ++k)
        *totali[k] = float(tot[k]);

    calcola_preparatore_acs();
}

void calcola_preparatore_acs()
{
    if (ProgettoCorrente().litriOra_numero_allogi == 0)
        ProgettoCorrente().litriOra_numero_allogi = 1;
    const PreparatoreAcs p = dimensiona_preparatore_acs(ProgettoCorrente().litriOra_consumo_massimo_orario, ProgettoCorrente().litriOra_dp, ProgettoCorrente().litriOra_Pr,
                                                        ProgettoCorrente().litriOra_Tf, ProgettoCorrente().litriOra_Tm, ProgettoCorrente().litriOra_Tc);
    ProgettoCorrente().volume_accumulo_acs = float(p.volume);
    ProgettoCorrente().carico_termico_acs = float(p.carico);
}

} // namespace caldavia
