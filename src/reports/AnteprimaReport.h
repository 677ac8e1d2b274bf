#pragma once
// The print preview in the main window: opening and leaving it (toolbar,
// menus, status panels, the list of documents), the document built for the
// window in front, the choice of another document, zoom, pages, printing and
// the three exports. What it shows is drawn by a view that the window layer
// gives it; the logic here runs without a window.
#include "core/Anteprima.h"
#include "reports/EsportazioniReport.h"
#include "reports/Stampa.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace caldavia {

class BarraStato;
class CorniceDocumenti;
class DocumentoProgetto;
class RegistroComandi;
struct ImpostazioniUtente;
struct ServiziFinestre;
struct ServiziMotoreCalcolo;
struct StatoApplicazione;

// The preview surface over the main window's client area and the two
// controls of the toolbar (Frame1 with Label1, and Combo1).
class VistaAnteprima {
public:
    virtual ~VistaAnteprima() = default;
    // The surface shown or hidden (laid over the client area below the toolbar).
    virtual void MostraSuperficie(bool visibile) = 0;
    virtual bool SuperficieVisibile() const = 0;
    // The document changed: its pages drawn again.
    virtual void DocumentoCambiato() = 0;
    virtual int16_t Pagina() const = 0;
    virtual void ImpostaPagina(int16_t pagina) = 0;
    virtual int16_t NumeroPagine() const = 0;
    virtual int16_t PagineAffiancate() const { return 1; }
    // A zoom key of the "ZoomAnte" menu (a key it does not know changes nothing).
    virtual void Zoom(const QString& chiave) = 0;
    // The whole document to the printer.
    virtual void Stampa() = 0;
    // Frame1 and Combo1 in the toolbar, shown or hidden.
    virtual void MostraControlliBarra(bool visibili) = 0;
    virtual void MostraToolbar(bool visibile) = 0;
    // Combo1's entries and the one selected (from 0; -1 none).
    virtual void ImpostaElenco(const QStringList& voci, int selezionata) = 0;
    virtual QString TestoElenco() const = 0;
    virtual void PrendiFuoco() = 0;
    virtual void ElaboraEventi() = 0;
};

// The documents the preview offers for the window in front: the entries of
// the list and the one built first (its index). An archive window offers its
// sheet when the state holds a record selected in it; the charts follow the
// charts window open.
struct DocumentiAnteprima {
    QStringList voci;
    int mostrata = 0;
};
DocumentiAnteprima DocumentiPerFinestra(const QString& tag, const StatoApplicazione& stato);

// The menus hidden during the preview, and the toolbar buttons it hides and
// shows.
const QStringList& MenuNascostiInAnteprima();
const QStringList& PulsantiNascostiInAnteprima();
const QStringList& PulsantiDellAnteprima();

// The main window's parts the preview works with: its status bar, its
// command registry (menus and toolbar), the windows' services and its frame
// of document windows (the window in front); and the engine's archive
// services the charts of an RTF export are calculated with.
struct FinestraAnteprima {
    BarraStato& barra;
    RegistroComandi& comandi;
    const ServiziFinestre& finestre;
    CorniceDocumenti& cornice;
    const ServiziMotoreCalcolo& servizi;
};

class AnteprimaReport : public AnteprimaStampa {
public:
    // The preview on a view of the report document given (built, shown,
    // printed and saved there), for the document's project, with the program
    // state it records itself in and reads the windows' selections from, the
    // settings the documents are laid out and saved with, and the main
    // window's parts. The main window installs its own as the program's
    // preview (ImpostaAnteprima); another one beside it is not.
    AnteprimaReport(VistaAnteprima& vista, DocumentoStampa stampa, DocumentoProgetto& documento,
                    StatoApplicazione& stato, ImpostazioniUtente& impostazioni, const FinestraAnteprima& finestra);
    ~AnteprimaReport() override;

    // mnuFilePreview_Click, the "Preview" button, Frame1 and Label1, Esc, the
    // close box of the main window: opens the preview when off, leaves it when on.
    void mnuFilePreview_Click();
    bool Attiva() const;
    // True while the first document is being built.
    bool InCostruzione() const { return inCostruzione_; }
    // mnuFilePrint_Click: the previewed document to the printer when the
    // preview is on; false when it is off (the print dialog's turn).
    bool mnuFilePrint_Click();
    // A choice in Combo1.
    void Combo1_Click(const QString& voce);
    // A key pressed in the preview (its character code).
    void Tasto(int codice);
    // The view shows another page by itself (the wheel, its scroll bars,
    // its keys): the page counter follows.
    void PaginaMostrataCambiata();

    // AnteprimaStampa
    int16_t Pagina() const override;
    void ImpostaPagina(int16_t pagina) override;
    int16_t NumeroPagine() const override;
    int16_t PagineAffiancate() const override { return vista_.PagineAffiancate(); }
    void StampaDocumento() override;
    void SalvaRTF() override;
    void SalvaPdf() override;
    void SalvaHTM() override;
    void Zoom(const QString& chiave) override;
    QString ReportSelezionato() const override;
    void RigeneraReport(const QString& nome) override;
    void Commuta() override { mnuFilePreview_Click(); }

private:
    void apri();
    void lascia();
    void scriviPagine();
    // RigeneraStampaAnteprima: start, the document of Combo1, end.
    void rigeneraStampaAnteprima();
    ContestoSalvataggioReport contestoSalvataggio() const;
    QString tagAttiva() const;
    void mostraVoci(const QStringList& nomi, bool visibili);
    void mostraPulsanti(const QStringList& chiavi, bool visibili);
    bool toolbarSpuntata();

    VistaAnteprima& vista_;
    DocumentoStampa stampa_;
    FinestraAnteprima finestra_;
    DocumentoProgetto& documento_;
    StatoApplicazione& stato_;
    ImpostazioniUtente& impostazioni_;
    bool inCostruzione_ = false;
};

} // namespace caldavia
