#pragma once
// The project's plan: the drawing of the project window's plan control with
// the coordinate format and the North-South line, and the empty plan that
// carries the user's drawing and plot options.
#include "drawing/Drawkel.h"

#include <QString>
#include <array>

namespace caldavia {

// What the plan needs of the view that shows its drawing; the plan's widget
// registers itself.
class VistaPiano {
public:
    virtual ~VistaPiano() = default;
    virtual void Clear() = 0;      // clears the display
    virtual void ZoomLimits() = 0; // shows the drawing limits
    virtual void Regen() = 0;      // redraws the drawing
};

struct PianoProgetto {
    Drawkel Drawkel1;
    VistaPiano* Vista = nullptr;
    // Mask of plan coordinates and distances; empty until first set (the
    // general number form).
    QString FmtCoords;
    // The North-South line X1, Y1, X2, Y2; all 0 when there is none.
    std::array<double, 4> LineaNordSud{};
};

// Resets the plan to an empty drawing with the user's drawing and plot
// options, decimal units with two decimals and the limits 0, 0 to 20, 20.
void NuovoDisegno(PianoProgetto& piano);

// FmtCoords from the drawing's LUNITS and LUPREC: scientific "0.00E+00",
// decimal "###,###,###,###,##0.00" (as many decimals as LUPREC); other units
// leave it as it is.
void ImpostaFormatoCoordinate(PianoProgetto& piano);

} // namespace caldavia
