#include "core/ProgettoModello.h"

namespace caldavia {

QString TestoFisso(const QString& testo, int n)
{
    if (n <= 0)
        return QString();
    if (testo.size() >= n)
        return testo.left(n);
    return testo + QString(n - testo.size(), QLatin1Char(' '));
}

} // namespace caldavia
