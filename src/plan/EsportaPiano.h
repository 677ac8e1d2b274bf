#pragma once
// The plan leaves the program: as a DXF file of one of nine versions, or as
// a picture of the current view (Windows bitmap or placeable metafile). Both
// commands sit under File > Planimetria > Esporta and Disegno > Planimetria >
// Esporta; opening a Planimetria menu enables its Esporta submenu only for a
// plan that was read, written or changed.
#include "plan/Piano.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace caldavia {

class ComandiPiano;
class RegistroComandi;

// One DXF type of the export dialog: the version in its caption, the
// $ACADVER code it writes, the version passed to WriteDXF.
struct TipoDXF {
    const char* versione;
    const char* codice;
    int16_t DXFVersion;
};
// The nine types, newest first, in the dialog's order.
const std::array<TipoDXF, 9>& TipiDXF();
// "File di interscambio grafico DXF ver. 2007 (*.dxf)" ... in that order.
QStringList FiltriEsportaDXF();
// The type (1..9) whose code is ACADVersion; 0 for any other code.
int TipoDXFDaCodice(const QString& ACADVersion);

// What the export says after a write that left out entities whose kind the
// chosen version lacks (an R12 file has no hatches), with their number.
QString MessaggioEntitaOmesse(int32_t omesse);

// What the export needs of the plan's control; the plan page fills the
// engine's (ComandiPiano::PorteEsportazione). WriteDXF left empty writes
// through the drawing model alone.
struct PorteEsportaPiano {
    std::function<bool(const QString& DXFFileName, bool OnlyEntities, int16_t Precision, int16_t DXFVersion)>
        WriteDXF;
    std::function<bool(const QString& BMPFileName)> SaveBMP;
    std::function<bool(const QString& WMFFileName)> SaveWMF;
};

// A Planimetria menu opens: its Esporta submenu ("mnuExportDXF" or
// "mnuDisExportDXF") enabled in the registry exactly when the plan's
// FileStatus is above 0.
void AbilitaEsportaPiano(const PianoProgetto& piano, const QString& sottomenu, RegistroComandi& comandi);

// "Esporta File DXF": the project's plan written through the control's ports,
// 12 decimals, in the chosen version, the folder remembered in the settings
// (SaveDXFDir); the dialog (the context's windows' services; the project's
// folder when the remembered one is gone) proposes the state's last DXF
// file. A write that fails leaves the old file whole and says so, naming the
// file. True when a file was written.
bool mnuEsportaDXF_Click(const Progetto& progetto, PianoProgetto& piano, const PorteEsportaPiano& porte,
                         const ContestoPiano& contesto);
// "Esporta File Immagine": the current view of the project's plan as BMP or
// WMF through the control's ports, the folder and the type remembered in the
// settings (SaveImageDir, SaveImageExt); the dialog as above. A failure as
// above.
bool mnuEsportaImmagine_Click(const Progetto& progetto, const PorteEsportaPiano& porte,
                              const ContestoPiano& contesto);

// Registers under origine the handlers of the Planimetria openings and of
// the four export entries, on the plan of the engine motore gives when they
// run (nothing without one).
void RegistraComandiEsporta(RegistroComandi& comandi, const QString& origine,
                            std::function<ComandiPiano*()> motore);

} // namespace caldavia
