#pragma once
// What differs between the database engines behind the archive connection:
// quoting of names, column types, the case- and accent-blind comparison of
// names used by searches and sorting, LIKE patterns built from typed text, and
// the insert that gives back the new row's key.
//
// Names: the archive's tables and columns are matched without regard to
// letter case. SQLite and SQL Server do so by themselves; on PostgreSQL every
// name is created in lower case (quoted), so that queries written with any
// case and without quotes still find it.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

namespace caldavia {

enum class Motore { SQLite, PostgreSQL, SqlServer, Altro };

Motore MotoreDi(const QSqlDatabase& db);

// A table or column name ready for a statement: quoted ("x", [x]) and, on
// PostgreSQL, in lower case. Only names from the program's fixed lists (or
// names read back from the database's catalogue) go through here.
QString Nome(Motore m, const QString& nome);
inline QString Nome(const QSqlDatabase& db, const QString& nome) { return Nome(MotoreDi(db), nome); }

// The text of a name compared without regard to case and accents, in SQL
// (applied to an expression) and in C++ (applied to a value to be bound). Both
// fold the same letters: a-z, A-Z and the accented vowels of Italian names.
QString EspressionePiegata(const QString& espressione);
QString PiegaTesto(const QString& testo);

// The typed text with the LIKE wildcards (%, _, [) and the escape character
// itself escaped by a backslash, for "LIKE ? ESCAPE '\'".
QString EscapeLike(const QString& testo);

// A condition with its bound values, to be appended to a WHERE clause.
struct CondizioneSql {
    QString sql;          // for instance ("Comune" folded) LIKE ? ESCAPE '\'
    QVariantList valori;  // bound in order
};

// The archive searches by a typed name: with esatta the column equals the
// text, otherwise the column holds it anywhere; case and accents do not count
// and the text's own % _ [ are literal characters.
CondizioneSql CondizioneRicerca(Motore m, const QString& colonna, const QString& testo, bool esatta);

// Whether a failure says that another program holds the archive (a lock not
// granted within the wait), rather than that the statement is wrong.
bool ArchivioOccupato(const QSqlError& errore);

// Runs a statement with its bound values; false (and errore) on a failure.
bool Esegui(QSqlDatabase& db, const QString& sql, const QVariantList& valori = {}, QString* errore = nullptr);

// Column values of an insert, in order.
using ValoriRiga = std::vector<std::pair<QString, QVariant>>;

// Inserts one row into a table of the archive (names quoted for the engine,
// values bound). With chiave, gives the key that the engine assigned to this
// very insert of colonnaChiave (RETURNING on SQLite and PostgreSQL, OUTPUT on
// SQL Server, the driver's last-insert id elsewhere): never the key of a row
// that a trigger adds meanwhile, nor the table's highest. NUL characters of
// texts are left out, since no text column takes them. false with the
// database's error on a failure, or with an error of its own when the engine
// gives no key back.
bool InserisciRiga(QSqlDatabase& db, const QString& tabella, const QString& colonnaChiave, const ValoriRiga& valori,
                   qint64* chiave, QSqlError* errore);
// The same with the error's text.
bool InserisciRiga(QSqlDatabase& db, const QString& tabella, const QString& colonnaChiave, const ValoriRiga& valori,
                   qint64* chiave, QString* errore);

} // namespace caldavia
