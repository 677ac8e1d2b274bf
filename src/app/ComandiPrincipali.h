#pragma once
// The main window's commands below the widgets: the registration of every
// subsystem's handlers in the command registry, which then runs a command
// by name (RegistroComandi::Esegui). A toolbar button that does what a menu
// entry does runs that entry's handler.
#include <QString>

namespace caldavia {

class MenuPiano;
class RegistroComandi;

// Registers the handlers of the archive, menu, toolbar, context-menu and
// Edit commands this build can run, and the plan's through the Disegno menu
// given (on the same registry); after the frame, the preview and the menu
// services are in place (and again when they change: each subsystem
// replaces its own). The project commands register with the services
// (RegistraComandiProgetto), the main window's own with the window.
void RegistraComandiPrincipali(RegistroComandi& comandi, MenuPiano& piano);

// The Disegno menu of the program's command registry, made at the first
// call; the project window connects its plan engine to it while it lives.
MenuPiano& MenuPianoDelProgramma();

} // namespace caldavia
