/*
 * Moves a clicked point onto a midpoint, crossing, vertex, centre or end point of the entity that
 * GetEntity finds there. calcola_punto_snap runs that search first, because MembroDelBlocco then
 * reads BlockEntityNumber to learn which member of an INSERT was hit. The mode picks the rule, and
 * the result goes straight into the caller's X and Y through PuntoSnap. A mode that does not suit
 * the entity's kind leaves the point where it was.
 */
#include "plan/Snap.h"

#include "plan/GeometriaPiano.h"

#include <cmath>

namespace caldavia {

namespace {

// Pi in single precision, as the arc ends are placed with it.
constexpr float PiGreco = float(DrawkelPi);

// Holds references to the caller's coordinates, so Poni changes them at once and a later Distanza
// measures from the new place.
struct PuntoSnap {
    float& X;
    float& Y;
    void Poni(double x, double y)
    {
        X = float(x);
        Y = float(y);
    }
    double Distanza(double x, double y) const { return FindDistance(X, Y, float(x), float(y)); }
    // The point goes to the nearer of the two ends, to the second on a tie.
    void PiuVicino(double x0, double y0, double x1, double y1)
    {
        if (Distanza(x0, y0) < Distanza(x1, y1))
            Poni(x0, y0);
        else
            Poni(x1, y1);
    }
};

// The member of the block that GetEntity found inside an INSERT; null when
// the entity is no INSERT or the member is not there.
const DrawkelEntity* MembroDelBlocco(const Drawkel& drawing, const DrawkelEntity& e)
{
    if (e.Kind() != DrawkelEntityKind::Insert || drawing.BlockEntityNumber <= 0 || !drawing.BlockExists(e.BlockName()))
        return nullptr;
    // Members are numbered from 1: in a block of 3 the numbers 1 to 3 are valid and 4 gives null.
    const auto& membri = drawing.Blocks.Item(e.BlockName())->Entities;
    if (drawing.BlockEntityNumber > membri.Count())
        return nullptr;
    return membri.Item(drawing.BlockEntityNumber).get();
}

bool ECentro(const DrawkelEntity* e)
{
    return e && (e->Kind() == DrawkelEntityKind::Circle || e->Kind() == DrawkelEntityKind::Arc);
}

void SnapIntersezioni(const Drawkel& drawing, int32_t n, const DrawkelEntity& E, float r, PuntoSnap& p)
{
    const float X3 = float(E.X0()), Y3 = float(E.Y0()), X4 = float(E.X1()), Y4 = float(E.Y1());
    const int32_t quante = drawing.Entities.Count();
    for (int32_t i = 1; i <= quante; ++i) {
        // The clicked line is in the same list and must not be crossed with itself.
        if (i == n)
            continue;
        const DrawkelEntity& l = *drawing.Entities.Item(i);
        if (l.Kind() != DrawkelEntityKind::Line)
            continue;
        float Xi, Yi;
        intersezione_segmenti(float(l.X0()), float(l.Y0()), float(l.X1()), float(l.Y1()), X3, Y3, X4, Y4, Xi, Yi);
        // Xi holds the marker NessunaIntersezione when there is no crossing, so it is tested
        // before a distance is taken from it.
        if (Xi != NessunaIntersezione && p.Distanza(Xi, Yi) < r)
            p.Poni(Xi, Yi);
    }
}

} // namespace

void calcola_punto_snap(Drawkel& drawing, int32_t ModalitaSnap, float& X, float& Y)
{
    // The reach is a tenth of the drawing's width: MinX = 0 and MaxX = 50 give r = 5.
    const float r = float((drawing.MaxX - drawing.MinX) / 10);
    const int32_t n = drawing.GetEntity(X, Y);
    if (n == 0)
        return;
    const DrawkelEntity& E = *drawing.Entities.Item(n);
    const DrawkelEntityKind tipo = E.Kind();
    const DrawkelEntity* membro = MembroDelBlocco(drawing, E);
    const bool membroLinea = membro && membro->Kind() == DrawkelEntityKind::Line;
    PuntoSnap p{X, Y};

    switch (ModalitaSnap) {
    case SnapPuntoMedio:
        // A block member's coordinates are relative to the insertion point, which is therefore
        // added: member ends at X 0 and 4, inserted at X 10, give 2 + 10 = 12.
        if (tipo == DrawkelEntityKind::Line)
            p.Poni((E.X0() + E.X1()) / 2, (E.Y0() + E.Y1()) / 2);
        else if (membroLinea)
            p.Poni((membro->X0() + membro->X1()) / 2 + E.X0(), (membro->Y0() + membro->Y1()) / 2 + E.Y0());
        break;
    case SnapIntersezione:
        if (tipo == DrawkelEntityKind::Line) {
            SnapIntersezioni(drawing, n, E, r, p);
        } else if (tipo == DrawkelEntityKind::Polyline || tipo == DrawkelEntityKind::LwPolyline) {
            for (const DrawkelVertex* v : E.Vertexes())
                if (p.Distanza(v->X0(), v->Y0()) < r)
                    p.Poni(v->X0(), v->Y0());
        }
        break;
    case SnapCentro:
        if (tipo == DrawkelEntityKind::Circle || tipo == DrawkelEntityKind::Arc)
            p.Poni(E.X0(), E.Y0());
        else if (ECentro(membro))
            p.Poni(membro->X0() + E.X0(), membro->Y0() + E.Y0());
        break;
    case SnapPuntoFinale:
        if (tipo == DrawkelEntityKind::Line) {
            p.PiuVicino(E.X0(), E.Y0(), E.X1(), E.Y1());
        } else if (tipo == DrawkelEntityKind::Arc) {
            // The arc's angles are in degrees and become radians here: 90 gives PiGreco / 2, which
            // puts that end at (X0, Y0 + R).
            const double inizio = PiGreco * float(E.g50()) / 180, fine = PiGreco * float(E.g51()) / 180;
            const double R = E.g40();
            p.PiuVicino(E.X0() + R * std::cos(inizio), E.Y0() + R * std::sin(inizio), E.X0() + R * std::cos(fine),
                        E.Y0() + R * std::sin(fine));
        } else if (membroLinea) {
            p.PiuVicino(membro->X0() + E.X0(), membro->Y0() + E.Y0(), membro->X1() + E.X0(), membro->Y1() + E.Y0());
        }
        break;
    default: // none, perpendicular, or no mode
        break;
    }
}

} // namespace caldavia
