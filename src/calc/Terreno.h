#pragma once
// Equivalent thermal transmittance towards the ground of a dispersing
// structure (`trasm_pavi`, W/(m² K)): UNI EN ISO 13370 for a floor on the
// ground (with or without edge insulation), a suspended floor, a heated and
// an unheated basement, or the simplified factors of UNI/TS 11300-1; and the
// older variant that derives the equivalent thickness from the type's
// transmittance. Also what the ground dialog does to a structure when it
// opens: the defaults of the surface and insulation resistances and of the
// soil's conductivity and the wind shielding factor.
#include "core/Progetto.h"
#include "core/ProgettoModello.h"

#include <optional>

namespace caldavia {

// The equivalent transmittance from the structure's ground fields; Utipo is
// its type's transmittance, vento the site's wind speed (m/s). Incomplete
// data give 0. The floor kind is `collocazione` (0 on the ground, 1
// suspended, 2 heated basement, 3 unheated basement, any other none), the
// insulation kind `tipo_isolamento` (1 edge insulation).
float trasmittanza_terreno_13370(const StrutturaEdilizia& s, float Utipo, float vento);
float trasmittanza_terreno_10346(const StrutturaEdilizia& s, float Utipo, float vento);

// The same on a structure of the project: the type's transmittance from the
// catalogue and the site's wind speed; the result goes into `trasm_pavi`
// and is returned.
float calcola_trasmittanza_terreno_13370(Progetto& p, StrutturaEdilizia& s);
float calcola_trasmittanza_terreno_10346(Progetto& p, StrutturaEdilizia& s);

// The soil's conductivity of a soil kind (0 clay or silt 1.5, 1 sand or
// gravel 2.0, 2 homogeneous rock 3.5 W/(m K)); no value for "non
// specificato" and any other kind, which keep the conductivity typed.
std::optional<float> conducibilita_terreno(int tipoTerreno);
// The wind shielding factor of a location (0 city centre 0.02, 1 suburbs
// 0.05, 2 rural 0.1); no value for any other.
std::optional<float> fattore_schermatura_vento(int localizzazione);

// The structure as the ground dialog opens it: a surface resistance not set
// (negative) takes the type's, a floor insulation not set takes the sum of
// the thickness / conductivity of the type's insulating layers (conductivity
// above 0 and below 0.1 W/(m K)); the conductivity follows the soil kind; a
// wind shielding factor not set (0 or below) takes the location's, while one
// typed before is kept; a structure without result is computed.
void PreparaStrutturaTerreno(Progetto& p, StrutturaEdilizia& s);

} // namespace caldavia
