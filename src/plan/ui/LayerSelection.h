#pragma once
// The plan's layer dialog "Piani del disegno" on a window: the grid of the
// layers, "Ok" and "Annulla". A double click on a cell changes that layer's
// copy (the line type in its own dialog, the colour in the plan's palette);
// "Ok" writes the copies into the drawing.
#include "plan/Piano.h"

class QWidget;

namespace caldavia {

// Shows the dialog modally over genitore; true when it was closed with "Ok"
// (the caller then regenerates the plan).
bool MostraLayerSelection(PianoProgetto& piano, QWidget* genitore);

} // namespace caldavia
