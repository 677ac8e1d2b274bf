#pragma once
// The results window "dispersioni": the heat-loss pages on
// vsIndexTab_dispersioni and, hidden in this edition, the energy-
// certification pages on vsIndexTab2. Every activation of the window in the
// frame runs the calculation and refills the heat-loss pages; the pages show
// what the window's logic (results/FinestraDispersioni.h) holds.
#include "core/ui/FinestraDocumento.h"
#include "results/FinestraDispersioni.h"

#include <QPointer>
#include <array>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QVBoxLayout;

namespace caldavia {

struct ServiziFinestre;
class CasellaImmagine;
class Griglia;
class SchedeC1;

class dispersioni : public FinestraDocumento {
    Q_OBJECT
public:
    // The window on a document, the program state that records it open, the
    // settings its pages are shown in, the engine's archive services, the
    // command registry of the toolbar's Copy, the status bar of its messages
    // and the main window's services (the pictures' pop-up menu).
    dispersioni(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi, BarraStato& barra,
                ServiziFinestre& finestre, QWidget* parent = nullptr);
    ~dispersioni() override;

    LogicaDispersioni& Logica() { return logica_; }

    // Form_Activate: the calculation and the heat-loss pages.
    void Form_Activate();
    // The pages as the logic holds them now.
    void MostraPagine();

    // The seven pictures of the certification pages by name.
    QImage Immagine(const QString& controllo) const override;

    // The seven pictures as the companion edition's project file keeps
    // them, by element name, in order; null pictures without a window.
    static std::vector<std::pair<QString, QImage>> DiagrammiPerFile(const dispersioni* finestra);

    // The width the notes grids give their column, twips.
    int LarghezzaNote() const;

    // The size the load gave the window: the frame opens it so.
    QSize sizeHint() const override { return dimensione_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QWidget* CostruisciCertificazione();
    void MostraEtichette();
    void MostraZone();

    LogicaDispersioni logica_;
    ServiziFinestre& finestre_;
    bool caricata_ = false;
    QSize dimensione_;

    SchedeC1* vsIndexTab_dispersioni_ = nullptr;
    SchedeC1* vsIndexTab2_ = nullptr;
    SchedeC1* vsIndexTab1_ = nullptr;
    SchedeC1* vsIndexTab3_ = nullptr;
    SchedeC1* vsIndexTab4_ = nullptr;
    SchedeC1* C1TabZone_ = nullptr;
    SchedeC1* C1TabZoneRaff_ = nullptr;
    SchedeC1* C1Tab4_ = nullptr;
    Griglia* GridNote_risc_ = nullptr;
    Griglia* GridNote_ = nullptr;
    Griglia* VSFlexGridSolareTermico_ = nullptr;
    Griglia* VSFlexGridFotovoltaico_ = nullptr;
    std::vector<Griglia*> GridScambiZone_;
    std::vector<Griglia*> GridScambiZoneRaff_;
    std::array<QLabel*, 5> Label1_risc_{};
    std::array<QLabel*, 5> Label2_risc_{};
    std::array<QLabel*, 48> Label1_{};
    std::array<QLabel*, 39> Label2_{};
    QLabel* LabelNote_ = nullptr;
    QLabel* Label3_ = nullptr;
    std::array<CasellaImmagine*, NumeroImmaginiCertificazione> immagini_{};
};

} // namespace caldavia
