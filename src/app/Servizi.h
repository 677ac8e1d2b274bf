#pragma once

namespace caldavia {

class DocumentoProgetto;
struct ContestoComandiProgetto;

// The program's document: made at the first call (and never destroyed: the
// listeners of its notices may outlive the application object), with the
// program's commands connected to its notices before anyone else
// (CollegaComandiAlDocumento), and installed as DocumentoCorrente() when no
// document is installed yet.
DocumentoProgetto& DocumentoDelProgramma();

// The program's instances as the project-file commands, their opening and
// their save are handed them: its settings, state, command registry, status
// bar, windows' services and the engine's archive look-ups.
ContestoComandiProgetto ContestoComandiDelProgramma();

// Plugs every subsystem's services into the program, on the program's
// document (DocumentoDelProgramma() made first): the calculation
// engine's start-up tables, the archive database, the project commands, the
// calculation's archive look-ups and the project's plan. The window layer
// adds its dialogs afterwards.
void RegistraServizi();

} // namespace caldavia
