// The XML helper: loading with an error, XPath selection, element text,
// Base64 content and plain text read without the parser.
#include "platform/Xml.h"

#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Checks the XML helper on documents built inside the tests themselves. Text goes through
// Documento or the loaders, and the selection, text and Base64 functions are then asked about the
// resulting nodes. A pugixml node is only a handle into its document, so every test keeps the
// document in a local variable while it uses the nodes. The last test works from the other end:
// EsaminaTestoXml judges raw bytes, and for each text it accepts, its figures must equal those
// counted on what pugixml parsed.
const char* const Bmp2x2Base64 =
    "Qk1GAAAAAAAAADYAAAAoAAAAAgAAAAIAAAABABgAAAAAABAAAAATCwAAEwsAAAAAAAAAAAAAAAD/AAD/AAAAAP8AAP8AAA==";

// Uses EXPECT rather than ASSERT because a fatal assertion needs a function returning void. A text
// that fails to load therefore marks the test as failed, but the caller still goes on with the
// document returned.
pugi::xml_document Documento(const char* testo)
{
    pugi::xml_document d;
    EXPECT_TRUE(CaricaXmlDaTesto(d, QByteArray(testo)));
    return d;
}

TEST(Xml, LoadFailureNamesLineAndColumnAndLeavesTheDocumentEmpty)
{
    pugi::xml_document d;
    QString errore;
    EXPECT_FALSE(CaricaXmlDaTesto(d, QByteArray("<a>\n<b></a>"), &errore));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("riga 2, colonna "))) << errore.toStdString();
    EXPECT_FALSE(d.first_child());
    EXPECT_FALSE(CaricaXmlDaTesto(d, QByteArray("")));
    EXPECT_FALSE(CaricaXmlDaFile(d, QStringLiteral("/nessuna/cartella/file.xml"), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST(Xml, SelectionInDocumentOrderAndBadExpressions)
{
    const auto d = Documento("<r><a><b>1</b></a><b>2</b><a><b>3</b></a></r>");
    // Only a b whose parent is an a matches, so the "2" directly below r is skipped and the result
    // is "1", then "3".
    std::vector<pugi::xml_node> nodi = SelezionaNodi(d, "//a/b");
    ASSERT_EQ(nodi.size(), 2u);
    EXPECT_EQ(TestoNodo(nodi[0]), QStringLiteral("1"));
    EXPECT_EQ(TestoNodo(nodi[1]), QStringLiteral("3"));
    // A relative expression starts from the node given: from r, "b" reaches its direct child alone
    // and not the two inside a.
    EXPECT_EQ(TestoNodo(SelezionaNodo(d.child("r"), "b")), QStringLiteral("2"));

    QString errore;
    // A malformed expression must come back as an empty result plus a message, not as an exception
    // that reaches the caller.
    EXPECT_TRUE(SelezionaNodi(d, "//a[", &errore).empty());
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(SelezionaNodo(d, "!!", &errore));
    EXPECT_FALSE(SelezionaNodo(pugi::xml_node(), "//a"));
}

TEST(Xml, TextIsEveryCharacterDatumBelowTheNodeUntrimmed)
{
    // Text made of white space alone is no datum (indentation between elements).
    const auto d = Documento("<r><a> x <b>y</b><![CDATA[<z>]]> </a><v/><w> </w></r>");
    // The pieces are " x ", "y" and the CDATA "<z>". The lone blank before the closing tag is
    // dropped, while the blanks around x stay because they belong to a text with other characters.
    EXPECT_EQ(TestoNodo(d.child("r").child("a")), QStringLiteral(" x y<z>"));
    EXPECT_EQ(TestoFiglio(d.child("r"), "w"), QString());
    EXPECT_EQ(TestoFiglio(d.child("r"), "v"), QString());
    EXPECT_EQ(TestoFiglio(d.child("r"), "manca"), QString());
    // A deeply nested document is walked without recursion.
    QByteArray profondo;
    // With 100000 levels, one call per level could exhaust the stack, so a recursive walk would
    // tend to crash here rather than give a wrong text.
    for (int i = 0; i < 100000; ++i)
        profondo += "<a>";
    profondo += "fondo";
    for (int i = 0; i < 100000; ++i)
        profondo += "</a>";
    pugi::xml_document p;
    ASSERT_TRUE(CaricaXmlDaTesto(p, profondo));
    EXPECT_EQ(TestoNodo(p.first_child()), QStringLiteral("fondo"));
}

TEST(Xml, Base64ContentAndPictures)
{
    struct Caso {
        const char* testo;
        bool valido;
        int byte;      // decoded bytes when valid
        bool immagine; // NodoBase64InImmagine gives a picture
    };
    // The table below stores bare pointers into bmp and bmpACapo, so both arrays must outlive the
    // loop over the cases.
    const QByteArray bmp = QByteArray("<i>") + Bmp2x2Base64 + "</i>";
    // Line breaks at both ends and a break with indentation after 40 characters must not change
    // the result: still 70 bytes.
    const QByteArray bmpACapo = QByteArray("<i>\n") + QByteArray(Bmp2x2Base64).insert(40, "\r\n  ") + "\n</i>";
    // Valid sizes follow from the Base64 length: "AA==" is 4 characters with two pads, 3 - 2 = 1
    // byte; 16 characters with one pad give 12 - 1 = 11. Valid content need not be a picture, so
    // the two answers are separate columns.
    const Caso casi[] = {
        {bmp.constData(), true, 70, true},
        {bmpACapo.constData(), true, 70, true},
        {"<i>AA==</i>", true, 1, false},        // the writer's "no picture"
        {"<i></i>", true, 0, false},
        {"<i>SGVsbG8gd29ybGQ=</i>", true, 11, false}, // bytes that are no picture
        {"<i>AA=*=</i>", false, 0, false},
        {"<i>Qk1G!AAA</i>", false, 0, false},
        {"<i>àèì</i>", false, 0, false},
    };
    for (const Caso& c : casi) {
        const auto d = Documento(c.testo);
        // A marker value: on invalid content BytesBase64 must leave the caller's array as it was,
        // which an array empty from the start could not show.
        QByteArray byte("prima");
        EXPECT_EQ(BytesBase64(d.child("i"), &byte), c.valido) << c.testo;
        if (c.valido) {
            EXPECT_EQ(byte.size(), c.byte) << c.testo;
        } else {
            EXPECT_EQ(byte, QByteArray("prima")) << c.testo;
        }
        EXPECT_EQ(!NodoBase64InImmagine(d.child("i")).isEmpty(), c.immagine) << c.testo;
    }
    EXPECT_TRUE(NodoBase64InImmagine(pugi::xml_node()).isEmpty());
}

TEST(Xml, MetafilesCountAsPictures)
{
    QByteArray wmf("\xD7\xCD\xC6\x9A", 4);
    // Built by count, since a C string would end at the first zero byte. Only the four leading
    // bytes differ from zero, and that has to be enough to be recognised.
    wmf += QByteArray(40, '\0');
    EXPECT_TRUE(EUnaImmagine(wmf));
    EXPECT_FALSE(EUnaImmagine(QByteArray("testo qualsiasi")));
    const auto d = Documento(QByteArray("<i>" + TestoBase64(wmf) + "</i>").constData());
    EXPECT_EQ(NodoBase64InImmagine(d.child("i")), wmf);
}

TEST(Xml, APlainTextHoldsWhatTheParserReads)
{
    struct Caso {
        QByteArray testo; // between the tags
        bool semplice;
    };
    // Long texts cross the scanner's blocks at every offset.
    QByteArray lungo;
    // Each pass adds 24 bytes plus i % 7 letters and i % 5 blanks, so between 24 and 34, which
    // keeps shifting where references and multibyte characters fall.
    for (int i = 0; i < 40; ++i)
        lungo += QByteArray(i % 7, 'x') + "&#13;\n" + QByteArray(i % 5, ' ') + "Perch\xC3\xA9 \xF0\x9F\x8F\xA0&amp;\n";
    const std::vector<Caso> casi = {
        {"", true},
        {"  0&#13;\nSECTION&#13;\n  2&#13;\nENTITIES&#13;\n", true},
        {"a&amp;b&lt;c&gt;d&quot;e&apos;f", true},
        {"Stan&#13;za\n", true},
        {"   \t\n ", true},
        {"&#13;\n&#13;&#13;", true},
        {"\xC2\xA0 ", true},
        {"\n  1\nPerch\xC3\xA9 \xF0\x9F\x8F\xA0 \xE2\x82\xAC", true},
        {lungo, true},
        {lungo + "x", true},
        {QByteArray(17, ' ') + "x", true},
        {"  0\r\nEOF", false},      // a CR as such: the parser makes it a LF
        {"a&#10;b", false},         // other references are left to the parser
        {"a&#x0D;b", false},
        {"a&nbsp;b", false},
        {"a&amp", false},
        {"a\xFF" "b", false},       // no UTF-8
        {lungo + "\xC3", false},
        {QByteArray("a\0b", 3), false},
        {"a<b", false},
    };
    for (const Caso& c : casi) {
        const std::string nome = c.testo.left(40).toStdString();
        TestoXmlSemplice esame;
        // The verdict is fatal when wrong, because the figures compared below mean something only
        // for an accepted text.
        ASSERT_EQ(EsaminaTestoXml(c.testo, esame), c.semplice) << nome;
        if (!c.semplice)
            continue;
        pugi::xml_document d;
        const QByteArray documento = "<a>" + c.testo + "</a>";
        // Blanks alone the parser keeps only when asked.
        ASSERT_TRUE(d.load_buffer(documento.constData(), size_t(documento.size()),
                                  pugi::parse_default | pugi::parse_ws_pcdata)) << nome;
        const QString testo = TestoNodo(d.child("a"));
        EXPECT_EQ(esame.lineFeed, testo.count(QLatin1Char('\n'))) << nome;
        EXPECT_EQ(esame.ritorni, testo.count(QLatin1Char('\r'))) << nome;
        // Lengths are UTF-16 units, not bytes or characters: a four-byte UTF-8 character counts as
        // 2, and "&#13;" as 1.
        EXPECT_EQ(esame.unita, testo.size()) << nome;
        // Without a line feed lastIndexOf gives -1, so mid(0) takes the whole text as the last
        // line.
        const QString ultima = testo.mid(testo.lastIndexOf(QLatin1Char('\n')) + 1);
        // Carriage returns alone do not count as content after the last line feed:
        // "&#13;\n&#13;&#13;" leaves two of them and expects false.
        EXPECT_EQ(esame.dopoUltimoLineFeed, !QString(ultima).remove(QLatin1Char('\r')).isEmpty()) << nome;
        bool spazi = true, altro = false;
        for (const QChar ch : testo) {
            altro = altro || ch.unicode() >= 0x80;
            // Characters from 0x80 up do not affect this flag. A no-break space followed by a
            // blank is therefore "only spaces" in ASCII and non-ASCII at once.
            if (ch.unicode() < 0x80 && ch != QLatin1Char(' ') && (ch < QLatin1Char('\t') || ch > QLatin1Char('\r')))
                spazi = false;
        }
        EXPECT_EQ(esame.asciiSoloSpazi, spazi) << nome;
        EXPECT_EQ(esame.nonAscii, altro) << nome;
        // Entity by entity, the characters the parser gives.
        QByteArray decodificato;
        for (const char* p = c.testo.constData(); p < c.testo.constData() + c.testo.size();) {
            char carattere = 0;
            // The return value is the number of bytes the reference takes up, 5 for "&amp;", and
            // the loop advances by it. Any other byte is copied and advances by one.
            const int n = *p == '&' ? EntitaXmlSemplice(p, c.testo.constData() + c.testo.size(), &carattere) : 0;
            decodificato += n ? carattere : *p;
            p += n ? n : 1;
        }
        // Converted only once complete, since the loop copies single bytes and a multibyte
        // character is whole only afterwards.
        EXPECT_EQ(QString::fromUtf8(decodificato), testo) << nome;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
