#pragma once
// Number entry shared by every window: the reading of typed numbers with the
// locale's separators, the range checks that report in the status bar, the key
// filters of numeric fields, and the reading of hexadecimal handles.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace caldavia {

// The number typed in a field, read with the decimal and thousands
// separators (Separatori()): 0 when the text is empty or no number. A final "%" is
// dropped ("50%" reads 50).
double valore_numerico(const QString& testo);

// The number a box's typed text holds, read as valore_numerico reads it;
// nothing when the text is not a number ("0,080,000", "abc"). An empty or
// blank text reads 0. A box that commits through this refuses a text that
// is not a number (SegnalaNumeroNonValido) and keeps its value: such a text
// is never stored as 0.
std::optional<double> NumeroDigitato(const QString& testo);

// The message of a box that refuses a text that is not a number: its range
// message, "<etichetta> troppo basso" (ending "a" when genere is 1), in the
// status bar, panel 1 cleared first and the message timer restarted.
void SegnalaNumeroNonValido(const QString& etichetta, int16_t genere = 0);

// The value limited to [minimo, massimo] with the message "<etichetta> troppo
// basso" or "... troppo elevato" in the status bar (ending "a" when genere is
// 1). A value equal to the minimum counts as too low. Panel 1 is cleared
// first; the message timer is restarted in every case.
double ControllaIntervallo(double valore, double minimo, double massimo,
                           const QString& etichetta, int16_t genere = 0);

// As above in single precision, with strict bounds (the minimum passes), two
// beeps and the message set straight into panel 1, which is not cleared
// first. While messages are suspended the value is still limited, silently.
float ControllaIntervalloSingolo(double valore, double minimo, double massimo,
                                 const QString& etichetta, int16_t genere = 0);

// Key filters of numeric fields (the KeyPress key code, changed in place; 0
// drops the key). The point key becomes the locale's decimal separator.
void FiltraTastoDecimale(int16_t& KeyAscii);
void FiltraTastoConSegno(int16_t& KeyAscii);

// The value of a text of upper-case hexadecimal digits; "" gives 0. Throws
// std::overflow_error when the value does not fit a signed 32-bit integer.
int32_t esadecimale_a_numero(const QString& testo);
// "A" to "F" give 10 to 15; any other character its decimal value (0 for
// every non-digit, lower-case letters included).
int16_t cifra_esadecimale(const QString& carattere);

} // namespace caldavia
