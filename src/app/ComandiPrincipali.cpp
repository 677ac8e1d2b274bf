#include "app/ComandiPrincipali.h"

#include "app/ComandiArchivio.h"
#include "app/ComandiMenu.h"
#include "app/ComandiModifica.h"
#include "app/MenuContestuali.h"
#include "core/Comandi.h"
#include "plan/ComandiMenuPiano.h"

namespace caldavia {

void RegistraComandiPrincipali(RegistroComandi& comandi)
{
    RegistraComandiArchivio(comandi);
    RegistraComandiMenu(comandi);
    RegistraMenuContestuali(comandi);
    RegistraComandiModifica(comandi);
    RegistraComandiPiano(comandi);
}

} // namespace caldavia
