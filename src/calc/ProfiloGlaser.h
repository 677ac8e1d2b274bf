#pragma once
// The steady temperature profile across an opaque structure and its Glaser
// vapour-pressure profile, as numbers: at each point of the profile the
// temperature, the saturation and the partial vapour pressure, and their
// places in the structure diagrams' frame (x from 0 to 200, the layers from
// 50 to 130; y from 0 to 100, the extreme values at 10 and 90).
//
// Points, by index j: 0 the inside air, 1 the inner surface, i + 1 the outer
// face of the i-th layer of the profile, n the outer surface of the last
// layer, n + 1 the outside air past the outer surface resistance, n + 2 the
// outside air. The layers of the profile are the rows of positive thickness,
// in order; a row without thickness anywhere in the stack is left out and the
// rows after it still count.
#include "calc/CalcoliStrutture.h"
#include "core/ProgettoModello.h"

#include <QPointF>
#include <QString>
#include <array>
#include <span>
#include <vector>

namespace caldavia {

// The winter design conditions of the condensation check.
struct CondizioniProfilo {
    float ti = 20;                // indoor temperature, °C
    float te = -5;                // outdoor temperature, °C
    float umidita_interna = 50;   // %
    float umidita_esterna = 90;   // %
};

// What the profile is computed from besides the layers.
struct DatiProfilo {
    float resistenza_termica = 0; // R, surface resistances included, m² K/W
    float rsi = 0;                // inner surface resistance
    float rse = 0;                // outer surface resistance
    float spessore_totale = 0;    // S, m: the layers fill x 50..130 in proportion
};

// A layer of the profile.
struct StratoProfilo {
    int numero = 0;               // the row's place in the stack, from 1 (rows without thickness keep theirs)
    float spessore = 0;
    float x = 0;                  // where it begins in the diagram
    float larghezza = 0;          // 80 × s / S
    float Rv = 0;                 // vapour resistance, m² s Pa/kg (0 without permeability)
};

struct ProfiloTemperature {
    int n = 0;                            // index of the outer surface; 0: no profile
    std::vector<StratoProfilo> strati;    // layers 1..n-1 of the profile: strati[i - 1] is layer i
    std::vector<float> x;                 // 0..n+2: 46, 50, the layer faces, x_n + 4, x_n + 10
    std::vector<float> T;                 // °C
    std::vector<float> yT;                // height of T: θe at 10, θi at 90 when θi > θe
};

struct ProfiloGlaser : ProfiloTemperature {
    std::vector<float> Ps;                // saturation pressure, Pa (whole numbers)
    std::vector<float> Pv;                // partial vapour pressure, Pa
    std::vector<float> yPs, yPv;          // their heights: Pmin at 10, Pmax at 90
    float SommaRv = 0;
    float Pmin = 0, Pmax = 0;
    bool DatiVaporeCompleti = true;       // false when a layer has no permeability above 0
    // A catalogue type's profile: the vapour resistance of each layer slot
    // 1..10 of positive thickness, those past the profile's layers too.
    std::array<float, 11> RvSlot{};
    QString avviso;                       // the diagram's message, or empty
};

// The inside-air line of the diagrams begins at this x; the outside-air line
// ends at x_{n+2}.
constexpr float XAriaInterna = 40;

// Shown in place of the vapour line when a layer has no permeability.
inline const QString TestoVaporeNonVisualizzabile =
    QStringLiteral("Diagramma delle pressioni di vapore non visualizzabile");

// The profiles of the structure archive's diagrams from the structure's layer
// rows. Nothing (n = 0) for a structure without thickness, without rows, or
// without a positive resistance R.
ProfiloTemperature CalcolaProfiloTemperature(std::span<const StratoCalcolo> righe, const DatiProfilo& d,
                                             float ti, float te);
ProfiloGlaser CalcolaProfiloGlaser(std::span<const StratoCalcolo> righe, const DatiProfilo& d,
                                   const CondizioniProfilo& c);

// The profile of a catalogue type of the project for the technical report:
// its layer slots 1 to 10, the surface resistances from its surface
// conductances (1/7.692 and 1/25 where a conductance is not above 0), its R.
// The layers of the profile are the slots before the first one without
// thickness (n is that slot, 11 when all ten are filled); filled slots after
// it still count in SommaRv and in DatiVaporeCompleti. A type without layers
// has a profile of n = 1; nothing (n = 0) when R is not above 0.
ProfiloGlaser CalcolaProfiloGlaser(const StrutturaEdiliziaTipo& t, float ti, float te, float umidita_interna,
                                   float umidita_esterna);

// The line of one of the profile's heights (yT, yPs or yPv) as the diagram
// draws it: from (40, y_0) to (46, y_0), then through every point.
std::vector<QPointF> LineaProfilo(const ProfiloTemperature& p, const std::vector<float>& y);

} // namespace caldavia
