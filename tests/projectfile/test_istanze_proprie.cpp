// The opening, the save and the File menu's project commands work on the
// settings, state, command registry, status bar and windows they are handed:
// made on instances of the test's own, they leave the program's untouched.
#include "percorsi_prova.h"
#include "ambiente_prova.h"

#include "calc/Calcolo.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

const QString Completo = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
const QString Titolo = QStringLiteral("Banco di prova");

class IstanzeProprie : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        ApriImpostazioni()->clear();
        RipristinaImpostazioniPredefinite(impostazioni);
        InizializzaVariabili(stato);
        InizializzaDatiApplicazione(stato);
        stato.TitoloApplicazione = Titolo;
        CollegaComandiAlDocumento(documento, {comandi, barra, stato, finestre});
        NuovoProgettoSenzaAvviso(documento);
        documento.Aperto().ProgettoModificato = false;

        // Whatever reaches the program's instances is counted.
        Finestre().ImpostaTitoli = [this](const QString&, const QString&) { ++delProgramma; };
        Finestre().AggiornaTitoli = [this] { ++delProgramma; };
        Finestre().ConfermaInputEditor = [this] { ++delProgramma; };
        Finestre().MostraEditor = [this] { ++delProgramma; };
        Finestre().DialogoFile = [this](const RichiestaDialogoFile&) -> std::optional<SceltaDialogoFile> {
            ++delProgramma;
            return std::nullopt;
        };
        QObject::connect(&sbStatusBar().Avvisi(), &AvvisiBarraStato::cambiato, &ascolto, [this] { ++delProgramma; });
        QObject::connect(&Comandi().Avvisi(), &AvvisiComandi::cambiato, &ascolto, [this] { ++delProgramma; });
        QObject::connect(&barra.Avvisi(), &AvvisiBarraStato::cambiato, &ascolto, [this] { ++barraPropria; });
    }
    void TearDown() override
    {
        ApriImpostazioni()->clear();
        AmbienteNuovo();
    }

    // What the program's instances heard.
    int delProgramma = 0;
    // What the test's own status bar heard.
    int barraPropria = 0;
    QObject ascolto;
    GuardiaValore<ServiziFinestre> finestreProgramma_{Finestre()};
    GuardiaValore<ServiziAvvio> avvioProgramma_{Servizi()};

    ImpostazioniUtente impostazioni;
    StatoApplicazione stato;
    RegistroComandi comandi;
    BarraStato barra;
    ServiziFinestre finestre;
    ServiziMotoreCalcolo calcolo;
    DocumentoProgetto documento;
    const ContestoComandiProgetto contesto{impostazioni, stato, comandi, barra, finestre, calcolo};
    QTemporaryDir cartella;
};

TEST_F(IstanzeProprie, AperturaSulleIstanzeDate)
{
    QStringList titoli;
    finestre.ImpostaTitoli = [&](const QString& principale, const QString& editor) { titoli << principale << editor; };
    int editor = 0;
    finestre.MostraEditor = [&] { ++editor; };
    CatturaMessaggi cattura;

    ASSERT_EQ(CaricaProgetto(documento, Completo, contesto.Apertura()), EsitoApertura::Aperto);

    EXPECT_EQ(documento.Aperto().NomeProgetto, QStringLiteral("completo.fvn"));
    EXPECT_EQ(titoli, (QStringList{Titolo, QStringLiteral("completo.fvn")}));
    EXPECT_EQ(editor, 1);
    // The entries an opened project enables, and the plan's display switches
    // the file holds, on the registry given.
    for (const char* voce : {"menu_salva", "menu_salvan", "mnuFileExportQuirela", "mnuExportDXF"})
        EXPECT_TRUE(comandi.Voce(QLatin1String(voce)).Abilitata()) << voce;
    EXPECT_TRUE(comandi.Voce(QStringLiteral("mnuShowGrid")).Spuntata());
    EXPECT_FALSE(comandi.Voce(QStringLiteral("mnuShowAxes")).Spuntata());
    EXPECT_TRUE(comandi.Voce(QStringLiteral("mnuShowBasePoint")).Spuntata());
    // The recent files of the settings given, their entries on that registry.
    EXPECT_EQ(impostazioni.FileRecenti[1], Completo);
    EXPECT_TRUE(comandi.Voce(NomeVoceMRU(1)).Visibile());
    EXPECT_TRUE(Impostazioni().FileRecenti[1].isEmpty());
    // Message, progress and pointer on the status bar given.
    EXPECT_GT(barraPropria, 0);
    EXPECT_EQ(delProgramma, 0);
}

TEST_F(IstanzeProprie, UnFileEstraneoNominaIlTitoloDelloStatoDato)
{
    const QString percorso = cartella.filePath(QStringLiteral("estraneo.fvn"));
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("non un progetto\r\n");
    file.close();
    CatturaMessaggi cattura;

    EXPECT_EQ(CaricaProgetto(documento, percorso, contesto.Apertura()), EsitoApertura::Rifiutato);

    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("Attenzione! Il file '") + percorso
                                             + QStringLiteral("' non è un file di tipo ") + Titolo
                                             + QStringLiteral("."));
    EXPECT_FALSE(comandi.Voce(QStringLiteral("menu_salva")).Abilitata());
    EXPECT_EQ(delProgramma, 0);
}

TEST_F(IstanzeProprie, SalvataggioSulleIstanzeDate)
{
    int conferme = 0;
    finestre.ConfermaInputEditor = [&] { ++conferme; };
    bool sospesi = false;
    finestre.ImmaginiGraficiFile = [&](bool) {
        sospesi = stato.MessaggiSospesi;
        return ImmaginiFileGrafici{};
    };
    const QString percorso = cartella.filePath(QStringLiteral("proprio.fvn"));
    CatturaMessaggi cattura;

    ASSERT_TRUE(SalvaProgettoXML(documento, percorso, contesto.Salvataggio(), true, false));

    EXPECT_TRUE(QFileInfo::exists(percorso));
    EXPECT_EQ(conferme, 1);
    // The state given keeps its messages silent while the save runs.
    EXPECT_TRUE(sospesi);
    EXPECT_FALSE(stato.MessaggiSospesi);
    EXPECT_EQ(impostazioni.FileRecenti[1], percorso);
    EXPECT_TRUE(comandi.Voce(NomeVoceMRU(1)).Visibile());
    EXPECT_TRUE(Impostazioni().FileRecenti[1].isEmpty());
    EXPECT_GT(barraPropria, 0);
    EXPECT_EQ(delProgramma, 0);
    EXPECT_TRUE(cattura.messaggi.empty());
}

TEST_F(IstanzeProprie, IComandiRegistratiLavoranoSulleIstanzeDate)
{
    const QString origineProgramma = Comandi().OrigineGestore(QStringLiteral("menu_salvan"));
    ServiziAvvio avvio;
    AvvisiImpostazioni avvisi;
    avvio.avvisiImpostazioni = &avvisi;
    RegistraComandiProgetto(documento, contesto, avvio);
    EXPECT_EQ(comandi.OrigineGestore(QStringLiteral("menu_salvan")), QStringLiteral("progetto"));
    EXPECT_EQ(Comandi().OrigineGestore(QStringLiteral("menu_salvan")), origineProgramma);
    ASSERT_TRUE(avvio.CaricaProgetto && avvio.SalvaProgetto && avvio.SalvaProgettoConNome);

    // The start-up service opens into the document with the instances given.
    CatturaMessaggi cattura;
    EXPECT_EQ(avvio.CaricaProgetto(Completo), 0);
    EXPECT_EQ(documento.Aperto().PercorsoProgetto, Completo);
    EXPECT_EQ(impostazioni.FileRecenti[1], Completo);

    // Save As through the dialog of the windows given: the folder is
    // remembered in the settings given, Save enabled on the registry given.
    const QString percorso = cartella.filePath(QStringLiteral("con nome.fvn"));
    std::vector<RichiestaDialogoFile> richieste;
    finestre.DialogoFile = [&](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
        richieste.push_back(r);
        return SceltaDialogoFile{percorso, 1};
    };
    int titoli = 0;
    finestre.AggiornaTitoli = [&] { ++titoli; };
    comandi.Voce(QStringLiteral("menu_salva")).ImpostaAbilitata(false);
    ASSERT_TRUE(comandi.Esegui(QStringLiteral("menu_salvan")));
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Salva progetto"));
    EXPECT_TRUE(QFileInfo::exists(percorso));
    EXPECT_EQ(documento.Aperto().NomeProgetto, QStringLiteral("con nome.fvn"));
    EXPECT_TRUE(stato.SalvataggioConNomeEseguito);
    EXPECT_FALSE(Stato().SalvataggioConNomeEseguito);
    EXPECT_TRUE(comandi.Voce(QStringLiteral("menu_salva")).Abilitata());
    EXPECT_EQ(impostazioni.SaveQRLDir, CartellaDelFile(percorso));
    EXPECT_NE(Impostazioni().SaveQRLDir, impostazioni.SaveQRLDir);
    EXPECT_EQ(titoli, 1);

    // New: the question, then the blank project, on the instances given.
    comandi.Esegui(QStringLiteral("menu_nuovo"));
    EXPECT_EQ(documento.Aperto().PercorsoProgetto, QStringLiteral("(senza nome)"));

    // The recent-file entries follow these settings once settings are read,
    // by the notice of the channel given, not of the program's.
    impostazioni.FileRecenti = {};
    impostazioni.FileRecenti[1] = Completo;
    emit avvisi.lette();
    EXPECT_TRUE(comandi.Voce(NomeVoceMRU(1)).Visibile());
    EXPECT_FALSE(comandi.Voce(NomeVoceMRU(2)).Visibile());
    impostazioni.FileRecenti[1].clear();
    emit AvvisiDelleImpostazioni().lette();
    EXPECT_TRUE(comandi.Voce(NomeVoceMRU(1)).Visibile());
    emit avvisi.lette();
    EXPECT_FALSE(comandi.Voce(NomeVoceMRU(1)).Visibile());

    EXPECT_EQ(delProgramma, 0);
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
