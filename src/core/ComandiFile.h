#pragma once
// The File menu's project commands below the widgets, in the part that needs
// neither the project reader nor the writer: the six recent files with their
// menu entries and settings, the closing of the windows of a project, the
// working folder before the project dialogs, and the file dialog that the
// commands ask of the windows (ServiziFinestre::DialogoFile), and the
// commands that follow the document's notices. The commands themselves
// (New, Open, Save, Save As, recent file, export) are in
// projectfile/ComandiProgetto.h.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace caldavia {

class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct ImpostazioniUtente;
struct Progetto;
struct ServiziFinestre;
struct StatoApplicazione;

// ---- Recent files ----------------------------------------------------------

// Icon key that every recent-file entry carries after its caption.
inline constexpr const char* IconaFileRecente = "progettofalvena";
// "&" + k + " " + path + "|#progettofalvena".
QString CaptionFileRecente(int k, const QString& percorso);
// The path shown by a recent-file caption: without "&", the digit and the
// blank in front and without the icon suffix.
QString PercorsoDaCaptionFileRecente(const QString& caption);

// The entries mnuFileMRU(1..6) of the registry from the settings'
// FileRecenti: a full slot gets its caption and is shown, an empty one is
// hidden; the separator mnuFileBar5 is shown while at least one entry is.
// While the print preview is shown (the state's AnteprimaVisibile) every
// entry and the separator stay hidden. Called after the settings are read.
void AggiornaMenuFileRecenti(RegistroComandi& comandi, const ImpostazioniUtente& impostazioni,
                             const StatoApplicazione& stato);

// Puts a path into the recent files: unchanged when listed already (exact
// comparison); else into the first empty slot; else the list moves down one
// slot, the oldest path is lost and the new one takes slot 1. The slots that
// change are written to the settings at once ("Recent1" to "Recent6"), and
// their entries follow.
void AggiungiFileRecente(RegistroComandi& comandi, ImpostazioniUtente& impostazioni,
                         const StatoApplicazione& stato, const QString& percorso);

// Takes slot k (1..6) out of the list: the later slots move up, slot 6 is
// emptied, and all six settings are written.
void RimuoviFileRecente(RegistroComandi& comandi, ImpostazioniUtente& impostazioni,
                        const StatoApplicazione& stato, int k);

// ---- Windows of the project ------------------------------------------------

// Closes the result windows of the document's project (the notice
// finestreRisultatiChiuse), sets the building totals of the general data to
// 0 and the project neither never saved nor modified, then gives notice
// (chiuso): the commands go back to their state without a project
// (CollegaComandiAlDocumento).
void ChiudiFinestreProgetto(DocumentoProgetto& documento);

// ---- The commands that follow the document -----------------------------------

// What the commands that follow the document's notices work on.
struct ComandiDelDocumento {
    RegistroComandi& comandi;
    BarraStato& barra;
    StatoApplicazione& stato;
    const ServiziFinestre& finestre;
};
// Connects the menus, the toolbar and the status bar to the document's
// notices, ahead of every other listener when called right after the
// document is made (app/ does so for the program's document):
// - modificato: Save, Save As and the Quirela export enabled
//   (AbilitaComandiModifica);
// - chiuso: Save, Save As, the export and Planimetria disabled, the project
//   commands and the drawing toolbar off, Cut, Copy and Paste disabled; the
//   drawing toolbar comes back when the editor shows its plan
//   (finestre.EditorMostraPianta);
// - azzerato: the snap mode none (ModalitaSnap 0, "mnuDisegnoSnapNessuno"
//   ticked, the other snap entries not).
// The connections end with the document.
void CollegaComandiAlDocumento(DocumentoProgetto& documento, const ComandiDelDocumento& comandi);

// ---- Folders ---------------------------------------------------------------

// Makes a folder the current one; when that fails, the program's folder.
// Nothing is reported. An empty folder changes nothing.
void CambiaCartellaCorrente(const QString& cartella);
// The remembered open folder OpenQRLDir becomes the current folder.
void CambiaCartellaLavoro(const ImpostazioniUtente& impostazioni);
// The folder of a file path (absolute, without a trailing separator but for
// the root); "" for an empty path.
QString CartellaDelFile(const QString& percorso);

// ---- File dialogs ----------------------------------------------------------

struct RichiestaDialogoFile {
    bool salva = false;           // save mode (asks before overwriting) or open mode
    QString titolo;
    QStringList filtri;           // "Progetto Caldavia 6 (*.fvn)", ... (the Qt form of a filter)
    int filtro = 1;               // selected filter, from 1; 0 the one the dialog last had
    QString nomeFile;             // proposed name ("*.fvn" proposes none)
    QString estensionePredefinita; // added when the name has none, without the dot
    QString cartellaIniziale;     // the remembered folder ("": none)
};
struct SceltaDialogoFile {
    QString percorso;             // full path of the chosen file
    int filtro = 1;               // filter in use when the user confirmed, from 1
};
// What a file dialog works with: the state that remembers the filter it last
// had (FiltroDialogoFile), the windows' dialog (DialogoFile) and the open
// project, whose folder it opens in when the folder asked for is missing.
struct ContestoDialogoFile {
    StatoApplicazione& stato;
    const ServiziFinestre& finestre;
    const Progetto& progetto;
};
// The folder a file dialog opens in, never the working folder: the folder
// asked for when it exists (the program's folder, the default of the
// remembered folders, counts as none), else the folder of the open project p
// once it has a file, else the user's documents folder (or home).
QString CartellaInizialeDialogo(const QString& richiesta, const Progetto& p);
// Shows a file dialog through the windows' service (DialogoFile), in
// CartellaInizialeDialogo of the folder asked for; nothing when there is
// none or the user cancels. The dialog is shared: a request for filter 0
// opens on the filter it last had (the state's FiltroDialogoFile).
std::optional<SceltaDialogoFile> MostraDialogoFile(const ContestoDialogoFile& contesto,
                                                   const RichiestaDialogoFile& richiesta);

} // namespace caldavia
