#pragma once

namespace caldavia {

class ArchiviAperti;
class DocumentoProgetto;
struct ContestoComandiProgetto;

// The archive windows the program has open, which its windows enter while
// they are loaded and its printouts read.
ArchiviAperti& ArchiviApertiDelProgramma();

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

// The program without its windows, as caldavia-dump, caldavia-bench and the
// tests that print documents start it: the settings at the defaults of a
// first start, every service registered (RegistraServizi), and the tables
// the program's start-up fills for the calculation and the documents
// (energy classes, legal limits, heating periods, the shared state's start
// values). What one of them builds is then what the program builds.
void AvviaServiziSenzaFinestre();

} // namespace caldavia
