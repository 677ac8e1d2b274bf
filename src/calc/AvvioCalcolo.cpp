#include "calc/AvvioCalcolo.h"

#include "calc/FunzioniNumeriche.h"
#include "calc/Ombreggiamento.h"
#include "calc/TabelleLegge.h"
#include "core/Avvio.h"

namespace caldavia {

void RegistraServiziCalcolo()
{
    ServiziAvvio& s = Servizi();
    s.ImpostaClassiEnergetiche = [] { ImpostaClassiEnergetiche(); };
    s.ImpostaLimitiTrasmittanza = [] { ImpostaLimitiTrasmittanza(); };
    s.ImpostaLimitiEPi = [] { ImpostaLimitiEPi(); };
}

} // namespace caldavia
