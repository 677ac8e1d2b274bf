#pragma once
// The project window's opening geometry and tree width, and whether stored
// ones can be used: a file whose geometry or tree width is 0, too small or
// off the document area opens the window at its opening size, and a file
// written without a window keeps that size.
#include "core/ServiziFinestre.h"

#include <optional>
#include <utility>

namespace caldavia {

// The opening geometry in a document area of the given size (twips): at the
// area's top left, 11900 twips wide (the area's width when narrower), three
// quarters of the area's height high. Without an area (no window is shown)
// it is 11900 by 8000 twips.
GeometriaFinestra GeometriaPredefinitaEditor(std::optional<std::pair<double, double>> area = std::nullopt);
// Whether a geometry leaves the window usable: at least the smallest size,
// and that much of it inside the area when one is given.
bool GeometriaEditorUsabile(const GeometriaFinestra& g, std::optional<std::pair<double, double>> area = std::nullopt);

// The width of the project window's tree, twips, when the window opens and
// when a file is written without a window.
inline constexpr double LarghezzaAlberoPredefinita = 2800;
// The tree width a file stores, as the window takes it: a width too small to
// show the tree's nodes (0 among them), or not a number, gives the opening
// width.
double LarghezzaAlberoDaFile(double twips);

} // namespace caldavia
