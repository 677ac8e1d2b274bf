#include "core/DocumentoProgetto.h"

#include <QtGlobal>

namespace caldavia {

DocumentoProgetto::DocumentoProgetto()
    : progetto_(std::make_unique<Progetto>()), avvisi_(std::make_unique<AvvisiProgetto>())
{
}

DocumentoProgetto::~DocumentoProgetto() = default;

DocumentoProgetto*& DocumentoInstallato()
{
    static DocumentoProgetto* documento = nullptr;
    return documento;
}

namespace {
DocumentoProgetto& documentoInstallato()
{
    DocumentoProgetto* documento = DocumentoInstallato();
    if (!documento)
        qFatal("No program document is installed");
    return *documento;
}
} // namespace

DocumentoProgetto& DocumentoCorrente() { return documentoInstallato(); }

Progetto& ProgettoCorrente() { return documentoInstallato().Aperto(); }

AvvisiProgetto& AvvisiDelProgetto() { return documentoInstallato().Avvisi(); }

} // namespace caldavia
