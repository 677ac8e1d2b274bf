#pragma once
// Writing XML text straight into a byte buffer: the declaration, elements
// opened and closed in order (a root element may carry one attribute), leaf
// elements with their text, a comment, and Base64 elements typed as the
// program's files type their pictures. Nothing is indented; the text is
// UTF-8. The writer escapes what XML
// requires in text ("&", "<", ">", and carriage returns, which a reader would
// otherwise turn into line feeds) and leaves out the characters that XML 1.0
// cannot hold (control characters other than tab, line feed and carriage
// return, unpaired surrogates, U+FFFE and U+FFFF), so that whatever a text
// holds the document stays well formed.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <vector>

namespace caldavia {

class ScrittoreXml {
public:
    // capacita: bytes reserved up front (the document's expected size).
    explicit ScrittoreXml(qsizetype capacita = 0);

    // <?xml version="1.0" encoding="UTF-8"?>
    void Dichiarazione();
    // <!--testo-->; a "--" inside the text is broken up, so that the comment
    // stays valid.
    void Commento(const QString& testo);
    // A line break between top-level nodes.
    void FineRiga();

    // <nome> ... </nome>: Apri pushes the element, Chiudi writes the end tag
    // of the innermost open one.
    void Apri(QByteArrayView nome);
    // <nome attributo="valore">, the value escaped as attribute text.
    void Apri(QByteArrayView nome, QByteArrayView attributo, const QString& valore);
    void Chiudi();

    // <nome>testo</nome>; <nome/> for an empty text.
    void Elemento(QByteArrayView nome, const QString& testo);
    void ElementoAscii(QByteArrayView nome, QByteArrayView testo); // text known to need no escape
    // What Elemento writes for the text of a single-byte code page, from its
    // bytes: `tabella` (TabellaCodifica) holds what each byte's character
    // is written as.
    using TabellaByte = std::array<QByteArray, 256>;
    void ElementoByte(QByteArrayView nome, QByteArrayView byte, const TabellaByte& tabella);
    // The table of a code page whose byte c is the character carattere(c).
    static TabellaByte TabellaCodifica(QString (*carattere)(unsigned char));
    // <nome xmlns:dt="urn:schemas-microsoft-com:datatypes" dt:dt="bin.base64">
    // Base64 of the bytes</nome>
    void ElementoBase64(QByteArrayView nome, const QByteArray& byte);

    // Elements still open (0 once the document is complete).
    qsizetype Profondita() const { return qsizetype(aperti_.size()); }
    const QByteArray& Testo() const { return testo_; }
    QByteArray Prendi(); // the text, leaving the writer empty

private:
    // In attribute text the quote, tab and line feed are escaped too, so that
    // a reader gives them back as they were.
    void AggiungiTesto(const QString& testo, bool attributo = false);

    QByteArray testo_;
    std::vector<QByteArray> aperti_;
};

} // namespace caldavia
