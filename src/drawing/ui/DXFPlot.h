#pragma once
// The plot preview control: a sheet of the printer page's proportions with a
// shadow, on a coloured background; the plan control's preview draws on the
// sheet (DXFPlotFoglio). Without a printer the sheet is an A4 portrait page.
#include "drawing/vista/DrawkelStampa.h"

#include <QWidget>
#include <memory>

namespace caldavia {

class DXFPlot : public QWidget {
    Q_OBJECT
public:
    explicit DXFPlot(QWidget* genitore = nullptr);
    DXFPlotFoglio Foglio;
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int v);
    // Clears the sheet and lays it out again for the printer page.
    void Cls();
    // The printer whose page the control lays the sheet out for (none: an A4
    // portrait page).
    PortaStampante* Stampante = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QSizeF pagina() const;
    int borderStyle_ = 1;
};

// A printer port of its own on the desktop's default printer (null when there
// is none); its owner keeps it while a control plots on it.
std::unique_ptr<PortaStampante> StampanteDiSistema();

} // namespace caldavia
