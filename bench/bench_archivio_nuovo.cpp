// The creation of a new embedded archive as the program makes it on a first
// start: the schema, the municipalities of the data file (8,105 rows in one
// transaction) and the corrections of the connection, on a file of its own
// each time; and, beside it, an empty archive for comparison.
#include "archives/Archivio.h"
#include "core/Impostazioni.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace caldavia;

void CreaArchivio(benchmark::State& state, bool conComuni)
{
    QTemporaryDir dir;
    const QString nome = QStringLiteral("bench_archivio_nuovo");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ParametriArchivio p;
        p.percorso = dir.filePath(QStringLiteral("nuovo%1.sqlite").arg(++n));
        if (conComuni)
            p.giorniComuniNuovoArchivio = ImpostazioniPredefinite().GiorniRiscaldamento;
        state.ResumeTiming();
        const EsitoConnessione e = ApriConnessioneArchivio(p, nome);
        state.PauseTiming();
        if (!e.aperto || (conComuni && e.schema.comuniInseriti != 8105)) {
            state.SkipWithError(qPrintable(e.messaggio + e.schema.errore));
            break;
        }
        ChiudiConnessione(nome);
        QFile::remove(p.percorso);
        state.ResumeTiming();
    }
}

void ArchivioNuovoConIComuni(benchmark::State& state) { CreaArchivio(state, true); }
void ArchivioNuovoVuoto(benchmark::State& state) { CreaArchivio(state, false); }

} // namespace

BENCHMARK(ArchivioNuovoConIComuni)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchivioNuovoVuoto)->Unit(benchmark::kMillisecond);
