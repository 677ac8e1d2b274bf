#pragma once
// The Disegno menu's immediate commands on the plan of the plan commands'
// engine: redraw and regeneration, the four show switches (their menu checks,
// in the engine's registry, are the program's record of what the plan shows), the direct zooms, the
// menu's opening, and the two windows it opens through the engine's ports
// (ComandiPiano::PorteMenu), which the window layer fills.
#include <functional>

namespace caldavia {

class ComandiPiano;
class RegistroComandi;
class VistaPiano;

struct PorteComandiVista {
    // "LayerSelection" shown modal: true when it returns "Ok".
    std::function<bool()> LayerSelection;
    // "frmPlot" loaded with the plan's preview and shown modal.
    std::function<void()> Plot;
};

void mnuDisegnoRidisegna_Click(ComandiPiano& motore);
// The plan regenerated with the engine's RigenerazioneEsplicita set.
void mnuDisegnoRigenera_Click(ComandiPiano& motore);
// The check inverted; off: no grid; on: the spacing asked (first viewport
// "*ACTIVE" only; Annulla puts the check back) and the grid shown.
void mnuShowGrid_Click(ComandiPiano& motore);
void mnuShowAxes_Click(ComandiPiano& motore);
void mnuShowBasePoint_Click(ComandiPiano& motore);
void mnuShowLimits_Click(ComandiPiano& motore);
// A plan put on show takes the grid, axes, base point and limits from the
// four show switches' checks in the registry (the project's options).
void ApplicaInterruttori(VistaPiano& vista, RegistroComandi& comandi);
void mnuViewZoomPrevious_Click(ComandiPiano& motore);
void mnuViewZoomLimits_Click(ComandiPiano& motore);
void mnuViewZoomExtents_Click(ComandiPiano& motore);
void mnuViewZoomIn_Click(ComandiPiano& motore);
void mnuViewZoomOut_Click(ComandiPiano& motore);
// The menu's opening: "&Plot..." enabled when the plan holds an entity.
void mnuDisegno_Click(ComandiPiano& motore);
// The layer dialog; on "Ok" the plan regenerated.
void mnuDisegnoPiani_Click(ComandiPiano& motore);
void mnuDisegnoPlot_Click(ComandiPiano& motore);

} // namespace caldavia
