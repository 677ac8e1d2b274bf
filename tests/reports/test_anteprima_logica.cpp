// The preview's logic on a recording view: the documents offered for the
// window in front, what opening and leaving do to the toolbar, the menus and
// the status panels, the list's choice, Esc, and a builder that fails.
#include "ambiente_report.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/FinestraFiglia.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "core/TipiArchivio.h"
#include "platform/MessageBox.h"
#include "reports/AnteprimaReport.h"
#include "reports/Catalogo.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Runs the preview's logic without a real window and reads its effects back from plain fields and
// from the program's own toolbar, menus and status bar. AnteprimaReport gives its orders to
// VistaProva, which records them, and asks CorniceProva for the window in front. The fixture joins
// these to the program's report document and registers a builder that counts its runs. Tests then
// open the preview, choose, zoom, print or leave, and compare. Much of that state is global, so
// TearDown has to take out what a test installed.
struct VistaProva : VistaAnteprima {
    bool visibile = false, controlli = false, toolbar = true;
    QStringList voci;
    // -1 stands for no choice; TestoElenco then returns an empty string, because
    // QStringList::value gives a default for an index out of range.
    int selezionata = -1;
    // Pages count from 1, as panel 2 shows them: "1/2" is the first of two.
    int16_t pagina = 1;
    QStringList zoom;
    int stampe = 0, cambi = 0;
    void MostraSuperficie(bool v) override { visibile = v; }
    bool SuperficieVisibile() const override { return visibile; }
    void DocumentoCambiato() override { ++cambi; }
    int16_t Pagina() const override { return pagina; }
    void ImpostaPagina(int16_t p) override { pagina = p; }
    // Counts the pages of the program's document, even when the preview on this view builds into
    // another one.
    int16_t NumeroPagine() const override { return int16_t(VSPrinter1().NumeroPagine()); }
    void Zoom(const QString& chiave) override { zoom << chiave; }
    void Stampa() override { ++stampe; }
    void MostraControlliBarra(bool v) override { controlli = v; }
    void MostraToolbar(bool v) override { toolbar = v; }
    void ImpostaElenco(const QStringList& v, int s) override
    {
        voci = v;
        selezionata = s;
    }
    QString TestoElenco() const override { return voci.value(selezionata); }
    void PrendiFuoco() override {}
    // No events are processed here, so a choice made during a build has to be simulated by calling
    // Combo1_Click from inside the builder.
    void ElaboraEventi() override {}
};

struct FinestraConTag : FinestraFiglia {
    QString tag;
    QString Tag() const override { return tag; }
};

// An empty tag means that no window is in front. Tests that leave it empty still get the
// calculation report built.
struct CorniceProva : CorniceDocumenti {
    FinestraConTag attiva;
    FinestraFiglia* FinestraAttiva() override { return attiva.tag.isEmpty() ? nullptr : &attiva; }
};

// GoogleTest makes a new fixture object for each test, so the counters and the recorded orders
// start afresh. The preview is built on vista and cornice, so both must stay declared before it:
// members are constructed in order of declaration and destroyed in reverse. It also exists before
// SetUp runs.
class ProvaAnteprima : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        ImpostaCornice(&cornice);
        // The preview shows the toolbar only if this entry is ticked, so the tests start from the
        // ticked state and one of them unticks it.
        Comandi().Voce(QStringLiteral("mnuViewToolbar")).ImpostaSpuntata(true);
        // Two paragraphs with a page break between them make a document of two pages, which is
        // where the "1/2" and "2/2" in the tests come from. The lambda holds this, so it must not
        // stay registered beyond the test.
        RegistraStampa(DocumentoCatalogo::RelazioneCalcolo, [this](DocumentoStampa stampa) {
            ++relazioni;
            stampa.documento.Paragrafo(QStringLiteral("relazione"));
            stampa.documento.NuovaPagina();
            stampa.documento.Paragrafo(QStringLiteral("seconda"));
        });
    }
    void TearDown() override
    {
        // The registered builder, the installed preview and the frame all refer to members of this
        // fixture. They are taken out here because the members are destroyed right after TearDown,
        // while the registrations would live on.
        RegistraStampa(DocumentoCatalogo::RelazioneCalcolo, nullptr);
        ImpostaAnteprima(nullptr);
        ImpostaCornice(nullptr);
        Comandi().StampanteInstallata = nullptr;
    }
    CorniceProva cornice;
    VistaProva vista;
    // The program's report document, state and settings: the menus of recent
    // files the preview hides and shows again read them.
    AnteprimaReport anteprima{vista, Report(), DocumentoCorrente(), Stato(), Impostazioni(),
                              FinestraAnteprima{sbStatusBar(), Comandi(), Finestre(), cornice, ServiziCalcolo()}};
    int relazioni = 0;
};

TEST(DocumentiAnteprima, OfferedByTheWindowInFront)
{
    AmbienteNuovo();
    // One row is a situation: the tag of the window in front, whether an archive record is
    // selected and whether the charts are open. It is followed by the entries expected and the
    // index of the one shown first.
    struct Caso {
        QString tag;
        bool record;
        bool grafici;
        QStringList voci;
        int mostrata;
    };
    const QString rel = QStringLiteral("Relazione di calcolo"), gr = QStringLiteral("Grafici");
    // An archive window offers its list, preceded by the record's sheet when one is selected.
    // Other tags get the calculation report, plus the charts if they are open; the charts come
    // first only from their own window. The lower-case "materiali" in the last row shows that tags
    // are matched by case: despite a selected record it falls back to the report.
    const Caso casi[] = {
        {Tag::Materiali, false, false, {QStringLiteral("Elenco materiali")}, 0},
        {Tag::Materiali, true, false, {QStringLiteral("Scheda materiale"), QStringLiteral("Elenco materiali")}, 0},
        {Tag::DatiClimatici, false, false, {QStringLiteral("Elenco dati climatici")}, 0},
        {Tag::PontiTermici, true, false,
         {QStringLiteral("Scheda ponte termico"), QStringLiteral("Elenco ponti termici")}, 0},
        {Tag::Edilizie, false, false, {QStringLiteral("Elenco strutture edilizie")}, 0},
        {Tag::Generatori, true, false,
         {QStringLiteral("Scheda generatore di calore"), QStringLiteral("Elenco generatori di calore")}, 0},
        {Tag::Grafici, false, true, {rel, gr}, 1},
        {Tag::Progetto, false, false, {rel}, 0},
        {Tag::Progetto, false, true, {rel, gr}, 0},
        {Tag::Dispersioni, false, false, {rel}, 0},
        {QStringLiteral("materiali"), true, false, {rel}, 0},
    };
    for (const Caso& c : casi) {
        // Zero means no record selected. All five selections get the same number, so only the tag
        // can decide which archive's sheet is offered.
        const int32_t id = c.record ? 3 : 0;
        StatoApplicazione stato;
        stato.SelezioneMateriale.ID_materiale = id;
        stato.SelezioneDatiClimatici.ID = id;
        stato.SelezionePonteTermico.ID_ponte_termico = id;
        stato.SelezioneStruttura.ID_struttura_edilizia = id;
        stato.SelezioneGeneratore.ID_generatore = id;
        stato.GraficiAperto = c.grafici;
        const DocumentiAnteprima d = DocumentiPerFinestra(c.tag, stato);
        EXPECT_EQ(d.voci, c.voci) << c.tag.toStdString();
        EXPECT_EQ(d.mostrata, c.mostrata) << c.tag.toStdString();
    }
}

TEST_F(ProvaAnteprima, OpeningAndLeavingSwapTheToolbarTheMenusAndThePanels)
{
    cornice.attiva.tag = Tag::Progetto;
    // Recent files are numbered from 1. Slots 1 and 2 are filled and slot 3 is left alone, so that
    // leaving the preview can be seen to bring back only the filled ones.
    Impostazioni().FileRecenti[1] = QStringLiteral("/p/uno.fvn");
    Impostazioni().FileRecenti[2] = QStringLiteral("/p/due.fvn");
    anteprima.mnuFilePreview_Click();
    EXPECT_TRUE(anteprima.Attiva());
    EXPECT_TRUE(Stato().AnteprimaVisibile);
    EXPECT_FALSE(Stato().AnteprimaInCostruzione);
    EXPECT_TRUE(vista.visibile && vista.controlli && vista.toolbar);
    EXPECT_EQ(vista.voci, QStringList{QStringLiteral("Relazione di calcolo")});
    EXPECT_EQ(relazioni, 1);
    // Opening passes the entry's text as the document name, unlike a later choice from the list,
    // which builds with an empty name.
    EXPECT_EQ(VSPrinter1().NomeDocumento, QStringLiteral("Relazione di calcolo"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Anteprima di stampa"));
    EXPECT_EQ(sbStatusBar().Testo(2), QStringLiteral("1/2"));
    for (const QString& k : PulsantiNascostiInAnteprima())
        EXPECT_FALSE(Comandi().Pulsante(k).Visibile()) << k.toStdString();
    // Among them the button of every archive kind.
    for (const TipoArchivio& t : TipiArchivio())
        EXPECT_TRUE(PulsantiNascostiInAnteprima().contains(QLatin1String(t.pulsante))) << t.pulsante;
    for (const QString& k : PulsantiDellAnteprima())
        EXPECT_TRUE(Comandi().Pulsante(k).Visibile()) << k.toStdString();
    for (const QString& m : MenuNascostiInAnteprima())
        EXPECT_FALSE(Comandi().Voce(m).Visibile()) << m.toStdString();
    for (const char* m : {"mnuFilePreview", "mnuFilePrint", "menu_imposta", "mnuFileExit"})
        EXPECT_TRUE(Comandi().Voce(QString::fromLatin1(m)).Visibile()) << m;

    // Printing prints the previewed document; a zoom rewrites panel 2.
    Comandi().StampanteInstallata = [] { return true; };
    // True means that the preview has dealt with the command. When it is off the same call returns
    // false, and the caller has to print its own way.
    EXPECT_TRUE(anteprima.mnuFilePrint_Click());
    EXPECT_EQ(vista.stampe, 1);
    // The page is changed in the view behind the logic's back and the panel is emptied, so "2/2"
    // can only have been written by Zoom asking the view again.
    vista.pagina = 2;
    sbStatusBar().ImpostaTesto(2, QString());
    anteprima.Zoom(QStringLiteral("Zoom75"));
    EXPECT_EQ(vista.zoom, QStringList{QStringLiteral("Zoom75")});
    EXPECT_EQ(sbStatusBar().Testo(2), QStringLiteral("2/2"));

    anteprima.Tasto(13); // not Esc
    EXPECT_TRUE(anteprima.Attiva());
    anteprima.Tasto(27);
    EXPECT_FALSE(anteprima.Attiva());
    EXPECT_FALSE(Stato().AnteprimaVisibile);
    EXPECT_FALSE(vista.visibile || vista.controlli);
    EXPECT_EQ(sbStatusBar().Testo(1), QString());
    EXPECT_EQ(sbStatusBar().Testo(2), QString());
    for (const QString& k : PulsantiDellAnteprima())
        EXPECT_FALSE(Comandi().Pulsante(k).Visibile()) << k.toStdString();
    for (const char* k : {"New", "Print", "Preview", "Generatori", "World"})
        EXPECT_TRUE(Comandi().Pulsante(QString::fromLatin1(k)).Visibile()) << k;
    // These two buttons do not come back on leaving, unlike the others just checked.
    EXPECT_FALSE(Comandi().Pulsante(QStringLiteral("doc")).Visibile());
    EXPECT_FALSE(Comandi().Pulsante(QStringLiteral("cert")).Visibile());
    // Only the recent files there are come back, with their separator.
    EXPECT_TRUE(Comandi().Voce(NomeVoceMRU(1)).Visibile());
    EXPECT_TRUE(Comandi().Voce(NomeVoceMRU(2)).Visibile());
    EXPECT_FALSE(Comandi().Voce(NomeVoceMRU(3)).Visibile());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuFileBar5")).Visibile());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuWindow")).Visibile());
    // Off: printing is the print dialog's.
    EXPECT_FALSE(anteprima.mnuFilePrint_Click());
    EXPECT_EQ(vista.stampe, 1);
}

TEST_F(ProvaAnteprima, WithoutAPrinterPrintingSaysSoAndThePreviewStays)
{
    Comandi().StampanteInstallata = [] { return false; };
    anteprima.mnuFilePreview_Click();
    CatturaMessaggi cattura;
    // Still true without a printer: the command counts as dealt with by the message, so the caller
    // must not go on to print by itself.
    EXPECT_TRUE(anteprima.mnuFilePrint_Click());
    // Called directly, it makes the same check on the printer, which accounts for the second of
    // the two messages.
    anteprima.StampaDocumento();
    EXPECT_EQ(vista.stampe, 0);
    ASSERT_EQ(cattura.messaggi.size(), 2u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Esclamazione);
    EXPECT_TRUE(cattura.messaggi[0].testo.startsWith(QLatin1String("Attenzione! Nessuna stampante installata")));
    EXPECT_TRUE(anteprima.Attiva());
}

TEST_F(ProvaAnteprima, WithoutToolbarThePreviewOpensWithoutIt)
{
    // Unticked before opening, since that is when the setting is applied to the view.
    Comandi().Voce(QStringLiteral("mnuViewToolbar")).ImpostaSpuntata(false);
    anteprima.mnuFilePreview_Click();
    EXPECT_FALSE(vista.toolbar);
    // Installed as the program's preview port (as the main window installs
    // its own): its toggle leaves.
    ImpostaAnteprima(&anteprima);
    ASSERT_EQ(Anteprima(), &anteprima);
    Anteprima()->Commuta();
    // Leaving must not switch on a toolbar that the user had turned off.
    EXPECT_FALSE(vista.toolbar);
    EXPECT_FALSE(anteprima.Attiva());
}

TEST_F(ProvaAnteprima, AChoiceRebuildsWithAnEmptyNameAndRebuildsRunTheBuilderAgain)
{
    anteprima.mnuFilePreview_Click();
    anteprima.Combo1_Click(QStringLiteral("Relazione di calcolo"));
    // Choosing the entry already shown still builds again: one run from opening and one from the
    // choice.
    EXPECT_EQ(relazioni, 2);
    EXPECT_EQ(VSPrinter1().NomeDocumento, QString());
    anteprima.RigeneraReport(anteprima.ReportSelezionato().trimmed());
    EXPECT_EQ(relazioni, 3);
    // Still two pages after three runs, so each build starts the document over instead of adding
    // to it.
    EXPECT_EQ(sbStatusBar().Testo(2), QStringLiteral("1/2"));
}

TEST_F(ProvaAnteprima, AFailingBuilderIsToldOnceAndThePreviewGoesOn)
{
    // Fails halfway on purpose: a list name is set in the report state and a paragraph is written
    // before the throw, so the checks below can tell whether both the state and the document were
    // put in order.
    RegistraStampa(DocumentoCatalogo::RelazioneCalcolo, [](DocumentoStampa stampa) {
        stampa.stato.NomeElencoCorrente = QStringLiteral("Elenco materiali");
        stampa.documento.Paragrafo(QStringLiteral("prima del guasto"));
        throw std::runtime_error("guasto");
    });
    // Stands before the opening, because the message appears while the preview is being opened.
    CatturaMessaggi cattura;
    anteprima.mnuFilePreview_Click();
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Critica);
    EXPECT_TRUE(anteprima.Attiva());
    EXPECT_FALSE(anteprima.InCostruzione());
    EXPECT_FALSE(Stato().AnteprimaInCostruzione);
    EXPECT_TRUE(StatoReport().NomeElencoCorrente.isEmpty());
    // The document must be ended even though the builder threw; one left in progress would get in
    // the way of the next build.
    EXPECT_FALSE(VSPrinter1().InCorso());
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 1);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Anteprima di stampa"));
    // The preview still works: another choice, and leaving.
    anteprima.Combo1_Click(QStringLiteral("Relazione di calcolo"));
    // Each failed build is told once: the choice runs the failing builder again and brings the
    // total to two.
    EXPECT_EQ(cattura.messaggi.size(), 2u);
    // The same command that opens the preview closes it when it is already on.
    anteprima.mnuFilePreview_Click();
    EXPECT_FALSE(anteprima.Attiva());
}

TEST_F(ProvaAnteprima, AChoiceDuringTheFirstBuildIsIgnored)
{
    // The choice arrives while the builder is still running. Were it obeyed, the builder would
    // start itself again without end; the count of 1 shows that it was dropped.
    RegistraStampa(DocumentoCatalogo::RelazioneCalcolo, [this](DocumentoStampa) {
        ++relazioni;
        anteprima.Combo1_Click(QStringLiteral("Relazione di calcolo"));
    });
    anteprima.mnuFilePreview_Click();
    EXPECT_EQ(relazioni, 1);
}

TEST_F(ProvaAnteprima, ItBuildsIntoTheDocumentItIsGiven)
{
    // A document with a state of its own. It is declared outside the inner block, like the second
    // view, so both outlive the preview that works on them.
    ReportConStato proprio;
    VistaProva altra;
    // Taken before the second preview exists, to show afterwards that the program's document has
    // neither gained nor lost pages or blocks.
    const int pagine = VSPrinter1().NumeroPagine();
    const size_t flusso = VSPrinter1().Flusso().size();
    // The program's preview stays the one installed: a second one neither
    // takes its place nor, when it goes, leaves the program without one.
    ImpostaAnteprima(&anteprima);
    {
        AnteprimaReport seconda{altra, proprio, DocumentoCorrente(), Stato(), Impostazioni(),
                                FinestraAnteprima{sbStatusBar(), Comandi(), Finestre(), cornice, ServiziCalcolo()}};
        EXPECT_EQ(Anteprima(), &anteprima);
        seconda.mnuFilePreview_Click();
        // The builder is the one registered by the fixture. It writes to the document it is
        // handed, so the same code fills this one without knowing whose it is.
        EXPECT_EQ(relazioni, 1);
        EXPECT_EQ(proprio.documento.NumeroPagine(), 2);
        EXPECT_EQ(proprio.documento.NomeDocumento, QStringLiteral("Relazione di calcolo"));
        EXPECT_FALSE(proprio.documento.InCorso());
        seconda.Combo1_Click(QStringLiteral("Relazione di calcolo"));
        EXPECT_EQ(relazioni, 2);
        EXPECT_EQ(proprio.documento.NomeDocumento, QString());
        // Leaves the second preview before it is destroyed at the end of the block, since it
        // shares the toolbar, the menus and the application state with the first.
        seconda.mnuFilePreview_Click();
    }
    EXPECT_EQ(VSPrinter1().NumeroPagine(), pagine);
    EXPECT_EQ(VSPrinter1().Flusso().size(), flusso);
    EXPECT_EQ(Anteprima(), &anteprima);
}

} // namespace CALDAVIA_ID_SORGENTE
