#pragma once
// The project's heat generator and the generator archive: the search by
// model or make, the row selected in the generator archive window or on its
// clipboard taken into the project (each read again from the archive by its
// key), and the generator cleared with the plant values that go with it.
// Each command returns true when it changed the project: the project window
// then refreshes from the model.
#include "archives/MappeArchivio.h" // RigaGeneratore, the generator archive's row

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace caldavia {

class DocumentoProgetto;
struct Progetto;
struct StatoApplicazione;
struct GeneratoreArchivio;

// Copies a row into the project's generator fields and its picture, then
// marks the project modified. The furnace power is the nominal power / 0.9
// to one decimal (24 kW gives 26.7).
void ApplicaGeneratore(DocumentoProgetto& doc, const RigaGeneratore& riga, const QByteArray& immagine);

// Whether the project has a generator: its description, trimmed, not empty.
bool ProgettoHaGeneratore(const Progetto& p);

bool RicercaGeneratore(DocumentoProgetto& doc, StatoApplicazione& stato);
// The generator of key chiave (the one the generators' archive window
// shows; 0 none).
bool PrelevaGeneratoreArchivio(DocumentoProgetto& doc, int32_t chiave);
// The generator on the generators' archive clipboard.
bool IncollaGeneratore(DocumentoProgetto& doc, const GeneratoreArchivio& appunti);
// Resets the generator, the generation method, the distribution (the pipe
// network emptied), the boiler and the hot-water values to their defaults.
bool CancellaGeneratore(DocumentoProgetto& doc);

} // namespace caldavia
