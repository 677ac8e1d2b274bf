// The entity renderer's frame (visibility, draw mode, pen, working points),
// the line-work bodies, the block insertions and dimensions, pictures and
// splines. Texts are in DrawkelRenderTesti.cpp, polylines in
// DrawkelRenderPolilinee.cpp.
#include "drawing/DrawkelRender.h"

#include "drawing/DrawkelLimiti.h"
#include "drawing/DrawkelMotore.h"
#include "drawing/DrawkelSupport.h"
#include "drawing/DxfLettura.h"
#include "platform/TestoNumeri.h"

#include <QImageReader>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace caldavia {

// A block insertion being drawn: the insertion, its block, where the walk
// stands (copy column, row, entity) and what its entities are drawn with.
struct DrawkelRenderer::Cornice {
    // Both pointers are borrowed: the drawing's lists must keep the insertion and its block alive
    // and in place for as long as the walk runs.
    const DrawkelEntity* ins = nullptr;
    const DrawkelBlock* b = nullptr;
    bool dimensione = false;
    // The copy counters c and r start at 1, because copia() uses c - 1 and r - 1 as spacing
    // multiples; k is a 0-based index into the block's entities.
    int cols = 1, rows = 1, c = 1, r = 1, k = 0;
    double xs = 1, ys = 1, bx = 0, by = 0;
    double baseX = 0, baseY = 0, A0 = 0;
    double rot = 0, sx = 1, sy = 1;
    int32_t stile = 0, penWidth = 0;
    bool inBlock = false;
    void copia()
    {
        // Moves the block's base point back by the spacing of the current copy, so its entities
        // land further along. With X0 5, g44 10 and column 3 this gives 5 - 20 = -15. It must run
        // again whenever c or r changes.
        bx = b->X0() - (c - 1) * ins->g44();
        by = b->Y0() - (r - 1) * ins->g45();
        // disegnaBlocchi multiplies by the same scales when it forms the offsets. xs and ys must
        // not be 0 here; preparaBlocco replaces a zero scale by 1 first.
        bx /= xs;
        by /= ys;
    }
};

namespace {

using K = DrawkelEntityKind;

// These kinds have no line-work of their own: they expand into the entities of a block, so they go
// through the walk in disegnaBlocchi.
bool EBlocco(K k) { return k == K::Insert || k == K::Dimension; }

} // namespace

DrawkelRenderer::DrawkelRenderer(Drawkel& disegno, DrawkelStatoRender& stato, DrawkelDestinazione& destinazione)
    : d_(disegno), stato_(stato), t_(destinazione)
{
}

// Gives the angle in radians between curve points for a radius in device units. Steps whose chord
// is shorter than the target's minimum are merged in whole multiples. With radius 100, step
// 0.00628 and minimum 2, the chord is 0.628, floor(2 / 0.628) is 3, and the step becomes 0.0188.
double DrawkelRenderer::passoCurva(double raggio) const
{
    const double passo = d_.CurveStep > 0 ? d_.CurveStep : 2 * DrawkelPi / 1000;
    const double minima = t_.CordaMinima();
    const double corda = std::abs(raggio) * passo;
    // A zero, NaN or already long enough chord keeps the plain step, which also keeps the division
    // below away from 0.
    if (minima <= 0 || !(corda > 0) || corda >= minima)
        return passo;
    // The cap of 250 stops tiny curves from collapsing: with the default step of a thousandth of a
    // turn, the widest step is a quarter turn.
    return passo * std::min(std::floor(minima / corda), 250.0);
}

void DrawkelRenderer::errore(int16_t codice, const QString& testo)
{
    // The callback is optional; without one, the error is dropped and drawing goes on.
    if (Errore)
        Errore(codice, testo);
}

// Looks up the layer by the entity's name id and remembers the answer, a null one included, so a
// missing layer is searched for once. The cache keeps raw pointers, which hold good only while the
// drawing keeps those layers.
const DrawkelLayer* DrawkelRenderer::StratoDi(const DrawkelEntity& e)
{
    const uint32_t id = e.LayerNameId();
    const auto it = strati_.find(id);
    if (it != strati_.end())
        return it->second;
    auto strato = d_.Layers.Find(e.LayerName());
    if (!strato)
        strato = d_.Layers.FindName(e.LayerName());
    return strati_[id] = strato.get();
}

// Sets strato even when the answer is false, and leaves it null when the entity's layer is not
// found; such an entity is not drawn.
bool DrawkelRenderer::visibile(const DrawkelEntity& e, const DrawkelLayer*& strato, bool inBlock)
{
    strato = StratoDi(e);
    if (!strato)
        return false;
    // Forced layers ignore the frozen, off and colour state, but just for entities outside blocks;
    // block contents still obey their layers. A Visibility of 1 hides the entity in both cases.
    if (stato_.StratiForzati && !inBlock)
        return e.Visibility() != 1;
    // A negative layer colour number counts as switched off, as in DXF.
    return !strato->Frozen() && strato->LayerOn() && strato->Color() >= 0 && e.Visibility() != 1;
}

void DrawkelRenderer::modoDisegno()
{
    // A preview or a printer keeps the mode it already has. An InvertDrawMode of 0 counts as unset
    // and gives mode 13.
    if (!stato_.PreviewActive && !t_.EStampante())
        t_.ModoDisegno(stato_.InvertDrawMode != 0 ? stato_.InvertDrawMode : 13);
}

namespace {

// The frame's working points (steps 3 and 7 to 11).
void Prepara(const DrawkelEntity& e, double ox, double oy, double rot, double sx, double sy, double bx, double by,
             double* X, double* Y, double& A0, double& A1, double& h)
{
    // Order matters here: offset first, then scaling about (bx, by), then rotation about the same
    // point. disegnaBlocchi relies on it when it passes the insertion point as that base.
    const K kind = e.Kind();
    X[0] = e.X0() + ox, Y[0] = e.Y0() + oy;
    // For these kinds the second point is a vector from the first. It is made absolute so that
    // scaling and rotation treat it as a point, and turned back into a vector at the end.
    if (kind == K::Ellipse || kind == K::Ray || kind == K::XLine)
        X[1] = e.X1() + X[0], Y[1] = e.Y1() + Y[0];
    else
        X[1] = e.X1() + ox, Y[1] = e.Y1() + oy;
    X[2] = e.X2() + ox, Y[2] = e.Y2() + oy;
    X[3] = e.X3() + ox, Y[3] = e.Y3() + oy;
    h = DrawkelSingola(e.g40());
    A0 = e.g50() + rot;
    A1 = e.g51() + rot;
    // Builds the four corners from the two side vectors and the size in X3, Y3. They run round the
    // picture from the insertion point, with corner 2 opposite; immagine takes the width from
    // corners 0 and 1 and the height from 0 and 3.
    if (kind == K::Image) {
        const double x3 = e.X3(), y3 = e.Y3();
        X[1] = X[0] + e.X1() * x3, Y[1] = Y[0] + e.Y1() * y3;
        X[2] = X[0] + e.X1() * x3 + e.X2() * x3, Y[2] = Y[0] + e.Y1() * y3 + e.Y2() * y3;
        X[3] = X[0] + e.X2() * x3, Y[3] = Y[0] + e.Y2() * y3;
    } else if (kind == K::Ole2Frame) {
        // The two stored points are opposite corners. The four corners come out in zigzag order,
        // so cornice swaps the last two to go round the frame.
        X[0] = e.X1() + ox, Y[0] = e.Y1() + oy;
        X[1] = e.X1() + ox, Y[1] = e.Y0() + oy;
        X[2] = e.X0() + ox, Y[2] = e.Y1() + oy;
        X[3] = e.X0() + ox, Y[3] = e.Y0() + oy;
    } else if (kind == K::MText) {
        // For this kind g50 is converted from radians, so pi / 2 becomes 90, while the other kinds
        // use it as degrees. The tests run in rising priority: a slanted direction vector replaces
        // g50, and one pointing straight up gives 90.
        A0 = rot;
        if (e.g50() != 0)
            A0 = e.g50() * 180 / DrawkelPi + rot;
        if (e.X1() != 0 && e.Y1() != 0)
            A0 = GetSegmentAngle(e.X1(), e.Y1()) + rot;
        if (e.X1() == 0 && e.Y1() > 0)
            A0 = 90 + rot;
    }
    if (sx != 1)
        for (int i = 0; i < 4; ++i)
            X[i] = bx + (X[i] - bx) * sx;
    if (sy != 1) {
        for (int i = 0; i < 4; ++i)
            Y[i] = by + (Y[i] - by) * sy;
        // The height follows the vertical scale alone; sx does not touch it.
        h *= sy;
    }
    // The rotation comes after the scaling, because with unequal scales the reverse order would
    // skew the figure. A0 and A1 already include rot.
    if (rot != 0) {
        const double t = rot * DrawkelPi / 180, c = std::cos(t), s = std::sin(t);
        for (int i = 0; i < 4; ++i) {
            const double dx = X[i] - bx, dy = Y[i] - by;
            X[i] = bx + dx * c - dy * s;
            Y[i] = by + dx * s + dy * c;
        }
    }
    // Example: centre (10, 0), axis (5, 0), a quarter turn about the origin. The points become (0,
    // 10) and (0, 15), and the difference gives back the axis as (0, 5).
    if (kind == K::Ellipse || kind == K::Ray || kind == K::XLine)
        X[1] -= X[0], Y[1] -= Y[0];
}

} // namespace

void DrawkelRenderer::RenderEntity(const DrawkelEntity& e, double OffsetX, double OffsetY, double Rotation,
                                   double ScaleX, double ScaleY, double BaseX, double BaseY, int32_t PenColor,
                                   int32_t PenStyle, bool InBlock, int32_t PenWidth)
{
    // PenColor is not handed to the block walk, since there the colour is worked out for each
    // entity from its own layer and its insertion.
    if (EBlocco(e.Kind()))
        disegnaBlocchi(e, OffsetX, OffsetY, Rotation, ScaleX, ScaleY, BaseX, BaseY, PenStyle, InBlock, PenWidth);
    else
        renderSemplice(e, OffsetX, OffsetY, Rotation, ScaleX, ScaleY, BaseX, BaseY, PenColor, PenStyle, InBlock,
                       PenWidth);
}

void DrawkelRenderer::renderSemplice(const DrawkelEntity& e, double ox, double oy, double rot, double sx, double sy,
                                     double bx, double by, int32_t col, int32_t stile, bool inBlock,
                                     int32_t penWidth)
{
    const DrawkelLayer* strato = nullptr;
    // Tested before the target is touched, so a hidden entity changes neither mode nor pen.
    if (!visibile(e, strato, inBlock))
        return;
    modoDisegno();
    // In a preview the width is a fifteenth of penWidth, so 45 gives 3; otherwise it is fixed at
    // 2.
    const int larghezza = stato_.PreviewActive ? int(ArrotondaPari(penWidth / 15.0, 0)) : 2;
    // The pen is put back after the switch. The drawing methods may return early themselves, but a
    // return added inside this switch would leave the entity's pen selected.
    const DrawkelPenna prima = t_.Penna();
    t_.SelezionaPenna({stile, larghezza, col});
    Punti p;
    Prepara(e, ox, oy, rot, sx, sy, bx, by, p.x, p.y, p.A0, p.A1, p.TextHeight);
    switch (e.Kind()) {
    case K::Arc: arco(e, p, rot, sx, sy, false); break;
    case K::Circle: arco(e, p, rot, sx, sy, true); break;
    case K::Ellipse: ellisse(e, p); break;
    case K::Line:
    case K::Line3D:
    case K::Point: lineaOPunto(e, p, col); break;
    case K::Ole2Frame: cornice(p, rot); break;
    case K::Ray: raggio(e, p, false); break;
    case K::XLine: raggio(e, p, true); break;
    case K::Trace:
    case K::Solid: quadrilatero(e, p, col); break;
    case K::Face3D: faccia(e, p); break;
    case K::Text:
    case K::Attdef:
    case K::Attrib: testo(e, p, col, inBlock); break;
    case K::MText: testoMultiplo(e, p, col); break;
    case K::Polyline:
    case K::LwPolyline:
        // Offsets that place the vertices as every other entity's points: the
        // polyline scales about its offset.
        polilinea(e, sx != 1 ? bx + (ox - bx) * sx : ox, sy != 1 ? by + (oy - by) * sy : oy, rot, sx, sy, col,
                  stile, bx, by);
        break;
    case K::Image: immagine(e, p); break;
    // A spline gets the raw placement values instead of the frame's points, because its own point
    // lists go beyond the four points that Prepara handles.
    case K::Spline: spline(e, ox, oy, rot, sx, sy, bx, by); break;
    default: break;
    }
    t_.SelezionaPenna(prima);
}

// ---- Line-work ------------------------------------------------------------------------------

void DrawkelRenderer::lineaOPunto(const DrawkelEntity& e, const Punti& p, int32_t col)
{
    // A point carries its colour as an argument; a segment is drawn with the pen already selected
    // by renderSemplice.
    if (e.Kind() == K::Point)
        t_.Punto(DevX(p.x[0]), DevY(p.y[0]), col);
    else
        t_.Segmento(DevX(p.x[0]), DevY(p.y[0]), DevX(p.x[1]), DevY(p.y[1]));
}

void DrawkelRenderer::arco(const DrawkelEntity& e, const Punti& p, double rot, double sx, double sy, bool cerchio)
{
    double inizio = 0, fine = 2 * DrawkelPi;
    if (!cerchio) {
        // Prepara added rot to the angles. It is taken off again because the rotation is applied
        // to each finished point after scaling, which unequal scales require; leaving it in would
        // turn the arc twice.
        inizio = DrawkelSingola(AngleToRadians(p.A0 - rot));
        fine = DrawkelSingola(AngleToRadians(p.A1 - rot));
        if (!std::isfinite(inizio) || !std::isfinite(fine))
            return;
        // Equal start and end angles mean a full turn, not an empty arc.
        if (fine == inizio)
            inizio = 0, fine = 2 * DrawkelPi;
        // An arc that crosses angle 0 is carried past the full turn: 350 to 10 degrees runs from
        // 350 to 370.
        if (fine < inizio)
            fine += 2 * DrawkelPi;
        // More than one turn (an angle below -360) draws nothing more.
        fine = std::min(fine, inizio + 2 * DrawkelPi);
    }
    const double r = e.g40(), cx = p.x[0], cy = p.y[0];
    if (!std::isfinite(r))
        return;
    // The radii keep their sign, so a negative scale mirrors the arc. Only the step calculation
    // uses absolute values, taking the larger device radius so the longer axis stays smooth.
    const double ax = sx * r, ay = sy * r;
    const DrawkelDispositivo& dev = stato_.dispositivo;
    const double passo =
        passoCurva(std::max(std::abs(dev.DeviceScaleX * ax), std::abs(dev.DeviceScaleY * ay)));
    double rc = 1, rs = 0;
    if (rot != 0) {
        const double t = rot * DrawkelPi / 180;
        rc = std::cos(t), rs = std::sin(t);
    }
    // Takes a point of the unit circle, stretches it to the two radii, rotates it, adds the centre
    // and converts to device units.
    auto punto = [&](double c, double s, int& X, int& Y) {
        const double dx = ax * c, dy = ay * s;
        X = DevX(cx + rc * dx - rs * dy);
        Y = DevY(cy + rs * dx + rc * dy);
    };
    segmenti_.clear();
    // The chord ends follow one another by a turn of the step (the last chord
    // of an arc shortened to its end).
    const double cp = std::cos(passo), sp = std::sin(passo);
    double c = std::cos(inizio), s = std::sin(inizio);
    int xa, ya;
    punto(c, s, xa, ya);
    int conta = 0, corde = 0;
    // The chord limit bounds the loop even for a very small CurveStep. A circle's last chord may
    // run a little past the start, which just overdraws the first one and leaves no gap.
    for (double t = inizio; t <= fine && corde < RenderCordeMassime; t += passo, ++corde) {
        double cn, sn;
        if (!cerchio && t + passo > fine) {
            cn = std::cos(fine), sn = std::sin(fine);
        } else {
            // Angle-addition formulas give the next point from the last without calling cos and
            // sin for each chord. Rounding errors would build up along the way, hence the periodic
            // restart below.
            cn = c * cp - s * sp;
            sn = s * cp + c * sp;
            // Every few chords the turn starts again from the exact angle.
            if (++conta % 64 == 0)
                cn = std::cos(t + passo), sn = std::sin(t + passo);
        }
        int xb, yb;
        punto(cn, sn, xb, yb);
        segmenti_.emplace_back(xa, ya, xb, yb);
        xa = xb, ya = yb, c = cn, s = sn;
    }
    t_.Segmenti(segmenti_.data(), segmenti_.size());
}

void DrawkelRenderer::ellisse(const DrawkelEntity& e, const Punti& p)
{
    double dx = p.x[1], dy = p.y[1];
    // Tiny remnants of rotation are set to 0, so that a vertical axis takes the exact 90 degree
    // branch instead of a huge quotient.
    if (std::abs(dx) < 1e-8)
        dx = 0;
    if (std::abs(dy) < 1e-8)
        dy = 0;
    const double R = std::sqrt(dx * dx + dy * dy);
    double theta;
    if (dx != 0) {
        // atan covers just the right half plane, so a leftward axis needs half a turn more: (-1,
        // 1) gives -45 + 180 = 135.
        theta = std::atan(dy / dx) * 180 / DrawkelPi;
        if (dx < 0)
            theta += 180;
    } else {
        theta = dy >= 0 ? 90 : -90;
    }
    const double inizio = e.g41(), rapporto = e.g40();
    double fine = e.g42();
    // Unlike in arco, an end below the start draws nothing; it is not carried over by a turn.
    if (!std::isfinite(inizio) || !std::isfinite(fine) || !std::isfinite(R) || fine < inizio)
        return;
    // More than one turn draws nothing more.
    fine = std::min(fine, inizio + 2 * DrawkelPi);
    const DrawkelDispositivo& dev = stato_.dispositivo;
    // A ratio above 1 makes the second axis the longer one, so the step is chosen for whichever is
    // larger.
    const double passo = passoCurva(
        std::max(std::abs(dev.DeviceScaleX), std::abs(dev.DeviceScaleY)) * R * std::max(1.0, std::abs(rapporto)));
    const double tc = theta != 0 ? std::cos(theta * DrawkelPi / 180) : 1;
    const double ts = theta != 0 ? std::sin(theta * DrawkelPi / 180) : 0;
    const double cx = p.x[0], cy = p.y[0];
    auto punto = [&](double tau, int& X, int& Y) {
        // tau is the ellipse parameter, not the angle seen from the centre: the point is formed on
        // the unrotated axes and then turned by theta.
        const double ex = R * std::cos(tau), ey = rapporto * R * std::sin(tau);
        X = DevX(cx + tc * ex - ts * ey);
        Y = DevY(cy + ts * ex + tc * ey);
    };
    segmenti_.clear();
    // One chord more than the whole steps, to reach the end. For a span of 1 and a step of 0.3
    // that is 3 + 1 = 4 chords, ending at 0.3, 0.6, 0.9 and 1.
    const int64_t corde = DrawkelConteggio(std::floor((fine - inizio) / passo) + 1, RenderCordeMassime);
    int xa, ya;
    punto(inizio, xa, ya);
    for (int64_t i = 0; i < corde; ++i) {
        // The parameter is computed from the index, not summed up, so rounding does not grow with
        // the number of chords.
        const double t = inizio + double(i) * passo;
        int xb, yb;
        punto(std::min(t + passo, fine), xb, yb);
        segmenti_.emplace_back(xa, ya, xb, yb);
        xa = xb, ya = yb;
    }
    t_.Segmenti(segmenti_.data(), segmenti_.size());
}

void DrawkelRenderer::raggio(const DrawkelEntity&, const Punti& p, bool retta)
{
    // Here p.x[1], p.y[1] is a direction, not a point, as Prepara left it.
    const double dx = p.x[1], dy = p.y[1], x0 = p.x[0], y0 = p.y[0];
    if (!retta) {
        double x, y;
        if (dx != 0) {
            const double m = DrawkelSingola(dy / dx);
            // The ray ends at the drawing's limit on the side it points to. From (2, 1) with
            // direction (1, 2) and MaxX 10, y is 1 + 8 * 2 = 17; the end is not cut at MaxY.
            x = dx > 0 ? d_.MaxX : d_.MinX;
            y = y0 + (x - x0) * m;
        } else {
            x = x0;
            y = dy > 0 ? d_.MaxY : d_.MinY;
        }
        t_.Segmento(DevX(x0), DevY(y0), DevX(x), DevY(y));
        return;
    }
    // A nearly vertical line is drawn as vertical, since its slope would be enormous.
    if (std::abs(dx) > 1e-15) {
        const double m = DrawkelSingola(dy / dx);
        t_.Segmento(DevX(d_.MinX), DevY(y0 + (d_.MinX - x0) * m), DevX(d_.MaxX), DevY(y0 + (d_.MaxX - x0) * m));
    } else {
        t_.Segmento(DevX(x0), DevY(d_.MinY), DevX(x0), DevY(d_.MaxY));
    }
}

void DrawkelRenderer::quadrilatero(const DrawkelEntity&, const Punti& p, int32_t col)
{
    // Trace and solid corners are stored in zigzag order. Swapping the last two makes the outline
    // go round; in stored order it would cross itself like a bow tie.
    const QPoint q[4] = {{DevX(p.x[0]), DevY(p.y[0])},
                         {DevX(p.x[1]), DevY(p.y[1])},
                         {DevX(p.x[3]), DevY(p.y[3])},
                         {DevX(p.x[2]), DevY(p.y[2])}};
    if (d_.FILLMODE != 0) {
        // The brush is changed for the fill alone and then restored, so later outlines do not
        // inherit it.
        const auto prima = t_.Pennello();
        t_.SelezionaPennello(col);
        t_.Poligono(q, 4);
        t_.SelezionaPennello(prima);
    } else {
        t_.Poligono(q, 4);
    }
}

void DrawkelRenderer::faccia(const DrawkelEntity& e, const Punti& p)
{
    QPoint q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = QPoint(DevX(p.x[i]), DevY(p.y[i]));
    // Each of the low four bits hides the edge from corner i to the next one: 5 hides edges 0 and
    // 2. Corners are already in ring order here, unlike in quadrilatero.
    const int bit = e.g70();
    if (bit == 0) {
        t_.Poligono(q, 4);
        return;
    }
    segmenti_.clear();
    for (int i = 0; i < 4; ++i)
        if (!(bit & (1 << i)))
            segmenti_.emplace_back(q[i], q[(i + 1) % 4]);
    t_.Segmenti(segmenti_.data(), segmenti_.size());
}

void DrawkelRenderer::cornice(const Punti& p, double rot)
{
    const QPoint q[4] = {{DevX(p.x[0]), DevY(p.y[0])},
                         {DevX(p.x[1]), DevY(p.y[1])},
                         {DevX(p.x[3]), DevY(p.y[3])},
                         {DevX(p.x[2]), DevY(p.y[2])}};
    t_.Poligono(q, 4);
    QString testo = QStringLiteral("OLE Object");
    QString face;
    // Corners 0 and 2 differ in x, and 0 and 1 in y, so for an unrotated frame this is its centre.
    // The label is an eighth of the frame's height: 10 for a frame 80 high.
    double x = (p.x[2] + p.x[0]) / 2, y = (p.y[1] + p.y[0]) / 2;
    DrawTextString(testo, x, y, std::abs(p.y[1] - p.y[0]) / 8, face, rot, 1, 2, nullptr, nullptr, 0, 0, 0, 0, 0);
}

// ---- Block insertions and dimensions -------------------------------------------------------------

bool DrawkelRenderer::preparaBlocco(const DrawkelEntity& e, double ox, double oy, double rot, double sx, double sy,
                                    double bx, double by, int32_t stile, bool inBlock, int32_t penWidth, Cornice& c)
{
    const DrawkelLayer* strato = nullptr;
    // A false return tells the caller to skip this insertion; the contents of c must then not be
    // used.
    if (!visibile(e, strato, inBlock))
        return false;
    modoDisegno();
    Punti p;
    Prepara(e, ox, oy, rot, sx, sy, bx, by, p.x, p.y, p.A0, p.A1, p.TextHeight);
    const auto blocco = d_.Blocks.FindName(e.BlockName());
    if (!blocco) {
        errore(700, QStringLiteral("Block not found"));
        return false;
    }
    if (blocco->Flag() & 4) {
        errore(702, QStringLiteral("Block '") + e.BlockName() + QStringLiteral("' is an external reference"));
        return false;
    }
    c = Cornice();
    c.ins = &e;
    c.b = blocco.get();
    c.dimensione = e.Kind() == K::Dimension;
    if (!c.dimensione) {
        // A count of 0 stands for one copy; negative counts are turned away further down.
        c.cols = e.g70() == 0 ? 1 : e.g70();
        c.rows = e.g71() == 0 ? 1 : e.g71();
        c.xs = DrawkelSingola(e.g41());
        c.ys = DrawkelSingola(e.g42());
        if (c.xs == 0)
            c.xs = 1;
        if (c.ys == 0)
            c.ys = 1;
    }
    if (c.cols < 1 || c.rows < 1)
        return false;
    // Set once the insertion is accepted, and just for one outside any block. Nested entities on
    // layer "0" take their colour from this layer, so nested insertions must not overwrite it.
    if (!inBlock)
        stato_.OutermostInsertLayer = e.LayerName();
    // A dimension is anchored at its third point, an insertion at its first. Scaling and rotation
    // of the contents turn about this anchor.
    c.baseX = c.dimensione ? p.x[2] : p.x[0];
    c.baseY = c.dimensione ? p.y[2] : p.y[0];
    c.A0 = p.A0;
    c.rot = rot, c.sx = sx, c.sy = sy;
    c.stile = stile, c.penWidth = penWidth;
    c.inBlock = inBlock;
    // Must come after the block, the insertion and the scales are set, as it reads them all.
    c.copia();
    return true;
}

void DrawkelRenderer::disegnaBlocchi(const DrawkelEntity& e, double ox, double oy, double rot, double sx, double sy,
                                     double bx, double by, int32_t stile, bool inBlock, int32_t penWidth)
{
    // Nested insertions are kept on this stack instead of recursing, so the depth of nesting does
    // not use up the call stack.
    std::vector<Cornice> pila(1);
    if (!preparaBlocco(e, ox, oy, rot, sx, sy, bx, by, stile, inBlock, penWidth, pila.back()))
        return;
    // The blocks now open on the stack. A block leaves the set when its last copy is done, so the
    // same block can be drawn again by a later insertion.
    std::unordered_set<const DrawkelBlock*> aperti{pila.back().b};
    // The work is limited twice: per call by RenderBloccoMassimo and across calls by
    // bloccoRestanti_. When the budget runs out, the rest of the insertion is left undrawn.
    int64_t restanti = std::min(RenderBloccoMassimo, bloccoRestanti_);
    const int64_t disponibili = restanti;
    static const QString Zero = QStringLiteral("0");
    auto coloreStrato = [](const DrawkelLayer* l) { return l ? GetRGBColor(l->Color()) : GetRGBColor(7); };
    while (!pila.empty() && restanti > 0) {
        // This reference points into the vector, so it must not be used once an element is pushed
        // or popped.
        Cornice& c = pila.back();
        if (c.k >= c.b->Entities.Count()) {
            // A copy costs as an entity does: copies of empty blocks are no free loop.
            --restanti;
            c.k = 0;
            // Rows advance first, then columns: 2 columns by 3 rows go (1,1), (1,2), (1,3), (2,1)
            // and so on, given as column and row.
            if (++c.r > c.rows) {
                c.r = 1;
                if (++c.c > c.cols) {
                    aperti.erase(c.b);
                    pila.pop_back();
                    continue;
                }
            }
            c.copia();
            continue;
        }
        --restanti;
        const DrawkelEntity& E = **(c.b->Entities.begin() + c.k);
        // Advanced before any of the skips below; otherwise a skipped entity would be met again
        // until the budget ran out, and a nested block would be entered again on return.
        ++c.k;
        const DrawkelLayer* stratoE = StratoDi(E);
        if (!stratoE)
            continue;
        // The colour of the block entity.
        const DrawkelEntity& ins = *c.ins;
        const DrawkelLayer* stratoIns = StratoDi(ins);
        bool primoPiano = false;
        int32_t colore = 0;
        // Colour number 256 means "by layer". primoPiano is set along with the colour because
        // greyscale plotting needs it.
        auto numero = [&](int32_t n, const DrawkelLayer* l) {
            primoPiano = n == 7;
            return n == 256 ? coloreStrato(l) : GetRGBColor(n);
        };
        auto strato = [&](const DrawkelLayer* l) {
            primoPiano = !l || l->Color() == 7;
            return coloreStrato(l);
        };
        // In a nested block, an entity on layer "0" takes the colour of its insertion's layer, and
        // its own colour number is ignored. If that insertion is on "0" too, the layer of the
        // outermost insertion decides.
        if (E.LayerName() == Zero && c.inBlock) {
            const DrawkelLayer* l = stratoIns;
            if (ins.LayerName() == Zero) {
                const auto esterno = d_.Layers.FindName(stato_.OutermostInsertLayer);
                l = esterno ? esterno.get() : nullptr;
            }
            colore = strato(l);
        } else if (E.LayerName() == Zero) {
            // Directly inside an outermost insertion, the first positive colour number wins, then
            // the insertion's layer. With entity colour 0 and insertion colour 3, the result is
            // colour 3.
            if (E.Color() > 0)
                colore = numero(E.Color(), stratoE);
            else if (ins.Color() > 0)
                colore = numero(ins.Color(), stratoIns);
            else
                colore = strato(stratoIns);
        } else if (E.Color() < 0) {
            colore = strato(stratoE);
        } else {
            colore = numero(E.Color(), stratoE);
        }
        if (stato_.PlotActive) {
            switch (stato_.PlotRendering) {
            case 0:
                // Greyscale plotting keeps the foreground colour apart, so it does not turn into a
                // grey on paper.
                colore = primoPiano ? stato_.ColorePrimoPiano : ToGreyColor(colore);
                break;
            case 1:
            case 3: colore = 0; break;
            default: break;
            }
        }
        double cox, coy, crot, csx, csy;
        if (c.dimensione) {
            // A dimension's block is just shifted to its anchor: it has no scale or angle of its
            // own, and the outer ones pass through.
            cox = c.baseX - c.bx, coy = c.baseY - c.by;
            crot = c.rot, csx = c.sx, csy = c.sy;
        } else {
            // Scales multiply down the nesting: an outer scale of 2 and an insertion scale of 3
            // draw the contents at 6. A0 already holds the insertion's angle plus the outer
            // rotation.
            cox = c.baseX - c.bx * c.xs, coy = c.baseY - c.by * c.ys;
            crot = c.A0, csx = c.sx * c.xs, csy = c.sy * c.ys;
        }
        const double cbx = c.baseX, cby = c.baseY;
        const int32_t cstile = c.stile, cpen = c.penWidth;
        if (EBlocco(E.Kind())) {
            Cornice n;
            if (!preparaBlocco(E, cox, coy, crot, csx, csy, cbx, cby, cstile, true, cpen, n))
                continue;
            if (!aperti.insert(n.b).second)
                continue; // a block inside itself is drawn once
            pila.push_back(n);
        } else {
            // Passing true for inBlock means the layer state is checked here even when layers are
            // forced.
            renderSemplice(E, cox, coy, crot, csx, csy, cbx, cby, colore, cstile, true, cpen);
        }
    }
    // Charges the shared budget with what was used: 1000 available and 400 left takes off 600.
    bloccoRestanti_ -= disponibili - restanti;
}

// ---- Pictures and splines --------------------------------------------------------------------------------

void DrawkelRenderer::immagine(const DrawkelEntity& e, const Punti& p)
{
    // Set even if the file turns out to be missing or unreadable.
    stato_.ImageDrawn = true;
    if (e.g70() & 1) {
        QPoint q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = QPoint(DevX(p.x[i]), DevY(p.y[i]));
        t_.Poligono(q, 4);
    }
    // The entity holds just a handle; the object with that handle names the file. An object
    // without a file name is passed over.
    for (const auto& oggetto : d_.Objects) {
        if (oggetto->Handle() != e.g340() || oggetto->g1().isEmpty())
            continue;
        const QString percorso = DxfPercorsoImmagine(d_.FileName, oggetto->g1());
        if (percorso.isEmpty()) {
            errore(123, QStringLiteral("Image file '") + oggetto->g1() + QStringLiteral("' not found"));
            continue;
        }
        const double w = p.x[1] - p.x[0], h = p.y[3] - p.y[0];
        if (w == 0 || h == 0)
            continue;
        auto it = immagini_.find(percorso);
        if (it == immagini_.end()) {
            QImageReader lettore(percorso);
            lettore.setAutoTransform(true);
            // A picture that fails to load is cached as a null image, so the file is not read
            // again for further entities using the same path.
            it = immagini_.insert(percorso, lettore.read());
        }
        if (it->isNull())
            continue;
        // Device y may run against drawing y, and w or h may be negative, so the rectangle is
        // normalized to give it positive sides.
        const QRect r(QPoint(DevX(p.x[0]), DevY(p.y[0] + h)), QPoint(DevX(p.x[0] + w), DevY(p.y[0])));
        t_.Immagine(*it, r.normalized());
    }
}

void DrawkelRenderer::spline(const DrawkelEntity& e, double ox, double oy, double rot, double sx, double sy,
                             double bx, double by)
{
    // The points placed as the frame places an entity's points.
    const double t = rot * DrawkelPi / 180, rc = std::cos(t), rs = std::sin(t);
    auto piazza = [&](double x, double y, double& X, double& Y) {
        x += ox, y += oy;
        if (sx != 1)
            x = bx + (x - bx) * sx;
        if (sy != 1)
            y = by + (y - by) * sy;
        if (rot != 0) {
            const double dx = x - bx, dy = y - by;
            x = bx + dx * rc - dy * rs;
            y = by + dx * rs + dy * rc;
        }
        X = x, Y = y;
    };
    std::vector<double> px, py;
    const auto& controllo = e.ControlPoints();
    // The limit keeps the point indices within int16_t, the type used for the basis functions
    // below.
    const int32_t quanti = std::min<int32_t>(controllo.Count(), 32000);
    for (int32_t i = 1; i <= quanti; ++i) {
        double X, Y;
        piazza(controllo.Item(i)->X(), controllo.Item(i)->y(), X, Y);
        px.push_back(X), py.push_back(Y);
    }
    std::vector<QPoint> q;
    // With fewer than two control points there is no curve to evaluate, so the fit points are
    // joined by straight lines.
    if (px.size() < 2) {
        px.clear(), py.clear();
        for (const auto& f : e.FitPoints()) {
            double X, Y;
            piazza(f->X(), f->y(), X, Y);
            q.emplace_back(DevX(X), DevY(Y));
        }
    } else {
        const int16_t n = int16_t(px.size() - 1); // the last index
        // k is the order, one more than the degree; a missing degree gives 4, a cubic. The clamp
        // keeps it from exceeding the number of points: three points allow at most order 3.
        int16_t k = e.g71() > 0 ? int16_t(e.g71() + 1) : int16_t(4);
        k = std::clamp<int16_t>(k, 2, int16_t(std::min<int>(n + 1, 26)));
        // The parameter runs from 0 to this number of spans, each sampled ten times. Four points
        // of order 4 give one span and ten samples.
        const int campate = n - k + 2;
        const int passi = 10 * campate;
        for (int s = 0; s < passi; ++s) {
            const double u = double(campate) * s / passi;
            // Only the basis functions of the span of u are not 0.
            const int m = int(std::floor(u));
            double X = 0, Y = 0;
            // At most k functions are summed: for k = 4 and u = 1.3, those from 1 to 4, as far as
            // n allows.
            for (int i = std::max(0, m); i <= std::min<int>(n, m + k - 1); ++i) {
                const double N = ValoreBaseBSpline(int16_t(i), k, u, k, n);
                X += N * px[size_t(i)];
                Y += N * py[size_t(i)];
            }
            q.emplace_back(DevX(X), DevY(Y));
        }
        // The loop stops one sample short of the end, so the last control point closes the curve
        // exactly.
        q.emplace_back(DevX(px.back()), DevY(py.back()));
    }
    segmenti_.clear();
    // Starting from 1 lets an empty or single-point list produce no segments, without subtracting
    // from an unsigned size.
    for (size_t i = 1; i < q.size(); ++i)
        segmenti_.emplace_back(q[i - 1], q[i]);
    t_.Segmenti(segmenti_.data(), segmenti_.size());
}

} // namespace caldavia
