#include "plan/Snap.h"

namespace caldavia {

void calcola_punto_snap(Drawkel&, int32_t, float&, float&) {}

} // namespace caldavia
