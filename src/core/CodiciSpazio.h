#pragma once
// The codes by which a dispersing structure names the spaces it lies between:
// its zone (zona_termica) and its room (locale) hold n for heated zone or
// room n, 1000 + n for one at constant temperature, 2000 + n for an unheated
// one, 0 for none; what lies beyond it (adiacenza) holds 1 for the outside,
// 1000 + n and 2000 + n for a space at constant temperature or unheated (a
// room or a zone of that kind), 3000 for the ground and 4000 for an internal
// partition. Every reader and writer of these codes goes through the two
// functions below.
#include "core/ProgettoModello.h"

#include <QString>
#include <cstdint>

namespace caldavia {

enum class GenereSpazio { Nessuno, Riscaldato, TemperaturaCostante, NonRiscaldato, Esterno, Terreno, Interno };

struct CodiceSpazio {
    GenereSpazio genere = GenereSpazio::Nessuno;
    // For the three kinds of zone or room: its number, 1 to 999.
    int numero = 0;

    bool operator==(const CodiceSpazio&) const = default;
};

// What a code of a structure names. A zone or room code (zona_termica,
// locale) names a zone or room of one of the three kinds; an adjacency code
// names the outside, the ground, an internal partition or a space of the two
// unheated kinds. Any other value (0, 1000, 2000, a number outside the
// scheme, as a damaged file may hold) names nothing (GenereSpazio::Nessuno).
CodiceSpazio DecodificaZonaLocale(int codice);
CodiceSpazio DecodificaAdiacenza(int codice);

// The code of a space: n, 1000 + n, 2000 + n, 1, 3000, 4000; 0 for
// GenereSpazio::Nessuno, or for a number outside 1 to 999.
int16_t CodificaSpazio(GenereSpazio genere, int numero = 0);
inline int16_t CodificaSpazio(const CodiceSpazio& c) { return CodificaSpazio(c.genere, c.numero); }

// The zone a zona_termica code names as the sheets and the documents write
// it: "ZT01", "ZTC02", "ZNR03"; "" for a code that names no zone.
QString SiglaZona(int codice);

} // namespace caldavia
