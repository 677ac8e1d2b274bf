// The zone letter the calculation and the documents take: the site's own
// letter, else the one its degree days give.
#include "core/ZonaClimatica.h"

#include <gtest/gtest.h>

#include <limits>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

TEST(ZonaClimaticaDelSito, LaLetteraDelSitoOQuellaDeiGradiGiorno)
{
    constexpr float ignoti = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* lettera;
        float gradiGiorno;
        const char* attesa;
    } casi[] = {
        {"E", 2617, "E"},  {"e", 2617, "E"},   {"B", 2617, "B"}, // the site's own, even against its degree days
        {"", 2617, "E"},   {" ", 751, "B"},    {"", 600, "A"}, {"", 3001, "F"},
        {"Q", 1400, "C"},  {"", 0, ""},        {" ", -100, ""},  {"", ignoti, ""},
        {"AB", 2617, "E"},
    };
    for (const auto& c : casi) {
        DatiClimatici d;
        d.zona_climatica = QString::fromLatin1(c.lettera);
        d.gradi_giorno = c.gradiGiorno;
        EXPECT_EQ(ZonaClimaticaDelSito(d), QString::fromLatin1(c.attesa)) << c.lettera << ' ' << c.gradiGiorno;
    }
    // A field never assigned holds NULs.
    DatiClimatici d;
    d.gradi_giorno = 2617;
    EXPECT_EQ(ZonaClimaticaDelSito(d), QStringLiteral("E"));
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
