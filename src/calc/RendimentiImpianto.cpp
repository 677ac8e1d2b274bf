// Efficiencies of the heating plant (UNI/TS 11300-2): emission (prospetti 17
// and 18), regulation (prospetto 20), distribution (prospetto 21 or the
// analytic method of appendix A) and generation (prospetto 23, appendices B2
// and B3).
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/RisultatiCalcolo.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace caldavia {

using namespace calcolo;

namespace {

template <class A> void azzera(A& a)
{
    std::memset(static_cast<void*>(&a), 0, sizeof a); // arrays of float: every value 0
}

enum class TipoRegolazione { Climatica, Ambiente, Zona };

TipoRegolazione regolazione_zona(Progetto& p, int z)
{
    // A zone number that zona_di rejects must not reach the index, so it is tested first. Such a
    // zone, or one not in use, falls back to zone regulation.
    if (!zona_di(z) || !indice(p).zona[z])
        return TipoRegolazione::Zona;
    switch (p.RegolazioniZone[z].RegolazioneTipo11300) {
    case 0:
    case 2:
    case 4:
        return TipoRegolazione::Climatica;
    case 1:
        return TipoRegolazione::Ambiente;
    default:
        return TipoRegolazione::Zona;
    }
}

// The heat that zone z asks of the distribution in month m (MJ): its net
// need, less its share of the hot-water losses the heating reuses, over the
// emission and regulation efficiencies. The same value the energy chain
// stores as Qd_in, available before the distribution efficiency.
double richiesta_distribuzione(Progetto& p, int m, int z)
{
    const int N = indice(p).zone_in_uso;
    if (N == 0)
        return 0;
    // The reused hot-water losses are split equally among the zones in use. A share larger than
    // the need is not deducted at all: a need of 100 with a share of 120 stays 100.
    double q = double(p.Q_H_mese[m][z]) - double(p.Qlrh_W_Mese[m]) / N;
    if (q < 0)
        q = p.Q_H_mese[m][z];
    const double er = double(p.rendimento_emissioneMese[z]) * p.rendimento_regolazione[m][z];
    return er > 0 ? q / er : 0.0;
}

// A pipe of the network with what its loss needs that does not change from
// zone to zone and month to month.
struct Tratto {
    int16_t ambiente, locale;
    double psiL;                 // W/K
    // Empty for an analytic pipe; only then are the members below filled in and read.
    std::optional<double> fissa; // fixed mean fluid temperature
    // Analytic fluid temperature: the exponent 1/n of the load factor and
    // (P d)^(-1/n), P d being the terminals' output at the design
    // temperatures, so that phi^(1/n) = q^(1/n) (P d)^(-1/n).
    double n = 0, e = 0, k = 0;
    double tsDes = 0, trDes = 0, tSet = 0;
    TipoRegolazione regolazione = TipoRegolazione::Zona;
};

// Builds the list once per run, because perdite_rete goes through it again for each zone and
// month. The clamp keeps the stored count inside the bounds of elementi_rete.
std::vector<Tratto> prepara_rete(Progetto& p)
{
    std::vector<Tratto> rete;
    const int n = std::clamp<int>(p.DatiGenerali.numero_tubazioni, 0, MaxTubazioni);
    for (int i = 1; i <= n; ++i) {
        const Tubazione& tubo = p.elementi_rete[i];
        if (!InUso(tubo.in_uso))
            continue;
        Tratto t{tubo.temp_ambiente_tipo, tubo.locale_non_riscaldato_tipo,
                 double(tubo.trasmittanza_lineica) * tubo.lunghezza, temperatura_fluido_fissa(tubo.temp_fluido_tipo)};
        if (!t.fissa) {
            t.n = tubo.temp_fluido_esponente_curva_caratteristica;
            t.tsDes = tubo.temp_fluido_temperatura_mandata;
            t.trDes = tubo.temp_fluido_temperatura_ritorno;
            t.tSet = tubo.temp_fluido_temperatura_setpoint;
            // The stored field counts zones from 0, the zone arrays from 1.
            t.regolazione = regolazione_zona(p, tubo.temp_fluido_tipo_regolazione + 1);
            if (t.n != 0) {
                t.e = 1 / t.n;
                bool ok = false;
                const double d = potenza_reale((t.tsDes - t.trDes) / 50, t.n, &ok);
                const double Pd = double(tubo.temp_fluido_potenza_nominale_terminali) * d;
                // Without a valid output k stays 0, which makes the load factor 0 and puts the
                // fluid at ambient temperature, so that the pipe loses nothing.
                if (ok && Pd > 0)
                    t.k = potenza_reale(Pd, -t.e);
            }
        }
        rete.push_back(t);
    }
    return rete;
}

// Mean fluid temperature of an analytic pipe with ambient thetaA; q the heat
// the zone asks per second of the month (W); qe = q^(1/n).
double temperatura_fluido_analitica(const Tratto& p, double thetaA, double qe)
{
    if (p.n == 0)
        return 0;
    const double f = qe * p.k; // phi^(1/n); 0 when phi could not be computed
    // A negative heat demand arrives here as NaN, and a zero demand with a negative exponent as
    // infinity. The fluid is then taken at ambient temperature, which gives no loss.
    if (!std::isfinite(f))
        return thetaA;
    double ts = p.tsDes, tr = p.trDes;
    switch (p.regolazione) {
    case TipoRegolazione::Climatica:
        if (p.n > 0) {
            ts = thetaA + (p.tsDes - thetaA) * f;
            tr = thetaA + (p.trDes - thetaA) * f;
        }
        break;
    case TipoRegolazione::Ambiente:
        ts = p.tSet;
        tr = 2 * p.trDes - p.tSet;
        break;
    case TipoRegolazione::Zona:
        break;
    }
    // The excess over ambient shrinks with the load factor. Under zone regulation, design
    // temperatures of 70 and 50 °C, an ambient of 20 °C and f = 0.5 give 20 + (60 - 20) * 0.5 = 40
    // °C.
    return thetaA + ((ts + tr) / 2 - thetaA) * f;
}

// Heat lost by the distribution network in month m, seen from zone z (MJ).
double perdite_rete(Progetto& p, int m, int z, const std::vector<Tratto>& rete)
{
    const double giorni = p.GGme[m];
    const double t = giorni * 86400;
    const double thetaE = p.temperature_esterne_effettive[m];
    const double thetaI = p.ZoneTermiche[z].temperatura_interna;
    // From MJ per month to mean watts: 2592 MJ over 30 days, or 2592000 s, are 1000 W. A month of
    // zero days gives 0 instead of a division by zero.
    const double q = t > 0 ? richiesta_distribuzione(p, m, z) * 1e6 / t : 0.0;
    // q^(1/n) for the last exponent met: pipes mostly share theirs.
    double ultimoE = 0, ultimaPotenza = 0;
    // Needed besides ultimoE, whose starting 0 is also the exponent of a pipe with n = 0.
    bool memorizzata = false;
    double thetaA = 0, totale = 0;
    // Inside this loop p is the pipe and hides the project of the same name, so project data must
    // be read before it.
    for (const Tratto& p : rete) {
        // When no ambient temperature comes back, thetaA keeps that of the pipe before, so the
        // order of the pipes can count.
        if (const auto a = temperatura_ambiente_tubazione(p.ambiente, p.locale, thetaE, thetaI))
            thetaA = *a;
        double thetaM;
        if (p.fissa) {
            thetaM = *p.fissa;
        } else {
            if (!memorizzata || p.e != ultimoE) {
                ultimoE = p.e;
                ultimaPotenza = q >= 0 ? std::pow(q, p.e) : std::nan("");
                memorizzata = true;
            }
            thetaM = temperatura_fluido_analitica(p, thetaA, ultimaPotenza);
        }
        // The length passed is 1 because psiL already holds transmittance times length.
        totale += perdita_tubazione(giorni, p.psiL, 1.0, thetaM, thetaA);
    }
    return std::max(totale, 0.0);
}

} // namespace

// Relies on the seasonal need Q_H_tot, so the heating need must be worked out first. The
// regulation efficiency does not enter here.
void calcola_rendimento_emissione(Progetto& p)
{
    const Indice& x = indice(p);
    p.rendimento_emissioneMese.fill(0);
    double giorni = clima(p).periodo_riscaldamento;
    // Without a stated heating period its length is the sum of the days in GGme.
    if (!(giorni > 0)) {
        giorni = 0;
        for (int m = 1; m <= 12; ++m)
            giorni += p.GGme[m];
    }
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const ZonaTermica& zona = p.ZoneTermiche[z];
        // Any type other than 0 means that the zone states its own efficiency, which is taken as
        // it is, without the table.
        if (zona.tipo_rendimento_emissione != 0) {
            p.rendimento_emissioneMese[z] = zona.rendimento_emissione;
            continue;
        }
        // Mean load per volume over the season, W/m³.
        float carico = 0;
        // A volume that rounds to zero leaves the load at 0 and avoids a huge quotient. Example:
        // 15552 MJ are 4320000 Wh; over 180 days, or 4320 h, that is 1000 W, and in 250 m³ it
        // makes 4 W/m³.
        if (giorni > 0 && ArrotondaInteroPari(zona.volume) != 0)
            carico = float(double(p.Q_H_tot[z]) * 1000 / 3.6 / zona.volume / (giorni * 24));
        p.rendimento_emissioneMese[z] =
            float(rendimento_emissione_prospetto(carico, zona.tipo_altezza_interna, zona.tipo_terminale_erogazione,
                                                 zona.tipo_parete, zona.temp_mandata_min_65));
    }
}

// Monthly, since it depends on the gain utilisation factor and the gain to loss ratio of the
// heating balance, which must be ready before this runs.
void calcola_rendimento_regolazione(Progetto& p)
{
    const Indice& x = indice(p);
    azzera(p.rendimento_regolazione);
    for (int z = 1; z <= MaxZone; ++z)
        if (x.zona[z])
            for (int m = 1; m <= 12; ++m)
                p.rendimento_regolazione[m][z] = float(
                    rendimento_regolazione_mese(p.ZoneTermiche[z].etac, p.eta_H_gn_mese[m][z], p.gamma_H_mese[m][z]));
}

// Must follow emission and regulation, whose product turns the net need into the heat asked of the
// network. A method other than 0 and 2, or an analytic month with no heating days, gives an
// efficiency of 0.
void calcola_rendimento_distribuzione(Progetto& p)
{
    const Indice& x = indice(p);
    azzera(p.rendimento_distribuzione);
    p.perdite_rete_mese.fill(0);
    const int16_t metodo = p.DatiGenerali.tipo_calcolo_etad;
    const std::vector<Tratto> rete = metodo == 2 ? prepara_rete(p) : std::vector<Tratto>{};
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int m = 1; m <= 12; ++m) {
            double eta = 0;
            if (metodo == 0) {
                eta = p.DatiGenerali.etad_11300_2;
            } else if (metodo == 2 && p.GGme[m] != 0) {
                p.perdite_rete_mese[m] = float(perdite_rete(p, m, z, rete));
                const double er = double(p.rendimento_regolazione[m][z]) * p.rendimento_emissioneMese[z];
                const double Qhr = er > 0 ? p.Q_H_mese[m][z] / er : 0.0;
                // Heat delivered over heat sent out: a need of 810 MJ with er = 0.9 asks for 900
                // MJ, and 100 MJ of losses give 900 / 1000 = 0.9. The test avoids 0 / 0 in a month
                // without need or losses.
                if (Qhr + p.perdite_rete_mese[m] > 0)
                    eta = Qhr / (Qhr + p.perdite_rete_mese[m]);
            }
            // The clamp also applies to the efficiency stated for method 0, which therefore has to
            // be a fraction and not a percentage.
            p.rendimento_distribuzione[m][z] = float(std::clamp(eta, 0.0, 1.0));
        }
    }
}

void calcola_rendimento_generazione_prospetto23(Progetto& p)
{
    p.rendimento_generazione_prospetto23.fill(0);
    if (indice(p).zone_in_uso == 0)
        return;
    const TipoDatiGenerali& g = p.DatiGenerali;
    // Ratio of the generator's power to the design load of the plant.
    const double r = p.carico_termico_totale > 0 ? g.potenza_utile / (p.carico_termico_totale / 1000.0) : 0.0;
    const double eta = rendimento_prospetto23(g.rend_generazione_tipo_generatore, r,
                                                          g.rend_generazione_F2, g.rend_generazione_F3,
                                                          g.rend_generazione_F4, g.rend_generazione_F5,
                                                          g.rend_generazione_F6, g.rend_generazione_F7,
                                                          g.rend_generazione);
    // Nothing in the result depends on the month, so the same value fills all twelve.
    for (int m = 1; m <= 12; ++m)
        p.rendimento_generazione_prospetto23[m] = float(eta);
}

// Works out fuel input as output plus losses less recovered heat, for each zone and month, and
// stores output over input. The emission, regulation and distribution efficiencies must be ready,
// because they turn the net need into generator output.
void calcola_rendimento_generazione_B2(Progetto& p, const ParametriCalcolo& parametri)
{
    const Indice& x = indice(p);
    azzera(p.rendimento_generazione_92_42);
    const TipoDatiGenerali& g = p.DatiGenerali;

    // Test temperatures, efficiency corrections per degree and standby coefficients for the boiler
    // type. An unlisted type leaves them all at 0, and c6 = 0 then switches the standby loss off.
    double tTestPn = 0, fPn = 0, tTestPint = 0, fPint = 0, c5 = 0, c6 = 0;
    switch (p.TipoCaldaia) {
    case 0:
        tTestPn = 70, fPn = 0.04, tTestPint = 50, fPint = 0.05, c5 = 8.5, c6 = -0.4;
        break;
    case 1:
        tTestPn = 70, fPn = 0.04, tTestPint = 40, fPint = 0.05, c5 = g.tipo_bruciatore == 0 ? 6.5 : 5.0, c6 = -0.35;
        break;
    case 2:
        if (g.TipoCombustibile == 2)
            tTestPn = 70, fPn = 0.1, tTestPint = 70, fPint = 0.1;
        else
            tTestPn = 70, fPn = 0.2, tTestPint = 30, fPint = 0.2;
        c5 = 4.8, c6 = -0.35;
        break;
    default:
        break;
    }
    const double kbr = g.tipo_bruciatore == 0 ? 0.5 : 0.75;
    // Pint is used as a power in kW, on the same scale as Pn, whatever the name of its source
    // suggests.
    const double Pn = g.potenza_utile, Pint = p.theta_Pint;
    const double p010 = parametri.Parametri010;

    // Values computed under a condition keep the last one when it fails.
    double Qout = 0, Qterm = 0, FCt = 0, tRet = 0, phiPn = 0, phiPint = 0, phiL = 0, Ql = 0, Waux = 0, Qin = 0;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const ZonaTermica& zona = p.ZoneTermiche[z];
        const double tI = zona.temperatura_interna, tsDes = zona.temp_mandata, trDes = zona.temp_ritorno;
        const double n = zona.esponente_curva_caratteristica;
        const TipoRegolazione regolazione = regolazione_zona(p, z);
        for (int m = 1; m <= 12; ++m) {
            if (p.GGme[m] <= 0)
                continue;
            // k is the part of the generator's losses that cannot be recovered: all of it outdoors
            // (1), 0.3 at 15 °C, none at 20 °C.
            double tGen = 0, k = 0;
            switch (g.ubicazione_generatore) {
            case 0:
                tGen = p.temperature_esterne_effettive[m], k = 1.0;
                break;
            case 1:
                tGen = 15, k = 0.3;
                break;
            case 2:
                tGen = 20, k = 0;
                break;
            default:
                break;
            }
            const double tH = 24.0 * p.GGme[m];
            const double er = double(p.rendimento_emissioneMese[z]) * p.rendimento_regolazione[m][z];
            const double ed = er * p.rendimento_distribuzione[m][z];
            // 3.6 turns MJ into kWh, the unit of the energies from here on.
            if (ed > 0)
                Qout = p.Q_H_mese[m][z] / ed / 3.6;
            if (er > 0)
                Qterm = p.Q_H_mese[m][z] / er / 3.6;
            if (tH * zona.potenza_termica_progetto_terminali > 0)
                FCt = Qterm / (tH * zona.potenza_termica_progetto_terminali);

            bool reale = false;
            // Emitter output grows with the power n of the excess temperature, so the inverse
            // power gives the excess from the load. With FCt = 0.5 and n = 1.3, f is about 0.587;
            // a 20 °C room and a design mean of 60 °C give about 43.5 °C.
            const double f = n > 0 ? potenza_reale(FCt, 1 / n, &reale) : 0.0;
            const double tAvg = n > 0 && reale ? tI + ((tsDes + trDes) / 2 - tI) * f : 0.0;
            if (regolazione == TipoRegolazione::Climatica) {
                if (n > 0 && reale)
                    tRet = tI + (trDes - tI) * f;
            } else if (regolazione == TipoRegolazione::Ambiente) {
                // Takes the set point as supply temperature, so the return follows from the mean:
                // with tAvg = 45 and a set point of 50 it is 40.
                tRet = 2 * tAvg - zona.temperatura_set_point;
            } else {
                tRet = trDes;
            }

            const double phiAvg = Qout / tH; // kW
            const double FCu = Pn > 0 ? phiAvg / Pn : 0.0;
            // Water cooler than in the test raises the efficiency: with a test at 70 °C, tAvg = 50
            // and 0.04 points per degree, it gains 0.8 percentage points.
            const double etaPn = 100 * double(p.RendUtile100) + (tTestPn - tAvg) * fPn;
            const double etaPint = 100 * double(p.RendUtile30) + (tTestPint - tRet) * fPint;
            // Loss in W for a useful output of Pn: at 90 % and 30 kW it is 10 / 90 * 30000, about
            // 3333 W.
            if (etaPn > 0)
                phiPn = (100 - etaPn) / etaPn * Pn * 1000;
            if (etaPint > 0)
                phiPint = (100 - etaPint) / etaPint * Pint * 1000;

            double phiP0cor = 0;
            if (c6 != 0) {
                // The standby loss formula uses at most 400 kW, however large the generator is.
                const double Pm = std::min(Pn, 400.0);
                const double phiP0 = c5 / 100 * Pm * 1000 * potenza_reale(Pm, c6);
                // Scales the standby loss from a 50 K excess to the actual one: tAvg = 45 in a 20
                // °C room gives 0.5^1.25, about 0.42. Water colder than the room would give a
                // negative base, so the loss is then 0.
                phiP0cor = tAvg < tGen ? 0.0 : phiP0 * potenza_reale((tAvg - tGen) / (70 - 20), 1.25);
            }
            // Loss on the straight line through the points at Pint and Pn. Equal powers would
            // divide by zero, and the earlier loss is kept.
            if (Pn != Pint) {
                phiL = phiPint + (phiAvg - Pint) / (Pn - Pint) * (phiPn - phiPint);
                Ql = phiL * tH / 1000;
            }

            const double Wfull = g.potenza_aux_ele_pieno_carico, Wint = g.potenza_aux_ele_carico_intermedio,
                         Wnull = g.potenza_aux_ele_carico_nullo;
            // Two straight lines meeting at a load of 0.3. With Wnull = 10 and Wint = 40, a load
            // of 0.15 gives 25 W. Above a load of 1 the last value stays.
            if (FCu >= 0 && FCu <= 0.3)
                Waux = Wnull + FCu / 0.3 * (Wint - Wnull);
            else if (FCu > 0.3 && FCu <= 1)
                Waux = Wint + (FCu - 0.3) * (Wfull - Wint) / 0.7;
            const double Qaux = Waux * tH / 1000;
            // A quarter of the auxiliary energy and the part kbr of the standby loss can return as
            // heat, both reduced by k; outdoors, with k = 1, nothing returns.
            const double Qrec = Qaux * (1 - 0.75) * (1 - k) + (1 - k) * phiP0cor * kbr * tH / 1000;

            // p010 divides electricity to bring it to primary energy, as CalcolaFotovoltaico does.
            // If it is not positive Qin stays at 0 and no efficiency is stored.
            if (p010 > 0)
                Qin = Qout + Ql - Qrec + Qaux / p010;
            if (Qin > 0)
                p.rendimento_generazione_92_42[m][z] = float(std::max(Qout / Qin, 0.0));
        }
    }
}

// Losses depend on the load factor and the load factor on the losses, so the two are solved by
// repeated substitution for each zone and month. It needs the emission, regulation and
// distribution efficiencies.
void calcola_rendimento_generazione_B3(Progetto& p)
{
    const Indice& x = indice(p);
    azzera(p.rendimento_generazione_B3);
    const TipoDatiGenerali& g = p.DatiGenerali;
    const bool atmosferico = g.tipo_bruciatore == 0;

    double ccat = 0;
    if (g.categorizzazione == 0)
        ccat = 12;
    else if (g.categorizzazione >= 1 && g.categorizzazione <= 3)
        ccat = 10;
    static constexpr double xPareti[3] = {0.05, 0.1, 0.15};
    static constexpr double yPareti[3] = {0.15, 0.1, 0.05};
    const bool pareti = g.tipo_pareti >= 0 && g.tipo_pareti <= 2;
    // An exponent of 0 makes the power 1 and so drops the load correction. With FC = 0.5 and an
    // exponent of 0.1, the factor is about 0.93.
    const double esponenteX = pareti ? xPareti[g.tipo_pareti] : 0.0;
    const double esponenteY = g.tipo_circolazione == 1 && pareti ? yPareti[g.tipo_pareti] : 0.0;
    static constexpr double K[5][2] = {{1.72, 0.44}, {3.45, 0.88}, {6.9, 1.76}, {8.36, 2.2}, {10.35, 2.64}};
    const bool mantello = g.tipo_mantello >= 0 && g.tipo_mantello <= 4;
    const double K1 = mantello ? K[g.tipo_mantello][0] : 0.0, K2 = mantello ? K[g.tipo_mantello][1] : 0.0;
    double s = 0;
    if (g.tipo_scarico == 0)
        s = 0.2;
    else if (g.tipo_scarico == 1)
        s = atmosferico ? 1.2 : 1.0;
    else if (g.tipo_scarico == 2)
        s = atmosferico ? 1.6 : 1.2;
    const double Pn = g.potenza_utile;
    // Burner power in W with Pn in kW: at 100 kW, type 0 gives 54.8 W and type 1 about 410 W.
    // Other types count as 0.
    double Waux = 0;
    if (g.tipo_bruciatore == 0)
        Waux = 40 + 0.148 * Pn;
    else if (g.tipo_bruciatore == 1)
        Waux = 45 * potenza_reale(Pn, 0.48);

    // Falls as the power grows: with the first pair of K and Pn = 100 it is 1.72 - 0.44 * 2 =
    // 0.84.
    const double PenvGn = K1 - K2 * logaritmo_decimale(Pn); // envelope loss factor
    double Qout = 0, Penv = 0, Poff = 0;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const ZonaTermica& zona = p.ZoneTermiche[z];
        const double tsDes = zona.temp_mandata;
        const double tW = (tsDes + zona.temp_ritorno) / 2;
        for (int m = 1; m <= 12; ++m) {
            if (p.GGme[m] <= 0)
                continue;
            double kloc = 0, tGen = 0;
            switch (g.ubicazione_generatore) {
            case 0:
                kloc = 1.0, tGen = p.temperature_esterne_effettive[m];
                break;
            case 1:
                kloc = 0.7, tGen = 15;
                break;
            case 2:
                kloc = g.categorizzazione == 0 ? 0.1 : 0.2, tGen = 20;
                break;
            default:
                break;
            }
            const double tH = 24.0 * p.GGme[m];
            const double prodotto = double(p.rendimento_emissioneMese[z]) * p.rendimento_regolazione[m][z] *
                                    p.rendimento_distribuzione[m][z];
            if (prodotto > 0)
                Qout = p.Q_H_mese[m][z] / prodotto / 3.6;
            // First guess only, from firing and waiting times: 6 and 4 give 0.6. Each pass below
            // replaces it.
            double FC = 1;
            if (g.tempo_attivazione > 0 && g.tempo_attivazione + g.tempo_attesa_bruciatore > 0)
                FC = g.tempo_attivazione / (double(g.tempo_attivazione) + g.tempo_attesa_bruciatore);

            double QauxRec = 0, QpompaRec = 0;
            // A fixed ten passes with no test for convergence; each one takes the losses at the
            // last FC and derives a new FC from them.
            for (int giro = 0; giro < 10; ++giro) {
                const double Pon = (ccat + 0.045 * (tsDes - tW)) * potenza_reale(FC, esponenteX);
                // A design supply temperature of 20 °C would make the divisor zero; the loss terms
                // then keep their last values.
                if (tsDes != 20) {
                    const double fy = potenza_reale(FC, esponenteY);
                    Penv = kloc * PenvGn * (tW - tGen) / (tsDes - 20) * fy;
                    Poff = s * (tW - tGen) / (tsDes - 20) * fy;
                }
                QauxRec = 0.8 * Waux * tH / 1000;
                // 80 % of the pump's energy counts as heat: at 30 kW the pump takes 160 W, so 720
                // h give 0.8 * 160 * 720 / 1000 = 92.16 kWh.
                QpompaRec = 0.8 * (100 + 2 * Pn) * tH / 1000;
                FC = 0;
                if (Pn > 0 && Pn * tH > 0) {
                    // Heat available while firing, in percent of Pn. The line below divides by it
                    // the heat still required plus the losses, in percent too, and so gets the
                    // firing share of the time.
                    const double D = (0.8 * Waux / 1000 + Pn) * 100 / Pn - Pon + Poff;
                    if (D != 0)
                        FC = std::max(0.0, ((Qout - QpompaRec) * 100 / (Pn * tH) + Poff + Penv) / D);
                }
            }
            if (FC == 0)
                FC = 1;
            const double Qin = Pn * tH * FC + QauxRec + QpompaRec;
            if (Qin > 0)
                p.rendimento_generazione_B3[m][z] = float(std::max(Qout / Qin, 0.0));
        }
    }
}

} // namespace caldavia
