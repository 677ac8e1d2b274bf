#pragma once
// Built-in values of the legal limit tables (D.Lgs. 192/05 and 311/06, from
// 1 January 2010) and of the energy-class scales. The tables the settings
// store keeps are declared with the settings (core/Impostazioni.h); the ones
// here are not stored.
#include "core/Impostazioni.h"
#include "core/Progetto.h"

#include <QColor>
#include <array>

namespace caldavia {

// Built-in class limits of domestic hot water, index 0..7 (a run of the
// indices derives the project's own, TabellaPrestazioneAcquaCalda of its
// results).
inline constexpr std::array<float, 8> ClassiAcquaCaldaPredefinite{9, 9, 12, 18, 21, 24, 30, 30};
// Colours of the classes A+, A, B, C, D, E, F, G and the greys used for them
// when printing without colour.
const std::array<QColor, 8>& ColoriClassi();
const std::array<QColor, 8>& GrigiClassi();
// Thresholds of the envelope index by climatic zone 1..6 = A..F (index 0 unused).
inline constexpr std::array<float, 7> LimitiEPiInvResidenziali{0, 5, 5, 10, 10, 20, 20};
inline constexpr std::array<float, 7> LimitiEPiInvAltriEdifici{0, 1, 1, 3, 3, 8, 8};

// The two class tables of a settings object (the options dialog works on a
// copy of the settings until it is confirmed), whatever they held.
void ImpostaClassiEnergetiche(ImpostazioniUtente& impostazioni);
// Those of the program's settings and the hot-water classes of its project.
void ImpostaClassiEnergetiche(ImpostazioniUtente& impostazioni, Progetto& progetto);
// Every entry that is exactly 0 of the five U tables takes its legal value;
// the others keep theirs.
void ImpostaLimitiTrasmittanza(ImpostazioniUtente& impostazioni);
// Every entry that is exactly 0 of LimitiEPiResidenziali and
// LimitiEPiAltriEdifici takes its legal value.
void ImpostaLimitiEPi(ImpostazioniUtente& impostazioni);

// "Ripristina" of the legal tables: the EPi and U tables emptied and every
// table of the settings back to its built-in values (the project's hot-water
// classes too, for the program's own settings and project).
void RipristinaTabelleLegge(ImpostazioniUtente& impostazioni);
void RipristinaTabelleLegge(ImpostazioniUtente& impostazioni, Progetto& progetto);

} // namespace caldavia
