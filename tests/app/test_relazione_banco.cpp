// The benchmarks build the program's documents: the calculation report of
// the benchmarks' 500-room project as caldavia-bench builds it
// (`--passo relazione`, which also writes the project as a file) and as
// caldavia-dump prints that file have the same pages, the same texts and the
// same pictures.
#include "percorsi_banco.h"
#include "percorsi_prova.h"
#include "support/esegui_dump.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using caldavia::prova::EseguiDump;

namespace CALDAVIA_ID_SORGENTE {

// What a poppler tool prints of a PDF file ("" when it did not run).
QString Poppler(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pictures of a PDF file, page by page, each with its size in pixels
// (pdfimages -list without the object numbers, which belong to the writer).
QStringList Immagini(const QString& pdf)
{
    QStringList righe;
    const QStringList elenco = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < elenco.size(); ++i) {
        const QStringList campi = elenco[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (campi.size() >= 5)
            righe << campi.mid(0, 5).join(QLatin1Char(' ')); // page, number, type, width, height
    }
    return righe;
}

TEST(RelazioneDelBanco, TheBenchmarksReportIsTheReportTheDumpPrints)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_BENCH)) || !QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-bench or caldavia-dump not built";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir casa, uscite;
    ASSERT_TRUE(casa.isValid() && uscite.isValid());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("data")));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString progetto = uscite.filePath(QStringLiteral("banco.fvn"));
    const QString banco = progetto + QStringLiteral(".pdf");
    const QString dump = uscite.filePath(QStringLiteral("dump.pdf"));
    QProcess passo;
    passo.setProcessEnvironment(ambiente);
    passo.start(QStringLiteral(CALDAVIA_BENCH), {QStringLiteral("--passo"), QStringLiteral("relazione"), progetto});
    ASSERT_TRUE(passo.waitForFinished(300000));
    ASSERT_EQ(passo.exitCode(), 0) << passo.readAllStandardError().toStdString();
    const auto uscita = EseguiDump({QStringLiteral("report"), progetto, dump}, ambiente);
    ASSERT_EQ(uscita.codice, 0) << uscita.errore.toStdString();

    const auto testo = [](const QString& pdf) {
        return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    };
    const QString testoBanco = testo(banco);
    const QString testoDump = testo(dump);
    ASSERT_FALSE(testoBanco.isEmpty());
    const qsizetype pagine = testoBanco.count(QLatin1Char('\f'));
    EXPECT_EQ(pagine, uscita.json.value(QStringLiteral("pages")).toInt());
    EXPECT_EQ(pagine, testoDump.count(QLatin1Char('\f')));
    EXPECT_TRUE(testoBanco == testoDump) << "the texts differ";
    // The sheets of the structure types are there, each opaque one with its section.
    EXPECT_TRUE(testoBanco.contains(QStringLiteral("Struttura edilizia di progetto Codice S1")));
    const QStringList immaginiBanco = Immagini(banco);
    EXPECT_GE(immaginiBanco.size(), 150);
    EXPECT_EQ(immaginiBanco.join(QLatin1Char('\n')).toStdString(),
              Immagini(dump).join(QLatin1Char('\n')).toStdString());
}

} // namespace CALDAVIA_ID_SORGENTE
