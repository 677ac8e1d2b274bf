// caldavia-dump and the user's settings: a verb that reads a file leaves the
// settings as they were, and the documents it prints are signed from them as
// the program signs them.
#include "percorsi_prova.h"
#include "reports/DocumentiLegali.h"
#include "support/esegui_dump.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <map>

namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::EseguiDump;
using caldavia::prova::UscitaDump;

const QString Progetti = QStringLiteral(CALDAVIA_TEST_DATA "/projects");
const QString Disegni = QStringLiteral(CALDAVIA_TEST_DATA "/dxf");

class DumpImpostazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa.isValid());
        ASSERT_TRUE(uscite.isValid());
        ASSERT_TRUE(QDir().mkpath(casa.filePath(QStringLiteral("config"))));
        ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("data")));
        ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
    }

    // The settings store as the program opens it, with the given keys.
    void Scrivi(const std::map<QString, QString>& chiavi) const
    {
        QSettings s(casa.filePath(QStringLiteral("config/Orvesta/Caldavia 6.conf")), QSettings::IniFormat);
        for (const auto& [chiave, valore] : chiavi)
            s.setValue(chiave, valore);
        s.sync();
        ASSERT_EQ(s.status(), QSettings::NoError);
    }

    // Every file of the settings folder with its bytes.
    std::map<QString, QByteArray> Configurazione() const
    {
        std::map<QString, QByteArray> file;
        QDirIterator it(casa.filePath(QStringLiteral("config")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            file[f.fileName()] = f.readAll();
        }
        return file;
    }

    UscitaDump Dump(const QStringList& argomenti, const QString& cartella = QString()) const
    {
        return EseguiDump(argomenti, ambiente, cartella);
    }
    QString Uscita(const char* nome) const { return uscite.filePath(QString::fromLatin1(nome)); }

    QTemporaryDir casa;
    QTemporaryDir uscite;
    QProcessEnvironment ambiente;
};

// Each verb that reads a file, given a path relative to the folder it runs
// in, on a store that holds recent files and folders and on a store that
// does not exist yet: the settings folder stays byte for byte as it was.
TEST_F(DumpImpostazioni, AVerbThatReadsAFileChangesNoSetting)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    const struct {
        const char* verbo;
        QString cartella;
        QStringList argomenti;
    } casi[] = {
        {"project", Progetti, {QStringLiteral("project"), QStringLiteral("completo.fvn")}},
        {"project --save", Progetti,
         {QStringLiteral("project"), QStringLiteral("completo.fvn"), QStringLiteral("--save"), Uscita("copia.fvn")}},
        {"results", Progetti, {QStringLiteral("results"), QStringLiteral("completo.fvn")}},
        {"report", Progetti, {QStringLiteral("report"), QStringLiteral("completo.fvn"), Uscita("relazione.pdf")}},
        {"dxf", Disegni, {QStringLiteral("dxf"), QStringLiteral("import_centimetri.dxf")}},
        {"plan-import", Disegni,
         {QStringLiteral("plan-import"), QStringLiteral("import_centimetri.dxf"), Uscita("pianta.fvn"),
          QStringLiteral("--scale"), QStringLiteral("0.01")}},
    };
    for (const bool esistente : {true, false}) {
        QFile::remove(casa.filePath(QStringLiteral("config/Orvesta/Caldavia 6.conf")));
        if (esistente)
            Scrivi({{QStringLiteral("Settings/Recent1"), QStringLiteral("/progetti/villa.fvn")},
                    {QStringLiteral("Settings/OpenDXFDir"), QStringLiteral("/disegni")},
                    {QStringLiteral("Settings/OpenQRLDir"), QStringLiteral("/progetti")},
                    {QStringLiteral("Settings/ExePath"), QStringLiteral("/opt/caldavia")},
                    {QStringLiteral("Utente/Name"), QStringLiteral("Carla Verdi")},
                    {QStringLiteral("Utente/Company"), QStringLiteral("Studio Verdi")}});
        const std::map<QString, QByteArray> prima = Configurazione();
        ASSERT_EQ(prima.size(), esistente ? 1u : 0u);
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.verbo) + (esistente ? " (store with keys)" : " (no store)"));
            const UscitaDump u = Dump(c.argomenti, c.cartella);
            ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
            EXPECT_EQ(Configurazione(), prima);
        }
    }
}

// The legal documents carry the designer, the order, the province and the
// number of registration of the settings, the user's name and company in
// the footer when the settings print the designer, and the day's date.
TEST_F(DumpImpostazioni, TheDocumentsAreSignedFromTheSettings)
{
    if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
        GTEST_SKIP() << "caldavia-dump not built";
    if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0)
        GTEST_SKIP() << "poppler-utils missing";
    Scrivi({{QStringLiteral("Progettista/Nome"), QStringLiteral("Ing. Carla Verdi")},
            {QStringLiteral("Progettista/Ordine"), QStringLiteral("Ingegneri")},
            {QStringLiteral("Progettista/Provincia"), QStringLiteral("Torino")},
            {QStringLiteral("Progettista/Numero"), QStringLiteral("A-4821")},
            {QStringLiteral("Utente/Name"), QStringLiteral("Carla Verdi")},
            {QStringLiteral("Utente/Company"), QStringLiteral("Studio Verdi")},
            {QStringLiteral("Stampa/StampaProgettista"), QStringLiteral("1")}});
    const QString iscrizione = QStringLiteral("Ing. Carla Verdi iscritto all'albo degli Ingegneri della provincia di "
                                              "Torino, numero dell'iscrizione: A-4821");
    const QString piede = QStringLiteral("Progettista: Carla Verdi Società: Studio Verdi");
    const struct {
        const char* documento;
        bool firmato; // the designer's registration in the text
        QString data; // what stands before the date
    } casi[] = {
        {"Dichiarazione di rispondenza (formato esteso)", true, QStringLiteral("Data, ")},
        {"Attestato di qualificazione energetica - Allegato A", true, QString()},
        {"Relazione tecnica D.Lgs. 311/06 - Allegato E", true, QString()},
        {"Targa energetica", false, QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.documento);
        const QString pdf = Uscita("documento.pdf");
        const QDate prima = QDate::currentDate();
        const UscitaDump u = Dump({QStringLiteral("report"), Progetti + QStringLiteral("/completo.fvn"), pdf,
                                   QStringLiteral("--document"), QString::fromUtf8(c.documento)});
        const QDate dopo = QDate::currentDate();
        ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
        QProcess testo;
        testo.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(testo.waitForFinished(30000));
        // Words as they follow each other, whatever the lines they fall on.
        const QString parole =
            QString::fromUtf8(testo.readAllStandardOutput()).simplified();
        if (c.firmato) {
            EXPECT_TRUE(parole.contains(iscrizione)) << parole.toStdString();
        }
        EXPECT_TRUE(parole.contains(piede)) << parole.toStdString();
        // The date of the day the document was made, before midnight or after.
        const QString oggi = c.data + caldavia::DataDocumento(prima);
        const QString domani = c.data + caldavia::DataDocumento(dopo);
        EXPECT_TRUE(parole.contains(oggi) || parole.contains(domani)) << parole.toStdString();
    }
}

} // namespace CALDAVIA_ID_SORGENTE
