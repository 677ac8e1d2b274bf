#pragma once
// The Tab order of a window as the user meets it: the controls Tab stops at,
// in the order it reaches them, each after the one before it in reading
// order. Two controls are compared by the parts of the window they lie in,
// side by side under the nearest container that holds both (two frames side
// by side: the whole left one, then the right one): the later one lies below
// the earlier, or on its row and to its right.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace caldavia::prova {

// The controls of `finestra` that Tab stops at now, in the order Tab reaches
// them from the window's first: as Qt's own Tab walks the focus chain, those
// shown, enabled, taking Tab and not handing the focus to another. The box
// inside a list or a number box is the list's.
inline std::vector<QWidget*> ControlliTab(QWidget& finestra)
{
    std::vector<QWidget*> controlli;
    for (QWidget* w = finestra.nextInFocusChain(); w && w != &finestra; w = w->nextInFocusChain()) {
        if (!finestra.isAncestorOf(w) || !w->isVisibleTo(&finestra) || !w->isEnabled()
            || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy())
            continue;
        const QWidget* p = w->parentWidget();
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            continue;
        controlli.push_back(w);
    }
    return controlli;
}

// A control as a failure names it: its kind, its name or caption, where it
// stands in the window.
inline std::string NomeControlloTab(const QWidget* w)
{
    QString nome = w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); nome.isEmpty() && b)
        nome = b->text();
    const QPoint dove = w->mapTo(w->window(), QPoint(0, 0));
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(w->metaObject()->className()), nome)
        .arg(dove.x())
        .arg(dove.y())
        .toStdString();
}

// One text for each step of the Tab order that goes up or back to the left.
inline std::vector<std::string> ControllaOrdineTab(QWidget& finestra)
{
    std::vector<std::string> errori;
    const std::vector<QWidget*> controlli = ControlliTab(finestra);
    constexpr int Tolleranza = 2; // pixels: boxes of one row may stand a little apart
    for (size_t i = 1; i < controlli.size(); ++i) {
        QWidget* a = controlli[i - 1];
        QWidget* b = controlli[i];
        // The nearest container of both, and the part of it each lies in.
        QWidget* comune = a->parentWidget();
        while (comune && !comune->isAncestorOf(b))
            comune = comune->parentWidget();
        if (!comune)
            continue;
        QWidget* parteA = a;
        while (parteA->parentWidget() != comune)
            parteA = parteA->parentWidget();
        QWidget* parteB = b;
        while (parteB->parentWidget() != comune)
            parteB = parteB->parentWidget();
        if (parteA == parteB) // one holds the other: a panel, then its boxes
            continue;
        const QRect ra = parteA->geometry();
        const QRect rb = parteB->geometry();
        const bool sotto = rb.top() >= ra.bottom() - Tolleranza;
        const bool sullaRiga = rb.top() < ra.bottom() - Tolleranza && ra.top() < rb.bottom() - Tolleranza;
        const bool aDestra = rb.left() >= ra.right() - Tolleranza;
        if (!sotto && !(sullaRiga && aDestra))
            errori.push_back(NomeControlloTab(a) + " -> " + NomeControlloTab(b));
    }
    return errori;
}

} // namespace caldavia::prova
