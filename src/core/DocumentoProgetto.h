#pragma once
// The open project as the program holds it: the project value (core/Progetto.h:
// its model, results, plan, path and flags), the notices its views listen to
// (core/Notifiche.h) and the selections the windows keep on it. A new or
// opened project replaces the value whole; the notices and selections stay
// with the document, as the windows that listen stay open.
#include "core/Notifiche.h"
#include "core/Progetto.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace caldavia {

// What the windows select or remember on the project they show. A new or
// opened project keeps them, as the windows that set them stay.
struct SelezioniProgetto {
    // The thermal zone, room, dispersing structure and bridge the sheets
    // work on, and the zone copied for a paste (0 none).
    int16_t ZonaCorrente = 0;
    int16_t LocaleCorrente = 0;
    int16_t StrutturaDisperdenteCorrente = 0;
    int16_t PonteDisperdenteCorrente = 0;
    int16_t ZonaCopiata = 0;
    // The unit caption of the energy-performance indices, "[kWh/m² anno]" or
    // "[kWh/m³ anno]", set by the results and charts windows; the gauges and
    // scales write it beside their values.
    QString UnitaIndiceEP;
    // The unit of the attainable energy performance, set by the project
    // window from the building's category.
    QString UnitaPrestazioneEnergetica;
    // The project-tree node the last opened file named, activated once it
    // shows; a file that names none is shown at this one.
    QString NodoProgettoCaricato;

    // The input dialogs' values that outlive them: the zone kind of
    // "inboxzt", the point last typed on the plan, the glazed wall's
    // elevation and opaque structure (-1 none), the regulation efficiency
    // looked up last (or its code).
    int16_t TipoZonaScelta = 0;
    float XInputManuale = 0;
    float YInputManuale = 0;
    QString QuotaVetrataTesto;
    int16_t StrutturaOpacaScelta = -1;
    float RendimentoRegolazioneCorrente = 0;
};

class DocumentoProgetto {
public:
    // A new, empty project (as the model's constructor makes it: no
    // creation date, untitled, never saved), no selections.
    DocumentoProgetto();
    ~DocumentoProgetto();
    DocumentoProgetto(const DocumentoProgetto&) = delete;
    DocumentoProgetto& operator=(const DocumentoProgetto&) = delete;

    // The open project. It keeps its address for the document's life: a new
    // or opened project is assigned over it.
    Progetto& Aperto() { return *progetto_; }
    const Progetto& Aperto() const { return *progetto_; }
    // Its notices.
    AvvisiProgetto& Avvisi() { return *avvisi_; }

    SelezioniProgetto Selezioni;

private:
    std::unique_ptr<Progetto> progetto_;
    std::unique_ptr<AvvisiProgetto> avvisi_;
};

// The program's document: the one the program's services made and installed
// at start-up (app/Servizi.h), for app/ and the tests; below app/ the
// document comes in as an argument. Using it before one is installed ends
// the program with a message.
DocumentoProgetto& DocumentoCorrente();
// Where the program's document is installed (nullptr before). The services
// set it once; a test installs its own for a scope through a GuardiaValore
// (platform/GuardiaValore.h), which puts the previous one back.
DocumentoProgetto*& DocumentoInstallato();

} // namespace caldavia
