// The generators' archive window in the main window: registered, its
// "&Archivi" entry and toolbar button become available and open it.
#include "app/ui/CorniceMdi.h"
#include "app/ui/FinestreArchivi.h"
#include "app/ui/MenuPrincipale.h"
#include "app/ui/frmMain.h"
#include "archives/Archivio.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;

// The same steps run against two main windows, one made before the registration and one after it,
// so the commands' change of state can only come from the registration.
TEST(ArchivioGeneratoriNelMenu, RegistrataLaFinestraLaVoceEIlPulsanteLaAprono)
{
    RegistraServiziCalcolo(Servizi());
    // The main window reads its settings when it starts, so ones stored by an earlier run are
    // cleared before it is made.
    QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
    Comandi().Ripristina();
    AzzeraStato(Stato());
    ProgettoCorrente().ProgettoModificato = false;
    QTemporaryDir dir;
    ParametriArchivio p;
    p.percorso = dir.filePath(QStringLiteral("a.sqlite"));
    ASSERT_TRUE(ApriConnessioneArchivio(p).aperto);
    // Registrations do not belong to a main window, so one left by another test in the same
    // process would make the checks on senza fail.
    RimuoviRegistrazioneFinestra(Tag::Generatori);
    {
        // The inner block destroys this window before the registration, so finestra is built with
        // the generators' window already registered.
        frmMain senza;
        EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("mnuArchiviGeneratori")));
        EXPECT_FALSE(ComandoDisponibile(Comandi(), QStringLiteral("Generatori")));
    }
    RegistraFinestreArchivi();
    {
        frmMain finestra;
        finestra.show();
        EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("mnuArchiviGeneratori")));
        EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("Generatori")));
        QAction* voce = finestra.Menu().Azione(QStringLiteral("mnuArchiviGeneratori"));
        ASSERT_NE(voce, nullptr);
        EXPECT_TRUE(voce->isEnabled());
        voce->trigger();
        QWidget* w = finestra.CorniceFinestre().Widget(Tag::Generatori);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Archivio generatori di calore"));
        EXPECT_TRUE(Stato().ArchivioGeneratoriAperto);
        CatturaMessaggi nessuna;
        finestra.CorniceFinestre().Widget(Tag::Generatori)->close();
    }
    RimuoviRegistrazioneFinestra(Tag::Generatori);
    // RegistraFinestreArchivi registers the climate window too, so both come off.
    RimuoviRegistrazioneFinestra(Tag::DatiClimatici);
    // The connection closes before dir goes out of scope and removes the folder with the database.
    ChiudiConnessione(NomeConnessioneArchivio);
}
