// `caldavia-dump project FILE` on the fixtures: the JSON of the model that the
// opening fills, the embedded drawing's sizes, and the program's messages on
// standard error for refused files.
#include "percorsi_prova.h"
#include "prova_progetto.h"
#include "support/esegui_dump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

using Uscita = UscitaDump;

// Shorthand for the `project` command. It hides the shared function of the same name inside this
// namespace, so the shared one has to be called with `prova::`, here and in the tests that run
// `results` or `report`.
Uscita EseguiDump(const QString& percorso)
{
    return prova::EseguiDump({QStringLiteral("project"), percorso});
}

// Finds an entry by the number in its "slot" field, not by its position in the array. An entry
// without that field counts as slot 0.
QJsonObject Slot(const QJsonObject& json, const char* lista, int slot)
{
    for (const QJsonValue v : json.value(QLatin1String(lista)).toArray())
        if (v.toObject().value(QStringLiteral("slot")).toInt() == slot)
            return v.toObject();
    // With no such slot the empty object makes later reads give 0 or an empty string. The values
    // expected through this function are neither, so a missing entry fails its check.
    return {};
}

class Dump : public ProvaProgetto {
protected:
    // A skip raised in SetUp keeps the test body from running, so without the program these tests
    // are reported as skipped and not as failed.
    void SetUp() override
    {
        ProvaProgetto::SetUp();
        if (!QFile::exists(QStringLiteral(CALDAVIA_DUMP)))
            GTEST_SKIP() << "caldavia-dump not built";
    }
};

TEST_F(Dump, CompleteFile)
{
    const Uscita u = EseguiDump(Fixture(QStringLiteral("completo.fvn")));
    // The run must have succeeded before the JSON is read; the program's own message is printed if
    // it did not.
    ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
    EXPECT_EQ(u.json["DatiGenerali"]["progetto"].toString(), QStringLiteral("Casa Rossi"));
    EXPECT_EQ(u.json["DatiGenerali"]["DatiClimatici"]["provincia"].toString(), QStringLiteral("TO"));
    EXPECT_EQ(u.json["ZonaTermica"].toArray().size(), 2);
    EXPECT_EQ(Slot(u.json, "ZonaTermica", 1)["etac"].toDouble(), -1);
    EXPECT_EQ(Slot(u.json, "Locale", 2)["descrizione"].toString(), QStringLiteral("Bagno"));
    EXPECT_EQ(Slot(u.json, "StrutturaEdiliziaTipo", 1)["immagine"].toString().isEmpty(), false);
    EXPECT_DOUBLE_EQ(u.json["Lettura"]["VersioneFileProgetto"].toDouble(), 6.19);
    EXPECT_EQ(u.json["Lettura"]["NomeProgetto"].toString(), QStringLiteral("completo.fvn"));
    const QJsonObject disegno = u.json["DisegnoIncorporato"].toObject();
    EXPECT_TRUE(disegno["presente"].toBool());
    EXPECT_EQ(disegno["righeDxf"].toInt(), 30);
    EXPECT_GT(disegno["caratteriDxf"].toInt(), 100);
    // Stops the test here if the count differs, as the next lines read element 0.
    ASSERT_EQ(disegno["immagini"].toArray().size(), 1);
    EXPECT_EQ(disegno["immagini"][0]["handle"].toString(), QStringLiteral("2F"));
    EXPECT_EQ(disegno["immagini"][0]["byte"].toInt(), 102);
}

TEST_F(Dump, OlderLayoutAndQuirelaProject)
{
    const Uscita vecchio = EseguiDump(Fixture(QStringLiteral("precedente.fvn")));
    ASSERT_EQ(vecchio.codice, 0) << vecchio.errore.toStdString();
    EXPECT_EQ(Slot(vecchio.json, "StrutturaEdilizia", 1)["adiacenza"].toInt(), 1002);
    EXPECT_EQ(Slot(vecchio.json, "StrutturaEdilizia", 3)["adiacenza"].toInt(), 2001);
    EXPECT_EQ(Slot(vecchio.json, "PonteTermico", 2)["struttura_edilizia"].toInt(), 3);
    EXPECT_EQ(Slot(vecchio.json, "Locale", 1)["incremento"].toDouble(), 10);
    EXPECT_EQ(Slot(vecchio.json, "Locale_tcost", 2)["note"].toString(), QStringLiteral("Atrio"));
    EXPECT_EQ(vecchio.json["DatiAcquaCalda"]["Volume_acqua_calda"].toDouble(), 30);
    EXPECT_FALSE(vecchio.json["DisegnoIncorporato"]["presente"].toBool());
    // Standard error can carry text on a successful opening too: the exit code above is 0 and the
    // message is still expected.
    EXPECT_TRUE(vecchio.errore.contains(QStringLiteral("1700")));

    const Uscita quirela = EseguiDump(Fixture(QStringLiteral("quirela.qrl")));
    ASSERT_EQ(quirela.codice, 0) << quirela.errore.toStdString();
    // The project takes the file's base name with the .fvn extension: quirela.qrl becomes
    // quirela.fvn, and counts as never saved.
    EXPECT_EQ(quirela.json["Lettura"]["NomeProgetto"].toString(), QStringLiteral("quirela.fvn"));
    EXPECT_TRUE(quirela.json["Lettura"]["ProgettoMaiSalvato"].toBool());
    EXPECT_TRUE(quirela.errore.contains(QStringLiteral("Il file proviene dal programma 'Quirela Professional'")));
}

TEST_F(Dump, RefusedFilesGiveTheProgramsMessage)
{
    const QByteArray completo = LeggiFixture(QStringLiteral("completo.fvn"));
    // The rest of the file is the fixture that opens with code 0 in CompleteFile, so the refusal
    // can come only from the XML declaration put in front.
    const QString dichiarazione = Scrivi(QStringLiteral("dichiarazione.fvn"), "<?xml version=\"1.0\"?>\r\n" + completo);
    const Uscita u = EseguiDump(dichiarazione);
    EXPECT_NE(u.codice, 0);
    EXPECT_TRUE(u.json.isEmpty());
    EXPECT_TRUE(u.errore.contains(QStringLiteral("Attenzione! Il file '") + dichiarazione
                                  + QStringLiteral("' non è un file di tipo Caldavia 6.")))
        << u.errore.toStdString();

    QByteArray altro = completo;
    // Only the identifier changes. If the replaced text were not in the fixture, the copy would
    // stay valid, open with code 0 and fail the check on the exit code.
    altro.replace("<IdentificativoXML>ORVESTA-Falvena10<", "<IdentificativoXML>ORVESTA-Falvena9<");
    const QString identita = Scrivi(QStringLiteral("identita.fvn"), altro);
    const Uscita v = EseguiDump(identita);
    EXPECT_NE(v.codice, 0);
    EXPECT_TRUE(v.errore.contains(QStringLiteral("Attenzione! Il file ") + identita + QStringLiteral(" non è valido")))
        << v.errore.toStdString();

    // This path is never written, so the loading itself fails. Only the start of the message is
    // compared.
    const Uscita w = EseguiDump(cartella_.filePath(QStringLiteral("manca.fvn")));
    EXPECT_NE(w.codice, 0);
    EXPECT_TRUE(w.errore.contains(QStringLiteral("Attenzione! Errore durante il caricamento di ")));
}

// A site without monthly climate values: `results` and `report` print the
// calculation's message and write nothing.
TEST_F(Dump, ClimaSenzaValoriMensiliNonSiCalcola)
{
    QFile f(Fixture(QStringLiteral("completo.fvn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString testo = QString::fromUtf8(f.readAll());
    // The fixture has spaces around the province, and the search text must match them exactly. A
    // replacement that finds nothing leaves the old site in the file, and the expected message,
    // which names Milano (MI), is then not found.
    testo.replace(QStringLiteral("<comune>TORINO</comune>"), QStringLiteral("<comune>Milano</comune>"))
        .replace(QStringLiteral("<provincia> TO </provincia>"), QStringLiteral("<provincia>MI</provincia>"));
    for (const char* elemento : {"temperature_esterne", "irraggiamenti"}) {
        const QString apre = QStringLiteral("<%1>").arg(QLatin1String(elemento)),
                      chiude = QStringLiteral("</%1>").arg(QLatin1String(elemento));
        const qsizetype i = testo.indexOf(apre), j = testo.indexOf(chiude);
        // indexOf gives -1 for a tag that is absent; without this check the removal below would
        // work on wrong positions.
        ASSERT_TRUE(i > 0 && j > i) << elemento;
        // Takes out the element with both its tags. With the opening tag at 100 and the closing
        // `</irraggiamenti>`, 16 characters long, at 150, it removes 150 + 16 - 100 = 66
        // characters.
        testo.remove(i, j + chiude.size() - i);
    }
    const QString progetto = cartella_.filePath(QStringLiteral("milano.fvn"));
    QFile scritto(progetto);
    ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
    scritto.write(testo.toUtf8());
    // Closing writes out what QFile still buffers. The program runs as another process while this
    // object is still alive, and could otherwise read a cut file.
    scritto.close();

    const QString atteso =
        QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di Milano (MI) mancano le temperature "
                       "medie mensili e le irradiazioni.");
    const Uscita r = prova::EseguiDump({QStringLiteral("results"), progetto});
    EXPECT_EQ(r.codice, 1);
    EXPECT_TRUE(r.errore.contains(atteso)) << r.errore.toStdString();
    EXPECT_TRUE(r.json.isEmpty());
    const QString pdf = cartella_.filePath(QStringLiteral("milano.pdf"));
    const Uscita s = prova::EseguiDump({QStringLiteral("report"), progetto, pdf});
    EXPECT_EQ(s.codice, 1);
    EXPECT_TRUE(s.errore.contains(atteso)) << s.errore.toStdString();
    // The PDF path is new to this test, so a file found there could only come from the refused
    // report.
    EXPECT_FALSE(QFile::exists(pdf));
}

// `results` opens no archive: for one unit of a building the region of the
// site cannot be read, and both warning lists of the results say so, naming
// why; the rest is calculated.
TEST_F(Dump, RegioneNonLettaDallArchivioNeiRisultati)
{
    QFile f(Fixture(QStringLiteral("completo.fvn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString testo = QString::fromUtf8(f.readAll());
    // QString::replace does nothing when the text is absent, so a changed fixture is caught here
    // and not later as a missing warning.
    ASSERT_TRUE(testo.contains(QStringLiteral("<sicilia_ripartizione>0</sicilia_ripartizione>")));
    testo.replace(QStringLiteral("<sicilia_ripartizione>0</sicilia_ripartizione>"),
                  QStringLiteral("<sicilia_ripartizione>1</sicilia_ripartizione>"));
    const QString progetto = cartella_.filePath(QStringLiteral("unita.fvn"));
    QFile scritto(progetto);
    ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
    scritto.write(testo.toUtf8());
    // As above, the file must be complete on disk before the program opens it.
    scritto.close();

    const QString atteso = QStringLiteral("Regione della provincia TO non disponibile nell'archivio (archivio non "
                                          "aperto): ripartizione del fabbisogno dell'unità immobiliare non calcolata");
    const Uscita r = prova::EseguiDump({QStringLiteral("results"), progetto});
    // The unread region is a warning and not an error: the exit code stays 0.
    ASSERT_EQ(r.codice, 0) << r.errore.toStdString();
    for (const char* lista : {"AvvisiFabbisogno", "AvvisiDispersioni"})
        EXPECT_TRUE(r.json.value(QLatin1String(lista)).toArray().contains(atteso)) << lista;
    EXPECT_GT(r.json.value(QStringLiteral("EPi")).toDouble(), 0);
    // Without the unit's choice the region is not asked for: no warning.
    const Uscita c = prova::EseguiDump({QStringLiteral("results"), Fixture(QStringLiteral("completo.fvn"))});
    // The check below would also pass on empty output, so the run must first be known to have
    // succeeded.
    ASSERT_EQ(c.codice, 0) << c.errore.toStdString();
    EXPECT_FALSE(c.json.value(QStringLiteral("AvvisiFabbisogno")).toArray().contains(atteso));
}

} // namespace CALDAVIA_ID_SORGENTE
