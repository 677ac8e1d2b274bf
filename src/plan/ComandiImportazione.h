#pragma once
// The Importa entries of the File and Disegno menus on the project window's
// plan: a DXF drawing (recognised into records) or a picture becomes the
// plan of the engine given (the open project window's), its dialogs the
// engine's and the windows' services, its settings, state, registry and
// status bar the engine's.
#include "plan/ImportaPiano.h"

#include <span>

namespace caldavia {

class ComandiPiano;

// The DXF import's ports on an engine: the open dialog "Importa File DXF" in
// the engine's settings' OpenDXFDir through the windows' file dialog, the
// engine's input box and its window's refresh.
PorteImportaPiano PorteImportazioneDXF(ComandiPiano& motore);

// "File &DXF...": the DXF import on the engine's plan.
void ImportaDXF(ComandiPiano& motore);
// "File &immagine...": the picture plan on the engine's plan.
void ImportaImmagine(ComandiPiano& motore);
// The project window's TrovaStrutture: the recognition on the engine's plan.
void TrovaStrutturePiano(ComandiPiano& motore);

struct VoceImportazione {
    const char* nome;
    void (*comando)(ComandiPiano&);
};
// mnuImportaDXF, mnuDisImportaDXF, mnuImportaImmagine, mnuDisImportaImmagine.
std::span<const VoceImportazione> VociImportazione();

} // namespace caldavia
