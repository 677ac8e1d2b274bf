#include "calc/AvvioCalcolo.h"

#include "calc/FunzioniNumeriche.h"
#include "calc/Ombreggiamento.h"
#include "calc/TabelleLegge.h"
#include "core/Avvio.h"

namespace caldavia {

void RegistraServiziCalcolo()
{
    ServiziAvvio& s = Servizi();
    s.ImpostaClassiEnergetiche = [](ImpostazioniUtente& i, Progetto& p) { ImpostaClassiEnergetiche(i, p); };
    s.ImpostaLimitiTrasmittanza = [](ImpostazioniUtente& i) { ImpostaLimitiTrasmittanza(i); };
    s.ImpostaLimitiEPi = [](ImpostazioniUtente& i) { ImpostaLimitiEPi(i); };
}

} // namespace caldavia
