#pragma once
// The project window "progetto": the project tree on the left, a splitter,
// and the project's pages on the right. The widgets show the state of the
// window's logic (editor/LogicaProgetto.h) control by control and hand it
// the user's actions: a typed text, a list or option chosen, a check box
// clicked, a tab clicked, a grid cell clicked, a tree node clicked. Nothing
// here decides what a value means.
#include "core/ui/FinestraDocumento.h"
#include "editor/LogicaProgetto.h"

#include <QHash>
#include <QPointer>
#include <optional>
#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace caldavia {

class Griglia;
class PiantaProgetto;

// Pixels of the screen for a length in twips.
int Px(double twips);

class FinestraProgetto : public FinestraDocumento, public EditorProgetto {
    Q_OBJECT
public:
    // The window on the document, state, settings, command registry, status
    // bar, windows' services and ports its logic takes (editor/LogicaProgetto.h).
    FinestraProgetto(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                     RegistroComandi& comandi, BarraStato& barra, ServiziFinestre& finestre,
                     const PorteProgetto& porte, QWidget* genitore = nullptr);
    ~FinestraProgetto() override;

    LogicaProgetto& Logica() { return *logica_; }

    // The widget that shows a control of the logic ("Text1(5)", "Combo4",
    // "vsIndexTab1", "VSGrid1(0)", "TreeView1", "Picture6"); nullptr when the
    // window has none of that name.
    QWidget* Widget(const QString& nome) const;
    QTreeWidget* Albero() const { return albero_; }
    // The plan page's drawing control.
    PiantaProgetto* Pianta() const { return pianta_; }
    // Every control shown again from the logic (after the first refresh).
    void MostraTutto();
    // The window became the active child (or stopped being it).
    void Attivazione(bool attiva);
    // The size a new window opens with, once: in the normal state, 11900
    // twips wide and three quarters of the document area high. Applied as
    // soon as the window stands in its sub-window, before a project's saved
    // geometry, which then holds.
    void DimensioneIniziale();

    // The tree's width in twips (the project file keeps it). A window not
    // shown takes it as it is shown, at the size it is shown with.
    double LarghezzaAlbero() const;
    void ImpostaLarghezzaAlbero(double twips);

    // ---- FinestraFiglia
    void Funzioni(const QString& chiave) override;
    void Funzioni2(const QString& chiave) override;
    void IncollaMateriale() override;
    void InserisciMaterialeArchivio() override;
    void TrovaStrutture() override;
    int FileStatusPianta() const override;
    QImage CopiaPianta() const override;
    int PaginaCorrente(const QString& controllo) const override;
    QString DidascaliaPagina(const QString& controllo) const override;
    bool ControlloVisibile(const QString& controllo) const override;
    QImage Immagine(const QString& controllo) const override;
    QString ChiaveNodoSelezionato() const override;

    // ---- EditorProgetto
    int16_t StrutturaSelezionata() const override { return logica_->Catalogo().StrutturaSelezionata; }
    int16_t PonteSelezionato() const override { return logica_->Catalogo().PonteSelezionato; }
    void PortaInPrimoPiano() override;
    void NuovaStrutturaEdilizia() override;
    void CancellaStrutturaEdilizia() override;
    void RicercaStruttura() override { logica_->Catalogo().RicercaStruttura(); }
    void PrelevaStrutturaEdiliziaArchivio(int32_t id) override
    {
        logica_->Catalogo().PrelevaStrutturaEdiliziaArchivio(id);
    }
    void IncollaStrutturaEdilizia() override { logica_->Catalogo().IncollaStrutturaEdilizia(); }
    void InserisciStrutturaEdiliziaArchivio() override { logica_->Catalogo().InserisciStrutturaEdiliziaArchivio(); }
    void NuovoPonteTermico() override { logica_->Catalogo().NuovoPonteTermico(); }
    void RicercaPonte() override { logica_->Catalogo().RicercaPonte(); }
    void PrelevaPonteTermicoArchivio(int32_t id) override { logica_->Catalogo().PrelevaPonteTermicoArchivio(id); }
    void IncollaPonteTermico() override { logica_->Catalogo().IncollaPonteTermico(); }
    void CancellaPonteTermico() override { logica_->Catalogo().CancellaPonteTermico(); }
    void InserisciPonteTermicoArchivio() override { logica_->Catalogo().InserisciPonteTermicoArchivio(); }
    void InserisciStrutturaDisperdente(int16_t slot) override;
    void CancellaStrutturaDisperdente(int16_t& numeroStruttura, int16_t& noMsg) override;
    void InserisciPonteDisperdente(int16_t slot) override;
    void CancellaPonteDisperdente() override;
    void IncollaZonaTermica() override;
    void CancellaZonaTermica() override;
    // Climate data and generator (editor/ui/PagineImpianto.cpp).
    void TrovaDatiClimatici() override;
    void PrelevaDatiClimaticiArchivio() override;
    void IncollaDatiClimatici() override;
    void CancellaDatiClimatici() override;
    void InserisciDaticliArchivio() override;
    void RicercaGeneratore() override;
    void PrelevaGeneratoreArchivio() override;
    void IncollaGeneratore() override;
    void CancellaGeneratore() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    friend class CostruttorePagine;

    // What a control of the logic is shown by.
    struct Legame {
        QPointer<QWidget> widget;   // the control itself
        QPointer<QWidget> contorno; // what hides with it (the row with its label)
        QButtonGroup* gruppo = nullptr;
        std::function<void()> mostra; // shows the logic's state in the widget
    };
    void Lega(const QString& nome, QWidget* widget, QWidget* contorno, std::function<void()> mostra);
    void Mostra(const QString& nome);
    void MostraAlbero();
    // Another project: the tree collapsed with no node selected, the scroll
    // panels at their start.
    void MostraDallInizio();
    void MostraSelezioneAlbero(const QString& chiave);
    void MostraImmagine(const QString& nome);

    // The controls of each kind, made and bound.
    QWidget* Casella(const QString& nome, bool multilinea);
    QWidget* ValoreFisso(const QString& nome);
    QWidget* Lista(const QString& nome);
    QWidget* Spunta(const QString& nome, const QString& didascalia);
    QWidget* Opzioni(const QString& nome, const QStringList& didascalie);
    QWidget* Schede(const QString& nome, const std::vector<QWidget*>& pagine);
    Griglia* GrigliaDi(const QString& nome);
    QLabel* Figura(const QString& nome);

    std::unique_ptr<LogicaProgetto> logica_;
    QHash<QString, Legame> legami_;
    QSplitter* divisore_ = nullptr;
    QTreeWidget* albero_ = nullptr;
    PiantaProgetto* pianta_ = nullptr;
    QHash<QString, QTreeWidgetItem*> nodi_;
    QTabBar* barraPrincipale_ = nullptr;
    QStackedWidget* paginePrincipali_ = nullptr;
    bool mostrando_ = false;
    bool attiva_ = false;
    bool dimensionata_ = false;
    std::optional<double> alberoAllaComparsa_;
};

// The project window as the frame makes it: loaded, refreshed from the open
// project, listening to the project's notices.
FinestraProgetto* CreaFinestraProgetto(DocumentoProgetto& documento, StatoApplicazione& stato,
                                       ImpostazioniUtente& impostazioni, RegistroComandi& comandi,
                                       BarraStato& barra, ServiziFinestre& finestre, const PorteProgetto& porte,
                                       QWidget* genitore);

} // namespace caldavia
