#pragma once
// The main window: a multiple-document frame with the menu bar, the toolbar
// and the three-panel status bar. Its Load, QueryUnload and Unload steps run
// the core's start-up and shut-down; its commands are dispatched by name.
#include "core/Avvio.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class QLabel;
class QMdiArea;
class QToolBar;

namespace caldavia {

class CorniceMdi;
class RegistroComandi;
class MenuPrincipale;
class SuperficieAnteprima;

class frmMain : public QMainWindow, public FinestraPrincipaleAvvio {
    Q_OBJECT
public:
    // Runs the start-up sequence; rigaComando is the program's argument.
    explicit frmMain(const QString& rigaComando = QString(), QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* AreaDocumenti() const { return mdi_; }
    QToolBar* tbToolBar() const;
    QLabel* Pannello(int numero) const;
    MenuPrincipale& Menu() const { return *menu_; }
    CorniceMdi& CorniceFinestre() const { return *cornice_; }
    // The print preview over the client area (VSPrinter1 with its toolbar controls).
    SuperficieAnteprima& VSPrinter1() const { return *anteprima_; }

    // Runs the command of a menu entry or toolbar button, by name, through
    // the command registry (RegistroComandi::Esegui).
    void Esegui(const QString& nome);

    void mnuFileExit_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuHelpAbout_Click();

    // FinestraPrincipaleAvvio
    void ImpostaTitolo(const QString& titolo) override;
    void ImpostaIconaProgramma() override;
    void MostraToolbar(bool visibile) override;
    void MostraBarraStato(bool visibile) override;
    void ApplicaPosizione() override;
    void InstallaMenuIcone() override;
    void RimuoviMenuIcone() override;
    void LasciaAnteprima() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The window's own commands: Exit, the View ticks, the Window menu,
    // About, and print, preview and page set-up with the preview's rules.
    void RegistraComandiFinestra(RegistroComandi& comandi);
    bool ChiudiFinestra(const QString& tag);
    void CostruisciBarraStato();
    void ElencaFinestre();
    void AggiornaPannello(int numero);
    // Tells the status bar how many "|" fill panel 3 at its font and width.
    void MisuraAvanzamento();
    // Opens the command line's project once the window is exposed (after
    // tentativi checks 10 ms apart at most).
    void ApriQuandoEsposta(const QString& riga, int tentativi);
    void ApplicaPosizioneFinestra();
    void RicordaPosizioneFinestra();

    QMdiArea* mdi_ = nullptr;
    std::unique_ptr<CorniceMdi> cornice_;
    std::unique_ptr<MenuPrincipale> menu_;
    QLabel* pannelli_[3] = {nullptr, nullptr, nullptr};
    // The project of the command line, until the window shows and opens it.
    QString rigaComando_;
    SuperficieAnteprima* anteprima_ = nullptr;
    bool chiusuraDaProgramma_ = false;
    bool scaricata_ = false;
    bool menuIconeInstallate_ = false;
};

} // namespace caldavia
