#pragma once
// The archive commands of the main window: the submenu "Archivio" of the Edit
// menu (record keys, refresh, delete-all, import and export of archive data),
// the submenu "Strato" (the layers of the structure archive and of the
// project editor's layer grid) and the menu "&Archivi" that opens the five
// archive windows. They act on the frame's active document window through
// its contract (core/FinestraFiglia.h).
#include <QString>

namespace caldavia {

class RegistroComandi;

// The record key of an "Archivio" entry ("mnuEditFileFirst" gives "first"),
// "" for any other name.
QString ChiaveRecordArchivio(const QString& voce);
// The layer key of a "Strato" entry ("mnuStratoUp" gives "up"), "" otherwise.
QString ChiaveStrato(const QString& voce);

// The archive window kind an "&Archivi" entry or toolbar button opens
// ("mnuArchiviMateriali" and "Materiali" give "Materiali"); "" otherwise.
QString TagArchivioDaAprire(const QString& nome);

// The question of the delete-all command for an archive kind; "" for a kind
// that is no archive.
QString DomandaCancellaArchivio(const QString& tag);

void mnuEditFileRefresh_Click();
void mnuEditFileDeleteAll_Click();
void mnuEditFileImportXML_Click();
void mnuEditFileXML_Click();
// Opening of the submenus "Archivio" and "Strato": their enabling.
void mnuEditFile_Click();
void mnuStrato_Click();

// Registers in the registry given (origin "archivio") the handlers: the
// record, layer and file entries and the submenus' openings always; each
// "&Archivi" entry (its button runs it) when this build has its window. A
// second call replaces the first.
void RegistraComandiArchivio(RegistroComandi& comandi);

} // namespace caldavia
