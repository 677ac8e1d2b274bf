#include "editor/LogicaPianta.h"

namespace caldavia {

LogicaPianta::LogicaPianta(LogicaProgetto& logica) : ParteProgetto(logica) {}

} // namespace caldavia
