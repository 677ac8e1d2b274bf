#include "plan/ComandiPiano.h"

namespace caldavia {

void ComandiPiano::mnuDisegnoInformazioniDistanza_Click() {}
void ComandiPiano::mnuDisegnoInformazioniArea_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciLimiti_Click() {}
void ComandiPiano::mnuEditDisegnoOrigine_Click() {}
void ComandiPiano::mnuEditDisegnoScalaFattore_Click() {}
void ComandiPiano::mnuEditDisegnoScalaPunti_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciNordSud_Click() {}
void ComandiPiano::mnuViewZoomWindow_Click() {}
void ComandiPiano::mnuViewPan_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciStruttura_Click() {}
void ComandiPiano::mnuEditDisegnoDefinisciStrutturaVetrata_Click() {}
void ComandiPiano::mnuEditEliminaEntita_Click() {}
void ComandiPiano::mnuEditEliminaOOPS_Click() {}
void ComandiPiano::mnuEditEliminaDrawing_Click() {}
void ComandiPiano::mnuEditElimina_Click() {}
void ComandiPiano::FineDistanza(float, float) {}
void ComandiPiano::FineArea() {}
void ComandiPiano::FineLimiti(float, float) {}
void ComandiPiano::FineZoomFinestra(float, float) {}
void ComandiPiano::FinePan(float, float) {}
void ComandiPiano::PuntoOrigine(float, float) {}
void ComandiPiano::FineScalaDuePunti(float, float) {}
void ComandiPiano::FineNordSud(float, float) {}
void ComandiPiano::FineStrutturaOpaca(float, float) {}
void ComandiPiano::FineStrutturaVetrata(float, float) {}
void ComandiPiano::PuntoEliminaEntita(float, float) {}
bool ComandiPiano::ConfermaSenzaNordSud() { return false; }

} // namespace caldavia
