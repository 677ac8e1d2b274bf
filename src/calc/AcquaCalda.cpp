// Domestic hot water (UNI/TS 11300-2): the monthly need, the losses of
// emission, distribution, storage and generation, the losses the heating
// reuses, and the sizing of the heater.
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"
#include "core/ProgettoModello.h"
#include "platform/Versione.h"

namespace caldavia {

using namespace calcolo;

void calcola_acqua_calda(Progetto& p, const ParametriCalcolo& parametri)
{
    for (auto* a : {&p.Qh_W_Mese, &p.QW_er_Mese, &p.QW_d_Mese, &p.QW_s_Mese, &p.QW_gn_Mese, &p.Qp_W_Mese,
                    &p.Qlrd_W_Mese, &p.Qlrs_W_Mese, &p.Qlrh_W_Mese})
        a->fill(0);
    p.Qh_W_tot = p.QW_er_tot = p.QW_d_tot = p.QW_s_tot = p.QW_gn_tot = p.Qp_W_tot = p.Qlrh_W_tot = 0;

    // Projects written before 4.6 held the daily volume as uses per day times
    // litres per use: this program (past 4.6) takes the product once.
    static_assert(VersioneMaggiore > 4, "the volume of older files is converted by versions from 4.6 on");
    if (p.Volume_acqua_calda == 0 && p.VersioneFileProgetto < 4.6f)
        p.Volume_acqua_calda = p.Progetto_Giornaliero * p.Progetto_Portata;

    const GiorniMesi& N = giorni_mese_anno();
    const double dT = double(p.Progetto_TempErog) - p.Progetto_TempRete;
    const double etaEr = 0.95;
    const double fd = p.acqua_calda_tipo_sistema == 0 ? 0.12 : 0.08;
    const double p010 = parametri.Parametri010;
    const double etaGn = rendimento_generazione_acs(p.acqua_calda_tipo_apparecchio, p010);
    const bool elettrico = p.acqua_calda_tipo_apparecchio == 6;
    const bool accumulo = p.acqua_calda_accumulo == 1 && p.acqua_calda_accumulo_d > 0;
    const double K = accumulo
                         ? double(p.acqua_calda_accumulo_S) / p.acqua_calda_accumulo_d * p.acqua_calda_accumulo_lambda
                         : 0.0;
    const double dTs = double(p.acqua_calda_accumulo_theta_s) - p.acqua_calda_accumulo_theta_a;

    double tot[7] = {};
    for (int m = 1; m <= 12; ++m) {
        const double qh = fabbisogno_acqua_calda(N[m], p.Volume_acqua_calda, p.Percentuale_acs_rinnovabile, dT);
        // The need during the heating days, without the renewable share.
        const double qhRisc = fabbisogno_acqua_calda(p.GGme[m], p.Volume_acqua_calda, 0, dT);
        const double er = (1 - etaEr) / etaEr * qh;
        const double d = fd * qh / etaEr;
        double s = 0, lrd = 0, lrs = 0;
        if (p.GGme[m] > 0)
            lrd = fd * 0.5 * qhRisc / etaEr;
        if (accumulo) {
            s = K * dTs * N[m] * 24 * 0.0036;
            if (p.GGme[m] > 0)
                lrs = (1 - p.DatiGenerali.ubicazione_serbatoio_accumulo) * K * dTs * p.GGme[m] * 24 * 0.0036;
        }
        const double somma = er + qh + d + s;
        const double gn = somma * (1 - etaGn) / etaGn;
        double qp = somma + gn;
        if (elettrico && p010 > 0)
            qp /= p010;

        p.Qh_W_Mese[m] = float(qh);
        p.QW_er_Mese[m] = float(er);
        p.QW_d_Mese[m] = float(d);
        p.QW_s_Mese[m] = float(s);
        p.QW_gn_Mese[m] = float(gn);
        p.Qp_W_Mese[m] = float(qp);
        p.Qlrd_W_Mese[m] = float(lrd);
        p.Qlrs_W_Mese[m] = float(lrs);
        p.Qlrh_W_Mese[m] = p.Qlrs_W_Mese[m] + p.Qlrd_W_Mese[m];
        const float mese[7] = {p.Qh_W_Mese[m], p.QW_er_Mese[m], p.QW_d_Mese[m], p.QW_s_Mese[m],
                               p.QW_gn_Mese[m], p.Qp_W_Mese[m], p.Qlrh_W_Mese[m]};
        for (int k = 0; k < 7; ++k)
            tot[k] += mese[k];
    }
    float* totali[7] = {&p.Qh_W_tot, &p.QW_er_tot, &p.QW_d_tot, &p.QW_s_tot, &p.QW_gn_tot, &p.Qp_W_tot, &p.Qlrh_W_tot};
    for (int k = 0; k < 7; ++k)
        *totali[k] = float(tot[k]);

    calcola_preparatore_acs(p);
}

void calcola_preparatore_acs(Progetto& p)
{
    if (p.litriOra_numero_allogi == 0)
        p.litriOra_numero_allogi = 1;
    const PreparatoreAcs preparatore = dimensiona_preparatore_acs(
        p.litriOra_consumo_massimo_orario, p.litriOra_dp, p.litriOra_Pr, p.litriOra_Tf, p.litriOra_Tm, p.litriOra_Tc);
    p.volume_accumulo_acs = float(preparatore.volume);
    p.carico_termico_acs = float(preparatore.carico);
}

} // namespace caldavia
