// The object snap to crossings on a plan of 100,000 walls: a grid of 5 m
// rooms, each corner with a horizontal and a vertical wall, the whole plan in
// view (aim: under 20 ms a click).
#include "drawing/modello/Drawkel.h"
#include "plan/Snap.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using caldavia::Drawkel;

constexpr int Muri = 100000;
constexpr int StanzePerFila = 224;
constexpr double Lato = 5;

Drawkel& Pianta()
{
    static const std::unique_ptr<Drawkel> d = [] {
        auto nuovo = std::make_unique<Drawkel>();
        nuovo->NewDrawing();
        nuovo->AddLayer(QStringLiteral("STRUTTUR"), 1);
        for (int i = 0; i < Muri / 2; ++i) {
            const double x = Lato * (i % StanzePerFila), y = Lato * (i / StanzePerFila);
            for (const bool orizzontale : {true, false}) {
                nuovo->AddEntity(QStringLiteral("STRUTTUR"));
                nuovo->Entity->SetEntityType(QStringLiteral("LINE"));
                nuovo->Entity->SetX0(x), nuovo->Entity->SetY0(y);
                nuovo->Entity->SetX1(orizzontale ? x + Lato : x), nuovo->Entity->SetY1(orizzontale ? y : y + Lato);
            }
        }
        const auto box = nuovo->DrawingExtents({});
        nuovo->MinX = box.MinX;
        nuovo->MaxX = box.MaxX; // 1,120 m wide: capture radius 112 m
        nuovo->MinY = box.MinY;
        nuovo->MaxY = box.MaxY;
        return nuovo;
    }();
    return *d;
}

void BM_SnapIntersezione(benchmark::State& stato)
{
    Drawkel& d = Pianta();
    float x = 0, y = 0;
    calcola_punto_snap(d, caldavia::SnapIntersezione, x, y); // the picking grid is built once
    int i = 0;
    for (auto _ : stato) {
        // A click on a vertical wall, a little off a corner.
        ++i;
        x = float(Lato * (i * 37 % StanzePerFila));
        y = float(Lato * (i * 53 % 200) + 1.5);
        calcola_punto_snap(d, caldavia::SnapIntersezione, x, y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_SnapIntersezione)->Unit(benchmark::kMillisecond);

} // namespace
