#include "platform/ui/Rotella.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace caldavia {

namespace {

bool CasellaAValori(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) != nullptr || qobject_cast<const QAbstractSpinBox*>(o) != nullptr;
}

class FiltroRotella : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!CasellaAValori(o))
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Polish && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        else if (e->type() == QEvent::Wheel && !w->hasFocus()) {
            // Ignored and filtered: the application hands the wheel on to
            // the box's parents (the page's scroll area).
            e->ignore();
            return true;
        }
        return false;
    }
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
