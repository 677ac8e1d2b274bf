/*
 * Builds the options dialog in code and ties each control to the logic object opzioni_, which
 * holds the values being edited. The constructor depends on its order: the page builders create
 * the widgets, the lists are filled, MostraControlli copies the logic's values into the widgets,
 * and only then does collega connect the signals. From there, edits flow from widget to logic as
 * they are made, while buttons and grid clicks call the logic and then redraw the part it changed.
 * OK closes the dialog only when the logic accepts. MostraOpzioni runs the dialog modally and
 * returns the answer the logic has recorded.
 */
#include "app/ui/frmOptions.h"

#include "core/Immagini.h"
#include "core/InputNumerico.h"
#include "core/StatoApplicazione.h"
#include "platform/Colori.h"
#include "platform/Twips.h"
#include "platform/ui/CampiTesto.h"
#include "platform/ui/CentraForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <numeric>
#include <vector>

namespace caldavia {

namespace {

// Rounds to the nearest pixel; a plain cast would cut the fraction off and make widths slightly
// too small.
int px(double twips) { return int(std::lround(TwipsInPixel(twips))); }

// The less-or-equal (or greater-or-equal) sign beside the S/V rows, 12 x 10.
QPixmap segnoConfronto(bool minoreUguale)
{
    QPixmap p(12, 10);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.2));
    // The tip is the x where the two slanted strokes meet. For less-or-equal they run from x = 10
    // to x = 2, giving "<"; otherwise the ends are swapped, giving ">". The bar at y = 9 is the
    // same for both.
    const qreal punta = minoreUguale ? 2 : 10;
    const qreal coda = minoreUguale ? 10 : 2;
    g.drawLine(QPointF(coda, 0.5), QPointF(punta, 3.5));
    g.drawLine(QPointF(punta, 3.5), QPointF(coda, 6.5));
    g.drawLine(QPointF(2, 9), QPointF(10, 9));
    return p;
}

// A grid with a fixed first row and first column, as large as its cells;
// its cells are edited through the input box, not in place.
QTableWidget* nuovaGriglia(int righe, const std::vector<int>& larghezzeTwips, QWidget* padre)
{
    // The widths fix the number of columns: {600, 900} makes a grid of two columns, the first
    // being the fixed one.
    const int colonne = int(larghezzeTwips.size());
    auto* g = new QTableWidget(righe, colonne, padre);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int altezza = g->fontMetrics().height() + 8;
    int larghezza = 0;
    for (int c = 0; c < colonne; ++c) {
        g->setColumnWidth(c, px(larghezzeTwips[size_t(c)]));
        // Adds the width the header really gave the column, which can differ from the one asked
        // for because a header has a minimum section size.
        larghezza += g->columnWidth(c);
    }
    for (int r = 0; r < righe; ++r) {
        g->setRowHeight(r, altezza);
        for (int c = 0; c < colonne; ++c) {
            // Every cell gets its item here, row 0 and column 0 included. MostraGrid1 and
            // MostraGriglia call item(r, c)->setText without a null test, so no cell may be left
            // without one.
            auto* cella = new QTableWidgetItem;
            if (r == 0 || c == 0) {
                // Fixed cells cannot be selected but stay enabled, so a click on them still emits
                // cellClicked and reaches the logic with row or column 0.
                cella->setFlags(Qt::ItemIsEnabled);
                cella->setBackground(g->palette().button());
                cella->setTextAlignment(Qt::AlignCenter);
            } else {
                cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            g->setItem(r, c, cella);
        }
    }
    // With both scroll bars off, the grid must be exactly as large as its cells plus the frame on
    // two sides, or the last row or column would be cut.
    g->setFixedSize(larghezza + 2 * g->frameWidth(), righe * altezza + 2 * g->frameWidth());
    return g;
}

QLineEdit* campoNumerico(QWidget* padre)
{
    auto* t = new QLineEdit(padre);
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(px(900));
    return t;
}

// Radio buttons of one choice, none checked when the index is -1.
void selezionaOpzione(const std::array<QRadioButton*, 3>& pulsanti, int indice)
{
    // An exclusive group does not let its checked button be unchecked, so index -1 could not clear
    // the choice. Exclusivity is lifted while the three states are set and then restored.
    // setChecked does not emit clicked, so the handlers connected in collega do not run from here.
    QButtonGroup* gruppo = pulsanti[0]->group();
    if (gruppo)
        gruppo->setExclusive(false);
    for (int k = 0; k < 3; ++k)
        pulsanti[size_t(k)]->setChecked(k == indice);
    if (gruppo)
        gruppo->setExclusive(true);
}

// Does nothing for a null field, since Text1 has slots without a widget: the pages fill 0 to 7, 12
// to 15 and 20. Equal text is skipped too, because setText would move the cursor and drop the undo
// history.
void mostraTesto(QLineEdit* campo, const QString& testo)
{
    if (campo && campo->text() != testo)
        campo->setText(testo);
}

} // namespace

frmOptions::frmOptions(QWidget* genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Stato().TitoloApplicazione + QStringLiteral(" - Opzioni"));

    // The pages must come first: their builders create the widgets that everything below uses. The
    // tab positions follow this order, so the hidden pages 1 and 6 are "Periodi" and "Limiti di
    // Legge"; inserting a page before them shifts those numbers.
    vsIndexTab1 = new QTabWidget(this);
    vsIndexTab1->addTab(paginaDatiGenerali(), QStringLiteral("Dati generali"));
    vsIndexTab1->addTab(paginaPeriodi(), QStringLiteral("Periodi"));
    vsIndexTab1->addTab(paginaCondizioni(), QStringLiteral("Condizioni al contorno"));
    vsIndexTab1->addTab(paginaArchivi(), QStringLiteral("Archivi"));
    vsIndexTab1->addTab(paginaStampa(), QStringLiteral("Stampa"));
    vsIndexTab1->addTab(paginaDisegno(), QStringLiteral("Disegno"));
    vsIndexTab1->addTab(paginaLimiti(), QStringLiteral("Limiti di Legge"));
    // The two hidden pages keep their controls (enabled, for load and OK)
    // but cannot be reached: a hidden tab alone still answers Ctrl+Tab,
    // Ctrl+PgDown and the wheel, which pass over a tab the bar disables.
    for (int pagina : {1, 6}) {
        vsIndexTab1->setTabVisible(pagina, false);
        vsIndexTab1->tabBar()->setTabEnabled(pagina, false);
    }
    Grid1->setVisible(false);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    Command5 = new QPushButton(QStringLiteral("Ripristina"), this);
    cmdCancel = new QPushButton(QStringLiteral("Annulla"), this);
    cmdOK->setDefault(true);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(Command5);
    pulsanti->addWidget(cmdCancel);
    auto* l = new QVBoxLayout(this);
    l->addWidget(vsIndexTab1);
    l->addLayout(pulsanti);
    // Ties the dialog's size to the layout's size hint, so the user cannot resize it and it
    // follows its contents.
    l->setSizeConstraint(QLayout::SetFixedSize);

    // Key filters and the selection on focus.
    for (int i : {2, 3, 4, 5})
        FiltraTasti(Text1[size_t(i)], FiltraTastoConSegno);
    // These four are the relative humidities of paginaCondizioni. Indexes 2 to 5 above are its
    // temperatures, which can be below zero and so take the filter with the sign.
    for (int i : {0, 1, 6, 7})
        FiltraTasti(Text1[size_t(i)], FiltraTastoDecimale);
    FiltraTasti(CSText1[3], FiltraTastoDecimale);
    FiltraTasti(CSLong1, FiltraTastoDecimale);
    for (QLineEdit* t : Text1)
        SelezionaTuttoAlFuoco(t);
    for (QLineEdit* t : CSText1)
        SelezionaTuttoAlFuoco(t);
    SelezionaTuttoAlFuoco(CSLong1);

    // Load: the logic has filled its controls; the widgets show them.
    Combo4->addItems(UnitaDispersioni());
    // The lists are filled before the values are shown, because setCurrentIndex needs the entries
    // to exist. They are also filled before collega: the first entry added to an empty combo
    // becomes current, and with the signals connected that would overwrite the logic's value with
    // 0.
    Combo3->addItems(UnitaFabbisogno());
    Combo1->addItems(OrdiniProfessionali());
    cboDSNList->addItems(opzioni_.ElencoDSN);
    Combo2->addItems(TipiRetino());
    MostraControlli();
    // MostraControlli writes only the first three CSText1 fields, so the fourth is filled here,
    // once.
    mostraTesto(CSText1[3], opzioni_.CSText1[3]);
    // Connected after the first fill, so that showing the loaded values does not write them back
    // to the logic.
    collega();
    // The size has to be final before CentraForm works out the position.
    adjustSize();
    CentraForm(this);
}

// Like the other page builders, it returns a widget without a parent; addTab hands it to the tab
// widget, which then owns the page and its controls.
QWidget* frmOptions::paginaDatiGenerali()
{
    auto* pagina = new QWidget;
    auto* progettista = new QGroupBox(QStringLiteral("Progettista"), pagina);
    // Made in the order they stand, which Tab follows.
    CSText1[0] = new QLineEdit(pagina);
    Combo1 = new QComboBox(pagina);
    Combo1->setEditable(true);
    CSText1[1] = new QLineEdit(pagina);
    CSText1[2] = new QLineEdit(pagina);
    auto* f = new QFormLayout(progettista);
    f->addRow(QStringLiteral("Nome"), CSText1[0]);
    f->addRow(QStringLiteral("Ordine professionale"), Combo1);
    f->addRow(QStringLiteral("Provincia di iscrizione"), CSText1[1]);
    f->addRow(QStringLiteral("Numero iscrizione"), CSText1[2]);
    CSText1[0]->setMinimumWidth(px(5000));

    // The energy unit and the conversion factor stay hidden: Combo4 takes
    // the place of Combo3, and Label1(14) serves it.
    Label1_14 =
        new QLabel(QStringLiteral("Unità di misura per la rappresentazione delle dispersioni termiche"), pagina);
    Combo3 = new QComboBox(pagina);
    Combo4 = new QComboBox(pagina);
    Label1_13 = new QLabel(QStringLiteral("Fattore di conversione tra energia elettrica ed energia primaria (valore di "
                                          "riferimento definito con provvedimento dell'AEEG)"),
                           pagina);
    Label1_13->setWordWrap(true);
    CSText1[3] = new QLineEdit(pagina);
    CSText1[3]->setAlignment(Qt::AlignRight);
    // An explicit hide holds when the page itself is shown, and the layout leaves no room for
    // these widgets. They must still exist, because MostraControlli and collega use Combo3 and
    // CSText1[3] without a null test.
    Combo3->setVisible(false);
    Label1_13->setVisible(false);
    CSText1[3]->setVisible(false);
    auto* unita = new QHBoxLayout;
    unita->addWidget(Label1_14);
    unita->addWidget(Combo4);
    unita->addStretch();

    auto* l = new QVBoxLayout(pagina);
    l->addWidget(progettista);
    l->addLayout(unita);
    l->addWidget(Combo3);
    l->addWidget(Label1_13);
    l->addWidget(CSText1[3]);
    l->addStretch();
    return pagina;
}

QWidget* frmOptions::paginaPeriodi()
{
    auto* pagina = new QWidget;
    // Six rows of three editable cells, plus the fixed row and column. The headings are not set
    // here: MostraGrid1 takes them from the logic with the rest.
    Grid1 = nuovaGriglia(7, {800, 1200, 1200, 1200}, pagina);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(Grid1);
    l->addStretch();
    return pagina;
}

QWidget* frmOptions::paginaCondizioni()
{
    auto* pagina = new QWidget;
    auto* titolo = new QLabel(QStringLiteral("Condizioni al contorno per la verifica termoigrometrica"), pagina);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    // Builds one season's box. campi gives the Text1 indexes in the order of the four labels, and
    // they are not in sequence: in summer the inside temperature is Text1[5] and the outside one
    // Text1[4].
    const auto frame = [&](const QString& caption, std::array<int, 4> campi) {
        auto* g = new QGroupBox(caption, pagina);
        auto* f = new QFormLayout(g);
        const char* const etichette[4] = {"Temperatura interna [°C]", "Temperatura esterna [°C]",
                                          "Umidità relativa interna [%]", "Umidità relativa esterna [%]"};
        for (int k = 0; k < 4; ++k) {
            // A reference to the slot, so that the assignment below stores the new field in Text1
            // itself and not in a local copy.
            QLineEdit*& t = Text1[size_t(campi[size_t(k)])];
            t = campoNumerico(g);
            f->addRow(QString::fromUtf8(etichette[k]), t);
        }
        return g;
    };
    auto* frames = new QHBoxLayout;
    frames->addWidget(frame(QStringLiteral("Condizioni invernali"), {2, 3, 0, 1}));
    frames->addWidget(frame(QStringLiteral("Condizioni estive"), {5, 4, 6, 7}));
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(titolo);
    l->addLayout(frames);
    l->addStretch();
    return pagina;
}

QWidget* frmOptions::paginaArchivi()
{
    auto* pagina = new QWidget;
    auto* gruppo = new QButtonGroup(pagina);
    const char* const origini[3] = {"Access", "ODBC", "SQL-Server"};
    for (int k = 0; k < 3; ++k) {
        Option1[size_t(k)] = new QRadioButton(QString::fromLatin1(origini[k]), pagina);
        gruppo->addButton(Option1[size_t(k)], k);
    }
    // Only "Access" can be picked by hand. A loaded value of 1 or 2 is still shown as checked, and
    // Option1_Click still enables the fields that go with it.
    Option1[1]->setEnabled(false);
    Option1[2]->setEnabled(false);
    // The index here is the one Option1_Click uses, not the order on screen. The two "Database"
    // labels differ: 5 belongs to the Access path and 4 to the SQL-Server group.
    const char* const etichette[6] = {"Password", "Utente SQL-Server", "DNS", "Server", "Database", "Database"};
    for (int k = 0; k < 6; ++k)
        Label1_Archivi[size_t(k)] = new QLabel(QString::fromLatin1(etichette[k]), pagina);
    for (int i : {12, 13, 14, 15, 20})
        Text1[size_t(i)] = new QLineEdit(pagina);
    Text1[12]->setEchoMode(QLineEdit::Password);
    // The property takes a character code, and 42 is the asterisk.
    Text1[12]->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Text1[20]->setMinimumWidth(px(6000));
    Command6 = new QPushButton(QStringLiteral("Sfoglia..."), pagina);
    cboDSNList = new QComboBox(pagina);
    cboDSNList->setEditable(true);

    auto* g = new QGridLayout(pagina);
    // r moves on only with the last widget of each row, hence the r++ on some calls and the plain
    // r on others. The first source takes rows 0 and 1, the second 2 and 3, the third 4 to 8; r
    // ends at 9, the empty row that takes the stretch.
    int r = 0;
    g->addWidget(Option1[0], r++, 0, 1, 3);
    g->addWidget(Label1_Archivi[5], r, 0);
    g->addWidget(Text1[20], r, 1);
    g->addWidget(Command6, r++, 2);
    g->addWidget(Option1[1], r++, 0, 1, 3);
    g->addWidget(Label1_Archivi[2], r, 0);
    g->addWidget(cboDSNList, r++, 1);
    g->addWidget(Option1[2], r++, 0, 1, 3);
    // Pairs of label index and Text1 index, in screen order: server, database, user, password.
    const std::pair<int, int> sql[4] = {{3, 14}, {4, 15}, {1, 13}, {0, 12}};
    for (const auto& [etichetta, campo] : sql) {
        g->addWidget(Label1_Archivi[size_t(etichetta)], r, 0);
        g->addWidget(Text1[size_t(campo)], r++, 1);
    }
    g->setColumnMinimumWidth(0, px(1700));
    g->setRowStretch(r, 1);
    return pagina;
}

QWidget* frmOptions::paginaStampa()
{
    auto* pagina = new QWidget;
    // Made in the order they stand, which Tab follows.
    Check3D3 = new QCheckBox(QStringLiteral("Stampa Progettista e Società su ogni pagina"), pagina);
    Check3D4 = new QCheckBox(QStringLiteral("Stampa numeri pagina a partire da pagina"), pagina);
    CSLong1 = campoNumerico(pagina);
    // Limits the length only, not the value.
    CSLong1->setMaxLength(10);
    Check3D5 = new QCheckBox(QStringLiteral("Stampa a colori"), pagina);
    Check3D6 = new QCheckBox(QStringLiteral("Stampa la data nelle relazioni:"), pagina);
    DTPicker1 = new QDateEdit(pagina);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* carattere = new QGroupBox(QStringLiteral("Carattere predefinito"), pagina);
    Label4 = new QLabel(carattere);
    Label4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label4->setMinimumWidth(px(3000));
    Command4 = new QPushButton(QStringLiteral("Scegli..."), carattere);
    auto* c = new QHBoxLayout(carattere);
    c->addWidget(Label4, 1);
    c->addWidget(Command4);

    auto* numeri = new QHBoxLayout;
    numeri->addWidget(Check3D4);
    numeri->addWidget(CSLong1);
    numeri->addStretch();
    auto* data = new QHBoxLayout;
    data->addWidget(Check3D6);
    data->addWidget(DTPicker1);
    data->addStretch();
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(Check3D3);
    l->addLayout(numeri);
    l->addWidget(Check3D5);
    l->addLayout(data);
    l->addWidget(carattere);
    l->addStretch();
    return pagina;
}

QWidget* frmOptions::paginaDisegno()
{
    auto* pagina = new QWidget;
    auto* colori = new QGroupBox(QStringLiteral("Colori"), pagina);
    auto* gc = new QGridLayout(colori);
    const char* const nomi[4] = {"Sfondo", "Linee", "Griglia", "Assi"};
    for (int i = 0; i < 4; ++i) {
        Label7[size_t(i)] = new QLabel(colori);
        // Without this the label would not paint its Window colour, which is how MostraColore
        // shows the sample.
        Label7[size_t(i)]->setAutoFillBackground(true);
        Label7[size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Label7[size_t(i)]->setFixedSize(px(900), px(300));
        Command2[size_t(i)] = new QPushButton(QStringLiteral("Scegli..."), colori);
        gc->addWidget(new QLabel(QString::fromLatin1(nomi[i]), colori), i, 0);
        gc->addWidget(Label7[size_t(i)], i, 1);
        gc->addWidget(Command2[size_t(i)], i, 2);
    }

    auto* carattere = new QGroupBox(QStringLiteral("Carattere predefinito"), pagina);
    Label3 = new QLabel(carattere);
    Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label3->setMinimumWidth(px(2500));
    Command3 = new QPushButton(QStringLiteral("Scegli..."), carattere);
    auto* c = new QHBoxLayout(carattere);
    c->addWidget(Label3, 1);
    c->addWidget(Command3);

    auto* retini = new QGroupBox(QStringLiteral("Grafica retini"), pagina);
    Combo2 = new QComboBox(retini);
    Command1 = new QPushButton(QStringLiteral("Scegli immagine..."), retini);
    auto* Picture2 = new QFrame(retini);
    Picture2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture2->setFixedSize(px(1500), px(1500));
    // Image2 is in no layout: MostraRetino sets its geometry by hand inside Picture2, and the
    // scaled contents make the picture fill that rectangle.
    Image2 = new QLabel(Picture2);
    Image2->setScaledContents(true);
    auto* gr = new QGridLayout(retini);
    gr->addWidget(new QLabel(QStringLiteral("Tipologia"), retini), 0, 0);
    gr->addWidget(Combo2, 1, 0);
    gr->addWidget(Command1, 2, 0);
    // Spans four rows, of which the empty row 3 takes the stretch, so the frame's height does not
    // push the controls on the left apart.
    gr->addWidget(Picture2, 0, 1, 4, 1);
    gr->setRowStretch(3, 1);
    // Below the frames, after them for Tab too.
    Check1 = new QCheckBox(QStringLiteral("Inserisci i numeri delle strutture verticali nel disegno"), pagina);

    auto* destra = new QVBoxLayout;
    destra->addWidget(carattere);
    destra->addWidget(retini);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(colori);
    sinistra->addStretch();
    auto* alto = new QHBoxLayout;
    alto->addLayout(sinistra);
    alto->addLayout(destra);
    auto* l = new QVBoxLayout(pagina);
    l->addLayout(alto);
    l->addWidget(Check1);
    l->addStretch();
    return pagina;
}

QWidget* frmOptions::paginaLimiti()
{
    auto* pagina = new QWidget;
    vsIndexTab2 = new QTabWidget(pagina);

    auto* epi = new QWidget;
    auto* le = new QVBoxLayout(epi);
    const char* const etichetteEPi[2] = {
        "Edifici classe E1 esclusi collegi, case di pena, conventi e caserme [kWh/m²]",
        "Tutti gli altri edifici [kWh/m³]"};
    for (int g = 0; g < 2; ++g) {
        // Griglie is indexed by the value of Opzioni::Griglia. The two EPi grids go in slots 0 and
        // 1 and the four U grids in 2 to 5, so this order must match the enumeration or a grid
        // would show and edit another one's limits.
        QTableWidget*& griglia = Griglie[size_t(g)];
        griglia = nuovaGriglia(3, {700, 700, 700, 700, 700, 700, 700, 700, 700}, epi);
        // The signs are icons because MostraGriglia rewrites the text of every cell, fixed ones
        // included, and leaves icons alone.
        griglia->item(1, 0)->setIcon(QIcon(segnoConfronto(true)));
        griglia->item(2, 0)->setIcon(QIcon(segnoConfronto(false)));
        le->addWidget(new QLabel(QString::fromUtf8(etichetteEPi[g]), epi));
        le->addWidget(griglia);
    }
    le->addStretch();
    vsIndexTab2->addTab(epi, QStringLiteral("EPi limite"));

    auto* trasmittanze = new QWidget;
    auto* lt = new QHBoxLayout(trasmittanze);
    const char* const etichetteU[4] = {
        "Valori limite della trasmittanza termica U delle strutture opache verticali [W/m² K]",
        "Valori limite della trasmittanza termica U delle strutture opache orizzontali o inclinate di copertura "
        "[W/m² K]",
        "Valori limite della trasmittanza termica U delle strutture opache orizzontali o inclinate di pavimento "
        "[W/m² K]",
        "Valori limite della trasmittanza termica U delle chiusure trasparenti comprensive degl infissi [W/m² K]"};
    for (int g = 0; g < 4; ++g) {
        QTableWidget*& griglia = Griglie[size_t(g + 2)];
        griglia = nuovaGriglia(7, {600, 900}, trasmittanze);
        auto* etichetta = new QLabel(QString::fromUtf8(etichetteU[g]), trasmittanze);
        etichetta->setWordWrap(true);
        etichetta->setFixedWidth(px(2200));
        auto* colonna = new QVBoxLayout;
        colonna->addWidget(etichetta);
        colonna->addWidget(griglia);
        colonna->addStretch();
        lt->addLayout(colonna);
    }
    vsIndexTab2->addTab(trasmittanze, QStringLiteral("Trasmittanze"));

    auto* targa = new QWidget;
    auto* lg = new QVBoxLayout(targa);
    auto* gruppo = new QButtonGroup(targa);
    const char* const scale[3] = {
        "Classificazioni energetiche del Decreto Ministeriale 26/6/2009 - Ministero dello Sviluppo Economico",
        "Classificazioni energetiche in base alla Deliberazione n° VIII/8745 della Regione Lombardia",
        "Classificazioni energetiche in base alla Deliberazione della Giunta Regionale 4 agosto 2009, n. 43-11965 "
        "della Regione Piemonte"};
    for (int k = 0; k < 3; ++k) {
        Option2[size_t(k)] = new QRadioButton(QString::fromUtf8(scale[k]), targa);
        gruppo->addButton(Option2[size_t(k)], k);
        lg->addWidget(Option2[size_t(k)]);
    }
    lg->addStretch();
    vsIndexTab2->addTab(targa, QStringLiteral("Targa energetica"));

    auto* l = new QVBoxLayout(pagina);
    l->addWidget(vsIndexTab2);
    return pagina;
}

// Brings the widgets in line with the logic, both at load, before the signals are connected, and
// after Command5, when each change also fires its handler.
void frmOptions::MostraControlli()
{
    // A copy: the widgets hand every value they are given back to the logic,
    // and a list emptied on its way (Combo1) would lose its text there.
    const Opzioni o = opzioni_;
    for (int i = 0; i < 3; ++i)
        mostraTesto(CSText1[size_t(i)], o.CSText1[size_t(i)]);
    // Clears the selection first, so that the text set next stands by itself even when it is not
    // in the list.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(o.Combo1);
    Combo3->setCurrentIndex(o.Combo3);
    Combo4->setCurrentIndex(o.Combo4);
    for (size_t i = 0; i < Text1.size(); ++i)
        mostraTesto(Text1[i], o.Text1[i]);
    cboDSNList->setEditText(o.cboDSNList);
    selezionaOpzione(Option1, o.Option1);
    // Called directly because setting the radio buttons from code emits no clicked signal, and the
    // fields would keep the enabled state of the previous choice.
    Option1_Click(o.Option1);
    Check3D3->setChecked(o.Check3D3);
    Check3D4->setChecked(o.Check3D4);
    Check3D5->setChecked(o.Check3D5);
    Check3D6->setChecked(o.Check3D6);
    mostraTesto(CSLong1, o.CSLong1);
    // The widget ignores an invalid date and keeps the one it was showing.
    DTPicker1->setDate(o.DTPicker1);
    Label4->setText(o.Label4);
    for (int i = 0; i < 4; ++i)
        MostraColore(i);
    Label3->setText(o.Label3);
    Check1->setChecked(o.Check1);
    Combo2->setCurrentIndex(o.Combo2);
    // Needed besides the combo's own handler, which is not connected at first load and does not
    // fire when the index is unchanged.
    MostraRetino();
    MostraGrid1();
    for (int g = Opzioni::VSFlexGrid3; g <= Opzioni::VSFlexGridU4; ++g)
        MostraGriglia(Opzioni::Griglia(g));
    selezionaOpzione(Option2, o.Option2);
}

void frmOptions::MostraGrid1()
{
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 0; c < Grid1->columnCount(); ++c)
            Grid1->item(r, c)->setText(opzioni_.CellaGrid1(r, c));
}

void frmOptions::MostraGriglia(Opzioni::Griglia griglia)
{
    QTableWidget* g = Griglie[size_t(griglia)];
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            g->item(r, c)->setText(opzioni_.Cella(griglia, r, c));
}

void frmOptions::MostraColore(int i)
{
    QLabel* campione = Label7[size_t(i)];
    QPalette p = campione->palette();
    p.setColor(QPalette::Window, ColoreQt(opzioni_.Label7[size_t(i)]));
    campione->setPalette(p);
}

// The picture fitted into its box (AdattaImmagine), the image control
// stretching it.
void frmOptions::MostraRetino()
{
    // The button's state is set before the null test, so it is right even when there is no picture
    // to show.
    const QImage immagine = opzioni_.Image2();
    Command1->setEnabled(opzioni_.Command1Abilitato());
    if (immagine.isNull()) {
        Image2->clear();
        return;
    }
    Image2->setPixmap(QPixmap::fromImage(immagine));
    // The area inside the frame, less a margin of 2 pixels on each side. AdattaImmagine sees only
    // its size, so its result is shifted by the area's corner: with a frame of 1 pixel that corner
    // is (3, 3), and a place at (0, 10) becomes (3, 13). If it gives no place, the geometry stays
    // as it was.
    const QRect interno = Image2->parentWidget()->contentsRect().adjusted(2, 2, -2, -2);
    if (const std::optional<QRect> posto = AdattaImmagine(immagine, interno.size()))
        Image2->setGeometry(posto->translated(interno.topLeft()));
}

// Disables the fields and labels of all three sources, then enables those of source k. Any other
// k, such as -1 for no choice, leaves them all disabled.
void frmOptions::Option1_Click(int k)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboDSNList, Text1[12], Text1[13], Text1[14], Text1[15],
                                                      Text1[20], Command6})
        w->setEnabled(false);
    for (QLabel* etichetta : Label1_Archivi)
        etichetta->setEnabled(false);
    std::vector<QWidget*> abilitati;
    if (k == 0)
        abilitati = {Text1[20], Command6, Label1_Archivi[5]};
    else if (k == 1)
        abilitati = {cboDSNList, Label1_Archivi[2]};
    else if (k == 2)
        abilitati = {Text1[12], Text1[13], Text1[14], Text1[15], Label1_Archivi[0], Label1_Archivi[1],
                     Label1_Archivi[3], Label1_Archivi[4]};
    for (QWidget* w : abilitati)
        w->setEnabled(true);
}

// Serves both font buttons. The drawing font keeps family and size, the print font only the
// family, so a size chosen for printing is not stored.
void frmOptions::ScegliCarattere(bool disegno)
{
    QLabel* etichetta = disegno ? Label3 : Label4;
    QFont iniziale(etichetta->text());
    // Qt accepts only point sizes above zero, so without a stored size the dialog opens at the
    // default one.
    if (disegno && opzioni_.Copia().OptDrawFontSize > 0)
        iniziale.setPointSizeF(opzioni_.Copia().OptDrawFontSize);
    bool ok = false;
    const QFont scelto =
        QFontDialog::getFont(&ok, iniziale, this, QStringLiteral("Carattere predefinito per il disegno"));
    if (!ok)
        return;
    if (disegno)
        opzioni_.CaratterePlanimetria(scelto.family(), float(scelto.pointSizeF()));
    else
        opzioni_.Label4 = scelto.family();
    etichetta->setText(scelto.family());
}

// Must run once, after the pages exist. textChanged, toggled and currentIndexChanged also fire on
// changes made by code, while clicked fires for the user or for click(); this is why
// MostraControlli works on a copy.
void frmOptions::collega()
{
    // The lambdas capture this reference, which is bound to the member opzioni_ and not to a
    // local, so it stays valid for as long as the dialog and its connections do.
    Opzioni& o = opzioni_;
    for (size_t i = 0; i < CSText1.size(); ++i)
        connect(CSText1[i], &QLineEdit::textChanged, this, [&o, i](const QString& t) { o.CSText1[i] = t; });
    for (size_t i = 0; i < Text1.size(); ++i)
        if (Text1[i])
            connect(Text1[i], &QLineEdit::textChanged, this, [&o, i](const QString& t) { o.Text1[i] = t; });
    connect(CSLong1, &QLineEdit::textChanged, this, [&o](const QString& t) { o.CSLong1 = t; });
    connect(Combo1, &QComboBox::editTextChanged, this, [&o](const QString& t) { o.Combo1 = t; });
    connect(cboDSNList, &QComboBox::editTextChanged, this, [&o](const QString& t) { o.cboDSNList = t; });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [&o](int i) { o.Combo3 = i; });
    connect(Combo4, &QComboBox::currentIndexChanged, this, [&o](int i) { o.Combo4 = i; });
    const std::pair<QCheckBox*, bool Opzioni::*> spunte[5] = {{Check3D3, &Opzioni::Check3D3},
                                                              {Check3D4, &Opzioni::Check3D4},
                                                              {Check3D5, &Opzioni::Check3D5},
                                                              {Check3D6, &Opzioni::Check3D6},
                                                              {Check1, &Opzioni::Check1}};
    // Each box is paired with a pointer to its flag in Opzioni, so one lambda serves all five. The
    // init-capture is there because C++17 does not let a lambda capture a structured binding by
    // its plain name.
    for (const auto& [casella, membro] : spunte)
        connect(casella, &QCheckBox::toggled, this, [&o, membro = membro](bool v) { o.*membro = v; });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [&o](const QDate& d) { o.DTPicker1 = d; });
    for (int k = 0; k < 3; ++k) {
        // clicked and not toggled: toggled would also fire while selezionaOpzione sets the
        // buttons, and would store choices the user never made.
        connect(Option1[size_t(k)], &QRadioButton::clicked, this, [this, k] {
            opzioni_.Option1 = k;
            Option1_Click(k);
        });
        connect(Option2[size_t(k)], &QRadioButton::clicked, this, [this, k] { opzioni_.Option2 = k; });
    }
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (opzioni_.Command6_Click())
            Text1[20]->setText(opzioni_.Text1[20]);
    });
    for (int i = 0; i < 4; ++i)
        connect(Command2[size_t(i)], &QPushButton::clicked, this, [this, i] {
            const QColor scelto = QColorDialog::getColor(ColoreQt(opzioni_.Label7[size_t(i)]), this);
            // An invalid colour means the dialog was cancelled, and the old one is kept.
            if (!scelto.isValid())
                return;
            opzioni_.Label7[size_t(i)] = RGBDaQColor(scelto);
            MostraColore(i);
        });
    connect(Command3, &QPushButton::clicked, this, [this] { ScegliCarattere(true); });
    connect(Command4, &QPushButton::clicked, this, [this] { ScegliCarattere(false); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        opzioni_.Combo2 = i;
        MostraRetino();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (opzioni_.Command1_Click())
            MostraRetino();
    });
    // The logic handles the edit, then the whole grid is read again, so any other cell it changed
    // is shown too.
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int r, int c) {
        opzioni_.Grid1_Click(r, c);
        MostraGrid1();
    });
    for (int g = Opzioni::VSFlexGrid3; g <= Opzioni::VSFlexGridU4; ++g)
        connect(Griglie[size_t(g)], &QTableWidget::cellClicked, this, [this, g](int r, int c) {
            opzioni_.Griglia_Click(Opzioni::Griglia(g), r, c);
            MostraGriglia(Opzioni::Griglia(g));
        });
    connect(Command5, &QPushButton::clicked, this, [this] {
        if (opzioni_.Command5_Click())
            MostraControlli();
    });
    // When the logic returns false the dialog stays open with the entries as they are.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (opzioni_.cmdOK_Click())
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        opzioni_.cmdCancel_Click();
        reject();
    });
}

// Esc answers as "Annulla"; the close box closes without a result.
void frmOptions::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        // Clicks the button instead of calling reject, so the logic's cancel step runs first; the
        // base class would close the dialog without it.
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// The result of exec is not used: the answer is read from the logic while the dialog still exists.
// After the close box, which runs neither the OK nor the cancel step, it is whatever the logic
// held until then.
QString MostraOpzioni(QWidget* padre)
{
    frmOptions dialogo(padre);
    dialogo.exec();
    return dialogo.Logica().Risposta;
}

} // namespace caldavia
