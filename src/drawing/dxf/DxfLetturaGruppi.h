#pragma once
// The DXF reader: the groups of one entity record, taken into the entity by
// what they mean in its kind (DxfLetturaGruppi.cpp), then by what every
// entity holds.
#include "drawing/dxf/DxfLetturaLettore.h"

#include <cstdint>

namespace caldavia {

// The entity being read and what its groups build up.
struct DxfEntitaInLettura {
    DrawkelEntity* e = nullptr;
    DrawkelEntityKind tipo = DrawkelEntityKind::Other;
    // The vertices of an LWPOLYLINE go straight into its list: as many as
    // its group 90 allows (any number before it), each made at its group 10.
    DrawkelValori<DrawkelVertex>* vertici = nullptr;
    int64_t limite = -1;
    int64_t contatore = 0;
    // Past group 101 of an MTEXT: the embedded object's groups (AutoCAD 2018
    // repeats the position, height and widths there), not the entity's own.
    bool incorporato = false;
    // Past the first group 1001: the extended data.
    bool datiEstesi = false;
    // Inside a group of 102 ("{ACAD_REACTORS" ... "}").
    bool dentro102 = false;

    // The vertex of the last group 10 of an LWPOLYLINE, when it was kept.
    DrawkelVertex* verticeCorrente() const
    {
        return vertici && contatore >= 1 && contatore <= vertici->Count() ? vertici->Item(int32_t(contatore))
                                                                          : nullptr;
    }
};

// Takes the group just read into the entity being read; false when the
// model holds nothing of it.
bool DxfGruppoEntita(DxfLettore& l, DxfEntitaInLettura& s);

} // namespace caldavia
