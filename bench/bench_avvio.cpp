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
// the main window shown and painted) beside a minimal Qt main window's,
// alternately in the same run (banco::AccantoAlPari: "su_minima").
void BM_AvvioProcesso(benchmark::State& stato)
{
    caldavia::banco::AccantoAlPari(
        stato, QStringLiteral("avvio-finestra"), QStringLiteral("-"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("finestra-minima")), {}, "minima",
        "the build's finestra-minima");
}
BENCHMARK(BM_AvvioProcesso)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(caldavia::bench::Iterazioni(5));

} // namespace
