// Entry point of caldavia-bench: a Qt application on the offscreen platform
// (so window benchmarks run without a display), the program's services
// registered as caldavia-dump registers them (so that a benchmark's document
// is the program's document), then every registered benchmark. Each
// benchmark file only registers its benchmarks. A benchmark that reports an
// error (it failed, or did not build what it names) makes the run end with
// exit code 1, so that a run with a minimal time per benchmark
// (`--benchmark_min_time=0`, scripts/test) fails where one of them fails.
// `caldavia-bench --passo NAME FILE` runs one step alone instead
// (PassoSeparato.h).
#include <benchmark/benchmark.h>

#include "PassoSeparato.h"
#include "app/Servizi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The reporter the command line asks for, counting the runs that ended in
// an error.
class ContaErrori : public benchmark::BenchmarkReporter {
public:
    explicit ContaErrori(std::unique_ptr<benchmark::BenchmarkReporter> resa) : resa_(std::move(resa)) {}
    bool ReportContext(const Context& contesto) override { return resa_->ReportContext(contesto); }
    void ReportRuns(const std::vector<Run>& esecuzioni) override
    {
        for (const Run& r : esecuzioni)
            if (r.error_occurred) {
                ++errori;
                falliti += (falliti.empty() ? "" : ", ") + r.benchmark_name() + ": " + r.error_message;
            }
        resa_->ReportRuns(esecuzioni);
    }
    void Finalize() override { resa_->Finalize(); }
    int errori = 0;
    std::string falliti;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> resa_;
};

// The format of --benchmark_format (console or json), read before the
// library takes its flags off the command line.
std::unique_ptr<benchmark::BenchmarkReporter> ResaRichiesta(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--benchmark_format=json") == 0)
            return std::make_unique<benchmark::JSONReporter>();
    // Colours only on a terminal, as the library's own choice.
    return std::make_unique<benchmark::ConsoleReporter>(
        isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    caldavia::AvviaServiziSenzaFinestre();
    if (const int esito = caldavia::banco::PassoDallaRigaDiComando(argc, argv); esito >= 0)
        return esito;
    ContaErrori resa(ResaRichiesta(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&resa);
    benchmark::Shutdown();
    if (resa.errori > 0) {
        std::fprintf(stderr, "caldavia-bench: %d benchmark con errori: %s\n", resa.errori, resa.falliti.c_str());
        return 1;
    }
    return 0;
}
