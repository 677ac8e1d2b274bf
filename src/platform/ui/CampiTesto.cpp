#include "platform/ui/CampiTesto.h"

#include <algorithm>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace caldavia {

namespace {

// The whole text is selected when the box gets the focus, after the click
// that may have given it. The first click into a box that has the focus
// already (from Tab, or as the first box of a dialog) selects the whole
// text too, unless it drags a selection of its own: typing then replaces
// the old text, and never runs into it. Later clicks place the cursor.
class SelezionaTutto : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* t = qobject_cast<QLineEdit*>(o);
        if (!t)
            return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            intatto_ = true;
            QTimer::singleShot(0, t, &QLineEdit::selectAll);
            break;
        case QEvent::KeyPress:
            intatto_ = false;
            break;
        case QEvent::MouseButtonRelease:
            if (intatto_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                intatto_ = false;
                if (!t->hasSelectedText())
                    t->selectAll();
            }
            break;
        default: break;
        }
        return false;
    }

private:
    bool intatto_ = false;
};

class FiltroTastiCampo : public QObject {
public:
    FiltroTastiCampo(QLineEdit* campo, FiltroTasto filtro) : QObject(campo), campo_(campo), filtro_(std::move(filtro))
    {
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(e);
        const QString testo = tasto->text();
        // Other control characters (Backspace, copy, paste, cut) go through
        // the filter.
        if (testo.size() != 1 || TastoDellaFinestra(*tasto))
            return false;
        const char16_t carattere = testo[0].unicode();
        const int16_t originale = int16_t(carattere > 0x7FFF ? 0x7FFF : carattere);
        int16_t KeyAscii = originale;
        filtro_(KeyAscii);
        if (KeyAscii == originale)
            return false;
        if (KeyAscii != 0)
            campo_->insert(QString(QChar(char16_t(KeyAscii))));
        return true;
    }

private:
    QLineEdit* campo_;
    FiltroTasto filtro_;
};

} // namespace

bool TastoDellaFinestra(const QKeyEvent& tasto)
{
    switch (tasto.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: break;
    }
    const QString testo = tasto.text();
    if (testo.size() != 1)
        return false;
    const char16_t c = testo[0].unicode();
    return c == u'\r' || c == u'\n' || c == 27 || c == u'\t';
}

void LarghezzaDelTesto(QLineEdit* campo, int minimo)
{
    if (!campo)
        return;
    const auto adatta = [campo, minimo](const QString& testo) {
        // The frame, the text margins and the cursor beside the text.
        QStyleOptionFrame opzione;
        opzione.initFrom(campo);
        const QMargins margini = campo->textMargins();
        const int testoLargo = campo->fontMetrics().horizontalAdvance(testo) + margini.left() + margini.right() + 8;
        const QSize voluta = campo->style()->sizeFromContents(QStyle::CT_LineEdit, &opzione,
                                                              QSize(testoLargo, campo->fontMetrics().height()), campo);
        campo->setMinimumWidth(std::max(minimo, voluta.width()));
    };
    QObject::connect(campo, &QLineEdit::textChanged, campo, adatta);
    adatta(campo->text());
}

void SelezionaTuttoAlFuoco(QLineEdit* campo)
{
    if (campo)
        campo->installEventFilter(new SelezionaTutto(campo));
}

void FiltraTasti(QLineEdit* campo, FiltroTasto filtro)
{
    if (campo && filtro)
        campo->installEventFilter(new FiltroTastiCampo(campo, std::move(filtro)));
}

} // namespace caldavia
