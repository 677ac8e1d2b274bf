// The climate list of 8,000 municipalities in the embedded archive, printed
// from the loaded window as the preview prints it (rows read, table laid out
// over its pages) and, with the argument 1, its PDF made in memory too.
#include "Iterazioni.h"
#include "ArchivioOttomilaComuni.h"
#include "archives/ArchivioDatiClimatici.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/DocumentoReport.h"
#include "reports/Catalogo.h"
#include "reports/ElenchiArchivi.h"
#include "reports/Stampa.h"

#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

void BM_ElencoDatiClimatici(benchmark::State& stato)
{
    QSqlDatabase db = bench::ArchivioDiOttomilaComuni();
    StatoApplicazione s;
    ArchiviAperti aperti;
    LogicaDatiClimatici f(db, ContestoArchivio{s, Comandi(), sbStatusBar(), Finestre(), aperti}, Impostazioni());
    f.Form_Load();
    const QString nome = QStringLiteral("Elenco dati climatici");
    const auto elenco = [&] {
        IniziaDocumento({VSPrinter1(), StatoReport()}, nome, Impostazioni(), Comandi());
        StampaElencoDatiClimatici({VSPrinter1(), StatoReport()}, &f.RecADO());
        TerminaDocumento({VSPrinter1(), StatoReport()});
        if (stato.range(0) == 1)
            benchmark::DoNotOptimize(PdfReport(VSPrinter1(), nome, {}, {}).size());
    };
    bench::Riscaldamento(elenco);
    for (auto _ : stato)
        elenco();
    stato.counters["righe"] = f.RecADO().RecordCount();
    stato.counters["pagine"] = VSPrinter1().NumeroPagine();
    f.Form_Unload();
}
BENCHMARK(BM_ElencoDatiClimatici)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->Iterations(caldavia::bench::Iterazioni(3));

} // namespace
