#pragma once
// The project's heat generator and the generator archive: the search by
// model or make, the row selected in the generator archive window or on its
// clipboard taken into the project (each read again from the archive by its
// key), and the generator cleared with the plant values that go with it.
// Each command returns true when it changed the project: the project window
// then refreshes from the model.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>

namespace caldavia {

// One row of Generatori, its columns by name: a NULL number 0, a NULL model
// "-", a NULL make or fuel "", the picture's bytes (empty when none).
struct RigaGeneratore {
    int32_t ID = 0;
    QString Modello;
    QString Marca;
    int16_t Tipo = 0;             // 0 combustion, 1 heat pump
    float PotenzaNom = 0;
    float Rend100 = 0;
    float Rend30 = 0;
    float PotenzaAusiliariElettrici = 0;
    float Pd = 0;
    float Pf = 0;
    float Pfbs = 0;
    int16_t TipoCombustione = 0;  // boiler kind
    float COP = 0;
    int16_t FluidoTermovettore = 0;
    int16_t TipoPompaCalore = 0;
    QString Combustibile;
    int16_t TipoCombustibile = 0;
    float TempFluido = 0;
    QByteArray immagine;
};

// The row whose ID_generatore is id; nothing when there is none or the query
// fails (errore says which).
std::optional<RigaGeneratore> LeggiGeneratore(QSqlDatabase& db, int32_t id, QString* errore = nullptr);

// Copies a row into the project's generator fields and its picture, then
// marks the project modified. The furnace power is the nominal power / 0.9
// to one decimal (24 kW gives 26.7).
void ApplicaGeneratore(const RigaGeneratore& riga, const QByteArray& immagine);

// Whether the project has a generator: its description, trimmed, not empty.
bool ProgettoHaGeneratore();

bool RicercaGeneratore();
bool PrelevaGeneratoreArchivio();
bool IncollaGeneratore();
// Resets the generator, the generation method, the distribution (the pipe
// network emptied), the boiler and the hot-water values to their defaults.
bool CancellaGeneratore();

} // namespace caldavia
