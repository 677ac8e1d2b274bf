// The menu commands of the exports: the save dialog each asks for, a
// cancelled dialog, and one message for an outcome that has one.
#include "ambiente_esportazioni.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "exports/ComandiEsportazioni.h"
#include "platform/MessageBox.h"

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Drives the export commands against a file dialog that records each request and answers with a
// path chosen by the test, an empty path standing for Cancel. One test goes through the command
// registry with the dialogs cancelled and checks what each dialog was asked to show; the other
// calls the handlers directly with a path set and checks the files and the caught messages. Both
// call Prepara first, and the second sets scelta before each command, because the dialog reads it
// when it is opened.
class ComandiEsportazioni : public ProvaEsportazioni {
protected:
    // The fixture project (a fresh program), then a file dialog that answers
    // with `scelta` ("" for Cancel) and keeps every request.
    void Prepara()
    {
        CostruisciProgettoEsportazioni();
        // The lambda holds this and not a copy of the answer, so a test can change scelta between
        // two commands without installing the dialog again.
        Finestre().DialogoFile = [this](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
            richieste.push_back(r);
            if (scelta.isEmpty())
                return std::nullopt;
            return SceltaDialogoFile{scelta, 1};
        };
    }
    std::vector<RichiestaDialogoFile> richieste;
    QString scelta;
};

TEST_F(ComandiEsportazioni, DialogsOfTheFourCommands)
{
    Prepara();
    documento_.Aperto().NomeProgetto = QStringLiteral("villa.fvn");
    Impostazioni().SaveQRLDir = cartella_.path();
    CatturaMessaggi cattura;
    RegistroComandi comandi;
    RegistraComandiEsportazione(comandi, [this] { return ContestoProva(); });
    // The names come back in alphabetical order, which is not the order the commands are run in
    // below; richieste follows the run, not this list.
    EXPECT_EQ(comandi.NomiRegistrati(), (QStringList{"menuSiciliaExportExcel", "mnuToolsExportCened",
                                                      "mnuToolsExportSACE", "mnuToolsExportSICEE"}));
    // Sicilia runs last so that requests 0 to 2 are the XML dialogs, which share one loop of
    // checks, and request 3 is the Excel one.
    for (const char* comando : {"mnuToolsExportCened", "mnuToolsExportSACE", "mnuToolsExportSICEE",
                                "menuSiciliaExportExcel"})
        EXPECT_TRUE(comandi.Esegui(QString::fromLatin1(comando)));
    EXPECT_FALSE(comandi.HaGestore(QStringLiteral("menu_salva")));
    // Fatal, because the checks below index richieste up to 3.
    ASSERT_EQ(richieste.size(), 4u);
    const char* titoli[] = {"Esporta file per Cened+", "Esporta file per SACE", "Esporta file per SICEE"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(richieste[i].salva);
        EXPECT_EQ(richieste[i].titolo, QString::fromLatin1(titoli[i]));
        EXPECT_EQ(richieste[i].filtri, (QStringList{"File XML (*.xml)", "Tutti (*.*)"}));
        // The proposal is the project's name with its extension changed: villa.fvn gives
        // villa.xml.
        EXPECT_EQ(richieste[i].nomeFile, QStringLiteral("villa.xml"));
        EXPECT_EQ(richieste[i].cartellaIniziale, cartella_.path());
    }
    EXPECT_EQ(richieste[3].titolo, QStringLiteral("Esporta dati in formato Excel"));
    EXPECT_EQ(richieste[3].filtri, (QStringList{"File Excel (*.xls)", "Tutti (*.*)"}));
    EXPECT_EQ(richieste[3].estensionePredefinita, QStringLiteral("xls"));
    // Unlike the XML dialogs, this one proposes no name although the project has one.
    EXPECT_TRUE(richieste[3].nomeFile.isEmpty());
    EXPECT_TRUE(cattura.messaggi.empty()); // every dialog cancelled: nothing happens
    EXPECT_TRUE(QDir(cartella_.path()).entryList({QStringLiteral("*.xml"), QStringLiteral("*.xls")}).isEmpty());

    // A project still called "(senza nome)" has no name to build on, so the proposal falls back to
    // the pattern *.xml.
    documento_.Aperto().NomeProgetto = QStringLiteral("(senza nome)");
    mnuToolsExportCened_Click(ContestoProva());
    EXPECT_EQ(richieste.back().nomeFile, QStringLiteral("*.xml"));
}

TEST_F(ComandiEsportazioni, OneMessageForAnOutcomeThatHasOne)
{
    Prepara();
    // Sets the title that the caught message must carry further down.
    ImpostaTitoloMessaggi(QStringLiteral("Caldavia 6"));
    CatturaMessaggi cattura;
    scelta = File(QStringLiteral("cened.xml"));
    mnuToolsExportCened_Click(ContestoProva());
    EXPECT_TRUE(QFileInfo::exists(scelta));
    EXPECT_TRUE(cattura.messaggi.empty()); // a file written with every value says nothing

    // Starts from the complete test configuration and blanks one value, so the message can only be
    // about that one.
    QJsonObject valori = ConfigurazioneProva();
    valori.insert(QStringLiteral("NamespaceSACE"), QString());
    ScriviConfigurazione(dati_, valori);
    scelta = File(QStringLiteral("sace.xml"));
    mnuToolsExportSACE_Click(ContestoProva());
    EXPECT_FALSE(QFileInfo::exists(scelta));
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
    EXPECT_EQ(cattura.messaggi[0].titolo, QStringLiteral("Caldavia 6"));
    EXPECT_TRUE(cattura.messaggi[0].testo.contains(QLatin1String("NamespaceSACE")));

    // The folder does not exist, so the workbook cannot be written there; the count going from 1
    // to 2 shows that this failure gives exactly one message.
    scelta = File(QStringLiteral("cartella-che-non-c-e/sicilia.xls"));
    menuSiciliaExportExcel_Click(ContestoProva());
    ASSERT_EQ(cattura.messaggi.size(), 2u);
    EXPECT_TRUE(cattura.messaggi[1].testo.startsWith(QLatin1String("Errore file")));
}

} // namespace CALDAVIA_ID_SORGENTE
