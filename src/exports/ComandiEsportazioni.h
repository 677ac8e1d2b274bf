#pragma once
// The main window's commands of the regional exports, below the widgets:
// each asks for the target in a save dialog (the context's windows'
// services, DialogoFile, through MostraDialogoFile, on the context's state
// and project), runs its export on the document its caller gives and shows its
// outcome with the program's message box. A cancelled dialog does nothing.
#include "exports/Cornice.h"

#include <QString>
#include <functional>

namespace caldavia {

class RegistroComandi;

// The outcome's message, when it has one, in one message box.
void MostraEsitoEsportazione(const EsitoEsportazioneRegionale& esito);

// "Esporta file XML per Cened+ (Regione Lombardia)".
void mnuToolsExportCened_Click(const ContestoEsportazione& contesto);
// "Esporta file XML per SACE (Regione Emilia Romagna)".
void mnuToolsExportSACE_Click(const ContestoEsportazione& contesto);
// "Esporta file XML per SICEE (Regione Piemonte)".
void mnuToolsExportSICEE_Click(const ContestoEsportazione& contesto);
// "Esporta file Excel per la trasmissione all'amministrazione regionale
// (Regione Sicilia)".
void menuSiciliaExportExcel_Click(const ContestoEsportazione& contesto);

// Registers in the registry given (origin "esportazioni") the handlers of
// the four menu entries (mnuToolsExportCened, mnuToolsExportSACE,
// mnuToolsExportSICEE, menuSiciliaExportExcel), each running on the context
// that contesto gives when it runs. A second call replaces the first.
void RegistraComandiEsportazione(RegistroComandi& comandi, std::function<ContestoEsportazione()> contesto);

} // namespace caldavia
