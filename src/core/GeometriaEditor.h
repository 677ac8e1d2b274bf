#pragma once
// The project window's opening geometry, and whether a stored one can be
// used: a file whose geometry is 0, too small or off the document area
// opens the window at its opening size, and a file written without a
// window keeps that size.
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

} // namespace caldavia
