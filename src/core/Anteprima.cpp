/*
 * Holds the program's one preview pointer and formats the page indicator.
 */
#include "core/Anteprima.h"

#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {
// Not owned: whoever installs it must keep it alive or install null before destroying it.
AnteprimaStampa* anteprimaAttuale = nullptr;
}

AnteprimaStampa* Anteprima() { return anteprimaAttuale; }

void ImpostaAnteprima(AnteprimaStampa* anteprima) { anteprimaAttuale = anteprima; }

QString TestoPagine(int16_t pagina, int16_t pagine)
{
    const QString maschera = QStringLiteral("##############");
    return FormatNumero(pagina, maschera) + QLatin1Char('/') + FormatNumero(pagine, maschera);
}

} // namespace caldavia
