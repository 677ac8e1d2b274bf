/*
 * Passes one registry through each subsystem's registration and owns the program's single Disegno
 * menu object.
 */
#include "app/ComandiPrincipali.h"

#include "app/ComandiArchivio.h"
#include "app/ComandiMenu.h"
#include "app/ComandiModifica.h"
#include "app/MenuContestuali.h"
#include "core/Comandi.h"
#include "plan/ComandiMenuPiano.h"

namespace caldavia {

void RegistraComandiPrincipali(RegistroComandi& comandi, MenuPiano& piano)
{
    RegistraComandiArchivio(comandi);
    RegistraComandiMenu(comandi);
    RegistraMenuContestuali(comandi);
    RegistraComandiModifica(comandi);
    // Takes no registry: piano uses its own, which must be the same as comandi.
    piano.Registra();
}

MenuPiano& MenuPianoDelProgramma()
{
    static MenuPiano menu(Comandi());
    return menu;
}

} // namespace caldavia
