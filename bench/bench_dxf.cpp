// Reading DXF drawings: a drawing of lines, polylines, circles and texts made
// in memory, and (when CALDAVIA_BENCH_DXF names one) a large file read once,
// the run that bench/compare_dxf.sh sets against dxflib and ezdxf; and the
// hostile block trees: eight levels of blocks each inserting the next ten
// times, 40,000 blocks, a chain of 30,000 nested blocks (aim: each read in
// under 1 s); and a multiline of 10,000 vertices whose first names 10,000
// elements where its style has 2, read and measured (aim: under 1 s).
#include "NonMisurato.h"
#include "drawing/dxf/DxfLettura.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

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

// An R12 drawing of the given blocks, inserting the first in its ENTITIES.
QByteArray DisegnoDiBlocchi(const std::vector<QByteArray>& blocchi, const QByteArray& entita)
{
    QByteArray dxf = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  0\r\nENDSEC\r\n"
                     "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n";
    for (const QByteArray& b : blocchi)
        dxf += b;
    return dxf + "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + entita +
           "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

QByteArray Blocco(const QByteArray& nome, const QByteArray& corpo)
{
    return "  0\r\nBLOCK\r\n  8\r\n0\r\n  2\r\n" + nome +
           "\r\n 70\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n" + corpo + "  0\r\nENDBLK\r\n  8\r\n0\r\n";
}

QByteArray Inserimento(const QByteArray& nome, int x)
{
    return "  0\r\nINSERT\r\n  8\r\n0\r\n  2\r\n" + nome + "\r\n 10\r\n" + QByteArray::number(x) +
           "\r\n 20\r\n0.0\r\n";
}

const QByteArray kLinea = "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 11\r\n1.0\r\n 21\r\n1.0\r\n";

QByteArray Ventaglio(int livelli, int copie)
{
    std::vector<QByteArray> blocchi;
    for (int i = 0; i < livelli; ++i) {
        QByteArray corpo;
        for (int j = 0; j < copie; ++j)
            corpo += Inserimento("F" + QByteArray::number(i + 1), j);
        blocchi.push_back(Blocco("F" + QByteArray::number(i), corpo));
    }
    blocchi.push_back(Blocco("F" + QByteArray::number(livelli), kLinea));
    return DisegnoDiBlocchi(blocchi, Inserimento("F0", 0));
}

QByteArray BlocchiPiatti(int n)
{
    std::vector<QByteArray> blocchi;
    for (int i = 0; i < n; ++i)
        blocchi.push_back(Blocco("B" + QByteArray::number(i), kLinea));
    return DisegnoDiBlocchi(blocchi, kLinea);
}

QByteArray Catena(int n)
{
    std::vector<QByteArray> blocchi;
    for (int i = 0; i < n; ++i)
        blocchi.push_back(Blocco("D" + QByteArray::number(i), Inserimento("D" + QByteArray::number(i + 1), 1)));
    blocchi.push_back(Blocco("D" + QByteArray::number(n), kLinea));
    return DisegnoDiBlocchi(blocchi, Inserimento("D0", 0));
}

void Leggi(benchmark::State& stato, const QByteArray& dxf)
{
    for (auto _ : stato) {
        caldavia::Drawkel disegno;
        if (!caldavia::ReadDXFBytes(disegno, dxf).ok)
            stato.SkipWithError("the drawing was refused");
        benchmark::DoNotOptimize(disegno.Blocks.Count());
    }
    stato.SetBytesProcessed(int64_t(stato.iterations()) * dxf.size());
}

void BM_LetturaDxfVentaglio(benchmark::State& stato) { Leggi(stato, Ventaglio(int(stato.range(0)), 10)); }
BENCHMARK(BM_LetturaDxfVentaglio)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_LetturaDxfBlocchiPiatti(benchmark::State& stato) { Leggi(stato, BlocchiPiatti(int(stato.range(0)))); }
BENCHMARK(BM_LetturaDxfBlocchiPiatti)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_LetturaDxfCatena(benchmark::State& stato) { Leggi(stato, Catena(int(stato.range(0)))); }
BENCHMARK(BM_LetturaDxfCatena)->Arg(30000)->Unit(benchmark::kMillisecond);

// One MLINE of n vertices of 2 elements each, the first naming n elements.
QByteArray MultilineaOstile(int n)
{
    QByteArray dxf = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n  0\r\nENDSEC\r\n"
                     "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nMLINE\r\n  8\r\n0\r\n100\r\nAcDbMline\r\n"
                     "  2\r\nSTANDARD\r\n 40\r\n1.0\r\n 70\r\n0\r\n 71\r\n1\r\n 72\r\n" +
                     QByteArray::number(n) + "\r\n 73\r\n2\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n";
    for (int i = 0; i < n; ++i) {
        dxf += " 11\r\n" + QByteArray::number(i) + "\r\n 21\r\n" + QByteArray::number((i % 2) * 0.5) +
               "\r\n 31\r\n0.0\r\n 12\r\n1.0\r\n 22\r\n0.0\r\n 32\r\n0.0\r\n 13\r\n0.0\r\n 23\r\n1.0\r\n"
               " 33\r\n0.0\r\n";
        for (int k = 0; k < (i == 0 ? n : 2); ++k)
            dxf += " 74\r\n1\r\n 41\r\n" + QByteArray::number(k * 0.1) + "\r\n 75\r\n0\r\n";
    }
    return dxf + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

void BM_LetturaDxfMultilineaOstile(benchmark::State& stato)
{
    const QByteArray dxf = MultilineaOstile(int(stato.range(0)));
    for (auto _ : stato) {
        caldavia::Drawkel disegno;
        if (!caldavia::ReadDXFBytes(disegno, dxf).ok)
            stato.SkipWithError("the drawing was refused");
        caldavia::DrawkelTransform t;
        benchmark::DoNotOptimize(disegno.ComputeDrawingExtents(t).MaxX);
    }
    stato.SetBytesProcessed(int64_t(stato.iterations()) * dxf.size());
}
BENCHMARK(BM_LetturaDxfMultilineaOstile)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LetturaDxfInMemoria(benchmark::State& stato)
{
    const QByteArray dxf = DisegnoInMemoria(int(stato.range(0)));
    for (auto _ : stato) {
        caldavia::Drawkel disegno;
        benchmark::DoNotOptimize(caldavia::ReadDXFBytes(disegno, dxf).ok);
    }
    stato.SetBytesProcessed(int64_t(stato.iterations()) * dxf.size());
    stato.counters["bytes"] = double(dxf.size());
}
// 8,000 entities: a plan of about 1 MB (aim: under 10 ms).
BENCHMARK(BM_LetturaDxfInMemoria)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LetturaDxfFile(benchmark::State& stato)
{
    const char* file = std::getenv("CALDAVIA_BENCH_DXF");
    if (!file) {
        caldavia::bench::NonMisurato(stato, "CALDAVIA_BENCH_DXF names no file");
        return;
    }
    for (auto _ : stato) {
        auto disegno = std::make_unique<caldavia::Drawkel>();
        const caldavia::DxfEsito esito = caldavia::ReadDXF(*disegno, QString::fromLocal8Bit(file));
        if (!esito.ok)
            stato.SkipWithError("the file was refused");
        stato.counters["entities"] = disegno->Entities.Count();
        // The time of the read only, not of giving the drawing back.
        stato.PauseTiming();
        disegno.reset();
        stato.ResumeTiming();
    }
    // Timed with the whole process beside the peers' (bench/compare_dxf.sh):
    // the read of a process that has read nothing before.
    stato.SetLabel("a freddo");
}
BENCHMARK(BM_LetturaDxfFile)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
