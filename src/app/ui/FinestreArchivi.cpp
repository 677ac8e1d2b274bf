#include "app/ui/FinestreArchivi.h"

#include "app/Servizi.h"
#include "app/ui/CorniceMdi.h"
#include "archives/Archivio.h"
#include "archives/Retini.h"
#include "archives/ui/daticli.h"
#include "archives/ui/edilizie_new.h"
#include "archives/ui/generatori_new.h"
#include "archives/ui/materiali_new.h"
#include "archives/ui/pt_new.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

namespace caldavia {

namespace {

// The program's instances every archive window works on, taken when the
// window is made: the picture choosers read the project the program's
// document holds when they are clicked.
ContestoFinestraArchivio ContestoDelProgramma()
{
    return {{Stato(), Comandi(), sbStatusBar(), Finestre(), ArchiviApertiDelProgramma()}, AvvisiDegliArchivi(),
            Appunti(), Impostazioni(), DocumentoCorrente()};
}

} // namespace

void RegistraFinestreArchivi()
{
    RegistraFinestra(Tag::DatiClimatici, [](QWidget* parent) {
        return new daticli(ConnessioneArchivio(), ContestoDelProgramma(), Impostazioni(), parent);
    });
    RegistraFinestra(Tag::Materiali, [](QWidget* parent) {
        return new materiali_new(ConnessioneArchivio(), ContestoDelProgramma(), parent);
    });
    RegistraFinestra(Tag::Edilizie, [](QWidget* parent) {
        // The diagrams' conditions: the winter design values of the settings.
        const ImpostazioniUtente& i = Impostazioni();
        const CondizioniProfilo condizioni{i.Variabili001, i.Variabili002, i.Variabili003, i.Variabili004};
        return new edilizie_new(ConnessioneArchivio(), ContestoDelProgramma(), ImageListRetini(), condizioni, parent);
    });
    RegistraFinestra(Tag::PontiTermici, [](QWidget* parent) {
        return new pt_new(ConnessioneArchivio(), ContestoDelProgramma(), parent);
    });
    RegistraFinestra(Tag::Generatori, [](QWidget* parent) {
        return new generatori_new(ConnessioneArchivio(), ContestoDelProgramma(), parent);
    });
}

} // namespace caldavia
