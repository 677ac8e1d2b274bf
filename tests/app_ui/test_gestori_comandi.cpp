// The command registry after the program's start-up: every command of the
// menus and the toolbar has its one handler, every handler is one of theirs,
// and a command reaches its handler straight from the window.
#include "ambiente_prova.h"
#include "app/Servizi.h"
#include "app/ui/AvvioEditor.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/DialoghiProgetto.h"
#include "app/ui/FinestreArchivi.h"
#include "app/ui/FinestreRisultati.h"
#include "app/ui/MenuPrincipale.h"
#include "app/ui/frmMain.h"
#include "app/ComandiMenu.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/PorteEditor.h"
#include "platform/GuardiaValore.h"

#include <QAction>
#include <QSettings>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// The names a menu entry (a menu's opening included), a toolbar button or a
// drop-down entry gives to the registry.
QStringList NomiDeiComandi()
{
    QStringList nomi;
    for (const VoceMenu& v : Comandi().Voci())
        if (!v.Separatore())
            nomi << v.Nome();
    for (const PulsanteToolbar& p : Comandi().Pulsanti()) {
        if (p.Stile() == StilePulsante::Separatore)
            continue;
        nomi << p.Chiave();
        for (const VocePulsante& v : p.Voci())
            if (!v.chiave.isEmpty())
                nomi << v.chiave;
    }
    return nomi;
}

// The program as main.cpp starts it: the services, the project commands,
// the document windows of the build, then the main window.
struct AvvioDelProgramma : ::testing::Test {
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    GuardiaValore<ServiziAvvio> avvio_{Servizi()};
    GuardiaValore<ServiziComandiMenu> menu_{ServiziMenu()};
    GuardiaValore<DialoghiEditor> dialoghi_{Dialoghi()};
    void SetUp() override
    {
        RegistraServiziCalcolo(Servizi());
        QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
        Comandi().Ripristina();
        AzzeraStato(Stato());
        ProgettoCorrente().ProgettoModificato = false;
        RegistraServizi();
        RegistraServiziProgetto();
        RegistraEditorProgetto();
        RegistraFinestreRisultati();
        RegistraFinestreArchivi();
        finestra = std::make_unique<frmMain>();
    }
    void TearDown() override
    {
        finestra.reset();
        for (const QString& tag : {Tag::Progetto, Tag::Dispersioni, Tag::Grafici, Tag::DatiClimatici, Tag::Materiali,
                                   Tag::Edilizie, Tag::PontiTermici, Tag::Generatori})
            RimuoviRegistrazioneFinestra(tag);
    }
    std::unique_ptr<frmMain> finestra;
};

TEST_F(AvvioDelProgramma, OgniComandoDeiMenuEDellaToolbarHaIlSuoGestore)
{
    QStringList senza;
    for (const VoceMenu& v : Comandi().Voci())
        if (!v.HaFigli() && !v.Separatore() && !Comandi().HaGestore(v.Nome()))
            senza << v.Nome();
    for (const PulsanteToolbar& p : Comandi().Pulsanti()) {
        if (p.Stile() != StilePulsante::Separatore && !p.Disponibile())
            senza << p.Chiave();
        for (const VocePulsante& v : p.Voci())
            if (!v.chiave.isEmpty() && !Comandi().HaGestore(v.chiave))
                senza << v.chiave;
    }
    // "&Piani..." and "&Plot..." register with their windows, which the
    // project window's plan brings.
    EXPECT_EQ(senza, (QStringList{"mnuDisegnoPiani", "mnuDisegnoPlot"}));

    // Every handler is a command of the menus or the toolbar, or a hidden one.
    const QStringList comandi = NomiDeiComandi() + ComandiNascosti();
    QStringList estranei;
    for (const QString& nome : Comandi().NomiRegistrati())
        if (!comandi.contains(nome))
            estranei << nome + QLatin1Char('(') + Comandi().OrigineGestore(nome) + QLatin1Char(')');
    EXPECT_TRUE(estranei.isEmpty()) << estranei.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(Comandi().NomiSconosciuti().isEmpty()) << Comandi().NomiSconosciuti().join(' ').toStdString();
}

TEST_F(AvvioDelProgramma, UnSecondoGestoreSiRifiutaERegistrareDaCapoSostituisce)
{
    const QString origine = Comandi().OrigineGestore(QStringLiteral("mnuFileOpen"));
    EXPECT_EQ(origine, QStringLiteral("progetto"));
    EXPECT_THROW(Comandi().Registra(QStringLiteral("mnuFileOpen"), [] {}, QStringLiteral("prova")), std::logic_error);
    EXPECT_EQ(Comandi().OrigineGestore(QStringLiteral("mnuFileOpen")), origine);

    // A subsystem registering again replaces its own handlers, and nothing
    // of the others'.
    const QStringList prima = Comandi().NomiRegistrati();
    RegistraServiziProgetto();
    EXPECT_EQ(Comandi().NomiRegistrati(), prima);

    // Withdrawn, the entry and the button that runs it are unavailable.
    Comandi().Ritira(QStringLiteral("progetto"));
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("mnuFileOpen")));
    EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("Open")));
    EXPECT_FALSE(finestra->Menu().Azione(QStringLiteral("Open"))->isEnabled());
    RegistraServiziProgetto();
    EXPECT_TRUE(finestra->Menu().Azione(QStringLiteral("Open"))->isEnabled());
}

TEST_F(AvvioDelProgramma, UnComandoSenzaGestoreNonFaNullaMaSiSegnala)
{
    QStringList segnalati;
    GuardiaValore<std::function<void(const QString&)>> guardia{Comandi().SenzaGestore,
                                                                [&](const QString& n) { segnalati << n; }};
    Comandi().Ritira(QStringLiteral("modifica"));
    EXPECT_FALSE(Comandi().Esegui(QStringLiteral("mnuEditUndo")));
    EXPECT_FALSE(Comandi().Esegui(QStringLiteral("Cut"))); // its entry has none either
    EXPECT_FALSE(Comandi().Esegui(QStringLiteral("nonEsiste")));
    EXPECT_EQ(segnalati, (QStringList{"mnuEditUndo", "Cut", "nonEsiste"}));
    EXPECT_TRUE(Comandi().NomiSconosciuti().contains(QStringLiteral("nonEsiste")));
    // A menu without a rule for its opening is no fault.
    EXPECT_TRUE(Comandi().Esegui(QStringLiteral("mnuHelp")));
    EXPECT_EQ(segnalati.size(), 3);
}

TEST_F(AvvioDelProgramma, IlPulsanteCheStaPerUnaVoceNeEsegueIlGestore)
{
    int eseguiti = 0;
    Comandi().Ritira(QStringLiteral("menu"));
    Comandi().Registra(QStringLiteral("menu_fabbisogno"), [&] { ++eseguiti; }, QStringLiteral("prova"));
    finestra->Esegui(QStringLiteral("calc"));
    finestra->Esegui(QStringLiteral("menu_fabbisogno"));
    EXPECT_EQ(eseguiti, 2);

    // Print and Preview keep their own rule: nothing while the toolbar stands
    // for the placeholder report windows.
    Stato().AnteprimaReport = true;
    EXPECT_TRUE(Comandi().Esegui(QStringLiteral("Preview")));
    EXPECT_TRUE(Comandi().Esegui(QStringLiteral("Print")));
    EXPECT_FALSE(Stato().AnteprimaVisibile);
    Stato().AnteprimaReport = false;
    EXPECT_EQ(Comandi().OrigineGestore(QStringLiteral("Print")), QStringLiteral("frmMain"));
    EXPECT_EQ(Comandi().OrigineGestore(QStringLiteral("mnuFilePrint")), QStringLiteral("frmMain"));
}

} // namespace CALDAVIA_ID_SORGENTE
