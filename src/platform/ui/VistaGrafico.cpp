/*
 * Shows a chart description in a Qt chart view: handing over another description redraws at once,
 * while changes inside the same one appear only when Aggiorna is called again.
 */
#include "platform/ui/VistaGrafico.h"

#include <QPainter>

namespace caldavia {

VistaGrafico::VistaGrafico(const Grafico* grafico, QWidget* genitore) : QChartView(genitore), grafico_(grafico)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    Aggiorna();
}

void VistaGrafico::ImpostaGrafico(const Grafico* grafico)
{
    grafico_ = grafico;
    Aggiorna();
}

void VistaGrafico::Aggiorna()
{
    // Without a description the chart and tool tip stay as they were.
    if (!grafico_)
        return;
    ApplicaGrafico(*chart(), *grafico_);
    setToolTip(grafico_->Suggerimento());
}

QImage VistaGrafico::Immagine(std::optional<int32_t> sfondo) const
{
    return grafico_ ? ImmagineGrafico(*grafico_, size(), sfondo) : QImage();
}

} // namespace caldavia
