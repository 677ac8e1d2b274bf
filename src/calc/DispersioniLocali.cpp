// Design heat loss of every heated room at the design outdoor temperature
// (UNI EN 12831): transmission to the outside with the exposure increments
// and the thermal bridges, ventilation, ground, rooms at constant
// temperature and unheated rooms; the room's design load, its radiator
// elements and the plant load.
#include "calc/Adiacenza.h"
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"

#include <cstring>

namespace caldavia {

using namespace calcolo;

namespace {

// The transmittance raised by the structure's bridge percentage when the
// bridges are counted that way.
double con_percentuale_ponti(Progetto& p, double U, const StrutturaEdilizia& st)
{
    return p.DatiGenerali.metodo_pt == 1 && st.Fpt > 0 ? U * (1 + st.Fpt / 100.0) : U;
}

} // namespace

void calcola_dispersioni_locali(Progetto& p)
{
    const Indice& x = indice(p);
    for (ValoriLocale* a : {&p.HT_ie, &p.HV_i, &p.HT_ig, &p.HT_ij, &p.HT_iue, &p.Qt_risc, &p.Qv_risc, &p.Qg_risc,
                            &p.Qu_risc, &p.Qa_risc, &p.Ql_risc, &p.Q_ripresa, &p.Q_risc})
        a->fill(0);
    p.numero_elementi.fill(0);
    p.Qt_risc_tot = p.Qv_risc_tot = p.Qg_risc_tot = p.Qut_risc_tot = p.Qa_risc_tot = p.Ql_risc_tot = p.Q_risc_tot =
        p.Q_ripresa_tot = p.carico_termico_totale = 0;

    const double thetaE = clima(p).temprif;
    double tot[8] = {};
    for (int i = 1; i <= MaxLocali; ++i) {
        if (!x.locale[i])
            continue;
        const Locale& loc = p.Locali[i];
        const double thetaI = loc.temperatura_interna;
        double ie = 0, ig = 0, ij = 0, iue = 0;
        for (int s : x.strutture_locale[i]) {
            const StrutturaEdilizia& st = p.StruttureDisperdenti[s];
            const double U = trasmittanza_tipo(p, st);
            const double A = st.superficie;
            const int adiacenza = st.adiacenza;
            if (adiacenza == AdiacenzaEsterno) {
                const double f = fattore_esposizione(st.esposizione);
                ie += f * con_percentuale_ponti(p, U, st) * A + f * ponti_da_lista(p, s);
            } else if (adiacenza == AdiacenzaTerreno) {
                if (tipo_opaco(p, st))
                    ig += con_percentuale_ponti(p, st.trasm_pavi, st) * A + ponti_da_lista(p, s);
            } else {
                // Towards a space at constant temperature or unheated: the
                // room it faces, else the zone of that kind the code names.
                const SpazioAdiacente spazio = spazio_adiacente(p, adiacenza);
                const double b = fattore_adiacente(p, spazio, thetaI, thetaE, CalcoloAdiacenza::Dispersioni);
                if (spazio.genere == SpazioAdiacente::Genere::TemperaturaCostante && !spazio.NonDefinito())
                    ij += b * U * A;
                else if (spazio.genere == SpazioAdiacente::Genere::NonRiscaldato && !spazio.NonDefinito())
                    iue += b * con_percentuale_ponti(p, U, st) * A + b * ponti_da_lista(p, s);
            }
        }
        p.HT_ie[i] = float(ie);
        p.HV_i[i] = float(0.34 * loc.volume * loc.ricambi_aria);
        p.HT_ig[i] = float(ig);
        p.HT_ij[i] = float(ij);
        p.HT_iue[i] = float(iue);

        const double dT = thetaI - thetaE;
        p.Qt_risc[i] = float(dT * p.HT_ie[i]);
        p.Qv_risc[i] = float(dT * p.HV_i[i]);
        p.Qg_risc[i] = float(dT * p.HT_ig[i]);
        p.Qu_risc[i] = float(dT * p.HT_iue[i]);
        p.Qa_risc[i] = float(dT * p.HT_ij[i]);
        p.Ql_risc[i] = p.Qt_risc[i] + p.Qv_risc[i] + p.Qg_risc[i] + p.Qu_risc[i];
        const double n = loc.numero_locali_identici;
        const double Q = n * p.Ql_risc[i] + p.Qa_risc[i];
        p.Q_ripresa[i] = p.DatiGenerali.modo_intermittente == 1
                           ? float(n * loc.area_pavimento * p.DatiGenerali.fattore_ripresa)
                           : 0.0f;
        p.Q_risc[i] = float((1 + loc.incremento / 100.0) * Q + p.Q_ripresa[i]);
        p.numero_elementi[i] = numero_elementi_radiatore(p.Q_risc[i], loc.potenza_elemento);

        const float stanza[8] = {p.Qt_risc[i], p.Qv_risc[i], p.Qg_risc[i], p.Qu_risc[i],
                                 p.Qa_risc[i], p.Ql_risc[i], p.Q_risc[i], p.Q_ripresa[i]};
        for (int k = 0; k < 8; ++k)
            tot[k] += stanza[k];
    }
    float* totali[8] = {&p.Qt_risc_tot, &p.Qv_risc_tot, &p.Qg_risc_tot, &p.Qut_risc_tot,
                        &p.Qa_risc_tot, &p.Ql_risc_tot, &p.Q_risc_tot, &p.Q_ripresa_tot};
    for (int k = 0; k < 8; ++k)
        *totali[k] = float(tot[k]);
    p.carico_termico_totale = p.Q_risc_tot;
}

} // namespace caldavia
