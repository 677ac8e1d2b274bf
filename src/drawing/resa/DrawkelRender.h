#pragma once
// The entity renderer: one entity of the drawing model drawn on a device
// (DrawkelDestinazione) under a placement (offset, scale and rotation about a
// base point, composed with the placements of the blocks it lies in and with
// the entity's object coordinate system), then carried into device units by
// the device transform of the current output. Every entity type has its body: line-work, texts,
// polylines, block insertions and dimensions, pictures and splines.
//
// Blocks inside blocks are drawn with a stack of our own, as deep as they go;
// a block met again inside itself is not entered, one insertion at the top
// draws at most RenderBloccoMassimo block entities, and all the insertions of
// one renderer (one pass over the drawing) at most RenderPassataMassima.
#include "drawing/modello/Drawkel.h"
#include "drawing/resa/DrawkelDestinazione.h"
#include "drawing/modello/DrawkelOcs.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace caldavia {

// The device stage: device units of a drawing coordinate on the current output.
struct DrawkelDispositivo {
    double DeviceScaleX = 1;
    double DeviceScaleY = -1;
    double DeviceOffsetX = 0;
    double DeviceOffsetY = 0;
    double ToDeviceX(double x) const { return DeviceScaleX * x - DeviceOffsetX; }
    double ToDeviceY(double y) const { return DeviceScaleY * y - DeviceOffsetY; }
};

// Device units as whole numbers: to the nearest, halves to even, held within
// the 31-bit range.
inline int DispositivoIntero(double v)
{
    if (!(v > -1e9))
        return -1000000000;
    if (!(v < 1e9))
        return 1000000000;
    return int(std::nearbyint(v));
}

constexpr int64_t RenderBloccoMassimo = 2'000'000;
constexpr int64_t RenderPassataMassima = 4'000'000;
// The chords of one curve (a turn takes a thousand), the segments one body
// holds before it hands them to the device, the widest pen and the tallest
// characters (device units) that are drawn.
constexpr int RenderCordeMassime = 4096;
constexpr size_t RenderSegmentiInAttesa = 65536;
constexpr int RenderPennaMassima = 32767;
constexpr int RenderCarattereMassimo = 65536;

// The state of the control that the renderer reads and leaves.
struct DrawkelStatoRender {
    DrawkelDispositivo dispositivo;
    bool PreviewActive = false;
    bool PlotActive = false;
    int32_t PlotRendering = 0;
    double PlotTextAngle = 0;
    int16_t PlotPenWidth = 1;
    // The raster operation and colour of InvertEntity (0: the copy pen).
    int InvertDrawMode = 0;
    int32_t InvertForeColor = 0;
    // The foreground colour of the output (the printer's, the preview sheet's).
    int32_t ColorePrimoPiano = 0;
    // The face of a text without one (the control's font).
    QString FontName = QStringLiteral("Arial");
    // Set by the picture body.
    bool ImageDrawn = false;
    // The entities drawn at the top count their layers as on and thawed (a block shown alone).
    bool StratiForzati = false;
    // The layer of the top-level insertion being drawn.
    QString OutermostInsertLayer;
    // The width of the text box in force (the last text's, after a pass).
    double TextBoxWidth = 0;
    // How far apart the lines of the text box in force are, in text heights.
    double TextLineSpacing = 5.0 / 3;
};

class DrawkelRenderer {
public:
    DrawkelRenderer(Drawkel& disegno, DrawkelStatoRender& stato, DrawkelDestinazione& destinazione);

    // The Error event of the control (the picture and block bodies raise it).
    std::function<void(int16_t, const QString&)> Errore;

    void RenderEntity(const DrawkelEntity& e, double OffsetX, double OffsetY, double Rotation, double ScaleX,
                      double ScaleY, double BaseX, double BaseY, int32_t PenColor, int32_t PenStyle, bool InBlock,
                      int32_t PenWidth);

    // The one call through which a text reaches the device. The text comes
    // back expanded, y lowered by half the height for the vertical middle,
    // an empty face filled with the control's.
    void DrawTextString(QString& text, double& x, double& y, double height, QString& face, double angle,
                        int16_t horizontal, int16_t vertical, const double* x2, const double* y2, double oblique,
                        double middleWidthFactor, int underline, int16_t bold, double widthFactor);

    // The layer of an entity (null when the drawing lacks it), kept for the pass.
    const DrawkelLayer* StratoDi(const DrawkelEntity& e);

    int DevX(double x) const { return DispositivoIntero(stato_.dispositivo.ToDeviceX(x)); }
    int DevY(double y) const { return DispositivoIntero(stato_.dispositivo.ToDeviceY(y)); }

private:
    // The working points of one entity, in view coordinates.
    struct Punti {
        double x[4] = {}, y[4] = {};
    };
    struct Cornice;
    // Every body draws under M, the placement of the entity's own (world)
    // coordinates in view coordinates; G is M after the entity's object
    // coordinate system.
    void renderSemplice(const DrawkelEntity& e, const DrawkelAffine& M, int32_t col, int32_t stile, bool inBlock,
                        int32_t penWidth);
    bool preparaBlocco(const DrawkelEntity& e, const DrawkelAffine& M, int32_t stile, bool inBlock, int32_t penWidth,
                       Cornice& c);
    void disegnaBlocchi(const DrawkelEntity& e, const DrawkelAffine& M, int32_t stile, bool inBlock,
                        int32_t penWidth);
    bool visibile(const DrawkelEntity& e, const DrawkelLayer*& strato, bool inBlock);
    void modoDisegno();

    void lineaOPunto(const DrawkelEntity& e, const Punti& p, int32_t col);
    void arco(const DrawkelEntity& e, const DrawkelAffine& G, bool cerchio);
    void ellisse(const DrawkelEntity& e, const DrawkelAffine& G);
    void raggio(const DrawkelEntity& e, const Punti& p, bool retta);
    void quadrilatero(const DrawkelEntity& e, const Punti& p, int32_t col);
    void faccia(const DrawkelEntity& e, const Punti& p);
    void cornice(const Punti& p, const DrawkelAffine& G);
    void testo(const DrawkelEntity& e, const DrawkelAffine& G, const Punti& p, int32_t col, bool inBlock);
    void testoMultiplo(const DrawkelEntity& e, const DrawkelAffine& G, const Punti& p, int32_t col);
    void immagine(const DrawkelEntity& e, const Punti& p);
    void spline(const DrawkelEntity& e, const DrawkelAffine& G);
    void figuraLetta(const DrawkelEntity& e, const DrawkelAffine& G, int32_t col);
    void polilinea(const DrawkelEntity& e, const DrawkelAffine& G, int32_t col, int32_t stile);
    void errore(int16_t codice, const QString& testo);
    // The angle step of a curve of that radius in device units: the step of
    // the drawing, or a whole multiple of it where its chords would be
    // shorter than the device takes.
    double passoCurva(double raggioDispositivo) const;

    Drawkel& d_;
    DrawkelStatoRender& stato_;
    DrawkelDestinazione& t_;
    std::unordered_map<uint32_t, const DrawkelLayer*> strati_;
    QHash<QString, QImage> immagini_;
    std::vector<QLine> segmenti_;
    // The block entities this renderer may still draw.
    int64_t bloccoRestanti_ = RenderPassataMassima;
};

} // namespace caldavia
