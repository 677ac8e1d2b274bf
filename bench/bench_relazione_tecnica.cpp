// Time of the technical report of D.Lgs. 311/06 (Allegato E) of a project
// with 200 opaque structure types and 500 dispersing structures, calculated
// once and built as the preview builds it (the program's services,
// bench_main.cpp), and of its PDF made in memory.
#include "Iterazioni.h"
#include "calc/Calcolo.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/DocumentoReport.h"
#include "progetto_completo.h"
#include "reports/Catalogo.h"
#include "reports/RelazioneTecnica311.h"
#include "reports/Stampa.h"

#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

const QString Relazione = QStringLiteral("Relazione tecnica D.Lgs. 311/06 - Allegato E");

// 0: the document; 1: the document and its PDF. Warm: after one report not
// timed.
void BM_RelazioneTecnica311(benchmark::State& stato)
{
    bench::progetto_completo();
    for (int t = 1; t <= MaxStruttureTipo; ++t)
        ProgettoCorrente().StruttureEdilizieTipo[size_t(t)].tipos = QStringLiteral("O");
    esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
    const auto relazione = [&] {
        IniziaDocumento({VSPrinter1(), StatoReport()}, Relazione, Impostazioni(), Comandi());
        GeneraStampa({VSPrinter1(), StatoReport()}, Relazione);
        TerminaDocumento({VSPrinter1(), StatoReport()});
        if (stato.range(0) == 1)
            benchmark::DoNotOptimize(PdfReport(VSPrinter1(), Relazione, QString(), QString()).size());
    };
    bench::Riscaldamento(relazione);
    for (auto _ : stato)
        relazione();
    stato.counters["pagine"] = VSPrinter1().NumeroPagine();
}
BENCHMARK(BM_RelazioneTecnica311)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
