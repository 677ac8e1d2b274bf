/*
 * Builds the zones and rooms page by handing the coordinator to ParteProgetto.
 */
#include "editor/LogicaZoneLocali.h"

namespace caldavia {

LogicaZoneLocali::LogicaZoneLocali(LogicaProgetto& logica) : ParteProgetto(logica) {}

} // namespace caldavia
