/*
 * Runs a temporary PostgreSQL server for the tests and hands out parameters for new archives on
 * each engine. The first call to PostgresDisponibile starts the server, and later calls reuse the
 * result, good or bad. It must have succeeded before NuovoArchivio is asked for a PostgreSQL
 * archive, since port and database come from the running cluster; SQLite archives need only a
 * folder. A global test environment stops the server and deletes its directory when the tests end.
 */
#include "ServerProva.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace caldavia::prova {

namespace {

class Cluster {
public:
    bool avvia()
    {
        // A failed start is remembered too, so later tests are skipped at once with the same
        // motivo_.
        if (tentato_)
            return avviato_;
        tentato_ = true;
        QString bin;
        const QDir radice(QStringLiteral("/usr/lib/postgresql"));
        // Names are compared as text, last first: with 14 and 16 installed, 16 is tried first. A
        // folder without initdb is passed over.
        for (const QString& v : radice.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
            if (QFileInfo::exists(radice.filePath(v + QStringLiteral("/bin/initdb")))) {
                bin = radice.filePath(v + QStringLiteral("/bin"));
                break;
            }
        if (bin.isEmpty())
            return fallisci(QStringLiteral("PostgreSQL non installato"));
        // In memory where the machine has a tmpfs: a test makes a database of
        // several megabytes, and a disk would write (and discard, at the end)
        // gigabytes of them.
        const QString memoria = QStringLiteral("/dev/shm");
        const QFileInfo infoMemoria(memoria);
        const QString base = infoMemoria.isDir() && infoMemoria.isWritable() ? memoria : QDir::tempPath();
        dir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/caldavia-pg-XXXXXX"));
        if (!dir_->isValid())
            return fallisci(QStringLiteral("cartella temporanea"));
        // initdb refuses root: as root the cluster belongs to the postgres user.
        if (geteuid() == 0) {
            prefisso_ = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")};
            // The temporary directory is open to its owner alone, so postgres must own it before
            // initdb can write there.
            if (!esegui({QStringLiteral("chown"), QStringLiteral("postgres"), dir_->path()}))
                return fallisci(QStringLiteral("utente postgres assente"));
        }
        dati_ = dir_->path() + QStringLiteral("/dati");
        if (!esegui(prefisso_ + QStringList{bin + QStringLiteral("/initdb"), QStringLiteral("-D"), dati_,
                                            QStringLiteral("-N"), QStringLiteral("-A"), QStringLiteral("trust"),
                                            QStringLiteral("-U"), QStringLiteral("caldavia"), QStringLiteral("-E"),
                                            QStringLiteral("UTF8"), QStringLiteral("--locale=C")}))
            return fallisci(QStringLiteral("initdb: ") + uscita_);
        pgctl_ = bin + QStringLiteral("/pg_ctl");
        // Every test on the server has a database of its own: with autovacuum,
        // the server would start a worker for each of them in turn, over and
        // over, costing more than the tests themselves.
        for (int tentativo = 0; tentativo < 8 && !avviato_; ++tentativo) {
            // The port falls between 20000 and 59999. It may already be taken, hence up to eight
            // attempts with a new one each time.
            porta_ = 20000 + int(QRandomGenerator::global()->bounded(40000));
            // With -w the command returns once the server answers, or after 30 seconds, well
            // inside the 60 that esegui allows. The -k option keeps the socket in the cluster's
            // own directory.
            avviato_ = esegui(prefisso_ + QStringList{pgctl_, QStringLiteral("-D"), dati_, QStringLiteral("-w"),
                                                      QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-l"),
                                                      dir_->path() + QStringLiteral("/log"), QStringLiteral("-o"),
                                                      QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c shared_buffers=8MB -c max_connections=20 "
                                                                     "-c autovacuum=off -F -c synchronous_commit=off -c full_page_writes=off "
                                                                     "-c wal_level=minimal -c max_wal_senders=0")
                                                          .arg(porta_)
                                                          .arg(dir_->path()),
                                                      QStringLiteral("start")});
        }
        if (!avviato_)
            return fallisci(QStringLiteral("pg_ctl start: ") + uscita_);
        return true;
    }
    void ferma()
    {
        // The connection is closed and removed while the server is still up, and no QSqlDatabase
        // copy may be alive at that point.
        if (QSqlDatabase::contains(QStringLiteral("amministrazione"))) {
            QSqlDatabase::database(QStringLiteral("amministrazione"), false).close();
            QSqlDatabase::removeDatabase(QStringLiteral("amministrazione"));
        }
        // An immediate stop skips the final checkpoint, which would be wasted on data about to be
        // deleted.
        if (avviato_)
            esegui(prefisso_ + QStringList{pgctl_, QStringLiteral("-D"), dati_, QStringLiteral("-m"),
                                           QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
        // A later round of the tests (a repeat that sets its environment up
        // again) starts a cluster of its own.
        avviato_ = tentato_ = false;
        copiaFile_ = -1;
        motivo_.clear();
        // Deletes the data directory, so it has to follow the stop.
        dir_.reset();
    }
    // The counter is not reset by ferma(), so names stay distinct for the whole process.
    QString nuovoDatabase()
    {
        const QString nome = QStringLiteral("prova_%1").arg(++contatore_);
        // One connection to the cluster creates every database: a server
        // process started and ended for each would cost more than the test.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("amministrazione"), false);
        if (!db.isValid()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("amministrazione"));
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(porta_);
            db.setUserName(QStringLiteral("caldavia"));
            db.setDatabaseName(QStringLiteral("postgres"));
        }
        if (db.isOpen() || db.open()) {
            // From 15 on, the server copies the template page by page through
            // its log unless told to copy its files.
            if (copiaFile_ < 0) {
                QSqlQuery versione(db);
                // Version 15.4 reports 150004 and gives 1; 14.9 reports 140009 and gives 0. A
                // failed query also gives 0, and the STRATEGY clause, a syntax error on older
                // servers, is left out.
                copiaFile_ = versione.exec(QStringLiteral("SHOW server_version_num")) && versione.next() &&
                             versione.value(0).toInt() >= 150000;
            }
            QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE %1%2")
                                   .arg(nome, copiaFile_ ? QStringLiteral(" STRATEGY = FILE_COPY") : QString()));
        }
        return nome;
    }
    int porta() const { return porta_; }
    const QString& motivo() const { return motivo_; }

private:
    bool fallisci(const QString& m)
    {
        motivo_ = m;
        return false;
    }
    bool esegui(const QStringList& comando)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The command may run as postgres, who might be unable to enter the current directory.
        p.setWorkingDirectory(QDir::tempPath());
        p.start(comando[0], comando.mid(1));
        if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
            uscita_ = comando[0] + QStringLiteral(" non eseguito");
            p.kill();
            // Waits for the killed process to end before its QProcess is destroyed.
            p.waitForFinished();
            return false;
        }
        uscita_ = QString::fromLocal8Bit(p.readAll());
        // The exit code means nothing after a crash, so a normal exit is required as well.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    bool tentato_ = false, avviato_ = false;
    std::unique_ptr<QTemporaryDir> dir_;
    // Empty unless running as root, so commands can be prefixed with it in either case.
    QStringList prefisso_;
    QString dati_, pgctl_, uscita_, motivo_;
    // copiaFile_ is -1 until the server's version has been asked, then 0 or 1.
    int porta_ = 0, contatore_ = 0, copiaFile_ = -1;
};

Cluster& cluster()
{
    static Cluster c;
    return c;
}

class FermaCluster : public ::testing::Environment {
public:
    void TearDown() override { cluster().ferma(); }
};
// The variable exists so that registration happens during static initialisation, before the tests
// run. GoogleTest owns the object and deletes it.
const auto* registrato = ::testing::AddGlobalTestEnvironment(new FermaCluster);

} // namespace

bool PostgresDisponibile(QString* motivo)
{
    const bool ok = cluster().avvia();
    if (!ok && motivo)
        *motivo = cluster().motivo();
    return ok;
}

QString NuovoDatabasePostgres() { return cluster().nuovoDatabase(); }
int PortaPostgres() { return cluster().porta(); }

ParametriArchivio NuovoArchivio(Motore m, const QString& cartella)
{
    static int n = 0;
    ParametriArchivio p;
    switch (m) {
    case Motore::SQLite:
        p.tipo = 0;
        // The counter keeps two archives in the same folder apart: archivio1.sqlite, then
        // archivio2.sqlite.
        p.percorso = cartella + QStringLiteral("/archivio%1.sqlite").arg(++n);
        break;
    case Motore::PostgreSQL:
        p.tipo = 1;
        p.stringa = QStringLiteral("postgresql://caldavia@127.0.0.1:%1/%2").arg(PortaPostgres()).arg(NuovoDatabasePostgres());
        break;
    case Motore::PostgreSQLOdbc:
        // tipo is 1 for both PostgreSQL engines; the form of stringa, a URI or a driver string,
        // tells them apart.
        p.tipo = 1;
        p.stringa = QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=caldavia;")
                        .arg(PortaPostgres())
                        .arg(NuovoDatabasePostgres());
        break;
    }
    return p;
}

} // namespace caldavia::prova
