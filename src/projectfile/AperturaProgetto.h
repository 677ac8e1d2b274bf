#pragma once
// Opening a project file: the "Apri progetto..." command and the loading of a
// chosen, recent or command-line file into the project model and the project
// editor. A file is judged whole before anything changes: a refused or
// unreadable file leaves the open project as it was.
#include "projectfile/LetturaProgetto.h"

#include <QString>
#include <QStringList>

namespace caldavia {

class DocumentoProgetto;

enum class EsitoApertura {
    Aperto,    // the project is loaded
    Rifiutato, // not a project file of the edition read: the open project is untouched
    Fallito,   // the file could not be read: the open project is untouched
    Annullato  // the open dialog was cancelled
};


// The filters of the open dialog, in Qt's form; the second one opens a
// project of Quirela Professional.
QStringList FiltriApriProgetto();

// Loads the file into the document as a project of this program, or of Quirela Professional
// while AperturaProgettoQuirela is set (the caller sets and clears it). Shows
// the program's messages for a refused or unreadable file; on success the
// editor shows the project, not modified, named after the file ("qrl" shown
// as "fvn"), and the file joins the recent files. A project of Quirela
// Professional counts as never saved, so that a save asks for a name.
EsitoApertura CaricaProgetto(DocumentoProgetto& documento, const QString& percorso);

// File > "Apri progetto...": the open dialog (Finestre().DialogoFile) in the
// folder OpenQRLDir, then CaricaProgetto; the folder of a file that opened is
// remembered at once, that of a refused one is not.
EsitoApertura ApriProgetto(DocumentoProgetto& documento);

// The outcome as a code for the core's service table: 0 for a file opened,
// refused with its message or not chosen, 1 for a file that could not be read.
int16_t CodiceApertura(EsitoApertura esito);

} // namespace caldavia
