/*
 * Measures plan entities and polygons and decides where points and segments lie in relation to
 * them. Polyline area and perimeter share one walk over the segments, which turns each bulge into
 * an included angle and radius through FindBuldgedPolylineData; other shapes are measured from
 * their own coordinates, radius and angles. The point tests see only straight sides between
 * vertices, so bulges count in the measures but not in containment. The polygon routines at the
 * end work on caller-owned tables whose rows start at 1. No state is kept between calls.
 */
#include "plan/GeometriaPiano.h"

#include "drawing/modello/DrawkelTipi.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace caldavia {

namespace {

// How far beyond its ends, as a fraction of its length, a segment still
// takes part in a crossing; and the sine of the angle below which two
// segments count as parallel.
constexpr double TolleranzaEstremi = 1e-5;
// Multiplied by both lengths in intersezione_segmenti, so the parallel test does not depend on the
// scale of the drawing.
constexpr double SenoParallele = 1e-7;

// How near its outline, as a fraction of the outline's larger side, a point
// counts as lying on it.
constexpr double TolleranzaContorno = 1e-4;

bool EPolilinea(const DrawkelEntity& e)
{
    return e.Kind() == DrawkelEntityKind::Polyline || e.Kind() == DrawkelEntityKind::LwPolyline;
}

struct Punto {
    double x;
    double y;
};

std::vector<Punto> Vertici(const DrawkelEntity& e)
{
    std::vector<Punto> punti;
    const auto& vertici = e.Vertexes();
    punti.reserve(size_t(vertici.Count()));
    for (const DrawkelVertex* v : vertici)
        punti.push_back({v->X0(), v->Y0()});
    return punti;
}

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return std::abs(x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2;
}

// Twice the signed area between an arc of the given included angle (degrees)
// and its chord.
double SegmentoCircolareDoppio(double gradi, double raggio)
{
    // h is half the angle in radians, hence 360 and not 180. A negative angle gives a negative
    // result, which lets clockwise bulges subtract in FindArea. With 180 degrees and radius 1, h
    // is pi/2 and the result pi, twice the half disc.
    const double h = gradi * DrawkelPi / 360;
    return 2 * raggio * raggio * (h - std::sin(h) * std::cos(h));
}

// The span in degrees of an ARC, counter-clockwise from g50 to g51 (equal
// angles give a full turn).
double AmpiezzaArco(const DrawkelEntity& e)
{
    // An arc that passes through 0 takes the second form: from 350 to 10 it spans 360 - 340 = 20
    // degrees.
    return e.g51() > e.g50() ? e.g51() - e.g50() : 360 - (e.g50() - e.g51());
}

double DistanzaDaSegmento(Punto p, Punto a, Punto b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // t is the foot of the perpendicular as a fraction of the segment. The clamp moves a foot
    // beyond an end back to that end, and a segment of no length uses its single point, avoiding a
    // division by zero.
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The included angle (degrees) and radius of a bulged polyline segment.
struct Arco {
    // Signed like the bulge: negative when the arc runs clockwise from the first vertex to the
    // next.
    float gradi = 0;
    float raggio = 0;
};

// Visits the n segments of a polyline, the closing one included, with their
// two vertices and, for a bulged segment, its arc (null for a straight one).
template <class Visita>
void PerSegmento(const Drawkel& drawing, int32_t EntityNumber, const DrawkelEntity& e, Visita visita)
{
    const auto& vertici = e.Vertexes();
    const int32_t n = vertici.Count();
    for (int32_t i = 1; i <= n; ++i) {
        const DrawkelVertex& a = *vertici.Item(i);
        // The last vertex pairs with the first, whether or not the polyline is marked closed, so
        // an open one is measured as if closed.
        const DrawkelVertex& b = *vertici.Item(i < n ? i + 1 : 1);
        if (a.g42() == 0) {
            visita(a, b, nullptr);
            continue;
        }
        Arco arco;
        float xc, yc, inizio, fine;
        // The centre and the end angles are needed only to satisfy the call; the measures use the
        // included angle and the radius.
        FindBuldgedPolylineData(drawing, EntityNumber, i, xc, yc, inizio, fine, arco.gradi, arco.raggio);
        visita(a, b, &arco);
    }
}

} // namespace

double FindDistance(float X1, float Y1, float X2, float Y2)
{
    // Widening before the subtraction keeps the difference from being rounded to single precision.
    const double dx = double(X2) - X1, dy = double(Y2) - Y1;
    return std::sqrt(dx * dx + dy * dy);
}

float GetLineAngle(float X1, float Y1, float X2, float Y2)
{
    return float(Drawkel::GetAlignedDimensionAngle(X1, Y1, X2, Y2));
}

bool punto_in_segmento(float X1, float Y1, float X2, float Y2, float X, float Y)
{
    // Enough on its own only for a point already known to lie on the segment's line: for
    // (0,0)-(10,10) the point (9,1) passes as well.
    return std::min(X1, X2) <= X && X <= std::max(X1, X2) && std::min(Y1, Y2) <= Y && Y <= std::max(Y1, Y2);
}

void intersezione_segmenti(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4,
                           float& Xi, float& Yi)
{
    // Set first, so that each early return below already carries the "no crossing" answer.
    Xi = Yi = NessunaIntersezione;
    const double ax = double(X2) - X1, ay = double(Y2) - Y1;
    const double bx = double(X4) - X3, by = double(Y4) - Y3;
    // The cross product equals both lengths times the sine of the angle between the segments.
    // Written as a negated "greater than", the test below also turns away segments of no length,
    // where both sides are 0, and values that are not numbers.
    const double d = ax * by - ay * bx;
    if (!(std::abs(d) > SenoParallele * std::hypot(ax, ay) * std::hypot(bx, by)))
        return;
    const double cx = double(X3) - X1, cy = double(Y3) - Y1;
    // Both fractions solve P1 + t*a = P3 + u*b. For (0,0)-(10,0) and (5,-5)-(5,5), d is 100 and t
    // and u are both 0.5, giving the crossing (5, 0).
    const double t = (cx * by - cy * bx) / d; // along the first segment
    const double u = (cx * ay - cy * ax) / d; // along the second
    const auto dentro = [](double s) { return s >= -TolleranzaEstremi && s <= 1 + TolleranzaEstremi; };
    if (!dentro(t) || !dentro(u))
        return;
    // A crossing admitted by the tolerance just past an end of the first segment is brought back
    // to that end.
    const double s = std::clamp(t, 0.0, 1.0);
    Xi = float(X1 + s * ax);
    Yi = float(Y1 + s * ay);
}

bool FindArcData(const Drawkel& drawing, int32_t EntityNumber, float& Xstart, float& Ystart, float& XEnd,
                 float& YEnd)
{
    const DrawkelEntity& e = *drawing.Entities.Item(EntityNumber);
    if (e.Kind() != DrawkelEntityKind::Arc)
        return false;
    // The entity's angles are in degrees, while the trigonometric functions take radians.
    const double r = e.g40(), s = e.g50() * DrawkelPi / 180, f = e.g51() * DrawkelPi / 180;
    Xstart = float(e.X0() + r * std::cos(s));
    Ystart = float(e.Y0() + r * std::sin(s));
    XEnd = float(e.X0() + r * std::cos(f));
    YEnd = float(e.Y0() + r * std::sin(f));
    return true;
}

bool FindBuldgedPolylineData(const Drawkel& drawing, int32_t EntityNumber, int32_t VertexNumber, float& Xc,
                             float& Yc, float& StartAngle, float& EndAngle, float& BuldgeAngle, float& Radius)
{
    // Cleared before any test, so a false return leaves zeros and never values from an earlier
    // call.
    Xc = Yc = StartAngle = EndAngle = BuldgeAngle = Radius = 0;
    const DrawkelEntity& e = *drawing.Entities.Item(EntityNumber);
    if (!EPolilinea(e) || e.Vertexes().Count() < 2)
        return false;
    const auto& vertici = e.Vertexes();
    const int32_t n = vertici.Count();
    // Any VertexNumber from n upwards means the closing segment, from the last vertex to the
    // first.
    const int32_t i = VertexNumber < n ? VertexNumber : n;
    const int32_t j = VertexNumber < n ? VertexNumber + 1 : 1;
    const DrawkelVertex& vi = *vertici.Item(i);
    double bulge = vi.g42();
    if (bulge == 0)
        return false;
    const DrawkelVertex& vj = *vertici.Item(j);
    const double x1 = vi.X0(), y1 = vi.Y0(), x2 = vj.X0(), y2 = vj.Y0();

    // A semicircle's angle stays just short of pi.
    if (bulge == -1)
        bulge = -0.9999999999;
    else if (bulge == 1)
        bulge = 0.9999999999;
    // A bulge is the tangent of a quarter of the included angle. At exactly 1 the radii at the two
    // ends lie on one line and have no single crossing, which is why the values were moved
    // slightly off 1 and -1 above.
    const double theta = 4 * std::atan(bulge);
    const double alfa = x2 != x1 ? std::atan((y2 - y1) / (x2 - x1)) : DrawkelPi / 2;
    // Slopes of the radii through the two ends.
    double t1 = std::tan(DrawkelPi / 2 + alfa - theta / 2);
    // Each radius is perpendicular to the arc's tangent, which is turned from the chord by half
    // the included angle, one way at the start and the other way at the end. Slopes that are
    // nearly 0 are then made exactly 0 to select the cases below.
    double t2 = std::tan(DrawkelPi / 2 + alfa + theta / 2);
    if (std::abs(t1) < 1e-7)
        t1 = 0;
    if (std::abs(t2) < 1e-7)
        t2 = 0;
    const double corda = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Half the chord over the sine of half the angle; the absolute value drops the sign of a
    // negative bulge.
    const double R = std::abs((corda / 2) / std::sin(theta / 2));

    double xc = 0, yc = 0;
    if (theta == DrawkelPi) {
        xc = (x1 + x2) / 2;
        yc = (y1 + y2) / 2;
    } else if (t2 != 0) {
        // The crossing of the line through the first end with slope t1 and the line through the
        // second with slope t2. It divides by t2, so a horizontal second radius has its own case,
        // where the centre shares y2.
        yc = (y1 + t1 * x2 - t1 * x1 - (t1 / t2) * y2) / (1 - t1 / t2);
        xc = x2 + (yc - y2) / t2;
    } else if (t1 != 0) {
        yc = y2;
        xc = x1 + (yc - y1) / t1;
    } else {
        // Both radii are horizontal, as in a semicircle on a horizontal chord: from (0,0) to (2,0)
        // with bulge 1, R is 1 and the centre (1, 0).
        yc = y1;
        xc = std::min(x1, x2) + R;
    }

    const double dx = x1 - xc, dy = y1 - yc;
    double beta = 0;
    // The arctangent covers only the right half plane, so a start point left of the centre needs
    // half a turn more, and one straight above or below it is set apart to avoid dividing by 0.
    if (dx != 0) {
        const double a = std::atan(dy / dx);
        beta = dx > 0 ? a : a + DrawkelPi;
    } else {
        beta = dy > 0 ? DrawkelPi / 2 : -DrawkelPi / 2;
    }

    BuldgeAngle = float(theta * 180 / DrawkelPi);
    StartAngle = float(beta * 180 / DrawkelPi);
    EndAngle = float((beta + theta) * 180 / DrawkelPi);
    if (StartAngle > 360)
        StartAngle -= 360;
    if (EndAngle > 360)
        EndAngle -= 360;
    if (StartAngle < 0)
        StartAngle += 360;
    if (EndAngle < 0)
        EndAngle += 360;
    // A negative bulge runs clockwise from its first vertex. Swapping the ends keeps the promise
    // that the arc goes counter-clockwise from StartAngle to EndAngle, so StartAngle then belongs
    // to the second vertex.
    if (BuldgeAngle < 0)
        std::swap(StartAngle, EndAngle);
    Xc = float(xc);
    Yc = float(yc);
    Radius = float(R);
    return true;
}

namespace {

using O = DrawkelFormaTipo;

// The shapes that enclose no area of their own here (a polyline is measured
// by its segments before).
#define DRAWKEL_FORME_SENZA_MISURA                                                                                    \
    case O::Nessuna:                                                                                                 \
    case O::Ancorata:                                                                                                \
    case O::Punto:                                                                                                   \
    case O::Linea:                                                                                                   \
    case O::Linea3D:                                                                                                 \
    case O::Retta:                                                                                                   \
    case O::Raggio:                                                                                                  \
    case O::Ellisse:                                                                                                 \
    case O::Faccia:                                                                                                  \
    case O::Testo:                                                                                                   \
    case O::Attributo:                                                                                               \
    case O::TestoMultiplo:                                                                                           \
    case O::Polilinea:                                                                                               \
    case O::Spline:                                                                                                  \
    case O::Immagine:                                                                                                \
    case O::Cornice:                                                                                                 \
    case O::Blocco:                                                                                                  \
    case O::Contorno:                                                                                                \
    case O::Figura

} // namespace

double FindArea(const Drawkel& drawing, int32_t EntityNumber)
{
    const DrawkelEntity& e = *drawing.Entities.Item(EntityNumber);
    if (EPolilinea(e)) {
        // S gathers twice the signed area: the cross product of each side, plus the bulge with its
        // own sign. A bulge outwards therefore adds and one inwards subtracts, whichever way the
        // vertices run. Two vertices (0,0) and (2,0), both with bulge 1, give 0 from the sides and
        // pi from each arc, so the area is pi, that of the circle of radius 1.
        double S = 0;
        PerSegmento(drawing, EntityNumber, e, [&](const DrawkelVertex& a, const DrawkelVertex& b, const Arco* arco) {
            S += a.X0() * b.Y0() - b.X0() * a.Y0();
            if (arco)
                S += SegmentoCircolareDoppio(arco->gradi, arco->raggio);
        });
        return std::abs(S) / 2;
    }
    switch (DrawkelDescrizione(e).forma) {
    // The corners follow the outline in the order 0, 1, 3, 2, so the two triangles meet along the
    // diagonal from corner 0 to corner 3. Taking them as 0, 1, 2, 3 would describe a crossed
    // figure.
    case O::Quadrilatero:
        return std::abs(TriangleArea(e.X0(), e.Y0(), e.X3(), e.Y3(), e.X2(), e.Y2()) +
                        TriangleArea(e.X0(), e.Y0(), e.X1(), e.Y1(), e.X3(), e.Y3()));
    case O::Cerchio:
        return DrawkelPi * e.g40() * e.g40();
    case O::Arco:
        // The area between the arc and its chord, not the sector up to the centre; a full turn has
        // no chord left and gives the whole disc.
        return SegmentoCircolareDoppio(AmpiezzaArco(e), e.g40()) / 2;
    // Naming the remaining shapes instead of using a default lets a compiler that checks enum
    // switches point out a shape added later.
    DRAWKEL_FORME_SENZA_MISURA:
        return 0;
    }
    return 0;
}

double FindPerimeter(const Drawkel& drawing, int32_t EntityNumber)
{
    const DrawkelEntity& e = *drawing.Entities.Item(EntityNumber);
    if (EPolilinea(e)) {
        double p = 0;
        PerSegmento(drawing, EntityNumber, e, [&](const DrawkelVertex& a, const DrawkelVertex& b, const Arco* arco) {
            // The included angle is negative for a clockwise arc, but its length must still add to
            // the total.
            if (arco)
                p += std::abs(double(arco->raggio) * 2 * DrawkelPi * arco->gradi / 360);
            else
                p += FindDistance(float(a.X0()), float(a.Y0()), float(b.X0()), float(b.Y0()));
        });
        return p;
    }
    const auto lato = [](double xa, double ya, double xb, double yb) {
        return FindDistance(float(xa), float(ya), float(xb), float(yb));
    };
    switch (DrawkelDescrizione(e).forma) {
    case O::Quadrilatero:
        // Same corner order as in FindArea: 0, 1, 3, 2 and back to 0.
        return lato(e.X0(), e.Y0(), e.X1(), e.Y1()) + lato(e.X1(), e.Y1(), e.X3(), e.Y3()) +
               lato(e.X3(), e.Y3(), e.X2(), e.Y2()) + lato(e.X2(), e.Y2(), e.X0(), e.Y0());
    case O::Cerchio:
        return DrawkelPi * 2 * e.g40();
    case O::Arco:
        return AmpiezzaArco(e) * DrawkelPi * 2 * e.g40() / 360;
    DRAWKEL_FORME_SENZA_MISURA:
        return 0;
    }
    return 0;
}

#undef DRAWKEL_FORME_SENZA_MISURA

bool punto_interno_polilinea(float X, float Y, const DrawkelEntity& polilinea)
{
    if (!EPolilinea(polilinea))
        return false;
    const std::vector<Punto> v = Vertici(polilinea);
    bool dentro = false;
    // j trails i by one and starts at the last vertex, which brings in the closing side. Without
    // vertices the loop does not run, so the wrapped value of j is never used.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Punto& a = v[i];
        const Punto& b = v[j];
        // One end strictly below Y and the other at or above it: a vertex level with the point is
        // then not counted twice where the outline passes through it, and horizontal sides drop
        // out, so the division below never has a zero divisor.
        if ((a.y < Y && b.y >= Y) || (b.y < Y && a.y >= Y)) {
            const double xc = a.x + (Y - a.y) / (b.y - a.y) * (b.x - a.x);
            // Only crossings left of the point flip the answer. In the square from (0,0) to (4,4),
            // the point (1,2) has one, at x = 0, and is inside. On the outline the result depends
            // on the side: x = 4 counts as inside, x = 0 does not.
            if (xc < X)
                dentro = !dentro;
        }
    }
    return dentro;
}

bool conta_intersezioni_raggio(float X, float Y, const DrawkelEntity& polilinea)
{
    const auto& vertici = polilinea.Vertexes();
    const int32_t n = vertici.Count();
    int conteggio = 0;
    for (int32_t j = 1; j <= n; ++j) {
        const DrawkelVertex& p = *vertici.Item(j);
        const DrawkelVertex& q = *vertici.Item(j < n ? j + 1 : 1);
        float xa = float(p.X0()), ya = float(p.Y0()), xb = float(q.X0()), yb = float(q.Y0());
        if (xa == xb)
            continue;
        if (xb < xa) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        // The half-open range gives a vertex shared by two sides to just one of them when the
        // outline goes on in the same direction; vertical sides were skipped above.
        if (xa <= X && X < xb) {
            const float pendenza = (yb - ya) / (xb - xa);
            const float yE = ya + (X - xa) * pendenza;
            // Counts sides at or below the point, so in the square from (0,0) to (4,4) a point on
            // the bottom side is inside, while one on the top side meets two and is outside.
            if (yE <= Y)
                ++conteggio;
        }
    }
    return conteggio % 2 == 1;
}

bool punto_su_polilinea(const Drawkel& drawing, float X, float Y, const DrawkelEntity& polilinea)
{
    if (!EPolilinea(polilinea))
        return false;
    // The margin follows the width of the whole drawing, not the size of the polyline. With no
    // width it is 0, and the strict comparison at the end then fails for every point.
    const double t = std::abs(drawing.MaxX - drawing.MinX) / 100;
    const std::vector<Punto> v = Vertici(polilinea);
    double S = 0, T = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Punto& a = v[i];
        const Punto& b = v[(i + 1) % v.size()];
        S += a.x * b.y - b.x * a.y;
        // Triangles from the point to each side fill a convex outline exactly when the point is
        // inside and cover more when it is outside. For a square of side 4, the centre gives 4 * 4
        // = 16, its area; a point 2 beyond the middle of one side gives 24.
        T += float(TriangleArea(a.x, a.y, b.x, b.y, X, Y));
    }
    return std::abs(std::abs(S) / 2 - T) < t;
}

bool punto_nel_contorno(float X, float Y, const DrawkelEntity& polilinea)
{
    if (!EPolilinea(polilinea))
        return false;
    const std::vector<Punto> v = Vertici(polilinea);
    // Below three vertices there is no outline to be near, and the extremes of an empty list could
    // not be read.
    if (v.size() >= 3) {
        const auto [minX, maxX] = std::minmax_element(v.begin(), v.end(), [](Punto a, Punto b) { return a.x < b.x; });
        const auto [minY, maxY] = std::minmax_element(v.begin(), v.end(), [](Punto a, Punto b) { return a.y < b.y; });
        // For an outline 8 wide and 5 high the margin is 0.0008. This test comes first because the
        // ray test treats opposite sides of an outline differently.
        const double tolleranza = TolleranzaContorno * std::max(maxX->x - minX->x, maxY->y - minY->y);
        for (size_t i = 0; i < v.size(); ++i)
            if (DistanzaDaSegmento({X, Y}, v[i], v[(i + 1) % v.size()]) <= tolleranza)
                return true;
    }
    return punto_interno_polilinea(X, Y, polilinea);
}

float area_poligono(const TabellaVertici& VerticiPoligono, int16_t n)
{
    if (n < 3)
        return 0;
    const auto& P = VerticiPoligono;
    double area = 0;
    // A fan of signed triangles P1, Pi-1, Pi: parts outside a concave outline cancel out. For
    // (0,0), (4,0), (4,3), (0,3) the two triangles give 6 + 6 = 12; the reverse order gives -12.
    for (int i = 3; i <= n; ++i)
        area += 0.5 * (double(P[i - 1].X) * (double(P[i].Y) - P[1].Y) + double(P[1].X) * (double(P[i - 1].Y) - P[i].Y) +
                       double(P[i].X) * (double(P[1].Y) - P[i - 1].Y));
    return float(area);
}

float perimetro_poligono(const TabellaVertici& VerticiPoligono, int16_t n)
{
    if (n < 1)
        return 0;
    const auto& P = VerticiPoligono;
    // Starts with the closing side from Pn to P1, which the loop does not reach; two points
    // therefore count their distance twice.
    double perimetro = FindDistance(P[n].X, P[n].Y, P[1].X, P[1].Y);
    for (int i = 2; i <= n; ++i)
        perimetro += FindDistance(P[i - 1].X, P[i - 1].Y, P[i].X, P[i].Y);
    return float(perimetro);
}

bool segmento_su_perimetro(const TabellaVertici& VerticiPoligono, int16_t NumeroVertici,
                           const TabellaSegmenti& SegmentiStruttura, int16_t k)
{
    const auto& P = VerticiPoligono;
    const SegmentoStruttura& s = SegmentiStruttura[size_t(k)];
    const auto dueDecimali = [](double v) { return ArrotondaPari(v, 2); };
    bool trovato = false;
    for (int i = 1; i <= NumeroVertici - 1; ++i) {
        const PuntoPoligono& a = P[i];
        const PuntoPoligono& b = P[i + 1];
        // Twice the signed area of the triangle of the edge and an end point.
        const auto doppiaArea = [&](float x, float y) {
            return float(double(b.X) * (double(y) - a.Y) + double(a.X) * (double(b.Y) - y) + double(x) * (double(a.Y) - b.Y));
        };
        // Both ends must be on the edge's line. The value is the distance from the line times the
        // edge's length, so longer edges are stricter: an end 0.002 away gives 0.02 on an edge of
        // 10 and fails, but rounds to 0 on an edge of 1.
        if (dueDecimali(doppiaArea(s.XInizio, s.YInizio)) != 0 || dueDecimali(doppiaArea(s.XFine, s.YFine)) != 0)
            continue;
        const double L = dueDecimali(FindDistance(a.X, a.Y, b.X, b.Y));
        const double d0 = dueDecimali(FindDistance(s.XInizio, s.YInizio, b.X, b.Y) + FindDistance(s.XInizio, s.YInizio, a.X, a.Y));
        const double d1 = dueDecimali(FindDistance(s.XFine, s.YFine, b.X, b.Y) + FindDistance(s.XFine, s.YFine, a.X, a.Y));
        // A point on the line lies between the edge's ends when its distances to them add up to
        // the edge's length. On (0,0)-(10,0), x = 2 gives 2 + 8 = 10 and fits, while x = 12 gives
        // 12 + 2 = 14 and does not. The sums are rounded like L so that they can be compared
        // exactly.
        if (d0 == L && d1 == L)
            trovato = true;
    }
    return trovato;
}

} // namespace caldavia
