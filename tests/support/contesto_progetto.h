#pragma once
// The program's instances the project-file commands, their opening and their
// save are handed, as app/ hands them, for the tests that open and save on
// them.
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"

namespace caldavia::prova {

inline ContestoComandiProgetto ComandiProgettoDelProgramma()
{
    return {Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(), ServiziCalcolo()};
}

inline ContestoApertura AperturaDelProgramma() { return ComandiProgettoDelProgramma().Apertura(); }

inline ContestoSalvataggio SalvataggioDelProgramma() { return ComandiProgettoDelProgramma().Salvataggio(); }

} // namespace caldavia::prova
