#include "reports/TabelleComponenti.h"

namespace caldavia {

void StampaTabelleDM1993(const Progetto& p, const ImpostazioniUtente& impostazioni)
{
    (void)p;
    (void)impostazioni;
}

} // namespace caldavia
