#pragma once
// The program as it starts, for a test: a new project, the settings at their
// defaults, the application state at its start values, every command as in a
// new window, the separators of the C locale. One call at the start of a test
// (or of its fixture) is all a test needs. The window services are replaced
// only through a GuardiaValore, which puts back what was there.
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

namespace caldavia::prova {

inline void AmbienteNuovo()
{
    AzzeraStato();
    InizializzaVariabili();
    InizializzaDatiApplicazione();
    RipristinaImpostazioniPredefinite();
    Separatori() = SeparatoriNumerici{};
    Comandi().Ripristina();
    DocumentoCorrente().Selezioni = SelezioniProgetto{};
    NuovoProgettoSenzaAvviso(DocumentoCorrente());
    ProgettoCorrente().ProgettoModificato = false;
}

} // namespace caldavia::prova
