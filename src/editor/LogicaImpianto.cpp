/*
 * Builds the heating pages' part, passing the coordinator to ParteProgetto.
 */
#include "editor/LogicaImpianto.h"

namespace caldavia {

LogicaImpianto::LogicaImpianto(LogicaProgetto& logica) : ParteProgetto(logica) {}

} // namespace caldavia
