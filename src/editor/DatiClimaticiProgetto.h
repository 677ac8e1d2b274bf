#pragma once
// The project's site climate data and the climate archive: the search by
// municipality, the record selected in the climate archive window or on its
// clipboard taken into the project, the data cleared, and the project's data
// stored as a new row of the archive. Each command works on the project it
// is given and the archive connection; questions and messages go through the message
// boxes, the search dialog and the picker through the context's ports
// (editor/ArchivioEditor.h); a row of
// the archive becomes a climate record as archives/Localita.h reads it. Each
// returns true when it replaced the project's climate data: the project
// window then refreshes from the model.
#include "core/ProgettoModello.h"

namespace caldavia {

class DocumentoProgetto;
struct ContestoArchivioEditor;
struct Progetto;

// Replaces the project's climate data by record: it starts from a blank
// record, takes the record's values (every irradiation series into the same
// series), its picture or else its province's, and the pictures of its
// region and province from the archive; then marks the project modified.
// The altitude, degree days and design temperature that the record's row
// of the archive leaves NULL are unknown (NaN) in the project.
// A failure of the archive in the first picture look-up shows the database's
// message and changes nothing (false).
bool ApplicaDatiClimatici(DocumentoProgetto& doc, const DatiClimatici& record);

// The search by municipality name (Command2, mnuPopUpDatiCliRicerca); on a
// take the context's calculation menus are enabled and the regional exports
// disabled.
bool TrovaDatiClimatici(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto);
// The record selected in the climate archive window, as the window holds it
// (key 0: none, the message that says so).
bool PrelevaDatiClimaticiArchivio(DocumentoProgetto& doc, const DatiClimatici& selezione);
// The record on the climate archive's clipboard.
bool IncollaDatiClimatici(DocumentoProgetto& doc, const DatiClimatici& appunti);
// Clears the climate data.
bool CancellaDatiClimatici(DocumentoProgetto& doc);
// Stores the project's climate data as a new row of DatiClimatici, with its
// picture and month values, in one transaction, and tells the context's
// notices. false when not stored.
bool InserisciDaticliArchivio(Progetto& p, const ContestoArchivioEditor& contesto);

} // namespace caldavia
