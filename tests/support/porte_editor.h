#pragma once
// The project window's ports as a test hands them: dialogs, services and
// archive ports of the test's own, with the program's clipboard, hatch list,
// archive notices and engine's look-ups; and the window's logic made on a document with the
// program's state, settings, command registry, status bar and windows'
// services and those ports.
#include "archives/Retini.h"
#include "calc/Calcolo.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "editor/LogicaProgetto.h"
#include "editor/PorteEditor.h"

#include <memory>

namespace caldavia::prova {

struct PorteEditorProva {
    DialoghiEditor dialoghi_;
    ServiziEditor servizi_;
    PorteArchivioEditor porteArchivio_;
    PorteProgetto Porte()
    {
        return {dialoghi_, servizi_, porteArchivio_, Appunti(), ImageListRetini(), AvvisiDegliArchivi(),
                ServiziCalcolo()};
    }
};

inline std::unique_ptr<LogicaProgetto> NuovaLogica(DocumentoProgetto& documento, PorteEditorProva& porte)
{
    return std::make_unique<LogicaProgetto>(documento, Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre(),
                                            porte.Porte());
}

} // namespace caldavia::prova
