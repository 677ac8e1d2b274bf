// caldavia-dump dxf FILE --png OUT: the drawing that reading FILE fills,
// drawn by the drawing control at its extents, saved as a PNG picture.
#include "drawing/DrawkelControllo.h"
#include "drawing/DxfLettura.h"
#include "platform/Colori.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace caldavia {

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
