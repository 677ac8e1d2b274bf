#pragma once
// The printer of the report documents: the page set-up dialog
// (QPageSetupDialog) and the print dialog (QPrintDialog) on it, and its name
// for the print dialog's printer option. Its ServiziStampante are installed
// as the program's by the main window.
#include "reports/ImpostaPagina.h"

#include <QPointer>
#include <memory>

class QPrinter;
class QWidget;

namespace caldavia {

class DocumentoReport;

class StampanteReport {
public:
    // Its dialogs over genitore.
    explicit StampanteReport(QWidget* genitore);
    ~StampanteReport();
    StampanteReport(const StampanteReport&) = delete;
    StampanteReport& operator=(const StampanteReport&) = delete;

    // The one printer the document is set up and printed on (made at its
    // first use).
    QPrinter& Printer();
    // The print dialog on the printer (over genitore), then the pages of the
    // document chosen in it replayed (all of them, or the range given).
    void StampaConDialogo(QWidget* genitore, const DocumentoReport& documento);
    // The services of this printer, its dialogs over the window given at
    // construction; they refer to it, which must outlive them.
    ServiziStampante Servizi();

private:
    std::optional<ImpostazionePagina> imposta(const ImpostazionePagina& attuale);

    QPointer<QWidget> genitore_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace caldavia
