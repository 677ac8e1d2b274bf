#pragma once
// The project's heat generator and the generator archive: the search by
// model or make, the record selected in the generator archive window or on
// its clipboard taken into the project as the window holds it, with the
// picture kept beside it, and the generator cleared with the plant values
// that go with it.
// Each command returns true when it changed the project: the project window
// then refreshes from the model.
#include "core/ProgettoRecordArchivio.h" // GeneratoreArchivio

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace caldavia {

class DocumentoProgetto;
struct Progetto;
struct ContestoArchivioEditor;

// Copies a record into the project's generator fields and the picture
// passed beside it (never the record's own), then marks the project
// modified. The furnace power is the nominal power / 0.9 to one decimal
// (24 kW gives 26.7).
void ApplicaGeneratore(DocumentoProgetto& doc, const GeneratoreArchivio& record, const QByteArray& immagine);

// Whether the project has a generator: its description, trimmed, not empty.
bool ProgettoHaGeneratore(const Progetto& p);

// The search by model or make through the context's ports.
bool RicercaGeneratore(DocumentoProgetto& doc, const ContestoArchivioEditor& contesto);
// The generator the generators' archive window selected (key 0: none, the
// message that says so) with its picture.
bool PrelevaGeneratoreArchivio(DocumentoProgetto& doc, const GeneratoreArchivio& selezione,
                               const QByteArray& immagine);
// The generator on the generators' archive clipboard with its picture.
bool IncollaGeneratore(DocumentoProgetto& doc, const GeneratoreArchivio& appunti, const QByteArray& immagine);
// Resets the generator, the generation method, the distribution (the pipe
// network emptied), the boiler and the hot-water values to their defaults.
bool CancellaGeneratore(DocumentoProgetto& doc);

} // namespace caldavia
