#pragma once
// The archive's schema: eight tables in their order of creation, each with
// its automatic key first, and the run that creates it in a new database,
// completes an older one and corrects the older one's stored data once.
//
// The run reads the engine's catalogue instead of issuing statements that may
// fail: a missing table is created whole, a missing column is appended at the
// end of its table, nothing is dropped or converted. It runs in one
// transaction. The schema carries a version number (table
// CaldaviaVersioneSchema); the data corrections run when an archive of no or
// an older version is upgraded, never again over the user's edits.
#include <QSqlDatabase>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

enum class TipoColonna { Counter, Long, Real, Bit, Text, Memo, Image };

struct ColonnaSchema {
    QString nome;
    TipoColonna tipo;
    int lunghezza = 0; // TEXT(n)
};

struct TabellaSchema {
    QString nome;
    QString chiave; // the first column, the automatic key
    std::vector<ColonnaSchema> colonne;
};

inline constexpr int VersioneSchemaArchivio = 1;
inline const QString TabellaVersioneSchema = QStringLiteral("CaldaviaVersioneSchema");

// DatiClimatici, Materiali, Strati, StruttureEdilizie, PontiTermici,
// Generatori, TabellaRegioni, TabellaProvince.
const std::vector<TabellaSchema>& TabelleArchivio();
// By name, without regard to case; nullptr for a name not in the schema.
const TabellaSchema* TabellaArchivio(const QString& nome);
const ColonnaSchema* ColonnaArchivio(const TabellaSchema& tabella, const QString& nome);

// The month suffixes "gen" .. "dic" and the nine month series in column order.
const QStringList& SuffissiMesi();
const QStringList& SerieMensili(); // "Te_", "Pres_", "Irr_dif_", ... "Irr_N_"

// The database's own spelling of a table, or "" when it has none of that name
// (compared without regard to case).
QString TabellaEffettiva(const QSqlDatabase& db, const QString& nome);
// The columns of a table as the database names them, in table order.
QStringList ColonneEffettive(const QSqlDatabase& db, const QString& tabella);
// The first of colonne equal to nome without regard to case, or "".
QString Trova(const QStringList& colonne, const QString& nome);

// The column type of the schema in the engine's dialect.
QString TipoSql(const QSqlDatabase& db, const ColonnaSchema& colonna);

struct EsitoSchema {
    bool ok = false;          // the archive holds the whole schema at its version
    bool nuovo = false;       // no archive table existed: the schema was created
    bool aggiornato = false;  // an archive of an older version was completed and corrected
    bool archivioEstraneo = false; // the database holds other tables and none of the archive's
    bool chiaveEsternaMancante = false; // fk_IDstru could not be added (layers without structure)
    int comuniInseriti = 0;   // municipalities of the data file written into the new archive
    QStringList tabelleCreate;
    QStringList colonneAggiunte; // "Tabella.colonna"
    QString errore;              // the failure that stopped the run
    QString erroreCorrezioni;    // the data corrections could not be stored (a read-only or busy archive)
};

// Creates, completes and corrects the schema on an open connection. With
// rifiutaEstraneo, a database holding tables but none of the archive's is
// left untouched (archivioEstraneo). With giorniComuni (the heating days of
// zones A..F), an archive created in this run receives in the same
// transaction the municipalities of the program's data file
// (archives/ComuniArchivio.h); an archive that held any of the archive's
// tables receives nothing.
// giorniZone: the heating days the connection's corrections give a climate
// row with the zone they derive (AmbitoCorrezioni::giorniZone).
EsitoSchema AggiornaStrutturaDatabase(QSqlDatabase& db, bool rifiutaEstraneo = false,
                                      const std::array<int16_t, 7>* giorniComuni = nullptr,
                                      const std::optional<std::array<int16_t, 7>>& giorniZone = std::nullopt);

// The rows that the data corrections look at: every row of every table (no
// table), or the row of one key of a table (a structure with its layers).
struct AmbitoCorrezioni {
    QString tabella;
    QVariant chiave;
    // The heating days of zones A..F (the settings' GiorniRiscaldamento,
    // index 1..6) that a climate row takes with the zone the corrections
    // derive from its degree days (D.P.R. 412/93 art. 9), as do the rows whose
    // period is unknown; none leaves the stored periods.
    std::optional<std::array<int16_t, 7>> giorniZone;
};

// The values that the archive derives from others, made right: layer
// resistances from thickness and conductivity or conductance, surface
// resistances from the surface conductances (three decimals), climatic zones
// from the degree days (and, with the days of the connection's zones, the
// heating period of a zone so derived, or of a row whose period is unknown,
// with the scope's heating days),
// zero conductivities and conductances emptied, the permeabilities of four
// groups of layers. Idempotent: a row already right is not written. Run at
// every connection and on every row the program stores. No transaction of
// its own.
bool CorreggiDatiArchivio(QSqlDatabase& db, QString* errore = nullptr, const AmbitoCorrezioni& ambito = {});
// The fuel codes derived from the fuel text, on every generator (only when
// the column is first added).
bool DerivaCodiciCombustibile(QSqlDatabase& db, QString* errore = nullptr);

// The thermal resistance a layer row of Strati keeps, as an expression of
// the connection's engine: thickness / conductivity when the conductivity is
// above 0, else 1 / conductance when the conductance is not 0, rounded to
// three decimals; NULL for a row with neither.
QString ResistenzaStratoSql(const QSqlDatabase& db);

// The version stored in the archive, 0 when none.
int VersioneSchema(QSqlDatabase& db);

// The twenty regions and today's 107 province codes of the program's lists,
// as seed rows of TabellaRegioni and TabellaProvince.
bool InserisciRigheIniziali(QSqlDatabase& db, const QString& tabella, QString* errore = nullptr);

} // namespace caldavia
