#pragma once
// The plan control's surface events handed to the plan commands.

namespace caldavia {

class ComandiPiano;
class DrawkelWidget;

// MouseDown, MouseUp, MouseMove and DblClick of the control (drawing units)
// to the engine's Drawkel1_ handlers, for as long as the control lives; a
// release's point moved by the snap goes back to the control.
void CollegaComandiPiano(DrawkelWidget& vista, ComandiPiano& motore);

} // namespace caldavia
