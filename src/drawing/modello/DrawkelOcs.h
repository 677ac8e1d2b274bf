#pragma once
// Placements in the plane and the object coordinate system of an entity.
//
// A drawing is shown from above: every placement is the x, y part of a
// placement in space. The entities that lie in a plane of their own (arcs,
// circles, texts, insertions, 2D polylines, solids, traces, hatches) keep
// their points in the object coordinate system of their extrusion direction,
// as the file gives them; the DXF arbitrary axis algorithm says where its
// axes lie in the world. The model keeps the file's values: the measures,
// the picking and the renderer carry the points into the world with
// DrawkelOcs(). An extrusion of (0, 0, -1), which a CAD program writes for a
// mirrored object, turns x into -x.
#include "drawing/modello/Drawkel.h"

#include <algorithm>
#include <cmath>

namespace caldavia {

// x' = a x + b y + e, y' = c x + d y + f.
struct DrawkelAffine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    bool operator==(const DrawkelAffine&) const = default;

    double X(double x, double y) const { return a * x + b * y + e; }
    double Y(double x, double y) const { return c * x + d * y + f; }
    // A vector (no translation).
    double VX(double x, double y) const { return a * x + b * y; }
    double VY(double x, double y) const { return c * x + d * y; }
    double det() const { return a * d - b * c; }
    // This placement after `inner`.
    DrawkelAffine dopo(const DrawkelAffine& inner) const
    {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.e + b * inner.f + e, c * inner.e + d * inner.f + f};
    }
    // The placement that undoes this one (the identity when it cannot be undone).
    DrawkelAffine inversa() const
    {
        const double k = det();
        if (!(k != 0) || !std::isfinite(k))
            return {};
        DrawkelAffine m{d / k, -b / k, -c / k, a / k, 0, 0};
        m.e = -(m.a * e + m.b * f);
        m.f = -(m.c * e + m.d * f);
        return m;
    }
    // The largest stretch of a length.
    double scalaMassima() const
    {
        const double s = a * a + b * b + c * c + d * d;
        const double k = det();
        return std::sqrt((s + std::sqrt(std::max(0.0, s * s - 4 * k * k))) / 2);
    }
    // The smallest stretch of a length.
    double scalaMinima() const
    {
        const double s = a * a + b * b + c * c + d * d;
        const double k = det();
        return std::sqrt(std::max(0.0, (s - std::sqrt(std::max(0.0, s * s - 4 * k * k))) / 2));
    }
    static DrawkelAffine Traslazione(double x, double y) { return {1, 0, 0, 1, x, y}; }
};

// Translation, then scale about the base point, then rotation about it (the
// placement of the view, and of a block by its insertion).
DrawkelAffine DrawkelPiazzamento(double TX, double TY, double R, double SX, double SY, double BX, double BY);

// The object coordinate system of the extrusion direction (nx, ny, nz) with
// its plane at `elevazione`, seen from above; the identity for (0, 0, 0) and
// for the world's own direction (0, 0, 1).
DrawkelAffine DrawkelOcsDi(double nx, double ny, double nz, double elevazione = 0);

// True when the entity's points are in its object coordinate system.
bool DrawkelInOcs(const DrawkelEntity& e);

// Where the entity's own points lie in the world: its object coordinate
// system for the types that have one, the identity for the others.
DrawkelAffine DrawkelOcs(const DrawkelEntity& e);

// The minor axis of an ELLIPSE as a vector from its centre: its ratio times
// the major axis turned a quarter about the extrusion direction (the other
// way round for (0, 0, -1)).
void DrawkelAsseMinore(const DrawkelEntity& e, double& x, double& y);

// The four corners of an IMAGE, in the order of its frame: the insertion
// point, then U times its width in pixels, U and V, V times its height
// (X1/Y1 the U vector, X2/Y2 the V vector, X3/Y3 the size in pixels).
void DrawkelAngoliImmagine(const DrawkelEntity& e, double x[4], double y[4]);

} // namespace caldavia
