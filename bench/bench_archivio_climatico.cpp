// The climate archive window's list on 8,000 municipalities with their
// monthly columns, in the embedded archive: the window's load (the record
// set read in its order and the first row shown) and a header click that
// reopens it by province, descending. Beside the load, in the same run, the
// same rows read by a bare query through the same driver, every value
// fetched ("su_query": the load's time over the query's).
#include "Iterazioni.h"
#include "ArchivioOttomilaComuni.h"
#include "archives/ArchivioDatiClimatici.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using namespace caldavia;
using bench::ArchivioDiOttomilaComuni;

void BM_ApriArchivioClimatico(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaComuni();
    StatoApplicazione s;
    double carico = 0, query = 0;
    for (auto _ : stato) {
        QElapsedTimer tempo;
        tempo.start();
        ArchiviAperti aperti;
        LogicaDatiClimatici f(db, ContestoArchivio{s, Comandi(), sbStatusBar(), Finestre(), aperti}, Impostazioni());
        f.Form_Load();
        benchmark::DoNotOptimize(f.RecADO().RecordCount());
        carico += double(tempo.nsecsElapsed()) / 1e9;
        stato.PauseTiming();
        stato.counters["righe"] = f.RecADO().RecordCount();
        stato.counters["colonne"] = double(f.RecADO().Colonne().size());
        tempo.start();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM DatiClimatici ORDER BY Comune"));
        const int colonne = q.record().count();
        while (q.next())
            for (int c = 0; c < colonne; ++c)
                benchmark::DoNotOptimize(q.value(c));
        query += double(tempo.nsecsElapsed()) / 1e9;
        stato.ResumeTiming();
    }
    stato.counters["query_s"] = query / double(stato.iterations());
    stato.counters["su_query"] = query > 0 ? carico / query : 0;
}
BENCHMARK(BM_ApriArchivioClimatico)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(10));

void BM_OrdinaArchivioClimaticoPerProvincia(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaComuni();
    StatoApplicazione s;
    ArchiviAperti aperti;
    LogicaDatiClimatici f(db, ContestoArchivio{s, Comandi(), sbStatusBar(), Finestre(), aperti}, Impostazioni());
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
BENCHMARK(BM_OrdinaArchivioClimaticoPerProvincia)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(10));

} // namespace
