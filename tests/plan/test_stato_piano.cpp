#include "plan/comandi_piano_prova.h"

#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiVista.h"
#include "plan/StatoPiano.h"
#include "plan/VistePiano.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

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
            Drawkel1_PlotStatus(sbStatusBar(), c.totale, c.eseguiti);
        else
            Drawkel1_ReadStatus(sbStatusBar(), piano, c.totale, c.eseguiti);
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.testo));
        EXPECT_EQ(sbStatusBar().Testo(3), c.percento < 0 ? QString() : Barra(c.percento));
    }
    EXPECT_FALSE(Barra(50).isEmpty());
}

// A view whose regeneration reports its progress, as the control's does.
class VistaCheRigenera : public prova::VistaRegistrata {
public:
    explicit VistaCheRigenera(ComandiPiano& motore) : motore_(motore) {}
    QStringList testi;
    void Regen() override
    {
        Drawkel1_RegenStatus(motore_, 10, 0);
        testi << sbStatusBar().Testo(1);
        Drawkel1_RegenStatus(motore_, 10, 10);
    }

private:
    ComandiPiano& motore_;
};

TEST(StatoPiano, LaRigenerazioneSiVedeSoloConRigeneraDisegno)
{
    BancoComandiPiano b;
    VistaCheRigenera vista(b.comandi);
    b.comandi.Piano().Vista = &vista;
    mnuDisegnoRigenera_Click(b.comandi);
    EXPECT_FALSE(b.comandi.S.RigenerazioneEsplicita);
    ApplicaViste(b.comandi.Piano(), b.comandi.ComandiUsati());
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
            ErrorePiano(c.codice, QLatin1String(c.testo), Stato(), Comandi(), sbStatusBar());
            ASSERT_EQ(cattura.messaggi.size(), 1u);
            EXPECT_EQ(cattura.messaggi[0].testo, QLatin1String(c.testo));
            EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
            EXPECT_FALSE(Stato().LetturaDXFNonValida);
        }
}

// A file that is not a DXF drawing is told only while the status bar shows
// (the check of the registry given), and noted in the state given.
TEST(StatoPiano, IlFileNonValidoSegueLaBarraDelRegistroEDelloStatoDati)
{
    prova::AmbienteNuovo();
    Comandi().Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(false);
    for (const bool barra : {true, false}) {
        SCOPED_TRACE(barra);
        RegistroComandi comandi;
        comandi.Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(barra);
        StatoApplicazione stato;
        CatturaMessaggi cattura;
        ErrorePiano(999, QStringLiteral("Not a valid DXF file"), stato, comandi, sbStatusBar());
        EXPECT_EQ(stato.LetturaDXFNonValida, barra);
        ASSERT_EQ(cattura.messaggi.size(), barra ? 1u : 0u);
        if (barra) {
            EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("File DXF non valido."));
        }
        // While a preview is built nothing is told.
        stato.LetturaDXFNonValida = false;
        stato.AnteprimaInCostruzione = true;
        ErrorePiano(999, QStringLiteral("Not a valid DXF file"), stato, comandi, sbStatusBar());
        EXPECT_FALSE(stato.LetturaDXFNonValida);
    }
    EXPECT_FALSE(Stato().LetturaDXFNonValida);
    prova::AmbienteNuovo();
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
