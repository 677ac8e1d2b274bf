// From activation to painted window, on the project that fills every list:
// the results window (the calculation and the heat-loss pages), the charts
// window (the calculation and its three charts), and the two pictures a
// file with charts keeps, encoded as the writer stores them.
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Immagini.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "progetto_completo.h"
#include "results/ui/dispersioni.h"
#include "results/ui/frmGrafici.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace caldavia;

// The program's services are put back when it ends.
struct ProgettoPieno {
    ProgettoPieno()
    {
        bench::progetto_completo();
        ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString&, DatiClimatici&, QString&) { return true; };
    }
    ~ProgettoPieno() { ServiziCalcolo() = programma; }
    const ServiziMotoreCalcolo programma = ServiziCalcolo();
};

// What is posted (the grids' geometry, the charts' layout) and then a
// synchronous paint of the whole window.
void Dipingi(QWidget& w)
{
    QCoreApplication::sendPostedEvents();
    w.repaint();
}

// Each activation of a window, until it is painted.
template <class Finestra> void BM_Attivazione(benchmark::State& stato)
{
    ProgettoPieno progetto;
    Finestra f(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar(), Finestre());
    f.resize(1000, 620);
    f.show();
    Dipingi(f);
    for (auto _ : stato) {
        f.Form_Activate();
        Dipingi(f);
    }
}
BENCHMARK_TEMPLATE(BM_Attivazione, dispersioni)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Attivazione, frmGrafici)->Unit(benchmark::kMillisecond);

void BM_ImmaginiGraficiPerFile(benchmark::State& stato)
{
    ProgettoPieno progetto;
    frmGrafici g(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo(), Comandi(), sbStatusBar(), Finestre());
    g.resize(1000, 620);
    g.show();
    g.Form_Activate();
    Dipingi(g);
    for (auto _ : stato) {
        qsizetype byte = 0;
        for (const auto& [nome, immagine] : g.ImmaginiPerFile())
            byte += BytesDaImmagine(immagine).size();
        benchmark::DoNotOptimize(byte);
    }
}
BENCHMARK(BM_ImmaginiGraficiPerFile)->Unit(benchmark::kMillisecond);

} // namespace
