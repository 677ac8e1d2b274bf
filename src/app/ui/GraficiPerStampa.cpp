#include "app/ui/GraficiPerStampa.h"

#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "results/ui/frmGrafici.h"

#include <QCoreApplication>
#include <QPointer>

namespace caldavia {

GraficiStampa GraficiPerStampa()
{
    auto* finestra = dynamic_cast<frmGrafici*>(Cornice().Finestra(Tag::Grafici, false));
    if (!finestra && !Stato().GraficiAperto) {
        Cornice().Finestra(Tag::Grafici, true);
        // The frame may activate the window it made (its area's current
        // one); otherwise the activation runs here, once.
        QCoreApplication::processEvents();
        finestra = dynamic_cast<frmGrafici*>(Cornice().Finestra(Tag::Grafici, false));
        if (finestra && finestra->Logica().Attivazioni() == 0)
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
