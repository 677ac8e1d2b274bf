// Three documents with their PDFs in a row in one process, as a session
// prints them (the program's services, bench_main.cpp): the calculation
// report of a 500-room project, with its structure sheets, the climate
// list of 8,000 municipalities, the calculation report again. The counters
// give each document's time (built and written as PDF, in seconds): the
// third should take what the first takes, whatever the documents before it
// left behind. Each iteration runs the whole row again in the same process
// (the counters are the means over the rows), so that what builds up over
// many documents shows as well.
#include "Iterazioni.h"
#include "ArchivioOttomilaComuni.h"
#include "archives/ArchivioDatiClimatici.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/DocumentoReport.h"
#include "progetto_completo.h"
#include "reports/Catalogo.h"
#include "reports/ElenchiArchivi.h"
#include "reports/EsportazioniReport.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/Stampa.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace caldavia;

double secondi(const std::function<void()>& fai)
{
    const auto inizio = std::chrono::steady_clock::now();
    fai();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

void BM_TreDocumentiInFila(benchmark::State& stato)
{
    bench::progetto_completo();
    for (int n = 1; n <= MaxLocali; ++n)
        ProgettoCorrente().Locali[size_t(n)].descrizione = QStringLiteral("Locale %1").arg(n);
    QSqlDatabase db = bench::ArchivioDiOttomilaComuni();
    StatoApplicazione s;
    ArchiviAperti aperti;
    LogicaDatiClimatici f(db, ContestoArchivio{s, Comandi(), sbStatusBar(), Finestre(), aperti}, Impostazioni());
    f.Form_Load();
    const QString relazione = QStringLiteral("Relazione di calcolo");
    const QString elenco = QStringLiteral("Elenco dati climatici");
    const auto pdfRelazione = [&] {
        IniziaDocumento({VSPrinter1(), StatoReport()}, relazione, Impostazioni(), Comandi());
        GeneraStampa({VSPrinter1(), StatoReport()}, relazione);
        TerminaDocumento({VSPrinter1(), StatoReport()});
        benchmark::DoNotOptimize(
            PdfReport(VSPrinter1(), relazione, AutorePdf(Impostazioni()), CreatorePdf(TitoloProgramma)).size());
    };
    const auto pdfElenco = [&] {
        IniziaDocumento({VSPrinter1(), StatoReport()}, elenco, Impostazioni(), Comandi());
        StampaElencoDatiClimatici({VSPrinter1(), StatoReport()}, &f.RecADO());
        TerminaDocumento({VSPrinter1(), StatoReport()});
        benchmark::DoNotOptimize(PdfReport(VSPrinter1(), elenco, {}, {}).size());
    };
    // One row not counted first: the rows timed are those of a process that
    // has printed before.
    bench::Riscaldamento([&] {
        pdfRelazione();
        pdfElenco();
        pdfRelazione();
    });
    double primo = 0, secondo = 0, terzo = 0;
    for (auto _ : stato) {
        primo += secondi(pdfRelazione);
        secondo += secondi(pdfElenco);
        terzo += secondi(pdfRelazione);
    }
    // Each document's mean over the rows.
    const double righe = double(stato.iterations());
    stato.counters["primo_s"] = primo / righe;
    stato.counters["secondo_s"] = secondo / righe;
    stato.counters["terzo_s"] = terzo / righe;
    stato.counters["terzo_su_primo"] = terzo / primo;
    f.Form_Unload();
}
BENCHMARK(BM_TreDocumentiInFila)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(3));

} // namespace
