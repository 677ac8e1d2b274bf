#include "core/GeometriaEditor.h"

#include <algorithm>

namespace caldavia {

namespace {

constexpr double LarghezzaEditor = 11900;
constexpr double AltezzaEditor = 8000;
// The smallest project window that still shows its tree and a page.
constexpr double LarghezzaMinimaEditor = 4500;
constexpr double AltezzaMinimaEditor = 3000;
// The narrowest tree that still shows its nodes' names.
constexpr double LarghezzaMinimaAlbero = 1200;

bool AreaValida(const std::optional<std::pair<double, double>>& area)
{
    return area && area->first > 0 && area->second > 0;
}

} // namespace

GeometriaFinestra GeometriaPredefinitaEditor(std::optional<std::pair<double, double>> area)
{
    GeometriaFinestra g;
    g.width = LarghezzaEditor;
    g.height = AltezzaEditor;
    if (AreaValida(area)) {
        g.width = std::min(LarghezzaEditor, area->first);
        g.height = area->second * 3 / 4;
    }
    return g;
}

bool GeometriaEditorUsabile(const GeometriaFinestra& g, std::optional<std::pair<double, double>> area)
{
    // NaN fails every comparison below, and so is not usable.
    if (!AreaValida(area))
        return g.width >= LarghezzaMinimaEditor && g.height >= AltezzaMinimaEditor;
    // The part of the window within the area; an area smaller than the least
    // size takes a window that fills it.
    const double larghezza = std::min(g.left + g.width, area->first) - std::max(g.left, 0.0);
    const double altezza = std::min(g.top + g.height, area->second) - std::max(g.top, 0.0);
    return larghezza >= std::min(LarghezzaMinimaEditor, area->first)
           && altezza >= std::min(AltezzaMinimaEditor, area->second);
}

double LarghezzaAlberoDaFile(double twips)
{
    // NaN fails the comparison, and so takes the opening width.
    return twips >= LarghezzaMinimaAlbero ? twips : LarghezzaAlberoPredefinita;
}

} // namespace caldavia
