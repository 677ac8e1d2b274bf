/*
 * Runs the plan's menu entries and buttons by name through the command registry and checks what
 * they do to the engine, the view and the other entries. The fixture connects the bench's engine
 * to the menu, and the bench's view records every call as text, so comparing a whole list checks
 * the calls, their order and their number at once. Answers to questions are queued in
 * risposteInboxs before an entry runs, and the prompts are collected in etichette. Checks and
 * enabled states are held by the registry that Comandi() returns, not by the bench, so a test that
 * switches an entry depends on the state it finds there.
 */
#include "plan/comandi_piano_prova.h"

#include "app/ComandiPrincipali.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/ComandiVista.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

using prova::BancoComandiPiano;

class MenuPianoProva : public ::testing::Test {
protected:
    MenuPianoProva() { b.menu.Collega(b.comandi); }
    // Two tests disconnect the engine themselves, so Scollega runs again here on the same engine
    // and has to accept one that is already disconnected.
    ~MenuPianoProva() override { b.menu.Scollega(&b.comandi); }
    bool Spunta(const char* voce) { return Comandi().Voce(QLatin1String(voce)).Spuntata(); }
    // The viewports are numbered from 1. The pointer is dereferenced unchecked, so the bench's
    // drawing must have its first viewport.
    DrawkelViewport& Vista1() { return *b.D().ViewPorts.Item(1); }

    BancoComandiPiano b;
};

TEST_F(MenuPianoProva, UnNomeAltruiOSenzaMotoreNonEUnComandoDellaPianta)
{
    EXPECT_EQ(Comandi().OrigineGestore(QStringLiteral("mnuViewZoomIn")), QStringLiteral("piano"));
    // The two file entries need only have another origin than the plan's; which one it is does not
    // matter here.
    EXPECT_NE(Comandi().OrigineGestore(QStringLiteral("mnuFileOpen")), QStringLiteral("piano"));
    EXPECT_NE(Comandi().OrigineGestore(QStringLiteral("mnuFileDXF")), QStringLiteral("piano"));
    // Without an engine the plan's handlers reach no view.
    b.menu.Scollega(&b.comandi);
    // The handler stays registered after the disconnection, so Esegui still answers true; only the
    // view goes without a call.
    EXPECT_TRUE(Comandi().Esegui(QStringLiteral("mnuViewZoomIn")));
    EXPECT_TRUE(b.vista.chiamate.isEmpty());
}

TEST_F(MenuPianoProva, LeVociEIPulsantiArmanoIlComandoDelloStessoNome)
{
    const struct {
        const char* nome;
        // A pointer to member lets each row name the flag it expects, which is then read from the
        // engine's state with the .* operator.
        bool StatoComandiPiano::*flag;
    } casi[] = {{"mnuDisegnoInformazioniDistanza", &StatoComandiPiano::ComandoInfoDistanza},
                {"mnuDisegnoInformazioniArea", &StatoComandiPiano::ComandoInfoArea},
                {"mnuEditDisegnoDefinisciLimiti", &StatoComandiPiano::ComandoLimiti},
                {"mnuEditDisegnoOrigine", &StatoComandiPiano::ComandoOrigine},
                {"mnuEditDisegnoScalaPunti", &StatoComandiPiano::ComandoScalaDuePunti},
                {"mnuEditDisegnoDefinisciNordSud", &StatoComandiPiano::ComandoNordSud},
                {"mnuViewZoomWindow", &StatoComandiPiano::ComandoZoomFinestra},
                {"Zwindow", &StatoComandiPiano::ComandoZoomFinestra},
                {"mnuViewPan", &StatoComandiPiano::ComandoPan},
                {"Pan", &StatoComandiPiano::ComandoPan},
                {"mnuEditEliminaEntita", &StatoComandiPiano::ComandoEliminaEntita}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Several rows share a flag, such as "mnuViewPan" and "Pan". Without this reset the
        // button's row would pass on the flag its menu entry has just set.
        b.comandi.S.AnnullaComandi();
        ASSERT_TRUE(Comandi().Esegui(QLatin1String(c.nome)));
        EXPECT_TRUE(b.comandi.S.*c.flag);
    }
}

TEST_F(MenuPianoProva, OgniVoceDiTipoSnapSpuntaSoloSeStessaEScriveIlPannello3)
{
    const char* const voci[] = {"mnuDisegnoSnapNessuno", "mnuDisegnoSnapMedio", "mnuDisegnoSnapInter",
                                "mnuDisegnoSnapCentro",  "mnuDisegnoSnapPerp",  "mnuDisegnoSnapFine"};
    const char* const testi[] = {"", "Snap: punto medio", "Snap: interserzione", "Snap: centro",
                                 "Snap: perpendicolare", "Snap: punto finale"};
    // k is at once the index of the entry, the value of ModalitaSnap and the index of the panel's
    // text. The jumbled order makes the check move both up and down the menu, and 0 after 5 shows
    // that an earlier text is removed from the panel.
    for (int k : {3, 1, 5, 0, 4, 2}) {
        SCOPED_TRACE(voci[k]);
        ASSERT_TRUE(Comandi().Esegui(QLatin1String(voci[k])));
        EXPECT_EQ(Stato().ModalitaSnap, k);
        EXPECT_EQ(b.Pannello(3), QLatin1String(testi[k]));
        // All six checks are read after each choice, so one left behind on the previous entry is
        // found.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(Spunta(voci[j]), j == k) << voci[j];
    }
}

TEST_F(MenuPianoProva, LaGrigliaChiedeLaSpaziaturaEPrendeIlNumeroConLaVirgola)
{
    // The present spacing is offered in the prompt: 1.25 through the format "##0.00" becomes
    // "1,25".
    Vista1().SetGridSpacingX(1.25f);
    b.comandi.Piano().FmtCoords = QStringLiteral("##0.00");
    // Typed with a decimal comma, "2,5" must give 2.5 on both axes; reading that stopped at the
    // comma would give 2.
    b.risposteInboxs = {QStringLiteral("2,5")};
    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuShowGrid")));
    EXPECT_EQ(b.etichette, QStringList{QStringLiteral("Spaziatura della griglia [m]: [1,25]")});
    EXPECT_TRUE(Spunta("mnuShowGrid"));
    EXPECT_EQ(Vista1().GridOnOff(), 1);
    EXPECT_FLOAT_EQ(Vista1().GridSpacingX(), 2.5f);
    EXPECT_FLOAT_EQ(Vista1().GridSpacingY(), 2.5f);
    EXPECT_EQ(b.vista.chiamate, (QStringList{QStringLiteral("ShowGrid 1"), QStringLiteral("Regen")}));

    // Off again: no question, the grid hidden.
    b.etichette.clear();
    // Forgets the calls of the first run, so the list below holds only those of switching off.
    b.vista.chiamate.clear();
    Comandi().Esegui(QStringLiteral("mnuShowGrid"));
    EXPECT_TRUE(b.etichette.isEmpty());
    EXPECT_FALSE(Spunta("mnuShowGrid"));
    EXPECT_EQ(b.vista.chiamate, (QStringList{QStringLiteral("ShowGrid 0"), QStringLiteral("Regen")}));
}

TEST_F(MenuPianoProva, AnnullaLasciaLaGrigliaSpentaEIlPianoComEra)
{
    // No answer is queued, which counts as "Annulla" at the question. The prompt is still recorded
    // once, but the check, the spacing and the view stay as they were, without even a Regen.
    Vista1().SetGridSpacingX(1.0f);
    Comandi().Esegui(QStringLiteral("mnuShowGrid"));
    EXPECT_EQ(b.etichette.size(), 1);
    EXPECT_FALSE(Spunta("mnuShowGrid"));
    EXPECT_FLOAT_EQ(Vista1().GridSpacingX(), 1.0f);
    EXPECT_TRUE(b.vista.chiamate.isEmpty());
}

TEST_F(MenuPianoProva, UnaVistaNonAttivaMostraLaGrigliaSenzaDomanda)
{
    // Under another name the viewport no longer counts as the active one, so its spacing is not
    // asked for and the grid is simply shown.
    Vista1().SetViewPortName(QStringLiteral("ALTRA"));
    Comandi().Esegui(QStringLiteral("mnuShowGrid"));
    EXPECT_TRUE(b.etichette.isEmpty());
    EXPECT_TRUE(Spunta("mnuShowGrid"));
    EXPECT_EQ(b.vista.chiamate, (QStringList{QStringLiteral("ShowGrid 1"), QStringLiteral("Regen")}));
}

TEST_F(MenuPianoProva, AssiOrigineELimitiSeguonoLaSpunta)
{
    const struct {
        const char* voce;
        const char* chiamata;
    } casi[] = {{"mnuShowAxes", "ShowAxes"}, {"mnuShowBasePoint", "ShowBasePoint"}, {"mnuShowLimits", "ShowLimits"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voce);
        // Each entry is run twice, on and then off, so it must start unchecked. For the axes the
        // lists are "ShowAxes 1", "Regen" and then "ShowAxes 0", "Regen".
        for (int atteso : {1, 0}) {
            b.vista.chiamate.clear();
            Comandi().Esegui(QLatin1String(c.voce));
            EXPECT_EQ(Spunta(c.voce), atteso == 1);
            EXPECT_EQ(b.vista.chiamate,
                      (QStringList{QStringLiteral("%1 %2").arg(QLatin1String(c.chiamata)).arg(atteso),
                                   QStringLiteral("Regen")}));
        }
    }
}

// A plan put on show takes the four switches from their checks (a project
// read sets the checks from its file, a new one clears them).
TEST_F(MenuPianoProva, UnaPiantaMostrataPrendeGliInterruttoriDalleSpunte)
{
    for (const bool acceso : {true, false}) {
        for (const char* voce : {"mnuShowGrid", "mnuShowAxes", "mnuShowBasePoint", "mnuShowLimits"})
            Comandi().Voce(QLatin1String(voce)).ImpostaSpuntata(acceso);
        // Cleared after the checks are set, so the list holds only what ApplicaInterruttori sends:
        // the four switches in a fixed order, and no Regen.
        b.vista.chiamate.clear();
        ApplicaInterruttori(b.vista, Comandi());
        const int a = acceso ? 1 : 0;
        EXPECT_EQ(b.vista.chiamate, (QStringList{QStringLiteral("ShowGrid %1").arg(a), QStringLiteral("ShowAxes %1").arg(a),
                                                 QStringLiteral("ShowBasePoint %1").arg(a),
                                                 QStringLiteral("ShowLimits %1").arg(a)}));
    }
}

TEST_F(MenuPianoProva, IPulsantiDiZoomFannoQuantoLeLoroVoci)
{
    const struct {
        const char* pulsante;
        const char* voce;
        const char* chiamata;
    } casi[] = {{"Zprevious", "mnuViewZoomPrevious", "ZoomPrevious"},
                {"Zlimits", "mnuViewZoomLimits", "ZoomLimits"},
                {"Zextents", "mnuViewZoomExtents", "ZoomExtents"},
                {"Zin", "mnuViewZoomIn", "ZoomIn"},
                {"Zout", "mnuViewZoomOut", "ZoomOut"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        b.vista.chiamate.clear();
        // The entry runs first and the button after it, with no clearing between them, so the
        // expected list is the same call twice.
        ASSERT_TRUE(Comandi().Esegui(QLatin1String(c.voce)));
        ASSERT_TRUE(Comandi().Esegui(QLatin1String(c.pulsante)));
        EXPECT_EQ(b.vista.chiamate, QStringList(2, QLatin1String(c.chiamata)));
    }
    // Pan and the zoom window arm the engine's commands of those entries.
    EXPECT_EQ(Comandi().Pulsante(QStringLiteral("Pan")).Comando(), QStringLiteral("mnuViewPan"));
    EXPECT_EQ(Comandi().Pulsante(QStringLiteral("Zwindow")).Comando(), QStringLiteral("mnuViewZoomWindow"));
}

// The view that tells whether its engine's regeneration was asked for explicitly.
class VistaRigenerazione : public prova::VistaRegistrata {
public:
    // Keeps a reference to the engine, which must therefore outlive this view.
    explicit VistaRigenerazione(const ComandiPiano& motore) : motore_(motore) {}
    // The flag is read during the call, since it holds only while the regeneration runs; it is
    // written as 1 or 0.
    void Regen() override { chiamate << QStringLiteral("Regen %1").arg(motore_.S.RigenerazioneEsplicita); }

private:
    const ComandiPiano& motore_;
};

TEST_F(MenuPianoProva, SoloRigeneraDisegnoRigeneraEsplicitamente)
{
    VistaRigenerazione vista(b.comandi);
    // Puts the local view in the engine's plan in place of the bench's, so the calls reach the
    // override above.
    b.comandi.Piano().Vista = &vista;
    Comandi().Esegui(QStringLiteral("mnuDisegnoRigenera"));
    Comandi().Esegui(QStringLiteral("mnuShowAxes"));
    Comandi().Esegui(QStringLiteral("mnuDisegnoRidisegna"));
    EXPECT_EQ(vista.chiamate, (QStringList{QStringLiteral("Regen 1"), QStringLiteral("ShowAxes 1"),
                                           QStringLiteral("Regen 0"), QStringLiteral("Refresh")}));
    // The flag must be down again after the explicit regeneration, or the next ordinary one would
    // pass for explicit.
    EXPECT_FALSE(b.comandi.S.RigenerazioneEsplicita);
    // The local view dies at the end of the test, before the fixture's destructor disconnects the
    // engine, so the plan must not keep pointing to it.
    b.comandi.Piano().Vista = &b.vista;
}

TEST_F(MenuPianoProva, PlotSeguiIlNumeroDelleEntitaAllApertura)
{
    // Running the top entry stands for opening the menu, and it is then that Plot is enabled or
    // disabled. After the entity is added the menu is opened again before the state is read.
    Comandi().Esegui(QStringLiteral("mnuDisegno"));
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuDisegnoPlot")).Abilitata());
    b.D().AddEntity(QStringLiteral("0"));
    Comandi().Esegui(QStringLiteral("mnuDisegno"));
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuDisegnoPlot")).Abilitata());
}

TEST_F(MenuPianoProva, PianiEPlotSonoDisponibiliSoloConLaLoroFinestra)
{
    b.menu.Registra();
    for (const char* voce : {"mnuShowGrid", "mnuViewZoomIn", "mnuDisegnoSnapFine", "mnuEditEliminaEntita",
                             "mnuEditDisegnoDefinisciLocale", "mnuDisegnoInputManuale"})
        EXPECT_TRUE(ComandoDisponibile(Comandi(), QLatin1String(voce))) << voce;
    // Neither port has been given a function yet, so these two entries have no window to open.
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("mnuDisegnoPiani")));
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("mnuDisegnoPlot")));

    int piani = 0, plot = 0;
    // Answers false the first time and true the second, as "Annulla" and then "Ok".
    b.comandi.PorteMenu.LayerSelection = [&] { return ++piani == 2; };
    b.comandi.PorteMenu.Plot = [&] { ++plot; };
    // Registered again once the ports are filled, so that the two entries are taken up as
    // available.
    b.menu.Registra();
    EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("mnuDisegnoPiani")));
    EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("mnuDisegnoPlot")));
    Comandi().Esegui(QStringLiteral("mnuDisegnoPiani")); // Annulla
    Comandi().Esegui(QStringLiteral("mnuDisegnoPiani")); // Ok
    Comandi().Esegui(QStringLiteral("mnuDisegnoPlot"));
    // Three commands were run and a single Regen was recorded: a cancelled layer dialog leaves the
    // view alone, and so does the plot.
    EXPECT_EQ(b.vista.chiamate, QStringList{QStringLiteral("Regen")});
    EXPECT_EQ(plot, 1);
    // Without an engine there is no window for them.
    b.menu.Scollega(&b.comandi);
    b.menu.Registra();
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("mnuDisegnoPiani")));
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("mnuDisegnoPlot")));
    // The grid entry needs no port, so it stays available without an engine.
    EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("mnuShowGrid")));
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
