/*
 * Shows an archive as a list tab and a card tab in a document window, and hands the user's actions
 * to a LogicaArchivio that holds the state. A command loads the logic if needed, runs it, and then
 * Aggiorna copies the resulting state back into toolbar, tabs and list. The current row travels
 * both ways: a row picked in the list goes to the logic, and a move of the record set returns
 * through seguiPosizione, with sincronizzando_ stopping the echo. Loading happens at the first
 * show or command, activation follows the enclosing QMdiSubWindow, and closing asks the logic
 * first.
 */
#include "archives/ui/FinestraArchivioWidget.h"

#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "platform/Twips.h"
#include "platform/ui/SchedeC1.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace caldavia {

QIcon IconaArchivio(const QString& immagine)
{
    // Maps the toolbar's picture names to icon theme names. A name that is not listed is passed to
    // the theme as it stands.
    static const QHash<QString, QString> tema = {
        {QStringLiteral("first"), QStringLiteral("go-first")},
        {QStringLiteral("prev"), QStringLiteral("go-previous")},
        {QStringLiteral("next"), QStringLiteral("go-next")},
        {QStringLiteral("last"), QStringLiteral("go-last")},
        {QStringLiteral("new"), QStringLiteral("document-new")},
        {QStringLiteral("delete"), QStringLiteral("edit-delete")},
        {QStringLiteral("check"), QStringLiteral("dialog-ok-apply")},
        {QStringLiteral("cancel"), QStringLiteral("dialog-cancel")},
        {QStringLiteral("filter"), QStringLiteral("view-filter")},
        {QStringLiteral("filteroff"), QStringLiteral("edit-clear")},
        {QStringLiteral("find"), QStringLiteral("edit-find")},
        {QStringLiteral("cut"), QStringLiteral("edit-cut")},
        {QStringLiteral("copy"), QStringLiteral("edit-copy")},
        {QStringLiteral("paste"), QStringLiteral("edit-paste")},
        {QStringLiteral("image"), QStringLiteral("insert-image")},
        {QStringLiteral("imagedel"), QStringLiteral("edit-delete")},
        {QStringLiteral("imagepaste"), QStringLiteral("edit-paste")},
    };
    return QIcon::fromTheme(tema.value(immagine, immagine));
}

// The delegated constructor works on the object while logica still owns it; the pointer is moved
// into propria_ afterwards. The object itself does not move, so the logica_ reference stays valid.
FinestraArchivioWidget::FinestraArchivioWidget(std::unique_ptr<LogicaArchivio> logica,
                                               const ContestoFinestraArchivio& contesto, QWidget* genitore)
    : FinestraArchivioWidget(*logica, contesto, genitore)
{
    propria_ = std::move(logica);
}

// Here the caller keeps ownership, and the logic must outlive the window, whose destructor still
// writes to it.
FinestraArchivioWidget::FinestraArchivioWidget(LogicaArchivio& logica, const ContestoFinestraArchivio& contesto,
                                               QWidget* genitore)
    : FinestraDocumento(logica.Descrizione().tag, genitore), contesto_(contesto), logica_(logica)
{
    setWindowTitle(logica_.Descrizione().caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    costruisciToolbar();
    layout->addWidget(toolbar_);

    schede_ = new SchedeC1(this);
    schede_->setObjectName(QStringLiteral("C1Tab1"));
    elenco_ = new QTableView;
    elenco_->setObjectName(QStringLiteral("VSFlexGrid1"));
    elenco_->setModel(&logica_.RecADO());
    elenco_->setSelectionBehavior(QAbstractItemView::SelectRows);
    elenco_->setSelectionMode(QAbstractItemView::SingleSelection);
    elenco_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elenco_->verticalHeader()->setDefaultSectionSize(elenco_->fontMetrics().height() + 6);
    elenco_->setContextMenuPolicy(Qt::CustomContextMenu);
    elenco_->horizontalHeader()->setSectionsClickable(true);
    pannello_ = new QScrollArea;
    pannello_->setObjectName(QStringLiteral("VSViewPort1"));
    pannello_->setWidgetResizable(true);
    schede_->AggiungiFiglio(elenco_);
    schede_->AggiungiFiglio(pannello_);
    schede_->setCaption(QStringLiteral("Elenco|Scheda"));
    layout->addWidget(schede_, 1);

    connect(elenco_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FinestraArchivioWidget::ClicIntestazione);
    connect(&logica_.RecADO(), &RecordSetArchivio::posizioneCambiata, this, &FinestraArchivioWidget::seguiPosizione);
    // The selection model is created by setModel, so this connection must come after it; another
    // setModel on the list would leave it attached to the old selection model.
    connect(elenco_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& attuale) {
                // A row being removed or added moves the list's current row
                // by itself: only the user's choice moves the record set.
                if (sincronizzando_ || !attuale.isValid() || logica_.RecADO().RigheInCambio())
                    return;
                // Model rows count from 0 and record positions from 1: row 0 is record 1.
                logica_.SceltaRiga(attuale.row() + 1);
                Aggiorna();
            });
    // The model's reset replaces the selection model's rows, not the model.
    connect(elenco_, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        const QModelIndex i = elenco_->indexAt(punto);
        if (!i.isValid())
            return; // only a data row becomes current
        elenco_->setFocus();
        // The clicked row becomes current before the menu opens, so the menu's commands find it as
        // the current record.
        logica_.SceltaRiga(i.row() + 1);
        Aggiorna();
        if (contesto_.archivio.finestre.MostraMenuPopup)
            contesto_.archivio.finestre.MostraMenuPopup(QStringLiteral("mnuEditFile"));
    });
    // The logic hears of the click first and the window's own SchedaCambiata second. Aggiorna
    // comes last and moves the tab back if the logic's schedaCorrente names a different page.
    connect(schede_, &SchedeC1::cliccata, this, [this](int pagina) {
        logica_.C1Tab1_Click(pagina);
        SchedaCambiata(pagina);
        Aggiorna();
    });
    // The shortcut is limited to this window and its children, so F3 in one open archive does not
    // clash with F3 in another.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, [this] {
        logica_.F3();
        Aggiorna();
    });
    connect(&contesto_.avvisi, &AvvisiArchivi::righeAggiunte, this, [this](const QString& tabella) {
        logica_.RigheAggiunte(tabella);
        Aggiorna();
    });

    // These three hooks capture this, so the destructor has to empty them.
    logica_.FuocoElenco = [this] { elenco_->setFocus(); };
    logica_.LarghezzaSchede = [this] {
        // Before the tabs have a width, the width in the description, also in twips, stands in for
        // it.
        return schede_->width() > 0 ? int(PixelInTwips(schede_->width())) : logica_.Descrizione().larghezza;
    };
    logica_.ElencoFormattato = [this] { adattaColonne(); };
    if (logica_.Descrizione().larghezza > 0)
        ImpostaDimensioneCaricamento(QSize(int(TwipsInPixel(logica_.Descrizione().larghezza)),
                                           int(TwipsInPixel(logica_.Descrizione().altezza))));
}

// Cuts the signals from all descendants to this window, then empties the hooks, so that a logic
// owned by the caller cannot call into a destroyed window. An owned logic is destroyed with
// propria_ after this body, before QWidget deletes the children.
FinestraArchivioWidget::~FinestraArchivioWidget()
{
    // The logic goes before the widgets: a box that loses the focus while
    // QWidget tears the window down must not reach it.
    for (QObject* figlio : findChildren<QObject*>())
        QObject::disconnect(figlio, nullptr, this, nullptr);
    logica_.FuocoElenco = {};
    logica_.LarghezzaSchede = {};
    logica_.ElencoFormattato = {};
}

void FinestraArchivioWidget::costruisciToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(16, 16));
    for (const PulsanteArchivio& p : PulsantiArchivio()) {
        // The key serves both as the command sent to Funzioni and as the object name by which
        // Pulsante finds the action. The lambda keeps its own copy, since this variable ends with
        // the loop pass.
        const QString chiave = QString::fromLatin1(p.chiave);
        QAction* a = toolbar_->addAction(IconaArchivio(QString::fromLatin1(p.immagine)), QString::fromUtf8(p.suggerimento));
        a->setObjectName(chiave);
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        // A click toggles a checkable action by itself; Aggiorna then sets the check from the
        // logic's FiltroPremuto, which has the last word.
        if (chiave == QLatin1String("filter"))
            a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, chiave] { Funzioni(chiave); });
        if (chiave == QLatin1String("last") || chiave == QLatin1String("delete") || chiave == QLatin1String("cancel") ||
            chiave == QLatin1String("find"))
            toolbar_->addSeparator();
        // The picture commands stand between the find and the clipboard.
        if (chiave == QLatin1String("find") && logica_.Descrizione().comandiImmagine) {
            struct Immagine {
                const char* chiave;
                const char* suggerimento;
            };
            for (const Immagine& i : {Immagine{"image", "Carica immagine da file"},
                                      Immagine{"imagedel", "Cancella immagine"},
                                      Immagine{"imagepaste", "Incolla immagine"}}) {
                const QString k = QString::fromLatin1(i.chiave);
                QAction* b = toolbar_->addAction(IconaArchivio(k), QString::fromUtf8(i.suggerimento));
                b->setObjectName(k);
                b->setToolTip(QString::fromUtf8(i.suggerimento));
                connect(b, &QAction::triggered, this, [this, k] { Funzioni(k); });
            }
            toolbar_->addSeparator();
        }
    }
    toolbar_->addSeparator();
    text2_ = new QLineEdit;
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setReadOnly(true);
    // Without a focus policy, a click here does not take the focus from the box being edited.
    text2_->setFocusPolicy(Qt::NoFocus);
    text2_->setMinimumWidth(int(TwipsInPixel(1000)));
    text2_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolbar_->addWidget(text2_);
}

// Returns null when the toolbar has no such key, for instance "image" when the description has no
// picture commands, so callers must test the result.
QAction* FinestraArchivioWidget::Pulsante(const QString& chiave) const
{
    return toolbar_->findChild<QAction*>(chiave, Qt::FindDirectChildrenOnly);
}

void FinestraArchivioWidget::ImpostaScheda(QWidget* scheda)
{
    // The scroll area takes ownership of the sheet and deletes one set earlier.
    pannello_->setWidget(scheda);
    // The load size, widened to the sheet where the fonts need more room
    // than the twips allow: the sheet opens whole.
    const QSize pieno = scheda->sizeHint() + QSize(40, toolbar_->sizeHint().height() + 60);
    const QSize attuale = caricamento_.isValid() ? caricamento_ : size();
    // Each dimension takes the larger value: with a load size of 800x600, a sheet hint of 900x500
    // and a toolbar 30 high, pieno is 940x590 and the window becomes 940x600.
    ImpostaDimensioneCaricamento(attuale.expandedTo(pieno));
}

QSize FinestraArchivioWidget::sizeHint() const
{
    return caricamento_.isValid() ? caricamento_ : FinestraDocumento::sizeHint();
}

// The size is stored as well as applied, because sizeHint reports it from then on in place of the
// base class's hint.
void FinestraArchivioWidget::ImpostaDimensioneCaricamento(const QSize& dimensione)
{
    caricamento_ = dimensione;
    resize(dimensione);
}

// Works in two passes: the first gives each visible column its wanted width, at least its
// caption's, and the second takes any excess from the columns that follow the tabs' width.
void FinestraArchivioWidget::adattaColonne()
{
    const auto& colonne = logica_.ColonneElenco();
    const double schede = PixelInTwips(schede_->width());
    int totale = 0;
    std::vector<std::pair<int, int>> elastiche; // column, caption width
    for (int i = 0; i < int(colonne.size()); ++i) {
        const LogicaArchivio::ColonnaMostrata& c = colonne[size_t(i)];
        elenco_->setColumnHidden(i, !c.visibile);
        if (!c.visibile)
            continue;
        // Never narrower than its caption.
        const int testo = elenco_->horizontalHeader()->fontMetrics().horizontalAdvance(c.intestazione) + 16;
        int larghezza = int(TwipsInPixel(c.larghezza));
        // A column that follows the width of the tabs follows it at every resize.
        for (const ColonnaElenco& e : logica_.Descrizione().elenco)
            if (e.larghezza == 0 && logica_.RecADO().IndiceColonna(e.colonna) == i) {
                // The subtraction is done in twips: tabs 9000 wide with a riduzione of 3000 leave
                // 6000. If nothing would be left, the width from the logic stays.
                if (schede_->width() > 0 && schede - e.riduzione > 0)
                    larghezza = int(TwipsInPixel(schede - e.riduzione));
                elastiche.push_back({i, testo});
            }
        larghezza = std::max(larghezza, testo);
        elenco_->setColumnWidth(i, larghezza);
        totale += larghezza;
    }
    // Where the captions made the others wider, the following column gives
    // the room back, so the list fits its page.
    const int spazio = elenco_->viewport()->width();
    // Columns shrink in turn until the list fits, none below its caption. With totale 700, spazio
    // 600, a column of 300 and a caption of 80, the column becomes 200 and totale 600, which ends
    // the loop.
    for (const auto& [i, testo] : elastiche) {
        if (spazio <= 0 || totale <= spazio)
            break;
        const int prima = elenco_->columnWidth(i);
        const int dopo = std::max(testo, prima - (totale - spazio));
        elenco_->setColumnWidth(i, dopo);
        totale -= prima - dopo;
    }
}

void FinestraArchivioWidget::resizeEvent(QResizeEvent* evento)
{
    FinestraDocumento::resizeEvent(evento);
    // A resize can arrive before showEvent has loaded the logic; the columns are then left alone.
    if (logica_.Caricata())
        adattaColonne();
}

// Does nothing once the logic reports itself loaded, so showEvent, Funzioni and the import and
// export calls can all start with it.
void FinestraArchivioWidget::Carica()
{
    if (logica_.Caricata())
        return;
    logica_.Form_Load();
    Aggiorna();
}

void FinestraArchivioWidget::Funzioni(const QString& chiave)
{
    // A command may arrive before the window has ever been shown, so the logic is loaded here too.
    Carica();
    logica_.Funzioni(chiave);
    Aggiorna();
}

void FinestraArchivioWidget::ImportaTabella(const QString& percorso)
{
    Carica();
    logica_.ImportaTabella(percorso);
}

void FinestraArchivioWidget::EsportaTabella(const QString& percorso)
{
    Carica();
    logica_.EsportaTabella(percorso);
}

void FinestraArchivioWidget::EsportaRecordCorrente(const QString& percorso)
{
    Carica();
    logica_.EsportaRecordCorrente(percorso);
}

void FinestraArchivioWidget::FormattaGriglia()
{
    logica_.FormattaGriglia();
    Aggiorna();
}

void FinestraArchivioWidget::RequeryRecADO()
{
    logica_.RequeryRecADO();
    Aggiorna();
}

int FinestraArchivioWidget::RecordCountRecADO() const { return logica_.RecADO().RecordCount(); }

void FinestraArchivioWidget::ImpostaSchedeArchivio()
{
    logica_.ImpostaSchedeArchivio();
    Aggiorna();
}

bool FinestraArchivioWidget::PulsanteToolbar1Abilitato(const QString& chiave) const
{
    const QAction* a = Pulsante(chiave);
    // A key without an action counts as disabled.
    return a && a->isEnabled();
}

void FinestraArchivioWidget::ClicIntestazione(int colonna)
{
    // The grid asks ascending first, then the other order on the same column.
    const bool discendente = colonna == ultimaColonna_ ? !ultimoDiscendente_ : false;
    // Remembered for the next click: after another column was sorted, clicks on 2, 2, 2 and 5 sort
    // ascending, descending, ascending and ascending.
    ultimaColonna_ = colonna;
    ultimoDiscendente_ = discendente;
    logica_.OrdinaColonna(colonna, discendente);
    Aggiorna();
}

// Makes the list show the record at posizione, counted from 1. A position outside 1..RecordCount,
// as with an empty record set, clears the selection instead.
void FinestraArchivioWidget::seguiPosizione(int posizione)
{
    // While this is set, the currentRowChanged handler ignores the change made below; otherwise it
    // would send the same row back to the logic as a user's choice.
    sincronizzando_ = true;
    if (posizione >= 1 && posizione <= logica_.RecADO().RecordCount()) {
        // The first visible column is used because QTableView does not scroll to an index in a
        // hidden one.
        int colonna = 0;
        const auto& colonne = logica_.ColonneElenco();
        for (int i = 0; i < int(colonne.size()); ++i)
            if (colonne[size_t(i)].visibile) {
                colonna = i;
                break;
            }
        const QModelIndex i = logica_.RecADO().index(posizione - 1, colonna);
        elenco_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        elenco_->scrollTo(i);
    } else
        elenco_->selectionModel()->clearSelection();
    sincronizzando_ = false;
}

// Rewrites the widgets from the logic's state, so it has to run after whatever may have changed
// that state. It can be called repeatedly: captions and current tab are set only when they differ.
void FinestraArchivioWidget::Aggiorna()
{
    const SchedeArchivio& s = logica_.Schede;
    text2_->setText(s.posizione);
    pannello_->setVisible(s.schedaVisibile);
    if (schede_->Caption() != s.didascalie)
        schede_->setCaption(s.didascalie);
    if (schede_->CurrTab() != s.schedaCorrente)
        schede_->setCurrTab(s.schedaCorrente);
    if (QAction* a = Pulsante(QStringLiteral("paste")))
        a->setEnabled(logica_.IncollaAbilitato);
    if (QAction* a = Pulsante(QStringLiteral("filter"))) {
        // setChecked does not emit triggered, so this cannot start the filter command again.
        a->setChecked(logica_.FiltroPremuto());
        a->setIcon(IconaArchivio(logica_.ImmagineFiltro()));
        a->setToolTip(logica_.SuggerimentoFiltro());
    }
    seguiPosizione(logica_.RecADO().AbsolutePosition());
    AggiornaScheda();
}

// Repeated reports of the same state are dropped. This matters at closing: closeEvent has already
// deactivated the logic, so a later deactivation from the sub-window does not reach it after
// Form_Unload.
void FinestraArchivioWidget::Attivazione(bool attiva)
{
    if (attiva == attiva_)
        return;
    attiva_ = attiva;
    if (attiva)
        logica_.Form_Activate();
    else
        logica_.Form_Deactivate();
}

// Outside a QMdiSubWindow it returns with collegata_ still false, so the next show tries again.
void FinestraArchivioWidget::collegaSottoFinestra()
{
    auto* s = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!s || collegata_)
        return;
    collegata_ = true;
    connect(s, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates prima, Qt::WindowStates dopo) {
        // The signal also reports changes such as minimising; only a change of the active bit
        // counts here.
        if ((dopo & Qt::WindowActive) != (prima & Qt::WindowActive))
            Attivazione(bool(dopo & Qt::WindowActive));
    });
    // A sub-window that is already active has sent its signal before this connection existed, so
    // the activation is made up for here.
    if (s->mdiArea() && s->mdiArea()->activeSubWindow() == s)
        Attivazione(true);
}

void FinestraArchivioWidget::showEvent(QShowEvent* evento)
{
    FinestraDocumento::showEvent(evento);
    Carica();
    // Deferred to the event loop, so the code now showing the window can finish first. The timer
    // is tied to this window and does not fire if the window is destroyed before then.
    QTimer::singleShot(0, this, [this] { collegaSottoFinestra(); });
}

bool FinestraArchivioWidget::event(QEvent* evento)
{
    // The new parent may be a different sub-window, so the next show has to connect again.
    if (evento->type() == QEvent::ParentChange)
        collegata_ = false;
    return FinestraDocumento::event(evento);
}

// Closes without a question if the logic was never loaded. Otherwise a refusal from
// Form_QueryUnload keeps the window open and loaded.
void FinestraArchivioWidget::closeEvent(QCloseEvent* evento)
{
    if (logica_.Caricata()) {
        // The box being edited reaches the record before the question.
        if (QWidget* w = focusWidget())
            w->clearFocus();
        if (!logica_.Form_QueryUnload()) {
            evento->ignore();
            return;
        }
        // Deactivation goes before the unload, so Form_Deactivate still runs on a loaded logic.
        Attivazione(false);
        logica_.Form_Unload();
        Aggiorna();
    }
    evento->accept();
}

} // namespace caldavia
