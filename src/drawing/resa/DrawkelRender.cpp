// The entity renderer's frame (visibility, draw mode, pen, working points),
// the line-work bodies, the block insertions and dimensions, pictures and
// splines. Texts are in DrawkelRenderTesti.cpp, polylines in
// DrawkelRenderPolilinee.cpp.
#include "drawing/resa/DrawkelRender.h"

#include "drawing/modello/DrawkelFigureLette.h"
#include "drawing/modello/DrawkelLimiti.h"
#include "drawing/modello/DrawkelTipi.h"
#include "drawing/resa/DrawkelMotore.h"
#include "drawing/modello/DrawkelSupport.h"
#include "drawing/dxf/DxfLettura.h"
#include "platform/TestoNumeri.h"

#include <QImageReader>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace caldavia {

// A block insertion being drawn: the insertion, its block, where the walk
// stands (copy column, row, entity) and what its entities are drawn with.
struct DrawkelRenderer::Cornice {
    // Borrowed, as b is: the insertion is the caller's entity or sits in a block's entity list, so
    // neither the drawing's blocks nor their entities may change while the walk runs.
    const DrawkelEntity* ins = nullptr;
    const DrawkelBlock* b = nullptr;
    bool dimensione = false;
    // c and r count from 1, k from 0. Rows run fastest: with 2 columns and 3 rows the copies (c,
    // r) come as (1,1), (1,2), (1,3), (2,1), (2,2), (2,3), and k runs through the whole block for
    // each.
    int cols = 1, rows = 1, c = 1, r = 1, k = 0;
    // G: the insertion's placement (its object coordinate system under the
    // caller's); P: the block placed at the insertion point, scaled and turned;
    // M: the placement of the block's entities for the copy being drawn.
    DrawkelAffine G, P, M;
    // Cosine and sine of the insertion's angle; they stay exactly 1 and 0 for a dimension or an
    // unturned insertion.
    double rc = 1, rs = 0; // the insertion's turn: the grid of copies turns with it
    int32_t stile = 0, penWidth = 0;
    bool inBlock = false;
    // The colour the insertion is drawn with, which its BYBLOCK entities
    // take, and whether it is the foreground colour's.
    int32_t colore = 0;
    bool primoPiano = false;
    // Recomputes M for the current c and r, so it must run again after each change of either. It
    // relies on G, P, rc and rs being set already.
    void copia()
    {
        if (dimensione) {
            M = G.dopo(P);
            return;
        }
        // The copies of a grid stand a column and a row spacing apart, turned
        // with the block, not scaled with it.
        const double ox = (c - 1) * ins->g44(), oy = (r - 1) * ins->g45();
        // Applied from right to left: the block is placed first, then shifted to its copy, then
        // carried by G. With a column spacing of 10 and a turn of 90 degrees, copy c = 2, r = 1
        // has ox = 10, oy = 0 and is shifted by (0, 10).
        M = G.dopo(DrawkelAffine::Traslazione(rc * ox - rs * oy, rs * ox + rc * oy)).dopo(P);
    }
};

namespace {

using K = DrawkelEntityKind;
using O = DrawkelFormaTipo;

// Chooses between the two ways of drawing, both in RenderEntity and in the walk through a block:
// entities that stand for a block go to the stack of insertions, the others straight to
// renderSemplice.
bool EBlocco(K k) { return DrawkelDescrizione(k).blocco != DrawkelBloccoTipo::Nessuno; }

} // namespace

// The three arguments are held by reference and must outlive the renderer. The layers and pictures
// it looks up are kept until it is destroyed, so changes to the layer table call for a new
// renderer.
DrawkelRenderer::DrawkelRenderer(Drawkel& disegno, DrawkelStatoRender& stato, DrawkelDestinazione& destinazione)
    : d_(disegno), stato_(stato), t_(destinazione)
{
}

// With the default step of 2 pi / 1000, a radius of 10 device units gives chords of about 0.063.
// If the device takes no chord under 1, floor(15.9) = 15 steps are joined into one. The limit of
// 250 steps is a quarter turn at the default step, so even a tiny circle keeps about four chords.
double DrawkelRenderer::passoCurva(double raggio) const
{
    const double passo = d_.CurveStep > 0 ? d_.CurveStep : 2 * DrawkelPi / 1000;
    const double minima = t_.CordaMinima();
    const double corda = std::abs(raggio) * passo;
    // The negated comparison also catches a radius of zero or one that is not a number, before the
    // division below. Past this line minima / corda is above 1, so the multiple is at least one
    // step.
    if (minima <= 0 || !(corda > 0) || corda >= minima)
        return passo;
    return passo * std::min(std::floor(minima / corda), 250.0);
}

// The callback may be left empty; the error is then dropped and drawing goes on.
void DrawkelRenderer::errore(int16_t codice, const QString& testo)
{
    if (Errore)
        Errore(codice, testo);
}

// Looked up by the name's id, so the layer table is searched once per layer name and not once per
// entity.
const DrawkelLayer* DrawkelRenderer::StratoDi(const DrawkelEntity& e)
{
    const uint32_t id = e.LayerNameId();
    const auto it = strati_.find(id);
    if (it != strati_.end())
        return it->second;
    auto strato = d_.Layers.Find(e.LayerName());
    if (!strato)
        strato = d_.Layers.FindName(e.LayerName());
    // A missing layer is remembered too, as null. The pointer is borrowed: the drawing's layer
    // table has to keep the layer alive.
    return strati_[id] = strato.get();
}

// Hands the layer back through strato as well as the answer; strato is null when the drawing lacks
// the layer, and such an entity is not drawn even when layers are forced.
bool DrawkelRenderer::visibile(const DrawkelEntity& e, const DrawkelLayer*& strato, bool inBlock)
{
    strato = StratoDi(e);
    if (!strato)
        return false;
    // Forcing applies to entities drawn at the top; those inside a block still obey the state of
    // their layers.
    if (stato_.StratiForzati && !inBlock)
        return e.Visibility() != 1;
    // A negative layer colour counts as switched off, beside the layer's own on and frozen states.
    return !strato->Frozen() && strato->LayerOn() && strato->Color() >= 0 && e.Visibility() != 1;
}

void DrawkelRenderer::modoDisegno()
{
    // Set before each entity, so that an inverted drawing leaves no mode behind for the next one:
    // without an inversion the mode returns to 13, the copy pen. A preview or a printer keeps the
    // mode it has.
    if (!stato_.PreviewActive && !t_.EStampante())
        t_.ModoDisegno(stato_.InvertDrawMode != 0 ? stato_.InvertDrawMode : 13);
}

namespace {

// The frame's working points: the entity's points under G (the axis of an
// ELLIPSE and the direction of a RAY or XLINE as vectors).
void Prepara(const DrawkelEntity& e, const DrawkelAffine& G, double* X, double* Y)
{
    const DrawkelFormaTipo forma = DrawkelDescrizione(e).forma;
    double x[4] = {e.X0(), e.X1(), e.X2(), e.X3()}, y[4] = {e.Y0(), e.Y1(), e.Y2(), e.Y3()};
    if (forma == O::Immagine) {
        // The stored points of a picture are replaced by its four corners before the placement is
        // applied.
        DrawkelAngoliImmagine(e, x, y);
    } else if (forma == O::Cornice) {
        // Two opposite corners become four. (0,0) and (4,2) give (4,2), (4,0), (0,2), (0,0), so
        // the outline has to be walked in the order 0, 1, 3, 2, as cornice does.
        x[0] = e.X1(), y[0] = e.Y1();
        x[1] = e.X1(), y[1] = e.Y0();
        x[2] = e.X0(), y[2] = e.Y1();
        x[3] = e.X0(), y[3] = e.Y0();
    }
    for (int i = 0; i < 4; ++i)
        X[i] = G.X(x[i], y[i]), Y[i] = G.Y(x[i], y[i]);
    // A direction is turned and scaled but not moved: under a placement that only shifts by (100,
    // 0) the direction (1, 0) stays (1, 0), where the point transform would have made it (101, 0).
    if (forma == O::Ellisse || forma == O::Raggio || forma == O::Retta)
        X[1] = G.VX(e.X1(), e.Y1()), Y[1] = G.VY(e.X1(), e.Y1());
}

} // namespace

void DrawkelRenderer::RenderEntity(const DrawkelEntity& e, double OffsetX, double OffsetY, double Rotation,
                                   double ScaleX, double ScaleY, double BaseX, double BaseY, int32_t PenColor,
                                   int32_t PenStyle, bool InBlock, int32_t PenWidth)
{
    const DrawkelAffine M = DrawkelPiazzamento(OffsetX, OffsetY, Rotation, ScaleX, ScaleY, BaseX, BaseY);
    // PenColor is not passed on for a block: disegnaBlocchi works out the colours from the
    // insertion, its layer and each block entity.
    if (EBlocco(e.Kind()))
        disegnaBlocchi(e, M, PenStyle, InBlock, PenWidth);
    else
        renderSemplice(e, M, PenColor, PenStyle, InBlock, PenWidth);
}

void DrawkelRenderer::renderSemplice(const DrawkelEntity& e, const DrawkelAffine& M, int32_t col, int32_t stile,
                                     bool inBlock, int32_t penWidth)
{
    const DrawkelLayer* strato = nullptr;
    // The test comes before anything on the device is changed, so leaving here needs no restoring.
    // From the pen selection on, each path must reach the restoring call at the end.
    if (!visibile(e, strato, inBlock))
        return;
    modoDisegno();
    // A preview divides the given width by 15 and rounds it, so 30 gives a pen of 2. On the other
    // outputs penWidth is not consulted here and 2 is selected.
    const int larghezza = stato_.PreviewActive ? int(ArrotondaPari(penWidth / 15.0, 0)) : 2;
    const DrawkelPenna prima = t_.Penna();
    t_.SelezionaPenna({stile, larghezza, col});
    // The object coordinate system acts first, on the entity's own coordinates, and the placement
    // after it.
    const DrawkelAffine G = DrawkelInOcs(e) ? M.dopo(DrawkelOcs(e)) : M;
    Punti p;
    Prepara(e, G, p.x, p.y);
    switch (DrawkelDescrizione(e).forma) {
    case O::Arco: arco(e, G, false); break;
    case O::Cerchio: arco(e, G, true); break;
    case O::Ellisse: ellisse(e, G); break;
    case O::Linea:
    case O::Linea3D:
    case O::Punto: lineaOPunto(e, p, col); break;
    case O::Cornice: cornice(p, G); break;
    case O::Raggio: raggio(e, p, false); break;
    case O::Retta: raggio(e, p, true); break;
    case O::Quadrilatero: quadrilatero(e, p, col); break;
    case O::Faccia: faccia(e, p); break;
    case O::Testo:
    case O::Attributo: testo(e, G, p, col, inBlock); break;
    case O::TestoMultiplo: testoMultiplo(e, G, p, col); break;
    case O::Polilinea: polilinea(e, G, col, stile); break;
    case O::Immagine: immagine(e, p); break;
    case O::Spline: spline(e, G); break;
    case O::Figura: figuraLetta(e, G, col); break;
    // Nothing drawn here: a block is drawn by its entities, a hatch's
    // boundary and the kinds of no geometry are not drawn.
    case O::Nessuna:
    case O::Ancorata:
    case O::Blocco:
    case O::Contorno: break;
    }
    t_.SelezionaPenna(prima);
}

// The lines, arrowheads and notes that an entity kept as read draws.
void DrawkelRenderer::figuraLetta(const DrawkelEntity& e, const DrawkelAffine& G, int32_t col)
{
    if (!DrawkelHaFiguraLetta(e))
        return;
    const DrawkelFiguraLetta f = DrawkelFiguraDi(d_, e);
    // Takes a point of the figure through G and then through the device transform, rounding to
    // whole device units at the end.
    auto dispositivo = [&](const DrawkelFiguraLetta::Punto& q) {
        return QPoint(DevX(G.X(q.first, q.second)), DevY(G.Y(q.first, q.second)));
    };
    // The list of segments is one buffer shared by the bodies: each clears it, fills it and hands
    // it over before another body can run.
    segmenti_.clear();
    for (const auto& linea : f.linee) {
        const size_t n = linea.punti.size();
        for (size_t i = 1; i < n; ++i)
            segmenti_.emplace_back(dispositivo(linea.punti[i - 1]), dispositivo(linea.punti[i]));
        // A closed line of two points gets no closing segment, since that would only draw the same
        // segment again backwards.
        if (linea.chiusa && n > 2)
            segmenti_.emplace_back(dispositivo(linea.punti[n - 1]), dispositivo(linea.punti[0]));
    }
    t_.Segmenti(segmenti_.data(), segmenti_.size());
    if (!f.frecce.empty()) {
        // The arrowheads are filled in the entity's colour; the brush is put back so that later
        // polygons do not inherit it.
        const auto pennello = t_.Pennello();
        t_.SelezionaPennello(col);
        for (const auto& freccia : f.frecce) {
            const QPoint q[3] = {dispositivo(freccia[0]), dispositivo(freccia[1]), dispositivo(freccia[2])};
            t_.Poligono(q, 3);
        }
        t_.SelezionaPennello(pennello);
    }
    for (const auto& nota : f.note) {
        // Each note is drawn through a temporary text entity under the same G. Calling
        // testoMultiplo directly skips the visibility test and the pen selection, which
        // renderSemplice has already done for the owner.
        DrawkelEntity testo;
        DrawkelNotaComeTesto(nota, testo);
        testo.SetLayerNameId(e.LayerNameId());
        Punti p;
        Prepara(testo, G, p.x, p.y);
        testoMultiplo(testo, G, p, col);
    }
}

// ---- Line-work ------------------------------------------------------------------------------

void DrawkelRenderer::lineaOPunto(const DrawkelEntity& e, const Punti& p, int32_t col)
{
    // A point is given its colour directly, while a line takes it from the pen that renderSemplice
    // selected.
    if (e.Kind() == K::Point)
        t_.Punto(DevX(p.x[0]), DevY(p.y[0]), col);
    else
        t_.Segmento(DevX(p.x[0]), DevY(p.y[0]), DevX(p.x[1]), DevY(p.y[1]));
}

void DrawkelRenderer::arco(const DrawkelEntity& e, const DrawkelAffine& G, bool cerchio)
{
    double inizio = 0, fine = 2 * DrawkelPi;
    if (!cerchio) {
        inizio = DrawkelSingola(AngleToRadians(e.g50()));
        fine = DrawkelSingola(AngleToRadians(e.g51()));
        // Without finite angles the comparisons below and the loop over t would have no meaning.
        if (!std::isfinite(inizio) || !std::isfinite(fine))
            return;
        // Equal angles mean a full turn. An end below the start goes through zero: 350 to 10
        // degrees becomes 350 to 370, a sweep of 20.
        if (fine == inizio)
            inizio = 0, fine = 2 * DrawkelPi;
        if (fine < inizio)
            fine += 2 * DrawkelPi;
        // More than one turn (an angle below -360) draws nothing more.
        fine = std::min(fine, inizio + 2 * DrawkelPi);
    }
    // Counter-clockwise in the arc's own plane: a placement that mirrors it
    // draws it clockwise.
    const double r = e.g40(), cx = e.X0(), cy = e.Y0();
    if (!std::isfinite(r))
        return;
    const DrawkelDispositivo& dev = stato_.dispositivo;
    // The step follows the largest radius the curve can have on the device, so unequal scales do
    // not leave the longer side with coarse chords.
    const double passo =
        passoCurva(std::abs(r) * G.scalaMassima() * std::max(std::abs(dev.DeviceScaleX), std::abs(dev.DeviceScaleY)));
    auto punto = [&](double c, double s, int& X, int& Y) {
        const double x = cx + r * c, y = cy + r * s;
        X = DevX(G.X(x, y));
        Y = DevY(G.Y(x, y));
    };
    segmenti_.clear();
    // The chord ends follow one another by a turn of the step (the last chord
    // of an arc shortened to its end).
    const double cp = std::cos(passo), sp = std::sin(passo);
    // (c, s) is the direction of the last chord end. Turning it by the sum formulas, with the
    // cosine and sine of one step, spares a trigonometric call per chord.
    double c = std::cos(inizio), s = std::sin(inizio);
    int xa, ya;
    punto(c, s, xa, ya);
    int conta = 0, corde = 0;
    // A circle's last chord is not shortened: it runs a little past the start, which closes the
    // outline. With a step of 0.1 the chords start at 0 to 6.2, 63 in all, and the last ends at
    // 6.3, beyond 6.283. The limit on the count also bounds the loop when the drawing's own step
    // is very small.
    for (double t = inizio; t <= fine && corde < RenderCordeMassime; t += passo, ++corde) {
        double cn, sn;
        // The last chord of an arc uses the exact end angle, so the arc meets its end point even
        // when the sweep is no multiple of the step.
        if (!cerchio && t + passo > fine) {
            cn = std::cos(fine), sn = std::sin(fine);
        } else {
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

void DrawkelRenderer::ellisse(const DrawkelEntity& e, const DrawkelAffine& G)
{
    // The centre, the major axis u and the minor axis v (turned about the
    // extrusion direction) in the world; the curve c + cos t u + sin t v from
    // the start parameter on to the end parameter, through 2 pi when the end
    // is below the start.
    double ux = e.X1(), uy = e.Y1();
    // Components under 1e-8 are taken as zero, so a major axis that is nearly along x or y lies
    // exactly on it. The minor axis is computed from the entity itself, not from these values.
    if (std::abs(ux) < 1e-8)
        ux = 0;
    if (std::abs(uy) < 1e-8)
        uy = 0;
    double vx, vy;
    DrawkelAsseMinore(e, vx, vy);
    const double inizio = e.g41();
    double fine = e.g42();
    const double R = std::hypot(ux, uy);
    if (!std::isfinite(inizio) || !std::isfinite(fine) || !std::isfinite(R) || !std::isfinite(vx) ||
        !std::isfinite(vy))
        return;
    // As many turns are added as are needed to pass the start. From 5 to 1, ceil(4 / 6.283) = 1
    // turn gives an end of 7.283; from 20 to 1, four turns give 26.13, a sweep of 6.13.
    if (fine < inizio)
        fine += 2 * DrawkelPi * std::ceil((inizio - fine) / (2 * DrawkelPi));
    if (fine == inizio)
        fine = inizio + 2 * DrawkelPi;
    // More than one turn draws nothing more.
    fine = std::min(fine, inizio + 2 * DrawkelPi);
    const DrawkelDispositivo& dev = stato_.dispositivo;
    // The longer of the two half axes, in device units, stands in for the radius.
    const double passo = passoCurva(std::max(std::abs(dev.DeviceScaleX), std::abs(dev.DeviceScaleY)) *
                                    G.scalaMassima() * std::max(R, std::hypot(vx, vy)));
    const double cx = e.X0(), cy = e.Y0();
    auto punto = [&](double tau, int& X, int& Y) {
        const double c = std::cos(tau), s = std::sin(tau);
        const double x = cx + c * ux + s * vx, y = cy + c * uy + s * vy;
        X = DevX(G.X(x, y));
        Y = DevY(G.Y(x, y));
    };
    segmenti_.clear();
    // A sweep of 1 with a step of 0.3 gives floor(3.33) + 1 = 4 chords, ending at 0.3, 0.6, 0.9
    // and 1. The limit is applied to the count before the loop, so a very small step cannot
    // produce an endless curve.
    const int64_t corde = DrawkelConteggio(std::floor((fine - inizio) / passo) + 1, RenderCordeMassime);
    int xa, ya;
    punto(inizio, xa, ya);
    for (int64_t i = 0; i < corde; ++i) {
        // Computed from the index and not summed up, so rounding does not build up along the
        // curve.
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
    // Prepara has put the direction in the second point, as a vector, and the origin in the first.
    const double dx = p.x[1], dy = p.y[1], x0 = p.x[0], y0 = p.y[0];
    if (!retta) {
        double x, y;
        // The ray is cut at the drawing's extent on the side it points to. From (2, 3) in the
        // direction (1, 0.5) with MaxX = 10 the slope is 0.5 and the end is (10, 7). A vertical
        // ray has no slope and is cut in y instead.
        if (dx != 0) {
            const double m = DrawkelSingola(dy / dx);
            x = dx > 0 ? d_.MaxX : d_.MinX;
            y = y0 + (x - x0) * m;
        } else {
            x = x0;
            y = dy > 0 ? d_.MaxY : d_.MinY;
        }
        t_.Segmento(DevX(x0), DevY(y0), DevX(x), DevY(y));
        return;
    }
    // A line this close to vertical is drawn as vertical, because its slope would be huge or a
    // division by zero.
    if (std::abs(dx) > 1e-15) {
        const double m = DrawkelSingola(dy / dx);
        t_.Segmento(DevX(d_.MinX), DevY(y0 + (d_.MinX - x0) * m), DevX(d_.MaxX), DevY(y0 + (d_.MaxX - x0) * m));
    } else {
        t_.Segmento(DevX(x0), DevY(d_.MinY), DevX(x0), DevY(d_.MaxY));
    }
}

void DrawkelRenderer::quadrilatero(const DrawkelEntity&, const Punti& p, int32_t col)
{
    // The last two corners change places because they are stored crosswise: (0,0), (4,0), (0,2),
    // (4,2) has to be walked as 0, 1, 3, 2 to go round the shape instead of crossing it.
    const QPoint q[4] = {{DevX(p.x[0]), DevY(p.y[0])},
                         {DevX(p.x[1]), DevY(p.y[1])},
                         {DevX(p.x[3]), DevY(p.y[3])},
                         {DevX(p.x[2]), DevY(p.y[2])}};
    // With filling off, the polygon is drawn with whatever brush the device already has selected.
    if (d_.FILLMODE != 0) {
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
    // Here the corners already follow one another round the face, so they are taken in their
    // stored order.
    QPoint q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = QPoint(DevX(p.x[i]), DevY(p.y[i]));
    const int bit = e.g70();
    // With no bit set all four edges are visible and one polygon draws them.
    if (bit == 0) {
        t_.Poligono(q, 4);
        return;
    }
    segmenti_.clear();
    // Bit i hides the edge from corner i to the next. A value of 5 (bits 0 and 2) hides 0-1 and
    // 2-3 and leaves 1-2 and 3-0.
    for (int i = 0; i < 4; ++i)
        if (!(bit & (1 << i)))
            segmenti_.emplace_back(q[i], q[(i + 1) % 4]);
    t_.Segmenti(segmenti_.data(), segmenti_.size());
}

void DrawkelRenderer::cornice(const Punti& p, const DrawkelAffine& G)
{
    // The label's angle is that of the x axis after the placement, so the text turns with the
    // block that holds the frame.
    const double rot = GetSegmentAngle(G.VX(1, 0), G.VY(1, 0));
    const QPoint q[4] = {{DevX(p.x[0]), DevY(p.y[0])},
                         {DevX(p.x[1]), DevY(p.y[1])},
                         {DevX(p.x[3]), DevY(p.y[3])},
                         {DevX(p.x[2]), DevY(p.y[2])}};
    t_.Poligono(q, 4);
    // Text, face and position are local variables because DrawTextString writes its results back
    // into them.
    QString testo = QStringLiteral("OLE Object");
    QString face;
    // In a frame that is not turned, corners 0 and 2 differ in x and corners 0 and 1 in y, so
    // these means give its middle. The height below is an eighth of the frame's: 80 high gives
    // characters of 10.
    double x = (p.x[2] + p.x[0]) / 2, y = (p.y[1] + p.y[0]) / 2;
    DrawTextString(testo, x, y, std::abs(p.y[1] - p.y[0]) / 8, face, rot, 1, 2, nullptr, nullptr, 0, 0, 0, 0, 0);
}

// ---- Block insertions and dimensions -------------------------------------------------------------

bool DrawkelRenderer::preparaBlocco(const DrawkelEntity& e, const DrawkelAffine& M, int32_t stile, bool inBlock,
                                    int32_t penWidth, Cornice& c)
{
    const DrawkelLayer* strato = nullptr;
    if (!visibile(e, strato, inBlock))
        return false;
    modoDisegno();
    const auto blocco = d_.Blocks.FindName(e.BlockName());
    if (!blocco) {
        errore(700, QStringLiteral("Block not found"));
        return false;
    }
    // A block marked as an external reference is reported and skipped.
    if (blocco->Flag() & 4) {
        errore(702, QStringLiteral("Block '") + e.BlockName() + QStringLiteral("' is an external reference"));
        return false;
    }
    // The caller's frame is reset, so nothing of an earlier use remains; colore and primoPiano are
    // left for the caller to fill in.
    c = Cornice();
    c.ins = &e;
    c.b = blocco.get();
    c.dimensione = e.Kind() == K::Dimension;
    c.G = DrawkelInOcs(e) ? M.dopo(DrawkelOcs(e)) : M;
    // The block's base point (in single precision) lands on the insertion
    // point; a dimension's block is moved from its base to the dimension's
    // point, keeping its size and direction.
    const double bx = DrawkelSingola(blocco->X0()), by = DrawkelSingola(blocco->Y0());
    if (c.dimensione) {
        // Only a shift, so the turn, the scales and the grid keep their neutral starting values.
        c.P = DrawkelAffine::Traslazione(e.X2() - bx, e.Y2() - by);
    } else {
        // A count of zero means one copy; a negative count ends below with nothing drawn.
        c.cols = e.g70() == 0 ? 1 : e.g70();
        c.rows = e.g71() == 0 ? 1 : e.g71();
        const double xs = DrawkelSingola(e.g41()), ys = DrawkelSingola(e.g42());
        // The block is shifted until its base lies on the insertion point, then scaled and turned
        // about that point. With base (1,1), insertion point (10,5), scale 2 and no turn, the
        // block's point (3,1) moves to (12,5) and ends at (14,5).
        c.P = DrawkelPiazzamento(e.X0() - bx, e.Y0() - by, e.g50(), xs, ys, e.X0(), e.Y0());
        if (e.g50() != 0) {
            const double t = e.g50() * DrawkelPi / 180;
            c.rc = std::cos(t), c.rs = std::sin(t);
        }
    }
    if (c.cols < 1 || c.rows < 1)
        return false;
    // Nested insertions arrive with inBlock set and leave this name alone; disegnaBlocchi needs
    // the outermost layer for entities on layer "0".
    if (!inBlock)
        stato_.OutermostInsertLayer = e.LayerName();
    c.stile = stile, c.penWidth = penWidth;
    c.inBlock = inBlock;
    // Comes last because it builds M for the first copy from the fields set above.
    c.copia();
    return true;
}

void DrawkelRenderer::disegnaBlocchi(const DrawkelEntity& e, const DrawkelAffine& M, int32_t stile, bool inBlock,
                                     int32_t penWidth)
{
    // One frame per open insertion, the innermost at the back. The walk is a loop over this stack,
    // so deep nesting does not use up the call stack.
    std::vector<Cornice> pila(1);
    if (!preparaBlocco(e, M, stile, inBlock, penWidth, pila.back()))
        return;
    // The blocks now on the stack. A block is removed when its insertion is finished, so the same
    // block can be drawn again next to it, though not inside itself.
    std::unordered_set<const DrawkelBlock*> aperti{pila.back().b};
    // The smaller of the two budgets applies. With 4,000,000 for the pass, two insertions that use
    // their full 2,000,000 leave nothing for a third.
    int64_t restanti = std::min(RenderBloccoMassimo, bloccoRestanti_);
    const int64_t disponibili = restanti;
    static const QString Zero = QStringLiteral("0");
    auto coloreStrato = [](const DrawkelLayer* l) { return l ? GetRGBColor(l->Color()) : GetRGBColor(7); };
    {
        // A top-level insertion: its own colour, its layer's when it has none.
        Cornice& c = pila.back();
        const DrawkelLayer* l = StratoDi(e);
        // Zero, 256 and negative numbers mean that the insertion has no colour of its own and
        // takes its layer's.
        if (e.Color() > 0 && e.Color() != 256) {
            c.colore = GetRGBColor(e.Color());
            c.primoPiano = e.Color() == 7;
        } else {
            c.colore = coloreStrato(l);
            c.primoPiano = !l || l->Color() == 7;
        }
    }
    while (!pila.empty() && restanti > 0) {
        // This refers to an element of the stack, so it must not be used after a push or a pop;
        // both are followed at once by the next round of the loop.
        Cornice& c = pila.back();
        if (c.k >= c.b->Entities.Count()) {
            // A copy costs as an entity does: copies of empty blocks are no free loop.
            --restanti;
            c.k = 0;
            // The next copy is the next row, then the first row of the next column. After the last
            // column the insertion is closed and the one below it goes on.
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
        // Paid before any test, so entities that are skipped or hidden also use up the budget and
        // the walk is sure to end.
        --restanti;
        const DrawkelEntity& E = **(c.b->Entities.begin() + c.k);
        // Advanced before drawing: when a nested insertion is finished, this frame goes on with
        // the entity after it.
        ++c.k;
        const DrawkelLayer* stratoE = StratoDi(E);
        if (!stratoE)
            continue;
        // The colour of the block entity.
        const DrawkelEntity& ins = *c.ins;
        const DrawkelLayer* stratoIns = StratoDi(ins);
        bool primoPiano = false;
        int32_t colore = 0;
        auto numero = [&](int32_t n, const DrawkelLayer* l) {
            primoPiano = n == 7;
            return n == 256 ? coloreStrato(l) : GetRGBColor(n);
        };
        auto strato = [&](const DrawkelLayer* l) {
            primoPiano = !l || l->Color() == 7;
            return coloreStrato(l);
        };
        if (E.Color() == 0) {
            // BYBLOCK: the colour of the insertion it is drawn in.
            colore = c.colore;
            primoPiano = c.primoPiano;
        } else if (E.LayerName() == Zero && c.inBlock) {
            // Layer "0" takes on the layer of the insertion, and through insertions that are
            // themselves on "0" that of the outermost one. If B is inserted on "0" inside A and A
            // stands on layer "WALLS", the entity gets the colour of "WALLS".
            const DrawkelLayer* l = stratoIns;
            if (ins.LayerName() == Zero) {
                const auto esterno = d_.Layers.FindName(stato_.OutermostInsertLayer);
                l = esterno ? esterno.get() : nullptr;
            }
            colore = strato(l);
        } else if (E.LayerName() == Zero) {
            // Directly inside a top-level insertion the order is the entity's own number, then the
            // insertion's, then the insertion's layer.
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
        // Kept before the plot conversion, because a nested insertion hands this colour to its
        // BYBLOCK entities, which are converted themselves when they are drawn.
        const int32_t coloreProprio = colore;
        const bool primoPianoProprio = primoPiano;
        // Rendering 0 plots in greys, with foreground entities in the foreground colour of the
        // output; 1 and 3 plot in black; other values leave the colours as they are.
        if (stato_.PlotActive) {
            switch (stato_.PlotRendering) {
            case 0:
                colore = primoPiano ? stato_.ColorePrimoPiano : ToGreyColor(colore);
                break;
            case 1:
            case 3: colore = 0; break;
            default: break;
            }
        }
        const DrawkelAffine cm = c.M;
        const int32_t cstile = c.stile, cpen = c.penWidth;
        if (EBlocco(E.Kind())) {
            Cornice n;
            if (!preparaBlocco(E, cm, cstile, true, cpen, n))
                continue;
            // The insertion fails when the block is already open further down the stack: with A
            // holding B and B holding A, the inner A is passed over and the walk goes on with B's
            // next entity.
            if (!aperti.insert(n.b).second)
                continue; // a block inside itself is drawn once
            n.colore = coloreProprio;
            n.primoPiano = primoPianoProprio;
            pila.push_back(n);
        } else {
            renderSemplice(E, cm, colore, cstile, true, cpen);
        }
    }
    // What this insertion used is taken from the budget of the whole pass, whether the walk
    // finished or ran out.
    bloccoRestanti_ -= disponibili - restanti;
}

// ---- Pictures and splines --------------------------------------------------------------------------------

void DrawkelRenderer::immagine(const DrawkelEntity& e, const Punti& p)
{
    // Set before the file is looked for, so it also holds when no picture could be shown.
    stato_.ImageDrawn = true;
    if (e.g70() & 1) {
        QPoint q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = QPoint(DevX(p.x[i]), DevY(p.y[i]));
        t_.Poligono(q, 4);
    }
    for (const auto& oggetto : d_.Objects) {
        // The picture entity names its definition by handle; a definition without a file name is
        // passed over.
        if (oggetto->Handle() != e.g340() || oggetto->g1().isEmpty())
            continue;
        const QString percorso = DxfPercorsoImmagine(d_.FileName, oggetto->g1());
        if (percorso.isEmpty()) {
            errore(123, QStringLiteral("Image file '") + oggetto->g1() + QStringLiteral("' not found"));
            continue;
        }
        // The size comes from the placed corners and is negative when the placement mirrors the
        // picture. A zero side leaves nothing to draw.
        const double w = p.x[1] - p.x[0], h = p.y[3] - p.y[0];
        if (w == 0 || h == 0)
            continue;
        auto it = immagini_.find(percorso);
        // Each file is read once per renderer. A failed read is stored as a null image, so it is
        // not tried again for each insertion.
        if (it == immagini_.end()) {
            QImageReader lettore(percorso);
            lettore.setAutoTransform(true);
            it = immagini_.insert(percorso, lettore.read());
        }
        if (it->isNull())
            continue;
        // The upper edge comes from the larger y because device y usually runs downwards. A
        // mirrored placement swaps the edges, and normalized() puts them back in order.
        const QRect r(QPoint(DevX(p.x[0]), DevY(p.y[0] + h)), QPoint(DevX(p.x[0] + w), DevY(p.y[0])));
        t_.Immagine(*it, r.normalized());
    }
}

void DrawkelRenderer::spline(const DrawkelEntity& e, const DrawkelAffine& G)
{
    std::vector<std::pair<double, double>> curva;
    // The curve is computed in the entity's own coordinates and its points are placed afterwards,
    // so the placement needs no part in the spline calculation.
    CurvaSpline(e, curva);
    std::vector<QPoint> q;
    q.reserve(curva.size());
    for (const auto& [x, y] : curva)
        q.emplace_back(DevX(G.X(x, y)), DevY(G.Y(x, y)));
    segmenti_.clear();
    // Starting from the second point means that a curve of no points or one gives no segment.
    for (size_t i = 1; i < q.size(); ++i)
        segmenti_.emplace_back(q[i - 1], q[i]);
    t_.Segmenti(segmenti_.data(), segmenti_.size());
}

} // namespace caldavia
