// Design heat loss of every heated room at the design outdoor temperature
// (UNI EN 12831): transmission to the outside with the exposure increments
// and the thermal bridges, ventilation, ground, rooms at constant
// temperature and unheated rooms; the room's design load, its radiator
// elements and the plant load.
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/RisultatiCalcolo.h"

#include <cstring>

namespace caldavia {

using namespace calcolo;

namespace {

// The transmittance raised by the structure's bridge percentage when the
// bridges are counted that way.
double con_percentuale_ponti(double U, const StrutturaEdilizia& st)
{
    return DatiGenerali.metodo_pt == 1 && st.Fpt > 0 ? U * (1 + st.Fpt / 100.0) : U;
}

// Reduction factor towards a space at thetaX, 0 for a room at the design
// outdoor temperature.
double fattore_riduzione(double thetaI, double thetaX, double thetaE)
{
    return thetaI != thetaE ? (thetaI - thetaX) / (thetaI - thetaE) : 0.0;
}

} // namespace

void calcola_dispersioni_locali()
{
    const Indice& x = indice();
    for (ValoriLocale* a : {&HT_ie, &HV_i, &HT_ig, &HT_ij, &HT_iue, &Qt_risc, &Qv_risc, &Qg_risc, &Qu_risc, &Qa_risc,
                            &Ql_risc, &Q_ripresa, &Q_risc})
        a->fill(0);
    numero_elementi.fill(0);
    Qt_risc_tot = Qv_risc_tot = Qg_risc_tot = Qut_risc_tot = Qa_risc_tot = Ql_risc_tot = Q_risc_tot =
        Q_ripresa_tot = carico_termico_totale = 0;

    const double thetaE = clima().temprif;
    double tot[8] = {};
    for (int i = 1; i <= MaxLocali; ++i) {
        if (!x.locale[i])
            continue;
        const Locale& loc = Locali[i];
        const double thetaI = loc.temperatura_interna;
        double ie = 0, ig = 0, ij = 0, iue = 0;
        for (int s : x.strutture_locale[i]) {
            const StrutturaEdilizia& st = StruttureDisperdenti[s];
            const double U = trasmittanza_tipo(st);
            const double A = st.superficie;
            const int adiacenza = st.adiacenza;
            if (adiacenza == AdiacenzaEsterno) {
                const double f = fattore_esposizione(st.esposizione);
                ie += f * con_percentuale_ponti(U, st) * A + f * ponti_da_lista(s);
            } else if (adiacenza == AdiacenzaTerreno) {
                if (tipo_opaco(st))
                    ig += con_percentuale_ponti(st.trasm_pavi, st) * A + ponti_da_lista(s);
            } else if (adiacenza > CodiceTemperaturaCostante && adiacenza <= CodiceTemperaturaCostante + MaxLocali) {
                const int a = adiacenza - CodiceTemperaturaCostante;
                if (x.locale_tcost[a])
                    ij += fattore_riduzione(thetaI, Locali_tcost[a].temperatura_interna, thetaE) * U * A;
            } else if (adiacenza > CodiceNonRiscaldato && adiacenza <= CodiceNonRiscaldato + MaxLocali) {
                const int u = adiacenza - CodiceNonRiscaldato;
                if (x.locale_nr[u]) {
                    const Locale_nr& nr = Locali_nr[u];
                    const double b = nr.tipo_calcolo == 1 ? double(nr.bu)
                                                          : fattore_riduzione(thetaI, nr.temperatura_interna, thetaE);
                    iue += b * con_percentuale_ponti(U, st) * A + b * ponti_da_lista(s);
                }
            }
        }
        HT_ie[i] = float(ie);
        HV_i[i] = float(0.34 * loc.volume * loc.ricambi_aria);
        HT_ig[i] = float(ig);
        HT_ij[i] = float(ij);
        HT_iue[i] = float(iue);

        const double dT = thetaI - thetaE;
        Qt_risc[i] = float(dT * HT_ie[i]);
        Qv_risc[i] = float(dT * HV_i[i]);
        Qg_risc[i] = float(dT * HT_ig[i]);
        Qu_risc[i] = float(dT * HT_iue[i]);
        Qa_risc[i] = float(dT * HT_ij[i]);
        Ql_risc[i] = Qt_risc[i] + Qv_risc[i] + Qg_risc[i] + Qu_risc[i];
        const double n = loc.numero_locali_identici;
        const double Q = n * Ql_risc[i] + Qa_risc[i];
        Q_ripresa[i] = DatiGenerali.modo_intermittente == 1
                           ? float(n * loc.area_pavimento * DatiGenerali.fattore_ripresa)
                           : 0.0f;
        Q_risc[i] = float((1 + loc.incremento / 100.0) * Q + Q_ripresa[i]);
        numero_elementi[i] = numero_elementi_radiatore(Q_risc[i], loc.potenza_elemento);

        const float stanza[8] = {Qt_risc[i], Qv_risc[i], Qg_risc[i], Qu_risc[i],
                                 Qa_risc[i], Ql_risc[i], Q_risc[i], Q_ripresa[i]};
        for (int k = 0; k < 8; ++k)
            tot[k] += stanza[k];
    }
    float* totali[8] = {&Qt_risc_tot, &Qv_risc_tot, &Qg_risc_tot, &Qut_risc_tot,
                        &Qa_risc_tot, &Ql_risc_tot, &Q_risc_tot, &Q_ripresa_tot};
    for (int k = 0; k < 8; ++k)
        *totali[k] = float(tot[k]);
    carico_termico_totale = Q_risc_tot;
}

} // namespace caldavia
