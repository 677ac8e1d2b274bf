#pragma once
// The program's one XML helper, over pugixml: documents loaded from a file or
// from text with a readable error, XPath selection from a node, the text of an
// element, and the bytes of a Base64 element as the files carry pictures.
// pugixml is built with exceptions; a bad XPath expression is caught here and
// reported as an empty selection, never thrown to the caller.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace caldavia {

// Loads a document; on failure the document is left empty and, when asked,
// errore gets "riga R, colonna C: description". Files are read whole; the
// encoding is taken from a byte-order mark or a declaration, UTF-8 otherwise.
bool CaricaXmlDaFile(pugi::xml_document& documento, const QString& percorso, QString* errore = nullptr);
bool CaricaXmlDaTesto(pugi::xml_document& documento, const QByteArray& testo, QString* errore = nullptr);

// Every node that the XPath expression selects from contesto (absolute "//..."
// from the document, relative otherwise), in document order. A bad expression
// selects nothing and, when asked, fills errore.
std::vector<pugi::xml_node> SelezionaNodi(const pugi::xml_node& contesto, const char* xpath,
                                          QString* errore = nullptr);
// The first of them in document order, or an empty node.
pugi::xml_node SelezionaNodo(const pugi::xml_node& contesto, const char* xpath, QString* errore = nullptr);

// The text of a node: every character datum below it, concatenated in
// document order, unchanged (no trimming).
QString TestoNodo(const pugi::xml_node& nodo);
// The text of the first child element of that name; "" when there is none.
QString TestoFiglio(const pugi::xml_node& nodo, const char* nome);

// The bytes of a Base64 element. White space inside the text is ignored; a
// text that is no valid Base64 gives false and leaves byte untouched. An
// empty or missing element gives true and no bytes.
bool BytesBase64(const pugi::xml_node& nodo, QByteArray* byte);
// The Base64 text of some bytes, as a writer puts it into an element.
QByteArray TestoBase64(const QByteArray& byte);

// The picture that a Base64 element holds, as the bytes of its picture file:
// empty (no picture) when the element is missing, holds fewer than two bytes,
// is damaged, or holds bytes that are no picture (neither a format that the
// image loader reads, such as BMP, JPEG, GIF, PNG, nor a Windows metafile).
QByteArray NodoBase64InImmagine(const pugi::xml_node& nodo);
// Whether bytes are a picture in the sense above.
bool EUnaImmagine(const QByteArray& byte);

// ---- Plain text, read without the parser -------------------------------------
// The text of an element that holds nothing but text (a drawing's DXF text)
// can be read straight from the file's bytes when it is plain: no markup,
// no NUL, no carriage return as such, every "&" one of the predefined
// entities or "&#13;", and valid UTF-8. Its characters are then those the
// parser gives: each entity its character, every other byte itself (a text
// of blanks alone the parser leaves out unless asked to keep it).

// The character of the entity at p ("&amp;", "&lt;", "&gt;", "&quot;",
// "&apos;", "&#13;"), and its length in bytes; 0 for any other text.
int EntitaXmlSemplice(const char* p, const char* fine, char* carattere);

// What such a text holds, counted over its characters.
struct TestoXmlSemplice {
    qint64 lineFeed = 0; // LF characters
    qint64 ritorni = 0;  // CR characters
    qint64 unita = 0;    // UTF-16 units of the whole text
    bool dopoUltimoLineFeed = false; // a character other than CR after the last LF
    bool asciiSoloSpazi = true;      // every ASCII character a blank (space, tab to CR)
    bool nonAscii = false;           // some character beyond ASCII
};
// Whether the bytes are such a plain text (with what it holds in `esame`).
bool EsaminaTestoXml(QByteArrayView byte, TestoXmlSemplice& esame);

// The same for a text read a piece at a time, which ends at the first "<"
// (the element's end tag, or any markup) or with the last piece.
class EsameTestoXml {
public:
    // The next piece (`ultimi`: the last); the bytes of it taken. What is
    // not taken (a few bytes, or characters beyond ASCII that reach the
    // piece's end) comes again at the head of the next piece; after a "<"
    // nothing more is taken. -1: the text is not plain.
    qsizetype Esamina(QByteArrayView byte, bool ultimi);
    // A "<" ended the text.
    bool Finito() const { return finito_; }
    // Bytes of the text taken so far.
    qint64 Lunghezza() const { return lunghezza_; }
    // What the text taken holds; false when it is not plain, or when its
    // last line cannot be told (more carriage returns at its end than the
    // examiner keeps).
    bool Esito(TestoXmlSemplice& esame) const;

private:
    TestoXmlSemplice esame_;
    qint64 lunghezza_ = 0;
    qint64 meno_ = 0; // bytes that are no UTF-16 unit of their own
    std::string coda_; // the last bytes taken
    bool finito_ = false;
    bool fallito_ = false;
};

} // namespace caldavia
