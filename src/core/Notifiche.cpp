#include "core/Notifiche.h"

#include "core/DocumentoProgetto.h"

namespace caldavia {

AvvisiProgetto& AvvisiDelProgetto() { return DocumentoCorrente().Avvisi(); }

// Made once and never destroyed: listeners may outlive the application object.
AvvisiImpostazioni& AvvisiDelleImpostazioni()
{
    static AvvisiImpostazioni* avvisi = new AvvisiImpostazioni;
    return *avvisi;
}

AvvisiArchivi& AvvisiDegliArchivi()
{
    static AvvisiArchivi* avvisi = new AvvisiArchivi;
    return *avvisi;
}

} // namespace caldavia
