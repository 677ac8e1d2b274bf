#pragma once
// The building-structure archive window "edilizie_new" without widgets: the
// list of StruttureEdilizie, the card of a structure (the boxes Text1(0..7)
// and the kind Option11), the recalculation of its totals from its layer rows
// or its windows, the diagrams of an opaque structure, the windows grid of a
// glazed one with its dialogs, and the selection through which the project
// window takes the structure shown (SelezioneStruttura). The layers (list,
// card, commands) are LogicaStrati's, which this window owns.
#include "archives/CaselleScheda.h"
#include "archives/DisegniStruttura.h"
#include "archives/FinestraCatalogo.h"
#include "archives/StratiStruttura.h"
#include "calc/ProfiloGlaser.h"
#include "core/ProgettoRecordArchivio.h"
#include "core/dialoghi/Infisso.h"

#include <QImage>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

class AvvisiArchivi;
class ListaImmagini;

DescrizioneArchivio DescrizioneStrutture();

// A number box of the structure card: the field it holds and its rule
// (range, label, ending, mask).
struct CasellaStruttura {
    int indice;
    float StrutturaEdiliziaArchivio::*membro;
    RegolaNumero regola;
};
// The number boxes 2..7 in index order.
const std::vector<CasellaStruttura>& CaselleStrutture();
// Number box indice (2..7); nothing for a text box.
std::optional<CasellaStruttura> CasellaNumericaStrutture(int indice);

// The dialog a row of the windows grid opens.
enum class DialogoSerramento { Inboxs, Vetrate, Telai, TrasmLineare };

// A row of the windows grid VSFlexGrid3 (1..10): its caption, the field of
// window n it shows (of the window element or of its panel) with its mask,
// the dialog that edits it, and the rule of the value answered.
struct RigaSerramento {
    int riga;
    QString didascalia;
    float Serramento::*serramento;        // or nullptr
    float PannelloSerramento::*pannello;  // or nullptr
    QString maschera;
    DialogoSerramento dialogo;
    QString prompt;                       // the input box's prompt
    int immagine;                         // the input box's picture
    bool calcola;                         // "Calcola..." shown
    RegolaNumero regola;                  // label, ending, range (absolute value)
    int grandezza;                        // the DatiInfisso value it is (TipoValore), -1 none
    int rigaDopo;                         // the grid's current row afterwards, 0 unchanged
};
const std::vector<RigaSerramento>& RigheSerramento();

class LogicaStrutture : public FinestraCatalogo<StrutturaEdiliziaArchivio> {
public:
    // retini: the hatch pictures of the layers and of the diagrams' section;
    // avvisi: the notice of the materials its layers add to the archive;
    // condizioni: the diagrams' design conditions.
    LogicaStrutture(QSqlDatabase db, const ContestoArchivio& contesto, const ListaImmagini& retini,
                    AvvisiArchivi& avvisi, CondizioniProfilo condizioni);
    ~LogicaStrutture() override;

    // The layers of the structure shown.
    LogicaStrati& Strati() { return strati_; }
    const LogicaStrati& Strati() const { return strati_; }

    // ---- The card
    TestiScheda<8> Scheda;             // Text1(0..7)
    int Option11 = 0;                  // 0 "Opaca", 1 "Vetrata"
    bool SchedaInCompilazione = false; // the card is being filled
    bool MantieniStrati = false;       // showing keeps the layers as they are
    bool ImmagineStruttura = false;    // picture commands on the structure's picture (else the layer's)
    int CampoSchedaCorrente = -1;      // the card box last entered; -1 after a showing

    // The form of the card, set by each showing: the opaque pages
    // (vsIndexTab1, C1Tab2, mnuStrato) or the glazed ones (vsIndexTab1V).
    bool Opaca() const { return Option11 == 0; }
    bool Text1Abilitato(int indice) const; // 5 and 6 only for an opaque structure
    int vsIndexTab1 = 0;               // the page of the opaque pages
    int vsIndexTab1V = 0;              // the page of the glazed pages
    // The page chosen (AggiornaComandiPagina): Copy for the diagrams, the
    // picture buttons for the picture page.
    void vsIndexTab1_Click(int pagina);
    void vsIndexTab1V_Click(int pagina);

    // ---- The windows of a glazed structure
    std::array<std::array<QString, 3>, 11> VSFlexGrid3; // [row][column], row 0 and column 0 the captions
    int VSFlexGrid3Riga = 0;           // the grid's current row
    int Option2 = 0;                   // 0 "Singolo", 1 "Doppio", 2 "Non indicato"
    TestiScheda<2> TextF;              // TextF(0) resistance between the frames, TextF(1) of the closure
    bool InterspazioAbilitato = false; // Label1(0), TextF(0), Command1(4)
    DatiInfisso DimensioniInfisso;     // the five window values the input box and the calculator share

    // ---- The diagrams and the picture
    QImage Picture1_3;                 // temperatures
    QImage Picture1_4;                 // Glaser
    QSize DimensioneTemperature{600, 300};
    QSize DimensioneGlaser{600, 300};
    // A diagram's box resized (index 3 or 4): both are drawn again.
    void Picture1_Resize(int indice, QSize dimensione);
    // Image1 (opaque) or Image1V (glazed): the structure's picture shown on
    // the picture page of its kind is the template's Image1.

    // ---- The two toolbars and the picture menus
    // Toolbar1: every command, its picture commands on the structure's picture.
    void Toolbar1_ButtonClick(const QString& chiave);
    // Toolbar2: "image" and "imagedel" on the layer's own hatch picture, the
    // other keys to the layer commands.
    void Toolbar2_ButtonClick(const QString& chiave);
    // A right click on the structure's picture (struttura) or on the layer's
    // hatch sample: whether the picture menu opens, then acting on that one.
    bool MenuImmagine(bool struttura);

    // ---- Handlers of the card
    void Text1_GotFocus(int indice);
    void Text1_KeyPress(int indice, int16_t& tasto);
    void Text1_LostFocus(int indice);
    void Option11_Click(int indice);
    // ---- Handlers of the windows
    void Option2_Click(int indice);
    void TextF_GotFocus(int indice);
    void TextF_KeyPress(int indice, int16_t& tasto);
    void TextF_LostFocus(int indice);
    // A click on cell (riga, colonna) of VSFlexGrid3; only the value cells of
    // the columns in use open a dialog.
    void VSFlexGrid3_Click(int riga, int colonna);
    // The answer of the dialog of a grid row for window n ("" cancelled):
    // the value stored, shown and the window's transmittance recomputed.
    void CommittaRigaSerramento(int riga, int n, const QString& risposta);
    // "Scegli..." (4 the resistance between the frames, 5 of the closure).
    void Command1_Click(int indice);
    void ImpostaDatiInfisso(int n);
    void RiportaDatiInfisso(int n);

    // ---- Calculations
    void ricalcola_struttura();
    float calcola_spessore_totale();
    double calcola_resistenza_termica();
    void trasmittanza_serramento();
    void ricalcola_struttura_vetrata();
    // Both diagrams (and the section picture) drawn again for the record.
    void DisegnaDiagrammi();

    // ---- Public members of the window
    void ImportaTabella(const QString& percorso) override;

protected:
    void Carica(const QSqlRecord& riga) override;
    void Mostra() override;
    void Salva(bool leggiScheda) override;
    void Azzera() override;
    void ImpostaAperto(bool aperto) override;
    bool ModificheInSospeso() const override;
    void CopiaInAppunti() override;
    void DopoIncolla() override;
    void ComandoImmagine(const QString& chiave) override;
    void SchedaScelta(int pagina) override;
    void Attivata() override;
    void Disattivata() override;
    void Scaricata() override;

private:
    void committa(int indice);
    // The record shown again after a change on the card: the picture on the
    // card stays, and the record goes into the selection.
    void mostraDiNuovo();
    void mostraScheda();
    void mostraSerramenti();
    // The layer rows of the structure of RecADO's current row (none without
    // a key), for the calculations and for the section; their number.
    size_t leggiRighe();
    // The one update that gives every row of Strati its own resistance.
    void aggiornaResistenzeStrati();
    // R of the rows read, the surface resistances added; 0 without rows.
    double resistenzaDaRighe();
    void aggiornaComandiPagina();
    void menuStrato(bool visibile);

    const ListaImmagini& retini_;
    CondizioniProfilo condizioni_;
    LogicaStrati strati_;
    std::vector<StratoCalcolo> calcolo_;
    std::vector<StratoSezione> sezione_;
};

} // namespace caldavia
