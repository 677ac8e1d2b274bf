#pragma once
// What the project editor asks of the windows around it, one member per
// service, so that its logic runs and is tested without them:
// - the input dialogs its sheets open (their answers as the dialogs return
//   them: "" cancelled, "cancella", "canccccella", "-1", ...);
// - the plan control that shows the project's drawing;
// - the main window's pop-up menus and its print preview.
// An empty dialog member runs the program's own dialog (EseguiDialogo);
// tests fill the members of a bag of their own, or script the dialogs
// themselves. An empty member of the plan or the main window is a window
// that is not there. The project window's logic takes the bags at its
// construction (PorteProgetto), and hands its dialogs' context
// (ContestoDialoghiEditor) to the openers.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace caldavia {

class AppuntiSistema;
class AvvisiArchivi;
class BarraStato;
class DocumentoProgetto;
class ListaImmagini;
struct ContestoNumeri;
struct PorteArchivioEditor;
struct Progetto;
struct ServiziFinestre;
struct ServiziMotoreCalcolo;
struct StatoApplicazione;
struct StrutturaEdilizia;

// The single-line input box "inboxs".
struct RichiestaInboxs {
    QString etichetta;            // Label1
    int immagine = 0;             // context picture Image1(k)
    QString testo;                // the starting text
    bool calcola = false;         // the button "Calcola..." (the window calculator)
    bool ammettiNegativi = false; // a minus sign may be typed
    // The window geometry shared with the calculator: glass area, frame
    // area, panel area, glass perimeter, panel perimeter, and the quantity
    // the box asks for (0 glass area, 1 frame area).
    std::array<float, 5>* datiInfisso = nullptr;
    int16_t codiceInfisso = 0;
};

// The code box with a delete button "inboxtcodici".
struct RichiestaCodici {
    QString etichetta;
    int immagine = 0;
    QString testo;
    bool cancellaAbilitato = false; // "Cancella"
    bool cambiaVisibile = true;     // "Cambia..."
    bool cambiaAbilitato = true;
    bool listaVisibile = true;      // "Lista..."
    bool ammettiNegativi = false;
};

// The unheated-space factor dialog "frmFattoreBu".
struct RichiestaFattoreBu {
    QString testo;                  // the factor
    int16_t tipoCalcoloBu = 0;      // in and out: 0 the temperature is given, 1 not
    bool cancellaAbilitato = false; // "Cancella locale non riscaldato"
    QString suffissoCaption;        // appended to the caption
    float temperatura = 16;         // in and out: the room's temperature (first choice)
};

struct DialoghiEditor {
    std::function<QString(RichiestaInboxs&)> inboxs;
    std::function<QString(const RichiestaCodici&)> inboxtcodici;
    // The free-text box: the text, or "canccccella" for Annulla.
    std::function<QString(const QString& etichetta, const QString& testo)> inboxtext;
    // The radiator dialog on room LocaleCorrente: the element's power, ""
    // or "-1" ("Elimina").
    std::function<QString(const QString& testo)> radiatore;
    // The air-change calculator: the caption of its zone frame.
    std::function<QString(const QString& captionZona, const QString& testo)> forzata2;
    std::function<QString(RichiestaFattoreBu&)> frmFattoreBu;
    // The glazing, frame, glass-edge, cavity and closure calculators; the
    // kind indices they remember go in and out through indici.
    std::function<QString(const QString& testo, std::array<int16_t, 4>& indici)> vetrate;
    std::function<QString(const QString& testo, int16_t& tipoTelaio)> telai;
    std::function<QString(const QString& testo)> vetro_trasm_lin;
    std::function<QString(const QString& testo)> gas;
    std::function<QString(const QString& testo)> tapparelle2;
    // The exposure box "inbox2": the code chosen, "" for Annulla and the close box.
    std::function<QString(const QString& esposizione)> inbox2;
    // The adjacency box "inboxt2" on a copy of the structure, which its
    // ground calculation edits: its answer.
    std::function<QString(const QString& etichetta, StrutturaEdilizia& struttura)> inboxt2;
};
// The program's dialogs (every member empty: the dialogs themselves), which
// app/ hands to the project window.
DialoghiEditor& Dialoghi();

// What the editor's dialogs open with: the document whose project they edit
// (and whose selections they keep), the program state (the lists they fill,
// whether messages are suspended), the status bar of their messages, the
// windows' services (the range checks' warning sound, the pick list) and
// the dialog members above.
struct ContestoDialoghiEditor {
    DocumentoProgetto& documento;
    StatoApplicazione& stato;
    BarraStato& barra;
    ServiziFinestre& finestre;
    const DialoghiEditor& dialoghi;
};
// Where the number boxes of the dialogs opened in the context report: its
// status bar, state and windows' services.
ContestoNumeri NumeriDialoghi(const ContestoDialoghiEditor& contesto);

// The dialogs as the editor opens them: the context's member above when
// there is one, otherwise the dialog itself, on copies (inboxtext's cancel
// is "canccccella"); what a dialog gives back beside its answer (the
// factor's way of calculation and temperature, the window's list choices,
// the radiator element of the document's room LocaleCorrente) comes back
// through the request. The code box lists the catalogue of the document's
// project, on the context's state; the radiator and air-change dialogs show
// the document's current room.
QString ChiediInboxs(const ContestoDialoghiEditor& contesto, RichiestaInboxs richiesta);
QString ChiediCodici(const ContestoDialoghiEditor& contesto, const RichiestaCodici& richiesta);
QString ChiediTesto(const ContestoDialoghiEditor& contesto, const QString& etichetta, const QString& testo);
QString ChiediRadiatore(const ContestoDialoghiEditor& contesto, const QString& testo);
QString ChiediRicambi(const ContestoDialoghiEditor& contesto, const QString& captionZona, const QString& testo);
QString ChiediFattoreBu(const ContestoDialoghiEditor& contesto, RichiestaFattoreBu& richiesta);
QString ChiediVetrate(const ContestoDialoghiEditor& contesto, const QString& testo, std::array<int16_t, 4>& indici);
QString ChiediTelai(const ContestoDialoghiEditor& contesto, const QString& testo, int16_t& tipoTelaio);
QString ChiediTrasmittanzaLineare(const ContestoDialoghiEditor& contesto, const QString& testo);
QString ChiediGas(const ContestoDialoghiEditor& contesto, const QString& testo);
QString ChiediTapparelle(const ContestoDialoghiEditor& contesto, const QString& testo);

// The plan control of the project window and the main window's services.
struct ServiziEditor {
    std::function<void(double x1, double y1, double x2, double y2)> ZoomWindow;
    std::function<void()> Regen;
    std::function<void()> Refresh;
    // The drawing as rendered (Drawkel1.Copy).
    std::function<QImage()> CopiaPianta;
    // A text on the drawing's surface at a drawing point (not in the model:
    // it goes at the next refresh).
    std::function<void(const QString& testo, float x, float y, int32_t colore)> DrawText;

    // The main window's pop-up menu of that name at the mouse pointer.
    std::function<void(const QString& menu)> MostraMenuPopup;
    // The print preview's own command, run while the preview is shown.
    std::function<void()> ChiudiAnteprima;
};
// The program's services, which app/ fills with the main window's and hands
// to the project window, whose plan control fills the plan's while it shows.
ServiziEditor& ServiziDelEditor();

// What the project window asks of the program around it beside the
// document, the state, the settings, the command registry, the status bar
// and the windows' services: its dialogs, the plan control's and the main
// window's services, the archive's search dialog and picker, the clipboard
// (whether it holds a text), the hatch list, the archives' notice of rows
// stored, and the engine's archive look-ups of the results that the save on
// closing writes.
struct PorteProgetto {
    const DialoghiEditor& dialoghi;
    ServiziEditor& servizi;
    const PorteArchivioEditor& archivio;
    AppuntiSistema& appunti;
    const ListaImmagini& retini;
    AvvisiArchivi& avvisiArchivi;
    const ServiziMotoreCalcolo& calcolo;
};

} // namespace caldavia
