#pragma once
// The lists of the five archives: a title, the line of an applied filter,
// the column heading and one table row for every row the archive window
// holds, in its order and under its filter. While a list is printed every
// further page of it begins with the list's heading (the key in
// NomeElencoCorrente); the pages of other documents get none.
//
// A list reads its rows by a query of its own (RecordSetArchivio::LeggiRighe),
// so the window's record set keeps its position and its unsaved edits and no
// question is asked while it prints.
#include "reports/Stampa.h"

#include <QString>

namespace caldavia {

class RecordSetArchivio;

// Each writes its list into the report document begun, at its position.
// righe: the loaded window's record set; nullptr prints the title and the
// heading only. false, with the database's message, when the rows could not
// be read (the list then ends with the rows read so far).
bool StampaElencoMateriali(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore = nullptr);
bool StampaElencoStrutture(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore = nullptr);
bool StampaElencoPontiTermici(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore = nullptr);
bool StampaElencoDatiClimatici(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore = nullptr);
bool StampaElencoGeneratori(DocumentoStampa stampa, const RecordSetArchivio* righe, QString* errore = nullptr);

// The heading row of each list at the current position.
void IntestazioneElencoMateriali(DocumentoStampa stampa);
void IntestazioneElencoStrutture(DocumentoStampa stampa);
void IntestazioneElencoPontiTermici(DocumentoStampa stampa);
void IntestazioneElencoDatiClimatici(DocumentoStampa stampa);
void IntestazioneElencoGeneratori(DocumentoStampa stampa);

// The five lists in the catalogue ("Elenco materiali", ...: the catalogue's
// name is the list's title), each on the record set of its archive window
// while one is loaded, and their headings for the new pages by their keys.
void RegistraElenchiArchivi();

} // namespace caldavia
