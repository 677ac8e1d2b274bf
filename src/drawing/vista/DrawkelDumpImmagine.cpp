// caldavia-dump dxf FILE --png OUT: the drawing that reading FILE fills,
// drawn by the drawing control at its extents (centred, with a margin),
// saved as a PNG picture.
#include "drawing/vista/DrawkelControllo.h"
#include "drawing/dxf/DxfLettura.h"
#include "platform/Colori.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace caldavia {

// Returns 0 once the picture is saved and its JSON report is on stdout, and 1 when the read or the
// save fails. A failure writes one message to stderr and no JSON, so stdout holds either a whole
// report or nothing.
int DumpDxfPng(const QString& path, const QString& out, QSize dimensione)
{
    Drawkel disegno;
    disegno.NewDrawing();
    disegno.BackColor = RGBColore(255, 255, 255);
    disegno.ForeColor = RGBColore(0, 0, 0);
    DrawkelControllo controllo(disegno);
    controllo.InitProperties();
    controllo.SetBorderStyle(0);
    controllo.ImpostaDimensione(dimensione);
    QJsonArray errori;
    // Connected before ReadDXF so that errors the control signals from here on reach the report.
    // Code 0 is dropped. The collected errors do not change the return value.
    QObject::connect(&controllo, &DrawkelControllo::Error, [&errori](int16_t& codice, QString& testo) {
        if (codice != 0)
            errori.append(QJsonObject{{QStringLiteral("code"), codice}, {QStringLiteral("text"), testo}});
    });
    const DxfEsito esito = ReadDXF(disegno, path);
    if (!esito.ok) {
        std::fprintf(stderr, "%s\n", MessaggioLetturaDxf(esito, path).toLocal8Bit().constData());
        return 1;
    }
    controllo.DopoLettura();
    controllo.ZoomExtents();
    // The picture frames the whole drawing, centred, a fiftieth of its
    // larger side clear of the picture's edges.
    const double w = controllo.MaxX() - controllo.MinX(), h = controllo.MaxY() - controllo.MinY();
    // A drawing without extent, such as a single point, has no larger side to take a margin from,
    // so it keeps the view ZoomExtents set.
    if (w > 0 || h > 0) {
        const double margine = std::max(w, h) / 50;
        double larghezza = w + 2 * margine, altezza = h + 2 * margine;
        const double proporzione = double(dimensione.width()) / double(dimensione.height());
        // The shorter side is widened to the picture's proportions, so nothing is cut off. A 100
        // by 50 drawing in a 400 by 400 picture gets a margin of 2, making 104 by 54, and the
        // height then grows to 104.
        if (altezza * proporzione > larghezza)
            larghezza = altezza * proporzione;
        else
            altezza = larghezza / proporzione;
        const double cx = (controllo.MinX() + controllo.MaxX()) / 2, cy = (controllo.MinY() + controllo.MaxY()) / 2;
        controllo.ZoomWindow(cx - larghezza / 2, cy - altezza / 2, cx + larghezza / 2, cy + altezza / 2);
    }
    controllo.Regen();
    if (!controllo.Immagine().save(out, "PNG")) {
        std::fprintf(stderr, "Errore nella scrittura del file %s.\n", out.toLocal8Bit().constData());
        return 1;
    }
    const QJsonObject json{{QStringLiteral("file"), out},
                           {QStringLiteral("width"), controllo.Immagine().width()},
                           {QStringLiteral("height"), controllo.Immagine().height()},
                           {QStringLiteral("entities"), disegno.Entities.Count()},
                           {QStringLiteral("errors"), errori}};
    const QByteArray testo = QJsonDocument(json).toJson(QJsonDocument::Indented);
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}

} // namespace caldavia
