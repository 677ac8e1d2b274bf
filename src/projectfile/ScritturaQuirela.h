#pragma once
#include "core/Progetto.h"
#include "projectfile/Scrittura.h"
// The export of a project for Quirela Professional. The companion product
// works with thermal zones, this program with rooms: before writing, the
// zones are rebuilt from the rooms and every dispersing structure is tied to
// its room's zone. The export works on a copy: the open project, its zones
// and its modified flag are as they were once the file is written.
#include <QString>

namespace caldavia {

// Rebuilds the thermal zones from the rooms, in the model as it is: every
// thermal zone cleared; each heated room in use adds its volume and floor
// area to its zone (in use, 20 °C, 0.3 air changes); each unheated room and
// each room at constant temperature adds its volume to its zone of that kind
// (a free zone starts from its blank record, and adjoins thermal zone 1 once
// a heated room has been met); each structure in use takes the zone of its
// heated room. Zone numbers outside the lists are passed over.
void AccorpaLocaliInZone(ModelloProgetto& p);

// Writes the project p as a Quirela Professional file: commits the
// editor's input (through contesto.finestre), then, on a copy of the
// project, merges the rooms into zones and runs the writer in the companion
// variant. The model and ProgettoModificato are left as they were; the path
// does not join the recent files. False when the file could not be written
// (the writer has shown why).
bool EsportaProgettoQuirela(const Progetto& p, const QString& percorso, const ContestoSalvataggio& contesto);

} // namespace caldavia
