#include "core/Anteprima.h"

namespace caldavia {

namespace {
AnteprimaStampa* anteprimaAttuale = nullptr;
}

AnteprimaStampa* Anteprima() { return anteprimaAttuale; }

void ImpostaAnteprima(AnteprimaStampa* anteprima) { anteprimaAttuale = anteprima; }

} // namespace caldavia
