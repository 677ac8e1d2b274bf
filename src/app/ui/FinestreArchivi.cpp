#include "app/ui/FinestreArchivi.h"

#include "app/ui/CorniceMdi.h"
#include "archives/Archivio.h"
#include "archives/ui/daticli.h"
#include "archives/ui/edilizie_new.h"
#include "archives/ui/generatori_new.h"
#include "archives/ui/materiali_new.h"
#include "archives/ui/pt_new.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"

namespace caldavia {

void RegistraFinestreArchivi()
{
    RegistraFinestra(Tag::DatiClimatici,
                     [](QWidget* parent) { return CreaFinestraDatiClimatici(Stato(), Impostazioni(), parent); });
    RegistraFinestra(Tag::Materiali,
                     [](QWidget* parent) { return new materiali_new(ConnessioneArchivio(), Stato(), parent); });
    RegistraFinestra(Tag::Edilizie, [](QWidget* parent) {
        // The diagrams' conditions: the winter design values of the settings.
        const ImpostazioniUtente& i = Impostazioni();
        const CondizioniProfilo condizioni{i.Variabili001, i.Variabili002, i.Variabili003, i.Variabili004};
        return new edilizie_new(ConnessioneArchivio(), Stato(), condizioni, parent);
    });
    RegistraFinestra(Tag::PontiTermici,
                     [](QWidget* parent) { return new pt_new(ConnessioneArchivio(), Stato(), parent); });
    RegistraFinestra(Tag::Generatori,
                     [](QWidget* parent) { return new generatori_new(ConnessioneArchivio(), Stato(), parent); });
}

} // namespace caldavia
