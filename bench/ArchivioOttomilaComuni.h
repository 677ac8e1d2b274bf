/*
 * Builds a database file in a temporary directory and serves it through one named connection that
 * all callers share. The first call creates the archive, fills DatiClimatici with a single
 * prepared insert and sets a flag; later calls go straight to the registered connection. Values
 * are arithmetic on the row number, so every run gets the same data.
 */
#pragma once
// The embedded climate archive of the benchmarks: 8,000 municipalities with
// their list columns and monthly columns, made once per run.
#include "archives/Archivio.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/Dialetto.h"
#include "archives/Localita.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace caldavia::bench {

inline QSqlDatabase ArchivioDiOttomilaComuni()
{
    // Static because QTemporaryDir deletes its directory when destroyed: a local one would remove
    // the database at the first return.
    static QTemporaryDir dir;
    static bool pronto = false;
    const QString nome = QStringLiteral("bench_climatico");
    if (!pronto) {
        ParametriArchivio p;
        p.percorso = dir.filePath(QStringLiteral("climatico.sqlite"));
        ApriConnessioneArchivio(p, nome);
        QSqlDatabase db = QSqlDatabase::database(nome);
        QStringList colonne{QStringLiteral("Comune"),     QStringLiteral("Provincia"),   QStringLiteral("regione"),
                            QStringLiteral("Altitudine"), QStringLiteral("GradiGiorno"), QStringLiteral("Latitudine"),
                            QStringLiteral("Longitudine"), QStringLiteral("ZonaClimatica")};
        const int primaDeiMensili = int(colonne.size());
        // 8 fixed columns plus 12 months of 1 + 7 make 104; the values bound below must follow
        // this same order.
        for (int m = 1; m <= 12; ++m) {
            colonne << ColonnaTemperatura(m);
            for (int s = 1; s <= 7; ++s)
                colonne << ColonnaIrraggiamento(m, s);
        }
        QStringList nomi, segni;
        for (const QString& c : colonne) {
            nomi << Nome(db, c);
            segni << QStringLiteral("?");
        }
        TransazioneArchivio t(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO DatiClimatici (%1) VALUES (%2)")
                      .arg(nomi.join(QLatin1Char(',')), segni.join(QLatin1Char(','))));
        const QStringList& regioni = RegioniArchivio();
        const QStringList& province = ProvinceArchivio();
        for (int i = 0; i < 8000; ++i) {
            // 7919 shares no factor with 8000, so each name comes once, out of order: rows 0, 1, 2
            // get 0000, 7919, 7838.
            q.addBindValue(QStringLiteral("Comune %1").arg((i * 7919) % 8000, 4, 10, QLatin1Char('0')));
            q.addBindValue(province[i % province.size()]);
            q.addBindValue(regioni[i % regioni.size()]);
            q.addBindValue(double(i % 1500));
            q.addBindValue(double(500 + i % 3000));
            q.addBindValue(36.0 + (i % 1000) / 100.0);
            q.addBindValue(7.0 + (i % 1100) / 100.0);
            q.addBindValue(QString(QChar(u'A' + i % 6)));
            for (int k = primaDeiMensili; k < colonne.size(); ++k)
                q.addBindValue(double((i + k) % 50) / 2.0);
            // exec stands first so that it runs for every row; the limit on i only caps the
            // messages.
            if (!q.exec() && i < 1000)
                fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        t.Conferma();
        pronto = true;
    }
    return QSqlDatabase::database(nome);
}

} // namespace caldavia::bench
