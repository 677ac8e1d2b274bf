// Reading DXF drawings: a drawing of lines, polylines, circles and texts made
// in memory, and (when CALDAVIA_BENCH_DXF names one) a large file read once,
// the run that bench/compare_dxf.sh sets against dxflib and ezdxf.
#include "drawing/DxfLettura.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// An R2000-style ENTITIES section of n records.
QByteArray DisegnoInMemoria(int n)
{
    QByteArray dxf = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n  0\r\nENDSEC\r\n"
                     "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray x = QByteArray::number(i * 0.37, 'g', 12);
        const QByteArray y = QByteArray::number(i * -1.13, 'g', 12);
        const QByteArray h = QByteArray::number(0x100 + i, 16).toUpper();
        switch (i % 4) {
        case 0:
        case 1:
            dxf += "  0\r\nLINE\r\n  5\r\n" + h + "\r\n  8\r\nMURI\r\n 10\r\n" + x + "\r\n 20\r\n" + y +
                   "\r\n 11\r\n" + y + "\r\n 21\r\n" + x + "\r\n";
            break;
        case 2:
            dxf += "  0\r\nLWPOLYLINE\r\n  5\r\n" + h + "\r\n  8\r\n0\r\n 90\r\n4\r\n 70\r\n1\r\n";
            for (int v = 0; v < 4; ++v)
                dxf += " 10\r\n" + QByteArray::number(i + v) + "\r\n 20\r\n" + y + "\r\n";
            break;
        default:
            dxf += "  0\r\nTEXT\r\n  5\r\n" + h + "\r\n  8\r\nTESTI\r\n 10\r\n" + x + "\r\n 20\r\n" + y +
                   "\r\n 40\r\n0.25\r\n  1\r\nStanza " + QByteArray::number(i) + "\r\n";
        }
    }
    return dxf + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

void BM_LetturaDxfInMemoria(benchmark::State& stato)
{
    const QByteArray dxf = DisegnoInMemoria(int(stato.range(0)));
    for (auto _ : stato) {
        caldavia::Drawkel disegno;
        benchmark::DoNotOptimize(caldavia::ReadDXFBytes(disegno, dxf).ok);
    }
    stato.SetBytesProcessed(int64_t(stato.iterations()) * dxf.size());
}
BENCHMARK(BM_LetturaDxfInMemoria)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LetturaDxfFile(benchmark::State& stato)
{
    const char* file = std::getenv("CALDAVIA_BENCH_DXF");
    if (!file) {
        stato.SkipWithError("CALDAVIA_BENCH_DXF names no file");
        return;
    }
    for (auto _ : stato) {
        caldavia::Drawkel disegno;
        const caldavia::DxfEsito esito = caldavia::ReadDXF(disegno, QString::fromLocal8Bit(file));
        if (!esito.ok)
            stato.SkipWithError("the file was refused");
        stato.counters["entities"] = disegno.Entities.Count();
    }
}
BENCHMARK(BM_LetturaDxfFile)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
