#pragma once
// The lists of dispersing structures and bridges kept without gaps: the
// items in use fill slots 1 .. k in order.
#include "core/ProgettoModello.h"

#include <cstdint>

namespace caldavia {

// The items in use (flag "S") into slots 1 .. k in their order; every other
// slot, 0 included, becomes an emptied record. References to the moved
// items are not touched.
void compatta_strutture_disperdenti(ModelloProgetto& m);
void compatta_ponti_disperdenti(ModelloProgetto& m);
// After structure n has been removed: every bridge's structure number from n
// up is lowered by one.
void rinumera_ponti_disperdenti(ModelloProgetto& m, int16_t n);
// The structures compacted with every bridge in use following its
// structure to the slot it moves to (the deletion of a room or a zone).
void CompattaStruttureConPonti(ModelloProgetto& m);

// Removes item n of the list: the items after it move down one slot up to
// the first free one, and the slot that held the last becomes the blank
// record; n at 500 or beyond frees slot 500. Slots out of 1 .. 500 are
// ignored.
void RimuoviStrutturaDisperdente(ModelloProgetto& m, int16_t n);
void RimuoviPonteDisperdente(ModelloProgetto& m, int16_t n);

} // namespace caldavia
