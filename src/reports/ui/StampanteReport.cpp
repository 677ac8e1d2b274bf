#include "reports/ui/StampanteReport.h"

#include "reports/ImpostaPagina.h"
#include "reports/Stampa.h"
#include "reports/ui/SuperficieAnteprima.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace caldavia {

namespace {

// Twips to points and back (20 twips a point).
double punti(int twips) { return twips / 20.0; }
int twips(double punti) { return int(std::lround(punti * 20.0)); }

QPageSize cartaDi(const ImpostazionePagina& p)
{
    if (p.CodiceCarta > 0)
        return QPageSize(CartaDelCodice(p.CodiceCarta));
    return QPageSize(QSizeF(p.Carta.width() * 25.4 / 1440.0, p.Carta.height() * 25.4 / 1440.0),
                     QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

std::optional<ImpostazionePagina> imposta(QWidget* genitore, const ImpostazionePagina& attuale)
{
    QPrinter& printer = StampanteDelReport();
    printer.setFullPage(false);
    const QMarginsF margini(punti(attuale.MarginLeft), punti(attuale.MarginTop), punti(attuale.MarginRight),
                            punti(attuale.MarginBottom));
    printer.setPageLayout(QPageLayout(cartaDi(attuale),
                                      attuale.Orientamento == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      margini, QPageLayout::Point));
    QPageSetupDialog dialogo(&printer, genitore);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    ImpostazionePagina scelta;
    scelta.MarginLeft = twips(m.left());
    scelta.MarginRight = twips(m.right());
    scelta.MarginTop = twips(m.top());
    scelta.MarginBottom = twips(m.bottom());
    scelta.CodiceCarta = CodiceCarta(layout.pageSize().id());
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    scelta.Carta = QSize(int(std::lround(mm.width() * 1440 / 25.4)), int(std::lround(mm.height() * 1440 / 25.4)));
    scelta.Orientamento = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    return scelta;
}

} // namespace

QPrinter& StampanteDelReport()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void StampaReportConDialogo(QWidget* genitore)
{
    QPrinter& printer = StampanteDelReport();
    ImpostaPaginaStampante(printer);
    printer.setFromTo(0, 0);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialogo(&printer, genitore);
    dialogo.setMinMax(1, std::max(1, VSPrinter1().NumeroPagine()));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    QPainter superficie(&printer);
    if (!superficie.isActive())
        return;
    const bool intervallo = printer.printRange() == QPrinter::PageRange;
    RiproduciReport(VSPrinter1(), superficie, printer.resolution(), [&printer] { return printer.newPage(); },
                    intervallo ? printer.fromPage() : 1, intervallo ? printer.toPage() : 0);
}

void InstallaStampanteReport(QWidget* genitore)
{
    const QPointer<QWidget> finestra(genitore);
    ServiziStampante& s = Stampante();
    s.Descrizione = [] {
        if (QPrinterInfo::availablePrinters().isEmpty())
            return QString();
        const QPrinter& printer = StampanteDelReport();
        // Qt names no port: the printer's location stands in its place.
        return printer.printerName() + QStringLiteral(" su ") + QPrinterInfo(printer).location();
    };
    s.ImpostaPagina = [finestra](const ImpostazionePagina& p) { return imposta(finestra, p); };
    s.Stampa = [finestra] { StampaReportConDialogo(finestra); };
}

} // namespace caldavia
