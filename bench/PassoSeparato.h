#pragma once
// A step run alone, in a process of its own: `caldavia-bench --passo NAME
// FILE` starts as every run of caldavia-bench starts (the offscreen
// application, the program's document), runs the step on FILE and prints its
// peak of resident memory (the process's VmHWM, start-up included) and its
// time. The peak of a step measured inside the benchmark process would hold
// whatever that process already has; run this way it holds the start-up and
// the step only, as when the program does it.
#include <QString>
#include <benchmark/benchmark.h>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

namespace caldavia::banco {

using Passo = std::function<bool(const QString& file)>;

inline std::map<QString, Passo>& PassiSeparati()
{
    static std::map<QString, Passo> passi;
    return passi;
}

// Registers a step by name, at static initialisation.
struct RegistraPasso {
    RegistraPasso(const QString& nome, Passo passo) { PassiSeparati()[nome] = std::move(passo); }
};

struct EsitoPasso {
    bool ok = false;
    double piccoMiB = 0; // VmHWM of the step's process
    double secondi = 0;  // the step alone, in its fresh process
    double secondiProcesso = 0; // the whole process, from its start to its end
};

// Runs this program on the step and reads back what it printed.
EsitoPasso EseguiPassoSeparato(const QString& nome, const QString& file);

// Runs another program (a peer timed beside this one) to its end, its
// output thrown away: its whole time in secondiProcesso (secondi as well)
// and, where GNU time is installed (the package "time"), its peak of
// resident memory in piccoMiB. Not ok when it cannot be started or ends
// with another exit code than 0.
EsitoPasso EseguiProgramma(const QString& programma, const QStringList& argomenti);

// In the process started by EseguiPassoSeparato: runs the step named on the
// command line and returns the exit code; -1 when the command line names no
// step.
int PassoDallaRigaDiComando(int argc, char** argv);

// A benchmark's iterations (UseManualTime), each the step run alone on the
// file and then the peer, a program doing the nearest work, once, so that
// both are measured in the same run as the load comes and goes: the
// iteration's time is the step's whole process; "processo_s" and
// "<nome>_s" the mean times, "su_<nome>" the ratio of their sums,
// "picco_MiB" and "<nome>_MiB" the peaks. A peer that is not installed
// is an error naming the package (non installato: pacchetto).
void AccantoAlPari(benchmark::State& stato, const QString& passo, const QString& file, const QString& pari,
                   const QStringList& argomenti, const std::string& nome, const std::string& pacchetto);

// The peak of resident memory of a process that starts and does nothing.
inline constexpr const char* PassoVuoto = "vuoto";

} // namespace caldavia::banco
