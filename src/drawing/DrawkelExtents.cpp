// Drawing and block extents: an estimate of the bounding box made for
// zooming. Each entity gives points in its own coordinates (arcs and ellipses
// sampled, texts as a box from the character count and the height), which
// its placement carries into the drawing: the view transform for the
// drawing's entities, composed with each insertion's own placement for the
// entities of an inserted block at any depth.
#include "drawing/Drawkel.h"
#include "drawing/DrawkelPassata.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace caldavia {

namespace {

constexpr double Inizio = 1e12;

// x' = a x + b y + e, y' = c x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    double X(double x, double y) const { return a * x + b * y + e; }
    double Y(double x, double y) const { return c * x + d * y + f; }
    // This placement after `inner`.
    Affine dopo(const Affine& inner) const
    {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.e + b * inner.f + e, c * inner.e + d * inner.f + f};
    }
    // The largest stretch of a length.
    double scalaMassima() const
    {
        const double s = a * a + b * b + c * c + d * d;
        const double det = a * d - b * c;
        return std::sqrt((s + std::sqrt(std::max(0.0, s * s - 4 * det * det))) / 2);
    }
};

// Cosine and sine of an angle in degrees (exactly 1 and 0 for 0).
std::pair<double, double> CosSin(double gradi)
{
    if (gradi == 0)
        return {1, 0};
    const double r = gradi * DrawkelPi / 180;
    return {std::cos(r), std::sin(r)};
}

// Translation, then scale about the base point, then rotation about it; a
// scale of 0 counts as 1.
Affine Piazzamento(double TX, double TY, double R, double SX, double SY, double BX, double BY)
{
    if (SX == 0)
        SX = 1;
    if (SY == 0)
        SY = 1;
    const auto [cr, sr] = CosSin(R);
    Affine m{cr * SX, -sr * SY, sr * SX, cr * SY, 0, 0};
    // v -> B + L (v + T - B)
    m.e = BX + m.a * (TX - BX) + m.b * (TY - BY);
    m.f = BY + m.c * (TX - BX) + m.d * (TY - BY);
    return m;
}

class Misura {
public:
    explicit Misura(const Drawkel& disegno) : d_(disegno)
    {
        passo_ = d_.CurveStep > 0 && std::isfinite(d_.CurveStep) ? d_.CurveStep : 2 * DrawkelPi / 1000;
    }

    void blocco(const DrawkelBlock& block, const Affine& F)
    {
        percorso_.push_back(&block);
        for (const auto& e : block.Entities)
            entita(*e, F);
        percorso_.pop_back();
    }

    void entita(const DrawkelEntity& e, const Affine& F)
    {
        using K = DrawkelEntityKind;
        const K kind = e.Kind();
        switch (kind) {
        case K::Hatch:
        case K::Dimension:
        case K::Insert:
        case K::Text:
        case K::Spline:
        case K::LwPolyline:
        case K::Polyline:
        case K::Arc:
            break;
        default:
            allarga(F, e.X0(), e.Y0());
        }
        switch (kind) {
        case K::Solid:
        case K::Face3D:
        case K::Trace:
            allarga(F, e.X2(), e.Y2());
            allarga(F, e.X3(), e.Y3());
            [[fallthrough]];
        case K::Line:
            allarga(F, e.X1(), e.Y1());
            break;
        case K::Spline:
        case K::LwPolyline:
        case K::Polyline:
            for (const auto& v : e.Vertexes())
                allarga(F, v->X0(), v->Y0());
            break;
        case K::Insert:
            if (!QStringView(e.BlockName()).trimmed().isEmpty())
                if (const DrawkelBlock* block = bloccoDa(e.BlockName()))
                    blocco(*block, F.dopo(Piazzamento(e.X0() - block->X0(), e.Y0() - block->Y0(), e.g50(), e.g41(),
                                                      e.g42(), e.X0(), e.Y0())));
            break;
        case K::Dimension:
            if (const DrawkelBlock* block = bloccoDa(e.BlockName()))
                blocco(*block, F.dopo(Piazzamento(0, 0, 0, e.g41(), e.g42(), 0, 0)));
            break;
        case K::Circle: {
            const double r = std::abs(e.g40()) * F.scalaMassima();
            const double x = F.X(e.X0(), e.Y0()), y = F.Y(e.X0(), e.Y0());
            allargaPunto(x + r, y + r);
            allargaPunto(x - r, y - r);
            break;
        }
        case K::MText:
            testoMultiplo(e, F);
            break;
        case K::Ellipse:
            ellisse(e, F);
            break;
        case K::Arc:
            arco(e, F);
            break;
        case K::Text:
            testo(e, F);
            break;
        default:
            break;
        }
    }

    DrawkelBox risultato() const
    {
        if (box_.MinX == Inizio && box_.MinY == Inizio && box_.MaxX == -Inizio && box_.MaxY == -Inizio)
            return {};
        return box_;
    }

private:
    const DrawkelBlock* bloccoDa(const QString& name)
    {
        const DrawkelBlock* block =
            blocchi_.valore(name, [this](const QString& n) { return d_.Blocks.Find(n).get(); });
        if (!block)
            return nullptr;
        for (const DrawkelBlock* aperto : percorso_)
            if (aperto == block)
                return nullptr; // a block inside itself is measured once
        return block;
    }

    void allargaPunto(double x, double y)
    {
        if (x > box_.MaxX)
            box_.MaxX = x;
        if (y > box_.MaxY)
            box_.MaxY = y;
        if (x < box_.MinX)
            box_.MinX = x;
        if (y < box_.MinY)
            box_.MinY = y;
    }
    void allarga(const Affine& F, double x, double y) { allargaPunto(F.X(x, y), F.Y(x, y)); }
    // A corner turned about (bx, by) by the angle's cosine and sine.
    void allargaRuotato(const Affine& F, double x, double y, double bx, double by, double c, double s)
    {
        allarga(F, bx + c * (x - bx) - s * (y - by), by + s * (x - bx) + c * (y - by));
    }

    void testoMultiplo(const DrawkelEntity& e, const Affine& F)
    {
        const double n = double(e.Text().size()), h0 = e.g40();
        const double x0 = e.X0(), y0 = e.Y0();
        double angolo = 0;
        if (e.g50() != 0)
            angolo = e.g50() * 180 / DrawkelPi;
        if (e.X1() != 0 && e.Y1() != 0)
            angolo = GetSegmentAngle(e.X1(), e.Y1());
        if (e.X1() == 0 && e.Y1() > 0)
            angolo = 90;
        const auto [c, s] = CosSin(angolo);
        if (e.g71() == 5) {
            const double w = n * h0 / 4;
            for (const auto& [x, y] : {std::pair{x0 - w, y0 - h0 / 2}, std::pair{x0 - w, y0 + h0 / 2},
                                       std::pair{x0 + w, y0 + h0 / 2}, std::pair{x0 + w, y0 - h0 / 2}})
                allargaRuotato(F, x, y, x0, y0, c, s);
        } else {
            allarga(F, x0, y0);
        }
    }

    void ellisse(const DrawkelEntity& e, const Affine& F)
    {
        double ax = std::abs(e.X1()) < 1e-8 ? 0 : e.X1();
        double ay = std::abs(e.Y1()) < 1e-8 ? 0 : e.Y1();
        const double L = std::hypot(ax, ay);
        const auto [c, s] = CosSin(GetSegmentAngle(ax, ay));
        const double x0 = e.X0(), y0 = e.Y0(), ratio = e.g40();
        double inizio = e.g41(), fine = e.g42();
        if (!std::isfinite(inizio) || !std::isfinite(fine) || inizio > fine)
            return;
        // More than one turn adds nothing.
        if (fine - inizio > 2 * DrawkelPi)
            fine = inizio + 2 * DrawkelPi;
        auto punto = [&](double t) {
            const double px = L * std::cos(t), py = ratio * L * std::sin(t);
            allarga(F, x0 + c * px - s * py, y0 + s * px + c * py);
        };
        const long passi = long(std::floor((fine - inizio) / passo_));
        for (long i = 0; i <= passi; ++i) {
            const double t = inizio + double(i) * passo_;
            punto(t);
            punto(std::min(t + passo_, fine));
        }
    }

    void arco(const DrawkelEntity& e, const Affine& F)
    {
        const double r = e.g40(), x0 = e.X0(), y0 = e.Y0();
        const double A = e.g50(), E = e.g51();
        // Eleven samples from `da` to `a` (degrees), each turned from the
        // last by a tenth of the sweep.
        auto campioni = [&](double da, double a) {
            if (!std::isfinite(da) || !std::isfinite(a))
                return;
            const double inizio = AngleToRadians(da), passo = (a - da) / 10 * DrawkelPi / 180;
            const double cp = std::cos(passo), sp = std::sin(passo);
            double c = std::cos(inizio), s = std::sin(inizio);
            for (int i = 0; i <= 10; ++i) {
                allarga(F, x0 + r * c, y0 + r * s);
                const double cn = c * cp - s * sp;
                s = s * cp + c * sp;
                c = cn;
            }
        };
        if (A >= E) {
            if (360 - A > 1e-5)
                campioni(A, 360);
            if (E > 0)
                campioni(0, E);
        } else {
            campioni(A, E);
        }
    }

    void testo(const DrawkelEntity& e, const Affine& F)
    {
        if (QStringView(e.Text()).trimmed().isEmpty())
            return;
        const double n = double(e.Text().size()), h = e.g40();
        const double x0 = e.X0();
        double y0 = e.Y0();
        if (e.g73() == 2)
            y0 -= h / 2;
        double w;
        if (d_.LastTextWidth > 0)
            w = d_.LastTextWidth;
        else
            w = d_.NTPlatform ? n * e.g40() * 0.7 : n * e.g40();
        double sinistra = x0, destra = x0 + w;
        switch (e.g72()) {
        case 1:
        case 3:
        case 4:
            sinistra -= w / 2;
            destra -= w / 2;
            break;
        case 2:
            sinistra = x0 - n * h;
            destra = x0;
            break;
        case 5:
            destra = e.X1();
            break;
        default:
            break;
        }
        const auto [c, s] = CosSin(e.g50());
        for (const auto& [x, y] : {std::pair{sinistra, y0}, std::pair{destra, y0}, std::pair{destra, y0 + h},
                                   std::pair{sinistra, y0 + h}})
            allargaRuotato(F, x, y, x0, y0, c, s);
    }

    const Drawkel& d_;
    double passo_;
    DrawkelBox box_{Inizio, -Inizio, Inizio, -Inizio};
    std::vector<const DrawkelBlock*> percorso_;
    DrawkelCacheNomi<const DrawkelBlock*> blocchi_;
};

} // namespace

DrawkelBox Drawkel::DrawingExtents(const DrawkelTransform& t) const
{
    if (Entities.IsEmpty())
        return {};
    const Affine F =
        Piazzamento(t.TranslationX, t.TranslationY, t.RotationAngle, t.ScaleX, t.ScaleY, t.BaseX, t.BaseY);
    Misura misura(*this);
    const auto inizio = Entities.begin();
    const int32_t n = Entities.Count();
    for (int32_t i = 0; i < n; ++i) {
        PrecaricaEntita(inizio, i, n);
        misura.entita(**(inizio + i), F);
    }
    return misura.risultato();
}

const DrawkelBox& Drawkel::ComputeDrawingExtents(DrawkelTransform& transform)
{
    if (!Entities.IsEmpty()) {
        if (transform.ScaleX == 0)
            transform.ScaleX = 1;
        if (transform.ScaleY == 0)
            transform.ScaleY = 1;
    }
    ExtentsBox = DrawingExtents(transform);
    return ExtentsBox;
}

DrawkelBox Drawkel::BlockExtents(const QString& BlockName) const
{
    const auto block = Blocks.Find(BlockName);
    if (!block)
        return {};
    Misura misura(*this);
    misura.blocco(*block, Affine{});
    return misura.risultato();
}

const DrawkelBox& Drawkel::GetBlockExtents(const QString& BlockName)
{
    BlockBox = BlockExtents(BlockName);
    return BlockBox;
}

} // namespace caldavia
