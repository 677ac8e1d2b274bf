#include "core/DocumentoProgetto.h"

namespace caldavia {

DocumentoProgetto::DocumentoProgetto()
    : progetto_(std::make_unique<Progetto>()), avvisi_(std::make_unique<AvvisiProgetto>())
{
}

DocumentoProgetto::~DocumentoProgetto() = default;

DocumentoProgetto& DocumentoCorrente()
{
    static DocumentoProgetto* documento = new DocumentoProgetto;
    return *documento;
}

} // namespace caldavia
