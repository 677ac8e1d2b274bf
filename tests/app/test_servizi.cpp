// The services that tie the subsystems together: a project file's embedded
// drawing reaches the project's plan, and a new project empties it.
#include "app/Servizi.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"

#include <gtest/gtest.h>

using namespace caldavia;

TEST(Servizi, EmbeddedDrawingReachesThePlanWithItsNorthLine)
{
    RegistraServizi();
    InizializzaDatiApplicazione(Stato());
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn")), EsitoApertura::Aperto);

    const Drawkel& d = PianoDi(ProgettoCorrente()).Drawkel1;
    EXPECT_EQ(d.Entities.Count(), 2);
    EXPECT_EQ(d.FileStatus(), 1);
    EXPECT_EQ(PianoDi(ProgettoCorrente()).LineaNordSud, (std::array<float, 4>{1, 2, 1, 12}));

    NuovoProgetto(DocumentoCorrente());
    EXPECT_EQ(PianoDi(ProgettoCorrente()).Drawkel1.Entities.Count(), 0);
    EXPECT_EQ(PianoDi(ProgettoCorrente()).LineaNordSud, (std::array<float, 4>{}));
}
