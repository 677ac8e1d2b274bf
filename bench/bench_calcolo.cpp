// Time of one esegui_calcoli on a project that fills every list of the
// model: 100 thermal zones, 100 unheated and 100 constant-temperature zones,
// 500 rooms of each kind, 500 dispersing structures with 12-layer types
// whose heat capacity is computed, 500 thermal bridges and 100 pipes of the
// analytic distribution method.
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoVuoti.h"
#include "progetto_completo.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace caldavia;
using caldavia::bench::progetto_completo;

void BM_EseguiCalcoli(benchmark::State& stato)
{
    progetto_completo();
    Impostazioni().TipoTarga = int16_t(stato.range(0));
    // Turin's climate for the reference pass without the archive; the
    // program's services are put back after.
    const ServiziMotoreCalcolo programma = ServiziCalcolo();
    ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString&, DatiClimatici&, QString&) { return true; };
    for (auto _ : stato) {
        esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
        benchmark::DoNotOptimize(ProgettoCorrente().Q_H_edificio_totale);
    }
    ServiziCalcolo() = programma;
    Impostazioni().TipoTarga = 0;
}
// 0: one pass; 2: the reference pass with Turin's climate first.
BENCHMARK(BM_EseguiCalcoli)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
