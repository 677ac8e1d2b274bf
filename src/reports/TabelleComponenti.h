#pragma once
// The thermal tables of the project's structure types ("Tabelle del DM
// 13.12.1993") that close the technical report: for every type in use, in
// slot order, its characteristics on a new page; for an opaque type its
// hygrometric check and, when it has a thickness, its Glaser diagram, each
// on a new page of its own.
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "reports/Stampa.h"

#include <QString>
#include <QStringList>
#include <vector>
#include <cstdint>

namespace caldavia {

void StampaTabelleDM1993(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni);

// The section of one structure type (nothing for a type not in use or of
// another kind than "O", "V", "S"); a code above 0 is shown as "S" and the
// number.
void StampaCaratteristicheComponente(DocumentoStampa stampa, const StrutturaEdiliziaTipo& struttura, int16_t codice,
                                     const ImpostazioniUtente& impostazioni);

// A table from its column format (without the row end) and its rows of
// cells, each cell kept whole; TabellaStampa holds it as table text (the
// format row, then the rows). Inside an open table block the rows go into
// the block.
void StampaTabellaCelle(DocumentoStampa stampa, const QString& formato, const std::vector<QStringList>& righe);

// The opening of a section: the report font in bold at the size given, an
// empty centred line, then the given number of empty lines aligned left.
void AperturaSezione(DocumentoStampa stampa, const ImpostazioniUtente& impostazioni, double punti, int righeVuote);

// A legend line: the symbol and a tab in bold, the description, the line's end.
void RigaLegenda(DocumentoStampa stampa, const QString& simbolo, const QString& descrizione);

} // namespace caldavia
