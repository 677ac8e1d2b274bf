/*
 * Reaches the open project through the current document on each call, keeping no copy.
 */
#include "core/Progetto.h"

#include "core/DocumentoProgetto.h"

namespace caldavia {

Progetto& ProgettoCorrente() { return DocumentoCorrente().Aperto(); }

} // namespace caldavia
