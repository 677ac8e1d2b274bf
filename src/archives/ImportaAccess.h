#pragma once
// Reading an Access archive (.mdb) through mdbtools (mdb-tables, mdb-export,
// run as programs with their arguments, no shell) and copying the archive's
// tables into a new embedded archive. The Access file is only read.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

// The tables of an Access file; false (and errore) when mdbtools cannot read it.
bool TabelleAccess(const QString& mdb, QStringList* tabelle, QString* errore = nullptr);

struct EsitoCopiaAccess {
    bool ok = false;
    bool nessunaTabella = false; // the file holds none of the archive's tables
    QStringList tabelle;         // the archive tables copied
    long long righe = 0;         // rows copied
    QString errore;
};

// Copies the archive tables of mdb into a new archive file at destinazione
// (which must not exist): the schema is created, each table found in the Access
// file is copied row by row (its columns matched by name without regard to
// case, others ignored), and the older archive's data corrections are applied.
// The file appears only when the whole copy succeeded. With giorniZone, a
// climate row whose zone the corrections derive takes its heating period
// (AmbitoCorrezioni::giorniZone).
EsitoCopiaAccess CopiaArchivioAccess(const QString& mdb, const QString& destinazione,
                                     const std::optional<std::array<int16_t, 7>>& giorniZone = std::nullopt);

// The rows of a CSV text as mdb-export writes it (quote ", doubled quotes
// inside, line breaks inside quoted fields). An unquoted empty field is a
// null value: it comes back as a null QString.
std::vector<QStringList> LeggiCsv(const QString& testo);

} // namespace caldavia
