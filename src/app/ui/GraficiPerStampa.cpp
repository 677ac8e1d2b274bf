#include "app/ui/GraficiPerStampa.h"

#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "results/ui/frmGrafici.h"

#include <QPointer>

namespace caldavia {

GraficiStampa GraficiPerStampa()
{
    auto* finestra = dynamic_cast<frmGrafici*>(Cornice().Finestra(Tag::Grafici, false));
    if (!finestra && !Stato().GraficiAperto) {
        finestra = dynamic_cast<frmGrafici*>(Cornice().Finestra(Tag::Grafici, true));
        if (finestra)
            finestra->Form_Activate();
    }
    if (!finestra)
        return {};
    return {&finestra->Logica(), [vista = QPointer<frmGrafici>(finestra)](int colore) {
                if (vista)
                    vista->MostraGrafici(colore);
            }};
}

void RegistraGraficiPerStampa() { RegistraCaricatoreGrafici(GraficiPerStampa); }

} // namespace caldavia
