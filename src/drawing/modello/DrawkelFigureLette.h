#pragma once
// What the entities kept as read draw, taken from their groups: a LEADER
// its line with its arrowhead, an MLINE the lines of its elements, a MESH
// the edges of its faces, a MULTILEADER its leader lines with their
// arrowheads and its text. The points are in world coordinates; the
// renderer places and draws them, the extents measure them.
#include "drawing/modello/Drawkel.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace caldavia {

struct DrawkelFiguraLetta {
    using Punto = std::pair<double, double>;
    struct Linea {
        std::vector<Punto> punti;
        bool chiusa = false;
    };
    // A note: its text (with the MTEXT codes), insertion point, direction,
    // character height, reference width and attachment point (1 to 9).
    struct Nota {
        QString testo;
        double x = 0, y = 0, dx = 1, dy = 0, altezza = 0, larghezza = 0;
        int16_t attacco = 1;
    };
    std::vector<Linea> linee;
    // Filled arrowheads: tip and the two corners of the base.
    std::vector<std::array<Punto, 3>> frecce;
    std::vector<Nota> note;
    bool vuota() const { return linee.empty() && frecce.empty() && note.empty(); }
};

// Whether the renderer and the extents take the entity's figure from its
// groups (a LEADER, MLINE, MESH or MULTILEADER whose groups still hold the
// model's geometry).
bool DrawkelHaFiguraLetta(const DrawkelEntity& e);

// The figure of such an entity; empty for any other. A LEADER's arrowhead is
// its dimension style's size (DIMASZ times DIMSCALE, each as the leader's
// own override gives it, else as its style in `d` or the drawing's header).
DrawkelFiguraLetta DrawkelFiguraDi(const Drawkel& d, const DrawkelEntity& e);

// A note as the MTEXT entity that draws it (an entity of no drawing).
void DrawkelNotaComeTesto(const DrawkelFiguraLetta::Nota& nota, DrawkelEntity& testo);

} // namespace caldavia
