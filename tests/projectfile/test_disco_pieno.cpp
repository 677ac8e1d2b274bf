// Saving onto a full file system: a small tmpfs mounted in a private mount
// namespace (unshare), where caldavia-dump saves a project and exports an
// archive table. The save fails with the system's reason and the file that
// was there stays whole.
#include "percorsi_prova.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace CALDAVIA_ID_SORGENTE {

struct Esito {
    bool avviato = false;
    int codice = -1;
    QString uscita, errore;
};

// Runs comando (a shell command that may use $D) with $D a 64 KB tmpfs that
// already holds the file "vecchio.txt" of the text "vecchio".
Esito SuDiscoPieno(const QString& cartella, const QString& comando)
{
    Esito e;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return e;
    const QString script = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$D\" || exit 97; "
                                          "printf vecchio > \"$D/vecchio.txt\"; %1; rc=$?; "
                                          "printf '\\n---\\n'; cat \"$D/vecchio.txt\"; exit $rc")
                               .arg(comando);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("D"), cartella);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(unshare, {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                      QStringLiteral("sh"), QStringLiteral("-c"), script});
    if (!p.waitForFinished(60000))
        return e;
    e.codice = p.exitCode();
    e.avviato = e.codice != 97 && p.exitStatus() == QProcess::NormalExit &&
                !QString::fromUtf8(p.readAllStandardError()).contains(QLatin1String("unshare:"));
    e.uscita = QString::fromUtf8(p.readAllStandardOutput());
    return e;
}

TEST(DiscoPieno, IlSalvataggioDiceCheMancaLoSpazioELasciaIlFileDiPrima)
{
    struct Caso {
        const char* nome;
        QString comando;
    };
    const QString dump = QStringLiteral(CALDAVIA_DUMP);
    QTemporaryDir lavoro;
    const QString archivio = lavoro.filePath(QStringLiteral("archivio.sqlite"));
    // Enough climate records for an export larger than the file system.
    const QString clima = lavoro.filePath(QStringLiteral("clima.xml"));
    {
        QFile f(clima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<DatiClimatici>");
        for (int i = 0; i < 200; ++i)
            f.write(QStringLiteral("<Record><Comune>Comune %1</Comune><GradiGiorno>%2</GradiGiorno></Record>")
                        .arg(i)
                        .arg(1000 + i)
                        .toUtf8());
        f.write("</DatiClimatici>");
    }
    const std::vector<Caso> casi = {
        {"project save", QStringLiteral("\"%1\" project \"%2\" --save \"$D/vecchio.txt\" 2>&1 >/dev/null")
                             .arg(dump, QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"))},
        {"archive export",
         QStringLiteral(
             "\"%1\" archive \"%2\" --import \"%3\" --export DatiClimatici \"$D/vecchio.txt\" 2>&1 >/dev/null")
             .arg(dump, archivio, clima)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir montaggio;
        const Esito e = SuDiscoPieno(montaggio.path(), c.comando);
        if (!e.avviato)
            GTEST_SKIP() << "a private tmpfs cannot be mounted here (unshare --user --mount)";
        EXPECT_NE(e.codice, 0);
        EXPECT_TRUE(e.uscita.contains(QLatin1String("No space left on device"))) << e.uscita.toStdString();
        EXPECT_TRUE(e.uscita.endsWith(QLatin1String("---\nvecchio"))) << e.uscita.toStdString();
    }
}

} // namespace CALDAVIA_ID_SORGENTE
