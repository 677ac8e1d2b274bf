// The drawing model at plan size: a drawing of 100,000 entities in map
// coordinates (lines, polylines, circles, arcs, texts and block insertions)
// built, measured and picked (aims: extents under 1 ms after an edit, a pick
// under 0.1 ms whether it hits or not).
#include "Iterazioni.h"
#include "drawing/modello/Drawkel.h"
#include "drawing/vista/DrawkelControllo.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using caldavia::Drawkel;

constexpr int Entita = 100000;
constexpr double OrigineX = 1523000, OrigineY = 5034000;

void Costruisci(Drawkel& d)
{
    d.NewDrawing();
    d.AddLayer(QStringLiteral("MURI"), 1);
    d.AddLayer(QStringLiteral("TESTI"), 3);
    d.AddBlock(QStringLiteral("PORTA"));
    for (int i = 0; i < 4; ++i) {
        d.AddBlockEntity(QStringLiteral("PORTA"), QStringLiteral("MURI"));
        d.Entity->SetEntityType(QStringLiteral("LINE"));
        d.Entity->SetX0(i);
        d.Entity->SetX1(i + 0.9);
    }
    for (int i = 0; i < Entita; ++i) {
        // A grid of 1 m cells, 316 to the row.
        const double x = OrigineX + (i % 316), y = OrigineY + (i / 316);
        switch (i % 10) {
        case 0: case 1: case 2: case 3: case 4:
            d.AddEntity(QStringLiteral("MURI"));
            d.Entity->SetEntityType(QStringLiteral("LINE"));
            d.Entity->SetX0(x), d.Entity->SetY0(y), d.Entity->SetX1(x + 0.8), d.Entity->SetY1(y + 0.3);
            break;
        case 5:
            d.AddEntity(QStringLiteral("MURI"));
            d.Entity->SetEntityType(QStringLiteral("LWPOLYLINE"));
            for (int k = 0; k < 4; ++k) {
                d.AddVertex(d.Entities.Count());
                d.Entity->Vertexes().Last()->SetX0(x + 0.2 * k);
                d.Entity->Vertexes().Last()->SetY0(y + 0.1 * (k % 2));
            }
            break;
        case 6:
            d.AddEntity();
            d.Entity->SetEntityType(QStringLiteral("CIRCLE"));
            d.Entity->SetX0(x), d.Entity->SetY0(y), d.Entity->Setg40(0.2);
            break;
        case 7:
            d.AddEntity();
            d.Entity->SetEntityType(QStringLiteral("ARC"));
            d.Entity->SetX0(x), d.Entity->SetY0(y), d.Entity->Setg40(0.3), d.Entity->Setg51(90);
            break;
        case 8:
            d.AddEntity(QStringLiteral("TESTI"));
            d.Entity->SetEntityType(QStringLiteral("TEXT"));
            d.Entity->SetX0(x), d.Entity->SetY0(y), d.Entity->Setg40(0.1);
            d.Entity->SetText(QStringLiteral("Locale %1").arg(i));
            break;
        default:
            d.AddEntity(QStringLiteral("MURI"));
            d.Entity->SetEntityType(QStringLiteral("INSERT"));
            d.Entity->SetBlockName(QStringLiteral("PORTA"));
            d.Entity->SetX0(x), d.Entity->SetY0(y), d.Entity->Setg41(0.25), d.Entity->Setg42(0.25);
            d.Entity->Setg50(90);
        }
    }
}

const Drawkel& Pianta()
{
    static const std::unique_ptr<Drawkel> d = [] {
        auto nuovo = std::make_unique<Drawkel>();
        Costruisci(*nuovo);
        const auto box = nuovo->DrawingExtents({});
        nuovo->MinX = box.MinX;
        nuovo->MaxX = box.MaxX; // 316 m wide: tolerance 0.316 m
        nuovo->MinY = box.MinY;
        nuovo->MaxY = box.MaxY;
        return nuovo;
    }();
    return *d;
}

void BM_DisegnoCostruzione(benchmark::State& stato)
{
    for (auto _ : stato) {
        Drawkel d;
        Costruisci(d);
        benchmark::DoNotOptimize(d.Entities.Count());
    }
}
BENCHMARK(BM_DisegnoCostruzione)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(3));

void BM_DisegnoEstensione(benchmark::State& stato)
{
    const Drawkel& d = Pianta();
    for (auto _ : stato)
        benchmark::DoNotOptimize(d.DrawingExtents({}));
}
BENCHMARK(BM_DisegnoEstensione)->Unit(benchmark::kMillisecond);

// The drawing that the edits change (the plan above stays as built).
Drawkel& PiantaDaModificare()
{
    static const std::unique_ptr<Drawkel> d = [] {
        auto nuovo = std::make_unique<Drawkel>();
        Costruisci(*nuovo);
        nuovo->MinX = OrigineX;
        nuovo->MaxX = OrigineX + 316;
        return nuovo;
    }();
    return *d;
}

// One entity moved by a few centimetres, then the extents (and, apart, a pick).
void Sposta(Drawkel& d, int i)
{
    d.ModifyEntity(int32_t(1 + (size_t(i) * 7919) % size_t(d.Entities.Count())), 0, 0, 0, 1, 1, i % 2 ? 0.05 : -0.05, 0);
}

void BM_DisegnoEstensioneDopoModifica(benchmark::State& stato)
{
    Drawkel& d = PiantaDaModificare();
    int i = 0;
    for (auto _ : stato) {
        Sposta(d, ++i);
        benchmark::DoNotOptimize(d.DrawingExtents({}));
    }
}
BENCHMARK(BM_DisegnoEstensioneDopoModifica)->Unit(benchmark::kMillisecond);

void BM_DisegnoSelezioneDopoModifica(benchmark::State& stato)
{
    Drawkel& d = PiantaDaModificare();
    int i = 0;
    for (auto _ : stato) {
        Sposta(d, ++i);
        benchmark::DoNotOptimize(d.GetEntity(OrigineX + 92.4, OrigineY + 158.15));
    }
}
BENCHMARK(BM_DisegnoSelezioneDopoModifica)->Unit(benchmark::kMicrosecond);

// A point near nothing: every entity is tried.
void BM_DisegnoSelezioneMancata(benchmark::State& stato)
{
    Drawkel& d = const_cast<Drawkel&>(Pianta());
    for (auto _ : stato)
        benchmark::DoNotOptimize(d.GetEntity(OrigineX - 50, OrigineY - 50));
}
BENCHMARK(BM_DisegnoSelezioneMancata)->Unit(benchmark::kMicrosecond);

// A point on an entity half-way through the drawing.
void BM_DisegnoSelezioneAMeta(benchmark::State& stato)
{
    Drawkel& d = const_cast<Drawkel&>(Pianta());
    for (auto _ : stato)
        benchmark::DoNotOptimize(d.GetEntity(OrigineX + 92.4, OrigineY + 158.15));
}
BENCHMARK(BM_DisegnoSelezioneAMeta)->Unit(benchmark::kMicrosecond);

} // namespace

// ---- The drawing control on the same plan, 1400 x 900 pixels ----------------------------------

namespace {

using caldavia::DrawkelControllo;

// The control over a plan of its own, at the extents after one regeneration.
DrawkelControllo& Controllo()
{
    static Drawkel d;
    static std::unique_ptr<DrawkelControllo> c = [] {
        Costruisci(d);
        d.BackColor = 0xFFFFFF;
        auto nuovo = std::make_unique<DrawkelControllo>(d);
        nuovo->InitProperties();
        nuovo->SetBorderStyle(0);
        nuovo->ImpostaDimensione(QSize(1400, 900));
        nuovo->ZoomExtents();
        nuovo->Regen();
        return nuovo;
    }();
    return *c;
}

// Every entity decided again and drawn: the whole plan in view (aim 100 ms).
void BM_DisegnoRegenEstensione(benchmark::State& stato)
{
    DrawkelControllo& c = Controllo();
    c.ZoomExtents();
    for (auto _ : stato)
        c.Regen();
}
BENCHMARK(BM_DisegnoRegenEstensione)->Unit(benchmark::kMillisecond);

// A pan by a tenth of the window, then the repaint it ends with (aim 100 ms).
void BM_DisegnoRefreshDopoPan(benchmark::State& stato)
{
    DrawkelControllo& c = Controllo();
    c.ZoomExtents();
    const double passo = (c.MaxX() - c.MinX()) / 10;
    int i = 0;
    for (auto _ : stato) {
        const double dx = (i++ % 2) ? passo : -passo;
        c.Pan(0, 0, dx, 0);
    }
}
BENCHMARK(BM_DisegnoRefreshDopoPan)->Unit(benchmark::kMillisecond);

// Two zooms in on the centre (a ninth of each side), then repaints (aim 16 ms).
void BM_DisegnoRefreshDopoDueZoomIn(benchmark::State& stato)
{
    DrawkelControllo& c = Controllo();
    c.ZoomExtents();
    c.ZoomIn();
    c.ZoomIn();
    for (auto _ : stato)
        c.Refresh();
}
BENCHMARK(BM_DisegnoRefreshDopoDueZoomIn)->Unit(benchmark::kMillisecond);

} // namespace
