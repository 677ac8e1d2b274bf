// Solar thermal and photovoltaic yield.
#include "calc/Rinnovabili.h"

#include "calc/Calcolo.h"
#include "calc/Formule.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/Irraggiamento.h"
#include "calc/RisultatiCalcolo.h"
#include "core/ProgettoModello.h"

#include <algorithm>

namespace caldavia {

namespace {

float somma(const ValoriMensili& v)
{
    // Adds in double to limit rounding; element 0 is not a month and is left out.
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

// The order is that of the rows in parametri_collettore, since a type number indexes both; a new
// type needs an entry in each.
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
    // An unknown type gets a default set instead of a read outside the table.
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

void CalcolaSolareTermico(Progetto& p)
{
    // Cleared first because the loops below skip months without load, which would otherwise keep
    // the results of an earlier run.
    for (ValoriMensili* v : {&p.Qd_in_st_Mese, &p.QW_s_st_Mese, &p.Qgn_out_st_Mese, &p.Xw, &p.Yw, &p.Qsol_out_st_Mese,
                             &p.copertura_st_Mese})
        v->fill(0);
    p.Qd_in_st_tot = p.QW_s_st_tot = p.Qgn_out_st_tot = p.Qsol_out_st_tot = p.copertura_st_tot = 0;

    const TipoDatiGenerali& g = p.DatiGenerali;
    const CoefficientiFrazioneSolare k = coefficienti_frazione_solare(g.rinnovabili_st_tipo_sistema);
    const ParametriCollettore c = parametri_collettore(g.rinnovabili_st_tipo_collettore);
    // A negative area (the editor admits -0.0001) counts as no collector.
    const double A = std::max(0.0, double(g.rinnovabili_st_sup_tot));
    // Loop loss per m² of collector and degree. The last term is the piping, whose weight falls
    // with size: 1.5 for 5 m² and 1 for 10 m². Without collectors the division is avoided.
    const double Uloop = A > 0 ? c.a1 + 40 * c.a2 + (5 + 0.5 * A) / A : 0.0;
    const GiorniMesi& giorni = giorni_mese_anno();

    for (int m = 1; m <= 12; ++m) {
        const size_t i = size_t(m);
        const double ore = 24.0 * giorni[i];
        p.Qd_in_st_Mese[i] = p.QW_er_Mese[i] + p.Qh_W_Mese[i] + p.QW_d_Mese[i];
        // Storage loss in MJ: 720 h at 40 K above the room with 2 W/K are 57.6 kWh, or 207.36 MJ.
        p.QW_s_st_Mese[i] = float(ore * (double(g.rinnovabili_st_temp_accumulo) - g.rinnovabili_st_temp_accumulo_locali)
                                * g.rinnovabili_st_coeff_accumulo / 1000 * 3.6);
        p.Qgn_out_st_Mese[i] = p.Qd_in_st_Mese[i] + p.QW_s_st_Mese[i];
    }
    p.Qd_in_st_tot = somma(p.Qd_in_st_Mese);
    p.QW_s_st_tot = somma(p.QW_s_st_Mese);
    p.Qgn_out_st_tot = somma(p.Qgn_out_st_Mese);

    // Only the part of the tank not kept for the auxiliary heater counts as solar storage.
    const double volumeSolare = (1 - double(g.rinnovabili_st_f_aux)) * g.rinnovabili_st_V_nom;
    double fst = 0;
    double consegnato = 0;
    for (int m = 1; m <= 12; ++m) {
        const size_t i = size_t(m);
        const double ore = 24.0 * giorni[i];
        const double te = p.DatiGenerali.DatiClimatici.temperature_esterne[i];
        // Reference temperature difference of the loss term; with the hot and cold water set above
        // it is 116.7 - 2.32 * te, so 93.5 K at 10 °C.
        const double deltaT = 11.6 + 1.18 * TempAcquaCalda + 3.86 * TempAcquaFredda - 1.32 * te - te;
        // Correction for a tank other than 75 l per m²: 4 m² on 300 l give 1, on 150 l 2^0.25,
        // about 1.19. With no solar volume the starting 0 is raised to 0.25 by the clamp.
        if (volumeSolare > 0)
            fst = potenza_reale(VolumeRiferimento * A / volumeSolare, 0.25);
        fst = std::clamp(fst, 0.25, 2.0);
        // The load divides both X and Y, so a month without load is passed over and keeps its
        // zeros.
        if (p.Qgn_out_st_Mese[i] > 0) {
            const double L = p.Qgn_out_st_Mese[i] / 3.6 * 1000; // Wh
            const double X = std::clamp(ore * A * EtaLoop * Uloop * deltaT * fst / L, 0.0, 18.0);
            // The month's irradiation on the collectors, turned from MJ/m²
            // into Wh/m² like the load it is set against.
            const double Y = A * c.IAM * c.eta0 * EtaLoop * p.Hsol_st_Mese[i] * WhPerMJ / L;
            p.Xw[i] = float(X);
            p.Yw[i] = float(Y);
            // A fraction of the load: the correlation may fall below 0 (losses
            // above gains, the system idle) or pass 1.
            const double fsol = std::clamp(
                k.a * Y + k.b * X + k.c * Y * Y + k.d * X * X + k.e * Y * Y * Y + k.f * X * X * X, 0.0, 1.0);
            // Out of MJ into kWh: half of a 720 MJ load is stored as 100.
            p.Qsol_out_st_Mese[i] = float(fsol * p.Qgn_out_st_Mese[i] / 3.6);
            consegnato += p.Qsol_out_st_Mese[i];
        }
        // The delivered heat in kWh against the primary energy in MJ.
        if (p.Qp_W_Mese[i] > 0)
            p.copertura_st_Mese[i] = float(double(p.Qsol_out_st_Mese[i]) * 3.6 / p.Qp_W_Mese[i]);
    }
    p.Qsol_out_st_tot = float(consegnato);
    if (p.Qp_W_tot > 0) {
        p.copertura_st_tot = float(double(p.Qsol_out_st_tot) * 3.6 / p.Qp_W_tot);
        // Changed only when there is primary energy to compare with; otherwise the earlier
        // percentage stays in the project.
        p.Percentuale_acs_rinnovabile = 100 * p.copertura_st_tot;
    }
}

void calcola_solare_termico(Progetto& p, const ParametriCalcolo& parametri)
{
    CalcolaIrraggiamentoSolareTermico(p);
    // The system serves the whole hot-water need: its inputs are those of the
    // hot-water chain without a renewable share, so that the share it
    // computes does not feed back into the next run's load.
    if (p.DatiGenerali.acqua_calda == 1) {
        // Saved and put back because CalcolaSolareTermico does not always write a new value.
        const float percentuale = p.Percentuale_acs_rinnovabile;
        p.Percentuale_acs_rinnovabile = 0;
        calcola_acqua_calda(p, parametri);
        p.Percentuale_acs_rinnovabile = percentuale;
    }
    CalcolaSolareTermico(p);
}

void calcola_fotovoltaico(Progetto& p, const ParametriCalcolo& parametri)
{
    // Must come first: the yield is computed from the monthly irradiation in Hsol_fv_Mese.
    CalcolaIrraggiamentoFotovoltaico(p);
    CalcolaFotovoltaico(p, parametri);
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
    // An unknown ventilation type gives 0, and with it no yield.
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

// Peak power per m² of module. An empty result tells an unknown type apart from a real factor.
std::optional<double> fattore_potenza_picco(int tipoModulo)
{
    static constexpr double Kpv[6] = {0.150, 0.130, 0.060, 0.035, 0.105, 0.095};
    if (tipoModulo < 0 || tipoModulo >= 6)
        return std::nullopt;
    return Kpv[tipoModulo];
}

void CalcolaFotovoltaico(Progetto& p, const ParametriCalcolo& parametri)
{
    p.Eel_fv_Mese.fill(0);
    p.Ep_fv_Mese.fill(0);
    const TipoDatiGenerali& g = p.DatiGenerali;
    const double fpv = fattore_prestazioni_fotovoltaico(g.rinnovabili_fv_tipo_ventilazione);
    // The factor comes from the project and not from fattore_potenza_picco, so a value entered by
    // hand counts as it is.
    const double Wp = double(g.rinnovabili_fv_Kpv) * g.rinnovabili_fv_sup_tot; // kWp
    for (int m = 1; m <= 12; ++m) {
        const size_t i = size_t(m);
        // 20 m² at 0.15 are 3 kWp; with a factor of 0.75 and 150 kWh/m² in the month they yield
        // 337.5 kWh.
        p.Eel_fv_Mese[i] = float(fpv * Wp * p.Hsol_fv_Mese[i]);
        // Dividing by the parameter turns electricity into primary energy; if it is not positive
        // the primary values stay 0.
        if (parametri.Parametri010 > 0)
            p.Ep_fv_Mese[i] = p.Eel_fv_Mese[i] / parametri.Parametri010;
    }
    p.Eel_fv_tot = somma(p.Eel_fv_Mese);
    p.Ep_fv_tot = somma(p.Ep_fv_Mese);
}

} // namespace caldavia
