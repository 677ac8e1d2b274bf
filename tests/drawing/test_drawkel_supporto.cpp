// Support routines of the drawing engine and the JSON form of a drawing.
#include "drawing/modello/DrawkelJson.h"
#include "drawing/modello/DrawkelSupport.h"
#include "drawing/wmf/MetafilePiazzabile.h"
#include "drawkel_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <cmath>

using namespace caldavia;
using caldavia::prova::DisegnoProva;

TEST(Spline, KnotsAndBasis)
{
    std::vector<int> nodi;
    // Seven control points, 0 to 6, at order 4 need 6 + 4 + 1 = 11 knots, so i runs to 10. The
    // first four and the last four knots are equal, which ties the curve to its end points;
    // between them the knots rise by one, as knot 4 gives 4 - 3 = 1.
    for (int16_t i = 0; i <= 10; ++i)
        nodi.push_back(IndiceNodo(i, 4, 6));
    EXPECT_EQ(nodi, (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}));
    // The weights must be non-negative and add up to 1, or a drawn point would drift away from its
    // control points. The value 1.0 lies on a knot, where two neighbouring spans must not both
    // count, and 3.999 stops just short of the end.
    for (double t : {0.0, 0.3, 1.0, 2.5, 3.999}) {
        double somma = 0;
        for (int16_t i = 0; i <= 6; ++i) {
            const double n = ValoreBaseBSpline(i, 4, t, 4, 6);
            EXPECT_GE(n, 0);
            somma += n;
        }
        EXPECT_NEAR(somma, 1, 1e-12) << t;
    }
    // The range is open at its end: at t = 4 the seven weights are 0, so a point summed there
    // would land on the origin and not on the last control point.
    for (int16_t i = 0; i <= 6; ++i)
        EXPECT_EQ(ValoreBaseBSpline(i, 4, 4, 4, 6), 0);
    // At the start the curve is at its first control point.
    EXPECT_EQ(ValoreBaseBSpline(0, 4, 0, 4, 6), 1);
    // An absurd order gives nothing rather than a recursion without end.
    EXPECT_EQ(ValoreBaseBSpline(0, 30000, 0.5, 30000, 30000), 0);
}

TEST(SupportRoutines, TextForms)
{
    EXPECT_EQ(BinarioDaIntero(5), QString(16, QLatin1Char('0')) + QStringLiteral("101"));
    EXPECT_EQ(BinarioDaIntero(0), QString(17, QLatin1Char('0')));
    // The result has no fixed width: 5 gives 16 zeros and three digits, 0 gives 17 characters. A
    // bit is therefore counted from the right end. 24 is 11000 in binary, so the two characters
    // starting five from the end are bits 4 and 3.
    const QString flags = BinarioDaIntero(24); // bits 4 and 3
    EXPECT_EQ(flags.mid(flags.size() - 5, 2), QStringLiteral("11"));

    struct Caso {
        const char* da;
        const char* a;
    };
    for (const Caso& c : std::vector<Caso>{{"1234,5", "1234.5"}, {"1,2,3", "1.2,3"}, {"1234.5", "1234.5"}, {"", ""}})
        EXPECT_EQ(VirgolaInPunto(QLatin1String(c.da)), QLatin1String(c.a)) << c.da;
}

TEST(SupportRoutines, GroupValueToInteger)
{
    struct Caso {
        double valore;
        int atteso;
    };
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4). What does not fit in 16 bits becomes 0
    // and not the nearest limit, and 32767.6 already counts as too large.
    for (const Caso& c : std::vector<Caso>{{40000, 0}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {32767, 32767},
                                           {-32768, -32768}, {32767.6, 0}, {-32768.6, 0}, {7.2, 7}, {NAN, 0}})
        EXPECT_EQ(GroupValueToInteger(c.valore), c.atteso) << c.valore;
}

TEST(PlaceableMetafile, HeaderAndFile)
{
    const QByteArray attesa = QByteArray::fromHex("d7cdc69a0000000000008002e001e803000000009957");
    EXPECT_EQ(IntestazioneMetafilePiazzabile(639, 479, 0, 0).toHex(), attesa.toHex());

    QTemporaryDir cartella;
    const QString nome = cartella.filePath(QStringLiteral("pianta.wmf"));
    // A metafile of one record (a rectangle) and its end.
    QByteArray wmf = QByteArray::fromHex("010009000003" "12000000" "0000" "07000000" "0000");
    wmf += QByteArray::fromHex("07000000" "1b04" "0a000a000000" "0000");
    wmf += QByteArray::fromHex("030000000000");
    ASSERT_TRUE(SalvaMetafilePiazzabile(nome, wmf, 639, 479, 0, 0));
    QFile file(nome);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray scritto = file.readAll();
    // The saver puts 22 bytes in front and two records, of 8 and 10 bytes, between the metafile's
    // own 18-byte header and its first record. The rectangle moves from offset 18 to offset 36 of
    // the body, and 38 bytes become 78.
    ASSERT_EQ(scritto.size(), 22 + 18 + 8 + 10 + 14 + 6);
    EXPECT_EQ(scritto.left(22), IntestazioneMetafilePiazzabile(639, 479, 0, 0));
    const QByteArray corpo = scritto.mid(22);
    // The size field has to grow with the inserted records: 56 bytes are 28 words. The 22 bytes in
    // front are not part of the count.
    EXPECT_EQ(uint8_t(corpo[6]) | (uint8_t(corpo[7]) << 8), (18 + 8 + 10 + 14 + 6) / 2); // size in words
    EXPECT_EQ(corpo.mid(18, 8).toHex(), QByteArray("0400000003010800"));         // anisotropic mapping
    EXPECT_EQ(corpo.mid(26, 10).toHex(), QByteArray("050000000c02e0018002")); // window 640 x 480
    EXPECT_EQ(corpo.mid(36, 14), wmf.mid(18, 14));
    EXPECT_TRUE(corpo.endsWith(QByteArray::fromHex("030000000000")));
    file.close();

    // No metafile: the file is left empty.
    ASSERT_TRUE(SalvaMetafilePiazzabile(nome, QByteArray(), 10, 10, 0, 0));
    EXPECT_EQ(QFileInfo(nome).size(), 0);
    EXPECT_FALSE(SalvaMetafilePiazzabile(cartella.filePath(QStringLiteral("manca/x.wmf")), wmf, 1, 1, 0, 0));
}

TEST(FontFaceName, ComesFromTheFontItself)
{
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!QFile::exists(dejavu))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const QStringList prima = QDir::current().entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(NomeCarattereDaFile(dejavu), QStringLiteral("DejaVu Sans"));
    // A bare file name in another letter case must lead to the same font as the full path.
    EXPECT_EQ(NomeCarattereDaFile(QStringLiteral("dejavusans.TTF")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), prima);

    QTemporaryDir cartella;
    const QString falso = cartella.filePath(QStringLiteral("falso.ttf"));
    QFile file(falso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length 6 is given because the bytes start with a zero, which would end a C string at
    // once. The 0xff bytes after them make offsets that point far past the end of the file.
    file.write(QByteArray("\x00\x01\x00\x00\x00\x05", 6) + QByteArray(200, '\xff'));
    file.close();
    for (const QString& nome : {falso, cartella.filePath(QStringLiteral("assente.ttf")), QStringLiteral("txt")})
        EXPECT_TRUE(NomeCarattereDaFile(nome).isEmpty()) << nome.toStdString();
}

TEST(DrawingJson, HoldsHeaderTablesBlocksEntitiesAndExtents)
{
    DisegnoProva p;
    p.d.AddLayer(QStringLiteral("muri"), 3);
    p.linea(1523456.78, 0.5, 1523457.78, 2, QStringLiteral("MURI"));
    p.d.Entity->SetHandle(QStringLiteral("2A"));
    p.d.AddEntity();
    p.d.Entity->SetEntityType(QStringLiteral("LWPOLYLINE"));
    p.d.AddVertex(2);
    p.d.Entity->Vertexes().Last()->SetX0(0.1);
    const QJsonObject j = DisegnoInJson(p.d);

    const QJsonObject header = j.value(QLatin1String("header")).toObject();
    EXPECT_EQ(header.value(QLatin1String("ACADVersion")).toString(), QStringLiteral("AC1014"));
    EXPECT_EQ(header.value(QLatin1String("DIMASZ")).toDouble(), 0.18);
    EXPECT_EQ(header.value(QLatin1String("LUNITS")).toInt(), 2);
    // A header variable added to or dropped from the JSON changes this count.
    EXPECT_EQ(header.size(), 218);

    const QJsonObject tables = j.value(QLatin1String("tables")).toObject();
    const QJsonArray strati = tables.value(QLatin1String("Layers")).toArray();
    ASSERT_EQ(strati.size(), 2);
    EXPECT_EQ(strati[1].toObject().value(QLatin1String("LayerName")).toString(), QStringLiteral("MURI"));
    EXPECT_EQ(strati[1].toObject().value(QLatin1String("Color")).toInt(), 3);
    EXPECT_EQ(tables.value(QLatin1String("LineTypes")).toArray().size(), 3);
    EXPECT_EQ(tables.value(QLatin1String("AppIDs")).toArray().size(), 1);

    const QJsonArray blocchi = j.value(QLatin1String("blocks")).toArray();
    ASSERT_EQ(blocchi.size(), 2);
    EXPECT_EQ(blocchi[0].toObject().value(QLatin1String("BlockName")).toString(), QStringLiteral("*MODEL_SPACE"));
    EXPECT_EQ(blocchi[0].toObject().value(QLatin1String("EntityCount")).toInt(), 0);

    const QJsonArray entita = j.value(QLatin1String("entities")).toArray();
    ASSERT_EQ(entita.size(), 2);
    const QJsonObject linea = entita[0].toObject();
    EXPECT_EQ(linea.value(QLatin1String("EntityType")).toString(), QStringLiteral("LINE"));
    EXPECT_EQ(linea.value(QLatin1String("LayerName")).toString(), QStringLiteral("MURI"));
    EXPECT_EQ(linea.value(QLatin1String("Color")).toInt(), 0); // BYBLOCK, written all the same
    EXPECT_EQ(linea.value(QLatin1String("X0")).toDouble(), 1523456.78);
    EXPECT_EQ(linea.value(QLatin1String("Handle")).toString(), QStringLiteral("2A"));
    // Z0 was not set and has no key, whereas the colour 0 above is written.
    EXPECT_FALSE(linea.contains(QLatin1String("Z0")));
    const QJsonArray vertici = entita[1].toObject().value(QLatin1String("Vertexes")).toArray();
    ASSERT_EQ(vertici.size(), 1);
    EXPECT_EQ(vertici[0].toObject().value(QLatin1String("X0")).toDouble(), 0.1);

    const QJsonObject estensione = j.value(QLatin1String("extents")).toObject();
    // The smallest X comes from the polyline's vertex and the largest from the line, so the
    // extents must cover both entities.
    EXPECT_EQ(estensione.value(QLatin1String("MinX")).toDouble(), 0.1);
    EXPECT_EQ(estensione.value(QLatin1String("MaxX")).toDouble(), 1523457.78);
    EXPECT_EQ(estensione.value(QLatin1String("MaxY")).toDouble(), 2);
}
