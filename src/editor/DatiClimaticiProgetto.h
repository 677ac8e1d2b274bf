#pragma once
// The project's site climate data and the climate archive: the search by
// municipality, the record selected in the climate archive window or on its
// clipboard taken into the project, the data cleared, and the project's data
// stored as a new row of the archive. Each command works on the open project
// and the archive connection; questions and messages go through the message
// boxes, the search dialog and the picker through PorteArchivio(). Each
// returns true when it replaced the project's climate data: the project
// window then refreshes from the model.
#include "archives/Localita.h"
#include "core/ProgettoModello.h"

#include <QSqlDatabase>

namespace caldavia {

// The climate record of an archive row. Texts and numbers as the row holds
// them; a NULL gives an empty text (blanks for the fixed ones) or 0, and the
// wind zone is the first digit of ZonaVento. Series 1 of irraggiamenti is
// the direct irradiation, series 2 the diffuse one.
DatiClimatici DatiClimaticiDaRiga(const RigaDatiClimatici& riga);

// Replaces the project's climate data by record: it starts from a blank
// record, takes the record's values (every irradiation series into the same
// series), its picture or else its province's, and the pictures of its
// region and province from the archive; then marks the project modified.
// A failure of the archive in the first picture look-up shows the database's
// message and changes nothing (false).
bool ApplicaDatiClimatici(QSqlDatabase& db, const DatiClimatici& record);

// The search by municipality name (Command2, mnuPopUpDatiCliRicerca); on a
// take the calculation menus are enabled and the regional exports disabled.
bool TrovaDatiClimatici();
// The row selected in the climate archive window, read again by its key.
bool PrelevaDatiClimaticiArchivio();
// The record on the climate archive's clipboard.
bool IncollaDatiClimatici();
// Clears the climate data.
bool CancellaDatiClimatici();
// Stores the project's climate data as a new row of DatiClimatici, with its
// picture and month values, in one transaction. false when not stored.
bool InserisciDaticliArchivio();

} // namespace caldavia
