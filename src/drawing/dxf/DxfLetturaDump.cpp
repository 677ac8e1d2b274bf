// caldavia-dump dxf FILE: the drawing model that reading FILE fills, as JSON.
#include "drawing/modello/DrawkelJson.h"
#include "drawing/dxf/DxfLettura.h"

#include <QJsonDocument>

#include <cstdio>

namespace caldavia {

int DumpDxf(const QString& path)
{
    Drawkel disegno;
    // The reader reports its refusals through the result; the events of a
    // read that succeeds (an "Ok", an overflow) are not the output.
    const DxfEsito esito = ReadDXF(disegno, path);
    if (!esito.ok) {
        std::fprintf(stderr, "%s\n", MessaggioLetturaDxf(esito, path).toLocal8Bit().constData());
        return 1;
    }
    const QByteArray testo = QJsonDocument(DisegnoInJson(disegno)).toJson(QJsonDocument::Indented);
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}

} // namespace caldavia
