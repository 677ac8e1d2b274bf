#include "platform/ui/Rotella.h"
#include "support/rotella_griglie.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

QPoint Centro(QWidget* finestra, const QWidget* w) { return w->mapTo(finestra, w->rect().center()); }

void MuoviSu(QWidget* finestra, const QWidget* w) { prova::PuntatoreSu(finestra, Centro(finestra, w)); }

// One notch up over the box (the value before it).
void Scatto(QWidget* finestra, const QWidget* w) { prova::RotellaSu(finestra, Centro(finestra, w), {0, 120}); }

struct Casella {
    const char* nome;
    std::function<QWidget*()> crea;
    std::function<double(QWidget*)> valore;
};

// Scrolling a page over a value box must not change it: the wheel turns only
// the box that has the keys and that the user pointed at. A box the page
// brings under a pointer that stays where it is, focused or not, keeps its
// value, and the page scrolls on; every kind of box alike.
TEST(Rotella, SoloLaCasellaColFuocoIndicataDalPuntatoreCambiaValore)
{
    RotellaSoloConFuoco();
    const Casella caselle[] = {
        {"list",
         [] {
             auto* c = new QComboBox;
             c->addItems({QStringLiteral("E.1(1)"), QStringLiteral("E.8"), QStringLiteral("E.1(1) abitazioni")});
             c->setCurrentIndex(2);
             return c;
         },
         [](QWidget* w) { return double(static_cast<QComboBox*>(w)->currentIndex()); }},
        {"number box",
         [] {
             auto* s = new QDoubleSpinBox;
             s->setValue(5);
             return s;
         },
         [](QWidget* w) { return static_cast<QDoubleSpinBox*>(w)->value(); }},
        {"date box",
         [] { return new QDateEdit(QDate(2025, 3, 14)); },
         [](QWidget* w) { return double(static_cast<QDateEdit*>(w)->date().toJulianDay()); }},
        {"slider",
         [] {
             auto* s = new QSlider(Qt::Horizontal);
             s->setValue(50);
             return s;
         },
         [](QWidget* w) { return double(static_cast<QSlider*>(w)->value()); }},
    };
    for (const Casella& c : caselle) {
        SCOPED_TRACE(c.nome);
        QScrollArea area;
        auto* pagina = new QWidget;
        auto* disposizione = new QVBoxLayout(pagina);
        auto* prima = new QComboBox;
        prima->addItem(QStringLiteral("-"));
        disposizione->addWidget(prima);
        QWidget* box = c.crea();
        disposizione->addWidget(box);
        disposizione->addSpacing(2000);
        area.setWidget(pagina);
        area.resize(300, 200);
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
        const double inizio = c.valore(box);
        QScrollBar* barra = area.verticalScrollBar();

        // Without the focus, the pointer on it: the page scrolls.
        prima->setFocus();
        barra->setValue(20);
        MuoviSu(&area, box);
        Scatto(&area, box);
        EXPECT_EQ(c.valore(box), inizio);
        EXPECT_LT(barra->value(), 20);

        // With the focus, come under a pointer left on the page: the page
        // scrolls, the value stays.
        barra->setValue(0);
        MuoviSu(&area, prima);
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        Scatto(&area, box);
        EXPECT_EQ(c.valore(box), inizio);

        // With the focus and the pointer moved onto it: the value turns.
        MuoviSu(&area, box);
        Scatto(&area, box);
        EXPECT_NE(c.valore(box), inizio);
    }
}

} // namespace CALDAVIA_ID_SORGENTE
