/*
 * Runs statements on an archive connection and keeps the differences between database engines out
 * of the callers' way. MotoreDi reads the engine from the Qt driver, and InserisciRiga uses it to
 * quote names and to choose how a new key comes back. TransazioneArchivio brackets a group of such
 * calls on one connection: it begins in the constructor, Conferma commits, and the destructor
 * rolls back whatever is still open.
 */
#include "archives/Dialetto.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace caldavia {

// A connection without a driver and an engine not listed here both give Altro, for which
// InserisciRiga asks the driver for the last insert id.
Motore MotoreDi(const QSqlDatabase& db)
{
    const QSqlDriver* d = db.driver();
    if (!d)
        return Motore::Altro;
    switch (d->dbmsType()) {
    case QSqlDriver::SQLite: return Motore::SQLite;
    case QSqlDriver::PostgreSQL: return Motore::PostgreSQL;
    case QSqlDriver::MSSqlServer: return Motore::SqlServer;
    default: return Motore::Altro;
    }
}

bool ArchivioOccupato(const QSqlError& errore)
{
    if (errore.type() == QSqlError::NoError)
        return false;
    const QString codice = errore.nativeErrorCode().trimmed();
    bool numero = false;
    // An extended SQLite code keeps its primary code in the low byte: 261 & 0xff is 5, so it
    // counts as busy. A code with letters, such as 55P03, leaves numero false and goes on to the
    // list below.
    const int n = codice.toInt(&numero);
    // SQLite: SQLITE_BUSY, SQLITE_LOCKED and their extended codes.
    if (numero && ((n & 0xff) == 5 || (n & 0xff) == 6))
        return true;
    // PostgreSQL: lock not available, deadlock, serialization failure; ODBC:
    // timeout expired; SQL Server: lock request time out.
    for (const char* c : {"55P03", "40P01", "40001", "HYT00", "1222"})
        if (codice.contains(QLatin1String(c)))
            return true;
    // Last resort, for an error whose native code matched nothing above.
    return errore.text().contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

bool Esegui(QSqlDatabase& db, const QString& sql, const QVariantList& valori, QString* errore)
{
    QSqlQuery q(db);
    bool ok;
    if (valori.isEmpty()) {
        ok = q.exec(sql); // statements without values (DDL) are not prepared
    } else {
        ok = q.prepare(sql);
        for (const QVariant& v : valori)
            q.addBindValue(v);
        // After a failed prepare the statement is not executed, so lastError still tells why the
        // prepare failed.
        ok = ok && q.exec();
    }
    if (!ok && errore)
        *errore = q.lastError().text();
    return ok;
}

bool InserisciRiga(QSqlDatabase& db, const QString& tabella, const QString& colonnaChiave, const ValoriRiga& valori,
                   qint64* chiave, QSqlError* errore)
{
    const Motore m = MotoreDi(db);
    QStringList nomi, segni;
    for (const auto& v : valori) {
        nomi << Nome(m, v.first);
        segni << QStringLiteral("?");
    }
    const QString k = Nome(m, colonnaChiave);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) ").arg(Nome(m, tabella), nomi.join(QLatin1Char(',')));
    // Tells whether the key arrives in the statement's own result row; only Altro turns it off
    // when a key is wanted.
    bool restituisce = chiave != nullptr;
    if (!chiave) {
        sql += QStringLiteral("VALUES (%1)").arg(segni.join(QLatin1Char(',')));
    } else {
        switch (m) {
        case Motore::SQLite:
        case Motore::PostgreSQL:
            sql += QStringLiteral("VALUES (%1) RETURNING %2").arg(segni.join(QLatin1Char(',')), k);
            break;
        case Motore::SqlServer:
            // SQL Server takes the OUTPUT clause between the column list and VALUES, not at the
            // end as RETURNING is.
            sql += QStringLiteral("OUTPUT INSERTED.%1 VALUES (%2)").arg(k, segni.join(QLatin1Char(',')));
            break;
        case Motore::Altro:
            sql += QStringLiteral("VALUES (%1)").arg(segni.join(QLatin1Char(',')));
            restituisce = false;
            break;
        }
    }
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    // Placeholders are positional, so this walk must follow the same order as the one that filled
    // nomi.
    for (const auto& v : valori) {
        // A fixed-length text never assigned holds NUL characters, which no
        // text column takes: they are left out.
        if (v.second.typeId() == QMetaType::QString && !v.second.isNull())
            q.addBindValue(v.second.toString().remove(QChar(0)));
        else
            q.addBindValue(v.second);
    }
    ok = ok && q.exec();
    if (!ok) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    if (!chiave)
        return true;
    QVariant id;
    if (restituisce)
        id = q.next() ? q.value(0) : QVariant();
    else
        id = q.lastInsertId();
    // The row is already inserted here: returning false does not take it out, only a rollback by
    // the caller does. Zero and negative keys count as missing.
    if (!id.isValid() || id.toLongLong() <= 0) {
        if (errore)
            *errore = QSqlError(QStringLiteral("la chiave del nuovo record non è disponibile"), QString(),
                                QSqlError::UnknownError);
        return false;
    }
    *chiave = id.toLongLong();
    return true;
}

bool InserisciRiga(QSqlDatabase& db, const QString& tabella, const QString& colonnaChiave, const ValoriRiga& valori,
                   qint64* chiave, QString* errore)
{
    QSqlError e;
    const bool ok = InserisciRiga(db, tabella, colonnaChiave, valori, chiave, &e);
    if (!ok && errore)
        *errore = e.text();
    return ok;
}

QString ColonnaNonFinita(const ValoriRiga& valori)
{
    // Only values stored as double or float are tested; a number held as text passes.
    for (const auto& [colonna, valore] : valori)
        if ((valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float) &&
            !std::isfinite(valore.toDouble()))
            return colonna;
    return {};
}

TransazioneArchivio::TransazioneArchivio(QSqlDatabase& db) : db_(db)
{
    attiva_ = db_.isOpen() && db_.transaction();
    if (!attiva_)
        errore_ = db_.isOpen() ? db_.lastError().text() : QStringLiteral("archivio non aperto");
}

TransazioneArchivio::~TransazioneArchivio()
{
    if (attiva_)
        db_.rollback();
}

bool TransazioneArchivio::Conferma()
{
    if (!attiva_)
        return false;
    // Cleared before the commit, so that after a failed commit the destructor does not roll back a
    // second time. A second call to Conferma then returns false.
    attiva_ = false;
    if (db_.commit())
        return true;
    errore_ = db_.lastError().text();
    db_.rollback();
    return false;
}

} // namespace caldavia
