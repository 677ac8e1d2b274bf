// The chart printout in the main window: it takes the charts of the frame's
// charts window, loaded hidden when it is not, which the menu then shows
// without loading it again.
#include "percorsi_prova.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "platform/Colori.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Stampa.h"
#include "reports/StampaGrafici.h"
#include "results/ui/frmGrafici.h"
#include "support/cornice_risultati.h"
#include "support/contesto_progetto.h"

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

class StampaGraficiNellaCornice : public prova::CorniceRisultati {
protected:
    void TearDown() override
    {
        CorniceRisultati::TearDown();
        RegistraCaricatoreGrafici({});
    }
    frmGrafici* Grafici() const { return Finestra<frmGrafici>(Tag::Grafici); }
};

TEST_F(StampaGraficiNellaCornice, ClosedChartsWindowIsLoadedHiddenAndShownLaterAsItIs)
{
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    ASSERT_FALSE(Stato().GraficiAperto);
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    impostazioni.StampaColore = 0;
    const DocumentoStampa stampa{VSPrinter1(), StatoReport()};
    IniziaDocumento(stampa, QStringLiteral("Grafici"), impostazioni, Comandi());
    StampaGrafici(stampa, DocumentoCorrente(), impostazioni, Stato(), ServiziCalcolo(), sbStatusBar());
    TerminaDocumento(stampa);
    QCoreApplication::processEvents();

    frmGrafici* g = Grafici();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Stato().GraficiAperto);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->Logica().Attivazioni(), 1);
    // The set the window holds is in colour again.
    ASSERT_FALSE(g->Logica().Grafici.FWGraphBar5.Serie().empty());
    EXPECT_EQ(g->Logica().Grafici.FWGraphBar5.Serie()[0].colore, RGBColore(255, 0, 0));
    EXPECT_GE(VSPrinter1().NumeroPagine(), 4);

    principale->Esegui(QStringLiteral("menu_dispersioni"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Grafici(), g);
    EXPECT_TRUE(g->isVisible());
}

} // namespace CALDAVIA_ID_SORGENTE
