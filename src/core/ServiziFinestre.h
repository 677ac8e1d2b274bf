#pragma once
// What the logic below the windows asks of the windows, one member per
// service. A window fills the members it answers when it opens and empties
// them when it closes; an empty member is a window that is not there, and
// its step is skipped (or answered as the member says). The notices that
// many windows may hear are in core/Notifiche.h.
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace caldavia {

struct GeometriaFinestra {
    double top = 0, left = 0, width = 0, height = 0; // twips
};

// The file dialogs of the project commands.
struct RichiestaDialogoFile;
struct SceltaDialogoFile;

// The pick-list dialog "ricerca": rows of (code, description).
using RigheRicerca = std::vector<std::pair<QString, QString>>;

// What a project file with charts keeps: the elements of the section of
// charts and, in the companion edition's form, those of the results window's
// pictures (a null picture for one not drawn).
struct ImmaginiFileGrafici {
    std::vector<std::pair<QString, QImage>> grafici;
    std::optional<std::vector<std::pair<QString, QImage>>> diagrammi;
};

struct ServiziFinestre {
    // ---- Any window
    // Pending window events run once.
    std::function<void()> ElaboraEventi;
    // The keys, buttons and wheel turns the window system holds, given while
    // a long operation ran, go nowhere (the other pending events run): they
    // were meant for windows that were not there yet.
    std::function<void()> ScartaInputInAttesa;
    // The system's warning sound (number entry out of range); without it the
    // range check stays silent.
    std::function<void()> Beep;
    // The file dialog; without one every dialog counts as cancelled, an empty
    // result is a cancel.
    std::function<std::optional<SceltaDialogoFile>(const RichiestaDialogoFile&)> DialogoFile;
    // The pick-list dialog: the chosen row (from 1), 0 for "Annulla"; without
    // it every pick is cancelled.
    std::function<int(const QString& caption, const RigheRicerca& righe)> MostraRicerca;

    // The general input box "inboxs": the prompt, the picture shown beside it
    // (6 dates, 7 hours, 9 legal limits) and the text it starts from; the
    // text confirmed with "Ok", "" for "Annulla". Without it every input is
    // cancelled.
    std::function<QString(const QString& prompt, int immagine, const QString& testo)> MostraInboxs;

    // The SQL Server password, asked when the secret store holds none (a
    // password box); false when the user cancels.
    std::function<bool(QString& password)> RichiestaPasswordSqlServer;

    // ---- The main window
    // One of its hidden menus ("mnuEditCopia") as a pop-up at the mouse
    // pointer; returns when it closes.
    std::function<void(const QString& menu)> MostraMenuPopup;
    // The charts window's pictures for a project file with charts (the
    // window is opened when it is not), by element name, in order.
    std::function<ImmaginiFileGrafici(bool xmlSemplice)> ImmaginiGraficiFile;
    // Its inner width and height, twips.
    std::function<std::pair<double, double>()> AreaInternaPrincipale;
    // The captions of the main window and of the project editor.
    std::function<void(const QString& principale, const QString& editor)> ImpostaTitoli;
    // The captions after the project got a new name (the editor's caption is
    // NomeProgetto).
    std::function<void()> AggiornaTitoli;
    // FileStatus of the active window's plan when the active document window
    // is the project editor (2 = drawing changed), -1 otherwise.
    std::function<int()> FileStatusPiantaAttiva;
    // The file joins the recent files; without it, the core's
    // AggiungiFileRecente does it.
    std::function<void(const QString&)> AggiungiFileRecente;

    // Unloads the five archive windows (materials, structures, bridges,
    // climate data, generators) that are open; false when one stays open
    // because the user cancelled its own save question.
    std::function<bool()> ScaricaFinestreArchivio;
    // Unloads the results window "dispersioni" (open while DispersioniAperto).
    std::function<void()> ScaricaDispersioni;

    // ---- The project editor
    // Made without being shown when there is none (one already there stays
    // as it is): a project read into it appears with it once it is shown.
    std::function<void()> PreparaEditor;
    // Shown; its state (0 normal, 1 minimised, 2 maximised: an editor not
    // shown yet takes it as it is shown), its geometry, its tree width, its
    // current node, its layout.
    std::function<void()> MostraEditor;
    std::function<int()> StatoEditor;
    std::function<void(int)> ImpostaStatoEditor;
    std::function<GeometriaFinestra()> GeometriaEditor;
    std::function<void(const GeometriaFinestra&)> ImpostaGeometriaEditor;
    std::function<double()> LarghezzaAlbero;
    std::function<void(double)> ImpostaLarghezzaAlbero;
    std::function<QString()> NodoCorrente;
    std::function<void(const QString&)> AttivaNodo;
    std::function<void()> RidimensionaEditor;
    // Commits the editor's pending input into the model: every Text1, Text3
    // and TextTubo box through its field handler, and the texts of the
    // general-data boxes that the model takes only at a save (client,
    // designer, cadastral data, ...), copied unchanged.
    std::function<void()> ConfermaInputEditor;
    // The plan control shows the project's plan, loaded from a document,
    // zoomed to its extents.
    std::function<void()> MostraPianta;
    // Whether the editor shows its plan (the pages that hold the drawing).
    std::function<bool()> EditorMostraPianta;
};

// The services of the windows that are open: the program's one set, which
// app/ makes and hands to the code below it (for app/ and the tests).
ServiziFinestre& Finestre();

} // namespace caldavia
