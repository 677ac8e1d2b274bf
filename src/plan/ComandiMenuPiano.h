#pragma once
// The main window's Disegno menu on the plan commands of the project
// window: the engine the open project window registers, and the dispatch of
// the menu's entries (and of the drawing buttons, which name them) to it.
#include <QString>

namespace caldavia {

class ComandiPiano;

// The project window's engine while it lives; nullptr when it goes.
void RegistraMotorePiano(ComandiPiano* motore);
ComandiPiano* MotorePiano();

// Runs the Disegno entry of that name on the registered engine: the arming
// commands, the "Tipo snap" items and the immediate commands. False for
// any other name, or when no engine is registered.
bool EseguiComandoPiano(const QString& nome);

// Every entry EseguiComandoPiano runs marked available; "&Piani..." and
// "&Plot..." only once their window is there (the registered engine's
// PorteMenu).
void RegistraComandiPiano();

} // namespace caldavia
