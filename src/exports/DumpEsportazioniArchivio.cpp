#include "archives/Archivio.h"
#include "exports/DumpEsportazioni.h"

namespace caldavia {

void ApriArchivioDump() { ApriConnessioneArchivio(ParametriDaImpostazioni()); }

} // namespace caldavia
