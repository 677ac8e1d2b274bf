#pragma once
// The modal dialogs of the program as logic without widgets: a dialog is a
// list of named controls (their captions, texts, list rows, choices, enabled
// and visible states) and the handlers that the window forwards its events
// to. A window shows the controls in their order, inside their frames, and
// after every event shows them again as the handlers left them; tests drive
// the same handlers by the controls' names.
//
// Control names follow the form designer's: "Text1", "Text1(3)",
// "Command1(0)". Option buttons of one array ("Option1(0)", "Option1(1)")
// in one frame exclude each other.
#include "platform/FiltroTasti.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace caldavia {

enum class TipoControllo {
    Cornice,    // a frame: a group box, or a page of a tab control
    Schede,     // a tab control: its pages are the frames inside it
    Etichetta,  // a label
    Casella,    // a text box (one line, or several)
    Elenco,     // a drop-down list that takes no typing
    Opzione,    // an option button
    Spunta,     // a check box
    Pulsante,   // a push button
    Risultato,  // a read-only value: bordered, right-aligned, white ground
    Griglia,    // a grid of texts
    Immagine,   // a picture
};

// The frame name of the row of buttons at the foot of a dialog.
inline const QString BarraPulsanti = QStringLiteral("#pulsanti");

struct Controllo {
    QString nome;
    TipoControllo tipo = TipoControllo::Etichetta;
    QString genitore;            // the frame it lies in; "" the dialog itself
    bool accanto = false;        // on the row of the control before it
    int campate = 1;             // columns it spans
    int righe = 1;               // rows it spans (a frame beside a column of controls)
    QString testo;               // caption, text, or picture key
    QString testoAlFuoco;        // a box's text when it last got the focus
    QStringList voci;            // rows of a list, titles of a tab control
    int indice = -1;             // list row (-1 none), option/check 0 or 1, current page, grid row highlighted
    bool abilitato = true;
    bool visibile = true;
    QString suggerimento;        // tool tip
    QString colore;              // text colour ("#0000ff"); "" the style's
    int lunghezza = 0;           // most characters of a text box (0 none)
    bool multiriga = false;      // text box of several lines; word-wrapped label
    bool destra = false;         // right-aligned text
    bool selezionaAlFuoco = true;
    FiltroTasti filtro = FiltroTasti::Nessuno;
    bool predefinito = false;    // the default button (Enter)
    bool annulla = false;        // the cancel button (Esc)
    int larghezza = 0;           // preferred width, twips (0 natural)
    // Grid: rows of cells, column widths in twips, fixed rows at the top.
    std::vector<QStringList> celle;
    std::vector<int> larghezzeColonne;
    int righeFisse = 0;
};

// How a dialog was closed.
enum class EsitoDialogo { Aperto, Ok, Annulla, Chiusura, Altro };

class ModelloDialogo {
public:
    ModelloDialogo(QString nome, QString caption);
    virtual ~ModelloDialogo();
    ModelloDialogo(const ModelloDialogo&) = delete;
    ModelloDialogo& operator=(const ModelloDialogo&) = delete;

    // The form's name ("inboxs", "apporti") and its caption.
    const QString& Nome() const { return nome_; }
    QString Caption;

    std::deque<Controllo>& Controlli() { return controlli_; }
    const std::deque<Controllo>& Controlli() const { return controlli_; }
    bool Esiste(const QString& nome) const;
    // The control of that name; a name the dialog does not have is a fault
    // of the caller (it aborts in a debug build, and answers a spare control).
    Controllo& operator[](const QString& nome);
    const Controllo& operator[](const QString& nome) const;

    // ---- Events, as the window or a test sends them
    // A click on a button, an option (which becomes the chosen one of its
    // array) or a check box (which toggles).
    void Clic(const QString& nome);
    // A row chosen in a list.
    void Scelta(const QString& nome, int indice);
    // The text of a box changed.
    void Modifica(const QString& nome, const QString& testo);
    void Fuoco(const QString& nome);
    void Uscita(const QString& nome);
    // A key typed into a box (changed in place; 0 drops it).
    virtual void Tasto(const QString& nome, int16_t& tasto);
    // The left button pressed on a control.
    void Premuto(const QString& nome);
    // A double-click on a label or a bordered value.
    void DoppioClic(const QString& nome);
    // A row of a grid clicked or double-clicked (-1 past the rows).
    void RigaGriglia(const QString& nome, int riga, bool doppio);
    // The highlighted row of a grid moved (a key or a click): the control's
    // indice follows it.
    void RigaCorrente(const QString& nome, int riga);
    // The window's close box.
    void Chiusura();
    // Typing into a box and leaving it, as a user does.
    void Digita(const QString& nome, const QString& testo);

    bool Chiuso() const { return esito_ != EsitoDialogo::Aperto; }
    EsitoDialogo Esito() const { return esito_; }
    // The answer the dialog closed with (the form's result text).
    const QString& Risposta() const { return risposta_; }

    // The name of element i of a control array: "Text1", 3 gives "Text1(3)".
    static QString NomeIndice(const QString& base, int indice);
    // The chosen option of an array ("Option1"), -1 when none.
    int OpzioneScelta(const QString& base, const QString& genitore = {}) const;

protected:
    // The handlers of each dialog; the state of the control has already
    // changed (choice, text, toggled check) when they run.
    virtual void suClic(const QString&) {}
    virtual void suScelta(const QString&) {}
    virtual void suModifica(const QString&) {}
    virtual void suFuoco(const QString&) {}
    virtual void suUscita(const QString&) {}
    virtual void suPremuto(const QString&) {}
    virtual void suDoppioClic(const QString&) {}
    virtual void suRigaGriglia(const QString&, int, bool) {}
    virtual void suRigaCorrente(const QString&, int) {}
    // By default the close box answers "" as a cancel does.
    virtual void suChiusura() { Chiudi(EsitoDialogo::Chiusura, QString()); }

    void Chiudi(EsitoDialogo esito, const QString& risposta);

    // Adding controls, in the order the window shows them.
    Controllo& Aggiungi(Controllo c);
    Controllo& Etichetta(const QString& nome, const QString& testo, const QString& genitore = {}, bool accanto = false);
    Controllo& Casella(const QString& nome, const QString& genitore = {}, bool accanto = false,
                       FiltroTasti filtro = FiltroTasti::Decimale, int lunghezza = 10);
    Controllo& Elenco(const QString& nome, const QStringList& voci, const QString& genitore = {}, bool accanto = false);
    Controllo& Opzione(const QString& nome, const QString& testo, const QString& genitore = {}, bool accanto = false);
    Controllo& Spunta(const QString& nome, const QString& testo, const QString& genitore = {}, bool accanto = false);
    Controllo& Pulsante(const QString& nome, const QString& testo, const QString& genitore = BarraPulsanti,
                        bool accanto = false);
    Controllo& Risultato(const QString& nome, const QString& genitore = {}, bool accanto = false);
    Controllo& Cornice(const QString& nome, const QString& titolo, const QString& genitore = {}, bool accanto = false);
    Controllo& Immagine(const QString& nome, const QString& chiave, const QString& genitore = {}, bool accanto = false);
    // "Ok" as Command1(0), the default, and "Annulla" as Command1(1), the cancel.
    void PulsantiOkAnnulla();

    // Enables or disables, shows or hides, several controls.
    void Abilita(const QStringList& nomi, bool si);
    void Mostra(const QStringList& nomi, bool si);
    void ScegliOpzione(const QString& nome);

private:
    QString nome_;
    // A deque: adding a control leaves the references to the others valid.
    std::deque<Controllo> controlli_;
    Controllo riserva_;
    EsitoDialogo esito_ = EsitoDialogo::Aperto;
    QString risposta_;
};

// Runs a dialog modally: the window layer installs the runner that shows
// it (platform/ui/FinestraDialogo.h); tests install scripts with
// CatturaDialoghi. Without a runner the dialog is cancelled: its cancel
// button is pressed, or its close box when it has none. Returns its answer.
using EsecutoreDialogo = std::function<void(ModelloDialogo&)>;
EsecutoreDialogo& EsecutoreDialoghi();
QString EseguiDialogo(ModelloDialogo& dialogo);

// A scoped runner for tests: every dialog run meanwhile is handed to the
// script (which drives its handlers) and its name recorded; a dialog the
// script leaves open is cancelled. The previous runner comes back at the end.
class CatturaDialoghi {
public:
    explicit CatturaDialoghi(std::function<void(ModelloDialogo&)> copione = {});
    ~CatturaDialoghi();
    CatturaDialoghi(const CatturaDialoghi&) = delete;
    CatturaDialoghi& operator=(const CatturaDialoghi&) = delete;
    const QStringList& Aperti() const { return aperti_; }

private:
    EsecutoreDialogo precedente_;
    QStringList aperti_;
};

} // namespace caldavia
