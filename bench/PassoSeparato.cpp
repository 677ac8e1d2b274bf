#include "PassoSeparato.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace caldavia::banco {

namespace {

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

const RegistraPasso vuoto(QString::fromLatin1(PassoVuoto), [](const QString&) { return true; });

} // namespace

EsitoPasso EseguiPassoSeparato(const QString& nome, const QString& file)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--passo"), nome, file});
    EsitoPasso esito;
    if (!processo.waitForFinished(-1) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return esito;
    // Two numbers with a decimal point (QByteArray reads them in no locale).
    const QList<QByteArray> campi = processo.readAllStandardOutput().trimmed().split(' ');
    if (campi.size() != 2)
        return esito;
    esito.piccoMiB = campi[0].toDouble(&esito.ok);
    esito.secondi = campi[1].toDouble();
    return esito;
}

EsitoPasso EseguiProcesso(const QString& programma, const QStringList& argomenti)
{
    std::vector<QByteArray> testi{programma.toLocal8Bit()};
    for (const QString& a : argomenti)
        testi.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : testi)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
    EsitoPasso esito;
    const auto inizio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int errore = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (errore != 0)
        return esito;
    int stato = 0;
    rusage uso{};
    if (wait4(pid, &stato, 0, &uso) != pid)
        return esito;
    esito.secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    esito.piccoMiB = double(uso.ru_maxrss) / 1024;
    esito.ok = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return esito;
}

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
    const double secondi = double(t.nsecsElapsed()) / 1e9;
    // With a decimal point whatever the locale (QApplication has set the C
    // library's to the user's): EseguiPassoSeparato reads it so.
    const QByteArray riga =
        QByteArray::number(VmHWMMiB(), 'f', 1) + ' ' + QByteArray::number(secondi, 'f', 6) + '\n';
    std::fwrite(riga.constData(), 1, size_t(riga.size()), stdout);
    return 0;
}

} // namespace caldavia::banco
