// The chart printout: the monthly table, the pages it prints and skips, the
// picture boxes, the scheme of the charts after it, and the "Grafici"
// document of a project file through the headless tool.
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "support/esegui_dump.h"
#include "platform/Colori.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "reports/Catalogo.h"
#include "reports/StampaGrafici.h"
#include "support/contesto_progetto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Prints result charts into the shared VSPrinter1 and checks the tables, page order, picture boxes
// and colours that come out. The fixture tests fill the current project by hand or leave it empty,
// then run either one page method of PaginaGrafici or the whole of StampaGrafici inside
// Costruisci. The helpers after the fixture read the pages back, and what they return by pointer
// is valid only until the next build. The last two tests instead run the headless tool on a
// project file and read its PDF with poppler.
class ProvaStampaGrafici : public ::testing::Test {
protected:
    void SetUp() override { AmbienteNuovo(); }
    // A loader registered by a test refers to that test's local objects, so it is dropped before
    // the next test can call it.
    void TearDown() override { RegistraCaricatoreGrafici({}); }
    // Bound when the fixture is constructed, before SetUp runs. The tests therefore need
    // AmbienteNuovo to leave the current project at the same address.
    Progetto& p = ProgettoCorrente();
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
};

// The first page (from 0) that holds the text, -1 when none does.
int PaginaDi(const QString& testo)
{
    // The list's contains compares whole texts, so a title that is only part of a longer text does
    // not count as found.
    for (int i = 0; i < VSPrinter1().NumeroPagine(); ++i)
        if (TestiPagina(i).contains(testo))
            return i;
    return -1;
}

std::vector<const OperazioneReport*> Immagini(int pagina)
{
    // The pointers lead into the page's operations, in drawing order, and hold until the document
    // is built again.
    std::vector<const OperazioneReport*> immagini;
    for (const OperazioneReport& o : VSPrinter1().Pagine()[size_t(pagina)].operazioni)
        if (o.tipo == OperazioneReport::Tipo::Immagine)
            immagini.push_back(&o);
    return immagini;
}

QStringList Celle(const std::vector<CellaReport>& riga)
{
    QStringList celle;
    for (const CellaReport& c : riga)
        celle << c.testo;
    return celle;
}

// A4 portrait, every margin 1000 twips: printable 9906 x 14838.
void PaginaProva()
{
    // Code 9 is A4, 11906 x 16838 twips, from which the printable size above follows.
    DocumentoReport& d = VSPrinter1();
    d.CodiceCarta = 9;
    d.Orientamento = 0;
    d.MarginLeft = d.MarginRight = d.MarginTop = d.MarginBottom = 1000;
}

// The columns run from August to July, which keeps a heating season together across the end of the
// year: October comes first and February last.
TEST_F(ProvaStampaGrafici, MonthlyTableTakesTheHeatingMonthsFromAugustInTheUnitOfTheSettings)
{
    // Heating from October to February; the gains of November are 0 and
    // those of December negative.
    for (int m : {10, 11, 12, 1, 2})
        p.GGme[size_t(m)] = 30;
    p.NumeroMesiRiscaldamento = 5;
    // The energies are in MJ, and kWh divides them by 3.6. The totals are set by hand to agree
    // with the months, 36 + 0 - 72 = -36, since no calculation runs here.
    p.Qut_Mese[10] = 36;
    p.Qut_Mese[11] = 0;
    p.Qut_Mese[12] = -72;
    p.Qh_Mese[10] = 3600;
    p.Qh_Mese[1] = 18;
    p.Qut_Totale = -36;
    p.Qh_Totale = 3618;
    struct Caso {
        const char* unita;
        QStringList utili, fabbisogno, totale;
    };
    // Cells show the amount without its sign, but the sums keep it: the overall total is 3618 - 36
    // = 3582 MJ, or 995,0 kWh, not 3654. A month with nothing is blank in kWh and a single point
    // in MJ.
    const Caso casi[] = {
        {"kWh",
         {"Apporti termici utili", "10,0", "", "20,0", "", "", "10,0"},
         {"Fabbisogno termico", "1.000,0", "", "", "5,0", "", "1.005,0"},
         {"Totale", "1.010,0", "", "20,0", "5,0", "", "995,0"}},
        {"MJ",
         {"Apporti termici utili", "36", ".", "72", ".", ".", "36"},
         {"Fabbisogno termico", "3.600", ".", ".", "18", ".", "3.618"},
         {"Totale", "3.636", ".", "72", "18", ".", "3.582"}},
    };
    for (const Caso& c : casi) {
        GraficiRisultati grafici;
        grafici.MostraGrafici(p, 1, QString::fromLatin1(c.unita), QString());
        Costruisci(impostazioni, QStringLiteral("Grafici"), [&] {
            // Set inside the builder, once the document has begun. Of the 9000 twips the first
            // column takes 3000, and five months plus the total share the other 6000 at 1000 each.
            StatoReport().LarghezzaStampabile = 9000;
            PaginaGrafici(Report(), grafici, p, QString::fromLatin1(c.unita)).StampaGraficoFabbisogni();
        });
        // Pages count from 0, so the chart must not stand on the document's first page.
        EXPECT_GE(PaginaDi(QStringLiteral("Grafico fabbisogno termico annuale")), 1) << c.unita;
        EXPECT_TRUE(Paragrafi().contains(QStringLiteral("Apporti termici utili e fabbisogno termico [")
                                         + QString::fromLatin1(c.unita) + QLatin1Char(']')));
        const auto tabelle = TabelleStampate();
        // The month names form a table of their own above the figures. Both need the same widths,
        // or the columns would not line up.
        ASSERT_EQ(tabelle.size(), 2u) << c.unita;
        const std::vector<int> larghezze{3000, 1000, 1000, 1000, 1000, 1000, 1000};
        for (const TabellaReport* t : tabelle)
            EXPECT_EQ(t->larghezze, larghezze) << c.unita;
        ASSERT_EQ(tabelle[0]->Righe(), 1);
        EXPECT_EQ(Celle(tabelle[0]->righe[0]),
                  (QStringList{"", "Ottobre", "Novembre", "Dicembre", "Gennaio", "Febbraio", "TOTALE"}));
        EXPECT_EQ(tabelle[0]->righe[0][1].allineamento, AllineamentoReport::Centro);
        ASSERT_EQ(tabelle[1]->Righe(), 3);
        EXPECT_EQ(Celle(tabelle[1]->righe[0]), c.utili) << c.unita;
        EXPECT_EQ(Celle(tabelle[1]->righe[1]), c.fabbisogno) << c.unita;
        EXPECT_EQ(Celle(tabelle[1]->righe[2]), c.totale) << c.unita;
        EXPECT_EQ(tabelle[1]->righe[0][1].allineamento, AllineamentoReport::Destra);
        // Only the row of the gains has its name in bold, not the row of the demand.
        EXPECT_TRUE(tabelle[1]->righe[0][0].grassetto);
        EXPECT_FALSE(tabelle[1]->righe[1][0].grassetto);
    }
}

TEST_F(ProvaStampaGrafici, MonthColumnsKeepAWidthOnANarrowPage)
{
    // A whole year of heating gives the most columns: the name, twelve months and the total, 14 in
    // all.
    for (int m = 1; m <= 12; ++m)
        p.GGme[size_t(m)] = 30;
    p.NumeroMesiRiscaldamento = 12;
    GraficiRisultati grafici;
    grafici.MostraGrafici(p, 1, QStringLiteral("MJ"), QString());
    Costruisci(impostazioni, QStringLiteral("Grafici"), [&] {
        // Shared evenly, 5000 twips would leave the months too narrow to read, so the minimum
        // width applies and the table may run wider than the page.
        StatoReport().LarghezzaStampabile = 5000;
        PaginaGrafici(Report(), grafici, p, QStringLiteral("MJ")).StampaGraficoFabbisogni();
    });
    const auto tabelle = TabelleStampate();
    ASSERT_EQ(tabelle.size(), 2u);
    ASSERT_EQ(tabelle[0]->Colonne(), 14);
    EXPECT_EQ(tabelle[0]->larghezze[1], LarghezzaMinimaColonna);
    EXPECT_EQ(Celle(tabelle[0]->righe[0]).mid(1, 2), (QStringList{"Agosto", "Settembre"}));
}

TEST_F(ProvaStampaGrafici, EmptyProjectSkipsTheChartsThatCannotBeDrawn)
{
    int attese = 0;
    // Each start of the hourglass adds 1 and each end takes 1 away, so 0 at the end means that
    // they came in pairs.
    GuardiaValore puntatore(Puntatore::Gestore, [&](bool attesa) { attese += attesa ? 1 : -1; });
    Costruisci(impostazioni, QStringLiteral("Grafici"),
               [&] { StampaGrafici(Report(), DocumentoCorrente(), impostazioni, Stato(), ServiziCalcolo(), sbStatusBar()); });
    EXPECT_EQ(VSPrinter1().NomeDocumento, QStringLiteral("Grafici"));
    for (const char* saltato :
         {"Grafico dispersioni globali", "Grafico dispersioni strutture di progetto",
          "Grafico dispersioni strutture disperdenti", "Grafico temperature", "Grafico apporti energetici"})
        EXPECT_EQ(PaginaDi(QString::fromUtf8(saltato)), -1) << saltato;
    struct Caso {
        const char* titolo;
        int pagina;
    };
    // The four charts left stand on pages 0 to 3 without a gap: a skipped chart does not leave an
    // empty page behind.
    for (const Caso c : {Caso{"Grafico dispersioni strutture per esposizione", 0},
                         Caso{"Grafico fabbisogni energetici", 1}, Caso{"Grafico fabbisogno termico annuale", 2},
                         Caso{"Grafici verifiche di legge", 3}})
        EXPECT_EQ(PaginaDi(QString::fromUtf8(c.titolo)), c.pagina) << c.titolo;
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 4);
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("OZ\tSuperfici orizzontali")));
    // The page of the legal checks is the one with two pictures.
    EXPECT_EQ(Immagini(3).size(), 2u);
    // The charts window was not there and is not now; hourglass and
    // progress are gone.
    EXPECT_FALSE(Stato().GraficiAperto);
    EXPECT_EQ(attese, 0);
    EXPECT_TRUE(sbStatusBar().Testo(3).isEmpty());
}

// The height left is 16838 - y - 2000. When it is at least the printable width the box is wide,
// otherwise it is narrower and lower. After a picture the cursor stands 500 twips below the box.
TEST_F(ProvaStampaGrafici, PictureBoxFollowsTheHeightLeft)
{
    struct Caso {
        int y;
        QRect box; // none: nothing drawn
        int cursore;
    };
    // At 9000 the half of 5838 is 2919, less 1000 gives 1919. At 13000 the half of 1838 is 919,
    // less 1000 is negative, so nothing is drawn and the cursor stays.
    const Caso casi[] = {
        // Height left 13838 >= 9906: whole width, half the height.
        {1000, QRect(1000, 1000, 9906, 6919), 1000 + 6919 + 500},
        // Height left 5838 < 9906: half the width, half the height less 1000.
        {9000, QRect(1000, 9000, 4953, 1919), 9000 + 1919 + 500},
        // Height left 1838: the box would have no height.
        {13000, QRect(), 13000},
    };
    Grafico grafico;
    // One series with one value is enough to give the chart something to draw.
    grafico.IniziaBarre(QStringLiteral("Graph"), 1);
    grafico.AggiungiSerie(RGBColore(255, 0, 0));
    grafico.ImpostaValore(1, 1, 5);
    for (const Caso& c : casi) {
        PaginaProva();
        Costruisci(impostazioni, QStringLiteral("Grafici"), [&] {
            // Repeated inside the builder, so that the box is measured on this page whatever the
            // start of the document has set.
            PaginaProva();
            VSPrinter1().ImpostaCurrentY(c.y);
            if (c.box.isValid()) {
                // Asked for before printing, because the box depends on the cursor and
                // StampaImmagineGrafico moves it.
                EXPECT_EQ(RettangoloImmagineGrafico(VSPrinter1()), c.box) << c.y;
            }
            StampaImmagineGrafico(VSPrinter1(), grafico);
            EXPECT_EQ(VSPrinter1().CurrentY(), c.cursore) << c.y;
        });
        const auto immagini = Immagini(0);
        if (!c.box.isValid()) {
            EXPECT_TRUE(immagini.empty()) << c.y;
            continue;
        }
        ASSERT_EQ(immagini.size(), 1u) << c.y;
        // The rectangle drawn has to be the one that RettangoloImmagineGrafico gave for the same
        // cursor.
        EXPECT_EQ(immagini[0]->rettangolo.toRect(), c.box) << c.y;
        EXPECT_FALSE(immagini[0]->immagine.isNull());
    }
}

TEST_F(ProvaStampaGrafici, LegalCheckPageSharesTheHeightInThirdsAndKeepsTheBoldBefore)
{
    GraficiRisultati grafici;
    grafici.MostraGrafici(p, 1, QStringLiteral("MJ"), QString());
    struct Caso {
        int y;
        bool grassetto;
    };
    // The title must come out in the weight that was set before the call, so both weights are
    // tried. The start at 16000 leaves almost no room at the foot of the page.
    for (const Caso c : {Caso{1000, true}, Caso{1000, false}, Caso{16000, false}}) {
        int alto = 0;
        Costruisci(impostazioni, QStringLiteral("Grafici"), [&] {
            PaginaProva();
            VSPrinter1().ImpostaCurrentY(c.y);
            VSPrinter1().Carattere.grassetto = c.grassetto;
            PaginaGrafici pagine(Report(), grafici, p, QStringLiteral("MJ"));
            pagine.StampaGraficiVerifiche();
            // Read after the call, yet used below as the top of the first picture: the pictures
            // are placed without moving the cursor.
            alto = VSPrinter1().CurrentY();
            EXPECT_FALSE(pagine.GraficoStampato);
        });
        // The last page is taken, so the check holds whether or not the start at 16000 pushed the
        // title onto a new page.
        const int pagina = VSPrinter1().NumeroPagine() - 1;
        for (const OperazioneReport& o : VSPrinter1().Pagine()[size_t(pagina)].operazioni)
            if (o.tipo == OperazioneReport::Tipo::Testo && o.testo == QLatin1String("Grafici verifiche di legge")) {
                EXPECT_EQ(o.carattere.grassetto, c.grassetto) << c.y;
            }
        // A third of the height left below the title. With the cursor at 2000 it would be 12838 /
        // 3 = 4279; with it at 16000 it is negative, and no picture may be drawn.
        const int t = (16838 - alto - 2000) / 3;
        const auto immagini = Immagini(pagina);
        if (t <= 0) {
            EXPECT_TRUE(immagini.empty());
            continue;
        }
        ASSERT_EQ(immagini.size(), 2u) << c.y;
        // The first picture fills the right half of the first third, the second the left half of
        // the next one. 4953 is half of the printable 9906.
        EXPECT_EQ(immagini[0]->rettangolo.toRect(), QRect(1000 + 4953, alto, 4953, t));
        EXPECT_EQ(immagini[1]->rettangolo.toRect(), QRect(1000, alto + t, 4953, t));
    }
}

TEST_F(ProvaStampaGrafici, HatchedPrintoutLeavesTheSetDrawnInColourOnButtonFace)
{
    LogicaGrafici logica(DocumentoCorrente(), Stato(), Impostazioni(), ServiziCalcolo());
    std::vector<int> schemi;
    // The loader hands StampaGrafici this test's own set of charts and a way to redraw it. The
    // redraw notes the scheme asked for before it passes it on, which shows the order of the
    // calls.
    RegistraCaricatoreGrafici([&] {
        return GraficiStampa{&logica, [&](int colore) {
                                 schemi.push_back(colore);
                                 logica.MostraGrafici(colore);
                             }};
    });
    // 0 asks for hatching instead of colour.
    impostazioni.StampaColore = 0;
    Costruisci(impostazioni, QStringLiteral("Grafici"),
               [&] { StampaGrafici(Report(), DocumentoCorrente(), impostazioni, Stato(), ServiziCalcolo(), sbStatusBar()); });
    // Scheme 0 is drawn first for the paper, then scheme 1 puts the set back in colour. Without
    // the second call the charts would stay hatched after printing.
    EXPECT_EQ(schemi, (std::vector<int>{0, 1}));
    for (const QString& nome : GraficiRisultati::NomiCertificazione())
        EXPECT_EQ(logica.Grafici.PerNome(nome)->Sfondo(), SfondoGrafici) << nome.toStdString();
    // Checked first because the next lines read series 0.
    ASSERT_FALSE(logica.Grafici.FWGraphBar5.Serie().empty());
    EXPECT_EQ(logica.Grafici.FWGraphBar5.Serie()[0].colore, RGBColore(255, 0, 0));
    // With retino at -1 the series is back to its plain red, without the hatch of the printout.
    EXPECT_EQ(logica.Grafici.FWGraphBar5.Serie()[0].retino, -1);
}

TEST(StampaGraficiFile, DumpWritesTheChartsDocumentOfAProjectFile)
{
    if (!Disponibile(QStringLiteral("pdftotext")) || !Disponibile(QStringLiteral("pdfimages")))
        GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("grafici.pdf"));
    // The tool opens the project file itself, so this test neither prepares the environment nor
    // loads a project.
    const UscitaDump u = EseguiDump({QStringLiteral("report"), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                                     pdf, QStringLiteral("--document"), QStringLiteral("Grafici")});
    ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
    EXPECT_GE(u.json.value(QStringLiteral("pages")).toInt(), 4);
    const QString testo = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* titolo : {"Grafico dispersioni strutture per esposizione", "Grafico fabbisogni energetici",
                               "Grafico fabbisogno termico annuale", "Grafici verifiche di legge", "TOTALE",
                               "Apporti termici utili"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(titolo))) << titolo;
    // The report's title word must be missing: the tool wrote the document that was asked for and
    // not the calculation report.
    EXPECT_FALSE(testo.contains(QStringLiteral("Relazione")));
    // One picture a chart page, two on the last.
    const QStringList immagini =
        Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list begins with two heading lines. With at least four pages, three hold one
    // picture and the last two, which makes 5.
    EXPECT_GE(immagini.size() - 2, 5);

    // A document name that the catalogue does not know must end the tool with an error code.
    const UscitaDump sconosciuto = EseguiDump({QStringLiteral("report"),
                                               QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"), pdf,
                                               QStringLiteral("--document"), QStringLiteral("Nessuno")});
    EXPECT_NE(sconosciuto.codice, 0);
}

// completo.fvn with one dispersing structure of an area no loss can be
// computed on (1E38 m²): the losses overflow, the indices are not numbers.
TEST(StampaGraficiFile, AStructureOfBoundlessAreaPrintsTheChartsItCanDraw)
{
    if (!Disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    // There is no fixture here, so the test prepares the environment itself before it loads the
    // project.
    AmbienteNuovo();
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Progetto& p = ProgettoCorrente();
    int disperdente = 0;
    // Slots count from 1, so 0 can stand for none found; the loop stops at the first slot in use.
    for (int n = 1; n <= MaxStrutture && disperdente == 0; ++n)
        if (InUso(p.StruttureDisperdenti[size_t(n)].in_uso))
            disperdente = n;
    ASSERT_GT(disperdente, 0);
    // Still a finite float, whose largest value is about 3.4E38, so it can be written to the file.
    // A factor of 4 is enough to overflow it.
    p.StruttureDisperdenti[size_t(disperdente)].superficie = 1e38f;
    QTemporaryDir cartella;
    const QString progetto = cartella.filePath(QStringLiteral("sconfinata.fvn"));
    // Saved under a new name in the temporary folder: the tool reads the change from there, and
    // the shared test project stays as it was.
    ASSERT_TRUE(SalvaProgettoXML(p, progetto, prova::SalvataggioDelProgramma()));

    const QString pdf = cartella.filePath(QStringLiteral("grafici.pdf"));
    const UscitaDump u =
        EseguiDump({QStringLiteral("report"), progetto, pdf, QStringLiteral("--document"), QStringLiteral("Grafici")});
    ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
    const QString testo = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The last page of the document is there, so the values that are not numbers did not stop the
    // printout halfway.
    EXPECT_TRUE(testo.contains(QStringLiteral("Grafici verifiche di legge")));
}

} // namespace CALDAVIA_ID_SORGENTE
