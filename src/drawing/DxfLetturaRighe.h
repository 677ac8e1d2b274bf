#pragma once
// The lines, groups and numbers of an ASCII DXF file.
//
// A line ends at CR LF, at a lone LF or at a lone CR. A group is a code line
// and a value line; the code is the code line read as a number.
#include "drawing/DrawkelSupport.h"

#include <QByteArray>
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

// Reads lines from a device in chunks, or from a buffer held in memory. A line
// handed out stays valid until the next read.
class DxfRighe {
public:
    explicit DxfRighe(QIODevice& device);
    explicit DxfRighe(QByteArray data);

    // The next line; false at the end of the data.
    bool Leggi(std::string_view& line);
    bool Finita();
    // Bytes consumed so far, and the size of the whole input.
    int64_t Posizione() const { return consumed_; }
    int64_t Totale() const { return total_; }

private:
    bool riempi();

    QIODevice* device_ = nullptr;
    QByteArray buffer_;
    qsizetype begin_ = 0;
    qsizetype end_ = 0;
    bool deviceDone_ = false;
    int64_t consumed_ = 0;
    int64_t total_ = 0;
};

} // namespace caldavia
