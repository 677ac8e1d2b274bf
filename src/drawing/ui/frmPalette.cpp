#include "drawing/ui/frmPalette.h"

#include "drawing/vista/DrawkelControllo.h"
#include "drawing/resa/DrawkelMotore.h"
#include "platform/Colori.h"
#include "platform/Twips.h"
#include "platform/ui/CentraForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace caldavia {

namespace {

int Px(double twips) { return int(std::lround(TwipsInPixel(twips))); }

} // namespace

// ---- The picture ----------------------------------------------------------------------------------

PalettePicture::PalettePicture(DrawkelPalette& logica, QWidget* genitore) : QWidget(genitore), logica_(logica)
{
    setMouseTracking(true);
    setFixedSize(Px(5295), Px(2355));
    disegna();
}

QPointF PalettePicture::Utente(QPointF pixel) const
{
    return QPointF(pixel.x() * 288.0 / std::max(1, width()), pixel.y() * 144.0 / std::max(1, height()));
}

void PalettePicture::disegna()
{
    immagine_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    immagine_.fill(palette().color(QPalette::Window));
    QPainter p(&immagine_);
    p.scale(width() / 288.0, height() / 144.0);
    for (int i = 1; i <= 255; ++i)
        p.fillRect(DrawkelPalette::Cella(i), ColoreQt(GetRGBColor(i)));
    p.end();
    if (logica_.SelectedIndex > 0)
        contorno(logica_.SelectedIndex);
}

// The outline of a cell: inverted when the logic highlights it, in its own colour otherwise.
void PalettePicture::contorno(int indice)
{
    const QRect c = DrawkelPalette::Cella(indice);
    if (c.isNull())
        return;
    const double kx = width() / 288.0, ky = height() / 144.0;
    const QRect r(QPoint(int(c.left() * kx), int(c.top() * ky)),
                  QPoint(int((c.left() + 10) * kx) - 1, int((c.top() + 10) * ky) - 1));
    QPainter p(&immagine_);
    if (logica_.Evidenziata(indice)) {
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setPen(QPen(Qt::black, 0));
    } else {
        p.setPen(QPen(ColoreQt(GetRGBColor(indice)), 0));
    }
    p.drawRect(r);
}

void PalettePicture::AggiornaCelle(int a, int b)
{
    disegna();
    (void)a;
    (void)b;
    update();
}

void PalettePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, immagine_);
}

void PalettePicture::resizeEvent(QResizeEvent*) { disegna(); }

void PalettePicture::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF u = Utente(e->position());
    const int indice = DrawkelPalette::IndiceSotto(u.x(), u.y());
    setToolTip(indice > 0 ? QString::number(indice) : QString());
}

void PalettePicture::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF u = Utente(e->position());
    const auto [a, b] = logica_.MouseUp(u.x(), u.y());
    if (a > 0) {
        AggiornaCelle(a, b);
        emit Scelta();
    }
}

// ---- The dialog -------------------------------------------------------------------------------------

frmPalette::frmPalette(QWidget* genitore) : QDialog(genitore)
{
    const StatoMotoreDisegno& m = MotoreDisegno();
    setObjectName(QStringLiteral("frmPalette"));
    setWindowTitle(m.PaletteCaption);
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Picture1 = new PalettePicture(Logica, this);
    Text1 = new QLineEdit(Logica.Text1, this);
    Text1->setMaxLength(3);
    Text1->setFixedSize(Px(675), Px(315));
    Text1->installEventFilter(this);
    Command1[0] = new QPushButton(m.PaletteOkButtonText, this);
    Command1[1] = new QPushButton(m.PaletteCancelButtonText, this);
    for (QPushButton* b : Command1)
        b->setFixedSize(Px(m.PaletteButtonsWidth), Px(375));
    Command1[0]->setDefault(true);

    auto* righe = new QVBoxLayout(this);
    righe->setContentsMargins(Px(60), Px(60), Px(180), Px(120));
    righe->setSpacing(Px(165));
    auto* cella = new QHBoxLayout;
    cella->addSpacing(Px(60));
    cella->addWidget(Picture1);
    righe->addLayout(cella);
    auto* fondo = new QHBoxLayout;
    fondo->setSpacing(Px(105));
    fondo->addWidget(Text1);
    fondo->addStretch();
    fondo->addWidget(Command1[0]);
    fondo->addWidget(Command1[1]);
    righe->addLayout(fondo);

    connect(Picture1, &PalettePicture::Scelta, this, [this] { Text1->setText(Logica.Text1); });
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) { Logica.Text1 = t; });
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        Logica.Ok();
        accept();
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        Logica.Cancel();
        reject();
    });
    setFixedSize(sizeHint().expandedTo(QSize(Px(5535) - 10, 0)));
    if (m.PaletteWindowPos == 1)
        CentraForm(this);
    else
        move(Px(m.PaletteWindowLeft), Px(m.PaletteWindowTop));
}

bool frmPalette::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == Text1 && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape)
            return false;
        const QString t = k->text();
        if (!t.isEmpty() && !DrawkelPalette::TastoAmmesso(int16_t(t.at(0).unicode())))
            return true; // the key is dropped
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmPalette::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Command1[1]->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

int16_t ShowPalette(DrawkelControllo& controllo, int16_t ACIColor, QWidget* genitore)
{
    if (controllo.PaletteShowing)
        return 0;
    MotoreDisegno().PaletteResult = ACIColor;
    controllo.PaletteShowing = true;
    {
        frmPalette dialogo(genitore);
        dialogo.exec();
    }
    controllo.PaletteShowing = false;
    return MotoreDisegno().PaletteResult;
}

} // namespace caldavia
