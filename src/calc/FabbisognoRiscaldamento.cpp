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
    const StrutturaEdilizia& st = StruttureDisperdenti[s];
    if (DatiGenerali.metodo_pt == 1 && st.Fpt > 0)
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
        const int z = ZoneNonRiscaldate[u].zona_termica;
        if (zona_di(z) && x.zona[z])
            return {z, 1.0 - b_tr_znr[u]};
    }
    return {0, 0.0};
}

} // namespace

void calcola_giorni_riscaldamento()
{
    GGme.fill(0);
    NumeroMesiRiscaldamento = 0;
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
        GGme[m] = int16_t(gg[m]);
        NumeroMesiRiscaldamento += gg[m] > 0;
    }
}

void calcola_temperature_esterne()
{
    const GiorniMesi gg = giorni_riscaldamento_correnti();
    const Mesi t = temperature_mensili();
    for (int m = 1; m <= 12; ++m)
        temperature_esterne_effettive[m] = float(valore_mese_periodo(m, gg, t));
}

void calcola_extraflusso_cielo()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        double phi = 0;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = StruttureDisperdenti[s];
            const StrutturaEdiliziaTipo* t = tipo_struttura(st);
            if (st.adiacenza != AdiacenzaEsterno || !t)
                continue;
            phi += extraflusso_cielo(x.esposizione[s] == Esposizione::OZ, t->resistenza_termica_sup_esterna,
                                     st.superficie, t->trasmittanza);
        }
        Phi_r[z] += float(phi);
    }
}

void calcola_capacita_termica_zone()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const ZonaTermica& zona = ZoneTermiche[z];
        if (zona.capacita_termica != -1000.0f) {
            capacita_termica_areica[z] = zona.capacita_termica;
            C_m[z] = float(double(zona.capacita_termica) * zona.superficie);
            continue;
        }
        // Computed from the zone's opaque structures towards the outside and
        // towards spaces at constant temperature or unheated.
        double cm = 0, somma = 0;
        int contate = 0;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = StruttureDisperdenti[s];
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
        C_m[z] = float(cm);
        capacita_termica_areica[z] = contate > 0 ? float(somma / contate) : 0.0f;
    }
}

void calcola_H_D()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = StruttureDisperdenti[s];
            if (st.adiacenza != AdiacenzaEsterno)
                continue;
            const bool vetrato = tipo_vetrato(st);
            double Up = trasmittanza_tipo(st);
            if (vetrato)
                Up = trasmittanza_con_chiusura(Up, tipo_struttura(st)->resistenza_tapparella);
            const double UA = Up * st.superficie;
            H_D[z][CompPontiTermici] += float(termine_ponti(s, Up));
            H_D[z][vetrato ? CompTrasp : CompOpachiTerreno] += float(UA);
            H_struttura[s] = float(UA);
            H_zona_struttura[z][s] = float(UA);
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
            const StrutturaEdilizia& st = StruttureDisperdenti[s];
            if (st.adiacenza != AdiacenzaTerreno || !tipo_opaco(st))
                continue;
            const double Up = st.trasm_pavi;
            const double UA = Up * st.superficie;
            H_g[z][CompPontiTermici] += float(termine_ponti(s, Up));
            H_g[z][CompOpachiTerreno] += float(UA);
            H_struttura[s] = float(UA);
            H_zona_struttura[z][s] = float(UA);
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
        const double thetaI = ZoneTermiche[z].temperatura_interna;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = StruttureDisperdenti[s];
            const int c = st.adiacenza - CodiceTemperaturaCostante;
            if (c < 1 || c > MaxZone || !x.zona_tcost[c])
                continue;
            const double thetaC = ZoneATemperaturaCostante[c].temperatura_interna;
            const double b = thetaI != thetaEd ? (thetaI - thetaC) / (thetaI - thetaEd) : 0.0;
            const double UA = trasmittanza_tipo(st) * st.superficie;
            H_a[z][tipo_vetrato(st) ? CompTrasp : CompOpachiTerreno] += float(UA * b);
            H_struttura[s] = float(UA);
            H_zona_struttura[z][s] = float(UA);
        }
    }
}

void calcola_H_u()
{
    const Indice& x = indice();
    H_iu_znr.fill(0);
    H_ue_znr.fill(0);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int u = 1; u <= MaxZone; ++u) {
            const ZonaNonRiscaldata& znr = ZoneNonRiscaldate[u];
            if (!x.zona_nr[u] || znr.zona_termica != z)
                continue;
            const int a = CodiceNonRiscaldato + u;
            double Hiu = 0;
            for (int s : x.strutture_zona[z]) {
                const StrutturaEdilizia& st = StruttureDisperdenti[s];
                if (st.adiacenza != a)
                    continue;
                const double UA = trasmittanza_tipo(st) * st.superficie;
                Hiu += UA + ponti_da_lista(s);
                H_struttura[s] = float(UA);
                H_zona_struttura[z][s] += float(UA);
            }
            double Hue = 0;
            for (int s : x.strutture_zona_nr[u]) {
                const StrutturaEdilizia& st = StruttureDisperdenti[s];
                double UA;
                if (st.adiacenza == AdiacenzaEsterno)
                    UA = trasmittanza_tipo(st) * st.superficie;
                else if (st.adiacenza == AdiacenzaTerreno)
                    UA = double(st.trasm_pavi) * st.superficie;
                else
                    continue;
                Hue += UA + ponti_da_lista(s);
                H_struttura[s] = float(UA);
                H_zona_struttura[z][s] += float(UA);
            }
            const double Hve = double(znr.volume) * znr.numero_ricambi_aria / 3;
            double btr = 0;
            if (znr.tipo_calcolo > 0)
                btr = znr.Btrx;
            else if (Hiu + Hue + Hve > 0)
                btr = (Hue + Hve) / (Hiu + Hue + Hve);
            b_tr_znr[u] = float(btr);
            H_u[z][CompOpachiTerreno] += float(Hiu * btr);
            H_iu_znr[u] += float(Hiu);
            H_ue_znr[u] += float(Hue + Hve);
        }
    }
}

void calcola_H_ve()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z)
        if (x.zona[z])
            H_ve_adj[z] += float(1200.0 * ZoneTermiche[z].numero_ricambi_aria * ZoneTermiche[z].volume / 3600);
}

void calcola_apporti_interni()
{
    const Indice& x = indice();
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const auto phi = flusso_apporti_interni(DatiGenerali.categoria, ZoneTermiche[z].superfice_utile);
        if (!phi)
            continue;
        for (int m = 1; m <= 12; ++m)
            if (GGme[m] != 0)
                Qh_int_mese[m][z] = float(*phi * 24 * GGme[m] * 0.0036);
    }
}

void calcola_apporti_solari()
{
    const Indice& x = indice();
    const GiorniMesi gg = giorni_riscaldamento_correnti();
    std::array<std::array<double, MaxZone + 1>, 13> opachi{}, vetrati{};
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = StruttureDisperdenti[s];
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
            Qh_sol_mese[m][z] = float(opachi[m][z] + vetrati[m][z]);
}

void calcola_fabbisogno_riscaldamento()
{
    EsecuzioneInCorso esecuzione;
    const Indice& x = indice();
    NumeroAvvisiFabbisogno = 0;
    NumeroAvvisiDispersioni = 0;

    for (auto* a : {&H_D, &H_g, &H_u, &H_a, &H_tr_adj})
        azzera(*a);
    azzera(H_struttura);
    azzera(H_zona_struttura);
    for (auto* a : {&H_ve_adj, &capacita_termica_areica, &C_m, &Phi_r, &Qh_tr_tot, &Qh_ve_tot, &Qh_int_tot,
                    &Qh_sol_tot, &Q_H_tot})
        a->fill(0);
    for (auto* a : {&Qh_tr_mese, &Qh_ve_mese, &Qh_int_mese, &Qh_sol_mese, &gamma_H_mese, &eta_H_gn_mese,
                    &Q_H_mese})
        azzera(*a);
    for (auto* a : {&Qgn_in_Mese, &Qgn_out_Mese, &Qaux_d_Mese, &Qp_H_Mese})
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

    for (auto* a : {&H_D_tot, &H_g_tot, &H_a_tot, &H_u_tot, &H_tr_adj_tot})
        a->fill(0);
    for (int z = 1; z <= MaxZone; ++z)
        for (int k = 1; k <= 4; ++k) {
            H_tr_adj[z][k] = H_g[z][k] + H_D[z][k] + H_a[z][k] + H_u[z][k];
            H_D_tot[z] += H_D[z][k];
            H_g_tot[z] += H_g[z][k];
            H_a_tot[z] += H_a[z][k];
            H_u_tot[z] += H_u[z][k];
            H_tr_adj_tot[z] += H_tr_adj[z][k];
        }

    // Monthly losses and the design load of the zones.
    const double thetaEd = clima().temprif;
    double phiProgetto = 0;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double thetaI = ZoneTermiche[z].temperatura_interna;
        const double Htr = H_tr_adj_tot[z], Hve = H_ve_adj[z];
        for (int m = 1; m <= 12; ++m) {
            const double G = GGme[m];
            const double dT = thetaI - temperature_esterne_effettive[m];
            Qh_tr_mese[m][z] = float(dT * Htr * G * MJ_per_W_giorno + G * Phi_r[z] * MJ_per_W_giorno);
            Qh_ve_mese[m][z] = float(dT * Hve * G * MJ_per_W_giorno);
        }
        phiProgetto += (Hve + Htr) * (thetaI - thetaEd);
    }
    Phi_H_progetto = float(phiProgetto);

    // The balance of every zone and month.
    Q_H_edificio_tot_mese.fill(0);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double H = double(H_ve_adj[z]) + H_tr_adj_tot[z];
        double tr = 0, ve = 0, in = 0, so = 0, qh = 0;
        for (int m = 1; m <= 12; ++m) {
            tr += Qh_tr_mese[m][z];
            ve += Qh_ve_mese[m][z];
            in += Qh_int_mese[m][z];
            so += Qh_sol_mese[m][z];
            const double L = double(Qh_ve_mese[m][z]) + Qh_tr_mese[m][z];
            const double G = double(Qh_sol_mese[m][z]) + Qh_int_mese[m][z];
            const BilancioMese b = bilancio_riscaldamento(L, G, C_m[z], H);
            gamma_H_mese[m][z] = float(b.gamma);
            eta_H_gn_mese[m][z] = float(b.eta);
            Q_H_mese[m][z] = float(b.Q);
            qh += Q_H_mese[m][z];
            Q_H_edificio_tot_mese[m] += Q_H_mese[m][z];
        }
        Qh_tr_tot[z] = float(tr);
        Qh_ve_tot[z] = float(ve);
        Qh_int_tot[z] = float(in);
        Qh_sol_tot[z] = float(so);
        Q_H_tot[z] = float(qh);
    }
    double totale = 0;
    for (int m = 1; m <= 12; ++m)
        totale += Q_H_edificio_tot_mese[m];
    Q_H_edificio_totale = float(totale);

    if (DatiGenerali.acqua_calda == 1)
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
    for (auto* a : {&Q_primo_H, &Qd_in, &Qgn_out, &Qgn_in})
        azzera(*a);
    for (auto* a : {&Q_primo_H_Mese, &Qd_out_Mese, &Qgn_out_Mese, &Qgn_in_Mese, &Qaux_d_Mese, &Qp_H_Mese})
        a->fill(0);
    Q_primo_H_tot = Qd_out_tot = Qgn_out_tot = Qgn_in_tot = Qaux_d_tot = Qp_H_tot = 0;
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
                const double q = double(Q_H_mese[m][z]) - double(Qlrh_W_Mese[m]) / N;
                Q_primo_H[m][z] = q < 0 ? Q_H_mese[m][z] : float(q);
            }
    somma_zone(Q_primo_H_Mese, Q_primo_H);
    Q_primo_H_tot = somma_mesi(Q_primo_H_Mese);

    const QChar tipo = tipog();
    const double p010 = Impostazioni().Parametri010;
    if (tipo == QLatin1Char('A')) {
        if (p010 > 0)
            for (int m = 1; m <= 12; ++m)
                Qp_H_Mese[m] = float(Q_primo_H_Mese[m] / p010);
        Qp_H_tot = somma_mesi(Qp_H_Mese);
        return;
    }
    if (tipo == QLatin1Char('P'))
        return;

    const int16_t pompa = DatiGenerali.tipo_pompa_elettrica_distribuzione;
    const double f = pompa == 0 ? 1.0 : pompa == 1 ? 0.6 : 0.0;
    if (p010 > 0) {
        for (int m = 1; m <= 12; ++m)
            Qaux_d_Mese[m] = float(GGme[m] * f * DatiGenerali.potenza_elettrica_distribuzione * 24 / 1000 / p010 * 3.6);
        Qaux_d_tot = somma_mesi(Qaux_d_Mese);
    }

    const int16_t metodo = DatiGenerali.tipo_calcolo_rendimento_generazione;
    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z) {
            if (!x.zona[z])
                continue;
            const double er = double(rendimento_emissioneMese[z]) * rendimento_regolazione[m][z];
            if (er > 0)
                Qd_in[m][z] = float(Q_primo_H[m][z] / er);
            const double d = rendimento_distribuzione[m][z];
            if (d > 0)
                Qgn_out[m][z] = float(Qd_in[m][z] / d);
            if (GGme[m] > 0 && d > 0) {
                double gn = 0;
                if (metodo == 0)
                    gn = rendimento_generazione_prospetto23[m];
                else if (metodo == 1)
                    gn = rendimento_generazione_92_42[m][z];
                else if (metodo == 2)
                    gn = rendimento_generazione_B3[m][z];
                if (gn > 0)
                    Qgn_in[m][z] = float(Qgn_out[m][z] / gn);
            }
        }
    somma_zone(Qd_out_Mese, Qd_in);
    somma_zone(Qgn_out_Mese, Qgn_out);
    somma_zone(Qgn_in_Mese, Qgn_in);
    Qd_out_tot = somma_mesi(Qd_out_Mese);
    Qgn_out_tot = somma_mesi(Qgn_out_Mese);
    Qgn_in_tot = somma_mesi(Qgn_in_Mese);
    for (int m = 1; m <= 12; ++m)
        Qp_H_Mese[m] = Qgn_in_Mese[m] + Qaux_d_Mese[m];
    Qp_H_tot = somma_mesi(Qp_H_Mese);
}

} // namespace caldavia
