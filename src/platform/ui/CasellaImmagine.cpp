/*
 * Shows one picture at its own pixel size, in a widget fixed to that size, and reports mouse
 * releases over it as a number through rilasciato.
 */
#include "platform/ui/CasellaImmagine.h"

#include <QMouseEvent>
#include <QPainter>

namespace caldavia {

CasellaImmagine::CasellaImmagine(QWidget* genitore) : QWidget(genitore)
{
    // Qt does not clear the area before painting, so paintEvent must fill all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void CasellaImmagine::ImpostaImmagine(const QImage& immagine)
{
    immagine_ = immagine;
    // The picture keeps its pixels whatever the screen's scale.
    immagine_.setDevicePixelRatio(1.0);
    setFixedSize(immagine_.size());
    update();
}

QSize CasellaImmagine::sizeHint() const { return immagine_.isNull() ? QSize(100, 100) : immagine_.size(); }

void CasellaImmagine::paintEvent(QPaintEvent* evento)
{
    QPainter pittore(this);
    pittore.fillRect(evento->rect(), Qt::white);
    if (!immagine_.isNull())
        pittore.drawImage(QPoint(0, 0), immagine_);
}

void CasellaImmagine::mouseReleaseEvent(QMouseEvent* evento)
{
    // Left gives 1, right 2, middle 4; 0 marks other buttons, which emit nothing.
    int pulsante = 0;
    switch (evento->button()) {
    case Qt::LeftButton: pulsante = 1; break;
    case Qt::RightButton: pulsante = 2; break;
    case Qt::MiddleButton: pulsante = 4; break;
    default: break;
    }
    if (pulsante)
        emit rilasciato(pulsante);
    QWidget::mouseReleaseEvent(evento);
}

} // namespace caldavia
