#include "core/Notifiche.h"

namespace caldavia {

// Made once and never destroyed: listeners may outlive the application object.
AvvisiProgetto& AvvisiDelProgetto()
{
    static AvvisiProgetto* avvisi = new AvvisiProgetto;
    return *avvisi;
}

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
