// The XML writer's declaration and root attribute, read back by pugixml.
#include "platform/DecodificaTesto.h"
#include "platform/XmlScrittura.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace caldavia;

TEST(ScrittoreXml, DeclarationAndOneAttributeOnTheRoot)
{
    ScrittoreXml x;
    x.Dichiarazione();
    x.FineRiga();
    const QString valore = QStringLiteral("http://esempio.it/SaCe?a=1&b=\"2\"<3>\tà\nfine");
    x.Apri("Certificati", "xmlns", valore);
    x.Elemento("Certificato", QStringLiteral("testo \"tra\" virgolette"));
    x.Chiudi();
    const QByteArray testo = x.Prendi();
    EXPECT_TRUE(testo.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Certificati xmlns=\""));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(testo.constData(), size_t(testo.size()), pugi::parse_full));
    EXPECT_EQ(doc.first_child().type(), pugi::node_declaration);
    const pugi::xml_node radice = doc.child("Certificati");
    EXPECT_EQ(QString::fromUtf8(radice.attribute("xmlns").value()), valore);
    EXPECT_STREQ(radice.child_value("Certificato"), "testo \"tra\" virgolette");
}

TEST(ScrittoreXml, BytesOfACodePageAreWrittenAsTheirCharacters)
{
    // Every byte, with the ones XML escapes or cannot hold among plain text.
    QByteArray byte = "  0\r\nTEXT\r\n  1\r\nPerch\xE9 \x80 <a&b> \"c\"\t";
    for (int c = 0; c < 256; ++c)
        byte.append(char(c));
    const auto carattere = [](unsigned char c) {
        const char b = char(c);
        return DecodificaTesto(std::string_view(&b, 1), CodificaTesto::Windows1252);
    };
    const ScrittoreXml::TabellaByte tabella = ScrittoreXml::TabellaCodifica(carattere);
    for (const QByteArray& testo : {byte, QByteArray(), QByteArray("\x01\x02")}) {
        ScrittoreXml a, b;
        a.Elemento("FileDXF", DecodificaTesto(std::string_view(testo.constData(), size_t(testo.size())),
                                              CodificaTesto::Windows1252));
        b.ElementoByte("FileDXF", testo, tabella);
        EXPECT_EQ(b.Testo(), a.Testo()) << testo.toHex().toStdString();
        // Handed over in pieces, cut anywhere (an empty piece among them),
        // the same text; a writer that fails leaves the element empty and
        // what follows in its place.
        for (qsizetype taglio = 0; taglio <= testo.size(); ++taglio) {
            for (const bool riesce : {true, false}) {
                ScrittoreXml c;
                c.Apri("Progetto");
                const bool ok = c.ElementoByte("FileDXF", tabella, [&](const ScrittoreXml::AccodaByte& accoda) {
                    accoda(testo.first(taglio));
                    accoda(QByteArrayView());
                    accoda(testo.sliced(taglio));
                    return riesce;
                });
                c.Elemento("ShowGrid", QStringLiteral("True"));
                c.Chiudi();
                EXPECT_EQ(ok, riesce);
                const QByteArray elemento = riesce ? a.Testo() : QByteArray("<FileDXF/>");
                EXPECT_EQ(c.Testo(), "<Progetto>" + elemento + "<ShowGrid>True</ShowGrid></Progetto>")
                    << testo.toHex().toStdString() << " " << taglio;
            }
        }
    }
    // Pieces larger than the writer's blocks, past its reserve.
    QByteArray lungo;
    for (int i = 0; i < 1000; ++i)
        lungo += byte;
    ScrittoreXml a, b;
    a.Elemento("FileDXF", DecodificaTesto(std::string_view(lungo.constData(), size_t(lungo.size())),
                                          CodificaTesto::Windows1252));
    b.ElementoByte("FileDXF", tabella, [&](const ScrittoreXml::AccodaByte& accoda) {
        accoda(lungo.first(lungo.size() / 3));
        accoda(lungo.sliced(lungo.size() / 3));
        return true;
    });
    EXPECT_TRUE(b.Testo() == a.Testo());
}
