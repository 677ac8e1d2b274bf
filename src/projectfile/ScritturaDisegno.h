#pragma once
// The last section of the project document, the floor plan: children of the
// root FileDXF, ShowGrid, ShowAxes, ShowBasePoint, ShowLimits, ImmaginiDXF
// (after the results sections of projectfile/ScritturaRisultati.h).
//
// The plan is written when it holds entities and
// the document is not plain XML: FileDXF carries the whole DXF text of the
// drawing (version 14, 6 decimals), the four switches the check marks of the
// plan's view menu, and ImmaginiDXF the pictures of its IMAGE entities. Only
// pictures that the program restored from a project file or that the user
// attached are embedded, and only readable pictures of 101 bytes to 32 MB.
// A drawing that the plan could not read when the project was opened is
// written back as its text was, with its pictures, while the plan is still
// the empty one that load left (no entity, not modified).
#include "core/Progetto.h"
#include "platform/XmlScrittura.h"

#include <QString>

namespace caldavia {

class BarraStato;
class RegistroComandi;
struct PianoProgetto;

// A picture the user attached to the plan (by its path), which a project
// file may then carry.
void AllegaImmagineDisegno(PianoProgetto& piano, const QString& percorso);

// Writes the section of a project's plan (none when the project has no plan)
// into the open root element of the document: the display switches are the
// check marks of their entries in `comandi`, the progress goes to `barra`.
void ScriviSezioneDisegno(ScrittoreXml& x, const Progetto& p, bool xmlSemplice, const RegistroComandi& comandi,
                          BarraStato& barra);
void ScriviSezioneDisegno(ScrittoreXml& x, PianoProgetto* piano, bool xmlSemplice, const RegistroComandi& comandi,
                          BarraStato& barra);

// To be called once the document has been saved: the plan written into it
// now matches the file (FileStatus 1). A save that failed leaves it modified.
void DisegnoSalvato(PianoProgetto& piano);

} // namespace caldavia
