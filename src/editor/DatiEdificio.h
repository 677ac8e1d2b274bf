#pragma once
// Building settings of the project window computed from the model: the
// reheat factor of intermittent heating and the unit of the energy
// performance index.
#include "core/ProgettoModello.h"

#include <QString>
#include <cstdint>

namespace caldavia {

// The UNI EN 12831 reheat factor [W/m²] of the four conditions, each the
// position chosen in its pick list: night shut-down (0 "max 12 h", 1 "max
// 8 h"), temperature drop (0..3: 1..4 K), building mass (0..2: bassa, media,
// alta; not read for "max 8 h") and reheat time (0..3: 1..4 h). 0 when a
// condition the table needs is outside its list (-1: nothing chosen).
float fattore_ripresa(int16_t inattivitaNotturna, int16_t caloTemperatura, int16_t massaEffettiva,
                      int16_t periodoRipresa);

// Looks the factor up from the project's four conditions, stores it into
// fattore_ripresa and returns the text of the box "Fattore di correzione"
// (mask "#######0").
QString calcola_fattore_ripresa(TipoDatiGenerali& dati);

// "[kWh/m² anno]" for a residential category, "[kWh/m³ anno]" otherwise.
QString UnitaPrestazioneEnergetica(const QString& categoria);

} // namespace caldavia
