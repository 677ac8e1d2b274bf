#pragma once
// Charts drawn from their descriptions (platform/Grafico.h) through Qt Charts,
// without a window: a QChart set up from a description, and its picture at a
// given size rendered through a scene of its own (a chart view that was never
// shown renders blank). The view that the windows show a description in is
// platform/ui/VistaGrafico.
#include "platform/Grafico.h"

#include <QImage>
#include <QSize>
#include <optional>

class QChart;

namespace caldavia {

// Everything the chart showed goes; it shows the description. sfondo, when
// given, takes the place of the description's background colour. Axis
// numbers follow the program's decimal separator.
void ApplicaGrafico(QChart& chart, const Grafico& grafico, std::optional<int32_t> sfondo = {});

// The picture of the description at this size in pixels, on the given
// background colour or the description's own. A null picture for an empty
// size.
QImage ImmagineGrafico(const Grafico& grafico, const QSize& pixel, std::optional<int32_t> sfondo = {});

} // namespace caldavia
