#pragma once
#include <QStringList>

namespace caldavia {

struct ContestoApertura;
struct ContestoEsportazione;
struct ParametriArchivio;

// caldavia-dump export cened|sace|sicee|sicilia FILE OUT: opens the archive
// the parameters name (those of the settings) and the project FILE, then
// writes the regional file OUT as the command does (recalculation included). Prints {"export", "file",
// "notice"} as JSON; on a refusal prints the export's message on standard
// error and returns non-zero. The project opens into the context's document,
// the opening handed `apertura`.
int DumpEsportazione(const ContestoEsportazione& contesto, const ContestoApertura& apertura,
                     const ParametriArchivio& archivio, const QStringList& argomenti);

// Opens the archive the parameters name, without messages; without one the
// exports go on without its look-ups. (Apart from DumpEsportazione: the
// archive's and the project opening's outcomes share a name.)
void ApriArchivioDump(const ParametriArchivio& parametri);

} // namespace caldavia
