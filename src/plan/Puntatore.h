#pragma once
// Pointer tracking on the plan: the position of the pointer for status panel
// 2 and, while a plan command waits for its next point, the distance from its
// last point with the rubber band to draw.
#include "plan/Piano.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace caldavia {

// What the tracking reads of the plan-command state; it never changes it.
struct StatoComandiTraccia {
    bool ComandoZoomFinestraFine = false;
    bool ComandoLimitiFine = false;
    bool ComandoNordSudFine = false;
    bool ComandoPanFine = false;
    bool ComandoStrutturaOpacaFine = false;
    bool ComandoStrutturaVetrataFine = false;
    bool ComandoScalaDuePuntiFine = false;
    bool ComandoInfoDistanzaFine = false;
    bool ComandoPolilinea = false;
    bool ComandoInfoArea = false;
    // The first point of a two-point command.
    float PuntoInizialeX = 0;
    float PuntoInizialeY = 0;
    // The picked points, the first at [0]; only the first NumeroPunti count.
    std::span<const float> PuntiX;
    std::span<const float> PuntiY;
    int32_t NumeroPunti = 0;
    float AltezzaElemento = 0;
};

// One drawing on the plan's surface, to be made in order on the plan control.
struct DisegnoTraccia {
    enum class Tipo { RubberBox, RubberLine, Linea };
    Tipo tipo;
    double X1, Y1, X2, Y2;
    int32_t Color = 0; // of a Linea (DrawLine)
};

struct EsitoTraccia {
    QString testo; // the whole text of status panel 2
    std::vector<DisegnoTraccia> disegni;
};

// The text of a plan coordinate in fractional units: the number rounded down
// to a whole one, written as the locale writes a number plainly.
QString formatta_frac(float numero);

// The pointer moved to (X, Y), in drawing units. Numbers are written with the
// plan's FmtCoords for LUNITS 1 and 2, by formatta_frac for LUNITS 5; with
// any other units the text is empty while the rubber bands are still drawn.
EsitoTraccia TracciaPuntatore(const PianoProgetto& piano, const StatoComandiTraccia& stato, float X, float Y);

} // namespace caldavia
