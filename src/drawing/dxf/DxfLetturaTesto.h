#pragma once
// Decoding the texts of a DXF file: UTF-8 from AC1021 (2007) on, the code page
// that $DWGCODEPAGE names in older files (Windows-1252 when it names none or
// one we do not hold). The decoder is the platform's (platform/DecodificaTesto.h).
// In the files before 2007 a character beyond the page is "\U+XXXX", as
// AutoCAD writes it: such a text reads as the character.
#include "platform/DecodificaTesto.h"

#include <QString>
#include <string_view>

namespace caldavia {

using DxfCodifica = CodificaTesto;

// The decoding of a $DWGCODEPAGE value such as "ANSI_1252".
inline DxfCodifica DxfCodificaDaCodePage(std::string_view dwgCodePage) { return CodificaDaCodePage(dwgCodePage); }

// The characters of the "\U+XXXX" forms of a text (four hexadecimal digits,
// either case of the U); any other backslash stays as it is.
QString DxfCodiciUnicode(const QString& testo);

// The text of a value line's bytes (a byte the page does not decode kept as
// itself); `codiciUnicode` reads the "\U+XXXX" forms.
inline QString DxfDecodifica(std::string_view bytes, DxfCodifica codifica, bool codiciUnicode = false)
{
    QString testo = DecodificaTestoConByte(bytes, codifica);
    if (codiciUnicode && bytes.find('\\') != std::string_view::npos)
        testo = DxfCodiciUnicode(testo);
    return testo;
}

} // namespace caldavia
