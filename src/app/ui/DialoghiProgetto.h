#pragma once
// The project file dialogs of the main window (open, save as, export for
// Quirela Professional) as Qt file dialogs, and the one registration that
// ties the File menu's project commands to the program.
#include "projectfile/ComandiProgetto.h"

#include <QString>

namespace caldavia {

// The extension a filter such as "File XML (*.xml)" gives a typed name
// ("xml"); "" for a filter of several patterns or of "*.*".
QString EstensioneDelFiltro(const QString& filtro);

// Shows the file dialog a command asks for: title, filters with the selected
// one, proposed name (none for a bare pattern such as "*.fvn"), default
// extension following the filter in use, initial folder; in save mode it
// asks before overwriting a file. Nothing when the user cancels.
std::optional<SceltaDialogoFile> DialogoFileQt(const RichiestaDialogoFile& richiesta);

// Installs the Qt dialogs and registers the project commands
// (RegistraComandiProgetto): after it, Servizi().SalvaProgetto,
// Servizi().SalvaProgettoConNome and Servizi().CaricaProgetto are set, and
// the File menu's project commands have their handlers in Comandi().
void RegistraServiziProgetto();

} // namespace caldavia
