// The climate archive window's list on 8,000 municipalities with their
// monthly columns, in the embedded archive: the window's load (the record
// set read in its order and the first row shown) and a header click that
// reopens it by province, descending.
#include "Iterazioni.h"
#include "ArchivioOttomilaComuni.h"
#include "archives/ArchivioDatiClimatici.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"

#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;
using bench::ArchivioDiOttomilaComuni;

void BM_ApriArchivioClimatico(benchmark::State& stato)
{
    QSqlDatabase db = ArchivioDiOttomilaComuni();
    StatoApplicazione s;
    for (auto _ : stato) {
        ArchiviAperti aperti;
        LogicaDatiClimatici f(db, ContestoArchivio{s, Comandi(), sbStatusBar(), Finestre(), aperti}, Impostazioni());
        f.Form_Load();
        benchmark::DoNotOptimize(f.RecADO().RecordCount());
        stato.counters["righe"] = f.RecADO().RecordCount();
        stato.counters["colonne"] = double(f.RecADO().Colonne().size());
    }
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
