#pragma once
// The frame every archive window shows: the toolbar Toolbar1 with its
// thirteen buttons and the record counter Text2, the tab control C1Tab1 with
// the list VSFlexGrid1 (over the record set) and the sheet panel VSViewPort1.
// It forwards its events to the window's logic (archives/FinestraArchivio.h)
// and shows the logic's state after each of them. A window derives from it,
// puts its sheet into the panel (ImpostaScheda) and shows its own fields in
// AggiornaScheda.
#include "archives/FinestraArchivio.h"
#include "core/ui/FinestraDocumento.h"

#include <QPointer>
#include <memory>

class QAction;
class QLineEdit;
class QScrollArea;
class QTableView;
class QToolBar;

namespace caldavia {

class AppuntiSistema;
class AvvisiArchivi;
class DocumentoProgetto;
class SchedeC1;
struct ImpostazioniUtente;

// What the frame in app/ui hands an archive window when it makes it: its
// logic's context (state, commands, status bar, windows' services), the
// notice of rows added to an archive table outside the window, on which its
// list reads the rows again, the clipboard the toolbar's Paste follows, and
// for the picture chooser the settings that remember its folder and type
// and the document whose open project, at the time of the click, gives the
// dialog its folder when the remembered one is gone (the window outlives a
// project: a new or opened one takes the document's).
struct ContestoFinestraArchivio {
    ContestoArchivio archivio;
    AvvisiArchivi& avvisi;
    const AppuntiSistema& appunti;
    ImpostazioniUtente& impostazioni;
    const DocumentoProgetto& documento;
};

class FinestraArchivioWidget : public FinestraDocumento {
    Q_OBJECT
public:
    FinestraArchivioWidget(LogicaArchivio& logica, const ContestoFinestraArchivio& contesto,
                           QWidget* genitore = nullptr);
    // The same owning its logic (a window made in one step).
    FinestraArchivioWidget(std::unique_ptr<LogicaArchivio> logica, const ContestoFinestraArchivio& contesto,
                           QWidget* genitore = nullptr);
    ~FinestraArchivioWidget() override;

    LogicaArchivio& LogicaFrame() { return logica_; }

    // ---- The contract
    void Funzioni(const QString& chiave) override;
    void FormattaGriglia() override;
    void RequeryRecADO() override;
    int RecordCountRecADO() const override;
    void ImpostaSchedeArchivio() override;
    bool PulsanteToolbar1Abilitato(const QString& chiave) const override;
    void ImportaTabella(const QString& percorso) override;
    void EsportaTabella(const QString& percorso) override;
    void EsportaRecordCorrente(const QString& percorso) override;
    bool RecordModificato() const override { return logica_.RecordCambiato; }
    void ImpostaRecordModificato(bool valore) override { logica_.RecordCambiato = valore; }

    // Form_Load: runs once, when the window is first shown (or by a test).
    void Carica();
    // Shows the logic's state: counter, pages, buttons, list.
    void Aggiorna();

    QToolBar* Toolbar1() const { return toolbar_; }
    QTableView* VSFlexGrid1() const { return elenco_; }
    SchedeC1* C1Tab1() const { return schede_; }
    QScrollArea* VSViewPort1() const { return pannello_; }
    QLineEdit* Text2() const { return text2_; }
    QAction* Pulsante(const QString& chiave) const;

    // The load size (the frame's sub-window opens at it).
    QSize sizeHint() const override;
    void ImpostaDimensioneCaricamento(const QSize& dimensione);

    // The list's header click, as the grid reports it.
    void ClicIntestazione(int colonna);

protected:
    // The sheet inside the panel.
    void ImpostaScheda(QWidget* scheda);
    // The window's own fields after a command; the frame has shown its part.
    virtual void AggiornaScheda() {}
    // The page of C1Tab1 chosen, after the frame's rule.
    virtual void SchedaCambiata(int pagina) { (void)pagina; }
    virtual void Attivazione(bool attiva);

    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

    const ContestoFinestraArchivio contesto_;

private:
    void costruisciToolbar();
    // The list's columns: shown, hidden, their widths.
    void adattaColonne();
    void seguiPosizione(int posizione);
    void collegaSottoFinestra();

    std::unique_ptr<LogicaArchivio> propria_;
    LogicaArchivio& logica_;
    QToolBar* toolbar_ = nullptr;
    QLineEdit* text2_ = nullptr;
    SchedeC1* schede_ = nullptr;
    QTableView* elenco_ = nullptr;
    QScrollArea* pannello_ = nullptr;
    QSize caricamento_;
    bool sincronizzando_ = false;
    bool attiva_ = false;
    bool collegata_ = false;
    int ultimaColonna_ = -1;
    bool ultimoDiscendente_ = true;
};

// The picture of a toolbar button key ("first", "check", "filteroff").
QIcon IconaArchivio(const QString& immagine);

} // namespace caldavia
