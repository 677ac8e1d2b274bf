#include "editor/ui/PiantaProgetto.h"

#include "core/Progetto.h"
#include "drawing/ui/DrawkelWidget.h"
#include "editor/PorteEditor.h"
#include "plan/Piano.h"

#include <QResizeEvent>

namespace caldavia {

PiantaProgetto::PiantaProgetto(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("Pianta"));
}

void PiantaProgetto::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (!vista_)
        return;
    vista_->setGeometry(rect());
    if (DopoRidimensionamento)
        DopoRidimensionamento();
}

PiantaProgetto::~PiantaProgetto()
{
    ServiziEditor& s = ServiziDelEditor();
    s.ZoomWindow = nullptr;
    s.Regen = nullptr;
    s.Refresh = nullptr;
    s.PuntatorePredefinito = nullptr;
    s.CopiaPianta = nullptr;
    s.DrawText = nullptr;
}

void PiantaProgetto::Collega(Progetto& progetto)
{
    PianoDi(progetto);
    const std::shared_ptr<PianoProgetto>& piano = progetto.Piano;
    if (vista_ && piano == piano_)
        return;
    delete vista_;
    piano_ = piano;
    vista_ = new DrawkelWidget(*piano_, this);
    vista_->setGeometry(rect());
    vista_->show();
    DrawkelControllo& c = vista_->Controllo();
    auto dopo = [this] {
        if (DopoDisegno)
            DopoDisegno();
    };
    connect(&c, &DrawkelControllo::RefreshEnded, this, dopo);
    connect(&c, &DrawkelControllo::RegenEnded, this, dopo);
    connect(&c, &DrawkelControllo::Error, this, [this](int16_t& codice, QString& testo) {
        if (Errore)
            Errore(codice, testo);
    });

    ServiziEditor& s = ServiziDelEditor();
    s.ZoomWindow = [&c](float x1, float y1, float x2, float y2) { c.ZoomWindow(x1, y1, x2, y2); };
    s.Regen = [&c] { c.Regen(); };
    s.Refresh = [&c] { c.Refresh(); };
    s.PuntatorePredefinito = [&c] { c.SetMousePointer(0); };
    s.CopiaPianta = [&c] { return c.Immagine(); };
    s.DrawText = [&c](const QString& testo, float x, float y, int32_t colore) { c.DrawText(testo, x, y, colore); };
    vista_->DisegnoLetto();
}

} // namespace caldavia
