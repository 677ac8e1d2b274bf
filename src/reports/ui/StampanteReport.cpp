/*
 * Keeps one QPrinter for the report documents and runs the page set-up and print dialogs on it.
 * Set-up turns page settings from twips into a millimetre layout, and an accepted dialog back into
 * twips. Printing gives the same printer the document's own sheet, then replays the chosen pages
 * through a QPainter. Since both paths change the shared printer, each sets the layout it needs
 * before opening its dialog.
 */
#include "reports/ui/StampanteReport.h"

#include "platform/DocumentoReport.h"
#include "reports/ImpostaPagina.h"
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

// Twips to millimetres and back (the page set-up dialog's unit).
double millimetri(int twips) { return twips * 25.4 / 1440.0; }
// Rounds to the nearest twip instead of cutting off: 20 mm is 1133.86 twips and becomes 1134.
int twips(double millimetri) { return int(std::lround(millimetri * 1440.0 / 25.4)); }

QPageSize cartaDi(const ImpostazionePagina& p)
{
    // A positive paper code wins over the stored dimensions, which count only for paper without a
    // code.
    if (p.CodiceCarta > 0)
        return QPageSize(CartaDelCodice(p.CodiceCarta));
    return QPageSize(QSizeF(millimetri(p.Carta.width()), millimetri(p.Carta.height())), QPageSize::Millimeter,
                     QString(), QPageSize::FuzzyMatch);
}

} // namespace

StampanteReport::StampanteReport(QWidget* genitore) : genitore_(genitore) {}

StampanteReport::~StampanteReport() = default;

QPrinter& StampanteReport::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

std::optional<ImpostazionePagina> StampanteReport::imposta(const ImpostazionePagina& attuale)
{
    QPrinter& printer = Printer();
    // Printing leaves this same printer in full-page mode, so set-up turns it off before working
    // with margins.
    printer.setFullPage(false);
    const QMarginsF margini(millimetri(attuale.MarginLeft), millimetri(attuale.MarginTop),
                            millimetri(attuale.MarginRight), millimetri(attuale.MarginBottom));
    printer.setPageLayout(QPageLayout(cartaDi(attuale),
                                      attuale.Orientamento == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      margini, QPageLayout::Millimeter));
    QPageSetupDialog dialogo(&printer, genitore_);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    ImpostazionePagina scelta;
    scelta.MarginLeft = twips(m.left());
    scelta.MarginRight = twips(m.right());
    scelta.MarginTop = twips(m.top());
    scelta.MarginBottom = twips(m.bottom());
    scelta.CodiceCarta = CodiceCarta(layout.pageSize().id());
    // QPageSize gives the dimensions without the orientation, which is why Orientamento is stored
    // separately.
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    scelta.Carta = QSize(twips(mm.width()), twips(mm.height()));
    scelta.Orientamento = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    return scelta;
}

void StampanteReport::StampaConDialogo(QWidget* genitore, const DocumentoReport& documento)
{
    QPrinter& printer = Printer();
    ImpostaPaginaStampante(printer, documento);
    // The printer outlives each print, so a page range chosen last time is cleared before the
    // dialog opens.
    printer.setFromTo(0, 0);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialogo(&printer, genitore);
    // An empty document still gets the valid range 1 to 1.
    dialogo.setMinMax(1, std::max(1, documento.NumeroPagine()));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    QPainter superficie(&printer);
    if (!superficie.isActive())
        return;
    // Pages 2 to 5 pass 2 and 5; any choice other than a page range passes 1 and 0, where 0 sets
    // no last page.
    const bool intervallo = printer.printRange() == QPrinter::PageRange;
    RiproduciReport(documento, superficie, printer.resolution(), [&printer] { return printer.newPage(); },
                    intervallo ? printer.fromPage() : 1, intervallo ? printer.toPage() : 0);
}

ServiziStampante StampanteReport::Servizi()
{
    ServiziStampante s;
    s.Descrizione = [this] {
        // Tested before Printer() is called, so without any printer the description is empty and
        // no QPrinter is made for it.
        if (QPrinterInfo::availablePrinters().isEmpty())
            return QString();
        const QPrinter& printer = Printer();
        // Qt names no port: the printer's location stands in its place.
        return printer.printerName() + QStringLiteral(" su ") + QPrinterInfo(printer).location();
    };
    s.ImpostaPagina = [this](const ImpostazionePagina& p) { return imposta(p); };
    s.Stampa = [this](const DocumentoReport& documento) { StampaConDialogo(genitore_, documento); };
    return s;
}

} // namespace caldavia
