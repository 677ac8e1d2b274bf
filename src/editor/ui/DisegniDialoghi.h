#pragma once

namespace caldavia {

// Registers the drawings of the dialogs (platform/ui/FinestraDialogo.h):
// "infisso", "coordinate", "vetrata", "angolo", "aggetto_orizz",
// "aggetto_vert", "bussola", "radiatore", "impianto1" .. "impianto5".
void RegistraDisegniDialoghi();

} // namespace caldavia
