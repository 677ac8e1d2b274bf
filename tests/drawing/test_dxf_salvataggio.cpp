// A save gives back what the drawing read: the drawings of salvataggio_dxf.py
// (ezdxf) read, written at R12, 2000 and 2007 and in the copy a project
// carries, and read again by ezdxf (check_dxf.py) and by this program.
#include "percorsi_prova.h"
#include "support/controllo_ezdxf.h"
#include "support/esegui_dump.h"
#include "dati_dxf.h"
#include "copia_progetto.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfLetturaTesto.h"
#include "drawing/dxf/DxfScrittura.h"

#include "drawing/modello/DrawkelNomi.h"
#include "platform/DecodificaTesto.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

const int16_t kVersioni[] = {12, 2000, 2007};

QString Originale(const char* nome)
{
    static QTemporaryDir proprio;
    static const QString cartella =
        CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/salvataggio_dxf.py"),
                   QStringLiteral(CALDAVIA_BINARY_DIR "/salvataggio_dxf"), proprio);
    return cartella + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".dxf");
}

bool Leggi(Drawkel& d, const QString& file)
{
    d.NewDrawing();
    return ReadDXF(d, file).ok;
}

using prova::CopiaDelProgetto;

// The drawing written in each version (and, with `progetto`, its project
// copy written at 2000), as the plan's export writes it.
QStringList Copie(Drawkel& d, const QTemporaryDir& cartella, const char* nome, bool progetto = true)
{
    QStringList percorsi;
    for (const int16_t v : kVersioni) {
        const QString fuori = cartella.filePath(QLatin1String(nome) + QLatin1Char('_') + QString::number(v) +
                                                QStringLiteral(".dxf"));
        EXPECT_TRUE(WriteDXF(d, fuori, false, 12, v).ok) << fuori.toStdString();
        percorsi << fuori;
    }
    if (progetto) {
        Drawkel letto;
        EXPECT_TRUE(CopiaDelProgetto(d, letto)) << nome;
        const QString fuori = cartella.filePath(QLatin1String(nome) + QStringLiteral("_progetto.dxf"));
        EXPECT_TRUE(WriteDXF(letto, fuori, false, 12, 2000).ok) << fuori.toStdString();
        percorsi << fuori;
    }
    return percorsi;
}

std::string Dove(const QString& file) { return QFileInfo(file).fileName().toStdString(); }

QStringList Testi(const QJsonValue& lista)
{
    QStringList out;
    for (const QJsonValue& v : lista.toArray())
        out << v.toString();
    return out;
}

// Every paper-space layout goes back with its name, its place among the
// tabs, its entities and its viewport, from 2000 and through the project's
// copy; R12 holds one paper space, and the entities of the others are
// counted, by the export and by the dump.
TEST(DxfSalvataggio, EveryLayoutKeptWithItsNameOrderAndEntities)
{
    Drawkel d;
    ASSERT_TRUE(Leggi(d, Originale("fogli")));
    EXPECT_EQ(DxfEntitaOmesse(d, 12), 3);
    EXPECT_EQ(DxfEntitaOmesse(d, 14), 3);
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), 0);
    EXPECT_EQ(DxfEntitaOmesse(d, 2007), 0);
    QTemporaryDir cartella;
    const UscitaDump u =
        EseguiDump({QStringLiteral("dxf"), Originale("fogli"), QStringLiteral("--write"),
                    cartella.filePath(QStringLiteral("dump_12.dxf")), QStringLiteral("--version"), QStringLiteral("12")});
    ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
    EXPECT_EQ(u.json[QStringLiteral("omitted")].toInt(), 3);

    const QStringList percorsi = Copie(d, cartella, "fogli");
    const QJsonObject esiti = ControlloEzdxf(QStringList{Originale("fogli")} + percorsi);
    const QJsonArray attesi = esiti[Originale("fogli")].toObject()[QStringLiteral("layouts")].toArray();
    ASSERT_EQ(attesi.size(), 3);
    EXPECT_EQ(attesi[2].toObject()[QStringLiteral("name")].toString(), QStringLiteral("DIN A1 Title Block"));
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        EXPECT_EQ(e[QStringLiteral("entities")].toArray().size(), 4) << Dove(p);
        const QJsonArray layout = e[QStringLiteral("layouts")].toArray();
        if (p.endsWith(QLatin1String("_12.dxf"))) {
            ASSERT_EQ(layout.size(), 1) << Dove(p);
            EXPECT_EQ(layout[0].toObject()[QStringLiteral("types")], attesi[0].toObject()[QStringLiteral("types")]);
        } else {
            EXPECT_EQ(layout, attesi) << Dove(p);
        }
    }
}

// A dimension style whose record holds no variable has their DXF defaults,
// and is so written in every version.
TEST(DxfSalvataggio, DimensionStyleGroupsLeftOutHoldTheirDefaults)
{
    Drawkel d;
    ASSERT_TRUE(Leggi(d, Originale("quote_vuote")));
    const auto stile = d.DimStyles.FindName(QStringLiteral("VUOTO"));
    ASSERT_TRUE(stile);
    const struct {
        const char* nome;
        double valore;
        double letto;
    } casi[] = {
        {"dimscale", 1, stile->DIMSCALE()}, {"dimasz", 0.18, stile->DIMASZ()}, {"dimexo", 0.0625, stile->DIMEXO()},
        {"dimdli", 0.38, stile->DIMDLI()},  {"dimexe", 0.18, stile->DIMEXE()}, {"dimtxt", 0.18, stile->DIMTXT()},
        {"dimcen", 0.09, stile->DIMCEN()},  {"dimaltf", 25.4, stile->DIMALTF()}, {"dimlfac", 1, stile->DIMLFAC()},
        {"dimtfac", 1, stile->DIMTFAC()},   {"dimgap", 0.09, stile->DIMGAP()},  {"dimtih", 1, double(stile->DIMTIH())},
        {"dimtoh", 1, double(stile->DIMTOH())}, {"dimaltd", 2, double(stile->DIMALTD())},
        {"dimdec", 4, double(stile->DIMDEC())}, {"dimtdec", 4, double(stile->DIMTDEC())},
        {"dimtolj", 1, double(stile->DIMTOLJ())}, {"dimatfit", 3, double(stile->DIMATFIT())},
    };
    for (const auto& c : casi)
        EXPECT_FLOAT_EQ(float(c.letto), float(c.valore)) << c.nome;
    EXPECT_EQ(stile->DIMDSEP(), int16_t('.'));
    EXPECT_EQ(stile->DIMLWD(), -2);

    QTemporaryDir cartella;
    const QStringList percorsi = Copie(d, cartella, "quote_vuote", false);
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        const QJsonObject scritto = e[QStringLiteral("dimstyles")].toObject()[QStringLiteral("VUOTO")].toObject();
        for (const auto& c : casi) {
            // R12 has no variables of groups from 270 on.
            if (p.endsWith(QLatin1String("_12.dxf")) && scritto[QLatin1String(c.nome)].isNull())
                continue;
            EXPECT_NEAR(scritto[QLatin1String(c.nome)].toDouble(), c.valore, 1e-6) << Dove(p) << " " << c.nome;
        }
    }
}

// Bytes that Windows-1252 (the page of a file that names none) leaves
// undecoded go back as they were read, and a letter whose upper case the
// page cannot write stays as it is: ezdxf reads the names as the
// original's, every version and the project's copy alike.
TEST(DxfSalvataggio, NamesKeepTheBytesOfTheirCodePage)
{
    Drawkel d;
    ASSERT_TRUE(Leggi(d, Originale("pagina_r12")));
    EXPECT_TRUE(d.LayerExists(QStringLiteral("MURO_\u0081\u008D")));
    EXPECT_TRUE(d.LayerExists(QStringLiteral("\u0192_MURO")));
    QTemporaryDir cartella;
    const QStringList percorsi = Copie(d, cartella, "pagina");
    const QJsonObject esiti = ControlloEzdxf(QStringList{Originale("pagina_r12")} + percorsi);
    const qsizetype strati = esiti[Originale("pagina_r12")].toObject()[QStringLiteral("layers")].toArray().size();
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        EXPECT_EQ(e[QStringLiteral("layers")].toArray().size(), strati) << Dove(p);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        const bool utf8 = p.endsWith(QLatin1String("_2007.dxf"));
        for (const QByteArray& nome : {utf8 ? QByteArray("MURO_\xC2\x81\xC2\x8D") : QByteArray("MURO_\x81\x8D"),
                                       utf8 ? QByteArray("\xC6\x92_MURO") : QByteArray("\x83_MURO")})
            EXPECT_EQ(testo.count(nome), 2) << Dove(p) << " " << nome.toHex().toStdString(); // layer and line
        EXPECT_FALSE(testo.contains("\\U+")) << Dove(p);
    }
}

// While a file is read, a letter whose upper case the file's page cannot
// write stays as it is; every other letter is upper-cased, as it is outside
// a read.
TEST(DxfSalvataggio, UpperCaseKeepsTheLettersThePageCannotWrite)
{
    const struct {
        std::optional<CodificaTesto> pagina;
        const char16_t* nome;
        const char16_t* atteso;
    } casi[] = {
        {CodificaTesto::Windows1252, u"\u0192_muro", u"\u0192_MURO"}, // ƒ: 1252 has no Ƒ
        {CodificaTesto::Windows1252, u"citt\u00e0 \u0153uvre", u"CITT\u00c0 \u0152UVRE"},
        {CodificaTesto::Latin1, u"\u00ff", u"\u00ff"}, // ÿ: Latin-1 has no Ÿ
        {CodificaTesto::Windows1252, u"\u00ff", u"\u0178"},
        {CodificaTesto::Windows1253, u"\u03c4\u03bf\u03af\u03c7\u03bf\u03c2", u"\u03a4\u039f\u038a\u03a7\u039f\u03a3"},
        {CodificaTesto::Windows1251, u"\u0441\u0442\u0435\u043d\u0430", u"\u0421\u0422\u0415\u041d\u0410"},
        {CodificaTesto::Windows1251, u"\u0192", u"\u0192"},
        {std::nullopt, u"\u0192_muro", u"\u0191_MURO"},
    };
    for (const auto& c : casi) {
        std::unique_ptr<CodificatoreTesto> pagina;
        if (c.pagina)
            pagina = std::make_unique<CodificatoreTesto>(*c.pagina);
        const DrawkelPaginaMaiuscole durante(pagina.get());
        EXPECT_EQ(DrawkelMaiuscole(QString::fromUtf16(c.nome)), QString::fromUtf16(c.atteso))
            << QString::fromUtf16(c.nome).toStdString();
    }
    EXPECT_EQ(DrawkelMaiuscole(QStringLiteral("\u0192")), QStringLiteral("\u0191"));
}

// The shape file's text style (no name, a font file) and the drawing's
// properties in DWGPROPS are written back; R12 has no objects section.
TEST(DxfSalvataggio, ShapeFileStyleAndDrawingPropertiesKept)
{
    Drawkel d;
    ASSERT_TRUE(Leggi(d, Originale("forme")));
    QTemporaryDir cartella;
    const QStringList percorsi = Copie(d, cartella, "forme");
    const QJsonObject esiti = ControlloEzdxf(QStringList{Originale("forme")} + percorsi);
    const QJsonArray proprieta = esiti[Originale("forme")].toObject()[QStringLiteral("dwgprops")].toArray();
    ASSERT_FALSE(proprieta.isEmpty());
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        const QStringList stili = Testi(e[QStringLiteral("styles")]);
        const qsizetype forma = stili.indexOf(QString());
        ASSERT_GE(forma, 0) << Dove(p);
        EXPECT_EQ(Testi(e[QStringLiteral("style_fonts")]).value(forma), QStringLiteral("ltypeshp.shx")) << Dove(p);
        if (!p.endsWith(QLatin1String("_12.dxf"))) {
            EXPECT_EQ(e[QStringLiteral("dwgprops")].toArray(), proprieta) << Dove(p);
        }
    }
}

// A plan in millimetres far from the origin, brought to metres at 0,001:
// the project's copy gives back every coordinate, short lines and a
// picture's pixel size as they were.
TEST(DxfSalvataggio, TheProjectsCopyKeepsEveryDigit)
{
    Drawkel d;
    ASSERT_TRUE(Leggi(d, Originale("millimetri")));
    for (int32_t i = 1; i <= d.Entities.Count(); ++i)
        d.ModifyEntity(i, 0, 0, 0, 0.001, 0.001, 0, 0);
    Drawkel letto;
    ASSERT_TRUE(CopiaDelProgetto(d, letto));
    ASSERT_EQ(letto.Entities.Count(), d.Entities.Count());
    int polilinee = 0, immagini = 0;
    for (int32_t i = 1; i <= d.Entities.Count(); ++i) {
        const DrawkelEntity& a = *d.Entities.Item(i);
        const DrawkelEntity& b = *letto.Entities.Item(i);
        ASSERT_EQ(a.Kind(), b.Kind()) << i;
        for (const auto& [x, y] : {std::pair{a.X0(), b.X0()}, {a.Y0(), b.Y0()}, {a.X1(), b.X1()}, {a.Y1(), b.Y1()},
                                   {a.X2(), b.X2()}, {a.Y2(), b.Y2()}})
            EXPECT_EQ(x, y) << i;
        ASSERT_EQ(a.Vertexes().Count(), b.Vertexes().Count()) << i;
        for (int32_t k = 1; k <= a.Vertexes().Count(); ++k) {
            EXPECT_EQ(a.Vertexes().Item(k)->X0(), b.Vertexes().Item(k)->X0()) << i;
            EXPECT_EQ(a.Vertexes().Item(k)->Y0(), b.Vertexes().Item(k)->Y0()) << i;
        }
        polilinee += a.Kind() == DrawkelEntityKind::LwPolyline;
        immagini += a.Kind() == DrawkelEntityKind::Image;
    }
    EXPECT_EQ(polilinee, 5);
    EXPECT_EQ(immagini, 1);
}

// After a read the next handle is past every handle the drawing holds;
// handles up to FFFFFFFFFFFFFFFF are read as the unsigned numbers they
// are, and a drawing that leaves no room above them is renumbered as it is
// written: positive hexadecimal handles, below $HANDSEED, that ezdxf reads.
TEST(DxfSalvataggio, HandlesAreUnsignedAndLeaveRoomForNewOnes)
{
    for (const char* nome : {"fogli", "quote_vuote", "forme", "handle_alti"}) {
        Drawkel d;
        ASSERT_TRUE(Leggi(d, Originale(nome))) << nome;
        EXPECT_GT(d.LargestHandle(), 0u) << nome;
        if (d.LargestHandle() < UINT64_MAX) {
            EXPECT_EQ(d.NextHandle, d.LargestHandle() + 1) << nome;
        }
    }
    QTemporaryDir cartella;
    QStringList percorsi;
    for (const char* nome : {"handle_alti", "handle_alti_2000"}) {
        Drawkel d;
        ASSERT_TRUE(Leggi(d, Originale(nome)));
        EXPECT_EQ(d.LargestHandle(), UINT64_MAX - 1) << nome;
        EXPECT_EQ(d.NextHandle, UINT64_MAX) << nome;
        percorsi << Copie(d, cartella, nome);
    }
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("handseed_ok")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("duplicates")].toArray().isEmpty()) << Dove(p);
        const QJsonArray entita = e[QStringLiteral("entities")].toArray();
        const bool immagine = p.contains(QLatin1String("alti_2000_")) && !p.endsWith(QLatin1String("_12.dxf"));
        ASSERT_EQ(entita.size(), immagine ? 3 : 2) << Dove(p);
        // The picture still names its definition.
        for (const QJsonValue& v : entita)
            if (v.toObject()[QStringLiteral("type")].toString() == QLatin1String("IMAGE")) {
                EXPECT_EQ(v.toObject()[QStringLiteral("image_def")].toString(), QStringLiteral("IMAGEDEF")) << Dove(p);
            }
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Every handle, and the seed ($HANDSEED's group 5); a DIMSTYLE's own
        // group 5 is its arrow block, its handle group 105.
        const QStringList righe = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
        QString record;
        for (qsizetype i = 0; i + 1 < righe.size(); i += 2) {
            const QString codice = righe[i].trimmed();
            if (codice == QLatin1String("0"))
                record = righe[i + 1].trimmed();
            const bool quota = record == QLatin1String("DIMSTYLE");
            if (codice != QLatin1String(quota ? "105" : "5"))
                continue;
            const QString valore = righe[i + 1].trimmed();
            bool ok = false;
            valore.toULongLong(&ok, 16);
            EXPECT_TRUE(ok && !valore.startsWith(QLatin1Char('-'))) << Dove(p) << " " << valore.toStdString();
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE
