#pragma once
// The hygrometric check of an opaque structure type ("VERIFICA
// IGROMETRICA"): the winter Glaser profile judged for interstitial and
// surface condensation, the winter condensate and its summer evaporation,
// as numbers and as the section of the thermal tables that prints them.
#include "calc/ProfiloGlaser.h"
#include "core/Impostazioni.h"
#include "core/ProgettoModello.h"
#include "reports/Stampa.h"

#include <array>

namespace caldavia {

struct VerificaIgrometrica {
    ProfiloGlaser inverno;          // the winter profile (settings 1 to 4)
    ProfiloGlaser estate;           // the summer one (5 to 8), only when there is condensation
    // Neither a verdict nor the surface sentence: no profile (R not above 0)
    // or a layer without vapour data.
    bool verdetto = false;
    // flag[i]: the outer face of layer i (point i + 1) condenses, i = 1..n-1.
    std::array<bool, 11> condensa{};
    bool condensa_interstiziale = false;
    // The smallest Ps - Pv over the points 2..n (0 for n = 1), when nothing condenses.
    float margine = 0;
    // The condensation plane: the outer face of layer piano (0: none).
    int piano = 0;
    float Psc = 0, Pc = 0, A = 0, B = 0;
    float E = 0, r = 0, t = 0, Pm = 0, g = 0;   // winter: excess, ratio, duration (s), mean pressure, kg/m²
    float ev = 0;                               // summer evaporation, kg/m²
    bool rievapora = false;                     // ev >= g
    // The inner surface: Ps[1] >= Pv[1], and that difference.
    bool superficie_asciutta = false;
    float margine_superficie = 0;
};

VerificaIgrometrica CalcolaVerificaIgrometrica(const StrutturaEdiliziaTipo& struttura,
                                               const ImpostazioniUtente& impostazioni);

// The section, at the current position of the report document.
void StampaVerificaIgrometrica(DocumentoStampa stampa, const StrutturaEdiliziaTipo& struttura,
                               const ImpostazioniUtente& impostazioni);

} // namespace caldavia
