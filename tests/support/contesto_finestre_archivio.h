#pragma once
// The program's instances an archive window is handed, as app/ui hands them,
// for the widget tests.
#include "archives/ui/FinestraArchivioWidget.h"
#include "support/contesto_archivio.h"
#include "core/Appunti.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"

namespace caldavia::prova {

inline ContestoFinestraArchivio ContestoFinestraDelProgramma()
{
    return {ContestoArchivioDelProgramma(), AvvisiDegliArchivi(), Appunti(), Impostazioni(), DocumentoCorrente()};
}

} // namespace caldavia::prova
