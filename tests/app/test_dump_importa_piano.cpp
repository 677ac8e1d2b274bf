// caldavia-dump plan-import: a DXF drawing imported into a new project,
// recognised, saved, and the saved file opened again.
#include "percorsi_prova.h"
#include "drawing/dati_dxf.h"
#include "support/esegui_dump.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::EseguiDump;
using caldavia::prova::UscitaDump;

QString Disegno(const char* nome)
{
    return QStringLiteral(CALDAVIA_TEST_DATA "/dxf/") + QLatin1String(nome);
}

// plan-import of a drawing with the arguments given: refused with the
// message on standard error, and nothing saved.
void Rifiutato(const char* disegno, const QStringList& argomenti, const QString& messaggio)
{
    QTemporaryDir cartella;
    const QString out = cartella.filePath(QStringLiteral("pianta.fvn"));
    const UscitaDump u =
        EseguiDump(QStringList{QStringLiteral("plan-import"), Disegno(disegno), out} + argomenti);
    EXPECT_NE(u.codice, 0);
    EXPECT_TRUE(u.errore.contains(messaggio)) << u.errore.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST(DumpImportaPiano, CentimetreDrawingImportedSavedAndReopened)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    QTemporaryDir cartella;
    const QString out = cartella.filePath(QStringLiteral("pianta.fvn"));
    const UscitaDump importato = EseguiDump({QStringLiteral("plan-import"), Disegno("import_centimetri.dxf"), out,
                                   QStringLiteral("--scale"), QStringLiteral("0.01")});
    ASSERT_EQ(importato.codice, 0) << importato.errore.toStdString();
    const UscitaDump riaperto = EseguiDump({QStringLiteral("project"), out});
    ASSERT_EQ(riaperto.codice, 0) << riaperto.errore.toStdString();
    for (const UscitaDump* u : {&importato, &riaperto}) {
        const QJsonArray zone = u->json["ZonaTermica"].toArray();
        ASSERT_EQ(zone.size(), 1);
        EXPECT_DOUBLE_EQ(zone[0]["volume"].toDouble(), 300);
        EXPECT_EQ(zone[0]["numeroEnt"].toInt(), 1);
        const QJsonArray strutture = u->json["StrutturaEdilizia"].toArray();
        ASSERT_EQ(strutture.size(), 2);
        EXPECT_NEAR(strutture[0]["superficie"].toDouble(), 21.6, 1e-4);
        EXPECT_EQ(strutture[0]["NumeroEntita"].toInt(), 2);
        EXPECT_NEAR(strutture[1]["superficie"].toDouble(), 64, 1e-3);
        EXPECT_EQ(strutture[1]["NumeroEntita"].toInt(), 4);
        // A new project has no structure type: the structures have none,
        // as imported and as saved.
        for (const QJsonValue s : strutture)
            EXPECT_EQ(s.toObject().value(QLatin1String("struttura_tipo")).toInt(-1), 0)
                << (u == &importato ? "imported" : "reopened");
    }
    EXPECT_TRUE(riaperto.json["DisegnoIncorporato"]["presente"].toBool());
    // The saved file opens the project window at its opening size, its tree
    // as wide as it opens.
    QFile salvato(out);
    ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
    const QByteArray testo = salvato.readAll();
    EXPECT_TRUE(testo.contains("<FormHeight>8000</FormHeight>"));
    EXPECT_TRUE(testo.contains("<FormWidth>11900</FormWidth>"));
    EXPECT_TRUE(testo.contains("<FormTreeViewWidth>2800</FormTreeViewWidth>"));
}

// The numbers of the command line are written as in C, with a point: the
// walls without a height of their own (8 m of wall) take the one given.
TEST(DumpImportaPiano, NumbersOfTheCommandLineAreReadWithAPoint)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    const struct {
        const char* altezza;
        double superficie;
    } casi[] = {{"2.7", 21.6}, {"3", 24}, {"0.5", 4}, {"3.25e0", 26}, {"100", 800}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.altezza);
        QTemporaryDir cartella;
        const QString out = cartella.filePath(QStringLiteral("pianta.fvn"));
        const UscitaDump u = EseguiDump({QStringLiteral("plan-import"), Disegno("import_centimetri.dxf"), out,
                                         QStringLiteral("--scale"), QStringLiteral("0.01"),
                                         QStringLiteral("--height"), QString::fromLatin1(c.altezza)});
        ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
        const QJsonArray strutture = u.json["StrutturaEdilizia"].toArray();
        ASSERT_EQ(strutture.size(), 2);
        EXPECT_NEAR(strutture[0]["superficie"].toDouble(), c.superficie, 1e-4);
        EXPECT_NEAR(strutture[1]["superficie"].toDouble(), 64, 1e-3);
    }
}

// A number that is not written plainly is refused before anything is done:
// the message names the option and the text, nothing is saved.
TEST(DumpImportaPiano, ANumberNotWrittenPlainlyIsRefused)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    const struct {
        const char* opzione;
        const char* testo;
    } casi[] = {{"--height", "2,7"},  {"--height", "2.7m"}, {"--height", "1,000"}, {"--height", ""},
                {"--height", "nan"},  {"--height", "inf"},  {"--height", "due"},   {"--scale", "0,01"},
                {"--scale", "1/100"}, {"--scale", "1.0.0"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.opzione) + " " + c.testo);
        Rifiutato("import_centimetri.dxf", {QString::fromLatin1(c.opzione), QString::fromLatin1(c.testo)},
                  QStringLiteral("%1: numero non valido: %2").arg(QLatin1String(c.opzione), QLatin1String(c.testo)));
    }
    // An option without its value is refused too.
    Rifiutato("import_centimetri.dxf", {QStringLiteral("--height")}, QStringLiteral("--height: numero non valido"));
}

// What the import's input boxes refuse is refused before anything is done,
// with their range's message: the boxes take no sign, a height of 0 or
// beyond 100 m, a scale of 0 or beyond 1.000 m a unit.
TEST(DumpImportaPiano, ValuesTheInputBoxesRefuseAreRefused)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    const QString altezza = QStringLiteral("Attenzione! L'altezza delle strutture e delle zone deve essere maggiore "
                                           "di 0 e non superiore a 100 m.");
    const QString scala = QStringLiteral("Attenzione! La scala del disegno deve essere maggiore di 0 e non superiore "
                                         "a 1.000 m per unità di misura.");
    const struct {
        const char* opzione;
        const char* testo;
        const QString& messaggio;
    } casi[] = {{"--height", "-3", altezza},   {"--height", "0", altezza},     {"--height", "100.5", altezza},
                {"--height", "-2.5", altezza}, {"--scale", "1e308", scala},    {"--scale", "1e39", scala},
                {"--scale", "-0.01", scala},   {"--scale", "1000.5", scala},   {"--scale", "0", scala}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.opzione) + " " + c.testo);
        Rifiutato("import_centimetri.dxf", {QString::fromLatin1(c.opzione), QString::fromLatin1(c.testo)},
                  QLatin1String(c.opzione) + QStringLiteral(": ") + c.messaggio);
    }
}

// A scale that would carry the drawing beyond the numbers its coordinates
// hold is refused by the drawing: nothing is saved.
TEST(DumpImportaPiano, ScaleTheDrawingCannotTakeIsRefused)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    Rifiutato("import_enorme.dxf", {QStringLiteral("--scale"), QStringLiteral("10")},
              QStringLiteral("Attenzione! Con la scala 10 le coordinate del disegno"));
}

// The drawings of salvataggio_dxf.py.
QString DisegnoDeiFogli(const char* nome)
{
    static QTemporaryDir proprio;
    static const QString cartella =
        caldavia::prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/salvataggio_dxf.py"),
                                    QStringLiteral(CALDAVIA_BINARY_DIR "/salvataggio_dxf"), proprio);
    return cartella + QLatin1Char('/') + QLatin1String(nome);
}

// A plan of three layouts imported at 0.01 is saved with every layout at
// 0.01: its lines and its viewports (centre, size, view), as ezdxf reads
// the drawing the project carries.
TEST(DumpImportaPiano, EveryLayoutIsSavedAtTheScale)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    const QString script = QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/salvataggio_dxf.py");
    const QString origine = DisegnoDeiFogli("fogli_viste.dxf");
    QTemporaryDir cartella;
    const QString out = cartella.filePath(QStringLiteral("fogli.fvn"));
    const UscitaDump u =
        EseguiDump({QStringLiteral("plan-import"), origine, out, QStringLiteral("--scale"), QStringLiteral("0.01")});
    ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
    const QJsonObject prima = caldavia::prova::MisuraEzdxf(script, origine);
    const QJsonObject dopo = caldavia::prova::MisuraEzdxf(script, out);
    ASSERT_EQ(prima.size(), 4);
    caldavia::prova::FogliAllaScala(prima, dopo, 0.01);
}

// The drawing a project carries, its lines as read, but the next free
// handle, which each write draws again.
QStringList DisegnoDelProgetto(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    const qsizetype inizio = testo.indexOf("<FileDXF>"), fine = testo.indexOf("</FileDXF>");
    EXPECT_TRUE(inizio >= 0 && fine > inizio);
    QStringList righe = QString::fromUtf8(testo.mid(inizio + 9, fine - inizio - 9))
                            .remove(QStringLiteral("&#13;"))
                            .split(QLatin1Char('\n'));
    const qsizetype seme = righe.indexOf(QStringLiteral("$HANDSEED"));
    if (seme >= 0 && seme + 2 < righe.size())
        righe[seme + 2].clear();
    return righe;
}

// A project saved again, and again, carries its plan as it was: the
// extents with their digits, every handle the same.
TEST(DumpImportaPiano, AProjectSavedAgainKeepsItsPlan)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    QTemporaryDir cartella;
    const QString uno = cartella.filePath(QStringLiteral("uno.fvn")), due = cartella.filePath(QStringLiteral("due.fvn")),
                  tre = cartella.filePath(QStringLiteral("tre.fvn"));
    const UscitaDump importato = EseguiDump({QStringLiteral("plan-import"), DisegnoDeiFogli("estremi.dxf"), uno,
                                             QStringLiteral("--scale"), QStringLiteral("1")});
    ASSERT_EQ(importato.codice, 0) << importato.errore.toStdString();
    for (const auto& [da, a] : {std::pair{uno, due}, std::pair{due, tre}}) {
        const UscitaDump salvato = EseguiDump({QStringLiteral("project"), da, QStringLiteral("--save"), a});
        ASSERT_EQ(salvato.codice, 0) << salvato.errore.toStdString();
    }
    const QStringList primo = DisegnoDelProgetto(uno);
    const qsizetype estremi = primo.indexOf(QStringLiteral("$EXTMIN"));
    ASSERT_GE(estremi, 0);
    EXPECT_EQ(primo.mid(estremi + 1, 4), QStringList({QStringLiteral(" 10"), QStringLiteral("16.11"),
                                                        QStringLiteral(" 20"), QStringLiteral("7.13")}));
    EXPECT_EQ(DisegnoDelProgetto(due), primo);
    EXPECT_EQ(DisegnoDelProgetto(tre), primo);
}

TEST(DumpImportaPiano, InvalidDrawingRefused)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    QTemporaryDir cartella;
    const QString out = cartella.filePath(QStringLiteral("pianta.fvn"));
    const UscitaDump u = EseguiDump({QStringLiteral("plan-import"), Disegno("import_non_valido.dxf"), out});
    EXPECT_NE(u.codice, 0);
    EXPECT_TRUE(u.errore.contains(QStringLiteral("File DXF non valido.")));
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace CALDAVIA_ID_SORGENTE
