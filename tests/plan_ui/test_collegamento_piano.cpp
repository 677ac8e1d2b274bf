#include "plan/comandi_piano_prova.h"

#include "drawing/ui/DrawkelWidget.h"
#include "plan/ui/CollegamentoPiano.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace caldavia {
namespace {

// The plan of a bench on a control 400 x 300 pixels showing 0, 0 to 40, 30.
struct PianoSulControllo {
    prova::BancoComandiPiano b;
    DrawkelWidget vista{b.comandi.Piano()};
    DrawkelControllo& c = vista.Controllo();

    PianoSulControllo()
    {
        c.SetBorderStyle(1);
        vista.resize(404, 304);
        vista.show();
        c.ZoomWindow(0, 0, 40, 30);
    }
    double Larghezza() const { return c.PixelXtoCoordF(400) - c.PixelXtoCoordF(0); }
    void Rotella(QPoint pixel, int passo)
    {
        QWheelEvent e(QPointF(pixel), QPointF(vista.mapToGlobal(pixel)), QPoint(), QPoint(0, passo), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&vista, &e);
    }
};

TEST(CollegamentoPiano, UnClicSulControlloArrivaAiComandiInUnitaDelDisegno)
{
    PianoSulControllo t;
    CollegaComandiPiano(t.vista, t.b.comandi);
    QTest::mouseClick(&t.vista, Qt::LeftButton, Qt::ShiftModifier, QPoint(2 + 100, 2 + 150));
    const StatoComandiPiano& s = t.b.comandi.S;
    EXPECT_EQ(s.UltimoPulsante, 1);
    EXPECT_EQ(s.UltimoShift, 1);
    EXPECT_NEAR(s.UltimoPuntoX, t.c.PixelXtoCoord(100), 1e-4);
    EXPECT_NEAR(s.UltimoPuntoY, t.c.PixelYtoCoord(150), 1e-4);
}

TEST(CollegamentoPiano, LaRotellaIngrandisceInAvantiERiduceIndietroSottoIlPuntatore)
{
    PianoSulControllo t;
    const QPoint pixel(2 + 300, 2 + 75);
    const double x = t.c.PixelXtoCoordF(300), y = t.c.PixelYtoCoordF(75);
    const double prima = t.Larghezza();
    t.Rotella(pixel, 120);
    const double dopo = t.Larghezza();
    EXPECT_LT(dopo, prima);
    // The point under the pointer is still on show.
    EXPECT_GT(x, t.c.PixelXtoCoordF(0));
    EXPECT_LT(x, t.c.PixelXtoCoordF(400));
    EXPECT_LT(y, t.c.PixelYtoCoordF(0));
    EXPECT_GT(y, t.c.PixelYtoCoordF(300));
    t.Rotella(pixel, -120);
    EXPECT_GT(t.Larghezza(), dopo);
}

} // namespace
} // namespace caldavia
