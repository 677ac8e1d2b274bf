/*
 * Lower-cases a copy of the text, then walks it once, carrying a flag that marks word starts.
 */
#include "platform/TestoMaiuscole.h"

namespace caldavia {

QString InizialiMaiuscole(const QString& testo)
{
    QString risultato = testo.toLower();
    bool inizioParola = true;
    for (QChar& c : risultato) {
        if (inizioParola)
            c = c.toUpper();
        inizioParola = c == QLatin1Char(' ');
    }
    return risultato;
}

} // namespace caldavia
