// A benchmark step run alone (`caldavia-bench --passo NAME FILE`) hands its
// peak of memory and its time to the benchmark that started it as text on
// its standard output: the figures carry a decimal point whatever the
// user's locale, since the benchmark reads them so (under an Italian locale
// the C library writes a decimal comma, and the benchmarks that measure a
// step in its own process failed).
#include "percorsi_banco.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <locale.h>

namespace CALDAVIA_ID_SORGENTE {

// Whether the C library has the locale installed.
bool LocaleInstallato(const char* nome)
{
    const locale_t l = newlocale(LC_NUMERIC_MASK, nome, locale_t(nullptr));
    if (l == locale_t(nullptr))
        return false;
    freelocale(l);
    return true;
}

TEST(PassoDelBanco, TheStepsFiguresHaveADecimalPointUnderEveryLocale)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_BENCH)))
        GTEST_SKIP() << "caldavia-bench not built";
    const char* const locali[] = {"C.UTF-8", "it_IT.UTF-8"};
    for (const char* locale : locali) {
        SCOPED_TRACE(locale);
        if (!LocaleInstallato(locale)) {
            ADD_FAILURE() << "the locale is not installed (scripts/deps.sh --tests generates it)";
            continue;
        }
        QTemporaryDir casa;
        ASSERT_TRUE(casa.isValid());
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess passo;
        passo.setProcessEnvironment(ambiente);
        passo.start(QStringLiteral(CALDAVIA_BENCH), {QStringLiteral("--passo"), QStringLiteral("vuoto"),
                                                     casa.filePath(QStringLiteral("nessuno"))});
        ASSERT_TRUE(passo.waitForFinished(120000));
        ASSERT_EQ(passo.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(passo.exitCode(), 0) << passo.readAllStandardError().toStdString();
        const QString uscita = QString::fromLatin1(passo.readAllStandardOutput());
        static const QRegularExpression cifre(QStringLiteral("^[0-9]+\\.[0-9] [0-9]+\\.[0-9]{6}\\n$"));
        EXPECT_TRUE(cifre.match(uscita).hasMatch()) << uscita.toStdString();
    }
}

// A benchmark timed beside a peer program that the machine does not have is
// an error of the run (its exit code), naming the package, not a figure
// left out with a note.
TEST(PassoDelBanco, UnBenchmarkSenzaIlProgrammaPariEUnErrore)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_BENCH)))
        GTEST_SKIP() << "caldavia-bench not built";
    QTemporaryDir casa, vuota;
    ASSERT_TRUE(casa.isValid() && vuota.isValid());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QStringLiteral("PATH"), vuota.path());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("CALDAVIA_BENCH_UNA_VOLTA"), QStringLiteral("1"));
    QProcess banco;
    banco.setProcessEnvironment(ambiente);
    banco.start(QStringLiteral(CALDAVIA_BENCH), {QStringLiteral("--benchmark_filter=BM_XmllintProgettoCompleto")});
    ASSERT_TRUE(banco.waitForFinished(300000));
    ASSERT_EQ(banco.exitStatus(), QProcess::NormalExit);
    const QString errori = QString::fromLocal8Bit(banco.readAllStandardError());
    EXPECT_NE(banco.exitCode(), 0) << errori.toStdString();
    EXPECT_TRUE(errori.contains(QStringLiteral("xmllint non installato (libxml2-utils)"))) << errori.toStdString();
}

} // namespace CALDAVIA_ID_SORGENTE
