// Start-up time of the main window with an empty settings store: from the
// first start-up step to a shown, painted window.
#include "Iterazioni.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "app/ui/frmMain.h"

#include <QApplication>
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
// platform plugin as a real start does; the later ones show the steady cost.
BENCHMARK(BM_AvvioFinestraPrincipale)
    ->Name("AvvioFinestraPrincipale/primo")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_AvvioFinestraPrincipale)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(20));

} // namespace
