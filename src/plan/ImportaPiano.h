#pragma once
// A DXF drawing imported as the plan, and the recognition of what the
// designer drew on the program's layers: lines on STRUTTUR become vertical
// dispersing structures, closed outlines on PAVIMENT and SOLAIO ground and
// horizontal structures, on ZONE, ZTCOST and ZNR the three kinds of zone,
// on LOCALI rooms, on VOLUME the building's gross volume and enclosing
// surface; the last line on NORD is the North-South line.
//
// The drawing is first brought to metres (every entity scaled about the
// origin), so the walls are tested against the outlines in one unit and
// every area is in square metres. No widgets: the questions go through the
// ports, the deletion question through the message box; the settings, the
// state, the registry and the status bar are the caller's (ContestoPiano).
#include "core/Progetto.h"
#include "plan/Piano.h"

#include <QString>
#include <functional>

namespace caldavia {

struct PorteImportaPiano {
    // "inboxs" with its picture 1: label and starting text; the answer, ""
    // for Annulla.
    std::function<QString(const QString& etichetta, const QString& testo)> inboxs;
    // The open dialog "Importa File DXF": the path chosen, "" cancelled.
    std::function<QString()> ScegliFileDXF;
    // The project window refreshed from the model.
    std::function<void()> AggiornaProgetto;
    // The "&Viste" items brought in line with the plan's layers.
    std::function<void()> ControllaLayers;
};

inline const QString TitoloImportaDXF = QStringLiteral("Importa File DXF");
inline const QString FiltroImportaDXF =
    QStringLiteral("File di interscambio grafico DXF (*.dxf)|*.dxf|Tutti (*.*)|*.*");
inline const QString MessaggioDXFNonValido = QStringLiteral("File DXF non valido.");

// The recognition over the project and its plan (the project window's
// TrovaStrutture). AltezzaElemento is the plan commands' element height: it
// keeps the height of the last structure line made. The plan's texts take
// the settings' drawing font; the program's layers come with their "&Viste"
// checks; the search is told on the status bar. False when the scale or the
// deletion question was cancelled (nothing changed).
bool TrovaStrutture(Progetto& progetto, PianoProgetto& piano, float& AltezzaElemento, const PorteImportaPiano& porte,
                    const ContestoPiano& contesto);

// The import command: the file chosen, read, its drawing made the plan (the
// old records unlinked from it), the coordinate format, the recognition, the
// program's layers, the folder remembered in the settings (OpenDXFDir) and
// the view on the drawing's extents. A file that does not read changes
// nothing but the state's UltimoFileDXF and says so once: where it ends when
// it is cut short, else "File DXF non valido.". True when a drawing was
// imported.
bool mnuImportaDXF_Click(Progetto& progetto, PianoProgetto& piano, float& AltezzaElemento,
                         const PorteImportaPiano& porte, const ContestoPiano& contesto);

} // namespace caldavia
