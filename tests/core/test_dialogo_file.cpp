// The folder every file dialog opens in: the remembered one, the project's,
// or the user's documents, never the working folder.
#include "ambiente_prova.h"
#include "dialogo_file_prova.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

// Each case passes a starting folder to MostraDialogoFile and reads back the folder that the
// scripted dialog was finally asked to open.
TEST(DialogoFile, OpensInTheRememberedFolderOrTheProjectsNeverTheWorkingFolder)
{
    prova::DocumentoDiProva documento_;
    GuardiaValore<ServiziFinestre> finestre{Finestre()};
    AmbienteNuovo();
    DialogoFileProva dialogo;
    dialogo.InstallaDialogoFile();
    QTemporaryDir lavoro, progetti, ricordata;
    const QString precedente = QDir::currentPath();
    // The working folder moves to an empty folder of its own, so that a dialog falling back on it
    // would be told apart from the expected answers.
    QDir::setCurrent(lavoro.path());
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist; the home folder is expected then.
    const QString senzaProgetto = QFileInfo(documenti).isDir() ? documenti : QDir::homePath();

    struct Caso {
        const char* nome;
        QString cartella;
        bool progetto;
        QString attesa;
    };
    const Caso casi[] = {
        {"remembered", ricordata.path(), true, ricordata.path()},
        {"the program's folder, remembered by default", CartellaProgramma(), true, progetti.path()},
        {"a remembered folder that is gone", ricordata.filePath(QStringLiteral("manca")), true, progetti.path()},
        {"none remembered", QString(), true, progetti.path()},
        {"none remembered, project never saved", QString(), false, senzaProgetto},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Progetto& p = documento_.Aperto();
        p.ProgettoMaiSalvato = !c.progetto;
        // A project never saved has only a placeholder here, which holds no folder to start from.
        p.PercorsoProgetto = c.progetto ? progetti.filePath(QStringLiteral("Casa.fvn")) : QStringLiteral("(senza nome)");
        RichiestaDialogoFile r;
        r.cartellaIniziale = c.cartella;
        dialogo.richieste.clear();
        MostraDialogoFile({Stato(), Finestre(), ProgettoCorrente()}, r);
        ASSERT_EQ(dialogo.richieste.size(), 1u);
        // Both sides are made canonical because a temporary folder may be reached through a
        // symbolic link, and the same folder could then have two spellings.
        EXPECT_EQ(QDir(dialogo.richieste[0].cartellaIniziale).canonicalPath(), QDir(c.attesa).canonicalPath());
        EXPECT_NE(QDir(dialogo.richieste[0].cartellaIniziale).canonicalPath(), QDir(lavoro.path()).canonicalPath());
    }
    // This comes before the temporary folders are removed at the end of the test, so the process
    // is not left in a deleted one.
    QDir::setCurrent(precedente);
}
