#pragma once
// The grid of the program's windows: a table view that shows a CelleGriglia
// (platform/CelleGriglia.h) with its widths and heights in twips, its fixed
// rows and columns kept in view while the rest scrolls a whole row or column
// at a time, its merged cells, colours, bold and alignments. Cells are never
// edited in place: the windows hear the mouse and open their own dialogs.
//
// A press of the left button on a scrollable cell makes it the current cell
// before the press is reported; the right button and the fixed cells leave
// the current cell alone. The arrow and page keys move the current cell over
// the scrollable cells that are shown; while no cell is highlighted, the
// first of them makes the first scrollable cell shown current. The wheel
// anywhere over the cells
// scrolls the rows, sideways (or with Shift) the columns; a grid with nothing
// to scroll that way leaves the wheel to the page it lies on.
//
// A text wider than its scrollable cell shows its beginning and an ellipsis
// (a text that is not a number then from the cell's left edge), and the
// whole text as the cell's tool tip; the fixed cells wrap their captions.
#include "platform/CelleGriglia.h"

#include <QPointer>
#include <QTableView>
#include <vector>

namespace caldavia {

class DelegatoCelle;

class Griglia : public QTableView {
    Q_OBJECT
public:
    // A grid with cells of its own.
    explicit Griglia(QWidget* genitore = nullptr);
    // A grid that shows cells a window's logic owns (they outlive the grid).
    explicit Griglia(CelleGriglia* celle, QWidget* genitore = nullptr);

    CelleGriglia& Celle() { return *celle_; }
    const CelleGriglia& Celle() const { return *celle_; }

    // The cell under the pointer at the last mouse event on the grid (-1 when
    // it was past the cells).
    int MouseRow() const { return rigaMouse_; }
    int MouseCol() const { return colonnaMouse_; }

    // The text a cell shows as it is laid out now: the whole text, or its
    // beginning and an ellipsis when the cell is too narrow for it.
    QString TestoMostrato(int riga, int colonna) const;

    // The column (-1 none) that takes the width the grid has beyond its
    // columns' own; it never gets narrower than its own width.
    void setColonnaElastica(int colonna);
    // The grid takes the size of all its cells: every row and column in
    // view, no scroll bar.
    void setAdattaAlleCelle(bool adatta);

signals:
    // A button pressed on the grid (any button).
    void premuto(const EventoMouseGriglia& evento);
    // A button released after it was pressed on the grid (any button).
    void cliccato(const EventoMouseGriglia& evento);
    // The right button released over the grid (reported before the click).
    void rilasciatoDestro(const EventoMouseGriglia& evento);
    // The second press of a double click with the left button (reported
    // after its press; doubleClicked follows for a cell).
    void doppioClic(const EventoMouseGriglia& evento);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& attuale, const QModelIndex& precedente) override;
    void keyboardSearch(const QString&) override {}
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers tasti) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void prepara();
    void rotella(QWheelEvent& evento);
    QTableView* nuovaSovrapposta();
    void programmaGeometria();
    void applicaGeometria();
    void applicaScorrimento();
    void sincronizzaCorrente();
    void posizionaSovrapposte();
    EventoMouseGriglia eventoDa(const QWidget* origine, const QMouseEvent& mouse, Qt::MouseButton pulsante);
    int rigaAlValore(int valore) const;
    int colonnaAlValore(int valore) const;

    QPointer<CelleGriglia> celle_;
    DelegatoCelle* delegato_ = nullptr;
    int colonnaElastica_ = -1;
    bool adattaAlleCelle_ = false;
    // The fixed cells, drawn over the view's margins: the corner (fixed rows
    // of the fixed columns), the fixed rows over the scrolling columns and the
    // fixed columns beside the scrolling rows.
    QTableView* angolo_ = nullptr;
    QTableView* testata_ = nullptr;
    QTableView* fianco_ = nullptr;
    int larghezzaFissa_ = 0; // pixels
    int altezzaFissa_ = 0;
    // Pixels a row grew by so that a wrapped caption shows; the mouse's Y
    // is reported as on the rows' own heights.
    std::vector<int> crescita_;
    int yModello(int riga, int yCliente) const;
    bool inAttesa_ = false;
    bool applicando_ = false;
    Qt::MouseButton premutoDentro_ = Qt::NoButton;
    int rigaMouse_ = -1;
    int colonnaMouse_ = -1;
};

} // namespace caldavia
