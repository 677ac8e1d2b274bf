// The groups the model does not take apart go back as they were read: the
// drawings of tenuti_dxf.py (ezdxf) read, written at R12, 2000 and 2007, and
// read again by ezdxf (tenuti_dxf.py --misura) beside the original.
#include "percorsi_prova.h"
#include "dati_dxf.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "drawing/modello/Drawkel.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

const QString& Script()
{
    static const QString s = QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/tenuti_dxf.py");
    return s;
}

QString Originale(const char* nome)
{
    static QTemporaryDir proprio;
    static const QString cartella = CartellaDi(Script(), QStringLiteral(CALDAVIA_BINARY_DIR "/tenuti_dxf"), proprio);
    return cartella + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".dxf");
}

std::string Dove(const QString& file) { return QFileInfo(file).fileName().toStdString(); }

std::string Testo(const QJsonValue& v)
{
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

// The drawing read and written at each version: the paths written.
QStringList Scritti(const char* nome, const QTemporaryDir& cartella, std::initializer_list<int16_t> versioni)
{
    Drawkel d;
    EXPECT_TRUE(ReadDXF(d, Originale(nome)).ok) << nome;
    QStringList out;
    for (const int16_t v : versioni) {
        const QString fuori = cartella.filePath(QLatin1String(nome) + QLatin1Char('_') + QString::number(v) +
                                                QStringLiteral(".dxf"));
        EXPECT_TRUE(WriteDXF(d, fuori, false, 12, v).ok) << Dove(fuori);
        EXPECT_EQ(DxfEntitaOmesse(d, v), 0) << Dove(fuori);
        out << fuori;
    }
    return out;
}

// What ezdxf reads of the groups in each file written is what it reads in
// the original: a dimension's own style overrides (DIMSCALE 48 among them)
// and a line's extended data of another application at every version;
// the ATTRIBs' vertical alignment (74); an MTEXT's defined height (46) and
// its two columns (its embedded object, 101) at 2007; a rectangular clip
// of half pixels and clips whose group 91 disagrees with their two vertices.
TEST(DxfTenuti, GroupsTheModelDoesNotHoldGoBackAsRead)
{
    const struct {
        const char* nome;
        const char* chiave;
        std::initializer_list<int16_t> versioni;
    } casi[] = {
        {"quote_proprie", "quote", {12, 2000, 2007}},
        {"quote_proprie", "dati_estesi", {12, 2000, 2007}},
        {"attributi", "attributi", {12, 2000, 2007}},
        {"colonne", "mtext", {2007}},
        {"ritagli", "immagini", {2000, 2007}},
    };
    for (const auto& caso : casi) {
        const QJsonValue atteso = MisuraEzdxf(Script(), Originale(caso.nome))[QLatin1String(caso.chiave)];
        ASSERT_FALSE(atteso.toArray().isEmpty()) << caso.nome << " " << caso.chiave;
        QTemporaryDir cartella;
        for (const QString& p : Scritti(caso.nome, cartella, caso.versioni))
            EXPECT_EQ(Testo(MisuraEzdxf(Script(), p)[QLatin1String(caso.chiave)]), Testo(atteso))
                << Dove(p) << " " << caso.chiave;
    }
}

// Two layers whose names differ only in bytes that ANSI_932 or ANSI_949 does
// not decode stay two, each with its line, and go back with their bytes.
TEST(DxfTenuti, NamesKeepTheBytesTheirPageDoesNotDecode)
{
    const struct {
        const char* nome;
        QByteArray primo, secondo;
    } casi[] = {
        {"strati_932", QByteArray("MURO\x85\x86"), QByteArray("MURO\x85\x87")},
        {"strati_949", QByteArray("MURO\xC8\x41"), QByteArray("MURO\xC9\x41")},
    };
    for (const auto& caso : casi) {
        Drawkel d;
        ASSERT_TRUE(ReadDXF(d, Originale(caso.nome)).ok) << caso.nome;
        EXPECT_EQ(d.Layers.Count(), 4) << caso.nome; // 0, Defpoints and the two
        const QJsonObject atteso = MisuraEzdxf(Script(), Originale(caso.nome));
        QTemporaryDir cartella;
        for (const QString& p : Scritti(caso.nome, cartella, {12, 2000, 2007})) {
            const QJsonObject letto = MisuraEzdxf(Script(), p);
            EXPECT_EQ(Testo(letto[QStringLiteral("strati")]), Testo(atteso[QStringLiteral("strati")])) << Dove(p);
            EXPECT_EQ(Testo(letto[QStringLiteral("linee")]), Testo(atteso[QStringLiteral("linee")])) << Dove(p);
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray testo = f.readAll();
            EXPECT_EQ(testo.count(caso.primo), 2) << Dove(p); // the layer and its line
            EXPECT_EQ(testo.count(caso.secondo), 2) << Dove(p);
        }
    }
}

// A dimension's own overrides of its style's lengths follow a scale as the
// styles do (DIMSCALE stays); a transform they cannot follow (a stretch)
// leaves them out of the file written, and the count of what a write
// leaves out names the dimension.
TEST(DxfTenuti, ADimensionsOverridesFollowAScaleOrAreCounted)
{
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, Originale("quote_proprie")).ok);
    DrawkelEntity* quota = nullptr;
    for (const auto& e : d.Entities)
        if (e->Kind() == DrawkelEntityKind::Dimension)
            quota = e.get();
    ASSERT_NE(quota, nullptr);
    QTemporaryDir cartella;
    const auto scritte = [&](const char* nome) {
        const QString fuori = cartella.filePath(QLatin1String(nome) + QStringLiteral(".dxf"));
        EXPECT_TRUE(WriteDXF(d, fuori, false, 12, 2000).ok) << nome;
        const QJsonArray quote = MisuraEzdxf(Script(), fuori)[QStringLiteral("quote")].toArray();
        return quote.isEmpty() ? QJsonObject() : quote[0].toObject();
    };
    d.TransformEntity(*quota, 0, 0, 0, 0.5, 0.5, 0, 0);
    const QJsonObject scalata = scritte("scalata");
    EXPECT_DOUBLE_EQ(scalata[QStringLiteral("dimasz")].toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(scalata[QStringLiteral("dimtxt")].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scalata[QStringLiteral("dimscale")].toDouble(), 48);
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), 0);
    d.TransformEntity(*quota, 0, 0, 0, 2, 1, 0, 0);
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), 1);
    EXPECT_TRUE(scritte("stirata").isEmpty());
}

// The groups of the table records that the model does not hold go back as
// read at 2000 and 2007: a dimension style's text style (340) and angular
// zeros (79), a layer's plot flag (290) and lineweight (370), a text style's
// extended data; a line type's elements gain no shape groups (75, 44, 45).
TEST(DxfTenuti, TableRecordsKeepTheGroupsTheModelDoesNotHold)
{
    const QJsonObject atteso = MisuraEzdxf(Script(), Originale("tabelle"))[QStringLiteral("tabelle")].toObject();
    ASSERT_EQ(atteso.size(), 4);
    QTemporaryDir cartella;
    for (const QString& p : Scritti("tabelle", cartella, {2000, 2007}))
        EXPECT_EQ(Testo(MisuraEzdxf(Script(), p)[QStringLiteral("tabelle")]), Testo(atteso)) << Dove(p);
}

// The header variables that the model does not hold ($INSUNITS,
// $CELTSCALE, $MEASUREMENT) go back as read at 2000 and 2007, and not at
// R12, which has none of them.
TEST(DxfTenuti, HeaderVariablesTheModelDoesNotHoldGoBackAsRead)
{
    const QJsonObject atteso =
        MisuraEzdxf(Script(), Originale("tabelle"))[QStringLiteral("intestazione")].toObject();
    ASSERT_EQ(atteso[QStringLiteral("$INSUNITS")].toInt(), 6);
    QTemporaryDir cartella;
    const QStringList scritti = Scritti("tabelle", cartella, {12, 2000, 2007});
    for (const QString& p : scritti.mid(1))
        EXPECT_EQ(Testo(MisuraEzdxf(Script(), p)[QStringLiteral("intestazione")]), Testo(atteso)) << Dove(p);
    QFile r12(scritti[0]);
    ASSERT_TRUE(r12.open(QIODevice::ReadOnly));
    const QByteArray testo = r12.readAll();
    for (const char* nome : {"$INSUNITS", "$CELTSCALE", "$MEASUREMENT"})
        EXPECT_FALSE(testo.contains(nome)) << nome;
}

// The objects the model does not hold go back as read at 2000 and 2007,
// with the root dictionary's entries that name them, in their order, and
// what they own: a dictionary of the file's own with its XRECORD, the
// materials, the dictionaries of styles and variables, both multiline
// styles (the standard one's fill colour BYLAYER), both groups with their
// lines, the picture's definition with its size in pixels and its
// dictionary; also where the drawing is renumbered from below, its
// multileader style still naming its text style. At 14, which has no
// dictionaries of later versions, the multiline styles, the groups and the
// picture's definition all the same.
TEST(DxfTenuti, ObjectsTheModelDoesNotHoldGoBackWithTheirDictionaries)
{
    const QStringList r14 = {QStringLiteral("stili_multilinea"), QStringLiteral("multilinee"),
                             QStringLiteral("gruppi"), QStringLiteral("definizioni")};
    for (const char* nome : {"oggetti", "oggetti_alti"}) {
        const QJsonObject atteso = MisuraEzdxf(Script(), Originale(nome))[QStringLiteral("oggetti")].toObject();
        ASSERT_FALSE(atteso[QStringLiteral("dati")].isNull()) << nome;
        ASSERT_EQ(atteso[QStringLiteral("stili_multilinea")].toArray().size(), 2) << nome;
        ASSERT_EQ(atteso[QStringLiteral("gruppi")].toArray().size(), 2) << nome;
        ASSERT_EQ(atteso[QStringLiteral("definizioni")].toArray().size(), 1) << nome;
        QTemporaryDir cartella;
        const QStringList scritti = Scritti(nome, cartella, {14, 2000, 2007});
        for (const QString& p : scritti) {
            const QJsonObject letto = MisuraEzdxf(Script(), p)[QStringLiteral("oggetti")].toObject();
            for (auto it = atteso.begin(); it != atteso.end(); ++it) {
                if (p == scritti[0] && !r14.contains(it.key()))
                    continue;
                EXPECT_EQ(Testo(letto[it.key()]), Testo(*it)) << Dove(p) << " " << it.key().toStdString();
            }
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE

namespace CALDAVIA_ID_SORGENTE {

// A drawing whose view window was never set (its extents read as the empty
// ones, 1e20 to -1e20) keeps its active viewport's view as read: a write
// never turns it into a negative height.
TEST(DxfTenuti, TheActiveViewportKeepsItsViewWhereNoWindowIsSet)
{
    const auto attiva = [](const Drawkel& d) -> const DrawkelViewport* {
        for (const auto& v : d.ViewPorts)
            if (v->ViewPortName() == QLatin1String("*ACTIVE"))
                return v.get();
        return nullptr;
    };
    Drawkel d;
    ASSERT_TRUE(ReadDXF(d, Originale("tabelle")).ok);
    ASSERT_NE(attiva(d), nullptr);
    const double altezza = attiva(d)->ViewHeight(), centroX = attiva(d)->Xc(), centroY = attiva(d)->Yc();
    ASSERT_GT(altezza, 0);
    QTemporaryDir cartella;
    for (const int16_t v : {int16_t(12), int16_t(2000), int16_t(2007)}) {
        const QString fuori = cartella.filePath(QStringLiteral("vista_%1.dxf").arg(v));
        ASSERT_TRUE(WriteDXF(d, fuori, false, 12, v).ok);
        Drawkel letto;
        ASSERT_TRUE(ReadDXF(letto, fuori).ok);
        ASSERT_NE(attiva(letto), nullptr) << v;
        EXPECT_DOUBLE_EQ(attiva(letto)->ViewHeight(), altezza) << v;
        EXPECT_DOUBLE_EQ(attiva(letto)->Xc(), centroX) << v;
        EXPECT_DOUBLE_EQ(attiva(letto)->Yc(), centroY) << v;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
