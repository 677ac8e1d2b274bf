// Time of the thermal tables of a catalogue of 200 opaque structure types
// (the characteristics, the hygrometric check and the Glaser diagram of
// each: about 600 pages), laid out and written as PDF in memory, warm
// (after one document not timed).
#include "Iterazioni.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "platform/DocumentoReport.h"
#include "reports/Stampa.h"
#include "reports/TabelleComponenti.h"

#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

Progetto CatalogoOpaco()
{
    Progetto p;
    const float strati[][3] = {{0.015f, 0.7f, 18}, {0.25f, 0.5f, 25}, {0.06f, 0.04f, 3}, {0.015f, 0.9f, 12}};
    for (int n = 1; n <= MaxStruttureTipo; ++n) {
        StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[size_t(n)];
        t.in_uso = QStringLiteral("S");
        t.tipos = QStringLiteral("O");
        t.descrizione = QStringLiteral("Parete %1").arg(n);
        t.categoria = QStringLiteral("Pareti esterne");
        t.adduttanza_interna = 7.692f;
        t.adduttanza_esterna = 25;
        float R = 1 / 7.692f + 1 / 25.0f;
        for (int i = 1; i <= 4; ++i) {
            Strato& s = t.Strati[size_t(i)];
            s.spessore = strati[i - 1][0];
            s.DatiMateriale.in_uso = QStringLiteral("S");
            s.DatiMateriale.descrizione = QStringLiteral("Materiale %1").arg(i).leftJustified(100);
            s.DatiMateriale.conducibilita = strati[i - 1][1];
            s.DatiMateriale.permeabilita1 = strati[i - 1][2];
            s.DatiMateriale.densita = 1200;
            t.spessore_totale += s.spessore;
            R += s.spessore / s.DatiMateriale.conducibilita;
        }
        t.resistenza_termica = R;
        t.trasmittanza = 1 / R;
    }
    return p;
}

void BM_TabelleDM1993(benchmark::State& stato)
{
    const Progetto p = CatalogoOpaco();
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    const auto tabelle = [&] {
        IniziaDocumento({VSPrinter1(), StatoReport()}, QString(), impostazioni, Comandi());
        StampaTabelleDM1993({VSPrinter1(), StatoReport()}, p, impostazioni);
        TerminaDocumento({VSPrinter1(), StatoReport()});
        benchmark::DoNotOptimize(PdfReport(VSPrinter1(), QStringLiteral("Tabelle"), QString(), QString()).size());
    };
    bench::Riscaldamento(tabelle);
    for (auto _ : stato)
        tabelle();
    stato.counters["pagine"] = VSPrinter1().NumeroPagine();
}
BENCHMARK(BM_TabelleDM1993)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
