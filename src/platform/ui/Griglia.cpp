/*
 * Shows a CelleGriglia model, with sizes in twips, as a table whose first rows and columns stay in
 * place. The view itself scrolls the ordinary cells; three tables laid over it show the corner,
 * the top rows and the side columns of the same model. Changes of shape are queued, then turned
 * into pixels for the four views by applicaGeometria. Scroll position and current cell travel both
 * ways between model and view, with applicando_ stopping the echo. Mouse events over the four
 * views are filtered, translated into cell and twips, and sent out as the grid's own signals.
 */
#include "platform/ui/Griglia.h"

#include "platform/TestoNumeri.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

// The pixel edge of a position in twips: the first pixel whose twips are not
// before it, so that a pixel reported in twips falls in the cell it shows.
int Pixel(int twips, double twipsPerPixel)
{
    // At 15 twips per pixel, 100 twips give 6.67 and so pixel 7, which starts at 105. The small
    // subtraction keeps a quotient such as 100.0000000001, a rounding error of the division, from
    // becoming 101.
    return int(std::ceil(twips / twipsPerPixel - 1e-9));
}

// The codes are single bits; a button without a code gives 0.
int CodicePulsante(Qt::MouseButton pulsante)
{
    switch (pulsante) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The keys add up: Shift with Alt gives 1 + 4 = 5.
int CodiceMaiuscole(Qt::KeyboardModifiers tasti)
{
    return (tasti & Qt::ShiftModifier ? 1 : 0) + (tasti & Qt::ControlModifier ? 2 : 0) +
           (tasti & Qt::AltModifier ? 4 : 0);
}

// The room a cell keeps on each side of its text, pixels.
constexpr int MargineTesto = 4;

// Settings shared by the main view and the tables over it, which must agree or their cells would
// not line up.
void PreparaVista(QTableView* vista)
{
    vista->setSelectionMode(QAbstractItemView::NoSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A text wider than its cell is shortened by the cells' delegate (the
    // scrolling cells) or wraps (the fixed ones), never cut by the style.
    vista->setWordWrap(false);
    vista->setTextElideMode(Qt::ElideNone);
    vista->setTabKeyNavigation(false);
    for (QHeaderView* intestazione : {vista->horizontalHeader(), vista->verticalHeader()}) {
        // Qt would otherwise hold narrow columns and rows to a minimum size, and a width of 0 in
        // the model could not be shown.
        intestazione->setMinimumSectionSize(0);
        intestazione->setSectionResizeMode(QHeaderView::Fixed);
        intestazione->setHighlightSections(false);
    }
    vista->viewport()->setAttribute(Qt::WA_Hover, false);
}

} // namespace

// The scrolling cells: a text too wide for its cell shows its beginning and
// an ellipsis, and the whole text as the tool tip.
class DelegatoCelle : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Opens the protected preparation to the grid, so that TestoMostrato gets the text exactly as
    // it is painted.
    void Prepara(QStyleOptionViewItem* opzione, const QModelIndex& indice) const
    {
        initStyleOption(opzione, indice);
    }

protected:
    // Runs before a cell is painted and replaces a text too wide by its shortened form. The model
    // keeps the whole text, which helpEvent compares with this one.
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opzione, indice);
        if (!(opzione->features & QStyleOptionViewItem::HasDisplay) || opzione->text.isEmpty())
            return;
        const QWidget* w = opzione->widget;
        const QStyle* stile = w ? w->style() : QApplication::style();
        // The style keeps this margin on each side of a cell's text.
        const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        // The room for the text is the style's text area less both margins: 60 pixels with a
        // margin of 3 leave 54.
        const int utile = stile->subElementRect(QStyle::SE_ItemViewItemText, opzione, w).width() - 2 * margine;
        if (opzione->fontMetrics.horizontalAdvance(opzione->text) <= utile)
            return;
        // This has to be asked before the shortening, because a text ending in an ellipsis no
        // longer reads as a number.
        const bool numero = EUnNumero(opzione->text, Separatori());
        opzione->text = opzione->fontMetrics.elidedText(opzione->text, Qt::ElideRight, std::max(0, utile));
        // A shortened number keeps its alignment; another text moves to the left so that its
        // beginning shows, with its vertical alignment unchanged.
        if (!numero)
            opzione->displayAlignment = Qt::AlignLeft | (opzione->displayAlignment & Qt::AlignVertical_Mask);
    }

public:
    // Prepares the cell again as for painting: if the result differs from the model's text, the
    // cell is shortened and the whole text is shown. Otherwise the event takes the usual way.
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opzione,
                   const QModelIndex& indice) override
    {
        if (evento && evento->type() == QEvent::ToolTip && indice.isValid()) {
            QStyleOptionViewItem mostrata(opzione);
            initStyleOption(&mostrata, indice);
            const QString intero = indice.data(Qt::DisplayRole).toString();
            if (mostrata.text != intero) {
                // The cell's rectangle makes the tip vanish when the mouse leaves the cell.
                QToolTip::showText(evento->globalPos(), intero, vista, vista->visualRect(indice));
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(evento, vista, opzione, indice);
    }
};

Griglia::Griglia(QWidget* genitore) : Griglia(nullptr, genitore) {}

// Without a model the grid makes its own and owns it as a child; a model passed in gets no new
// owner here.
Griglia::Griglia(CelleGriglia* celle, QWidget* genitore) : QTableView(genitore), celle_(celle)
{
    if (!celle_)
        celle_ = new CelleGriglia(this);
    prepara();
}

// Makes one of the three tables laid over the view. It has no scroll bars to show and takes no
// focus: the keys stay with the grid, and the grid's scroll bars move it. It does not use
// DelegatoCelle, so its texts wrap instead of being shortened.
QTableView* Griglia::nuovaSovrapposta()
{
    auto* vista = new QTableView(this);
    PreparaVista(vista);
    // The fixed cells hold the captions, which wrap rather than being cut.
    vista->setWordWrap(true);
    vista->setFrameShape(QFrame::NoFrame);
    vista->setFocusPolicy(Qt::NoFocus);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->setModel(celle_);
    // Mouse events over the fixed cells thus reach the same handler as those over the scrolling
    // ones.
    vista->viewport()->installEventFilter(this);
    vista->raise();
    return vista;
}

void Griglia::prepara()
{
    PreparaVista(this);
    setModel(celle_);
    delegato_ = new DelegatoCelle(this);
    setItemDelegate(delegato_);
    // The headers only keep the room of the fixed cells, which the views
    // laid over them show.
    setCornerButtonEnabled(false);
    angolo_ = nuovaSovrapposta();
    testata_ = nuovaSovrapposta();
    fianco_ = nuovaSovrapposta();
    // The corner goes on top of the other two, which were created after it.
    angolo_->raise();
    viewport()->installEventFilter(this);

    // Changes of shape tend to come in series and are queued; the current cell and the scrolling
    // are followed at once.
    connect(celle_, &CelleGriglia::geometriaCambiata, this, &Griglia::programmaGeometria);
    connect(celle_, &CelleGriglia::unioniCambiate, this, &Griglia::programmaGeometria);
    connect(celle_, &QAbstractItemModel::modelReset, this, &Griglia::programmaGeometria);
    connect(celle_, &CelleGriglia::cellaCorrenteCambiata, this, &Griglia::sincronizzaCorrente);
    connect(celle_, &CelleGriglia::scorrimentoCambiato, this, [this] {
        if (!applicando_)
            applicaScorrimento();
    });
    // The side table follows at each change, whoever caused it. The model is told when the change
    // comes from the user, not when the grid is applying the model's own state.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valore) {
        fianco_->verticalScrollBar()->setValue(valore);
        if (applicando_ || !celle_)
            return;
        // The guard puts back the value it found, so nested uses do not clear the flag too early.
        QScopedValueRollback guardia(applicando_, true);
        celle_->setTopRow(rigaAlValore(valore));
    });
    // The same for columns, with the top table following.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int valore) {
        testata_->horizontalScrollBar()->setValue(valore);
        if (applicando_ || !celle_)
            return;
        QScopedValueRollback guardia(applicando_, true);
        celle_->setLeftCol(colonnaAlValore(valore));
    });
    applicaGeometria();
}

// Gathers changes into one pass: a hundred column widths set in a row cause a single
// applicaGeometria when the event loop runs again.
void Griglia::programmaGeometria()
{
    if (inAttesa_)
        return;
    inAttesa_ = true;
    QMetaObject::invokeMethod(
        this, [this] {
            // The pass may have been done meanwhile by a mouse press or by showing the grid; the
            // flag is then already cleared and nothing is repeated.
            if (inAttesa_)
                applicaGeometria();
        },
        Qt::QueuedConnection);
}

// Turns the model's sizes into pixels for the four views. The order matters: widths first, then
// heights, then the growth of rows whose captions wrap, which needs the widths, then the fitting
// of the grid or of the elastic column, which needs the totals. The sections, hidden parts and
// merged cells are written last.
void Griglia::applicaGeometria()
{
    inAttesa_ = false;
    if (!celle_)
        return;
    const CelleGriglia& g = *celle_;
    const int righe = g.Rows();
    const int colonne = g.Cols();
    const int righeFisse = g.FixedRows();
    const int colonneFisse = g.FixedCols();
    const double tx = TwipsPerPixel(logicalDpiX());
    const double ty = TwipsPerPixel(logicalDpiY());

    // Sizes from the edges in twips, so that rounding never adds up.
    std::vector<int> larghezze(colonne);
    larghezzaFissa_ = 0;
    for (int c = 0, twips = 0, pixel = 0; c < colonne; ++c) {
        // With three columns of 100 twips at 15 per pixel the edges fall at 7, 14 and 20, so the
        // widths are 7, 7 and 6. Rounding each width alone would give 21 pixels instead of 20.
        twips += g.ColWidth(c);
        const int fine = Pixel(twips, tx);
        larghezze[c] = fine - pixel;
        pixel = fine;
        // The edge after the last fixed column is the width of the fixed part; with no fixed
        // column it stays 0.
        if (c + 1 == colonneFisse)
            larghezzaFissa_ = pixel;
    }
    std::vector<int> altezze(righe);
    altezzaFissa_ = 0;
    for (int r = 0, twips = 0, pixel = 0; r < righe; ++r) {
        // A hidden row does not move the edges of the rows after it.
        if (!g.RowHidden(r))
            twips += g.RowHeight(r);
        const int fine = Pixel(twips, ty);
        // A hidden row still gets its own height, computed alone since it has no place among the
        // edges.
        altezze[r] = g.RowHidden(r) ? Pixel(g.RowHeight(r), ty) : fine - pixel;
        pixel = fine;
        if (r + 1 == righeFisse)
            altezzaFissa_ = pixel;
    }
    const std::vector<Unione> unioni = g.Unioni();
    // A caption of the fixed cells wider than its cell wraps: its row grows
    // until the whole caption shows.
    bool cresciute = false;
    // Records by how many pixels each row outgrows the model's height; yModello uses it to take
    // the growth out of mouse positions.
    crescita_.assign(size_t(righe), 0);
    for (int r = 0; r < righe; ++r) {
        if (g.RowHidden(r))
            continue;
        // In a fixed row each column can hold a caption, in the other rows just the fixed columns.
        for (int c = 0; c < (r < righeFisse ? colonne : std::min(colonneFisse, colonne)); ++c) {
            const QString testo = g.TextMatrix(r, c);
            if (testo.isEmpty())
                continue;
            int larghezza = larghezze[size_t(c)];
            int saltate = 0;
            for (const Unione& u : unioni)
                if (u.riga == r && c >= u.primaColonna && c < u.primaColonna + u.colonne) {
                    // A caption in a merged cell has the width of the columns it covers, counted
                    // up to the last one that exists.
                    larghezza = 0;
                    for (int k = u.primaColonna; k < std::min(colonne, u.primaColonna + u.colonne); ++k)
                        larghezza += larghezze[size_t(k)];
                    // The other cells of the merge are skipped: for one that starts at column 2
                    // and covers 3, at column 2 this is 2, and the loop goes on at column 5.
                    saltate = u.primaColonna + u.colonne - 1 - c;
                }
            const QVariant carattere = g.data(g.index(r, c), Qt::FontRole);
            const QFontMetrics m(carattere.isValid() ? carattere.value<QFont>() : font());
            // At least one pixel, so that a very narrow column still gives a valid rectangle to
            // wrap in.
            const int utile = std::max(1, larghezza - 2 * MargineTesto);
            if (m.horizontalAdvance(testo) > utile) {
                // The height of the rectangle is large enough not to limit the wrapping; the width
                // alone decides the number of lines.
                const int serve = m.boundingRect(QRect(0, 0, utile, 100000), Qt::TextWordWrap, testo).height() + 2;
                if (serve > altezze[size_t(r)]) {
                    // The growth adds up over the captions of a row. A row of 17 pixels needing 32
                    // grows by 15; if a later caption needs 45 it grows by 13 more, 28 in all.
                    crescita_[size_t(r)] += serve - altezze[size_t(r)];
                    altezze[size_t(r)] = serve;
                    cresciute = true;
                }
            }
            c += saltate;
        }
    }
    if (cresciute) {
        // The height found above no longer holds once rows have grown; the strip for the top rows
        // would cut their captions.
        altezzaFissa_ = 0;
        for (int r = 0; r < std::min(righeFisse, righe); ++r)
            altezzaFissa_ += g.RowHidden(r) ? 0 : altezze[size_t(r)];
    }
    int larghezzaTotale = 0, altezzaTotale = 0;
    for (int c = 0; c < colonne; ++c)
        larghezzaTotale += larghezze[size_t(c)];
    for (int r = 0; r < righe; ++r)
        altezzaTotale += g.RowHidden(r) ? 0 : altezze[size_t(r)];
    // The grid takes exactly the size of its cells and frame. This comes before the elastic
    // column, which has no spare room to fill then.
    if (adattaAlleCelle_) {
        const int cornice = 2 * frameWidth();
        setFixedSize(larghezzaTotale + cornice, altezzaTotale + cornice);
    } else if (colonnaElastica_ >= 0 && colonnaElastica_ < colonne) {
        // The room inside the frame, less the vertical scroll bar when the
        // rows need it.
        int spazio = contentsRect().width();
        if (altezzaTotale > contentsRect().height() && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            spazio -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // The column grows and never shrinks below its own width: with 400 pixels of room and
        // columns of 340 it gains 60, and with columns of 450 the grid scrolls instead.
        if (spazio > larghezzaTotale)
            larghezze[size_t(colonnaElastica_)] += spazio - larghezzaTotale;
    }

    // Resizing and hiding sections moves the scroll bars, and without the guard those moves would
    // be written to the model as scrolling by the user.
    QScopedValueRollback guardia(applicando_, true);
    struct Parte {
        QTableView* vista;
        bool righeFisse;   // shows the fixed rows (else the others)
        bool colonneFisse; // shows the fixed columns (else the others)
    };
    // The four views have the same sections at the same sizes, and each hides those the others
    // show.
    for (const Parte& p : {Parte{this, false, false}, Parte{angolo_, true, true}, Parte{testata_, true, false},
                           Parte{fianco_, false, true}}) {
        QHeaderView* orizzontale = p.vista->horizontalHeader();
        for (int c = 0; c < colonne; ++c) {
            if (orizzontale->sectionSize(c) != larghezze[c])
                orizzontale->resizeSection(c, larghezze[c]);
            // With one fixed column, column 0 is hidden in the main view (true against false) and
            // shown in the corner (true against true).
            p.vista->setColumnHidden(c, (c < colonneFisse) != p.colonneFisse);
        }
        QHeaderView* verticale = p.vista->verticalHeader();
        for (int r = 0; r < righe; ++r) {
            if (verticale->sectionSize(r) != altezze[r])
                verticale->resizeSection(r, altezze[r]);
            p.vista->setRowHidden(r, g.RowHidden(r) || (r < righeFisse) != p.righeFisse);
        }
        // The merges are set afresh, so those the model no longer has do not remain.
        p.vista->clearSpans();
        for (const Unione& u : unioni)
            p.vista->setSpan(u.riga, u.primaColonna, 1, u.colonne);
    }
    // The main view's headers take up the room of the fixed rows and columns, so its viewport
    // begins where they end.
    horizontalHeader()->setFixedHeight(altezzaFissa_);
    verticalHeader()->setFixedWidth(larghezzaFissa_);
    updateGeometries();
    sincronizzaCorrente();
    viewport()->update();
}

// Qt calls this when the view's size or layout changes, so the tables laid over it follow. The
// guard covers the new scroll bar ranges, which can shift the values; the model's position is then
// applied again.
void Griglia::updateGeometries()
{
    QScopedValueRollback guardia(applicando_, true);
    QTableView::updateGeometries();
    posizionaSovrapposte();
    applicaScorrimento();
}

void Griglia::posizionaSovrapposte()
{
    // The base class may call updateGeometries before prepara has made the overlaid tables.
    if (!angolo_)
        return;
    const QRect interno = contentsRect();
    angolo_->setGeometry(QRect(interno.topLeft(), QSize(larghezzaFissa_, altezzaFissa_)));
    // The top table follows the viewport's left edge and width, and the side table its top and
    // height, so the columns and rows meet those of the scrolling cells.
    testata_->setGeometry(QRect(viewport()->x(), interno.top(), viewport()->width(), altezzaFissa_));
    fianco_->setGeometry(QRect(interno.left(), viewport()->y(), larghezzaFissa_, viewport()->height()));
}

// Brings the model's TopRow and LeftCol to the scroll bars of the main view and from there to the
// overlaid tables.
void Griglia::applicaScorrimento()
{
    if (!celle_ || !angolo_)
        return;
    QScopedValueRollback guardia(applicando_, true);
    // The bar counts visible rows. With 1 fixed row, TopRow 5 and row 3 hidden, rows 1, 2 and 4
    // are counted and the value is 3.
    int valore = 0;
    for (int r = celle_->FixedRows(); r < celle_->TopRow(); ++r)
        valore += celle_->RowHidden(r) ? 0 : 1;
    verticalScrollBar()->setValue(valore);
    // The range comes first, because a value outside the table's own range would be cut to it.
    fianco_->verticalScrollBar()->setRange(0, verticalScrollBar()->maximum());
    fianco_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    horizontalScrollBar()->setValue(celle_->LeftCol() - celle_->FixedCols());
    testata_->horizontalScrollBar()->setRange(0, horizontalScrollBar()->maximum());
    testata_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

// The reverse of the count in applicaScorrimento: in the same example the value 3 passes rows 1, 2
// and 4 and returns row 5. A value past the end gives the last visible row, and a grid without
// visible scrolling rows gives the number of fixed rows.
int Griglia::rigaAlValore(int valore) const
{
    int ultima = celle_->FixedRows();
    for (int r = celle_->FixedRows(); r < celle_->Rows(); ++r) {
        if (celle_->RowHidden(r))
            continue;
        if (valore-- == 0)
            return r;
        ultima = r;
    }
    return ultima;
}

// Unlike the rows, columns are counted one to one, matching the subtraction in applicaScorrimento.
int Griglia::colonnaAlValore(int valore) const
{
    return celle_->FixedCols() + valore;
}

void Griglia::sincronizzaCorrente()
{
    if (!celle_)
        return;
    // The guard keeps currentChanged from writing back to the model the cell that has just come
    // from it.
    QScopedValueRollback guardia(applicando_, true);
    // The program's current cell does not scroll the grid (TopRow and LeftCol
    // do); the keys' current cell does. A current cell not highlighted, or a
    // fixed one (a header the program writes through), leaves the view
    // without one: the focus then gives it none, and the first arrow key
    // makes the first scrollable cell current.
    const bool evidenziata = celle_->CorrenteEvidenziata() && !celle_->EFissa(celle_->Row(), celle_->Col());
    if (!evidenziata) {
        // Through the view, which then counts its (empty) current cell as
        // set: the focus no longer makes the first cell current.
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex indice = celle_->index(celle_->Row(), celle_->Col());
    if (indice == currentIndex())
        return;
    // Qt scrolls to a new current cell when automatic scrolling is on, so it is switched off for
    // this one call and then restored to what it was.
    const bool scorrimento = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    setAutoScroll(scorrimento);
}

// Carries a cell chosen in the view, for example with the arrow keys, to the model. A change made
// by sincronizzaCorrente stops at the flag, and an empty cell is not reported.
void Griglia::currentChanged(const QModelIndex& attuale, const QModelIndex& precedente)
{
    QTableView::currentChanged(attuale, precedente);
    if (applicando_ || !attuale.isValid() || !celle_)
        return;
    celle_->setRow(attuale.row());
    celle_->setCol(attuale.column());
}

// Without a current cell a movement key goes to the first visible cell past the fixed ones,
// whatever its direction. If there is none, the empty index leaves the grid as it is.
QModelIndex Griglia::moveCursor(CursorAction azione, Qt::KeyboardModifiers tasti)
{
    if (currentIndex().isValid() || !celle_)
        return QTableView::moveCursor(azione, tasti);
    for (int r = celle_->FixedRows(); r < celle_->Rows(); ++r) {
        if (isRowHidden(r))
            continue;
        for (int c = celle_->FixedCols(); c < celle_->Cols(); ++c)
            if (!isColumnHidden(c))
                return celle_->index(r, c);
    }
    return {};
}

void Griglia::resizeEvent(QResizeEvent* evento)
{
    QTableView::resizeEvent(evento);
    // The elastic column depends on the width of the grid; without one a resize needs no new
    // sizes.
    if (colonnaElastica_ >= 0)
        applicaGeometria();
}

// A negative number, or one past the last column, means that no column stretches.
void Griglia::setColonnaElastica(int colonna)
{
    colonnaElastica_ = colonna;
    applicaGeometria();
}

// Switches the grid between the size of its cells, without scroll bars, and a free size.
void Griglia::setAdattaAlleCelle(bool adatta)
{
    adattaAlleCelle_ = adatta;
    setHorizontalScrollBarPolicy(adatta ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(adatta ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Undoes the limits that setFixedSize left, which would otherwise still hold the grid at its
    // last size.
    if (!adatta) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    applicaGeometria();
}

// Fixed cells wrap, so their text is returned whole. For another cell the delegate prepares it in
// its present rectangle, so the result depends on the width of the column.
QString Griglia::TestoMostrato(int riga, int colonna) const
{
    if (!celle_)
        return {};
    const QString testo = celle_->TextMatrix(riga, colonna);
    if (celle_->EFissa(riga, colonna) || testo.isEmpty())
        return testo;
    const QModelIndex indice = celle_->index(riga, colonna);
    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    opzione.rect = visualRect(indice);
    delegato_->Prepara(&opzione, indice);
    return opzione.text;
}

void Griglia::showEvent(QShowEvent* evento)
{
    QTableView::showEvent(evento);
    // A waiting pass is done now rather than through the queue, so the grid does not first appear
    // with old sizes.
    if (inAttesa_)
        applicaGeometria();
    else
        applicaScorrimento();
}

// Translates a mouse event from one of the four viewports into a cell, a position in twips and the
// codes of the button and keys. The cell found is also kept in rigaMouse_ and colonnaMouse_.
EventoMouseGriglia Griglia::eventoDa(const QWidget* origine, const QMouseEvent& mouse, Qt::MouseButton pulsante)
{
    const QPoint punto = origine->mapTo(this, mouse.position().toPoint());
    // Positions are counted from inside the frame.
    const QPoint cliente = punto - contentsRect().topLeft();
    EventoMouseGriglia e;
    e.pulsante = CodicePulsante(pulsante);
    e.maiuscole = CodiceMaiuscole(mouse.modifiers());
    e.x = PixelInTwips(cliente.x(), logicalDpiX());
    e.y = PixelInTwips(cliente.y(), logicalDpiY());
    if (cliente.x() >= 0 && cliente.y() >= 0) {
        // The corner is asked for a fixed column even when the point lies below it, since the side
        // table has the same columns; the row is found the same way. Other points are brought into
        // the main viewport first.
        e.colonna = cliente.x() < larghezzaFissa_ ? angolo_->columnAt(cliente.x())
                                                  : columnAt(punto.x() - viewport()->x());
        e.riga = cliente.y() < altezzaFissa_ ? angolo_->rowAt(cliente.y()) : rowAt(punto.y() - viewport()->y());
        // Over a row, y is given as if no row had grown, so that it agrees with the heights in the
        // model.
        if (e.riga >= 0)
            e.y = PixelInTwips(yModello(e.riga, cliente.y()), logicalDpiY());
    }
    // A point beyond the last row or column hits no cell, even if the other half was found.
    if (e.riga < 0 || e.colonna < 0)
        e.riga = e.colonna = -1;
    rigaMouse_ = e.riga;
    colonnaMouse_ = e.colonna;
    return e;
}

// Takes the growth of the rows out of a vertical position. With a heading of 17 pixels grown by 15
// to 32, a click at 40 on the next row is 8 pixels into it: 32 - 15 + 8 = 25, that is 17 + 8 in
// the model's heights.
int Griglia::yModello(int riga, int yCliente) const
{
    // A row added since the last pass has no recorded growth yet.
    if (size_t(riga) >= crescita_.size())
        return yCliente;
    const bool fissa = riga < celle_->FixedRows();
    const QTableView* vista = fissa ? angolo_ : this;
    const int cima = (fissa ? 0 : altezzaFissa_) + vista->rowViewportPosition(riga);
    // The growth of the rows shown above this one, and of this one scaled.
    int sopra = 0;
    for (int k = 0; k < riga; ++k) {
        const bool fissaK = k < celle_->FixedRows();
        // Fixed rows above count in full; a scrolling row counts if it is still on view, because
        // one scrolled away no longer pushes anything down.
        if (fissaK || (!fissa && rowViewportPosition(k) >= 0))
            sopra += crescita_[size_t(k)];
    }
    const int alta = vista->rowHeight(riga);
    const int propria = alta - crescita_[size_t(riga)];
    const int dentro = yCliente - cima;
    // Inside a grown row the position shrinks in proportion: 16 pixels into a row of 32 that was
    // 17 become 16 * 17 / 32 = 8. A row without height is not divided by.
    const int scalata = alta > 0 ? dentro * propria / alta : dentro;
    return cima - sopra + scalata;
}

void Griglia::rotella(QWheelEvent& evento)
{
    // The wheel over the cells, fixed or not, scrolls the cells by the scroll
    // bar of its direction; Shift turns a vertical wheel sideways. The scroll
    // bar gets a copy that Qt delivers to it alone, so that the wheel past the
    // end of the cells does nothing and never comes back to the grid. A grid
    // with nothing to scroll that way leaves the wheel to its parents (a page
    // that scrolls as a whole).
    evento.accept();
    QPoint gradi = evento.angleDelta();
    QPoint pixel = evento.pixelDelta();
    Qt::KeyboardModifiers tasti = evento.modifiers();
    if ((tasti & Qt::ShiftModifier) && gradi.x() == 0) {
        gradi = QPoint(gradi.y(), 0);
        pixel = QPoint(pixel.y(), 0);
        // Shift has done its part and is removed, because a scroll bar that sees it would move by
        // whole pages.
        tasti &= ~Qt::ShiftModifier;
    }
    // With equal amounts, or none, the vertical bar is taken.
    const bool orizzontale = std::abs(gradi.x()) > std::abs(gradi.y());
    QScrollBar* barra = orizzontale ? horizontalScrollBar() : verticalScrollBar();
    if (!barra || !barra->isEnabled() || barra->minimum() == barra->maximum()) {
        evento.ignore();
        return;
    }
    QWheelEvent copia(barra->mapFromGlobal(evento.globalPosition()), evento.globalPosition(), pixel, gradi,
                      evento.buttons(), tasti, evento.phase(), evento.inverted(), evento.source());
    QCoreApplication::sendEvent(barra, &copia);
}

// Handles press, double click, release, movement and wheel for the four viewports and keeps them
// from the views; other events go on as usual.
bool Griglia::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The view also filters its own scroll bars: only the cells' viewports
    // are handled here.
    auto* origine = qobject_cast<QWidget*>(oggetto);
    const auto di = [origine](const QTableView* vista) { return vista && origine == vista->viewport(); };
    const bool celle = origine && (di(this) || di(angolo_) || di(testata_) || di(fianco_));
    if (!celle || !celle_)
        return QTableView::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Sizes still waiting are applied first, so the click is matched against the layout the
        // model has now.
        if (inAttesa_)
            applicaGeometria();
        const auto& mouse = static_cast<const QMouseEvent&>(*evento);
        const EventoMouseGriglia e = eventoDa(origine, mouse, mouse.button());
        // The view does not see this press, so the grid has to take the focus itself.
        setFocus(Qt::MouseFocusReason);
        // The current cell moves before premuto is sent, so its receivers find the new one. Other
        // buttons and fixed cells leave it where it is.
        if (mouse.button() == Qt::LeftButton && e.riga >= 0 && !celle_->EFissa(e.riga, e.colonna)) {
            celle_->setRow(e.riga);
            celle_->setCol(e.colonna);
        }
        // Remembered for the release, which counts as a click when it is of the same button.
        premutoDentro_ = mouse.button();
        emit premuto(e);
        // The filter takes the event from the view, which would have told
        // its double click itself.
        if (evento->type() == QEvent::MouseButtonDblClick && mouse.button() == Qt::LeftButton) {
            emit doppioClic(e);
            if (e.riga >= 0 && e.colonna >= 0 && model())
                emit doubleClicked(model()->index(e.riga, e.colonna));
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*evento);
        const EventoMouseGriglia e = eventoDa(origine, mouse, mouse.button());
        // The release of the right button is reported even when the press happened elsewhere, and
        // before the click.
        if (mouse.button() == Qt::RightButton)
            emit rilasciatoDestro(e);
        if (premutoDentro_ == mouse.button()) {
            // Cleared before the signal, so that a receiver running its own event loop does not
            // find the old press still standing.
            premutoDentro_ = Qt::NoButton;
            emit cliccato(e);
        }
        return true;
    }
    // Movement stops here, so dragging with the button held does not move the current cell.
    case QEvent::MouseMove:
        return true;
    case QEvent::Wheel:
        rotella(static_cast<QWheelEvent&>(*evento));
        return true;
    default:
        break;
    }
    return QTableView::eventFilter(oggetto, evento);
}

} // namespace caldavia
