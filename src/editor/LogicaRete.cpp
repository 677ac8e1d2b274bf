/*
 * Builds the network page by handing the coordinator to ParteProgetto.
 */
#include "editor/LogicaRete.h"

namespace caldavia {

LogicaRete::LogicaRete(LogicaProgetto& logica) : ParteProgetto(logica) {}

} // namespace caldavia
