// The material, generator and climate-data sheets: their rows, values and
// pictures as the document holds them, and the climate sheet inside the
// calculation report of the fixture project.
#include "percorsi_prova.h"
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/ArchivioGeneratori.h"
#include "core/DocumentoProgetto.h"
#include "core/Immagini.h"
#include "core/StatoApplicazione.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Catalogo.h"
#include "reports/EsportazioniReport.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/SchedeArchivi.h"
#include "support/archivio_finestre.h"
#include "support/contesto_archivio.h"
#include "support/contesto_progetto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Each test builds one sheet in a fresh environment and reads it back in two ways: the flow gives
// table rows and paragraphs as text, the page operations give rectangles, texts and pictures with
// their positions. The helpers below serve the second way, so that a picture can be checked
// against the cell it belongs to.
class ProvaSchede : public ::testing::Test {
protected:
    void SetUp() override { AmbienteNuovo(); }
};

// The labels of the document's table rows, in order.
QStringList Etichette()
{
    // The label is the first cell of a row; paragraphs and rows without cells are left out. The
    // size of this list therefore serves the tests as the sheet's row count.
    QStringList e;
    for (const RigaFlusso& r : Flusso())
        if (r.tabella && !r.celle.isEmpty())
            e << r.celle.front();
    return e;
}

// The pictures of every page, in order, with the page (from 0) of each.
struct ImmaginePagina {
    int pagina;
    // Position and size on the page, in the same units as the cells from CellaDi, so the two can
    // be compared directly.
    QRectF rettangolo;
    QImage immagine;
};
// Walks the drawn pages and not the flow, so a picture counts when it has really been placed. Each
// image is kept as well, because its colour tells which source it came from.
std::vector<ImmaginePagina> Immagini()
{
    std::vector<ImmaginePagina> v;
    for (int p = 0; p < VSPrinter1().NumeroPagine(); ++p)
        for (const OperazioneReport& o : VSPrinter1().Pagine()[size_t(p)].operazioni)
            if (o.tipo == OperazioneReport::Tipo::Immagine)
                v.push_back({p, o.rettangolo, o.immagine.Immagine()});
    return v;
}

// The background of the cell the first text etichetta of the page stands in.
std::optional<QRectF> CellaDi(const QString& etichetta, int pagina = 0)
{
    // The text must match exactly, and the search ends at its first occurrence on the page. Choose
    // a text that is unique there, or the cell of an earlier one is returned.
    const auto& operazioni = VSPrinter1().Pagine()[size_t(pagina)].operazioni;
    for (const OperazioneReport& o : operazioni) {
        if (o.tipo != OperazioneReport::Tipo::Testo || o.testo != etichetta)
            continue;
        std::optional<QRectF> cella;
        // There is no break: of the rectangles that contain the text's origin the last one drawn
        // wins. If none contains it the result is empty, as it is for a text not on the page.
        for (const OperazioneReport& r : operazioni)
            if (r.tipo == OperazioneReport::Tipo::Rettangolo && r.rettangolo.contains(o.origine))
                cella = r.rettangolo;
        return cella;
    }
    return std::nullopt;
}

// Square, so that a square box is filled without distortion, and of one colour, so that a single
// pixel identifies the picture after printing.
QImage Quadratino(QColor colore)
{
    QImage i(40, 40, QImage::Format_RGB32);
    i.fill(colore);
    return i;
}

// ---- Material --------------------------------------------------------------------------------------------

TEST_F(ProvaSchede, MaterialRowsFollowConductivityAndConductance)
{
    // Eight rows are fixed, and conductivity and conductance add one each when they are not zero:
    // 8, 9, 9 and 10 rows for the four combinations.
    const struct {
        float conducibilita, conduttanza;
        int righe;
        bool conConducibilita, conConduttanza;
    } casi[] = {{0.9f, 0, 9, true, false}, {0, 0.25f, 9, false, true}, {0, 0, 8, false, false},
                {0.9f, 0.25f, 10, true, true}};
    for (const auto& c : casi) {
        MaterialeArchivio m;
        m.tipologia = QStringLiteral("  Laterizi ");
        m.descrizione = QStringLiteral("Mattone pieno");
        m.densita = 1800;
        m.conducibilita = c.conducibilita;
        m.conduttanza = c.conduttanza;
        m.maggiorazione = 10;
        Costruisci(QStringLiteral("Scheda materiale"), [&] { StampaSchedaMateriale(Report(), m, Quadratino(Qt::red)); });
        const QStringList e = Etichette();
        EXPECT_EQ(e.size(), c.righe) << e.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(e.contains(QStringLiteral("Conducibilità")), c.conConducibilita);
        EXPECT_EQ(e.contains(QStringLiteral("Conduttanza")), c.conConduttanza);
        // The increase stays the last row in the four cases; the picture's position below depends
        // on that.
        EXPECT_EQ(e.back(), QStringLiteral("Maggiorazione percentuale m"));
        EXPECT_EQ(Paragrafi().front(), QStringLiteral("Scheda materiale"));
        EXPECT_EQ(Valore(QStringLiteral("Tipologia")), QStringLiteral("Laterizi"));
        // Densities are printed with a dot for the thousands, unlike the values of the technical
        // report.
        EXPECT_EQ(Valore(QStringLiteral("Densità")), QStringLiteral("1.800,0 [kg/m³]"));
        EXPECT_EQ(Valore(QStringLiteral("Maggiorazione percentuale m")), QStringLiteral("10,00%"));
        // The value can be compared in the cases that print the row; elsewhere its absence has
        // been checked above.
        if (c.conConduttanza) {
            EXPECT_EQ(Valore(QStringLiteral("Conduttanza")), QStringLiteral("0,250 [W/m² K]"));
        }

        // The square picture fills its box: under the last row's value cell,
        // 300 twips below that row's top.
        const auto cella = CellaDi(Valore(QStringLiteral("Maggiorazione percentuale m")));
        // The cell is found through its value, "10,00%", which no other row of this sheet shows.
        ASSERT_TRUE(cella);
        const auto immagini = Immagini();
        ASSERT_EQ(immagini.size(), 1u);
        EXPECT_NEAR(immagini[0].rettangolo.left(), cella->left(), 1);
        EXPECT_NEAR(immagini[0].rettangolo.top(), cella->top() + 300, 1);
        // 2880 twips are two inches: the 40-pixel square is scaled to the box and not printed at
        // its own size.
        EXPECT_NEAR(immagini[0].rettangolo.width(), 2880, 1);
    }
}

TEST_F(ProvaSchede, MaterialWithoutPictureDrawsNone)
{
    // A default record has neither conductivity nor conductance, hence the eight rows. The null
    // image must add no picture operation, not even an empty one.
    Costruisci(QStringLiteral("Scheda materiale"), [] { StampaSchedaMateriale(Report(), MaterialeArchivio{}, QImage()); });
    EXPECT_TRUE(Immagini().empty());
    EXPECT_EQ(Etichette().size(), 8);
}

// ---- Generator --------------------------------------------------------------------------------------------

TEST_F(ProvaSchede, CombustionGeneratorRowsFuelAndPictureRow)
{
    // An unknown value acts differently in the two fields: combustion type 3 drops the boiler row,
    // so the picture row moves from 15 to 14, while fuel 11 keeps its row with an empty value.
    const struct {
        int16_t combustione, combustibile;
        QString caldaia, carburante;
        int rigaImmagine;
    } casi[] = {{2, 2, QStringLiteral("A condensazione"), QStringLiteral("Gasolio"), 15},
                {3, 11, QStringLiteral("<none>"), QString(), 14},
                {0, 10, QStringLiteral("Standard"), QStringLiteral("Altro"), 15}};
    for (const auto& c : casi) {
        // The kind is left at its default, which must print as a combustion generator; the heat
        // pump test below sets it to 1.
        GeneratoreArchivio g;
        g.marca = QStringLiteral(" Acme ");
        g.PotenzaNom = 24.125f;
        g.pd = 1.5f;
        g.TempFluido = 70;
        g.TipoCombustione = c.combustione;
        g.TipoCombustibile = c.combustibile;
        Costruisci(QStringLiteral("Scheda generatore di calore"),
                   [&] { StampaSchedaGeneratore(Report(), g, Quadratino(Qt::blue)); });
        const QStringList e = Etichette();
        EXPECT_EQ(Valore(QStringLiteral("Tipo caldaia")), c.caldaia);
        EXPECT_EQ(Valore(QStringLiteral("Combustibile utilizzato")), c.carburante);
        EXPECT_EQ(Valore(QStringLiteral("Marca")), QStringLiteral("Acme"));
        EXPECT_EQ(Valore(QStringLiteral("Tipologia")), QStringLiteral("Generatore a combustione"));
        EXPECT_EQ(Valore(QStringLiteral("Potenza utile nominale")), QStringLiteral("24,125 [kW]"));
        EXPECT_EQ(Valore(QStringLiteral("Perdite verso l'ambiente attraverso l'involucro")),
                  QStringLiteral("1,5 [%]"));
        EXPECT_EQ(Valore(QStringLiteral("Temperatura fluido")), QStringLiteral("70,0 [°C]"));
        // The count includes the picture row. An ASSERT stops a wrong layout here, before the
        // geometry is read from it.
        ASSERT_EQ(e.size(), c.rigaImmagine);
        EXPECT_EQ(e.back(), QStringLiteral("Immagine"));

        // The picture fills the value cell of its 2880-twip row.
        const auto rettangoli = [&] {
            // The rectangles are kept in drawing order. The picture row is the last of the sheet
            // and its value cell comes after the label cell, so the last rectangle is the cell the
            // picture must fill.
            std::vector<QRectF> r;
            for (const OperazioneReport& o : VSPrinter1().Pagine()[0].operazioni)
                if (o.tipo == OperazioneReport::Tipo::Rettangolo)
                    r.push_back(o.rettangolo);
            return r;
        }();
        ASSERT_FALSE(rettangoli.empty());
        const QRectF valore = rettangoli.back();
        EXPECT_NEAR(valore.height(), 2880, 1);
        const auto immagini = Immagini();
        ASSERT_EQ(immagini.size(), 1u);
        EXPECT_NEAR(immagini[0].rettangolo.left(), valore.left(), 1);
        EXPECT_NEAR(immagini[0].rettangolo.top(), valore.top(), 1);
    }
}

TEST_F(ProvaSchede, HeatPumpRowsWithoutFuelOrLosses)
{
    GeneratoreArchivio g;
    // This switches the sheet to its other set of rows. TipoPompaCalore = 1 is then printed as "A
    // combustione".
    g.tipo = 1;
    g.TipoPompaCalore = 1;
    g.PotenzaNom = 8;
    g.COP = 3.25f;
    Costruisci(QStringLiteral("Scheda generatore di calore"), [&] { StampaSchedaGeneratore(Report(), g, QImage()); });
    // The whole list is compared, so an extra row fails too: fuel, losses and fluid temperature
    // belong to combustion generators, and with a null image there is no picture row.
    EXPECT_EQ(Etichette(), (QStringList{QStringLiteral("Marca"), QStringLiteral("Modello"), QStringLiteral("Tipologia"),
                                        QStringLiteral("Tipo pompa di calore"), QStringLiteral("Potenza nominale"),
                                        QStringLiteral("COP")}));
    EXPECT_EQ(Valore(QStringLiteral("Tipologia")), QStringLiteral("Pompa di calore"));
    EXPECT_EQ(Valore(QStringLiteral("Tipo pompa di calore")), QStringLiteral("A combustione"));
    EXPECT_EQ(Valore(QStringLiteral("Potenza nominale")), QStringLiteral("8,0 [kW]"));
    EXPECT_EQ(Valore(QStringLiteral("COP")), QStringLiteral("3,25"));
    EXPECT_TRUE(Immagini().empty());
}

// ---- Climate data ------------------------------------------------------------------------------------------

DatiClimatici Clima(int32_t id)
{
    // Builds a record whose printed values can be worked out by hand. The caller chooses the
    // identifier, since zero or not decides whether title and charts are printed.
    DatiClimatici c;
    c.ID = id;
    c.comune = QStringLiteral(" Palermo ");
    c.provincia = QStringLiteral("PA");
    // The digits after the point are minutes, not a decimal fraction of a degree: 38.05 prints as
    // 38° 05' and 13.2 as 13° 20'.
    c.latitudine = 38.05f;
    c.longitudine = 13.2f;
    c.altezza_slm = 1234;
    // Months are indexed from 1. Six at 10 and six at 15 give 150 / 12 = 12.5, a mean that no
    // single month shows, so a search for "12,5" finds the mean's cell.
    for (int m = 1; m <= 12; ++m) {
        c.temperature_esterne[size_t(m)] = m <= 6 ? 10.0f : 15.0f; // 150 in all
        c.irraggiamenti[size_t(m)][1] = 1.04f;                       // direct
        c.irraggiamenti[size_t(m)][2] = 2.04f + float(m);            // diffuse
        c.irraggiamenti[size_t(m)][3] = 7.5f;
    }
    return c;
}

TEST_F(ProvaSchede, ClimateTableAndMonthlyValues)
{
    const DatiClimatici c = Clima(0);
    Costruisci(QString(), [&] { StampaSchedaDatiClimatici(Report(), c, {}); });
    EXPECT_EQ(Valore(QStringLiteral("Comune")), QStringLiteral("Palermo"));
    EXPECT_EQ(Valore(QStringLiteral("Latitudine")), QStringLiteral("38° 05'"));
    EXPECT_EQ(Valore(QStringLiteral("Longitudine")), QStringLiteral("13° 20'"));
    EXPECT_EQ(Valore(QStringLiteral("Altezza sul livello del mare [m]")), QStringLiteral("1.234"));
    EXPECT_EQ(Valore(QStringLiteral("Temperatura esterna media annuale [°C]")), QStringLiteral("12,5"));
    // Glob. is Dir. + Diff. before rounding: 1.04 + 3.04 gives 4.1, not 1.0 + 3.0.
    const std::vector<RigaFlusso> flusso = Flusso();
    // January is found by its name in the second cell, as the first cell of the month rows is
    // empty.
    const auto riga = std::find_if(flusso.begin(), flusso.end(), [](const RigaFlusso& r) {
        return r.tabella && r.celle.size() > 1 && r.celle[1] == QLatin1String("Gen");
    });
    ASSERT_NE(riga, flusso.end());
    // The five cells are temperature, diffuse, direct, global and the next irradiation. Diffuse is
    // printed before direct although the record holds direct first.
    EXPECT_EQ(riga->celle.mid(2, 5), (QStringList{QStringLiteral("10,0"), QStringLiteral("3,0"), QStringLiteral("1,0"),
                                                  QStringLiteral("4,1"), QStringLiteral("7,5")}));
    QStringList mesi;
    // Month rows share eleven cells and an empty first one with the heading, which is excluded by
    // its "Mese". Joining the names checks the order as well as the number.
    for (const RigaFlusso& r : flusso)
        if (r.tabella && r.celle.size() == 11 && r.celle[0].isEmpty() && r.celle[1] != QLatin1String("Mese"))
            mesi << r.celle[1];
    EXPECT_EQ(mesi.join(QLatin1Char(' ')), QStringLiteral("Gen Feb Mar Apr Mag Giu Lug Ago Set Ott Nov Dic"));
}

TEST_F(ProvaSchede, IdentifierZeroPrintsNoTitleAndNoCharts)
{
    const GraficiSchedaClimatica grafici{Quadratino(Qt::green), Quadratino(Qt::yellow)};
    // Both runs receive the same two charts, so the identifier alone decides whether they appear.
    // The table's heading must be there in either case.
    for (int32_t id : {0, 7}) {
        Costruisci(QString(), [&] { StampaSchedaDatiClimatici(Report(), Clima(id), grafici); });
        const bool archivio = id > 0;
        EXPECT_EQ(Paragrafi().contains(QStringLiteral("Scheda dati climatici")), archivio) << id;
        EXPECT_EQ(RigaCon(QStringLiteral("Grafico temperature")).has_value(), archivio) << id;
        EXPECT_EQ(Immagini().size(), archivio ? 2u : 0u) << id;
        EXPECT_TRUE(RigaCon(QStringLiteral("Tabelle della temperatura media mensile dell'aria e dell'irradiazione su "
                                           "superfici orizzontali e verticali"))
                        .has_value());
    }
}

TEST_F(ProvaSchede, MonthlyBlockBelowTheTableAndChartsBelowTheBlock)
{
    Costruisci(QString(), [] {
        StampaSchedaDatiClimatici(Report(), Clima(3), {Quadratino(Qt::green), Quadratino(Qt::yellow)});
    });
    // Three anchors on the first page: the annual mean closing the upper table, the first heading
    // of the monthly block, and the caption of the first chart.
    const auto media = CellaDi(QStringLiteral("12,5"));
    const auto mese = CellaDi(QStringLiteral("Mese"));
    const auto didascalia = CellaDi(QStringLiteral("Grafico temperature"));
    ASSERT_TRUE(media && mese && didascalia);
    // Row 17 (empty) follows the mean; the block's first heading starts at
    // its top, so the second heading lies below the mean's row.
    EXPECT_GT(mese->top(), media->bottom());
    const auto immagini = Immagini();
    ASSERT_EQ(immagini.size(), 2u);
    // The lower edge of the mean's row is the origin for what follows: caption and chart both
    // start 3500 twips below it, on the same line.
    const double y0 = media->bottom();
    EXPECT_NEAR(didascalia->top(), y0 + 3500, 1);
    EXPECT_EQ(immagini[0].pagina, 0);
    EXPECT_NEAR(immagini[0].rettangolo.top(), y0 + 3500, 1);
    // The colour shows that the first chart handed over is the one printed beside the temperature
    // caption.
    EXPECT_EQ(immagini[0].immagine.pixelColor(1, 1), QColor(Qt::green));
    // The second chart row does not fit on an A4 page below the first: the
    // row and its chart go on together on the next page.
    const int seconda = immagini[1].pagina;
    // The caption is searched on the page where the picture was found, so it must have moved there
    // along with it.
    const auto riga = CellaDi(QStringLiteral("Grafico irradiazioni"), seconda);
    ASSERT_TRUE(riga);
    EXPECT_NEAR(immagini[1].rettangolo.top(), riga->top(), 1);
    EXPECT_EQ(immagini[1].immagine.pixelColor(1, 1), QColor(Qt::yellow));
}

// ---- Registration and the archive windows ------------------------------------------------------------------

TEST_F(ProvaSchede, CatalogueSheetsReadTheSelectedRecordsAndTheWindowsPictures)
{
    // The generator window works on this database, while the registration below connects the
    // sheets with the program's state. GeneraStampa can then print them by name, without being
    // handed a record.
    QSqlDatabase db = ArchivioFinestre();
    RegistraSchedeArchivi(Stato(), SchedeReport());
    {
        // The loaded window's picture wins over the one it last showed.
        // (Loading copies the window's first row, if the shared archive
        // holds one, into the slot: the selection is set after it.)
        LogicaGeneratori finestra(db, ContestoArchivioDelProgramma());
        finestra.Form_Load();
        Stato().SelezioneGeneratore.marca = QStringLiteral("Selezionato");
        // The stored selection is red and the window's picture blue, so the printed colour tells
        // which of the two was used.
        Stato().ImmagineSelezioneGeneratore = BytesDaImmagine(Quadratino(Qt::red));
        finestra.Scheda.Image1 = BytesDaImmagine(Quadratino(Qt::blue));
        Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Scheda generatore di calore")); });
        EXPECT_EQ(Valore(QStringLiteral("Marca")), QStringLiteral("Selezionato"));
        ASSERT_EQ(Immagini().size(), 1u);
        EXPECT_EQ(Immagini()[0].immagine.pixelColor(1, 1), QColor(Qt::blue));
        // Unloaded before the object goes out of scope, so that the second half prints with no
        // window loaded.
        finestra.Form_Unload();
    }
    // Set again, so that this half does not depend on what the window left in the selection. With
    // no window the stored picture is used and the red one must appear.
    Stato().SelezioneGeneratore.marca = QStringLiteral("Selezionato");
    Stato().ImmagineSelezioneGeneratore = BytesDaImmagine(Quadratino(Qt::red));
    Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Scheda generatore di calore")); });
    ASSERT_EQ(Immagini().size(), 1u);
    EXPECT_EQ(Immagini()[0].immagine.pixelColor(1, 1), QColor(Qt::red));

    Stato().SelezioneMateriale.descrizione = QStringLiteral("Sughero");
    // The material carries its picture inside the record, so no window is involved.
    Stato().SelezioneMateriale.immagine = BytesDaImmagine(Quadratino(Qt::green));
    Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Scheda materiale")); });
    EXPECT_EQ(Valore(QStringLiteral("Descrizione")), QStringLiteral("Sughero"));
    EXPECT_EQ(Immagini().size(), 1u);
}

TEST_F(ProvaSchede, ClimateSheetRedrawsTheLoadedWindowsCharts)
{
    QSqlDatabase db = ArchivioFinestre();
    RegistraSchedeArchivi(Stato(), SchedeReport());
    // Without the window: the charts come from the record.
    Stato().SelezioneDatiClimatici = Clima(5);
    // Two pictures although the caller supplies none: the sheet draws them itself from the
    // selected record.
    Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Scheda dati climatici")); });
    EXPECT_EQ(Immagini().size(), 2u);
    EXPECT_EQ(Paragrafi().front(), QStringLiteral("Scheda dati climatici"));

    LogicaDatiClimatici finestra(db, ContestoArchivioDelProgramma(), Impostazioni());
    finestra.Form_Load();
    // Selected again after Form_Load for the same reason as in the generator test: loading may put
    // another record into the slot.
    Stato().SelezioneDatiClimatici = Clima(5);
    // Loading may already have drawn the chart, so the test measures the increase and not the
    // total.
    const int disegni = finestra.FWGraphBar1.Disegni();
    Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Scheda dati climatici")); });
    // Exactly one redraw per printed sheet: none would mean that the window's chart was bypassed,
    // two that the work was done twice.
    EXPECT_EQ(finestra.FWGraphBar1.Disegni(), disegni + 1);
    EXPECT_EQ(finestra.FWGraphBar2.Serie().size(), 7u);
    EXPECT_EQ(Immagini().size(), 2u);
    // The calculation report's copy (identifier 0) redraws nothing.
    SchedeReport().StampaSchedaDatiClimatici(Report(), Clima(0));
    // The count has not moved since the previous sheet: identifier 0 prints no charts, so the
    // window's are left alone.
    EXPECT_EQ(finestra.FWGraphBar1.Disegni(), disegni + 1);
    finestra.Form_Unload();
}

TEST(GraficiDatiClimaticiProva, ChartsOfARecord)
{
    DatiClimatici c = Clima(1);
    Grafico t, i;
    // Fills both charts from the record without a window or a printer: t takes the temperatures, i
    // the irradiations.
    GraficiDatiClimatici(c, t, i);
    EXPECT_EQ(t.Titolo(), QStringLiteral("Temperature esterne - Palermo"));
    EXPECT_EQ(i.Titolo(), QStringLiteral("Irradiazioni solari [MJ/m²] - Palermo"));
    ASSERT_EQ(t.Serie().size(), 1u);
    ASSERT_EQ(i.Serie().size(), 7u);
    EXPECT_EQ(i.Serie()[0].legenda, QStringLiteral("Hbh"));
    EXPECT_EQ(i.Serie()[6].legenda, QStringLiteral("Hn"));
    // Chart values are indexed from 0 while the record's months start at 1, so index 11 is
    // December with its 15 degrees.
    EXPECT_DOUBLE_EQ(t.Serie()[0].valori[11], 15.0);
    // The second series is the diffuse part: January's 2.04 + 1 = 3.04. The record holds floats,
    // hence the tolerance.
    EXPECT_NEAR(i.Serie()[1].valori[0], 3.04, 1e-5);
    EXPECT_EQ(t.Etichette().front(), QStringLiteral("gen"));
}

// ---- The calculation report ----------------------------------------------------------------------------------

TEST_F(ProvaSchede, CalculationReportPrintsTheProjectsClimateSheetUntitled)
{
    // Skipped before the project is opened, since the content checks at the end all read the text
    // taken from the PDF.
    if (!Disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    RegistraServizi();
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    Costruisci(Impostazioni(), QStringLiteral("Relazione di calcolo"),
               [] { GeneraStampa(Report(), QStringLiteral("Relazione di calcolo")); });
    int pagina = -1;
    // The section is found by its heading in the flow, where table rows are left out. The first
    // match counts, and -1 remains if there is none.
    for (const RigaFlusso& r : Flusso())
        if (!r.tabella && r.testo == QLatin1String("Dati climatici")) {
            pagina = r.pagina;
            break;
        }
    ASSERT_GE(pagina, 0);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
    ASSERT_TRUE(ScriviPdfReport(VSPrinter1(), pdf, QString(), QString(), QString()));
    // The flow counts pages from 0 and pdftotext from 1, hence the + 1. First and last page are
    // the same, so the texts searched below must stand on the climate page itself and cannot come
    // from another section.
    const QString testo =
        Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina + 1), QStringLiteral("-l"),
                                             QString::number(pagina + 1), QStringLiteral("-layout"), pdf,
                                             QStringLiteral("-")});
    EXPECT_TRUE(testo.contains(QLatin1String("Dati climatici")));
    // The report's own heading stands in for the sheet's title, and the charts are left out. The
    // table with the project's town, latitude, mean and monthly values must still be there.
    EXPECT_FALSE(testo.contains(QLatin1String("Scheda dati climatici")));
    EXPECT_FALSE(testo.contains(QLatin1String("Grafico temperature")));
    EXPECT_TRUE(testo.contains(QLatin1String("TORINO")));
    EXPECT_TRUE(testo.contains(QStringLiteral("45° 07'")));
    EXPECT_TRUE(testo.contains(QLatin1String("11,7")));  // the annual mean
    EXPECT_TRUE(testo.contains(QLatin1String("Gen")));
    EXPECT_TRUE(testo.contains(QLatin1String("22,6")));  // July's temperature
    EXPECT_TRUE(testo.contains(QLatin1String("Tabelle della temperatura")));
}

} // namespace CALDAVIA_ID_SORGENTE
