/*
 * Builds the card for editing a building structure, opaque or glazed, with its layers, diagrams,
 * pictures and window data, and ties each widget to a logic object that holds the values. Control
 * runs in a loop: a widget's signal calls a click method of LogicaStrutture or LogicaStrati, then
 * Aggiorna, while AggiornaScheda copies the logic's state back into the widgets. Toolbar commands
 * and the public layer operations also call Carica before the logic is touched. The widgets are
 * created once, during construction, and later refreshes only change their contents, visibility
 * and enabled state. Because a refresh must not look like user input, radio buttons, the hatch
 * list and the layer selection are written with their signals blocked.
 */
#include "archives/ui/edilizie_new.h"

#include "archives/StratiStruttura.h"
#include "core/BarraStato.h"
#include "core/Immagini.h"
#include "core/ServiziFinestre.h"
#include "platform/Twips.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/SchedeC1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace caldavia {

namespace {

// The layer toolbar: key, tooltip, picture.
struct PulsanteStrato {
    // The key becomes the action's object name and is also the command string handed to
    // Toolbar2_ButtonClick, so renaming one here must be matched in the logic and in the name
    // tests of this class.
    const char* chiave;
    const char* suggerimento;
    const char* immagine;
};
// The order here is the order on the toolbar. The tooltips are read as UTF-8, the keys and picture
// names as Latin-1, so the latter two must stay plain ASCII.
const PulsanteStrato PulsantiStrato[] = {
    {"first", "Primo strato - Interno", "first"},
    {"prev", "Strato precedente", "prev"},
    {"next", "Strato successivo", "next"},
    {"last", "Ultimo strato - Esterno", "last"},
    {"new", "Nuovo strato", "new"},
    {"delete", "Cancella strato", "delete"},
    {"muro", "Preleva il materiale dello strato dall'archivio", "document-import"},
    {"save", "Memorizza le variazioni effettuate sullo strato", "check"},
    {"cancel", "Annulla le variazioni effettuate sullo strato ", "cancel"},
    {"image", "Carica immagine da file", "image"},
    {"imagedel", "Cancella immagine", "imagedel"},
    {"up", "Sposta strato in alto", "go-up"},
    {"down", "Sposta strato in basso", "go-down"},
};

QLabel* Didascalia(const QString& testo, const QString& nome = {})
{
    auto* l = new QLabel(testo);
    // The object name is set only when given. AggiornaScheda later finds the "Label2(n)" captions
    // by that name, so those must keep theirs.
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

QGroupBox* Riquadro(const QString& titolo, const QString& nome = {})
{
    auto* g = new QGroupBox(titolo);
    if (!nome.isEmpty())
        g->setObjectName(nome);
    return g;
}

// Sets a check box or radio button from the logic's state without reporting it as a change. An
// equal value returns at once, and otherwise the signals of w itself are blocked for the length of
// the call, so its handlers don't run again during a refresh.
template <class W>
void Spunta(W* w, bool valore)
{
    if (w->isChecked() == valore)
        return;
    const QSignalBlocker blocco(w);
    w->setChecked(valore);
}

} // namespace

// The logic object is created here but handed to the base class, which is built first. logica_ is
// then a non-owning pointer to that same object, and the downcast holds because a LogicaStrutture
// was passed in.
edilizie_new::edilizie_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, const ListaImmagini& retini,
                           CondizioniProfilo condizioni, QWidget* genitore)
    : FinestraCatalogoWidget(
          std::make_unique<LogicaStrutture>(std::move(db), contesto.archivio, retini, contesto.avvisi, condizioni),
          contesto, genitore),
      logica_(static_cast<LogicaStrutture*>(&LogicaFrame()))
{
    setObjectName(QStringLiteral("edilizie_new"));
    // The card is built after logica_ is set, since costruisciScheda and its helpers already read
    // captions, models and handlers from the logic.
    ImpostaScheda(costruisciScheda());
    if (QAction* a = Pulsante(QStringLiteral("imagepaste")))
        a->setVisible(false);
    // Toolbar1's commands act on the structure's picture, Toolbar2's on the
    // layer's own hatch picture.
    for (QAction* a : Toolbar1()->actions()) {
        // Actions without an object name carry no command and keep whatever connections they have.
        const QString chiave = a->objectName();
        if (chiave.isEmpty())
            continue;
        // Removes the connections from this action to this window before adding the new one.
        // Without it a click would run both the earlier handler and the one below.
        disconnect(a, &QAction::triggered, this, nullptr);
        // The key is captured by value because the loop variable is gone when the action fires.
        // Carica comes before the command and Aggiorna after it, the same order as for Toolbar2.
        connect(a, &QAction::triggered, this, [this, chiave] {
            Carica();
            Logica().Toolbar1_ButtonClick(chiave);
            Aggiorna();
        });
    }
    LogicaStrutture& l = Logica();
    // The context is copied into the callback, because the constructor's parameter is only a
    // reference and the callback is kept beyond this call.
    l.ScegliImmagine = [contesto] { return ScegliImmagineArchivio(contesto); };
    l.ImmagineDagliAppunti = [] { return ByteArchivio(caldavia::ImmagineDagliAppunti()); };
    // This callback holds the window's own pointer, so it must not outlive the window; the
    // destructor empties it.
    l.Strati().Porte.FuocoGrid1 = [this] { Grid1->setFocus(); };
}

edilizie_new::~edilizie_new()
{
    // The logic object is still alive here, as it was handed to the base class, which is destroyed
    // after this body. Emptying the callbacks keeps the logic from calling into a window whose own
    // part is already gone.
    LogicaStrutture& l = Logica();
    l.ScegliImmagine = {};
    l.ImmagineDagliAppunti = {};
    l.Strati().Porte.FuocoGrid1 = {};
}

QWidget* edilizie_new::costruisciScheda()
{
    auto* scheda = new QWidget;
    scheda->setObjectName(QStringLiteral("Scheda"));
    auto* colonna = new QVBoxLayout(scheda);

    // Binds the key, focus-in and focus-out handlers of the logic to box i of the structure's
    // card. The same set serves the single-line boxes and the multi-line description.
    auto gestori = [this](int i) {
        LogicaStrutture& l = Logica();
        return GestoriDi(l, l.Scheda, i, &LogicaStrutture::Text1_KeyPress, &LogicaStrutture::Text1_GotFocus,
                         &LogicaStrutture::Text1_LostFocus);
    };
    // Makes a numeric box and records it in Text1 under its own number, so the index in the array,
    // the object name and the index in l.Scheda.Text1 agree.
    auto numero = [&](int i) {
        QLineEdit* t = CreaCasella(QStringLiteral("Text1(%1)").arg(i), 10, true, gestori(i));
        t->setMaximumWidth(int(TwipsInPixel(1300)));
        Text1[size_t(i)] = t;
        return t;
    };

    // The family and the description at the left, the kind at the right.
    auto* testata = new QHBoxLayout;
    auto* testi = new QVBoxLayout;
    testi->addWidget(Didascalia(QStringLiteral("Tipologia")));
    Text1[0] = CreaCasella(QStringLiteral("Text1(0)"), 50, false, gestori(0));
    testi->addWidget(Text1[0]);
    testi->addWidget(Didascalia(QStringLiteral("Descrizione")));
    // The description is box 1 for the logic but is a multi-line widget, so it is kept in its own
    // member and Text1[1] is not assigned. Loops over Text1 therefore test for null.
    Descrizione = CreaCasellaMultilinea(QStringLiteral("Text1(1)"), gestori(1));
    testi->addWidget(Descrizione);
    testata->addLayout(testi, 1);

    QGroupBox* tipo = Riquadro(QStringLiteral("Tipo"), QStringLiteral("Frame1"));
    auto* lt = new QVBoxLayout(tipo);
    const std::vector<QRadioButton*> tipi =
        CreaOpzioni(lt, QStringLiteral("Option11"), {QStringLiteral("Opaca"), QStringLiteral("Vetrata")}, [this](int k) {
            Logica().Option11_Click(k);
            Aggiorna();
        });
    // Option11 must have room for as many buttons as there are captions, here two, because the
    // copy does no bounds check. The position in the list is also the k passed to Option11_Click.
    std::copy(tipi.begin(), tipi.end(), Option11.begin());
    lt->addStretch(1);
    testata->addWidget(tipo, 0, Qt::AlignTop);
    colonna->addLayout(testata);

    // The surface resistances and the derived values side by side.
    auto* valori = new QHBoxLayout;
    QGroupBox* superficiali = Riquadro(QStringLiteral("Resistenze superficiali"));
    auto* ls = new QGridLayout(superficiali);
    ls->addWidget(Didascalia(QStringLiteral("Interna [m² K/W]")), 0, 0);
    ls->addWidget(numero(2), 0, 1);
    ls->addWidget(Didascalia(QStringLiteral("Esterna  [m² K/W]")), 1, 0);
    ls->addWidget(numero(3), 1, 1);
    valori->addWidget(superficiali);
    QGroupBox* termofisiche = Riquadro(QStringLiteral("Caratteristiche termofisiche"));
    auto* lc = new QGridLayout(termofisiche);
    struct Posto {
        int casella;
        const char* didascalia;
        int riga, colonna;
    };
    // Each entry places a caption at its row and column and the box one column further right. Box
    // 7, for example, has its caption at row 0, column 2 and the box at row 0, column 3.
    for (const Posto& p : {Posto{4, "Trasm. [W/m² K]", 0, 0}, Posto{7, "Res. term. [m² K/W]", 0, 2},
                           Posto{5, "Spessore totale [m]", 1, 0}, Posto{6, "Massa front. [Kg/m²]", 1, 2}}) {
        QLabel* d = Didascalia(QString::fromUtf8(p.didascalia), QStringLiteral("Label2(%1)").arg(p.casella));
        lc->addWidget(d, p.riga, p.colonna);
        lc->addWidget(numero(p.casella), p.riga, p.colonna + 1);
    }
    // Box 7 can't be edited by typing; its text comes from the logic at each refresh.
    Text1[7]->setReadOnly(true);
    valori->addWidget(termofisiche, 1);
    colonna->addLayout(valori);

    // The pages of an opaque structure and those of a glazed one, in one place.
    Pagine = new QStackedWidget;
    // Builds a tab widget from its pages and a caption string split by "|". The order of the
    // children must match the order of the captions, and the page number sent by cliccata goes to
    // the logic method given as a member pointer.
    auto pagine = [this](const QString& nome, std::initializer_list<QWidget*> figli, const QString& titoli,
                         void (LogicaStrutture::*clic)(int)) {
        auto* schede = new SchedeC1;
        schede->setObjectName(nome);
        for (QWidget* f : figli)
            schede->AggiungiFiglio(f);
        schede->setCaption(titoli);
        connect(schede, &SchedeC1::cliccata, this, [this, clic](int pagina) {
            (Logica().*clic)(pagina);
            Aggiorna();
        });
        return schede;
    };
    QWidget* composizione = paginaComposizione();
    Picture1_3 = diagramma(QStringLiteral("Picture1(3)"));
    Picture1_4 = diagramma(QStringLiteral("Picture1(4)"));
    Picture3 = CreaRiquadroImmagine(QStringLiteral("Picture3"), 4000, 3000);
    vsIndexTab1 = pagine(QStringLiteral("vsIndexTab1"), {composizione, Picture1_3, Picture1_4, Picture3},
                         QStringLiteral("Composizione|Temperature|Glaser|Immagine"), &LogicaStrutture::vsIndexTab1_Click);
    QWidget* finestrati = paginaFinestrati();
    Picture3V = CreaRiquadroImmagine(QStringLiteral("Picture3V"), 4000, 3000);
    vsIndexTab1V = pagine(QStringLiteral("vsIndexTab1V"), {finestrati, Picture3V},
                          QStringLiteral("Componenti edilizi finestrati|Immagine"), &LogicaStrutture::vsIndexTab1V_Click);
    // The pictures fill their pages and are fitted again when these change size.
    for (QLabel* p : {Picture3, Picture3V}) {
        // Lifting the maximum size and ignoring the size hint lets the layout alone decide the
        // size. Otherwise a fitted pixmap would feed its own size back into the layout and the box
        // could not follow the page freely.
        p->setMinimumSize(int(TwipsInPixel(1500)), int(TwipsInPixel(1500)));
        p->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    // Both sets of pages exist all the time; AggiornaScheda picks which one is in front from
    // l.Opaca(), so switching the kind creates and destroys nothing.
    Pagine->addWidget(vsIndexTab1);
    Pagine->addWidget(vsIndexTab1V);
    colonna->addWidget(Pagine, 1);
    return scheda;
}

QWidget* edilizie_new::paginaComposizione()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("Composizione"));
    auto* l = new QVBoxLayout(pagina);

    Toolbar2 = new QToolBar;
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setIconSize(QSize(16, 16));
    for (const PulsanteStrato& p : PulsantiStrato) {
        const QString chiave = QString::fromLatin1(p.chiave);
        QAction* a =
            Toolbar2->addAction(IconaArchivio(QString::fromLatin1(p.immagine)), QString::fromUtf8(p.suggerimento));
        a->setObjectName(chiave);
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        connect(a, &QAction::triggered, this, [this, chiave] {
            Carica();
            Logica().Toolbar2_ButtonClick(chiave);
            Aggiorna();
        });
        // Separators follow these four keys and so divide the buttons into five groups: moving
        // between layers, adding and deleting, editing, picture, and order.
        if (chiave == QLatin1String("last") || chiave == QLatin1String("delete") ||
            chiave == QLatin1String("cancel") || chiave == QLatin1String("imagedel"))
            Toolbar2->addSeparator();
    }
    l->addWidget(Toolbar2);

    // The layer list between "Interno" and "Esterno".
    auto* elenco = new QWidget;
    elenco->setObjectName(QStringLiteral("ListaStrati"));
    auto* le = new QVBoxLayout(elenco);
    Label3[0] = Didascalia(QStringLiteral("Interno"), QStringLiteral("Label3(0)"));
    Label3[1] = Didascalia(QStringLiteral("Esterno"), QStringLiteral("Label3(1)"));
    Grid1 = new QTableView;
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // The logic's record set is itself the table model, so the table shows its rows directly. The
    // model must be set before selectionModel() is connected below, because setModel installs a
    // new selection model.
    Grid1->setModel(&Logica().Strati().RecADOStrati());
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->verticalHeader()->setVisible(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    le->addWidget(Label3[0]);
    le->addWidget(Grid1, 1);
    le->addWidget(Label3[1]);
    RecordSetArchivio& strati = Logica().Strati().RecADOStrati();
    // After a reset the record set may have other columns, so which ones are shown and how wide
    // they are is worked out again.
    connect(&strati, &QAbstractItemModel::modelReset, this, [this] { adattaColonneStrati(); });
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale) {
                RecordSetArchivio& rs = Logica().Strati().RecADOStrati();
                // Model rows count from 0 and record positions from 1, so row 2 is position 3.
                // When the record set already stands on that row nothing is done, which also
                // avoids a needless move and refresh.
                if (!attuale.isValid() || attuale.row() + 1 == rs.AbsolutePosition())
                    return;
                rs.Move(attuale.row() + 1);
                Aggiorna();
            });
    connect(Grid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        const QModelIndex i = Grid1->indexAt(punto);
        Grid1->setFocus();
        // The menu acts on the current layer, so a right click on another row first makes that row
        // current. A click below the last row gives an invalid index and leaves the position as it
        // is.
        if (i.isValid() && i.row() + 1 != Logica().Strati().RecADOStrati().AbsolutePosition()) {
            Logica().Strati().RecADOStrati().Move(i.row() + 1);
            Aggiorna();
        }
        // The popup callback is optional; when it is empty, no menu is requested.
        if (contesto_.archivio.finestre.MostraMenuPopup)
            contesto_.archivio.finestre.MostraMenuPopup(QStringLiteral("mnuStrato"));
    });

    C1Tab2 = new SchedeC1;
    C1Tab2->setObjectName(QStringLiteral("C1Tab2"));
    // The list is page 0 and the layer's card page 1. The numbers passed to C1Tab2_Click and read
    // back from C1Tab2Pagina depend on this order.
    C1Tab2->AggiungiFiglio(elenco);
    C1Tab2->AggiungiFiglio(schedaStrato());
    C1Tab2->setCaption(Logica().Strati().C1Tab2Caption);
    connect(C1Tab2, &SchedeC1::cliccata, this, [this](int p) {
        Logica().Strati().C1Tab2_Click(p);
        Aggiorna();
    });
    l->addWidget(C1Tab2, 1);
    return pagina;
}

QWidget* edilizie_new::schedaStrato()
{
    Frame6 = Riquadro(QStringLiteral("Strato: "), QStringLiteral("Frame6"));
    auto* esterno = new QHBoxLayout(Frame6);
    auto* g = new QGridLayout;
    esterno->addLayout(g, 1);

    LogicaStrati& s = Logica().Strati();
    // As with the structure's boxes, but bound to the layer's own logic and its Scheda, so the two
    // sets of boxes keep separate state although both count from 0.
    auto gestori = [&s](int i) {
        return GestoriDi(s, s.Scheda, i, &LogicaStrati::Text3_KeyPress, &LogicaStrati::Text3_GotFocus,
                         &LogicaStrati::Text3_LostFocus);
    };
    // The flag "destra" does two things: it is passed on when the box is created, and it limits
    // the width. The one box made with false, number 1, keeps the full width of its column.
    auto casella = [&](int i, int lunghezza, bool destra) {
        QLineEdit* t = CreaCasella(QStringLiteral("Text3(%1)").arg(i), lunghezza, destra, gestori(i));
        if (destra)
            t->setMaximumWidth(int(TwipsInPixel(1300)));
        Text3[size_t(i)] = t;
        return t;
    };

    Label4 = Didascalia(s.Label4, QStringLiteral("Label4"));
    QFont grassetto = Label4->font();
    grassetto.setBold(true);
    Label4->setFont(grassetto);
    g->addWidget(Label4, 0, 0, 1, 4);
    g->addWidget(Didascalia(QStringLiteral("Spessore [m]")), 1, 0);
    g->addWidget(casella(0, 10, true), 1, 1);
    g->addWidget(Didascalia(QStringLiteral("Tipologia")), 1, 2);
    g->addWidget(casella(1, 50, false), 1, 3);
    g->addWidget(Didascalia(QStringLiteral("Descrizione")), 2, 0);
    // Box 2 is the multi-line description and lives in its own member, so Text3[2] is not assigned
    // and the refresh loop skips it.
    DescrizioneStrato = CreaCasellaMultilinea(QStringLiteral("Text3(2)"), gestori(2));
    g->addWidget(DescrizioneStrato, 2, 1, 1, 3);

    // The thermal value, by conductivity or by conductance.
    auto* termica = new QVBoxLayout;
    // The two buttons choose what the single box 3 means, conductivity or conductance. Both
    // buttons and the box span rows 3 and 4, so the box sits centred beside the pair.
    const std::vector<QRadioButton*> termiche = CreaOpzioni(
        termica, QStringLiteral("Option1"), {QStringLiteral("Conducibilità [W/m K]"), QStringLiteral("Conduttanza [W/m² K]")},
        [this](int k) {
            Logica().Strati().Option1_Click(k);
            Aggiorna();
        });
    std::copy(termiche.begin(), termiche.end(), Option1.begin());
    g->addLayout(termica, 3, 0, 2, 1);
    g->addWidget(casella(3, 10, true), 3, 1, 2, 1, Qt::AlignVCenter);
    g->addWidget(Didascalia(QStringLiteral("Densità [kg/m³]")), 3, 2);
    g->addWidget(casella(4, 10, true), 3, 3);
    g->addWidget(Didascalia(QStringLiteral("Cap.term. [kJ/kg K]")), 4, 2);
    g->addWidget(casella(5, 10, true), 4, 3);
    g->addWidget(Didascalia(QStringLiteral("Maggior. m [%]")), 5, 0);
    g->addWidget(casella(6, 10, true), 5, 1);
    g->addWidget(Didascalia(QStringLiteral("Coeff.res. al vapore")), 5, 2);
    g->addWidget(casella(7, 10, true), 5, 3);
    // The permeabilities with the symbols δa and δu before their captions.
    auto permeabilita = [&](int i, const char* pedice, int riga, int colonna) {
        auto* d = new QLabel(QStringLiteral("δ<sub>%1</sub> Perm. [kg/ms Pa]").arg(QString::fromLatin1(pedice)));
        d->setObjectName(QStringLiteral("Label5(%1)").arg(i));
        g->addWidget(d, riga, colonna);
        QLineEdit* t = casella(i, 10, true);
        t->setToolTip(QStringLiteral("x 10^12"));
        g->addWidget(t, riga, colonna + 1);
    };
    permeabilita(8, "a", 6, 0);
    permeabilita(9, "u", 6, 2);
    // Rows 0 to 6 hold the fields; the empty row 7 takes the spare height and keeps them together
    // at the top.
    g->setRowStretch(7, 1);

    // The hatch at the right.
    auto* retino = new QVBoxLayout;
    retino->addWidget(Didascalia(QStringLiteral("Retino")));
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(VociCombo1());
    // The signal "activated" is sent for a choice by the user, not for setCurrentIndex, so a
    // refresh doesn't come back through this handler.
    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        Logica().Strati().Combo1_Click(i);
        Aggiorna();
    });
    retino->addWidget(Combo1);
    Picture2 = CreaRiquadroImmagine(QStringLiteral("Picture2"), 1500, 1500);
    retino->addWidget(Picture2);
    Check1 = new QCheckBox(QStringLiteral("Contribuisce alla determinazione della massa frontale"));
    Check1->setObjectName(QStringLiteral("Check1"));
    // The box stays hidden, yet AggiornaScheda still writes the logic's Check1 to it.
    Check1->setVisible(false);
    retino->addWidget(Check1);
    retino->addStretch(1);
    esterno->addLayout(retino);
    return Frame6;
}

QWidget* edilizie_new::paginaFinestrati()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("Finestrati"));
    auto* l = new QVBoxLayout(pagina);
    QGroupBox* serramento = Riquadro(QStringLiteral("Serramento"), QStringLiteral("Frame2"));
    auto* ls = new QHBoxLayout(serramento);

    VSFlexGrid3 = new Griglia;
    VSFlexGrid3->setObjectName(QStringLiteral("VSFlexGrid3"));
    CelleGriglia& c = VSFlexGrid3->Celle();
    // Eleven rows by three columns, with the first row and first column fixed. AggiornaScheda
    // loops over the same 11 and 3 as plain numbers, so the sizes must be changed together, along
    // with the table in the logic.
    c.setRows(11);
    c.setCols(3);
    c.setFixedRows(1);
    c.setFixedCols(1);
    c.setColWidth(0, 2100);
    c.setColWidth(1, 720);
    c.setColWidth(2, 720);
    VSFlexGrid3->setAdattaAlleCelle(true);
    connect(VSFlexGrid3, &Griglia::premuto, this, [this](const EventoMouseGriglia& e) {
        // A negative row or column means the press was not on a cell, and the logic is not called,
        // as it would have no valid cell to work on.
        if (e.riga < 0 || e.colonna < 0)
            return;
        Logica().VSFlexGrid3_Click(e.riga, e.colonna);
        Aggiorna();
    });
    ls->addWidget(VSFlexGrid3, 0, Qt::AlignTop);

    auto* destra = new QVBoxLayout;
    const std::vector<QRadioButton*> numero = CreaOpzioni(
        destra, QStringLiteral("Option2"),
        {QStringLiteral("Singolo"), QStringLiteral("Doppio"), QStringLiteral("Non indicato")}, [this](int k) {
            Logica().Option2_Click(k);
            Aggiorna();
        });
    std::copy(numero.begin(), numero.end(), Option2.begin());
    // Creates one resistance entry: a wrapped caption, a numeric box and a "Scegli..." button. The
    // three numbers are independent: i indexes TextF, while etichetta and pulsante only number the
    // caption and the button. The caption is returned so that the caller can keep it for enabling.
    auto resistenza = [&](int i, const QString& didascalia, int etichetta, int pulsante) {
        QLabel* d = Didascalia(didascalia, QStringLiteral("Label1(%1)").arg(etichetta));
        d->setWordWrap(true);
        destra->addWidget(d);
        LogicaStrutture& l = Logica();
        QLineEdit* t = CreaCasella(QStringLiteral("TextF(%1)").arg(i), 10, true,
                                   GestoriDi(l, l.TextF, i, &LogicaStrutture::TextF_KeyPress,
                                             &LogicaStrutture::TextF_GotFocus, &LogicaStrutture::TextF_LostFocus));
        t->setMaximumWidth(int(TwipsInPixel(1300)));
        TextF[size_t(i)] = t;
        auto* b = new QPushButton(QStringLiteral("Scegli..."));
        b->setObjectName(QStringLiteral("Command1(%1)").arg(pulsante));
        connect(b, &QPushButton::clicked, this, [this, pulsante] {
            Logica().Command1_Click(pulsante);
            Aggiorna();
        });
        // Buttons are numbered from 4, the array from 0: button 4 goes to slot 0 and button 5 to
        // slot 1. The logic still receives the original number.
        Command1[size_t(pulsante - 4)] = b;
        auto* riga = new QHBoxLayout;
        riga->addWidget(t);
        riga->addWidget(b);
        riga->addStretch(1);
        destra->addLayout(riga);
        return d;
    };
    // Only this caption is kept, because only the first entry is enabled and disabled later; the
    // caption of the second is not needed again.
    Label1_0 = resistenza(0, QStringLiteral("Resist. term. fra i telai [m² K/W]"), 0, 4);
    resistenza(1, QStringLiteral("Resistenza termica addizionale della chiusura [m² K/W]"), 8, 5);
    destra->addStretch(1);
    ls->addLayout(destra, 1);
    l->addWidget(serramento);
    l->addStretch(1);
    return pagina;
}

QLabel* edilizie_new::diagramma(const QString& nome)
{
    // A diagram is drawn at the size of its box, which keeps its own size.
    auto* l = new QLabel;
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setMinimumSize(int(TwipsInPixel(3000)), int(TwipsInPixel(1500)));
    // With the size hint ignored, the pixmap can't push the label larger. Since each resize asks
    // the logic for a diagram of the new size, a label that grew with its picture could keep
    // triggering itself.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    l->setStyleSheet(QStringLiteral("background: white"));
    // The event filter is how this window learns of the resize and of the right click on a plain
    // label.
    l->installEventFilter(this);
    return l;
}

// Starts by hiding every column, then shows those listed in ColonneGrid1 that the record set
// really has. Columns that aren't listed, such as any added to the record set later, thus stay
// hidden by default.
void edilizie_new::adattaColonneStrati()
{
    const RecordSetArchivio& rs = Logica().Strati().RecADOStrati();
    const QStringList colonne = rs.Colonne();
    for (int i = 0; i < colonne.size(); ++i) {
        Grid1->setColumnHidden(i, true);
        Grid1->setColumnWidth(i, int(TwipsInPixel(LarghezzaColonnaStratiNascosta)));
    }
    for (const ColonnaStrati& c : ColonneGrid1()) {
        const int i = rs.IndiceColonna(c.colonna);
        // A listed column may be absent from the record set; it is skipped, so no invalid index
        // reaches the table.
        if (i < 0)
            continue;
        Grid1->setColumnHidden(i, false);
        // Never narrower than its caption.
        const int testo = Grid1->horizontalHeader()->fontMetrics().horizontalAdvance(c.intestazione) + 16;
        Grid1->setColumnWidth(i, std::max(int(TwipsInPixel(c.larghezza)), testo));
    }
}

// Puts the diagrams drawn by the logic into their labels. A null image empties the label.
// Otherwise the pixmap is replaced when its cache key differs from the image's; a mismatch on an
// unchanged image costs only another conversion.
void edilizie_new::mostraDiagrammi()
{
    const LogicaStrutture& l = Logica();
    for (auto [box, immagine] : {std::pair{Picture1_3, &l.Picture1_3}, std::pair{Picture1_4, &l.Picture1_4}}) {
        if (immagine->isNull())
            box->clear();
        else if (box->pixmap().cacheKey() != qint64(immagine->cacheKey()))
            box->setPixmap(QPixmap::fromImage(*immagine));
    }
}

void edilizie_new::AggiornaScheda()
{
    LogicaStrutture& l = Logica();
    LogicaStrati& s = l.Strati();

    // The structure's card.
    for (int i = 0; i <= 7; ++i)
        if (Text1[size_t(i)])
            ScriviCasella(Text1[size_t(i)], l.Scheda.Text1[size_t(i)]);
    // Box 1 has no entry in Text1 and is written here to the multi-line widget.
    ScriviCasella(Descrizione, l.Scheda.Text1[1]);
    // Boxes 5 and 6, total thickness and frontal mass, are enabled or disabled by the logic, and
    // their captions follow. The captions are looked up by object name because no member keeps
    // them.
    for (int i : {5, 6}) {
        Text1[size_t(i)]->setEnabled(l.Text1Abilitato(i));
        if (auto* d = findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(i)))
            d->setEnabled(l.Text1Abilitato(i));
    }
    for (int k = 0; k < 2; ++k)
        Spunta(Option11[size_t(k)], l.Option11 == k);
    // Brings the pages for the kind of structure to the front. Below, the current tab is set for
    // both sets, the hidden one included, so each is already right when the kind changes.
    Pagine->setCurrentWidget(l.Opaca() ? static_cast<QWidget*>(vsIndexTab1) : vsIndexTab1V);
    if (vsIndexTab1->CurrTab() != l.vsIndexTab1)
        vsIndexTab1->setCurrTab(l.vsIndexTab1);
    if (vsIndexTab1V->CurrTab() != l.vsIndexTab1V)
        vsIndexTab1V->setCurrTab(l.vsIndexTab1V);
    AbilitaPulsantiImmagine(l.PulsantiImmagineAbilitati);

    // The layers.
    const RecordSetArchivio& rs = s.RecADOStrati();
    if (C1Tab2->Caption() != s.C1Tab2Caption)
        C1Tab2->setCaption(s.C1Tab2Caption);
    if (C1Tab2->CurrTab() != s.C1Tab2Pagina)
        C1Tab2->setCurrTab(s.C1Tab2Pagina);
    {
        // Without the blocker, setting the current row would fire currentRowChanged, whose handler
        // can move the record set and call Aggiorna in the middle of this refresh.
        const QSignalBlocker blocco(Grid1->selectionModel());
        const int posizione = rs.AbsolutePosition();
        // Position 3 of 4 selects row 2. A position of 0 or beyond the last record, as in an empty
        // list, has no row and clears the selection instead.
        if (posizione >= 1 && posizione <= rs.RecordCount()) {
            // Looks for the first listed column that exists, since scrollTo does nothing for an
            // index in a hidden column.
            int colonna = 0;
            for (const ColonnaStrati& c : ColonneGrid1())
                if (rs.IndiceColonna(c.colonna) >= 0) {
                    colonna = rs.IndiceColonna(c.colonna);
                    break;
                }
            const QModelIndex i = rs.index(posizione - 1, colonna);
            Grid1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
            Grid1->scrollTo(i);
        } else {
            Grid1->selectionModel()->clearSelection();
        }
    }
    Frame6->setTitle(s.Frame6Caption);
    Frame6->setVisible(s.Frame6Visibile);
    Label4->setText(s.Label4);
    for (int i = 0; i <= 9; ++i)
        if (Text3[size_t(i)])
            ScriviCasella(Text3[size_t(i)], s.Scheda.Text1[size_t(i)]);
    ScriviCasella(DescrizioneStrato, s.Scheda.Text1[2]);
    for (int k = 0; k < 2; ++k)
        Spunta(Option1[size_t(k)], s.Option1 == k);
    if (Combo1->currentIndex() != s.Combo1) {
        // The index is written only when it differs, and with signals blocked, so the refresh
        // isn't taken for a choice of hatch.
        const QSignalBlocker blocco(Combo1);
        Combo1->setCurrentIndex(s.Combo1);
    }
    Spunta(Check1, s.Check1);
    MostraImmagineInCasella(Picture2, s.Image2);
    // Only the two picture buttons depend on this flag. The actions are direct children of the
    // toolbar, which created them, so the search needn't go deeper.
    for (const char* chiave : {"image", "imagedel"})
        if (QAction* a = Toolbar2->findChild<QAction*>(QString::fromLatin1(chiave), Qt::FindDirectChildrenOnly))
            a->setEnabled(s.PulsantiImmagineAbilitati);

    // The diagrams and the picture.
    mostraDiagrammi();
    // The structure has a single picture, shown on the page for its kind. The other label is
    // cleared so that it doesn't keep the picture of a structure shown before.
    MostraImmagineInCasella(l.Opaca() ? Picture3 : Picture3V, l.Image1);
    (l.Opaca() ? Picture3V : Picture3)->clear();

    // The windows.
    CelleGriglia& c = VSFlexGrid3->Celle();
    for (int r = 0; r < 11; ++r)
        for (int k = 0; k < 3; ++k)
            if (c.TextMatrix(r, k) != l.VSFlexGrid3[size_t(r)][size_t(k)])
                c.setTextMatrix(r, k, l.VSFlexGrid3[size_t(r)][size_t(k)]);
    // The captions' column never narrower than its longest caption.
    int didascalie = 0;
    for (int r = 0; r < 11; ++r)
        didascalie = std::max(didascalie, VSFlexGrid3->fontMetrics().horizontalAdvance(c.TextMatrix(r, 0)) + 12);
    // Text is measured in pixels but column widths are in twips, hence the conversion. The width
    // is the larger of 2100 and the longest caption plus 12 pixels, so it can also shrink back
    // when the captions get shorter.
    const int prima = std::max(2100, int(PixelInTwips(didascalie)));
    if (c.ColWidth(0) != prima)
        c.setColWidth(0, prima);
    // Row 0 is the fixed heading, so only a row from 1 up is made current; for lower values the
    // grid keeps its row.
    if (l.VSFlexGrid3Riga >= 1 && c.Row() != l.VSFlexGrid3Riga)
        c.setRow(l.VSFlexGrid3Riga);
    for (int k = 0; k < 3; ++k)
        Spunta(Option2[size_t(k)], l.Option2 == k);
    for (int i = 0; i < 2; ++i)
        ScriviCasella(TextF[size_t(i)], l.TextF.Text1[size_t(i)]);
    // The caption, box and button of the first resistance are enabled as a unit; the second
    // resistance isn't affected by this flag.
    for (QWidget* w : {static_cast<QWidget*>(Label1_0), static_cast<QWidget*>(TextF[0]),
                       static_cast<QWidget*>(Command1[0])})
        w->setEnabled(l.InterspazioAbilitato);
}

// Handles resizing and right clicks for the diagrams and pictures. Returning true ends the event
// here; whatever isn't consumed goes on to the base class, including the resize events, which are
// acted on but still passed along.
bool edilizie_new::eventFilter(QObject* oggetto, QEvent* evento)
{
    const bool diagramma = oggetto == Picture1_3 || oggetto == Picture1_4;
    if (diagramma && evento->type() == QEvent::Resize) {
        auto* box = static_cast<QLabel*>(oggetto);
        // The logic numbers the diagrams 3 and 4 and redraws for the label's new inner size. Only
        // the diagrams are shown again, without a full refresh of the card.
        Logica().Picture1_Resize(box == Picture1_3 ? 3 : 4, box->contentsRect().size());
        mostraDiagrammi();
    } else if (evento->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
        if (diagramma) {
            if (contesto_.archivio.finestre.MostraMenuPopup)
                contesto_.archivio.finestre.MostraMenuPopup(QStringLiteral("mnuEditCopia"));
            // The release is consumed even when no popup callback is set.
            return true;
        }
        // MenuImmagine receives true for the structure's picture and false for the layer's hatch.
        // If it returns false the event stops here; if true, the base class handles the click.
        if ((oggetto == Picture3 || oggetto == Picture3V || oggetto == Picture2) &&
            !Logica().MenuImmagine(oggetto != Picture2))
            return true;
    } else if ((oggetto == Picture3 || oggetto == Picture3V) && evento->type() == QEvent::Resize) {
        const LogicaStrutture& l = Logica();
        // Refits only the label in use: Picture3 when the structure is opaque, Picture3V when it
        // is glazed. The other was cleared on purpose and must stay empty.
        if ((oggetto == Picture3) == l.Opaca())
            MostraImmagineInCasella(static_cast<QLabel*>(oggetto), l.Image1);
    }
    return FinestraCatalogoWidget::eventFilter(oggetto, evento);
}

void edilizie_new::Funzioni2(const QString& chiave)
{
    // Carica precedes the layer command and Aggiorna follows it, as for the toolbar buttons; the
    // two methods below keep the same order, so a command behaves alike wherever it is started.
    Carica();
    Logica().Strati().Funzioni2(chiave);
    Aggiorna();
}

void edilizie_new::IncollaMateriale()
{
    Carica();
    Logica().Strati().IncollaMateriale();
    Aggiorna();
}

void edilizie_new::InserisciMaterialeArchivio()
{
    Carica();
    Logica().Strati().InserisciMaterialeArchivio();
    Aggiorna();
}

bool edilizie_new::StrutturaModificata() const { return logica_->RecordCambiato; }

// Writes the logic's own flag, with no separate copy in the window, and doesn't refresh the card.
void edilizie_new::ImpostaStrutturaModificata(bool valore) { logica_->RecordCambiato = valore; }

// Gives the picture behind a control name, read from the logic and not from the labels, so it
// isn't the version fitted to the window. An unknown name yields a null QImage, which callers must
// expect.
QImage edilizie_new::Immagine(const QString& controllo) const
{
    const LogicaStrutture& l = *logica_;
    if (controllo == QLatin1String("Picture1(3)"))
        return l.Picture1_3;
    if (controllo == QLatin1String("Picture1(4)"))
        return l.Picture1_4;
    // Both names lead to the same picture, since the structure has just one for its opaque and
    // glazed pages. It is stored in archive form and converted here, unlike the diagrams and the
    // hatch, which are returned directly.
    if (controllo == QLatin1String("Image1") || controllo == QLatin1String("Image1V"))
        return ImmagineArchivio(l.Image1);
    if (controllo == QLatin1String("Image2"))
        return l.Strati().Image2;
    return {};
}

} // namespace caldavia
