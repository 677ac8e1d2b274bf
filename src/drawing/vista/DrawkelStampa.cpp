/*
 * Gives plotting two targets: a PDF file that acts as a printer, and a picture that previews the
 * page. For the PDF, paper and orientation have to be set before Inizia, which copies them into a
 * new writer; Termina closes it. For the preview, ImpostaControllo comes first, then Cls or Layout
 * sizes the picture, and only then do PSet_, Line and Point have pixels to reach through the user
 * scale.
 */
#include "drawing/vista/DrawkelStampa.h"

#include "platform/Colori.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace caldavia {

// ---- PDF -------------------------------------------------------------------------------------------

PortaStampantePdf::PortaStampantePdf(const QString& file, int dpi) : file_(file), dpi_(dpi) {}
// Ends a job left open, since the writer keeps the file until it is destroyed.
PortaStampantePdf::~PortaStampantePdf() { Termina(); }

void PortaStampantePdf::SetPaperSize(int16_t carta)
{
    // A number that Qt does not know comes back as Custom, and the former paper stays.
    if (QPageSize::id(int(carta)) != QPageSize::Custom)
        carta_ = carta;
}

QSizeF PortaStampantePdf::PaginaTwips() const
{
    const QSizeF mm = QPageSize(QPageSize::id(int(carta_))).size(QPageSize::Millimeter);
    const QSizeF t(mm.width() / 25.4 * 1440, mm.height() / 25.4 * 1440);
    return orientamento_ == 2 ? t.transposed() : t;
}

QSize PortaStampantePdf::AreaStampabile() const
{
    const QSizeF t = PaginaTwips();
    return QSize(int(std::lround(t.width() / 1440 * dpi_)), int(std::lround(t.height() / 1440 * dpi_)));
}

QPaintDevice* PortaStampantePdf::Inizia(const QString& nome)
{
    documento = nome;
    writer_ = std::make_unique<QPdfWriter>(file_);
    writer_->setResolution(dpi_);
    writer_->setTitle(nome);
    writer_->setPageSize(QPageSize(QPageSize::id(int(carta_))));
    writer_->setPageOrientation(orientamento_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Without margins the drawing area is the whole sheet, as AreaStampabile reports it.
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    // Still owned here: the device is gone after Termina or the next Inizia.
    return writer_.get();
}

bool PortaStampantePdf::Termina()
{
    writer_.reset();
    return true;
}

// ---- The preview sheet ------------------------------------------------------------------------------

DXFPlotLayout LayoutPaper(double UW, double UH, double PW, double PH)
{
    DXFPlotLayout l;
    if (!(PW > 0) || !(PH > 0) || UW <= 50 || UH <= 50)
        return l;
    double w, h, x, y, ox, oy;
    // Compares the free width with the width the page needs at full height. A control of 5050 x
    // 3050 and a page of 2000 x 3000 give a sheet of 2000 x 3000 at (1525, 0).
    if (UW - 50 >= PW * (UH - 50) / PH) {
        h = UH - 50;
        w = PW * h / PH;
        y = 0;
        x = UW / 2 - w / 2;
        oy = 25;
        ox = x + 25;
    } else {
        w = UW - 50;
        h = PH * w / PW;
        x = 0;
        y = UH / 2 - h / 2;
        ox = 25;
        oy = y + 25;
    }
    l.foglio = QRectF(float(x), float(y), float(w), float(h));
    l.ombra = QRectF(float(ox), float(oy), float(w + 50), float(h + 50));
    return l;
}

DXFPlotFoglio::DXFPlotFoglio()
    : PaperColor(RiferimentoColoreSistema(ColoreSistema::Finestra)),
      BackColor(RiferimentoColoreSistema(ColoreSistema::FacciaPulsante)),
      ShadowColor(RiferimentoColoreSistema(ColoreSistema::TitoloInattivo)),
      ForeColor(RiferimentoColoreSistema(ColoreSistema::TestoPulsante))
{
}

void DXFPlotFoglio::ImpostaControllo(QSizeF twips, double dpi)
{
    controllo_ = twips;
    dpi_ = dpi;
}

void DXFPlotFoglio::Layout(const QSizeF& pagina)
{
    const QSizeF p = pagina.isEmpty() ? QSizeF(A4LarghezzaTwips, A4AltezzaTwips) : pagina;
    layout_ = LayoutPaper(controllo_.width(), controllo_.height(), std::round(p.width()), std::round(p.height()));
    // At least one pixel a side, so that an empty layout still leaves a picture to paint on.
    const QSize pixel(std::max(1, int(std::lround(layout_.foglio.width() * dpi_ / 1440))),
                      std::max(1, int(std::lround(layout_.foglio.height() * dpi_ / 1440))));
    // The old pixels are copied unscaled to the top left; a larger sheet shows the paper colour
    // beyond them.
    if (immagine_.size() != pixel) {
        QImage nuova(pixel, QImage::Format_RGB32);
        nuova.fill(ColoreQt(PaperColor));
        if (!immagine_.isNull()) {
            QPainter p(&nuova);
            p.drawImage(0, 0, immagine_);
        }
        immagine_ = nuova;
    }
}

void DXFPlotFoglio::Cls(const QSizeF& pagina)
{
    Layout(pagina);
    immagine_.fill(ColoreQt(PaperColor));
    cx_ = cy_ = 0;
}

void DXFPlotFoglio::PSet_(double X, double y, int32_t colore)
{
    // The steps add up even while the position is off the sheet.
    cx_ += X;
    cy_ += y;
    const int px = int(std::floor(PixelX(cx_))), py = int(std::floor(PixelY(cy_)));
    if (px >= 0 && py >= 0 && px < immagine_.width() && py < immagine_.height())
        immagine_.setPixel(px, py, ColoreQt(colore).rgb());
}

void DXFPlotFoglio::Line(double X1, double Y1, double X2, double Y2)
{
    QPainter p(&immagine_);
    p.setPen(QPen(Qt::black, std::max<int>(0, DrawWidth)));
    p.drawLine(QPointF(PixelX(X1), PixelY(Y1)), QPointF(PixelX(X2), PixelY(Y2)));
}

int32_t DXFPlotFoglio::Point(double X, double y) const
{
    // Floor, not truncation: -0.5 becomes -1 and is rejected instead of landing on pixel 0.
    const int px = int(std::floor(PixelX(X))), py = int(std::floor(PixelY(y)));
    if (px < 0 || py < 0 || px >= immagine_.width() || py >= immagine_.height())
        return -1;
    return RGBDaQColor(QColor(immagine_.pixel(px, py)));
}

} // namespace caldavia
