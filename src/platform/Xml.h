#pragma once
// The program's one XML helper, over pugixml: documents loaded from a file or
// from text with a readable error, XPath selection from a node, the text of an
// element, and the bytes of a Base64 element as the files carry pictures.
// pugixml is built with exceptions; a bad XPath expression is caught here and
// reported as an empty selection, never thrown to the caller.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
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

} // namespace caldavia
