/*
 * Builds a window of Qt widgets from the controls a dialog model lists, then keeps the two in
 * step. The constructor lays the widgets out once and wires their signals. From then on a user
 * action goes to the model under the control's name, and dopoEvento copies the model's state back
 * to the widgets and closes the window if the model has closed. The flag sincronizzando_ keeps
 * that copying from being taken for user input. A registry supplies pictures by key, and an
 * installed function runs a model in such a window modally.
 */
#include "platform/ui/FinestraDialogo.h"

#include "platform/Twips.h"
#include "platform/ui/CampiTesto.h"
#include "platform/ui/CentraForm.h"
#include "platform/ui/Griglia.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QPointer>
#include <QVBoxLayout>

namespace caldavia {

namespace {

// The table is created on first use, so a drawing can be registered during static initialisation
// whatever the order of the source files.
QHash<QString, std::function<QPixmap()>>& disegni()
{
    static QHash<QString, std::function<QPixmap()>> d;
    return d;
}

// Fifteen twips make a pixel at 96 dots per inch, whatever the screen's own density; the division
// drops the remainder, so 1000 twips give 66 pixels.
int pixelDaTwips(int twips)
{
    return twips / 15;
}

// A place that takes controls, with the cell last filled in its grid. The row starts at -1 so that
// the first control opens row 0; colonna is the next free column in the current row.
struct Contenitore {
    QWidget* widget = nullptr;
    QGridLayout* griglia = nullptr;
    int riga = -1;
    int colonna = 0;
};

// Setting a text moves the cursor to its end, so an equal text is left alone: otherwise each key
// typed in the middle of a box would throw the cursor to the end.
void impostaTesto(QLineEdit* e, const QString& t)
{
    if (e->text() != t)
        e->setText(t);
}

} // namespace

// A second drawing under the same key replaces the first.
void RegistraDisegnoDialogo(const QString& chiave, std::function<QPixmap()> disegno)
{
    disegni().insert(chiave, std::move(disegno));
}

QPixmap DisegnoDialogo(const QString& chiave)
{
    // The prefix is six characters long, so "icona:dialog-warning" looks up "dialog-warning" in
    // the theme; a name the theme lacks gives the information icon.
    if (chiave.startsWith(QLatin1String("icona:")))
        return QIcon::fromTheme(chiave.mid(6), QIcon::fromTheme(QStringLiteral("dialog-information"))).pixmap(32, 32);
    // The registered function runs at each request, so nothing is drawn before a dialog needs it.
    if (auto it = disegni().find(chiave); it != disegni().end())
        return (*it)();
    return QIcon::fromTheme(QStringLiteral("dialog-information")).pixmap(32, 32);
}

// The model is held by reference and must outlive the window. The widgets have to exist before
// Sincronizza, which gives them their first texts and states.
FinestraDialogo::FinestraDialogo(ModelloDialogo& modello, QWidget* genitore) : QDialog(genitore), modello_(modello)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(modello.Nome());
    costruisci();
    Sincronizza();
}

void FinestraDialogo::costruisci()
{
    auto* principale = new QVBoxLayout(this);
    // The window takes the size its layout asks for and follows it when controls appear, vanish or
    // change text; the user cannot resize it.
    principale->setSizeConstraint(QLayout::SetFixedSize);
    QHash<QString, Contenitore> contenitori;
    auto* corpo = new QGridLayout;
    principale->addLayout(corpo);
    // The body is stored under the empty name, the fallback for a control whose parent is not
    // known as a container.
    contenitori.insert(QString(), Contenitore{this, corpo});
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    principale->addLayout(barra);
    QHash<QString, QTabWidget*> schede;

    // The order of the list matters: a frame or tab control must come before the controls inside
    // it, because a parent not yet met sends them to the body.
    for (const Controllo& c : modello_.Controlli()) {
        if (c.genitore == BarraPulsanti) {
            QWidget* w = crea(c, this);
            barra->addWidget(w);
            continue;
        }
        // A frame inside a tab control is one of its pages.
        if (c.tipo == TipoControllo::Cornice && schede.contains(c.genitore)) {
            // The page skips crea, so it gets no signals and no entry in nomi_; the entry in
            // widget_ is enough for Sincronizza to enable or disable it.
            auto* pagina = new QWidget;
            auto* g = new QGridLayout(pagina);
            schede[c.genitore]->addTab(pagina, c.testo);
            widget_.insert(c.nome, pagina);
            contenitori.insert(c.nome, Contenitore{pagina, g});
            continue;
        }
        // This reference points into the hash, so its last use comes before the insert further
        // down, which may move the entries.
        Contenitore& padre = contenitori[contenitori.contains(c.genitore) ? c.genitore : QString()];
        QWidget* w = crea(c, padre.widget);
        // A control marked accanto stays in the row of the one before it. A label of span 1 takes
        // column 0 and the box beside it column 1; the next unmarked control opens a new row at
        // column 0. The first control of a container opens row 0 even when marked.
        if (!c.accanto || padre.riga < 0) {
            ++padre.riga;
            padre.colonna = 0;
        }
        padre.griglia->addWidget(w, padre.riga, padre.colonna, c.righe, c.campate);
        padre.colonna += c.campate;
        if (c.tipo == TipoControllo::Cornice) {
            auto* g = new QGridLayout(w);
            contenitori.insert(c.nome, Contenitore{w, g});
        } else if (c.tipo == TipoControllo::Schede) {
            schede.insert(c.nome, static_cast<QTabWidget*>(w));
        }
    }
}

// Makes the widget for the control's kind, applies the settings shared by the kinds, records it in
// both maps and connects it last. Texts and states that can change later are written again by
// Sincronizza.
QWidget* FinestraDialogo::crea(const Controllo& c, QWidget* genitore)
{
    QWidget* w = nullptr;
    switch (c.tipo) {
    case TipoControllo::Cornice: w = new QGroupBox(c.testo, genitore); break;
    case TipoControllo::Schede: w = new QTabWidget(genitore); break;
    case TipoControllo::Etichetta: {
        auto* l = new QLabel(c.testo, genitore);
        l->setWordWrap(c.multiriga);
        w = l;
        break;
    }
    case TipoControllo::Casella:
        if (c.multiriga) {
            w = new QPlainTextEdit(genitore);
        } else {
            auto* e = new QLineEdit(genitore);
            if (c.lunghezza > 0)
                e->setMaxLength(c.lunghezza);
            if (c.destra)
                e->setAlignment(Qt::AlignRight);
            // The lambda copies the name because it runs long after this call has ended.
            FiltraTasti(e, [this, nome = c.nome](int16_t& k) { modello_.Tasto(nome, k); });
            if (c.selezionaAlFuoco)
                SelezionaTuttoAlFuoco(e);
            w = e;
        }
        break;
    case TipoControllo::Elenco: {
        auto* cb = new QComboBox(genitore);
        cb->setEditable(false);
        // The box resizes with its entries, which arrive later, when Sincronizza fills it.
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        w = cb;
        break;
    }
    case TipoControllo::Opzione: {
        auto* r = new QRadioButton(c.testo, genitore);
        // The model decides which options are on. With Qt's own exclusivity a click would clear
        // the sibling buttons, and unchecking the one that is on would be ignored.
        r->setAutoExclusive(false);
        w = r;
        break;
    }
    case TipoControllo::Spunta: w = new QCheckBox(c.testo, genitore); break;
    case TipoControllo::Pulsante: {
        auto* b = new QPushButton(c.testo, genitore);
        // In a dialog Qt lets a focused push button take Enter by default. Switching that off
        // leaves Enter to the button the model marks as predefinito.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case TipoControllo::Risultato: {
        auto* l = new QLabel(genitore);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
        // The white is visible because the label fills its own background with the Window colour.
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
        l->setAlignment((c.destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        // As tall as a text box, so that the bordered value reads whole.
        l->setMargin(2);
        l->setMinimumHeight(QLineEdit().sizeHint().height());
        w = l;
        break;
    }
    case TipoControllo::Griglia: w = new Griglia(genitore); break;
    case TipoControllo::Immagine: {
        auto* l = new QLabel(genitore);
        // For a picture the control's text is the key of the drawing. It is read here once;
        // Sincronizza does not change the picture afterwards.
        l->setPixmap(DisegnoDialogo(c.testo));
        l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
    }
    }
    w->setObjectName(c.nome);
    // A width of zero or less leaves the widget its natural minimum; 1500 twips ask for at least
    // 100 pixels.
    if (c.larghezza > 0)
        w->setMinimumWidth(pixelDaTwips(c.larghezza));
    // The colour goes to two roles because labels draw their text with WindowText and push buttons
    // with ButtonText.
    if (!c.colore.isEmpty()) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, QColor(c.colore));
        p.setColor(QPalette::ButtonText, QColor(c.colore));
        w->setPalette(p);
    }
    // One map leads from name to widget, for Sincronizza; the other from widget to name, for
    // eventFilter.
    widget_.insert(c.nome, w);
    nomi_.insert(w, c.nome);
    collega(c, w);
    return w;
}

// Wires a widget's signals to the model. The handlers copy the name, and nearly all end in
// dopoEvento, since the model may change other controls or close in answer.
void FinestraDialogo::collega(const Controllo& c, QWidget* w)
{
    const QString nome = c.nome;
    switch (c.tipo) {
    case TipoControllo::Casella:
        w->installEventFilter(this);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // This signal also fires when the program sets the text, so without the flag each
            // refresh would come back to the model as an edit.
            connect(e, &QLineEdit::textChanged, this, [this, nome](const QString& t) {
                if (sincronizzando_)
                    return;
                modello_.Modifica(nome, t);
                dopoEvento();
            });
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            connect(p, &QPlainTextEdit::textChanged, this, [this, nome, p] {
                if (sincronizzando_)
                    return;
                modello_.Modifica(nome, p->toPlainText());
                dopoEvento();
            });
        }
        break;
    case TipoControllo::Elenco:
        // activated fires when the user picks an entry, not when the program sets the index, so no
        // check of the flag is needed.
        connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, nome](int i) {
            modello_.Scelta(nome, i);
            dopoEvento();
        });
        break;
    case TipoControllo::Opzione:
    case TipoControllo::Spunta:
    case TipoControllo::Pulsante:
        // clicked is likewise not sent by setChecked, so refreshing the checks does not come back
        // here.
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, [this, nome] {
            modello_.Clic(nome);
            dopoEvento();
        });
        break;
    case TipoControllo::Risultato: w->installEventFilter(this); break;
    case TipoControllo::Schede:
        // The logic learns the page the user shows, by a click on its tab or
        // by the keys. While the page changes the focus may leave a box on
        // the old one, and the dialog shows its controls again: the page
        // shown is then left alone, since the logic did not choose another.
        connect(static_cast<QTabWidget*>(w), &QTabWidget::currentChanged, this, [this, nome](int i) {
            if (sincronizzando_)
                return;
            // Both records take the same page, so the next Sincronizza finds them equal and does
            // not touch the tab.
            pagine_.insert(nome, i);
            modello_[nome].indice = i;
        });
        break;
    case TipoControllo::Griglia: {
        auto* g = static_cast<Griglia*>(w);
        connect(g, &Griglia::cliccato, this, [this, nome, g](const EventoMouseGriglia&) {
            modello_.RigaGriglia(nome, g->MouseRow(), false);
            dopoEvento();
        });
        // On a double click the second press reports the row with true; the release that follows,
        // if the grid still gets it, reports a plain click with false. A position outside the rows
        // becomes -1.
        connect(g, &QAbstractItemView::doubleClicked, this, [this, nome](const QModelIndex& i) {
            modello_.RigaGriglia(nome, i.isValid() ? i.row() : -1, true);
            dopoEvento();
        });
        // The highlight the keys (or a click) move is the dialog's too.
        connect(&g->Celle(), &CelleGriglia::cellaCorrenteCambiata, this, [this, nome](int riga, int) {
            // Sincronizza moves the current cell of the grid itself, and that move must not reach
            // the model as a choice of the user.
            if (sincronizzando_)
                return;
            modello_.RigaCorrente(nome, riga);
            dopoEvento();
        });
        break;
    }
    default: break;
    }
}

// Tells the model about focus and left presses on the text boxes and result labels, then hands the
// event on, so the widget still handles it. The model therefore hears of it before the widget has
// reacted.
bool FinestraDialogo::eventFilter(QObject* oggetto, QEvent* evento)
{
    const auto it = nomi_.constFind(oggetto);
    if (it == nomi_.constEnd())
        return QDialog::eventFilter(oggetto, evento);
    const QString nome = *it;
    if (evento->type() == QEvent::FocusIn) {
        // The selection of a multi-line box waits for the event loop because this filter runs
        // before the box handles its own focus event. The box is the timer's context, so nothing
        // runs if it is destroyed meanwhile.
        modello_.Fuoco(nome);
        dopoEvento();
        // A line box selects its text by its own rule (SelezionaTuttoAlFuoco).
        if (modello_.Esiste(nome) && modello_[nome].selezionaAlFuoco)
            if (auto* p = qobject_cast<QPlainTextEdit*>(oggetto))
                QTimer::singleShot(0, p, &QPlainTextEdit::selectAll);
    } else if (evento->type() == QEvent::FocusOut) {
        modello_.Uscita(nome);
        dopoEvento();
    } else if (evento->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        modello_.Premuto(nome);
        dopoEvento();
    } else if (evento->type() == QEvent::MouseButtonDblClick
               && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        modello_.DoppioClic(nome);
        dopoEvento();
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Copies the whole model to the widgets after each event. Where writing an unchanged value would
// disturb the user (cursor, page, list, scrolled grid) the value is compared first.
void FinestraDialogo::Sincronizza()
{
    sincronizzando_ = true;
    setWindowTitle(modello_.Caption);
    for (const Controllo& c : modello_.Controlli()) {
        QWidget* w = widget_.value(c.nome);
        if (!w)
            continue;
        // Visibility is skipped for a page, recognised by its grandparent, since QTabWidget keeps
        // its pages in an inner stack that shows one at a time.
        w->setEnabled(c.abilitato);
        // A page of a tab control is shown by its tab.
        if (!qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            w->setVisible(c.visibile);
        w->setToolTip(c.suggerimento);
        switch (c.tipo) {
        // A page is a plain widget, so the cast passes over it; its caption was given when the tab
        // was added.
        case TipoControllo::Cornice:
            if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(c.testo);
            break;
        case TipoControllo::Schede: {
            // The page the user chose stays: the logic moves the page only
            // when it chooses another one itself.
            auto* t = static_cast<QTabWidget*>(w);
            // With the user on page 2, both the record and the index are 2 and nothing happens. If
            // the model then sets 0, the two differ, and page 0 is recorded and shown. An index
            // outside the pages is ignored.
            const auto mostrata = pagine_.constFind(c.nome);
            if (c.indice >= 0 && c.indice < t->count() && (mostrata == pagine_.constEnd() || *mostrata != c.indice)) {
                pagine_.insert(c.nome, c.indice);
                t->setCurrentIndex(c.indice);
            }
            break;
        }
        case TipoControllo::Etichetta:
        case TipoControllo::Risultato: static_cast<QLabel*>(w)->setText(c.testo); break;
        case TipoControllo::Casella:
            if (auto* e = qobject_cast<QLineEdit*>(w))
                impostaTesto(e, c.testo);
            else if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && p->toPlainText() != c.testo)
                p->setPlainText(c.testo);
            break;
        case TipoControllo::Elenco: {
            auto* cb = static_cast<QComboBox*>(w);
            // The list is refilled when its entries differ, not at each event.
            QStringList attuali;
            for (int i = 0; i < cb->count(); ++i)
                attuali << cb->itemText(i);
            if (attuali != c.voci) {
                cb->clear();
                cb->addItems(c.voci);
            }
            // This comes after the refill because adding entries to an empty box makes the first
            // one current; -1 leaves none chosen.
            cb->setCurrentIndex(c.indice);
            break;
        }
        case TipoControllo::Opzione:
        case TipoControllo::Spunta: {
            auto* b = static_cast<QAbstractButton*>(w);
            b->setText(c.testo);
            // An index of 1 means checked; 0 or -1 means unchecked.
            b->setChecked(c.indice == 1);
            break;
        }
        case TipoControllo::Pulsante: {
            auto* b = static_cast<QPushButton*>(w);
            b->setText(c.testo);
            b->setDefault(c.predefinito);
            break;
        }
        case TipoControllo::Griglia: {
            auto& celle = static_cast<Griglia*>(w)->Celle();
            // The cells give the number of rows and the list of widths the number of columns;
            // texts beyond the last column are not shown.
            const int righe = int(c.celle.size());
            const int colonne = int(c.larghezzeColonne.size());
            celle.setRows(righe);
            celle.setCols(colonne);
            // The fixed rows cannot exceed the rows there are: one heading row in an empty table
            // becomes 0.
            celle.setFixedRows(std::min(c.righeFisse, righe));
            celle.setFixedCols(0);
            // The column widths as proportions: a column is widened to its
            // widest text in the window's font.
            int larghezza = 0;
            const QFontMetrics metrica = w->fontMetrics();
            for (int k = 0; k < colonne; ++k) {
                int pixel = 0;
                for (const QStringList& riga : c.celle)
                    if (k < riga.size())
                        pixel = std::max(pixel, metrica.horizontalAdvance(riga[k]) + 12);
                // The larger width wins. A widest text of 100 pixels plus 12 of room gives 112 *
                // 15 = 1680 twips: a column set to 1200 grows to 1680, one set to 2000 keeps 2000.
                const int twips = std::max(c.larghezzeColonne[size_t(k)], pixel * 15);
                celle.setColWidth(k, twips);
                larghezza += twips;
            }
            for (int r = 0; r < righe; ++r)
                for (int k = 0; k < colonne && k < c.celle[size_t(r)].size(); ++k)
                    celle.setTextMatrix(r, k, c.celle[size_t(r)][k]);
            // The row the dialog highlights is current and scrolled into view;
            // without one nothing is highlighted.
            if (c.indice < celle.FixedRows() || c.indice >= righe) {
                celle.NascondiCorrente();
            } else if (celle.Row() != c.indice || !celle.CorrenteEvidenziata()) {
                // A row already current and highlighted does not get here, so the user's own
                // scrolling survives the refresh.
                celle.setRow(c.indice);
                celle.setCol(0);
                celle.setTopRow(c.indice);
            }
            // Columns of 3000 and 1500 twips give 300 pixels, and 24 more are left beside them.
            w->setFixedWidth(pixelDaTwips(larghezza) + 24);
            break;
        }
        case TipoControllo::Immagine: break;
        }
    }
    sincronizzando_ = false;
}

// The end of nearly every handler. The test for visibility keeps done from running before the
// window is shown or again once it is hidden.
void FinestraDialogo::dopoEvento()
{
    Sincronizza();
    if (modello_.Chiuso() && isVisible())
        QDialog::done(modello_.Esito() == EsitoDialogo::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// Replaces Qt's own rejection: without a cancel button that is enabled and visible, the dialog
// stays open unless the model has closed.
void FinestraDialogo::reject()
{
    // Esc: the cancel button.
    for (const Controllo& c : modello_.Controlli())
        if (c.annulla && c.abilitato && c.visibile) {
            // The loop ends right after the click, because the model may change its controls while
            // answering.
            modello_.Clic(c.nome);
            break;
        }
    dopoEvento();
}

// A model still open is asked through Chiusura and may refuse, in which case the window stays. A
// model already closed is not asked again. A window closed this way returns Rejected, whatever the
// model's result.
void FinestraDialogo::closeEvent(QCloseEvent* evento)
{
    if (!modello_.Chiuso())
        modello_.Chiusura();
    Sincronizza();
    if (modello_.Chiuso()) {
        evento->accept();
        QDialog::done(QDialog::Rejected);
    } else {
        evento->ignore();
    }
}

void FinestraDialogo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The size has to be settled first, since the centring is computed from it.
    adjustSize();
    CentraForm(this);
}

void RiattivaProprietaria(QWidget* proprietaria, QWidget* fuoco)
{
    // Closing a modal box gives the keys back to the window that opened it,
    // so its shortcuts (Shift+F12 Salva progetto) run again. Windows does this
    // itself; an X server without a window manager leaves the keys to no one.
    if (!proprietaria || !proprietaria->isVisible())
        return;
    // Another modal window still open keeps the keys.
    if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != proprietaria)
        return;
    proprietaria->activateWindow();
    // The focus goes back if the control still belongs to this window and is visible; a hidden one
    // is left alone.
    if (fuoco && fuoco->window() == proprietaria && fuoco->isVisible())
        fuoco->setFocus(Qt::ActiveWindowFocusReason);
}

void InstallaFinestreDialoghi()
{
    EsecutoreDialoghi() = [](ModelloDialogo& m) {
        // Both are taken before the dialog exists, as afterwards the dialog would be the active
        // window. The guarded pointers turn null if the owner or its control is destroyed while
        // the dialog runs.
        const QPointer<QWidget> proprietaria = QApplication::activeWindow();
        const QPointer<QWidget> fuoco = QApplication::focusWidget();
        FinestraDialogo finestra(m, proprietaria);
        // A model already closed once its window is built is not shown at all.
        if (!m.Chiuso()) {
            finestra.exec();
            RiattivaProprietaria(proprietaria, fuoco);
        }
    };
}

} // namespace caldavia
