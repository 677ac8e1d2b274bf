#pragma once
// The project editor plugged into the main window: its factory for the
// frame (Tag "Progetto"), the services the project commands ask of it, and
// the main window's pop-up menus it opens.

namespace caldavia {

void RegistraEditorProgetto();

} // namespace caldavia
