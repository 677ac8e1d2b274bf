// The recognition of an imported plan in centimetres: 500 walls on STRUTTUR
// and 100 zone outlines of 200 vertices on ZONE, brought to metres and
// turned into records (aim: under 100 ms).
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/DrawkelClass.h"
#include "plan/ImportaPiano.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace caldavia;

// A wall's zone is its index modulo Zone, so Muri should stay a multiple of Zone for an even
// share: 500 / 100 gives five walls to each outline.
constexpr int Zone = 100;
constexpr int Vertici = 200;
constexpr int Muri = 500;
constexpr double Raggio = 400; // cm; zones on a 10 x 10 grid, 10 m apart

void Pianta(PianoProgetto& piano)
{
    Drawkel& d = piano.Drawkel1;
    d.NewDrawing();
    DrawkelClass& dc = DrawkelClass::Instance();
    for (int z = 0; z < Zone; ++z) {
        // Column from the remainder, row from the quotient: zone 37 is centred at 7000, 3000.
        const double cx = 1000.0 * (z % 10), cy = 1000.0 * (z / 10);
        const int32_t n = dc.AddPolyLine(d, true, 0, 256, QString(), QStringLiteral("ZONE"));
        for (int i = 0; i < Vertici; ++i) {
            const double a = 2 * DrawkelPi * i / Vertici;
            dc.AddVertex(d, float(cx + Raggio * std::cos(a)), float(cy + Raggio * std::sin(a)), 0, n);
        }
    }
    for (int m = 0; m < Muri; ++m) {
        // Walls 100 apart in index share a centre and are stacked 50 cm apart, from -100 to +100.
        // Wall 237 falls in zone 37, third of its five, at offset 2 * 50 - 100 = 0. Its ends lie
        // 200 cm from the centre, well inside the 400 cm radius.
        const double cx = 1000.0 * (m % Zone % 10), cy = 1000.0 * (m % Zone / 10) + (m / Zone) * 50 - 100;
        d.AddEntity(QStringLiteral("STRUTTUR"));
        d.Entity->SetEntityType(QStringLiteral("LINE"));
        d.Entity->SetX0(cx - 200), d.Entity->SetY0(cy);
        d.Entity->SetX1(cx + 200), d.Entity->SetY1(cy);
    }
}

void BM_TrovaStrutture(benchmark::State& stato)
{
    PorteImportaPiano porte;
    int domanda = 0;
    // Answers alternate with the call count: 0,01 first, which turns 400 cm into 4 m, then 2,7.
    // The counter runs on across iterations, so an odd number of questions in one recognition
    // would swap the answers in the next.
    porte.inboxs = [&domanda](const QString&, const QString&) {
        return domanda++ % 2 == 0 ? QStringLiteral("0,01") : QStringLiteral("2,7");
    };
    CatturaMessaggi messaggi;
    const ContestoPiano contesto{Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre()};
    float altezza = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        // A fresh project and plan for each iteration, so no run finds the records of the one
        // before.
        auto progetto = std::make_unique<Progetto>();
        auto piano = std::make_unique<PianoProgetto>();
        Pianta(*piano);
        stato.ResumeTiming();
        TrovaStrutture(*progetto, *piano, altezza, porte, contesto);
        benchmark::DoNotOptimize(progetto->StruttureDisperdenti[Muri].zona_termica);
        stato.PauseTiming();
        progetto.reset();
        piano.reset();
        stato.ResumeTiming();
    }
}
BENCHMARK(BM_TrovaStrutture)->Unit(benchmark::kMillisecond);

} // namespace
