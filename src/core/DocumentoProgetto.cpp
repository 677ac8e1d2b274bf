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

void AnnunciaRisultatiCalcolati(const Progetto& p)
{
    DocumentoProgetto& documento = DocumentoCorrente();
    if (&p == &documento.Aperto())
        emit documento.Avvisi().risultatiCalcolati();
}

} // namespace caldavia
