#pragma once
// The project document written into its file as the writer makes it: the
// text goes to the file a few megabytes at a time, so that a large drawing
// is never held whole in memory, and the file is renamed over the target
// when complete (a failure leaves the old file whole and gives its cause).
#include "projectfile/Scrittura.h"

#include <QString>

namespace caldavia {

class BarraStato;

// What SalvaProgettoXML writes, with the progress it shows after building
// (50, 75 % and the hourglass, before the last piece goes to the file).
bool ScriviDocumentoProgetto(BarraStato& barra, const QString& percorso, Progetto& p, OpzioniDocumento opzioni, QString* causa);

} // namespace caldavia
