#include "core/Notifiche.h"

namespace caldavia {

// AvvisiDelProgetto() is defined beside the program's document
// (core/DocumentoProgetto.cpp).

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
