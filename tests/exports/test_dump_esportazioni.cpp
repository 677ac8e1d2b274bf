// caldavia-dump export: the regional files of a project file, with the
// shipped configuration.
#include "percorsi_prova.h"
#include "ambiente_esportazioni.h"
#include "platform/lettura_xls.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Runs the caldavia-dump program as a separate process and checks its exit code, its two output
// streams and the files it leaves. The first test lets it inherit the environment; the SICEE tests
// give it a temporary data folder, so that it works on an archive of its own. There the order of
// runs matters: a first export fails but leaves a new archive behind, an import fills Torino's row
// in it, and the same export then succeeds.
struct Uscita {
    // Stands until a run supplies its own exit code.
    int codice = -1;
    QByteArray out, err;
};

// With an empty cartellaDati the process inherits the environment as it is; otherwise it gets a
// copy in which only XDG_DATA_HOME differs, which moves the program's data under that folder.
Uscita dump(const QStringList& argomenti, const QString& cartellaDati = QString())
{
    QProcess p;
    if (!cartellaDati.isEmpty()) {
        // Built from the system environment because a default QProcessEnvironment is not a copy of
        // it, and the process would lose its other variables.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), cartellaDati);
        p.setProcessEnvironment(ambiente);
    }
    p.start(QStringLiteral(CALDAVIA_DUMP), argomenti);
    // Waits up to 60000 ms, one minute, since the exit code and the full output are there only
    // once the process has ended. It is EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

TEST(DumpEsportazioni, WritesTheFilesOrSaysWhyNot)
{
    QTemporaryDir cartella;
    const QString progetto = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");

    const QString cened = cartella.filePath(QStringLiteral("cened.xml"));
    Uscita u = dump({QStringLiteral("export"), QStringLiteral("cened"), progetto, cened});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_TRUE(u.out.contains("\"export\": \"cened\"")) << u.out.toStdString();
    pugi::xml_document doc;
    QFile file(cened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Carica(doc, file.readAll()));
    EXPECT_EQ(Testo(doc, "/dati/software/nome"), QStringLiteral("Caldavia 6"));
    EXPECT_EQ(Testo(doc, "/dati/comune"), QStringLiteral("Torino"));

    const QString sace = cartella.filePath(QStringLiteral("sace.xml"));
    // The shipped configuration leaves NamespaceSACE without a value, so this export must fail,
    // name it on the error stream and leave no file.
    u = dump({QStringLiteral("export"), QStringLiteral("sace"), progetto, sace});
    EXPECT_NE(u.codice, 0);
    EXPECT_TRUE(u.err.contains("NamespaceSACE")) << u.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sace));

    const QString sicilia = cartella.filePath(QStringLiteral("sicilia.xls"));
    u = dump({QStringLiteral("export"), QStringLiteral("sicilia"), progetto, sicilia});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    // The workbook is read back as JSON with its sheets keyed by name, so finding the key proves
    // that the sheet is there.
    const QJsonObject fogli = LeggiXls(sicilia).value(QStringLiteral("sheets")).toObject();
    EXPECT_TRUE(fogli.contains(QStringLiteral("Modulo invio dati")));

    // A region the program does not know has an exit code of its own, 2, checked exactly, where
    // the failed SACE export need only differ from 0.
    EXPECT_EQ(dump({QStringLiteral("export"), QStringLiteral("lazio"), progetto, sicilia}).codice, 2);
}

// A new archive has Torino without monthly values: the SICEE export, which
// computes the indices again with Torino's climate, stops and says so. Torino's
// values brought in from an exchange file fill that row, and the export runs.
TEST(DumpEsportazioni, SiceeConIDatiDiTorinoPortatiNelNuovoArchivio)
{
    QTemporaryDir dati;
    // Where the program puts its archive under the data folder given to it; the path must match
    // the program's own, or the check after the first run stops the test.
    const QString archivio =
        dati.filePath(QStringLiteral("Orvesta/Caldavia 6/Falvena10ProfessionalArchiviDati.sqlite"));
    const QString progetto = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
    const QString sicee = dati.filePath(QStringLiteral("sicee.xml"));
    Uscita u = dump({QStringLiteral("export"), QStringLiteral("sicee"), progetto, sicee}, dati.path());
    EXPECT_NE(u.codice, 0);
    EXPECT_TRUE(u.err.contains("mancano le temperature medie mensili")) << u.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sicee));
    // The failed export has already created the archive, and the import below needs it to exist.
    ASSERT_TRUE(QFileInfo::exists(archivio));

    u = dump({QStringLiteral("archive"), archivio, QStringLiteral("--import"),
              QStringLiteral(CALDAVIA_TEST_DATA "/archives/torino.xml")},
             dati.path());
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    {
        // The inner block ends the life of db and q before removeDatabase, which Qt requires: a
        // connection still held by an object would be reported as in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("torino"));
        db.setDatabaseName(archivio);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The sum counts the rows whose Te_gen is filled, as the condition is 1 or 0 for each row.
        // One row and a sum of 1 mean that the import filled the existing Torino instead of adding
        // a second one beside an empty one.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), SUM(Te_gen IS NOT NULL), MIN(CodiceCatasto) FROM "
                                          "DatiClimatici WHERE lower(Comune) = 'torino'")) &&
                    q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("L219"));
        // Assigning an empty query releases the statement before the database is closed.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("torino"));

    // The same command with the same data folder as the first run; only the import lies between
    // the failure and this success.
    u = dump({QStringLiteral("export"), QStringLiteral("sicee"), progetto, sicee}, dati.path());
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(sicee));
}

// The same with a record of Torino that names no province: it fills the row
// of the one Torino, and the export runs.
TEST(DumpEsportazioni, SiceeDopoUnRecordDiTorinoSenzaProvincia)
{
    QTemporaryDir dati;
    const QString archivio =
        dati.filePath(QStringLiteral("Orvesta/Caldavia 6/Falvena10ProfessionalArchiviDati.sqlite"));
    const QString progetto = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
    const QString sicee = dati.filePath(QStringLiteral("sicee.xml"));
    // This run is needed for its side effect, the new archive the import goes into; its failure
    // confirms that Torino starts without values.
    ASSERT_NE(dump({QStringLiteral("export"), QStringLiteral("sicee"), progetto, sicee}, dati.path()).codice, 0);
    QFile torino(QStringLiteral(CALDAVIA_TEST_DATA "/archives/torino.xml"));
    ASSERT_TRUE(torino.open(QIODevice::ReadOnly));
    QByteArray testo = torino.readAll();
    // Guards the replacement below, which would change nothing without notice if the text were
    // absent and turn this test into a repeat of the previous one.
    ASSERT_TRUE(testo.contains("<Provincia>TO</Provincia>"));
    testo.replace("<Provincia>TO</Provincia>", "");
    const QString senza = dati.filePath(QStringLiteral("torino.xml"));
    QFile f(senza);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
    // Closing flushes the text to disk before the other process reads it.
    f.close();
    Uscita u = dump({QStringLiteral("archive"), archivio, QStringLiteral("--import"), senza}, dati.path());
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    // Succeeds only if the record without a province was matched to the existing row by the rest
    // of its data.
    u = dump({QStringLiteral("export"), QStringLiteral("sicee"), progetto, sicee}, dati.path());
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(sicee));
}
} // namespace CALDAVIA_ID_SORGENTE
