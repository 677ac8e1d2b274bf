#include "platform/ui/Rotella.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace caldavia {

namespace {

// A box whose value the wheel turns: a list, a number box, a slider (a
// scroll bar scrolls, it holds no value).
bool CasellaAValori(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) != nullptr || qobject_cast<const QAbstractSpinBox*>(o) != nullptr
           || (qobject_cast<const QAbstractSlider*>(o) != nullptr && qobject_cast<const QScrollBar*>(o) == nullptr);
}

class FiltroRotella : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (e->spontaneous() && o->isWidgetType())
                puntatore(static_cast<QWidget*>(o), *static_cast<QMouseEvent*>(e));
            return false;
        case QEvent::Polish:
            if (CasellaAValori(o)) {
                auto* w = static_cast<QWidget*>(o);
                if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            }
            return false;
        case QEvent::Wheel:
            if (!CasellaAValori(o) || prende(static_cast<QWidget*>(o)))
                return false;
            // Ignored and filtered: the application hands the wheel on to
            // the box's parents (the page's scroll area).
            e->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    // The widget the user last moved the pointer onto, or pressed a button
    // on. The page scrolling under a pointer that stays where it is moves no
    // pointer: a box that comes under it so is not the one the user pointed
    // at.
    void puntatore(QWidget* w, const QMouseEvent& e)
    {
        const QPointF dove = e.globalPosition();
        const bool stessoPunto = dove == dove_;
        // The same event handed on to the parents keeps the widget it began at.
        if (stessoPunto && sotto_ && (sotto_ == w || w->isAncestorOf(sotto_)))
            return;
        if (stessoPunto && e.type() == QEvent::MouseMove)
            return;
        dove_ = dove;
        sotto_ = w;
    }

    // The wheel turns a box's value only in the box that has the keys and
    // that the user pointed at; else it scrolls what holds the box.
    bool prende(const QWidget* box) const
    {
        return box->hasFocus() && sotto_ && (sotto_ == box || box->isAncestorOf(sotto_));
    }

    QPointer<QWidget> sotto_;
    QPointF dove_{-1e9, -1e9};
};

} // namespace

void RotellaSoloConFuoco()
{
    static FiltroRotella* filtro = nullptr;
    if (filtro == nullptr && qApp != nullptr) {
        filtro = new FiltroRotella(qApp);
        qApp->installEventFilter(filtro);
    }
}

} // namespace caldavia
