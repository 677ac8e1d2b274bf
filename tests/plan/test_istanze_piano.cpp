// The plan's commands on instances of their own: the engine made with a
// document, state, settings, registry, status bar and windows' services that
// are not the program's enables, checks, writes and asks on those, and the
// program's stay as they were.
#include "comandi_piano_prova.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/ComandiPiano.h"
#include "plan/DrawkelClass.h"
#include "plan/StatoPiano.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

const QString kProgramma = QStringLiteral("programma");

// The engine on a document that is not the program's, saved in a folder of
// its own, with its own state, settings, registry, status bar and windows'
// services, registered as the Disegno menu's engine on its own registry.
// The program's status bar and file dialog are watched.
struct MotoreProprio {
    QTemporaryDir cartella;
    DocumentoProgetto documento;
    StatoApplicazione stato;
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    RegistroComandi comandi;
    BarraStato barra;
    ServiziFinestre finestre;
    prova::VistaRegistrata vista;
    ComandiPiano motore{documento, stato, impostazioni, comandi, barra, finestre};
    MenuPiano menu{comandi};

    std::vector<RichiestaDialogoFile> richieste;
    int dialoghiDelProgramma = 0;
    GuardiaValore<ServiziFinestre> finestreDelProgramma{Finestre()};

    MotoreProprio()
    {
        prova::AmbienteNuovo();
        Progetto& p = documento.Aperto();
        p.PercorsoProgetto = cartella.filePath(QStringLiteral("casa.fvn"));
        p.ProgettoMaiSalvato = false;
        // The remembered folders are gone: the dialogs fall back on the
        // folder of the project they are handed.
        const QString sparita = cartella.filePath(QStringLiteral("sparita"));
        impostazioni.OpenDXFDir = impostazioni.SaveDXFDir = sparita;
        impostazioni.OpenImageDir = impostazioni.SaveImageDir = sparita;
        finestre.DialogoFile = [this](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
            richieste.push_back(r);
            return std::nullopt;
        };
        Finestre().DialogoFile = [this](const RichiestaDialogoFile&) -> std::optional<SceltaDialogoFile> {
            ++dialoghiDelProgramma;
            return std::nullopt;
        };
        for (int n = 1; n <= BarraStato::NumeroPannelli; ++n)
            sbStatusBar().ImpostaTesto(n, kProgramma);
        motore.Piano().Vista = &vista;
        menu.Collega(motore);
    }
    ~MotoreProprio() { prova::AmbienteNuovo(); }

    Drawkel& D() { return motore.Piano().Drawkel1; }
    void Linea(float x0, float y0, float x1, float y1)
    {
        DrawkelClass::Instance().AddLine(D(), x0, y0, 0, x1, y1, 0, 256, QString(), QStringLiteral("0"));
    }
    void ProgrammaIntatto() const
    {
        for (int n = 1; n <= BarraStato::NumeroPannelli; ++n)
            EXPECT_EQ(sbStatusBar().Testo(n), kProgramma) << "panel " << n;
        EXPECT_EQ(dialoghiDelProgramma, 0);
    }
};

// Entries of the program's registry set the other way round from what the
// engine's registry should show: a command that reached the program's
// registry would leave them as the engine's are.
void VociDelProgramma(const std::vector<std::pair<const char*, bool>>& attese)
{
    for (const auto& [voce, abilitata] : attese)
        AbilitaVoce(Comandi(), QLatin1String(voce), !abilitata);
}
void ControllaVoci(RegistroComandi& comandi, const std::vector<std::pair<const char*, bool>>& attese)
{
    for (const auto& [voce, abilitata] : attese) {
        EXPECT_EQ(comandi.Voce(QLatin1String(voce)).Abilitata(), abilitata) << voce;
        EXPECT_EQ(Comandi().Voce(QLatin1String(voce)).Abilitata(), !abilitata) << voce << " (program's)";
    }
}

// Modifica > Elimina, Disegno and Planimetria opening on the engine's
// registry: after a deletion, and once the drawing is gone.
TEST(IstanzePiano, MenuOpeningsEnableTheEnginesRegistry)
{
    MotoreProprio m;
    m.Linea(0, 0, 4, 0);
    m.Linea(4, 0, 4, 3);
    m.D().SetFileStatus(2);
    CatturaMessaggi cattura({RispostaMessaggio::Si, RispostaMessaggio::Si});

    // The last entity deleted: one is left.
    ASSERT_TRUE(m.comandi.Esegui(QStringLiteral("mnuEditEliminaOOPS")));
    ASSERT_EQ(m.D().Entities.Count(), 1);
    const std::vector<std::pair<const char*, bool>> conDisegno = {
        {"mnuEditEliminaEntita", true}, {"mnuEditEliminaOOPS", true}, {"mnuEditEliminaDrawing", true},
        {"mnuDisegnoPlot", true},       {"mnuExportDXF", true},       {"mnuDisExportDXF", true}};
    VociDelProgramma(conDisegno);
    for (const char* apertura : {"mnuEditElimina", "mnuDisegno", "mnuPlanimetria", "mnuDisPlanimetria"})
        ASSERT_TRUE(m.comandi.Esegui(QLatin1String(apertura))) << apertura;
    ControllaVoci(m.comandi, conDisegno);

    // The drawing cleared, and counted as never read nor changed: nothing
    // to delete, plot or export.
    ASSERT_TRUE(m.comandi.Esegui(QStringLiteral("mnuEditEliminaDrawing")));
    ASSERT_EQ(m.D().Entities.Count(), 0);
    m.D().SetFileStatus(0);
    const std::vector<std::pair<const char*, bool>> senzaDisegno = {
        {"mnuEditEliminaEntita", false}, {"mnuEditEliminaOOPS", false}, {"mnuEditEliminaDrawing", false},
        {"mnuDisegnoPlot", false},       {"mnuExportDXF", false},       {"mnuDisExportDXF", false}};
    VociDelProgramma(senzaDisegno);
    for (const char* apertura : {"mnuEditElimina", "mnuDisegno", "mnuPlanimetria", "mnuDisPlanimetria"})
        ASSERT_TRUE(m.comandi.Esegui(QLatin1String(apertura))) << apertura;
    ControllaVoci(m.comandi, senzaDisegno);
    m.ProgrammaIntatto();
}

// "Tipo snap" checks its item in the engine's registry, keeps the mode in
// the engine's state and shows it on the engine's status bar.
TEST(IstanzePiano, SnapGoesToTheEnginesStateRegistryAndStatusBar)
{
    MotoreProprio m;
    const int modalitaDelProgramma = Stato().ModalitaSnap;
    ASSERT_TRUE(m.comandi.Esegui(QStringLiteral("mnuDisegnoSnapFine")));
    EXPECT_EQ(m.stato.ModalitaSnap, 5);
    EXPECT_TRUE(m.comandi.Voce(QStringLiteral("mnuDisegnoSnapFine")).Spuntata());
    EXPECT_FALSE(m.comandi.Voce(QStringLiteral("mnuDisegnoSnapNessuno")).Spuntata());
    EXPECT_EQ(m.barra.Testo(3), TestoSnap(5));
    EXPECT_EQ(Stato().ModalitaSnap, modalitaDelProgramma);
    m.ProgrammaIntatto();
}

// The four file dialogs of Importa and Esporta go to the engine's windows'
// services and open in the folder of the engine's project.
TEST(IstanzePiano, FileDialogsAreTheEnginesAndOpenInItsProjectsFolder)
{
    const struct {
        const char* voce;
        const char* titolo;
    } casi[] = {{"mnuImportaDXF", "Importa File DXF"},
                {"mnuDisImportaImmagine", "Seleziona immagine"},
                {"mnuEsportaDXF", "Esporta File DXF"},
                {"mnuDisEsportaImmagine", "Esporta File Immagine"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voce);
        MotoreProprio m;
        m.Linea(0, 0, 4, 0);
        m.D().SetFileStatus(1);
        ASSERT_TRUE(m.comandi.Esegui(QLatin1String(c.voce)));
        ASSERT_EQ(m.richieste.size(), 1u);
        EXPECT_EQ(m.richieste[0].titolo, QLatin1String(c.titolo));
        EXPECT_EQ(m.richieste[0].cartellaIniziale, m.cartella.path());
        // Cancelled: the plan as it was.
        EXPECT_EQ(m.D().Entities.Count(), 1);
        m.ProgrammaIntatto();
    }
}

// The progress and the invalid file of the plan's control on the status bar
// given, whole: text, bar and the pointer's panel.
TEST(IstanzePiano, ProgressAndErrorsOnTheStatusBarGiven)
{
    prova::AmbienteNuovo();
    for (int n = 1; n <= BarraStato::NumeroPannelli; ++n)
        sbStatusBar().ImpostaTesto(n, kProgramma);
    BarraStato barra;
    AvanzamentoPiano(barra, QStringLiteral("Plottaggio in corso..."), 200, 0);
    AvanzamentoPiano(barra, QStringLiteral("Plottaggio in corso..."), 200, 100);
    EXPECT_EQ(barra.Testo(1), QStringLiteral("Plottaggio in corso..."));
    EXPECT_EQ(barra.Testo(3), QString(CaratteriAvanzamento(50, barra.LarghezzaTwips(3)), u'|'));

    StatoApplicazione stato;
    RegistroComandi comandi;
    comandi.Voce(QStringLiteral("mnuViewStatusBar")).ImpostaSpuntata(true);
    CatturaMessaggi cattura;
    ErrorePiano(999, QStringLiteral("Not a valid DXF file"), stato, comandi, barra);
    EXPECT_TRUE(stato.LetturaDXFNonValida);
    EXPECT_EQ(barra.Testo(1), QString());
    ASSERT_EQ(cattura.messaggi.size(), 1u);

    for (int n = 1; n <= BarraStato::NumeroPannelli; ++n)
        EXPECT_EQ(sbStatusBar().Testo(n), kProgramma) << "panel " << n;
    prova::AmbienteNuovo();
}

// Two engines, each with its Disegno menu on its own registry: a command
// arms the engine of the registry it runs in, never the other one.
TEST(IstanzePiano, EachRegistryRunsItsOwnEngine)
{
    MotoreProprio primo;
    MotoreProprio secondo;
    ASSERT_TRUE(primo.comandi.Esegui(QStringLiteral("mnuDisegnoInformazioniDistanza")));
    EXPECT_TRUE(primo.motore.S.ComandoInfoDistanza);
    EXPECT_FALSE(secondo.motore.S.ComandoInfoDistanza);
    ASSERT_TRUE(secondo.comandi.Esegui(QStringLiteral("mnuViewZoomWindow")));
    EXPECT_TRUE(secondo.motore.S.ComandoZoomFinestra);
    EXPECT_FALSE(primo.motore.S.ComandoZoomFinestra);
    EXPECT_EQ(primo.menu.Motore(), &primo.motore);
    EXPECT_EQ(secondo.menu.Motore(), &secondo.motore);
}

// One menu connected to one engine and then to another: the commands follow
// the engine connected; the first one going leaves the second connected;
// without an engine the entries are there and do nothing, "&Piani..." and
// "&Plot..." follow the windows of the engine connected only, and a name
// without a handler is reported as the registry reports it.
TEST(IstanzePiano, AMenuRunsOnTheEngineConnectedLast)
{
    MotoreProprio primo;
    MotoreProprio secondo;
    RegistroComandi registro;
    MenuPiano menu(registro);
    menu.Registra();
    ASSERT_TRUE(registro.Esegui(QStringLiteral("mnuDisegnoInformazioniDistanza")));
    EXPECT_FALSE(primo.motore.S.ComandoInfoDistanza);
    EXPECT_FALSE(secondo.motore.S.ComandoInfoDistanza);

    menu.Collega(primo.motore);
    ASSERT_TRUE(registro.Esegui(QStringLiteral("mnuDisegnoInformazioniDistanza")));
    EXPECT_TRUE(primo.motore.S.ComandoInfoDistanza);
    menu.Collega(secondo.motore);
    ASSERT_TRUE(registro.Esegui(QStringLiteral("mnuViewPan")));
    EXPECT_TRUE(secondo.motore.S.ComandoPan);
    EXPECT_FALSE(primo.motore.S.ComandoPan);
    menu.Scollega(&primo.motore);
    EXPECT_EQ(menu.Motore(), &secondo.motore);

    // The windows of the engine connected bring their entries; a notice of
    // an engine the menu left changes nothing.
    int plot = 0;
    secondo.motore.PorteMenu.Plot = [&plot] { ++plot; };
    primo.motore.PorteMenu.Plot = [] {};
    ASSERT_TRUE(secondo.motore.PorteMenuCambiate);
    secondo.motore.PorteMenuCambiate();
    EXPECT_TRUE(ComandoDisponibile(registro, QStringLiteral("mnuDisegnoPlot")));
    ASSERT_TRUE(registro.Esegui(QStringLiteral("mnuDisegnoPlot")));
    EXPECT_EQ(plot, 1);
    primo.motore.PorteMenu.Plot = nullptr;
    menu.Collega(primo.motore);
    EXPECT_FALSE(ComandoDisponibile(registro, QStringLiteral("mnuDisegnoPlot")));
    secondo.motore.PorteMenuCambiate();
    EXPECT_FALSE(ComandoDisponibile(registro, QStringLiteral("mnuDisegnoPlot")));
    EXPECT_FALSE(registro.Esegui(QStringLiteral("mnuDisegnoPlot")));
    EXPECT_TRUE(registro.NomiSconosciuti().contains(QStringLiteral("mnuDisegnoPlot")));
    EXPECT_EQ(plot, 1);

    menu.Scollega(&primo.motore);
    EXPECT_EQ(menu.Motore(), nullptr);
    primo.motore.S.AnnullaComandi();
    ASSERT_TRUE(registro.Esegui(QStringLiteral("mnuDisegnoInformazioniDistanza")));
    EXPECT_FALSE(primo.motore.S.ComandoInfoDistanza);
}

// The entries a menu registered, and the notice it left on its engine,
// outlive it doing nothing.
TEST(IstanzePiano, EntriesOutliveTheirMenu)
{
    MotoreProprio m;
    RegistroComandi registro;
    {
        MenuPiano menu(registro);
        menu.Collega(m.motore);
    }
    m.motore.S.AnnullaComandi();
    ASSERT_TRUE(registro.Esegui(QStringLiteral("mnuDisegnoInformazioniDistanza")));
    EXPECT_FALSE(m.motore.S.ComandoInfoDistanza);
    ASSERT_TRUE(m.motore.PorteMenuCambiate);
    m.motore.PorteMenuCambiate();
    EXPECT_TRUE(ComandoDisponibile(registro, QStringLiteral("mnuViewZoomIn")));
}

} // namespace CALDAVIA_ID_SORGENTE
