#pragma once
// The distribution network of the project window: the lines that name the
// thermal zones in the zone lists of the plant pages, shared by the
// generator's zone list and the pipe sheet's fed-zone list.
#include "core/ProgettoModello.h"

#include <QStringList>
#include <cstdint>
#include <vector>

namespace caldavia {

// One line per thermal zone in use, in slot order: "3 - Temp.: 20,0 [°C] -
// Volume: 1.234,00 [m³]". slot, when given, receives the zone of each line.
QStringList RigheZoneInUso(const ModelloProgetto& modello, std::vector<int16_t>* slot = nullptr);

// A pipe's values back to nothing: length, transmittance, the three choices
// and the seven temperatures and coefficients 0, no zone fed (-1); the
// in-use flag and the calculator's inputs stay.
void AzzeraTubazione(Tubazione& t);

// The pipes in use of a network whose count may come from anywhere: 0 .. 100.
int NumeroTubazioniInUso(const ModelloProgetto& modello);

} // namespace caldavia
