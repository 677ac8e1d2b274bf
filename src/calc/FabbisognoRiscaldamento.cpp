// Monthly heating need of the zones (UNI/TS 11300-1, UNI EN ISO 13790): the
// heating season, the monthly climate, the heat capacity and the heat
// transfer coefficients of the zones, the gains, the balance and the energy
// chain of the heating plant (UNI/TS 11300-2).
#include "calc/Adiacenza.h"
#include "calc/CalcoliStrutture.h"
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"

#include <cstring>

namespace caldavia {

using namespace calcolo;

namespace {

// One watt held for a day is 86400 J, or 0.0864 MJ. A coefficient in W/K times kelvins, days and
// this factor gives MJ.
constexpr double MJ_per_W_giorno = 0.0864;

template <class A> void azzera(A& a)
{
    // The array comes in by reference, so sizeof covers all its dimensions. This holds only for
    // arrays that store their floats in place; with a std::vector the size would be that of the
    // handle, and clearing it would destroy the container.
    std::memset(static_cast<void*>(&a), 0, sizeof a); // arrays of float: every value 0
}

// The bridge term of a structure with transmittance Up (W/K): the bridges of
// the list, or the structure's percentage.
double termine_ponti(Progetto& p, int s, double Up)
{
    const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
    // The percentage and the list exclude each other: with method 1 and a positive Fpt the listed
    // bridges are ignored, while method 1 with Fpt at 0 falls back to the list. Up 0.5, 20 m² and
    // Fpt 10 give 0.5 * 20 * 10 / 100 = 1 W/K.
    if (p.DatiGenerali.metodo_pt == 1 && st.Fpt > 0)
        return Up * st.superficie * st.Fpt / 100;
    return ponti_da_lista(p, s);
}

// Daily irradiation of a structure's exposure in month m over the heating
// days (MJ/m²); no value for an exposure without a column.
std::optional<double> irraggiamento_esposizione(Progetto& p, Esposizione e, int m, const GiorniMesi& gg)
{
    const auto mese = [&](int tipo) { return valore_mese_periodo(m, gg, irraggiamento_mensile(p, tipo)); };
    switch (e) {
    // The horizontal exposure is the sum of two columns, while the others read one; mirrored
    // exposures such as SE and SO share a column.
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
    // No value is not the same as zero: calcola_apporti_solari takes it as a reason to leave the
    // structure out for the whole year.
    default:
        return std::nullopt;
    }
}

} // namespace

// Finds the heated zone that receives a structure's solar gains, and the share it receives. A
// structure of a heated zone in use gives everything to it; one of an unheated zone gives 1 - b to
// the heated zone that zone is tied to, so b = 0.6 passes on 0.4. Zone 0 means that no zone
// receives the gain. It reads b_tr_znr, so calcola_H_u must have run first.
std::pair<int, double> calcolo::destinatario_apporti(const Progetto& p, const StrutturaEdilizia& st)
{
    const Indice& x = indice(p);
    if (const int z = zona_di(st.zona_termica); z && x.zona[z])
        return {z, 1.0};
    if (const int u = zona_nr_di(st.zona_termica); u && x.zona_nr[u]) {
        const int z = zona_di(p.ZoneNonRiscaldate[u].zona_termica);
        if (z && x.zona[z])
            return {z, 1.0 - p.b_tr_znr[u]};
    }
    return {0, 0.0};
}

// Fills GGme with the heating days of each month and counts the months that have at least one, so
// a month heated for a few days counts as a whole one. Row 1 of the periods is the fallback when
// the climate has no positive heating period or no climatic zone is found.
void calcola_giorni_riscaldamento(Progetto& p, const ParametriCalcolo& parametri)
{
    p.GGme.fill(0);
    p.NumeroMesiRiscaldamento = 0;
    int k = 1;
    if (const int zona = indice_zona_climatica(p); clima(p).periodo_riscaldamento > 0 && zona != 0)
        k = zona;
    // Only month and day of the two dates are used; their year has no effect.
    const QDate& inizio = parametri.PeriodiRiscaldamento[k][2];
    const QDate& fine = parametri.PeriodiRiscaldamento[k][3];
    const GiorniMesi gg = giorni_riscaldamento(inizio.month(), inizio.day(), fine.month(), fine.day());
    for (int m = 1; m <= 12; ++m) {
        p.GGme[m] = int16_t(gg[m]);
        p.NumeroMesiRiscaldamento += gg[m] > 0;
    }
}

// All twelve months get a temperature. Months without heating days do no harm to the losses, where
// each term is multiplied by the days of the month.
void calcola_temperature_esterne(Progetto& p)
{
    const GiorniMesi gg = giorni_riscaldamento_correnti(p);
    const Mesi t = temperature_mensili(p);
    for (int m = 1; m <= 12; ++m)
        p.temperature_esterne_effettive[m] = float(valore_mese_periodo(m, gg, t));
}

// Adds up, zone by zone, the extra heat flow to the sky of the structures towards the outside that
// have a type. The result is added to Phi_r, so the caller must clear Phi_r first or a second run
// would count it twice. Phi_r later enters the monthly losses as a flow in W, independent of the
// temperature difference.
void calcola_extraflusso_cielo(Progetto& p)
{
    const Indice& x = indice(p);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        double phi = 0;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            const StrutturaEdiliziaTipo* t = tipo_struttura(p, st);
            if (st.adiacenza != AdiacenzaEsterno || !t)
                continue;
            phi += extraflusso_cielo(x.esposizione[s] == Esposizione::OZ, t->resistenza_termica_sup_esterna,
                                     st.superficie, t->trasmittanza);
        }
        p.Phi_r[z] += float(phi);
    }
}

// Gives each zone its heat capacity C_m, which the monthly balance needs together with the heat
// transfer coefficient. An areal capacity entered for the zone is multiplied by its surface, so
// 165 over 100 m² gives 16500; the value CapacitaTermicaCalcolata asks for the computation from
// the layers instead.
void calcola_capacita_termica_zone(Progetto& p)
{
    const Indice& x = indice(p);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const ZonaTermica& zona = p.ZoneTermiche[z];
        if (zona.capacita_termica != CapacitaTermicaCalcolata) {
            p.capacita_termica_areica[z] = zona.capacita_termica;
            p.C_m[z] = float(double(zona.capacita_termica) * zona.superficie);
            continue;
        }
        // Computed from the zone's opaque structures towards the outside and
        // towards spaces at constant temperature or unheated.
        double cm = 0, somma = 0;
        int contate = 0;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            // Structures against the ground and those towards any other kind of space are left out
            // of the sum, as are those that are not opaque.
            const GenereSpazio oltre = DecodificaAdiacenza(st.adiacenza).genere;
            const bool adiacenza = oltre == GenereSpazio::Esterno || oltre == GenereSpazio::TemperaturaCostante ||
                                   oltre == GenereSpazio::NonRiscaldato;
            if (!adiacenza || !tipo_opaco(p, st))
                continue;
            const StrutturaEdiliziaTipo& t = *tipo_struttura(p, st);
            // The layers from the inner side in the order of their positions,
            // as the type's card lists them.
            std::vector<StratoTermico> strati;
            for (const Strato& l : StratiInOrdine(t)) {
                // Layers past the number that the type's card holds do not enter the capacity.
                if (strati.size() == size_t(StratiSchedaTipo))
                    break;
                strati.push_back({l.spessore, l.DatiMateriale.conducibilita, l.DatiMateriale.conduttanza,
                                  l.DatiMateriale.densita, l.DatiMateriale.capacita_termica});
            }
            const double k1 = capacita_areica_interna(strati, t.resistenza_termica_sup_interna,
                                                      t.resistenza_termica_sup_esterna);
            cm += k1 * st.superficie;
            somma += k1;
            ++contate;
        }
        // C_m weighs each structure by its area, while the areal value is the plain mean over the
        // structures. Capacities of 50 and 100 on 10 and 30 m² give C_m = 3500 and a mean of 75. A
        // zone with no structure that counts gets 0 for both, without a division by zero.
        p.C_m[z] = float(cm);
        p.capacita_termica_areica[z] = contate > 0 ? float(somma / contate) : 0.0f;
    }
}

// Splits the transmission to the outside into bridges, glazed and opaque parts. H_D accumulates,
// so it must be cleared beforehand; H_struttura and H_zona_struttura keep the structure's own U *
// A, without its bridges.
void calcola_H_D(Progetto& p)
{
    const Indice& x = indice(p);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            if (st.adiacenza != AdiacenzaEsterno)
                continue;
            const bool vetrato = tipo_vetrato(p, st);
            double Up = trasmittanza_tipo(p, st);
            // The shutter correction comes before both uses of Up, so a bridge percentage also
            // applies to the corrected transmittance.
            if (vetrato)
                Up = trasmittanza_con_chiusura(Up, tipo_struttura(p, st)->resistenza_tapparella);
            const double UA = Up * st.superficie;
            p.H_D[z][CompPontiTermici] += float(termine_ponti(p, s, Up));
            p.H_D[z][vetrato ? CompTrasp : CompOpachiTerreno] += float(UA);
            p.H_struttura[s] = float(UA);
            p.H_zona_struttura[z][s] = float(UA);
        }
    }
}

void calcola_H_g(Progetto& p)
{
    const Indice& x = indice(p);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            if (st.adiacenza != AdiacenzaTerreno || !tipo_opaco(p, st))
                continue;
            // Against the ground the floor transmittance stored with the structure replaces that
            // of its type, as in the design heat loss. The area term shares its column with the
            // opaque structures of the other coefficients.
            const double Up = st.trasm_pavi;
            const double UA = Up * st.superficie;
            p.H_g[z][CompPontiTermici] += float(termine_ponti(p, s, Up));
            p.H_g[z][CompOpachiTerreno] += float(UA);
            p.H_struttura[s] = float(UA);
            p.H_zona_struttura[z][s] = float(UA);
        }
    }
}

// Adds the transmission towards spaces at constant temperature. Each term is scaled by b so that
// it can later be multiplied by the zone's indoor-outdoor difference like the other coefficients.
// The factor is found once at the design outdoor temperature and serves for all months. No bridge
// term is added here, and H_struttura keeps U * A without b.
void calcola_H_a(Progetto& p)
{
    const Indice& x = indice(p);
    const double thetaEd = clima(p).temprif;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double thetaI = p.ZoneTermiche[z].temperatura_interna;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            // The space at constant temperature the structure faces: at the
            // temperature of the zone it belongs to, or at its own.
            const SpazioAdiacente a = spazio_adiacente(p, st.adiacenza);
            if (a.genere != SpazioAdiacente::Genere::TemperaturaCostante || a.NonDefinito())
                continue;
            const double b = fattore_adiacente(p, a, thetaI, thetaEd, CalcoloAdiacenza::Fabbisogno);
            const double UA = trasmittanza_tipo(p, st) * st.superficie;
            p.H_a[z][tipo_vetrato(p, st) ? CompTrasp : CompOpachiTerreno] += float(UA * b);
            p.H_struttura[s] = float(UA);
            p.H_zona_struttura[z][s] = float(UA);
        }
    }
}

// Works in three passes, because the factor b of an unheated zone depends on the structures of all
// the heated zones around it: first the coefficients towards each unheated zone are gathered, then
// b is found, then each heated zone's part is multiplied by b. The b_tr_znr left here is read by
// destinatario_apporti, so this must come before the solar gains.
void calcola_H_u(Progetto& p)
{
    const Indice& x = indice(p);
    p.H_iu_znr.fill(0);
    p.H_ue_znr.fill(0);
    // H_iu of each unheated zone and of each heated zone towards it: the
    // structures towards the zone's rooms, whichever heated zone they bound.
    std::vector<std::array<double, MaxZone + 1>> Hiu(MaxZone + 1);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            const SpazioAdiacente a = spazio_adiacente(p, st.adiacenza);
            // Structures towards an unheated room without an unheated zone have u = 0 here and are
            // picked up by the last loop, so none is counted twice.
            const int u = a.genere == SpazioAdiacente::Genere::NonRiscaldato ? a.zona : 0;
            if (u == 0)
                continue;
            const double UA = trasmittanza_tipo(p, st) * st.superficie;
            // Row z keeps the part of one heated zone, row 0 the sum over all of them, which
            // serves for b. Row 0 is free because zones count from 1, and the vector starts with
            // every value at 0.
            Hiu[size_t(z)][size_t(u)] += UA + ponti_da_lista(p, s);
            Hiu[0][size_t(u)] += UA + ponti_da_lista(p, s);
            p.H_struttura[s] = float(UA);
            p.H_zona_struttura[z][s] += float(UA);
        }
    }
    // Each unheated zone's b from all the structures that bound it.
    std::array<double, MaxZone + 1> btr{};
    for (int u = 1; u <= MaxZone; ++u) {
        if (!x.zona_nr[u])
            continue;
        const ZonaNonRiscaldata& znr = p.ZoneNonRiscaldate[u];
        // The heated zone this unheated zone is tied to, or 0 if that zone is not in use. The
        // outer structures of the unheated zone are then also recorded under that heated zone.
        const int zu = zona_di(znr.zona_termica) && x.zona[znr.zona_termica] ? znr.zona_termica : 0;
        double Hue = 0;
        for (int s : x.strutture_zona_nr[u]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            double UA;
            if (st.adiacenza == AdiacenzaEsterno)
                UA = trasmittanza_tipo(p, st) * st.superficie;
            else if (st.adiacenza == AdiacenzaTerreno)
                UA = double(st.trasm_pavi) * st.superficie;
            else
                continue;
            Hue += UA + ponti_da_lista(p, s);
            p.H_struttura[s] = float(UA);
            if (zu)
                p.H_zona_struttura[zu][s] += float(UA);
        }
        // Dividing by 3 is the same as 1200 J/(m³K) over 3600 s, as in calcola_H_ve: 300 m³ at
        // half a change per hour give 50 W/K.
        const double Hve = double(znr.volume) * znr.numero_ricambi_aria / 3;
        const double Hi = Hiu[0][size_t(u)];
        // A positive tipo_calcolo takes the entered factor. Otherwise b is the outward share of
        // all the exchange: Hi 60, Hue 30 and Hve 10 give 40 / 100 = 0.4, and a heated zone with
        // all 60 towards it gets 24 W/K in H_u. If all three are 0, b stays 0 and no division
        // takes place.
        if (znr.tipo_calcolo > 0)
            btr[size_t(u)] = znr.Btrx;
        else if (Hi + Hue + Hve > 0)
            btr[size_t(u)] = (Hue + Hve) / (Hi + Hue + Hve);
        p.b_tr_znr[u] = float(btr[size_t(u)]);
        p.H_iu_znr[u] = float(Hi);
        p.H_ue_znr[u] = float(Hue + Hve);
    }
    const double thetaE = clima(p).temprif;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        for (int u = 1; u <= MaxZone; ++u)
            if (Hiu[size_t(z)][size_t(u)] != 0)
                p.H_u[z][CompOpachiTerreno] += float(Hiu[size_t(z)][size_t(u)] * btr[size_t(u)]);
        // A structure towards an unheated room that belongs to no unheated
        // zone in use counts with the room's factor, as in the design heat
        // loss.
        for (int s : x.strutture_zona[z]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            const SpazioAdiacente a = spazio_adiacente(p, st.adiacenza);
            if (a.genere != SpazioAdiacente::Genere::NonRiscaldato || a.locale == 0 || a.zona != 0)
                continue;
            // The factor uses the temperature of the heated room the structure belongs to, and
            // that of the zone when no room in use is named. The slot is checked first, so an
            // invalid room number never indexes the arrays.
            const double thetaI = SlotValido(st.locale, MaxLocali) && x.locale[st.locale]
                                      ? double(p.Locali[st.locale].temperatura_interna)
                                      : double(p.ZoneTermiche[z].temperatura_interna);
            const double b = fattore_adiacente(p, a, thetaI, thetaE, CalcoloAdiacenza::Fabbisogno);
            const double UA = trasmittanza_tipo(p, st) * st.superficie;
            p.H_u[z][CompOpachiTerreno] += float((UA + ponti_da_lista(p, s)) * b);
            p.H_struttura[s] = float(UA);
            p.H_zona_struttura[z][s] += float(UA);
        }
    }
}

// Ventilation coefficient: 1200 J/(m³K) times the hourly air flow over 3600 s. A zone of 300 m³
// with 0.5 changes per hour gets 1200 * 0.5 * 300 / 3600 = 50 W/K. It is added to H_ve_adj, which
// must start at 0.
void calcola_H_ve(Progetto& p)
{
    const Indice& x = indice(p);
    for (int z = 1; z <= MaxZone; ++z)
        if (x.zona[z])
            p.H_ve_adj[z] += float(1200.0 * p.ZoneTermiche[z].numero_ricambi_aria * p.ZoneTermiche[z].volume / 3600);
}

void calcola_apporti_interni(Progetto& p)
{
    const Indice& x = indice(p);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        // Without a flow for this category and area the zone is skipped and keeps the zeros set by
        // the caller.
        const auto phi = flusso_apporti_interni(p.DatiGenerali.categoria, p.ZoneTermiche[z].superfice_utile);
        if (!phi)
            continue;
        for (int m = 1; m <= 12; ++m)
            if (p.GGme[m] != 0)
                p.Qh_int_mese[m][z] = float(*phi * 24 * p.GGme[m] * 0.0036);
    }
}

// Goes through the structures rather than the zones, because those of an unheated zone also give
// part of their gains to a heated one. Only structures towards the outside with an exposure other
// than NS count. Depends on the factors left by calcola_H_u.
void calcola_apporti_solari(Progetto& p)
{
    const Indice& x = indice(p);
    const GiorniMesi gg = giorni_riscaldamento_correnti(p);
    std::array<std::array<double, MaxZone + 1>, 13> opachi{}, vetrati{};
    for (int s = 1; s <= MaxStrutture; ++s) {
        const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
        if (!x.struttura[s] || st.adiacenza != AdiacenzaEsterno || x.esposizione[s] == Esposizione::NS)
            continue;
        const auto [z, fattore] = destinatario_apporti(p, st);
        if (z == 0)
            continue;
        auto& somme = tipo_vetrato(p, st) ? vetrati : opachi;
        for (int m = 1; m <= 12; ++m) {
            if (gg[m] == 0)
                continue;
            const auto I = irraggiamento_esposizione(p, x.esposizione[s], m, gg);
            // Whether a value exists depends on the exposure alone, so if one month has none the
            // others have none either.
            if (!I)
                break;
            // Daily irradiation times the month's equivalent area, the heating days and the share
            // of the zone: 5 MJ/m² on 2 m² for 30 days with a share of 0.4 give 120 MJ.
            somme[m][z] += *I * st.aree_equivalenti_Mese[m] * gg[m] * fattore;
        }
    }
    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z)
            p.Qh_sol_mese[m][z] = float(opachi[m][z] + vetrati[m][z]);
}

// Runs the whole heating calculation in a fixed order. The heating days come first because gains
// and losses are multiplied by them; the coefficients follow, with calcola_H_u ahead of the solar
// gains; then come the monthly losses, the balance of each zone, and the efficiencies that
// calcola_energia_primaria_riscaldamento divides by. Each stage reads what the earlier ones left
// in the project, so steps cannot be swapped freely.
void calcola_fabbisogno_riscaldamento(Progetto& p, const ParametriCalcolo& parametri)
{
    EsecuzioneInCorso esecuzione(p);
    const Indice& x = indice(p);
    p.NumeroAvvisiFabbisogno = 0;
    p.NumeroAvvisiDispersioni = 0;

    // The steps below add to many of these arrays or skip entries that do not apply, so values
    // from an earlier run would remain or be counted again without this clearing.
    for (auto* a : {&p.H_D, &p.H_g, &p.H_u, &p.H_a, &p.H_tr_adj})
        azzera(*a);
    azzera(p.H_struttura);
    azzera(p.H_zona_struttura);
    for (auto* a : {&p.H_ve_adj, &p.capacita_termica_areica, &p.C_m, &p.Phi_r, &p.Qh_tr_tot, &p.Qh_ve_tot,
                    &p.Qh_int_tot, &p.Qh_sol_tot, &p.Q_H_tot})
        a->fill(0);
    for (auto* a : {&p.Qh_tr_mese, &p.Qh_ve_mese, &p.Qh_int_mese, &p.Qh_sol_mese, &p.gamma_H_mese, &p.eta_H_gn_mese,
                    &p.Q_H_mese})
        azzera(*a);
    for (auto* a : {&p.Qgn_in_Mese, &p.Qgn_out_Mese, &p.Qaux_d_Mese, &p.Qp_H_Mese})
        a->fill(0);

    calcola_giorni_riscaldamento(p, parametri);
    calcola_temperature_esterne(p);
    calcola_extraflusso_cielo(p);
    calcola_capacita_termica_zone(p);
    calcola_H_D(p);
    calcola_H_g(p);
    calcola_H_u(p);
    calcola_H_a(p);
    calcola_H_ve(p);
    calcola_apporti_interni(p);
    calcola_apporti_solari(p);

    for (auto* a : {&p.H_D_tot, &p.H_g_tot, &p.H_a_tot, &p.H_u_tot, &p.H_tr_adj_tot})
        a->fill(0);
    for (int z = 1; z <= MaxZone; ++z)
        for (int k = 1; k <= 4; ++k) {
            // From here on each column 1 to 4 holds the sum of the four paths, and the totals per
            // zone add up the columns; the balance uses only these totals.
            p.H_tr_adj[z][k] = p.H_g[z][k] + p.H_D[z][k] + p.H_a[z][k] + p.H_u[z][k];
            p.H_D_tot[z] += p.H_D[z][k];
            p.H_g_tot[z] += p.H_g[z][k];
            p.H_a_tot[z] += p.H_a[z][k];
            p.H_u_tot[z] += p.H_u[z][k];
            p.H_tr_adj_tot[z] += p.H_tr_adj[z][k];
        }

    // Monthly losses and the design load of the zones.
    const double thetaEd = clima(p).temprif;
    double phiProgetto = 0;
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double thetaI = p.ZoneTermiche[z].temperatura_interna;
        const double Htr = p.H_tr_adj_tot[z], Hve = p.H_ve_adj[z];
        for (int m = 1; m <= 12; ++m) {
            const double G = p.GGme[m];
            const double dT = thetaI - p.temperature_esterne_effettive[m];
            // The sky flow is a loss in W of its own and is not multiplied by the temperature
            // difference. For the other part, 50 W/K at 10 K over 30 days give 50 * 10 * 30 *
            // 0.0864 = 1296 MJ.
            p.Qh_tr_mese[m][z] = float(dT * Htr * G * MJ_per_W_giorno + G * p.Phi_r[z] * MJ_per_W_giorno);
            p.Qh_ve_mese[m][z] = float(dT * Hve * G * MJ_per_W_giorno);
        }
        // The design load takes the fixed design outdoor temperature instead of the monthly ones,
        // and leaves out the sky flow and the gains.
        phiProgetto += (Hve + Htr) * (thetaI - thetaEd);
    }
    p.Phi_H_progetto = float(phiProgetto);

    // The balance of every zone and month.
    p.Q_H_edificio_tot_mese.fill(0);
    for (int z = 1; z <= MaxZone; ++z) {
        if (!x.zona[z])
            continue;
        const double H = double(p.H_ve_adj[z]) + p.H_tr_adj_tot[z];
        double tr = 0, ve = 0, in = 0, so = 0, qh = 0;
        for (int m = 1; m <= 12; ++m) {
            tr += p.Qh_tr_mese[m][z];
            ve += p.Qh_ve_mese[m][z];
            in += p.Qh_int_mese[m][z];
            so += p.Qh_sol_mese[m][z];
            const double L = double(p.Qh_ve_mese[m][z]) + p.Qh_tr_mese[m][z];
            const double G = double(p.Qh_sol_mese[m][z]) + p.Qh_int_mese[m][z];
            // Losses and gains in MJ go in with the zone's heat capacity and its total
            // coefficient, transmission plus ventilation; back come the gain ratio, the
            // utilisation factor and the need of the month.
            const BilancioMese b = bilancio_riscaldamento(L, G, p.C_m[z], H);
            p.gamma_H_mese[m][z] = float(b.gamma);
            p.eta_H_gn_mese[m][z] = float(b.eta);
            p.Q_H_mese[m][z] = float(b.Q);
            // The sums take the stored float values, so yearly and building totals follow the
            // monthly figures kept in the project.
            qh += p.Q_H_mese[m][z];
            p.Q_H_edificio_tot_mese[m] += p.Q_H_mese[m][z];
        }
        p.Qh_tr_tot[z] = float(tr);
        p.Qh_ve_tot[z] = float(ve);
        p.Qh_int_tot[z] = float(in);
        p.Qh_sol_tot[z] = float(so);
        p.Q_H_tot[z] = float(qh);
    }
    double totale = 0;
    for (int m = 1; m <= 12; ++m)
        totale += p.Q_H_edificio_tot_mese[m];
    p.Q_H_edificio_totale = float(totale);

    if (p.DatiGenerali.acqua_calda == 1)
        calcola_acqua_calda(p, parametri);

    // The design load of the plant feeds the generator sizing ratio of the
    // generation efficiency, so it comes before the efficiencies.
    calcola_dispersioni_locali(p);

    calcola_rendimento_emissione(p);
    calcola_rendimento_regolazione(p);
    calcola_rendimento_distribuzione(p);
    // All three generation methods are worked out for a plant of type C; which one counts is
    // chosen later by tipo_calcolo_rendimento_generazione.
    if (tipog(p) == QLatin1Char('C')) {
        calcola_rendimento_generazione_prospetto23(p);
        calcola_rendimento_generazione_B2(p, parametri);
        calcola_rendimento_generazione_B3(p);
    }
    calcola_energia_primaria_riscaldamento(p, parametri);
}

// Follows the energy backwards from the zones' need to the primary energy, dividing by one
// efficiency after another. It clears its own results first, so it can be run again on the same
// needs, and a project without heated zones ends with zeros. Types A and P leave early, before the
// plant chain.
void calcola_energia_primaria_riscaldamento(Progetto& p, const ParametriCalcolo& parametri)
{
    const Indice& x = indice(p);
    for (auto* a : {&p.Q_primo_H, &p.Qd_in, &p.Qgn_out, &p.Qgn_in})
        azzera(*a);
    for (auto* a : {&p.Q_primo_H_Mese, &p.Qd_out_Mese, &p.Qgn_out_Mese, &p.Qgn_in_Mese, &p.Qaux_d_Mese, &p.Qp_H_Mese})
        a->fill(0);
    p.Q_primo_H_tot = p.Qd_out_tot = p.Qgn_out_tot = p.Qgn_in_tot = p.Qaux_d_tot = p.Qp_H_tot = 0;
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
                // The month's Qlrh_W_Mese is shared equally among the heated zones in use,
                // whatever their size: 300 MJ over 3 zones takes 100 from each. N cannot be 0 here
                // because of the return above.
                const double q = double(p.Q_H_mese[m][z]) - double(p.Qlrh_W_Mese[m]) / N;
                p.Q_primo_H[m][z] = q < 0 ? p.Q_H_mese[m][z] : float(q);
            }
    somma_zone(p.Q_primo_H_Mese, p.Q_primo_H);
    p.Q_primo_H_tot = somma_mesi(p.Q_primo_H_Mese);

    const QChar tipo = tipog(p);
    const double p010 = parametri.Parametri010;
    if (tipo == QLatin1Char('A')) {
        // Type A has no chain of efficiencies: its need is divided directly by Parametri010, so
        // 1000 MJ at 0.5 become 2000 MJ. A parameter that is not positive leaves the result at 0.
        if (p010 > 0)
            for (int m = 1; m <= 12; ++m)
                p.Qp_H_Mese[m] = float(p.Q_primo_H_Mese[m] / p010);
        p.Qp_H_tot = somma_mesi(p.Qp_H_Mese);
        return;
    }
    // For type P only the need after the deduction is filled in; the primary energy stays 0.
    if (tipo == QLatin1Char('P'))
        return;

    const int16_t pompa = p.DatiGenerali.tipo_pompa_elettrica_distribuzione;
    // Pump type 0 counts at full power, type 1 at 60 percent, and any other value gives no pump
    // energy.
    const double f = pompa == 0 ? 1.0 : pompa == 1 ? 0.6 : 0.0;
    if (p010 > 0) {
        // Watts over 24 hours and the heating days become kWh, then primary energy, then MJ. A
        // pump of 100 W at full power for 30 days uses 72 kWh; with Parametri010 at 0.5 that is
        // 144 kWh, or 518.4 MJ.
        for (int m = 1; m <= 12; ++m)
            p.Qaux_d_Mese[m] = float(p.GGme[m] * f * p.DatiGenerali.potenza_elettrica_distribuzione * 24 / 1000 / p010 *
                                     3.6);
        p.Qaux_d_tot = somma_mesi(p.Qaux_d_Mese);
    }

    const int16_t metodo = p.DatiGenerali.tipo_calcolo_rendimento_generazione;
    for (int m = 1; m <= 12; ++m)
        for (int z = 1; z <= MaxZone; ++z) {
            if (!x.zona[z])
                continue;
            // Each step divides by its efficiency only if that is positive; otherwise the result
            // keeps the 0 set above, and so do the steps after it. A need of 900 MJ with emission
            // and regulation at 0.9 together asks 1000 MJ of distribution, and at 0.8 there 1250
            // MJ of the generator.
            const double er = double(p.rendimento_emissioneMese[z]) * p.rendimento_regolazione[m][z];
            if (er > 0)
                p.Qd_in[m][z] = float(p.Q_primo_H[m][z] / er);
            const double d = p.rendimento_distribuzione[m][z];
            if (d > 0)
                p.Qgn_out[m][z] = float(p.Qd_in[m][z] / d);
            if (p.GGme[m] > 0 && d > 0) {
                // Method 0 has one efficiency per month for all zones, methods 1 and 2 one per
                // month and zone. Any other method leaves gn at 0 and so no generator input.
                double gn = 0;
                if (metodo == 0)
                    gn = p.rendimento_generazione_prospetto23[m];
                else if (metodo == 1)
                    gn = p.rendimento_generazione_92_42[m][z];
                else if (metodo == 2)
                    gn = p.rendimento_generazione_B3[m][z];
                if (gn > 0)
                    p.Qgn_in[m][z] = float(p.Qgn_out[m][z] / gn);
            }
        }
    somma_zone(p.Qd_out_Mese, p.Qd_in);
    somma_zone(p.Qgn_out_Mese, p.Qgn_out);
    somma_zone(p.Qgn_in_Mese, p.Qgn_in);
    p.Qd_out_tot = somma_mesi(p.Qd_out_Mese);
    p.Qgn_out_tot = somma_mesi(p.Qgn_out_Mese);
    p.Qgn_in_tot = somma_mesi(p.Qgn_in_Mese);
    // The pump energy was already divided by Parametri010, so it is added to the generator input
    // as it stands.
    for (int m = 1; m <= 12; ++m)
        p.Qp_H_Mese[m] = p.Qgn_in_Mese[m] + p.Qaux_d_Mese[m];
    p.Qp_H_tot = somma_mesi(p.Qp_H_Mese);
}

} // namespace caldavia
