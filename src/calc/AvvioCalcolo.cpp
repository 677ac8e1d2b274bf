#include "calc/AvvioCalcolo.h"

#include "calc/FunzioniNumeriche.h"
#include "calc/Ombreggiamento.h"
#include "calc/TabelleLegge.h"
#include "core/Avvio.h"

namespace caldavia {

void RegistraServiziCalcolo(ServiziAvvio& avvio)
{
    avvio.ImpostaClassiEnergetiche = [](ImpostazioniUtente& i, Progetto& p) { ImpostaClassiEnergetiche(i, p); };
    avvio.ImpostaLimitiTrasmittanza = [](ImpostazioniUtente& i) { ImpostaLimitiTrasmittanza(i); };
    avvio.ImpostaLimitiEPi = [](ImpostazioniUtente& i) { ImpostaLimitiEPi(i); };
}

} // namespace caldavia
