#include "core/Progetto.h"

namespace caldavia {

Progetto& ProgettoCorrente()
{
    static const std::unique_ptr<Progetto> progetto = std::make_unique<Progetto>();
    return *progetto;
}

} // namespace caldavia
