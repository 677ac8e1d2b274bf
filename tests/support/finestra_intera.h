#pragma once
// Whether a window shows its controls whole: the captions it shows (buttons,
// frames, labels), with a failure for every visible control that does not lie
// inside its parent and for every button whose caption is wider than it.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace caldavia::prova {

inline QStringList ControllaFinestraIntera(QWidget& f)
{
    QStringList mostrati;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            mostrati << b->text().remove(QLatin1Char('&'));
            if (b->isVisibleTo(&f)) {
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            mostrati << g->title();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            mostrati << l->text();
        }
        if (w->isVisibleTo(&f) && w->parentWidget() && !qobject_cast<QComboBox*>(w->parentWidget())) {
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
    return mostrati;
}

} // namespace caldavia::prova
