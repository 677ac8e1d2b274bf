// The text layer of the DXF reader: numbers, codes, lines and code pages.
#include "drawing/dxf/DxfLetturaRighe.h"
#include "drawing/dxf/DxfLetturaTesto.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {
// Checks the text layer from the bottom up: single numbers and group codes, then the splitting of
// bytes into lines, then the decoding of bytes into characters. The number, code and decoding
// tests call free functions on literal cases. The line tests drain a DxfRighe through Leggi until
// it returns false, feeding it from memory, from a device, from a file on disk or from a stretch
// of XML text. Several then compare Posizione with the size of the input, so the reader must
// account for its bytes as well as return the right lines.
TEST(DxfNumeri, ReadsTheNumberAtTheStartOfALine)
{
    struct Case {
        const char* line;
        double value;
    };
    const Case cases[] = {
        {"0", 0},
        {"1234.5678901234567", 1234.5678901234567},
        {"-0.000123456789012345", -0.000123456789012345},
        {"  12.5", 12.5},
        {"12.5  ", 12.5},
        {"+7", 7},
        {"1 2 . 5", 12.5},      // blanks anywhere are ignored
        {"\t3\t", 3},
        {"1.5E3", 1500},
        {"1.5D-2", 0.015},      // the exponent letter D
        {"2e", 2},              // an exponent without digits is not one
        {"12abc", 12},          // reading stops at the first other character
        {"abc", 0},             // no leading number
        {"", 0},
        {".5", 0.5},
        {"-", 0},
        {"inf", 0},
        {"-inf", 0},
        {"nan", 0},
        {"&H1F", 31},
        {"&o17", 15},
        {"1e999", std::numeric_limits<double>::max()},
        {"-1e999", -std::numeric_limits<double>::max()},
        {"1e-999", 0},
        {"123456789.12345679", 123456789.12345679},
    };
    // The comparison is exact, not within a tolerance: the reader must reach the same double as
    // the C++ literal, down to the last bit.
    for (const Case& c : cases)
        EXPECT_EQ(DxfNumero(c.line), c.value) << c.line;
}

TEST(DxfNumeri, WholeTextNumbersAndSixteenBitRounding)
{
    double v = 0;
    EXPECT_TRUE(DxfNumeroIntero(" 256 ", v));
    EXPECT_EQ(v, 256);
    // After a refusal v is not looked at, so these cases fix only the return value. Unlike
    // DxfNumero, which takes 5 from "5 rosso", this function wants the whole text to be a number.
    EXPECT_FALSE(DxfNumeroIntero("rosso", v));
    EXPECT_FALSE(DxfNumeroIntero("5 rosso", v));
    EXPECT_FALSE(DxfNumeroIntero("", v));

    // Halves go to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    EXPECT_EQ(GroupValueToInteger(2.5), 2);
    EXPECT_EQ(GroupValueToInteger(3.5), 4);
    EXPECT_EQ(GroupValueToInteger(-2.5), -2);
    EXPECT_EQ(GroupValueToInteger(32767), 32767);
    // A value beyond sixteen bits gives 0. It is neither clamped to 32767 nor wrapped to -25536.
    EXPECT_EQ(GroupValueToInteger(40000), 0);
    EXPECT_EQ(GroupValueToInteger(-40000), 0);
    EXPECT_EQ(GroupValueToInteger(std::numeric_limits<double>::max()), 0);
}

TEST(DxfNumeri, GroupCodes)
{
    EXPECT_EQ(DxfCodice("  0"), 0);
    EXPECT_EQ(DxfCodice("  8"), 8);
    EXPECT_EQ(DxfCodice("8"), 8);
    EXPECT_EQ(DxfCodice("08"), 8);
    EXPECT_EQ(DxfCodice("8.0"), 8);
    EXPECT_EQ(DxfCodice("1071"), 1071);
    // A number that is not whole, or too large for a code, gives kDxfCodiceNessuno, whereas a line
    // with no number at all reads as code 0.
    EXPECT_EQ(DxfCodice("8.5"), kDxfCodiceNessuno);
    EXPECT_EQ(DxfCodice("nessuno"), 0);
    EXPECT_EQ(DxfCodice("99999999999"), kDxfCodiceNessuno);
}

// Drains the reader, leaving its position at the end. Each view is copied into a string of its
// own, so the collected lines do not depend on the reader's storage.
std::vector<std::string> allLines(DxfRighe& righe)
{
    std::vector<std::string> out;
    std::string_view line;
    while (righe.Leggi(line))
        out.emplace_back(line);
    return out;
}

TEST(DxfRigheLette, EveryLineEndAndChunkBoundary)
{
    const std::vector<std::string> expected = {"  0", "SECTION", "", "  2", "HEADER", "fine"};
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (const char* eol : ends) {
        QByteArray text;
        for (const std::string& l : expected)
            text += QByteArray::fromStdString(l) + eol;
        // Takes off two bytes for CR LF and one otherwise, so "fine" is closed by the end of the
        // data alone and must still come out as a line.
        text.chop(qsizetype(strlen(eol))); // the last line has no terminator
        DxfRighe inMemory(text);
        EXPECT_EQ(allLines(inMemory), expected) << eol;
        EXPECT_EQ(inMemory.Posizione(), text.size());

        QBuffer device(&text);
        device.open(QIODevice::ReadOnly);
        DxfRighe chunked(device);
        EXPECT_EQ(allLines(chunked), expected) << eol;
    }
    // A CR LF split across two chunks of the device reader is one line end.
    QByteArray big(qsizetype(1 << 20) - 1, 'x');
    big += "\r\nnext\r\n";
    QBuffer device(&big);
    device.open(QIODevice::ReadOnly);
    DxfRighe chunked(device);
    const std::vector<std::string> lines = allLines(chunked);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), size_t((1 << 20) - 1));
    EXPECT_EQ(lines[1], "next");
}

TEST(DxfRigheLette, AMappedFileGivesTheSameLines)
{
    // Beyond the part of a mapped file that the reader gives back as it goes.
    QTemporaryDir cartella;
    QFile file(cartella.filePath(QStringLiteral("lungo.dxf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray blocco;
    // Two lines per turn; the second ends in LF, CR or CR LF in rotation, so one file mixes all
    // three. The last turn, 99999, is divisible by 3 and ends in LF, so the next copy of the block
    // starts on a fresh line.
    for (int i = 0; i < 100000; ++i)
        blocco += " 10\r\n" + QByteArray::number(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
    // Twenty copies make a file of about 22 MB.
    for (int k = 0; k < 20; ++k)
        file.write(blocco);
    file.write("fine");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DxfRighe mappato(file);
    std::string_view riga;
    int64_t righe = 0;
    std::string ultima, centomillesima;
    while (mappato.Leggi(riga)) {
        if (++righe == 200000)
            centomillesima = riga;
        ultima = riga;
    }
    // Twenty blocks of 200,000 lines, plus "fine", which has no line end.
    EXPECT_EQ(righe, 20 * 200000 + 1);
    EXPECT_EQ(centomillesima, "99999");
    EXPECT_EQ(ultima, "fine");
    EXPECT_EQ(mappato.Posizione(), file.size());
}

TEST(DxfTesti, DecodedByCodePage)
{
    EXPECT_EQ(DxfCodificaDaCodePage("ANSI_1252"), DxfCodifica::Windows1252);
    EXPECT_EQ(DxfCodificaDaCodePage("ansi_1250"), DxfCodifica::Windows1250);
    EXPECT_EQ(DxfCodificaDaCodePage("ANSI_1251"), DxfCodifica::Windows1251);
    EXPECT_EQ(DxfCodificaDaCodePage("UTF-8"), DxfCodifica::Utf8);
    // An empty name and an unknown page number both fall back to Windows1252; the letter case of
    // the name does not matter.
    EXPECT_EQ(DxfCodificaDaCodePage(""), DxfCodifica::Windows1252);
    EXPECT_EQ(DxfCodificaDaCodePage("ANSI_932"), DxfCodifica::Windows932);
    EXPECT_EQ(DxfCodificaDaCodePage("ANSI_936"), DxfCodifica::Windows936);
    EXPECT_EQ(DxfCodificaDaCodePage("ansi_1253"), DxfCodifica::Windows1253);
    EXPECT_EQ(DxfCodificaDaCodePage("ANSI_9999"), DxfCodifica::Windows1252);

    struct Case {
        std::string bytes;
        DxfCodifica codifica;
        QString text;
    };
    // The literal "\x95\xc7" "abc" is in two pieces because a, b and c are hex digits, which the
    // escape would otherwise swallow. Its five bytes decode to four characters, the first two
    // bytes making one.
    const Case cases[] = {
        {"Citt\xe0 \x80 \xb0", DxfCodifica::Windows1252, QString::fromUtf8("Città € °")},
        {"\x8a\x9e\xe8", DxfCodifica::Windows1250, QString::fromUtf8("Šžč")},
        {"\xcf\xf0\xe8\xe2\xe5\xf2", DxfCodifica::Windows1251, QString::fromUtf8("Привет")},
        {"Citt\xc3\xa0 \xe2\x82\xac", DxfCodifica::Utf8, QString::fromUtf8("Città €")},
        {"\xe0", DxfCodifica::Latin1, QString::fromUtf8("à")},
        {"plain", DxfCodifica::Utf8, QStringLiteral("plain")},
        // The double-byte pages of Japanese, Chinese and Korean, and Greek.
        {"\x95\xc7" "abc", DxfCodifica::Windows932, QString::fromUtf8("壁abc")},
        {"\xc7\xbd\xcc\xe5", DxfCodifica::Windows936, QString::fromUtf8("墙体")},
        {"\xba\xae", DxfCodifica::Windows949, QString::fromUtf8("벽")},
        {"\xc0\xf0", DxfCodifica::Windows950, QString::fromUtf8("牆")},
        {"\xd9\xe5\xdc", DxfCodifica::Windows1253, QString::fromUtf8("Ωεά")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DxfDecodifica(c.bytes, c.codifica), c.text) << c.bytes;
}

// Before 2007 a character beyond the page is written "\U+XXXX", as AutoCAD
// writes it: the reader gives back the character.
TEST(DxfTesti, UnicodeFormsReadAsTheirCharacters)
{
    // A form takes exactly four hex digits, so "\U+00B0C" is the degree sign followed by a plain
    // C. Forms with too few or wrong digits stay as written, other codes such as "\P" are
    // untouched, and two surrogate halves in a row join into one character.
    const struct {
        const char* bytes;
        QString text;
    } cases[] = {
        {"\\U+5899\\U+4F53", QString::fromUtf8("墙体")},
        {"Muro \\U+00e8 \xe8", QString::fromUtf8("Muro è è")},
        {"\\u+03A9x", QString::fromUtf8("Ωx")},
        {"\\P\\U+00B0C", QString::fromUtf8("\\P°C")},
        {"\\U+ZZZZ \\U+12 \\U+", QString::fromUtf8("\\U+ZZZZ \\U+12 \\U+")},
        {"\\U+D83D\\U+DE00", QString::fromUtf8("😀")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DxfDecodifica(c.bytes, DxfCodifica::Windows1252, true), c.text) << c.bytes;
        // A file of 2007 or later holds its characters as they are.
        EXPECT_EQ(DxfDecodifica(c.bytes, DxfCodifica::Windows1252, false),
                  DecodificaTesto(c.bytes, CodificaTesto::Windows1252))
            << c.bytes;
    }
}

TEST(DxfRighe, AnXmlTextReadsAsItsCharactersWithoutCarriageReturns)
{
    // The lines of the text the parser gives, carriage returns dropped, the
    // last line only when it holds something.
    const auto attese = [](const QByteArray& xml) {
        QByteArray t = xml;
        // The reference to a carriage return goes first, while a raw CR is still in place to
        // become a line end below: "a&#13;\rb" gives "a" and "b".
        t.replace("&#13;", "").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        // "&amp;" comes after the other references, so that "&amp;lt;" ends as the text "&lt;" and
        // not as "<". CR LF is folded before a lone CR, or it would count as two line ends.
        t.replace("&apos;", "'").replace("&amp;", "&").replace("\r\n", "\n").replace('\r', '\n');
        std::vector<std::string> righe;
        std::string riga;
        for (const char c : t) {
            if (c == '\n') {
                righe.push_back(riga);
                riga.clear();
            } else {
                riga += c;
            }
        }
        if (!riga.empty())
            righe.push_back(riga);
        return righe;
    };
    // About 3.3 MB, with a filler line of 0 to 8 letters in each turn, so that references and line
    // ends keep shifting against any fixed chunk size.
    QByteArray lungo;
    for (int i = 0; i < 60000; ++i)
        lungo += " 10&#13;\n" + QByteArray::number(i) + ".5&#13;\n  1&#13;\nA &amp; B&#13;\n"
            + QByteArray(i % 9, 'x') + "&#13;\n";
    // The short cases cover empty lines, references inside a line and a last line left empty once
    // its reference is dropped, which yields no line. The last case has a single line of 1,700,001
    // characters, longer than 1 MiB, with a reference inside.
    const QByteArray casi[] = {
        "  0&#13;\nSECTION&#13;\n  2&#13;\nENTITIES&#13;\n",
        "a\nb",
        "Stan&#13;za\n&#13;&#13;\nfine",
        "a&#13;",
        "&#13;\n",
        "a\n&#13;",
        "x &lt;y&gt; &quot;z&quot; &apos;w&apos; &amp;&#13;\n",
        "\n\n",
        "a&#13;\rb\r\nc&#13;\r\n",  // a CR as such reads as a line feed, as the parser reads it
        "",
        lungo,
        QByteArray(200000, 'y') + "&amp;" + QByteArray(1500000, 'z') + "&#13;\nfine",
    };
    for (const QByteArray& testo : casi) {
        // From a device, between other bytes that the reader leaves alone.
        QByteArray dati = "prima" + testo + "<dopo";
        QBuffer dispositivo(&dati);
        ASSERT_TRUE(dispositivo.open(QIODevice::ReadOnly));
        // Skips the five bytes of "prima"; the length given to the reader must stop it before
        // "<dopo".
        ASSERT_TRUE(dispositivo.seek(5));
        DxfRighe righe(dispositivo, testo.size(), DxfRighe::TestoXml{});
        std::vector<std::string> lette;
        std::string_view riga;
        while (righe.Leggi(riga))
            lette.emplace_back(riga);
        EXPECT_EQ(lette, attese(testo)) << testo.left(60).toStdString();
        // The position counts from where the reader started, in bytes as stored: "&#13;" counts as
        // five although it adds nothing to the line.
        EXPECT_EQ(righe.Posizione(), testo.size());
    }
}

} // namespace CALDAVIA_ID_SORGENTE
