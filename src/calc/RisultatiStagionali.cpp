// Whole-building results of the season: the monthly loss and gain
// components, the energy delivered to the generator (with the heat pump's
// monthly COP), the CO2 emission, the global seasonal efficiency with its
// legal minimum and the minimum efficiencies required of the generator.
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/TabelleLegge.h"
#include "core/Impostazioni.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

using namespace calcolo;

namespace {

float somma_mesi(const ValoriMensili& v)
{
    double s = 0;
    for (int m = 1; m <= 12; ++m)
        s += v[m];
    return float(s);
}

double efficienza_generazione(int m, int z)
{
    switch (ProgettoCorrente().DatiGenerali.tipo_calcolo_rendimento_generazione) {
    case 0:
        return ProgettoCorrente().rendimento_generazione_prospetto23[m];
    case 1:
        return ProgettoCorrente().rendimento_generazione_92_42[m][z];
    case 2:
        return ProgettoCorrente().rendimento_generazione_B3[m][z];
    default:
        return 0;
    }
}

// The building's reference size of the indices: the useful floor area of a
// residential building, the gross volume of any other; 0 when not positive.
double dimensione_riferimento()
{
    const double r = categoria_residenziale(ProgettoCorrente().DatiGenerali.categoria) ? ProgettoCorrente().DatiGenerali.area_pavi : ProgettoCorrente().DatiGenerali.volume;
    return r > 0 ? r : 0.0;
}

} // namespace

void calcola_componenti_mensili()
{
    const Indice& x = indice();
    for (ValoriMensili* a : {&ProgettoCorrente().Qt_Mese, &ProgettoCorrente().Qv_Mese, &ProgettoCorrente().Qg_Mese, &ProgettoCorrente().Qu_Mese, &ProgettoCorrente().Qa_Mese, &ProgettoCorrente().Ql_Mese, &ProgettoCorrente().Qi_Mese, &ProgettoCorrente().Qs_Mese,
                             &ProgettoCorrente().Qut_Mese, &ProgettoCorrente().Qh_Mese, &ProgettoCorrente().Qprim_Mese, &ProgettoCorrente().COPMese})
        a->fill(0);

    for (int m = 1; m <= 12; ++m) {
        const double d = ProgettoCorrente().GGme[m];
        double t = 0, v = 0, g = 0, u = 0, a = 0, i = 0, s = 0, ut = 0, h = 0, prim = 0;
        for (int z = 1; z <= MaxZone; ++z) {
            if (!x.zona[z])
                continue;
            const double dT = double(ProgettoCorrente().ZoneTermiche[z].temperatura_interna) - ProgettoCorrente().temperature_esterne_effettive[m];
            v += dT * ProgettoCorrente().H_ve_adj[z] * d * 0.0864;
            g += dT * ProgettoCorrente().H_g_tot[z] * d * 0.0864;
            a += dT * ProgettoCorrente().H_a_tot[z] * d * 0.0864;
            u += dT * ProgettoCorrente().H_u_tot[z] * d * 0.0864;
            t += dT * ProgettoCorrente().H_D_tot[z] * d * 0.0864 + d * ProgettoCorrente().Phi_r[z] * 0.0864;
            i += ProgettoCorrente().Qh_int_mese[m][z];
            s += ProgettoCorrente().Qh_sol_mese[m][z];
            ut += (double(ProgettoCorrente().Qh_sol_mese[m][z]) + ProgettoCorrente().Qh_int_mese[m][z]) * ProgettoCorrente().eta_H_gn_mese[m][z];
            h += ProgettoCorrente().Q_H_mese[m][z];
            const double c = double(ProgettoCorrente().rendimento_emissioneMese[z]) * ProgettoCorrente().rendimento_regolazione[m][z] *
                             ProgettoCorrente().rendimento_distribuzione[m][z] * efficienza_generazione(m, z);
            if (c > 0)
                prim += ProgettoCorrente().Q_H_mese[m][z] / c;
        }
        ProgettoCorrente().Qt_Mese[m] = float(t);
        ProgettoCorrente().Qv_Mese[m] = float(v);
        ProgettoCorrente().Qg_Mese[m] = float(g);
        ProgettoCorrente().Qu_Mese[m] = float(u);
        ProgettoCorrente().Qa_Mese[m] = float(a);
        ProgettoCorrente().Ql_Mese[m] = ProgettoCorrente().Qt_Mese[m] + ProgettoCorrente().Qa_Mese[m] + ProgettoCorrente().Qu_Mese[m] + ProgettoCorrente().Qv_Mese[m] + ProgettoCorrente().Qg_Mese[m];
        ProgettoCorrente().Qi_Mese[m] = float(i);
        ProgettoCorrente().Qs_Mese[m] = float(s);
        ProgettoCorrente().Qut_Mese[m] = float(ut);
        ProgettoCorrente().Qh_Mese[m] = float(h);
        ProgettoCorrente().Qprim_Mese[m] = float(prim);
    }
    ProgettoCorrente().Qt_Totale = somma_mesi(ProgettoCorrente().Qt_Mese);
    ProgettoCorrente().Qv_Totale = somma_mesi(ProgettoCorrente().Qv_Mese);
    ProgettoCorrente().Qg_Totale = somma_mesi(ProgettoCorrente().Qg_Mese);
    ProgettoCorrente().Qu_Totale = somma_mesi(ProgettoCorrente().Qu_Mese);
    ProgettoCorrente().Qa_Totale = somma_mesi(ProgettoCorrente().Qa_Mese);
    ProgettoCorrente().Ql_Totale = ProgettoCorrente().Qt_Totale + ProgettoCorrente().Qa_Totale + ProgettoCorrente().Qu_Totale + ProgettoCorrente().Qv_Totale + ProgettoCorrente().Qg_Totale;
    ProgettoCorrente().Qi_Totale = somma_mesi(ProgettoCorrente().Qi_Mese);
    ProgettoCorrente().Qs_Totale = somma_mesi(ProgettoCorrente().Qs_Mese);
    ProgettoCorrente().Qut_Totale = somma_mesi(ProgettoCorrente().Qut_Mese);
    ProgettoCorrente().Qh_Totale = somma_mesi(ProgettoCorrente().Qh_Mese);
    ProgettoCorrente().Qprim_Totale = somma_mesi(ProgettoCorrente().Qprim_Mese);

    // A heat pump: the delivered energy from the monthly COP.
    if (tipog() != QLatin1Char('P') || x.zone_in_uso == 0)
        return;
    const TipoDatiGenerali& dg = ProgettoCorrente().DatiGenerali;
    const bool acqua = dg.fluido == QLatin1String("H");
    ProgettoCorrente().Qprim_Mese.fill(0);
    for (int m = 1; m <= 12; ++m) {
        if (ProgettoCorrente().GGme[m] == 0)
            continue;
        ProgettoCorrente().COPMese[m] = float(cop_mensile(dg.COP, ProgettoCorrente().TestNom, clima().temperature_esterne[m], acqua));
        if (ProgettoCorrente().COPMese[m] != 0 && Impostazioni().Parametri010 > 0)
            ProgettoCorrente().Qprim_Mese[m] = float(ProgettoCorrente().Qh_Mese[m] / double(ProgettoCorrente().COPMese[m]) / Impostazioni().Parametri010);
        ProgettoCorrente().Qp_H_Mese[m] = ProgettoCorrente().Qprim_Mese[m];
    }
    ProgettoCorrente().Qprim_Totale = somma_mesi(ProgettoCorrente().Qprim_Mese);
    ProgettoCorrente().Qp_H_tot = float(double(ProgettoCorrente().Qp_H_tot) + ProgettoCorrente().Qprim_Totale);
}

void calcola_emissioni_CO2()
{
    const TipoDatiGenerali& dg = ProgettoCorrente().DatiGenerali;
    const QChar pompa = dg.tipo_pompa.isEmpty() ? QChar() : dg.tipo_pompa.at(0);
    const auto fattore = fattore_emissione_CO2(tipog(), dg.TipoCombustibile, pompa);
    if (!fattore)
        return;
    const double Q = (double(ProgettoCorrente().Qp_W_tot) + ProgettoCorrente().Qp_H_tot) / 3.6; // kWh
    const double totale = *fattore * Q;
    ProgettoCorrente().CO2_equivalenti_totale = float(totale);
    const double r = dimensione_riferimento();
    ProgettoCorrente().CO2_equivalenti = float(r > 0 ? totale / r : totale);
}

IndiceInvolucro indice_involucro()
{
    IndiceInvolucro r;
    const double dim = dimensione_riferimento();
    if (dim > 0)
        r.EPiInv = float(ArrotondaPari(ProgettoCorrente().Q_H_edificio_totale / dim / 3.6, 1));
    const QString zona = clima().zona_climatica.trimmed();
    if (tipog() == QLatin1Char('A') && !zona.isEmpty() && !categoria_residenziale(ProgettoCorrente().DatiGenerali.categoria)) {
        const int k = zona.at(0).toUpper().unicode() - 64;
        if (k >= 1 && k <= 6)
            r.EPiInv_lim = float(ArrotondaPari(LimitiEPiInvAltriEdifici[size_t(k)], 1));
    }
    return r;
}

void calcola_rendimento_globale()
{
    if (ProgettoCorrente().Qp_H_tot > 0)
        ProgettoCorrente().etag = float(double(ProgettoCorrente().Q_H_edificio_totale) / ProgettoCorrente().Qp_H_tot);
    if (tipog() != QLatin1Char('A'))
        return;
    // The envelope index of this pass, not that of an earlier index stage.
    const IndiceInvolucro involucro = indice_involucro();
    const double L = ProgettoCorrente().Phi_H_progetto;
    if (involucro.EPiInv < involucro.EPiInv_lim && L > 0)
        ProgettoCorrente().etag = L / 1000 > 1000 ? 0.84f : float((75 + 3 * double(logaritmo_decimale(L / 1000))) / 100);
}

void calcola_rendimento_globale_minimo()
{
    const TipoDatiGenerali& dg = ProgettoCorrente().DatiGenerali;
    double P = 0;
    if (tipog() == QLatin1Char('C'))
        P = dg.potenza_utile;
    else if (tipog() == QLatin1Char('P'))
        P = dg.resa;
    ProgettoCorrente().etag_lim = float(rendimento_globale_minimo(dg.ambito, P));
}

void calcola_rendimenti_minimi_generatore()
{
    const TipoDatiGenerali& dg = ProgettoCorrente().DatiGenerali;
    const double P = tipog() == QLatin1Char('C') ? dg.potenza_utile : tipog() == QLatin1Char('P') ? dg.resa : 0.0;
    const RendimentiMinimi r = rendimenti_minimi_generatore(tipog(), P);
    ProgettoCorrente().eta100 = float(r.eta100);
    ProgettoCorrente().eta30 = float(r.eta30);
}

} // namespace caldavia
