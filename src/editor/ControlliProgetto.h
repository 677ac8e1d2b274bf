#pragma once
// The controls of the project window, by the names its logic and its pages
// give them: the one list a name must be in to be used.
#include "platform/NomiControlli.h"

namespace caldavia {

const NomiControlli& NomiControlliProgetto();

} // namespace caldavia
