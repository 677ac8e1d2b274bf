#pragma once
// The sheets of a building structure and of a thermal bridge, as the archive
// windows print the record they show (slot 0) and as the calculation report
// prints the project's types (their slot). Each writes at the current
// position of the open report document and leaves the document open.
#include "core/ProgettoRecordArchivio.h"
#include "reports/Stampa.h"

#include <QImage>
#include <cstdint>

namespace caldavia {

struct SchedeRelazione;
struct StatoApplicazione;

// The pictures a structure's sheet draws besides the record's own: the
// temperature and Glaser diagrams of the archive window (slot 0), the
// type's cross-section (a project slot).
struct ImmaginiSchedaStruttura {
    QImage temperature;
    QImage glaser;
    ImmagineReport sezione;
};

// The structure's values, then its layers (opaque), its windows (glazed),
// its picture and the diagram or cross-section row.
void StampaSchedaStruttura(DocumentoStampa stampa, const StrutturaEdiliziaArchivio& struttura, int16_t n,
                           const ImmaginiSchedaStruttura& immagini);

// The bridge's family, description and linear transmittance, and, when it
// has a picture, the scheme with the colour legend beside it.
void StampaSchedaPonteTermico(DocumentoStampa stampa, const PonteTermicoArchivio& ponte, int16_t n);

// The colour legend of the bridge schemes as a picture (221 × 136 pixels).
QImage LegendaPT();

// The window transmittance with its closure (0 when unknown) and the
// reduced one, from the record's U and closure resistance.
struct TrasmittanzeChiusura {
    double Uws = 0;
    double Ured = 0;
};
TrasmittanzeChiusura TrasmittanzaConChiusura(float trasmittanza, float resistenzaChiusura);

// Registers "Scheda struttura edilizia" and "Scheda ponte termico" (the
// records the state holds selected, the diagrams of the structures' window
// when it is loaded) and the type sheets among the calculation report's.
void RegistraSchedeStrutture(const StatoApplicazione& stato, SchedeRelazione& schede);

} // namespace caldavia
