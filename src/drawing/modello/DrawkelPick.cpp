// Entity picking: which entity lies under a point. The entities are tried in
// collection order against a band of fixed width around their outline (a box
// for texts and filled shapes); the first hit that is not a TEXT ends the
// search, a TEXT hit is only remembered. Blocks are entered by translation.
// An entity that lies in its object coordinate system (a mirrored arc of
// extrusion (0, 0, -1), an insertion mirrored so) is tried at the point
// carried into that system, its region carried out of it.
//
// Only the entities that can lie under the point are tried: each entity has
// a box that holds every point its test can accept at the tolerance (the
// band of a segment, the ring of a circle, the region of a quadrilateral),
// kept in a grid over the drawing that is made at the first pick and kept up
// to date as entities change; entities whose region has no bound, or spans
// too many cells, are tried at every pick. The answer is the one the plain
// walk of every entity gives.
#include "drawing/modello/Drawkel.h"
#include "drawing/modello/DrawkelLimiti.h"
#include "drawing/modello/DrawkelMisure.h"
#include "drawing/modello/DrawkelPassata.h"
#include "drawing/modello/DrawkelTipi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace caldavia {

namespace {

double Area(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return std::abs(x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2;
}

struct Angolo {
    double x, y;
};

Angolo Ruota(Angolo p, Angolo base, double angolo)
{
    const DrawkelPoint q = RotatePointAbout({base.x, base.y, 0}, {p.x, p.y, 0}, angolo);
    return {q.X, q.Y};
}

// The four corners of a quadrilateral in the corner order of SOLID and TRACE
// (its outline runs P0 -> P1 -> P3 -> P2).
struct Quadrilatero {
    Angolo p0, p1, p2, p3;
};

// The box of a TEXT: a rectangle with corners B (lower left), A, D, C,
// turned about B.
Quadrilatero QuadTesto(const DrawkelEntity& e, double lastTextWidth)
{
    const double h = e.g40();
    const double yb = e.g73() == 2 ? e.Y0() - h / 2 : e.Y0();
    const double w = lastTextWidth > 0 ? lastTextWidth : double(e.Text().size()) * h;
    Angolo B{e.X0(), yb}, A{e.X0() + w, yb}, D{e.X0() + w, yb + h}, C{e.X0(), yb + h};
    if (e.g50() != 0) {
        A = Ruota(A, B, e.g50());
        D = Ruota(D, B, e.g50());
        C = Ruota(C, B, e.g50());
    }
    return {B, A, C, D};
}

// The box of an MTEXT: one text height high; as wide as the reference
// rectangle for the top-left attachment, half a height per character
// otherwise; placed by the attachment point's column (left, centre, right)
// and row (top, middle, bottom).
Quadrilatero QuadTestoMultiplo(const DrawkelEntity& e)
{
    const double h = e.g40();
    const double L = double(e.Text().size());
    const int attacco = std::clamp<int>(e.g71(), 1, 9);
    const double w = attacco == 1 ? e.g41() : L * h / 2;
    const int colonna = (attacco - 1) % 3, riga = (attacco - 1) / 3;
    const double sinistra = e.X0() - colonna * w / 2, alto = e.Y0() + riga * h / 2;
    Angolo B{sinistra, alto}, A{sinistra, alto - h}, D{sinistra + w, alto - h}, C{sinistra + w, alto};
    const double theta = DrawkelAngoloTestoMultiplo(e);
    if (theta != 0) {
        const Angolo base{e.X0(), e.Y0()};
        B = Ruota(B, base, theta);
        A = Ruota(A, base, theta);
        D = Ruota(D, base, theta);
        C = Ruota(C, base, theta);
    }
    return {B, A, C, D};
}

using O = DrawkelFormaTipo;

// The block an entity shows, by its description.
DrawkelBloccoTipo BloccoDi(const DrawkelEntity& e) { return DrawkelDescrizione(e.Kind()).blocco; }

// The shapes without a hit test of their own: never picked (a block is
// searched through its entities).
#define DRAWKEL_FORME_NON_SCELTE                                                                                      \
    case O::Nessuna:                                                                                                 \
    case O::Ancorata:                                                                                                \
    case O::Linea3D:                                                                                                 \
    case O::Retta:                                                                                                   \
    case O::Raggio:                                                                                                  \
    case O::Ellisse:                                                                                                 \
    case O::Faccia:                                                                                                  \
    case O::Attributo:                                                                                               \
    case O::Spline:                                                                                                  \
    case O::Immagine:                                                                                                \
    case O::Cornice:                                                                                                 \
    case O::Blocco:                                                                                                  \
    case O::Contorno:                                                                                                \
    case O::Figura

// A point of the world carried into the object coordinate system of an
// entity (unchanged for the world's own).
void NelProprio(const DrawkelEntity& e, double& px, double& py)
{
    if (!DrawkelInOcs(e))
        return;
    const DrawkelAffine O = DrawkelOcs(e);
    if (O == DrawkelAffine())
        return;
    const DrawkelAffine I = O.inversa();
    const double x = I.X(px, py), y = I.Y(px, py);
    px = x, py = y;
}

// The hit tests at tolerance T.
class Prove {
public:
    Prove(double T, double lastTextWidth) : T_(T), larghezzaTesto_(lastTextWidth) {}

    bool semplice(const DrawkelEntity& e, double px, double py) const
    {
        NelProprio(e, px, py);
        switch (DrawkelDescrizione(e).forma) {
        case O::Linea:
            return segmento(e.X0(), e.Y0(), e.X1(), e.Y1(), px, py);
        case O::Polilinea: {
            const auto& vertici = e.Vertexes();
            const DrawkelVertex* v = vertici.Dati();
            for (int32_t i = 1; i < vertici.Count(); ++i)
                if (segmento(v[i - 1].X0(), v[i - 1].Y0(), v[i].X0(), v[i].Y0(), px, py))
                    return true;
            return false;
        }
        case O::Punto: {
            const double dx = px - e.X0(), dy = py - e.Y0();
            return dx * dx + dy * dy < T_ * T_;
        }
        case O::Cerchio:
            return anello(e, px, py);
        case O::Arco: {
            if (!anello(e, px, py))
                return false;
            const double a = Drawkel::GetAlignedDimensionAngle(e.X0(), e.Y0(), px, py);
            const double s = e.g50(), f = e.g51();
            if (s <= f)
                return s <= a && a <= f;
            return (s <= a && a <= 360) || (0 <= a && a <= f);
        }
        case O::Quadrilatero:
            return quadrilatero({{e.X0(), e.Y0()}, {e.X1(), e.Y1()}, {e.X2(), e.Y2()}, {e.X3(), e.Y3()}}, px, py);
        case O::Testo:
            return quadrilatero(QuadTesto(e, larghezzaTesto_), px, py);
        case O::TestoMultiplo:
            return quadrilatero(QuadTestoMultiplo(e), px, py);
        DRAWKEL_FORME_NON_SCELTE:
            return false;
        }
        return false;
    }

private:
    // Inside the ellipse with foci A and B on which the two distances add up
    // to |AB| + T.
    bool segmento(double ax, double ay, double bx, double by, double px, double py) const
    {
        // Quick rejection: the ellipse lies within its semi-minor axis b of
        // the segment, and b^2 <= (2 L T + T^2) / 4 for any L >= |AB|.
        const double fuoriX = std::max({std::min(ax, bx) - px, px - std::max(ax, bx), 0.0});
        const double fuoriY = std::max({std::min(ay, by) - py, py - std::max(ay, by), 0.0});
        const double lunghezza = std::abs(ax - bx) + std::abs(ay - by);
        if (fuoriX * fuoriX + fuoriY * fuoriY > (2 * lunghezza * T_ + T_ * T_) / 4)
            return false;
        return T_ + std::hypot(bx - ax, by - ay) > std::hypot(px - ax, py - ay) + std::hypot(px - bx, py - by);
    }

    bool anello(const DrawkelEntity& e, double px, double py) const
    {
        const double r = e.g40();
        if (r + T_ <= 0)
            return false;
        const double dx = px - e.X0(), dy = py - e.Y0();
        const double d2 = dx * dx + dy * dy;
        const double interno = r - T_;
        return (interno < 0 || interno * interno < d2) && d2 < (r + T_) * (r + T_);
    }

    // The areas of the triangles that P makes with the edges add up to the
    // quadrilateral's own area within T.
    bool quadrilatero(const Quadrilatero& q, double px, double py) const
    {
        const auto [p0, p1, p2, p3] = q;
        const double Q = Area(p0.x, p0.y, p1.x, p1.y, p3.x, p3.y) + Area(p0.x, p0.y, p3.x, p3.y, p2.x, p2.y);
        const double S = Area(p0.x, p0.y, p1.x, p1.y, px, py) + Area(p1.x, p1.y, p3.x, p3.y, px, py)
                         + Area(p3.x, p3.y, p2.x, p2.y, px, py) + Area(p2.x, p2.y, p0.x, p0.y, px, py);
        return std::abs(Q - S) < T_;
    }

    double T_;
    double larghezzaTesto_;
};

// ---- Where a test can accept a point --------------------------------------------------------

// A box that holds every point a test can accept; `illimitato` when no box
// holds them (the region of a quadrilateral without area runs along its line
// without end). An empty box with no bound flag: nothing is ever accepted.
struct Ambito {
    DrawkelScatola s;
    bool illimitato = false;

    bool vuoto() const { return !illimitato && s.vuota(); }
    void unisci(const Ambito& a, double dx = 0, double dy = 0)
    {
        illimitato = illimitato || a.illimitato;
        if (!a.s.vuota()) {
            s.allargaPunto(a.s.MinX + dx, a.s.MinY + dy);
            s.allargaPunto(a.s.MaxX + dx, a.s.MaxY + dy);
        }
    }
};

// A region without bounds, or whose bounds are not all finite numbers (the
// numbers of the entity overflowed): tried at every pick.
bool Ovunque(const Ambito& a)
{
    return a.illimitato || !(std::isfinite(a.s.MinX) && std::isfinite(a.s.MaxX) && std::isfinite(a.s.MinY) &&
                             std::isfinite(a.s.MaxY));
}

void AllargaMargine(DrawkelScatola& s);

// A region of an entity's object coordinate system carried into the world.
Ambito NelMondo(const DrawkelEntity& e, Ambito a)
{
    if (!DrawkelInOcs(e) || a.s.vuota())
        return a;
    const DrawkelAffine O = DrawkelOcs(e);
    if (O == DrawkelAffine())
        return a;
    const DrawkelScatola s = a.s;
    a.s = DrawkelScatola();
    a.s.allargaScatola(O, s);
    AllargaMargine(a.s);
    return a;
}

// What the rounding of the tests can add to a region around coordinates of
// this size: a relative margin, far above any rounding of a double.
double Margine(double grandezza) { return 1e-9 * (std::abs(grandezza) + 1); }

void AllargaMargine(DrawkelScatola& s)
{
    if (s.vuota())
        return;
    const double m = Margine(std::max({std::abs(s.MinX), std::abs(s.MaxX), std::abs(s.MinY), std::abs(s.MaxY),
                                       s.MaxX - s.MinX, s.MaxY - s.MinY}));
    s.MinX -= m;
    s.MinY -= m;
    s.MaxX += m;
    s.MaxY += m;
}

// The box of the ellipse with foci A and B and distances adding up to |AB| + T.
void AmbitoSegmento(double ax, double ay, double bx, double by, double T, DrawkelScatola& s)
{
    const double L = std::hypot(bx - ax, by - ay);
    const double a = (L + T) / 2 * (1 + 1e-9);
    const double b = std::sqrt(std::max(0.0, a * a - L * L / 4));
    double hx = a, hy = a;
    if (L > 0) {
        const double ux = (bx - ax) / L, uy = (by - ay) / L;
        hx = std::sqrt(a * a * ux * ux + b * b * uy * uy);
        hy = std::sqrt(a * a * uy * uy + b * b * ux * ux);
    }
    const double cx = (ax + bx) / 2, cy = (ay + by) / 2;
    s.allargaPunto(cx - hx, cy - hy);
    s.allargaPunto(cx + hx, cy + hy);
}

// The box of the points P whose triangles with the edges of the
// quadrilateral add up to less than its area plus T: the sum of the absolute
// values of four affine functions below a bound, the intersection of the
// sixteen half-planes of their signed sums, clipped from a square far larger
// than the quadrilateral (a region that reaches the square has no bound).
Ambito AmbitoQuadrilatero(const Quadrilatero& q, double T)
{
    const Angolo p[4] = {q.p0, q.p1, q.p3, q.p2}; // the outline
    double a[4], b[4], c[4];
    double grandezza = T;
    for (const Angolo& v : p)
        grandezza = std::max({grandezza, std::abs(v.x), std::abs(v.y)});
    double misura = 0; // the size of the terms, for the margin of their rounding
    for (int i = 0; i < 4; ++i) {
        const Angolo A = p[i], B = p[(i + 1) % 4];
        a[i] = -(B.y - A.y);
        b[i] = B.x - A.x;
        c[i] = -(a[i] * A.x + b[i] * A.y);
        misura += (std::abs(a[i]) + std::abs(b[i])) * grandezza + std::abs(c[i]);
    }
    const double Q = Area(q.p0.x, q.p0.y, q.p1.x, q.p1.y, q.p3.x, q.p3.y) +
                     Area(q.p0.x, q.p0.y, q.p3.x, q.p3.y, q.p2.x, q.p2.y);
    const double K = 2 * (Q + T) + 1e-9 * misura;

    DrawkelScatola box;
    for (const Angolo& v : p)
        box.allargaPunto(v.x, v.y);
    const double lato = 1e4 * (std::max(box.MaxX - box.MinX, box.MaxY - box.MinY) + T) + 1;
    const double x0 = box.MinX - lato, x1 = box.MaxX + lato, y0 = box.MinY - lato, y1 = box.MaxY + lato;
    std::vector<Angolo> poligono = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, taglio;
    for (int segni = 0; segni < 16 && !poligono.empty(); ++segni) {
        double A = 0, B = 0, C = 0;
        for (int i = 0; i < 4; ++i) {
            const double s = (segni >> i) & 1 ? -1 : 1;
            A += s * a[i];
            B += s * b[i];
            C += s * c[i];
        }
        // Keep A x + B y + C <= K.
        auto dentro = [&](Angolo v) { return A * v.x + B * v.y + C <= K; };
        taglio.clear();
        for (size_t i = 0; i < poligono.size(); ++i) {
            const Angolo u = poligono[i], v = poligono[(i + 1) % poligono.size()];
            const bool du = dentro(u), dv = dentro(v);
            if (du)
                taglio.push_back(u);
            if (du != dv) {
                const double fu = A * u.x + B * u.y + C - K, fv = A * v.x + B * v.y + C - K;
                const double t = fu / (fu - fv);
                taglio.push_back({u.x + t * (v.x - u.x), u.y + t * (v.y - u.y)});
            }
        }
        poligono.swap(taglio);
    }
    Ambito ambito;
    for (const Angolo& v : poligono) {
        const double bordo = Margine(lato);
        if (v.x <= x0 + bordo || v.x >= x1 - bordo || v.y <= y0 + bordo || v.y >= y1 - bordo) {
            ambito.illimitato = true;
            return ambito;
        }
        ambito.s.allargaPunto(v.x, v.y);
    }
    return ambito;
}

// The region of the plain tests (no block), in the entity's own coordinates.
Ambito AmbitoProprio(const DrawkelEntity& e, double T, double lastTextWidth)
{
    Ambito ambito;
    DrawkelScatola& s = ambito.s;
    switch (DrawkelDescrizione(e).forma) {
    case O::Linea:
        AmbitoSegmento(e.X0(), e.Y0(), e.X1(), e.Y1(), T, s);
        break;
    case O::Polilinea: {
        const auto& vertici = e.Vertexes();
        const DrawkelVertex* v = vertici.Dati();
        for (int32_t i = 1; i < vertici.Count(); ++i)
            AmbitoSegmento(v[i - 1].X0(), v[i - 1].Y0(), v[i].X0(), v[i].Y0(), T, s);
        break;
    }
    case O::Punto:
        s.allargaPunto(e.X0() - T, e.Y0() - T);
        s.allargaPunto(e.X0() + T, e.Y0() + T);
        break;
    case O::Cerchio:
    case O::Arco: {
        const double r = e.g40() + T;
        if (r > 0) {
            s.allargaPunto(e.X0() - r, e.Y0() - r);
            s.allargaPunto(e.X0() + r, e.Y0() + r);
        }
        break;
    }
    case O::Quadrilatero:
        return AmbitoQuadrilatero({{e.X0(), e.Y0()}, {e.X1(), e.Y1()}, {e.X2(), e.Y2()}, {e.X3(), e.Y3()}}, T);
    case O::Testo:
        return AmbitoQuadrilatero(QuadTesto(e, lastTextWidth), T);
    case O::TestoMultiplo:
        return AmbitoQuadrilatero(QuadTestoMultiplo(e), T);
    DRAWKEL_FORME_NON_SCELTE:
        break;
    }
    // NaN and infinite coordinates: no bound.
    if (!s.vuota() && !(std::isfinite(s.MinX) && std::isfinite(s.MaxX) && std::isfinite(s.MinY) &&
                        std::isfinite(s.MaxY)))
        ambito.illimitato = true;
    AllargaMargine(s);
    return ambito;
}

#undef DRAWKEL_FORME_NON_SCELTE

// The region of the plain tests (no block).
Ambito AmbitoSemplice(const DrawkelEntity& e, double T, double lastTextWidth)
{
    return NelMondo(e, AmbitoProprio(e, T, lastTextWidth));
}

} // namespace

// ---- The grid of the drawing's entities --------------------------------------------------------

struct DrawkelIndiceSelezione {
    // What the grid was made for: the tolerance (its regions hold for any
    // smaller one), the text rules, the drawing as it was.
    double T = 0;
    double lastTextWidth = 0; // 0 for any width of 0 or less
    uint64_t fatte = 0;       // how many times the grid was made
    uint64_t edits = ~uint64_t(0);
    uint64_t nomi = ~uint64_t(0);
    uint64_t versioneBlocchi = 0;
    std::vector<DrawkelMisure::FirmaBlocco> firme;
    // The region of each block's entities, in the block's coordinates.
    std::unordered_map<const DrawkelBlock*, Ambito> blocchi;

    struct Voce {
        const DrawkelEntity* e = nullptr;
        uint64_t modifica = 0;
        DrawkelScatola s;
        bool ovunque = false;   // tried at every pick
        bool nellaGriglia = false;
    };
    std::vector<Voce> voci;
    // The grid: cell (i, j) holds, in collection order, the positions
    // celle[inizio[k] .. inizio[k+1]) with k = j * nx + i.
    double x0 = 0, y0 = 0, passo = 1;
    int64_t nx = 0, ny = 0;
    std::vector<uint32_t> inizio;
    std::vector<uint32_t> celle;
    std::vector<uint32_t> ovunque;  // positions tried at every pick, in order
    std::vector<uint32_t> rifatte;  // positions whose region changed since the grid was made
    std::vector<bool> superata;     // per position: its cells of the grid are out of date
    DrawkelCambiamenti cambiamenti;

    static constexpr int64_t kCelleMassime = 256; // cells one entity may take
    static constexpr size_t kRifatteMassime = 1024;

    const Ambito* ambitoBlocco(const Drawkel& d, const DrawkelBlock& b)
    {
        auto inserito = [&d](const DrawkelEntity& e) -> const DrawkelBlock* {
            return BloccoDi(e) == DrawkelBloccoTipo::Inserito ? d.Blocks.Find(e.BlockName()).get() : nullptr;
        };
        return &DrawkelValoreBlocco(
            b, blocchi, inserito, [&](Ambito& a, const DrawkelEntity& e, const Ambito* figlio) {
                switch (BloccoDi(e)) {
                case DrawkelBloccoTipo::Inserito:
                    if (figlio) {
                        const DrawkelBlock* interno = inserito(e);
                        Ambito spostato;
                        spostato.unisci(*figlio, e.X0() - interno->X0(), e.Y0() - interno->Y0());
                        AllargaMargine(spostato.s);
                        a.unisci(NelMondo(e, spostato));
                    }
                    break;
                case DrawkelBloccoTipo::Quota: break; // a dimension inside a block is not searched
                case DrawkelBloccoTipo::Nessuno: a.unisci(AmbitoSemplice(e, T, lastTextWidth)); break;
                }
            });
    }

    // The region of an entity of the drawing.
    Ambito ambito(const Drawkel& d, const DrawkelEntity& e)
    {
        const DrawkelBloccoTipo blocco = BloccoDi(e);
        if (blocco == DrawkelBloccoTipo::Nessuno)
            return AmbitoSemplice(e, T, lastTextWidth);
        Ambito a;
        const auto b = d.Blocks.Find(e.BlockName());
        if (!b)
            return a;
        // An insertion moves its block to its point; a dimension draws its
        // block where it is.
        const bool inserito = blocco == DrawkelBloccoTipo::Inserito;
        if (inserito)
            a.unisci(*ambitoBlocco(d, *b), e.X0() - b->X0(), e.Y0() - b->Y0());
        else
            a.unisci(*ambitoBlocco(d, *b));
        AllargaMargine(a.s);
        return inserito ? NelMondo(e, a) : a;
    }

    void rifai(const Drawkel& d, double tolleranza)
    {
        T = tolleranza;
        lastTextWidth = d.LastTextWidth > 0 ? d.LastTextWidth : 0;
        ++fatte;
        blocchi.clear();
        const int32_t n = d.Entities.Count();
        voci.assign(size_t(n), Voce());
        DrawkelScatola tutto;
        int64_t nellaGriglia = 0;
        const auto inizioEntita = d.Entities.begin();
        for (int32_t i = 0; i < n; ++i) {
            PrecaricaEntita(inizioEntita, i, n);
            const DrawkelEntity& e = **(inizioEntita + i);
            Voce& v = voci[size_t(i)];
            v.e = &e;
            v.modifica = e.UltimaModifica();
            const Ambito a = ambito(d, e);
            v.s = a.s;
            v.ovunque = Ovunque(a);
            if (!v.ovunque && !a.s.vuota()) {
                tutto.allargaPunto(a.s.MinX, a.s.MinY);
                tutto.allargaPunto(a.s.MaxX, a.s.MaxY);
                ++nellaGriglia;
            }
        }
        // About one entity a cell, over the box of them all.
        const double larghezza = std::max(tutto.MaxX - tutto.MinX, 0.0), altezza = std::max(tutto.MaxY - tutto.MinY, 0.0);
        const DrawkelGrigliaCelle griglia = DrawkelGriglia(larghezza, altezza, nellaGriglia, 1, 4096);
        passo = griglia.passo;
        x0 = tutto.vuota() ? 0 : tutto.MinX;
        y0 = tutto.vuota() ? 0 : tutto.MinY;
        nx = tutto.vuota() ? 0 : griglia.nx;
        ny = tutto.vuota() ? 0 : griglia.ny;
        std::vector<uint32_t> conta(size_t(nx * ny) + 1, 0);
        ovunque.clear();
        auto celleDi = [&](const DrawkelScatola& s, int64_t& i0, int64_t& i1, int64_t& j0, int64_t& j1) {
            i0 = cella(s.MinX, x0, nx);
            i1 = cella(s.MaxX, x0, nx);
            j0 = cella(s.MinY, y0, ny);
            j1 = cella(s.MaxY, y0, ny);
        };
        for (int32_t i = 0; i < n; ++i) {
            Voce& v = voci[size_t(i)];
            if (v.ovunque || v.s.vuota())
                continue;
            int64_t i0, i1, j0, j1;
            celleDi(v.s, i0, i1, j0, j1);
            if ((i1 - i0 + 1) * (j1 - j0 + 1) > kCelleMassime) {
                v.ovunque = true;
                continue;
            }
            v.nellaGriglia = true;
            for (int64_t j = j0; j <= j1; ++j)
                for (int64_t k = i0; k <= i1; ++k)
                    ++conta[size_t(j * nx + k)];
        }
        inizio.assign(size_t(nx * ny) + 1, 0);
        for (size_t k = 0; k + 1 < inizio.size(); ++k)
            inizio[k + 1] = inizio[k] + conta[k];
        celle.assign(inizio.back(), 0);
        std::fill(conta.begin(), conta.end(), 0);
        for (int32_t i = 0; i < n; ++i) {
            const Voce& v = voci[size_t(i)];
            if (v.ovunque)
                ovunque.push_back(uint32_t(i));
            if (!v.nellaGriglia)
                continue;
            int64_t i0, i1, j0, j1;
            celleDi(v.s, i0, i1, j0, j1);
            for (int64_t j = j0; j <= j1; ++j)
                for (int64_t k = i0; k <= i1; ++k) {
                    const size_t c = size_t(j * nx + k);
                    celle[inizio[c] + conta[c]++] = uint32_t(i);
                }
        }
        rifatte.clear();
        superata.assign(size_t(n), false);
    }

    // The column (or row) of a coordinate of a box of the grid.
    int64_t cella(double x, double origine, int64_t n) const
    {
        const double k = std::floor((x - origine) / passo);
        if (!(k >= 0))
            return 0;
        return k >= double(n - 1) ? n - 1 : int64_t(k);
    }

    // The entity at position i changed (or came): its region again, tried
    // apart from the grid from now on.
    void cambiata(const Drawkel& d, uint32_t i)
    {
        if (i >= voci.size()) {
            voci.resize(size_t(i) + 1);
            superata.resize(size_t(i) + 1, false);
        }
        Voce& v = voci[i];
        if (v.nellaGriglia)
            superata[i] = true;
        v.nellaGriglia = false;
        const DrawkelEntity& e = *d.Entities.Item(int32_t(i) + 1);
        v.e = &e;
        v.modifica = e.UltimaModifica();
        const Ambito a = ambito(d, e);
        v.s = a.s;
        const auto tra = [i](std::vector<uint32_t>& lista) {
            return std::binary_search(lista.begin(), lista.end(), i);
        };
        const auto metti = [i](std::vector<uint32_t>& lista) {
            lista.insert(std::lower_bound(lista.begin(), lista.end(), i), i);
        };
        const auto togli = [i](std::vector<uint32_t>& lista) {
            const auto it = std::lower_bound(lista.begin(), lista.end(), i);
            if (it != lista.end() && *it == i)
                lista.erase(it);
        };
        v.ovunque = Ovunque(a);
        if (v.ovunque) {
            if (!tra(ovunque))
                metti(ovunque);
            togli(rifatte);
        } else {
            togli(ovunque);
            if (!tra(rifatte))
                metti(rifatte);
        }
    }

    // The positions (0-based, ascending) of the entities that can lie under the point.
    void candidate(double x, double y, std::vector<uint32_t>& out) const
    {
        out.clear();
        if (nx > 0) {
            const double ci = std::floor((x - x0) / passo), cj = std::floor((y - y0) / passo);
            if (ci >= 0 && cj >= 0 && ci < double(nx) && cj < double(ny)) {
                const size_t c = size_t(int64_t(cj) * nx + int64_t(ci));
                for (uint32_t k = inizio[c]; k < inizio[c + 1]; ++k)
                    if (!superata[celle[k]])
                        out.push_back(celle[k]);
            }
        }
        // Each list is in collection order: merged, they stay so.
        const size_t nellaCella = out.size();
        for (const uint32_t i : rifatte) {
            const DrawkelScatola& s = voci[i].s;
            if (!s.vuota() && x >= s.MinX && x <= s.MaxX && y >= s.MinY && y <= s.MaxY)
                out.push_back(i);
        }
        std::inplace_merge(out.begin(), out.begin() + ptrdiff_t(nellaCella), out.end());
        const size_t senzaOvunque = out.size();
        out.insert(out.end(), ovunque.begin(), ovunque.end());
        std::inplace_merge(out.begin(), out.begin() + ptrdiff_t(senzaOvunque), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
};

namespace {

class Selezione {
    // A block being searched: its point, the next entity, and whether it met
    // an open block (then its outcome is not kept).
    struct Cornice {
        const DrawkelBlock* b;
        double px, py;
        int32_t k;
        bool dipende;
    };
    // A block searched at a point.
    struct Luogo {
        const DrawkelBlock* b;
        double x, y;
        bool operator==(const Luogo&) const = default;
    };
    struct HashLuogo {
        size_t operator()(const Luogo& l) const
        {
            const size_t h = std::hash<const void*>()(l.b);
            return h ^ (std::hash<double>()(l.x) * 31 + std::hash<double>()(l.y) * 1000003);
        }
    };

public:
    Selezione(Drawkel& disegno, double tolleranza, DrawkelIndiceSelezione& indice)
        : d_(disegno), T_(tolleranza), prove_(tolleranza, disegno.LastTextWidth), indice_(indice)
    {
    }

    // The entities at the given positions (0-based, ascending) tried in order.
    int32_t cerca(double px, double py, const std::vector<uint32_t>& candidate)
    {
        int32_t trovato = 0;
        for (const uint32_t i : candidate) {
            const DrawkelEntity& e = *d_.Entities.Item(int32_t(i) + 1);
            const int32_t k = int32_t(i) + 1;
            if (!visibile(e.LayerName()))
                continue;
            bool colpito = false;
            switch (BloccoDi(e)) {
            case DrawkelBloccoTipo::Inserito:
                d_.BlockEntityNumber = 0;
                if (const DrawkelBlock* block = bloccoDa(e.BlockName())) {
                    double qx = px, qy = py;
                    NelProprio(e, qx, qy);
                    colpito = nelBlocco(*block, qx - (e.X0() - block->X0()), qy - (e.Y0() - block->Y0()));
                }
                break;
            case DrawkelBloccoTipo::Quota:
                d_.BlockEntityNumber = 0;
                if (const DrawkelBlock* block = bloccoDa(e.BlockName()))
                    colpito = nelBlocco(*block, px, py);
                break;
            case DrawkelBloccoTipo::Nessuno:
                colpito = prove_.semplice(e, px, py);
            }
            if (colpito) {
                // A text is only remembered.
                if (DrawkelDescrizione(e).forma != O::Testo)
                    return k;
                trovato = k;
            }
        }
        return trovato;
    }

private:
    // Layer filter: on and not frozen; a missing layer counts as layer "0",
    // an entity of neither is skipped.
    bool visibile(const QString& nome)
    {
        return strati_.valore(nome, [this](const QString& n) {
            const auto layer = d_.LayerOf(n);
            return layer && layer->LayerOn() && !layer->Frozen();
        });
    }

    const DrawkelBlock* bloccoDa(const QString& name)
    {
        return blocchi_.valore(name, [this](const QString& n) { return d_.Blocks.Find(n).get(); });
    }

    // Whether a point of a block's coordinates can hit anything in it.
    bool raggiungibile(const DrawkelBlock& b, double px, double py)
    {
        if (d_.PickByWalk)
            return true;
        const Ambito& a = *indice_.ambitoBlocco(d_, b);
        if (Ovunque(a))
            return true;
        return !a.s.vuota() && px >= a.s.MinX && px <= a.s.MaxX && py >= a.s.MinY && py <= a.s.MaxY;
    }

    // Searches the entities of a block for one under the point (already in
    // the block's coordinates), entering nested insertions by translation;
    // BlockEntityNumber is left at the position of the entity found in the
    // innermost block. The nesting is walked with a stack of its own; a block
    // already open is not entered again, nor one whose entities lie away from
    // the point. The outcome of a block searched at a point is kept for the
    // rest of the call, so that a block reached many times at the same place
    // is searched once; a search that exceeds the step budget of the call
    // finds nothing.
    bool nelBlocco(const DrawkelBlock& radice, double px, double py)
    {
        std::vector<Cornice> pila;
        pila.push_back({&radice, px, py, 0, false});
        aperti_.insert(&radice);
        auto chiudi = [this, &pila] {
            const Cornice c = pila.back();
            pila.pop_back();
            aperti_.erase(c.b);
            if (!c.dipende && passi_ <= kPassiMassimi)
                esiti_.emplace(Luogo{c.b, c.px, c.py}, 0);
            else if (!pila.empty())
                pila.back().dipende = true;
        };
        d_.BlockEntityNumber = 0;
        while (!pila.empty()) {
            Cornice& c = pila.back();
            if (c.k >= c.b->Entities.Count() || passi_ > kPassiMassimi) {
                chiudi();
                continue;
            }
            const DrawkelEntity& e = **(c.b->Entities.begin() + c.k);
            d_.BlockEntityNumber = ++c.k;
            ++passi_;
            const DrawkelBloccoTipo mostra = BloccoDi(e);
            if (mostra == DrawkelBloccoTipo::Inserito) {
                d_.BlockEntityNumber = 0;
                const DrawkelBlock* inner = bloccoDa(e.BlockName());
                if (!inner)
                    continue;
                if (aperti_.contains(inner)) {
                    c.dipende = true; // a block inside itself is searched once
                    continue;
                }
                double qx = c.px, qy = c.py;
                NelProprio(e, qx, qy);
                qx -= e.X0() - inner->X0();
                qy -= e.Y0() - inner->Y0();
                if (!raggiungibile(*inner, qx, qy))
                    continue;
                const auto noto = esiti_.find(Luogo{inner, qx, qy});
                if (noto != esiti_.end()) {
                    if (noto->second == 0)
                        continue;
                    d_.BlockEntityNumber = noto->second;
                    return fineTrovato(pila);
                }
                aperti_.insert(inner);
                pila.push_back({inner, qx, qy, 0, false});
            } else if (mostra == DrawkelBloccoTipo::Nessuno && prove_.semplice(e, c.px, c.py)) {
                return fineTrovato(pila);
            }
        }
        return false;
    }

    // A hit: every open block keeps it (the frames that met no open block).
    bool fineTrovato(std::vector<Cornice>& pila)
    {
        bool dipende = false;
        while (!pila.empty()) {
            const auto& c = pila.back();
            dipende = dipende || c.dipende;
            if (!dipende)
                esiti_.emplace(Luogo{c.b, c.px, c.py}, d_.BlockEntityNumber);
            aperti_.erase(c.b);
            pila.pop_back();
        }
        return true;
    }

    // Entity tests of one call inside blocks, at the most.
    static constexpr int64_t kPassiMassimi = 20'000'000;

    Drawkel& d_;
    const double T_;
    Prove prove_;
    DrawkelIndiceSelezione& indice_;
    std::unordered_set<const DrawkelBlock*> aperti_;
    // The outcome of a block searched at a point: 0 nothing found, else the
    // BlockEntityNumber of the hit.
    std::unordered_map<Luogo, int32_t, HashLuogo> esiti_;
    int64_t passi_ = 0;
    DrawkelCacheNomi<bool> strati_;
    DrawkelCacheNomi<const DrawkelBlock*> blocchi_;
};

} // namespace

DrawkelIndiceSelezione& Drawkel::indiceSelezione(double T) const
{
    if (!selezione_)
        selezione_ = std::make_shared<DrawkelIndiceSelezione>();
    DrawkelIndiceSelezione& indice = *selezione_;
    // A text's box takes the last width drawn only when there was one: any
    // width of 0 or less gives the same regions (a regeneration leaves -1).
    const double larghezza = LastTextWidth > 0 ? LastTextWidth : 0;
    bool rifare = indice.edits == ~uint64_t(0) || T > indice.T || T < indice.T / 4 ||
                  indice.lastTextWidth != larghezza;
    if (!rifare && (indice.edits != status_->edits || indice.nomi != status_->names)) {
        // A change to any block, to the blocks or to a name, or a removal:
        // the grid is made again; a change to some entities: their regions again.
        std::vector<uint32_t> cambiate;
        rifare = indice.cambiamenti.Leggi(*this, *status_, cambiate) || indice.nomi != status_->names ||
                 indice.versioneBlocchi != Blocks.Versione() || indice.firme != DrawkelFirmeBlocchi(*this) ||
                 cambiate.size() + indice.rifatte.size() > DrawkelIndiceSelezione::kRifatteMassime;
        if (!rifare)
            for (const uint32_t i : cambiate)
                indice.cambiata(*this, i);
    }
    if (rifare) {
        indice.rifai(*this, T);
        indice.firme = DrawkelFirmeBlocchi(*this);
        indice.versioneBlocchi = Blocks.Versione();
        std::vector<uint32_t> nessuna;
        indice.cambiamenti.Dimentica();
        indice.cambiamenti.Leggi(*this, *status_, nessuna);
    }
    indice.edits = status_->edits;
    indice.nomi = status_->names;
    return indice;
}

uint64_t Drawkel::GriglieSelezioneFatte() const { return selezione_ ? selezione_->fatte : 0; }

int32_t Drawkel::GetEntity(double X, double y)
{
    const double T = std::abs(MaxX - MinX) / 1000;
    if (!(T > 0))
        return 0;
    DrawkelIndiceSelezione& indice = indiceSelezione(T);
    std::vector<uint32_t> candidate;
    if (PickByWalk) {
        candidate.resize(size_t(Entities.Count()));
        for (size_t i = 0; i < candidate.size(); ++i)
            candidate[i] = uint32_t(i);
    } else {
        indice.candidate(X, y, candidate);
    }
    return Selezione(*this, T, indice).cerca(X, y, candidate);
}

} // namespace caldavia
