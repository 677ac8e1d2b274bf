#pragma once
// Built-in values of the legal limit tables (D.Lgs. 192/05 and 311/06, from
// 1 January 2010) and of the energy-class scales. The tables the settings
// store keeps are declared with the settings (core/Impostazioni.h); the ones
// here are not stored.
#include "core/Impostazioni.h"

#include <QColor>
#include <array>

namespace caldavia {

// Class limits of domestic hot water, index 0..7.
inline std::array<float, 8> TabellaPrestazioneAcquaCalda{};
// Colours of the classes A+, A, B, C, D, E, F, G and the greys used for them
// when printing without colour.
inline std::array<QColor, 8> ColoriClassi{};
inline std::array<QColor, 8> GrigiClassi{};
// Thresholds of the envelope index by climatic zone 1..6 = A..F (index 0 unused).
inline std::array<float, 7> LimitiEPiInvResidenziali{};
inline std::array<float, 7> LimitiEPiInvAltriEdifici{};

// The three class tables, the class colours and greys, whatever they held.
void ImpostaClassiEnergetiche();
// Every entry that is exactly 0 of the five U tables takes its legal value;
// the others keep theirs.
void ImpostaLimitiTrasmittanza();
// The envelope thresholds, whatever they held; every entry that is exactly 0
// of LimitiEPiResidenziali and LimitiEPiAltriEdifici takes its legal value.
void ImpostaLimitiEPi();

// "Ripristina" of the legal tables: the EPi and U tables emptied and every
// table of this file back to its built-in values.
void RipristinaTabelleLegge();

} // namespace caldavia
