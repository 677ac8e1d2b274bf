// The Excel 97-2003 workbook writer, read back by xlrd and recognised by
// file(1): cells and their kinds, strings shared and split over CONTINUE
// records, texts beyond Latin-1, the refusals.
#include "platform/FileIntero.h"
#include "platform/LibroExcel.h"
#include "platform/lettura_xls.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Composes the workbook, saves it as libro.xls in the caller's folder and returns what the reader
// finds there. When composing fails, the failure is recorded with its message and an empty object
// comes back, so the caller's later lookups fail as ordinary expectations. The path given in
// percorso stays usable only while cartella lives, since the folder goes with it.
QJsonObject scriviELeggi(const LibroExcel& libro, QTemporaryDir& cartella, QString* percorso = nullptr)
{
    QString errore;
    const auto byte = libro.Componi(&errore);
    EXPECT_TRUE(byte.has_value()) << errore.toStdString();
    if (!byte)
        return {};
    const QString file = cartella.filePath(QStringLiteral("libro.xls"));
    EXPECT_TRUE(ScriviFileIntero(file, *byte));
    if (percorso)
        *percorso = file;
    return LeggiXls(file);
}

// The cell is looked up by its letter-and-number reference. A reference the sheet lacks gives an
// empty array, which differs from every kind-and-value pair the tests expect, so a lost cell shows
// up as a mismatch.
QJsonArray cella(const QJsonObject& foglio, const char* rif)
{
    return foglio.value(QStringLiteral("cells")).toObject().value(QString::fromLatin1(rif)).toArray();
}

TEST(LibroExcel, TextAndNumberCellsReadBackByXlrdAndFile)
{
    LibroExcel libro(QStringLiteral("Modulo invio dati"));
    int r = 0, k = 0;
    // A range of one cell counts as that cell, and the results are zero-based: D4 gives row 3,
    // column 3.
    ASSERT_TRUE(RiferimentoCella(QStringLiteral("D4:D4"), r, k));
    ASSERT_TRUE(libro.ScriviTesto(r, k, QStringLiteral("MI")));
    // Columns count from zero, so Z is 25, AA is 26 and 27 is AB.
    ASSERT_TRUE(libro.ScriviTesto(3, 27, QStringLiteral("Software utilizzato: Caldavia 6")));
    ASSERT_TRUE(libro.ScriviTesto(3, 4, QStringLiteral("MI"))); // shared with D4
    ASSERT_TRUE(libro.ScriviTesto(0, 0, QStringLiteral("Unità à è € ✓")));
    ASSERT_TRUE(libro.ScriviNumero(6, 1, -1234.5));
    ASSERT_TRUE(libro.ScriviTesto(3, 5, QStringLiteral("sostituito")));
    ASSERT_TRUE(libro.ScriviTesto(3, 5, QString())); // a cell written again keeps the last value

    QTemporaryDir cartella;
    QString percorso;
    const QJsonObject letto = scriviELeggi(libro, cartella, &percorso);
    // xlrd gives 80 as the version number of BIFF8, the format of Excel 97-2003.
    EXPECT_EQ(letto.value(QStringLiteral("biff")).toInt(), 80);
    EXPECT_EQ(letto.value(QStringLiteral("order")).toArray(), QJsonArray{QStringLiteral("Modulo invio dati")});
    const QJsonObject foglio =
        letto.value(QStringLiteral("sheets")).toObject().value(QStringLiteral("Modulo invio dati")).toObject();
    // The extent is the highest index used plus one: row 6 gives 7 rows, column 27 gives 28
    // columns.
    EXPECT_EQ(foglio.value(QStringLiteral("rows")).toInt(), 7);
    EXPECT_EQ(foglio.value(QStringLiteral("cols")).toInt(), 28);
    EXPECT_EQ(cella(foglio, "D4"), (QJsonArray{QStringLiteral("text"), QStringLiteral("MI")}));
    EXPECT_EQ(cella(foglio, "E4"), (QJsonArray{QStringLiteral("text"), QStringLiteral("MI")}));
    EXPECT_EQ(cella(foglio, "AB4"),
              (QJsonArray{QStringLiteral("text"), QStringLiteral("Software utilizzato: Caldavia 6")}));
    EXPECT_EQ(cella(foglio, "A1"), (QJsonArray{QStringLiteral("text"), QStringLiteral("Unità à è € ✓")}));
    EXPECT_EQ(cella(foglio, "B7"), (QJsonArray{QStringLiteral("number"), -1234.5}));
    EXPECT_EQ(cella(foglio, "F4"), (QJsonArray{QStringLiteral("text"), QString()})); // the last value written
    // Seven writes leave six cells, because F4 was written twice; its empty text still counts as a
    // cell.
    EXPECT_EQ(foglio.value(QStringLiteral("cells")).toObject().size(), 6);

    // file(1) names an OLE2 compound file "Composite Document File V2", or
    // "CDFV2" followed by the application its streams tell (a workbook
    // without property sets, as this one).
    const QString tipo = TipoFile(percorso);
    EXPECT_TRUE(tipo.startsWith(QLatin1String("Composite Document File V2"))
                || tipo == QLatin1String("CDFV2 Microsoft Excel"))
        << tipo.toStdString();
}

TEST(LibroExcel, LongStringsContinueAcrossRecords)
{
    // Strings larger than one record, compressed and wide, and enough of them
    // that headers fall at record ends.
    LibroExcel libro(QStringLiteral("Foglio"));
    QString lungo, largo;
    // The cycling letters make a character lost, doubled or moved at a record boundary visible in
    // the comparison. All of them fit in one byte, so this text can be stored compressed.
    for (int i = 0; i < LibroExcel::LunghezzaMassimaTesto; ++i)
        lungo.append(QChar(u'a' + i % 26));
    // The euro sign lies beyond Latin-1, so this text needs two bytes a character: 9000 characters
    // take 18000 bytes, more than two BIFF8 records of at most 8224 bytes.
    for (int i = 0; i < 9000; ++i)
        largo.append(QChar(i % 2 ? u'€' : u'x'));
    ASSERT_TRUE(libro.ScriviTesto(0, 0, lungo));
    ASSERT_TRUE(libro.ScriviTesto(1, 0, largo));
    // The texts are all different, so sharing can't shrink the table, and their lengths run from 6
    // to 9 characters, which varies where each one falls in a record.
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(libro.ScriviTesto(2 + i, 1, QStringLiteral("riga %1").arg(i)));

    QTemporaryDir cartella;
    const QJsonObject fogli = scriviELeggi(libro, cartella).value(QStringLiteral("sheets")).toObject();
    const QJsonObject foglio = fogli.value(QStringLiteral("Foglio")).toObject();
    EXPECT_EQ(cella(foglio, "A1").at(1).toString(), lungo);
    EXPECT_EQ(cella(foglio, "A2").at(1).toString(), largo);
    // The last pass writes zero-based row 2 + 2999 = 3001, which is row 3002 in the reference.
    EXPECT_EQ(cella(foglio, "B3002").at(1).toString(), QStringLiteral("riga 2999"));
    EXPECT_EQ(foglio.value(QStringLiteral("cells")).toObject().size(), 3002);
}

TEST(LibroExcel, CellsOutsideTheSheetTooLongTextsAndBadSheetNamesAreRefused)
{
    LibroExcel libro(QStringLiteral("Foglio"));
    QString errore;
    // Righe and Colonne are counts, so used as an index each is the first one past the sheet's
    // edge.
    EXPECT_FALSE(libro.ScriviTesto(LibroExcel::Righe, 0, QStringLiteral("x"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(libro.ScriviNumero(0, LibroExcel::Colonne, 1));
    EXPECT_FALSE(libro.ScriviTesto(0, -1, QStringLiteral("x")));
    // One character over the limit. The message of the first refusal is still in errore, so
    // finding the limit in it shows that this refusal wrote its own.
    EXPECT_FALSE(libro.ScriviTesto(0, 0, QString(LibroExcel::LunghezzaMassimaTesto + 1, QLatin1Char('x')), &errore));
    EXPECT_TRUE(errore.contains(QLatin1String("32767")));

    // An empty name, a colon, square brackets and 34 characters, where Excel allows 31. The
    // constructor takes the name without reporting anything; the refusal comes from Componi.
    for (const char* nome : {"", "Foglio:1", "a[b]", "0123456789012345678901234567890123"}) {
        errore.clear();
        EXPECT_FALSE(LibroExcel(QString::fromLatin1(nome)).Componi(&errore).has_value()) << nome;
        EXPECT_FALSE(errore.isEmpty());
    }
}

TEST(LibroExcel, CellReferences)
{
    struct Caso {
        const char* rif;
        bool valido;
        int riga, colonna;
    };
    // Letters count in base 26 from A = 1: IV is 9 * 26 + 22 = 256, hence column 255, the last
    // one, and IW falls outside. Rows start at 1, so A0 is refused, and so is a range whose two
    // ends differ.
    const Caso casi[] = {{"A1", true, 0, 0},         {"D4:D4", true, 3, 3},  {"ab4", true, 3, 27},
                         {"IV65536", true, 65535, 255}, {"IW1", false, 0, 0}, {"A65537", false, 0, 0},
                         {"A0", false, 0, 0},         {"4D", false, 0, 0},    {"D4:E4", false, 0, 0},
                         {"", false, 0, 0},           {"D", false, 0, 0}};
    for (const Caso& c : casi) {
        // Starting from -1 keeps a call that leaves its results unset from passing for A1, whose
        // row and column are both 0.
        int r = -1, k = -1;
        EXPECT_EQ(RiferimentoCella(QString::fromLatin1(c.rif), r, k), c.valido) << c.rif;
        // After a refusal the contents of r and k are left unchecked, so callers have no promise
        // about them.
        if (c.valido) {
            EXPECT_EQ(r, c.riga) << c.rif;
            EXPECT_EQ(k, c.colonna) << c.rif;
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE
