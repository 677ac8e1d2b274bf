// caldavia-dump archive, and the copy of an Access archive (mdbtools stood in
// for by small scripts that print what the real tools print).
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/DumpArchivio.h"
#include "archives/ImportaAccess.h"
#include "archives/Schema.h"
#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "core/Segreti.h"
#include "core/ServiziFinestre.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// Runs DumpArchivio with its standard output caught.
int Dump(const QStringList& args, QJsonObject* json)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("out.json");
    // Text already buffered for the real output must leave before the descriptor changes hands, or
    // it would land in the file and spoil the JSON.
    std::fflush(stdout);
    // The swap is made on the descriptor, not on the stdout stream, so the original target is kept
    // as a duplicate to be put back afterwards.
    const int salvato = dup(fileno(stdout));
    FILE* out = std::fopen(f.toLocal8Bit().constData(), "w");
    dup2(fileno(out), fileno(stdout));
    const int codice = DumpArchivio(sbStatusBar(), args);
    // Flushed while the descriptor still leads to the file; done after the restore, the buffered
    // JSON would go to the real output and the file would come up short.
    std::fflush(stdout);
    dup2(salvato, fileno(stdout));
    close(salvato);
    std::fclose(out);
    QFile file(f);
    file.open(QIODevice::ReadOnly);
    *json = QJsonDocument::fromJson(file.readAll()).object();
    // Output that is not a JSON object leaves *json empty, so the failing runs are judged by this
    // code alone.
    return codice;
}

// The first run names a file that does not exist yet and still lists the tables, so dumping also
// creates the archive. Two rows then travel through an XML export into a second new archive.
TEST(Dump, ArchivioCreatoEsportatoEImportato)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.sqlite"), b = dir.filePath("b.sqlite"), x = dir.filePath("m.xml");
    QJsonObject j;
    ASSERT_EQ(Dump({a}, &j), 0);
    const QJsonArray tabelle = j["tabelle"].toArray();
    ASSERT_EQ(tabelle.size(), 8);
    EXPECT_EQ(tabelle[0].toObject()["nome"].toString(), "DatiClimatici");
    EXPECT_EQ(tabelle[0].toObject()["colonne"].toArray().size(), 135);
    EXPECT_EQ(tabelle[6].toObject()["righe"].toInt(), 20);
    EXPECT_EQ(j["versione"].toInt(), VersioneSchemaArchivio);
    {
        ParametriArchivio p;
        p.percorso = a;
        ASSERT_TRUE(ApriConnessioneArchivio(p, "a").aperto);
        QSqlDatabase d = QSqlDatabase::database("a");
        for (const char* t : {"uno", "due"})
            Esegui(d, "INSERT INTO Materiali (Descrizione) VALUES (?)", {QString::fromLatin1(t)});
        // Qt wants no handle left on a connection when it is removed, so this one is emptied
        // first.
        d = QSqlDatabase();
        ChiudiConnessione("a");
    }
    ASSERT_EQ(Dump({a, "--export", "Materiali", x}, &j), 0);
    EXPECT_EQ(j["operazioni"].toArray()[0].toObject()["record"].toInt(), 2);
    // An import adds rows and replaces none: the same two-row file given twice leaves 2 + 2 = 4.
    ASSERT_EQ(Dump({b, "--import", x, "--import", x}, &j), 0);
    EXPECT_EQ(j["tabelle"].toArray()[1].toObject()["righe"].toInt(), 4);

    // Code 2 is for missing arguments, 1 for an archive that cannot be created in a missing folder
    // or an import file that is not there.
    EXPECT_EQ(Dump({}, &j), 2);
    EXPECT_EQ(Dump({dir.filePath("manca/c.sqlite")}, &j), 1);
    EXPECT_EQ(Dump({b, "--import", dir.filePath("manca.xml")}, &j), 1);
}

// Stand-ins for mdb-tables and mdb-export, first on the PATH.
class AccessFinto : public ::testing::Test {
protected:
    void SetUp() override
    {
        scrivi("mdb-tables", "#!/bin/sh\nprintf 'MSysObjects\\nmateriali\\nGeneratori\\nTabellaProvince\\n'\n");
        // The table name is expected as the fourth argument; a table without a case, such as
        // MSysObjects, prints nothing. The octal pair is the UTF-8 "à", the doubled quotes are CSV
        // escapes, and 424d is a picture in hexadecimal.
        scrivi("mdb-export",
               "#!/bin/sh\n"
               "case \"$4\" in\n"
               "materiali) printf 'ID_materiale,Descrizione,conducibilit\\303\\240,immagine,nascondi,Extra\\n"
               "7,\"muro \"\"pieno\"\"\",0,\"424d\",1,x\\n9,,0.5,,0,y\\n' ;;\n"
               "Generatori) printf 'ID_generatore,Combustibile\\n1,\"Gasolio\"\\n2,\"metano\"\\n' ;;\n"
               "TabellaProvince) printf 'ID_provincia,Sigla\\n1,\"XX\"\\n' ;;\n"
               "esac\n");
        // Saved before the change, since TearDown puts this value back for the tests that follow.
        percorso_ = qEnvironmentVariable("PATH");
        qputenv("PATH", (dir.path() + ":" + percorso_).toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", percorso_.toLocal8Bit()); }
    void scrivi(const QString& nome, const QByteArray& testo)
    {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(testo);
        // Without the execute permission the PATH lookup could not run the script.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir dir;
    QString percorso_;
};

TEST_F(AccessFinto, UnArchivioAccessVieneCopiatoUnaVoltaNellArchivioIncorporato)
{
    const QString mdb = dir.filePath("Archivi.mdb");
    {
        QFile f(mdb);
        f.open(QIODevice::WriteOnly);
        f.write("finto");
    }
    const QString copia = QFileInfo(PercorsoArchivioIncorporato()).absolutePath() + "/Archivi.sqlite";
    // A copy left by an earlier run would be opened directly, and the first half would then test
    // no copying.
    QFile::remove(copia);
    Impostazioni().TipoDati = 0;
    Impostazioni().DatabaseName = mdb;
    CatturaMessaggi cattura;
    ApriArchivio(Impostazioni(), Finestre(), Segreti());
    ASSERT_TRUE(ArchivioAperto()) << (cattura.messaggi.empty() ? "" : cattura.messaggi[0].testo.toStdString());
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Informazione);
    EXPECT_TRUE(cattura.messaggi[0].testo.contains("Archivi.sqlite"));
    EXPECT_EQ(Impostazioni().DatabaseName, copia);
    {
        QSqlQuery q(ConnessioneArchivio());
        ASSERT_TRUE(q.exec(
            "SELECT ID_materiale, Descrizione, \"conducibilità\", immagine, nascondi FROM Materiali ORDER BY 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 7);
        EXPECT_EQ(q.value(1).toString(), "muro \"pieno\"");
        EXPECT_TRUE(q.value(2).isNull()); // the older archive's zero conductivity emptied
        // Hexadecimal 42 4d decodes to the two bytes "BM".
        EXPECT_EQ(q.value(3).toByteArray(), QByteArray("BM"));
        EXPECT_EQ(q.value(4).toInt(), 1);
        ASSERT_TRUE(q.next());
        // Row 9 has nothing between its first two commas, which arrives as NULL and not as an
        // empty text.
        EXPECT_TRUE(q.value(1).isNull());
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0.5);
        // The fuel's text becomes a number: "Gasolio" gives 2 and "metano" gives 0.
        ASSERT_TRUE(q.exec("SELECT TipoCombustibile FROM Generatori ORDER BY ID_generatore"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        ASSERT_TRUE(q.exec("SELECT COUNT(*), MIN(Sigla) FROM TabellaProvince") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1); // the Access rows, not the seed
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM TabellaRegioni") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 20);
    }
    {
        // The copy only reads its source: the bytes written at the start are still there.
        QFile f(mdb);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), QByteArray("finto"));
    }
    ChiudiArchivio();
    // Next start: the copy opens directly, nothing is copied again.
    Impostazioni().DatabaseName = mdb;
    CatturaMessaggi seconda;
    ApriArchivio(Impostazioni(), Finestre(), Segreti());
    EXPECT_TRUE(ArchivioAperto());
    EXPECT_TRUE(seconda.messaggi.empty());
    ChiudiArchivio();
    ChiudiConnessione(NomeConnessioneArchivio);
    QFile::remove(copia);
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
