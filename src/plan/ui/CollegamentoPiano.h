#pragma once
// The drawing control tied to the plan: the control over the plan's drawing
// as the plan's view (PianoProgetto::Vista), and the control's surface
// events handed to the plan commands.
#include "drawing/ui/DrawkelWidget.h"
#include "plan/Piano.h"

namespace caldavia {

class ComandiPiano;

// The drawing control over a plan's drawing that is the plan's view for as
// long as it lives: what the plan commands do on their view (zoom, pan,
// rubber bands, immediate lines, the palette, the switches of axes, base
// point, limits and grid) it does on its control.
class PianoWidget : public DrawkelWidget, public VistaPiano {
    Q_OBJECT
public:
    explicit PianoWidget(PianoProgetto& piano, QWidget* genitore = nullptr);
    ~PianoWidget() override;

    PianoProgetto& Piano() { return piano_; }

    void Clear() override { Controllo().Clear(); }
    void ZoomLimits() override { Controllo().ZoomLimits(); }
    void Regen() override { Controllo().Regen(); }
    void DisegnoLetto() override { Controllo().DopoLettura(); }
    void DisegnoImportato() override { Controllo().DopoLettura(true); }
    int32_t CoordXtoPixel(double X) const override { return Controllo().CoordXtoPixel(X); }
    int32_t CoordYtoPixel(double Y) const override { return Controllo().CoordYtoPixel(Y); }
    int16_t ShowPalette(int16_t ACIColor) override { return DrawkelWidget::ShowPalette(ACIColor); }
    void SetPaletteCaption(const QString& caption) override { DrawkelWidget::SetPaletteCaption(caption); }
    void SetPaletteCancelButtonText(const QString& testo) override
    {
        DrawkelWidget::SetPaletteCancelButtonText(testo);
    }
    void SetPaletteWindow(int16_t pos, int32_t left, int32_t top) override
    {
        DrawkelWidget::SetPaletteWindow(pos, left, top);
    }
    void SetShowGrid(bool mostra) override { Controllo().ShowGrid = mostra; }
    void Refresh() override { Controllo().Refresh(); }
    void SetMousePointer(int32_t forma) override { Controllo().SetMousePointer(forma); }
    void ZoomWindow(double X1, double Y1, double X2, double Y2) override { Controllo().ZoomWindow(X1, Y1, X2, Y2); }
    void ZoomExtents() override { Controllo().ZoomExtents(); }
    void ZoomPrevious() override { Controllo().ZoomPrevious(); }
    void ZoomIn() override { Controllo().ZoomIn(); }
    void ZoomOut() override { Controllo().ZoomOut(); }
    void ZoomSpotIn(double X, double Y) override { Controllo().ZoomSpotIn(X, Y); }
    void ZoomSpotOut(double X, double Y) override { Controllo().ZoomSpotOut(X, Y); }
    void Pan(double X1, double Y1, double X2, double Y2) override { Controllo().Pan(X1, Y1, X2, Y2); }
    void ShowRubberBox(double X1, double Y1, double X2, double Y2) override
    {
        Controllo().ShowRubberBox(X1, Y1, X2, Y2);
    }
    void ShowRubberLine(double X1, double Y1, double X2, double Y2) override
    {
        Controllo().ShowRubberLine(X1, Y1, X2, Y2);
    }
    void DrawLine(double X1, double Y1, double X2, double Y2, int32_t Color) override
    {
        Controllo().DrawLine(X1, Y1, X2, Y2, Color);
    }
    void SetShowAxes(bool mostra) override { Controllo().ShowAxes = mostra; }
    void SetShowBasePoint(bool mostra) override { Controllo().ShowBasePoint = mostra; }
    void SetShowLimits(bool mostra) override { Controllo().ShowLimits = mostra; }

private:
    PianoProgetto& piano_;
};

// MouseDown, MouseUp, MouseMove and DblClick of the control (drawing units)
// to the engine's Drawkel1_ handlers, for as long as the control lives; a
// release's point moved by the snap goes back to the control.
void CollegaComandiPiano(DrawkelWidget& vista, ComandiPiano& motore);

} // namespace caldavia
