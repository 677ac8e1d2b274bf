#pragma once
// What differs between the database engines behind the archive connection:
// the engine of a connection, statements run with their bound values, the
// insert that gives back the new row's key, one transaction per store, and
// the failure that says another program holds the archive. The text of
// statements (names, comparisons, conditions) is archives/TestoSql.h.
//
// Names: the archive's tables and columns are matched without regard to
// letter case. SQLite and SQL Server do so by themselves; on PostgreSQL every
// name is created in lower case (quoted), so that queries written with any
// case and without quotes still find it.
#include "archives/TestoSql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace caldavia {

Motore MotoreDi(const QSqlDatabase& db);

// A name quoted for the engine of a connection (archives/TestoSql.h).
inline QString Nome(const QSqlDatabase& db, const QString& nome) { return Nome(MotoreDi(db), nome); }

// Whether a failure says that another program holds the archive (a lock not
// granted within the wait), rather than that the statement is wrong.
bool ArchivioOccupato(const QSqlError& errore);

// Runs a statement with its bound values; false (and errore) on a failure.
bool Esegui(QSqlDatabase& db, const QString& sql, const QVariantList& valori = {}, QString* errore = nullptr);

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

// The first column of valori whose number is not finite (NaN, an infinity):
// no value for the archive. "" when all are finite.
QString ColonnaNonFinita(const ValoriRiga& valori);

// One transaction on the archive: rolled back when it ends unconfirmed.
class TransazioneArchivio {
public:
    explicit TransazioneArchivio(QSqlDatabase& db);
    ~TransazioneArchivio();
    TransazioneArchivio(const TransazioneArchivio&) = delete;
    TransazioneArchivio& operator=(const TransazioneArchivio&) = delete;
    bool Iniziata() const { return attiva_; }
    QString Errore() const { return errore_; }
    bool Conferma();

private:
    QSqlDatabase& db_;
    bool attiva_ = false;
    QString errore_;
};

} // namespace caldavia
