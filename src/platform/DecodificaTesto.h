#pragma once
// Single-byte texts of files written on Windows: the Windows code pages 1250,
// 1251 and 1252, Latin-1 and UTF-8, and the page that a code-page name such
// as "ANSI_1252" gives. One decoder for every reader (DXF drawings, the
// legacy archive files).
#include <QString>
#include <string_view>

namespace caldavia {

enum class CodificaTesto { Windows1252, Windows1250, Windows1251, Latin1, Utf8 };

// The page of a code-page name ("ANSI_1252", "ansi_1251", "UTF-8"): the
// digits after the last non-digit; Windows-1252 for a name we do not hold.
CodificaTesto CodificaDaCodePage(std::string_view codePage);

// The text of the bytes. Bytes a Windows page leaves undefined map to the same
// code point, as Windows does.
QString DecodificaTesto(std::string_view bytes, CodificaTesto codifica);

} // namespace caldavia
