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
#include "platform/FileIntero.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace caldavia {

class ScrittoreXml {
public:
    // capacita: bytes reserved up front (the document's expected size).
    explicit ScrittoreXml(qsizetype capacita = 0);

    // From now on the text goes to the file as it grows, a few megabytes at
    // a time (null: kept whole, as without); Testo() and Prendi() then give
    // what has not gone yet. The sink must outlive the writing.
    void ImpostaScarico(const ScaricoFile* scarico);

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
    struct TabellaByte {
        std::array<QByteArray, 256> testo;
        // The same, each in eight bytes (the text, then anything) when no
        // text is longer; `corte` tells.
        std::array<std::array<char, 8>, 256> otto{};
        std::array<uint8_t, 256> lunghezza{};
        bool corte = false;
        uint8_t massimo = 0; // the longest text
        // Every byte other than the control characters (tab and line feed
        // apart), "&", "<", ">" and those from 0x80 is written as itself:
        // runs of them are copied as they are.
        bool asciiIdentico = false;
    };
    void ElementoByte(QByteArrayView nome, QByteArrayView byte, const TabellaByte& tabella);
    // The same for bytes handed over in pieces: `scrivi` gets the function
    // that takes a piece and returns whether all went well; on false what it
    // handed over is taken back and the element is written as for no bytes
    // (<nome/>, which no bytes give; bytes that all drop out give <nome></nome>).
    using AccodaByte = std::function<void(QByteArrayView pezzo)>;
    bool ElementoByte(QByteArrayView nome, const TabellaByte& tabella,
                      const std::function<bool(const AccodaByte& accoda)>& scrivi);
    // The table of a code page whose byte c is the character carattere(c).
    static TabellaByte TabellaCodifica(QString (*carattere)(unsigned char));
    // <nome xmlns:dt="urn:schemas-microsoft-com:datatypes" dt:dt="bin.base64">
    // Base64 of the bytes</nome>
    void ElementoBase64(QByteArrayView nome, const QByteArray& byte);

    // Elements still open (0 once the document is complete).
    qsizetype Profondita() const { return qsizetype(aperti_.size()); }
    const QByteArray& Testo() const { return testo_; }
    QByteArray Prendi(); // the text, leaving the writer empty
    // Bytes written so far, those gone to the sink included.
    qint64 Posizione() const { return scaricati_ + testo_.size(); }

private:
    // In attribute text the quote, tab and line feed are escaped too, so that
    // a reader gives them back as they were.
    void AggiungiTesto(const QString& testo, bool attributo = false);
    void accodaByte(QByteArrayView byte, const TabellaByte& tabella);
    // Hands the text to the sink once it holds enough.
    void forseScarica();
    // Back to a position written before (what followed taken back).
    void tornaA(qint64 posizione);

    QByteArray testo_;
    std::vector<QByteArray> aperti_;
    const ScaricoFile* scarico_ = nullptr;
    qint64 scaricati_ = 0;
    bool scaricoFallito_ = false;
};

} // namespace caldavia
