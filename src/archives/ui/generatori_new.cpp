/*
 * Builds the sheet of a heat generator and keeps it in step with LogicaGeneratori, whose Scheda
 * holds the texts, list positions and visibility flags. Each edit is copied to the logic at once,
 * while leaving a box commits it and choosing a list entry applies it. After a commit or a choice
 * AggiornaScheda writes the whole state back to the widgets, so changes the logic made to other
 * fields also appear. The constructor lends the logic functions for pictures and for the filter
 * dialog, and the destructor takes them back.
 */
#include "archives/ui/generatori_new.h"

#include "archives/ui/FinestraCatalogoWidget.h"
#include "archives/ui/frmFiltroGeneratori.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Immagini.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/ui/ProtocolloAnnulla.h"
#include "platform/Twips.h"
#include "platform/ui/CampiTesto.h"

#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableView>
#include <QToolBar>
#include "platform/ui/SchedeC1.h"
#include <QVBoxLayout>

namespace caldavia {

// The logic object is created here but handed to the base class, which owns it. The base is built
// before logica_, so LogicaFrame() already returns that object and the cast to its concrete type
// is valid.
generatori_new::generatori_new(QSqlDatabase db, const ContestoFinestraArchivio& contesto, QWidget* genitore)
    : FinestraArchivioWidget(std::make_unique<LogicaGeneratori>(std::move(db), contesto.archivio), contesto, genitore),
      logica_(static_cast<LogicaGeneratori*>(&LogicaFrame()))
{
    setObjectName(QStringLiteral("generatori_new"));
    QWidget* scheda = costruisciScheda();
    ImpostaScheda(scheda);
    // The picture buttons of this window: "image" and "imagedel" after "find".
    if (QAction* a = Pulsante(QStringLiteral("image")))
        a->setToolTip(QStringLiteral("Carica immagine da file"));
    if (QAction* a = Pulsante(QStringLiteral("imagedel")))
        a->setToolTip(QStringLiteral("Cancella immagine"));
    if (QAction* a = Pulsante(QStringLiteral("imagepaste")))
        a->setVisible(false);

    LogicaGeneratori& l = Logica();
    // The capture copies the context, because the constructor's reference parameter may be gone
    // when the function is called.
    l.ScegliImmagine = [contesto] { return ScegliImmagineArchivio(contesto); };
    l.ImmagineDagliAppunti = [] { return ByteArchivio(caldavia::ImmagineDagliAppunti()); };
    l.ChiediFiltroGeneratori = [this] { return MostraFiltroGeneratori(this); };
}

generatori_new::~generatori_new()
{
    // The base class still owns the logic after this body ends. Emptying the functions keeps it
    // from calling one that captured this widget once the widget is partly destroyed.
    LogicaGeneratori& l = Logica();
    l.ScegliImmagine = {};
    l.ImmagineDagliAppunti = {};
    l.ChiediFiltroGeneratori = {};
}

QWidget* generatori_new::costruisciScheda()
{
    auto* scheda = new QWidget;
    scheda->setObjectName(QStringLiteral("Scheda"));
    auto* esterno = new QVBoxLayout(scheda);
    auto* griglia = new QGridLayout;
    esterno->addLayout(griglia);

    // Makes box i, ties it to the logic and stores it in Text1. The index is the same in the
    // widget array and in Scheda.Text1, so a box can move in the layout but not change its number.
    auto casella = [this](int i) {
        auto* t = new QLineEdit;
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        const bool testo = i == 0 || i == 1 || i == 9;
        // Boxes 0 and 1 take 50 characters. Box 9 counts as text, so it is not right-aligned, yet
        // it is limited to 10 like the number boxes.
        t->setMaxLength(testo && i != 9 ? 50 : 10);
        if (testo)
            t->setMinimumWidth(int(TwipsInPixel(2500)));
        if (!testo) {
            t->setAlignment(Qt::AlignRight);
            t->setMaximumWidth(int(TwipsInPixel(1300)));
        }
        PartecipaAnnulla(t, contesto_.archivio.stato, contesto_.archivio.comandi, contesto_.appunti);
        SelezionaTuttoAlFuoco(t);
        // The key is passed by reference, so TastoCasella can change it before the box receives
        // it.
        FiltraTasti(t, [this, i](int16_t& tasto) { Logica().Scheda.TastoCasella(i, tasto); });
        // Keeps the logic's copy current at every keystroke, so CommitCasella works on the text
        // just typed.
        connect(t, &QLineEdit::textChanged, this, [this, i](const QString& testo) {
            Logica().Scheda.Text1[size_t(i)] = testo;
        });
        // Needed for the FocusOut branch of eventFilter, which commits the box.
        t->installEventFilter(this);
        Text1[size_t(i)] = t;
        return t;
    };
    auto lista = [this](int n) {
        auto* c = new QComboBox;
        c->setObjectName(QStringLiteral("Combo%1").arg(n));
        c->addItems(VociListaGeneratori(n));
        c->setMaximumWidth(int(TwipsInPixel(3000)));
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // AggiornaScheda can move the list without coming back here.
        connect(c, &QComboBox::activated, this, [this, n](int posizione) {
            Logica().Scheda.ScegliVoce(n, posizione);
            AggiornaScheda();
        });
        // Lists are numbered from 1, which leaves slot 0 of Combo null.
        Combo[size_t(n)] = c;
        return c;
    };
    auto etichetta = [](const QString& testo) {
        auto* l = new QLabel(testo);
        l->setWordWrap(false);
        return l;
    };

    int riga = 0;
    griglia->addWidget(etichetta(EtichettaCasellaGeneratori(0)), riga, 0);
    griglia->addWidget(casella(0), riga++, 1, 1, 2);
    griglia->addWidget(etichetta(EtichettaCasellaGeneratori(1)), riga, 0);
    griglia->addWidget(casella(1), riga++, 1, 1, 2);
    griglia->addWidget(etichetta(EtichettaListaGeneratori(1)), riga, 0);
    griglia->addWidget(lista(1), riga++, 1, Qt::AlignLeft);
    // Kept as a member because AggiornaScheda replaces its caption with the one the logic
    // supplies.
    EtichettaPotenza = etichetta(EtichettaCasellaGeneratori(2));
    EtichettaPotenza->setObjectName(QStringLiteral("Label1(3)"));
    griglia->addWidget(EtichettaPotenza, riga, 0);
    griglia->addWidget(casella(2), riga++, 1, Qt::AlignLeft);
    griglia->addWidget(etichetta(EtichettaCasellaGeneratori(5)), riga, 0);
    griglia->addWidget(casella(5), riga++, 1, Qt::AlignLeft);
    griglia->addWidget(etichetta(EtichettaListaGeneratori(2)), riga, 0);
    griglia->addWidget(lista(2), riga++, 1, Qt::AlignLeft);

    // The picture beside the upper boxes.
    auto* immagine = new QVBoxLayout;
    immagine->addWidget(etichetta(QStringLiteral("Immagine")));
    Picture1 = new QLabel;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFixedSize(int(TwipsInPixel(2200)), int(TwipsInPixel(1900)));
    Picture1->setStyleSheet(QStringLiteral("background: white"));
    Picture1->installEventFilter(this);
    immagine->addWidget(Picture1);
    immagine->addStretch(1);
    // After the six rows above riga is 6, so the picture starts at row 2 and spans 6 - 2 = 4 rows,
    // down to row 5. Rows 0 and 1 have boxes two columns wide and leave it no room.
    griglia->addLayout(immagine, 2, 2, riga - 2, 1, Qt::AlignRight | Qt::AlignTop);
    griglia->setColumnStretch(1, 1);

    // The combustion frame and, in its place, the heat pump's.
    FrameCombustione = new QFrame;
    FrameCombustione->setObjectName(QStringLiteral("FrameCombustione"));
    FrameCombustione->setFrameShape(QFrame::StyledPanel);
    auto* c = new QGridLayout(FrameCombustione);
    int r = 0;
    // This is the order on screen, not a numeric one: box 8 lands in row 2 and box 6 in row 4.
    for (int i : {3, 4, 8, 7, 6}) {
        c->addWidget(etichetta(EtichettaCasellaGeneratori(i)), r, 0);
        c->addWidget(casella(i), r++, 1, Qt::AlignLeft);
    }
    c->addWidget(etichetta(EtichettaListaGeneratori(3)), r, 0);
    c->addWidget(lista(3), r++, 1, Qt::AlignLeft);
    c->addWidget(etichetta(EtichettaListaGeneratori(5)), r, 0);
    c->addWidget(lista(5), r++, 1, Qt::AlignLeft);
    c->addWidget(etichetta(EtichettaCasellaGeneratori(11)), r, 0);
    c->addWidget(casella(11), r++, 1, Qt::AlignLeft);
    c->addWidget(casella(9), r++, 1, Qt::AlignLeft);
    // The box has no caption and stays hidden, but it exists and is still filled from the state by
    // AggiornaScheda.
    Text1[9]->setVisible(false);
    c->setColumnStretch(2, 1);

    FramePompa = new QFrame;
    FramePompa->setObjectName(QStringLiteral("FramePompa"));
    FramePompa->setFrameShape(QFrame::StyledPanel);
    auto* p = new QGridLayout(FramePompa);
    p->addWidget(etichetta(EtichettaListaGeneratori(4)), 0, 0);
    p->addWidget(lista(4), 0, 1, Qt::AlignLeft);
    p->addWidget(etichetta(EtichettaCasellaGeneratori(10)), 1, 0);
    p->addWidget(casella(10), 1, 1, Qt::AlignLeft);
    p->setRowStretch(2, 1);
    p->setColumnStretch(2, 1);
    FramePompa->setVisible(false);

    // Both frames sit in the same column. A hidden widget takes no space in a layout, so showing
    // one and hiding the other swaps them in place.
    esterno->addWidget(FrameCombustione);
    esterno->addWidget(FramePompa);
    esterno->addStretch(1);
    return scheda;
}

// Acts on the events it knows and then passes every one to the base class, so the widgets still
// receive their normal handling.
bool generatori_new::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        for (int i = 0; i < CaselleGeneratore; ++i)
            if (oggetto == Text1[size_t(i)]) {
                // The commit comes before the refresh, so the boxes show what the logic made of
                // the text.
                Logica().Scheda.CommitCasella(i);
                AggiornaScheda();
                break;
            }
    } else if (evento->type() == QEvent::MouseButtonRelease && oggetto == Picture1) {
        const ServiziFinestre& finestre = contesto_.archivio.finestre;
        // The popup function may be unset, and calling an empty std::function would throw.
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton && finestre.MostraMenuPopup)
            finestre.MostraMenuPopup(QStringLiteral("mnuPopUpImage"));
    }
    return FinestraArchivioWidget::eventFilter(oggetto, evento);
}

void generatori_new::AggiornaScheda()
{
    const SchedaGeneratori& s = Logica().Scheda;
    for (int i = 0; i < CaselleGeneratore; ++i) {
        QLineEdit* t = Text1[size_t(i)];
        // Equal texts are left alone because setText would move the cursor and drop the selection.
        // The blocker stops textChanged from writing the same text back to the logic.
        if (t && t->text() != s.Text1[size_t(i)]) {
            const QSignalBlocker blocco(t);
            t->setText(s.Text1[size_t(i)]);
        }
    }
    for (int n = 1; n <= ListeGeneratore; ++n)
        if (QComboBox* c = Combo[size_t(n)]; c && c->currentIndex() != s.Combo[size_t(n)])
            c->setCurrentIndex(s.Combo[size_t(n)]);
    // An empty caption in the state means the default caption of box 2.
    EtichettaPotenza->setText(s.EtichettaPotenza.isEmpty() ? EtichettaCasellaGeneratori(2) : s.EtichettaPotenza);
    FrameCombustione->setVisible(s.FrameCombustioneVisibile);
    FramePompa->setVisible(s.FramePompaVisibile);
    for (const char* chiave : {"image", "imagedel"})
        if (QAction* a = Pulsante(QString::fromLatin1(chiave)))
            a->setEnabled(Logica().PulsantiImmagineAbilitati);
    MostraImmagineInCasella(Picture1, Logica().Scheda.Image1);
}

QImage generatori_new::Immagine(const QString& controllo) const
{
    // The sheet has one picture; other names give a null QImage. logica_ is used directly because
    // Logica() is not const.
    if (controllo == QLatin1String("Image1"))
        return ImmagineArchivio(logica_->Scheda.Image1);
    return {};
}

} // namespace caldavia
