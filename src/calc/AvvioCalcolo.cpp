#include "calc/AvvioCalcolo.h"

#include "calc/FunzioniNumeriche.h"
#include "calc/TabelleLegge.h"
#include "core/Avvio.h"

namespace caldavia {

void RegistraServiziCalcolo()
{
    ServiziAvvio& s = Servizi();
    s.ImpostaClassiEnergetiche = ImpostaClassiEnergetiche;
    s.ImpostaLimitiTrasmittanza = ImpostaLimitiTrasmittanza;
    s.ImpostaLimitiEPi = ImpostaLimitiEPi;
    s.ImpostaTabellaPressioneSaturazione = ImpostaTabellaPressioneSaturazione;
}

} // namespace caldavia
