#pragma once
// The sheets of one archive record: "Scheda materiale", "Scheda generatore
// di calore" and "Scheda dati climatici". Each writes a title and its
// label/value table into the report document at the cursor and leaves the
// document open; the pictures go into the cells the document's cell event
// records (TipoCelleImmagine 5, 2, 3 and 4).
#include "core/ProgettoModello.h"
#include "core/ProgettoRecordArchivio.h"
#include "reports/Stampa.h"

#include <QImage>

namespace caldavia {

class ArchiviAperti;
class Grafico;
struct SchedeRelazione;
struct StatoApplicazione;

// The material's rows (conductivity and conductance each only when above
// 0), the picture, when there is one, in a 2880-twip box under the value
// column 300 twips below the top of the last row.
void StampaSchedaMateriale(DocumentoStampa stampa, const MaterialeArchivio& record, const QImage& immagine);

// The generator's rows (a heat pump's or a combustion generator's), and
// with a picture a last row "Immagine" 2880 twips high whose value cell
// holds it.
void StampaSchedaGeneratore(DocumentoStampa stampa, const GeneratoreArchivio& record, const QImage& immagine);

// The two chart pictures of the climate sheet: monthly temperatures and
// irradiation.
struct GraficiSchedaClimatica {
    QImage temperature, irradiazioni;
};

// The municipality table, the monthly block with its caption beside it at
// the top of the table's last (empty) row, and, for an identifier not 0,
// the two charts in 2880-twip boxes 3500 twips below the block's top. The
// title "Scheda dati climatici" only for an identifier above 0: the
// calculation report passes its project's record with identifier 0 under
// a heading of its own.
void StampaSchedaDatiClimatici(DocumentoStampa stampa, const DatiClimatici& record,
                               const GraficiSchedaClimatica& grafici);

// The pictures of two chart descriptions at the size the sheet's boxes are
// drawn from; none without a widget application (the charts need one).
GraficiSchedaClimatica ImmaginiGraficiScheda(const Grafico& temperature, const Grafico& irradiazioni);

// The charts the sheet of this record prints: none for identifier 0. With
// the climate window loaded among aperti, its own charts, redrawn from its
// record first (vediGraph) for an archive record (identifier above 0);
// without it, the same charts drawn from the record.
GraficiSchedaClimatica GraficiSchedaDatiClimatici(const DatiClimatici& record, const ArchiviAperti* aperti);

// The picture the generator sheet prints: the one the generator window
// loaded among aperti shows, else the one it last showed
// (ImmagineSelezioneGeneratore).
QImage ImmagineGeneratoreMostrata(const StatoApplicazione& stato, const ArchiviAperti* aperti);

// The three sheets in the report catalogue on the records the archive
// windows leave selected in the state, and the climate sheet among the
// calculation report's sheets.
void RegistraSchedeArchivi(StatoApplicazione& stato, SchedeRelazione& schede);

} // namespace caldavia
