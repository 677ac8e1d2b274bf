#pragma once
// The "&Viste" menu: its nine check marks show and hide the plan's layers by
// group; "&Deseleziona tutto" hides them all. The checks live in the menus
// for the whole run and are read back from a drawing once it is loaded.
#include <QHash>
#include <QString>
#include <functional>

namespace caldavia {

class ComandiPiano;
class Drawkel;
class RegistroComandi;
struct PianoProgetto;

// Every layer of the plan set on or off by the check of its item in the
// registry's menus (any layer not of the eight program layers by "&Altre
// parti del disegno"), then the plan regenerated once.
void ApplicaViste(PianoProgetto& piano, RegistroComandi& comandi);
// The checks of the eight program layers' items set from those layers (an
// item whose layer is missing keeps its check), "&Altre parti del disegno"
// checked and File > Planimetria > "&Esporta" enabled. No layer changes.
void ControllaLayers(const Drawkel& disegno, RegistroComandi& comandi);

// The nine items' handlers (each inverts its own check) and
// "&Deseleziona tutto" (clears them all), each applying the checks of the
// engine's registry to the engine's plan; by menu name, for the Disegno
// menu's dispatcher.
const QHash<QString, std::function<void(ComandiPiano&)>>& ComandiViste();

} // namespace caldavia
