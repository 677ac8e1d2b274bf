#pragma once
// The charts window as the chart printout takes it from the frame.
#include "reports/StampaGrafici.h"

namespace caldavia {

// The charts window of the frame: when it is not loaded it is made, left
// hidden, and activated once (the calculation and this edition's charts);
// a loaded window is taken as it is. Empty when the frame has none.
GraficiStampa GraficiPerStampa();

// The printout's loader is the frame's window from now on.
void RegistraGraficiPerStampa();

} // namespace caldavia
