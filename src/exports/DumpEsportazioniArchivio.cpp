/*
 * Opens the archive for the dump, leaving the outcome unread.
 */
#include "archives/Archivio.h"
#include "exports/DumpEsportazioni.h"

namespace caldavia {

void ApriArchivioDump(const ParametriArchivio& parametri) { ApriConnessioneArchivio(parametri); }

} // namespace caldavia
