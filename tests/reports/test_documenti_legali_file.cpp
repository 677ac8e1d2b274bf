// The legal documents of the fixture project, calculated, saved and reopened,
// built by their catalogue names as the engine builds them and written as
// PDF, read back with poppler.
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "calc/Calcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/StatoApplicazione.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "reports/Catalogo.h"
#include "support/contesto_progetto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

// Loads the fixture project, saves it as XML and loads that copy back, so the calculations and
// printing work on what the file round trip preserved. Date and designer are then fixed, because
// the expected texts quote them. Each table entry is looked up in the catalogue by name, built
// into the shared printer, checked for page count, written as PDF and searched as extracted text.
// All entries share one environment and one output path, so each pass replaces the previous
// document.
TEST(DocumentiLegaliFile, FixtureProjectRendersTheFourDocuments)
{
    // The texts are checked through pdftotext, so without it the test is skipped rather than
    // failed.
    if (!Disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    AmbienteNuovo();
    RegistraServizi();
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    const QString salvato = cartella.filePath(QStringLiteral("completo.xml"));
    ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), salvato, prova::SalvataggioDelProgramma()));
    // Loads into the same current document, so the calculations below start from the saved XML and
    // not from the fixture file.
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), salvato, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
    Impostazioni().StampaData = 1;
    // Gives the "5 Marzo 2009" that the first two cases look for.
    Stato().DataStampa = QDate(2009, 3, 5);
    Impostazioni().nome_progettista = QStringLiteral("Anna Bianchi");

    struct Caso {
        const char* nome;
        // An upper bound, not an exact count: 40 accepts any length from 1 to 40 pages.
        int pagine;
        QStringList testi;
    };
    const Caso casi[] = {
        {"Targa energetica", 1, {QStringLiteral("TARGA ENERGETICA"), QStringLiteral("Bassi consumi"),
                                 QStringLiteral("Alti consumi"), QStringLiteral("Quirela Professional"),
                                 QStringLiteral("5 Marzo 2009")}},
        {"Dichiarazione di rispondenza (formato esteso)", 1,
         {QStringLiteral("DICHIARAZIONE DI RISPONDENZA"), QStringLiteral("Anna Bianchi"),
          QStringLiteral("Data, 5 Marzo 2009")}},
        {"Attestato di qualificazione energetica - Allegato A", 3,
         {QStringLiteral("ATTESTATO DI QUALIFICAZIONE ENERGETICA"), QStringLiteral("Luogo e data,"),
          QStringLiteral("NOTE PER LA COMPILAZIONE")}},
        // The technical report ends with the thermal tables, the check and
        // the Glaser diagram of the opaque types.
        {"Relazione tecnica D.Lgs. 311/06 - Allegato E", 40,
         {QStringLiteral("1. INFORMAZIONI"), QStringLiteral("10. DICHIARAZIONE DI RISPONDENZA"),
          QStringLiteral("VERIFICA IGROMETRICA"), QStringLiteral("Diagramma di Glaser")}},
    };
    const QString conserva = qEnvironmentVariable("CALDAVIA_PDF_DOCUMENTI");
    for (const Caso& c : casi) {
        const QString nome = QString::fromUtf8(c.nome);
        const std::optional<DocumentoCatalogo> documento = DocumentoDelCatalogo(nome);
        // The lookup is tested first, so the optional is dereferenced only when the name was
        // found.
        ASSERT_TRUE(documento && StampaRegistrata(*documento)) << c.nome;
        Costruisci(Impostazioni(), nome, [&] { GeneraStampa(Report(), nome); });
        EXPECT_GE(VSPrinter1().NumeroPagine(), 1) << c.nome;
        EXPECT_LE(VSPrinter1().NumeroPagine(), c.pagine) << c.nome;
        const QString pdf = cartella.filePath(QStringLiteral("documento.pdf"));
        // Every case writes to this path; removing the old file keeps a previous document from
        // being read as this one.
        QFile::remove(pdf);
        ASSERT_TRUE(ScriviPdfReport(VSPrinter1(), pdf, nome, QStringLiteral("Anna Bianchi"), TitoloProgramma));
        const QString testo =
            Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        for (const QString& t : c.testi)
            EXPECT_TRUE(testo.contains(t)) << c.nome << ": " << t.toStdString();
        // With the variable set, a copy is kept under the first 12 characters of the name, spaces
        // made underscores: "Targa energetica" becomes "Targa_energe.pdf". QFile::copy does not
        // overwrite, so a copy from an earlier run stays.
        if (!conserva.isEmpty())
            QFile::copy(pdf, QDir(conserva).filePath(nome.left(12).replace(u' ', u'_') + QStringLiteral(".pdf")));
    }
}
