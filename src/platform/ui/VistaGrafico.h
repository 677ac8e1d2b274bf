#pragma once
#include "platform/grafici/ImmagineGrafico.h"

#include <QChartView>
#include <QImage>
#include <optional>

namespace caldavia {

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
