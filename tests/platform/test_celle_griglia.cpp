/*
 * Checks the grid's cell model by itself, without a window: texts, shape, current cell, alignment,
 * colours, merged runs, sizes and scrolling limits. Riempi gives a grid known contents and Testi
 * turns them back into one string, so a whole grid is compared at once. The table-driven tests of
 * cells, alignment and merging build a new grid for each case, so no case depends on another. The
 * setters without an address act on the current cell, which setRow and setCol must choose first.
 * The model is also read through data() with Qt's roles, the way a view would read it.
 */
#include "platform/CelleGriglia.h"

#include "platform/TestoNumeri.h"

#include <QBrush>
#include <QFont>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Every text of the grid: rows separated by "/", cells by "|".
QString Testi(const CelleGriglia& g)
{
    QStringList righe;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < g.Cols(); ++c)
            celle << g.TextMatrix(r, c);
        righe << celle.join(QLatin1Char('|'));
    }
    return righe.join(QLatin1Char('/'));
}

// 3 x 3 cells "a" to "i", one fixed row and column, the current cell (1, 1).
void Riempi(CelleGriglia& g)
{
    // The shape comes first, because a text written outside the grid is dropped.
    g.setRows(3);
    g.setCols(3);
    // The letters run along the rows: cell (1, 2) is 'a' + 1 * 3 + 2, that is "f".
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(r, c, QString(QChar('a' + r * 3 + c)));
}

TEST(CelleGriglia, CellApi)
{
    struct Caso {
        const char* nome;
        std::function<void(CelleGriglia&)> azione;
        QString testi;
        // The current cell and the number of fixed rows expected after the action.
        int riga, colonna, righeFisse;
    };
    // Every case starts from a|b|c/d|e|f/g|h|i with the current cell at (1, 1). Shrinking to 2 x 2
    // and growing back leaves a|b|/d|e|/||, so dropped texts do not return. Shrinking to 2 x 1
    // moves the current cell from (2, 2) to (1, 0), the nearest one left. With no rows the fixed
    // rows fall to 0, and they stay 0 when rows are added again.
    const std::vector<Caso> casi = {
        {"the current cell's text", [](CelleGriglia& g) { g.setRow(2); g.setCol(1); g.setText("x"); },
         "a|b|c/d|e|f/g|x|i", 2, 1, 1},
        {"a header through the current cell", [](CelleGriglia& g) { g.setRow(0); g.setCol(2); g.setText("T"); },
         "a|b|T/d|e|f/g|h|i", 0, 2, 1},
        {"addresses outside the grid",
         [](CelleGriglia& g) {
             // Indexes just past the end and just below zero are ignored, both when writing and
             // when moving the current cell, which stays at (1, 1).
             g.setTextMatrix(3, 0, "x");
             g.setTextMatrix(-1, 0, "x");
             g.setTextMatrix(0, 3, "x");
             g.setRow(3);
             g.setCol(-1);
         },
         "a|b|c/d|e|f/g|h|i", 1, 1, 1},
        {"a smaller shape drops cells for good",
         [](CelleGriglia& g) { g.setRows(2); g.setCols(2); g.setRows(3); g.setCols(3); }, "a|b|/d|e|/||", 1, 1, 1},
        {"a smaller shape brings the current cell back",
         [](CelleGriglia& g) { g.setRow(2); g.setCol(2); g.setRows(2); g.setCols(1); }, "a/d", 1, 0, 1},
        {"Clear empties the fixed cells too", [](CelleGriglia& g) { g.setRow(2); g.Clear(); }, "||/||/||", 2, 1, 1},
        {"no rows, then rows again", [](CelleGriglia& g) { g.setRows(0); g.setRows(2); }, "||/||", 0, 1, 0},
        {"fixed rows at most the rows", [](CelleGriglia& g) { g.setFixedRows(5); }, "a|b|c/d|e|f/g|h|i", 1, 1, 3},
    };
    for (const Caso& caso : casi) {
        CelleGriglia g;
        Riempi(g);
        caso.azione(g);
        EXPECT_EQ(Testi(g), caso.testi) << caso.nome;
        EXPECT_EQ(g.Row(), caso.riga) << caso.nome;
        EXPECT_EQ(g.Col(), caso.colonna) << caso.nome;
        EXPECT_EQ(g.FixedRows(), caso.righeFisse) << caso.nome;
        // Whatever the action did, the text without an address must still be that of the current
        // cell.
        EXPECT_EQ(g.Text(), g.TextMatrix(g.Row(), g.Col())) << caso.nome;
    }
}

TEST(CelleGriglia, EveryChangeOfRowIsReported)
{
    CelleGriglia g;
    Riempi(g);
    // The spy is attached after Riempi, so signals from shaping the grid are not counted.
    QSignalSpy righe(&g, &CelleGriglia::rigaCambiata);
    g.setRow(2);
    // Setting the row it already has sends nothing, and neither does the change of column that
    // follows.
    g.setRow(2);
    g.setCol(2);
    g.setRows(2); // the current row goes
    // One signal for the move to row 2, and one for the cut to two rows, which brings the current
    // row back to 1.
    ASSERT_EQ(righe.count(), 2);
    EXPECT_EQ(righe[0][0].toInt(), 2);
    EXPECT_EQ(righe[1][0].toInt(), 1);
}

TEST(CelleGriglia, TheTenAlignmentCodes)
{
    // The separators are shared by the whole program. They are set to a decimal comma and a
    // thousands point so that "1.234,5" reads as a number, and must be put back at the end for the
    // tests that follow.
    const SeparatoriNumerici prima = Separatori();
    Separatori() = SeparatoriNumerici{QLatin1Char(','), QLatin1Char('.')};
    struct Caso {
        int codice;
        QString testo;
        Qt::Alignment atteso;
    };
    // For codes 0 to 8 the quotient by 3 gives left, centre or right and the remainder gives top,
    // middle or bottom: 7 is 2 and 1, right and middle. Code 9 looks at the text, putting numbers
    // to the right and other or empty texts to the left, and 12, beyond the ten codes, behaves
    // like 9.
    const std::vector<Caso> casi = {
        {0, "x", Qt::AlignLeft | Qt::AlignTop},         {1, "x", Qt::AlignLeft | Qt::AlignVCenter},
        {2, "x", Qt::AlignLeft | Qt::AlignBottom},      {3, "x", Qt::AlignHCenter | Qt::AlignTop},
        {4, "x", Qt::AlignHCenter | Qt::AlignVCenter},  {5, "x", Qt::AlignHCenter | Qt::AlignBottom},
        {6, "x", Qt::AlignRight | Qt::AlignTop},        {7, "x", Qt::AlignRight | Qt::AlignVCenter},
        {8, "x", Qt::AlignRight | Qt::AlignBottom},     {9, "Locale 3", Qt::AlignLeft | Qt::AlignVCenter},
        {9, "1.234,5", Qt::AlignRight | Qt::AlignVCenter}, {9, "", Qt::AlignLeft | Qt::AlignVCenter},
        {12, "-0,8", Qt::AlignRight | Qt::AlignVCenter},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(AllineamentoQt(c.codice, c.testo), c.atteso) << c.codice << " " << c.testo.toStdString();
    Separatori() = prima;
}

TEST(CelleGriglia, AlignmentOfACell)
{
    struct Caso {
        const char* nome;
        int riga, colonna;
        // The alignments given to the column, to its fixed cells and to the cell; -1 means none
        // set.
        int dellaColonna, delleFisse, dellaCella;
        int atteso;
    };
    // The cell's own alignment wins, then the fixed one in a header row, then the column's. The
    // fixed alignment does not reach a caption in the fixed column of an ordinary row, as the case
    // at (1, 0) shows.
    const std::vector<Caso> casi = {
        {"a value cell takes its column's", 1, 1, DestraAlto, CentroAlto, -1, DestraAlto},
        {"a header takes the fixed alignment", 0, 1, DestraAlto, CentroAlto, -1, CentroAlto},
        {"a header without one takes its column's", 0, 1, DestraAlto, -1, -1, DestraAlto},
        {"the fixed column's captions take their column's", 1, 0, SinistraCentro, CentroAlto, -1, SinistraCentro},
        {"a cell's own wins", 0, 1, DestraAlto, CentroAlto, SinistraBasso, SinistraBasso},
    };
    for (const Caso& c : casi) {
        CelleGriglia g;
        Riempi(g);
        g.setColAlignment(c.colonna, c.dellaColonna);
        g.setFixedAlignment(c.colonna, c.delleFisse);
        g.setCellAlignment(c.riga, c.colonna, c.dellaCella);
        EXPECT_EQ(g.AllineamentoEffettivo(c.riga, c.colonna), c.atteso) << c.nome;
    }
    CelleGriglia g;
    Riempi(g);
    g.setColAlignment(2, DestraCentro);
    g.setRow(1);
    g.setCol(2);
    g.setCellAlignment(CentroCentro);
    // -1 takes the cell's own alignment away again, so the column's shows through.
    g.setCellAlignment(-1);
    EXPECT_EQ(g.AllineamentoEffettivo(1, 2), DestraCentro);
}

TEST(CelleGriglia, ColoursAndBold)
{
    CelleGriglia g;
    Riempi(g);
    const int32_t facciaPulsante = RiferimentoColoreSistema(ColoreSistema::FacciaPulsante);
    const int32_t finestra = RiferimentoColoreSistema(ColoreSistema::Finestra);
    // With no colour of its own a cell takes the button face if it lies in a fixed row or column,
    // and the window colour otherwise.
    EXPECT_EQ(g.CellBackColor(0, 1), facciaPulsante);
    EXPECT_EQ(g.CellBackColor(1, 0), facciaPulsante);
    EXPECT_EQ(g.CellBackColor(1, 1), finestra);
    EXPECT_EQ(g.CellForeColor(0, 0), RiferimentoColoreSistema(ColoreSistema::TestoPulsante));
    EXPECT_EQ(g.CellForeColor(2, 2), RiferimentoColoreSistema(ColoreSistema::TestoFinestra));

    g.setRow(1);
    g.setCol(2);
    g.setCellBackColor(RGBColore(0, 255, 255));
    g.setCellForeColor(RGBColore(255, 0, 0));
    g.setCellFontBold(true);
    // With an address the setter leaves the current cell where it is, so CellForeColor() below
    // still reads (1, 2).
    g.setCellBackColor(2, 1, RiferimentoColoreSistema(ColoreSistema::TestoEvidenziato));
    EXPECT_EQ(g.CellBackColor(1, 2), RGBColore(0, 255, 255));
    EXPECT_EQ(g.CellForeColor(), RGBColore(255, 0, 0));
    EXPECT_TRUE(g.CellFontBold(1, 2));
    EXPECT_FALSE(g.CellFontBold(1, 1));
    EXPECT_EQ(g.CellBackColor(2, 1), RiferimentoColoreSistema(ColoreSistema::TestoEvidenziato));
    // The same values reach a view as a brush and a font through the item roles.
    EXPECT_EQ(g.data(g.index(1, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 255));
    EXPECT_TRUE(g.data(g.index(1, 2), Qt::FontRole).value<QFont>().bold());

    // The fixed row grows over a coloured cell: its own colour stays.
    g.setFixedRows(2);
    EXPECT_EQ(g.CellBackColor(1, 2), RGBColore(0, 255, 255));
    // An uncoloured cell follows its place: (1, 1) had the window colour and takes the button face
    // now that row 1 is fixed.
    EXPECT_EQ(g.CellBackColor(1, 1), facciaPulsante);

    g.Clear();
    // Clear drops the cell's own colours and bold but keeps the two fixed rows, so (1, 2) falls
    // back to the button face and not to the window colour.
    EXPECT_EQ(g.CellBackColor(1, 2), facciaPulsante);
    EXPECT_EQ(g.CellForeColor(1, 2), RiferimentoColoreSistema(ColoreSistema::TestoPulsante));
    EXPECT_FALSE(g.CellFontBold(1, 2));
}

TEST(CelleGriglia, EqualNeighboursMerge)
{
    const QString nota = "* Nell'ipotesi di esistenza di ponti termici corretti";
    struct Caso {
        const char* nome;
        std::function<void(CelleGriglia&)> azione;
        // Each run is the row, the first column and the number of columns: {2, 1, 8} is row 2,
        // columns 1 to 8.
        std::vector<Unione> attese;
    };
    auto nota1a8 = [nota](CelleGriglia& g) {
        for (int c = 1; c <= 8; ++c)
            g.setTextMatrix(2, c, nota);
    };
    const std::vector<Caso> casi = {
        {"a note across columns 1 to 8", nota1a8, {{2, 1, 8}}},
        {"merging off", [&](CelleGriglia& g) { nota1a8(g); g.setMergeCells(false); }, {}},
        {"the row not merged", [&](CelleGriglia& g) { nota1a8(g); g.setMergeRow(2, false); }, {}},
        {"empty cells stay apart", [](CelleGriglia&) {}, {}},
        {"a different text splits the run",
         [](CelleGriglia& g) {
             // Columns 1 and 2 get "a" and 3 to 5 get "b", hence a run of two from column 1 and a
             // run of three from column 3.
             for (int c = 1; c <= 5; ++c)
                 g.setTextMatrix(2, c, c < 3 ? "a" : "b");
         },
         {{2, 1, 2}, {2, 3, 3}}},
        {"fixed and scrollable columns stay apart",
         [](CelleGriglia& g) {
             // Column 0 has the same text but is fixed, so the run begins at column 1.
             for (int c = 0; c <= 2; ++c)
                 g.setTextMatrix(2, c, "a");
         },
         {{2, 1, 2}}},
        {"fixed columns merge among themselves",
         [](CelleGriglia& g) {
             // With two fixed columns, 0 and 1 are on the same side of the boundary and may join.
             g.setFixedCols(2);
             g.setTextMatrix(2, 0, "a");
             g.setTextMatrix(2, 1, "a");
         },
         {{2, 0, 2}}},
        {"a row with fewer columns", [&](CelleGriglia& g) { nota1a8(g); g.setCols(4); }, {{2, 1, 3}}},
    };
    for (const Caso& caso : casi) {
        CelleGriglia g;
        g.setRows(3);
        g.setCols(10);
        // Merging needs both the grid's switch and the row's. Both are turned on before the
        // action, so a case can turn off just one of them.
        g.setMergeCells(true);
        g.setMergeRow(2, true);
        caso.azione(g);
        EXPECT_EQ(g.Unioni(), caso.attese) << caso.nome;
    }
}

TEST(CelleGriglia, WidthsAndHeightsInTwips)
{
    CelleGriglia g;
    g.setRows(11);
    g.setCols(3);
    g.setColWidth(0, 2100);
    g.setColWidth(1, 720);
    EXPECT_EQ(g.ColWidth(2), CelleGriglia::LarghezzaColonnaPredefinita);
    // A column's position is the sum of the widths before it: 2100 + 720 = 2820. Asked for column
    // 3 of a grid of three, it gives the total width.
    EXPECT_EQ(g.PosizioneColonna(2), 2820);
    EXPECT_EQ(g.PosizioneColonna(3), 2820 + CelleGriglia::LarghezzaColonnaPredefinita);
    // A width of -1 brings the default back.
    g.setColWidth(1, -1);
    EXPECT_EQ(g.ColWidth(1), CelleGriglia::LarghezzaColonnaPredefinita);

    // The header row at the default height and ten rows of 330 twips fill
    // 255 to 3555 twips.
    for (int r = 1; r <= 10; ++r)
        g.setRowHeight(r, 330);
    EXPECT_EQ(g.PosizioneRiga(1), 255);
    EXPECT_EQ(g.PosizioneRiga(11), 3555);
    // A hidden row keeps its height of 330 but takes no room, so everything below moves up by 330.
    g.setRowHidden(3, true);
    EXPECT_EQ(g.RowHeight(3), 330);
    EXPECT_EQ(g.PosizioneRiga(4), 255 + 2 * 330);
    EXPECT_EQ(g.PosizioneRiga(11), 3555 - 330);
    // Rows run from 0 to 10, so row 11 is outside the grid and has no height.
    EXPECT_EQ(g.RowHeight(11), 0);
}

TEST(CelleGriglia, TheFirstRowsInViewAreScrollable)
{
    CelleGriglia g;
    g.setRows(20);
    g.setCols(5);
    // Both values are below the first scrollable row and column and are brought up to 1, just past
    // the fixed ones.
    g.setTopRow(0);
    g.setLeftCol(-3);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.LeftCol(), 1);
    // Beyond the end the value is held at the last row, 19 of 20.
    g.setTopRow(50);
    g.setLeftCol(3);
    EXPECT_EQ(g.TopRow(), 19);
    EXPECT_EQ(g.LeftCol(), 3);
    // Shrinking the grid pulls both back to the new last ones: row 19 to 9, column 3 to 2.
    g.setRows(10);
    g.setCols(3);
    EXPECT_EQ(g.TopRow(), 9);
    EXPECT_EQ(g.LeftCol(), 2);
    g.setFixedCols(3);
    // With all three columns fixed none can scroll, and the first in view becomes 3, one past the
    // last column.
    EXPECT_EQ(g.LeftCol(), 3);
}

TEST(CelleGriglia, ToolTipOverEveryCell)
{
    CelleGriglia g;
    Riempi(g);
    // Without a text the role gives an invalid value, not an empty string.
    EXPECT_FALSE(g.data(g.index(1, 1), Qt::ToolTipRole).isValid());
    g.setToolTipText("Elenco delle strutture diperdenti dell'edificio in esame");
    // The one text of the grid answers for a fixed cell as well as for the others.
    EXPECT_EQ(g.data(g.index(2, 0), Qt::ToolTipRole).toString(), g.ToolTipText());
}

} // namespace CALDAVIA_ID_SORGENTE
