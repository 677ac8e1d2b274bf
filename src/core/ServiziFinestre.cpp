#include "core/ServiziFinestre.h"

namespace caldavia {

ServiziFinestre& Finestre()
{
    static ServiziFinestre servizi;
    return servizi;
}

} // namespace caldavia
