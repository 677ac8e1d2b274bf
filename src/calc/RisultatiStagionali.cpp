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
    switch (DatiGenerali.tipo_calcolo_rendimento_generazione) {
    case 0:
        return rendimento_generazione_prospetto23[m];
    case 1:
        return rendimento_generazione_92_42[m][z];
    case 2:
        return rendimento_generazione_B3[m][z];
    default:
        return 0;
    }
}

// The building's reference size of the indices: the useful floor area of a
// residential building, the gross volume of any other; 0 when not positive.
double dimensione_riferimento()
{
    const double r = categoria_residenziale(DatiGenerali.categoria) ? DatiGenerali.area_pavi : DatiGenerali.volume;
    return r > 0 ? r : 0.0;
}

} // namespace

void calcola_componenti_mensili()
{
    const Indice& x = indice();
    for (ValoriMensili* a : {&Qt_Mese, &Qv_Mese, &Qg_Mese, &Qu_Mese, &Qa_Mese, &Ql_Mese, &Qi_Mese, &Qs_Mese,
                             &Qut_Mese, &Qh_Mese, &Qprim_Mese, &COPMese})
        a->fill(0);

    for (int m = 1; m <= 12; ++m) {
        const double d = GGme[m];
        double t = 0, v = 0, g = 0, u = 0, a = 0, i = 0, s = 0, ut = 0, h = 0, prim = 0;
        for (int z = 1; z <= MaxZone; ++z) {
            if (!x.zona[z])
                continue;
            const double dT = double(ZoneTermiche[z].temperatura_interna) - temperature_esterne_effettive[m];
            v += dT * H_ve_adj[z] * d * 0.0864;
            g += dT * H_g_tot[z] * d * 0.0864;
            a += dT * H_a_tot[z] * d * 0.0864;
            u += dT * H_u_tot[z] * d * 0.0864;
            t += dT * H_D_tot[z] * d * 0.0864 + d * Phi_r[z] * 0.0864;
            i += Qh_int_mese[m][z];
            s += Qh_sol_mese[m][z];
            ut += (double(Qh_sol_mese[m][z]) + Qh_int_mese[m][z]) * eta_H_gn_mese[m][z];
            h += Q_H_mese[m][z];
            const double c = double(rendimento_emissioneMese[z]) * rendimento_regolazione[m][z] *
                             rendimento_distribuzione[m][z] * efficienza_generazione(m, z);
            if (c > 0)
                prim += Q_H_mese[m][z] / c;
        }
        Qt_Mese[m] = float(t);
        Qv_Mese[m] = float(v);
        Qg_Mese[m] = float(g);
        Qu_Mese[m] = float(u);
        Qa_Mese[m] = float(a);
        Ql_Mese[m] = Qt_Mese[m] + Qa_Mese[m] + Qu_Mese[m] + Qv_Mese[m] + Qg_Mese[m];
        Qi_Mese[m] = float(i);
        Qs_Mese[m] = float(s);
        Qut_Mese[m] = float(ut);
        Qh_Mese[m] = float(h);
        Qprim_Mese[m] = float(prim);
    }
    Qt_Totale = somma_mesi(Qt_Mese);
    Qv_Totale = somma_mesi(Qv_Mese);
    Qg_Totale = somma_mesi(Qg_Mese);
    Qu_Totale = somma_mesi(Qu_Mese);
    Qa_Totale = somma_mesi(Qa_Mese);
    Ql_Totale = Qt_Totale + Qa_Totale + Qu_Totale + Qv_Totale + Qg_Totale;
    Qi_Totale = somma_mesi(Qi_Mese);
    Qs_Totale = somma_mesi(Qs_Mese);
    Qut_Totale = somma_mesi(Qut_Mese);
    Qh_Totale = somma_mesi(Qh_Mese);
    Qprim_Totale = somma_mesi(Qprim_Mese);

    // A heat pump: the delivered energy from the monthly COP.
    if (tipog() != QLatin1Char('P') || x.zone_in_uso == 0)
        return;
    const TipoDatiGenerali& dg = DatiGenerali;
    const bool acqua = dg.fluido == QLatin1String("H");
    Qprim_Mese.fill(0);
    for (int m = 1; m <= 12; ++m) {
        if (GGme[m] == 0)
            continue;
        COPMese[m] = float(cop_mensile(dg.COP, TestNom, clima().temperature_esterne[m], acqua));
        if (COPMese[m] != 0 && Impostazioni().Parametri010 > 0)
            Qprim_Mese[m] = float(Qh_Mese[m] / double(COPMese[m]) / Impostazioni().Parametri010);
        Qp_H_Mese[m] = Qprim_Mese[m];
    }
    Qprim_Totale = somma_mesi(Qprim_Mese);
    Qp_H_tot = float(double(Qp_H_tot) + Qprim_Totale);
}

void calcola_emissioni_CO2()
{
    const TipoDatiGenerali& dg = DatiGenerali;
    const QChar pompa = dg.tipo_pompa.isEmpty() ? QChar() : dg.tipo_pompa.at(0);
    const auto fattore = fattore_emissione_CO2(tipog(), dg.TipoCombustibile, pompa);
    if (!fattore)
        return;
    const double Q = (double(Qp_W_tot) + Qp_H_tot) / 3.6; // kWh
    const double totale = *fattore * Q;
    CO2_equivalenti_totale = float(totale);
    const double r = dimensione_riferimento();
    CO2_equivalenti = float(r > 0 ? totale / r : totale);
}

IndiceInvolucro indice_involucro()
{
    IndiceInvolucro r;
    const double dim = dimensione_riferimento();
    if (dim > 0)
        r.EPiInv = float(ArrotondaPari(Q_H_edificio_totale / dim / 3.6, 1));
    const QString zona = clima().zona_climatica.trimmed();
    if (tipog() == QLatin1Char('A') && !zona.isEmpty() && !categoria_residenziale(DatiGenerali.categoria)) {
        const int k = zona.at(0).toUpper().unicode() - 64;
        if (k >= 1 && k <= 6)
            r.EPiInv_lim = float(ArrotondaPari(LimitiEPiInvAltriEdifici[size_t(k)], 1));
    }
    return r;
}

void calcola_rendimento_globale()
{
    if (Qp_H_tot > 0)
        etag = float(double(Q_H_edificio_totale) / Qp_H_tot);
    if (tipog() != QLatin1Char('A'))
        return;
    // The envelope index of this pass, not that of an earlier index stage.
    const IndiceInvolucro involucro = indice_involucro();
    const double L = Phi_H_progetto;
    if (involucro.EPiInv < involucro.EPiInv_lim && L > 0)
        etag = L / 1000 > 1000 ? 0.84f : float((75 + 3 * double(logaritmo_decimale(L / 1000))) / 100);
}

void calcola_rendimento_globale_minimo()
{
    const TipoDatiGenerali& dg = DatiGenerali;
    double P = 0;
    if (tipog() == QLatin1Char('C'))
        P = dg.potenza_utile;
    else if (tipog() == QLatin1Char('P'))
        P = dg.resa;
    etag_lim = float(rendimento_globale_minimo(dg.ambito, P));
}

void calcola_rendimenti_minimi_generatore()
{
    const TipoDatiGenerali& dg = DatiGenerali;
    const double P = tipog() == QLatin1Char('C') ? dg.potenza_utile : tipog() == QLatin1Char('P') ? dg.resa : 0.0;
    const RendimentiMinimi r = rendimenti_minimi_generatore(tipog(), P);
    eta100 = float(r.eta100);
    eta30 = float(r.eta30);
}

} // namespace caldavia
