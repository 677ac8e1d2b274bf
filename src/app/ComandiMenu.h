#pragma once
// The commands of the menus Calcolo, Strumenti and Aiuto and of the toolbar
// buttons that have a rule of their own (Save, the print preview's group):
// the result, chart and placeholder report windows, the climate tools, the
// regional exports (exports/ComandiEsportazioni.h), the options dialog and
// the web pages.
#include "core/Anteprima.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace caldavia {

class RegistroComandi;

// What these commands hand to the window layer; an empty member leaves its
// command unavailable.
struct ServiziComandiMenu {
    // The options dialog, modal.
    std::function<void()> MostraOpzioni;
    // Opens an address in the user's web browser; false when it could not.
    std::function<bool(const QString&)> ApriPaginaWeb;
};
ServiziComandiMenu& ServiziMenu();

// The window names of the placeholder report windows (they carry no Tag).
inline const QString NomeFrmReport = QStringLiteral("frmReport");
inline const QString NomeFrmReportCert = QStringLiteral("frmReport_cert");
inline const QString NomeFrmReportSicilia = QStringLiteral("frmReportSicilia");

// The Help menu's web pages: the address of the setting, or a message that
// none is set.
void ApriIndirizzoWeb(const QString& indirizzo);

// The toolbar's Save: the project editor in front, then Save for a project
// with a name and Save As for one never saved.
void PulsanteSalvaToolbar();
// The preview's page buttons: the page moved as the button says, then panel 2
// shows "page/count" (3/12).
void NavigaPagine(const QString& chiave);

// Registers in the registry given (origin "menu") the handlers of these
// menus' entries and keys that this build can run: each result window's
// entry once its window is registered with the frame, the climate tools with
// the climate window, the options with their dialog, the preview's buttons
// with the preview; the regional exports (origin "esportazioni"). A second
// call replaces the first.
void RegistraComandiMenu(RegistroComandi& comandi);

} // namespace caldavia
