// The results window on a site without monthly climate values: the
// calculation's message once, in a message box and in the notes, and the
// grids without zeros passed off as results.
#include "calc/Calcolo.h"
#include "calc/progetto_prova.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "results/FinestraDispersioni.h"

#include <gtest/gtest.h>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

TEST(DispersioniClimaMancante, LaFinestraDiceCosaMancaUnaVolta)
{
    CostruisciProgettoProva();
    DatiClimatici& clima = ProgettoCorrente().DatiGenerali.DatiClimatici;
    const DatiClimatici completo = clima;
    clima.comune = QStringLiteral("Milano");
    clima.temperature_esterne.fill(0);
    for (auto& mese : clima.irraggiamenti)
        mese.fill(0);
    LogicaDispersioni finestra(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar());
    finestra.Form_Load();
    {
        CatturaMessaggi m;
        finestra.Form_Activate(9000);
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_EQ(m.messaggi[0].icona, IconaMessaggio::Esclamazione);
        EXPECT_TRUE(m.messaggi[0].testo.contains(
            QStringLiteral("comune di Milano (MI) mancano le temperature medie mensili e le irradiazioni")))
            << m.messaggi[0].testo.toStdString();
        EXPECT_EQ(finestra.Dispersioni.GridNote_risc.TextMatrix(0, 0), m.messaggi[0].testo);
        EXPECT_EQ(finestra.Dispersioni.Label2_risc[3].Caption, QString()); // no load of 0 W shown
    }
    {
        CatturaMessaggi m; // the box's own return activates the window again
        finestra.Form_Activate(9000);
        EXPECT_TRUE(m.messaggi.empty());
    }
    // Filled in, the calculation runs and nothing is said.
    clima.temperature_esterne = completo.temperature_esterne;
    clima.irraggiamenti = completo.irraggiamenti;
    {
        CatturaMessaggi m;
        finestra.Form_Activate(9000);
        EXPECT_TRUE(m.messaggi.empty());
        EXPECT_NE(finestra.Dispersioni.GridNote_risc.TextMatrix(0, 0).left(20), QStringLiteral("Calcolo non eseguito"));
    }
    // Missing again: said again.
    clima.irraggiamenti = DatiClimatici{}.irraggiamenti;
    {
        CatturaMessaggi m;
        finestra.Form_Activate(9000);
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_TRUE(m.messaggi[0].testo.contains(QStringLiteral("mancano le irradiazioni.")));
    }
    finestra.Form_Unload();
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
