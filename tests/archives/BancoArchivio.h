#pragma once
// The fixture of the tests that run on every engine of the archive: each test
// gets a new, empty archive opened as ConnessioneArchivio.
#include "ServerProva.h"
#include "ambiente_prova.h"
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/TestoSql.h"
#include "core/BarraStato.h"
#include "core/Immagini.h"

#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace caldavia::prova {

// Writes the file whole; a file that cannot be opened fails the test.
inline void Scrivi(const QString& percorso, const QByteArray& testo)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

// A small picture of one colour, as the bytes an archive keeps.
inline QByteArray Foto(QRgb colore)
{
    QImage i(4, 3, QImage::Format_RGB32);
    i.fill(colore);
    return BytesDaImmagine(i, "PNG");
}

using Valori = std::vector<std::pair<QString, QVariant>>;

class ArchivioProva : public ::testing::TestWithParam<Motore> {
public:
    void SetUp() override
    {
        QString motivo;
        if (GetParam() != Motore::SQLite && !PostgresDisponibile(&motivo))
            GTEST_SKIP() << "PostgreSQL non disponibile: " << motivo.toStdString();
        esito = ApriConnessioneArchivio(NuovoArchivio(GetParam(), dir.path()));
        ASSERT_TRUE(esito.aperto) << esito.messaggio.toStdString();
        db = ConnessioneArchivio();
    }
    void TearDown() override
    {
        db = QSqlDatabase();
        ChiudiConnessione(NomeConnessioneArchivio);
    }

    // A second empty archive on the same engine, opened under nome.
    QSqlDatabase AltroArchivio(const QString& nome)
    {
        const EsitoConnessione e = ApriConnessioneArchivio(NuovoArchivio(GetParam(), dir.path()), nome);
        EXPECT_TRUE(e.aperto) << e.messaggio.toStdString();
        return QSqlDatabase::database(nome, false);
    }

    static long long Inserisci(QSqlDatabase& d, const QString& tabella, const Valori& v)
    {
        QStringList nomi, segni;
        for (const auto& [n, x] : v) {
            nomi << Nome(d, n);
            segni << QStringLiteral("?");
        }
        QSqlQuery q(d);
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Nome(d, tabella), nomi.join(QLatin1Char(',')), segni.join(QLatin1Char(','))));
        for (const auto& p : v)
            q.addBindValue(p.second);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    long long Inserisci(const QString& tabella, const Valori& v) { return Inserisci(db, tabella, v); }

    // The first column of the first row of a statement; names in {braces} are
    // quoted for the engine.
    static QVariant Valore(QSqlDatabase& d, QString sql, const QVariantList& valori = {})
    {
        QSqlQuery q(d);
        q.prepare(ConNomi(d, sql));
        for (const QVariant& x : valori)
            q.addBindValue(x);
        if (!q.exec()) {
            ADD_FAILURE() << q.lastError().text().toStdString() << " in " << sql.toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }
    QVariant Valore(const QString& sql, const QVariantList& valori = {}) { return Valore(db, sql, valori); }
    static QString ConNomi(QSqlDatabase& d, QString sql)
    {
        for (qsizetype i = sql.indexOf(QLatin1Char('{')); i >= 0; i = sql.indexOf(QLatin1Char('{'), i + 1)) {
            const qsizetype j = sql.indexOf(QLatin1Char('}'), i);
            const QString n = Nome(d, sql.mid(i + 1, j - i - 1));
            sql.replace(i, j - i + 1, n);
        }
        return sql;
    }
    // The values of colonna in the rows of tabella that a condition selects,
    // in the order of the key column chiave.
    static QStringList Trovati(QSqlDatabase& d, const QString& tabella, const QString& colonna, const QString& chiave,
                               const CondizioneSql& c)
    {
        QSqlQuery q(d);
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(Nome(d, colonna), Nome(d, tabella)) + c.sql +
                  QStringLiteral(" ORDER BY %1").arg(Nome(d, chiave)));
        for (const QVariant& v : c.valori)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // The names of the climate rows a condition selects, in key order.
    static QStringList ComuniTrovati(QSqlDatabase& d, const CondizioneSql& c)
    {
        return Trovati(d, QStringLiteral("DatiClimatici"), QStringLiteral("Comune"), QStringLiteral("ID"), c);
    }
    static long long Conta(QSqlDatabase& d, const QString& tabella)
    {
        return Valore(d, QStringLiteral("SELECT COUNT(*) FROM {%1}").arg(tabella)).toLongLong();
    }
    long long Conta(const QString& tabella) { return Conta(db, tabella); }

    // A trigger refusing (or adding) rows, in each engine's dialect: the SQLite
    // statement whole, or the body of a PL/pgSQL trigger function run quando
    // ("AFTER INSERT", ...) on each row of tabella.
    void Trigger(const QString& sqlite, const QString& corpoPostgres, const QString& tabella, const QString& quando)
    {
        QSqlQuery q(db);
        if (MotoreDi(db) == caldavia::Motore::SQLite) {
            ASSERT_TRUE(q.exec(sqlite)) << q.lastError().text().toStdString();
            return;
        }
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION prova_trigger() RETURNS trigger AS $$ BEGIN %1 END $$ "
                                          "LANGUAGE plpgsql")
                               .arg(corpoPostgres)))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER prova %1 ON %2 FOR EACH ROW EXECUTE FUNCTION prova_trigger()")
                               .arg(quando, Nome(db, tabella))))
            << q.lastError().text().toStdString();
    }

    QTemporaryDir dir;
    EsitoConnessione esito;
    QSqlDatabase db;
};

// The tests of an archive window: the archive, and a program environment as
// at start-up with an empty status bar.
class FinestraArchivioProva : public ArchivioProva {
public:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AmbienteNuovo();
        sbStatusBar().ImpostaTesto(1, QString());
    }
};

inline std::string NomeMotore(const ::testing::TestParamInfo<Motore>& i)
{
    switch (i.param) {
    case Motore::SQLite: return "SQLite";
    case Motore::PostgreSQL: return "PostgreSQL";
    case Motore::PostgreSQLOdbc: return "PostgreSQLOdbc";
    }
    return "?";
}

#define CALDAVIA_SU_OGNI_MOTORE(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Motori, Suite,                                                                         \
                             ::testing::Values(Motore::SQLite, Motore::PostgreSQL, Motore::PostgreSQLOdbc),         \
                             NomeMotore)

} // namespace caldavia::prova
