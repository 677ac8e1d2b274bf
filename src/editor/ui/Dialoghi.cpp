/*
 * Installs the dialogs' window layer and drawings, then fills two callbacks of the window services
 * that forward their arguments to the free functions of the same name, adding the program state
 * they captured by reference.
 */
#include "editor/ui/Dialoghi.h"

#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ui/DisegniDialoghi.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/ui/FinestraDialogo.h"

namespace caldavia {

void InstallaDialoghi(ServiziFinestre& finestre, StatoApplicazione& stato)
{
    InstallaFinestreDialoghi();
    RegistraDisegniDialoghi();
    finestre.MostraInboxs = [&stato](const QString& prompt, int immagine, const QString& testo) {
        return MostraInboxs(stato, prompt, immagine, testo);
    };
    finestre.MostraRicerca = [&stato](const QString& caption, const RigheRicerca& righe) {
        return MostraRicerca(stato, caption, righe);
    };
}

} // namespace caldavia
