/*
 * Finds the entities of a drawing that may meet a window, without trying each one when the window
 * is small. Every entity gets a box that is generous rather than tight, with block contents
 * measured once and reused. The boxes are then filed in a stack of grids whose cells grow fourfold
 * from one to the next. Candidate is the entry point: it calls rifai when the drawing's counters
 * or entity count have changed, and riempi only when a query first needs the cells. Entities
 * without finite bounds are kept in a separate list that joins each cell lookup.
 */
#include "drawing/vista/DrawkelIndiceVista.h"

#include "drawing/modello/DrawkelFigureLette.h"
#include "drawing/modello/DrawkelLimiti.h"
#include "drawing/modello/DrawkelMisure.h"
#include "drawing/modello/DrawkelTipi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace caldavia {

namespace {

using O = DrawkelFormaTipo;

// A box that may be unbounded.
struct Ambito {
    DrawkelScatola s;
    bool illimitato = false;
    void punto(double x, double y)
    {
        // A NaN compares false with everything and could drop out of the box unnoticed, so a
        // coordinate that is not finite makes the whole box unbounded. The flag is never cleared
        // again.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            illimitato = true;
            return;
        }
        s.allargaPunto(x, y);
    }
    void intorno(double x, double y, double r)
    {
        if (!std::isfinite(r)) {
            illimitato = true;
            return;
        }
        r = std::abs(r);
        punto(x - r, y - r);
        punto(x + r, y + r);
    }
    // All four corners are carried over, because after a turn any of them can be the outermost. A
    // 10 by 2 box turned 45 degrees reaches x from -1.41 to 7.07, while the corners (0, 0) and
    // (10, 2) alone would give 0 to 5.66. The unbounded flag passes on even when the box is empty.
    void unisci(const Ambito& a, const DrawkelAffine& F)
    {
        illimitato = illimitato || a.illimitato;
        if (!a.s.vuota())
            for (const auto& [x, y] : {std::pair{a.s.MinX, a.s.MinY}, std::pair{a.s.MaxX, a.s.MinY},
                                       std::pair{a.s.MaxX, a.s.MaxY}, std::pair{a.s.MinX, a.s.MaxY}})
                punto(F.X(x, y), F.Y(x, y));
    }
};

// Measures entities for one rebuild. Block boxes are cached by block address, so an instance must
// not be kept across a change to the drawing.
class Misura {
public:
    explicit Misura(const Drawkel& d) : d_(d) {}

    // Null when the kind of entity draws no block. The name may also match no block, so callers
    // test the pointer.
    const DrawkelBlock* inserito(const DrawkelEntity& e) const
    {
        if (DrawkelDescrizione(e.Kind()).blocco == DrawkelBloccoTipo::Nessuno)
            return nullptr;
        return d_.Blocks.FindName(e.BlockName()).get();
    }

    Ambito entita(const DrawkelEntity& e)
    {
        Ambito a;
        const DrawkelBlock* b = inserito(e);
        aggiungi(a, e, b ? &blocco(*b) : nullptr);
        return a;
    }

    // The box of an entity in the coordinates of the block or drawing it
    // lies in: its own box carried out of its object coordinate system.
    void aggiungi(Ambito& a, const DrawkelEntity& e, const Ambito* figlio)
    {
        if (!DrawkelInOcs(e)) {
            proprio(a, e, figlio);
            return;
        }
        // Gathered apart from a, because the transform applies to this entity only and not to what
        // a already holds.
        Ambito o;
        proprio(o, e, figlio);
        a.unisci(o, DrawkelOcs(e));
    }

    // DrawkelValoreBlocco does the walk with two callbacks: the first tells which block an entity
    // inserts, the second adds an entity to the box being built, given the box of that inserted
    // block. The result is kept in blocchi_.
    const Ambito& blocco(const DrawkelBlock& b)
    {
        return DrawkelValoreBlocco(
            b, blocchi_, [this](const DrawkelEntity& e) { return inserito(e); },
            [this](Ambito& a, const DrawkelEntity& e, const Ambito* figlio) { aggiungi(a, e, figlio); });
    }

private:
    // The box in the entity's own coordinates.
    void proprio(Ambito& a, const DrawkelEntity& e, const Ambito* figlio)
    {
        const double x0 = e.X0(), y0 = e.Y0();
        switch (DrawkelDescrizione(e).forma) {
        case O::Figura: figura(a, e); break;
        case O::Linea:
        case O::Linea3D:
            a.punto(x0, y0);
            a.punto(e.X1(), e.Y1());
            break;
        case O::Punto: a.punto(x0, y0); break;
        case O::Cerchio:
        // An arc takes the box of its full circle: larger than needed, but it cannot miss a part
        // of the arc.
        case O::Arco: a.intorno(x0, y0, e.g40()); break;
        case O::Ellisse:
            // The reach is the length of the axis vector, times the ratio when that exceeds 1. A
            // vector of (3, 4, 0) gives 5 with ratio 0.5 and 10 with ratio 2.
            a.intorno(x0, y0, std::hypot(e.X1(), e.Y1(), e.Z1()) * std::max(1.0, std::abs(e.g40())));
            break;
        case O::Quadrilatero:
        case O::Faccia:
            a.punto(x0, y0);
            a.punto(e.X1(), e.Y1());
            a.punto(e.X2(), e.Y2());
            a.punto(e.X3(), e.Y3());
            break;
        case O::Cornice:
            a.punto(x0, y0);
            a.punto(e.X1(), e.Y1());
            break;
        case O::Immagine: {
            double x[4], y[4];
            DrawkelAngoliImmagine(e, x, y);
            for (int i = 0; i < 4; ++i)
                a.punto(x[i], y[i]);
            break;
        }
        case O::Testo:
        case O::Attributo: {
            const double h = std::abs(e.g40());
            const double lunghezza = double(std::max(e.Text().size(), e.TagString().size()) + 2);
            // An estimate meant to be too large, taken in every direction so that rotation need
            // not be known. Eight characters of height 2 at width factor 1 give 10 * 2 * 2.5 + 2 =
            // 52.
            const double r = lunghezza * h * 2.5 * std::max(1.0, std::abs(e.g41())) + h;
            // The points the text is written from: a left-justified text its
            // insertion point alone (its second alignment point, which files
            // leave at 0, 0, is not drawn from), an aligned, middle or fitted
            // one both, any other its second point.
            const int16_t h72 = e.g72();
            const bool primo = h72 == 0 || h72 == 3 || h72 == 4 || h72 == 5;
            if (primo)
                a.intorno(x0, y0, r);
            if (h72 != 0)
                a.intorno(e.X1(), e.Y1(), r);
            break;
        }
        case O::TestoMultiplo: testoMultiplo(a, e); break;
        case O::Polilinea: {
            const auto& vertici = e.Vertexes();
            const DrawkelVertex* v = vertici.Dati();
            const int32_t n = vertici.Count();
            double larghezza = std::max(std::abs(e.g40()), std::abs(e.g43()));
            Ambito p;
            for (int32_t i = 0; i < n; ++i) {
                p.punto(v[i].X0(), v[i].Y0());
                // The marker for a width not given must not be taken for a width.
                if (v[i].g40() != DrawkelWidthNotGiven)
                    larghezza = std::max(larghezza, double(std::abs(v[i].g40())));
                const double b = v[i].g42();
                if (b != 0 && n > 1) {
                    // A bulged segment stays within its chord's length times
                    // the bulge of its ends.
                    const DrawkelVertex& w = v[(i + 1) % n];
                    // The index wraps, so the last vertex is paired with the first, as a closing
                    // segment needs; on an open polyline this only enlarges the box. A chord of 10
                    // with bulge 3 gives a reach of 30, and its arc rises 15.
                    const double L = std::hypot(w.X0() - v[i].X0(), w.Y0() - v[i].Y0());
                    p.intorno(v[i].X0(), v[i].Y0(), L * std::max(1.0, std::abs(b)));
                }
            }
            if (!std::isfinite(larghezza)) {
                a.illimitato = true;
            } else if (!p.s.vuota()) {
                // Widened by the full width although a centred line needs half. Using the separate
                // box p keeps the widening away from what a held before.
                p.intorno(p.s.MinX, p.s.MinY, larghezza);
                p.intorno(p.s.MaxX, p.s.MaxY, larghezza);
            }
            a.unisci(p, DrawkelAffine());
            break;
        }
        case O::Spline:
            for (const auto& c : e.ControlPoints())
                a.punto(c->X(), c->y());
            for (const auto& f : e.FitPoints())
                a.punto(f->X(), f->y());
            break;
        case O::Raggio:
        case O::Retta: a.illimitato = true; break;
        case O::Blocco: {
            const DrawkelBlock* b = inserito(e);
            if (!b || !figlio)
                break;
            if (DrawkelDescrizione(e.Kind()).blocco == DrawkelBloccoTipo::Quota) {
                // A dimension draws its block where it is.
                a.unisci(*figlio, DrawkelAffine::Traslazione(e.X2() - b->X0(), e.Y2() - b->Y0()));
                break;
            }
            // A count of 0 means one copy; a negative count leaves the box empty.
            const int cols = e.g70() == 0 ? 1 : e.g70(), rows = e.g71() == 0 ? 1 : e.g71();
            if (cols < 1 || rows < 1)
                break;
            const double xs = DrawkelSingola(e.g41()), ys = DrawkelSingola(e.g42());
            const DrawkelAffine P = DrawkelPiazzamento(x0 - b->X0(), y0 - b->Y0(), e.g50(), xs, ys, x0, y0);
            // The copies: the block placed, moved by the rows and columns
            // (turned with the insertion, not scaled).
            const double t = e.g50() * DrawkelPi / 180, c = std::cos(t), s = std::sin(t);
            // The first and last row and column are enough, since the copies between them lie
            // inside the same box. With 5 columns spaced 10 apart, k is 0 and 4 and dx is 0 and
            // 40. With a single copy the same box is merely added again.
            for (const int k : {0, cols - 1})
                for (const int r : {0, rows - 1}) {
                    const double dx = k * e.g44(), dy = r * e.g45();
                    a.unisci(*figlio, DrawkelAffine::Traslazione(c * dx - s * dy, s * dx + c * dy).dopo(P));
                }
            break;
        }
        // Nothing drawn from the model, or nothing known: no box.
        case O::Nessuna:
        case O::Ancorata:
        case O::Contorno: break;
        }
    }

    // Around the insertion point, far enough for every line: each takes at
    // least one character of the text, and the lines run down one line
    // pitch (5/3 of the height times the spacing factor) apart.
    static void testoMultiplo(Ambito& a, const DrawkelEntity& e)
    {
        const double h = std::abs(e.g40());
        const double lunghezza = double(e.Text().size() + e.AdditionalText().size() + 2);
        const double fattore = std::max(1.0, DrawkelFattoreInterlinea(e));
        // The distance covers the text running either along one line or down many, plus the frame
        // width g41. With 18 characters, height 1, factor 1 and g41 of 10 it is 20 * 2.5 + 10 + 1
        // = 61.
        a.intorno(e.X0(), e.Y0(), lunghezza * h * 2.5 * fattore + std::abs(e.g41()) + h);
    }

    // What the groups of an entity kept as read draw: its lines, arrowheads
    // and notes.
    void figura(Ambito& a, const DrawkelEntity& e) const
    {
        const DrawkelFiguraLetta f = DrawkelFiguraDi(d_, e);
        for (const auto& linea : f.linee)
            for (const auto& [x, y] : linea.punti)
                a.punto(x, y);
        for (const auto& freccia : f.frecce)
            for (const auto& [x, y] : freccia)
                a.punto(x, y);
        // Notes are turned into a multiline text entity so that they get the same reach as one.
        for (const auto& nota : f.note) {
            DrawkelEntity testo;
            DrawkelNotaComeTesto(nota, testo);
            testoMultiplo(a, testo);
        }
    }

    const Drawkel& d_;
    // References to elements of an unordered_map stay valid while it grows, so a box handed out as
    // figlio survives the adding of further blocks.
    std::unordered_map<const DrawkelBlock*, Ambito> blocchi_;
};

// The cell of a coordinate, held within 0 to n - 1. With origin 0, step 10 and 8 cells, 25 gives
// 2, -3 gives 0 and 500 gives 7. The negated test also sends NaN to 0, and the limits are applied
// before the cast because converting an out-of-range double is undefined.
int64_t Cella(double v, double origine, double passo, int64_t n)
{
    const double k = std::floor((v - origine) / passo);
    if (!(k >= 0))
        return 0;
    return k >= double(n - 1) ? n - 1 : int64_t(k);
}

} // namespace

// Rebuilds the boxes, the overall extent and the grid sizes, but leaves the cells empty for
// riempi. An entity's index in voci_ is its position in d.Entities, and the positions Candidate
// returns rely on that.
void DrawkelIndiceVista::rifai(const Drawkel& d)
{
    const int32_t n = d.Entities.Count();
    voci_.assign(size_t(n), Voce{});
    ovunque_.clear();
    Misura misura(d);
    DrawkelScatola tutto;
    int64_t limitate = 0;
    int32_t i = 0;
    for (const auto& e : d.Entities) {
        const Ambito a = misura.entita(*e);
        Voce& v = voci_[size_t(i)];
        v.ovunque = a.illimitato;
        if (v.ovunque)
            ovunque_.push_back(uint32_t(i));
        ++i;
        if (a.s.vuota()) {
            // The reversed limits mark an empty box; riempi sees minX > maxX and files the entity
            // in no cell.
            v.minX = v.minY = 1;
            v.maxX = v.maxY = -1; // nothing
        } else {
            v.minX = a.s.MinX, v.minY = a.s.MinY, v.maxX = a.s.MaxX, v.maxY = a.s.MaxY;
            // Unbounded entities stay out of the overall extent, as their finite points say
            // nothing of how far they reach.
            if (!v.ovunque) {
                tutto.allargaPunto(v.minX, v.minY);
                tutto.allargaPunto(v.maxX, v.maxY);
                ++limitate;
            }
        }
    }
    tuttoMinX_ = tutto.MinX, tuttoMinY_ = tutto.MinY, tuttoMaxX_ = tutto.MaxX, tuttoMaxY_ = tutto.MaxY;
    griglie_.clear();
    x0_ = tutto.vuota() ? 0 : tutto.MinX;
    y0_ = tutto.vuota() ? 0 : tutto.MinY;
    if (!tutto.vuota()) {
        constexpr double massimo = std::numeric_limits<double>::max();
        // The difference of two finite doubles can overflow to infinity, which no cell size could
        // divide; the clamp keeps it finite.
        const double w = std::clamp(tutto.MaxX - tutto.MinX, 0.0, massimo);
        const double h = std::clamp(tutto.MaxY - tutto.MinY, 0.0, massimo);
        const DrawkelGrigliaCelle prima = DrawkelGriglia(w, h, limitate, 2, 2048);
        // Down to one cell over the whole box (a handful of grids).
        for (double passo = prima.passo; griglie_.size() < 16; passo *= 4) {
            Griglia g;
            g.passo = passo;
            g.nx = griglie_.empty() ? prima.nx : DrawkelConteggio(w / passo, 2047) + 1;
            g.ny = griglie_.empty() ? prima.ny : DrawkelConteggio(h / passo, 2047) + 1;
            griglie_.push_back(std::move(g));
            if (griglie_.back().nx <= 1 && griglie_.back().ny <= 1)
                break;
        }
    }
    // The stamps must match the new entity count, and 0 means not yet seen, so the query counter
    // starts again from 0 with them.
    celleFatte_ = false;
    timbro_.assign(size_t(n), 0);
    giro_ = 0;
    ++rifatti_;
}

// Fills the cells in two passes: count the entries of each cell, turn the counts into start
// offsets, then write the positions. Cell q of a grid owns celle from inizio[q] up to, but not
// including, inizio[q + 1].
void DrawkelIndiceVista::riempi()
{
    const int32_t n = int32_t(voci_.size());
    // Each box's grid and cells.
    struct Posto {
        uint16_t i0, i1, j0, j1;
        uint8_t griglia;
    };
    constexpr uint8_t Nessuna = 0xFF;
    std::vector<Posto> posti(size_t(n), Posto{0, 0, 0, 0, Nessuna});
    std::vector<std::vector<uint32_t>> conte(griglie_.size());
    // The extra element gives the last cell an end offset too.
    for (size_t k = 0; k < griglie_.size(); ++k)
        conte[k].assign(size_t(griglie_[k].nx * griglie_[k].ny) + 1, 0);
    for (int32_t k = 0; k < n; ++k) {
        const Voce& v = voci_[size_t(k)];
        if (v.ovunque || v.minX > v.maxX || griglie_.empty())
            continue;
        for (size_t l = 0; l < griglie_.size(); ++l) {
            const Griglia& g = griglie_[l];
            const int64_t i0 = Cella(v.minX, x0_, g.passo, g.nx), i1 = Cella(v.maxX, x0_, g.passo, g.nx);
            const int64_t j0 = Cella(v.minY, y0_, g.passo, g.ny), j1 = Cella(v.maxY, y0_, g.passo, g.ny);
            // The finest grid where the box spans at most 3 cells each way wins, so below the last
            // grid an entity fills 9 cells at most. A box from 8 to 33 spans cells 0 to 3 at step
            // 10, which is too many, and only cell 0 at step 40. The last grid takes whatever is
            // left.
            if ((i1 - i0 < 3 && j1 - j0 < 3) || l + 1 == griglie_.size()) {
                posti[size_t(k)] = Posto{uint16_t(i0), uint16_t(i1), uint16_t(j0), uint16_t(j1), uint8_t(l)};
                std::vector<uint32_t>& conta = conte[l];
                for (int64_t j = j0; j <= j1; ++j)
                    for (int64_t c = i0; c <= i1; ++c)
                        ++conta[size_t(j * g.nx + c)];
                break;
            }
        }
    }
    for (size_t l = 0; l < griglie_.size(); ++l) {
        Griglia& g = griglie_[l];
        std::vector<uint32_t>& conta = conte[l];
        g.inizio.assign(conta.size(), 0);
        // Counts of 2, 0 and 3 become offsets 0, 2, 2 and 5.
        for (size_t c = 0; c + 1 < g.inizio.size(); ++c)
            g.inizio[c + 1] = g.inizio[c] + conta[c];
        g.celle.assign(g.inizio.back(), 0);
        // From here the counts serve as the number of entries already written to each cell.
        std::fill(conta.begin(), conta.end(), 0);
    }
    for (int32_t k = 0; k < n; ++k) {
        const Posto& p = posti[size_t(k)];
        if (p.griglia == Nessuna)
            continue;
        Griglia& g = griglie_[p.griglia];
        std::vector<uint32_t>& conta = conte[p.griglia];
        // Must visit exactly the cells counted above, or entries would spill into a neighbour's
        // range; hence the stored Posto.
        for (int64_t j = p.j0; j <= p.j1; ++j)
            for (int64_t c = p.i0; c <= p.i1; ++c) {
                const size_t q = size_t(j * g.nx + c);
                g.celle[g.inizio[q] + conta[q]++] = uint32_t(k);
            }
    }
    celleFatte_ = true;
}

// False means that every entity is a candidate and posizioni is left empty; it does not mean that
// none was found. True means posizioni holds ascending positions, without repeats, of entities
// whose box meets the window. The boxes are generous, so a candidate may still draw nothing there.
bool DrawkelIndiceVista::Candidate(const Drawkel& d, const DrawkelBox& f, std::vector<uint32_t>& posizioni)
{
    posizioni.clear();
    const DrawkelStatusCell& s = *d.StatusCell();
    if (s.edits != edits_ || s.names != nomi_ || d.Entities.Count() != conteggio_) {
        rifai(d);
        edits_ = s.edits;
        nomi_ = s.names;
        conteggio_ = d.Entities.Count();
    }
    if (f.MinX <= tuttoMinX_ && f.MinY <= tuttoMinY_ && f.MaxX >= tuttoMaxX_ && f.MaxY >= tuttoMaxY_)
        return false;
    // When the counter wraps to 0, old stamps could equal a new number and hide entities, so all
    // are cleared and counting restarts at 1.
    if (++giro_ == 0) {
        std::fill(timbro_.begin(), timbro_.end(), 0);
        giro_ = 1;
    }
    // Touching edges count as meeting, which also lets boxes of zero width or height, such as a
    // horizontal line's, be found.
    auto incontra = [&f](const Voce& v) {
        return v.ovunque || (v.minX <= f.MaxX && v.maxX >= f.MinX && v.minY <= f.MaxY && v.maxY >= f.MinY);
    };
    // A window over much of the drawing: every box tried in order is quicker.
    const Griglia* prima = griglie_.empty() ? nullptr : &griglie_.front();
    // The share of the finest grid's area that the window covers. On a grid of 100 by 100 from the
    // origin, a window of 50 to 150 by 0 to 50 overlaps 50 * 50, a share of 0.25, and takes the
    // plain scan.
    const double quota =
        prima ? std::max(0.0, std::min(f.MaxX, x0_ + prima->passo * double(prima->nx)) - std::max(f.MinX, x0_)) *
                    std::max(0.0, std::min(f.MaxY, y0_ + prima->passo * double(prima->ny)) - std::max(f.MinY, y0_)) /
                    (prima->passo * prima->passo * double(prima->nx * prima->ny))
              : 0;
    if (quota > 0.2) {
        for (uint32_t e = 0; e < uint32_t(voci_.size()); ++e)
            if (incontra(voci_[e]))
                posizioni.push_back(e);
        return true;
    }
    if (!celleFatte_)
        riempi();
    for (const Griglia& g : griglie_) {
        // Cella would pull a window beside the grid onto its edge cells, so such a window is
        // dropped before the lookup.
        if (g.celle.empty() || f.MaxX < x0_ || f.MaxY < y0_ || f.MinX > x0_ + g.passo * double(g.nx) ||
            f.MinY > y0_ + g.passo * double(g.ny))
            continue;
        const int64_t i0 = Cella(f.MinX, x0_, g.passo, g.nx), i1 = Cella(f.MaxX, x0_, g.passo, g.nx);
        const int64_t j0 = Cella(f.MinY, y0_, g.passo, g.ny), j1 = Cella(f.MaxY, y0_, g.passo, g.ny);
        for (int64_t j = j0; j <= j1; ++j)
            for (int64_t c = i0; c <= i1; ++c) {
                const size_t q = size_t(j * g.nx + c);
                for (uint32_t k = g.inizio[q]; k < g.inizio[q + 1]; ++k) {
                    const uint32_t e = g.celle[k];
                    // An entity can lie in several cells of its grid; the stamp has it tested and
                    // added once per query.
                    if (timbro_[e] == giro_)
                        continue;
                    timbro_[e] = giro_;
                    if (incontra(voci_[e]))
                        posizioni.push_back(e);
                }
            }
    }
    // riempi files no unbounded entity in a cell, so this adds no repeats.
    for (const uint32_t e : ovunque_)
        if (incontra(voci_[e]))
            posizioni.push_back(e);
    // Cells yield positions grid by grid; sorting restores the entity order that the plain scan
    // gives.
    std::sort(posizioni.begin(), posizioni.end());
    return true;
}

} // namespace caldavia
