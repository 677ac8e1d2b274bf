// libFuzzer target of the DXF reader and the drawing control: any bytes read
// as a DXF file must end in a refusal or a drawing, never in a crash, a hang
// or a leak; a drawing read is then drawn by the control (in the window its
// header gives and at its extents, with the grid, axes, limits and base
// point), picked at, and read again over. Built apart from the tests, with
// clang and AddressSanitizer, by run.sh beside this file.
#include "drawing/vista/DrawkelControllo.h"
#include "drawing/dxf/DxfLettura.h"
#include "platform/Colori.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The texts need the fonts of a GUI application, without a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    caldavia::Drawkel disegno;
    disegno.NewDrawing();
    disegno.BackColor = caldavia::RGBColore(255, 255, 255);
    disegno.ForeColor = caldavia::RGBColore(0, 0, 0);
    caldavia::DrawkelControllo controllo(disegno);
    controllo.InitProperties();
    controllo.ImpostaDimensione(QSize(160, 120));
    controllo.ShowGrid = controllo.ShowAxes = controllo.ShowLimits = controllo.ShowBasePoint = true;
    if (caldavia::ReadDXFBytes(disegno, bytes).ok) {
        const double x0 = disegno.MinX, y0 = disegno.MinY, x1 = disegno.MaxX, y1 = disegno.MaxY;
        controllo.DopoLettura();
        disegno.GetEntity((x0 + x1) / 2, (y0 + y1) / 2);
        controllo.ZoomExtents();
        disegno.GetEntity(disegno.MinX, disegno.MinY);
    }
    // A second read over the first exercises the replacement of a model.
    caldavia::ReadDXFBytes(disegno, QByteArray(bytes.constData(), bytes.size() / 2));
    return 0;
}
