/*
 * Builds the text boxes, option buttons and picture frames of an archive card and carries their
 * events to handlers supplied by the window. Text boxes are stored with their GestoriCasella in
 * gestori_ and picture boxes in riquadri_, and eventFilter uses these two tables to recognise
 * whose event it is seeing. Text goes from a box to its handler through the change signal, and
 * back through ScriviCasella, which blocks that signal so that a refresh is not taken for typing.
 * The boxes are returned without a parent, so the caller must place them in a layout.
 */
#include "archives/ui/FinestraCatalogoWidget.h"

#include "core/Appunti.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Immagini.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/ui/ProtocolloAnnulla.h"
#include "platform/Twips.h"
#include "platform/ui/CampiTesto.h"
#include "platform/ui/SchedeC1.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

namespace caldavia {

QImage ImmagineArchivio(const QByteArray& byte)
{
    QImage i;
    if (!byte.isEmpty())
        i.loadFromData(byte);
    return i;
}

QByteArray ByteArchivio(const QImage& immagine) { return BytesDaImmagine(immagine, "PNG"); }

QByteArray ScegliImmagineArchivio(const ContestoFinestraArchivio& contesto)
{
    const ContestoArchivio& a = contesto.archivio;
    return ByteArchivio(
        ScegliImmagine(contesto.impostazioni, a.barra, {a.stato, a.finestre, contesto.documento.Aperto()}));
}

void MostraImmagineInCasella(QLabel* casella, const QByteArray& byte)
{
    MostraImmagineInCasella(casella, ImmagineArchivio(byte));
}

void MostraImmagineInCasella(QLabel* casella, const QImage& immagine)
{
    if (immagine.isNull()) {
        casella->clear();
        return;
    }
    // AdattaImmagine already gives the final size within the label's inner area, so scaled takes
    // it as it is and does not adjust the proportions a second time.
    if (const std::optional<QRect> posto = AdattaImmagine(immagine, casella->contentsRect().size()))
        casella->setPixmap(
            QPixmap::fromImage(immagine.scaled(posto->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

QLineEdit* FinestraCatalogoWidget::CreaCasella(const QString& nome, int lunghezza, bool destra, GestoriCasella g)
{
    auto* t = new QLineEdit;
    t->setObjectName(nome);
    // A maximum length of 0 would let nothing be typed, so 0 skips the call and leaves Qt's own
    // limit.
    if (lunghezza > 0)
        t->setMaxLength(lunghezza);
    if (destra)
        t->setAlignment(Qt::AlignRight);
    PartecipaAnnulla(t, contesto_.archivio.stato, contesto_.archivio.comandi, contesto_.appunti);
    SelezionaTuttoAlFuoco(t);
    if (g.tasto)
        FiltraTasti(t, g.tasto);
    if (g.testo)
        connect(t, &QLineEdit::textChanged, this, g.testo);
    t->installEventFilter(this);
    // Moving g empties it, so this comes after the filter and the signal have taken their copies;
    // the stored one serves eventFilter for focus in and out.
    gestori_.insert(t, std::move(g));
    return t;
}

QPlainTextEdit* FinestraCatalogoWidget::CreaCasellaMultilinea(const QString& nome, GestoriCasella g)
{
    auto* t = new QPlainTextEdit;
    t->setObjectName(nome);
    t->setTabChangesFocus(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setMaximumHeight(int(TwipsInPixel(900)));
    if (g.testo || g.tasto)
        connect(t, &QPlainTextEdit::textChanged, this, [t, g] {
            if (g.testo)
                g.testo(t->toPlainText());
            // Any change the user makes marks the record (a key other than Enter).
            int16_t tasto = 'a';
            // No key filter is installed here, so a letter stands in for the key, and whatever the
            // handler writes back into tasto is ignored. The focus test keeps changes made while
            // the user is elsewhere from counting as typing.
            if (g.tasto && t->hasFocus())
                g.tasto(tasto);
        });
    t->installEventFilter(this);
    gestori_.insert(t, std::move(g));
    return t;
}

void FinestraCatalogoWidget::ScriviCasella(QLineEdit* casella, const QString& testo)
{
    // Rewriting an equal text would move the cursor and lose the selection, for instance when a
    // refresh follows each letter.
    if (casella->text() == testo)
        return;
    const QSignalBlocker blocco(casella);
    casella->setText(testo);
}

void FinestraCatalogoWidget::ScriviCasella(QPlainTextEdit* casella, const QString& testo)
{
    if (casella->toPlainText() == testo)
        return;
    const QSignalBlocker blocco(casella);
    casella->setPlainText(testo);
}

std::vector<QRadioButton*> FinestraCatalogoWidget::CreaOpzioni(QBoxLayout* disposizione, const QString& nome,
                                                               const QStringList& didascalie,
                                                               std::function<void(int)> clic)
{
    auto* gruppo = new QButtonGroup(this);
    std::vector<QRadioButton*> opzioni;
    for (int k = 0; k < didascalie.size(); ++k) {
        auto* o = new QRadioButton(didascalie[k]);
        o->setObjectName(QStringLiteral("%1(%2)").arg(nome).arg(k));
        gruppo->addButton(o, k);
        // clicked answers the user and not setChecked, so a window can show a record's choice
        // without calling clic; it also comes when the chosen button is clicked again.
        connect(o, &QRadioButton::clicked, this, [clic, k] { clic(k); });
        disposizione->addWidget(o);
        opzioni.push_back(o);
    }
    return opzioni;
}

QLabel* FinestraCatalogoWidget::CreaRiquadroImmagine(const QString& nome, int larghezza, int altezza)
{
    auto* l = new QLabel;
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(int(TwipsInPixel(larghezza)), int(TwipsInPixel(altezza)));
    l->setStyleSheet(QStringLiteral("background: white"));
    l->installEventFilter(this);
    riquadri_.insert(l, true);
    return l;
}

void FinestraCatalogoWidget::AbilitaPulsantiImmagine(bool abilitati)
{
    for (const char* chiave : {"image", "imagedel"})
        if (QAction* a = Pulsante(QString::fromLatin1(chiave)))
            a->setEnabled(abilitati);
}

bool FinestraCatalogoWidget::eventFilter(QObject* oggetto, QEvent* evento)
{
    const auto g = gestori_.constFind(oggetto);
    if (g != gestori_.cend()) {
        // The logic's handler runs first and AggiornaScheda after it, so the boxes show whatever
        // the handler changed. An empty handler skips both.
        if (evento->type() == QEvent::FocusIn && g->fuoco) {
            g->fuoco();
            AggiornaScheda();
        } else if (evento->type() == QEvent::FocusOut && g->lasciata) {
            g->lasciata();
            AggiornaScheda();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            // The toolbar's Cut and Copy follow the selection a mouse made,
            // Paste the text on the clipboard.
            if (auto* t = qobject_cast<QLineEdit*>(oggetto)) {
                AbilitaPulsante(contesto_.archivio.comandi, "Cut", t->hasSelectedText());
                AbilitaPulsante(contesto_.archivio.comandi, "Copy", t->hasSelectedText());
                AbilitaPulsante(contesto_.archivio.comandi, "Paste", contesto_.appunti.ContieneTesto());
            }
        }
    } else if (riquadri_.contains(oggetto) && evento->type() == QEvent::MouseButtonRelease) {
        const ServiziFinestre& finestre = contesto_.archivio.finestre;
        // The cast relies on the type test above, and MostraMenuPopup may be unset, in which case
        // a right click opens nothing.
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton && finestre.MostraMenuPopup)
            finestre.MostraMenuPopup(QStringLiteral("mnuPopUpImage"));
    }
    // Nothing is consumed here: the base class decides, so focus and mouse events still reach the
    // box unless it stops them.
    return FinestraArchivioWidget::eventFilter(oggetto, evento);
}

} // namespace caldavia
