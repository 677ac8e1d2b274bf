#pragma once
// The one-level undo of the document windows' text boxes. A box that takes
// part, on getting the focus, keeps its text in TestoInizialeCampo, selects
// its whole text and sets the toolbar's Cut and Copy (a selection) and Paste
// (text on the clipboard); on losing it, after its own validation, it empties
// TestoInizialeCampo and TestoAnnullato and disables the three buttons.
// While it has the focus, Ctrl+Z, Ctrl+Y, Ctrl+X, Ctrl+C and Ctrl+V reach the
// main window's Edit commands instead of the box's own editing. The undo
// texts are the state's, the buttons the registry's, the clipboard the one
// given.
class QLineEdit;

namespace caldavia {

class AppuntiSistema;
class RegistroComandi;
struct StatoApplicazione;

void PartecipaAnnulla(QLineEdit* casella, StatoApplicazione& stato, RegistroComandi& comandi,
                      const AppuntiSistema& appunti);

} // namespace caldavia
