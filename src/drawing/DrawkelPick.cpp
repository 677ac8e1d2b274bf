// Entity picking: which entity lies under a point. The entities are tried in
// collection order against a band of fixed width around their outline (a box
// for texts and filled shapes); the first hit that is not a TEXT ends the
// search, a TEXT hit is only remembered. Blocks are entered by translation.
#include "drawing/Drawkel.h"
#include "drawing/DrawkelPassata.h"

#include <algorithm>
#include <cmath>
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

class Selezione {
public:
    Selezione(Drawkel& disegno, double tolleranza) : d_(disegno), T_(tolleranza) {}

    int32_t cerca(double px, double py)
    {
        int32_t trovato = 0;
        const auto inizio = d_.Entities.begin();
        const int32_t n = d_.Entities.Count();
        for (int32_t k = 1; k <= n; ++k) {
            PrecaricaEntita(inizio, k - 1, n);
            const DrawkelEntity& e = **(inizio + (k - 1));
            if (!visibile(e.LayerName()))
                continue;
            bool colpito = false;
            switch (e.Kind()) {
            case DrawkelEntityKind::Insert:
                d_.BlockEntityNumber = 0;
                if (const DrawkelBlock* block = bloccoDa(e.BlockName()))
                    colpito = nelBlocco(*block, px - (e.X0() - block->X0()), py - (e.Y0() - block->Y0()));
                break;
            case DrawkelEntityKind::Dimension:
                d_.BlockEntityNumber = 0;
                if (const DrawkelBlock* block = bloccoDa(e.BlockName()))
                    colpito = nelBlocco(*block, px, py);
                break;
            default:
                colpito = semplice(e, px, py);
            }
            if (colpito) {
                if (e.Kind() != DrawkelEntityKind::Text)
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
        const DrawkelBlock* block =
            blocchi_.valore(name, [this](const QString& n) { return d_.Blocks.Find(n).get(); });
        if (!block)
            return nullptr;
        for (const DrawkelBlock* aperto : percorso_)
            if (aperto == block)
                return nullptr; // a block inside itself is searched once
        return block;
    }

    bool nelBlocco(const DrawkelBlock& block, double px, double py)
    {
        percorso_.push_back(&block);
        bool colpito = false;
        d_.BlockEntityNumber = 0;
        int32_t k = 0;
        for (const auto& ptr : block.Entities) {
            d_.BlockEntityNumber = ++k;
            const DrawkelEntity& e = *ptr;
            if (e.Kind() == DrawkelEntityKind::Insert) {
                d_.BlockEntityNumber = 0;
                if (const DrawkelBlock* inner = bloccoDa(e.BlockName()))
                    colpito = nelBlocco(*inner, px - (e.X0() - inner->X0()), py - (e.Y0() - inner->Y0()));
            } else if (e.Kind() != DrawkelEntityKind::Dimension) {
                colpito = semplice(e, px, py);
            }
            if (colpito)
                break;
        }
        percorso_.pop_back();
        return colpito;
    }

    bool semplice(const DrawkelEntity& e, double px, double py) const
    {
        switch (e.Kind()) {
        case DrawkelEntityKind::Line:
            return segmento(e.X0(), e.Y0(), e.X1(), e.Y1(), px, py);
        case DrawkelEntityKind::LwPolyline:
        case DrawkelEntityKind::Polyline: {
            const auto& vertici = e.Vertexes();
            for (int32_t i = 2; i <= vertici.Count(); ++i) {
                const DrawkelVertex& a = *vertici.Item(i - 1);
                const DrawkelVertex& b = *vertici.Item(i);
                if (segmento(a.X0(), a.Y0(), b.X0(), b.Y0(), px, py))
                    return true;
            }
            return false;
        }
        case DrawkelEntityKind::Point: {
            const double dx = px - e.X0(), dy = py - e.Y0();
            return dx * dx + dy * dy < T_ * T_;
        }
        case DrawkelEntityKind::Circle:
            return anello(e, px, py);
        case DrawkelEntityKind::Arc: {
            if (!anello(e, px, py))
                return false;
            const double a = Drawkel::GetAlignedDimensionAngle(e.X0(), e.Y0(), px, py);
            const double s = e.g50(), f = e.g51();
            if (s <= f)
                return s <= a && a <= f;
            return (s <= a && a <= 360) || (0 <= a && a <= f);
        }
        case DrawkelEntityKind::Solid:
        case DrawkelEntityKind::Trace:
            return quadrilatero({e.X0(), e.Y0()}, {e.X1(), e.Y1()}, {e.X2(), e.Y2()}, {e.X3(), e.Y3()}, px, py);
        case DrawkelEntityKind::Text:
            return testo(e, px, py);
        case DrawkelEntityKind::MText:
            return testoMultiplo(e, px, py);
        default:
            return false;
        }
    }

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

    // The quadrilateral P0 -> P1 -> P3 -> P2 (the corner order of SOLID and
    // TRACE): the areas of the triangles that P makes with its edges add up to
    // its own area within T.
    bool quadrilatero(Angolo p0, Angolo p1, Angolo p2, Angolo p3, double px, double py) const
    {
        const double Q = Area(p0.x, p0.y, p1.x, p1.y, p3.x, p3.y) + Area(p0.x, p0.y, p3.x, p3.y, p2.x, p2.y);
        const double S = Area(p0.x, p0.y, p1.x, p1.y, px, py) + Area(p1.x, p1.y, p3.x, p3.y, px, py)
                         + Area(p3.x, p3.y, p2.x, p2.y, px, py) + Area(p2.x, p2.y, p0.x, p0.y, px, py);
        return std::abs(Q - S) < T_;
    }

    static Angolo ruota(Angolo p, Angolo base, double angolo)
    {
        const DrawkelPoint q = RotatePointAbout({base.x, base.y, 0}, {p.x, p.y, 0}, angolo);
        return {q.X, q.Y};
    }

    // A rectangle with corners B (lower left), A, D, C, turned about B.
    bool testo(const DrawkelEntity& e, double px, double py) const
    {
        const double h = e.g40();
        const double yb = e.g73() == 2 ? e.Y0() - h / 2 : e.Y0();
        const double w = d_.LastTextWidth > 0 ? d_.LastTextWidth : double(e.Text().size()) * h;
        Angolo B{e.X0(), yb}, A{e.X0() + w, yb}, D{e.X0() + w, yb + h}, C{e.X0(), yb + h};
        if (e.g50() != 0) {
            A = ruota(A, B, e.g50());
            D = ruota(D, B, e.g50());
            C = ruota(C, B, e.g50());
        }
        return quadrilatero(B, A, C, D, px, py);
    }

    // One text height high; as wide as the reference rectangle for the
    // top-left attachment, half a height per character otherwise; placed by
    // the attachment point's column (left, centre, right) and row (top,
    // middle, bottom).
    bool testoMultiplo(const DrawkelEntity& e, double px, double py) const
    {
        const double h = e.g40();
        const double L = double(e.Text().size());
        const int attacco = std::clamp<int>(e.g71(), 1, 9);
        const double w = attacco == 1 ? e.g41() : L * h / 2;
        const int colonna = (attacco - 1) % 3, riga = (attacco - 1) / 3;
        const double sinistra = e.X0() - colonna * w / 2, alto = e.Y0() + riga * h / 2;
        Angolo B{sinistra, alto}, A{sinistra, alto - h}, D{sinistra + w, alto - h}, C{sinistra + w, alto};
        double theta = 0;
        if (e.g50() != 0)
            theta = e.g50() * 180 / DrawkelPi;
        if (e.X1() != 0 && e.Y1() != 0)
            theta = GetSegmentAngle(e.X1(), e.Y1());
        if (e.X1() == 0 && e.Y1() > 0)
            theta = 90;
        if (theta != 0) {
            const Angolo base{e.X0(), e.Y0()};
            B = ruota(B, base, theta);
            A = ruota(A, base, theta);
            D = ruota(D, base, theta);
            C = ruota(C, base, theta);
        }
        return quadrilatero(B, A, C, D, px, py);
    }

    Drawkel& d_;
    const double T_;
    std::vector<const DrawkelBlock*> percorso_;
    DrawkelCacheNomi<bool> strati_;
    DrawkelCacheNomi<const DrawkelBlock*> blocchi_;
};

} // namespace

int32_t Drawkel::GetEntity(double X, double y)
{
    const double T = std::abs(MaxX - MinX) / 1000;
    if (!(T > 0))
        return 0;
    return Selezione(*this, T).cerca(X, y);
}

} // namespace caldavia
