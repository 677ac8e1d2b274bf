#pragma once
// Steps of the certification pages' fill, shared by its files.
#include "results/PagineCertificazione.h"

namespace caldavia {

// The four energy-balance grids of the building (Grid1 to Grid4) through the
// page's mask and divisor.
void RiempiBilancioEdificio(const Progetto& p, const QString& u_misura, PagineCertificazione& pagine);
// The efficiency grids, the values, limits and checks, the notes.
void RiempiVerifiche(const Progetto& p, PagineCertificazione& pagine, int larghezzaNoteTwips);
// The structure transmittance checks (GridU).
void RiempiVerificheStrutture(const Progetto& p, CelleGriglia& GridU);
// The renewables page: captions, visibility and both grids.
void RiempiRinnovabili(const Progetto& p, const QString& u_misura, PagineCertificazione& pagine);

// Column layout of a monthly grid: column 0 of its width, the others of
// width larghezza with their cells aligned right and top and their heads
// centred and top.
void ColonneMensili(CelleGriglia& g, int larghezzaTitoli, int larghezza);

} // namespace caldavia
