/*
 * Builds the building pages' part around the coordinator it receives.
 */
#include "editor/LogicaEdificio.h"

namespace caldavia {

LogicaEdificio::LogicaEdificio(LogicaProgetto& logica) : ParteProgetto(logica) {}

} // namespace caldavia
