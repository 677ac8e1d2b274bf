#include "platform/ui/Rotella.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

void Rotella(QWidget* w, int scatti)
{
    const QPointF centro(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, -120 * scatti), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Scrolling a page over a list box must not change the project's choice in
// it: only the box that has the focus follows the wheel.
TEST(Rotella, UnaListaSenzaFuocoNonCambiaSceltaConLaRotella)
{
    RotellaSoloConFuoco();
    QWidget pagina;
    auto* disposizione = new QVBoxLayout(&pagina);
    auto* lista = new QComboBox;
    lista->addItems({QStringLiteral("UNI/TS 11300-1 (semplificato)"), QStringLiteral("Norma UNI EN ISO 14683 (analitico)"),
                     QStringLiteral("Abaco")});
    auto* altra = new QComboBox;
    altra->addItem(QStringLiteral("-"));
    disposizione->addWidget(lista);
    disposizione->addWidget(altra);
    pagina.show();
    pagina.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
    altra->setFocus();

    EXPECT_EQ(lista->focusPolicy(), Qt::StrongFocus);
    Rotella(lista, 1);
    EXPECT_EQ(lista->currentIndex(), 0);

    lista->setFocus();
    ASSERT_TRUE(lista->hasFocus());
    Rotella(lista, 1);
    EXPECT_EQ(lista->currentIndex(), 1);
}

} // namespace CALDAVIA_ID_SORGENTE
