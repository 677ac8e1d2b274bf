// Entry point of caldavia-bench: a Qt application on the offscreen platform
// (so window benchmarks run without a display), then every registered
// benchmark. Each benchmark file only registers its benchmarks.
// `caldavia-bench --passo NAME FILE` runs one step alone instead
// (PassoSeparato.h).
#include <benchmark/benchmark.h>

#include "PassoSeparato.h"
#include "app/Servizi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    caldavia::DocumentoDelProgramma();
    if (const int esito = caldavia::banco::PassoDallaRigaDiComando(argc, argv); esito >= 0)
        return esito;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
