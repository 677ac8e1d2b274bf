/*
 * Shows a report document in a print preview laid over the main window's central widget, with a
 * close box and a document list in the toolbar. The logic object drives the widget through the
 * VistaAnteprima methods, and the widget sends clicks, Esc, list choices and page changes back to
 * it. A QPrinter of its own holds the sheet size, and the preview asks for its sheets through
 * paintRequested. The flag affiancate_ ties together sheet size, drawing routine and page
 * numbering, so it changes only in DocumentoCambiato, where the sheet is set up again.
 */
#include "reports/ui/SuperficieAnteprima.h"

#include "platform/DocumentoReport.h"
#include "platform/Twips.h"
#include "reports/ui/StampanteReport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

int px(double twips) { return int(std::lround(TwipsInPixel(twips))); }

const QString SuggerimentoChiudi = QStringLiteral("Esci dall'anteprima di stampa");

// A fixed gap of the toolbar before a control (60 twips).
QAction* spazio(QToolBar* barra)
{
    auto* w = new QWidget(barra);
    w->setFixedWidth(px(60));
    // A toolbar shows and hides an added widget through its action, so the action is what callers
    // keep.
    return barra->addWidget(w);
}

void riproduci(const DocumentoReport& d, QPrinter* printer)
{
    QPainter superficie(printer);
    if (!superficie.isActive())
        return;
    RiproduciReport(d, superficie, printer->resolution(), [printer] { return printer->newPage(); });
}

// Two pages side by side: each sheet of the preview holds two pages of the
// document with a gap between them, the colour of the preview's background.
constexpr int IntervalloPagine = 360;
const QColor SfondoAnteprima(Qt::gray);

// Draws pages i and i + 1 on one sheet. Five pages make three sheets, and the right half of the
// last is painted in the background colour so that it doesn't look like an empty page.
void riproduciAffiancate(const DocumentoReport& d, QPrinter* printer)
{
    QPainter superficie(printer);
    if (!superficie.isActive())
        return;
    const auto& pagine = d.Pagine();
    // Device units per twip: at 1200 dpi this is 0.8333, so after scaling all drawing coordinates
    // are twips.
    const double k = printer->resolution() / 1440.0;
    const QRect foglio(0, 0, d.PageWidth(), d.PageHeight());
    for (size_t i = 0; i < pagine.size(); i += 2) {
        // The printer already stands on its first sheet, so newPage is called only between sheets;
        // if it fails, drawing ends there.
        if (i > 0 && !printer->newPage())
            return;
        // The matching restore undoes the scale and the shift to the right-hand page; without it
        // they would add up from sheet to sheet.
        superficie.save();
        superficie.scale(k, k);
        superficie.fillRect(QRect(d.PageWidth(), 0, IntervalloPagine, d.PageHeight()), SfondoAnteprima);
        superficie.setRenderHint(QPainter::Antialiasing);
        DisegnaPaginaReport(superficie, pagine[i]);
        superficie.translate(d.PageWidth() + IntervalloPagine, 0);
        if (i + 1 < pagine.size())
            DisegnaPaginaReport(superficie, pagine[i + 1]);
        else
            superficie.fillRect(foglio, SfondoAnteprima);
        superficie.restore();
    }
}

} // namespace

void ImpostaPaginaStampante(QPrinter& printer, const DocumentoReport& d)
{
    // Twips become inches: 11906 by 16838 gives 8.27 by 11.69. ExactMatch keeps a merely similar
    // standard size from taking the place of the document's own.
    const QPageSize carta(QSizeF(d.PageWidth() / 1440.0, d.PageHeight() / 1440.0), QPageSize::Inch, QString(),
                          QPageSize::ExactMatch);
    printer.setFullPage(true);
    // Portrait leaves width and height as the document gives them, even when it is wider than
    // high; Landscape would swap them.
    printer.setPageLayout(QPageLayout(carta, QPageLayout::Portrait, QMarginsF()));
}

namespace {

// The preview's sheet: a page, or two side by side with their gap.
void impostaFoglioAnteprima(QPrinter& printer, const DocumentoReport& d, bool affiancate)
{
    if (!affiancate) {
        ImpostaPaginaStampante(printer, d);
        return;
    }
    // For pages 11906 twips wide the sheet is 2 * 11906 + 360 = 24172 twips, about 16.79 inches.
    // The gap must be the one riproduciAffiancate draws, or the right-hand page would not end at
    // the sheet's edge.
    const QPageSize carta(QSizeF((2.0 * d.PageWidth() + IntervalloPagine) / 1440.0, d.PageHeight() / 1440.0),
                          QPageSize::Inch, QString(), QPageSize::ExactMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(carta, QPageLayout::Portrait, QMarginsF()));
}

} // namespace

SuperficieAnteprima::SuperficieAnteprima(QMainWindow* finestra, QToolBar* barra, DocumentoStampa stampa,
                                         DocumentoProgetto& documento, StatoApplicazione& stato,
                                         ImpostazioniUtente& impostazioni, const FinestraAnteprima& principale)
    : QWidget(finestra), finestra_(finestra), documento_(stampa.documento), stampante_(finestra),
      barra_(barra), printer_(std::make_unique<QPrinter>())
{
    setObjectName(QStringLiteral("VSPrinter1"));
    ImpostaPaginaStampante(*printer_, documento_);
    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("Anteprima"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);
    // The flag is read at each repaint, so the drawing follows the sheet last set up by
    // DocumentoCambiato.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (Affiancate())
            riproduciAffiancate(documento_, p);
        else
            riproduci(documento_, p);
    });

    frame1_ = new QFrame(barra);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::StyledPanel);
    frame1_->setFixedHeight(px(400));
    frame1_->setToolTip(SuggerimentoChiudi);
    frame1_->setCursor(Qt::PointingHandCursor);
    label1_ = new QLabel(QStringLiteral("Chiudi anteprima"), frame1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setToolTip(SuggerimentoChiudi);
    auto* riga = new QHBoxLayout(frame1_);
    riga->setContentsMargins(2, 0, 2, 0);
    riga->addWidget(label1_);
    // 1395 twips wide, or as wide as the caption needs.
    frame1_->setFixedWidth(std::max(px(1395), label1_->sizeHint().width() + 2 * px(60)));
    frame1_->installEventFilter(this);
    label1_->installEventFilter(this);

    combo1_ = new QComboBox(barra);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(false);
    combo1_->setFixedWidth(px(4000));
    combo1_->setToolTip(QStringLiteral("Seleziona la stampa da effettuare"));

    // Without a toolbar both actions stay null and spazi_ stays empty, which MostraControlliBarra
    // allows for.
    if (barra) {
        spazi_ << spazio(barra);
        azioneFrame1_ = barra->addWidget(frame1_);
        spazi_ << spazio(barra);
        azioneCombo1_ = barra->addWidget(combo1_);
    }

    // Made after the preview and the toolbar controls, because it receives this object as its
    // view, and before the two connections below, whose lambdas use it.
    logica_ = std::make_unique<AnteprimaReport>(*this, stampa, documento, stato, impostazioni, principale);
    // textActivated reports a choice made by the user, not an index set by code.
    connect(combo1_, &QComboBox::textActivated, this, [this](const QString& voce) { logica_->Combo1_Click(voce); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { logica_->PaginaMostrataCambiata(); });

    // Read once, so the main window must have its central widget before this object is built; with
    // none, Disponi only raises the surface.
    centro_ = finestra_->centralWidget();
    if (centro_)
        centro_->installEventFilter(this);
    MostraControlliBarra(false);
    hide();
}

SuperficieAnteprima::~SuperficieAnteprima() = default;

bool SuperficieAnteprima::EscInAnteprima(QObject* oggetto, QEvent* evento) const
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride)
        return false;
    const auto* tasto = static_cast<const QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_Escape || !isVisible())
        return false;
    // Wherever the focus is in the main window; an open list, menu or dialog
    // takes its own Esc.
    const auto* w = qobject_cast<const QWidget*>(oggetto);
    // The application-wide filter also sees keys sent to a QWindow. The cast lets only widgets
    // through, so one Esc is not handled a second time for the window.
    return w && w->window() == finestra_ && !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
}

bool SuperficieAnteprima::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (EscInAnteprima(oggetto, evento)) {
        // The override keeps Esc from any shortcut; the press leaves the preview.
        evento->accept();
        if (evento->type() == QEvent::KeyPress)
            logica_->Tasto(27);
        return true;
    }
    if ((oggetto == frame1_ || oggetto == label1_) && evento->type() == QEvent::MouseButtonRelease) {
        logica_->mnuFilePreview_Click();
        return true;
    }
    // The client area is compared with the one watched, not asked of the main
    // window: while the main window is destroyed its children still get
    // events, and it is no longer a main window to answer.
    if (oggetto == centro_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Move))
        Disponi();
    return QWidget::eventFilter(oggetto, evento);
}

void SuperficieAnteprima::Disponi()
{
    // Both widgets are children of the main window, so the geometry can be copied without mapping
    // coordinates.
    if (centro_)
        setGeometry(centro_->geometry());
    raise();
}

void SuperficieAnteprima::MostraSuperficie(bool visibile)
{
    // Placed before it is shown, so that it appears at once in the right position. Showing it
    // twice is harmless for the filter, since Qt keeps a single entry per filter object; hiding
    // removes only the application's filter, while those on the close box and the client area
    // stay.
    Disponi();
    setVisible(visibile);
    // Esc leaves the preview wherever the focus is: the keys of the whole
    // program are looked at while it is shown.
    if (visibile)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool SuperficieAnteprima::SuperficieVisibile() const { return isVisible(); }

void SuperficieAnteprima::DocumentoCambiato()
{
    // The order matters: the flag follows zoom_, the sheet size follows the flag, updatePreview
    // then has the sheets drawn at that size, and the zoom comes last because fitting depends on
    // the new sheet.
    affiancate_ = zoom_ == QLatin1String("ZoomDuePagine");
    impostaFoglioAnteprima(*printer_, documento_, affiancate_);
    preview_->updatePreview();
    ApplicaZoom();
}

bool SuperficieAnteprima::Affiancate() const { return affiancate_; }

int16_t SuperficieAnteprima::PagineAffiancate() const { return affiancate_ ? 2 : 1; }

int16_t SuperficieAnteprima::Pagina() const
{
    const int foglio = preview_->currentPage();
    // The left-hand page stands for the sheet: sheet 3 holds pages 5 and 6 and gives 5.
    return int16_t(affiancate_ ? 2 * foglio - 1 : foglio);
}

void SuperficieAnteprima::ImpostaPagina(int16_t pagina)
{
    // Integer division takes both pages of a pair to their sheet: 5 gives 6 / 2 = 3 and 6 gives 7
    // / 2 = 3. Page 6 therefore reads back as 5.
    preview_->setCurrentPage(affiancate_ ? (pagina + 1) / 2 : pagina);
}

int16_t SuperficieAnteprima::NumeroPagine() const { return int16_t(documento_.NumeroPagine()); }

void SuperficieAnteprima::Zoom(const QString& chiave)
{
    static const QStringList chiavi = {QStringLiteral("ZoomPaginaIntera"), QStringLiteral("ZoomLarghezzaPagina"),
                                       QStringLiteral("ZoomDuePagine"),    QStringLiteral("ZoomPagineMultiple"),
                                       QStringLiteral("Zoom150"),          QStringLiteral("Zoom100"),
                                       QStringLiteral("Zoom75"),           QStringLiteral("Zoom50"),
                                       QStringLiteral("Zoom25")};
    // An unknown key leaves the current zoom as it is, so zoom_ only ever holds a key of this
    // list.
    if (!chiavi.contains(chiave))
        return;
    const bool affiancate = chiave == QLatin1String("ZoomDuePagine");
    // Stored before DocumentoCambiato runs, which works out the new flag from it. The page is read
    // before that call, while the old numbering still holds: from single page 4 the pair 3 and 4
    // is shown.
    zoom_ = chiave;
    if (affiancate != affiancate_) {
        // The sheets change: pages drawn again, the page shown kept.
        const int16_t pagina = Pagina();
        DocumentoCambiato();
        ImpostaPagina(pagina);
        return;
    }
    ApplicaZoom();
}

void SuperficieAnteprima::ApplicaZoom()
{
    const QString& z = zoom_;
    if (z == QLatin1String("ZoomPagineMultiple")) {
        preview_->setAllPagesViewMode();
        return;
    }
    // The all-pages view must be left before a single sheet can be fitted. The remaining keys
    // carry a percentage after the four letters of "Zoom": Zoom75 gives 75 / 100 = 0.75.
    preview_->setSinglePageViewMode();
    if (z == QLatin1String("ZoomPaginaIntera") || z == QLatin1String("ZoomDuePagine"))
        preview_->fitInView();
    else if (z == QLatin1String("ZoomLarghezzaPagina"))
        preview_->fitToWidth();
    else
        preview_->setZoomFactor(z.mid(4).toDouble() / 100.0);
}

// Prints on the printer of stampante_, not on printer_, so choices in the print dialog don't alter
// the preview's sheets.
void SuperficieAnteprima::Stampa() { stampante_.StampaConDialogo(this, documento_); }

void SuperficieAnteprima::MostraControlliBarra(bool visibili)
{
    for (QAction* a : spazi_)
        a->setVisible(visibili);
    if (azioneFrame1_)
        azioneFrame1_->setVisible(visibili);
    if (azioneCombo1_)
        azioneCombo1_->setVisible(visibili);
}

void SuperficieAnteprima::MostraToolbar(bool visibile)
{
    if (barra_)
        barra_->setVisible(visibile);
}

void SuperficieAnteprima::ImpostaElenco(const QStringList& voci, int selezionata)
{
    // Keeps the combo box silent while it is emptied and refilled, so that no listener sees a
    // half-built list. An index of -1 leaves nothing selected.
    const QSignalBlocker blocco(combo1_);
    combo1_->clear();
    combo1_->addItems(voci);
    combo1_->setCurrentIndex(selezionata);
}

QString SuperficieAnteprima::TestoElenco() const { return combo1_->currentText(); }

void SuperficieAnteprima::PrendiFuoco() { preview_->setFocus(); }

// Clicks and keys waiting in the queue are handled inside this call, so the logic can be entered
// again before it returns.
void SuperficieAnteprima::ElaboraEventi() { QCoreApplication::processEvents(); }

} // namespace caldavia
