#include "editor/TestiEditor.h"

#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <charconv>

namespace caldavia {

bool DomandaEsclamazione(const QString& testo)
{
    return MostraMessaggio(testo, IconaMessaggio::Esclamazione, PulsantiMessaggio::SiNo, RispostaMessaggio::No)
           == RispostaMessaggio::Si;
}

QString TestoValore(float v)
{
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    QString t = QString::fromLatin1(buffer, int(r.ptr - buffer));
    t.replace(QLatin1Char('.'), Separatori().decimale);
    return t;
}

QString TestoVolume(float v)
{
    return FormatNumero(v, v >= 10000 ? QStringLiteral("#####0") : QStringLiteral("####0.0"));
}

} // namespace caldavia
