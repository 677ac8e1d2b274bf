// Start-up time of the main window with an empty settings store: from the
// first start-up step to a shown, painted window. BM_AvvioProcesso times the
// whole process that starts and shows it beside a minimal Qt main window's
// (bench/peers/finestra_minima.cpp), in the same run.
#include "Iterazioni.h"
#include "PassoSeparato.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "app/ui/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <benchmark/benchmark.h>

namespace {

void BM_AvvioFinestraPrincipale(benchmark::State& stato)
{
    caldavia::RegistraServiziCalcolo(caldavia::Servizi());
    for (auto _ : stato) {
        stato.PauseTiming();
        QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
        stato.ResumeTiming();
        auto* finestra = new caldavia::frmMain();
        finestra->show();
        QApplication::processEvents();
        stato.PauseTiming();
        finestra->setAttribute(Qt::WA_DeleteOnClose, false);
        delete finestra;
        stato.ResumeTiming();
    }
}
// The first window of the process pays for the icon theme, fonts and
// platform plugin as a real start does (a cold run, by design); the later
// ones show the steady cost.
void BM_AvvioFinestraPrincipalePrimo(benchmark::State& stato)
{
    BM_AvvioFinestraPrincipale(stato);
    stato.SetLabel("a freddo");
}
BENCHMARK(BM_AvvioFinestraPrincipalePrimo)
    ->Name("AvvioFinestraPrincipale/primo")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_AvvioFinestraPrincipale)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(20));

// The main window shown and painted in a process that started for it.
const caldavia::banco::RegistraPasso avvioFinestra(QStringLiteral("avvio-finestra"), [](const QString&) {
    caldavia::RegistraServiziCalcolo(caldavia::Servizi());
    auto* finestra = new caldavia::frmMain();
    finestra->show();
    QApplication::processEvents();
    finestra->grab();
    return true;
});

// The whole process of the program's start-up (the benchmarks' start, then
// the main window shown and painted) and of a minimal Qt main window's,
// alternately, each iteration one of each: "processo_s" and "minima_s" their
// times, "su_minima" the ratio of their sums, the peaks in MiB beside them.
void BM_AvvioProcesso(benchmark::State& stato)
{
    const QString minima = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("finestra-minima"));
    double nostro = 0, pari = 0, picco = 0, piccoPari = 0;
    for (auto _ : stato) {
        const caldavia::banco::EsitoPasso a =
            caldavia::banco::EseguiPassoSeparato(QStringLiteral("avvio-finestra"), QStringLiteral("-"));
        const caldavia::banco::EsitoPasso b = caldavia::banco::EseguiProgramma(minima, {});
        if (!a.ok || !b.ok) {
            stato.SkipWithError(a.ok ? "finestra-minima did not run" : "the start-up failed in its own process");
            return;
        }
        stato.SetIterationTime(a.secondiProcesso);
        nostro += a.secondiProcesso;
        pari += b.secondiProcesso;
        picco = std::max(picco, a.piccoMiB);
        piccoPari = std::max(piccoPari, b.piccoMiB);
    }
    const double n = double(stato.iterations());
    stato.counters["processo_s"] = nostro / n;
    stato.counters["minima_s"] = pari / n;
    stato.counters["su_minima"] = pari > 0 ? nostro / pari : 0;
    stato.counters["picco_MiB"] = picco;
    stato.counters["minima_MiB"] = piccoPari;
}
BENCHMARK(BM_AvvioProcesso)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(caldavia::bench::Iterazioni(5));

} // namespace
