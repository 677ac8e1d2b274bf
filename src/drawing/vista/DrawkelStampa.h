#pragma once
// What plotting needs of a printer and of the preview: the printer port (the
// desktop's printer, given by the windows library; a PDF file here) and the
// preview sheet of the plot companion DXFPlot, a picture of the
// printer page's proportions laid out in its control with a shadow.
#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class QPdfWriter;

namespace caldavia {

// A printer: its page (twips, following the orientation), the printable
// part in its device units, the resolution, orientation, paper and copies,
// and one print job of one page.
class PortaStampante {
public:
    virtual ~PortaStampante() = default;
    // The page's width and height in twips, as the orientation turns them.
    virtual QSizeF PaginaTwips() const = 0;
    // Pixels per inch of the page.
    virtual double Dpi() const = 0;
    // The printable part and the whole sheet, in device units.
    virtual QSize AreaStampabile() const = 0;
    virtual QSize FoglioFisico() const = 0;
    // 1 portrait, 2 landscape.
    virtual int16_t Orientation() const = 0;
    virtual void SetOrientation(int16_t orientamento) = 0;
    // The paper by its Windows number (9 is A4).
    virtual int16_t PaperSize() const = 0;
    virtual void SetPaperSize(int16_t carta) = 0;
    virtual void SetCopies(int16_t copie) = 0;
    // The device accepts stretched pictures.
    virtual bool CapacitaRaster() const { return true; }
    virtual int32_t ForeColor() const { return 0; }
    // Starts the job and its page: the device to draw on (null when it fails).
    virtual QPaintDevice* Inizia(const QString& documento) = 0;
    // Ends the page and the job; false when the job failed.
    virtual bool Termina() = 0;
};

// A printer that prints into a PDF file (tests, and the picture of a plot).
class PortaStampantePdf : public PortaStampante {
public:
    explicit PortaStampantePdf(const QString& file, int dpi = 1200);
    ~PortaStampantePdf() override;
    QSizeF PaginaTwips() const override;
    double Dpi() const override { return dpi_; }
    QSize AreaStampabile() const override;
    QSize FoglioFisico() const override { return AreaStampabile(); }
    int16_t Orientation() const override { return orientamento_; }
    void SetOrientation(int16_t orientamento) override { orientamento_ = orientamento == 2 ? 2 : 1; }
    int16_t PaperSize() const override { return carta_; }
    void SetPaperSize(int16_t carta) override;
    void SetCopies(int16_t) override {}
    QPaintDevice* Inizia(const QString& documento) override;
    bool Termina() override;
    QString documento;

private:
    QString file_;
    int dpi_;
    int16_t orientamento_ = 1;
    int16_t carta_ = 9;
    std::unique_ptr<QPdfWriter> writer_;
};

// The preview sheet of DXFPlot: the control's size and the printer page in
// twips give the sheet's place and the shadow's (LayoutPaper); the sheet is a
// picture of its pixels with a user scale over it.
struct DXFPlotLayout {
    QRectF foglio;
    QRectF ombra;
};
// The sheet as large as fits 50 twips inside the control, of the page's
// proportions, centred on the axis that has room; the shadow 25 twips down
// and to the right, 50 larger.
DXFPlotLayout LayoutPaper(double UW, double UH, double PW, double PH);

class DXFPlotFoglio {
public:
    DXFPlotFoglio();
    // The control's size (twips) and its pixels per inch.
    void ImpostaControllo(QSizeF twips, double dpi = 96);
    // Clears the sheet to PaperColor, the drawing position at (0, 0), and lays
    // it out again for the page (the printer's, an A4 portrait page when there
    // is none).
    void Cls(const QSizeF& paginaTwips);
    // Lays sheet and shadow out again without clearing (a resize).
    void Layout(const QSizeF& paginaTwips);
    const DXFPlotLayout& Disposizione() const { return layout_; }
    QImage& Immagine() { return immagine_; }
    const QImage& Immagine() const { return immagine_; }

    // The user scale over the whole sheet (y upward with a negative height).
    double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 2, ScaleHeight = 2;
    int32_t PaperColor;
    int32_t BackColor;
    int32_t ShadowColor;
    int32_t ForeColor;
    int32_t FillColor = 0;
    int16_t FillStyle = 1;
    int16_t DrawWidth = 1;
    int16_t DrawStyle = 0;

    // Pixels of a user distance, and back.
    double PixelX(double x) const { return (x - ScaleLeft) * immagine_.width() / ScaleWidth; }
    double PixelY(double y) const { return (y - ScaleTop) * immagine_.height() / ScaleHeight; }
    // Sets one point a step from the drawing position, which moves there.
    void PSet_(double X, double y, int32_t colore);
    void Line(double X1, double Y1, double X2, double Y2);
    int32_t Point(double X, double y) const;

private:
    QSizeF controllo_;
    double dpi_ = 96;
    DXFPlotLayout layout_;
    QImage immagine_;
    double cx_ = 0, cy_ = 0;
};

// A4 portrait in twips (210 x 297 mm).
constexpr double A4LarghezzaTwips = 210 / 25.4 * 1440;
constexpr double A4AltezzaTwips = 297 / 25.4 * 1440;

} // namespace caldavia
