#pragma once
// The main window's report document and its print preview, as the toolbar
// and the options dialog use them. The main window installs the report
// engine's; until then there is no preview and the commands that need it are
// unavailable.
#include <QString>
#include <cstdint>

namespace caldavia {

class AnteprimaStampa {
public:
    virtual ~AnteprimaStampa() = default;
    // The page shown in the preview (from 1; the left one when two are side
    // by side) and the document's page count.
    virtual int16_t Pagina() const = 0;
    virtual void ImpostaPagina(int16_t pagina) = 0;
    virtual int16_t NumeroPagine() const = 0;
    // The pages shown side by side (the step of the page buttons).
    virtual int16_t PagineAffiancate() const { return 1; }
    // The previewed document to the printer.
    virtual void StampaDocumento() = 0;
    // The previewed document to a file the user chooses.
    virtual void SalvaRTF() = 0;
    virtual void SalvaPdf() = 0;
    virtual void SalvaHTM() = 0;
    // A zoom of the toolbar's drop-down "ZoomAnte" ("ZoomPaginaIntera", ...,
    // "Zoom25").
    virtual void Zoom(const QString& chiave) = 0;
    // The report chosen in the main window's list of previewable reports, and
    // the document built again for it (start, report, end).
    virtual QString ReportSelezionato() const = 0;
    virtual void RigeneraReport(const QString& nome) = 0;
    // Opens the preview when it is off, leaves it when it is on (closing the
    // project window during the preview leaves it this way).
    virtual void Commuta() {}
};

// The program's preview, which app/ installs and hands to the code below it
// (the tests too); nullptr when there is none.
AnteprimaStampa* Anteprima();
void ImpostaAnteprima(AnteprimaStampa* anteprima);

// Status panel 2 of the preview: page, "/", count, plain digits ("3/12").
QString TestoPagine(int16_t pagina, int16_t pagine);

} // namespace caldavia
