#include "calc/ProfiloGlaser.h"

#include "calc/FunzioniNumeriche.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

// The vapour permeability of air, kg/(m s Pa).
constexpr double PermeabilitaAria = 187.52e-12;

float Arrotonda3(double valore) { return float(ArrotondaPari(valore, 3)); }

// s / (δ 10^-12) written as the vapour resistance factor times s over the
// permeability of air; 0 without a permeability above 0.
float ResistenzaVapore(const StratoCalcolo& s)
{
    if (!(s.permeabilita1 > 0))
        return 0;
    return float(double(s.spessore) * (187.52 / double(s.permeabilita1)) / PermeabilitaAria);
}

// The profile through the layers of positive thickness; the caller has made
// sure that R is above 0. The layers of oltre lie past the profile: their
// vapour resistance counts in the sum all the same.
ProfiloGlaser Profilo(std::span<const StratoCalcolo> righe, const DatiProfilo& d, const CondizioniProfilo& c,
                      bool vapore, std::span<const StratoCalcolo> oltre = {})
{
    ProfiloGlaser p;
    std::vector<const StratoCalcolo*> strato;
    for (size_t r = 0; r < righe.size(); ++r)
        if (righe[r].spessore > 0) {
            StratoProfilo s;
            s.numero = int(r + 1);
            s.spessore = righe[r].spessore;
            p.strati.push_back(s);
            strato.push_back(&righe[r]);
        }
    const int n = int(p.strati.size()) + 1;
    const size_t punti = size_t(n) + 3;
    p.n = n;
    p.x.assign(punti, 0);
    p.T.assign(punti, 0);
    p.yT.assign(punti, 0);

    // Temperatures: the drop across each resistance is its share of R. A
    // layer given by conductance takes 1/C even when it carries a
    // conductivity too; a layer with neither takes no step.
    const double r = d.resistenza_termica;
    const double salto = double(c.ti) - double(c.te);
    p.T[0] = c.ti;
    p.T[1] = float(double(c.ti) - salto * double(d.rsi) / r);
    for (int i = 1; i < n; ++i) {
        const StratoCalcolo& s = *strato[size_t(i - 1)];
        const double ti = p.T[size_t(i)];
        if (s.conduttanza != 0)
            p.T[size_t(i + 1)] = Arrotonda3(ti - salto * (1.0 / double(s.conduttanza)) / r);
        else if (s.conducibilita != 0)
            p.T[size_t(i + 1)] = Arrotonda3(ti - salto * (double(s.spessore) / double(s.conducibilita)) / r);
        else
            p.T[size_t(i + 1)] = p.T[size_t(i)];
    }
    p.T[size_t(n + 1)] = float(double(p.T[size_t(n)]) - salto * double(d.rse) / r);
    p.T[size_t(n + 2)] = c.te;
    if (p.T[size_t(n + 1)] < c.te)
        p.T[size_t(n + 1)] = c.te;

    // Places in the diagram.
    p.x[0] = 46;
    p.x[1] = 50;
    for (int i = 1; i < n; ++i) {
        StratoProfilo& s = p.strati[size_t(i - 1)];
        s.x = p.x[size_t(i)];
        s.larghezza = d.spessore_totale > 0 ? float(80.0 * double(s.spessore) / double(d.spessore_totale)) : 0;
        p.x[size_t(i + 1)] = s.x + s.larghezza;
    }
    p.x[size_t(n + 1)] = p.x[size_t(n)] + 4;
    p.x[size_t(n + 2)] = p.x[size_t(n)] + 10;
    const float kT = c.ti != c.te ? float(80.0 / std::fabs(salto)) : 0;
    for (size_t j = 0; j < punti; ++j)
        p.yT[j] = float(10.0 + double(kT) * double(float(p.T[j] - c.te)));
    if (!vapore)
        return p;

    // Vapour: the saturation pressure at each temperature, the partial
    // pressure falling across each layer in proportion to its share of the
    // vapour resistance; the surface films have none.
    p.Ps.assign(punti, 0);
    p.Pv.assign(punti, 0);
    p.yPs.assign(punti, 0);
    p.yPv.assign(punti, 0);
    for (size_t j = 0; j < punti; ++j)
        p.Ps[j] = pressione_saturazione(p.T[j]);
    double somma = 0;
    for (int i = 1; i < n; ++i) {
        StratoProfilo& s = p.strati[size_t(i - 1)];
        s.Rv = ResistenzaVapore(*strato[size_t(i - 1)]);
        somma += s.Rv;
        if (!(strato[size_t(i - 1)]->permeabilita1 > 0)) {
            p.DatiVaporeCompleti = false;
            p.avviso = TestoVaporeNonVisualizzabile;
        }
    }
    for (const StratoCalcolo& s : oltre)
        if (s.spessore > 0) {
            somma += ResistenzaVapore(s);
            if (!(s.permeabilita1 > 0)) {
                p.DatiVaporeCompleti = false;
                p.avviso = TestoVaporeNonVisualizzabile;
            }
        }
    p.SommaRv = float(somma);
    p.Pv[0] = float(double(c.umidita_interna) * p.Ps[0] / 100);
    p.Pv[size_t(n + 2)] = float(double(c.umidita_esterna) * p.Ps[size_t(n + 2)] / 100);
    p.Pv[1] = p.Pv[0];
    p.Pv[size_t(n + 1)] = p.Pv[size_t(n + 2)];
    if (p.SommaRv > 0) {
        const double caduta = double(p.Pv[0]) - double(p.Pv[size_t(n + 2)]);
        for (int j = 2; j <= n; ++j)
            p.Pv[size_t(j)] = float(double(p.Pv[size_t(j - 1)])
                                    - caduta * double(p.strati[size_t(j - 2)].Rv) / double(p.SommaRv));
    }
    p.Pmin = std::min(p.Pv[size_t(n + 1)], p.Ps[size_t(n + 1)]);
    p.Pmax = std::max(p.Pv[0], p.Ps[0]);
    const double kP = p.Pmax != p.Pmin ? 80.0 / std::fabs(double(p.Pmax) - double(p.Pmin)) : 0;
    for (size_t j = 0; j < punti; ++j) {
        p.yPs[j] = float(10.0 + kP * (double(p.Ps[j]) - double(p.Pmin)));
        p.yPv[j] = float(10.0 + kP * (double(p.Pv[j]) - double(p.Pmin)));
    }
    return p;
}

// The archive diagrams draw nothing for a structure without thickness and
// no profile without layer rows.
bool ProfiloDisegnabile(std::span<const StratoCalcolo> righe, const DatiProfilo& d)
{
    return d.spessore_totale > 0 && !righe.empty() && d.resistenza_termica > 0;
}

} // namespace

ProfiloTemperature CalcolaProfiloTemperature(std::span<const StratoCalcolo> righe, const DatiProfilo& d,
                                             float ti, float te)
{
    if (!ProfiloDisegnabile(righe, d))
        return {};
    CondizioniProfilo c;
    c.ti = ti;
    c.te = te;
    return Profilo(righe, d, c, false);
}

ProfiloGlaser CalcolaProfiloGlaser(std::span<const StratoCalcolo> righe, const DatiProfilo& d,
                                   const CondizioniProfilo& c)
{
    if (!ProfiloDisegnabile(righe, d))
        return {};
    return Profilo(righe, d, c, true);
}

ProfiloGlaser CalcolaProfiloGlaser(const StrutturaEdiliziaTipo& t, float ti, float te, float umidita_interna,
                                   float umidita_esterna)
{
    if (!(t.resistenza_termica > 0))
        return {};
    constexpr int SlotProfilo = 10;
    const std::vector<StratoCalcolo> strati = StratiStrutturaTipo(t, SlotProfilo);
    DatiProfilo d;
    d.resistenza_termica = t.resistenza_termica;
    d.rsi = t.adduttanza_interna > 0 ? 1 / t.adduttanza_interna : float(1 / 7.692);
    d.rse = t.adduttanza_esterna > 0 ? 1 / t.adduttanza_esterna : float(1.0 / 25);
    size_t profilo = 0;
    while (profilo < strati.size() && strati[profilo].spessore > 0)
        d.spessore_totale += strati[profilo++].spessore;
    const std::span<const StratoCalcolo> tutti(strati);
    ProfiloGlaser p = Profilo(tutti.first(profilo), d, {ti, te, umidita_interna, umidita_esterna}, true,
                              tutti.subspan(profilo));
    for (size_t i = 0; i < strati.size(); ++i)
        if (strati[i].spessore > 0)
            p.RvSlot[i + 1] = ResistenzaVapore(strati[i]);
    return p;
}

std::vector<QPointF> LineaProfilo(const ProfiloTemperature& p, const std::vector<float>& y)
{
    std::vector<QPointF> linea;
    if (p.n == 0 || y.size() != p.x.size())
        return linea;
    linea.emplace_back(XAriaInterna, y[0]);
    for (size_t j = 0; j < y.size(); ++j)
        linea.emplace_back(p.x[j], y[j]);
    return linea;
}

} // namespace caldavia
