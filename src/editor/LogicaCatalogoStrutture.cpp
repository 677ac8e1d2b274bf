#include "editor/LogicaCatalogoStrutture.h"

namespace caldavia {

LogicaCatalogoStrutture::LogicaCatalogoStrutture(LogicaProgetto& logica) : ParteProgetto(logica) {}

} // namespace caldavia
