// Whole-building results of the season: the monthly loss and gain
// components, the energy delivered to the generator (with the heat pump's
// monthly COP), the CO2 emission, the global seasonal efficiency with its
// legal minimum and the minimum efficiencies required of the generator.
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/TabelleLegge.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

using namespace calcolo;

namespace {

// Adds in double and narrows once at the end, so rounding does not build up over the twelve
// months; slot 0 is not read.
float somma_mesi(const ValoriMensili& v)
{
    double s = 0;
    for (int m = 1; m <= 12; ++m)
        s += v[m];
    return float(s);
}

// The building's reference size of the indices: the useful floor area of a
// residential building, the gross volume of any other; 0 when not positive.
double dimensione_riferimento(Progetto& p)
{
    const double r = categoria_residenziale(p.DatiGenerali.categoria) ? p.DatiGenerali.area_pavi
                                                                      : p.DatiGenerali.volume;
    // The 0 is a signal: the callers test it before dividing, and then either keep the undivided
    // total or leave the index at its default.
    return r > 0 ? r : 0.0;
}

} // namespace

// Type 0 holds one value per month shared by the zones, so z is ignored; types 1 and 2 hold one
// per zone. The 0 of an unknown type turns the efficiency product in calcola_componenti_mensili to
// 0, and the zone then adds no primary energy.
float RendimentoGenerazioneMese(const Progetto& p, int m, int z)
{
    switch (p.DatiGenerali.tipo_calcolo_rendimento_generazione) {
    case 0:
        return p.rendimento_generazione_prospetto23[size_t(m)];
    case 1:
        return p.rendimento_generazione_92_42[size_t(m)][size_t(z)];
    case 2:
        return p.rendimento_generazione_B3[size_t(m)][size_t(z)];
    default:
        return 0;
    }
}

// Works from per-zone results that must be ready beforehand: the H coefficients, the gains, their
// utilisation factors, Q_H_mese and the efficiencies. Zone sums give the months, the months give
// the totals, and for a heat pump a second pass replaces the primary energy.
void calcola_componenti_mensili(Progetto& p, const ParametriCalcolo& parametri)
{
    const Indice& x = indice(p);
    for (ValoriMensili* a : {&p.Qt_Mese, &p.Qv_Mese, &p.Qg_Mese, &p.Qu_Mese, &p.Qa_Mese, &p.Ql_Mese, &p.Qi_Mese,
                             &p.Qs_Mese, &p.Qut_Mese, &p.Qh_Mese, &p.Qprim_Mese, &p.COPMese})
        a->fill(0);

    for (int m = 1; m <= 12; ++m) {
        const double d = p.GGme[m];
        double t = 0, v = 0, g = 0, u = 0, a = 0, i = 0, s = 0, ut = 0, h = 0, prim = 0;
        for (int z = 1; z <= MaxZone; ++z) {
            if (!x.zona[z])
                continue;
            // Not clamped at zero: in a month warmer outside than the zone's set temperature the
            // terms built on dT turn negative and reduce the sums.
            const double dT = double(p.ZoneTermiche[z].temperatura_interna) - p.temperature_esterne_effettive[m];
            // 0.0864 turns W over d days into MJ (86400 s / 10^6): 100 W/K at 10 K for 30 days
            // give 100 * 10 * 30 * 0.0864 = 2592 MJ.
            v += dT * p.H_ve_adj[z] * d * 0.0864;
            g += dT * p.H_g_tot[z] * d * 0.0864;
            a += dT * p.H_a_tot[z] * d * 0.0864;
            u += dT * p.H_u_tot[z] * d * 0.0864;
            t += dT * p.H_D_tot[z] * d * 0.0864 + d * p.Phi_r[z] * 0.0864;
            i += p.Qh_int_mese[m][z];
            s += p.Qh_sol_mese[m][z];
            ut += (double(p.Qh_sol_mese[m][z]) + p.Qh_int_mese[m][z]) * p.eta_H_gn_mese[m][z];
            h += p.Q_H_mese[m][z];
            const double c = double(p.rendimento_emissioneMese[z]) * p.rendimento_regolazione[m][z] *
                             p.rendimento_distribuzione[m][z] * RendimentoGenerazioneMese(p, m, z);
            // A zero factor would divide by zero, so such a zone counts in h but not in prim. With
            // c = 0.8, a need of 1000 becomes 1250.
            if (c > 0)
                prim += p.Q_H_mese[m][z] / c;
        }
        p.Qt_Mese[m] = float(t);
        p.Qv_Mese[m] = float(v);
        p.Qg_Mese[m] = float(g);
        p.Qu_Mese[m] = float(u);
        p.Qa_Mese[m] = float(a);
        p.Ql_Mese[m] = p.Qt_Mese[m] + p.Qa_Mese[m] + p.Qu_Mese[m] + p.Qv_Mese[m] + p.Qg_Mese[m];
        p.Qi_Mese[m] = float(i);
        p.Qs_Mese[m] = float(s);
        p.Qut_Mese[m] = float(ut);
        p.Qh_Mese[m] = float(h);
        p.Qprim_Mese[m] = float(prim);
    }
    p.Qt_Totale = somma_mesi(p.Qt_Mese);
    p.Qv_Totale = somma_mesi(p.Qv_Mese);
    p.Qg_Totale = somma_mesi(p.Qg_Mese);
    p.Qu_Totale = somma_mesi(p.Qu_Mese);
    p.Qa_Totale = somma_mesi(p.Qa_Mese);
    p.Ql_Totale = p.Qt_Totale + p.Qa_Totale + p.Qu_Totale + p.Qv_Totale + p.Qg_Totale;
    p.Qi_Totale = somma_mesi(p.Qi_Mese);
    p.Qs_Totale = somma_mesi(p.Qs_Mese);
    p.Qut_Totale = somma_mesi(p.Qut_Mese);
    p.Qh_Totale = somma_mesi(p.Qh_Mese);
    p.Qprim_Totale = somma_mesi(p.Qprim_Mese);

    // A heat pump: the delivered energy from the monthly COP.
    if (tipog(p) != QLatin1Char('P') || x.zone_in_uso == 0)
        return;
    const TipoDatiGenerali& dg = p.DatiGenerali;
    const bool acqua = dg.fluido == QLatin1String("H");
    // Drops the values built from the efficiency chain; a month with no days then keeps 0 here and
    // in COPMese.
    p.Qprim_Mese.fill(0);
    for (int m = 1; m <= 12; ++m) {
        if (p.GGme[m] == 0)
            continue;
        p.COPMese[m] = float(cop_mensile(dg.COP, p.TestNom, clima(p).temperature_esterne[m], acqua));
        if (p.COPMese[m] != 0 && parametri.Parametri010 > 0)
            p.Qprim_Mese[m] = float(p.Qh_Mese[m] / double(p.COPMese[m]) / parametri.Parametri010);
        p.Qp_H_Mese[m] = p.Qprim_Mese[m];
    }
    p.Qprim_Totale = somma_mesi(p.Qprim_Mese);
    // Adds to what Qp_H_tot already holds, so this must run once for each fresh set of results; a
    // second run would count the season twice.
    p.Qp_H_tot = float(double(p.Qp_H_tot) + p.Qprim_Totale);
}

void calcola_emissioni_CO2(Progetto& p)
{
    const TipoDatiGenerali& dg = p.DatiGenerali;
    const QChar pompa = dg.tipo_pompa.isEmpty() ? QChar() : dg.tipo_pompa.at(0);
    const auto fattore = fattore_emissione_CO2(tipog(p), dg.TipoCombustibile, pompa);
    // With no factor both CO2 fields keep their previous values.
    if (!fattore)
        return;
    const double Q = (double(p.Qp_W_tot) + p.Qp_H_tot) / 3.6; // kWh
    const double totale = *fattore * Q;
    p.CO2_equivalenti_totale = float(totale);
    const double r = dimensione_riferimento(p);
    p.CO2_equivalenti = float(r > 0 ? totale / r : totale);
}

IndiceInvolucro indice_involucro(Progetto& p)
{
    IndiceInvolucro r;
    const double dim = dimensione_riferimento(p);
    // 36000 MJ over 100 m² give 36000 / 100 / 3.6 = 100 kWh/m².
    if (dim > 0)
        r.EPiInv = float(ArrotondaPari(p.Q_H_edificio_totale / dim / 3.6, 1));
    const int k = indice_zona_climatica(p);
    if (tipog(p) == QLatin1Char('A') && k != 0 && !categoria_residenziale(p.DatiGenerali.categoria))
        r.EPiInv_lim = float(ArrotondaPari(LimitiEPiInvAltriEdifici[size_t(k)], 1));
    return r;
}

void calcola_rendimento_globale(Progetto& p)
{
    // Needs the final Qp_H_tot, so calcola_componenti_mensili must have added the heat pump's
    // share first; when the total is not positive, etag keeps its value.
    if (p.Qp_H_tot > 0)
        p.etag = float(double(p.Q_H_edificio_totale) / p.Qp_H_tot);
    if (tipog(p) != QLatin1Char('A'))
        return;
    // The envelope index of this pass, not that of an earlier index stage.
    const IndiceInvolucro involucro = indice_involucro(p);
    const double L = p.Phi_H_progetto;
    // At L = 100000 the formula gives (75 + 3 * 2) / 100 = 0.81; the cap of 0.84 is its value at L
    // / 1000 = 1000, so there is no jump.
    if (involucro.EPiInv < involucro.EPiInv_lim && L > 0)
        p.etag = L / 1000 > 1000 ? 0.84f : float((75 + 3 * double(logaritmo_decimale(L / 1000))) / 100);
}

void calcola_rendimento_globale_minimo(Progetto& p)
{
    const TipoDatiGenerali& dg = p.DatiGenerali;
    double P = 0;
    if (tipog(p) == QLatin1Char('C'))
        P = dg.potenza_utile;
    else if (tipog(p) == QLatin1Char('P'))
        P = dg.resa;
    p.etag_lim = float(rendimento_globale_minimo(dg.ambito, P));
}

void calcola_rendimenti_minimi_generatore(Progetto& p)
{
    const TipoDatiGenerali& dg = p.DatiGenerali;
    const double P = tipog(p) == QLatin1Char('C') ? dg.potenza_utile : tipog(p) == QLatin1Char('P') ? dg.resa : 0.0;
    const RendimentiMinimi r = rendimenti_minimi_generatore(tipog(p), P);
    p.eta100 = float(r.eta100);
    p.eta30 = float(r.eta30);
}

} // namespace caldavia
