#pragma once
// `caldavia-dump project FILE`: the model that opening FILE fills, as JSON.
#include <QJsonObject>
#include <QString>

namespace caldavia {

class DocumentoProgetto;
struct ContestoApertura;
struct RisultatoLettura;

// The document's model as ModelloInJson gives it, plus "Lettura" (the values
// kept for the opener: program and version of the file, the document's tree
// node, the warnings of the load, whether the pictures were lost to the
// repair of the file) and "DisegnoIncorporato" (whether a drawing is
// present, the size of its DXF text in characters and lines, its raster
// pictures by handle and size), these two from `letto`, what the reading of
// the file found.
QJsonObject ProgettoLettoInJson(const DocumentoProgetto& documento, const RisultatoLettura& letto);

// Opens the file into the document as the recent-files command does (the extension "qrl", in
// any letter case, reads it as a Quirela Professional project) and prints
// ProgettoLettoInJson on standard output. A refused or unreadable file gets
// the program's message on standard error. Returns the exit code: 0 opened,
// 1 refused, 2 unreadable. The opening is handed `contesto`, whose program
// state is made ready first when it is not (a dump run without the program's
// start-up).
int DumpProgetto(DocumentoProgetto& documento, const ContestoApertura& contesto, const QString& percorso);

} // namespace caldavia
