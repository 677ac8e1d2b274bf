#include "drawing/ui/frmPlot.h"

#include "core/InputNumerico.h"
#include "drawing/vista/DrawkelControllo.h"
#include "drawing/ui/DXFPlot.h"
#include "platform/Twips.h"
#include "platform/ui/CentraForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace caldavia {

namespace {

int Px(double twips) { return int(std::lround(TwipsInPixel(twips))); }

} // namespace

frmPlot::frmPlot(DrawkelControllo& piano, ImpostazioniUtente& impostazioni, QWidget* genitore)
    : QDialog(genitore), Logica(impostazioni)
{
    piano_ = &piano;
    if (!piano_->Stampante) {
        stampante_ = StampanteDiSistema();
        piano_->Stampante = stampante_.get();
    }

    setObjectName(QStringLiteral("frmPlot"));
    setWindowTitle(QStringLiteral("Plottaggio del disegno"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setFixedSize(Px(5235), Px(6615));
    auto* anteprima = new QWidget;
    DXFPlot1 = new DXFPlot(anteprima);
    DXFPlot1->setFixedSize(Px(5145), Px(6240));
    DXFPlot1->Stampante = piano_->Stampante;
    DXFPlot1->Cls();
    auto* la = new QVBoxLayout(anteprima);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(DXFPlot1, 0, Qt::AlignCenter);
    SSTab1->addTab(anteprima, QStringLiteral("Anteprima"));

    auto* opzioni = new QWidget;
    auto* g = new QGridLayout(opzioni);
    g->setContentsMargins(Px(120), Px(240), Px(120), Px(120));
    g->setHorizontalSpacing(Px(180));
    g->setVerticalSpacing(Px(30));
    auto campo = [](QWidget* w) {
        w->setFixedSize(Px(2340), Px(315));
        return w;
    };
    auto etichetta = [opzioni](const QString& t) { return new QLabel(t, opzioni); };
    Combo1 = new QComboBox(opzioni);
    Combo2 = new QComboBox(opzioni);
    Combo3 = new QComboBox(opzioni);
    Combo1->addItems(FormPlot::VociModo());
    Combo2->addItems(FormPlot::VociRotazione());
    Combo3->addItems(FormPlot::VociRendering());
    lblPlotScale = etichetta(QStringLiteral("Scala di plottaggio"));
    lblPlotMarginLeft = etichetta(QStringLiteral("Margine sinistro"));
    lblPlotMarginRight = etichetta(QStringLiteral("Margine destro"));
    lblPlotMarginTop = etichetta(QStringLiteral("Margine superiore"));
    lblPlotMarginBottom = etichetta(QStringLiteral("Margine inferiore"));
    txtPlotScale = new QLineEdit(opzioni);
    txtPlotMarginLeft = new QLineEdit(opzioni);
    txtPlotMarginRight = new QLineEdit(opzioni);
    txtPlotMarginTop = new QLineEdit(opzioni);
    txtPlotMarginBottom = new QLineEdit(opzioni);
    for (QLineEdit* t : {txtPlotScale, txtPlotMarginLeft, txtPlotMarginRight, txtPlotMarginTop, txtPlotMarginBottom})
        t->installEventFilter(this);
    int r = 0;
    auto coppia = [&](QLabel* a, QWidget* wa, QLabel* b, QWidget* wb) {
        g->addWidget(a, r, 0);
        g->addWidget(b, r, 1);
        g->addWidget(campo(wa), r + 1, 0);
        g->addWidget(campo(wb), r + 1, 1);
        g->setRowMinimumHeight(r + 2, Px(300));
        r += 3;
    };
    coppia(etichetta(QString::fromUtf8("Modalità di plottaggio")), Combo1,
           etichetta(QStringLiteral("Rotazione del disegno")), Combo2);
    coppia(lblPlotScale, txtPlotScale, etichetta(QStringLiteral("Tipo rendering")), Combo3);
    coppia(lblPlotMarginLeft, txtPlotMarginLeft, lblPlotMarginTop, txtPlotMarginTop);
    coppia(lblPlotMarginRight, txtPlotMarginRight, lblPlotMarginBottom, txtPlotMarginBottom);
    Check1 = new QCheckBox(QStringLiteral("Mostra i margini di plottaggio"), opzioni);
    g->addWidget(Check1, r++, 0, 1, 2);
    Command2 = new QPushButton(QStringLiteral("Applica impostazioni"), opzioni);
    Command2->setFixedSize(Px(2340), Px(375));
    g->setRowMinimumHeight(r++, Px(120));
    g->addWidget(Command2, r++, 0);
    g->setRowStretch(r, 1);
    SSTab1->addTab(opzioni, QStringLiteral("Opzioni"));

    Command1[0] = new QPushButton(QStringLiteral("Plot"), this);
    Command1[1] = new QPushButton(QStringLiteral("Annulla"), this);
    for (QPushButton* b : Command1)
        b->setFixedSize(Px(1095), Px(375));
    Command1[0]->setDefault(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(Px(120), Px(60), Px(165), Px(120));
    v->setSpacing(Px(165));
    v->addWidget(SSTab1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Command1[0]);
    pulsanti->addSpacing(Px(165));
    pulsanti->addWidget(Command1[1]);
    v->addLayout(pulsanti);
    setFixedSize(sizeHint());

    connect(Combo1, &QComboBox::activated, this, [this](int m) {
        Logica.Combo1 = m;
        Logica.Combo1_Click(m);
        mostra();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        leggiCampi();
        Logica.ApplicaImpostazioniPlot(*piano_, DXFPlot1->Foglio);
        DXFPlot1->update();
    });
    connect(Command1[0], &QPushButton::clicked, this, [this] { piano_->Plot(); });
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

    // The load: no border on the preview, centred, the lists and boxes from the settings.
    DXFPlot1->SetBorderStyle(0);
    CentraForm(this);
    Logica.Carica();
    mostra();
    SSTab1->setCurrentIndex(0);
}

frmPlot::~frmPlot()
{
    // The control does not keep the dialog's printer.
    if (stampante_ && piano_->Stampante == stampante_.get())
        piano_->Stampante = nullptr;
}

void frmPlot::mostra()
{
    Combo1->setCurrentIndex(Logica.Combo1);
    Combo2->setCurrentIndex(Logica.Combo2);
    Combo3->setCurrentIndex(Logica.Combo3);
    Check1->setChecked(Logica.Check1);
    txtPlotScale->setText(Logica.txtPlotScale);
    txtPlotMarginLeft->setText(Logica.txtPlotMarginLeft);
    txtPlotMarginRight->setText(Logica.txtPlotMarginRight);
    txtPlotMarginTop->setText(Logica.txtPlotMarginTop);
    txtPlotMarginBottom->setText(Logica.txtPlotMarginBottom);
    QLabel* etichette[4] = {lblPlotMarginLeft, lblPlotMarginTop, lblPlotMarginRight, lblPlotMarginBottom};
    QLineEdit* margini[4] = {txtPlotMarginLeft, txtPlotMarginTop, txtPlotMarginRight, txtPlotMarginBottom};
    for (int i = 0; i < 4; ++i) {
        etichette[i]->setText(Logica.EtichetteMargini[size_t(i)]);
        etichette[i]->setEnabled(Logica.MarginiAbilitati);
        margini[i]->setEnabled(Logica.MarginiAbilitati);
    }
    Check1->setEnabled(Logica.MarginiAbilitati);
}

void frmPlot::leggiCampi()
{
    Logica.Combo1 = Combo1->currentIndex();
    Logica.Combo2 = Combo2->currentIndex();
    Logica.Combo3 = Combo3->currentIndex();
    Logica.Check1 = Check1->isChecked();
    Logica.txtPlotScale = txtPlotScale->text();
    Logica.txtPlotMarginLeft = txtPlotMarginLeft->text();
    Logica.txtPlotMarginRight = txtPlotMarginRight->text();
    Logica.txtPlotMarginTop = txtPlotMarginTop->text();
    Logica.txtPlotMarginBottom = txtPlotMarginBottom->text();
}

void frmPlot::Anteprima()
{
    piano_->PlotPreview(DXFPlot1->Foglio);
    DXFPlot1->update();
}

bool frmPlot::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (!casella)
        return QDialog::eventFilter(oggetto, evento);
    if (evento->type() == QEvent::FocusIn) {
        // The whole text selected when the box gets the focus.
        QTimer::singleShot(0, casella, &QLineEdit::selectAll);
    } else if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        if (t.size() == 1 && !(k->modifiers() & Qt::ControlModifier) && t.at(0).unicode() >= 32) {
            int16_t KeyAscii = int16_t(t.at(0).unicode());
            FiltraTastoDecimale(KeyAscii);
            if (KeyAscii == 0)
                return true;
            if (KeyAscii != t.at(0).unicode()) {
                casella->insert(QString(QChar(char16_t(KeyAscii))));
                return true;
            }
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void MostraPlot(DrawkelControllo& piano, ImpostazioniUtente& impostazioni, QWidget* genitore)
{
    frmPlot dialogo(piano, impostazioni, genitore);
    dialogo.Anteprima();
    dialogo.exec();
}

} // namespace caldavia
