// An import that meets the archive file held by another program: it waits,
// stores every record once the archive is free, and stops with the in-use
// message (not a refused record) when it stays held.
#include "percorsi_prova.h"
#include "BancoArchivio.h"
#include "archives/ScambioXml.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

class ArchivioOccupatoProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        parametri = NuovoArchivio(Motore::SQLite, dir.path());
        parametri.attesaOccupatoMs = 100;
        ASSERT_TRUE(ApriConnessioneArchivio(parametri).aperto);
        file = dir.filePath(QStringLiteral("materiali.xml"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Materiali><Record><Descrizione>uno</Descrizione></Record><Record><Descrizione>due</Descrizione>"
                "</Record><Record><Descrizione>tre</Descrizione></Record></Materiali>");
    }
    void TearDown() override
    {
        Sblocca();
        ChiudiConnessione(NomeConnessioneArchivio);
    }

    // Another connection takes the archive's write lock and keeps it.
    void Blocca()
    {
        QSqlDatabase altro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blocco"));
        altro.setDatabaseName(parametri.percorso);
        ASSERT_TRUE(altro.open());
        ASSERT_TRUE(Esegui(altro, QStringLiteral("BEGIN IMMEDIATE")));
    }
    void Sblocca()
    {
        if (!QSqlDatabase::contains(QStringLiteral("blocco")))
            return;
        {
            QSqlDatabase altro = QSqlDatabase::database(QStringLiteral("blocco"));
            Esegui(altro, QStringLiteral("ROLLBACK"));
            altro.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("blocco"));
    }
    long long Materiali()
    {
        QSqlDatabase db = ConnessioneArchivio();
        return ArchivioProva::Conta(db, QStringLiteral("Materiali"));
    }

    QTemporaryDir dir;
    ParametriArchivio parametri;
    QString file;
};

TEST_F(ArchivioOccupatoProva, UnArchivioCheRestaOccupatoFermaLImportazioneSenzaRifiutareRecord)
{
    Blocca();
    QSqlDatabase db = ConnessioneArchivio();
    const EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), db, file, QStringLiteral("Materiali"));
    EXPECT_TRUE(e.occupato);
    EXPECT_EQ(e.record, 0);
    EXPECT_TRUE(e.rifiutati.isEmpty()) << e.rifiutati.join('\n').toStdString();

    // Through the program's entry the user is told that the archive is in use.
    CatturaMessaggi cattura;
    ImportaArchivioXML(Stato(), sbStatusBar(), file, QStringLiteral("Materiali"));
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_TRUE(cattura.messaggi[0].testo.startsWith("Attenzione! L'archivio è in uso da un altro programma"));
    EXPECT_TRUE(cattura.messaggi[0].testo.endsWith("Numero record importati: 0."));

    Sblocca();
    const EsitoImportazione libero = ImportaArchivioXML(sbStatusBar(), db, file, QStringLiteral("Materiali"));
    EXPECT_FALSE(libero.occupato);
    EXPECT_EQ(libero.record, 3);
    EXPECT_EQ(Materiali(), 3);
}

// Whether a process sleeps in SQLite's busy wait, the retry loop of a
// statement that meets a held archive: the kernel names the sleep a process
// waits in.
bool DormeNellAttesa(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/wchan").arg(pid));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("nanosleep");
}

// caldavia-dump against the lock of this process: with a short wait it
// stops with the message and a non-zero exit; with a long wait it stores
// every row once the lock is let go.
TEST_F(ArchivioOccupatoProva, IlDumpAspettaOSiFermaConIlMessaggio)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    ChiudiConnessione(NomeConnessioneArchivio);
    const auto avvia = [&](QProcess& p, int attesa) {
        p.start(QStringLiteral(CALDAVIA_DUMP),
                {QStringLiteral("archive"), parametri.percorso, QStringLiteral("--busy-wait"), QString::number(attesa),
                 QStringLiteral("--import"), file});
        return p.waitForStarted();
    };
    const auto importati = [](QProcess& p) {
        const QJsonObject j = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        return j.value(QStringLiteral("operazioni"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("record"))
            .toInt(-1);
    };

    Blocca();
    QProcess breve;
    ASSERT_TRUE(avvia(breve, 200));
    ASSERT_TRUE(breve.waitForFinished(30000));
    EXPECT_NE(breve.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(breve.readAllStandardError()).contains("in uso da un altro programma"));
    EXPECT_EQ(importati(breve), 0);

    QProcess lungo;
    ASSERT_TRUE(avvia(lungo, 20000));
    // The lock is let go once the import has met it and waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DormeNellAttesa(lungo.processId()); }, 15000));
    Sblocca();
    ASSERT_TRUE(lungo.waitForFinished(30000));
    EXPECT_EQ(lungo.exitCode(), 0) << lungo.readAllStandardError().toStdString();
    EXPECT_EQ(importati(lungo), 3);
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
