/*
 * Builds the page's part by handing the coordinator to ParteProgetto.
 */
#include "editor/LogicaDatiGenerali.h"

namespace caldavia {

LogicaDatiGenerali::LogicaDatiGenerali(LogicaProgetto& logica) : ParteProgetto(logica) {}

} // namespace caldavia
