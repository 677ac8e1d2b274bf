// The XML helper: loading with an error, XPath selection, element text and
// Base64 content.
#include "platform/Xml.h"

#include <gtest/gtest.h>

using namespace caldavia;

namespace {

const char* const Bmp2x2 =
    "Qk1GAAAAAAAAADYAAAAoAAAAAgAAAAIAAAABABgAAAAAABAAAAATCwAAEwsAAAAAAAAAAAAAAAD/AAD/AAAAAP8AAP8AAA==";

pugi::xml_document Documento(const char* testo)
{
    pugi::xml_document d;
    EXPECT_TRUE(CaricaXmlDaTesto(d, QByteArray(testo)));
    return d;
}

} // namespace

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
    std::vector<pugi::xml_node> nodi = SelezionaNodi(d, "//a/b");
    ASSERT_EQ(nodi.size(), 2u);
    EXPECT_EQ(TestoNodo(nodi[0]), QStringLiteral("1"));
    EXPECT_EQ(TestoNodo(nodi[1]), QStringLiteral("3"));
    EXPECT_EQ(TestoNodo(SelezionaNodo(d.child("r"), "b")), QStringLiteral("2"));

    QString errore;
    EXPECT_TRUE(SelezionaNodi(d, "//a[", &errore).empty());
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(SelezionaNodo(d, "!!", &errore));
    EXPECT_FALSE(SelezionaNodo(pugi::xml_node(), "//a"));
}

TEST(Xml, TextIsEveryCharacterDatumBelowTheNodeUntrimmed)
{
    // Text made of white space alone is no datum (indentation between elements).
    const auto d = Documento("<r><a> x <b>y</b><![CDATA[<z>]]> </a><v/><w> </w></r>");
    EXPECT_EQ(TestoNodo(d.child("r").child("a")), QStringLiteral(" x y<z>"));
    EXPECT_EQ(TestoFiglio(d.child("r"), "w"), QString());
    EXPECT_EQ(TestoFiglio(d.child("r"), "v"), QString());
    EXPECT_EQ(TestoFiglio(d.child("r"), "manca"), QString());
    // A deeply nested document is walked without recursion.
    QByteArray profondo;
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
    const QByteArray bmp = QByteArray("<i>") + Bmp2x2 + "</i>";
    const QByteArray bmpACapo = QByteArray("<i>\n") + QByteArray(Bmp2x2).insert(40, "\r\n  ") + "\n</i>";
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
    wmf += QByteArray(40, '\0');
    EXPECT_TRUE(EUnaImmagine(wmf));
    EXPECT_FALSE(EUnaImmagine(QByteArray("testo qualsiasi")));
    const auto d = Documento(QByteArray("<i>" + TestoBase64(wmf) + "</i>").constData());
    EXPECT_EQ(NodoBase64InImmagine(d.child("i")), wmf);
}
