#include "plan/ComandiPiano.h"

namespace caldavia {

void ComandiPiano::ArmaPolilinea(bool&, const QString&, const QString&, const QString&, bool) {}
void ComandiPiano::PuntoPolilinea(bool, int16_t, float&, float&) {}
bool ComandiPiano::ChiediAltezza(const QString&, const QString&) { return false; }
void ComandiPiano::mnuEditDisegnoDefinisciLocale_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciStrutturaOrizzontale_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciStrutturaTerreno_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciZonaTermica_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciZonaNR_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciZonaTCost_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciVolume_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciUtile_Click() {}
void ComandiPiano::CompletaPolilinea() {}

} // namespace caldavia
