// Entity picking: which entity lies under a point. The entities are tried in
// collection order against a band of fixed width around their outline (a box
// for texts and filled shapes); the first hit that is not a TEXT ends the
// search, a TEXT hit is only remembered. Blocks are entered by translation.
#include "drawing/Drawkel.h"
#include "drawing/DrawkelPassata.h"

#include <algorithm>
#include <cmath>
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
        return blocchi_.valore(name, [this](const QString& n) { return d_.Blocks.Find(n).get(); });
    }

    // Searches the entities of a block for one under the point (already in
    // the block's coordinates), entering nested insertions by translation;
    // BlockEntityNumber is left at the position of the entity found in the
    // innermost block. The nesting is walked with a stack of its own; a block
    // already open is not entered again. The outcome of a block searched at
    // a point is kept for the rest of the call, so that a block reached many
    // times at the same place is searched once; a search that exceeds the
    // step budget of the call finds nothing.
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
            if (e.Kind() == DrawkelEntityKind::Insert) {
                d_.BlockEntityNumber = 0;
                const DrawkelBlock* inner = bloccoDa(e.BlockName());
                if (!inner)
                    continue;
                if (aperti_.contains(inner)) {
                    c.dipende = true; // a block inside itself is searched once
                    continue;
                }
                const double qx = c.px - (e.X0() - inner->X0()), qy = c.py - (e.Y0() - inner->Y0());
                const auto noto = esiti_.find(Luogo{inner, qx, qy});
                if (noto != esiti_.end()) {
                    if (noto->second == 0)
                        continue;
                    d_.BlockEntityNumber = noto->second;
                    return fineTrovato(pila);
                }
                aperti_.insert(inner);
                pila.push_back({inner, qx, qy, 0, false});
            } else if (e.Kind() != DrawkelEntityKind::Dimension && semplice(e, c.px, c.py)) {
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

    // Entity tests of one call inside blocks, at the most.
    static constexpr int64_t kPassiMassimi = 20'000'000;

    Drawkel& d_;
    const double T_;
    std::unordered_set<const DrawkelBlock*> aperti_;
    // The outcome of a block searched at a point: 0 nothing found, else the
    // BlockEntityNumber of the hit.
    std::unordered_map<Luogo, int32_t, HashLuogo> esiti_;
    int64_t passi_ = 0;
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
