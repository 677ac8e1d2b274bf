#pragma once
// The charts window "frmGrafici": this edition's three loss charts on
// vsIndexTab_falvena and, hidden, the certification set on vsIndexTab1.
// Every activation in the frame runs the calculation and draws the charts
// again; the views show the descriptions the window's logic holds.
#include "core/ServiziFinestre.h"
#include "core/ui/FinestraDocumento.h"
#include "results/FinestraGrafici.h"

#include <QHash>
#include <optional>
#include <utility>
#include <vector>

namespace caldavia {

class SchedeC1;
class VistaGrafico;

class frmGrafici : public FinestraDocumento {
    Q_OBJECT
public:
    // The window on a document, the program state that records it open, the
    // settings its charts are shown in, the engine's archive services, the
    // command registry of the toolbar's Copy, the status bar of its note and
    // the main window's services its size follows.
    frmGrafici(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
               const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi, BarraStato& barra,
               const ServiziFinestre& finestre, QWidget* parent = nullptr);
    ~frmGrafici() override;

    LogicaGrafici& Logica() { return logica_; }

    void Form_Activate();
    void Form_Deactivate();
    // MostraGrafici_falvena and MostraGrafici, with the views following.
    void MostraGrafici_falvena(int colore);
    void MostraGrafici(int colore);

    // A chart's picture at the size of its view (of the window when the view
    // has none), on its own background or the one given; the view is left
    // as it is. Null for a name that is no chart.
    QImage Immagine(const QString& controllo) const override;
    QImage ImmagineGrafico(const QString& controllo, std::optional<int32_t> sfondo) const;
    // What a project file with charts keeps of the charts: this edition's
    // pie and room bars, or the companion edition's certification set, each
    // unless it could not be drawn, pictured on the window background; the
    // charts on show are left as they are.
    std::vector<std::pair<QString, QImage>> ImmaginiPerFile(bool certificazione = false) const;

    // The size the load gave the window: the frame opens it so.
    QSize sizeHint() const override { return dimensione_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void AggiornaViste();

    LogicaGrafici logica_;
    bool caricata_ = false;
    QSize dimensione_;
    SchedeC1* vsIndexTab_falvena_ = nullptr;
    SchedeC1* vsIndexTab1_ = nullptr;
    QHash<QString, VistaGrafico*> viste_;
};

// The pictures for a file with charts without a main window (the headless
// tool): a charts window of its own on the document, state, settings,
// engine's services, registry, status bar and windows' services of the
// first call, made and activated then, kept until the program ends.
ImmaginiFileGrafici ImmaginiGraficiFuoriCornice(DocumentoProgetto& documento, StatoApplicazione& stato,
                                                ImpostazioniUtente& impostazioni,
                                                const ServiziMotoreCalcolo& servizi, RegistroComandi& comandi,
                                                BarraStato& barra, const ServiziFinestre& finestre,
                                                bool xmlSemplice);

} // namespace caldavia
