// The codes by which a structure names its zone, its room and what lies
// beyond it, read and written by one pair of functions.
#include "core/CodiciSpazio.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

using G = GenereSpazio;

TEST(CodiciSpazio, OgniCodiceNominaUnoSpazioONiente)
{
    const struct {
        int codice;
        CodiceSpazio zona, adiacenza;
    } casi[] = {
        {0, {}, {}},
        {-5, {}, {}},
        {1, {G::Riscaldato, 1}, {G::Esterno, 0}},
        {2, {G::Riscaldato, 2}, {}},
        {999, {G::Riscaldato, 999}, {}},
        {1000, {}, {}},
        {1001, {G::TemperaturaCostante, 1}, {G::TemperaturaCostante, 1}},
        {1999, {G::TemperaturaCostante, 999}, {G::TemperaturaCostante, 999}},
        {2000, {}, {}},
        {2001, {G::NonRiscaldato, 1}, {G::NonRiscaldato, 1}},
        {2100, {G::NonRiscaldato, 100}, {G::NonRiscaldato, 100}},
        {3000, {}, {G::Terreno, 0}},
        {3500, {}, {}},
        {4000, {}, {G::Interno, 0}},
        {4001, {}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(DecodificaZonaLocale(c.codice), c.zona);
        EXPECT_EQ(DecodificaAdiacenza(c.codice), c.adiacenza);
        // Each code that names something is written back as it is.
        if (c.zona.genere != G::Nessuno) {
            EXPECT_EQ(CodificaSpazio(c.zona), c.codice);
        }
        if (c.adiacenza.genere != G::Nessuno) {
            EXPECT_EQ(CodificaSpazio(c.adiacenza), c.codice);
        }
    }
    // A number outside 1 to 999 makes no code of a zone or a room.
    for (const G g : {G::Riscaldato, G::TemperaturaCostante, G::NonRiscaldato})
        for (const int n : {0, 1000, -1})
            EXPECT_EQ(CodificaSpazio(g, n), 0) << n;
    EXPECT_EQ(CodificaSpazio(G::Nessuno, 3), 0);
}

TEST(CodiciSpazio, LaSiglaDellaZona)
{
    EXPECT_EQ(SiglaZona(3), QStringLiteral("ZT03"));
    EXPECT_EQ(SiglaZona(1012), QStringLiteral("ZTC12"));
    EXPECT_EQ(SiglaZona(2105), QStringLiteral("ZNR105"));
    for (const int vuoto : {0, 1000, 2000, 3000, 4000})
        EXPECT_EQ(SiglaZona(vuoto), QString()) << vuoto;
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
