/*
 * Paints text, lines and simple shapes on an image for callers that work in twips, 1440 to the
 * inch. Each drawing call converts its coordinates through Pixel and opens its own painter on the
 * shared image. Text and straight lines are also kept, in twips, in two lists; arcs, circles,
 * rectangles and polygons exist only as pixels. Position, font and colours are state that callers
 * set before they draw.
 */
#include "calc/DisegniPrestazione.h"

#include "platform/Colori.h"
#include "platform/TestoNumeri.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace caldavia {

namespace {

constexpr double TwipsPollice = 1440.0;
constexpr double PolliciMetro = 1.0 / 0.0254;

QFont Carattere(const CasellaDisegno& c)
{
    QFont f(c.FontName);
    f.setPointSizeF(c.FontSize);
    f.setBold(c.FontBold);
    return f;
}

double Gradi(double radianti) { return radianti * 180.0 / M_PI; }

} // namespace

// A resolution of zero or less becomes 96 dpi, so the divisions by dpi_ stay defined.
CasellaDisegno::CasellaDisegno(double dpi) : dpi_(dpi > 0 ? dpi : 96.0)
{
    const int w = int(std::lround(LarghezzaTwips * dpi_ / TwipsPollice));
    const int h = int(std::lround(AltezzaTwips * dpi_ / TwipsPollice));
    immagine_ = QImage(w, h, QImage::Format_RGB32);
    // Dots per metre make point sizes come out at the box's resolution.
    immagine_.setDotsPerMeterX(int(std::lround(dpi_ * PolliciMetro)));
    immagine_.setDotsPerMeterY(int(std::lround(dpi_ * PolliciMetro)));
    Cls();
}

// At 96 dpi 1440 twips give 96 pixels, so 15 twips make one pixel.
double CasellaDisegno::Pixel(double twips) const { return twips * dpi_ / TwipsPollice; }

void CasellaDisegno::Cls()
{
    // Font and colours keep their values; picture, position and both lists start over.
    immagine_.fill(Qt::white);
    CurrentX = CurrentY = 0;
    testi_.clear();
    linee_.clear();
}

double CasellaDisegno::AltezzaRiga() const
{
    // Measured on the image so that the height follows its resolution, then turned back into
    // twips: 20 pixels at 96 dpi are 300.
    const QFontMetricsF metriche(Carattere(*this), &immagine_);
    return metriche.height() * TwipsPollice / dpi_;
}

void CasellaDisegno::Print(const QString& testo)
{
    const QFont f = Carattere(*this);
    {
        QPainter pittore(&immagine_);
        pittore.setRenderHint(QPainter::TextAntialiasing);
        pittore.setFont(f);
        pittore.setPen(ColoreQt(ForeColor));
        const QFontMetricsF metriche(f, &immagine_);
        // CurrentY is the top of the line, while drawText wants the baseline; the ascent makes up
        // the difference.
        pittore.drawText(QPointF(Pixel(CurrentX), Pixel(CurrentY) + metriche.ascent()), testo);
    }
    // Stored before the position moves on, so the entry holds where the text starts.
    testi_.push_back({CurrentX, CurrentY, testo, FontSize, FontBold, ForeColor});
    CurrentY += AltezzaRiga();
    CurrentX = 0;
}

void CasellaDisegno::Linea(double x1, double y1, double x2, double y2, int32_t colore)
{
    QPainter pittore(&immagine_);
    pittore.setPen(QPen(ColoreQt(colore), 1));
    pittore.drawLine(QPointF(Pixel(x1), Pixel(y1)), QPointF(Pixel(x2), Pixel(y2)));
    linee_.push_back({x1, y1, x2, y2, colore});
}

void CasellaDisegno::RettangoloPieno(double x1, double y1, double x2, double y2, int32_t colore)
{
    QPainter pittore(&immagine_);
    pittore.setPen(QPen(ColoreQt(colore), 1));
    pittore.setBrush(ColoreQt(colore));
    // Normalizing lets the two corners come in either order.
    pittore.drawRect(QRectF(QPointF(Pixel(x1), Pixel(y1)), QPointF(Pixel(x2), Pixel(y2))).normalized());
}

void CasellaDisegno::Arco(double cx, double cy, double raggio, double a1, double a2, int32_t colore)
{
    QPainter pittore(&immagine_);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(QPen(ColoreQt(colore), 1));
    const double r = Pixel(raggio);
    const QRectF quadro(Pixel(cx) - r, Pixel(cy) - r, 2 * r, 2 * r);
    // Qt counts sixteenths of a degree, counter-clockwise from the right: 0 to pi becomes 0 and
    // 2880, the upper half.
    pittore.drawArc(quadro, int(std::lround(Gradi(a1) * 16)), int(std::lround(Gradi(a2 - a1) * 16)));
}

void CasellaDisegno::Cerchio(double cx, double cy, double raggio)
{
    QPainter pittore(&immagine_);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(QPen(ColoreQt(ForeColor), 1));
    pittore.setBrush(RiempimentoPieno ? QBrush(ColoreQt(FillColor)) : QBrush(Qt::NoBrush));
    const double r = Pixel(raggio);
    pittore.drawEllipse(QPointF(Pixel(cx), Pixel(cy)), r, r);
}

void CasellaDisegno::Poligono(const std::vector<QPointF>& vertici, int32_t riempimento)
{
    QPolygon angoli;
    // Whole-pixel corners let neighbouring polygons that share an edge meet on the same pixels.
    for (const QPointF& v : vertici)
        angoli.append(QPoint(ArrotondaInteroPari(Pixel(v.x())), ArrotondaInteroPari(Pixel(v.y()))));
    QPainter pittore(&immagine_);
    pittore.setPen(QPen(ColoreQt(ForeColor), 1));
    pittore.setBrush(ColoreQt(riempimento));
    pittore.drawPolygon(angoli);
}

} // namespace caldavia
