// Time of the calculation report of a 500-room project, built as the preview
// builds it (the calculation included), and of its PDF, RTF and HTML files
// made in memory.
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/DocumentoReport.h"
#include "progetto_completo.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/Stampa.h"

#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

const QString Relazione = QStringLiteral("Relazione di calcolo");

void costruisci()
{
    IniziaDocumento({VSPrinter1(), StatoReport()}, Relazione, Impostazioni(), Comandi());
    GeneraStampa({VSPrinter1(), StatoReport()}, Relazione);
    TerminaDocumento({VSPrinter1(), StatoReport()});
}

// 0: the document; 1: the document and its PDF; 2: the document, its RTF
// and its HTML.
void BM_RelazioneCalcolo(benchmark::State& stato)
{
    bench::progetto_completo();
    for (int n = 1; n <= MaxLocali; ++n)
        ProgettoCorrente().Locali[size_t(n)].descrizione = QStringLiteral("Locale %1").arg(n);
    ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString&, DatiClimatici&, QString&) { return true; };
    RegistraRelazioneCalcolo(DocumentoCorrente(), Impostazioni(), Stato(), ServiziCalcolo(), SchedeReport(),
                             sbStatusBar());
    for (auto _ : stato) {
        costruisci();
        if (stato.range(0) == 1)
            benchmark::DoNotOptimize(
                PdfReport(VSPrinter1(), Relazione, AutorePdf(Impostazioni()), CreatorePdf(TitoloProgramma)).size());
        if (stato.range(0) == 2) {
            benchmark::DoNotOptimize(RtfReport(VSPrinter1()).size());
            benchmark::DoNotOptimize(HtmlReport(VSPrinter1(), ModelloBarraNavigazione()).size());
        }
    }
    stato.counters["pagine"] = VSPrinter1().NumeroPagine();
    ServiziCalcolo() = ServiziMotoreCalcolo{};
}
BENCHMARK(BM_RelazioneCalcolo)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
