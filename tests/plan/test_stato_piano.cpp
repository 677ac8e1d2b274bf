#include "plan/comandi_piano_prova.h"

#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiVista.h"
#include "plan/StatoPiano.h"
#include "plan/VistePiano.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace {

using prova::BancoComandiPiano;

QString Barra(float percento) { return QString(CaratteriAvanzamento(percento, sbStatusBar().LarghezzaTwips(3)), u'|'); }

TEST(StatoPiano, GliEventiDiAvanzamentoScrivonoTestoEBarraFinoAllaFine)
{
    prova::AmbienteNuovo();
    PianoProgetto piano;
    piano.Drawkel1.FileName = QStringLiteral("/tmp/pianta.dxf");
    enum Evento { Lettura, Plot };
    const struct {
        Evento evento;
        int32_t totale, eseguiti;
        const char* testo;
        float percento; // below 0: bar cleared
    } casi[] = {
        {Plot, 200, 0, "Plottaggio in corso...", 0},
        {Plot, 200, 100, "Plottaggio in corso...", 50},
        {Plot, 200, 200, "", -1},
        {Lettura, 4000, 0, "Caricamento di '/tmp/pianta.dxf'...", 0},
        {Lettura, 4000, 1000, "Caricamento di '/tmp/pianta.dxf'...", 25},
        {Lettura, 4000, 4000, "", -1},
        // Nothing to read: shown and cleared at once, no division.
        {Lettura, 0, 0, "", -1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.eseguiti);
        if (c.evento == Plot)
            Drawkel1_PlotStatus(c.totale, c.eseguiti);
        else
            Drawkel1_ReadStatus(piano, c.totale, c.eseguiti);
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.testo));
        EXPECT_EQ(sbStatusBar().Testo(3), c.percento < 0 ? QString() : Barra(c.percento));
    }
    EXPECT_FALSE(Barra(50).isEmpty());
}

// A view whose regeneration reports its progress, as the control's does.
class VistaCheRigenera : public prova::VistaRegistrata {
public:
    QStringList testi;
    void Regen() override
    {
        Drawkel1_RegenStatus(10, 0);
        testi << sbStatusBar().Testo(1);
        Drawkel1_RegenStatus(10, 10);
    }
};

TEST(StatoPiano, LaRigenerazioneSiVedeSoloConRigeneraDisegno)
{
    BancoComandiPiano b;
    VistaCheRigenera vista;
    b.comandi.Piano().Vista = &vista;
    mnuDisegnoRigenera_Click(b.comandi);
    ApplicaViste(b.comandi.Piano());
    EXPECT_EQ(vista.testi, QStringList({QStringLiteral("Rigenerazione disegno in corso..."), QString()}));
    EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
}

TEST(StatoPiano, IGuastiDellaStampanteMostranoIlTestoDelControllo)
{
    prova::AmbienteNuovo();
    const struct {
        int16_t codice;
        const char* testo;
    } casi[] = {{888, "The selected device has not raster capabilities"}, {889, "No printer present"}};
    for (const bool barra : {true, false})
        for (const auto& c : casi) {
            SCOPED_TRACE(c.codice);
            Comandi().Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(barra);
            CatturaMessaggi cattura;
            ErrorePiano(c.codice, QLatin1String(c.testo), Stato());
            ASSERT_EQ(cattura.messaggi.size(), 1u);
            EXPECT_EQ(cattura.messaggi[0].testo, QLatin1String(c.testo));
            EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
            EXPECT_FALSE(Stato().LetturaDXFNonValida);
        }
}

} // namespace
} // namespace caldavia
