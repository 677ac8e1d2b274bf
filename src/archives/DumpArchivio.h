#pragma once
#include <QStringList>

namespace caldavia {

class BarraStato;

// caldavia-dump archive DBFILE [--export TABLE OUT.xml] [--import FILE.xml]:
// opens or creates the archive (a file, or a connection string), runs the
// schema, imports and exports in the order given (their progress in barra),
// and prints the tables, columns and row counts as JSON. args are the words
// after "archive".
// Returns the exit code: 0, 1 for a failure (its message on standard error),
// 2 for a wrong command line.
int DumpArchivio(BarraStato& barra, const QStringList& args);

} // namespace caldavia
