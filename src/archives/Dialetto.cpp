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

} // namespace caldavia
