#include "editor/ui/Dialoghi.h"

#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ui/DisegniDialoghi.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/ui/FinestraDialogo.h"

namespace caldavia {

void InstallaDialoghi(ServiziFinestre& finestre)
{
    InstallaFinestreDialoghi();
    RegistraDisegniDialoghi();
    finestre.MostraInboxs = [](const QString& prompt, int immagine, const QString& testo) {
        return MostraInboxs(Stato(), prompt, immagine, testo);
    };
    finestre.MostraRicerca = [](const QString& caption, const RigheRicerca& righe) {
        return MostraRicerca(Stato(), caption, righe);
    };
}

} // namespace caldavia
