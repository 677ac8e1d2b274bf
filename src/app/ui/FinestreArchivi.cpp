#include "app/ui/FinestreArchivi.h"

#include "app/ui/CorniceMdi.h"
#include "archives/ui/daticli.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"

namespace caldavia {

void RegistraFinestreArchivi()
{
    RegistraFinestra(Tag::DatiClimatici,
                     [](QWidget* parent) { return CreaFinestraDatiClimatici(Stato(), Impostazioni(), parent); });
}

} // namespace caldavia
