// Solar thermal and photovoltaic yield.
#include "calc/Rinnovabili.h"

#include "calc/Calcolo.h"
#include "calc/Formule.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/Irraggiamento.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Impostazioni.h"
#include "core/ProgettoModello.h"

#include <algorithm>

namespace caldavia {

namespace {

float somma(const ValoriMensili& v)
{
    double s = 0;
    for (int m = 1; m <= 12; ++m)
        s += v[size_t(m)];
    return float(s);
}

// Wh per m² in one MJ per m².
constexpr double WhPerMJ = 1e6 / 3600;
// Collector-loop efficiency, hot and cold water temperatures (°C), storage
// of reference per m² of collector (l).
constexpr double EtaLoop = 0.8;
constexpr double TempAcquaCalda = 40;
constexpr double TempAcquaFredda = 15;
constexpr double VolumeRiferimento = 75;

} // namespace

const std::array<QString, 4>& TipiCollettoreSolare()
{
    static const std::array<QString, 4> tipi = {
        QStringLiteral("Collettori a tubi sottovuoto con assorbitore piano"),
        QStringLiteral("Collettori a tubi sottovuoto con assorbitore circolare"),
        QStringLiteral("Collettori piani vetrati"),
        QStringLiteral("Collettori non vetrati"),
    };
    return tipi;
}

ParametriCollettore parametri_collettore(int tipo)
{
    static constexpr ParametriCollettore parametri[4] = {
        {0.90, 1.8, 0.008, 0.97}, {0.90, 1.8, 0.008, 1.00}, {0.78, 3.5, 0.015, 0.94}, {0.76, 15, 0, 1.00}};
    return tipo >= 0 && tipo < 4 ? parametri[tipo] : ParametriCollettore{};
}

const std::array<QString, 2>& TipiSistemaSolare()
{
    static const std::array<QString, 2> tipi = {QStringLiteral("Sistema collegato ad accumulo"),
                                                QStringLiteral("Sistema diretto (riscaldamento a pannelli)")};
    return tipi;
}

CoefficientiFrazioneSolare coefficienti_frazione_solare(int tipo)
{
    static constexpr CoefficientiFrazioneSolare coefficienti[2] = {
        {1.029, -0.065, -0.245, 0.0018, 0.0215, 0}, {0.863, -0.147, -0.263, 0.008, 0.029, 0.025}};
    return tipo >= 0 && tipo < 2 ? coefficienti[tipo] : CoefficientiFrazioneSolare{};
}

void CalcolaSolareTermico()
{
    for (ValoriMensili* v : {&ProgettoCorrente().Qd_in_st_Mese, &ProgettoCorrente().QW_s_st_Mese, &ProgettoCorrente().Qgn_out_st_Mese, &ProgettoCorrente().Xw, &ProgettoCorrente().Yw, &ProgettoCorrente().Qsol_out_st_Mese,
                             &ProgettoCorrente().copertura_st_Mese})
        v->fill(0);
    ProgettoCorrente().Qd_in_st_tot = ProgettoCorrente().QW_s_st_tot = ProgettoCorrente().Qgn_out_st_tot = ProgettoCorrente().Qsol_out_st_tot = ProgettoCorrente().copertura_st_tot = 0;

    const TipoDatiGenerali& g = ProgettoCorrente().DatiGenerali;
    const CoefficientiFrazioneSolare k = coefficienti_frazione_solare(g.rinnovabili_st_tipo_sistema);
    const ParametriCollettore c = parametri_collettore(g.rinnovabili_st_tipo_collettore);
    // A negative area (the editor admits -0.0001) counts as no collector.
    const double A = std::max(0.0, double(g.rinnovabili_st_sup_tot));
    const double Uloop = A > 0 ? c.a1 + 40 * c.a2 + (5 + 0.5 * A) / A : 0.0;
    const GiorniMesi& giorni = giorni_mese_anno();

    for (int m = 1; m <= 12; ++m) {
        const size_t i = size_t(m);
        const double ore = 24.0 * giorni[i];
        ProgettoCorrente().Qd_in_st_Mese[i] = ProgettoCorrente().QW_er_Mese[i] + ProgettoCorrente().Qh_W_Mese[i] + ProgettoCorrente().QW_d_Mese[i];
        ProgettoCorrente().QW_s_st_Mese[i] = float(ore * (double(g.rinnovabili_st_temp_accumulo) - g.rinnovabili_st_temp_accumulo_locali)
                                * g.rinnovabili_st_coeff_accumulo / 1000 * 3.6);
        ProgettoCorrente().Qgn_out_st_Mese[i] = ProgettoCorrente().Qd_in_st_Mese[i] + ProgettoCorrente().QW_s_st_Mese[i];
    }
    ProgettoCorrente().Qd_in_st_tot = somma(ProgettoCorrente().Qd_in_st_Mese);
    ProgettoCorrente().QW_s_st_tot = somma(ProgettoCorrente().QW_s_st_Mese);
    ProgettoCorrente().Qgn_out_st_tot = somma(ProgettoCorrente().Qgn_out_st_Mese);

    const double volumeSolare = (1 - double(g.rinnovabili_st_f_aux)) * g.rinnovabili_st_V_nom;
    double fst = 0;
    double consegnato = 0;
    for (int m = 1; m <= 12; ++m) {
        const size_t i = size_t(m);
        const double ore = 24.0 * giorni[i];
        const double te = ProgettoCorrente().DatiGenerali.DatiClimatici.temperature_esterne[i];
        const double deltaT = 11.6 + 1.18 * TempAcquaCalda + 3.86 * TempAcquaFredda - 1.32 * te - te;
        if (volumeSolare > 0)
            fst = potenza_reale(VolumeRiferimento * A / volumeSolare, 0.25);
        fst = std::clamp(fst, 0.25, 2.0);
        if (ProgettoCorrente().Qgn_out_st_Mese[i] > 0) {
            const double L = ProgettoCorrente().Qgn_out_st_Mese[i] / 3.6 * 1000; // Wh
            const double X = std::clamp(ore * A * EtaLoop * Uloop * deltaT * fst / L, 0.0, 18.0);
            // The month's irradiation on the collectors in Wh/m²: the
            // irradiance of the standard times the month's hours.
            const double Y = A * c.IAM * c.eta0 * EtaLoop * ProgettoCorrente().Hsol_st_Mese[i] * WhPerMJ / L;
            ProgettoCorrente().Xw[i] = float(X);
            ProgettoCorrente().Yw[i] = float(Y);
            // A fraction of the load: the correlation may fall below 0 (losses
            // above gains, the system idle) or pass 1.
            const double fsol = std::clamp(
                k.a * Y + k.b * X + k.c * Y * Y + k.d * X * X + k.e * Y * Y * Y + k.f * X * X * X, 0.0, 1.0);
            ProgettoCorrente().Qsol_out_st_Mese[i] = float(fsol * ProgettoCorrente().Qgn_out_st_Mese[i] / 3.6);
            consegnato += ProgettoCorrente().Qsol_out_st_Mese[i];
        }
        // The delivered heat in kWh against the primary energy in MJ.
        if (ProgettoCorrente().Qp_W_Mese[i] > 0)
            ProgettoCorrente().copertura_st_Mese[i] = float(double(ProgettoCorrente().Qsol_out_st_Mese[i]) * 3.6 / ProgettoCorrente().Qp_W_Mese[i]);
    }
    ProgettoCorrente().Qsol_out_st_tot = float(consegnato);
    if (ProgettoCorrente().Qp_W_tot > 0) {
        ProgettoCorrente().copertura_st_tot = float(double(ProgettoCorrente().Qsol_out_st_tot) * 3.6 / ProgettoCorrente().Qp_W_tot);
        ProgettoCorrente().Percentuale_acs_rinnovabile = 100 * ProgettoCorrente().copertura_st_tot;
    }
}

void calcola_solare_termico()
{
    CalcolaIrraggiamentoSolareTermico();
    // The system serves the whole hot-water need: its inputs are those of the
    // hot-water chain without a renewable share, so that the share it
    // computes does not feed back into the next run's load.
    if (ProgettoCorrente().DatiGenerali.acqua_calda == 1) {
        const float percentuale = ProgettoCorrente().Percentuale_acs_rinnovabile;
        ProgettoCorrente().Percentuale_acs_rinnovabile = 0;
        calcola_acqua_calda();
        ProgettoCorrente().Percentuale_acs_rinnovabile = percentuale;
    }
    CalcolaSolareTermico();
}

void calcola_fotovoltaico()
{
    CalcolaIrraggiamentoFotovoltaico();
    CalcolaFotovoltaico();
}

const std::array<QString, 3>& TipiVentilazioneModuli()
{
    static const std::array<QString, 3> tipi = {QStringLiteral("Moduli non ventilati"),
                                                QStringLiteral("Moduli moderatamente ventilati"),
                                                QStringLiteral("Moduli molto ventilati o con ventilazione forzata")};
    return tipi;
}

double fattore_prestazioni_fotovoltaico(int ventilazione)
{
    static constexpr double f[3] = {0.70, 0.75, 0.80};
    return ventilazione >= 0 && ventilazione < 3 ? f[ventilazione] : 0.0;
}

const std::array<QString, 6>& TipiModuloFotovoltaico()
{
    static const std::array<QString, 6> tipi = {
        QStringLiteral("Silicio mono cristallino"),
        QStringLiteral("Silicio multi cristallino"),
        QStringLiteral("Film sottile di silicio amorfo"),
        QStringLiteral("Altri strati di film sottile"),
        QStringLiteral("Film sottile di diseleniuro di indio-rame-gallio (CIGS)"),
        QStringLiteral("Film sottile di telluro di cadmio (CdTe)"),
    };
    return tipi;
}

std::optional<double> fattore_potenza_picco(int tipoModulo)
{
    static constexpr double Kpv[6] = {0.150, 0.130, 0.060, 0.035, 0.105, 0.095};
    if (tipoModulo < 0 || tipoModulo >= 6)
        return std::nullopt;
    return Kpv[tipoModulo];
}

void CalcolaFotovoltaico()
{
    ProgettoCorrente().Eel_fv_Mese.fill(0);
    ProgettoCorrente().Ep_fv_Mese.fill(0);
    const TipoDatiGenerali& g = ProgettoCorrente().DatiGenerali;
    const double fpv = fattore_prestazioni_fotovoltaico(g.rinnovabili_fv_tipo_ventilazione);
    const double Wp = double(g.rinnovabili_fv_Kpv) * g.rinnovabili_fv_sup_tot; // kWp
    for (int m = 1; m <= 12; ++m) {
        const size_t i = size_t(m);
        ProgettoCorrente().Eel_fv_Mese[i] = float(fpv * Wp * ProgettoCorrente().Hsol_fv_Mese[i]);
        if (Impostazioni().Parametri010 > 0)
            ProgettoCorrente().Ep_fv_Mese[i] = ProgettoCorrente().Eel_fv_Mese[i] / Impostazioni().Parametri010;
    }
    ProgettoCorrente().Eel_fv_tot = somma(ProgettoCorrente().Eel_fv_Mese);
    ProgettoCorrente().Ep_fv_tot = somma(ProgettoCorrente().Ep_fv_Mese);
}

} // namespace caldavia
