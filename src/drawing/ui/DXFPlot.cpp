#include "drawing/ui/DXFPlot.h"

#include "platform/Colori.h"
#include "platform/Twips.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace caldavia {

namespace {

// The desktop's default printer.
class PortaStampanteQt : public PortaStampante {
public:
    explicit PortaStampanteQt(const QPrinterInfo& info) : stampante_(info, QPrinter::HighResolution)
    {
        stampante_.setFullPage(false);
    }
    QSizeF PaginaTwips() const override
    {
        const QRectF r = stampante_.pageLayout().fullRect(QPageLayout::Point);
        return QSizeF(r.width() * 20, r.height() * 20);
    }
    double Dpi() const override { return stampante_.resolution(); }
    QSize AreaStampabile() const override { return stampante_.pageRect(QPrinter::DevicePixel).size().toSize(); }
    QSize FoglioFisico() const override { return stampante_.paperRect(QPrinter::DevicePixel).size().toSize(); }
    int16_t Orientation() const override
    {
        return stampante_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    }
    void SetOrientation(int16_t o) override
    {
        stampante_.setPageOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    int16_t PaperSize() const override { return int16_t(stampante_.pageLayout().pageSize().windowsId()); }
    void SetPaperSize(int16_t carta) override
    {
        const QPageSize::PageSizeId id = QPageSize::id(int(carta));
        if (id != QPageSize::Custom)
            stampante_.setPageSize(QPageSize(id));
    }
    void SetCopies(int16_t copie) override { stampante_.setCopyCount(std::max<int>(1, copie)); }
    QPaintDevice* Inizia(const QString& documento) override
    {
        stampante_.setDocName(documento);
        return &stampante_;
    }
    bool Termina() override { return stampante_.printerState() != QPrinter::Error; }

private:
    QPrinter stampante_;
};

} // namespace

std::unique_ptr<PortaStampante> StampanteDiSistema()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<PortaStampanteQt>(info);
}

DXFPlot::DXFPlot(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("DXFPlot"));
    setMinimumSize(40, 40);
}

QSizeF DXFPlot::pagina() const
{
    return Stampante ? Stampante->PaginaTwips() : QSizeF(A4LarghezzaTwips, A4AltezzaTwips);
}

void DXFPlot::SetBorderStyle(int v)
{
    borderStyle_ = v;
    update();
}

void DXFPlot::Cls()
{
    Foglio.ImpostaControllo(QSizeF(PixelInTwips(width()), PixelInTwips(height())));
    Foglio.Cls(pagina());
    update();
}

void DXFPlot::resizeEvent(QResizeEvent*)
{
    Foglio.ImpostaControllo(QSizeF(PixelInTwips(width()), PixelInTwips(height())));
    Foglio.Layout(pagina());
}

void DXFPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColoreQt(Foglio.BackColor));
    const DXFPlotLayout& l = Foglio.Disposizione();
    auto px = [](const QRectF& r) {
        return QRectF(TwipsInPixel(r.left()), TwipsInPixel(r.top()), TwipsInPixel(r.width()),
                      TwipsInPixel(r.height()));
    };
    p.fillRect(px(l.ombra), ColoreQt(Foglio.ShadowColor));
    p.drawImage(px(l.foglio).topLeft(), Foglio.Immagine());
    if (borderStyle_ == 1) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace caldavia
