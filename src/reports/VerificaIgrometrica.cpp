/*
 * Judges a structure type's winter Glaser profile for condensation and prints the result.
 * CalcolaVerificaIgrometrica compares saturation and vapour pressure point by point, from the
 * inner surface outwards; when a point past the first falls short it calls Condensato, which finds
 * the plane, the winter condensate and what the summer can evaporate. Condensato relies on the
 * flags set before it and on a profile of at least two points. StampaVerificaIgrometrica runs the
 * calculation itself and turns its fields into sentences between the table of conditions and the
 * legend.
 */
#include "reports/VerificaIgrometrica.h"

#include "calc/FunzioniNumeriche.h"
#include "platform/TestoNumeri.h"
#include "reports/Stampa.h"
#include "reports/TabelleComponenti.h"

#include <algorithm>

namespace caldavia {

namespace {

// The condensation period of the winter (180 days) and the evaporation
// period of the summer (60 days), seconds.
constexpr double PeriodoCondensa = 15.552e6;
constexpr double PeriodoEvaporazione = 5.184e6;

// The vapour resistance of a layer slot; none past the tenth.
float RvSlot(const ProfiloGlaser& p, int slot) { return slot >= 1 && slot <= 10 ? p.RvSlot[size_t(slot)] : 0; }

// The winter condensate at the plane and its summer evaporation.
void Condensato(VerificaIgrometrica& v, const StrutturaEdiliziaTipo& struttura, const ImpostazioniUtente& imp)
{
    const ProfiloGlaser& w = v.inverno;
    const int n = w.n;
    const double Pi = w.Pv[1], Pe = w.Pv[size_t(n)];
    // Starts far below any real difference so that the first point replaces it. The inner surface
    // counts here too, so the largest excess may lie at another point than the plane chosen below.
    double E = -1e10;
    for (int k = 1; k <= n; ++k)
        E = std::max(E, double(w.Pv[size_t(k)]) - double(w.Ps[size_t(k)]));
    v.E = float(E);

    // The plane is the outer face of the first layer, from the inside, whose
    // face condenses; A the vapour resistance up to it, B the rest.
    for (int i = 1; i < n && v.piano == 0; ++i)
        if (v.condensa[size_t(i)]) {
            // Face i is point i + 1, hence the shifted index below. Setting piano ends the loop,
            // and since Condensato runs only when a flag from 1 to n - 1 is set, a plane is always
            // found.
            v.piano = i;
            v.Psc = w.Ps[size_t(i + 1)];
            v.Pc = w.Pv[size_t(i + 1)];
        }
    double A = 0, B = 0;
    // With n = 4 and the plane at 2, slots 1 and 2 add to A and slots 3 to 5 to B. For n = 10 the
    // last slot is 11, where RvSlot gives 0.
    for (int slot = 1; slot <= n + 1; ++slot)
        (v.piano == 0 || slot <= v.piano ? A : B) += RvSlot(w, slot);
    v.A = float(A);
    v.B = float(B);

    if (double(v.Pc) - Pe != 0)
        v.r = float(E / (double(v.Pc) - Pe));
    // Below a ratio of 0.5 the duration shrinks in proportion: r = 0.25 gives half the period,
    // 7.776e6 s or 90 days. At 0.5 both forms give the full period, so there is no jump.
    v.t = float(v.r >= 0.5f ? PeriodoCondensa : 2 * double(v.r) * PeriodoCondensa);
    // At the full period the mean lies a quarter of the way from Pi to Pe, and a shorter duration
    // brings it nearer to Pi: 1400 and 400 Pa give 1150, or 1275 at half the period.
    v.Pm = float(Pi - (double(v.t) / PeriodoCondensa) * (Pi - Pe) / 4);
    // The vapour that arrives from inside through A less what leaves through B, over the duration.
    // A zero resistance would divide by zero, so g then stays 0.
    if (v.A != 0 && v.B != 0)
        v.g = float(double(v.t) * ((double(v.Pm) - double(v.Psc)) / double(v.A)
                                   - (double(v.Psc) - Pe) / double(v.B)));

    v.estate = CalcolaProfiloGlaser(struttura, imp.Variabili005, imp.Variabili006, imp.Variabili007,
                                    imp.Variabili008);
    const ProfiloGlaser& s = v.estate;
    // The summer profile is read at the winter's indices, so it must have the same number of
    // points; otherwise ev stays 0.
    if (v.A != 0 && v.B != 0 && s.n == n) {
        const double Psc = v.piano > 0 ? double(s.Ps[size_t(v.piano + 1)]) : 0.0;
        // In summer the plane is the source: vapour leaves it towards both sides, so the two flows
        // are added where the winter takes their difference.
        v.ev = float(PeriodoEvaporazione * ((Psc - double(s.Pv[1])) / double(v.A)
                                            + (Psc - double(s.Pv[size_t(n)])) / double(v.B)));
    }
    v.rievapora = v.ev >= v.g;
}

// A row of the conditions table: the season's temperatures and partial pressures.
QStringList RigaCondizioni(const QString& stagione, float ti, float te, float ui, float ue)
{
    // Humidity is a percentage of saturation: 50 at a saturation pressure of 2000 Pa gives 1000
    // Pa.
    const float pi = ui * float(pressione_saturazione(ti)) / 100;
    const float pe = ue * float(pressione_saturazione(te)) / 100;
    return {stagione, FormatNumero(ti, QStringLiteral("#0.0")), FormatNumero(pi, QStringLiteral("###,###,##0")),
            FormatNumero(te, QStringLiteral("#0.0")), FormatNumero(pe, QStringLiteral("###,###,##0"))};
}

const QString Condizioni = QStringLiteral("^1600|^1200|^1200|^1200|^1200");


} // namespace

VerificaIgrometrica CalcolaVerificaIgrometrica(const StrutturaEdiliziaTipo& struttura,
                                               const ImpostazioniUtente& impostazioni)
{
    VerificaIgrometrica v;
    v.inverno = CalcolaProfiloGlaser(struttura, impostazioni.Variabili001, impostazioni.Variabili002,
                                     impostazioni.Variabili003, impostazioni.Variabili004);
    const ProfiloGlaser& w = v.inverno;
    v.verdetto = w.n > 0 && w.DatiVaporeCompleti;
    // The other results keep their defaults, so callers must look at verdetto before they use
    // them.
    if (!v.verdetto)
        return v;
    const int n = w.n;
    // Starts at 2 because point 1 is the inner surface, judged apart below. Point j is the outer
    // face of layer j - 1, so a shortfall at point 3 sets flag 2; equal pressures do not count as
    // condensing.
    for (int j = 2; j <= n; ++j)
        if (w.Ps[size_t(j)] < w.Pv[size_t(j)]) {
            v.condensa[size_t(j - 1)] = true;
            v.condensa_interstiziale = true;
        }
    if (v.condensa_interstiziale) {
        Condensato(v, struttura, impostazioni);
    } else if (n >= 2) {
        double margine = 1e30;
        for (int k = 2; k <= n; ++k)
            margine = std::min(margine, double(w.Ps[size_t(k)]) - double(w.Pv[size_t(k)]));
        v.margine = float(margine);
    }
    v.superficie_asciutta = w.Ps[1] >= w.Pv[1];
    v.margine_superficie = float(double(w.Ps[1]) - double(w.Pv[1]));
    return v;
}

void StampaVerificaIgrometrica(DocumentoStampa stampa, const StrutturaEdiliziaTipo& struttura,
                               const ImpostazioniUtente& impostazioni)
{
    const VerificaIgrometrica v = CalcolaVerificaIgrometrica(struttura, impostazioni);
    DocumentoReport& d = stampa.documento;
    const QString vuoto;

    AperturaSezione(stampa, impostazioni, 12, 3);
    d.Paragrafo(QStringLiteral("VERIFICA IGROMETRICA"));
    d.Carattere.grassetto = false;
    d.Carattere.punti = 10;
    d.Paragrafo(vuoto);
    d.Carattere.enfasi = true;
    d.Paragrafo(QStringLiteral("CONDIZIONI AL CONTORNO"));
    d.Carattere.enfasi = false;
    d.Paragrafo(vuoto);

    d.BordoTabella = BordoTutti;
    StampaTabellaCelle(stampa, Condizioni,
                       {{QStringLiteral("CONDIZIONE"), QStringLiteral("Ti [°C]"), QStringLiteral("Pi [Pa]"),
                         QStringLiteral("Te [°C]"), QStringLiteral("Pe [Pa]")}});
    d.Paragrafo(vuoto);
    StampaTabellaCelle(stampa, Condizioni,
                       {RigaCondizioni(QStringLiteral("INVERNALE"), impostazioni.Variabili001, impostazioni.Variabili002,
                                       impostazioni.Variabili003, impostazioni.Variabili004),
                        RigaCondizioni(QStringLiteral("ESTIVA"), impostazioni.Variabili005, impostazioni.Variabili006,
                                       impostazioni.Variabili007, impostazioni.Variabili008)});
    d.Paragrafo(vuoto);
    d.Paragrafo(vuoto);

    // Without a verdict the conditions and the legend are still printed, with no sentence between
    // them.
    if (v.verdetto) {
        const QString differenza = QStringLiteral(
            "La differenza minima di pressione tra quella di saturazione e quella reale è pari a ");
        if (!v.condensa_interstiziale) {
            d.Testo(QStringLiteral("La struttura non è soggetta a fenomeni di condensa interstiziale. ") + differenza);
            d.Testo(QStringLiteral("ΔP [Pa]: "));
            d.Carattere.grassetto = true;
            d.Testo(FormatNumero(v.margine, QStringLiteral("###,###,##0")));
        } else {
            d.Carattere.grassetto = false;
            d.Testo(QStringLiteral("La struttura è soggetta a fenomeni di condensa, la quantità di condensato è pari a "));
            d.Carattere.grassetto = true;
            d.Testo(FormatNumero(v.g, QStringLiteral("###,###,##0.000")));
            d.Carattere.grassetto = false;
            d.Testo(v.rievapora
                        ? QStringLiteral(" [kg/m²], tale quantità può rievaporare durante la stagione estiva. ")
                        : QStringLiteral(" [kg/m²], tale quantità non può rievaporare durante la stagione estiva. "));
        }
        d.Paragrafo(vuoto);
        d.Paragrafo(vuoto);
        if (v.superficie_asciutta) {
            d.Paragrafo(vuoto);
            d.Testo(QStringLiteral("La struttura non è soggetta a fenomeni di condensa superficiale. ") + differenza);
            d.Testo(QStringLiteral("ΔP [Pa]: "));
            d.Carattere.grassetto = true;
            d.Testo(FormatNumero(v.margine_superficie, QStringLiteral("###,###,##0")));
            d.Paragrafo(vuoto);
        }
        d.Paragrafo(vuoto);
    }

    d.Paragrafo(vuoto);
    d.Interlinea = 100;
    d.Carattere.punti = 10;
    // The sentences above can leave bold on, so it is switched off before the legend's title.
    d.Carattere.grassetto = false;
    d.Paragrafo(QStringLiteral("Legenda"));
    d.Paragrafo(vuoto);
    RigaLegenda(stampa, QStringLiteral("Ti"), QStringLiteral("Temperatura interna"));
    RigaLegenda(stampa, QStringLiteral("Te"), QStringLiteral("Temperatura esterna"));
    RigaLegenda(stampa, QStringLiteral("Pi"), QStringLiteral("Pressione parziale interna"));
    RigaLegenda(stampa, QStringLiteral("Pe"), QStringLiteral("Pressione parziale esterna"));
    d.Carattere.grassetto = true;
}

} // namespace caldavia
