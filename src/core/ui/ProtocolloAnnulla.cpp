#include "core/ui/ProtocolloAnnulla.h"

#include "core/Appunti.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "platform/ui/CampiTesto.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace caldavia {

namespace {

bool ScorciatoiaModifica(const QKeyEvent* tasto)
{
    if (tasto->modifiers() != Qt::ControlModifier)
        return false;
    switch (tasto->key()) {
    case Qt::Key_Z:
    case Qt::Key_Y:
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V: return true;
    default: return false;
    }
}

class Protocollo : public QObject {
public:
    Protocollo(QObject* casella, StatoApplicazione& stato, RegistroComandi& comandi, const AppuntiSistema& appunti)
        : QObject(casella), stato_(stato), comandi_(comandi), appunti_(appunti)
    {
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* casella = qobject_cast<QLineEdit*>(oggetto);
        if (!casella)
            return false;
        switch (evento->type()) {
        case QEvent::FocusIn: {
            stato_.TestoInizialeCampo = casella->text();
            // A mouse click places the cursor after the focus arrives: the
            // whole text is selected once the click is through.
            QTimer::singleShot(0, casella, [casella, &comandi = comandi_] {
                if (!casella->hasFocus())
                    return;
                casella->selectAll();
                AbilitaPulsante(comandi, "Cut", casella->hasSelectedText());
                AbilitaPulsante(comandi, "Copy", casella->hasSelectedText());
            });
            casella->selectAll();
            AbilitaPulsante(comandi_, "Cut", casella->hasSelectedText());
            AbilitaPulsante(comandi_, "Copy", casella->hasSelectedText());
            AbilitaPulsante(comandi_, "Paste", appunti_.ContieneTesto());
            break;
        }
        case QEvent::FocusOut:
            // The box validates its entry first (it may put back the text it
            // had on entry), then the undo texts go. The filters stay in the
            // order they were installed (event() calls none of them): the
            // window's own, installed after this one, keeps seeing every
            // focus-out first, and commits the box each time it is left.
            casella->event(evento);
            stato_.TestoInizialeCampo.clear();
            stato_.TestoAnnullato.clear();
            AbilitaPulsante(comandi_, "Cut", false);
            AbilitaPulsante(comandi_, "Copy", false);
            AbilitaPulsante(comandi_, "Paste", false);
            return true;
        case QEvent::ShortcutOverride:
            // Not taken by the box: the main window's shortcut runs.
            if (ScorciatoiaModifica(static_cast<QKeyEvent*>(evento))) {
                evento->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress:
            // Without a main window to take them, the keys do nothing here
            // rather than a second, different undo.
            if (ScorciatoiaModifica(static_cast<QKeyEvent*>(evento))) {
                evento->ignore();
                return true;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    StatoApplicazione& stato_;
    RegistroComandi& comandi_;
    const AppuntiSistema& appunti_;
};

} // namespace

void PartecipaAnnulla(QLineEdit* casella, StatoApplicazione& stato, RegistroComandi& comandi,
                      const AppuntiSistema& appunti)
{
    if (!casella || casella->property("caldavia_annulla").toBool())
        return;
    casella->setProperty("caldavia_annulla", true);
    SelezionaTuttoAlFuoco(casella);
    casella->installEventFilter(new Protocollo(casella, stato, comandi, appunti));
}

} // namespace caldavia
