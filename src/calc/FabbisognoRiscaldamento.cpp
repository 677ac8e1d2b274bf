// Monthly heating need of the zones (UNI/TS 11300-1, UNI EN ISO 13790): the
// heating season, the monthly climate, the heat capacity and the heat
// transfer coefficients of the zones, the gains, the balance and the energy
// chain of the heating plant (UNI/TS 11300-2).
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Impostazioni.h"

#include <cstring>

namespace caldavia {

using namespace calcolo;

namespace {

constexpr double MJ_per_W_giorno = 0.0864;

template <class A> void azzera(A& a)
{
    std::memset(static_cast<void*>(&a), 0, sizeof a); // arrays of float: every value 0
}

// The bridge term of a structure with transmittance Up (W/K): the bridges of
// the list, or the structure's percentage.
double termine_ponti(int s, double Up)
{
    const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
    if (ProgettoCorrente().DatiGenerali.metodo_pt == 1 && st.Fpt > 0)
        return Up * st.superficie * st.Fpt / 100;
    return ponti_da_lista(s);
}

// Daily irradiation of a structure's exposure in month m over the heating
// days (MJ/m²); no value for an exposure without a column.
std::optional<double> irraggiamento_esposizione(Esposizione e, int m, const GiorniMesi& gg)
{
    const auto mese = [&](int tipo) { return valore_mese_periodo(m, gg, irraggiamento_mensile(tipo)); };
    switch (e) {
    case Esposizione::OZ:
        return mese(1) + mese(2);
    case Esposizione::S:
        return mese(3);
    case Esposizione::SO:
    case Esposizione::SE:
        return mese(4);
    case Esposizione::E:
    case Esposizione::O:
        return mese(5);
    case Esposizione::NO:
    case Esposizione::NE:
        return mese(6);
    case Esposizione::N:
        return mese(7);
    default:
        return std::nullopt;
    }
}

// The zone that receives the solar gain of a structure and the factor that
// weighs it; zone 0 when it goes nowhere.
std::pair<int, double> destinatario_apporti(const StrutturaEdilizia& st)
{
    const Indice& x = indice();
    const int zt = st.zona_termica;
    if (zona_di(zt) && x.zona[zt])
        return {zt, 1.0};
    const int u = zt - CodiceNonRiscaldato;
    if (u >= 1 && u <= MaxZone && x.zona_nr[u]) {
        const int z = ProgettoCorrente().ZoneNonRiscaldate[u].zona_termica;
        if (zona_di(z) && x.zona[z])
            return {z, 1.0 - ProgettoCorrente().b_tr_znr[u]};
    }
    return {0, 0.0};
}

} // namespace

void calcola_giorni_riscaldamento()
{
    ProgettoCorrente().GGme.fill(0);
    ProgettoCorrente().NumeroMesiRiscaldamento = 0;
    int k = 1;
    if (clima().periodo_riscaldamento > 0 && !clima().zona_climatica.isEmpty()) {
        const int lettera = clima().zona_climatica.at(0).toUpper().unicode() - 64;
        if (lettera >= 1 && lettera <= 6)
            k = lettera;
    }
    const QDate& inizio = Impostazioni().PeriodiRiscaldamento[k][2];
    const QDate& fine = Impostazioni().PeriodiRiscaldamento[k][3];
    const GiorniMesi gg = giorni_riscaldamento(inizio.month(), inizio.day(), fine.month(), fine.day());
    for (int m = 1; m <= 12; ++m) {
        ProgettoCorrente().GGme[m] = int16_t(gg[m]);
        ProgettoCorrente().NumeroMesiRiscaldamento += gg[m] > 0;
    }
}

void calcola_temperature_esterne()
{
    const GiorniMesi gg = giorni_riscaldamento_correnti();
    const Mesi t = temperature_mensili();
    for (int m = 1; m <= 12; ++m)
        ProgettoCorrente().temperature_esterne_effettive[m] = float(valore_mese_periodo(m, gg, t));
}

void calcola_extraflusso_cielo()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        double phi = 0;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
            const StrutturaEdiliziaTipo* t = tipo_struttura(st);
            if (st.adiacenza != AdiacenzaEsterno || !t)
                continue;
            phi += extraflusso_cielo(x.esposizione[s] == Esposizione::OZ, t->resistenza_termica_sup_esterna,
                                     st.superficie, t->trasmittanza);
        }
        ProgettoCorrente().Phi_r[z] += float(phi);
    }
}

void calcola_capacita_termica_zone()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const ZonaTermica& zona = ProgettoCorrente().ZoneTermiche[z];
        if (zona.capacita_termica != -1000.0f) {
            ProgettoCorrente().capacita_termica_areica[z] = zona.capacita_termica;
            ProgettoCorrente().C_m[z] = float(double(zona.capacita_termica) * zona.superficie);
            continue;
        }
        // Computed from the zone's opaque structures towards the outside and
        // towards spaces at constant temperature or unheated.
        double cm = 0, somma = 0;
        int contate = 0;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
            const bool adiacenza = st.adiacenza == AdiacenzaEsterno ||
                                   (st.adiacenza > CodiceTemperaturaCostante && st.adiacenza < AdiacenzaTerreno);
            if (!adiacenza || !tipo_opaco(st))
                continue;
            const StrutturaEdiliziaTipo& t = *tipo_struttura(st);
            std::vector<StratoTermico> strati;
            for (int k = 1; k <= 12; ++k) {
                const Strato& l = t.Strati[k];
                if (!InUso(l.DatiMateriale.in_uso))
                    continue;
                strati.push_back({l.spessore, l.DatiMateriale.conducibilita, l.DatiMateriale.conduttanza,
                                  l.DatiMateriale.densita, l.DatiMateriale.capacita_termica});
            }
            const double k1 = capacita_areica_interna(strati, t.resistenza_termica_sup_interna,
                                                      t.resistenza_termica_sup_esterna);
            cm += k1 * st.superficie;
            somma += k1;
            ++contate;
        }
        ProgettoCorrente().C_m[z] = float(cm);
        ProgettoCorrente().capacita_termica_areica[z] = contate > 0 ? float(somma / contate) : 0.0f;
    }
}

void calcola_H_D()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
            if (st.adiacenza != AdiacenzaEsterno)
                continue;
            const bool vetrato = tipo_vetrato(st);
            double Up = trasmittanza_tipo(st);
            if (vetrato)
                Up = trasmittanza_con_chiusura(Up, tipo_struttura(st)->resistenza_tapparella);
            const double UA = Up * st.superficie;
            ProgettoCorrente().H_D[z][CompPontiTermici] += float(termine_ponti(s, Up));
            ProgettoCorrente().H_D[z][vetrato ? CompTrasp : CompOpachiTerreno] += float(UA);
            ProgettoCorrente().H_struttura[s] = float(UA);
            ProgettoCorrente().H_zona_struttura[z][s] = float(UA);
        }
    }
}

void calcola_H_g()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
            if (st.adiacenza != AdiacenzaTerreno || !tipo_opaco(st))
                continue;
            const double Up = st.trasm_pavi;
            const double UA = Up * st.superficie;
            ProgettoCorrente().H_g[z][CompPontiTermici] += float(termine_ponti(s, Up));
            ProgettoCorrente().H_g[z][CompOpachiTerreno] += float(UA);
            ProgettoCorrente().H_struttura[s] = float(UA);
            ProgettoCorrente().H_zona_struttura[z][s] = float(UA);
        }
    }
}

void calcola_H_a()
{
    const Indice& x = indice();
    const double thetaEd = clima().temprif;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double thetaI = ProgettoCorrente().ZoneTermiche[z].temperatura_interna;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
            const int c = st.adiacenza - CodiceTemperaturaCostante;
            if (c < 1 || c > MaxZone || !x.zona_tcost[c])
                continue;
            const double thetaC = ProgettoCorrente().ZoneATemperaturaCostante[c].temperatura_interna;
            const double b = thetaI != thetaEd ? (thetaI - thetaC) / (thetaI - thetaEd) : 0.0;
            const double UA = trasmittanza_tipo(st) * st.superficie;
            ProgettoCorrente().H_a[z][tipo_vetrato(st) ? CompTrasp : CompOpachiTerreno] += float(UA * b);
            ProgettoCorrente().H_struttura[s] = float(UA);
            ProgettoCorrente().H_zona_struttura[z][s] = float(UA);
        }
    }
}

void calcola_H_u()
{
    const Indice& x = indice();
    ProgettoCorrente().H_iu_znr.fill(0);
    ProgettoCorrente().H_ue_znr.fill(0);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int u = 1; u <= MaxZone; ++u) {
            const ZonaNonRiscaldata& znr = ProgettoCorrente().ZoneNonRiscaldate[u];
            if (!x.zona_nr[u] || znr.zona_termica != z)
                continue;
            const int a = CodiceNonRiscaldato + u;
            double Hiu = 0;
            for (int s : x.strutture_zona[z]) {
                const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
                if (st.adiacenza != a)
                    continue;
                const double UA = trasmittanza_tipo(st) * st.superficie;
                Hiu += UA + ponti_da_lista(s);
                ProgettoCorrente().H_struttura[s] = float(UA);
                ProgettoCorrente().H_zona_struttura[z][s] += float(UA);
            }
            double Hue = 0;
            for (int s : x.strutture_zona_nr[u]) {
                const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
                double UA;
                if (st.adiacenza == AdiacenzaEsterno)
                    UA = trasmittanza_tipo(st) * st.superficie;
                else if (st.adiacenza == AdiacenzaTerreno)
                    UA = double(st.trasm_pavi) * st.superficie;
                else
                    continue;
                Hue += UA + ponti_da_lista(s);
                ProgettoCorrente().H_struttura[s] = float(UA);
                ProgettoCorrente().H_zona_struttura[z][s] += float(UA);
            }
            const double Hve = double(znr.volume) * znr.numero_ricambi_aria / 3;
            double btr = 0;
            if (znr.tipo_calcolo > 0)
                btr = znr.Btrx;
            else if (Hiu + Hue + Hve > 0)
                btr = (Hue + Hve) / (Hiu + Hue + Hve);
            ProgettoCorrente().b_tr_znr[u] = float(btr);
            ProgettoCorrente().H_u[z][CompOpachiTerreno] += float(Hiu * btr);
            ProgettoCorrente().H_iu_znr[u] += float(Hiu);
            ProgettoCorrente().H_ue_znr[u] += float(Hue + Hve);
        }
    }
}

void calcola_H_ve()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z)
        if (x.zona[z])
            ProgettoCorrente().H_ve_adj[z] += float(1200.0 * ProgettoCorrente().ZoneTermiche[z].numero_ricambi_aria * ProgettoCorrente().ZoneTermiche[z].volume / 3600);
}

void calcola_apporti_interni()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const auto phi = flusso_apporti_interni(ProgettoCorrente().DatiGenerali.categoria, ProgettoCorrente().ZoneTermiche[z].superfice_utile);
        if (!phi)
            continue;
        for (int m = 1; m <= 12; ++m)
            if (ProgettoCorrente().GGme[m] != 0)
                ProgettoCorrente().Qh_int_mese[m][z] = float(*phi * 24 * ProgettoCorrente().GGme[m] * 0.0036);
    }
}

void calcola_apporti_solari()
{
    const Indice& x = indice();
    const GiorniMesi gg = giorni_riscaldamento_correnti();
    std::array<std::array<double, MaxZone + 1>, 13> opachi{}, vetrati{};
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
        if (!x.struttura[s] || st.adiacenza != AdiacenzaEsterno || x.esposizione[s] == Esposizione::NS)
            continue;
        const auto [z, fattore] = destinatario_apporti(st);
        if (z == 0)
            continue;
        auto& somme = tipo_vetrato(st) ? vetrati : opachi;
        for (int m = 1; m <= 12; ++m) {
            if (gg[m] == 0)
                continue;
            const auto I = irraggiamento_esposizione(x.esposizione[s], m, gg);
            if (!I)
                break;
            somme[m][z] += *I * st.aree_equivalenti_Mese[m] * gg[m] * fattore;
        }
    }
    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z)
            ProgettoCorrente().Qh_sol_mese[m][z] = float(opachi[m][z] + vetrati[m][z]);
}

void calcola_fabbisogno_riscaldamento()
{
    EsecuzioneInCorso esecuzione;
    const Indice& x = indice();
    ProgettoCorrente().NumeroAvvisiFabbisogno = 0;
    ProgettoCorrente().NumeroAvvisiDispersioni = 0;

    for (auto* a : {&ProgettoCorrente().H_D, &ProgettoCorrente().H_g, &ProgettoCorrente().H_u, &ProgettoCorrente().H_a, &ProgettoCorrente().H_tr_adj})
        azzera(*a);
    azzera(ProgettoCorrente().H_struttura);
    azzera(ProgettoCorrente().H_zona_struttura);
    for (auto* a : {&ProgettoCorrente().H_ve_adj, &ProgettoCorrente().capacita_termica_areica, &ProgettoCorrente().C_m, &ProgettoCorrente().Phi_r, &ProgettoCorrente().Qh_tr_tot, &ProgettoCorrente().Qh_ve_tot, &ProgettoCorrente().Qh_int_tot,
                    &ProgettoCorrente().Qh_sol_tot, &ProgettoCorrente().Q_H_tot})
        a->fill(0);
    for (auto* a : {&ProgettoCorrente().Qh_tr_mese, &ProgettoCorrente().Qh_ve_mese, &ProgettoCorrente().Qh_int_mese, &ProgettoCorrente().Qh_sol_mese, &ProgettoCorrente().gamma_H_mese, &ProgettoCorrente().eta_H_gn_mese,
                    &ProgettoCorrente().Q_H_mese})
        azzera(*a);
    for (auto* a : {&ProgettoCorrente().Qgn_in_Mese, &ProgettoCorrente().Qgn_out_Mese, &ProgettoCorrente().Qaux_d_Mese, &ProgettoCorrente().Qp_H_Mese})
        a->fill(0);

    calcola_giorni_riscaldamento();
    calcola_temperature_esterne();
    calcola_extraflusso_cielo();
    calcola_capacita_termica_zone();
    calcola_H_D();
    calcola_H_g();
    calcola_H_u();
    calcola_H_a();
    calcola_H_ve();
    calcola_apporti_interni();
    calcola_apporti_solari();

    for (auto* a : {&ProgettoCorrente().H_D_tot, &ProgettoCorrente().H_g_tot, &ProgettoCorrente().H_a_tot, &ProgettoCorrente().H_u_tot, &ProgettoCorrente().H_tr_adj_tot})
        a->fill(0);
    for (int z = 1; z <= MaxZone; ++z)
        for (int k = 1; k <= 4; ++k) {
            ProgettoCorrente().H_tr_adj[z][k] = ProgettoCorrente().H_g[z][k] + ProgettoCorrente().H_D[z][k] + ProgettoCorrente().H_a[z][k] + ProgettoCorrente().H_u[z][k];
            ProgettoCorrente().H_D_tot[z] += ProgettoCorrente().H_D[z][k];
            ProgettoCorrente().H_g_tot[z] += ProgettoCorrente().H_g[z][k];
            ProgettoCorrente().H_a_tot[z] += ProgettoCorrente().H_a[z][k];
            ProgettoCorrente().H_u_tot[z] += ProgettoCorrente().H_u[z][k];
            ProgettoCorrente().H_tr_adj_tot[z] += ProgettoCorrente().H_tr_adj[z][k];
        }

    // Monthly losses and the design load of the zones.
    const double thetaEd = clima().temprif;
    double phiProgetto = 0;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double thetaI = ProgettoCorrente().ZoneTermiche[z].temperatura_interna;
        const double Htr = ProgettoCorrente().H_tr_adj_tot[z], Hve = ProgettoCorrente().H_ve_adj[z];
        for (int m = 1; m <= 12; ++m) {
            const double G = ProgettoCorrente().GGme[m];
            const double dT = thetaI - ProgettoCorrente().temperature_esterne_effettive[m];
            ProgettoCorrente().Qh_tr_mese[m][z] = float(dT * Htr * G * MJ_per_W_giorno + G * ProgettoCorrente().Phi_r[z] * MJ_per_W_giorno);
            ProgettoCorrente().Qh_ve_mese[m][z] = float(dT * Hve * G * MJ_per_W_giorno);
        }
        phiProgetto += (Hve + Htr) * (thetaI - thetaEd);
    }
    ProgettoCorrente().Phi_H_progetto = float(phiProgetto);

    // The balance of every zone and month.
    ProgettoCorrente().Q_H_edificio_tot_mese.fill(0);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double H = double(ProgettoCorrente().H_ve_adj[z]) + ProgettoCorrente().H_tr_adj_tot[z];
        double tr = 0, ve = 0, in = 0, so = 0, qh = 0;
        for (int m = 1; m <= 12; ++m) {
            tr += ProgettoCorrente().Qh_tr_mese[m][z];
            ve += ProgettoCorrente().Qh_ve_mese[m][z];
            in += ProgettoCorrente().Qh_int_mese[m][z];
            so += ProgettoCorrente().Qh_sol_mese[m][z];
            const double L = double(ProgettoCorrente().Qh_ve_mese[m][z]) + ProgettoCorrente().Qh_tr_mese[m][z];
            const double G = double(ProgettoCorrente().Qh_sol_mese[m][z]) + ProgettoCorrente().Qh_int_mese[m][z];
            const BilancioMese b = bilancio_riscaldamento(L, G, ProgettoCorrente().C_m[z], H);
            ProgettoCorrente().gamma_H_mese[m][z] = float(b.gamma);
            ProgettoCorrente().eta_H_gn_mese[m][z] = float(b.eta);
            ProgettoCorrente().Q_H_mese[m][z] = float(b.Q);
            qh += ProgettoCorrente().Q_H_mese[m][z];
            ProgettoCorrente().Q_H_edificio_tot_mese[m] += ProgettoCorrente().Q_H_mese[m][z];
        }
        ProgettoCorrente().Qh_tr_tot[z] = float(tr);
        ProgettoCorrente().Qh_ve_tot[z] = float(ve);
        ProgettoCorrente().Qh_int_tot[z] = float(in);
        ProgettoCorrente().Qh_sol_tot[z] = float(so);
        ProgettoCorrente().Q_H_tot[z] = float(qh);
    }
    double totale = 0;
    for (int m = 1; m <= 12; ++m)
        totale += ProgettoCorrente().Q_H_edificio_tot_mese[m];
    ProgettoCorrente().Q_H_edificio_totale = float(totale);

    if (ProgettoCorrente().DatiGenerali.acqua_calda == 1)
        calcola_acqua_calda();

    // The design load of the plant feeds the generator sizing ratio of the
    // generation efficiency, so it comes before the efficiencies.
    calcola_dispersioni_locali();

    calcola_rendimento_emissione();
    calcola_rendimento_regolazione();
    calcola_rendimento_distribuzione();
    if (tipog() == QLatin1Char('C')) {
        calcola_rendimento_generazione_prospetto23();
        calcola_rendimento_generazione_B2();
        calcola_rendimento_generazione_B3();
    }
    calcola_energia_primaria_riscaldamento();
}

void calcola_energia_primaria_riscaldamento()
{
    const Indice& x = indice();
    for (auto* a : {&ProgettoCorrente().Q_primo_H, &ProgettoCorrente().Qd_in, &ProgettoCorrente().Qgn_out, &ProgettoCorrente().Qgn_in})
        azzera(*a);
    for (auto* a : {&ProgettoCorrente().Q_primo_H_Mese, &ProgettoCorrente().Qd_out_Mese, &ProgettoCorrente().Qgn_out_Mese, &ProgettoCorrente().Qgn_in_Mese, &ProgettoCorrente().Qaux_d_Mese, &ProgettoCorrente().Qp_H_Mese})
        a->fill(0);
    ProgettoCorrente().Q_primo_H_tot = ProgettoCorrente().Qd_out_tot = ProgettoCorrente().Qgn_out_tot = ProgettoCorrente().Qgn_in_tot = ProgettoCorrente().Qaux_d_tot = ProgettoCorrente().Qp_H_tot = 0;
    const int N = x.zone_in_uso;
    if (N == 0)
        return;

    const auto somma_mesi = [](const ValoriMensili& v) {
        double s = 0;
        for (int m = 1; m <= 12; ++m)
            s += v[m];
        return float(s);
    };
    const auto somma_zone = [&](ValoriMensili& mese, const MeseZona& a) {
        for (int m = 1; m <= 12; ++m) {
            double s = 0;
            for (int z = 1; z <= MaxZone; ++z)
                if (x.zona[z])
                    s += a[m][z];
            mese[m] = float(s);
        }
    };

    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z)
            if (x.zona[z]) {
                const double q = double(ProgettoCorrente().Q_H_mese[m][z]) - double(ProgettoCorrente().Qlrh_W_Mese[m]) / N;
                ProgettoCorrente().Q_primo_H[m][z] = q < 0 ? ProgettoCorrente().Q_H_mese[m][z] : float(q);
            }
    somma_zone(ProgettoCorrente().Q_primo_H_Mese, ProgettoCorrente().Q_primo_H);
    ProgettoCorrente().Q_primo_H_tot = somma_mesi(ProgettoCorrente().Q_primo_H_Mese);

    const QChar tipo = tipog();
    const double p010 = Impostazioni().Parametri010;
    if (tipo == QLatin1Char('A')) {
        if (p010 > 0)
            for (int m = 1; m <= 12; ++m)
                ProgettoCorrente().Qp_H_Mese[m] = float(ProgettoCorrente().Q_primo_H_Mese[m] / p010);
        ProgettoCorrente().Qp_H_tot = somma_mesi(ProgettoCorrente().Qp_H_Mese);
        return;
    }
    if (tipo == QLatin1Char('P'))
        return;

    const int16_t pompa = ProgettoCorrente().DatiGenerali.tipo_pompa_elettrica_distribuzione;
    const double f = pompa == 0 ? 1.0 : pompa == 1 ? 0.6 : 0.0;
    if (p010 > 0) {
        for (int m = 1; m <= 12; ++m)
            ProgettoCorrente().Qaux_d_Mese[m] = float(ProgettoCorrente().GGme[m] * f * ProgettoCorrente().DatiGenerali.potenza_elettrica_distribuzione * 24 / 1000 / p010 * 3.6);
        ProgettoCorrente().Qaux_d_tot = somma_mesi(ProgettoCorrente().Qaux_d_Mese);
    }

    const int16_t metodo = ProgettoCorrente().DatiGenerali.tipo_calcolo_rendimento_generazione;
    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z) {
            if (!x.zona[z])
                continue;
            const double er = double(ProgettoCorrente().rendimento_emissioneMese[z]) * ProgettoCorrente().rendimento_regolazione[m][z];
            if (er > 0)
                ProgettoCorrente().Qd_in[m][z] = float(ProgettoCorrente().Q_primo_H[m][z] / er);
            const double d = ProgettoCorrente().rendimento_distribuzione[m][z];
            if (d > 0)
                ProgettoCorrente().Qgn_out[m][z] = float(ProgettoCorrente().Qd_in[m][z] / d);
            if (ProgettoCorrente().GGme[m] > 0 && d > 0) {
                double gn = 0;
                if (metodo == 0)
                    gn = ProgettoCorrente().rendimento_generazione_prospetto23[m];
                else if (metodo == 1)
                    gn = ProgettoCorrente().rendimento_generazione_92_42[m][z];
                else if (metodo == 2)
                    gn = ProgettoCorrente().rendimento_generazione_B3[m][z];
                if (gn > 0)
                    ProgettoCorrente().Qgn_in[m][z] = float(ProgettoCorrente().Qgn_out[m][z] / gn);
            }
        }
    somma_zone(ProgettoCorrente().Qd_out_Mese, ProgettoCorrente().Qd_in);
    somma_zone(ProgettoCorrente().Qgn_out_Mese, ProgettoCorrente().Qgn_out);
    somma_zone(ProgettoCorrente().Qgn_in_Mese, ProgettoCorrente().Qgn_in);
    ProgettoCorrente().Qd_out_tot = somma_mesi(ProgettoCorrente().Qd_out_Mese);
    ProgettoCorrente().Qgn_out_tot = somma_mesi(ProgettoCorrente().Qgn_out_Mese);
    ProgettoCorrente().Qgn_in_tot = somma_mesi(ProgettoCorrente().Qgn_in_Mese);
    for (int m = 1; m <= 12; ++m)
        ProgettoCorrente().Qp_H_Mese[m] = ProgettoCorrente().Qgn_in_Mese[m] + ProgettoCorrente().Qaux_d_Mese[m];
    ProgettoCorrente().Qp_H_tot = somma_mesi(ProgettoCorrente().Qp_H_Mese);
}

} // namespace caldavia
