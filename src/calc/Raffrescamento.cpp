// Energy need for cooling (UNI/TS 11300-1): the cooling period found day by
// day, the monthly losses and gains in cooling mode, the loss utilisation
// factor, the net need and the summer index with its limit.
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/RisultatiCalcolo.h"

#include <cstring>

namespace caldavia {

using namespace calcolo;

namespace {

template <class A> void azzera(A& a)
{
    std::memset(static_cast<void*>(&a), 0, sizeof a); // arrays of float: every value 0
}

// Day d of the year (1..365) as a date of 2009.
QDate data_giorno(int d)
{
    return QDate(2008, 12, 31).addDays(d);
}

void calcola_clima_giornaliero()
{
    ProgettoCorrente().temperature_giornaliere.fill(0);
    const GiorniMesi& N = giorni_mese_anno();
    const Mesi T = temperature_mensili();
    std::array<int, 13> D{};
    for (int m = 1; m <= 12; ++m)
        D[m] = D[m - 1] + N[m];
    for (int m = 1; m <= 10; ++m) {
        for (int d = D[m] + 1; d <= D[m] + 15; ++d)
            ProgettoCorrente().temperature_giornaliere[d] = interpola_lineare(float(T[m]), float(D[m] - N[m] + 15), float(T[m + 1]), float(D[m] + 15), float(d));
        if (N[m + 1] >= 16)
            for (int d = D[m] + 16; d <= D[m + 1]; ++d)
                ProgettoCorrente().temperature_giornaliere[d] = interpola_lineare(float(T[m + 1]), float(D[m] + 15), float(T[m + 2]), float(D[m + 1] + 15),
                                                               float(d));
    }
}

void calcola_apporti_raffrescamento()
{
    const Indice& x = indice();
    const GiorniMesi& N = giorni_mese_anno();
    for (auto* a : {&ProgettoCorrente().Qc_int_mese, &ProgettoCorrente().Qc_sol_mese})
        azzera(*a);
    ProgettoCorrente().apporti_giornalieri.fill(0);

    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double phi =
            flusso_apporti_interni(ProgettoCorrente().DatiGenerali.categoria, ProgettoCorrente().ZoneTermiche[z].superfice_utile).value_or(0.0);
        for (int m = 1; m <= 12; ++m)
            ProgettoCorrente().Qc_int_mese[m][z] = float(N[m] * phi * 24 * 0.0036);
    }

    std::array<std::array<double, MaxZone + 1>, 13> opachi{}, vetrati{};
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
        if (!x.struttura[s] || st.adiacenza != AdiacenzaEsterno || x.esposizione[s] == Esposizione::NS)
            continue;
        int tipo = 0;
        switch (x.esposizione[s]) {
        case Esposizione::S:
            tipo = 3;
            break;
        case Esposizione::SO:
        case Esposizione::SE:
            tipo = 4;
            break;
        case Esposizione::E:
        case Esposizione::O:
            tipo = 5;
            break;
        case Esposizione::NO:
        case Esposizione::NE:
            tipo = 6;
            break;
        case Esposizione::N:
            tipo = 7;
            break;
        case Esposizione::OZ:
            tipo = 1; // with kind 2
            break;
        default:
            break;
        }
        if (tipo == 0)
            continue;
        int z = 0;
        double fattore = 1;
        if (zona_di(st.zona_termica) && x.zona[st.zona_termica]) {
            z = st.zona_termica;
        } else {
            const int u = st.zona_termica - CodiceNonRiscaldato;
            if (u >= 1 && u <= MaxZone && x.zona_nr[u] && zona_di(ProgettoCorrente().ZoneNonRiscaldate[u].zona_termica) &&
                x.zona[ProgettoCorrente().ZoneNonRiscaldate[u].zona_termica]) {
                z = ProgettoCorrente().ZoneNonRiscaldate[u].zona_termica;
                fattore = 1 - double(ProgettoCorrente().b_tr_znr[u]);
            }
        }
        if (z == 0)
            continue;
        auto& somme = tipo_vetrato(st) ? vetrati : opachi;
        for (int m = 1; m <= 12; ++m) {
            double I = clima().irraggiamenti[m][tipo];
            if (tipo == 1)
                I += clima().irraggiamenti[m][2];
            somme[m][z] += I * st.aree_equivalenti_Mese[m] * N[m] * fattore;
        }
    }
    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z)
            ProgettoCorrente().Qc_sol_mese[m][z] = float(opachi[m][z] + vetrati[m][z]);

    int giorno = 0;
    for (int m = 1; m <= 12; ++m) {
        double totale = 0;
        for (int z = 1; z <= MaxZone; ++z)
            if (x.zona[z])
                totale += double(ProgettoCorrente().Qc_int_mese[m][z]) + ProgettoCorrente().Qc_sol_mese[m][z];
        for (int k = 1; k <= N[m]; ++k)
            ProgettoCorrente().apporti_giornalieri[++giorno] = float(totale / N[m]);
    }
}

void calcola_giorni_raffrescamento()
{
    const Indice& x = indice();
    ProgettoCorrente().giorni_raffrescamento_mese.fill(0);
    ProgettoCorrente().mesi_raffrescamento = 0;
    double H = 0;
    for (int z = 1; z <= MaxZone; ++z)
        if (x.zona[z])
            H += double(ProgettoCorrente().H_tr_adj_tot[z]) + ProgettoCorrente().H_ve_adj[z];
    int primo = 0, ultimo = 0;
    for (int d = 91; d <= 304; ++d) {
        const double t = ProgettoCorrente().temperature_giornaliere[d];
        if (!(t > 0) || !(H > 0))
            continue;
        // Temperature rise that the day's gains give on the building: Wh
        // over W/K times the 24 hours of the day.
        const double dThetaG = ProgettoCorrente().apporti_giornalieri[d] / 0.0036 / (H * 24);
        if (t > ProgettoCorrente().theta_int_C - dThetaG) {
            ++ProgettoCorrente().giorni_raffrescamento_mese[data_giorno(d).month()];
            if (primo == 0)
                primo = d;
            ultimo = d;
        }
    }
    ProgettoCorrente().primo_giorno_raffrescamento = primo ? data_giorno(primo) : QDate(2009, 1, 1);
    ProgettoCorrente().ultimo_giorno_raffrescamento = ultimo ? data_giorno(ultimo) : QDate(2009, 1, 1);
    for (int m = 1; m <= 12; ++m)
        ProgettoCorrente().mesi_raffrescamento += ProgettoCorrente().giorni_raffrescamento_mese[m] > 0;
}

void calcola_temperature_raffrescamento()
{
    GiorniMesi c{};
    for (int m = 1; m <= 12; ++m)
        c[m] = ProgettoCorrente().giorni_raffrescamento_mese[m];
    const Mesi T = temperature_mensili();
    for (int m = 1; m <= 12; ++m)
        ProgettoCorrente().temperature_esterne_raffrescamento[m] = float(valore_mese_periodo(m, c, T));
}

void calcola_dispersioni_raffrescamento()
{
    const Indice& x = indice();
    for (auto* a : {&ProgettoCorrente().Qc_tr_mese, &ProgettoCorrente().Qc_ve_mese})
        azzera(*a);
    ProgettoCorrente().Qc_tr_tot.fill(0);
    ProgettoCorrente().Qc_ve_tot.fill(0);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        double tr = 0, ve = 0;
        for (int m = 1; m <= 12; ++m) {
            const double c = ProgettoCorrente().giorni_raffrescamento_mese[m];
            const double dT = double(ProgettoCorrente().theta_int_C) - ProgettoCorrente().temperature_esterne_raffrescamento[m];
            ProgettoCorrente().Qc_tr_mese[m][z] = float(dT * ProgettoCorrente().H_tr_adj_tot[z] * c * 0.0864 + c * ProgettoCorrente().Phi_r[z] * 0.0864);
            ProgettoCorrente().Qc_ve_mese[m][z] = float(dT * ProgettoCorrente().H_ve_adj[z] * c * 0.0864);
            tr += ProgettoCorrente().Qc_tr_mese[m][z];
            ve += ProgettoCorrente().Qc_ve_mese[m][z];
        }
        ProgettoCorrente().Qc_tr_tot[z] = float(tr);
        ProgettoCorrente().Qc_ve_tot[z] = float(ve);
    }
}

} // namespace

void calcola_fabbisogno_raffrescamento()
{
    const Indice& x = indice();
    const QString categoria = ProgettoCorrente().DatiGenerali.categoria.trimmed();
    ProgettoCorrente().theta_int_C = categoria == QLatin1String("E.6(1)") ? 28.0f : categoria == QLatin1String("E.6(2)") ? 24.0f : 26.0f;

    calcola_clima_giornaliero();
    calcola_apporti_raffrescamento();
    calcola_giorni_raffrescamento();
    calcola_temperature_raffrescamento();
    calcola_dispersioni_raffrescamento();

    for (auto* a : {&ProgettoCorrente().gamma_C_mese, &ProgettoCorrente().eta_C_ls_mese, &ProgettoCorrente().Q_C_mese})
        azzera(*a);
    for (auto* a : {&ProgettoCorrente().Qc_int_tot, &ProgettoCorrente().Qc_sol_tot, &ProgettoCorrente().Q_C_tot})
        a->fill(0);
    ProgettoCorrente().Q_C_edificio_mese.fill(0);

    std::array<double, 13> edificio{};
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        double Aw = 0;
        for (int s : x.strutture_zona[z])
            if (ProgettoCorrente().StruttureDisperdenti[s].adiacenza == AdiacenzaEsterno && tipo_vetrato(ProgettoCorrente().StruttureDisperdenti[s]))
                Aw += ProgettoCorrente().StruttureDisperdenti[s].superficie;
        const double Af = ProgettoCorrente().ZoneTermiche[z].superfice_utile;
        const double H = double(ProgettoCorrente().H_tr_adj_tot[z]) + ProgettoCorrente().H_ve_adj[z];
        const double tau = H > 0 ? ProgettoCorrente().C_m[z] / 3.6 / H : 0.0;
        const double a = Af > 0 ? std::max(0.0, tau / 17 + 8.1 - 13 * Aw / Af) : 0.0;
        double qc = 0, in = 0, so = 0;
        for (int m = 1; m <= 12; ++m) {
            if (ProgettoCorrente().giorni_raffrescamento_mese[m] <= 0)
                continue;
            const double G = double(ProgettoCorrente().Qc_sol_mese[m][z]) + ProgettoCorrente().Qc_int_mese[m][z];
            const double L = double(ProgettoCorrente().Qc_tr_mese[m][z]) + ProgettoCorrente().Qc_ve_mese[m][z];
            double eta = 0;
            if (L != 0) {
                const double gamma = G / L;
                ProgettoCorrente().gamma_C_mese[m][z] = float(gamma);
                eta = fattore_utilizzazione_dispersioni(gamma, a);
            }
            ProgettoCorrente().eta_C_ls_mese[m][z] = float(eta);
            ProgettoCorrente().Q_C_mese[m][z] = float(G - L * eta);
            qc += ProgettoCorrente().Q_C_mese[m][z];
            edificio[m] += ProgettoCorrente().Q_C_mese[m][z];
            in += ProgettoCorrente().Qc_int_mese[m][z];
            so += ProgettoCorrente().Qc_sol_mese[m][z];
        }
        ProgettoCorrente().Q_C_tot[z] = float(qc);
        ProgettoCorrente().Qc_int_tot[z] = float(in);
        ProgettoCorrente().Qc_sol_tot[z] = float(so);
    }
    double totale = 0;
    for (int m = 1; m <= 12; ++m) {
        ProgettoCorrente().Q_C_edificio_mese[m] = float(edificio[m]);
        totale += ProgettoCorrente().Q_C_edificio_mese[m];
    }
    ProgettoCorrente().Q_C_edificio_totale = float(totale);

    const bool residenziale = categoria_residenziale(ProgettoCorrente().DatiGenerali.categoria);
    const double r = residenziale ? ProgettoCorrente().DatiGenerali.area_pavi : ProgettoCorrente().DatiGenerali.volume;
    ProgettoCorrente().EPe = r > 0 ? float(totale / r / 3.6) : 0.0f;
    const QString zona = clima().zona_climatica.trimmed().toUpper();
    const bool calda = zona == QLatin1String("A") || zona == QLatin1String("B");
    ProgettoCorrente().EPe_lim = residenziale ? (calda ? 40.0f : 30.0f) : (calda ? 14.0f : 10.0f);
}

} // namespace caldavia
