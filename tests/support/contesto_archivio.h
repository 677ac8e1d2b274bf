#pragma once
// The program's instances an archive window's logic is handed, as app/ui
// hands them, for the tests that drive a window on them.
#include "archives/FinestraArchivio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

namespace caldavia::prova {

inline ContestoArchivio ContestoArchivioDelProgramma()
{
    return {Stato(), Comandi(), sbStatusBar(), Finestre()};
}

} // namespace caldavia::prova
