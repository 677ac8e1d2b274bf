/*
 * Drives the grid widget `Griglia` and its cell model `CelleGriglia` with real Qt clicks, keys,
 * wheel turns and tool tip requests, then compares the model, the view and the signals sent. Model
 * sizes and reported mouse positions are in twips while the widget works in pixels, so the tests
 * convert between the two. Layout changes take effect when events are processed, which is why the
 * tests call `processEvents` between changing cells and measuring or clicking.
 */
#include "platform/ui/Griglia.h"

#include "platform/Twips.h"
#include "support/rotella_griglie.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Gives each test a new, visible grid and records its mouse signals in order in `eventi`. A left
// click adds two entries and a right click three, so the first entries of successive left clicks
// are at 0, 2 and 4.
class GrigliaProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        griglia.resize(800, 400);
        griglia.show();
        // The three signals share one signature, so their member pointers fit in one list.
        for (auto segnale : {&Griglia::premuto, &Griglia::rilasciatoDestro, &Griglia::cliccato}) {
            // `segnale` is captured by value because the loop variable is gone by the time a
            // signal arrives.
            QObject::connect(&griglia, segnale, [this, segnale](const EventoMouseGriglia& e) {
                eventi.push_back({segnale == &Griglia::premuto            ? "premuto"
                                  : segnale == &Griglia::rilasciatoDestro ? "rilasciatoDestro"
                                                                          : "cliccato",
                                  e});
            });
        }
    }

    // A twip is 1/1440 of an inch, so a screen of 96 dpi has 15 twips to the pixel.
    double twipsPerPixelX() const { return TwipsPerPixel(griglia.logicalDpiX()); }
    double twipsPerPixelY() const { return TwipsPerPixel(griglia.logicalDpiY()); }

    // A click at a point of the client area, in pixels, delivered to the
    // widget that is there.
    void clicPixel(QPoint pixel, Qt::MouseButton pulsante = Qt::LeftButton)
    {
        // Pending layout has to be done first, or the lookup below could find a widget at its old
        // place.
        QApplication::processEvents();
        // Client coordinates start inside the frame, so the frame's width is added.
        const QPoint punto = griglia.contentsRect().topLeft() + pixel;
        // The target may be the viewport or a view laid over the fixed cells; clicking the grid
        // itself would bypass whichever one really receives the mouse.
        QWidget* bersaglio = griglia.childAt(punto);
        // A failure here leaves only this helper; the calling test goes on and notices through its
        // event count.
        ASSERT_NE(bersaglio, nullptr);
        QTest::mouseClick(bersaglio, pulsante, {}, bersaglio->mapFrom(&griglia, punto));
    }
    // The same at a point in twips.
    void clic(double x, double y, Qt::MouseButton pulsante = Qt::LeftButton)
    {
        // Takes the pixel that contains the point. The small addition keeps an exact multiple,
        // such as 300 / 15 = 20, from being rounded down to 19 by floating point error.
        clicPixel(QPoint(int(std::floor(x / twipsPerPixelX() + 1e-9)), int(std::floor(y / twipsPerPixelY() + 1e-9))),
                  pulsante);
    }

    // The signal's name is a string literal, so the pointer stays valid after the handler returns.
    struct Evento {
        const char* segnale;
        EventoMouseGriglia e;
    };
    Griglia griglia;
    // Refers into `griglia`, so it must be declared after it: members are initialised in order of
    // declaration.
    CelleGriglia& celle = griglia.Celle();
    std::vector<Evento> eventi;
};

TEST_F(GrigliaProva, ReportsTheCellUnderThePointer)
{
    celle.setRows(4);
    celle.setCols(4);
    celle.setColWidth(0, 2500);
    struct Caso {
        double x, y;
        int riga, colonna;
        bool diventaCorrente;
    };
    // A row and column of -1 mean no cell. At 15 twips to the pixel, x 2490 is pixel 166 and 2520
    // is pixel 168, on either side of the border at 2500.
    const std::vector<Caso> casi = {
        {2010, 300, 1, 0, false}, // the caption column is 2500 twips wide
        {2490, 300, 1, 0, false},
        {2520, 300, 1, 1, true},
        {2520, 100, 0, 1, false},
        {5000, 800, 3, 3, true},
        {6300, 300, -1, -1, false}, // past the last column
        {2520, 1050, -1, -1, false}, // below the last row
    };
    for (const Caso& c : casi) {
        // Starting from cell 2, 2 makes a click that must not move the current cell
        // distinguishable from one that does.
        celle.setRow(2);
        celle.setCol(2);
        eventi.clear();
        clic(c.x, c.y);
        ASSERT_EQ(eventi.size(), 2u) << c.x << " " << c.y;
        EXPECT_STREQ(eventi[0].segnale, "premuto");
        EXPECT_STREQ(eventi[1].segnale, "cliccato");
        for (const Evento& ev : eventi) {
            EXPECT_EQ(ev.e.pulsante, 1);
            EXPECT_EQ(ev.e.riga, c.riga) << c.x << " " << c.y;
            EXPECT_EQ(ev.e.colonna, c.colonna) << c.x << " " << c.y;
            // The grid reports the position of a whole pixel, so it may differ from the requested
            // point by up to one pixel.
            EXPECT_NEAR(ev.e.x, c.x, twipsPerPixelX());
            EXPECT_NEAR(ev.e.y, c.y, twipsPerPixelY());
        }
        // Only a click on a scrollable cell makes it current; fixed cells and the empty area leave
        // row and column at 2.
        EXPECT_EQ(celle.Row(), c.diventaCorrente ? c.riga : 2) << c.x << " " << c.y;
        EXPECT_EQ(celle.Col(), c.diventaCorrente ? c.colonna : 2) << c.x << " " << c.y;
        // The last mouse cell is kept even where it did not become current, including -1 for none.
        EXPECT_EQ(griglia.MouseRow(), c.riga);
        EXPECT_EQ(griglia.MouseCol(), c.colonna);
    }
}

TEST_F(GrigliaProva, RowsOfAtMost330TwipsKeepTenRowsWithin255And3555)
{
    for (int altezza : {-1, 300, 330}) {
        celle.setRows(11);
        celle.setCols(3);
        for (int r = 1; r <= 10; ++r)
            celle.setRowHeight(r, altezza);
        // With 11 rows, the position of row 11 is the end of row 10. Ten rows of 330 twips
        // starting at 255 end at 3555; at 15 twips to the pixel that is 237, so the last pixel is
        // 236. The subtraction stops rounding error from adding a pixel.
        const int ultimoPixel = int(std::ceil(celle.PosizioneRiga(11) / twipsPerPixelY() - 1e-9)) - 1;
        EXPECT_LE(ultimoPixel * twipsPerPixelY(), 3555) << altezza;
        eventi.clear();
        // At 15 twips to the pixel, 240 and 255 are the neighbouring pixels 16 and 17, the last of
        // the fixed row and the first of row 1.
        clic(1500, 240);
        clic(1500, 255);
        clicPixel(QPoint(100, ultimoPixel));
        ASSERT_EQ(eventi.size(), 6u);
        EXPECT_EQ(eventi[0].e.riga, 0) << altezza;
        EXPECT_EQ(eventi[2].e.riga, 1) << altezza;
        EXPECT_EQ(eventi[4].e.riga, 10) << altezza;
    }
}

TEST_F(GrigliaProva, TheRightButtonLeavesTheCurrentCell)
{
    celle.setRows(4);
    celle.setCols(4);
    // Two and a half default cells in each direction is the middle of cell 2, 2.
    clic(CelleGriglia::LarghezzaColonnaPredefinita * 2.5, CelleGriglia::AltezzaRigaPredefinita * 2.5,
         Qt::RightButton);
    // The signals name cell 2, 2 but the current cell stays at its initial 1, 1.
    EXPECT_EQ(celle.Row(), 1);
    EXPECT_EQ(celle.Col(), 1);
    ASSERT_EQ(eventi.size(), 3u);
    EXPECT_STREQ(eventi[0].segnale, "premuto");
    // The release is reported before the click.
    EXPECT_STREQ(eventi[1].segnale, "rilasciatoDestro");
    EXPECT_STREQ(eventi[2].segnale, "cliccato");
    for (const Evento& ev : eventi) {
        EXPECT_EQ(ev.e.pulsante, 2);
        EXPECT_EQ(ev.e.riga, 2);
        EXPECT_EQ(ev.e.colonna, 2);
    }
}

TEST_F(GrigliaProva, FixedCellsStayInViewWhileTheRestScrolls)
{
    celle.setRows(40);
    celle.setCols(20);
    // Small enough that 40 rows and 20 columns cannot all be in view.
    griglia.resize(300, 150);
    QApplication::processEvents();
    celle.setTopRow(10);
    celle.setLeftCol(5);
    // The first whole pixel after the fixed column, and below after the fixed row; two more pixels
    // land safely inside the first scrolled cell.
    const int primaColonna = int(std::ceil(CelleGriglia::LarghezzaColonnaPredefinita / twipsPerPixelX()));
    const int primaRiga = int(std::ceil(CelleGriglia::AltezzaRigaPredefinita / twipsPerPixelY()));
    clicPixel(QPoint(primaColonna + 2, primaRiga + 2));
    clicPixel(QPoint(primaColonna + 2, 2));
    clicPixel(QPoint(2, primaRiga + 2));
    ASSERT_EQ(eventi.size(), 6u);
    EXPECT_EQ(eventi[0].e.riga, 10);
    EXPECT_EQ(eventi[0].e.colonna, 5);
    // Over a fixed row or column, the other index must follow the scrolling: the header above
    // column 5 is cell 0, 5.
    EXPECT_EQ(eventi[2].e.riga, 0);
    EXPECT_EQ(eventi[2].e.colonna, 5);
    EXPECT_EQ(eventi[4].e.riga, 10);
    EXPECT_EQ(eventi[4].e.colonna, 0);
    // Of the three clicks, only the first hit a cell that can become current.
    EXPECT_EQ(celle.Row(), 10);
    EXPECT_EQ(celle.Col(), 5);

    // The user's scrolling moves the first rows in view, over hidden rows.
    celle.setRowHidden(3, true);
    QApplication::processEvents();
    // The bar counts the scrollable rows shown, from 0. With row 3 hidden these are 1, 2, 4, 5, 6,
    // so value 4 is row 6. No column is hidden, so value 2 is column 3.
    griglia.verticalScrollBar()->setValue(4);
    griglia.horizontalScrollBar()->setValue(2);
    EXPECT_EQ(celle.TopRow(), 6);
    EXPECT_EQ(celle.LeftCol(), 3);
    eventi.clear();
    clicPixel(QPoint(primaColonna + 2, primaRiga + 2));
    ASSERT_FALSE(eventi.empty());
    EXPECT_EQ(eventi[0].e.riga, 6);
    EXPECT_EQ(eventi[0].e.colonna, 3);
}

TEST_F(GrigliaProva, MergedCellsShowAsOne)
{
    celle.setRows(3);
    celle.setCols(10);
    celle.setMergeCells(true);
    // Merging is switched on both for the grid and for the row.
    celle.setMergeRow(2, true);
    for (int c = 1; c <= 8; ++c)
        celle.setTextMatrix(2, c, "* Nell'ipotesi di esistenza di ponti termici corretti");
    QApplication::processEvents();
    // Columns 1 to 8 hold the same text and form one span; column 9 is empty.
    EXPECT_EQ(griglia.columnSpan(2, 1), 8);
    // An empty cell in the middle splits the run into columns 1 to 4 and 6 to 8, spans of 4 and 3.
    celle.setTextMatrix(2, 5, "");
    QApplication::processEvents();
    EXPECT_EQ(griglia.columnSpan(2, 1), 4);
    EXPECT_EQ(griglia.columnSpan(2, 6), 3);
}

TEST_F(GrigliaProva, KeysMoveOverTheScrollableRowsShown)
{
    celle.setRows(6);
    celle.setCols(3);
    celle.setRowHidden(2, true);
    QApplication::processEvents();
    QSignalSpy righe(&celle, &CelleGriglia::rigaCambiata);
    // From row 1, Down passes over hidden row 2 and reaches row 3.
    QTest::keyClick(&griglia, Qt::Key_Down);
    EXPECT_EQ(celle.Row(), 3);
    QTest::keyClick(&griglia, Qt::Key_Up);
    // The second Up is already at the first scrollable row and Left at the first scrollable
    // column, since row 0 and column 0 are fixed. Neither moves, so only two row changes are
    // signalled.
    QTest::keyClick(&griglia, Qt::Key_Up);
    QTest::keyClick(&griglia, Qt::Key_Left);
    EXPECT_EQ(celle.Row(), 1);
    EXPECT_EQ(celle.Col(), 1);
    ASSERT_EQ(righe.count(), 2);
    EXPECT_EQ(righe[0][0].toInt(), 3);
    EXPECT_EQ(righe[1][0].toInt(), 1);
}

// A grid whose current cell is not highlighted shows none, the focus gives
// it none; the first key makes the first scrollable cell shown current,
// whichever key it is; the program's current cell, even the same one,
// shows again.
TEST_F(GrigliaProva, WithoutAHighlightTheFirstKeyStartsFromTheFirstCellShown)
{
    struct Caso {
        Qt::Key tasto;
        int riga;
        int colonna;
    };
    // All three keys must lead to 3, 1, the first cell left in view once rows 1 and 2 are hidden.
    // Moving on from the remembered cell 4, 2 would give another result.
    for (const Caso c : {Caso{Qt::Key_Down, 3, 1}, Caso{Qt::Key_Right, 3, 1}, Caso{Qt::Key_PageDown, 3, 1}}) {
        SCOPED_TRACE(c.tasto);
        celle.setRows(6);
        celle.setCols(3);
        celle.setRowHidden(1, true);
        celle.setRowHidden(2, true);
        celle.setRow(4);
        celle.setCol(2);
        // Takes away the highlight only; the model still answers row 4 below.
        celle.NascondiCorrente();
        QApplication::processEvents();
        // Focus is dropped first so that the grid really receives a focus event. A Qt item view
        // without a current cell normally chooses one at that moment, which must not happen here.
        griglia.clearFocus();
        griglia.setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(griglia.currentIndex().isValid());
        EXPECT_EQ(celle.Row(), 4);
        QTest::keyClick(&griglia, c.tasto);
        EXPECT_EQ(griglia.currentIndex(), celle.index(c.riga, c.colonna));
        EXPECT_EQ(celle.Row(), c.riga);
        EXPECT_EQ(celle.Col(), c.colonna);
        EXPECT_TRUE(celle.CorrenteEvidenziata());
        celle.NascondiCorrente();
        // The row number does not change, so the grid cannot rely on a change of value to show the
        // highlight again.
        celle.setRow(c.riga);
        EXPECT_EQ(griglia.currentIndex(), celle.index(c.riga, c.colonna));
        // The grid is used again by the next pass, so the rows are shown again.
        celle.setRowHidden(1, false);
        celle.setRowHidden(2, false);
    }
}

TEST_F(GrigliaProva, WithoutFixedCellsEveryCellCanBeCurrent)
{
    celle.setRows(3);
    celle.setCols(2);
    celle.setFixedRows(0);
    celle.setFixedCols(0);
    // Moves the current cell away from row 0, so that the click has something to change.
    celle.setRow(2);
    clic(100, 100);
    ASSERT_EQ(eventi.size(), 2u);
    EXPECT_EQ(eventi[0].e.riga, 0);
    EXPECT_EQ(eventi[0].e.colonna, 0);
    EXPECT_EQ(celle.Row(), 0);
    EXPECT_EQ(celle.Col(), 0);
}

TEST_F(GrigliaProva, ACaptionWiderThanItsFixedCellWrapsAndTheRowsKeepTheirTwips)
{
    celle.setRows(4);
    celle.setCols(3);
    // At 96 dpi the two columns are 80 and 60 pixels wide, too narrow for the longer captions on
    // one line.
    celle.setColWidth(0, 1200);
    celle.setColWidth(1, 900);
    celle.setTextMatrix(0, 1, QStringLiteral("Spessore [m]"));
    celle.setTextMatrix(2, 0, QStringLiteral("Numero ricambi d'aria [1/h]"));
    celle.setTextMatrix(3, 0, QStringLiteral("Zona"));
    QApplication::processEvents();
    const QFontMetrics m(griglia.font());
    // The long captions take two lines or more, the short one keeps its row.
    const int riga = int(std::lround(celle.RowHeight(3) / twipsPerPixelY()));
    // The views laid over the fixed cells.
    const QList<QTableView*> fianco = griglia.findChildren<QTableView*>();
    ASSERT_FALSE(fianco.isEmpty());
    int alta0 = 0, alta2 = 0, alta3 = 0;
    for (QTableView* v : fianco) {
        alta0 = std::max(alta0, v->rowHeight(0));
        alta2 = std::max(alta2, v->rowHeight(2));
        alta3 = std::max(alta3, v->rowHeight(3));
    }
    EXPECT_GE(alta0, 2 * m.height());
    EXPECT_GE(alta2, 2 * m.height());
    // One pixel is allowed for rounding twips to pixels.
    EXPECT_LE(std::abs(alta3 - riga), 1);
    for (QTableView* v : fianco)
        EXPECT_TRUE(v->wordWrap());
    // A click in the last row reports it, at the Y its twips put it.
    const double cima3 = celle.PosizioneRiga(3);
    eventi.clear();
    // The row's position is relative to the viewport, which starts below the header, hence the
    // added header height. The last 2 aims just inside the row.
    clicPixel(QPoint(int(1500 / twipsPerPixelX()),
                     griglia.rowViewportPosition(3) + griglia.horizontalHeader()->height() + 2));
    ASSERT_FALSE(eventi.empty());
    EXPECT_EQ(eventi[0].e.riga, 3);
    EXPECT_NEAR(eventi[0].e.y, cima3 + 2 * twipsPerPixelY(), 2 * twipsPerPixelY());
}

// A text too wide for its cell shows its beginning with an ellipsis, the
// whole text as the tool tip; a text that fits, and a number, show whole.
TEST_F(GrigliaProva, ATextTooWideShowsItsBeginningAndTheWholeAsToolTip)
{
    celle.setRows(3);
    celle.setCols(3);
    celle.setColWidth(1, 1000);
    celle.setColWidth(2, 1000);
    celle.setToolTipText(QStringLiteral("Strutture del progetto"));
    const QString lungo = QStringLiteral("Parete nord (identiche, lato ovest)");
    for (int c : {1, 2}) {
        // Column 1 is aligned right and column 2 is centred further down: in both, the end of the
        // text has to be cut and not its beginning.
        celle.setColAlignment(c, DestraCentro);
        celle.setTextMatrix(1, c, lungo);
        celle.setTextMatrix(2, c, QStringLiteral("0,350"));
    }
    celle.setColAlignment(2, CentroCentro);
    QApplication::processEvents();
    for (int c : {1, 2}) {
        const QString mostrato = griglia.TestoMostrato(1, c);
        // The character 0x2026 is the single ellipsis, so removing one character leaves the
        // visible part of the text.
        EXPECT_TRUE(mostrato.endsWith(QChar(0x2026))) << mostrato.toStdString();
        EXPECT_TRUE(lungo.startsWith(mostrato.chopped(1))) << mostrato.toStdString();
        // At least two characters must remain before the ellipsis; an ellipsis alone would pass
        // the checks above.
        EXPECT_GE(mostrato.size(), 3);
        EXPECT_EQ(griglia.TestoMostrato(2, c), QStringLiteral("0,350"));
    }

    auto suggerimento = [this](int riga, int colonna) {
        // Hides the previous tool tip, whose text could otherwise be taken for this answer.
        QToolTip::hideText();
        const QModelIndex i = celle.index(riga, colonna);
        const QPoint punto = griglia.visualRect(i).center();
        QHelpEvent e(QEvent::ToolTip, punto, griglia.viewport()->mapToGlobal(punto));
        // Sent straight to the viewport, so the test need not wait for the pointer to rest over
        // the cell.
        QApplication::sendEvent(griglia.viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(suggerimento(1, 1), lungo);
    // The cell's text fits, so the tool tip set for the whole grid appears.
    EXPECT_EQ(suggerimento(2, 1), QStringLiteral("Strutture del progetto"));
    // The tool tip belongs to the application, not to this grid, and would remain for later tests.
    QToolTip::hideText();
}

// The elastic column takes the width the grid has beyond its columns; a
// grid fitted to its cells shows every row without a scroll bar.
TEST_F(GrigliaProva, TheElasticColumnFillsTheGridAndAFittedGridShowsEveryRow)
{
    // Far more rows than fit in 400 pixels, so the vertical scroll bar takes part of the width.
    celle.setRows(201);
    celle.setCols(3);
    for (auto [c, w] : {std::pair{0, 500}, {1, 4500}, {2, 1500}})
        celle.setColWidth(c, w);
    griglia.setColonnaElastica(1);
    QApplication::processEvents();
    const int prima = griglia.columnWidth(1);
    // At 96 dpi the set width is 4500 / 15 = 300 pixels. All columns together need about 433 of
    // the 800, so the elastic one must grow past 400.
    EXPECT_GT(prima, int(4500 / twipsPerPixelX()) + 100);
    // Every column in view, up to the scroll bar.
    const int destra = griglia.columnViewportPosition(2) + griglia.columnWidth(2);
    EXPECT_LE(destra, griglia.viewport()->width());
    EXPECT_GE(destra, griglia.viewport()->width() - 2);
    griglia.resize(500, 400);
    QApplication::processEvents();
    EXPECT_LT(griglia.columnWidth(1), prima);
    // With too little room to share out, the column shrinks but keeps its own width, less one
    // pixel for rounding.
    EXPECT_GE(griglia.columnWidth(1), int(4500 / twipsPerPixelX()) - 1);

    Griglia adattata;
    CelleGriglia& c = adattata.Celle();
    c.setRows(11);
    c.setCols(3);
    c.setColWidth(0, 2100);
    for (int r = 1; r <= 10; ++r)
        c.setTextMatrix(r, 0, QStringLiteral("Trasm.lin.pannello [W/m K]"));
    adattata.setAdattaAlleCelle(true);
    adattata.show();
    QApplication::processEvents();
    EXPECT_FALSE(adattata.verticalScrollBar()->isVisible());
    EXPECT_FALSE(adattata.horizontalScrollBar()->isVisible());
    // The lower edge of the last row; it has to lie inside the viewport for every row to be in
    // view.
    const int fondo = adattata.rowViewportPosition(10) + adattata.rowHeight(10);
    EXPECT_LE(fondo, adattata.viewport()->height());
    // Without this, a row squeezed to nothing would also count as fitting.
    EXPECT_GT(adattata.rowHeight(10), 0);
}

// A wheel turn at a point of the grid's client area, in pixels.
void RotellaPixel(Griglia& griglia, QPoint pixel, QPoint gradi, Qt::KeyboardModifiers tasti = {})
{
    // Scrolling uses the current layout and scroll ranges, so pending changes are applied first.
    QApplication::processEvents();
    prova::RotellaSu(&griglia, griglia.contentsRect().topLeft() + pixel, gradi, tasti);
}

// The wheel anywhere over the grid, down or sideways, scrolls the rows or
// the columns that scroll, and past their end does nothing.
TEST_F(GrigliaProva, TheWheelScrollsTheCellsFromAnywhereOverTheGrid)
{
    celle.setRows(60);
    celle.setCols(40);
    celle.setFixedRows(1);
    celle.setFixedCols(1);
    griglia.resize(400, 200);
    QApplication::processEvents();
    const int primaColonna = int(std::ceil(CelleGriglia::LarghezzaColonnaPredefinita / twipsPerPixelX()));
    const int primaRiga = int(std::ceil(CelleGriglia::AltezzaRigaPredefinita / twipsPerPixelY()));
    // Four points for the four areas: a scrollable cell, the fixed row, the fixed column and the
    // corner where they meet.
    const QPoint cella(primaColonna + 5, primaRiga + 5);
    const QPoint testata(primaColonna + 5, 2);
    const QPoint fianco(2, primaRiga + 5);
    const QPoint angolo(2, 2);
    struct Caso {
        const char* dove;
        QPoint punto;
        QPoint gradi;
        Qt::KeyboardModifiers tasti;
        bool righe; // the rows scroll (else the columns)
    };
    // In Qt's units of an eighth of a degree, 120 is one notch of an ordinary wheel; negative
    // values scroll down or to the right. Shift turns a vertical notch into a sideways one.
    const Caso casi[] = {
        {"cell, down", cella, {0, -120}, {}, true},
        {"cell, sideways", cella, {-120, 0}, {}, false},
        {"cell, Shift", cella, {0, -120}, Qt::ShiftModifier, false},
        {"fixed row, down", testata, {0, -120}, {}, true},
        {"fixed row, sideways", testata, {-120, 0}, {}, false},
        {"fixed column, down", fianco, {0, -120}, {}, true},
        {"fixed column, sideways", fianco, {-120, 0}, {}, false},
        {"corner, sideways", angolo, {-120, 0}, {}, false},
    };
    for (const Caso& c : casi) {
        // Each case starts from the first row and column, so movement left by the previous one
        // cannot satisfy it.
        celle.setTopRow(1);
        celle.setLeftCol(1);
        QApplication::processEvents();
        RotellaPixel(griglia, c.punto, c.gradi, c.tasti);
        if (c.righe) {
            EXPECT_GT(celle.TopRow(), 1) << c.dove;
        } else {
            // A sideways turn must not move the rows as well.
            EXPECT_EQ(celle.TopRow(), 1) << c.dove;
            EXPECT_GT(celle.LeftCol(), 1) << c.dove;
        }
    }
    // At the end of the rows and columns, and over a grid with nothing to
    // scroll, the wheel does nothing.
    griglia.verticalScrollBar()->setValue(griglia.verticalScrollBar()->maximum());
    griglia.horizontalScrollBar()->setValue(griglia.horizontalScrollBar()->maximum());
    const int ultimaRiga = celle.TopRow();
    const int ultimaColonna = celle.LeftCol();
    for (const Caso& c : casi)
        RotellaPixel(griglia, c.punto, c.gradi, c.tasti);
    EXPECT_EQ(celle.TopRow(), ultimaRiga);
    EXPECT_EQ(celle.LeftCol(), ultimaColonna);
    // One scrollable row and column remain and both fit, so the first ones in view return to 1.
    celle.setRows(2);
    celle.setCols(2);
    QApplication::processEvents();
    for (const Caso& c : casi)
        RotellaPixel(griglia, c.punto, c.gradi, c.tasti);
    // This point is beyond the few cells left but still inside the grid.
    RotellaPixel(griglia, QPoint(300, 150), {0, -120});
    RotellaPixel(griglia, QPoint(300, 150), {-120, 0});
    EXPECT_EQ(celle.TopRow(), 1);
    EXPECT_EQ(celle.LeftCol(), 1);
}

// A grid that shows all its cells leaves the wheel to the page it lies on.
TEST(GrigliaSuUnaPagina, LaRotellaSuUnaGrigliaSenzaScorrimentoScorreLaPagina)
{
    QScrollArea pagina;
    auto* contenuto = new QWidget;
    auto* disposizione = new QVBoxLayout(contenuto);
    auto* griglia = new Griglia;
    griglia->Celle().setRows(3);
    griglia->Celle().setCols(3);
    griglia->Celle().setFixedRows(1);
    griglia->setAdattaAlleCelle(true);
    disposizione->addWidget(griglia);
    // Makes the page much taller than its window of 200 pixels, so that it can scroll.
    disposizione->addSpacing(2000);
    // The scroll area takes ownership of the content, and with it the layout and the grid.
    pagina.setWidget(contenuto);
    pagina.resize(300, 200);
    pagina.show();
    QApplication::processEvents();
    // If the page could not scroll, the checks below would say nothing about the grid.
    ASSERT_GT(pagina.verticalScrollBar()->maximum(), 0);
    // One point near the grid's lower edge and one in its fixed row at the top, as different
    // widgets may receive the wheel there.
    for (const QPoint punto : {QPoint(griglia->width() / 2, griglia->height() - 4), QPoint(griglia->width() / 2, 3)}) {
        pagina.verticalScrollBar()->setValue(0);
        prova::RotellaSu(griglia, punto, {0, -120});
        EXPECT_GT(pagina.verticalScrollBar()->value(), 0) << punto.y();
    }
}

// The grid's scroll bars take their own clicks.
TEST_F(GrigliaProva, AClickOnTheScrollBarScrolls)
{
    celle.setRows(60);
    celle.setCols(40);
    celle.setFixedRows(1);
    griglia.resize(400, 200);
    QApplication::processEvents();
    QScrollBar* barra = griglia.verticalScrollBar();
    // Three pixels from the bar's lower end, away from the slider, which is at the top while row 1
    // is first in view.
    QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() / 2, barra->height() - 3));
    EXPECT_GT(celle.TopRow(), 1);
}

} // namespace CALDAVIA_ID_SORGENTE
