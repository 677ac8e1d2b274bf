/*
 * Derives a climatic zone from degree days and settles a site's zone, its stored letter coming
 * before its degree days.
 */
#include "core/ZonaClimatica.h"

#include <cmath>

namespace caldavia {

ZonaClimatica ZonaDaGradiGiorno(float gg)
{
    // Ascending tests need only upper bounds: 1400 stops at C, 1401 goes on to D.
    if (gg <= 600)
        return {QStringLiteral("A"), 1};
    if (gg <= 900)
        return {QStringLiteral("B"), 2};
    if (gg <= 1400)
        return {QStringLiteral("C"), 3};
    if (gg <= 2100)
        return {QStringLiteral("D"), 4};
    if (gg <= 3000)
        return {QStringLiteral("E"), 5};
    return {QStringLiteral("F"), 6};
}

QString ZonaClimaticaDelSito(const DatiClimatici& clima)
{
    const QString lettera = clima.zona_climatica.trimmed().toUpper();
    if (lettera.size() == 1 && lettera.at(0) >= QLatin1Char('A') && lettera.at(0) <= QLatin1Char('F'))
        return lettera;
    // Without the finite check an infinite value would pass as F.
    if (clima.gradi_giorno > 0 && std::isfinite(clima.gradi_giorno))
        return ZonaDaGradiGiorno(clima.gradi_giorno).zona;
    return {};
}

} // namespace caldavia
