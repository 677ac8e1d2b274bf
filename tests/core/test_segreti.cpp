// The SQL Server password in the desktop's secret store: kept by server and
// user, read back at the next start, never in the settings file; a desktop
// without a secret store is told once and the password serves the run. Once
// against a real Secret Service (gnome-keyring on a private session bus).
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "core/Segreti.h"
#include "impostazioni_prova.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

using Segretezza = ProvaImpostazioni;

// The store is the one handed in: the program's (here a store of the
// test's own in its place) keeps nothing of it.
TEST_F(Segretezza, LaPasswordTornaDalloStorePerLoStessoServerEUtente)
{
    SegretiInMemoria delProgramma;
    SostituisciSegreti sostituzione(delProgramma);
    SegretiInMemoria segreti;
    Servizi().segreti = &segreti;
    CatturaMessaggi cattura;
    Impostazioni().ServerSQL = QStringLiteral("srv\\SQLEXPRESS");
    Impostazioni().UserSQLServer = QStringLiteral("ing");
    MemorizzaPasswordSqlServer(segreti, Impostazioni(), QStringLiteral("pa'ss;word"));
    SalvaImpostazioni(Impostazioni(), Servizi());

    // The next start: the run holds no password until the store gives it.
    RipristinaImpostazioniPredefinite(Impostazioni());
    LeggiImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Impostazioni().PwdSQLServer, "");
    EXPECT_FALSE(LeggiPasswordSqlServer(delProgramma, Impostazioni()));
    EXPECT_TRUE(LeggiPasswordSqlServer(segreti, Impostazioni()));
    EXPECT_EQ(Impostazioni().PwdSQLServer, "pa'ss;word");
    EXPECT_TRUE(delProgramma.valori.empty());

    // Another user of the same server has a password of its own.
    Impostazioni().PwdSQLServer.clear();
    Impostazioni().UserSQLServer = QStringLiteral("altro");
    EXPECT_FALSE(LeggiPasswordSqlServer(segreti, Impostazioni()));
    EXPECT_EQ(Impostazioni().PwdSQLServer, "");
    EXPECT_TRUE(cattura.messaggi.empty());

    QFile file(ApriImpostazioni()->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("pa'ss"));
}

TEST_F(Segretezza, SenzaStoreLaPasswordValePerLaSessioneEIlMessaggioArrivaUnaVolta)
{
    SegretiInMemoria segreti;
    segreti.disponibile = false;
    Servizi().segreti = &segreti;
    CatturaMessaggi cattura;
    Memorizza("OrigineDati/PwdSQLServer", "vecchia");
    LeggiImpostazioni(Impostazioni(), Servizi());
    EXPECT_EQ(Impostazioni().PwdSQLServer, "vecchia");
    EXPECT_FALSE(Memorizzato("OrigineDati/PwdSQLServer").has_value());
    MemorizzaPasswordSqlServer(segreti, Impostazioni(), QStringLiteral("nuova"));
    EXPECT_EQ(Impostazioni().PwdSQLServer, "nuova");
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_TRUE(cattura.messaggi[0].testo.startsWith("Attenzione! Nessun servizio delle password"));
    EXPECT_FALSE(cattura.messaggi[0].testo.contains("nuova"));
    EXPECT_FALSE(cattura.messaggi[0].testo.contains("vecchia"));
    // Another store that does not answer is told of once on its own.
    SegretiInMemoria altro;
    altro.disponibile = false;
    MemorizzaPasswordSqlServer(altro, Impostazioni(), QStringLiteral("terza"));
    MemorizzaPasswordSqlServer(altro, Impostazioni(), QStringLiteral("quarta"));
    EXPECT_EQ(cattura.messaggi.size(), 2u);
}

// The desktop's store through QtKeychain. Outside a private bus the test
// starts itself again inside one, with gnome-keyring's Secret Service.
TEST(SegretiDelDesktop, LaPasswordFaIlGiroNelSecretService)
{
    if (!qEnvironmentVariableIsSet("CALDAVIA_BUS_PRIVATO")) {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString portachiavi = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || portachiavi.isEmpty())
            GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon not installed (packages dbus, gnome-keyring)";
        QTemporaryDir casa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CALDAVIA_BUS_PRIVATO"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("data")));
        QProcess p;
        p.setProcessEnvironment(env);
        const QString script =
            QStringLiteral("printf prova | \"%1\" --unlock --components=secrets >/dev/null 2>&1 || exit 77; "
                           "exec \"%2\" --gtest_filter=SegretiDelDesktop.LaPasswordFaIlGiroNelSecretService")
                .arg(portachiavi, QCoreApplication::applicationFilePath());
        p.start(dbus, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString uscita = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        if (p.exitCode() == 77 || uscita.contains(QLatin1String("[  SKIPPED ]")))
            GTEST_SKIP() << "no Secret Service could be started on a private bus:\n" << uscita.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << uscita.toStdString();
        EXPECT_TRUE(uscita.contains(QLatin1String("[  PASSED  ] 1 test"))) << uscita.toStdString();
        return;
    }

    const std::unique_ptr<ArchivioSegreti> desktop = SegretiDelDesktop();
    const QString chiave = ChiavePasswordSqlServer(QStringLiteral("srv"), QStringLiteral("ing"));
    QString errore;
    const ArchivioSegreti::Esito scritto = desktop->Scrivi(chiave, QStringLiteral("segreta è"), &errore);
    if (scritto == ArchivioSegreti::Esito::NonDisponibile)
        GTEST_SKIP() << "the private Secret Service refused: " << errore.toStdString();
    ASSERT_EQ(scritto, ArchivioSegreti::Esito::Ok);
    QString letto;
    ASSERT_EQ(desktop->Leggi(chiave, letto, &errore), ArchivioSegreti::Esito::Ok) << errore.toStdString();
    EXPECT_EQ(letto, QStringLiteral("segreta è"));
    EXPECT_EQ(desktop->Leggi(ChiavePasswordSqlServer(QStringLiteral("srv"), QStringLiteral("altro")), letto, &errore),
              ArchivioSegreti::Esito::Assente);
    EXPECT_EQ(desktop->Cancella(chiave, &errore), ArchivioSegreti::Esito::Ok);
    EXPECT_EQ(desktop->Leggi(chiave, letto, &errore), ArchivioSegreti::Esito::Assente);
}

} // namespace CALDAVIA_ID_SORGENTE
