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

// The array comes in by reference, so sizeof gives the whole object, index 0 included. Passing a
// pointer would clear the pointer itself and not what it points to.
template <class A> void azzera(A& a)
{
    std::memset(static_cast<void*>(&a), 0, sizeof a); // arrays of float: every value 0
}

// Day d of the year (1..365) as a date of 2009.
QDate data_giorno(int d)
{
    // Counting from 31 December 2008 makes day 1 the first of January and, 2009 having no leap
    // day, day 365 the last of December: 91 is 1 April, 304 is 31 October.
    return QDate(2008, 12, 31).addDays(d);
}

// Daily outside temperatures by straight lines between monthly means, each mean placed on the
// 15th. Days from 1 February to 30 November get a value and the others stay 0, which is enough for
// the span that calcola_giorni_raffrescamento scans.
void calcola_clima_giornaliero(Progetto& p)
{
    p.temperature_giornaliere.fill(0);
    const GiorniMesi& N = giorni_mese_anno();
    const Mesi T = temperature_mensili(p);
    std::array<int, 13> D{};
    for (int m = 1; m <= 12; ++m)
        D[m] = D[m - 1] + N[m];
    // Pass m fills month m + 1. It stops at 10 because the second half of the month reads T[m +
    // 2], which would run past December.
    for (int m = 1; m <= 10; ++m) {
        // Up to the 15th the line starts in the month before: for m = 4, days 121 to 135 lie
        // between 15 April (day 105) and 15 May (day 135).
        for (int d = D[m] + 1; d <= D[m] + 15; ++d)
            p.temperature_giornaliere[d] = interpola_lineare(float(T[m]), float(D[m] - N[m] + 15), float(T[m + 1]),
                                                             float(D[m] + 15), float(d));
        if (N[m + 1] >= 16)
            for (int d = D[m] + 16; d <= D[m + 1]; ++d)
                p.temperature_giornaliere[d] = interpola_lineare(float(T[m + 1]), float(D[m] + 15), float(T[m + 2]),
                                                                 float(D[m + 1] + 15), float(d));
    }
}

void calcola_apporti_raffrescamento(Progetto& p)
{
    const Indice& x = indice(p);
    const GiorniMesi& N = giorni_mese_anno();
    for (auto* a : {&p.Qc_int_mese, &p.Qc_sol_mese})
        azzera(*a);
    p.apporti_giornalieri.fill(0);

    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double phi =
            flusso_apporti_interni(p.DatiGenerali.categoria, p.ZoneTermiche[z].superfice_utile).value_or(0.0);
        // 0.0036 turns Wh into MJ: a flux of 100 W over 30 days gives 30 * 100 * 24 * 0.0036 =
        // 259.2 MJ.
        for (int m = 1; m <= 12; ++m)
            p.Qc_int_mese[m][z] = float(N[m] * phi * 24 * 0.0036);
    }

    std::array<std::array<double, MaxZone + 1>, 13> opachi{}, vetrati{};
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
        if (!x.struttura[s] || st.adiacenza != AdiacenzaEsterno || x.esposizione[s] == Esposizione::NS)
            continue;
        // Column of the irradiation table for this exposure; mirrored exposures such as SE and SO
        // share one. A value left at 0 means no column, and the structure is skipped.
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
        const auto [z, fattore] = destinatario_apporti(p, st);
        if (z == 0)
            continue;
        auto& somme = tipo_vetrato(p, st) ? vetrati : opachi;
        for (int m = 1; m <= 12; ++m) {
            double I = clima(p).irraggiamenti[m][tipo];
            if (tipo == 1)
                I += clima(p).irraggiamenti[m][2];
            // The irradiation is a daily figure, hence the factor N[m]. The sums stay in double
            // and are rounded once, when the opaque and glazed parts are added.
            somme[m][z] += I * st.aree_equivalenti_Mese[m] * N[m] * fattore;
        }
    }
    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z)
            p.Qc_sol_mese[m][z] = float(opachi[m][z] + vetrati[m][z]);

    // The month's gains of the zones in use are spread evenly over its days: 900 MJ in a 30-day
    // month become 30 MJ a day. The counter runs on from month to month, matching the day numbers
    // of data_giorno.
    int giorno = 0;
    for (int m = 1; m <= 12; ++m) {
        double totale = 0;
        for (int z = 1; z <= MaxZone; ++z)
            if (x.zona[z])
                totale += double(p.Qc_int_mese[m][z]) + p.Qc_sol_mese[m][z];
        for (int k = 1; k <= N[m]; ++k)
            p.apporti_giornalieri[++giorno] = float(totale / N[m]);
    }
}

// Judges the building as a whole, with the coefficients of the zones in use summed in H, so the
// zones share the same cooling days. It needs the daily temperatures, the daily gains and
// theta_int_C to be set already.
void calcola_giorni_raffrescamento(Progetto& p)
{
    const Indice& x = indice(p);
    p.giorni_raffrescamento_mese.fill(0);
    p.mesi_raffrescamento = 0;
    double H = 0;
    for (int z = 1; z <= MaxZone; ++z)
        if (x.zona[z])
            H += double(p.H_tr_adj_tot[z]) + p.H_ve_adj[z];
    int primo = 0, ultimo = 0;
    for (int d = 91; d <= 304; ++d) {
        const double t = p.temperature_giornaliere[d];
        if (!(t > 0) || !(H > 0))
            continue;
        // Temperature rise that the day's gains give on the building: Wh
        // over W/K times the 24 hours of the day.
        const double dThetaG = p.apporti_giornalieri[d] / 0.0036 / (H * 24);
        // The gains lower the outside temperature at which cooling starts: 86.4 MJ a day are 24000
        // Wh, which with H = 200 W/K give 24000 / 4800 = 5 K, so at a set point of 26 °C days
        // above 21 °C count.
        if (t > p.theta_int_C - dThetaG) {
            ++p.giorni_raffrescamento_mese[data_giorno(d).month()];
            if (primo == 0)
                primo = d;
            ultimo = d;
        }
    }
    // First and last are the outer ends only; days between them may not count. Without a cooling
    // day both dates become 1 January 2009, so test mesi_raffrescamento rather than the dates.
    p.primo_giorno_raffrescamento = primo ? data_giorno(primo) : QDate(2009, 1, 1);
    p.ultimo_giorno_raffrescamento = ultimo ? data_giorno(ultimo) : QDate(2009, 1, 1);
    for (int m = 1; m <= 12; ++m)
        p.mesi_raffrescamento += p.giorni_raffrescamento_mese[m] > 0;
}

void calcola_temperature_raffrescamento(Progetto& p)
{
    GiorniMesi c{};
    for (int m = 1; m <= 12; ++m)
        c[m] = p.giorni_raffrescamento_mese[m];
    const Mesi T = temperature_mensili(p);
    for (int m = 1; m <= 12; ++m)
        p.temperature_esterne_raffrescamento[m] = float(valore_mese_periodo(m, c, T));
}

// Monthly losses in MJ, 0.0864 being the MJ of one watt held for a day: 3 K on 100 W/K for 30 days
// give 777.6 MJ. When it is warmer outside than the set point dT is negative, and the loss turns
// into a gain.
void calcola_dispersioni_raffrescamento(Progetto& p)
{
    const Indice& x = indice(p);
    for (auto* a : {&p.Qc_tr_mese, &p.Qc_ve_mese})
        azzera(*a);
    p.Qc_tr_tot.fill(0);
    p.Qc_ve_tot.fill(0);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        double tr = 0, ve = 0;
        for (int m = 1; m <= 12; ++m) {
            const double c = p.giorni_raffrescamento_mese[m];
            const double dT = double(p.theta_int_C) - p.temperature_esterne_raffrescamento[m];
            p.Qc_tr_mese[m][z] = float(dT * p.H_tr_adj_tot[z] * c * 0.0864 + c * p.Phi_r[z] * 0.0864);
            p.Qc_ve_mese[m][z] = float(dT * p.H_ve_adj[z] * c * 0.0864);
            tr += p.Qc_tr_mese[m][z];
            ve += p.Qc_ve_mese[m][z];
        }
        p.Qc_tr_tot[z] = float(tr);
        p.Qc_ve_tot[z] = float(ve);
    }
}

} // namespace

void calcola_fabbisogno_raffrescamento(Progetto& p)
{
    const Indice& x = indice(p);
    const QString categoria = p.DatiGenerali.categoria.trimmed();
    // Set before the steps below, because both the choice of cooling days and the losses read it.
    p.theta_int_C = categoria == QLatin1String("E.6(1)") ? 28.0f : categoria == QLatin1String("E.6(2)") ? 24.0f : 26.0f;

    // The order matters: temperatures and gains decide the cooling days, the days decide the mean
    // outside temperature of each month, and the losses need both.
    calcola_clima_giornaliero(p);
    calcola_apporti_raffrescamento(p);
    calcola_giorni_raffrescamento(p);
    calcola_temperature_raffrescamento(p);
    calcola_dispersioni_raffrescamento(p);

    for (auto* a : {&p.gamma_C_mese, &p.eta_C_ls_mese, &p.Q_C_mese})
        azzera(*a);
    for (auto* a : {&p.Qc_int_tot, &p.Qc_sol_tot, &p.Q_C_tot})
        a->fill(0);
    p.Q_C_edificio_mese.fill(0);

    std::array<double, 13> edificio{};
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        double Aw = 0;
        for (int s : x.strutture_zona[z])
            if (p.StruttureDisperdenti[s].adiacenza == AdiacenzaEsterno && tipo_vetrato(p, p.StruttureDisperdenti[s]))
                Aw += p.StruttureDisperdenti[s].superficie;
        const double Af = p.ZoneTermiche[z].superfice_utile;
        const double H = double(p.H_tr_adj_tot[z]) + p.H_ve_adj[z];
        // Time constant in hours, with C_m in kJ/K: 36000 / 3.6 / 200 = 50. With 10 m² of glazing
        // on 100 m² of floor, a = 50 / 17 + 8.1 - 1.3, about 9.74.
        const double tau = H > 0 ? p.C_m[z] / 3.6 / H : 0.0;
        const double a = Af > 0 ? std::max(0.0, tau / 17 + 8.1 - 13 * Aw / Af) : 0.0;
        double qc = 0, in = 0, so = 0;
        for (int m = 1; m <= 12; ++m) {
            // Months without cooling keep the zeros set above and stay out of the totals, so
            // Qc_int_tot and Qc_sol_tot cover the cooling months only, unlike the monthly arrays.
            if (p.giorni_raffrescamento_mese[m] <= 0)
                continue;
            const double G = double(p.Qc_sol_mese[m][z]) + p.Qc_int_mese[m][z];
            const double L = double(p.Qc_tr_mese[m][z]) + p.Qc_ve_mese[m][z];
            // With no losses there is no ratio to form: eta stays 0 and the need equals the gains.
            double eta = 0;
            if (L != 0) {
                const double gamma = G / L;
                p.gamma_C_mese[m][z] = float(gamma);
                eta = fattore_utilizzazione_dispersioni(gamma, a);
            }
            p.eta_C_ls_mese[m][z] = float(eta);
            p.Q_C_mese[m][z] = float(G - L * eta);
            qc += p.Q_C_mese[m][z];
            edificio[m] += p.Q_C_mese[m][z];
            in += p.Qc_int_mese[m][z];
            so += p.Qc_sol_mese[m][z];
        }
        p.Q_C_tot[z] = float(qc);
        p.Qc_int_tot[z] = float(in);
        p.Qc_sol_tot[z] = float(so);
    }
    double totale = 0;
    for (int m = 1; m <= 12; ++m) {
        p.Q_C_edificio_mese[m] = float(edificio[m]);
        totale += p.Q_C_edificio_mese[m];
    }
    p.Q_C_edificio_totale = float(totale);

    const bool residenziale = categoria_residenziale(p.DatiGenerali.categoria);
    // Homes are rated per m² of floor, other buildings per m³ of volume, and 3.6 turns MJ into
    // kWh: 7200 MJ on 100 m² give 20. The limits below follow the same split.
    const double r = residenziale ? p.DatiGenerali.area_pavi : p.DatiGenerali.volume;
    p.EPe = r > 0 ? float(totale / r / 3.6) : 0.0f;
    const QString zona = zona_climatica(p);
    const bool calda = zona == QLatin1String("A") || zona == QLatin1String("B");
    p.EPe_lim = residenziale ? (calda ? 40.0f : 30.0f) : (calda ? 14.0f : 10.0f);
}

} // namespace caldavia
