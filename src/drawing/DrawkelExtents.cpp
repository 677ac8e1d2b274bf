// Drawing and block extents: an estimate of the bounding box made for
// zooming. Each entity gives points in its own coordinates (arcs and ellipses
// sampled, texts as a box from the character count and the height), which
// its placement carries into the drawing: the view transform for the
// drawing's entities. A block definition is measured once, in its own
// coordinates, into a box that every insertion of it places (a nested block
// is placed inside the block that inserts it in the same way); the boxes are
// kept until the drawing changes.
//
// No walk here recurses: nested blocks are measured with a stack of their
// own, as deep as the blocks go. A block met again inside itself adds nothing.
#include "drawing/Drawkel.h"
#include "drawing/DrawkelMisure.h"
#include "drawing/DrawkelPassata.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace caldavia {

namespace {

// Cosine and sine of an angle in degrees (exactly 1 and 0 for 0).
struct CosSin {
    double c = 1, s = 0;
    explicit CosSin(double gradi)
    {
        if (gradi != 0) {
            const double r = gradi * DrawkelPi / 180;
            c = std::cos(r);
            s = std::sin(r);
        }
    }
};

// Translation, then scale about the base point, then rotation about it; a
// scale of 0 counts as 1.
DrawkelAffine Piazzamento(double TX, double TY, double R, double SX, double SY, double BX, double BY)
{
    if (SX == 0)
        SX = 1;
    if (SY == 0)
        SY = 1;
    const CosSin r(R);
    DrawkelAffine m{r.c * SX, -r.s * SY, r.s * SX, r.c * SY, 0, 0};
    // v -> B + L (v + T - B)
    m.e = BX + m.a * (TX - BX) + m.b * (TY - BY);
    m.f = BY + m.c * (TX - BX) + m.d * (TY - BY);
    return m;
}

class Misura {
public:
    Misura(const Drawkel& disegno, DrawkelMisure& cache) : d_(disegno), cache_(cache)
    {
        passo_ = d_.CurveStep > 0 && std::isfinite(d_.CurveStep) ? d_.CurveStep : 2 * DrawkelPi / 1000;
    }

    // One entity of the drawing under the view placement F.
    void entita(const DrawkelEntity& e, const DrawkelAffine& F, DrawkelScatola& s)
    {
        const DrawkelBlock* b = inserito(e);
        contributo(e, F, s, b ? &blocco(*b) : nullptr);
    }

    // The box of a block definition in its own coordinates, measured at its
    // first use (with every block it inserts) and kept.
    const DrawkelScatola& blocco(const DrawkelBlock& radice)
    {
        const DrawkelAffine identita;
        return DrawkelValoreBlocco(
            radice, cache_.blocchi, [this](const DrawkelEntity& e) { return inserito(e); },
            [&](DrawkelScatola& s, const DrawkelEntity& e, const DrawkelScatola* figlio) {
                contributo(e, identita, s, figlio);
            });
    }

private:
    // The block an INSERT or a DIMENSION shows, when there is one.
    const DrawkelBlock* inserito(const DrawkelEntity& e)
    {
        switch (e.Kind()) {
        case DrawkelEntityKind::Insert:
            if (QStringView(e.BlockName()).trimmed().isEmpty())
                return nullptr;
            break;
        case DrawkelEntityKind::Dimension: break;
        default: return nullptr;
        }
        return blocchi_.valore(e.BlockName(), [this](const QString& n) { return d_.Blocks.Find(n).get(); });
    }

    // Widens s by the points of one entity under F; an INSERT or a DIMENSION
    // by the box of the block it shows (none: a missing block, or a block
    // inside itself).
    void contributo(const DrawkelEntity& e, const DrawkelAffine& F, DrawkelScatola& s, const DrawkelScatola* blocco)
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
            s.allarga(F, e.X0(), e.Y0());
        }
        switch (kind) {
        case K::Solid:
        case K::Face3D:
        case K::Trace:
            s.allarga(F, e.X2(), e.Y2());
            s.allarga(F, e.X3(), e.Y3());
            [[fallthrough]];
        case K::Line:
            s.allarga(F, e.X1(), e.Y1());
            break;
        case K::Spline:
            // The curve lies in the hull of its control points (or runs
            // through its fit points).
            for (const auto& c : e.ControlPoints())
                s.allarga(F, c->X(), c->y());
            for (const auto& f : e.FitPoints())
                s.allarga(F, f->X(), f->y());
            [[fallthrough]];
        case K::LwPolyline:
        case K::Polyline:
            for (const auto& v : e.Vertexes())
                s.allarga(F, v->X0(), v->Y0());
            break;
        case K::Insert:
        case K::Dimension:
            if (blocco && !blocco->vuota()) {
                const DrawkelBlock* block = inserito(e);
                const DrawkelAffine P =
                    kind == K::Insert ? Piazzamento(e.X0() - block->X0(), e.Y0() - block->Y0(), e.g50(), e.g41(),
                                                    e.g42(), e.X0(), e.Y0())
                                      : Piazzamento(0, 0, 0, e.g41(), e.g42(), 0, 0);
                s.allargaScatola(F.dopo(P), *blocco);
            }
            break;
        case K::Circle: {
            const double r = std::abs(e.g40()) * F.scalaMassima();
            const double x = F.X(e.X0(), e.Y0()), y = F.Y(e.X0(), e.Y0());
            s.allargaPunto(x + r, y + r);
            s.allargaPunto(x - r, y - r);
            break;
        }
        case K::MText:
            testoMultiplo(e, F, s);
            break;
        case K::Ellipse:
            ellisse(e, F, s);
            break;
        case K::Arc:
            arco(e, F, s);
            break;
        case K::Text:
            testo(e, F, s);
            break;
        default:
            break;
        }
    }

    // A corner turned about (bx, by) by the angle's cosine and sine.
    static void allargaRuotato(DrawkelScatola& s, const DrawkelAffine& F, double x, double y, double bx, double by,
                               const CosSin& r)
    {
        s.allarga(F, bx + r.c * (x - bx) - r.s * (y - by), by + r.s * (x - bx) + r.c * (y - by));
    }

    void testoMultiplo(const DrawkelEntity& e, const DrawkelAffine& F, DrawkelScatola& s)
    {
        const double n = double(e.Text().size()), h0 = e.g40();
        const double x0 = e.X0(), y0 = e.Y0();
        const CosSin r(DrawkelAngoloTestoMultiplo(e));
        if (e.g71() == 5) {
            const double w = n * h0 / 4;
            allargaRuotato(s, F, x0 - w, y0 - h0 / 2, x0, y0, r);
            allargaRuotato(s, F, x0 - w, y0 + h0 / 2, x0, y0, r);
            allargaRuotato(s, F, x0 + w, y0 + h0 / 2, x0, y0, r);
            allargaRuotato(s, F, x0 + w, y0 - h0 / 2, x0, y0, r);
        } else {
            s.allarga(F, x0, y0);
        }
    }

    void ellisse(const DrawkelEntity& e, const DrawkelAffine& F, DrawkelScatola& s)
    {
        const double ax = std::abs(e.X1()) < 1e-8 ? 0 : e.X1();
        const double ay = std::abs(e.Y1()) < 1e-8 ? 0 : e.Y1();
        const double L = std::hypot(ax, ay);
        const CosSin r(GetSegmentAngle(ax, ay));
        const double x0 = e.X0(), y0 = e.Y0(), ratio = e.g40();
        double inizio = e.g41(), fine = e.g42();
        if (!std::isfinite(inizio) || !std::isfinite(fine) || inizio > fine)
            return;
        // More than one turn adds nothing.
        if (fine - inizio > 2 * DrawkelPi)
            fine = inizio + 2 * DrawkelPi;
        auto punto = [&](double t) {
            const double px = L * std::cos(t), py = ratio * L * std::sin(t);
            s.allarga(F, x0 + r.c * px - r.s * py, y0 + r.s * px + r.c * py);
        };
        const long passi = long(std::floor((fine - inizio) / passo_));
        for (long i = 0; i <= passi; ++i) {
            const double t = inizio + double(i) * passo_;
            punto(t);
            punto(std::min(t + passo_, fine));
        }
    }

    static void arco(const DrawkelEntity& e, const DrawkelAffine& F, DrawkelScatola& s)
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
            double c = std::cos(inizio), sn = std::sin(inizio);
            for (int i = 0; i <= 10; ++i) {
                s.allarga(F, x0 + r * c, y0 + r * sn);
                const double cn = c * cp - sn * sp;
                sn = sn * cp + c * sp;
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

    void testo(const DrawkelEntity& e, const DrawkelAffine& F, DrawkelScatola& s)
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
        const CosSin r(e.g50());
        allargaRuotato(s, F, sinistra, y0, x0, y0, r);
        allargaRuotato(s, F, destra, y0, x0, y0, r);
        allargaRuotato(s, F, destra, y0 + h, x0, y0, r);
        allargaRuotato(s, F, sinistra, y0 + h, x0, y0, r);
    }

    const Drawkel& d_;
    DrawkelMisure& cache_;
    double passo_;
    DrawkelCacheNomi<const DrawkelBlock*> blocchi_;
};

} // namespace

namespace {

bool InserisceBlocco(const DrawkelEntity& e)
{
    return e.Kind() == DrawkelEntityKind::Insert || e.Kind() == DrawkelEntityKind::Dimension;
}

} // namespace

std::vector<DrawkelMisure::FirmaBlocco> DrawkelFirmeBlocchi(const Drawkel& d)
{
    std::vector<DrawkelMisure::FirmaBlocco> firme;
    firme.reserve(size_t(d.Blocks.Count()));
    for (const auto& b : d.Blocks) {
        uint64_t modifica = 0;
        for (const auto& e : b->Entities)
            modifica = std::max(modifica, e->UltimaModifica());
        firme.push_back({b.get(), b->Entities.Versione(), modifica, b->X0(), b->Y0()});
    }
    return firme;
}

DrawkelMisure& Drawkel::misure() const
{
    if (!misure_)
        misure_ = std::make_shared<DrawkelMisure>();
    DrawkelMisure& m = *misure_;
    const DrawkelMisure::Chiave chiave{CurveStep, LastTextWidth, NTPlatform};
    if (!(m.chiave == chiave)) {
        m = DrawkelMisure();
        m.chiave = chiave;
    }
    if (m.edits == status_->edits && m.nomi == status_->names)
        return m;

    std::vector<uint32_t> posizioni;
    const bool tutto = m.cambiamenti.Leggi(*this, *status_, posizioni);
    // The blocks: any change, and every block box is made again, with the
    // boxes of the insertions.
    std::vector<DrawkelMisure::FirmaBlocco> firme = DrawkelFirmeBlocchi(*this);
    if (tutto || m.nomi != status_->names || m.versioneBlocchi != Blocks.Versione() || m.firme != firme) {
        m.blocchi.clear();
        m.firme = std::move(firme);
        m.versioneBlocchi = Blocks.Versione();
        if (!tutto) {
            posizioni.insert(posizioni.end(), m.inserimenti.begin(), m.inserimenti.end());
            std::sort(posizioni.begin(), posizioni.end());
            posizioni.erase(std::unique(posizioni.begin(), posizioni.end()), posizioni.end());
        }
    }
    const int32_t n = Entities.Count();
    if (tutto) {
        posizioni.resize(size_t(n));
        for (int32_t i = 0; i < n; ++i)
            posizioni[size_t(i)] = uint32_t(i);
        m.voci.assign(size_t(n), DrawkelMisure::Voce());
        m.inserimenti.clear();
        m.insieme = DrawkelScatola();
        m.insiemeValido = false;
    } else {
        m.voci.resize(size_t(n));
    }

    // The entities that changed, each box made again. The extents follow a
    // box that grows, and are folded again when a box that made them shrank.
    Misura misura(*this, m);
    const DrawkelAffine identita;
    const auto inizio = Entities.begin();
    auto suBordo = [&m](const DrawkelScatola& s) {
        return !s.vuota() && (s.MinX <= m.insieme.MinX || s.MaxX >= m.insieme.MaxX || s.MinY <= m.insieme.MinY ||
                              s.MaxY >= m.insieme.MaxY);
    };
    for (const uint32_t i : posizioni) {
        PrecaricaEntita(inizio, int32_t(i), n);
        const DrawkelEntity& e = **(inizio + ptrdiff_t(i));
        DrawkelMisure::Voce& v = m.voci[i];
        if (m.insiemeValido && suBordo(v.s))
            m.insiemeValido = false;
        v.e = &e;
        v.modifica = e.UltimaModifica();
        v.s = DrawkelScatola();
        misura.entita(e, identita, v.s);
        if (InserisceBlocco(e)) {
            const auto dove = std::lower_bound(m.inserimenti.begin(), m.inserimenti.end(), i);
            if (dove == m.inserimenti.end() || *dove != i)
                m.inserimenti.insert(dove, i);
        }
        if (m.insiemeValido && !v.s.vuota()) {
            m.insieme.allargaPunto(v.s.MinX, v.s.MinY);
            m.insieme.allargaPunto(v.s.MaxX, v.s.MaxY);
        }
    }
    m.edits = status_->edits;
    m.nomi = status_->names;
    return m;
}

DrawkelBox Drawkel::DrawingExtents(const DrawkelTransform& t) const
{
    if (Entities.IsEmpty())
        return {};
    const DrawkelAffine F =
        Piazzamento(t.TranslationX, t.TranslationY, t.RotationAngle, t.ScaleX, t.ScaleY, t.BaseX, t.BaseY);
    DrawkelMisure& m = misure();
    if (F == DrawkelAffine()) {
        // No view transform: the fold of the boxes kept.
        if (!m.insiemeValido) {
            DrawkelScatola s;
            for (const DrawkelMisure::Voce& v : m.voci) {
                s.MinX = std::min(s.MinX, v.s.MinX);
                s.MaxX = std::max(s.MaxX, v.s.MaxX);
                s.MinY = std::min(s.MinY, v.s.MinY);
                s.MaxY = std::max(s.MaxY, v.s.MaxY);
            }
            m.insieme = s;
            m.insiemeValido = true;
        }
        return m.insieme.box();
    }
    Misura misura(*this, m);
    DrawkelScatola s;
    const auto inizio = Entities.begin();
    const int32_t n = Entities.Count();
    for (int32_t i = 0; i < n; ++i) {
        PrecaricaEntita(inizio, i, n);
        misura.entita(**(inizio + i), F, s);
    }
    return s.box();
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
    return Misura(*this, misure()).blocco(*block).box();
}

const DrawkelBox& Drawkel::GetBlockExtents(const QString& BlockName)
{
    BlockBox = BlockExtents(BlockName);
    return BlockBox;
}

} // namespace caldavia
