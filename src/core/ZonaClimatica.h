#pragma once
// The climatic zone of a site (D.P.R. 412/93): A up to 600 degree days, B up
// to 900, C up to 1,400, D up to 2,100, E up to 3,000, F above.
#include "core/ProgettoModello.h"

#include <QString>

namespace caldavia {

// The climatic zone of a number of degree days (a boundary value falls in
// the lower zone) and its index n, 1 "A" .. 6 "F".
struct ZonaClimatica {
    QString zona;
    int n = 1;
};
ZonaClimatica ZonaDaGradiGiorno(float gradiGiorno);

// The zone letter the calculation and the documents take for a site: its
// own letter (upper case) when it is one of A to F, else, when its degree
// days are known (above 0), the zone they give; "" when neither tells.
QString ZonaClimaticaDelSito(const DatiClimatici& clima);

} // namespace caldavia
