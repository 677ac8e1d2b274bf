#pragma once
// A step run alone, in a process of its own: `caldavia-bench --passo NAME
// FILE` starts as every run of caldavia-bench starts (the offscreen
// application, the program's document), runs the step on FILE and prints its
// peak of resident memory (the process's VmHWM, start-up included) and its
// time. The peak of a step measured inside the benchmark process would hold
// whatever that process already has; run this way it holds the start-up and
// the step only, as when the program does it.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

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
};

// Runs this program on the step and reads back what it printed.
EsitoPasso EseguiPassoSeparato(const QString& nome, const QString& file);

// In the process started by EseguiPassoSeparato: runs the step named on the
// command line and returns the exit code; -1 when the command line names no
// step.
int PassoDallaRigaDiComando(int argc, char** argv);

// A program run whole, as a peer is measured: its peak of resident memory
// (the child's maximum resident set, as wait4 reports it) and its time from
// its start to its end; ok when it ended with 0. Standard output and error
// go nowhere.
EsitoPasso EseguiProcesso(const QString& programma, const QStringList& argomenti);

// The peak of resident memory of a process that starts and does nothing.
inline constexpr const char* PassoVuoto = "vuoto";

} // namespace caldavia::banco
