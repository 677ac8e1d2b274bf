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
#include <optional>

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

// The answers the recognition takes, typed in its questions or given to
// caldavia-dump plan-import: a scale (metres per drawing unit) and a default
// height above 0 and at most their maximum. The scale is read as a factor
// (FattoreDigitato: a comma or a point as its decimal sign), and a text that
// is no number is refused as 0 is; the height's typed sign is dropped before
// the check. The boxes take no sign.
inline constexpr double ScalaMassimaImportazione = 1000;
inline constexpr double AltezzaMassimaImportazione = 100;
inline const QString MessaggioScalaImportazione =
    QStringLiteral("Attenzione! La scala del disegno deve essere maggiore di 0 e non superiore a 1.000 m per unità "
                   "di misura.");
inline const QString MessaggioAltezzaImportazione =
    QStringLiteral("Attenzione! L'altezza delle strutture e delle zone deve essere maggiore di 0 e non superiore a "
                   "100 m.");
// The message of a value out of its range; empty when it is taken.
QString RifiutoScalaImportazione(double scala);
QString RifiutoAltezzaImportazione(double altezza);
// The message of a scale that would carry the drawing's extents beyond the
// numbers its coordinates hold; empty when the drawing takes it.
QString RifiutoScalaDelDisegno(const Drawkel& d, double scala);

// The factor to metres of the unit a drawing declares in its $INSUNITS
// (1 inch, 2 foot, 4 millimetre, 5 centimetre, 6 metre, 14 decimetre);
// none for no unit or another one.
std::optional<double> ScalaDellUnita(int16_t insunits);
// The scale the recognition's first question proposes: the declared unit's
// factor, "1" when the drawing declares none or another unit.
QString ScalaProposta(const Drawkel& d);

// The recognition over the project and its plan (the project window's
// TrovaStrutture). AltezzaElemento is the plan commands' element height: it
// keeps the height of the last structure line made. The plan's texts take
// the settings' drawing font; the program's layers come with their "&Viste"
// checks; the search is told on the status bar. False when the scale or the
// deletion question was cancelled (nothing changed). A scale or a height
// out of its range, or a scale the drawing cannot take, is refused with its
// message and asked again. A wall's line that runs along several rooms is
// cut into one line and one structure per room; at the end a message lists
// the structures that no room holds (when the plan has rooms) and the walls'
// lines passed over because their coordinates, once scaled, are not finite,
// and the unit the drawing declares with the scale used (a warning when the
// two disagree).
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
