#pragma once
// The building structures' archive window edilizie_new: the archive frame
// with the card of a structure on its page "Scheda": the kind, family and
// description, the surface resistances and the derived values, and below
// them the pages of an opaque structure (the layers with their toolbar, list
// and card, the temperature and Glaser diagrams, the picture) or of a glazed
// one (the window elements and the picture). The logic is
// archives/ArchivioStrutture.h with its layers (archives/StratiStruttura.h);
// this widget lays the card out, forwards its events and shows the card's
// state.
#include "archives/ArchivioStrutture.h"
#include "archives/ui/FinestraCatalogoWidget.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolBar;

namespace caldavia {

class Griglia;
class SchedeC1;

class edilizie_new : public FinestraCatalogoWidget {
    Q_OBJECT
public:
    // retini: the program's hatch list; condizioni: the diagrams' design
    // conditions (the settings' winter values).
    edilizie_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, const ListaImmagini& retini,
                 CondizioniProfilo condizioni, QWidget* genitore = nullptr);
    ~edilizie_new() override;

    LogicaStrutture& Logica() { return *logica_; }

    // ---- The contract
    void Funzioni2(const QString& chiave) override;
    void IncollaMateriale() override;
    void InserisciMaterialeArchivio() override;
    bool StrutturaModificata() const override;
    void ImpostaStrutturaModificata(bool valore) override;
    QImage Immagine(const QString& controllo) const override;

    // ---- The card
    // Text1(1) is the description of several lines; the others are lines.
    std::array<QLineEdit*, 8> Text1{};
    QPlainTextEdit* Descrizione = nullptr;
    std::array<QRadioButton*, 2> Option11{};
    QStackedWidget* Pagine = nullptr; // vsIndexTab1 or vsIndexTab1V
    SchedeC1* vsIndexTab1 = nullptr;
    SchedeC1* vsIndexTab1V = nullptr;

    // ---- "Composizione": the layers
    QToolBar* Toolbar2 = nullptr;
    SchedeC1* C1Tab2 = nullptr;
    std::array<QLabel*, 2> Label3{};
    QTableView* Grid1 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label4 = nullptr;
    // Text3(2) is the layer's description of several lines.
    std::array<QLineEdit*, 10> Text3{};
    QPlainTextEdit* DescrizioneStrato = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QComboBox* Combo1 = nullptr;
    QLabel* Picture2 = nullptr;
    QCheckBox* Check1 = nullptr;

    // ---- The diagrams and the pictures
    QLabel* Picture1_3 = nullptr; // "Temperature"
    QLabel* Picture1_4 = nullptr; // "Glaser"
    QLabel* Picture3 = nullptr;
    QLabel* Picture3V = nullptr;

    // ---- "Componenti edilizi finestrati"
    Griglia* VSFlexGrid3 = nullptr;
    std::array<QRadioButton*, 3> Option2{};
    std::array<QLineEdit*, 2> TextF{};
    QLabel* Label1_0 = nullptr; // the caption of TextF(0)
    std::array<QPushButton*, 2> Command1{}; // Command1(4), Command1(5)

protected:
    void AggiornaScheda() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* costruisciScheda();
    QWidget* paginaComposizione();
    QWidget* paginaFinestrati();
    QWidget* schedaStrato();
    QLabel* diagramma(const QString& nome);
    void mostraDiagrammi();
    void adattaColonneStrati();

    LogicaStrutture* logica_; // owned by the frame
};

} // namespace caldavia
