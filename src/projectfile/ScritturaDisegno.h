#pragma once
// The last sections of the project document: the calculation results and
// the floor plan, children of the root in this order: DatiCalcolati,
// DatiCalcolati11300, DatiCalcolati12831, FileDXF, ShowGrid, ShowAxes,
// ShowBasePoint, ShowLimits, ImmaginiDXF.
//
// The results are written, after a fresh calculation, when the Calcolo
// command menu_fabbisogno is enabled. The plan, when it holds entities and
// the document is not plain XML: FileDXF carries the whole DXF text of the
// drawing (version 14, 6 decimals), the four switches the check marks of the
// plan's view menu, and ImmaginiDXF the pictures of its IMAGE entities. Only
// pictures that the program restored from a project file or that the user
// attached are embedded, and only readable pictures of 101 bytes to 32 MB.
#include "platform/XmlScrittura.h"

#include <QString>
#include <functional>

namespace caldavia {

class Drawkel;

// What the section asks of the other layers; an empty hook is skipped.
struct AgganciDisegnoProgetto {
    // The project window's plan control (null when there is none).
    std::function<Drawkel*()> Pianta;
    // esegui_calcoli, then the three writers of the results, each appending
    // its one element to the root.
    std::function<void()> EseguiCalcoli;
    std::function<void(ScrittoreXml&)> SalvaXMLDatiCalcolati;
    std::function<void(ScrittoreXml&)> SalvaXMLDatiCalcolati11300;
    std::function<void(ScrittoreXml&)> SalvaXMLDatiCalcolati12831;
};
inline AgganciDisegnoProgetto AgganciDisegnoRegistrati;

// A picture the user attached to the plan (by its path), which a project
// file may then carry.
void AllegaImmagineDisegno(const QString& percorso);
void DimenticaImmaginiAllegate();

// Writes the sections into the open root element of the document.
void ScriviSezioneDisegno(ScrittoreXml& x, bool xmlSemplice);
void ScriviSezioneDisegno(ScrittoreXml& x, Drawkel* pianta, bool xmlSemplice);

// To be called once the document has been saved: the plan written into it
// now matches the file (FileStatus 1). A save that failed leaves it modified.
void DisegnoSalvato();

} // namespace caldavia
