#pragma once
// The text work before a text is drawn: the special codes of DXF texts
// (%%c, %%p, %%d, %%u, %%o, %%nnn, \U+XXXX), the font face of a text style, and the
// hexadecimal and UTF-8 helpers they use. MTEXT codes are removed by
// StripMTextCodes (DrawkelSupport.h), which the writer shares.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace caldavia {

class Drawkel;

// "A" to "F" (upper case only) give 10 to 15; any other text its leading
// number rounded to 16 bits ("7" 7, "a" 0).
int16_t HexDigitValue(const QString& ch);
// The hexadecimal digits of the text, most significant first, by
// HexDigitValue ("B1" 177, "b1" 1); limited to the 32-bit range.
int32_t ParseHexNumber(const QString& text);
// The value of a UTF-8 sequence of 1 to 3 bytes (continuation bytes taken as
// they are); 0 for any other length.
int32_t Utf8SequenceValue(const QByteArray& bytes);
// The bytes as text: E1 and the two bytes after it, and C3..C6 with the byte
// after it, are UTF-8 sequences; every other byte is the character of its
// code. A sequence cut off by the end is taken byte by byte.
QString DecodeUtf8Bytes(const QByteArray& bytes);

// A text with its special codes replaced: "%%c", "%%p", "%%d" (either case)
// by the diameter, plus-minus and degree signs; "%%u" and "%%o" (underline
// and overline on or off) by nothing; "%%" and a number above 32 by
// the character of that code (a number above 255 gives nothing); "\U+2205",
// "\U+00B1", "\U+00B0" by the same three signs and any other "\U+XXXX" by the
// character of its last two hexadecimal digits, the character after it then
// copied as it is; then the UTF-8 sequences held as 8-bit characters decoded.
// Characters beyond the 8-bit set pass unchanged.
QString ExpandSpecialTextCodes(const QString& text);

// The face name of a text style, for the font of its texts: a style the
// drawing does not hold is a face name itself; a TrueType file ("ttf") gives
// the family the file declares, an SHX file its name without the extension
// (and ShxFontInUse becomes true); an empty name takes the first style when
// it is "STANDARD" (else the empty face).
QString ResolveStyleFont(const Drawkel& d, const QString& styleName);
// The family name that a TrueType file declares ("" when none).
QString FontFaceFromFile(const QString& fileName);

} // namespace caldavia
