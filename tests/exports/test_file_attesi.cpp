// The four files of the fixture project against the files kept in
// tests/data/exports (checked once, element by element, against the
// formats), with the test's configuration and clock; the same files after
// the project is saved and opened again. CALDAVIA_AGGIORNA_ATTESI=1 writes
// the kept files anew.
#include "percorsi_prova.h"
#include "ambiente_esportazioni.h"
#include "core/DocumentoProgetto.h"
#include "core/StatoApplicazione.h"
#include "exports/Cened.h"
#include "exports/Sace.h"
#include "exports/Sicee.h"
#include "exports/Sicilia.h"
#include "platform/lettura_xls.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "support/contesto_progetto.h"

#include <cstdlib>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Exports the fixture project with each of the four exporters and compares the results with the
// kept files, once as built and once after saving, clearing the state and loading again. The table
// below pairs a file name with its exporter, and Confronta walks through it for either pass. When
// the kept files are being renewed, the first pass writes them and the second still compares with
// them, so even that run checks the save and reload.
struct FileAtteso {
    const char* nome;
    EsitoEsportazioneRegionale (*esporta)(const ContestoEsportazione&, const QString&);
};
// The name serves twice, for the exported file and for the kept one; the workbook's kept copy is
// sicilia.xls.json.
const FileAtteso Attesi[] = {
    {"cened.xml", EsportaXMLCened},
    {"sace.xml", EsportaXMLSACE},
    {"sicee.xml", EsportaXMLSICEE},
    {"sicilia.xls", EsportaExcelSicilia},
};

QString percorsoAtteso(const QString& nome) { return QStringLiteral(CALDAVIA_TEST_DATA "/exports/") + nome; }

class FileAttesi : public ProvaEsportazioni {
protected:
    // What a file is compared by: the XML text, or what xlrd reads of the
    // workbook.
    static QByteArray Contenuto(const QString& percorso)
    {
        // A workbook is compared by what can be read from it, not by its bytes. QJsonObject keeps
        // its keys sorted, so the text is stable, and the indentation gives line by line
        // differences.
        if (percorso.endsWith(QLatin1String(".xls")))
            return QJsonDocument(LeggiXls(percorso)).toJson(QJsonDocument::Indented);
        return Leggi(percorso);
    }

    // The pass name becomes a prefix, as in progetto-cened.xml and riaperto-cened.xml, so the
    // second pass cannot read a file left by the first. A fatal assertion in here leaves only this
    // method, and the calling test goes on.
    void Confronta(const QString& quando)
    {
        const bool aggiorna = std::getenv("CALDAVIA_AGGIORNA_ATTESI") != nullptr;
        for (const FileAtteso& a : Attesi) {
            const QString nome = QString::fromLatin1(a.nome);
            const QString uscita = File(quando + QLatin1Char('-') + nome);
            const EsitoEsportazioneRegionale esito = a.esporta(ContestoProva(), uscita);
            ASSERT_TRUE(esito.scritto) << a.nome << ": " << esito.messaggio.toStdString();
            // An exporter may write its file and still return a message, so an empty one is
            // checked separately.
            EXPECT_TRUE(esito.messaggio.isEmpty()) << esito.messaggio.toStdString();
            const QByteArray contenuto = Contenuto(uscita);
            const QString atteso =
                percorsoAtteso(nome.endsWith(QLatin1String(".xls")) ? nome + QStringLiteral(".json") : nome);
            // Only the first pass may write; renewing in the second as well would hide a value
            // lost by saving.
            if (aggiorna && quando == QLatin1String("progetto")) {
                QFile file(atteso);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(contenuto);
                continue;
            }
            // Compared as std::string so that a failure prints readable text.
            EXPECT_EQ(contenuto.toStdString(), Leggi(atteso).toStdString())
                << quando.toStdString() << ": " << a.nome << " differs from " << atteso.toStdString();
        }
    }
};

TEST_F(FileAttesi, FixtureProjectGivesTheKeptFilesBeforeAndAfterSaveAndReopen)
{
    // Fixes the default locale, so that the result does not hang on the one of the machine running
    // the test.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    CostruisciProgettoEsportazioni();
    Confronta(QStringLiteral("progetto"));

    const QString salvato = File(QStringLiteral("esportazioni.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(documento_.Documento(), salvato, prova::SalvataggioDelProgramma(), false, false));
    // The state is cleared, initialised and given a new project before loading; otherwise a value
    // missing from the saved file could survive in memory and the second pass would not notice.
    AzzeraStato(Stato());
    InizializzaVariabili(Stato());
    NuovoProgettoSenzaAvviso(documento_);
    {
        // Messages are captured only around the opening; the capture ends before the second
        // comparison.
        CatturaMessaggi cattura;
        ASSERT_EQ(CaricaProgetto(documento_, salvato, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    }
    Confronta(QStringLiteral("riaperto"));
}

} // namespace CALDAVIA_ID_SORGENTE
