// The XML writer's declaration and root attribute, read back by pugixml;
// code-page text in pieces; a document written to its file as it is made.
#include "platform/DecodificaTesto.h"
#include "platform/FileIntero.h"
#include "platform/XmlScrittura.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {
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
    // Long runs of plain bytes with one byte of another kind at every place
    // of the run, and one that a code page writes otherwise than as itself.
    const auto atteso = [](const ScrittoreXml::TabellaByte& t, const QByteArray& testo) {
        QByteArray e = "<FileDXF>";
        for (const char c : testo)
            e += t.testo[uchar(c)];
        return e + "</FileDXF>";
    };
    const auto conA = [](unsigned char c) {
        return c == 'a' ? QStringLiteral("\u00E4") : QString(QChar(c == 0x80 ? 0x20AC : c));
    };
    const ScrittoreXml::TabellaByte altra = ScrittoreXml::TabellaCodifica(conA);
    for (const char diverso : {'\r', '\n', '\t', '\x01', '\x1f', '&', '<', '>', '\x7f', '\x80', '\xe9', '\xff', 'a'})
        for (int posto = 0; posto < 40; ++posto) {
            QByteArray testo = QByteArray(posto, 'x') + diverso + QByteArray(40, 'y') + "\r\n" + QByteArray(17, 'z');
            for (const ScrittoreXml::TabellaByte* t : {&tabella, &altra}) {
                ScrittoreXml x;
                x.ElementoByte("FileDXF", testo, *t);
                EXPECT_EQ(x.Testo(), atteso(*t, testo)) << int(uchar(diverso)) << " at " << posto;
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

// A document of a large code-page text between two small elements, written
// by the writer as it is made into `scarico` (none: kept whole).
QByteArray DocumentoGrande(const ScaricoFile* scarico, bool riesce, const QByteArray& byte)
{
    const auto carattere = [](unsigned char c) {
        const char b = char(c);
        return DecodificaTesto(std::string_view(&b, 1), CodificaTesto::Windows1252);
    };
    static const ScrittoreXml::TabellaByte tabella = ScrittoreXml::TabellaCodifica(carattere);
    ScrittoreXml x;
    x.ImpostaScarico(scarico);
    x.Apri("Progetto");
    x.Elemento("Prima", QStringLiteral("a & b"));
    x.ElementoByte("FileDXF", tabella, [&](const ScrittoreXml::AccodaByte& accoda) {
        for (qsizetype da = 0; da < byte.size(); da += 1 << 20)
            accoda(byte.sliced(da, std::min<qsizetype>(1 << 20, byte.size() - da)));
        return riesce;
    });
    x.ElementoBase64("Immagine", QByteArray(5000, 'z'));
    x.Chiudi();
    return x.Prendi();
}

TEST(ScrittoreXml, ATextWrittenAsItIsMadeIsTheTextKeptWhole)
{
    // Some 13 MB of text with a CR LF every few bytes: it goes to the file
    // in several pieces; a text whose writer fails after some have gone is
    // taken back from the file, and the element is written empty.
    QByteArray byte;
    for (int i = 0; byte.size() < (qsizetype(9) << 20); ++i)
        byte += " 10\r\n" + QByteArray::number(i * 0.5) + "\r\n  1\r\nPerch\xE9 <&>\r\n";
    QTemporaryDir cartella;
    for (const bool riesce : {true, false}) {
        SCOPED_TRACE(riesce);
        const QByteArray intero = DocumentoGrande(nullptr, riesce, byte);
        const QString percorso = cartella.filePath(QStringLiteral("documento.xml"));
        int pezzi = 0;
        ASSERT_TRUE(ScriviFileAPezzi(percorso, [&](const ScaricoFile& scarico) {
            ScaricoFile contato = scarico;
            contato.scrivi = [&](QByteArrayView pezzo) {
                ++pezzi;
                return scarico.scrivi(pezzo);
            };
            return contato.scrivi(DocumentoGrande(&contato, riesce, byte));
        }));
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == intero);
        EXPECT_GT(pezzi, 2);
        EXPECT_EQ(intero.contains("<FileDXF/>"), !riesce);
    }
}

TEST(FileIntero, APieceTheFileRefusesLeavesTheOldFileWhole)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("vecchio.txt"));
    ASSERT_TRUE(ScriviFileIntero(percorso, "vecchio"));
    const auto contenuto = [&] {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Cut back and written on: the file is what stayed and what followed.
    ASSERT_TRUE(ScriviFileAPezzi(percorso, [](const ScaricoFile& s) {
        return s.scrivi("abcdef") && s.torna(2) && s.scrivi("XY") && !s.torna(9);
    }) == false);
    EXPECT_EQ(contenuto(), "vecchio"); // a cut past the end fails the file
    ASSERT_TRUE(ScriviFileAPezzi(percorso, [](const ScaricoFile& s) {
        return s.scrivi("abcdef") && s.torna(2) && s.scrivi("XY");
    }));
    EXPECT_EQ(contenuto(), "abXY");
    // A producer that gives up writes nothing, and tells no cause.
    QString causa;
    EXPECT_FALSE(ScriviFileAPezzi(percorso, [](const ScaricoFile& s) { return s.scrivi("nuovo") && false; }, &causa));
    EXPECT_EQ(contenuto(), "abXY");
    EXPECT_TRUE(causa.isEmpty());
}

} // namespace CALDAVIA_ID_SORGENTE
