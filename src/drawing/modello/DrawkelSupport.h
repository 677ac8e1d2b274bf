#pragma once
// Support routines of the drawing engine shared by the DXF reader and writer,
// the renderer and the picture export: the face name of a font file, the
// B-spline basis and the curve of a spline, the plain text of an MTEXT, a
// base-2 digit text, the decimal-comma mend of formatted numbers and DXF integer group values.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace caldavia {

class DrawkelEntity;

// The family name that a TrueType or OpenType font file declares (of the
// first font of a collection); a bare file name is looked up among the
// system's fonts. Empty when the file is missing or is no such font.
QString NomeCarattereDaFile(const QString& fileName);

// The open uniform knot vector of a B-spline of order k (degree + 1) whose
// last control point has index n: 0 for i < k, n - k + 2 for i > n, else
// i - k + 1.
int16_t IndiceNodo(int16_t i, int16_t ordine, int16_t ultimoIndice);
// The basis value N(i, k, t) on those knots (Cox-de Boor; a term whose
// denominator is 0 is left out; each interval closed below, open above).
// Orders above SplineOrdineMassimo give 0.
double ValoreBaseBSpline(int16_t i, int16_t k, double t, int16_t ordine, int16_t ultimoIndice);
constexpr int16_t SplineOrdineMassimo = 64;

// The curve of a SPLINE as the renderer draws it, in the entity's own (world)
// coordinates: the open uniform B-spline of its control points (of its degree,
// ten points to a span), or, with fewer than two control points, the line
// through its fit points.
void CurvaSpline(const DrawkelEntity& e, std::vector<std::pair<double, double>>& punti);

// The plain text of an MTEXT string, every formatting code removed: "{" and
// "}" dropped; "\P" (paragraph) and "\N" (column break) a carriage return;
// "\\", "\{", "\}" the character, "\~" a space; "\L", "\l", "\O", "\o", "\K",
// "\k", "\X" dropped; "\A", "\C", "\c", "\H", "\Q", "\T", "\W", "\p" with their
// value up to ";" dropped; "\S" a stacked fraction as "1/2"; a font code
// ("\fArial|b1;") kept where it leads the text, for the drawing to read,
// dropped elsewhere. Other backslashes ("\U+00B0") stay. A final carriage
// return is removed, then a leading "\a" code of four characters.
QString StripMTextCodes(const QString& text);
// The length of the font code that leads a text StripMTextCodes gave
// ("\fArial|b1;": up to its first ";"); 0 without one, -1 for one that
// has no ";".
qsizetype CodiceFontIniziale(const QString& s);

// Sixteen "0" characters followed by the base-2 digits of the value, most
// significant first ("0" for 0); bit b is the character at length - b. A
// negative value gives the digits of its 32-bit two's complement.
QString BinarioDaIntero(int32_t valore);

// The text with its first comma turned into a point.
QString VirgolaInPunto(const QString& testo);

// A DXF group value as a 16-bit integer: rounded, halves to even; 0 when the
// result does not fit.
int16_t GroupValueToInteger(double valore);

} // namespace caldavia
