#pragma once
// The line-type dialog of the layer dialog, shown modally over its parent.
#include "plan/SceltaLivelli.h"

#include <QString>

class QWidget;

namespace caldavia {

// Shows the dialog until it closes; its answer: the line type chosen, ""
// when cancelled or when none is chosen.
QString MostraLineTypeSelection(SceltaTipoLinea& dialogo, QWidget* genitore);

} // namespace caldavia
