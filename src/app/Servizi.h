#pragma once

namespace caldavia {

// Plugs every subsystem's services into the program: the calculation
// engine's start-up tables, the archive database, the project commands
// (window dialogs only with conDialoghi) and the calculation's archive
// look-ups.
void RegistraServizi(bool conDialoghi);

} // namespace caldavia
