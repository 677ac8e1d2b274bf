#include "editor/ui/Dialoghi.h"

#include "core/ServiziFinestre.h"
#include "editor/ui/DisegniDialoghi.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/ui/FinestraDialogo.h"

namespace caldavia {

void InstallaDialoghi(ServiziFinestre& finestre)
{
    InstallaFinestreDialoghi();
    RegistraDisegniDialoghi();
    finestre.MostraInboxs = MostraInboxs;
    finestre.MostraRicerca = MostraRicerca;
}

} // namespace caldavia
