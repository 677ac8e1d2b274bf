#pragma once
// The fixed legend of the colours that the pictures of thermal bridges use:
// the bridge card of the archive and of the project shows it beside the
// picture, and the bridge sheet prints it.
#include <QColor>
#include <QString>
#include <vector>

namespace caldavia {

// One swatch of the legend and its caption.
struct VoceLegendaPonte {
    QColor colore;
    QString didascalia;
};
// The six entries of the legend, in their order (swatches "Shape1(0)" ..
// "Shape1(5)").
const std::vector<VoceLegendaPonte>& LegendaPontiTermici();

} // namespace caldavia
