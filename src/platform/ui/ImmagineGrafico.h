#pragma once
// Charts drawn from their descriptions (platform/Grafico.h) through Qt Charts:
// a QChart set up from a description, its picture at a given size rendered
// through a scene of its own (a chart view that was never shown renders
// blank), and the view that the windows show a description in.
#include "platform/Grafico.h"

#include <QChartView>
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

// A view of a description that a window's logic owns (it outlives the
// view). Aggiorna shows what the description holds now; the tool tip is the
// description's.
class VistaGrafico : public QChartView {
    Q_OBJECT
public:
    explicit VistaGrafico(const Grafico* grafico = nullptr, QWidget* genitore = nullptr);

    void ImpostaGrafico(const Grafico* grafico);
    const Grafico* Descrizione() const { return grafico_; }
    void Aggiorna();
    // The description's picture at the view's size, the view left as it is.
    QImage Immagine(std::optional<int32_t> sfondo = {}) const;

private:
    const Grafico* grafico_ = nullptr;
};

} // namespace caldavia
