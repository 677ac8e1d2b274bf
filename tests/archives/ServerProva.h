#pragma once
// Test back-ends of the archive: an SQLite file, and a throw-away PostgreSQL
// cluster on the loopback (reached through QPSQL and through the PostgreSQL
// ODBC driver), started once per test process and stopped at its end.
#include "archives/Archivio.h"

#include <QString>

namespace caldavia::prova {

enum class Motore { SQLite, PostgreSQL, PostgreSQLOdbc };

// The cluster: started at the first call; false when it cannot be started
// (no PostgreSQL binaries, no user to run them as), with the reason.
bool PostgresDisponibile(QString* motivo = nullptr);
// A new empty database on the cluster, its name.
QString NuovoDatabasePostgres();
int PortaPostgres();

// The parameters of a new, empty archive of the given kind; cartella holds
// the SQLite file.
ParametriArchivio NuovoArchivio(Motore m, const QString& cartella);

} // namespace caldavia::prova
