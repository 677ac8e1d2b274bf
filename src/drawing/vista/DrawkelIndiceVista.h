#pragma once
// Which entities of a drawing can show in a window: each entity has a box
// that holds everything the renderer draws for it (texts by their length and
// height, bulged segments and polyline widths included, insertions by the box
// of their block placed with its rows and columns, the entities kept as read
// by the lines, arrowheads and notes they draw), carried out of its object
// coordinate system into the world, kept in grids over the drawing: each grid
// has cells four times as wide as the one before, and a box goes into the
// first grid where it meets at most three cells a side, so that a large box
// takes few cells. Rays, construction lines and entities without a finite
// box show in every window. The grids are made at the first question after
// the drawing changed.
#include "drawing/modello/Drawkel.h"

#include <cstdint>
#include <vector>

namespace caldavia {

class DrawkelIndiceVista {
public:
    // The positions (0-based, ascending) of the entities whose box meets the
    // window (model coordinates). False, and nothing in `posizioni`, when the
    // window holds every box: then every entity may show.
    bool Candidate(const Drawkel& d, const DrawkelBox& finestra, std::vector<uint32_t>& posizioni);
    // How many times the boxes have been measured (for tests).
    uint64_t Rifatti() const { return rifatti_; }

private:
    struct Voce {
        double minX, minY, maxX, maxY;
        bool ovunque;
    };
    // The boxes and the grids' sizes; the grids' cells are filled at the
    // first window that needs them (riempi), not for one that holds most of
    // the drawing.
    void rifai(const Drawkel& d);
    void riempi();

    uint64_t edits_ = ~uint64_t(0);
    uint64_t nomi_ = ~uint64_t(0);
    int32_t conteggio_ = -1;
    std::vector<Voce> voci_;
    // One grid: cell side, cells a side, and for each cell (row by row) its
    // entities, celle[inizio[q]] to celle[inizio[q + 1]].
    struct Griglia {
        double passo = 1;
        int64_t nx = 0, ny = 0;
        std::vector<uint32_t> inizio, celle;
    };
    double x0_ = 0, y0_ = 0;
    std::vector<Griglia> griglie_; // none for a drawing without a finite box
    bool celleFatte_ = false;
    std::vector<uint32_t> ovunque_; // tried one by one: unbounded
    double tuttoMinX_ = 0, tuttoMinY_ = 0, tuttoMaxX_ = 0, tuttoMaxY_ = 0;
    std::vector<uint32_t> timbro_;
    uint32_t giro_ = 0;
    uint64_t rifatti_ = 0;
};

} // namespace caldavia
