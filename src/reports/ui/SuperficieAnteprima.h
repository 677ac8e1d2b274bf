#pragma once
// The print preview's surface in the main window: the report document shown
// in a QPrintPreviewWidget laid over the frame's client area (below the
// toolbar, above every document window), and the two controls the preview
// adds to the toolbar: the close box Frame1 with Label1 "Chiudi anteprima"
// and the document list Combo1. The preview's logic (reports/AnteprimaReport)
// drives it and is installed as the program's preview.
#include "reports/AnteprimaReport.h"
#include "reports/ui/StampanteReport.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMainWindow;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace caldavia {

class SuperficieAnteprima : public QWidget, public VistaAnteprima {
    Q_OBJECT
public:
    // Over finestra's central widget; Frame1 and Combo1 go at the end of barra.
    // The logic previews the report document given for the document's
    // project with the state, settings and main window's parts given
    // (AnteprimaReport); the document's printer has its dialogs over
    // finestra.
    SuperficieAnteprima(QMainWindow* finestra, QToolBar* barra, DocumentoStampa stampa, DocumentoProgetto& documento,
                        StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                        const FinestraAnteprima& principale);
    ~SuperficieAnteprima() override;

    AnteprimaReport& Logica() { return *logica_; }
    // The printer of the previewed document (the main window installs its
    // services as the program's).
    StampanteReport& Stampante() { return stampante_; }
    QPrintPreviewWidget* Preview() const { return preview_; }
    QComboBox* Combo1() const { return combo1_; }
    QFrame* Frame1() const { return frame1_; }
    QLabel* Label1() const { return label1_; }
    // The zoom last chosen (kept from one preview to the next).
    QString ZoomCorrente() const { return zoom_; }

    // VistaAnteprima
    void MostraSuperficie(bool visibile) override;
    bool SuperficieVisibile() const override;
    void DocumentoCambiato() override;
    int16_t Pagina() const override;
    void ImpostaPagina(int16_t pagina) override;
    int16_t NumeroPagine() const override;
    // "Due pagine": each sheet of the preview holds two pages side by side.
    int16_t PagineAffiancate() const override;
    bool Affiancate() const;
    void Zoom(const QString& chiave) override;
    void Stampa() override;
    void MostraControlliBarra(bool visibili) override;
    void MostraToolbar(bool visibile) override;
    void ImpostaElenco(const QStringList& voci, int selezionata) override;
    QString TestoElenco() const override;
    void PrendiFuoco() override;
    void ElaboraEventi() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // MDIForm_Resize: the surface over the client area.
    void Disponi();
    // An Esc for the preview: pressed in the main window while it is shown.
    bool EscInAnteprima(QObject* oggetto, QEvent* evento) const;
    void ApplicaZoom();

    QMainWindow* finestra_;
    const DocumentoReport& documento_;
    StampanteReport stampante_;
    // The client area the surface covers.
    QPointer<QWidget> centro_;
    QToolBar* barra_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QFrame* frame1_ = nullptr;
    QLabel* label1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QAction* azioneFrame1_ = nullptr;
    QAction* azioneCombo1_ = nullptr;
    QList<QAction*> spazi_;
    QString zoom_ = QStringLiteral("ZoomPaginaIntera");
    bool affiancate_ = false;
    std::unique_ptr<AnteprimaReport> logica_;
};

// The page set-up of the report document on a printer: its paper in twips,
// no margins (the document places everything on the whole page).
void ImpostaPaginaStampante(QPrinter& printer, const DocumentoReport& documento);

} // namespace caldavia
