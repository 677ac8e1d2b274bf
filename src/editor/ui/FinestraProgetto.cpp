/*
 * Shows the project window as a view over LogicaProgetto, which holds the controls' state by name.
 * Factory methods create widgets and bind each to its name, where needed with a function that
 * copies the logic's state into it; a change signal from the logic refreshes one name, while Qt
 * signals and the event filter carry user input back as calls on the logic. Blocked signals and a
 * flag keep a refresh from passing for input. The function at the end creates the window, loads
 * the logic, binds the plan, refreshes everything and then subscribes to the document.
 */
#include "editor/ui/FinestraProgetto.h"
#include "editor/ui/PagineProgetto.h"
#include "editor/ui/PiantaProgetto.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/GeometriaEditor.h"
#include "core/Immagini.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/ui/ProtocolloAnnulla.h"
#include "editor/CampiText1.h"
#include "editor/PorteEditor.h"
#include "platform/Twips.h"
#include "platform/ui/CampiTesto.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/SchedeC1.h"
#include "plan/ComandiImportazione.h"
#include "plan/Piano.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace caldavia {


namespace {

// "Text1(5)" -> "Text1", 5; a name without an index gives -1.
std::pair<QString, int> Indice(const QString& nome)
{
    // For "Text1(5)" the bracket is at 5 and mid(6, 1) reads "5". Brackets around something that
    // is not a number are still cut off, and the index is then -1.
    const qsizetype a = nome.indexOf(QLatin1Char('('));
    if (a < 0 || !nome.endsWith(QLatin1Char(')')))
        return {nome, -1};
    bool ok = false;
    const int i = nome.mid(a + 1, nome.size() - a - 2).toInt(&ok);
    return {nome.left(a), ok ? i : -1};
}

// The character of a key as the key filters take it (0 for a key that is
// not a character the boxes filter).
int16_t CodiceTasto(const QKeyEvent& e)
{
    // Arrow and function keys carry no text and give 0. So does a character from 256 up, such as
    // the euro sign (0x20AC), which means the filters are not asked about it.
    const QString t = e.text();
    if (t.size() != 1)
        return 0;
    const ushort c = t.at(0).unicode();
    return c < 256 ? int16_t(c) : 0;
}

} // namespace

// Layout sizes in this code are written in twips, 1440 to the inch, and become whole pixels here
// by rounding to the nearest.
int Px(double twips) { return qRound(TwipsInPixel(twips)); }

// The logic is made in the initialiser list because the page factories called from the body look
// their names up in its controls. The body builds the splitter with the tree on the left and the
// pages on the right, then connects the logic's signals. The first full refresh is left to
// MostraTutto, called by CreaFinestraProgetto.
FinestraProgetto::FinestraProgetto(DocumentoProgetto& documento, StatoApplicazione& stato,
                                   ImpostazioniUtente& impostazioni, RegistroComandi& comandi, BarraStato& barra,
                                   ServiziFinestre& finestre, const PorteProgetto& porte, QWidget* genitore)
    : FinestraDocumento(Tag::Progetto, genitore),
      logica_(std::make_unique<LogicaProgetto>(documento, stato, impostazioni, comandi, barra, finestre, porte))
{
    setObjectName(QStringLiteral("progetto"));

    divisore_ = new QSplitter(Qt::Horizontal, this);
    divisore_->setObjectName(QStringLiteral("picVert"));
    divisore_->setHandleWidth(Px(60));
    albero_ = new QTreeWidget(divisore_);
    albero_->setObjectName(QStringLiteral("TreeView1"));
    albero_->setHeaderHidden(true);
    albero_->setMinimumWidth(0);
    connect(albero_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* voce) {
        // The node's key travels in Qt::UserRole, where MostraAlbero stores it, so the logic deals
        // in keys and not in tree items.
        if (voce)
            logica_->TreeView1_NodeClick(voce->data(0, Qt::UserRole).toString());
    });

    auto* destra = new QWidget(divisore_);
    auto* colonna = new QVBoxLayout(destra);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    barraPrincipale_ = new QTabBar(destra);
    barraPrincipale_->setObjectName(QStringLiteral("vsIndexTab1"));
    barraPrincipale_->setExpanding(false);
    paginePrincipali_ = new QStackedWidget(destra);
    colonna->addWidget(barraPrincipale_);
    colonna->addWidget(paginePrincipali_, 1);
    // Each page sits in a holder of its own: the stack shows and hides the
    // holders, the controls' own visibility stays the logic's.
    for (QWidget* pagina : CostruttorePagine(*this).PaginePrincipali()) {
        auto* supporto = new QWidget;
        auto* l = new QVBoxLayout(supporto);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pagina);
        paginePrincipali_->addWidget(supporto);
    }
    // tabBarClicked also fires for the tab that is already current, and gives -1 when the click
    // hits no tab, hence the check.
    connect(barraPrincipale_, &QTabBar::tabBarClicked, this, [this](int pagina) {
        if (pagina >= 0)
            logica_->ClickScheda(QStringLiteral("vsIndexTab1"), pagina);
    });
    Lega(QStringLiteral("vsIndexTab1"), barraPrincipale_, nullptr, [this] {
        const ControlliFinestra& c = logica_->Controlli();
        const QStringList titoli = c.Testo(QStringLiteral("vsIndexTab1")).split(QLatin1Char('|'));
        const QSignalBlocker blocco(barraPrincipale_);
        // The titled tabs, then one hidden tab that stands for the pages
        // without a title (the renewables, reached through the tree): on
        // those pages no titled tab is the current one.
        const int titolate = int(titoli.size());
        // With three titles the bar keeps four tabs: 0 to 2 are visible and 3 is the hidden one.
        while (barraPrincipale_->count() > titolate + 1)
            barraPrincipale_->removeTab(barraPrincipale_->count() - 1);
        while (barraPrincipale_->count() < titolate + 1)
            barraPrincipale_->addTab(QString());
        for (int i = 0; i <= titolate; ++i) {
            barraPrincipale_->setTabText(i, i < titolate ? titoli[i] : QString());
            // Only a change: setting a tab's visibility again would drop the
            // bar's pending layout of the texts.
            if (barraPrincipale_->isTabVisible(i) != (i < titolate))
                barraPrincipale_->setTabVisible(i, i < titolate);
        }
        barraPrincipale_->updateGeometry();
        // The stack and the bar are limited separately. With three titles and eight pages, page 5
        // shows holder 5 in the stack but selects the hidden tab 3 in the bar; a negative value
        // counts as page 0.
        const int pagina = std::max(0, c.Valore(QStringLiteral("vsIndexTab1")));
        paginePrincipali_->setCurrentIndex(std::min(pagina, paginePrincipali_->count() - 1));
        barraPrincipale_->setCurrentIndex(std::min(pagina, titolate));
    });

    // Both panes were already created as children of the splitter; adding them here settles their
    // order, tree at 0 and pages at 1, which the indexes below and LarghezzaAlbero rely on.
    divisore_->addWidget(albero_);
    divisore_->addWidget(destra);
    divisore_->setCollapsible(0, true);
    divisore_->setCollapsible(1, true);
    // Just the right pane has a stretch factor, so widening the window leaves the tree's width
    // alone.
    divisore_->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(divisore_);

    // Esc is the window's own key; every other key goes where it goes.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut answers only while the focus is on this window or one of its children, so it
    // does not take Esc from other project windows.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { logica_->TastoEsc(); });

    connect(&logica_->Controlli(), &ControlliFinestra::cambiato, this, &FinestraProgetto::Mostra);
    connect(logica_.get(), &LogicaProgetto::alberoCambiato, this, &FinestraProgetto::MostraAlbero);
    connect(logica_.get(), &LogicaProgetto::selezioneAlberoCambiata, this, &FinestraProgetto::MostraSelezioneAlbero);
    connect(logica_.get(), &LogicaProgetto::immagineCambiata, this, &FinestraProgetto::MostraImmagine);
    connect(logica_.get(), &LogicaProgetto::allInizio, this, &FinestraProgetto::MostraDallInizio);

    // Grids that fill and lay themselves out show their new sizes.
    const QSize dimensione(Px(11900), Px(8000));
    resize(dimensione);
    divisore_->setSizes({Px(LarghezzaAlberoPredefinita), dimensione.width() - Px(LarghezzaAlberoPredefinita)});
}

// Child widgets are normally deleted by the QWidget destructor, which runs after the members,
// logica_ included, are gone. The plan page cannot wait that long, so it is deleted by hand; Qt
// then takes it off its parent's list and does not delete it twice.
FinestraProgetto::~FinestraProgetto()
{
    // The plan page empties the plan commands' ports it filled before the
    // commands go with the logic.
    delete pianta_;
}

// ------------------------------------------------------------- binding

void FinestraProgetto::Lega(const QString& nome, QWidget* widget, QWidget* contorno, std::function<void()> mostra)
{
    // The control name becomes the object name, and eventFilter reads it back from there to find
    // the handler. contorno is the widget that is shown and hidden, the widget itself when null is
    // given, while enabling and tooltips go to the widget. A name the logic has not declared is
    // reported but still bound, and binding a name again overwrites the earlier widget, contorno
    // and refresh function.
    widget->setObjectName(nome);
    if (!logica_->Controlli().Dichiarato(nome))
        NomeControlloSconosciuto(objectName(), nome);
    Legame& l = legami_[nome];
    l.widget = widget;
    l.contorno = contorno ? contorno : widget;
    l.mostra = std::move(mostra);
}

void FinestraProgetto::Mostra(const QString& nome)
{
    // Runs for one control name each time the logic signals a change, and for all bound names from
    // MostraTutto. A name with no widget is ignored, so the logic may change controls this window
    // does not show.
    const auto it = legami_.constFind(nome);
    if (it == legami_.constEnd() || !it->widget)
        return;
    const StatoControllo& c = logica_->Controlli()(nome);
    // Raised while the refresh function writes into the widget, so that the multi-line boxes of
    // Casella do not hand the text back as user input.
    mostrando_ = true;
    if (it->mostra)
        it->mostra();
    it->widget->setEnabled(c.abilitato);
    if (it->contorno)
        it->contorno->setVisible(c.visibile);
    // An empty hint leaves the present tooltip in place.
    if (!c.suggerimento.isEmpty())
        it->widget->setToolTip(c.suggerimento);
    mostrando_ = false;
}

void FinestraProgetto::MostraTutto()
{
    // The tree and the pictures are not control values, so refreshing the bound names does not
    // bring them up to date; they are shown separately afterwards. The list holds the names
    // MostraImmagine knows.
    for (auto it = legami_.constBegin(); it != legami_.constEnd(); ++it)
        Mostra(it.key());
    MostraAlbero();
    for (const char* n :
         {"Image4", "Picture6", "ImmagineStrutturaOpaca", "ImmagineStrutturaVetrata", "Image2m", "ImmaginePonteTipo"})
        MostraImmagine(QString::fromLatin1(n));
}

QWidget* FinestraProgetto::Widget(const QString& nome) const
{
    // The tree is not bound through Lega and has to be answered for here. Other names without a
    // binding give null.
    if (nome == QLatin1String("TreeView1"))
        return albero_;
    const auto it = legami_.constFind(nome);
    return it == legami_.constEnd() ? nullptr : it->widget.data();
}

// Makes the text box of a control, with one line or several. User edits go to the logic through
// TestoUtente, the refresh function brings the logic's text back, and the window installs itself
// as event filter so that focus changes and keys reach the handlers chosen by name in eventFilter.
QWidget* FinestraProgetto::Casella(const QString& nome, bool multilinea)
{
    const auto [matrice, indice] = Indice(nome);
    QWidget* w = nullptr;
    if (multilinea) {
        auto* t = new QPlainTextEdit;
        t->setTabChangesFocus(true);
        t->setMaximumHeight(Px(900));
        // textChanged also fires when the refresh sets the text, unlike textEdited of the line box
        // below. Only a change made outside a refresh, in the box that has the focus, is taken as
        // the user's.
        connect(t, &QPlainTextEdit::textChanged, this, [this, t, nome] {
            if (!mostrando_ && t->hasFocus())
                logica_->Controlli().TestoUtente(nome, t->toPlainText());
        });
        Lega(nome, t, nullptr, [this, t, nome] {
            // Setting the text moves the cursor and clears the undo history, so it is skipped when
            // nothing differs. While the user types, the logic's text comes back equal and the
            // cursor stays where it is.
            const QString testo = logica_->Controlli().Testo(nome);
            if (t->toPlainText() != testo)
                t->setPlainText(testo);
        });
        w = t;
    } else {
        auto* t = new QLineEdit;
        if (matrice == QLatin1String("Text1") || matrice == QLatin1String("Text3"))
            PartecipaAnnulla(t, logica_->StatoUsato(), logica_->ComandiUsati(), logica_->Porte().appunti);
        else if (matrice == QLatin1String("TextTubo"))
            SelezionaTuttoAlFuoco(t);
        // Any change the user makes (a key, Delete, a paste, a cut) marks
        // the project modified and the box touched.
        connect(t, &QLineEdit::textEdited, this, [this, nome](const QString& testo) {
            logica_->Controlli().TestoUtente(nome, testo);
            SegnaProgettoModificato(logica_->Documento());
        });
        Lega(nome, t, nullptr, [this, t, nome] {
            const QString testo = logica_->Controlli().Testo(nome);
            if (t->text() != testo)
                t->setText(testo);
        });
        w = t;
    }
    w->installEventFilter(this);
    return w;
}

QWidget* FinestraProgetto::ValoreFisso(const QString& nome)
{
    auto* l = new QLabel;
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(Px(1200));
    // The label takes no input, but eventFilter still handles mouse events on labels named Label1
    // and Label2.
    l->installEventFilter(this);
    Lega(nome, l, nullptr, [this, l, nome] { l->setText(logica_->Controlli().Testo(nome)); });
    return l;
}

QWidget* FinestraProgetto::Lista(const QString& nome)
{
    auto* c = new QComboBox;
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    // activated is emitted for the user's choice and not for setCurrentIndex, and also when the
    // present entry is chosen again.
    connect(c, &QComboBox::activated, this, [this, nome](int i) { logica_->SceltaUtente(nome, i); });
    Lega(nome, c, nullptr, [this, c, nome] {
        const ControlliFinestra& s = logica_->Controlli();
        const QSignalBlocker blocco(c);
        // The entries are compared first and rebuilt only when they differ, so a change of value
        // alone does not empty the list.
        const QStringList voci = s.Voci(nome);
        QStringList attuali;
        for (int i = 0; i < c->count(); ++i)
            attuali << c->itemText(i);
        if (attuali != voci) {
            c->clear();
            c->addItems(voci);
        }
        // Set on each refresh, because a rebuild loses the selection. A value past the end shows
        // no entry: 5 in a list of three becomes -1.
        c->setCurrentIndex(s.Valore(nome) < c->count() ? s.Valore(nome) : -1);
    });
    return c;
}

QWidget* FinestraProgetto::Spunta(const QString& nome, const QString& didascalia)
{
    auto* c = new QCheckBox(didascalia);
    // clicked comes from the user alone; setChecked in the refresh does not emit it. The logic
    // holds 1 for checked, and any other value shows as unchecked.
    connect(c, &QCheckBox::clicked, this, [this, nome](bool v) { logica_->SceltaUtente(nome, v ? 1 : 0); });
    Lega(nome, c, nullptr, [this, c, nome] {
        const QSignalBlocker blocco(c);
        c->setChecked(logica_->Controlli().Valore(nome) == 1);
    });
    return c;
}

// A button's id is the position of its caption, so an empty caption reserves a number without a
// button. With "A", "", "B" the ids are 0 and 2, and the value 1 leaves both buttons unchecked.
QWidget* FinestraProgetto::Opzioni(const QString& nome, const QStringList& didascalie)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* gruppo = new QButtonGroup(w);
    for (int i = 0; i < didascalie.size(); ++i) {
        if (didascalie[i].isEmpty())
            continue; // an index the group has no button for
        auto* b = new QRadioButton(didascalie[i], w);
        b->setObjectName(NomeCtrl(nome.toLatin1().constData(), i));
        gruppo->addButton(b, i);
        l->addWidget(b);
    }
    connect(gruppo, &QButtonGroup::idClicked, this, [this, nome](int i) { logica_->SceltaUtente(nome, i); });
    Lega(nome, w, nullptr, [this, gruppo, nome] {
        const int v = logica_->Controlli().Valore(nome);
        if (QAbstractButton* b = gruppo->button(v)) {
            b->setChecked(true);
            return;
        }
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the buttons are cleared and restored at once afterwards.
        gruppo->setExclusive(false);
        for (QAbstractButton* b : gruppo->buttons())
            b->setChecked(false);
        gruppo->setExclusive(true);
    });
    // Comes after Lega, which creates the entry but does not fill in the group.
    legami_[nome].gruppo = gruppo;
    return w;
}

// The pages are added in the order given. A click passes the page number to the logic together
// with the control's name, and the refresh copies the caption and the current page back, each only
// if it differs; a negative value leaves the current page alone.
QWidget* FinestraProgetto::Schede(const QString& nome, const std::vector<QWidget*>& pagine)
{
    auto* s = new SchedeC1;
    for (QWidget* p : pagine)
        s->AggiungiFiglio(p);
    connect(s, &SchedeC1::cliccata, this, [this, nome](int p) { logica_->ClickScheda(nome, p); });
    Lega(nome, s, nullptr, [this, s, nome] {
        const ControlliFinestra& c = logica_->Controlli();
        const QSignalBlocker blocco(s);
        if (s->Caption() != c.Testo(nome))
            s->setCaption(c.Testo(nome));
        if (c.Valore(nome) >= 0 && s->CurrTab() != c.Valore(nome))
            s->setCurrTab(c.Valore(nome));
    });
    return s;
}

// The widget works on the grid the logic returns for this name, so Lega gets no refresh function
// and Mostra sets just the enabled state, visibility and tooltip. The name also decides which
// mouse event is connected and to which handler; a name that matches no branch gets no handler.
Griglia* FinestraProgetto::GrigliaDi(const QString& nome)
{
    auto* g = new Griglia(logica_->Griglia(nome));
    const auto [matrice, indice] = Indice(nome);
    // The init-capture i = indice copies the index, because C++17 does not allow a structured
    // binding to be captured by its own name.
    if (matrice == QLatin1String("VSGrid1"))
        connect(g, &Griglia::cliccato, this, [this, i = indice](const EventoMouseGriglia& e) {
            logica_->ZoneLocali().VSGrid1_Click(i, e);
        });
    else if (matrice == QLatin1String("VSFlexGrid3"))
        connect(g, &Griglia::cliccato, this, [this, i = indice](const EventoMouseGriglia& e) {
            logica_->ZoneLocali().VSFlexGrid3_Click(i, e);
        });
    else if (nome == QLatin1String("VSFlexGrid1"))
        connect(g, &Griglia::rilasciatoDestro, this,
                [this](const EventoMouseGriglia& e) { logica_->Catalogo().VSFlexGrid1_MouseUp(e); });
    else if (nome == QLatin1String("VSFlexGrid2"))
        connect(g, &Griglia::rilasciatoDestro, this,
                [this](const EventoMouseGriglia& e) { logica_->Catalogo().VSFlexGrid2_MouseUp(e); });
    else if (nome == QLatin1String("VSFlexGrid33"))
        connect(g, &Griglia::premuto, this,
                [this](const EventoMouseGriglia& e) { logica_->Catalogo().VSFlexGrid33_MouseDown(e); });
    else if (nome == QLatin1String("GridMat1"))
        connect(g, &Griglia::premuto, this,
                [this](const EventoMouseGriglia& e) { logica_->Catalogo().GridMat1_MouseDown(e); });
    else if (nome == QLatin1String("Grid1"))
        connect(g, &Griglia::rilasciatoDestro, this, [this] {
            // The menu service is optional; without it the right click does nothing.
            if (const ServiziEditor& s = logica_->ServiziUsati(); s.MostraMenuPopup)
                s.MostraMenuPopup(QStringLiteral("mnuPopUpDatiCli"));
        });
    Lega(nome, g, nullptr, {});
    return g;
}

QLabel* FinestraProgetto::Figura(const QString& nome)
{
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumSize(Px(3000), Px(1500));
    // The box keeps its own size: its picture is fitted to it, not it to
    // the picture.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    l->setFrameShape(QFrame::StyledPanel);
    // Resizes and mouse releases on the picture are handled in eventFilter. The picture itself is
    // set by MostraImmagine, which is why the binding below has an empty refresh function.
    l->installEventFilter(this);
    Lega(nome, l, nullptr, {});
    return l;
}

// Finds the image the logic holds under this name and puts it into the label bound to the same
// name. An unknown name, or one without a label, is ignored; a null image clears the label so that
// the previous picture does not stay on show.
void FinestraProgetto::MostraImmagine(const QString& nome)
{
    const LogicaProgetto& g = *logica_;
    const LogicaCatalogoStrutture& k = g.Catalogo();
    const QImage* immagine = nome == QLatin1String("Image4")                     ? &g.Edificio().Image4
                             : nome == QLatin1String("Picture6")                 ? &k.Picture6
                             : nome == QLatin1String("ImmagineStrutturaOpaca")   ? &k.ImmagineStrutturaOpaca
                             : nome == QLatin1String("ImmagineStrutturaVetrata") ? &k.ImmagineStrutturaVetrata
                             : nome == QLatin1String("Image2m")                  ? &k.Image2m
                             : nome == QLatin1String("ImmaginePonteTipo")        ? &k.ImmaginePonteTipo
                                                                                 : nullptr;
    auto* l = qobject_cast<QLabel*>(Widget(nome));
    if (!immagine || !l)
        return;
    if (immagine->isNull()) {
        l->clear();
        return;
    }
    // The section is drawn at the size of its box; the other pictures are
    // fitted into theirs, the label centring them.
    if (nome == QLatin1String("Picture6")) {
        l->setPixmap(QPixmap::fromImage(*immagine));
        return;
    }
    // Only the size of the fitted rectangle is used, since the label does the centring. The
    // scaling takes that size as it stands and applies no ratio of its own. When no rectangle
    // comes back, the label keeps what it has.
    const std::optional<QRect> posto = AdattaImmagine(*immagine, l->contentsRect().size());
    if (posto)
        l->setPixmap(QPixmap::fromImage(
            immagine->scaled(posto->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void FinestraProgetto::MostraAlbero()
{
    // A rebuild keeps the nodes the user opened (closing the results window
    // rebuilds it, for one); another project starts collapsed.
    QSet<QString> aperti;
    // The open keys must be gathered before clear(), which deletes the items and leaves the
    // pointers in nodi_ dangling; the map is emptied right after it for the same reason.
    for (auto it = nodi_.cbegin(); it != nodi_.cend(); ++it)
        if (it.value()->isExpanded())
            aperti.insert(it.key());
    albero_->clear();
    nodi_.clear();
    for (const NodoAlbero& n : logica_->Nodi()) {
        // A parent has to come before its children in the list: a parent key not inserted yet is
        // looked up as null, and the node would land at the top level.
        QTreeWidgetItem* padre = nodi_.value(n.padre);
        auto* voce = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(albero_);
        voce->setText(0, n.testo);
        voce->setData(0, Qt::UserRole, n.chiave);
        nodi_.insert(n.chiave, voce);
    }
    // Keys that no longer exist are skipped. The root is opened after each rebuild, even if the
    // user had closed it, and the selection lost in clear() is set again from the logic.
    for (const QString& chiave : aperti)
        if (QTreeWidgetItem* voce = nodi_.value(chiave))
            voce->setExpanded(true);
    if (QTreeWidgetItem* radice = nodi_.value(QStringLiteral("Root")))
        radice->setExpanded(true);
    MostraSelezioneAlbero(logica_->NodoSelezionato());
}

// Puts the window back to its starting view: no node selected, the whole tree closed, the root
// included, and the scroll areas at their top left. findChildren searches through all levels, so
// the areas on pages not on show are reset as well.
void FinestraProgetto::MostraDallInizio()
{
    {
        const QSignalBlocker blocco(albero_);
        albero_->setCurrentItem(nullptr);
        albero_->clearSelection();
    }
    albero_->collapseAll();
    albero_->scrollToTop();
    for (QScrollArea* area : findChildren<QScrollArea*>()) {
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    }
}

// An unknown key leaves the present selection as it is. The parents are opened all the way up, so
// that the selected node can be seen wherever it lies in the tree.
void FinestraProgetto::MostraSelezioneAlbero(const QString& chiave)
{
    QTreeWidgetItem* voce = nodi_.value(chiave);
    if (!voce)
        return;
    const QSignalBlocker blocco(albero_);
    albero_->setCurrentItem(voce);
    for (QTreeWidgetItem* p = voce->parent(); p; p = p->parent())
        p->setExpanded(true);
    albero_->scrollToItem(voce);
}

// ------------------------------------------------------------- events

namespace {

// The picture box that shows a picture of the logic; "" for another widget.
QString BoxImmagine(const QString& nome)
{
    // Image2m has no box here: eventFilter sends its mouse releases straight to the catalogue and
    // does not report its resizes.
    if (nome == QLatin1String("ImmagineStrutturaOpaca"))
        return QStringLiteral("Picture2");
    if (nome == QLatin1String("ImmagineStrutturaVetrata"))
        return QStringLiteral("Picture5");
    if (nome == QLatin1String("Image4"))
        return QStringLiteral("Picture4");
    if (nome == QLatin1String("ImmaginePonteTipo"))
        return QStringLiteral("Picture1");
    if (nome == QLatin1String("Picture6"))
        return QStringLiteral("Image3");
    return {};
}

// The logic's mouse handlers take 1 for the left button, 2 for the right and 4 for the middle; any
// further button counts as 1.
int PulsanteMouse(Qt::MouseButton b) { return b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1; }

} // namespace

// Handles the events of the widgets put under the filter, choosing by object name: an event on
// "Text1(5)" goes to a Text1 handler with index 5. Events are watched here and then go on to the
// base class, except the keys for which true is returned, which the box does not receive.
bool FinestraProgetto::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* w = qobject_cast<QWidget*>(oggetto);
    const QString nome = w ? w->objectName() : QString();
    const auto [matrice, indice] = Indice(nome);
    const bool text1 = matrice == QLatin1String("Text1"), text3 = matrice == QLatin1String("Text3");
    const bool tubo = matrice == QLatin1String("TextTubo");
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (text1)
            logica_->Text1_GotFocus(indice);
        else if (text3)
            logica_->Catalogo().Text3_GotFocus(indice);
        break;
    case QEvent::FocusOut: {
        // Leaving a box is what commits its value, through the handler of its family; other
        // filtered widgets commit nothing. The event goes on whatever the result, so the focus
        // moves in any case.
        const EsitoCommit esito = text1   ? logica_->Text1_LostFocus(indice)
                                  : text3 ? logica_->Catalogo().Text3_LostFocus(indice)
                                  : tubo  ? logica_->Rete().TextTubo_LostFocus(indice)
                                          : EsitoCommit{};
        (void)esito;
        break;
    }
    case QEvent::KeyPress: {
        if (!text1 && !text3 && !tubo)
            break;
        auto* tasto = static_cast<QKeyEvent*>(evento);
        // In a one-line Text1 box Return moves to the next widget, and the loss of focus commits
        // the value. In a multi-line box it goes on to the filter as an ordinary key.
        if (tasto->key() == Qt::Key_Return && text1 && !Text1Multilinea(indice)) {
            focusNextChild();
            return true;
        }
        // Tab and Shift+Tab move the focus as in every box (the box commits
        // as it loses it); Esc stays the window's.
        if (TastoDellaFinestra(*tasto))
            break;
        // A box that only shows a value takes no key, and changes nothing.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            break;
        int16_t codice = CodiceTasto(*tasto);
        if (codice == 0)
            break;
        // The handlers can change the code they are given. Zero refuses the key, an unchanged code
        // lets the box insert it in the normal way, and a different code replaces it: if 44 came
        // back as 46, a typed comma would enter the box as a point.
        const int16_t prima = codice;
        if (text1)
            logica_->Text1_KeyPress(indice, codice);
        else if (tubo)
            logica_->Rete().TextTubo_KeyPress(indice, codice);
        else
            logica_->Catalogo().Text3_KeyPress(indice, codice);
        if (codice == 0)
            return true;
        if (codice != prima) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // insert() replaces a selection just as typing does. The logic then receives the
                // box's whole text, and returning true keeps the character that was typed from
                // being added as well.
                e->insert(QString(QChar(char16_t(codice))));
                logica_->Controlli().TestoUtente(nome, e->text());
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (matrice == QLatin1String("Label2") && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            MostraMessaggioStato(logica_->BarraUsata(), logica_->StatoUsato(), QStringLiteral("Campo non editabile"));
        break;
    case QEvent::Resize:
        // The logic is told the name of the box, not of the picture: a resize of "Image4" is
        // reported as "Picture4". The same holds for the mouse releases below.
        if (const QString box = BoxImmagine(nome); !box.isEmpty())
            logica_->Picture_Resize(box);
        break;
    case QEvent::MouseButtonRelease:
        if (const QString box = BoxImmagine(nome); !box.isEmpty())
            logica_->Immagine_MouseUp(box, PulsanteMouse(static_cast<QMouseEvent*>(evento)->button()));
        if (nome == QLatin1String("Image2m"))
            logica_->Catalogo().Image2m_MouseUp(PulsanteMouse(static_cast<QMouseEvent*>(evento)->button()));
        if (matrice == QLatin1String("Label1")) {
            const Qt::MouseButton b = static_cast<QMouseEvent*>(evento)->button();
            logica_->Label1_MouseUp(indice, PulsanteMouse(b));
        }
        if (matrice == QLatin1String("Label2") && static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton
            && logica_->ServiziUsati().MostraMenuPopup)
            logica_->ServiziUsati().MostraMenuPopup(QStringLiteral("mnuPopUpDatiCli"));
        break;
    default: break;
    }
    return FinestraDocumento::eventFilter(oggetto, evento);
}

void FinestraProgetto::keyPressEvent(QKeyEvent* evento) { FinestraDocumento::keyPressEvent(evento); }

void FinestraProgetto::closeEvent(QCloseEvent* evento)
{
    // The box being edited reaches the model before the question.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    // Taking the focus from a box sends FocusOut through eventFilter, which commits it, so the
    // logic decides with the last value in place. If it answers false, the window stays open.
    if (!logica_->Form_QueryUnload()) {
        evento->ignore();
        return;
    }
    evento->accept();
}

void FinestraProgetto::resizeEvent(QResizeEvent* evento)
{
    FinestraDocumento::resizeEvent(evento);
    logica_->Form_Resize();
}

void FinestraProgetto::Attivazione(bool attiva)
{
    // Only real changes go on to the logic. The delayed start in CreaFinestraProgetto and the
    // sub-window's signal can both report the same activation, and this check keeps Form_Activate
    // from running twice in a row.
    if (attiva == attiva_)
        return;
    attiva_ = attiva;
    if (attiva)
        logica_->Form_Activate();
    else
        logica_->Form_Deactivate();
}

void FinestraProgetto::DimensioneIniziale()
{
    auto* s = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The sizing happens once, and not before the window sits in a sub-window of an MDI area; an
    // earlier call returns without using up the one chance.
    if (dimensionata_ || !s || !s->mdiArea())
        return;
    dimensionata_ = true;
    // The height is three quarters of the area, 600 pixels out of 800. A minimised or maximised
    // window is left as it is, yet counts as sized from then on.
    if (!(s->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        s->resize(Px(11900), s->mdiArea()->viewport()->height() * 3 / 4);
}

double FinestraProgetto::LarghezzaAlbero() const
{
    // A width still waiting for the first show takes precedence, because the splitter does not
    // have its real sizes by then.
    return alberoAllaComparsa_ ? *alberoAllaComparsa_ : PixelInTwips(divisore_->sizes().value(0));
}

void FinestraProgetto::showEvent(QShowEvent* evento)
{
    FinestraDocumento::showEvent(evento);
    // The exchange empties the pending width while taking it, so it is applied at one show, and
    // later shows keep the width the user has dragged.
    if (const std::optional<double> albero = std::exchange(alberoAllaComparsa_, std::nullopt))
        ImpostaLarghezzaAlbero(*albero);
}

void FinestraProgetto::ImpostaLarghezzaAlbero(double twips)
{
    // Before the window is shown its panes do not have their widths yet.
    if (!isVisible()) {
        alberoAllaComparsa_ = twips;
        return;
    }
    // The window's own width stands in when the splitter has none yet. Neither part goes below
    // zero: with 800 pixels in all and 900 asked for the tree, the pages get 0.
    const int totale = divisore_->width() > 0 ? divisore_->width() : width();
    const int albero = std::max(0, Px(twips));
    divisore_->setSizes({albero, std::max(0, totale - albero)});
}

// ------------------------------------------------------- the contract

void FinestraProgetto::Funzioni(const QString& chiave) { logica_->Funzioni(chiave); }
// The catalogue commands are passed straight to Catalogo(), which does the work; the window adds
// nothing to them.
void FinestraProgetto::Funzioni2(const QString& chiave) { logica_->Catalogo().Funzioni2(chiave); }
void FinestraProgetto::IncollaMateriale() { logica_->Catalogo().IncollaMateriale(); }
void FinestraProgetto::InserisciMaterialeArchivio() { logica_->Catalogo().InserisciMaterialeArchivio(); }

void FinestraProgetto::TrovaStrutture() { TrovaStrutturePiano(logica_->Pianta().Disegno()); }

int FinestraProgetto::FileStatusPianta() const { return logica_->Pianta().Disegno().Piano().Drawkel1.FileStatus(); }

QImage FinestraProgetto::CopiaPianta() const
{
    const ServiziEditor& s = logica_->ServiziUsati();
    // Without the copy service the result is a null image.
    return s.CopiaPianta ? s.CopiaPianta() : QImage();
}

int FinestraProgetto::PaginaCorrente(const QString& controllo) const
{
    // Answers only for a control that the logic knows and that is bound to a widget here; the base
    // class answers for the rest.
    if (!logica_->Controlli().Esiste(controllo) || !legami_.contains(controllo))
        return FinestraDocumento::PaginaCorrente(controllo);
    return logica_->Controlli().Valore(controllo);
}

QString FinestraProgetto::DidascaliaPagina(const QString& controllo) const
{
    if (!legami_.contains(controllo))
        return FinestraDocumento::DidascaliaPagina(controllo);
    // The titles are separated by '|': with "A|B|C" and page 1 the answer is "B". A page beyond
    // the titles, such as an untitled one of the main bar, gives an empty string.
    const QStringList titoli = logica_->Controlli().Testo(controllo).split(QLatin1Char('|'));
    const int p = logica_->Controlli().Valore(controllo);
    return p >= 0 && p < titoli.size() ? titoli[p] : QString();
}

bool FinestraProgetto::ControlloVisibile(const QString& controllo) const
{
    if (!legami_.contains(controllo))
        return FinestraDocumento::ControlloVisibile(controllo);
    return logica_->Controlli().Visibile(controllo);
}

QImage FinestraProgetto::Immagine(const QString& controllo) const
{
    if (controllo == QLatin1String("Picture6"))
        return logica_->Catalogo().Picture6;
    // The box and the picture inside it are both accepted as names for the same image.
    if (controllo == QLatin1String("Image4") || controllo == QLatin1String("Picture4"))
        return logica_->Edificio().Image4;
    if (controllo == QLatin1String("Image2m"))
        return logica_->Catalogo().Image2m;
    return {};
}

QString FinestraProgetto::ChiaveNodoSelezionato() const { return logica_->NodoSelezionato(); }

void FinestraProgetto::PortaInPrimoPiano()
{
    // In an MDI area it is the sub-window that is stacked among its siblings, so that one is
    // raised and given the focus before this widget.
    if (QMdiSubWindow* s = SottoFinestra()) {
        s->raise();
        s->setFocus();
    }
    raise();
}

void FinestraProgetto::NuovaStrutturaEdilizia() { logica_->Catalogo().NuovaStrutturaEdilizia(); }
void FinestraProgetto::CancellaStrutturaEdilizia() { logica_->Catalogo().CancellaStrutturaEdilizia(); }
void FinestraProgetto::InserisciStrutturaDisperdente(int16_t slot)
{
    logica_->ZoneLocali().InserisciStrutturaDisperdente(slot);
}
void FinestraProgetto::CancellaStrutturaDisperdente(int16_t& numeroStruttura, int16_t& noMsg)
{
    // The contract passes the flag as a number; any value other than zero counts as true.
    logica_->ZoneLocali().CancellaStrutturaDisperdente(numeroStruttura, noMsg != 0);
}
void FinestraProgetto::InserisciPonteDisperdente(int16_t slot)
{
    logica_->ZoneLocali().InserisciPonteDisperdente(slot);
}
void FinestraProgetto::CancellaPonteDisperdente() { logica_->ZoneLocali().CancellaPonteDisperdente(); }
void FinestraProgetto::IncollaZonaTermica() { logica_->ZoneLocali().IncollaZonaTermica(); }
void FinestraProgetto::CancellaZonaTermica() { logica_->ZoneLocali().CancellaZonaTermica(); }

// ------------------------------------------------------------ making

FinestraProgetto* CreaFinestraProgetto(DocumentoProgetto& documento, StatoApplicazione& stato,
                                       ImpostazioniUtente& impostazioni, RegistroComandi& comandi,
                                       BarraStato& barra, ServiziFinestre& finestre, const PorteProgetto& porte,
                                       QWidget* genitore)
{
    // The order matters: the title reads the caption after Form_Load, the plan page is bound to
    // the open project before the logic refreshes, and MostraTutto comes after both so that it
    // copies finished state into the widgets.
    auto* f = new FinestraProgetto(documento, stato, impostazioni, comandi, barra, finestre, porte, genitore);
    LogicaProgetto& l = f->Logica();
    l.Form_Load();
    f->setWindowTitle(l.Caption);
    f->Pianta()->Collega(documento.Aperto());
    l.AggiornaProgetto();
    f->MostraTutto();
    // A replaced project needs all three steps: bind the plan again, refresh, set the title. The
    // two connections below do just the part that changed, the model or the plan. With f as
    // context object Qt drops these connections when the window is destroyed; the document is held
    // by reference.
    QObject::connect(&documento.Avvisi(), &AvvisiProgetto::sostituito, f, [f, &documento] {
        f->Pianta()->Collega(documento.Aperto());
        f->Logica().AggiornaProgetto();
        f->setWindowTitle(documento.Aperto().NomeProgetto);
    });
    QObject::connect(&documento.Avvisi(), &AvvisiProgetto::modelloCambiato, f,
                     [f] { f->Logica().AggiornaProgetto(); });
    QObject::connect(&documento.Avvisi(), &AvvisiProgetto::pianoCambiato, f,
                     [f, &documento] { f->Pianta()->Collega(documento.Aperto()); });
    // Activation and deactivation follow the sub-window that holds it.
    QTimer::singleShot(0, f, [f] {
        if (auto* s = qobject_cast<QMdiSubWindow*>(f->parentWidget())) {
            f->DimensioneIniziale();
            QObject::connect(s, &QMdiSubWindow::windowStateChanged, f,
                             [f](Qt::WindowStates prima, Qt::WindowStates dopo) {
                                 // The signal also reports minimising and maximising, so the
                                 // active bit is compared before and after.
                                 if ((dopo & Qt::WindowActive) != (prima & Qt::WindowActive))
                                     f->Attivazione(bool(dopo & Qt::WindowActive));
                             });
            // The sub-window may have become active before the connection above existed, and no
            // signal would follow; this catches up on it.
            if (s->isActiveWindow() && s->mdiArea() && s->mdiArea()->activeSubWindow() == s)
                f->Attivazione(true);
        }
    });
    return f;
}

} // namespace caldavia
