#pragma once
// The Edit menu's five commands (Annulla, Ripeti, Taglia, Copia, Incolla),
// their enabling when the menu opens, the picture pop-up "Copia" and "Salva
// immagine". They work on the frame's active document window through its
// contract and on the system clipboard (core/Appunti.h). The toolbar's Cut,
// Copy and Paste and the keyboard shortcuts run the same commands, which
// check their own conditions whatever the menu last showed.
#include "core/Progetto.h"

#include <QString>

namespace caldavia {

class FinestraFiglia;
class RegistroComandi;

// The chart or picture box whose picture the window shows now ("FWGraphBar2",
// "Picture1(3)"); "" when it shows none.
QString ControlloImmagineCorrente(const FinestraFiglia& f);
// The project editor shows a picture page: the building's picture node, or a
// structure or bridge type's sheet on a picture page ("Immagine", and for an
// opaque type "Schema" as well unless soloImmagini).
bool PaginaImmagineProgetto(const FinestraFiglia& f, bool soloImmagini = false);

// The opening of "&Modifica": the state of the five entries.
void mnuEdit_Click();
void mnuEditCut_Click(Progetto& p);
void mnuEditCopy_Click();
void mnuEditPaste_Click(Progetto& p);
void mnuEditUndo_Click();
void mnuEditRedo_Click();
// "Copia immagine negli appunti" and "Salva immagine".
void mnuEditCopiaImg_Click();
void mnuEditSalvaImg_Click();
// The opening of the File menu: "Salva immagine" from the active window.
void mnuFileAperto();

// Registers in the registry given (origin "modifica") the handlers of the
// Edit entries (the toolbar's Cut, Copy and Paste run them), of the picture
// entries and of the openings of "&Modifica" and of the File menu, on the
// program's open project when they run. A second call replaces the first.
void RegistraComandiModifica(RegistroComandi& comandi);

} // namespace caldavia
