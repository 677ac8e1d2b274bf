/*
 * Tells a window when the QMdiArea around it activates its sub-window and when another takes over.
 * An event filter finds the area, and its subWindowActivated signal then drives Attivata, which
 * calls back only on a change of attiva_.
 */
#include "results/ui/AttivazioneFinestra.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace caldavia {

AttivazioneFinestra::AttivazioneFinestra(QWidget* finestra, std::function<void()> attivata,
                                         std::function<void()> disattivata)
    : QObject(finestra), finestra_(finestra), attivata_(std::move(attivata)), disattivata_(std::move(disattivata))
{
    finestra_->installEventFilter(this);
}

bool AttivazioneFinestra::eventFilter(QObject* oggetto, QEvent* evento)
{
    // At ParentChange the sub-window may not be in an area yet, so Show tries again.
    if (oggetto == finestra_ && (evento->type() == QEvent::ParentChange || evento->type() == QEvent::Show))
        Collega();
    return QObject::eventFilter(oggetto, evento);
}

void AttivazioneFinestra::Collega()
{
    auto* sotto = qobject_cast<QMdiSubWindow*>(finestra_->parentWidget());
    QMdiArea* area = sotto ? sotto->mdiArea() : nullptr;
    if (!area || area == area_)
        return;
    if (area_)
        disconnect(area_, nullptr, this, nullptr);
    area_ = area;
    connect(area, &QMdiArea::subWindowActivated, this, &AttivazioneFinestra::Attivata);
    // The sub-window can be active before the connection is made; no signal would follow, so it is
    // handled here.
    if (area->activeSubWindow() == sotto)
        Attivata(sotto);
}

void AttivazioneFinestra::Attivata(QMdiSubWindow* sotto)
{
    if (!sotto)
        return;
    const bool questa = sotto == finestra_->parentWidget();
    if (questa && !attiva_) {
        attiva_ = true;
        if (attivata_)
            attivata_();
    } else if (!questa && attiva_) {
        attiva_ = false;
        if (disattivata_)
            disattivata_();
    }
}

} // namespace caldavia
