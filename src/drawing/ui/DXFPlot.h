#pragma once
// The plot preview control: a sheet of the printer page's proportions with a
// shadow, on a coloured background; the plan control's preview draws on the
// sheet (DXFPlotFoglio). Without a printer the sheet is an A4 portrait page.
#include "drawing/vista/DrawkelStampa.h"

#include <QWidget>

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
    // The page of the printer the control lays the sheet out for (none: the default one).
    PortaStampante* Stampante = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QSizeF pagina() const;
    int borderStyle_ = 1;
};

// The default printer of the desktop as a printer port (null when there is none).
PortaStampante* StampanteDiSistema();

} // namespace caldavia
