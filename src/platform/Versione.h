#pragma once
// The program's version: its numbers, and the text that the files written,
// the drawing controls and the PDF documents carry ("6.19.0000").
#include <QString>

namespace caldavia {

constexpr int VersioneMaggiore = 6;
constexpr int VersioneMinore = 19;
constexpr int RevisioneVersione = 0;

// The major number formatted "####0", ".", the minor "00", ".", the
// revision "0000" (12, 3, 45 give "12.03.0045").
QString TestoVersione(int maggiore, int minore, int revisione);
// This release's: "6.19.0000".
QString TestoVersioneProgramma();

} // namespace caldavia
