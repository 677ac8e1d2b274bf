#include "calc/AvvioCalcolo.h"

#include "calc/Calcolo.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/IndiciPrestazione.h"
#include "calc/Ombreggiamento.h"
#include "calc/TabelleLegge.h"
#include "core/Avvio.h"
#include "projectfile/ScritturaRisultati.h"

namespace caldavia {

void RegistraServiziCalcolo()
{
    ServiziAvvio& s = Servizi();
    s.ImpostaClassiEnergetiche = ImpostaClassiEnergetiche;
    s.ImpostaLimitiTrasmittanza = ImpostaLimitiTrasmittanza;
    s.ImpostaLimitiEPi = ImpostaLimitiEPi;
    s.ImpostaTabellaPressioneSaturazione = ImpostaTabellaPressioneSaturazione;
    s.InizializzaFattoriOmbreggiamentoA = InizializzaFattoriOmbreggiamentoA;
    s.InizializzaFattoriOmbreggiamentoB = InizializzaFattoriOmbreggiamentoB;
    s.InizializzaFattoriOmbreggiamentoC = InizializzaFattoriOmbreggiamentoC;

    ServiziMotoreCalcolo& c = ServiziCalcolo();
    c.calcola_indici_prestazione = calcola_indici_prestazione;
    c.calcola_solare_termico = calcola_solare_termico;
    c.calcola_fotovoltaico = calcola_fotovoltaico;

    // The project-file writer runs the calculation before its results sections.
    ServiziScritturaRisultati = {esegui_calcoli, classe_prestazione_riscaldamento, classe_prestazione_acs,
                                 classe_prestazione_globale};
}

} // namespace caldavia
