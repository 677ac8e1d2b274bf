#pragma once
// The main window's commands below the widgets, one entry for the window's
// dispatcher: the archive, menu, toolbar, context-menu and Edit commands of
// the open project. A toolbar button that does what a menu entry does runs
// that entry's command.
#include <QString>

namespace caldavia {

class ComandiPiano;

// Runs the command of a menu entry, the opening of a menu, a toolbar button
// or a drop-down entry; false when the name is none of these commands (the
// window's own: Exit, the View ticks, the Window menu, About).
bool EseguiComandoPrincipale(const QString& nome);

// Marks available the commands this build can run; after the frame, the
// preview and the menu services are in place (and again when they change).
void RegistraComandiPrincipali();

// The plan commands of the open project window, which the Disegno menu and
// the drawing buttons run on: the frame registers the window's when it makes
// the window, and takes them back when they go (nullptr: no window).
void RegistraMotorePiano(ComandiPiano* motore);
ComandiPiano* MotorePiano();

} // namespace caldavia
