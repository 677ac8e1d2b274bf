#pragma once
// The lines, groups and numbers of an ASCII DXF file.
//
// A line ends at CR LF, at a lone LF or at a lone CR. A group is a code line
// and a value line; the code is the code line read as a number.
#include "drawing/modello/DrawkelSupport.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <cstdint>
#include <string>
#include <string_view>

namespace caldavia {

// The number at the start of a line: blanks and tabs anywhere are ignored,
// then an optional sign, digits with "." as decimal point, an optional
// exponent ("E" or "D"); "&H" and "&O" read a hexadecimal or octal integer.
// Reading stops at the first other character; no leading number gives 0. A
// magnitude beyond the double range gives the largest double of that sign.
double DxfNumero(std::string_view line);

// True, with the number in `value`, when the trimmed line is one number and
// nothing else (the whole-text conversion of a colour).
bool DxfNumeroIntero(std::string_view line, double& value);

// The line without its leading and trailing blanks (tabs stay).
std::string_view DxfTrim(std::string_view line);

// The code of a code line, kDxfCodiceNessuno for a number that is no whole
// code (8.5) or does not fit.
inline constexpr int kDxfCodiceNessuno = -1000000;
int DxfCodice(std::string_view line);

// Reads lines from a file mapped into memory, from a device in chunks, or
// from a buffer held in memory (its own, or the caller's). A line handed out
// stays valid until the next read. The pages of a mapped file that the read
// has left well behind are given back as it goes, so that a large file does
// not stay in memory whole; so are those of a caller's buffer when the
// caller asks for it (the bytes given back read as zeros afterwards).
class DxfRighe {
public:
    explicit DxfRighe(QIODevice& device);
    explicit DxfRighe(QByteArray data);
    // The caller's bytes, which must outlive the reader; with `restituisci`
    // the whole pages the read has left behind are given back to the system.
    DxfRighe(const char* data, qsizetype size, bool restituisci);
    // The next `lunghezza` bytes of the device as the plain text of an XML
    // element holds them (platform/Xml.h, EsaminaTestoXml), read in chunks:
    // as its characters, carriage returns dropped wherever they are, a line
    // ended by a line feed; the last line counts only when something other
    // than carriage returns stands on it.
    struct TestoXml {};
    DxfRighe(QIODevice& device, qint64 lunghezza, TestoXml);
    // Maps the file (opened for reading); a file that cannot be mapped is read in chunks.
    explicit DxfRighe(QFile& file);
    ~DxfRighe();
    DxfRighe(const DxfRighe&) = delete;
    DxfRighe& operator=(const DxfRighe&) = delete;

    // The next line; false at the end of the data.
    bool Leggi(std::string_view& line);
    bool Finita();
    // Bytes consumed so far, and the size of the whole input.
    int64_t Posizione() const { return consumed_; }
    int64_t Totale() const { return total_; }

private:
    bool riempi();
    void restituisci();
    bool leggiXml(std::string_view& line);

    QIODevice* device_ = nullptr;
    QFile* mappato_ = nullptr;
    QByteArray buffer_;
    const char* data_ = nullptr; // the buffer's bytes, or the mapped file
    qsizetype begin_ = 0;
    qsizetype end_ = 0;
    qsizetype restituito_ = 0; // of a mapped file: the bytes given back
    bool restituisci_ = false;  // pages behind the read go back to the system
    bool xml_ = false;          // the bytes are an XML text (TestoXml)
    qint64 daLeggere_ = -1;     // of the device: what may still be read (-1: all)
    std::string linea_;         // a line of an XML text put together
    bool deviceDone_ = false;
    int64_t consumed_ = 0;
    int64_t total_ = 0;
};

} // namespace caldavia
