// Plot and plot preview of the drawing control: the page set up for the plot
// options (mode, rotation, scale, margins, origin), the colours of the plot
// rendering, the pen-assignment file.
#include "drawing/vista/DrawkelControllo.h"

#include "drawing/resa/DrawkelMotore.h"
#include "drawing/vista/DrawkelStampa.h"
#include "platform/Colori.h"
#include "platform/TestoNumeri.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <array>
#include <cmath>

namespace caldavia {

namespace {

// The pen assignments of a plot, by colour number 1..255.
struct Penne {
    std::array<int32_t, 256> larghezza{};
    std::array<int16_t, 256> stile{};

    void leggi(const QString& file)
    {
        if (file.isEmpty())
            return;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString riga = in.readLine();
            const double colore = ArrotondaPari(LeggiNumeroIniziale(riga.left(3)), 0);
            if (!(colore >= 1 && colore <= 255))
                continue;
            const size_t c = size_t(colore);
            stile[c] = int16_t(ArrotondaPari(LeggiNumeroIniziale(riga.mid(4, 1)), 0));
            const double w = ArrotondaPari(LeggiNumeroIniziale(riga.right(5)), 0);
            larghezza[c] = std::isfinite(w) && std::abs(w) < 1e9 ? int32_t(w) : 0;
        }
    }
    // The pen of a pen number (0: none assigned): its style, and the width,
    // which a pen with a style of its own gives up.
    void penna(int32_t p, int32_t& st, int32_t& w)
    {
        st = 0, w = 0;
        if (p <= 0)
            return;
        if (stile[size_t(p)] != 0) {
            st = stile[size_t(p)];
            larghezza[size_t(p)] = 0;
        }
        w = larghezza[size_t(p)];
    }
};

// The pen number of an entity in the pen-assignment rendering: its colour,
// its layer's when it has none of its own (negative or 256), 7 for 0; none
// when still outside 1..255.
int32_t IndicePenna(const DrawkelEntity& e, const DrawkelLayer& l)
{
    int32_t p = e.Color();
    if (p < 0 || p == 256)
        p = l.Color();
    if (p == 0)
        p = 7;
    return p >= 1 && p <= 255 ? p : 0;
}

} // namespace

void DrawkelControllo::offsetPlot()
{
    if (d_.PlotScale == 0)
        d_.PlotScale = 1;
    plotOffsetX_ = plotOffsetY_ = 0;
    if (d_.PlotMode >= 0 && d_.PlotMode <= 2) {
        plotOffsetX_ = d_.PlotMarginLeft / d_.PlotScale;
        plotOffsetY_ = d_.PlotMarginTop / d_.PlotScale;
    }
    const DrawkelTransform v = vista();
    plotOffsetX_ /= v.ScaleX;
    plotOffsetY_ /= v.ScaleY;
}

bool DrawkelControllo::setupOutputDevice(DrawkelDestinazione& t, PortaStampante& s, DXFPlotFoglio* foglio)
{
    if (t.EStampante())
        d_.CurveStep = 2 * DrawkelPi / 1000;
    if (d_.PlotScale == 0)
        d_.PlotScale = 1;
    const double scala = d_.PlotScale;
    const int modo = d_.PlotMode;
    // The printer's printable part in the unit of modes 0..2.
    const double unita = modo == 0 ? 1 : modo == 1 ? 25.4 : 2.54;
    const QSize area = s.AreaStampabile(), fisico = s.FoglioFisico();
    const double larghezzaStampante = area.width() / s.Dpi() * unita;
    const double altezzaStampante = area.height() / s.Dpi() * unita;
    double L = 0, B = 0, R = 0, T = 0;
    if (modo >= 0 && modo <= 2) {
        L = PlotOriginX, B = PlotOriginY;
        R = larghezzaStampante / scala + PlotOriginX;
        T = altezzaStampante / scala + PlotOriginY;
    } else if (modo == 3) {
        DrawkelTransform v = vista();
        const DrawkelBox b = d_.ComputeDrawingExtents(v, DrawkelSpazio::Modello);
        L = b.MinX, B = b.MinY, R = b.MaxX, T = b.MaxY;
    } else if (modo == 4) {
        L = d_.MinX, B = d_.MinY, R = d_.MaxX, T = d_.MaxY;
    }
    const double dx = std::abs(R - L), dy = std::abs(T - B);
    const QSizeF pagina = s.PaginaTwips();
    const double PW = std::round(pagina.width()), PH = std::round(pagina.height());
    if (dx == 0 || dy == 0 || PW == 0 || PH == 0 || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    double sinistra, alto, sh, sw;
    if (modo >= 0 && modo <= 2) {
        sinistra = L, alto = T, sh = -(T - B), sw = R - L;
    } else {
        // The fit is anchored at the window's own lower-left corner: the
        // extents' in mode 3, so that the whole drawing shows.
        if (PW * dy / PH > dx) {
            sh = -dy, sw = PW * dy / PH, alto = B + dy;
        } else {
            sh = -dx * PH / PW, sw = dx, alto = B + PH * dx / PW;
        }
        sinistra = L;
    }
    double segno = -1;
    if (d_.PlotRotation == 2 || d_.PlotRotation == 3) {
        sh = -sh;
        sinistra += sw;
        alto = B;
        sw = -sw;
        stato_.PlotTextAngle = 180;
        segno = 1;
    } else {
        stato_.PlotTextAngle = 0;
    }
    const double scaleHeight = sh - std::abs(sh) / 200, scaleWidth = sw + std::abs(sw) / 200;
    DrawkelDispositivo& dev = stato_.dispositivo;
    if (foglio) {
        foglio->ScaleHeight = scaleHeight;
        foglio->ScaleWidth = scaleWidth;
        foglio->ScaleLeft = sinistra;
        foglio->ScaleTop = alto;
        dev.DeviceScaleX = foglio->Immagine().width() / scaleWidth;
        dev.DeviceScaleY = foglio->Immagine().height() / scaleHeight;
    } else {
        const double rx = fisico.width() > 0 ? double(area.width()) / fisico.width() : 0;
        const double ry = fisico.height() > 0 ? double(area.height()) / fisico.height() : 0;
        const double ppi = s.Dpi();
        if (ppi != 0 && scaleWidth != 0)
            dev.DeviceScaleX = (PW * rx / (1440 / ppi)) / scaleWidth;
        if (ppi != 0 && scaleHeight != 0)
            dev.DeviceScaleY = (PH * ry / (1440 / ppi)) / scaleHeight;
        if (d_.PlotRotation == 1 || d_.PlotRotation == 3)
            dev.DeviceScaleX *= PlotAspectRatio;
        else
            dev.DeviceScaleY *= PlotAspectRatio;
    }
    dev.DeviceOffsetX = dev.DeviceScaleX * sinistra;
    dev.DeviceOffsetY = dev.DeviceScaleY * alto;
    QPoint angoli[4];
    const bool margini = modo >= 0 && modo <= 2;
    if (margini) {
        const double xl = d_.PlotMarginLeft / scala + PlotOriginX;
        const double xr = std::abs(sw) - d_.PlotMarginRight / scala + PlotOriginX;
        const double ya = d_.PlotMarginTop / scala + PlotOriginY;
        const double yb = std::abs(sh) - d_.PlotMarginBottom / scala + PlotOriginY;
        auto punto = [&dev](double x, double y) {
            return QPoint(DispositivoIntero(dev.ToDeviceX(x)), DispositivoIntero(dev.ToDeviceY(y)));
        };
        angoli[0] = punto(xl, ya), angoli[1] = punto(xr, ya), angoli[2] = punto(xr, yb), angoli[3] = punto(xl, yb);
        t.Ritaglio(QRect(angoli[0], angoli[2]).normalized());
    }
    if (s.CapacitaRaster()) {
        if (!picture_.isNull() && PictureScaleX != 0 && PictureScaleY != 0)
            paintBackgroundPicture(t);
        if (foglio && d_.ShowPlotMargins && margini) {
            const int si = int(segno);
            const QPoint guida[4] = {angoli[0] + QPoint(-si, si), angoli[1] + QPoint(si, si),
                                     angoli[2] + QPoint(si, -si), angoli[3] + QPoint(-si, -si)};
            const DrawkelPenna prima = t.Penna();
            t.SelezionaPenna({2, 0, foglio->ForeColor});
            const auto pennello = t.Pennello();
            t.SelezionaPennello(std::nullopt);
            t.Poligono(guida, 4);
            t.SelezionaPennello(pennello);
            t.SelezionaPenna(prima);
        }
    } else {
        RaiseError(888, QStringLiteral("The selected device has not raster capabilities"));
    }
    if (foglio)
        d_.CurveStep = 2 * DrawkelPi / 1000;
    return true;
}

void DrawkelControllo::Plot(int16_t PaperSize, int16_t Copies)
{
    PortaStampante* s = Stampante;
    if (!s) {
        RaiseError(889, QStringLiteral("No printer present"));
        return;
    }
    s->SetCopies(Copies);
    if (PaperSize != 0)
        s->SetPaperSize(PaperSize);
    Penne penne;
    penne.leggi(d_.PlotRendering == 3 ? PenAssignmentsFileName : QString());
    const DrawkelTransform v = vista();
    offsetPlot();
    if (d_.PlotRotation >= 0 && d_.PlotRotation <= 3)
        s->SetOrientation(d_.PlotRotation % 2 == 1 ? 2 : 1);
    const DrawkelDispositivo schermo = stato_.dispositivo;
    QPaintDevice* dispositivo = DestinazioneProva ? nullptr : s->Inizia(PlotDocumentName);
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<DrawkelDestinazionePainter> pagina;
    if (dispositivo) {
        painter = std::make_unique<QPainter>(dispositivo);
        pagina = std::make_unique<DrawkelDestinazionePainter>(*painter, s->AreaStampabile(), s->Dpi(), s->Dpi(), true);
    }
    DrawkelDestinazione* t = DestinazioneProva ? DestinazioneProva : pagina.get();
    if (t && setupOutputDevice(*t, *s, nullptr)) {
        stato_.PlotActive = true;
        stato_.PreviewActive = false;
        stato_.PlotRendering = d_.PlotRendering;
        stato_.PlotPenWidth = plotPenWidth_;
        stato_.ColorePrimoPiano = s->ForeColor();
        int32_t totale = d_.Entities.Count(), fatti = 0;
        auto segnala = [&] {
            if (raisingPlotStatus_)
                return;
            raisingPlotStatus_ = true;
            int32_t a = totale, b = fatti;
            emit PlotStatus(a, b);
            raisingPlotStatus_ = false;
        };
        segnala();
        DrawkelRenderer r(d_, stato_, *t);
        r.Errore = [this](int16_t c, const QString& m) { RaiseError(c, m); };
        int32_t colore = 0;
        for (const auto& e : d_.Entities) {
            const DrawkelLayer* l = r.StratoDi(*e);
            if (l && l->LayerOn() && !l->Frozen() && e->Space() == 0) {
                const int32_t c = e->Color() == 256 || e->Color() <= 0 ? int32_t(l->Color()) : e->Color();
                switch (d_.PlotRendering) {
                case 0: colore = ToGreyColor(GetRGBColor(c)); break;
                case 1: colore = s->ForeColor(); break;
                case 2: colore = GetRGBColor(c); break;
                default: break;
                }
                if (colore == RGBColore(255, 255, 255))
                    colore = s->ForeColor();
                const int32_t stile = StileLineaEntita(d_, *e, *l);
                if (d_.PlotRendering == 3) {
                    int32_t st = 0, w = 0;
                    penne.penna(IndicePenna(*e, *l), st, w);
                    r.RenderEntity(*e, plotOffsetX_, plotOffsetY_, v.RotationAngle, v.ScaleX, v.ScaleY, 0, 0, 0, st,
                                   false, w);
                } else {
                    r.RenderEntity(*e, plotOffsetX_, plotOffsetY_, v.RotationAngle, v.ScaleX, v.ScaleY, 0, 0,
                                   colore, stile, false, plotPenWidth_);
                }
            }
            ++fatti;
            segnala();
        }
        if (painter)
            painter->end();
        s->Termina();
        RaiseError(0, QStringLiteral("Ok"));
    } else {
        if (painter)
            painter->end();
        if (dispositivo)
            s->Termina();
    }
    plotOffsetX_ = plotOffsetY_ = 0;
    stato_.PlotActive = false;
    stato_.dispositivo = schermo;
}

void DrawkelControllo::PlotPreview(DXFPlotFoglio& foglio)
{
    PortaStampante* s = Stampante;
    if (!s) {
        RaiseError(889, QStringLiteral("No printer present"));
        stato_.PreviewActive = false;
        return;
    }
    Penne penne;
    penne.leggi(d_.PlotRendering == 3 ? PenAssignmentsFileName : QString());
    const DrawkelTransform v = vista();
    offsetPlot();
    stato_.PreviewActive = true;
    const DrawkelDispositivo schermo = stato_.dispositivo;
    if (d_.PlotRotation == 0 || d_.PlotRotation == 2)
        s->SetOrientation(1);
    else if (d_.PlotRotation == 1 || d_.PlotRotation == 3)
        s->SetOrientation(2);
    foglio.Cls(s->PaginaTwips());
    {
        QPainter painter(&foglio.Immagine());
        DrawkelDestinazionePainter sheet(painter, foglio.Immagine().size());
        DrawkelDestinazione& t = DestinazioneProva ? *DestinazioneProva : static_cast<DrawkelDestinazione&>(sheet);
        if (setupOutputDevice(t, *s, &foglio)) {
            stato_.PlotActive = true;
            stato_.PlotRendering = d_.PlotRendering;
            stato_.PlotPenWidth = plotPenWidth_;
            stato_.ColorePrimoPiano = foglio.ForeColor;
            foglio.FillStyle = 1;
            foglio.FillColor = 0;
            foglio.DrawWidth = int16_t(plotPenWidth_ <= 3 ? plotPenWidth_ : 3);
            t.SelezionaPennello(std::nullopt);
            DrawkelRenderer r(d_, stato_, t);
            r.Errore = [this](int16_t c, const QString& m) { RaiseError(c, m); };
            int32_t colore = 0;
            for (const auto& e : d_.Entities) {
                if (!e->vis)
                    continue;
                const DrawkelLayer* l = r.StratoDi(*e);
                if (!l)
                    continue;
                const bool sette = e->Color() == 7 || ((e->Color() == 256 || e->Color() < 0) && l->Color() == 7);
                switch (d_.PlotRendering) {
                case 0: colore = sette ? foglio.ForeColor : ToGreyColor(e->Col); break;
                case 1: colore = foglio.ForeColor; break;
                case 2: colore = e->Col; break;
                default: break;
                }
                if (d_.PlotRendering == 3) {
                    int32_t st = 0, w = 0;
                    penne.penna(IndicePenna(*e, *l), st, w);
                    r.RenderEntity(*e, plotOffsetX_, plotOffsetY_, v.RotationAngle, v.ScaleX, v.ScaleY, 0, 0, 0, st,
                                   false, w);
                } else {
                    r.RenderEntity(*e, plotOffsetX_, plotOffsetY_, v.RotationAngle, v.ScaleX, v.ScaleY, 0, 0,
                                   colore, e->tipol, false, plotPenWidth_);
                }
            }
            RaiseError(0, QStringLiteral("Ok"));
        }
    }
    plotOffsetX_ = plotOffsetY_ = 0;
    stato_.PlotActive = false;
    stato_.PreviewActive = false;
    stato_.dispositivo = schermo;
}

} // namespace caldavia
