#pragma once
// The main window's Disegno menu on the plan commands of the project
// window: the engine the open project window registers, and the dispatch of
// the menu's entries (and of the drawing buttons, which name them) to it.
#include <QString>

namespace caldavia {

class ComandiPiano;
class RegistroComandi;

// The project window's engine while it lives; nullptr when it goes.
void RegistraMotorePiano(ComandiPiano* motore);
ComandiPiano* MotorePiano();

// Registers in the registry given (origin "piano") the handlers of the
// Disegno entries, of the drawing buttons' entries, of the Planimetria
// openings and exports and of the "Tipo snap" and "&Viste" items: each runs
// on the engine registered when it runs, and does nothing without one.
// "&Piani..." and "&Plot..." get theirs only once their window is there (the
// registered engine's PorteMenu). The registry is remembered for
// AggiornaComandiPiano; a second call replaces the first.
void RegistraComandiPiano(RegistroComandi& comandi);
// The registration again on the registry last given (nothing before the
// first): after the project window set up its engine's windows.
void AggiornaComandiPiano();

} // namespace caldavia
