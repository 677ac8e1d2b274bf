#pragma once
// Decoding the texts of a DXF file: UTF-8 from AC1021 (2007) on, the code page
// that $DWGCODEPAGE names in older files (Windows-1252 when it names none or
// one we do not hold).
#include <QString>
#include <string_view>

namespace caldavia {

enum class DxfCodifica { Windows1252, Windows1250, Windows1251, Latin1, Utf8 };

// The decoding of a $DWGCODEPAGE value such as "ANSI_1252".
DxfCodifica DxfCodificaDaCodePage(std::string_view dwgCodePage);

// The text of a value line's bytes.
QString DxfDecodifica(std::string_view bytes, DxfCodifica codifica);

} // namespace caldavia
