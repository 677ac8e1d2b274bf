#include "plan/ComandiPiano.h"

namespace caldavia {

void RimuoviEntitaPiano(ModelloProgetto&, Drawkel&, int32_t) {}
void ScollegaPiano(ModelloProgetto&) {}
void ComandiPiano::CancellaEntita(int32_t) {}

} // namespace caldavia
