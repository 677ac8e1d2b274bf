#pragma once
// Decoding the texts of a DXF file: UTF-8 from AC1021 (2007) on, the code page
// that $DWGCODEPAGE names in older files (Windows-1252 when it names none or
// one we do not hold). The decoder is the platform's (platform/DecodificaTesto.h).
#include "platform/DecodificaTesto.h"

#include <QString>
#include <string_view>

namespace caldavia {

using DxfCodifica = CodificaTesto;

// The decoding of a $DWGCODEPAGE value such as "ANSI_1252".
inline DxfCodifica DxfCodificaDaCodePage(std::string_view dwgCodePage) { return CodificaDaCodePage(dwgCodePage); }

// The text of a value line's bytes.
inline QString DxfDecodifica(std::string_view bytes, DxfCodifica codifica) { return DecodificaTesto(bytes, codifica); }

} // namespace caldavia
