// The print dialog's logic with stub documents: the boxes and buttons as the
// state and the clicks leave them, the documents built in table order with a
// new page between them, the file choices of the RTF and web outputs, and the
// page set-up kept in the settings.
#include "ambiente_report.h"
#include "anteprima_finta.h"
#include "core/Anteprima.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "dialogo_file_prova.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "reports/Catalogo.h"
#include "reports/DialogoStampa.h"
#include "reports/ImpostaPagina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Both helpers build the name of one control of an indexed group, which is the key the dialog
// takes in d[...] and Clic. The box index is also the one CasellaStampaAbilitata takes.
QString casella(int i) { return ModelloDialogo::NomeIndice(QStringLiteral("Check1"), i); }
QString opzione(int i) { return ModelloDialogo::NomeIndice(QStringLiteral("Option1"), i); }

class DialogoStampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        // A default QSize is invalid, so no paper without a code is set on the shared document
        // when the page settings are applied next.
        VSPrinter1().CartaSenzaCodice = QSize();
        ApplicaImpostazioniPagina(VSPrinter1(), Impostazioni());
        file.InstallaDialogoFile();
        Stampante().Descrizione = [this] { return descrizione; };
        // One entry per print job, holding its page count. An empty list therefore means that
        // nothing went to the printer.
        Stampante().Stampa = [this](const DocumentoReport& d) { pagineStampate.push_back(d.NumeroPagine()); };
        // An empty impostazioneScelta stands for a page set-up that was cancelled, which is what a
        // test gets unless it sets one.
        Stampante().ImpostaPagina = [this](const ImpostazionePagina&) { return impostazioneScelta; };
        Comandi().StampanteInstallata = [] { return true; };
        // Every document of the catalogue: one paragraph with its name.
        for (const VoceCatalogo& voce : VociCatalogo())
            RegistraStampa(voce.documento, [this, nome = voce.nome](DocumentoStampa stampa) {
                // The log gives the order of building, while the paragraph lets paginaDi find the
                // page each document landed on. The name is captured by value, so each builder
                // keeps its own after the loop ends.
                costruiti << nome;
                stampa.documento.Paragrafo(nome);
            });
    }
    // The builders and the StampanteInstallata callback sit in shared registries, and the builders
    // hold a pointer to this fixture. They are cleared here because a later call would reach a
    // destroyed object.
    void TearDown() override
    {
        for (const VoceCatalogo& voce : VociCatalogo())
            RegistraStampa(voce.documento, nullptr);
        Comandi().StampanteInstallata = nullptr;
    }
    // The default is the name of a project not yet saved. With it the RTF and web outputs propose
    // a pattern such as *.rtf instead of a file name.
    ContestoSalvataggioReport contesto(const QString& nomeProgetto = QStringLiteral("(senza nome)"))
    {
        return {Impostazioni(), nomeProgetto, Stato().TitoloApplicazione, sbStatusBar(), Finestre(), Stato(), ProgettoCorrente()};
    }
    // Which page (from 0) each document's paragraph stands on.
    std::vector<std::pair<QString, int>> paginaDi()
    {
        // Works because each stub writes exactly one paragraph, so there is one pair per document
        // in the order of the flow. It reads the shared report, not one a test makes for itself.
        std::vector<std::pair<QString, int>> p;
        for (const RigaFlusso& r : Flusso())
            if (!r.tabella)
                p.emplace_back(r.testo, r.pagina);
        return p;
    }

    // Members are initialised before SetUp and destroyed after TearDown, so the guard takes hold
    // of the callback before the test's own is installed. Being declared above file, it also
    // outlives it.
    GuardiaValore<std::function<std::optional<SceltaDialogoFile>(const RichiestaDialogoFile&)>> guardiaFile{
        Finestre().DialogoFile};
    // SetUp's three printer callbacks capture this and TearDown does not reset them; that is left
    // to this guard. StampanteInstallata belongs to Comandi(), outside the guard, so TearDown
    // handles it.
    GuardiaValore<ServiziStampante> guardiaStampante{Stampante()};
    DialogoFileProva file;
    QString descrizione = QStringLiteral("Laser su Ufficio");
    std::optional<ImpostazionePagina> impostazioneScelta;
    std::vector<int> pagineStampate;
    // Names of the documents built, in building order. Tests that loop over cases clear it
    // themselves, since the fixture lives for the whole test.
    QStringList costruiti;
};

TEST_F(DialogoStampa, OkIsOnWhileABoxIsChecked)
{
    // An open project enables boxes 0 and 1, the two clicked below.
    Stato().ProgettoAperto = true;
    frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
    EXPECT_EQ(d.Caption, QStringLiteral("Stampa"));
    EXPECT_EQ(d[opzione(0)].testo, QStringLiteral("Laser su Ufficio"));
    EXPECT_EQ(d.OpzioneScelta(QStringLiteral("Option1")), 0);
    EXPECT_FALSE(d[QStringLiteral("cmdOK")].abilitato);
    EXPECT_TRUE(d[QStringLiteral("cmdOK")].predefinito);
    EXPECT_TRUE(d[QStringLiteral("cmdCancel")].annulla);
    d.Clic(casella(0));
    EXPECT_TRUE(d[QStringLiteral("cmdOK")].abilitato);
    // The ticked boxes go from {0} to {0, 1}, then {1}, then none. OK must stay on while box 1
    // alone is left and go off only with the last one, so a button that merely followed the latest
    // click would fail.
    d.Clic(casella(1));
    d.Clic(casella(0));
    EXPECT_TRUE(d[QStringLiteral("cmdOK")].abilitato);
    d.Clic(casella(1));
    EXPECT_FALSE(d[QStringLiteral("cmdOK")].abilitato);
    d.Clic(QStringLiteral("cmdCancel"));
    EXPECT_EQ(d.Esito(), EsitoDialogo::Annulla);
    EXPECT_TRUE(costruiti.isEmpty());
}

TEST_F(DialogoStampa, TheBoxesFollowTheOpenWindows)
{
    // The flag is a pointer to the member to set, which lets one loop open a different window per
    // row. Null means no window is open.
    struct Caso {
        bool StatoApplicazione::*flag;
        std::vector<int> abilitate;
    };
    // Box 15 is in every row, so it needs no window. Each archive brings two neighbouring boxes,
    // its sheet and then its list, such as 3 and 4 for the materials.
    const Caso casi[] = {
        {nullptr, {15}},
        {&StatoApplicazione::ProgettoAperto, {0, 1, 2, 13, 14, 15}},
        {&StatoApplicazione::ArchivioMaterialiAperto, {3, 4, 15}},
        {&StatoApplicazione::ArchivioStruttureAperto, {5, 6, 15}},
        {&StatoApplicazione::ArchivioPontiAperto, {7, 8, 15}},
        {&StatoApplicazione::ArchivioDatiClimaticiAperto, {9, 10, 15}},
        {&StatoApplicazione::ArchivioGeneratoriAperto, {11, 12, 15}},
    };
    for (const Caso& c : casi) {
        // A fresh state per row, so that a flag set for one window does not stay on for the next.
        StatoApplicazione stato;
        if (c.flag)
            stato.*c.flag = true;
        frmStampa d(Report(), stato, contesto(), Stampante(), Comandi());
        // All sixteen boxes are compared, not just the expected ones, so a box enabled by the
        // wrong window fails too.
        for (int i = 0; i <= 15; ++i) {
            const bool attesa = std::find(c.abilitate.begin(), c.abilitate.end(), i) != c.abilitate.end();
            EXPECT_EQ(d[casella(i)].abilitato, attesa) << "box " << i;
            // The free function and the dialog's control must give the same answer for the same
            // state.
            EXPECT_EQ(CasellaStampaAbilitata(i, stato), attesa) << "box " << i;
            // The four legal documents are never shown.
            EXPECT_EQ(d[casella(i)].visibile, i != 2 && i != 13 && i != 14 && i != 15) << "box " << i;
        }
    }
}

TEST_F(DialogoStampa, ThePageSetUpButtonOnlyForThePrinter)
{
    frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
    EXPECT_TRUE(d[QStringLiteral("Command1")].abilitato);
    // The order matters: after the three file outputs the 0 shows that the button comes back on,
    // and the last 2 that it goes off again.
    for (int i : {1, 2, 3, 0, 2}) {
        d.Clic(opzione(i));
        EXPECT_EQ(d[QStringLiteral("Command1")].abilitato, i == 0) << "option " << i;
    }
}

TEST_F(DialogoStampa, WithoutAPrinterOnlyThePrinterOptionIsOffAndSaysWhy)
{
    // Replaced before the dialog is built, because the checks that follow look at the state it
    // opens with.
    Comandi().StampanteInstallata = [] { return false; };
    descrizione.clear();
    Stato().ProgettoAperto = true;
    frmStampa d(Report(), Stato(), contesto(QStringLiteral("Casa.fvn")), Stampante(), Comandi());
    const Controllo& stampante = d[opzione(0)];
    EXPECT_FALSE(stampante.abilitato);
    EXPECT_EQ(stampante.testo, QStringLiteral("Nessuna stampante installata"));
    EXPECT_TRUE(stampante.suggerimento.startsWith(QLatin1String("Nessuna stampante installata: ")))
        << stampante.suggerimento.toStdString();
    // The files stay: the PDF is chosen, and the page set-up is the printer's.
    for (int i : {1, 2, 3})
        EXPECT_TRUE(d[opzione(i)].abilitato) << "option " << i;
    // The default choice moves from option 0 to option 2, the PDF, since the printer cannot be
    // chosen.
    EXPECT_EQ(d.OpzioneScelta(QStringLiteral("Option1")), 2);
    EXPECT_FALSE(d[QStringLiteral("Command1")].abilitato);
    d.Clic(casella(0));
    // The answer is prepared before OK is clicked, because the file dialog is asked for during
    // that click. The report is still built: for a PDF the file name comes after the documents.
    file.Annulla();
    d.Clic(QStringLiteral("cmdOK"));
    EXPECT_EQ(costruiti, QStringList{QStringLiteral("Relazione di calcolo")});
    ASSERT_EQ(file.richieste.size(), 1u);
    EXPECT_EQ(file.richieste.front().nomeFile, QStringLiteral("Casa.pdf"));
    EXPECT_TRUE(pagineStampate.empty());

    // With a printer the option is there, chosen, and says nothing more.
    Comandi().StampanteInstallata = [] { return true; };
    // Both answers are changed before a second dialog is made; the first one is not expected to
    // notice.
    descrizione = QStringLiteral("Laser su Ufficio");
    frmStampa con(Report(), Stato(), contesto(), Stampante(), Comandi());
    EXPECT_TRUE(con[opzione(0)].abilitato);
    EXPECT_TRUE(con[opzione(0)].suggerimento.isEmpty());
    EXPECT_EQ(con.OpzioneScelta(QStringLiteral("Option1")), 0);
}

TEST_F(DialogoStampa, ClimateListThenGeneratorSheetFromANewPage)
{
    Stato().ArchivioDatiClimaticiAperto = Stato().ArchivioGeneratoriAperto = true;
    frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
    // A list name left over from earlier work, to show further down that printing leaves it empty.
    StatoReport().NomeElencoCorrente = QStringLiteral("Elenco materiali");
    // Ticked in reverse, 11 before 10, yet the climate list must come out first, on page 0, and
    // the generator sheet on page 1.
    d.Clic(casella(11));
    d.Clic(casella(10));
    d.Clic(QStringLiteral("cmdOK"));
    EXPECT_EQ(d.Esito(), EsitoDialogo::Ok);
    const std::vector<std::pair<QString, int>> attese = {{QStringLiteral("Elenco dati climatici"), 0},
                                                         {QStringLiteral("Scheda generatore di calore"), 1}};
    EXPECT_EQ(paginaDi(), attese);
    // One print job of the finished document.
    EXPECT_EQ(pagineStampate, std::vector<int>{2});
    EXPECT_FALSE(VSPrinter1().InCorso());
    EXPECT_TRUE(StatoReport().NomeElencoCorrente.isEmpty());
    EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
}

TEST_F(DialogoStampa, CheckedDocumentsComeInTableOrder)
{
    Stato().ProgettoAperto = Stato().ArchivioMaterialiAperto = Stato().ArchivioPontiAperto = true;
    // The same three boxes ticked in three different orders; each must give 0, 3, 8.
    const std::vector<std::vector<int>> ordini = {{8, 3, 0}, {0, 3, 8}, {3, 8, 0}};
    for (const std::vector<int>& ordine : ordini) {
        // The logs belong to the fixture, so without clearing them the second round would also see
        // the first round's documents.
        costruiti.clear();
        pagineStampate.clear();
        frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
        for (int i : ordine)
            d.Clic(casella(i));
        const QStringList attesi = {QStringLiteral("Relazione di calcolo"), QStringLiteral("Scheda materiale"),
                                    QStringLiteral("Elenco ponti termici")};
        QStringList scelti;
        // The choice is read before OK, so a wrong order can be traced either to the selection or
        // to the building.
        for (const DocumentoCatalogo documento : d.DocumentiScelti())
            scelti << NomeCatalogo(documento);
        EXPECT_EQ(scelti, attesi);
        d.Clic(QStringLiteral("cmdOK"));
        EXPECT_EQ(costruiti, attesi);
        // One page per document, numbered from 0, makes a single job of three pages.
        const std::vector<std::pair<QString, int>> pagine = {{attesi[0], 0}, {attesi[1], 1}, {attesi[2], 2}};
        EXPECT_EQ(paginaDi(), pagine);
        EXPECT_EQ(pagineStampate, std::vector<int>{3});
    }
}

TEST_F(DialogoStampa, TheFileOutputsProposeTheProjectsName)
{
    struct Caso {
        int opzione;
        QString progetto, proposto, titolo, filtro;
    };
    // The proposed name is the project's up to its first dot, so Casa.nuova.fvn gives Casa.rtf and
    // not Casa.nuova.rtf. An unnamed project gives a pattern, and the web page's *.htm* covers
    // both of its extensions.
    const Caso casi[] = {
        {1, QStringLiteral("Casa.nuova.fvn"), QStringLiteral("Casa.rtf"),
         QStringLiteral("Salva in formato RTF compatible Microsoft Word"), QStringLiteral("Rich Text Format (*.rtf)")},
        {1, QStringLiteral("(senza nome)"), QStringLiteral("*.rtf"),
         QStringLiteral("Salva in formato RTF compatible Microsoft Word"), QStringLiteral("Rich Text Format (*.rtf)")},
        {3, QStringLiteral("Casa.fvn"), QStringLiteral("Casa.htm"), QStringLiteral("Salva come pagina Web"),
         QStringLiteral("HTML (*.htm *.html)")},
        {3, QStringLiteral("(senza nome)"), QStringLiteral("*.htm*"), QStringLiteral("Salva come pagina Web"),
         QStringLiteral("HTML (*.htm *.html)")},
    };
    Stato().ProgettoAperto = true;
    for (const Caso& c : casi) {
        file.richieste.clear();
        costruiti.clear();
        frmStampa d(Report(), Stato(), contesto(c.progetto), Stampante(), Comandi());
        d.Clic(casella(0));
        d.Clic(opzione(c.opzione));
        file.Annulla();
        d.Clic(QStringLiteral("cmdOK"));
        ASSERT_EQ(file.richieste.size(), 1u);
        const RichiestaDialogoFile& r = file.richieste.front();
        EXPECT_TRUE(r.salva);
        EXPECT_EQ(r.nomeFile, c.proposto);
        EXPECT_EQ(r.titolo, c.titolo);
        EXPECT_EQ(r.filtri.value(0), c.filtro);
        // A cancelled choice keeps the dialog open with its choices and builds nothing.
        EXPECT_FALSE(d.Chiuso());
        EXPECT_EQ(d.OpzioneScelta(QStringLiteral("Option1")), c.opzione);
        // The value 1 is a ticked box.
        EXPECT_EQ(d[casella(0)].indice, 1);
        // For RTF and web pages the file is asked for before the documents are built, so
        // cancelling costs nothing. The PDF works the other way round, as
        // APdfIsAskedForAfterTheBuild shows.
        EXPECT_TRUE(costruiti.isEmpty());
        EXPECT_TRUE(pagineStampate.empty());
    }
}

TEST_F(DialogoStampa, TheChosenFolderIsRememberedAndTheFileWritten)
{
    QTemporaryDir cartella;
    const QString relazioni = cartella.filePath(QStringLiteral("Relazioni"));
    ASSERT_TRUE(QDir().mkpath(relazioni));
    struct Caso {
        int opzione;
        QString nome, chiave, inizio;
        // Points to the setting that keeps this output's folder, since RTF and web pages each
        // remember their own.
        QString ImpostazioniUtente::*globale;
    };
    const Caso casi[] = {
        {1, QStringLiteral("Relazione.rtf"), QStringLiteral("SaveDOCDir"), QStringLiteral("{\\rtf"),
         &ImpostazioniUtente::SaveDOCDir},
        {3, QStringLiteral("Relazione.htm"), QStringLiteral("SaveHTMDir"), QStringLiteral("<"),
         &ImpostazioniUtente::SaveHTMDir},
    };
    Stato().ProgettoAperto = true;
    for (const Caso& c : casi) {
        const QString percorso = QDir(relazioni).filePath(c.nome);
        {
            // The inner block ends this dialog and its message capture before the second dialog is
            // opened below.
            frmStampa d(Report(), Stato(), contesto(QStringLiteral("Casa.fvn")), Stampante(), Comandi());
            d.Clic(casella(0));
            d.Clic(opzione(c.opzione));
            file.Scegli(percorso);
            CatturaMessaggi messaggi;
            d.Clic(QStringLiteral("cmdOK"));
            EXPECT_TRUE(d.Chiuso());
            EXPECT_TRUE(messaggi.messaggi.empty());
        }
        EXPECT_TRUE(pagineStampate.empty());
        // The folder must be both in the settings in memory and in the stored ones. Comparing QDir
        // objects rather than strings keeps differences in how the path is written from mattering.
        EXPECT_EQ(QDir(Impostazioni().*c.globale), QDir(relazioni));
        EXPECT_EQ(QDir(ApriImpostazioni()->value(QStringLiteral("Settings/") + c.chiave).toString()),
                  QDir(relazioni));
        QFile scritto(percorso);
        ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
        // Only the opening characters are checked, enough to tell RTF from markup; trimming allows
        // for blank space before them.
        EXPECT_TRUE(scritto.readAll().trimmed().startsWith(c.inizio.toLatin1())) << c.nome.toStdString();
        // The next save dialog of the same kind starts there.
        file.richieste.clear();
        // This dialog has an unnamed project, so the starting folder can only come from the
        // remembered setting, not from the project's name.
        frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
        d.Clic(casella(0));
        d.Clic(opzione(c.opzione));
        file.Annulla();
        d.Clic(QStringLiteral("cmdOK"));
        ASSERT_EQ(file.richieste.size(), 1u);
        EXPECT_EQ(QDir(file.richieste.front().cartellaIniziale), QDir(relazioni));
    }
}

TEST_F(DialogoStampa, AFailedWritingIsToldAtTheEndAndLeavesTheOldFile)
{
    QTemporaryDir cartella;
    // A folder where the file should be: nothing can be written in its place.
    const QString percorso = cartella.filePath(QStringLiteral("Relazione.rtf"));
    // mkpath creates a directory called Relazione.rtf, which makes the write fail without relying
    // on file permissions.
    ASSERT_TRUE(QDir().mkpath(percorso));
    Stato().ProgettoAperto = true;
    frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
    d.Clic(casella(0));
    d.Clic(opzione(1));
    file.Scegli(percorso);
    CatturaMessaggi messaggi;
    d.Clic(QStringLiteral("cmdOK"));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi.front().testo, QStringLiteral("Errore nella scrittura del file RTF."));
    EXPECT_EQ(messaggi.messaggi.front().icona, IconaMessaggio::Critica);
    // Writing comes after building, so the failure finds the report already built. The dialog
    // closes all the same, and the single message is how the user learns of it.
    EXPECT_EQ(costruiti, QStringList{QStringLiteral("Relazione di calcolo")});
    EXPECT_TRUE(d.Chiuso());
    EXPECT_TRUE(QFileInfo(percorso).isDir());
}

TEST_F(DialogoStampa, APdfIsAskedForAfterTheBuild)
{
    Stato().ArchivioMaterialiAperto = true;
    frmStampa d(Report(), Stato(), contesto(QStringLiteral("Casa.fvn")), Stampante(), Comandi());
    // Box 4 is the materials list, available because its archive is open.
    d.Clic(casella(4));
    d.Clic(opzione(2));
    file.Annulla();
    d.Clic(QStringLiteral("cmdOK"));
    // The list is built although the choice is cancelled, so the name is asked for only once the
    // document exists.
    EXPECT_EQ(costruiti, QStringList{QStringLiteral("Elenco materiali")});
    ASSERT_EQ(file.richieste.size(), 1u);
    EXPECT_EQ(file.richieste.front().nomeFile, QStringLiteral("Casa.pdf"));
    // A cancelled PDF choice closes the dialog all the same.
    EXPECT_TRUE(d.Chiuso());
    EXPECT_TRUE(pagineStampate.empty());
}

// The PDF and the web page written through the dialog are titled by the
// documents they hold, in their order.
TEST_F(DialogoStampa, TheFilesWrittenAreTitledByTheirDocuments)
{
    QTemporaryDir cartella;
    struct Caso {
        int opzione;
        const char* nome;
        std::vector<int> caselle;
        const char* titolo;
    };
    // The boxes are ticked as 8, 3, 0, but the title follows the table order 0, 3, 8, with the
    // names joined by a comma and a space.
    const Caso casi[] = {
        {2, "uno.pdf", {0}, "Relazione di calcolo"},
        {2, "tre.pdf", {8, 3, 0}, "Relazione di calcolo, Scheda materiale, Elenco ponti termici"},
        {3, "tre.htm", {8, 3, 0}, "Relazione di calcolo, Scheda materiale, Elenco ponti termici"},
    };
    // Boxes 0, 3 and 8 each depend on a different window, so all three must be open.
    Stato().ProgettoAperto = Stato().ArchivioMaterialiAperto = Stato().ArchivioPontiAperto = true;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = cartella.filePath(QString::fromLatin1(c.nome));
        const QString titolo = QString::fromUtf8(c.titolo);
        frmStampa d(Report(), Stato(), contesto(QStringLiteral("Casa.fvn")), Stampante(), Comandi());
        for (int i : c.caselle)
            d.Clic(casella(i));
        d.Clic(opzione(c.opzione));
        file.Scegli(percorso);
        CatturaMessaggi messaggi;
        d.Clic(QStringLiteral("cmdOK"));
        EXPECT_TRUE(messaggi.messaggi.empty());
        EXPECT_EQ(VSPrinter1().NomeDocumento, titolo);
        QFile scritto(percorso);
        ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
        if (c.opzione == 3) {
            // The closing tag is left out of the search, so this proves how the title begins, not
            // that nothing follows it.
            EXPECT_TRUE(QString::fromUtf8(scritto.readAll()).contains(QStringLiteral("<title>") + titolo))
                << c.nome;
        } else if (Disponibile(QStringLiteral("pdfinfo"))) {
            // The PDF's title is read back with an external tool; where pdfinfo is not installed
            // this check is skipped and only NomeDocumento vouches for the title.
            const QString info = Esegui(QStringLiteral("pdfinfo"), {percorso});
            // The multiline option lets ^ and $ match at each line of the tool's output, so the
            // title must fill the rest of its line. Escaping makes it match literally.
            EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Title:[ \\t]*") +
                                                             QRegularExpression::escape(titolo) + QStringLiteral("$"),
                                                         QRegularExpression::MultilineOption)))
                << info.toStdString();
        }
    }
}

TEST_F(DialogoStampa, ACancelledPageSetUpWritesNoKey)
{
    // Opens the settings anew at each call, so it reports what is stored at that moment.
    const auto chiaviScritte = [] {
        QStringList presenti;
        const auto s = ApriImpostazioni();
        for (const char* k : {"MarginLeft", "MarginRight", "MarginTop", "MarginBottom", "PaperSize", "PaperOr"})
            if (s->contains(QStringLiteral("Settings/") + QLatin1String(k)))
                presenti << QLatin1String(k);
        return presenti;
    };
    // Compared with the state before rather than with an empty list, because some keys may already
    // be there.
    const QStringList prima = chiaviScritte();
    frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
    // Changed after the dialog was opened: if a cancelled set-up read the printer's name again,
    // option 0 would show this text.
    descrizione = QStringLiteral("Altra su Piano 2");
    d.Clic(QStringLiteral("Command1"));
    EXPECT_EQ(chiaviScritte(), prima);
    EXPECT_EQ(d[opzione(0)].testo, QStringLiteral("Laser su Ufficio"));
}

TEST_F(DialogoStampa, AnAcceptedPageSetUpWritesTheSixKeysInOrder)
{
    // The four margins all differ, so two keys exchanged by mistake would show in the comparison
    // below.
    ImpostazionePagina p;
    p.MarginLeft = 1134;
    p.MarginRight = 567;
    p.MarginTop = 720;
    p.MarginBottom = 1440;
    // Code 8 is A3, as the table in the CodiciCarta test has it.
    p.CodiceCarta = 8;
    p.Carta = DimensioniCarta(8);
    p.Orientamento = 1;
    const std::vector<std::pair<QString, QString>> attese = {
        {QStringLiteral("MarginLeft"), QStringLiteral("1134")},  {QStringLiteral("MarginRight"), QStringLiteral("567")},
        {QStringLiteral("MarginTop"), QStringLiteral("720")},    {QStringLiteral("MarginBottom"), QStringLiteral("1440")},
        {QStringLiteral("PaperSize"), QStringLiteral("8")},      {QStringLiteral("PaperOr"), QStringLiteral("1")},
    };
    // Comparing the whole vector checks the order of the keys as well as their texts.
    EXPECT_EQ(ChiaviImpostazionePagina(p, Impostazioni()), attese);

    impostazioneScelta = p;
    frmStampa d(Report(), Stato(), contesto(), Stampante(), Comandi());
    // Here the set-up is accepted, so the option's label must take up the new name, unlike after a
    // cancelled one.
    descrizione = QStringLiteral("Altra su Piano 2");
    d.Clic(QStringLiteral("Command1"));
    EXPECT_EQ(d[opzione(0)].testo, QStringLiteral("Altra su Piano 2"));
    const auto s = ApriImpostazioni();
    for (const auto& [chiave, testo] : attese)
        EXPECT_EQ(s->value(QStringLiteral("Settings/") + chiave).toString(), testo) << chiave.toStdString();
    // The next document is laid out with it.
    IniziaDocumento(Report(), QString(), Impostazioni(), Comandi());
    TerminaDocumento(Report());
    EXPECT_EQ(VSPrinter1().MarginLeft, 1134);
    // Orientation 1 turns the sheet, so the page is as wide as the paper is high: for A3, 420 mm
    // or about 23811 twips.
    EXPECT_EQ(VSPrinter1().PageWidth(), DimensioniCarta(8).height());
}

TEST_F(DialogoStampa, APaperWithoutACodeHoldsForTheRunAndTheUserIsTold)
{
    // Starts from the page set-up in force, so that only the paper changes.
    ImpostazionePagina p = ImpostazionePaginaReport(VSPrinter1());
    p.CodiceCarta = CodiceCarta(QPageSize::B5);
    EXPECT_EQ(p.CodiceCarta, 0);
    // B5 is 176 by 250 mm; at 1440 twips to 25.4 mm that makes 9978 by 14173.
    p.Carta = QSize(9978, 14173);
    impostazioneScelta = p;
    CatturaMessaggi messaggi;
    ASSERT_TRUE(ImpostaPaginaReport(VSPrinter1(), Impostazioni(), Stampante()));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi.front().icona, IconaMessaggio::Informazione);
    // The code kept is the one the settings had.
    EXPECT_EQ(ApriImpostazioni()->value(QStringLiteral("Settings/PaperSize")).toString(), QStringLiteral("9"));
    IniziaDocumento(Report(), QString(), Impostazioni(), Comandi());
    TerminaDocumento(Report());
    // Starting a document applies the stored settings, which still say 9, yet the width stays that
    // of B5: the paper without a code wins over the stored one.
    EXPECT_EQ(VSPrinter1().PageWidth(), 9978);
    // A paper with a code ends it.
    p.CodiceCarta = 9;
    // p.Carta still holds the B5 size, so the A4 width expected below shows that a valid code
    // decides the paper and the size beside it is not used.
    impostazioneScelta = p;
    ASSERT_TRUE(ImpostaPaginaReport(VSPrinter1(), Impostazioni(), Stampante()));
    EXPECT_EQ(VSPrinter1().PageWidth(), DimensioniCarta(9).width());
    // The count is still the one from before: a paper with a code brings no message.
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
}

TEST(CodiciCarta, ThePlatformsPublicCodes)
{
    // Executive stands for the papers without a code, for which CodiceCarta gives 0.
    const std::pair<QPageSize::PageSizeId, int> casi[] = {
        {QPageSize::A4, 9}, {QPageSize::Letter, 1}, {QPageSize::Legal, 5},
        {QPageSize::A3, 8}, {QPageSize::A5, 11},    {QPageSize::Executive, 0},
    };
    for (const auto& [carta, codice] : casi) {
        EXPECT_EQ(CodiceCarta(carta), codice);
        // The way back from code to paper is tried only for real codes, since 0 names no paper.
        if (codice > 0) {
            EXPECT_EQ(CartaDelCodice(codice), carta);
            // The document's paper of that code is that paper (within a twip).
            const QSizeF mm = QPageSize(carta).size(QPageSize::Millimeter);
            // Converts millimetres to twips: A4's 210 mm become 210 * 1440 / 25.4 = 11905.5. The
            // sizes are whole numbers, hence the tolerance.
            EXPECT_NEAR(DimensioniCarta(codice).width(), mm.width() * 1440 / 25.4, 1.5) << codice;
            EXPECT_NEAR(DimensioniCarta(codice).height(), mm.height() * 1440 / 25.4, 1.5) << codice;
        }
    }
}


TEST_F(DialogoStampa, ThePageSetUpCommandRebuildsAShownPreview)
{
    AnteprimaFinta anteprima;
    // The blanks around the name are deliberate: the rebuild must ask for the trimmed name.
    anteprima.selezionato = QStringLiteral(" Elenco materiali ");
    ImpostaAnteprima(&anteprima);
    impostazioneScelta = ImpostazionePaginaReport(VSPrinter1());
    struct Caso {
        bool mostrata, accettata;
        QStringList rigenerati;
    };
    // The preview is rebuilt only when it is shown and the set-up is accepted. Each of the first
    // two rows lacks one of these conditions.
    const Caso casi[] = {
        {false, true, {}},
        {true, false, {}},
        {true, true, {QStringLiteral("Elenco materiali")}},
    };
    for (const Caso& c : casi) {
        anteprima.rigenerati.clear();
        // The tick on the preview's menu entry is what tells the command that the preview is
        // shown.
        Comandi().Voce(QStringLiteral("mnuFilePreview")).ImpostaSpuntata(c.mostrata);
        if (c.accettata)
            impostazioneScelta = ImpostazionePaginaReport(VSPrinter1());
        else
            impostazioneScelta.reset();
        menu_imposta_Click(VSPrinter1(), Impostazioni(), Stampante(), Anteprima(), Comandi());
        EXPECT_EQ(anteprima.rigenerati, c.rigenerati);
    }
    // The preview is a local object, so the shared pointer to it must be cleared before the test
    // returns.
    ImpostaAnteprima(nullptr);
}

TEST_F(DialogoStampa, TheDocumentsAreBuiltAndPrintedInTheDocumentGiven)
{
    Stato().ProgettoAperto = true;
    // A report separate from the shared one. The dialog must build, count and print here and leave
    // VSPrinter1 as it was.
    ReportConStato proprio;
    // Taken before the dialog runs, because earlier work may have left pages in the shared
    // document; what matters is that the numbers do not change.
    const int pagine = VSPrinter1().NumeroPagine();
    const size_t flusso = VSPrinter1().Flusso().size();
    frmStampa d(proprio, Stato(), contesto(), Stampante(), Comandi());
    d.Clic(casella(0));
    d.Clic(casella(1));
    d.Clic(QStringLiteral("cmdOK"));
    EXPECT_EQ(costruiti, (QStringList{QStringLiteral("Relazione di calcolo"), QStringLiteral("Grafici")}));
    // Two documents of one page each, the second on a new page, sent as a single job of two.
    EXPECT_EQ(proprio.documento.NumeroPagine(), 2);
    EXPECT_FALSE(proprio.documento.InCorso());
    EXPECT_EQ(pagineStampate, std::vector<int>{2});
    EXPECT_EQ(VSPrinter1().NumeroPagine(), pagine);
    EXPECT_EQ(VSPrinter1().Flusso().size(), flusso);
}

} // namespace CALDAVIA_ID_SORGENTE
