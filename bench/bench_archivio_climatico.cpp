// The climate archive window's list on 8,000 municipalities with their
// monthly columns, in the embedded archive: the window's load (the record
// set read in its order and the first row shown) and a header click that
// reopens it by province, descending.
#include "archives/Archivio.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/Dialetto.h"
#include "archives/Localita.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

QSqlDatabase ArchivioDiOttomilaComuni()
{
    static QTemporaryDir dir;
    static bool pronto = false;
    const QString nome = QStringLiteral("bench_climatico");
    if (!pronto) {
        ParametriArchivio p;
        p.percorso = dir.filePath(QStringLiteral("climatico.sqlite"));
        ApriConnessioneArchivio(p, nome);
        QSqlDatabase db = QSqlDatabase::database(nome);
        QStringList colonne{QStringLiteral("Comune"), QStringLiteral("Provincia"), QStringLiteral("regione"),
                            QStringLiteral("Altitudine"), QStringLiteral("GradiGiorno")};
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
            q.addBindValue(QStringLiteral("Comune %1").arg((i * 7919) % 8000, 4, 10, QLatin1Char('0')));
            q.addBindValue(province[i % province.size()]);
            q.addBindValue(regioni[i % regioni.size()]);
            q.addBindValue(double(i % 1500));
            q.addBindValue(double(500 + i % 3000));
            for (int k = 5; k < colonne.size(); ++k)
                q.addBindValue(double((i + k) % 50) / 2.0);
            if (!q.exec() && i < 1000)
                fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        t.Conferma();
        pronto = true;
    }
    return QSqlDatabase::database(nome);
}

void BM_ApriArchivioClimatico(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaComuni();
    StatoApplicazione s;
    for (auto _ : stato) {
        LogicaDatiClimatici f(db, s, Impostazioni());
        f.Form_Load();
        benchmark::DoNotOptimize(f.RecADO().RecordCount());
        stato.counters["righe"] = f.RecADO().RecordCount();
        stato.counters["colonne"] = double(f.RecADO().Colonne().size());
    }
}
BENCHMARK(BM_ApriArchivioClimatico)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OrdinaArchivioClimaticoPerProvincia(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaComuni();
    StatoApplicazione s;
    LogicaDatiClimatici f(db, s, Impostazioni());
    f.Form_Load();
    const int provincia = f.RecADO().IndiceColonna(QStringLiteral("Provincia"));
    bool discendente = true;
    for (auto _ : stato) {
        f.OrdinaColonna(provincia, discendente);
        discendente = !discendente;
        benchmark::DoNotOptimize(f.RecADO().RecordCount());
        stato.counters["righe"] = f.RecADO().RecordCount();
    }
}
BENCHMARK(BM_OrdinaArchivioClimaticoPerProvincia)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
