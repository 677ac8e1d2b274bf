// Writing DXF drawings: a plan of lines, circles, light polylines and texts
// built in memory, written as an R2000 file of more than 50 MB. The file is
// left at CALDAVIA_BENCH_DXF_OUT when that names one (else in the temporary
// folder), for bench/peers/ezdxf_write.py to time ezdxf's saveas of the same
// drawing.
#include "Iterazioni.h"
#include "PiantaGrande.h"
#include "drawing/dxf/DxfScrittura.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace caldavia;
using banco::PiantaGrande;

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
BENCHMARK(BM_ScritturaDxfFile)->Unit(benchmark::kMillisecond)->Iterations(caldavia::bench::Iterazioni(3));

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
