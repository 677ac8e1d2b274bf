#pragma once
// The program's instances an archive window's logic is handed, as app/ui
// hands them, for the tests that drive a window on them.
#include "archives/FinestraArchivio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

namespace caldavia::prova {

// The open archive windows of the tests' windows made on the program's
// instances (never destroyed: a window may go at exit).
inline ArchiviAperti& ArchiviApertiDiProva()
{
    static ArchiviAperti* aperti = new ArchiviAperti;
    return *aperti;
}

inline ContestoArchivio ContestoArchivioDelProgramma()
{
    return {Stato(), Comandi(), sbStatusBar(), Finestre(), ArchiviApertiDiProva()};
}

} // namespace caldavia::prova
