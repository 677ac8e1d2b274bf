/*
 * Measures work in child processes, so that this process's memory and warm caches stay out of the
 * figures. EseguiPassoSeparato starts this same executable with --passo; in that child
 * PassoDallaRigaDiComando finds the registered step, runs it and prints two numbers, which the
 * parent parses. EseguiProgramma does the like for a foreign program, and AccantoAlPari alternates
 * the two and turns the results into counters. The printed line is a contract between the two
 * halves: change both together.
 */
#include "PassoSeparato.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace caldavia::banco {

namespace {

// Takes the kernel's high-water mark for this process, given in kB: "VmHWM: 20480 kB" yields 20.
// The result is 0 when the file cannot be opened or has no such line.
double VmHWMMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// A step that does nothing, so its peak is that of start-up alone. Registration works in any order
// of static initialisation because PassiSeparati builds its map on first use.
const RegistraPasso vuoto(QString::fromLatin1(PassoVuoto), [](const QString&) { return true; });

} // namespace

EsitoPasso EseguiPassoSeparato(const QString& nome, const QString& file)
{
    QProcess processo;
    // The child's errors go to this process's stderr, which leaves its stdout for the two numbers.
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer tempo;
    tempo.start();
    processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--passo"), nome, file});
    EsitoPasso esito;
    // -1 waits without a time limit. A child that does not start, crashes or returns non-zero
    // leaves the default result, with ok false.
    if (!processo.waitForFinished(-1) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return esito;
    esito.secondiProcesso = double(tempo.nsecsElapsed()) / 1e9;
    // Two numbers with a decimal point (QByteArray reads them in no locale).
    const QList<QByteArray> campi = processo.readAllStandardOutput().trimmed().split(' ');
    // A step that writes to stdout itself adds fields here and its run counts as failed. "152.3
    // 0.041250" gives a peak of 152.3 MiB and 0.04125 s.
    if (campi.size() != 2)
        return esito;
    esito.piccoMiB = campi[0].toDouble(&esito.ok);
    esito.secondi = campi[1].toDouble();
    return esito;
}

EsitoPasso EseguiProgramma(const QString& programma, const QStringList& argomenti)
{
    EsitoPasso esito;
    // posix_spawn does not search PATH, so the full path is resolved here.
    const QString percorso = QStandardPaths::findExecutable(programma);
    if (percorso.isEmpty())
        return esito;
    // The peak of a process started from this one would count this one's
    // (the kernel keeps the high-water mark across the exec): GNU time,
    // small itself, measures it where it is installed.
    const QString time = QStandardPaths::findExecutable(QStringLiteral("time"), {QStringLiteral("/usr/bin")});
    QTemporaryFile picco;
    std::vector<QByteArray> testi;
    // picco is opened only when time exists; its open state later tells whether there is a peak to
    // read.
    if (!time.isEmpty() && picco.open())
        testi = {time.toLocal8Bit(), "-f", "%M", "-o", picco.fileName().toLocal8Bit()};
    testi.push_back(percorso.toLocal8Bit());
    for (const QString& a : argomenti)
        testi.push_back(a.toLocal8Bit());
    // argv points into the buffers of testi, so it is filled after the last push_back and testi
    // must outlive the spawn.
    std::vector<char*> argv;
    for (QByteArray& t : testi)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    // Only the child's descriptors are redirected. The peak survives this because -o sends it to
    // the file, not to stderr.
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer tempo;
    tempo.start();
    pid_t pid = 0;
    // argv[0] is time when it wraps the program, otherwise the program itself. An error comes back
    // as the return value.
    const int avvio = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (avvio != 0)
        return esito;
    int stato = 0;
    if (waitpid(pid, &stato, 0) != pid)
        return esito;
    esito.secondiProcesso = esito.secondi = double(tempo.nsecsElapsed()) / 1e9;
    // GNU time exits with the code of the command it ran, so this test holds with or without it.
    esito.ok = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    // The last line is taken because GNU time writes a message before the figure when the command
    // fails.
    if (picco.isOpen())
        esito.piccoMiB = picco.readAll().trimmed().split('\n').last().toDouble() / 1024; // kilobytes
    return esito;
}

void AccantoAlPari(benchmark::State& stato, const QString& passo, const QString& file, const QString& pari,
                   const QStringList& argomenti, const std::string& nome, const std::string& pacchetto)
{
    // A figure beside a peer that is missing would be no figure at all.
    if (QStandardPaths::findExecutable(pari).isEmpty()) {
        stato.SkipWithError((nome + " non installato (" + pacchetto + ")").c_str());
        return;
    }
    double nostro = 0, suo = 0, picco = 0, piccoPari = 0;
    for (auto _ : stato) {
        const EsitoPasso a = EseguiPassoSeparato(passo, file);
        if (!a.ok) {
            stato.SkipWithError("the step failed in its own process");
            return;
        }
        // Manual time: only the step's process counts for the iteration, and the peer's run below
        // stays out of it.
        stato.SetIterationTime(a.secondiProcesso);
        nostro += a.secondiProcesso;
        // Peaks keep the largest run, while times are summed for the means.
        picco = std::max(picco, a.piccoMiB);
        const EsitoPasso b = EseguiProgramma(pari, argomenti);
        if (!b.ok) {
            stato.SkipWithError(("the peer failed: " + nome).c_str());
            return;
        }
        suo += b.secondiProcesso;
        piccoPari = std::max(piccoPari, b.piccoMiB);
    }
    const double n = double(stato.iterations());
    stato.counters["processo_s"] = nostro / n;
    stato.counters["picco_MiB"] = picco;
    stato.counters[nome + "_s"] = suo / n;
    stato.counters[nome + "_MiB"] = piccoPari;
    // Ratio of the sums: 0.4 + 0.6 s against 0.2 + 0.3 s gives 2. A zero sum gives 0 instead of a
    // division by zero.
    stato.counters["su_" + nome] = suo > 0 ? nostro / suo : 0;
}

// Expects exactly program, --passo, name and file. Exit code 2 means an unknown step and 1 a step
// that returned false; the parent takes both as failure.
int PassoDallaRigaDiComando(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "--passo") != 0)
        return -1;
    const auto passo = PassiSeparati().find(QString::fromLocal8Bit(argv[2]));
    if (passo == PassiSeparati().end()) {
        std::fprintf(stderr, "passo sconosciuto: %s\n", argv[2]);
        return 2;
    }
    QElapsedTimer t;
    t.start();
    if (!passo->second(QString::fromLocal8Bit(argv[3])))
        return 1;
    // The clock is read before the peak, which must come after the step to include it.
    const double secondi = double(t.nsecsElapsed()) / 1e9;
    // With a decimal point whatever the locale (QApplication has set the C
    // library's to the user's): EseguiPassoSeparato reads it so.
    const QByteArray riga =
        QByteArray::number(VmHWMMiB(), 'f', 1) + ' ' + QByteArray::number(secondi, 'f', 6) + '\n';
    std::fwrite(riga.constData(), 1, size_t(riga.size()), stdout);
    return 0;
}

} // namespace caldavia::banco
