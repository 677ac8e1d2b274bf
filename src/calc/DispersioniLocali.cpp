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
    return ProgettoCorrente().DatiGenerali.metodo_pt == 1 && st.Fpt > 0 ? U * (1 + st.Fpt / 100.0) : U;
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
    for (ValoriLocale* a : {&ProgettoCorrente().HT_ie, &ProgettoCorrente().HV_i, &ProgettoCorrente().HT_ig, &ProgettoCorrente().HT_ij, &ProgettoCorrente().HT_iue, &ProgettoCorrente().Qt_risc, &ProgettoCorrente().Qv_risc, &ProgettoCorrente().Qg_risc, &ProgettoCorrente().Qu_risc, &ProgettoCorrente().Qa_risc,
                            &ProgettoCorrente().Ql_risc, &ProgettoCorrente().Q_ripresa, &ProgettoCorrente().Q_risc})
        a->fill(0);
    ProgettoCorrente().numero_elementi.fill(0);
    ProgettoCorrente().Qt_risc_tot = ProgettoCorrente().Qv_risc_tot = ProgettoCorrente().Qg_risc_tot = ProgettoCorrente().Qut_risc_tot = ProgettoCorrente().Qa_risc_tot = ProgettoCorrente().Ql_risc_tot = ProgettoCorrente().Q_risc_tot =
        ProgettoCorrente().Q_ripresa_tot = ProgettoCorrente().carico_termico_totale = 0;

    const double thetaE = clima().temprif;
    double tot[8] = {};
    for (int i = 1; i <= MaxLocali; ++i) {
        if (!x.locale[i])
            continue;
        const Locale& loc = ProgettoCorrente().Locali[i];
        const double thetaI = loc.temperatura_interna;
        double ie = 0, ig = 0, ij = 0, iue = 0;
        for (int s : x.strutture_locale[i]) {
            const StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[s];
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
                    ij += fattore_riduzione(thetaI, ProgettoCorrente().Locali_tcost[a].temperatura_interna, thetaE) * U * A;
            } else if (adiacenza > CodiceNonRiscaldato && adiacenza <= CodiceNonRiscaldato + MaxLocali) {
                const int u = adiacenza - CodiceNonRiscaldato;
                if (x.locale_nr[u]) {
                    const Locale_nr& nr = ProgettoCorrente().Locali_nr[u];
                    const double b = nr.tipo_calcolo == 1 ? double(nr.bu)
                                                          : fattore_riduzione(thetaI, nr.temperatura_interna, thetaE);
                    iue += b * con_percentuale_ponti(U, st) * A + b * ponti_da_lista(s);
                }
            }
        }
        ProgettoCorrente().HT_ie[i] = float(ie);
        ProgettoCorrente().HV_i[i] = float(0.34 * loc.volume * loc.ricambi_aria);
        ProgettoCorrente().HT_ig[i] = float(ig);
        ProgettoCorrente().HT_ij[i] = float(ij);
        ProgettoCorrente().HT_iue[i] = float(iue);

        const double dT = thetaI - thetaE;
        ProgettoCorrente().Qt_risc[i] = float(dT * ProgettoCorrente().HT_ie[i]);
        ProgettoCorrente().Qv_risc[i] = float(dT * ProgettoCorrente().HV_i[i]);
        ProgettoCorrente().Qg_risc[i] = float(dT * ProgettoCorrente().HT_ig[i]);
        ProgettoCorrente().Qu_risc[i] = float(dT * ProgettoCorrente().HT_iue[i]);
        ProgettoCorrente().Qa_risc[i] = float(dT * ProgettoCorrente().HT_ij[i]);
        ProgettoCorrente().Ql_risc[i] = ProgettoCorrente().Qt_risc[i] + ProgettoCorrente().Qv_risc[i] + ProgettoCorrente().Qg_risc[i] + ProgettoCorrente().Qu_risc[i];
        const double n = loc.numero_locali_identici;
        const double Q = n * ProgettoCorrente().Ql_risc[i] + ProgettoCorrente().Qa_risc[i];
        ProgettoCorrente().Q_ripresa[i] = ProgettoCorrente().DatiGenerali.modo_intermittente == 1
                           ? float(n * loc.area_pavimento * ProgettoCorrente().DatiGenerali.fattore_ripresa)
                           : 0.0f;
        ProgettoCorrente().Q_risc[i] = float((1 + loc.incremento / 100.0) * Q + ProgettoCorrente().Q_ripresa[i]);
        ProgettoCorrente().numero_elementi[i] = numero_elementi_radiatore(ProgettoCorrente().Q_risc[i], loc.potenza_elemento);

        const float stanza[8] = {ProgettoCorrente().Qt_risc[i], ProgettoCorrente().Qv_risc[i], ProgettoCorrente().Qg_risc[i], ProgettoCorrente().Qu_risc[i],
                                 ProgettoCorrente().Qa_risc[i], ProgettoCorrente().Ql_risc[i], ProgettoCorrente().Q_risc[i], ProgettoCorrente().Q_ripresa[i]};
        for (int k = 0; k < 8; ++k)
            tot[k] += stanza[k];
    }
    float* totali[8] = {&ProgettoCorrente().Qt_risc_tot, &ProgettoCorrente().Qv_risc_tot, &ProgettoCorrente().Qg_risc_tot, &ProgettoCorrente().Qut_risc_tot,
                        &ProgettoCorrente().Qa_risc_tot, &ProgettoCorrente().Ql_risc_tot, &ProgettoCorrente().Q_risc_tot, &ProgettoCorrente().Q_ripresa_tot};
    for (int k = 0; k < 8; ++k)
        *totali[k] = float(tot[k]);
    ProgettoCorrente().carico_termico_totale = ProgettoCorrente().Q_risc_tot;
}

} // namespace caldavia
