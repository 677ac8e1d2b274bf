#pragma once
// The drawing control on a window: a frame two pixels wide (border style 1)
// whose inside is the control's picture, with the scroll bars when the
// control shows them. Painting only shows the picture; the mouse and key
// events of the surface reach the control, which raises them in drawing units
// with the classic button, shift and key codes. It is the view of a plan.
#include "drawing/vista/DrawkelControllo.h"
#include "plan/Piano.h"

#include <QFrame>
#include <memory>
#include <optional>

class QMenu;
class QScrollBar;

namespace caldavia {

// The classic desktop's key code of a Qt key (0 for none).
int16_t CodiceTasto(int tastoQt);
// Shift bits (1 Shift, 2 Ctrl, 4 Alt) and button numbers (1 left, 2 right, 4 middle).
int16_t BitMaiuscole(Qt::KeyboardModifiers m);
int16_t NumeroPulsante(Qt::MouseButtons b);

class DrawkelWidget : public QFrame, public VistaPiano {
    Q_OBJECT
public:
    // The control over a drawing; over a plan, the plan's view as well.
    explicit DrawkelWidget(Drawkel& disegno, QWidget* genitore = nullptr);
    explicit DrawkelWidget(PianoProgetto& piano, QWidget* genitore = nullptr);
    ~DrawkelWidget() override;

    DrawkelControllo& Controllo() { return *controllo_; }

    // The plan's view.
    void Clear() override { controllo_->Clear(); }
    void ZoomLimits() override { controllo_->ZoomLimits(); }
    void Regen() override { controllo_->Regen(); }
    void DisegnoLetto() override { controllo_->DopoLettura(); }
    int32_t CoordXtoPixel(double X) const override { return controllo_->CoordXtoPixel(X); }
    int32_t CoordYtoPixel(double Y) const override { return controllo_->CoordYtoPixel(Y); }
    int16_t ShowPalette(int16_t ACIColor) override;
    void SetPaletteCaption(const QString& caption) override;
    void SetShowGrid(bool mostra) override { controllo_->ShowGrid = mostra; }
    void Refresh() override { controllo_->Refresh(); }
    void SetMousePointer(int32_t forma) override { controllo_->SetMousePointer(forma); }
    void ZoomWindow(double X1, double Y1, double X2, double Y2) override { controllo_->ZoomWindow(X1, Y1, X2, Y2); }
    void ZoomExtents() override { controllo_->ZoomExtents(); }
    void ZoomPrevious() override { controllo_->ZoomPrevious(); }
    void ZoomIn() override { controllo_->ZoomIn(); }
    void ZoomOut() override { controllo_->ZoomOut(); }
    void ZoomSpotIn(double X, double Y) override { controllo_->ZoomSpotIn(X, Y); }
    void ZoomSpotOut(double X, double Y) override { controllo_->ZoomSpotOut(X, Y); }
    void Pan(double X1, double Y1, double X2, double Y2) override { controllo_->Pan(X1, Y1, X2, Y2); }
    void ShowRubberBox(double X1, double Y1, double X2, double Y2) override
    {
        controllo_->ShowRubberBox(X1, Y1, X2, Y2);
    }
    void ShowRubberLine(double X1, double Y1, double X2, double Y2) override
    {
        controllo_->ShowRubberLine(X1, Y1, X2, Y2);
    }
    void DrawLine(double X1, double Y1, double X2, double Y2, int32_t Color) override
    {
        controllo_->DrawLine(X1, Y1, X2, Y2, Color);
    }
    void SetShowAxes(bool mostra) override { controllo_->ShowAxes = mostra; }
    void SetShowBasePoint(bool mostra) override { controllo_->ShowBasePoint = mostra; }
    void SetShowLimits(bool mostra) override { controllo_->ShowLimits = mostra; }
    // Shows the menu at the pointer, or at the point of the surface given (drawing units).
    void PopupMenu(QMenu* menu, const std::optional<QPointF>& punto = std::nullopt);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // The wheel zooms in (forward) or out (back) at the point under the pointer.
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void prepara();
    void aspetto();
    void barre();
    QPointF disegno(QPointF pixel) const;
    std::unique_ptr<DrawkelControllo> controllo_;
    PianoProgetto* piano_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
};

} // namespace caldavia
