/*
 * Moves a window so that its outer frame is centred on the full area of its screen.
 */
#include "platform/ui/CentraForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace caldavia {

void CentraForm(QWidget* finestra)
{
    if (!finestra)
        return;
    const QScreen* schermo = finestra->screen();
    if (!schermo)
        schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect area = schermo->geometry();
    const QSize dimensioni = finestra->frameGeometry().size();
    // A frame 400 wide on a screen 1920 wide whose left edge is 1920 goes to 2680.
    finestra->move(area.left() + (area.width() - dimensioni.width()) / 2,
                   area.top() + (area.height() - dimensioni.height()) / 2);
}

} // namespace caldavia
