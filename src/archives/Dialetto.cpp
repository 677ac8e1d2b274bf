#include "archives/Dialetto.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace caldavia {

namespace {
// Accented letters folded in SQL, each to its plain lower-case letter.
struct Piega {
    const char16_t* da;
    const char* a;
};
constexpr Piega lettereAccentate[] = {
    {u"à", "a"}, {u"á", "a"}, {u"À", "a"}, {u"Á", "a"}, {u"è", "e"}, {u"é", "e"}, {u"È", "e"}, {u"É", "e"},
    {u"ì", "i"}, {u"í", "i"}, {u"Ì", "i"}, {u"Í", "i"}, {u"ò", "o"}, {u"ó", "o"}, {u"Ò", "o"}, {u"Ó", "o"},
    {u"ù", "u"}, {u"ú", "u"}, {u"Ù", "u"}, {u"Ú", "u"},
};
} // namespace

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

QString Nome(Motore m, const QString& nome)
{
    switch (m) {
    case Motore::SqlServer: {
        QString n = nome;
        n.replace(QLatin1Char(']'), QLatin1String("]]"));
        return QLatin1Char('[') + n + QLatin1Char(']');
    }
    case Motore::PostgreSQL: {
        QString n = nome.toLower();
        n.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + n + QLatin1Char('"');
    }
    default: {
        QString n = nome;
        n.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + n + QLatin1Char('"');
    }
    }
}

QString EspressionePiegata(const QString& espressione)
{
    QString e = espressione;
    for (const Piega& p : lettereAccentate)
        e = QStringLiteral("replace(%1,'%2','%3')").arg(e, QString::fromUtf16(p.da), QLatin1String(p.a));
    return QStringLiteral("lower(%1)").arg(e);
}

QString PiegaTesto(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (QChar c : testo) {
        bool fatto = false;
        for (const Piega& p : lettereAccentate) {
            if (c == QChar(p.da[0])) {
                r += QLatin1String(p.a);
                fatto = true;
                break;
            }
        }
        if (!fatto)
            r += (c.unicode() < 128) ? c.toLower() : c;
    }
    return r;
}

QString EscapeLike(const QString& testo)
{
    QString r;
    r.reserve(testo.size() + 4);
    for (QChar c : testo) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

CondizioneSql CondizioneRicerca(Motore m, const QString& colonna, const QString& testo, bool esatta)
{
    CondizioneSql c;
    c.sql = EspressionePiegata(Nome(m, colonna)) + QStringLiteral(" LIKE ? ESCAPE '\\'");
    const QString modello = EscapeLike(PiegaTesto(testo));
    c.valori << (esatta ? modello : QLatin1Char('%') + modello + QLatin1Char('%'));
    return c;
}

bool ArchivioOccupato(const QSqlError& errore)
{
    if (errore.type() == QSqlError::NoError)
        return false;
    const QString codice = errore.nativeErrorCode().trimmed();
    bool numero = false;
    const int n = codice.toInt(&numero);
    // SQLite: SQLITE_BUSY, SQLITE_LOCKED and their extended codes.
    if (numero && ((n & 0xff) == 5 || (n & 0xff) == 6))
        return true;
    // PostgreSQL: lock not available, deadlock, serialization failure; ODBC:
    // timeout expired; SQL Server: lock request time out.
    for (const char* c : {"55P03", "40P01", "40001", "HYT00", "1222"})
        if (codice.contains(QLatin1String(c)))
            return true;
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

} // namespace caldavia
