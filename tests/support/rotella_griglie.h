#pragma once
// The mouse wheel over the grids and lists of a window, as the window system
// delivers it: to the widget under the pointer, handed on to its parents
// while nobody takes it. Every grid or list shown, every tab page of the
// window visited, takes the wheel down, up, sideways and with Shift over its
// cells, its fixed cells and the empty room past them; each turn scrolls the
// cells the way it was turned, or does nothing.
#include "platform/ui/Griglia.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace caldavia::prova {

// A wheel turn at a point of a widget, delivered to the widget there.
inline void RotellaSu(QWidget* w, QPoint punto, QPoint gradi, Qt::KeyboardModifiers tasti = {})
{
    QWidget* bersaglio = w->childAt(punto);
    if (!bersaglio)
        bersaglio = w;
    const QPointF locale = bersaglio->mapFrom(w, punto);
    QWheelEvent e(locale, bersaglio->mapToGlobal(locale), QPoint(), gradi, Qt::NoButton, tasti, Qt::NoScrollPhase,
                  false);
    // Straight to the application, as the window system's events come:
    // sendEvent would make it the program's own.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(bersaglio, &e);
}

// The pointer moved by the user to a point of a widget, delivered to the
// widget there.
inline void PuntatoreSu(QWidget* w, QPoint punto)
{
    QWidget* bersaglio = w->childAt(punto);
    if (!bersaglio)
        bersaglio = w;
    const QPointF locale = bersaglio->mapFrom(w, punto);
    QMouseEvent e(QEvent::MouseMove, locale, bersaglio->mapToGlobal(locale), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(bersaglio, &e);
}

// The wheel turned every way over every part of one grid or list. Shift
// turns the wheel of a grid sideways; a plain list pages with it.
inline void ProvaRotellaSullaGriglia(QTableView& g, const std::string& dove)
{
    const bool griglia = qobject_cast<Griglia*>(&g) != nullptr;
    const QRect vista = g.viewport()->geometry();
    const QRect dentro = g.contentsRect();
    struct Punto {
        const char* nome;
        QPoint punto;
    };
    std::vector<Punto> punti = {
        {"cells", vista.center()},
        {"past the cells", vista.bottomRight() - QPoint(2, 2)},
    };
    if (griglia) {
        punti.push_back({"fixed rows", QPoint(vista.left() + 4, dentro.top() + 2)});
        punti.push_back({"fixed columns", QPoint(dentro.left() + 2, vista.top() + 4)});
    }
    struct Giro {
        const char* nome;
        QPoint gradi;
        Qt::KeyboardModifiers tasti;
        bool righe; // scrolls the rows, else the columns
        int verso;  // +1 towards the last ones
    };
    const Giro giri[] = {
        {"down", {0, -120}, {}, true, 1},         {"up", {0, 120}, {}, true, -1},
        {"right", {-120, 0}, {}, false, 1},       {"left", {120, 0}, {}, false, -1},
        {"Shift down", {0, -120}, Qt::ShiftModifier, !griglia, 1},
    };
    QScrollBar* vbar = g.verticalScrollBar();
    QScrollBar* hbar = g.horizontalScrollBar();
    for (const Punto& p : punti) {
        for (const Giro& giro : giri) {
            const std::string caso = dove + ", " + g.objectName().toStdString() + ", " + p.nome + ", " + giro.nome;
            vbar->setValue((vbar->minimum() + vbar->maximum()) / 2);
            hbar->setValue((hbar->minimum() + hbar->maximum()) / 2);
            QApplication::processEvents();
            const int v = vbar->value();
            const int h = hbar->value();
            RotellaSu(&g, p.punto, giro.gradi, giro.tasti);
            QApplication::processEvents();
            QScrollBar* mossa = giro.righe ? vbar : hbar;
            const int prima = giro.righe ? v : h;
            EXPECT_EQ((giro.righe ? hbar : vbar)->value(), giro.righe ? h : v) << caso;
            if (mossa->minimum() < mossa->maximum()) {
                EXPECT_EQ((mossa->value() > prima) - (mossa->value() < prima), giro.verso) << caso;
            } else {
                EXPECT_EQ(mossa->value(), prima) << caso;
            }
        }
    }
}

// What a walk over a window's pages has turned: the grids (and their
// names) and the tab bars whose pages it has clicked.
struct GiroRotella {
    std::set<const QObject*> griglie;
    std::set<QString> nomi;
    std::set<const QObject*> schede;
};

// The grids and lists the window shows now, each once (the fixed cells of
// a grid are views of its own).
inline void ProvaRotellaSulleGriglieMostrate(QWidget& finestra, const std::string& dove, GiroRotella& giro)
{
    for (QTableView* g : finestra.findChildren<QTableView*>()) {
        if (qobject_cast<Griglia*>(g->parentWidget()))
            continue;
        if (!g->isVisible() || g->width() < 40 || g->height() < 40 || !giro.griglie.insert(g).second)
            continue;
        giro.nomi.insert(g->objectName());
        ProvaRotellaSullaGriglia(*g, dove);
    }
}

// The grids of every tab page the window shows, its pages clicked as a user
// clicks them.
inline void ProvaRotellaSulleSchede(QWidget& finestra, const std::string& dove, GiroRotella& giro)
{
    QApplication::processEvents();
    ProvaRotellaSulleGriglieMostrate(finestra, dove, giro);
    for (QTabBar* barra : finestra.findChildren<QTabBar*>()) {
        if (!barra->isVisible() || !giro.schede.insert(barra).second)
            continue;
        for (int i = 0; i < barra->count(); ++i) {
            if (!barra->isTabEnabled(i) || !barra->isTabVisible(i))
                continue;
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
            ProvaRotellaSulleSchede(finestra, dove + " > " + barra->tabText(i).toStdString(), giro);
        }
    }
}

} // namespace caldavia::prova
