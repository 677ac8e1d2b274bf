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
    for (auto* a : {&Qh_W_Mese, &QW_er_Mese, &QW_d_Mese, &QW_s_Mese, &QW_gn_Mese, &Qp_W_Mese, &Qlrd_W_Mese,
                    &Qlrs_W_Mese, &Qlrh_W_Mese})
        a->fill(0);
    Qh_W_tot = QW_er_tot = QW_d_tot = QW_s_tot = QW_gn_tot = Qp_W_tot = Qlrh_W_tot = 0;

    // Projects written before 4.6 held the daily volume as uses per day times
    // litres per use: the model field takes the product once.
    if (Volume_acqua_calda == 0 && VersioneFileProgetto < 4.6f && Stato().NumeroVersione >= 4.6f)
        Volume_acqua_calda = Progetto_Giornaliero * Progetto_Portata;

    const GiorniMesi& N = giorni_mese_anno();
    const double dT = double(Progetto_TempErog) - Progetto_TempRete;
    const double etaEr = 0.95;
    const double fd = acqua_calda_tipo_sistema == 0 ? 0.12 : 0.08;
    const double p010 = Impostazioni().Parametri010;
    const double etaGn = rendimento_generazione_acs(acqua_calda_tipo_apparecchio, p010);
    const bool elettrico = acqua_calda_tipo_apparecchio == 6;
    const bool accumulo = acqua_calda_accumulo == 1 && acqua_calda_accumulo_d > 0;
    const double K = accumulo ? double(acqua_calda_accumulo_S) / acqua_calda_accumulo_d * acqua_calda_accumulo_lambda
                              : 0.0;
    const double dTs = double(acqua_calda_accumulo_theta_s) - acqua_calda_accumulo_theta_a;

    double tot[7] = {};
    for (int m = 1; m <= 12; ++m) {
        const double qh = fabbisogno_acqua_calda(N[m], Volume_acqua_calda, Percentuale_acs_rinnovabile, dT);
        // The need during the heating days, without the renewable share.
        const double qhRisc = fabbisogno_acqua_calda(GGme[m], Volume_acqua_calda, 0, dT);
        const double er = (1 - etaEr) / etaEr * qh;
        const double d = fd * qh / etaEr;
        double s = 0, lrd = 0, lrs = 0;
        if (GGme[m] > 0)
            lrd = fd * 0.5 * qhRisc / etaEr;
        if (accumulo) {
            s = K * dTs * N[m] * 24 * 0.0036;
            if (GGme[m] > 0)
                lrs = (1 - DatiGenerali.ubicazione_serbatoio_accumulo) * K * dTs * GGme[m] * 24 * 0.0036;
        }
        const double somma = er + qh + d + s;
        const double gn = somma * (1 - etaGn) / etaGn;
        double qp = somma + gn;
        if (elettrico && p010 > 0)
            qp /= p010;

        Qh_W_Mese[m] = float(qh);
        QW_er_Mese[m] = float(er);
        QW_d_Mese[m] = float(d);
        QW_s_Mese[m] = float(s);
        QW_gn_Mese[m] = float(gn);
        Qp_W_Mese[m] = float(qp);
        Qlrd_W_Mese[m] = float(lrd);
        Qlrs_W_Mese[m] = float(lrs);
        Qlrh_W_Mese[m] = Qlrs_W_Mese[m] + Qlrd_W_Mese[m];
        const float mese[7] = {Qh_W_Mese[m], QW_er_Mese[m], QW_d_Mese[m], QW_s_Mese[m],
                               QW_gn_Mese[m], Qp_W_Mese[m], Qlrh_W_Mese[m]};
        for (int k = 0; k < 7; ++k)
            tot[k] += mese[k];
    }
    float* totali[7] = {&Qh_W_tot, &QW_er_tot, &QW_d_tot, &QW_s_tot, &QW_gn_tot, &Qp_W_tot, &Qlrh_W_tot};
    for (int k = 0; k < 7; ++k)
        *totali[k] = float(tot[k]);

    calcola_preparatore_acs();
}

void calcola_preparatore_acs()
{
    if (litriOra_numero_allogi == 0)
        litriOra_numero_allogi = 1;
    const PreparatoreAcs p = dimensiona_preparatore_acs(litriOra_consumo_massimo_orario, litriOra_dp, litriOra_Pr,
                                                        litriOra_Tf, litriOra_Tm, litriOra_Tc);
    volume_accumulo_acs = float(p.volume);
    carico_termico_acs = float(p.carico);
}

} // namespace caldavia
