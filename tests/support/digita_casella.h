#pragma once
// A card box typed into and left, as a user does it: the box takes the
// focus, its text is selected and replaced by the keys, and the focus goes.
#include <QApplication>
#include <QFocusEvent>
#include <QString>
#include <QTest>

namespace caldavia::prova {

template <class Casella>
void Digita(Casella* casella, const QString& testo)
{
    casella->setFocus();
    casella->selectAll();
    QTest::keyClicks(casella, testo);
    QFocusEvent via(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(casella, &via);
}

} // namespace caldavia::prova
