// caldavia-dump export: the regional files of a project file, with the
// shipped configuration.
#include "percorsi_prova.h"
#include "ambiente_esportazioni.h"
#include "platform/lettura_xls.h"

#include <QProcess>

using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

struct Uscita {
    int codice = -1;
    QByteArray out, err;
};

Uscita dump(const QStringList& argomenti)
{
    QProcess p;
    p.start(QStringLiteral(CALDAVIA_DUMP), argomenti);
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
    u = dump({QStringLiteral("export"), QStringLiteral("sace"), progetto, sace});
    EXPECT_NE(u.codice, 0);
    EXPECT_TRUE(u.err.contains("NamespaceSACE")) << u.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sace));

    const QString sicilia = cartella.filePath(QStringLiteral("sicilia.xls"));
    u = dump({QStringLiteral("export"), QStringLiteral("sicilia"), progetto, sicilia});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    const QJsonObject fogli = LeggiXls(sicilia).value(QStringLiteral("sheets")).toObject();
    EXPECT_TRUE(fogli.contains(QStringLiteral("Modulo invio dati")));

    EXPECT_EQ(dump({QStringLiteral("export"), QStringLiteral("lazio"), progetto, sicilia}).codice, 2);
}

} // namespace CALDAVIA_ID_SORGENTE
