// The main window's archive, menu and toolbar commands over a frame of
// recording windows: the record and layer keys, delete-all, import and
// export, the opening rules, the show-or-restore rule, the regional exports,
// the preview's page buttons and the toolbar's Save.
#include "ambiente_prova.h"
#include "app/ComandiArchivio.h"
#include "app/ComandiMenu.h"
#include "app/ComandiPrincipali.h"
#include "app/Servizi.h"
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "core/BarraStato.h"
#include "core/ComandiFile.h"
#include "core/Segreti.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "support/contratto_finestra.h"
#include "support/doppi_finestre.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

struct FabbricaDoppia {
    static std::unique_ptr<FinestraFiglia> Crea() { return std::make_unique<FinestraDoppia>(Tag::Materiali); }
    static QString Tag() { return caldavia::Tag::Materiali; }
};
} // namespace CALDAVIA_ID_SORGENTE

namespace caldavia::prova {
using FinestreDoppie = ::testing::Types<::CALDAVIA_ID_SORGENTE::FabbricaDoppia>;
INSTANTIATE_TYPED_TEST_SUITE_P(Doppia, ContrattoFinestraFiglia, FinestreDoppie);
} // namespace caldavia::prova

namespace CALDAVIA_ID_SORGENTE {

class Comandi_ : public ::testing::Test {
protected:
    // The test's own document, installed as the program's for the test.
    prova::DocumentoDiProva documento_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    GuardiaValore<ServiziComandiMenu> menu_{ServiziMenu()};
    void SetUp() override
    {
        AmbienteNuovo();
        RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
        Finestre().DialogoFile = [this](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
            richieste.push_back(r);
            if (risposta.percorso.isEmpty())
                return std::nullopt;
            return risposta;
        };
    }
    FinestraDoppia& Attiva(const QString& tag)
    {
        finestra = std::make_unique<FinestraDoppia>(tag);
        cornice.attiva = finestra.get();
        cornice.finestre[tag] = finestra.get();
        // The commands of a kind register with its window.
        RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
        return *finestra;
    }

    CorniceDoppia cornice;
    std::unique_ptr<FinestraDoppia> finestra;
    std::vector<RichiestaDialogoFile> richieste;
    SceltaDialogoFile risposta;
};

bool Abilitata(const char* nome) { return Comandi().Voce(QString::fromLatin1(nome)).Abilitata(); }

TEST_F(Comandi_, LeVociDiArchivioEStratoMandanoLaLoroChiaveAllaFinestraAttiva)
{
    FinestraDoppia& f = Attiva(Tag::Edilizie);
    const std::vector<std::pair<const char*, const char*>> casi = {
        {"mnuEditFileFirst", "Funzioni(first)"},   {"mnuEditFilePrev", "Funzioni(prev)"},
        {"mnuEditFileNext", "Funzioni(next)"},     {"mnuEditFileLast", "Funzioni(last)"},
        {"mnuEditFileNew", "Funzioni(new)"},       {"mnuEditFileDelete", "Funzioni(delete)"},
        {"mnuEditFileFind", "Funzioni(find)"},     {"mnuEditFileFilter", "Funzioni(filter)"},
        {"mnuEditFileMem", "Funzioni(save)"},      {"mnuEditFileCan", "Funzioni(cancel)"},
        {"mnuEditFileCut", "Funzioni(cut)"},       {"mnuEditFileCopy", "Funzioni(copy)"},
        {"mnuEditFilePaste", "Funzioni(paste)"},   {"mnuStratoFirst", "Funzioni2(first)"},
        {"mnuStratoPrev", "Funzioni2(prev)"},      {"mnuStratoNext", "Funzioni2(next)"},
        {"mnuStratoLast", "Funzioni2(last)"},      {"mnuStratoNew", "Funzioni2(new)"},
        {"mnuStratoDelete", "Funzioni2(delete)"},  {"mnuStratoDeleteAll", "Funzioni2(deleteall)"},
        {"mnuStratoFind", "Funzioni2(muro)"},      {"mnuStratoMem", "Funzioni2(save)"},
        {"mnuStratoCan", "Funzioni2(cancel)"},     {"mnuStratoUp", "Funzioni2(up)"},
        {"mnuStratoDown", "Funzioni2(down)"},      {"mnuStratoPaste", "IncollaMateriale"},
        {"mnuStratoUpdateDB", "InserisciMaterialeArchivio"},
        {"mnuEditFileRefresh", "Requery"},
    };
    for (const auto& [voce, attesa] : casi) {
        f.chiamate.clear();
        ASSERT_TRUE(Comandi().Esegui(QString::fromLatin1(voce))) << voce;
        ASSERT_FALSE(f.chiamate.isEmpty()) << voce;
        EXPECT_EQ(f.chiamate.first(), QString::fromLatin1(attesa)) << voce;
    }
    // With no document window the keys go nowhere.
    cornice.attiva = nullptr;
    f.chiamate.clear();
    EXPECT_TRUE(Comandi().Esegui(QStringLiteral("mnuEditFileFirst")));
    EXPECT_TRUE(f.chiamate.isEmpty());
}

TEST_F(Comandi_, CancellaTuttoChiedeConLeParoleDellArchivio)
{
    const std::vector<std::pair<QString, const char*>> casi = {
        {Tag::Materiali, "ATTENZIONE! Verranno cancellati tutti i record dell'archivio materiali."},
        {Tag::DatiClimatici, "ATTENZIONE! Verranno cancellati tutti i record dell'archivio dati climatici."},
        {Tag::Edilizie, "ATTENZIONE! Verranno cancellati tutti i record dell'archivio strutture edilizie."},
        {Tag::PontiTermici, "ATTENZIONE! Verranno cancellati tutti i record dell'archivio ponti termici."},
        {Tag::Generatori, "ATTENZIONE! Verranno cancellati tutti i record dell'archivio generatori di calore."},
    };
    for (const auto& [tag, riga] : casi) {
        FinestraDoppia& f = Attiva(tag);
        CatturaMessaggi cattura({RispostaMessaggio::No});
        mnuEditFileDeleteAll_Click();
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        const Messaggio& m = cattura.messaggi[0];
        EXPECT_EQ(m.testo, QString::fromUtf8(riga)
                               + QStringLiteral("\n\nQuesta operazione non è reversibile. Si vuole procedere?"));
        EXPECT_EQ(m.icona, IconaMessaggio::Critica);
        EXPECT_EQ(m.pulsanti, PulsantiMessaggio::SiNo);
        EXPECT_EQ(m.predefinita, RispostaMessaggio::No);
        EXPECT_TRUE(f.chiamate.isEmpty()) << "No leaves the archive untouched";
    }
    // Another kind of window: nothing asked.
    Attiva(Tag::Grafici);
    CatturaMessaggi cattura;
    mnuEditFileDeleteAll_Click();
    EXPECT_TRUE(cattura.messaggi.empty());
}

TEST_F(Comandi_, CancellaTuttoSvuotaLaTabellaOppureDiceCheNonHaPotuto)
{
    QTemporaryDir dir;
    Impostazioni().DatabaseName = dir.filePath("archivio.sqlite");
    {
        CatturaMessaggi c;
        ApriArchivio(Impostazioni(), Finestre(), Segreti());
    }
    ASSERT_TRUE(ArchivioAperto());
    QSqlDatabase db = ConnessioneArchivio();
    ASSERT_TRUE(Esegui(db, QStringLiteral("INSERT INTO PontiTermici (descrizione) VALUES ('a'), ('b')")));

    FinestraDoppia& f = Attiva(Tag::PontiTermici);
    {
        CatturaMessaggi cattura({RispostaMessaggio::Si});
        mnuEditFileDeleteAll_Click();
        EXPECT_EQ(cattura.messaggi.size(), 1u);
    }
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM PontiTermici")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(f.chiamate, (QStringList{"Requery", "FormattaGriglia", "ImpostaSchedeArchivio"}));

    // Without the archive the statement fails: said, and the list refreshed.
    ChiudiArchivio();
    f.chiamate.clear();
    CatturaMessaggi cattura({RispostaMessaggio::Si});
    mnuEditFileDeleteAll_Click();
    ASSERT_EQ(cattura.messaggi.size(), 2u);
    EXPECT_TRUE(cattura.messaggi[1].testo.startsWith(
        QStringLiteral("Attenzione! Non è stato possibile cancellare i record dell'archivio ponti termici.")));
    EXPECT_EQ(f.chiamate, (QStringList{"Requery", "FormattaGriglia", "ImpostaSchedeArchivio"}));
}

TEST_F(Comandi_, ImportaOffreIlTipoDellArchivioERicordaLaCartellaDelFile)
{
    QTemporaryDir precedenti;
    Impostazioni().OpenXMLDir = precedenti.path();
    FinestraDoppia& f = Attiva(Tag::Generatori);
    mnuEditFileImportXML_Click(); // cancelled
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].filtri, (QStringList{"File XML (*.xml)", "Tutti (*.*)"}));
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Importa dati nell'archivio generatori di calore"));
    EXPECT_EQ(richieste[0].cartellaIniziale, precedenti.path());
    EXPECT_FALSE(richieste[0].salva);
    EXPECT_TRUE(f.chiamate.isEmpty());
    EXPECT_EQ(Impostazioni().OpenXMLDir, precedenti.path());

    Attiva(Tag::Materiali);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("progetti/x.bmp.d");
    risposta.percorso = dir.filePath("progetti/x.bmp.d/x.bmp");
    mnuEditFileImportXML_Click();
    EXPECT_EQ(richieste.back().filtri,
              (QStringList{"File XML (*.xml)", "Archivio materiali Quirela Professional ver. 2/3 (*.qzm)",
                           "Tutti (*.*)"}));
    EXPECT_EQ(finestra->chiamate, (QStringList{"ImportaTabella(" + risposta.percorso + ")", "Requery",
                                               "FormattaGriglia", "ImpostaSchedeArchivio"}));
    EXPECT_EQ(Impostazioni().OpenXMLDir, dir.filePath("progetti/x.bmp.d"));
    EXPECT_EQ(ApriImpostazioni()->value("Settings/OpenXMLDir").toString(), dir.filePath("progetti/x.bmp.d"));
}

TEST_F(Comandi_, EsportaSecondoIlFiltroEConTuttiNonScriveNulla)
{
    QTemporaryDir dir;
    risposta.percorso = dir.filePath("uscita.xml");
    const std::vector<std::pair<int, QString>> casi = {
        {1, "EsportaTabella(" + risposta.percorso + ")"},
        {2, "EsportaRecordCorrente(" + risposta.percorso + ")"},
        {3, ""},
    };
    for (const auto& [filtro, attesa] : casi) {
        FinestraDoppia& f = Attiva(Tag::DatiClimatici);
        risposta.filtro = filtro;
        Impostazioni().SaveXMLDir.clear();
        CatturaMessaggi cattura;
        mnuEditFileXML_Click();
        EXPECT_EQ(f.chiamate, attesa.isEmpty() ? QStringList() : QStringList{attesa}) << filtro;
        EXPECT_EQ(cattura.messaggi.size(), attesa.isEmpty() ? 1u : 0u) << filtro;
        EXPECT_EQ(Impostazioni().SaveXMLDir, dir.path()) << filtro;
    }
    EXPECT_TRUE(richieste.back().salva);
    EXPECT_EQ(richieste.back().titolo, QStringLiteral("Esporta dati"));
    EXPECT_EQ(richieste.back().filtri.size(), 3);
}

TEST_F(Comandi_, AperturaDiArchivioEStrato)
{
    FinestraDoppia& f = Attiva(Tag::Edilizie);
    Comandi().Voce("mnuStrato").ImpostaAbilitata(true);
    f.pagine["C1Tab1"] = 0;
    f.incollaAbilitato = true;
    mnuEditFile_Click();
    EXPECT_TRUE(Abilitata("mnuEditFilePaste"));
    EXPECT_FALSE(Abilitata("mnuStrato")) << "the list page offers no layers";
    f.pagine["C1Tab1"] = 1;
    f.incollaAbilitato = false;
    mnuEditFile_Click();
    EXPECT_FALSE(Abilitata("mnuEditFilePaste"));
    EXPECT_TRUE(Abilitata("mnuStrato"));

    // Another archive leaves the layers' state as it was.
    FinestraDoppia& m = Attiva(Tag::Materiali);
    m.pagine["C1Tab1"] = 0;
    mnuEditFile_Click();
    EXPECT_TRUE(Abilitata("mnuStrato"));

    mnuStrato_Click();
    EXPECT_FALSE(Abilitata("mnuStratoPaste"));
    Stato().AppuntiMateriale.ID_materiale = 4;
    mnuStrato_Click();
    EXPECT_TRUE(Abilitata("mnuStratoPaste"));
}

TEST(MostraORipristina, DipendeDalloStatoDellaFinestra)
{
    struct Caso {
        StatoFinestra stato;
        bool davanti;
        AzioneApertura azione;
    };
    const Caso casi[] = {
        {StatoFinestra::Normale, false, AzioneApertura::Mostra},
        {StatoFinestra::Normale, true, AzioneApertura::MostraDavanti},
        {StatoFinestra::Minimizzata, false, AzioneApertura::Ripristina},
        {StatoFinestra::Minimizzata, true, AzioneApertura::Ripristina},
        {StatoFinestra::Massimizzata, false, AzioneApertura::Niente},
        {StatoFinestra::Massimizzata, true, AzioneApertura::Niente},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(AzioneMostraORipristina(c.stato, c.davanti), c.azione);
}

TEST_F(Comandi_, LeFinestreSiApronoORipristinanoSecondoIlLoroStato)
{
    cornice.registrate = {Tag::Materiali, Tag::Dispersioni, NomeFrmReport};
    RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
    // First use: made and shown with the focus.
    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuArchiviMateriali")));
    ASSERT_EQ(cornice.create, QStringList{Tag::Materiali});
    auto& materiali = *cornice.nuove[Tag::Materiali];
    EXPECT_EQ(materiali.chiamate, QStringList{"Mostra"});
    // The toolbar's button does the same; minimised comes back, maximised stays.
    materiali.stato = StatoFinestra::Minimizzata;
    Comandi().Esegui(QStringLiteral("Materiali"));
    materiali.stato = StatoFinestra::Massimizzata;
    Comandi().Esegui(QStringLiteral("Materiali"));
    EXPECT_EQ(materiali.chiamate, (QStringList{"Mostra", "Ripristina"}));
    EXPECT_EQ(cornice.create.size(), 1);

    // The results and the placeholder report windows come to the front too.
    Comandi().Esegui(QStringLiteral("calc"));
    Comandi().Esegui(QStringLiteral("menu_qualificazione"));
    EXPECT_EQ(cornice.nuove[Tag::Dispersioni]->chiamate, QStringList{"MostraDavanti"});
    EXPECT_EQ(cornice.nuove[NomeFrmReport]->chiamate, QStringList{"MostraDavanti"});
}

TEST_F(Comandi_, UnTipoSenzaFinestraLasciaIndisponibiliISuoiComandi)
{
    cornice.registrate = {Tag::Materiali, Tag::DatiClimatici};
    RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
    EXPECT_TRUE(ComandoDisponibile(Comandi(), "mnuArchiviMateriali"));
    EXPECT_TRUE(ComandoDisponibile(Comandi(), "Materiali"));
    EXPECT_TRUE(ComandoDisponibile(Comandi(), "menu_calcoloGG"));
    for (const char* nome : {"mnuArchiviStrutture", "Strutture", "mnuArchiviPonti", "Ponti", "mnuArchiviGeneratori",
                             "menu_fabbisogno", "calc", "graph", "menu_esercizio", "Print2", "PaginaSuccessiva",
                             "ZoomAnte"})
        EXPECT_FALSE(ComandoDisponibile(Comandi(), QString::fromLatin1(nome))) << nome;
    EXPECT_TRUE(Comandi().NomiSconosciuti().isEmpty()) << Comandi().NomiSconosciuti().join(' ').toStdString();
}

TEST_F(Comandi_, GliStrumentiClimaticiRaggiungonoLArchivioDatiClimatici)
{
    FinestraDoppia& d = Attiva(Tag::DatiClimatici);
    for (const char* voce : {"menu_calcoloGG", "menu_calcoloTe", "menu_calcoloIrr", "menu_calcoloVv"})
        Comandi().Esegui(QString::fromLatin1(voce));
    EXPECT_EQ(d.chiamate, (QStringList{"CalcoloGradiGiorno", "CalcoloTemperatureEsterne", "CalcoloIrradiazioni",
                                       "CalcoloVelocitaVento"}));
}

TEST_F(Comandi_, LeEsportazioniRegionaliChiedonoIlFileConIlNomeDelProgetto)
{
    documento_.Aperto().NomeProgetto = QStringLiteral("villa.fvn");
    QTemporaryDir dir;
    Impostazioni().SaveQRLDir = dir.path();
    CatturaMessaggi cattura;
    Comandi().Esegui(QStringLiteral("mnuToolsExportCened")); // cancelled
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Esporta file per Cened+"));
    EXPECT_EQ(richieste[0].nomeFile, QStringLiteral("villa.xml"));
    EXPECT_EQ(richieste[0].cartellaIniziale, dir.path());
    Comandi().Esegui(QStringLiteral("menuSiciliaExportExcel"));
    EXPECT_EQ(richieste.back().titolo, QStringLiteral("Esporta dati in formato Excel"));
    EXPECT_TRUE(cattura.messaggi.empty());
    RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
    for (const char* voce : {"mnuToolsExportSACE", "mnuToolsExportCened", "mnuToolsExportSICEE", "menuSiciliaExportExcel"})
        EXPECT_TRUE(ComandoDisponibile(Comandi(), QString::fromLatin1(voce))) << voce;
}

TEST_F(Comandi_, LePagineWebVengonoDalleImpostazioni)
{
    QStringList aperte;
    ServiziMenu().ApriPaginaWeb = [&](const QString& a) {
        aperte << a;
        return true;
    };
    {
        CatturaMessaggi cattura;
        Comandi().Esegui(QStringLiteral("World"));
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_TRUE(aperte.isEmpty());
    }
    Impostazioni().IndirizzoWebAggiornamenti = QStringLiteral("https://example.org/aggiornamenti");
    Comandi().Esegui(QStringLiteral("mnuHelpAggiornamenti"));
    EXPECT_EQ(aperte, QStringList{"https://example.org/aggiornamenti"});
}

TEST_F(Comandi_, LePagineDellAnteprima)
{
    AnteprimaDoppia a;
    RegistraComandiPrincipali(Comandi(), MenuPianoDelProgramma());
    a.pagina = 2;
    a.pagine = 12;
    struct Passo {
        const char* pulsante;
        const char* testo;
    };
    const Passo passi[] = {{"PaginaSuccessiva", "3/12"}, {"PaginaUltima", "12/12"}, {"PaginaSuccessiva", "12/12"},
                           {"PrimaPagina", "1/12"},      {"PaginaPrecedente", "1/12"}};
    for (const Passo& p : passi) {
        sbStatusBar().ImpostaTesto(2, QString());
        Comandi().Esegui(QString::fromLatin1(p.pulsante));
        EXPECT_EQ(sbStatusBar().Testo(2), QString::fromLatin1(p.testo)) << p.pulsante;
    }
    a.pagina = a.pagine = 1;
    Comandi().Esegui(QStringLiteral("PrimaPagina"));
    EXPECT_EQ(sbStatusBar().Testo(2), QStringLiteral("1/1"));
    Comandi().Esegui(QStringLiteral("PaginaUltima"));
    EXPECT_EQ(sbStatusBar().Testo(2), QStringLiteral("1/1"));

    for (const char* k : {"Print2", "Word", "Pdf", "SalvaWeb", "ZoomAnte", "Zoom150", "ZoomDuePagine"})
        Comandi().Esegui(QString::fromLatin1(k));
    EXPECT_EQ(a.chiamate, (QStringList{"StampaDocumento", "SalvaRTF", "SalvaPdf", "SalvaHTM", "Zoom(Zoom150)",
                                       "Zoom(ZoomDuePagine)"}));
}

// The frame sends a window only the keys of the two tables: every one of
// them reaches the window as it is, any other text is reported and never
// reaches it.
TEST(ChiaviFunzioni, LaCorniceMandaSoloLeChiaviDelleTabelle)
{
    FinestraDoppia f(Tag::Edilizie);
    for (const QString& chiave : ChiaviFunzioni())
        InviaFunzioni(f, chiave);
    for (const QString& chiave : ChiaviFunzioni2())
        InviaFunzioni2(f, chiave);
    QStringList attese;
    for (const char* k : {"first", "prev", "next", "last", "new", "delete", "find", "filter", "save", "cancel", "cut",
                          "copy", "paste", "image", "imagedel", "imagepaste"})
        attese << QStringLiteral("Funzioni(%1)").arg(QLatin1String(k));
    for (const char* k : {"first", "prev", "next", "last", "new", "delete", "deleteall", "muro", "save", "cancel",
                          "up", "down"})
        attese << QStringLiteral("Funzioni2(%1)").arg(QLatin1String(k));
    EXPECT_EQ(f.chiamate, attese);

    struct Caso {
        bool strato;
        const char* chiave;
    };
    const Caso casi[] = {{false, ""},          {false, "First"},     {false, "imagepaste2"}, {false, "deleteall"},
                         {false, "muro"},      {true, "image"},      {true, "paste"},        {true, "UP"},
                         {true, "deleteall "}, {true, "sconosciuta"}};
    for (const Caso& c : casi) {
        f.chiamate.clear();
        QStringList segnalate;
        const GuardiaChiaviFunzioni guardia(
            [&](const QString& membro, const QString& chiave) { segnalate << membro + QLatin1Char('|') + chiave; });
        const QString chiave = QString::fromLatin1(c.chiave);
        if (c.strato)
            InviaFunzioni2(f, chiave);
        else
            InviaFunzioni(f, chiave);
        EXPECT_TRUE(f.chiamate.isEmpty()) << c.chiave;
        EXPECT_EQ(segnalate, QStringList{QLatin1String(c.strato ? "Funzioni2|" : "Funzioni|") + chiave}) << c.chiave;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
