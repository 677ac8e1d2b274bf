#pragma once
// The project editor plugged into the main window: its factory for the
// frame (Tag "Progetto"), the services the project commands ask of it, and
// the main window's pop-up menus it opens, and the archive searches of its
// commands (the input box in search mode and the record picker).

namespace caldavia {

void RegistraEditorProgetto();
void InstallaPorteArchivio();

} // namespace caldavia
