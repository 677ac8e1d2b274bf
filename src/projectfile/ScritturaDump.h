#pragma once
// `caldavia-dump project FILE --save OUT [--variant fvn|charts|xml|qrl]`:
// opens FILE as the program does, then saves it through the writer.
#include <QString>

namespace caldavia {

class DocumentoProgetto;
struct ContestoComandiProgetto;

// Opens `in` into the document ("qrl" files as Quirela Professional projects) and writes it to
// `out` in the variant: "fvn" (also for an empty variant) the ordinary
// project file, "charts" the file with charts, "xml" plain XML (written
// under the extension "xml"), "qrl" the export for Quirela Professional;
// the opening and the save are handed their part of `contesto`.
// Prints nothing on standard output; the program's messages go to standard
// error. Returns 0 when the file was written, 1 when `in` did not open, 2
// for an unknown variant, 3 when `out` could not be written.
int DumpSalvaProgetto(DocumentoProgetto& documento, const QString& in, const QString& out, const QString& variant,
                      const ContestoComandiProgetto& contesto);

} // namespace caldavia
