#pragma once
// Object snap: a clicked point of the plan moves onto a characteristic point
// of the entity under it, by the snap mode the designer chose ("Tipo snap",
// ModalitaSnap of the application state).
#include "drawing/modello/Drawkel.h"

#include <cstdint>

namespace caldavia {

// The snap modes.
inline constexpr int32_t SnapNessuno = 0;
inline constexpr int32_t SnapPuntoMedio = 1;
inline constexpr int32_t SnapIntersezione = 2;
inline constexpr int32_t SnapCentro = 3;
inline constexpr int32_t SnapPerpendicolare = 4;
inline constexpr int32_t SnapPuntoFinale = 5;

// Replaces (X, Y) with the snap point of the entity that GetEntity finds at
// it, or leaves it unchanged when there is none. Midpoint, centre and end
// point are taken wherever they lie; crossings with the other lines and
// polyline vertices are taken within (MaxX - MinX) / 10 of the point.
void calcola_punto_snap(Drawkel& drawing, int32_t ModalitaSnap, float& X, float& Y);

} // namespace caldavia
