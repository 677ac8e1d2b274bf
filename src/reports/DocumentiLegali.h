#pragma once
// The legal documents a designer files: the energy label, the designer's
// declaration and the energy qualification certificate (Allegato A), under
// their catalogue names, and what they share: the article before the
// professional order, the date as the documents write it, the width written
// into a table format, a table handed over as one table text.
#include "reports/Stampa.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace caldavia {

class DocumentoProgetto;
class RegistroComandi;
struct ImpostazioniUtente;
struct StatoApplicazione;

// "Targa energetica", "Dichiarazione di rispondenza (formato esteso)" and
// "Attestato di qualificazione energetica - Allegato A", each built from
// the document's project, the settings and the report date of the state
// (the label turns the toolbar's RTF export of the registry off).
void RegistraDocumentiLegali(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                             const StatoApplicazione& stato, RegistroComandi& comandi);

// "degli" when the order as stored begins with a capital A, E, I, O or U,
// "dei" otherwise (empty, a lower-case or accented initial, a leading blank).
QString ArticoloOrdine(const QString& ordine);

// The day without a leading zero, the month's name and the year in four
// digits: "5 Marzo 2009"; "" for no date.
QString DataDocumento(const QDate& data);


// The table text (the format row, then the rows, "|" between cells, "¶"
// after each row) kept in TabellaStampa and printed at the cursor in the
// current font with the current rules.
void StampaTabellaTesto(DocumentoStampa stampa, const QString& tabella);

} // namespace caldavia
