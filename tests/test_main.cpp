// Test entry point: every test runs on Qt's offscreen platform, with the
// per-user folders (settings, data, cache) redirected into a fresh temporary
// folder so that no test reads or writes the real user's files or secrets.
#include <gtest/gtest.h>

#include "platform/NomiControlli.h"
#ifdef CALDAVIA_TEST_DOCUMENTO
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#endif

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#ifdef CALDAVIA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    QTemporaryDir home;
    const QByteArray root = home.path().toLocal8Bit();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("LC_NUMERIC", "C", 0);
    // No test reaches the desktop's secret store: the session bus is one that
    // does not exist, unless a test started this process on a private bus.
    if (!getenv("CALDAVIA_BUS_PRIVATO"))
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    QDir().mkpath(home.path() + "/config");
    TestApplication app(argc, argv);
#ifdef CALDAVIA_TEST_DOCUMENTO
    // The program's document, installed once as the program's services do
    // at start-up (with the program's commands following its notices), for
    // what reaches it still; a test that needs it fresh installs its own for
    // its scope.
    caldavia::DocumentoInstallato() = new caldavia::DocumentoProgetto;
    caldavia::CollegaComandiAlDocumento(*caldavia::DocumentoInstallato(),
                                        {caldavia::Comandi(), caldavia::sbStatusBar(), caldavia::Stato(),
                                         caldavia::Finestre()});
#endif
    ::testing::InitGoogleTest(&argc, argv);
#ifdef CALDAVIA_TEST_DOCUMENTO
    // A command run without a handler fails the test that runs it; a test
    // that runs one on purpose replaces this for its scope.
    caldavia::Comandi().SenzaGestore = [](const QString& nome) {
        ADD_FAILURE() << "the command \"" << nome.toStdString() << "\" has no handler";
    };
#endif
#ifdef CALDAVIA_TEST_DOCUMENTO
    // A command key outside the tables of Funzioni and Funzioni2 fails the
    // test that sends it.
    const caldavia::GuardiaChiaviFunzioni chiavi([](const QString& membro, const QString& chiave) {
        ADD_FAILURE() << membro.toStdString() << " has no key \"" << chiave.toStdString() << '"';
    });
#endif
    // A control name its window does not declare fails the test that uses it.
    const caldavia::GuardiaNomiControlli nomi([](const QString& finestra, const QString& nome) {
        ADD_FAILURE() << "the window \"" << finestra.toStdString() << "\" declares no control \""
                      << nome.toStdString() << '"';
    });
    return RUN_ALL_TESTS();
}
