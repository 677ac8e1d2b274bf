// completo.fvn's outer wall 1 (25,5 m², U 0,35 with 10 % for its bridges)
// turned towards a space at constant temperature or unheated that only a zone,
// a room, or nothing holds: where a zone holds it, the wall counts through
// that zone in the need and in the room's design load; where nothing does,
// it counts nowhere and both warning lists name it.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/progetto_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "support/contesto_progetto.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

bool Contiene(const std::array<QString, 101>& lista, int16_t numero, const QString& testo)
{
    return std::find(lista.begin() + 1, lista.begin() + 1 + numero, testo) != lista.begin() + 1 + numero;
}

TEST(AdiacenzeCompleto, IlMuroVersoUnaZonaContaVersoIlNullaSiNomina)
{
    // Unheated zone 1 (Btrx 0,5) and room 1 (bu 0,8); constant-temperature
    // zone 1 and room 1, both at 15 °C; zone 1 and room 1 at 20 °C, -8 °C
    // outside.
    const struct {
        const char* caso;
        int16_t adiacenza;
        bool senzaLocaleNr, senzaZonaNr, senzaLocaleTc; // deleted
        float Hu, Ha;             // of zone 1
        float Phi, EPi;           // the zones' design load, the heating index
        float Qu, Qa;             // of room 1
        bool avviso;
    } casi[] = {
        // Through unheated zone 1: 8,925 × 0,5; the room's load with its
        // bridge percentage, 8,925 × 1,1 × 0,5 × 28.
        {"unheated zone, no room", 2001, true, false, false, 4.4625f, 0, 2874.48f, 20.3f, 137.445f, 0, false},
        // Through the room, which belongs to zone 1: the zone's factor in
        // the need, the room's bu in the room's load.
        {"unheated room of zone 1", 2001, false, false, false, 4.4625f, 0, 2874.48f, 20.3f, 219.912f, 0, false},
        // 8,925 × 5/28, at the zone's temperature and at the room's.
        {"constant-temperature zone, no room", 1001, false, false, true, 0, 1.59375f, 2794.16f, 19.9f, 0, 44.625f, false},
        {"constant-temperature room", 1001, false, false, false, 0, 1.59375f, 2794.16f, 19.9f, 0, 44.625f, false},
        // Nothing holds them.
        {"unheated room 2", 2002, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"no unheated room nor zone 1", 2001, true, true, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"constant-temperature room 3", 1003, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"bare code", 2000, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        // Codes of no kind, as a damaged file may hold.
        {"no code", 0, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"code below the spaces", 2, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"code between ground and partition", 3500, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
        {"code past the partition", 4001, false, false, false, 0, 0, 2749.53f, 19.7f, 0, 0, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        prova::AzzeraAmbiente();
        {
            CatturaMessaggi cattura;
            ASSERT_EQ(CaricaProgetto(DocumentoCorrente(),
                                     QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                                     prova::AperturaDelProgramma()),
                      EsitoApertura::Aperto);
        }
        Progetto& p = DocumentoCorrente().Aperto();
        if (c.senzaZonaNr)
            p.ZoneNonRiscaldate[1] = ZonaNonRiscaldataVuota();
        if (c.senzaLocaleNr)
            p.Locali_nr[1] = Locale_nrVuoto();
        if (c.senzaLocaleTc)
            p.Locali_tcost[1] = Locale_tcostVuoto();
        p.StruttureDisperdenti[1].adiacenza = c.adiacenza;
        esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());

        EXPECT_NEAR(p.H_u_tot[1], c.Hu, 1e-4);
        EXPECT_NEAR(p.H_a_tot[1], c.Ha, 1e-4);
        EXPECT_NEAR(p.Phi_H_progetto, c.Phi, 0.01);
        EXPECT_FLOAT_EQ(p.EPi, c.EPi);
        EXPECT_NEAR(p.Qu_risc[1], c.Qu, 0.01);
        EXPECT_NEAR(p.Qa_risc[1], c.Qa, 0.01);
        const QString avviso = QStringLiteral("La struttura 1 è adiacente a un locale non definito");
        EXPECT_EQ(Contiene(p.AvvisiFabbisogno, p.NumeroAvvisiFabbisogno, avviso), c.avviso);
        EXPECT_EQ(Contiene(p.AvvisiDispersioni, p.NumeroAvvisiDispersioni, avviso), c.avviso);
    }
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
