#pragma once
// The project's catalogue and the archives of building structures and
// thermal bridges: a structure type taken from the archive by key (with its
// layers) or found by description, a project type stored as a new archive
// row (with its picture and layers), and the same for bridge types. The
// exchange goes through the archive's records (StrutturaEdiliziaArchivio,
// PonteTermicoArchivio), read and stored by their tables' maps
// (archives/RigheArchivio.h), and the same record-to-type copy as the paste.
// Questions and messages go through the message boxes, the search dialog and
// the picker through the context's ports (editor/ArchivioEditor.h); each
// command works on the project it is given.
#include "core/ProgettoModello.h"

#include <QString>
#include <cstdint>

namespace caldavia {

class DocumentoProgetto;
struct ContestoArchivioEditor;
struct Progetto;
struct StrutturaEdiliziaArchivio;

// What the project window shows after a take: the slot's list row (column 1
// the trimmed description, column 2 the transmittance "##0.000") and the
// slot again in its sheet or card; the dispersing sheets refilled.
struct EsitoCatalogo {
    bool cambiato = false;
    QString descrizione;
    QString trasmittanza;
};

// The archive row of key id into structure slot slot (replacing it after a
// question when in use): values by the mapping, the picture, no section
// picture, and for an opaque type its layers in order of Posizione (those of
// zero or no thickness passed over) as layers 1..12. A key of 0 warns; a
// failed read or a key no longer in the archive changes nothing.
EsitoCatalogo PrelevaStrutturaEdiliziaArchivio(DocumentoProgetto& doc, int16_t slot, int32_t id);
// The structure on the structure archive's clipboard (appunti, with its
// layers) into slot slot, after a question when in use: its values, both
// windows and panels whatever nserr holds, its pictures, and for an opaque
// type the clipboard's layers as layers 1..12.
EsitoCatalogo IncollaStrutturaEdilizia(DocumentoProgetto& doc, int16_t slot, const StrutturaEdiliziaArchivio& appunti);
// Asks for a description, searches the archive and takes the key chosen.
EsitoCatalogo RicercaStruttura(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto, int16_t slot);
// Stores structure slot slot as a new row with its picture and one row of
// Strati per layer in use (Posizione 1, 2, ... without gaps), in one
// transaction, and tells the context's notices; false when not stored
// (refused, or the database's message).
bool InserisciStrutturaEdiliziaArchivio(const Progetto& p, const ContestoArchivioEditor& contesto, int16_t slot);

// The bridge archive's row of key id into bridge-type slot slot.
EsitoCatalogo PrelevaPonteTermicoArchivio(DocumentoProgetto& doc, int16_t slot, int32_t id);
EsitoCatalogo RicercaPonte(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto, int16_t slot);
// Stores bridge type slot as a new row of PontiTermici with its picture.
bool InserisciPonteTermicoArchivio(const Progetto& p, const ContestoArchivioEditor& contesto, int16_t slot);

} // namespace caldavia
