#pragma once
// The main window's commands as data: every menu entry of the menu bar and of
// the hidden pop-up branches, and every toolbar button, with the state the
// window shows (caption, visibility, enabled state, check mark). The window
// layer builds its menus and toolbar from here and mirrors every change
// through the notices of RegistroComandi::Avvisi(); the enabling routines below work on
// this registry only, so that they run and are tested without any window.
//
// Captions carry, behind the visible text, the suffix read by the menu
// drawing: "|@" help text "|#" icon key, "|#" icon key, or "|" alone.
#include "core/Notifiche.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace caldavia {

class BarraStato;
class RegistroComandi;
struct Progetto;
struct StatoApplicazione;

// A caption split into what the menu shows and its suffix.
struct CaptionMenu {
    QString testo;   // the visible text, "&" access keys included
    QString aiuto;   // the text after "|@", up to the next "|"
    QString icona;   // the icon key after "|#", up to the next "|"
    bool suffisso = false; // the caption carries a suffix (even a bare "|")
};

// The suffix starts at the first "|" followed by "@", "#" or by nothing;
// any other "|" (a file name that holds one) belongs to the visible text.
CaptionMenu AnalizzaCaption(const QString& caption);
// testo + "|@" + aiuto + "|#" + icona; testo + "|#" + icona; testo + "|"
// when both are empty.
QString ComponiSuffisso(const QString& aiuto, const QString& icona);

class VoceMenu {
public:
    const QString& Nome() const { return nome_; }
    const QString& Padre() const { return padre_; } // "" for the menu-bar menus
    const QString& Caption() const { return caption_; }
    CaptionMenu Parti() const { return AnalizzaCaption(caption_); }
    const QString& Scorciatoia() const { return scorciatoia_; } // "Ctrl+F12", portable key text
    bool Visibile() const { return visibile_; }
    bool Abilitata() const { return abilitata_; }
    bool Spuntata() const { return spuntata_; }
    bool Separatore() const { return separatore_; }
    int Ordine() const { return ordine_; } // position in the whole tree, from 0
    bool HaFigli() const { return haFigli_; }
    // What ImpostaIconeMenu appends to this entry, if anything.
    bool Decorata() const { return decorata_; }
    const QString& IconaPrevista() const { return iconaPrevista_; }
    const QString& AiutoPrevisto() const { return aiutoPrevisto_; }
    // A command is usable only once its handler is registered; menus
    // (entries with children) and separators always are.
    bool Disponibile() const;
    // Enabled as the window shows it: enabled and available.
    bool Attiva() const { return abilitata_ && Disponibile(); }

    void ImpostaCaption(const QString& caption);
    void ImpostaVisibile(bool visibile);
    void ImpostaAbilitata(bool abilitata);
    void ImpostaSpuntata(bool spuntata);

private:
    friend class RegistroComandi;
    void Cambiato();

    RegistroComandi* registro_ = nullptr;
    QString nome_, padre_, caption_, scorciatoia_;
    QString iconaPrevista_, aiutoPrevisto_;
    bool visibile_ = true, abilitata_ = true, spuntata_ = false;
    bool separatore_ = false, haFigli_ = false, decorata_ = false;
    int ordine_ = 0;
};

enum class StilePulsante { Normale, Separatore, MenuADiscesa };

struct VocePulsante {
    QString testo;  // "-" for a separator
    QString chiave;
};

class PulsanteToolbar {
public:
    const QString& Chiave() const { return chiave_; }
    StilePulsante Stile() const { return stile_; }
    const QString& Suggerimento() const { return suggerimento_; }
    const QString& Immagine() const { return immagine_; } // icon key
    bool Visibile() const { return visibile_; }
    bool Abilitato() const { return abilitato_; }
    int Ordine() const { return ordine_; }
    // The menu entry whose handler the button runs ("" for the buttons with
    // a rule of their own: "Save", the preview group).
    const QString& Comando() const { return comando_; }
    const std::vector<VocePulsante>& Voci() const { return voci_; } // drop-down entries
    // Available when it has a handler of its own or its menu entry has one.
    bool Disponibile() const;
    bool Attivo() const { return abilitato_ && (stile_ == StilePulsante::Separatore || Disponibile()); }

    void ImpostaVisibile(bool visibile);
    void ImpostaAbilitato(bool abilitato);
    void ImpostaImmagine(const QString& immagine);
    void ImpostaSuggerimento(const QString& suggerimento);

private:
    friend class RegistroComandi;
    void Cambiato();

    RegistroComandi* registro_ = nullptr;
    QString chiave_, suggerimento_, immagine_, comando_;
    StilePulsante stile_ = StilePulsante::Normale;
    std::vector<VocePulsante> voci_;
    bool visibile_ = true, abilitato_ = true;
    int ordine_ = 0;
};

// What a command does: the handler a subsystem registers for a name.
using GestoreComando = std::function<void()>;

class RegistroComandi {
public:
    RegistroComandi();
    RegistroComandi(const RegistroComandi&) = delete;
    RegistroComandi& operator=(const RegistroComandi&) = delete;

    // Menu entry by name ("mnuFileOpen", "mnuFileMRU(3)"). An unknown name
    // gives a blank stand-in whose changes go nowhere, and is remembered in
    // NomiSconosciuti.
    VoceMenu& Voce(const QString& nome);
    const VoceMenu* TrovaVoce(const QString& nome) const;
    // Toolbar button by key ("Save", "Zin"); unknown keys as above.
    PulsanteToolbar& Pulsante(const QString& chiave);
    const PulsanteToolbar* TrovaPulsante(const QString& chiave) const;

    // Every entry in tree order (a parent before its children) and every
    // button from left to right.
    const std::deque<VoceMenu>& Voci() const { return voci_; }
    const std::deque<PulsanteToolbar>& Pulsanti() const { return pulsanti_; }
    // Names of the direct children of an entry, in order; "" gives the
    // menu-bar menus.
    QStringList Figli(const QString& padre) const;

    // Back to the state of a newly created window (captions undecorated,
    // design visibility, no handler registered); notifies every record.
    void Ripristina();

    // The handlers. Each subsystem registers its commands once at start-up,
    // under its own origin ("progetto", "piano", ...): a menu entry name, a
    // toolbar key, a drop-down entry's key or a hidden command
    // (ComandiNascosti). A name has one handler: registering a second one
    // for it throws std::logic_error naming both origins. A subsystem that
    // registers again withdraws its own first (Ritira).
    void Registra(const QString& nome, GestoreComando gestore, const QString& origine);
    // Every handler of that origin withdrawn.
    void Ritira(const QString& origine);
    bool HaGestore(const QString& nome) const { return gestori_.contains(nome); }
    // The origin that registered the name, "" for none.
    QString OrigineGestore(const QString& nome) const;
    // Every name with a handler, sorted.
    QStringList NomiRegistrati() const;

    // Runs a command by name, in one step of three: the handler of the name;
    // for a toolbar button without a handler of its own, the handler of its
    // menu entry (Comando); for a menu that has no rule for its opening,
    // nothing. True when one of these applies. Any other name is a fault of
    // the program: nothing happens, the name joins NomiSconosciuti with a
    // warning on the log, SenzaGestore hears it (tests fail on it), and the
    // answer is false.
    bool Esegui(const QString& nome);
    std::function<void(const QString&)> SenzaGestore;

    // The names the program used that the registry does not know: menu
    // entries and buttons that do not exist, commands run without a handler.
    QStringList NomiSconosciuti() const { return sconosciuti_; }

    // Heard with the entry name or the button key after each change.
    AvvisiComandi& Avvisi() { return avvisi_; }
    // Whether at least one printer is installed; the window layer sets it.
    std::function<bool()> StampanteInstallata;

private:
    friend class VoceMenu;
    friend class PulsanteToolbar;
    void Notifica(const QString& nome);
    // The name and the buttons that run it, after its handler came or went.
    void NotificaGestore(const QString& nome);
    void Sconosciuto(const QString& nome, const char* tipo);

    struct Gestione {
        GestoreComando gestore;
        QString origine;
    };
    QHash<QString, Gestione> gestori_;
    std::deque<VoceMenu> voci_;
    std::deque<PulsanteToolbar> pulsanti_;
    QHash<QString, int> indiceVoci_, indicePulsanti_;
    QStringList sconosciuti_;
    AvvisiComandi avvisi_;
    VoceMenu vuota_;
    PulsanteToolbar pulsanteVuoto_;
};

// The program's command registry: the one instance, which app/ makes and
// hands to the code below it (for app/ and the tests).
RegistroComandi& Comandi();

// The helpers below work on the registry given.

// Name of the recent-file entry k (1..6): "mnuFileMRU(k)".
QString NomeVoceMRU(int k);

// A menu entry name or a toolbar key: whether its handler exists. Entries
// without one stay disabled whatever the enabling rules say.
bool ComandoDisponibile(const RegistroComandi& comandi, const QString& nome);

// The commands that are neither a menu entry nor a toolbar button nor one of
// a button's drop-down entries, and still have a handler: none in this
// edition (the list the tests check the registered names against).
QStringList ComandiNascosti();

// This edition's shape of menus and toolbar, made at start-up before the
// captions are decorated: archive export to file hidden, the calculation
// entries' captions, certificate entries and buttons hidden, the first
// button's picture, the tooltips of "calc" and "graph", the Quirela export
// shown, the regional exports and their separators hidden, the About caption
// from the state's TitoloApplicazione.
void ImpostaEdizione(RegistroComandi& comandi, const StatoApplicazione& stato);

// Appends to the current caption of each decorated entry its suffix. Once,
// at start-up: a second call would append a second suffix.
void ImpostaIconeMenu(RegistroComandi& comandi);

// The menu entry of that name enabled or greyed (made at its first naming).
void AbilitaVoce(RegistroComandi& comandi, const QString& nome, bool abilitata);
// The toolbar button of that key enabled or greyed.
void AbilitaPulsante(RegistroComandi& comandi, const QString& chiave, bool abilitato);

// With a project set up: calculation, chart, certificate and preview entries
// and buttons enabled, print only with a printer, regional exports disabled.
void AbilitaMenuProgetto(RegistroComandi& comandi);
// Whether a printer is installed (the registry's StampanteInstallata; none
// without it).
bool StampantePresente(const RegistroComandi& comandi);
// Every project-dependent entry and button disabled.
void DisabilitaComandiProgetto(RegistroComandi& comandi);
// After a change to project p: Save enabled once the project has a file,
// Save As and the Quirela export enabled.
void AbilitaComandiModifica(RegistroComandi& comandi, const Progetto& p);

// What the File menu rule reads of the active document window.
struct StatoFinestraAttiva {
    bool presente = false;        // a document window is active
    QString tag;                  // its Tag
    int paginaTab1 = -1;          // page shown by vsIndexTab1 ("DatiClimatici")
    QString captionPaginaTab1;    // caption of the page shown by vsIndexTab1 ("Edilizie")
    int paginaTab2 = -1;          // pages shown by vsIndexTab2 and vsIndexTab4
    int paginaTab4 = -1;          // ("dispersioni")
};
// The File menu opening: "Salva immagine" enabled only when the active
// window shows a picture that can be saved.
void mnuFile_Click(RegistroComandi& comandi, const StatoFinestraAttiva& attiva);

// Panel 3 of the status bar := the text of the state's snap mode ModalitaSnap.
void ImpostaSnap(BarraStato& barra, const StatoApplicazione& stato);
QString TestoSnap(int modalita); // "" for 0 and for unknown modes

// The drawing commands: buttons Pan and zoom, File > Planimetria with its
// Importa and Esporta, the Disegno menu and the Copy button.
// fileStatusPianta is the FileStatus of the active window's plan control;
// Esporta is enabled when it is above 0, otherwise left as it is. Switched
// off, panel 2 of the status bar is emptied too.
void AttivaToolbarDisegno(RegistroComandi& comandi, int fileStatusPianta = 0);
void DisattivaToolbarDisegno(RegistroComandi& comandi, BarraStato& barra);
// Start-up: Cut, Copy and Paste disabled, then the drawing commands off.
void inizializza_toolbar(RegistroComandi& comandi, BarraStato& barra);

} // namespace caldavia
