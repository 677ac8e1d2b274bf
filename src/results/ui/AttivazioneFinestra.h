#pragma once
// When the frame's document area activates a window's sub-window, and when
// another sub-window takes its place: the frame's own activation signal, not
// a change of focus. The frame's losing the focus altogether (no window
// active) is no change of window.
#include <QObject>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace caldavia {

class AttivazioneFinestra : public QObject {
public:
    AttivazioneFinestra(QWidget* finestra, std::function<void()> attivata, std::function<void()> disattivata = {});

    bool Attiva() const { return attiva_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Collega();
    void Attivata(QMdiSubWindow* sotto);

    QWidget* finestra_;
    std::function<void()> attivata_;
    std::function<void()> disattivata_;
    QPointer<QMdiArea> area_;
    bool attiva_ = false;
};

} // namespace caldavia
