#pragma once
// The technical report of D.Lgs. 311/06, Allegato E ("Relazione tecnica
// D.Lgs. 311/06 - Allegato E"): the law's schema of sections 1 to 10 filled
// in from the project, the designer's settings and the results of the last
// calculation, then the thermal tables of the structure types and the check
// of every dispersing structure's transmittance against its limit. The
// builder appends to the report document begun and never runs the
// calculation.
#include "core/Progetto.h"
#include "reports/Stampa.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace caldavia {

class DocumentoProgetto;
struct ImpostazioniUtente;
struct StatoApplicazione;

// Registers the report under its catalogue name: the document's open
// project as the last calculation left it, the settings and the report date
// of the program state at the time it is built.
void RegistraRelazioneTecnica(DocumentoProgetto& documento, const ImpostazioniUtente& impostazioni,
                              const StatoApplicazione& stato);

// The whole report at the current position of the report document.
void StampaRelazioneTecnica311(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni,
                               const QDate& dataStampa);

// The seasonal averages of section 6 over the zones in use and the heating
// months (GGme not 0); 0 when there is no such pair.
struct RendimentiMediStagionali {
    float generazione = 0;
    float regolazione = 0;
    float distribuzione = 0;
    float emissione = 0;
};
RendimentiMediStagionali RendimentiMedi(const Progetto& p);

// The date cell of the signature table: "Data", CR LF and, when StampaData
// is 1, the day, the month name and the year ("5 Marzo 2009").
QString CellaDataRelazione(int16_t stampaData, const QDate& dataStampa);

// The format row of the report's two-column lists on the printable width
// w: the first column, "=" and the rest of w ("500|= 9138¶" for 500 of 9638).
QString FormatoElenco(int32_t primaColonna, int32_t w);

// The cells of the transmittance check's row for dispersing structure
// slot (1..500): number, code, zone, S, K, U, kind and position, check,
// frontal mass.
QStringList CelleVerificaTrasmittanza(const Progetto& p, int slot);

} // namespace caldavia
