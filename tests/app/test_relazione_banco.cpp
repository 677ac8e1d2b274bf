// The benchmarks build the program's documents: the calculation report of
// the benchmarks' 500-room project as caldavia-bench builds it
// (`--passo relazione`, which also writes the project as a file) and as
// caldavia-dump prints that file have the same pages, the same texts and the
// same pictures; and the report of the project in memory is the report of
// the project saved and opened again.
#include "percorsi_banco.h"
#include "percorsi_prova.h"
#include "support/esegui_dump.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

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

// The rows of pdfimages -list, each split into its columns.
std::vector<QStringList> RigheImmagini(const QString& pdf)
{
    std::vector<QStringList> righe;
    const QStringList elenco = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < elenco.size(); ++i)
        righe.push_back(elenco[i].split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return righe;
}

// The pictures of a PDF file, page by page, each with its size in pixels
// (pdfimages -list without the object numbers, which belong to the writer).
QStringList Immagini(const QString& pdf)
{
    QStringList righe;
    for (const QStringList& campi : RigheImmagini(pdf))
        if (campi.size() >= 5)
            righe << campi.mid(0, 5).join(QLatin1Char(' ')); // page, number, type, width, height
    return righe;
}

// The pictures the PDF file holds (its image objects), however many places
// each stands in.
qsizetype ImmaginiDistinte(const QString& pdf)
{
    QSet<QString> oggetti;
    for (const QStringList& campi : RigheImmagini(pdf))
        if (campi.size() >= 12)
            oggetti.insert(campi[10] + u' ' + campi[11]); // object, generation
    return oggetti.size();
}

// What pdftotext prints of a PDF file, its pages ending in form feeds.
QString Testo(const QString& pdf)
{
    return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The step run once for the suite, in a home of its own: the project file
// and the two reports it writes beside it.
class RelazioneDelBanco : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QFile::exists(QStringLiteral(CALDAVIA_BENCH)) || !QFile::exists(QStringLiteral(CALDAVIA_DUMP))
            || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        casa_ = new QTemporaryDir;
        uscite_ = new QTemporaryDir;
        ambiente_ = new QProcessEnvironment(QProcessEnvironment::systemEnvironment());
        ambiente_->insert(QStringLiteral("HOME"), casa_->path());
        ambiente_->insert(QStringLiteral("XDG_CONFIG_HOME"), casa_->filePath(QStringLiteral("config")));
        ambiente_->insert(QStringLiteral("XDG_DATA_HOME"), casa_->filePath(QStringLiteral("data")));
        ambiente_->insert(QStringLiteral("XDG_CACHE_HOME"), casa_->filePath(QStringLiteral("cache")));
        ambiente_->insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess passo;
        passo.setProcessEnvironment(*ambiente_);
        passo.start(QStringLiteral(CALDAVIA_BENCH),
                    {QStringLiteral("--passo"), QStringLiteral("relazione"), Progetto()});
        if (!passo.waitForFinished(300000))
            errore_ = new QString(QStringLiteral("caldavia-bench did not end"));
        else if (passo.exitCode() != 0)
            errore_ = new QString(QString::fromUtf8(passo.readAllStandardError()));
    }
    static void TearDownTestSuite()
    {
        delete errore_;
        delete ambiente_;
        delete uscite_;
        delete casa_;
        errore_ = nullptr;
        ambiente_ = nullptr;
        uscite_ = nullptr;
        casa_ = nullptr;
    }
    void SetUp() override
    {
        if (!ambiente_)
            GTEST_SKIP() << "caldavia-bench, caldavia-dump or poppler-utils not there";
        ASSERT_TRUE(casa_->isValid() && uscite_->isValid());
        ASSERT_EQ(errore_, nullptr) << errore_->toStdString();
    }

    static QString Progetto() { return uscite_->filePath(QStringLiteral("banco.fvn")); }
    // The report of the project opened again from its file, and of the
    // project in memory before it was saved.
    static QString RelazioneDelFile() { return Progetto() + QStringLiteral(".pdf"); }
    static QString RelazioneInMemoria() { return Progetto() + QStringLiteral(".memoria.pdf"); }

    static inline QTemporaryDir* casa_ = nullptr;
    static inline QTemporaryDir* uscite_ = nullptr;
    static inline QProcessEnvironment* ambiente_ = nullptr;
    static inline QString* errore_ = nullptr;
};

TEST_F(RelazioneDelBanco, TheBenchmarksReportIsTheReportTheDumpPrints)
{
    const QString banco = RelazioneDelFile();
    const QString dump = uscite_->filePath(QStringLiteral("dump.pdf"));
    const auto uscita = EseguiDump({QStringLiteral("report"), Progetto(), dump}, *ambiente_);
    ASSERT_EQ(uscita.codice, 0) << uscita.errore.toStdString();

    const QString testoBanco = Testo(banco);
    const QString testoDump = Testo(dump);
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

// The benchmarks' structure types are walls as a designer makes them: each
// opaque type's layers add up to its thickness, no two types have the same
// layers, and so the report holds a section picture of its own for each.
TEST_F(RelazioneDelBanco, EachOpaqueTypeHasLayersOfItsOwnThatMakeItsThickness)
{
    const auto uscita = EseguiDump({QStringLiteral("project"), Progetto()}, *ambiente_);
    ASSERT_EQ(uscita.codice, 0) << uscita.errore.toStdString();
    QSet<QString> pile;
    QStringList altroSpessore; // the types whose layers do not make their thickness
    int opachi = 0;
    for (const QJsonValue& v : uscita.json.value(QStringLiteral("StrutturaEdiliziaTipo")).toArray()) {
        const QJsonObject tipo = v.toObject();
        if (tipo.value(QStringLiteral("tipos")).toString() != QLatin1String("O"))
            continue;
        ++opachi;
        double somma = 0;
        QString pila;
        for (const QJsonValue& s : tipo.value(QStringLiteral("Strati")).toArray()) {
            const double spessore = s.toObject().value(QStringLiteral("spessore")).toDouble();
            somma += spessore;
            pila += QString::number(spessore) + u' ';
        }
        const double totale = tipo.value(QStringLiteral("spessore_totale")).toDouble();
        if (!(totale > 0) || std::fabs(somma - totale) > 1e-6)
            altroSpessore << QString::number(tipo.value(QStringLiteral("slot")).toInt());
        pile.insert(pila);
    }
    EXPECT_EQ(opachi, 150);
    EXPECT_TRUE(altroSpessore.isEmpty()) << altroSpessore.join(u' ').toStdString();
    EXPECT_EQ(pile.size(), opachi);
    EXPECT_GE(ImmaginiDistinte(RelazioneDelFile()), opachi);
}

// The project in memory holds what the program makes, which its file gives
// back: saved and opened again it prints the same report, page for page.
TEST_F(RelazioneDelBanco, TheReportInMemoryIsTheReportOfTheProjectSavedAndOpenedAgain)
{
    const QString memoria = Testo(RelazioneInMemoria());
    const QString file = Testo(RelazioneDelFile());
    ASSERT_FALSE(memoria.isEmpty());
    EXPECT_EQ(memoria.count(QLatin1Char('\f')), file.count(QLatin1Char('\f')));
    EXPECT_TRUE(memoria == file) << "the texts differ";
    EXPECT_EQ(Immagini(RelazioneInMemoria()).join(QLatin1Char('\n')).toStdString(),
              Immagini(RelazioneDelFile()).join(QLatin1Char('\n')).toStdString());
}

} // namespace CALDAVIA_ID_SORGENTE
