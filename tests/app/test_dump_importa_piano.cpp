// caldavia-dump plan-import: a DXF drawing imported into a new project,
// recognised, saved, and the saved file opened again.
#include "support/esegui_dump.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using caldavia::prova::EseguiDump;
using caldavia::prova::UscitaDump;

namespace {

QString Disegno(const char* nome)
{
    return QStringLiteral(CALDAVIA_TEST_DATA "/dxf/") + QLatin1String(nome);
}

} // namespace

TEST(DumpImportaPiano, CentimetreDrawingImportedSavedAndReopened)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    QTemporaryDir cartella;
    const QString out = cartella.filePath(QStringLiteral("pianta.fvn"));
    const UscitaDump importato = EseguiDump({QStringLiteral("plan-import"), Disegno("import_centimetri.dxf"), out,
                                   QStringLiteral("--scale"), QStringLiteral("0,01")});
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
