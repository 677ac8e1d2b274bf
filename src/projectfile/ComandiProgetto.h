#pragma once
// The File menu's project commands: New, Open, Save, Save As with its dialog,
// the recent files, the export for Quirela Professional, and the question
// before a command drops unsaved changes. The file dialogs come through the
// windows' service DialogoFile (core/ServiziFinestre.h) of the windows
// handed in, which the window layer fills; the commands run and are tested
// without any window. Each command works on the document and the instances
// it is given.
#include "core/ComandiFile.h"

#include <QString>
#include <functional>

namespace caldavia {

class BarraStato;
class DocumentoProgetto;
class RegistroComandi;
struct ContestoApertura;
struct ContestoSalvataggio;
struct ImpostazioniUtente;
struct ServiziAvvio;
struct ServiziFinestre;
struct ServiziMotoreCalcolo;
struct StatoApplicazione;

// What the project commands work on beside the document, handed in once
// when they are registered: the settings (the remembered folders, the recent
// files), the program state, the command registry (the entries they enable,
// the recent-file entries), the status bar, the windows (the file dialogs,
// the project editor, the titles) and the engine's archive look-ups (for the
// results the writer calculates). The opening and the save take their part
// of it.
struct ContestoComandiProgetto {
    ImpostazioniUtente& impostazioni;
    StatoApplicazione& stato;
    RegistroComandi& comandi;
    BarraStato& barra;
    const ServiziFinestre& finestre;
    const ServiziMotoreCalcolo& servizi;

    ContestoApertura Apertura() const;
    ContestoSalvataggio Salvataggio() const;
};


// The filters of the save-as dialog, in order (filter 3 is plain XML).
QStringList FiltriSalvaProgetto();

enum class EsitoSalvataggio {
    Annullato, // the dialog was cancelled: nothing changed
    Fallito,   // the file could not be written: the project is as it was
    Esportato, // a plain XML file was written: the project keeps its name and state
    Salvato    // the project file was written under the chosen name
};

// menu_salva_Click: ProgettoModificato := true, then the ordinary file to
// PercorsoProgetto (Save As for a project never saved). True when written.
bool menu_salva_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto);

// SalvaProgettoConNome (menu_salvan_Click): the dialog "Salva progetto" in the
// remembered save folder, proposing NomeProgetto, then the writer in the
// variant of the chosen filter. A project file written: the project is named
// after it, saved and unmodified, Save enabled, SalvataggioConNomeEseguito
// set. Plain XML is an export: the project keeps its name, path and
// modified state. Cancel or failure: nothing changes and
// SalvataggioConNomeEseguito is false. The folder is remembered in
// SaveQRLDir after a written file.
EsitoSalvataggio SalvaProgettoConNome(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto);

// The save question of the New, Open and recent-file commands, when the
// project has unsaved changes: Yes saves first (Save As for a project never
// saved), No goes on, Cancel stops. True when the command may go on: no
// changes, No, or Yes with the project file written.
bool ConfermaAbbandonoProgetto(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto);

// New project: the question, then a blank project ready for input.
void menu_nuovo_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto);
// Open: a changed drawing of the active editor counts as a change; the
// question; then the open dialog and the load.
void mnuFileOpen_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto);
// Recent file k (1..6): a file that cannot be opened gives "File non
// trovato." (and leaves the list when it does not exist); otherwise the
// question and the load ("qrl" files as Quirela Professional projects).
void mnuFileMRU_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto, int indice);
// The export for Quirela Professional: its dialog in the remembered save
// folder, proposing the project's name with the extension "qrl"; the
// export; the folder remembered.
void mnuFileExportQuirela_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto);
// The toolbar's Save button: Save for a project with a name, else Save As.
void PulsanteSalva_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto);

// Registers the commands on the document and the instances given: the
// start-up services' save and load (avvio.SalvaProgetto,
// SalvaProgettoConNome, CaricaProgetto), the handlers of menu_nuovo,
// mnuFileOpen, menu_salva, menu_salvan, mnuFileMRU(1) to mnuFileMRU(6) and
// mnuFileExportQuirela in the context's registry (origin "progetto"; the
// toolbar's New and Open run their entries, its Save is the main window's),
// and the recent-file menu refreshed from the context's settings after the
// settings are read (the notice on avvio.avvisiImpostazioni). A second call
// replaces the first.
void RegistraComandiProgetto(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto,
                             ServiziAvvio& avvio);

} // namespace caldavia
