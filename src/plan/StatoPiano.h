#pragma once
// What the project window makes of its plan control's status events: the
// invalid DXF file and the printer failures as messages, and the progress of
// reading, regeneration and plotting in the status bar.
#include <QString>
#include <cstdint>

namespace caldavia {

class BarraStato;
class ComandiPiano;
class RegistroComandi;
struct PianoProgetto;
struct StatoApplicazione;

// The control's Error event. A file that is not a DXF drawing (999) is told
// with "File DXF non valido." and noted in LetturaDXFNonValida, only while
// the status bar shows (its check in the registry's View menu) and no
// preview is being built; a printer the plot cannot use (888, 889) is told
// with the control's own text; every other code passes.
void ErrorePiano(int16_t codice, const QString& testo, StatoApplicazione& stato, RegistroComandi& comandi,
                 BarraStato& barra);

// One rule for the three progress events, on the status bar given: at 0
// processed the text in panel 1 and the bar at 0, the bar at
// processed/total per cent, and once all is processed panel 1 and the bar
// cleared.
void AvanzamentoPiano(BarraStato& barra, const QString& testo, int32_t totale, int32_t eseguiti);
// ReadStatus: "Caricamento di '<file>'...".
void Drawkel1_ReadStatus(BarraStato& barra, const PianoProgetto& piano, int32_t totale, int32_t eseguiti);
// RegenStatus: only while the engine's "Rigenera disegno" regenerates, on
// the engine's status bar.
void Drawkel1_RegenStatus(ComandiPiano& motore, int32_t totale, int32_t eseguiti);
void Drawkel1_PlotStatus(BarraStato& barra, int32_t totale, int32_t eseguiti);

} // namespace caldavia
