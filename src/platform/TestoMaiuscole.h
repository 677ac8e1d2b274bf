#pragma once
// Capitalising the words of a name as the documents and regional files show
// it.
#include <QString>

namespace caldavia {

// The text in lower case with its first character, and every character that
// follows a blank, in upper case: SAN DONATO MILANESE gives San Donato
// Milanese. An apostrophe or a hyphen starts no new word (SANT'ANGELO gives
// Sant'angelo); an empty text gives an empty text.
QString InizialiMaiuscole(const QString& testo);

} // namespace caldavia
