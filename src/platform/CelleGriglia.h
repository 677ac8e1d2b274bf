#pragma once
// The cells of a grid, without a window: what the program writes into a grid
// and reads back from it (texts, the current cell, column widths and row
// heights in twips, hidden rows, alignments, colours, bold, merged cells,
// the first rows and columns in view). Logic fills it headless; the widget
// platform/ui/Griglia shows it. It is a Qt item model, so the widget (and
// any other view) reads the cells through the usual roles.
//
// Rows and columns count from 0. The first FixedRows rows and FixedCols
// columns are the fixed ones (headers and captions): they stay in view when
// the rest scrolls and the user never makes them current. Addresses outside
// the grid read as empty defaults and are not written. A new grid has two
// rows and two columns, one of each fixed, and the current cell (1, 1).
#include "platform/Colori.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

// Alignment codes of the cells: horizontal part code / 3 (left, centre,
// right), vertical part code % 3 (top, centre, bottom); 9 is the general
// alignment, numbers to the right and any other text to the left, both
// centred vertically.
enum AllineamentoCella : int {
    SinistraAlto = 0,
    SinistraCentro = 1,
    SinistraBasso = 2,
    CentroAlto = 3,
    CentroCentro = 4,
    CentroBasso = 5,
    DestraAlto = 6,
    DestraCentro = 7,
    DestraBasso = 8,
    AllineamentoGenerale = 9,
};

// The Qt alignment of a code for a cell holding this text (an unknown code
// counts as the general one).
Qt::Alignment AllineamentoQt(int codice, const QString& testo);

// A mouse event on a grid, as its handlers receive it.
struct EventoMouseGriglia {
    int pulsante = 0;  // 1 left, 2 right, 4 middle
    int maiuscole = 0; // 1 shift, 2 control, 4 alt, added up
    double x = 0;      // twips from the top-left corner of the grid's client area
    double y = 0;
    int riga = -1;     // the cell under the pointer; -1 past the last row or column
    int colonna = -1;
};

// Neighbouring cells of one row shown as one cell.
struct Unione {
    int riga = 0;
    int primaColonna = 0;
    int colonne = 0;
    bool operator==(const Unione&) const = default;
};

class CelleGriglia : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int AltezzaRigaPredefinita = 255;       // twips
    static constexpr int LarghezzaColonnaPredefinita = 1200; // twips

    explicit CelleGriglia(QObject* genitore = nullptr);

    // Shape. Cells that a smaller shape drops are gone; new cells are empty.
    int Rows() const { return righe_; }
    void setRows(int righe);
    int Cols() const { return colonne_; }
    void setCols(int colonne);
    // At most the rows (columns) there are.
    int FixedRows() const { return righeFisse_; }
    void setFixedRows(int righe);
    int FixedCols() const { return colonneFisse_; }
    void setFixedCols(int colonne);

    QString TextMatrix(int riga, int colonna) const;
    void setTextMatrix(int riga, int colonna, const QString& testo);

    // The current cell, any cell of the grid (fixed ones too: the program may
    // select a header to write it); -1 only when there is no row or column.
    // A smaller shape brings it back inside.
    int Row() const { return riga_; }
    void setRow(int riga);
    int Col() const { return colonna_; }
    void setCol(int colonna);
    // Whether a view highlights the current cell: from the moment the
    // program or the user sets it (setRow, setCol, even to the cell it
    // already is) until NascondiCorrente, which leaves Row and Col as they
    // are. A new grid highlights its current cell.
    bool CorrenteEvidenziata() const { return evidenziata_; }
    void NascondiCorrente();

    // The text and the formatting of the current cell.
    QString Text() const { return TextMatrix(riga_, colonna_); }
    void setText(const QString& testo) { setTextMatrix(riga_, colonna_, testo); }
    int CellAlignment() const { return CellAlignment(riga_, colonna_); }
    void setCellAlignment(int codice) { setCellAlignment(riga_, colonna_, codice); }
    int32_t CellBackColor() const { return CellBackColor(riga_, colonna_); }
    void setCellBackColor(int32_t colore) { setCellBackColor(riga_, colonna_, colore); }
    int32_t CellForeColor() const { return CellForeColor(riga_, colonna_); }
    void setCellForeColor(int32_t colore) { setCellForeColor(riga_, colonna_, colore); }
    bool CellFontBold() const { return CellFontBold(riga_, colonna_); }
    void setCellFontBold(bool grassetto) { setCellFontBold(riga_, colonna_, grassetto); }

    // The same of any cell. A cell's own alignment overrides its column's;
    // -1 gives it back to the column. The colours are packed values
    // (platform/Colori.h); a cell without its own colour reads the grid's:
    // button face and button text on fixed cells, window and window text on
    // the others.
    int CellAlignment(int riga, int colonna) const;
    void setCellAlignment(int riga, int colonna, int codice);
    int32_t CellBackColor(int riga, int colonna) const;
    void setCellBackColor(int riga, int colonna, int32_t colore);
    int32_t CellForeColor(int riga, int colonna) const;
    void setCellForeColor(int riga, int colonna, int32_t colore);
    bool CellFontBold(int riga, int colonna) const;
    void setCellFontBold(int riga, int colonna, bool grassetto);

    // The alignment a cell shows: its own, else for the fixed rows the
    // column's fixed alignment when set, else the column's.
    int AllineamentoEffettivo(int riga, int colonna) const;

    // Widths and heights in twips; -1 (or any negative value) restores the
    // default.
    int ColWidth(int colonna) const;
    void setColWidth(int colonna, int twips);
    int RowHeight(int riga) const;
    void setRowHeight(int riga, int twips);
    // A hidden row keeps its number and its cells, and takes no room.
    bool RowHidden(int riga) const;
    void setRowHidden(int riga, bool nascosta);
    // Twips from the grid's left (top) edge to column (row) n when nothing is
    // scrolled; n may be Cols() (Rows()), the right (bottom) edge.
    int PosizioneColonna(int colonna) const;
    int PosizioneRiga(int riga) const;

    // The alignment of a column's cells (default: general), and of its cells
    // in the fixed rows (-1, the default: as the column's).
    int ColAlignment(int colonna) const;
    void setColAlignment(int colonna, int codice);
    int FixedAlignment(int colonna) const;
    void setFixedAlignment(int colonna, int codice);

    // Merging of equal neighbours: with MergeCells on, neighbouring cells of a
    // row whose MergeRow is on, holding the same text (not empty), show as one
    // cell. Fixed and scrollable columns are not merged together.
    bool MergeCells() const { return unisci_; }
    void setMergeCells(bool unisci);
    bool MergeRow(int riga) const;
    void setMergeRow(int riga, bool unisci);
    std::vector<Unione> Unioni() const;

    // The first scrollable row (column) in view, next to the fixed ones:
    // between FixedRows and the last row. A view shows it as far as it can
    // scroll; the user's scrolling moves it.
    int TopRow() const { return primaRiga_; }
    void setTopRow(int riga);
    int LeftCol() const { return primaColonna_; }
    void setLeftCol(int colonna);

    // The tool tip shown over every cell.
    QString ToolTipText() const { return suggerimento_; }
    void setToolTipText(const QString& testo);

    // Empties every cell, fixed ones included, and drops the cells' own
    // formatting; the shape, widths, heights, hidden rows, column alignments
    // and merge settings stay.
    void Clear();

    bool EFissa(int riga, int colonna) const { return riga < righeFisse_ || colonna < colonneFisse_; }

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

signals:
    // Row changed, by the program or by the user.
    void rigaCambiata(int riga);
    void cellaCorrenteCambiata(int riga, int colonna);
    // Widths, heights, hidden rows, fixed rows or columns, shape.
    void geometriaCambiata();
    void unioniCambiate();
    void scorrimentoCambiato(int primaRiga, int primaColonna);

private:
    struct Cella {
        QString testo;
        std::optional<int32_t> sfondo;
        std::optional<int32_t> primoPiano;
        int allineamento = -1;
        bool grassetto = false;
    };
    bool valida(int riga, int colonna) const
    {
        return riga >= 0 && riga < righe_ && colonna >= 0 && colonna < colonne_;
    }
    Cella* cella(int riga, int colonna);
    const Cella* cella(int riga, int colonna) const;
    void cellaModificata(int riga, int colonna, bool testo);
    void riportaDentro();
    void tuttoCambiato();

    int righe_ = 2;
    int colonne_ = 2;
    int righeFisse_ = 1;
    int colonneFisse_ = 1;
    int riga_ = 1;
    int colonna_ = 1;
    bool evidenziata_ = true;
    int primaRiga_ = 1;
    int primaColonna_ = 1;
    bool unisci_ = false;
    QString suggerimento_;
    std::vector<std::vector<Cella>> celle_;
    std::vector<int> larghezze_;      // -1 default
    std::vector<int> allineamenti_;   // per column
    std::vector<int> allineamentiFissi_;
    std::vector<int> altezze_;        // -1 default
    std::vector<char> nascoste_;
    std::vector<char> righeUnite_;
};

} // namespace caldavia
