#include "platform/ui/CentraForm.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace caldavia;

TEST(CentraForm, CentresOnTheWholeScreen)
{
    QWidget dialogo;
    dialogo.resize(400, 300);
    dialogo.show();
    CentraForm(&dialogo);
    const QRect schermo = dialogo.screen()->geometry();
    const QRect cornice = dialogo.frameGeometry();
    EXPECT_NEAR(cornice.center().x(), schermo.center().x(), 1);
    EXPECT_NEAR(cornice.center().y(), schermo.center().y(), 1);
    CentraForm(nullptr); // harmless
}
