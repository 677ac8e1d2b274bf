#pragma once
// Number text as the program's files and windows write and read it: format
// masks with the locale's separators, the short float text of project files,
// the invariant form of the settings, the reading of the leading number of a
// text, and rounding halves to even.
#include <QChar>
#include <QString>
#include <optional>
#include <cstdint>

namespace caldavia {

// Decimal and thousands separators used by FormatNumero and the readers
// below; taken from QLocale at start-up (ImpostaSeparatoriDecimali), "," and
// "." until then.
struct SeparatoriNumerici {
    QChar decimale = QLatin1Char(',');
    QChar migliaia = QLatin1Char('.');
};
SeparatoriNumerici& Separatori();

// Formats a value through a mask such as "##0.0", "###,###,##0.00", "#0.0000",
// "0.00%", "0.000E+00", "####" (a mask of "#" only shows nothing for 0), with
// the current separators. Rounding of the shown digits is half away from zero,
// as display masks do. Sections "positive;negative;zero" and literal text
// ("\-", quoted text) are understood; an empty mask gives the general form
// (15 significant digits, "0,5", "1E+15"); infinities and NaN show "".
QString FormatNumero(double valore, const QString& maschera);
QString FormatNumero(double valore, const QString& maschera, const SeparatoriNumerici& sep);
// The sheets' volumes and areas: no decimals from 10000 up, one below.
QString TestoVolume(float v);

// The short text of a single float as project files hold it: up to 7
// significant digits, "." as decimal point, no leading zero (0.5 -> ".5",
// -0.25 -> "-.25"), exponent form "1.5E+12", "1E-05" when the decimal
// exponent is 7 or more (15 for the double) or below -4 (.0001 stays plain).
QString TestoFloatBreve(float valore);
// The same for a double, with up to 15 significant digits.
QString TestoDoubleBreve(double valore);

// Invariant number of the settings store: the short float text with a blank in
// place of the sign when the value is not negative (" .62", "-1.5", " 0").
QString TestoInvariante(float valore);

// The longest leading number of a text: blanks are ignored, an optional sign,
// digits, one decimal separator (the given one), an optional exponent; 0 when
// the text does not begin with a number. Reads the whole text.
double LeggiNumeroIniziale(const QString& testo, QChar separatoreDecimale = QLatin1Char('.'));
// The same number; nothing when the text does not begin with a number ("abc",
// "INF", "nan", "-Infinity") or its number is beyond a double's range
// ("1e999"). One too small for a double reads 0.
std::optional<double> NumeroIniziale(const QString& testo, QChar separatoreDecimale = QLatin1Char('.'));

// True when the text, blanks around it apart, is a whole number in the
// locale's conventions (sign, digits with thousands separators, at most one
// decimal separator, an optional exponent).
bool EUnNumero(const QString& testo, const SeparatoriNumerici& sep);

// Rounding to the nearest value with the given decimals, halves to the even
// neighbour (as the program's whole-number conversions do).
double ArrotondaPari(double valore, int decimali = 0);
int32_t ArrotondaInteroPari(double valore);

} // namespace caldavia

namespace caldavia {

// A single as the locale writes it plainly, the form valore_numerico reads
// back: the shortest digits that read back to the same single, the locale's
// decimal separator, no thousands separator, a leading zero, never an
// exponent ("0,9", "12", "-3,25", "0,0001", "0,00001").
QString TestoNumeroLocale(float valore);

// The value a single stands for: the double its shortest text reads as
// (0.9f gives 0.9, not 0.899999976158142). A single shown through a mask
// with many decimals shows its own digits this way, not those of its
// binary widening.
double ValoreSingolo(float valore);
// A single through a mask (FormatNumero) as the single it is: 2.7f through
// "#########0.0#######" shows "2,7".
QString FormatSingolo(float valore, const QString& maschera);

} // namespace caldavia
