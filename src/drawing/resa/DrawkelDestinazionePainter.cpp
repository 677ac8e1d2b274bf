// The renderer's device over QPainter, and the font and line layout that
// the devices share.
#include "drawing/resa/DrawkelDestinazione.h"

#include "platform/Colori.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

QColor Colore(int32_t c) { return ColoreQt(c); }

// The slant, inclinazione, is left out here and in the comparison below: it is applied when the
// text is drawn, so requests that differ in nothing else share one font. Both must use the same
// fields, since equal keys have to hash alike.
size_t HashRichiesta(const DrawkelRichiestaCarattere& r)
{
    return qHashMulti(0, r.face, r.altezza, r.larghezza, r.peso, r.corsivo, r.sottolineato);
}

struct ChiaveCarattere {
    DrawkelRichiestaCarattere r;
    bool operator==(const ChiaveCarattere& o) const
    {
        return r.face == o.r.face && r.altezza == o.r.altezza && r.larghezza == o.r.larghezza &&
               r.peso == o.r.peso && r.corsivo == o.r.corsivo && r.sottolineato == o.r.sottolineato;
    }
};
size_t qHash(const ChiaveCarattere& k, size_t seed = 0) { return HashRichiesta(k.r) ^ seed; }

// The mode numbers become Qt raster operations. Numbers without a case, 13 among them, draw as
// plain SourceOver.
QPainter::CompositionMode ModoComposizione(int rop)
{
    switch (rop) {
    case 1: return QPainter::RasterOp_ClearDestination;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The part of the segment inside the rectangle (Liang-Barsky); false when none.
bool Ritaglia(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax)
{
    // t0 and t1 bound the visible stretch as fractions of the segment. From x = -10 to x = 30
    // against a range of 0 to 20, they close in to 0.25 and 0.75, which gives the ends 0 and 20.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is either wholly beyond it or not cut by it,
        // and dividing by zero is avoided.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment is coming in across this side, so t can raise t0; a
        // positive one means it is going out, so t can lower t1.
        if (p[i] < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    // Both new ends are worked out before the references are written, because each formula still
    // needs the old first end.
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy, bx = x1 + t1 * dx, by = y1 + t1 * dy;
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
    return true;
}

// The polygon inside the rectangle (Sutherland-Hodgman).
std::vector<QPointF> RitagliaPoligono(const QPoint* punti, size_t n, double xmin, double ymin, double xmax,
                                      double ymax)
{
    std::vector<QPointF> p(punti, punti + n), q;
    // One pass cuts the polygon along one side of the rectangle, and its result in p is the input
    // of the next pass. The index wraps round, so the closing edge from the last point to the
    // first is cut too.
    auto taglia = [&](auto dentro, auto incrocio) {
        q.clear();
        for (size_t i = 0; i < p.size(); ++i) {
            const QPointF a = p[i], b = p[(i + 1) % p.size()];
            const bool da = dentro(a), db = dentro(b);
            if (da)
                q.push_back(a);
            // The crossing is asked for when the two ends lie on different sides of the line, so
            // the divisor in suX and suY cannot be zero.
            if (da != db)
                q.push_back(incrocio(a, b));
        }
        p.swap(q);
    };
    auto suX = [](double x) {
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    auto suY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    taglia([xmin](QPointF a) { return a.x() >= xmin; }, suX(xmin));
    if (!p.empty())
        taglia([xmax](QPointF a) { return a.x() <= xmax; }, suX(xmax));
    if (!p.empty())
        taglia([ymin](QPointF a) { return a.y() >= ymin; }, suY(ymin));
    if (!p.empty())
        taglia([ymax](QPointF a) { return a.y() <= ymax; }, suY(ymax));
    return p;
}

// Shapes are cut this many pixels outside the device, so that the ends and edges made by the cut
// stay out of sight unless the pen is very wide.
constexpr double Margine = 64;
// The segments and points held back before they are drawn.
constexpr size_t InAttesaMassimi = size_t(1) << 18;

} // namespace

// Fonts are built once per request and kept in a static table. The reference points into that
// table, so use it or copy it before the next call, which may insert or clear.
const QFont& CaratterePerRichiesta(const DrawkelRichiestaCarattere& r)
{
    static QHash<ChiaveCarattere, QFont> noti;
    const ChiaveCarattere chiave{r};
    const auto it = noti.constFind(chiave);
    if (it != noti.cend())
        return it.value();
    QFont f(r.face.isEmpty() ? QStringLiteral("Arial") : r.face);
    // Qt takes pixel sizes above zero only, so a zero or negative height becomes 1 here.
    f.setPixelSize(std::max(1, r.altezza));
    f.setWeight(r.peso >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(r.corsivo);
    f.setUnderline(r.sottolineato);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferOutline));
    f.setKerning(false);
    if (r.larghezza > 0) {
        // The average width is measured before stretching, and the wanted width is turned into a
        // percentage of it: 6 wanted against an average of 8 gives 75. A width of zero or less
        // leaves the font's own proportions.
        const double media = QFontMetricsF(f).averageCharWidth();
        if (media > 0)
            f.setStretch(std::clamp(int(std::lround(100.0 * r.larghezza / media)), 1, 4000));
    }
    // The table is emptied whole once it has grown too large. This comes before the insertion, so
    // the reference returned is to a fresh entry.
    if (noti.size() > 4096)
        noti.clear();
    return noti.insert(chiave, f).value();
}

double DrawkelDestinazione::AvanzamentoTesto(const DrawkelRichiestaCarattere& carattere, const QString& testo) const
{
    // Measured with the same font that the painter draws with, so the length agrees with the drawn
    // text. The slant plays no part.
    return QFontMetricsF(CaratterePerRichiesta(carattere)).horizontalAdvance(testo);
}

// Breaks the text at carriage returns and then at blanks, and returns the anchor point of each
// line. Lines go down by passo and turn with the text around the top left corner of the box. The
// height of the box limits nothing.
std::vector<DrawkelRigaTesto> RigheInRiquadro(const DrawkelRichiestaCarattere& carattere, const QRect& riquadro,
                                              const QString& testo, int allineamento, double passo)
{
    const QFontMetricsF fm(CaratterePerRichiesta(carattere));
    const double larghezza = std::max(1, riquadro.width());
    const double spazio = fm.horizontalAdvance(QLatin1Char(' '));
    std::vector<QString> righe;
    std::vector<double> lunghezze;
    for (const QString& paragrafo : testo.split(QLatin1Char('\r'))) {
        // Each word is measured once: a line is as long as its words and the blanks between them.
        QString riga;
        double lunga = 0;
        const QStringList parole = paragrafo.split(QLatin1Char(' '));
        for (qsizetype i = 0; i < parole.size(); ++i) {
            const double parola = fm.horizontalAdvance(parole[i]);
            // The first word is taken whatever its length, and a word wider than the box stays
            // whole on its line. With a width of 100, a blank of 5 and words of 40, 50 and 30, the
            // first two make 95 and the third would make 130, so it starts a new line and the
            // blank before it is dropped.
            if (i == 0) {
                riga = parole[i], lunga = parola;
            } else if (!riga.isEmpty() && lunga + spazio + parola > larghezza) {
                righe.push_back(riga);
                lunghezze.push_back(lunga);
                riga = parole[i], lunga = parola;
            } else {
                riga += QLatin1Char(' ') + parole[i];
                lunga += spazio + parola;
            }
        }
        // What is left of the paragraph becomes a line even when empty, so two carriage returns in
        // a row leave a blank line.
        righe.push_back(riga);
        lunghezze.push_back(lunga);
    }
    std::vector<DrawkelRigaTesto> out;
    // These two bits hold the horizontal alignment. x becomes the left edge, the middle or the
    // right edge of the box; shifting the text by its own width is left to testoA.
    const int orizzontale = allineamento & 6;
    double x = riquadro.left();
    if (orizzontale == AllineamentoTesto::Centro)
        x += larghezza / 2;
    else if (orizzontale == AllineamentoTesto::Destra)
        x += larghezza;
    // The slant is in tenths of a degree, counterclockwise, while y grows downwards, hence the
    // minus. At 900 the sine is -1, so a second line with a step of 20 lies 20 to the right of the
    // first, beside text that runs upwards.
    const double angolo = -carattere.inclinazione / 10.0 * M_PI / 180;
    const double c = std::cos(angolo), s = std::sin(angolo);
    const double x0 = riquadro.left(), y0 = riquadro.top();
    for (size_t i = 0; i < righe.size(); ++i) {
        const double dx = x - x0, dy = double(i) * passo;
        out.push_back({x0 + c * dx - s * dy, y0 + s * dx + c * dy, righe[i], lunghezze[i]});
    }
    return out;
}

// The painter is held by reference and must still be active when this object is destroyed, because
// the destructor draws the lines that are held back.
DrawkelDestinazionePainter::DrawkelDestinazionePainter(QPainter& painter, QSize dimensione, double dpiX, double dpiY,
                                                       bool stampante)
    : p_(painter), dimensione_(dimensione), dpiX_(dpiX), dpiY_(dpiY), stampante_(stampante)
{
    immagine_ = p_.device() && p_.device()->devType() == QInternal::Image;
    if (immagine_) {
        img_ = static_cast<QImage*>(p_.device());
        // Direct drawing writes 32-bit words into the pixels, so it is kept to the two formats
        // that it handles; other images go through the painter.
        if (img_->format() != QImage::Format_RGB32 && img_->format() != QImage::Format_ARGB32)
            img_ = nullptr;
    }
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, false);
    p_.setBrush(Qt::NoBrush);
    p_.setBackgroundMode(Qt::TransparentMode);
}

DrawkelDestinazionePainter::~DrawkelDestinazionePainter() { Scarica(); }

void DrawkelDestinazionePainter::SelezionaPenna(const DrawkelPenna& penna)
{
    // Choosing the same pen again keeps the held lines together instead of breaking the batch.
    if (pennaValida_ && penna == penna_)
        return;
    // The held lines belong to the old pen, so they have to be drawn before penna_ changes:
    // Scarica reads its colour, width and style from there.
    Scarica();
    penna_ = penna;
    pennaValida_ = true;
    // The pixel value that lineaDiretta stores, opaque in both branches. System colours are
    // resolved through Colore first.
    coloreDiretto_ = EColoreDiSistema(penna.colore) ? Colore(penna.colore).rgb()
                                                    : qRgb(Rosso(penna.colore), Verde(penna.colore), Blu(penna.colore));
    // The painter takes the pen when a call of its own needs it.
    pennaDaApplicare_ = true;
}

// Gives the painter the chosen pen if it does not have it yet. Lines written straight into the
// image skip this cost.
void DrawkelDestinazionePainter::pennaQt()
{
    if (pennaDaApplicare_) {
        applicaPenna();
        pennaDaApplicare_ = false;
    }
}

// Sets the QPen for penna_, taken from a table of pens already made. With sottile the pen keeps
// its colour and style but is one pixel wide, which Scarica uses to build lines two pixels wide.
void DrawkelDestinazionePainter::applicaPenna(bool sottile)
{
    static constexpr Qt::PenStyle Stili[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                             Qt::DashDotDotLine, Qt::NoPen};
    // A style outside the table draws as a solid line.
    const int s = penna_.stile >= 0 && penna_.stile <= 5 ? penna_.stile : 0;
    // The key packs the colour into the upper 32 bits, fascia from bit 28, the style from bit 24
    // and the width into the low 24 bits. The width is clamped so that it cannot spill into the
    // style.
    const uint64_t chiave = (uint64_t(uint32_t(penna_.colore)) << 32) | (uint64_t(penna_.fascia) << 28) |
                            (uint64_t(s) << 24) | (uint64_t(sottile ? 0 : std::clamp(penna_.larghezza, 0, 0xFFFFFF)));
    if (const auto it = penne_.find(chiave); it != penne_.end()) {
        p_.setPen(it->second);
        return;
    }
    QPen pen(Colore(penna_.colore));
    pen.setStyle(Stili[s]);
    // A cosmetic pen of width 0 is one device pixel wide whatever the transform.
    if (penna_.larghezza <= 1 || sottile) {
        pen.setWidth(0);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidth(penna_.larghezza);
        pen.setCapStyle(penna_.fascia ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(penna_.fascia ? Qt::MiterJoin : Qt::RoundJoin);
    }
    if (penne_.size() > 256)
        penne_.clear();
    penne_.emplace(chiave, pen);
    p_.setPen(pen);
}

// Nothing has to be flushed here: what is held back are lines and polylines, which the brush does
// not touch.
void DrawkelDestinazionePainter::SelezionaPennello(std::optional<int32_t> coloreSolido)
{
    pennello_ = coloreSolido;
    if (coloreSolido)
        p_.setBrush(Colore(*coloreSolido));
    else
        p_.setBrush(Qt::NoBrush);
}

void DrawkelDestinazionePainter::SelezionaCarattere(const DrawkelRichiestaCarattere& richiesta)
{
    carattere_ = richiesta;
}

void DrawkelDestinazionePainter::ModoDisegno(int rop)
{
    if (rop < 1 || rop > 16)
        rop = 13;
    if (rop == rop_)
        return;
    // Held lines must go out under the old mode. Scarica also tests rop_ to decide how to draw
    // pens of width 2.
    Scarica();
    rop_ = rop;
    // Raster operations are set on images alone; on other devices the number is stored and the
    // painter's mode stays as it is.
    if (immagine_)
        p_.setCompositionMode(ModoComposizione(rop));
}

void DrawkelDestinazionePainter::Ritaglio(const std::optional<QRect>& rettangolo)
{
    // Lines already held were meant for the old clip, so they are drawn before it changes. The
    // flag set next also turns direct drawing off, since that writes pixels without asking the
    // painter.
    Scarica();
    ritaglio_ = rettangolo.has_value();
    if (rettangolo)
        p_.setClipRect(rettangolo->normalized());
    else
        p_.setClipping(false);
}

// Segments are either written straight into the image or held until Scarica. Held ones that join
// end to end become one polyline: AB, BC and CD are kept as the points A, B, C and D. Segments of
// no length are skipped.
void DrawkelDestinazionePainter::Segmenti(const QLine* segmenti, size_t n)
{
    if (nulla() || n == 0)
        return;
    const double xmin = -Margine, ymin = -Margine;
    const double xmax = dimensione_.width() + Margine, ymax = dimensione_.height() + Margine;
    // What this call held last: a lone segment, or a line of several.
    bool sola = false, catena = false;
    const bool diretta = this->diretta();
    // Older held lines must land in the image before the direct ones, to keep the drawing order.
    if (diretta)
        Scarica();
    for (size_t i = 0; i < n; ++i) {
        QPoint a = segmenti[i].p1(), b = segmenti[i].p2();
        if (a == b)
            continue;
        // Segments wholly inside keep their exact whole coordinates; the others are cut and
        // rounded.
        const bool dentro = a.x() >= xmin && a.x() <= xmax && a.y() >= ymin && a.y() <= ymax && b.x() >= xmin &&
                            b.x() <= xmax && b.y() >= ymin && b.y() <= ymax;
        if (!dentro) {
            double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
            if (!Ritaglia(x1, y1, x2, y2, xmin, ymin, xmax, ymax))
                continue;
            a = QPoint(int(std::lround(x1)), int(std::lround(y1)));
            b = QPoint(int(std::lround(x2)), int(std::lround(y2)));
            // After rounding, a short remainder can shrink to a single point, which is dropped
            // like a segment of no length.
            if (a == b)
                continue;
        }
        // What is held back stays within bounds: a long run is drawn in parts.
        if (!diretta && linee_.size() + punti_.size() >= InAttesaMassimi) {
            Scarica();
            // The vectors are now empty, so the flags must be cleared before the tests below call
            // back() on them.
            sola = catena = false;
        }
        if (diretta) {
            lineaDiretta(a.x(), a.y(), b.x(), b.y(), coloreDiretto_);
            if (penna_.larghezza == 2) {
                // The second line lies one pixel across the first: below it for a flat segment, to
                // the right for a steep one. For (0,0) to (10,3) it runs from (0,1) to (10,4).
                const QPoint d = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y()) ? QPoint(0, 1) : QPoint(1, 0);
                lineaDiretta(a.x() + d.x(), a.y() + d.y(), b.x() + d.x(), b.y() + d.y(), coloreDiretto_);
            }
            continue;
        }
        // A segment that goes on from the one before it: one line.
        if (catena && punti_.back() == a) {
            punti_.push_back(b);
            continue;
        }
        // The lone segment is taken back out of linee_ and becomes the start of a polyline.
        // catene_ records where that polyline begins in punti_; it ends where the next one begins,
        // or at the end of punti_.
        if (sola && linee_.back().p2() == a) {
            const QLine l = linee_.back();
            linee_.pop_back();
            catene_.push_back(uint32_t(punti_.size()));
            punti_.push_back(l.p1());
            punti_.push_back(l.p2());
            punti_.push_back(b);
            catena = true, sola = false;
            continue;
        }
        linee_.emplace_back(a, b);
        sola = true, catena = false;
    }
}

// Direct drawing copies a colour and knows nothing of modes, clips or dashes, so it is allowed
// just for mode 13, no clip, a solid pen and a width of at most 2. A pen must have been chosen, or
// coloreDiretto_ would not be set.
bool DrawkelDestinazionePainter::diretta() const
{
    return img_ && rop_ == 13 && !ritaglio_ && penna_.stile == 0 && penna_.larghezza <= 2 && pennaValida_;
}

void DrawkelDestinazionePainter::lineaDiretta(int x0, int y0, int x1, int y1, uint32_t colore)
{
    // The part inside the image, then Bresenham's steps; the last pixel is
    // not set.
    const int w = img_->width(), h = img_->height();
    double ax = x0, ay = y0, bx = x1, by = y1;
    const bool dentro = x0 >= 0 && y0 >= 0 && x0 < w && y0 < h && x1 >= 0 && y1 >= 0 && x1 < w && y1 < h;
    // One step per pixel along the longer axis. From (0,0) to (4,2) there are four steps, which
    // set (0,0), (1,1), (2,1) and (3,2) and leave (4,2) unset, so joined segments do not draw
    // their common point twice.
    int passi = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    if (!dentro) {
        // Walked from the first end, pixel by pixel, within the segment's reach of the image.
        if (!Ritaglia(ax, ay, bx, by, -0.5, -0.5, w - 0.5, h - 0.5))
            return;
    }
    uchar* bits = img_->bits();
    const qsizetype riga = img_->bytesPerLine();
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy, x = x0, y = y0;
    if (!dentro) {
        // Start the walk where the segment enters the image.
        const int primo = int(std::floor(std::max(std::abs(ax - x0), std::abs(ay - y0)))) - 1;
        // The error term is walked along too, so the visible pixels are the same ones that the
        // whole line would have set.
        for (int k = 0; k < primo && passi > 0; ++k, --passi) {
            const int e2 = 2 * err;
            if (e2 >= dy)
                err += dy, x += sx;
            if (e2 <= dx)
                err += dx, y += sy;
        }
        // Ends the walk soon after the exit point: in the same example 204 steps are left instead
        // of 302. The margin of 2 covers rounding.
        passi = std::min(passi, int(std::ceil(std::max(std::abs(bx - x), std::abs(by - y)))) + 2);
    }
    for (; passi > 0; --passi) {
        // As unsigned numbers negative coordinates become huge, so one comparison per axis checks
        // both bounds. The steps just outside the image rely on this.
        if (uint32_t(x) < uint32_t(w) && uint32_t(y) < uint32_t(h))
            reinterpret_cast<uint32_t*>(bits + y * riga)[x] = colore;
        const int e2 = 2 * err;
        if (e2 >= dy)
            err += dy, x += sx;
        if (e2 <= dx)
            err += dx, y += sy;
    }
}

// Draws and empties what Segmenti has held back. Changes of pen, mode and clip call it first, so
// the held lines share all three; the other drawing calls do so to keep the order.
void DrawkelDestinazionePainter::Scarica()
{
    if (linee_.empty() && punti_.empty())
        return;
    pennaQt();
    // On an image a pen of width 2 is drawn as two thin lines side by side, as in the direct path.
    // This is kept to mode 13, because in a mode such as 7 pixels covered by both lines would
    // cancel out.
    const bool doppia = immagine_ && rop_ == 13 && penna_.larghezza == 2;
    if (doppia)
        applicaPenna(true);
    if (!linee_.empty())
        p_.drawLines(linee_.data(), int(linee_.size()));
    for (size_t k = 0; k < catene_.size(); ++k) {
        const uint32_t da = catene_[k], a = k + 1 < catene_.size() ? catene_[k + 1] : uint32_t(punti_.size());
        p_.drawPolyline(punti_.data() + da, int(a - da));
    }
    if (doppia) {
        // The second pixel across each segment.
        std::vector<QLine> accanto;
        accanto.reserve(linee_.size() + punti_.size());
        auto aggiungi = [&accanto](QPoint a, QPoint b) {
            const QPoint d = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y()) ? QPoint(0, 1) : QPoint(1, 0);
            accanto.emplace_back(a + d, b + d);
        };
        for (const QLine& l : linee_)
            aggiungi(l.p1(), l.p2());
        for (size_t k = 0; k < catene_.size(); ++k) {
            const uint32_t da = catene_[k], a = k + 1 < catene_.size() ? catene_[k + 1] : uint32_t(punti_.size());
            // Every pair of neighbouring points gets its own shifted segment, since the direction
            // of the shift can change along the polyline.
            for (uint32_t i = da + 1; i < a; ++i)
                aggiungi(punti_[i - 1], punti_[i]);
        }
        p_.drawLines(accanto.data(), int(accanto.size()));
        // Puts the full-width pen back. pennaDaApplicare_ is already false, so pennaQt would not
        // do it for the next shape.
        applicaPenna();
    }
    linee_.clear();
    punti_.clear();
    catene_.clear();
}

void DrawkelDestinazionePainter::Poligono(const QPoint* punti, size_t n)
{
    Scarica();
    if (nulla() || n == 0)
        return;
    pennaQt();
    // Cut in floating point and well outside the device, so far-off corners do not reach the
    // painter. With odd-even filling, areas covered twice stay empty.
    const std::vector<QPointF> p = RitagliaPoligono(punti, n, -Margine, -Margine, dimensione_.width() + Margine,
                                                    dimensione_.height() + Margine);
    if (p.size() < 2)
        return;
    p_.drawPolygon(p.data(), int(p.size()), Qt::OddEvenFill);
}

void DrawkelDestinazionePainter::Ellisse(const QRect& rettangolo)
{
    Scarica();
    if (nulla())
        return;
    pennaQt();
    p_.drawEllipse(rettangolo);
}

// The point has its own colour and ignores the current pen and mode. Both are put back afterwards,
// so the state that pennaQt relies on still holds.
void DrawkelDestinazionePainter::Punto(int x, int y, int32_t colore)
{
    Scarica();
    if (x < 0 || y < 0 || x >= dimensione_.width() || y >= dimensione_.height())
        return;
    const QPen prima = p_.pen();
    const QPainter::CompositionMode modo = p_.compositionMode();
    if (immagine_)
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.setPen(QPen(Colore(colore), 0));
    p_.drawPoint(x, y);
    p_.setPen(prima);
    if (immagine_)
        p_.setCompositionMode(modo);
}

namespace {

// A text laid out once in one font, and the font's ascent and descent.
struct TestoPronto {
    QStaticText testo;
    double larghezza = 0;
    double ascesa = 0, discesa = 0;
};

// Lays a text out once per font and keeps it with its measures. The reference is good until the
// next call, which may insert or clear.
const TestoPronto& Pronto(const DrawkelRichiestaCarattere& r, const QString& testo)
{
    static QHash<QString, TestoPronto> pronti;
    // The text is appended after the last arg, so percent signs in it are not taken for
    // placeholders. The slant is not in the key, because the layout is made flat and turned when
    // drawn.
    const QString chiave = QStringLiteral("%1|%2|%3|%4|%5|%6|")
                               .arg(r.face)
                               .arg(r.altezza)
                               .arg(r.larghezza)
                               .arg(r.peso)
                               .arg(int(r.corsivo))
                               .arg(int(r.sottolineato)) +
                           testo;
    const auto it = pronti.constFind(chiave);
    if (it != pronti.cend())
        return it.value();
    if (pronti.size() > 16384)
        pronti.clear();
    const QFont& f = CaratterePerRichiesta(r);
    const QFontMetricsF fm(f);
    TestoPronto t;
    t.testo = QStaticText(testo);
    // Without this QStaticText guesses the format and could read some texts as markup.
    t.testo.setTextFormat(Qt::PlainText);
    t.testo.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out now, with the same font that testoA sets on the painter, so that drawing need not
    // do it again.
    t.testo.prepare(QTransform(), f);
    t.larghezza = fm.horizontalAdvance(testo);
    t.ascesa = fm.ascent();
    t.discesa = fm.descent();
    return pronti.insert(chiave, t).value();
}

} // namespace

// Draws one line with its anchor at (x, y). The alignment offsets are taken in the text's own
// frame, before the rotation, so slanted text turns around its anchor.
void DrawkelDestinazionePainter::testoA(double x, double y, const QString& testo)
{
    Scarica();
    const TestoPronto& t = Pronto(carattere_, testo);
    double dx = 0, dy = 0;
    const int orizzontale = allineamento_ & 6;
    if (orizzontale == AllineamentoTesto::Centro)
        dx = -t.larghezza / 2;
    else if (orizzontale == AllineamentoTesto::Destra)
        dx = -t.larghezza;
    // These bits hold the vertical alignment; with neither top nor bottom chosen, y is the
    // baseline.
    const int verticale = allineamento_ & 24;
    if (verticale == AllineamentoTesto::Alto)
        dy = t.ascesa;
    else if (verticale == AllineamentoTesto::Basso)
        dy = -t.discesa;
    // Text is drawn plainly whatever the current mode, which is set again at the end.
    if (immagine_)
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QTransform m;
    m.translate(x, y);
    if (carattere_.inclinazione != 0)
        m.rotate(-carattere_.inclinazione / 10.0);
    // This replaces the painter's transform, and the reset below leaves none, so a transform set
    // by the caller does not survive a text.
    p_.setWorldTransform(m);
    p_.setFont(CaratterePerRichiesta(carattere_));
    p_.setPen(Colore(coloreTesto_));
    // The text colour has taken the place of the drawing pen, so the next shape must apply its own
    // again.
    pennaDaApplicare_ = true;
    // drawStaticText wants the top left corner, hence the ascent is subtracted. With an ascent of
    // 12 and a descent of 4, the offset is 0 for top, -16 for bottom and -12 for the baseline.
    p_.drawStaticText(QPointF(dx, dy - t.ascesa), t.testo);
    p_.resetTransform();
    if (immagine_)
        p_.setCompositionMode(ModoComposizione(rop_));
}

void DrawkelDestinazionePainter::Testo(int x, int y, const QString& testo)
{
    if (testo.isEmpty() || carattere_.altezza < 1)
        return;
    testoA(x, y, testo);
}

void DrawkelDestinazionePainter::TestoInRiquadro(const QRect& rettangolo, const QString& testo, double passo)
{
    if (testo.isEmpty() || carattere_.altezza < 1)
        return;
    // Only the lines that can reach the device: a box of many lines far off draws nothing.
    const double portata = 2.0 * carattere_.altezza + Margine;
    for (const DrawkelRigaTesto& r : RigheInRiquadro(carattere_, rettangolo, testo, allineamento_, passo)) {
        const double fuoriX = std::max({0.0, -r.x, r.x - dimensione_.width()});
        const double fuoriY = std::max({0.0, -r.y, r.y - dimensione_.height()});
        // A line reaches at most about its own length from its anchor, at whatever angle. With a
        // height of 20 and a length of 300 the limit is 404, so an anchor 500 pixels off is
        // skipped.
        if (std::hypot(fuoriX, fuoriY) <= r.larghezza + portata)
            testoA(r.x, r.y, r.testo);
    }
}

void DrawkelDestinazionePainter::Immagine(const QImage& immagine, const QRect& rettangolo)
{
    Scarica();
    if (immagine.isNull() || rettangolo.normalized().isEmpty())
        return;
    // Swapped corners are put in order, so the picture is scaled into the rectangle but not
    // mirrored.
    const QRect r = rettangolo.normalized();
    if (!r.intersects(QRect(QPoint(0, 0), dimensione_)))
        return;
    p_.save();
    if (immagine_)
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.drawImage(r, immagine);
    p_.restore();
}

void DrawkelDestinazionePainter::Pulisci(int32_t colore)
{
    Scarica();
    p_.save();
    // Clearing covers the whole device, so the clip is lifted; restore brings it back together
    // with the mode. Source mode replaces the old pixels, alpha included.
    p_.setClipping(false);
    p_.setCompositionMode(QPainter::CompositionMode_Source);
    p_.fillRect(QRect(QPoint(0, 0), dimensione_), Colore(colore));
    p_.restore();
}

// ---- The recorder -------------------------------------------------------------------------------

std::vector<const DrawkelRegistro::Chiamata*> DrawkelRegistro::Di(Tipo tipo) const
{
    // The pointers lead into chiamate, so they hold until another call is recorded, which may move
    // the elements.
    std::vector<const Chiamata*> out;
    for (const Chiamata& c : chiamate)
        if (c.tipo == tipo)
            out.push_back(&c);
    return out;
}

// Each record carries a copy of the whole current state, so a call can be examined without
// replaying those before it.
DrawkelRegistro::Chiamata DrawkelRegistro::nuova(Tipo tipo) const
{
    Chiamata c;
    c.tipo = tipo;
    c.penna = penna_;
    c.pennello = pennello_;
    c.rop = rop_;
    c.allineamento = allineamento_;
    c.coloreTesto = coloreTesto_;
    c.carattere = carattere_;
    return c;
}

void DrawkelRegistro::SelezionaPenna(const DrawkelPenna& penna)
{
    // The pen is stored before the record is made, so the record shows the new one. Choosing an
    // equal pen again is counted too, unlike in the painter.
    penna_ = penna;
    ++penneSelezionate;
    chiamate.push_back(nuova(Tipo::Penna));
}

void DrawkelRegistro::SelezionaCarattere(const DrawkelRichiestaCarattere& richiesta)
{
    carattere_ = richiesta;
    chiamate.push_back(nuova(Tipo::Carattere));
}

void DrawkelRegistro::Segmenti(const QLine* segmenti, size_t n)
{
    // One record per segment, as received: nothing is cut, joined or skipped, not even a segment
    // of no length.
    for (size_t i = 0; i < n; ++i) {
        Chiamata c = nuova(Tipo::Segmento);
        c.punti = {segmenti[i].p1(), segmenti[i].p2()};
        chiamate.push_back(std::move(c));
    }
}

void DrawkelRegistro::Poligono(const QPoint* punti, size_t n)
{
    Chiamata c = nuova(Tipo::Poligono);
    c.punti.assign(punti, punti + n);
    chiamate.push_back(std::move(c));
}

void DrawkelRegistro::Ellisse(const QRect& rettangolo)
{
    Chiamata c = nuova(Tipo::Ellisse);
    c.rettangolo = rettangolo;
    chiamate.push_back(std::move(c));
}

void DrawkelRegistro::Punto(int x, int y, int32_t colore)
{
    Chiamata c = nuova(Tipo::Punto);
    c.punti = {QPoint(x, y)};
    c.colore = colore;
    chiamate.push_back(std::move(c));
}

void DrawkelRegistro::Testo(int x, int y, const QString& testo)
{
    Chiamata c = nuova(Tipo::Testo);
    c.punti = {QPoint(x, y)};
    c.testo = testo;
    chiamate.push_back(std::move(c));
}

void DrawkelRegistro::TestoInRiquadro(const QRect& rettangolo, const QString& testo, double passo)
{
    // The text is recorded unbroken with its box and step; the division into lines is not done
    // here.
    Chiamata c = nuova(Tipo::Riquadro);
    c.rettangolo = rettangolo;
    c.testo = testo;
    c.passo = passo;
    chiamate.push_back(std::move(c));
}

void DrawkelRegistro::Immagine(const QImage& immagine, const QRect& rettangolo)
{
    Chiamata c = nuova(Tipo::Immagine);
    c.rettangolo = rettangolo;
    // The pixels are not kept, just the size as text, such as 640x480.
    c.testo = QStringLiteral("%1x%2").arg(immagine.width()).arg(immagine.height());
    chiamate.push_back(std::move(c));
}

void DrawkelRegistro::Pulisci(int32_t colore)
{
    Chiamata c = nuova(Tipo::Pulisci);
    c.colore = colore;
    chiamate.push_back(std::move(c));
}

} // namespace caldavia
