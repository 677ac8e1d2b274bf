/*
 * Makes a drawing widget the view of its plan and passes the control's mouse events to the plan
 * commands.
 */
#include "plan/ui/CollegamentoPiano.h"

#include "plan/ComandiPiano.h"

namespace caldavia {

PianoWidget::PianoWidget(PianoProgetto& piano, QWidget* genitore)
    : DrawkelWidget(piano.Drawkel1, genitore), piano_(piano)
{
    piano_.Vista = this;
}

PianoWidget::~PianoWidget()
{
    // Another widget may have become the plan's view since, and its registration must survive this
    // one's end.
    if (piano_.Vista == this)
        piano_.Vista = nullptr;
}

void CollegaComandiPiano(DrawkelWidget& vista, ComandiPiano& motore)
{
    DrawkelControllo* c = &vista.Controllo();
    ComandiPiano* m = &motore;
    // With vista as context the connections end when it is destroyed, but m is a bare pointer, so
    // the engine must outlive the widget.
    QObject::connect(c, &DrawkelControllo::MouseDown, &vista, [m](int16_t& b, int16_t& s, double& x, double& y) {
        m->Drawkel1_MouseDown(b, s, float(x), float(y));
    });
    QObject::connect(c, &DrawkelControllo::MouseMove, &vista, [m](int16_t& b, int16_t& s, double& x, double& y) {
        m->Drawkel1_MouseMove(b, s, float(x), float(y));
    });
    QObject::connect(c, &DrawkelControllo::MouseUp, &vista, [m](int16_t& b, int16_t& s, double& x, double& y) {
        float X = float(x), Y = float(y);
        m->Drawkel1_MouseUp(b, s, X, Y);
        x = X;
        y = Y;
    });
    QObject::connect(c, &DrawkelControllo::DblClick, &vista, [m] { m->Drawkel1_DblClick(); });
}

} // namespace caldavia
