#include "platform/Versione.h"

#include "platform/TestoNumeri.h"

namespace caldavia {

QString TestoVersione(int maggiore, int minore, int revisione)
{
    return FormatNumero(maggiore, QStringLiteral("####0")) + QLatin1Char('.') + FormatNumero(minore, QStringLiteral("00"))
           + QLatin1Char('.') + FormatNumero(revisione, QStringLiteral("0000"));
}

QString TestoVersioneProgramma() { return TestoVersione(VersioneMaggiore, VersioneMinore, RevisioneVersione); }

} // namespace caldavia
