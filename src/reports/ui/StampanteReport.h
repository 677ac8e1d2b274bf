#pragma once
// The printer of the report document: the page set-up dialog (QPageSetupDialog)
// and the print dialog (QPrintDialog) on it, and its name for the print
// dialog's printer option. Installed as the program's ServiziStampante.
class QPrinter;
class QWidget;

namespace caldavia {

// The one printer the report document is set up and printed on.
QPrinter& StampanteDelReport();
// The print dialog on the report's printer, then the pages chosen in it
// replayed (all of them, or the range given).
void StampaReportConDialogo(QWidget* genitore);
// ServiziStampante of the windows, their dialogs over genitore.
void InstallaStampanteReport(QWidget* genitore);

} // namespace caldavia
