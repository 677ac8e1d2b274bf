// Writing DXF drawings: a plan of lines, circles, light polylines and texts
// built in memory, written as an R2000 file of more than 50 MB. The file is
// left at CALDAVIA_BENCH_DXF_OUT when that names one (else in the temporary
// folder), for bench/peers/ezdxf_write.py to time ezdxf's saveas of the same
// drawing.
#include "drawing/dxf/DxfScrittura.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace caldavia;

DrawkelEntity& Aggiungi(Drawkel& d, const char* tipo, const QString& layer)
{
    d.AddEntity(layer, 0);
    d.Entity->SetEntityType(QString::fromLatin1(tipo));
    return *d.Entity;
}

// Four entities a cell: about 830 bytes of R2000 text.
std::unique_ptr<Drawkel> PiantaGrande(int celle)
{
    auto d = std::make_unique<Drawkel>();
    d->NewDrawing();
    const QString muri = QStringLiteral("MURI"), testi = QStringLiteral("TESTI"), zero = QStringLiteral("0");
    d->AddLayer(muri, 1);
    d->AddLayer(testi, 2);
    for (int i = 0; i < celle; ++i) {
        const double x = (i % 500) * 7.31, y = (i / 500) * 5.17;
        DrawkelEntity& linea = Aggiungi(*d, "LINE", muri);
        linea.SetX0(x);
        linea.SetY0(y);
        linea.SetX1(x + 6.5);
        linea.SetY1(y + 0.123456);
        DrawkelEntity& cerchio = Aggiungi(*d, "CIRCLE", zero);
        cerchio.SetX0(x + 3.3);
        cerchio.SetY0(y + 2.2);
        cerchio.Setg40(0.75);
        DrawkelEntity& lw = Aggiungi(*d, "LWPOLYLINE", muri);
        lw.Setg70(1);
        for (int v = 0; v < 5; ++v) {
            auto vertice = std::make_shared<DrawkelVertex>();
            vertice->SetX0(x + v * 1.1);
            vertice->SetY0(y + (v % 2) * 0.9);
            vertice->Setg42(v == 2 ? 0.5f : 0.0f);
            lw.Vertexes().Add(vertice);
        }
        DrawkelEntity& testo = Aggiungi(*d, "TEXT", testi);
        testo.SetX0(x + 0.5);
        testo.SetY0(y + 4);
        testo.Setg40(0.25);
        testo.SetText(QStringLiteral("Locale %1 - Soggiorno").arg(i));
    }
    d->MinX = 0;
    d->MinY = 0;
    d->MaxX = 3700;
    d->MaxY = celle / 500 * 5.2;
    return d;
}

QString FileUscita()
{
    if (const char* file = std::getenv("CALDAVIA_BENCH_DXF_OUT"))
        return QString::fromLocal8Bit(file);
    return QDir::temp().filePath(QStringLiteral("caldavia_bench_scrittura.dxf"));
}

void BM_ScritturaDxfFile(benchmark::State& stato)
{
    static const std::unique_ptr<Drawkel> pianta = PiantaGrande(80000);
    const QString file = FileUscita();
    bool ok = true;
    for (auto _ : stato)
        ok = ok && WriteDXF(*pianta, file, false, 6, 2000).ok;
    if (!ok) {
        stato.SkipWithError("the drawing could not be written");
        return;
    }
    const qint64 byte = QFileInfo(file).size();
    stato.SetBytesProcessed(int64_t(stato.iterations()) * byte);
    stato.counters["MB"] = double(byte) / (1 << 20);
    stato.counters["entities"] = pianta->Entities.Count();
    stato.SetLabel(file.toStdString());
}
BENCHMARK(BM_ScritturaDxfFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The drawing a project file carries, written in memory.
void BM_ScritturaDxfInMemoria(benchmark::State& stato)
{
    static const std::unique_ptr<Drawkel> pianta = PiantaGrande(5000);
    QByteArray testo;
    for (auto _ : stato)
        benchmark::DoNotOptimize(WriteDXFBytes(*pianta, testo).ok);
    stato.SetBytesProcessed(int64_t(stato.iterations()) * testo.size());
}
BENCHMARK(BM_ScritturaDxfInMemoria)->Unit(benchmark::kMillisecond);

} // namespace
