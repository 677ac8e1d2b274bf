#pragma once
// Opening a project file: the "Apri progetto..." command and the loading of a
// chosen, recent or command-line file into the project model and the project
// editor. A file is judged whole before anything changes: a refused or
// unreadable file leaves the open project as it was.
#include "projectfile/LetturaProgetto.h"

#include <QString>
#include <QStringList>

namespace caldavia {

class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct ImpostazioniUtente;
struct ServiziFinestre;
struct StatoApplicazione;

enum class EsitoApertura {
    Aperto,    // the project is loaded
    Rifiutato, // not a project file of the edition read: the open project is untouched
    Fallito,   // the file could not be read: the open project is untouched
    Annullato  // the open dialog was cancelled
};

// What an opening is handed beside the document: the settings (the plan's,
// the remembered open folder, the recent files), the program state (the
// title its messages name, AperturaProgettoQuirela, the dialog's filter),
// the command registry (the entries an opened project enables, the plan's
// display switches, the recent-file entries), the status bar (message,
// progress and pointer) and the windows (the open dialog, the project
// editor shown and given the header's geometry, the titles, the recent
// files of the main window).
struct ContestoApertura {
    ImpostazioniUtente& impostazioni;
    StatoApplicazione& stato;
    RegistroComandi& comandi;
    BarraStato& barra;
    const ServiziFinestre& finestre;

    // What the reading of the document takes of these.
    ContestoLettura Lettura() const { return {finestre, barra, comandi, stato}; }
};


// The filters of the open dialog, in Qt's form; the second one opens a
// project of Quirela Professional.
QStringList FiltriApriProgetto();

// Loads the file into the document as a project of this program, or of Quirela Professional
// while the state's AperturaProgettoQuirela is set (the caller sets and clears it). Shows
// the program's messages for a refused or unreadable file; on success the
// editor shows the project, not modified, named after the file ("qrl" shown
// as "fvn"), and the file joins the recent files. A project of Quirela
// Professional counts as never saved, so that a save asks for a name.
// The editor is shown at the tree node the file names, or, for a file that
// names none, at the document's node of the file opened before
// (Selezioni.NodoProgettoCaricato). When the file opens, `risultato` (when
// given) gets what the reading found beside the model (the warnings, the
// drawing's size and pictures, whether the editor took the saved geometry);
// otherwise it is left as it was.
EsitoApertura CaricaProgetto(DocumentoProgetto& documento, const QString& percorso, const ContestoApertura& contesto,
                             RisultatoLettura* risultato = nullptr);

// File > "Apri progetto...": the open dialog (contesto.finestre.DialogoFile)
// in the folder OpenQRLDir, then CaricaProgetto; the folder of a file that
// opened is remembered at once, that of a refused one is not.
EsitoApertura ApriProgetto(DocumentoProgetto& documento, const ContestoApertura& contesto);

// The outcome as a code for the core's service table: 0 for a file opened,
// refused with its message or not chosen, 1 for a file that could not be read.
int16_t CodiceApertura(EsitoApertura esito);

} // namespace caldavia
