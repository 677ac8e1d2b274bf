#pragma once

namespace caldavia {

// Plugs every subsystem's services into the program: the calculation
// engine's start-up tables, the archive database, the project commands, the
// calculation's archive look-ups and the project's plan. The window layer
// adds its dialogs afterwards.
void RegistraServizi();

} // namespace caldavia
