#pragma once
// The main window's Disegno menu on the plan commands of the project
// window: the dispatch of the menu's entries (and of the drawing buttons,
// which name them) to the engine the main window gives, the one of the open
// project window.
#include <QString>

namespace caldavia {

class ComandiPiano;
class RegistroComandi;

// Runs the Disegno entry of that name on the engine: the arming commands,
// the "Tipo snap" items and the immediate commands. False for any other
// name.
bool EseguiComandoPiano(ComandiPiano& motore, const QString& nome);

// Every entry EseguiComandoPiano runs marked available in the registry;
// "&Piani..." and "&Plot..." only once their window is there (the engine's
// PorteMenu; none without an engine).
void RegistraComandiPiano(RegistroComandi& comandi, const ComandiPiano* motore);

} // namespace caldavia
