#pragma once
// Texts of files written on Windows: the Windows code pages (single-byte
// 874 and 1250 to 1258, the double-byte 932, 936, 949 and 950 of Japanese,
// Chinese and Korean), Latin-1 and UTF-8, and the page that a code-page name
// such as "ANSI_1252" gives. One decoder for every reader (DXF drawings, the
// legacy archive files), and its counterpart for the writers.
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace caldavia {

enum class CodificaTesto {
    Windows1252,
    Windows1250,
    Windows1251,
    Latin1,
    Utf8,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Windows1258,
    Windows874,
    Windows932,
    Windows936,
    Windows949,
    Windows950,
};

// The page of a code-page name ("ANSI_1252", "ansi_1251", "ANSI_932",
// "UTF-8"): the digits after the last non-digit; Windows-1252 for a name we
// do not hold.
CodificaTesto CodificaDaCodePage(std::string_view codePage);
// The number of a Windows page (1252, 932...); 0 for Latin-1 and UTF-8.
int NumeroCodePage(CodificaTesto codifica);

// The text of the bytes. Bytes a Windows page of our tables (1250, 1251,
// 1252) leaves undefined map to the same code point, as Windows does; the
// other pages come from the platform's converters (a byte sequence they do
// not define is U+FFFD), and without one the bytes read as Windows-1252.
QString DecodificaTesto(std::string_view bytes, CodificaTesto codifica);
// The same, keeping the bytes that the page (a platform's converter, or
// UTF-8) does not decode: each becomes the unpaired surrogate U+DC00 plus
// the byte, which CodificatoreTesto and DxfScritturaUscita write back as the
// byte. Two texts that differ only in such bytes stay two.
QString DecodificaTestoConByte(std::string_view bytes, CodificaTesto codifica);
// The byte an unpaired surrogate of DecodificaTestoConByte stands for; -1
// for any other code point.
inline int ByteTenuto(char32_t carattere) { return carattere >= 0xDC80 && carattere <= 0xDCFF ? int(carattere - 0xDC00) : -1; }
// The upper case and the case folding of a text that keep its unpaired
// surrogates (the bytes DecodificaTestoConByte kept), which Qt's own turn
// into U+FFFD: two names that differ only in such bytes stay apart.
QString MaiuscoleTenendoByte(const QString& testo);
QString PiegaTenendoByte(const QString& testo);

// The bytes of characters in one page, the counterpart of DecodificaTesto.
class CodificatoreTesto {
public:
    explicit CodificatoreTesto(CodificaTesto codifica);
    ~CodificatoreTesto();
    CodificatoreTesto(const CodificatoreTesto&) = delete;
    CodificatoreTesto& operator=(const CodificatoreTesto&) = delete;

    CodificaTesto Codifica() const { return codifica_; }
    // Appends the bytes of the code point; false, with nothing appended,
    // when the page has no bytes that read back as it.
    bool Accoda(std::string& out, char32_t carattere);
    bool Contiene(char32_t carattere);

private:
    const std::string* bytesDi(char32_t carattere);
    struct Convertitore;
    CodificaTesto codifica_;
    std::unique_ptr<Convertitore> convertitore_;
    // The bytes of each character met; empty when the page lacks it.
    std::unordered_map<char32_t, std::string> noti_;
};

} // namespace caldavia
