/*
 * Builds the program's shared objects on first use and wires the subsystems to them. Registration
 * makes the document first, then hands it with the shared settings, state and command registry to
 * the subsystems, and last gives the calculation its archive look-ups. The windowless start wraps
 * that registration between resetting the settings and filling the tables and state that
 * calculations and documents read.
 */
#include "app/Servizi.h"

#include "archives/Archivio.h"
#include "archives/FinestraArchivio.h"
#include "archives/Localita.h"
#include "archives/Retini.h"
#include "calc/AvvioCalcolo.h"
#include "calc/Calcolo.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "core/Segreti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/Piano.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/ScritturaDisegno.h"
#include "reports/DocumentiLegali.h"
#include "reports/ElenchiArchivi.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/RelazioneTecnica311.h"
#include "reports/SchedeArchivi.h"
#include "reports/SchedeStrutture.h"
#include "reports/StampaGrafici.h"

#include <QDate>
#include <QSqlDatabase>

namespace caldavia {

ArchiviAperti& ArchiviApertiDelProgramma()
{
    // Never destroyed: a window that goes at exit still leaves it.
    static ArchiviAperti* aperti = new ArchiviAperti;
    return *aperti;
}

DocumentoProgetto& DocumentoDelProgramma()
{
    // The program's commands follow the document's notices, ahead of every
    // window that listens to them.
    static DocumentoProgetto* documento = [] {
        // Runs once, at the first call, so the commands are connected to the notices a single time
        // however often the document is asked for.
        auto* d = new DocumentoProgetto;
        CollegaComandiAlDocumento(*d, {Comandi(), sbStatusBar(), Stato(), Finestre()});
        return d;
    }();
    // Tested at every call, not just the first: an emptied slot is filled again, while a document
    // installed by someone else stays current and differs from the one returned here.
    if (!DocumentoInstallato())
        DocumentoInstallato() = documento;
    return *documento;
}

ContestoComandiProgetto ContestoComandiDelProgramma()
{
    return {Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(), ServiziCalcolo()};
}

void RegistraServizi()
{
    // Called for its effect: the registrations below take DocumentoCorrente(), so a document must
    // be installed by then.
    DocumentoDelProgramma();
    Servizi().avvisiImpostazioni = &AvvisiDelleImpostazioni();
    Servizi().segreti = &Segreti();
    RegistraServiziCalcolo(Servizi());
    RegistraServiziArchivio(Servizi(), Impostazioni(), Finestre(), ImageListRetini(), Segreti());
    RegistraComandiProgetto(DocumentoCorrente(), ContestoComandiDelProgramma(), Servizi());
    // The frame is passed as a function, so Cornice() is called when a report asks for it and not
    // during registration.
    RegistraRelazioneCalcolo(DocumentoCorrente(), Impostazioni(), Stato(), ServiziCalcolo(), SchedeReport(),
                             ImageListRetini(), sbStatusBar(), []() -> CorniceDocumenti& { return Cornice(); });
    RegistraElenchiArchivi();
    RegistraStampaGrafici(DocumentoCorrente(), Impostazioni(), Stato(), ServiziCalcolo(), sbStatusBar());
    RegistraSchedeArchivi(Stato(), SchedeReport());
    RegistraSchedeStrutture(Stato(), SchedeReport());
    RegistraDocumentiLegali(DocumentoCorrente(), Impostazioni(), Stato(), Comandi());
    RegistraRelazioneTecnica(DocumentoCorrente(), Impostazioni(), Stato());

    // The calculation takes the reference climate and the regions from the
    // archive database: the program's one instance of the engine's services,
    // handed to every run. An archive not open is a failed look-up.
    ServiziMotoreCalcolo& servizi = ServiziCalcolo();
    // The connection is fetched inside the look-up, at each call, so a run uses the archive open
    // at that moment and not the one open at registration.
    servizi.CaricaDatiClimaticiComune = [](const QString& comune, DatiClimatici& record, QString& errore) {
        QSqlDatabase db = ConnessioneArchivio();
        return CaricaDatiClimaticiComune(db, record, comune, &errore);
    };
    servizi.RegioneProvincia = [](const QString& provincia, QString& errore) {
        QSqlDatabase db = ConnessioneArchivio();
        return LeggiRegioneProvincia(db, provincia, &errore);
    };
}

void AvviaServiziSenzaFinestre()
{
    // Must come first, since the steps below write into the same settings. Values a caller wants
    // to keep have to be read before this call and put back after it, as DumpReport does with the
    // signature.
    RipristinaImpostazioniPredefinite(Impostazioni());
    RegistraServizi();
    const ServiziAvvio& avvio = Servizi();
    // A start-up service that nobody registered is skipped, leaving the defaults set above.
    if (avvio.ImpostaClassiEnergetiche)
        avvio.ImpostaClassiEnergetiche(Impostazioni(), ProgettoCorrente());
    for (const auto* servizio : {&avvio.ImpostaLimitiTrasmittanza, &avvio.ImpostaLimitiEPi})
        if (*servizio)
            (*servizio)(Impostazioni());
    ImpostaDatePeriodiPredefinite(Impostazioni());
    ImpostaOrePeriodiPredefinite(Impostazioni());
    // Comes after the dates and hours of the periods, so that the days are computed from settings
    // already filled.
    CalcolaGiorniRiscaldamento(Impostazioni());
    InizializzaVariabili(Stato(), ProgettoCorrente());
    InizializzaDatiApplicazione(Stato());
    // Set after both initialisers of the state, so neither can overwrite the date.
    Stato().DataStampa = QDate::currentDate();
}

} // namespace caldavia
