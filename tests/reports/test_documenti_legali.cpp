// The legal documents: the class scale and the energy label, the designer's
// declaration and the Allegato A form, printed from projects and settings the
// tests set, and read back from the report document's pages and stream.
#include "ambiente_report.h"
#include "archives/Archivio.h"
#include "calc/TabelleLegge.h"
#include "core/Comandi.h"
#include "core/Progetto.h"
#include "reports/AllegatoA.h"
#include "reports/Catalogo.h"
#include "reports/DichiarazioneRispondenza.h"
#include "reports/DocumentiLegali.h"
#include "reports/TargaEnergetica.h"
#include "platform/TestoMaiuscole.h"

#include <QBuffer>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace CALDAVIA_ID_SORGENTE {
void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }
} // namespace CALDAVIA_ID_SORGENTE

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// A fixed day, so that the expected texts such as "5 Marzo 2009" do not depend on when the tests
// run.
const QDate CinqueMarzo2009(2009, 3, 5);
// The mark that ends a row in the table text. The column widths end with one too, so the
// standards' list, with 12 rows, holds 13 of them.
const QString Pilcrow = QStringLiteral("\u00B6");

// A picture of one plain colour, encoded in memory as the project and the archive hold theirs. The
// tests choose the sides for their proportion, which decides how the label fits the picture into
// its box.
QByteArray Png(int w, int h, QColor colore)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colore);
    QByteArray byte;
    // The buffer writes straight into the array it points at, so the array is declared first and
    // outlives it.
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return byte;
}

// Copies the operations of one kind from a page of the shared document, so they stay valid when
// the next document is built. Pages count from 0.
std::vector<OperazioneReport> Operazioni(int pagina, OperazioneReport::Tipo tipo)
{
    std::vector<OperazioneReport> r;
    // The checked at() throws for a page that does not exist, so the test fails instead of reading
    // past the end.
    for (const OperazioneReport& o : VSPrinter1().Pagine().at(size_t(pagina)).operazioni)
        if (o.tipo == tipo)
            r.push_back(o);
    return r;
}

// The tables of the stream, in order.
std::vector<TabellaReport> Tabelle()
{
    // These are copies, so a vector taken before a rebuild goes on showing the earlier document.
    // Tests that print again have to call this again.
    std::vector<TabellaReport> t;
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Tabella)
            t.push_back(b.tabella);
    return t;
}

// The paragraph block whose text begins with inizio.
const BloccoReport* Paragrafo(const QString& inizio)
{
    // The pointer returned leads into the stream of the shared document. Use it before the next
    // document is built, and check it for null first.
    for (const BloccoReport& b : VSPrinter1().Flusso()) {
        if (b.tipo != BloccoReport::Tipo::Paragrafo)
            continue;
        // A paragraph is cut into spans wherever its lettering changes, so the spans are joined
        // before the comparison. The start looked for may then run across a change to bold.
        QString t;
        for (const SpezzoneReport& s : b.spezzoni)
            t += s.testo;
        if (t.startsWith(inizio))
            return &b;
    }
    return nullptr;
}

// Gives the whole text of the first paragraph that begins with inizio, where Paragrafo() gives the
// block with its fonts. A missing paragraph comes back as a visible word, so a failed comparison
// shows that it was absent and not merely empty.
QString ParagrafoCon(const QString& inizio)
{
    for (const QString& p : Paragrafi())
        if (p.startsWith(inizio))
            return p;
    return QStringLiteral("<none>");
}

// Each helper prints one whole document into the shared report from p and impostazioni as they
// stand at that moment. A test therefore sets its fields first, calls the helper, and only then
// reads the pages or the stream. Printing again replaces what was there to read.
class ProvaDocumentiLegali : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment is renewed before the fields are set, so that the values below are the
        // ones the tests find. With tipog "C" and no hot water, the index shown is EPi.
        AmbienteNuovo();
        p.DatiGenerali.categoria = QStringLiteral("E.1(2)");
        p.DatiGenerali.tipog = QStringLiteral("C");
        p.DatiGenerali.acqua_calda = 0;
        impostazioni.StampaColore = 1;
    }
    // The label; what its class scale left goes into scalaClassi.
    void targa()
    {
        // The printing runs in a callback that Costruisci is handed, and captures by reference, so
        // it sees the fixture's settings as the test left them.
        Costruisci(impostazioni, QString(),
                   [&] { scalaClassi = StampaTargaEnergetica(Report(), p, impostazioni, CinqueMarzo2009, Comandi()); });
    }
    void dichiarazione(int margine = 0)
    {
        // A margin of 0 keeps the one the settings give. Another value is set on both sides before
        // printing, since the tables take their widths from the printable width.
        Costruisci(impostazioni, QString(), [&] {
            if (margine > 0)
                VSPrinter1().MarginLeft = VSPrinter1().MarginRight = margine;
            StampaDichiarazioneRispondenza(Report(), impostazioni, CinqueMarzo2009);
        });
    }
    void allegato()
    {
        Costruisci(impostazioni, QString(), [&] { StampaAllegatoA(Report(), p, impostazioni, CinqueMarzo2009); });
    }
    // A reference, not a copy: what a test writes here is what the documents print. It is bound
    // when the fixture is constructed, before SetUp() runs, so it counts on AmbienteNuovo()
    // keeping the same project object.
    Progetto& p = ProgettoCorrente();
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    // What the last targa() returned: the colours used for the classes and the height on the page
    // where the scale ends. Tests that print only other documents leave it at its initial value.
    StatoScalaClassi scalaClassi;
};

// ---- Class scale -------------------------------------------------------------------------------------

TEST(ScalaClassi, ClassOfTheMarkerFollowsTheEngine)
{
    // The last two limits are equal, so the eighth class is reached by passing the seventh limit:
    // 175 is still class 6, while 175.01 is class 7.
    const std::array<float, 8> t{14, 29, 58, 87, 116, 145, 175, 175};
    struct Caso {
        float v;
        std::optional<int> classe;
    };
    // A limit belongs to the class it closes: 14 gives 0 and 14.01 gives 1. Zero, negative values
    // and values from 6000 up have no class, while 5999.9 still has one.
    const Caso casi[] = {
        {0, std::nullopt},     {-3, std::nullopt},     {6000, std::nullopt}, {7000, std::nullopt},
        {0.1f, 0},             {14, 0},                {14.01f, 1},          {29, 1},
        {58, 2},               {87, 3},                {116, 4},             {145, 5},
        {175, 6},              {175.01f, 7},           {5999.9f, 7},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ClasseMarcatore(c.v, t), c.classe) << c.v;
}

TEST(ScalaClassi, EveryValueBetweenZeroAndSixThousandHasAClass)
{
    // A table that does not increase, and values inside the gap above a limit.
    const std::array<float, 8> tabelle[] = {{14, 29, 58, 87, 116, 145, 175, 175},
                                            {50, 20, 80, 10, 300, 200, 100, 0},
                                            {0, 0, 0, 0, 0, 0, 0, 0}};
    // The step grows with the value: from 0.05 to 0.0635 and on by about 7 per cent a time. Some
    // 150 values cover the range, close together near the small limits. With the table of zeros
    // each value lies above each limit and must still get a class.
    for (const auto& t : tabelle) {
        for (float v = 0.05f; v < 6000; v = v * 1.07f + 0.01f) {
            const std::optional<int> c = ClasseMarcatore(v, t);
            // Stops the test here, because the two checks below read the optional's value.
            ASSERT_TRUE(c.has_value()) << v;
            EXPECT_GE(*c, 0);
            EXPECT_LE(*c, 7);
        }
    }
}

// The class colours follow StampaColore, so the label is printed once with it off and once with it
// on, and the colours are read from the state that each printing returned.
TEST_F(ProvaDocumentiLegali, ScaleColoursAreTheClassesOrTheirGreys)
{
    impostazioni.StampaColore = 0;
    targa();
    // The greys darken by 20 from one class to the next, so class k has 200 - 20k in each channel:
    // 200 for the first, 60 for the eighth.
    const std::array<int, 8> grigi{200, 180, 160, 140, 120, 100, 80, 60};
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(scalaClassi.ColoriClassiInUso[k], QColor(grigi[k], grigi[k], grigi[k])) << k;
    impostazioni.StampaColore = 1;
    targa();
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(scalaClassi.ColoriClassiInUso[k], ColoriClassi()[k]) << k;
}

TEST_F(ProvaDocumentiLegali, ScalePrintsWholeLimitsAndTheValueBesideItsClass)
{
    // The limits are printed as whole numbers, rounded and not cut: 14.6 must appear as 15.
    // Category E.1(2), set by the fixture, is judged on this first table.
    impostazioni.TabellaPrestazioneEnergetica1 = {14.6f, 29, 58, 87, 116, 145, 175, 175};
    // 60.04 lies above 58 and not above 87, which gives k = 3. It is printed with one decimal and
    // a comma, as 60,0.
    p.EPi = 60.04f; // class C (k = 3)
    targa();
    const QStringList testi = TestiPagina(0);
    for (const char* limite : {"15", "29", "58", "87", "116", "145", "175"})
        EXPECT_TRUE(testi.contains(QLatin1String(limite))) << limite;
    EXPECT_TRUE(testi.contains(QStringLiteral("60,0")));
    // The marker: a drawing over the row of class C, at x 7000..7900.
    int marcatori = 0;
    // The rows begin at 5200 and are 700 high, so row 3 runs from 7300 to 8000 and the point
    // tested, at 7550, lies inside it. The limit on the width leaves out the drawing of the scale
    // itself, which also covers that point.
    for (const OperazioneReport& o : Operazioni(0, OperazioneReport::Tipo::Disegno))
        if (o.rettangolo.contains(QPointF(7600, 5450 + 700 * 3)) && o.rettangolo.width() < 1200)
            ++marcatori;
    EXPECT_EQ(marcatori, 1);
    // Eight rows of 700 from 5200 reach 10800, and the scale must end below them.
    EXPECT_GT(scalaClassi.FondoScalaClassi, 5200 + 700 * 8);
}

TEST_F(ProvaDocumentiLegali, NoMarkerNorValueOutsideTheScale)
{
    // The two ends, 0 and 6000, are tested with a value beyond each, since both ends are
    // themselves outside the scale.
    for (float v : {0.0f, -5.0f, 6000.0f, 8000.0f}) {
        p.EPi = v;
        targa();
        // A narrow drawing this far to the right could only be the marker, which stands at 7000 to
        // 7900. No row is named, so a marker at any height is caught.
        for (const OperazioneReport& o : Operazioni(0, OperazioneReport::Tipo::Disegno))
            EXPECT_FALSE(o.rettangolo.width() < 1200 && o.rettangolo.left() > 6900) << v;
        // The index would be printed with one decimal, so -5 would show as "-5,0". The limits are
        // whole numbers and do not end this way.
        for (const QString& t : TestiPagina(0))
            EXPECT_FALSE(t.endsWith(QLatin1String(",0")) && t.size() > 2) << v << " " << t.toStdString();
    }
}

TEST_F(ProvaDocumentiLegali, AnIndexThatIsNoNumberSaysSoOnTheLabelAndTheAllegato)
{
    // A value that is no number fails each comparison with a limit, so it needs a path of its own:
    // words instead of the figure, and no marker.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The label shows EPi without hot water, EPgl with it.
    for (const int16_t acqua : {int16_t(0), int16_t(1)}) {
        p.DatiGenerali.acqua_calda = acqua;
        // The index the label must show gets the NaN and the other gets 50. If the wrong one were
        // chosen, a number would be printed and the words would be missing.
        p.EPi = acqua ? 50.0f : nan;
        p.EPgl = acqua ? nan : 50.0f;
        targa();
        // The message is drawn as two lines, so each half is looked for as a text of its own.
        const QStringList testi = TestiPagina(0);
        EXPECT_TRUE(testi.contains(QStringLiteral("valore non"))) << acqua;
        EXPECT_TRUE(testi.contains(QStringLiteral("calcolabile"))) << acqua;
        // No class marker for it.
        for (const OperazioneReport& o : Operazioni(0, OperazioneReport::Tipo::Disegno))
            EXPECT_FALSE(o.rettangolo.width() < 1200 && o.rettangolo.left() > 6900) << acqua;
    }
    // The loop ended with 50 in EPi, so the NaN is put back. For a building of kind "C" field (29)
    // of the form prints EPi.
    p.EPi = nan;
    p.DatiGenerali.tipog = QStringLiteral("C");
    allegato();
    EXPECT_TRUE(ParagrafoCon(QStringLiteral("(29) ")).endsWith(QLatin1String("]: valore non calcolabile")))
        << ParagrafoCon(QStringLiteral("(29) ")).toStdString();
}

TEST_F(ProvaDocumentiLegali, IndexNamedByGeneratorHotWaterAndScale)
{
    // One combination of generator kind, hot water and label setting, with the two heading lines
    // and the column name it must give. An empty riga2 means that the heading has one line.
    struct Caso {
        const char* tipog;
        int16_t acqua;
        int16_t targa;
        const char* riga1;
        const char* riga2;
        const char* colonna;
    };
    const Caso casi[] = {
        {"C", 1, 2, "Indice di prestazione energetica lordo ", "riferito a Torino EPlTO [kWh/m² anno]", "EPgl"},
        {"P", 1, 0, "Indice di prestazione energetica ", "globale EPgl [kWh/m² anno]", "EPgl"},
        {"C", 0, 2, "Indice di prestazione energetica per la", "climatizzazione invernale EPi [kWh/m² anno]", "EPi"},
        {"A", 1, 2, "Indice dell'involucro edilizio Epi,inv", "", "EPi,inv"},
    };
    // Three different values, so that the value returned tells which index was chosen.
    p.EPgl = 50;
    p.EPi = 40;
    p.EPiInv = 30;
    p.TabellaPrestazioneGlobale = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Caso& c : casi) {
        p.DatiGenerali.tipog = QLatin1String(c.tipog);
        p.DatiGenerali.acqua_calda = c.acqua;
        impostazioni.TipoTarga = c.targa;
        // Asks for the index directly, with no printing, on the same project and settings that the
        // label is then printed from.
        const IndiceScalaClassi indice = IndiceScala(p, impostazioni);
        EXPECT_EQ(indice.riga1, QLatin1String(c.riga1));
        EXPECT_EQ(indice.riga2, QString::fromUtf8(c.riga2));
        // Kind "A" takes the envelope value 30 even with hot water on. Otherwise hot water gives
        // 50 and its absence 40. The first letter of tipog is enough to tell the kinds apart.
        EXPECT_EQ(indice.valore, c.acqua && *c.tipog != 'A' ? 50.f : *c.tipog == 'A' ? 30.f : 40.f);
        targa();
        const QStringList testi = TestiPagina(0);
        EXPECT_TRUE(testi.contains(QLatin1String(c.colonna))) << c.tipog;
        EXPECT_TRUE(testi.contains(QStringLiteral("lim")));
    }
    // The envelope index is judged on the heating table of the building's kind.
    p.DatiGenerali.categoria = QStringLiteral("E.2");
    // The loop left kind "A" in the project, so this is the envelope index. For category E.2 its
    // limits are those of the second heating table, not the global table set above.
    EXPECT_EQ(IndiceScala(p, impostazioni).limiti, impostazioni.TabellaPrestazioneEnergetica2);
}

// ---- Energy label ------------------------------------------------------------------------------------

TEST_F(ProvaDocumentiLegali, LabelHeadingClosingRowAndWordDisabled)
{
    // The texts are given blanks at both ends, which the label must remove. Region and town are
    // also put in capitals, while the other texts keep their letters.
    DatiClimatici& clima = p.DatiGenerali.DatiClimatici;
    clima.regione = QStringLiteral("  Lombardia ");
    clima.comune = QStringLiteral(" San Donato Milanese ");
    p.DatiGenerali.edificio = QStringLiteral(" Villa Bianca ");
    p.DatiGenerali.ubicazione = QStringLiteral(" Via Roma 1 ");
    p.DatiGenerali.progettista = QStringLiteral(" Ing. Rossi ");
    impostazioni.StampaData = 1;
    targa();
    EXPECT_EQ(VSPrinter1().TitoloDocumento, QStringLiteral("Targa energetica"));
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 1);
    EXPECT_TRUE(Paragrafi().contains(QStringLiteral("TARGA ENERGETICA")));
    const std::vector<TabellaReport> t = Tabelle();
    ASSERT_EQ(t.size(), 2u);
    const int W = StatoReport().LarghezzaStampabile;
    // The side columns are 1600 wide each and the middle one takes what remains, so the three add
    // up to the printable width.
    EXPECT_EQ(t[0].larghezze, (std::vector<int>{1600, W - 3200, 1600}));
    EXPECT_EQ(t[0].righe[0][0].testo, QStringLiteral("REGIONE\r\nLOMBARDIA"));
    EXPECT_EQ(t[0].righe[0][2].testo, QStringLiteral("COMUNE DI\r\nSAN DONATO MILANESE"));
    EXPECT_EQ(t[1].bordo, BordoTutti);
    // The label rounds a third of the width to the nearest unit, where the declaration and the
    // form cut it: for 9638 the label would have 3213 and the declaration has 3212.
    const int terzo = int(std::lround(W / 3.0));
    EXPECT_EQ(t[1].larghezze, (std::vector<int>{terzo, terzo, terzo}));
    EXPECT_EQ(t[1].righe[0][0].testo, QStringLiteral("Progetto: Villa Bianca\r\nSito in: Via Roma 1"));
    EXPECT_EQ(t[1].righe[0][1].testo, QStringLiteral("Il certificatore\r\n\r\nIng. Rossi"));
    EXPECT_EQ(t[1].righe[0][2].testo, QStringLiteral("Data\r\n\r\n5 Marzo 2009"));
    const QStringList testi = TestiPagina(0);
    EXPECT_TRUE(testi.contains(QStringLiteral("Strumento utilizzato:")));
    EXPECT_TRUE(testi.contains(QStringLiteral("Quirela Professional")));
    EXPECT_TRUE(testi.contains(QStringLiteral("Bassi consumi")) == false); // drawn in the scale's drawing
    // Printing the label switches the Word command off, and beginning any later document with
    // these commands switches it on again. The check must come before the next IniziaDocumento().
    EXPECT_FALSE(Comandi().Pulsante(QStringLiteral("Word")).Abilitato());
    IniziaDocumento(Report(), QString(), impostazioni, Comandi());
    EXPECT_TRUE(Comandi().Pulsante(QStringLiteral("Word")).Abilitato());
    TerminaDocumento(Report());

    // Without the date the cell keeps its title and both line breaks, so the place for writing it
    // by hand remains.
    impostazioni.StampaData = 0;
    targa();
    EXPECT_EQ(Tabelle()[1].righe[0][2].testo, QStringLiteral("Data\r\n\r\n"));
}

// Adds an archive in a temporary folder to the fixture, for the region pictures that the label
// looks up when the project has none.
class ProvaRegioneArchivio : public ProvaDocumentiLegali {
protected:
    // Closes the connection while the folder still exists: the members, and with them the folder
    // and its file, are destroyed after TearDown(). The queries local to a test are gone by then.
    void TearDown() override { ChiudiConnessione(NomeConnessioneArchivio); }
    // The folder is new for each test, so the archive starts with no file. Opening it has to
    // create the tables, since the tests use TabellaRegioni at once.
    bool apri()
    {
        ParametriArchivio parametri;
        parametri.percorso = cartella.filePath(QStringLiteral("archivio.db"));
        return ApriConnessioneArchivio(parametri).aperto;
    }
    // The region picture's rectangle on the label, if drawn.
    std::optional<QRectF> regione() const
    {
        // The box is 1300 by 1300, set in 100 from both margins. A picture counts only if it lies
        // wholly inside, so an image elsewhere on the page is not taken for the region's.
        const int L = VSPrinter1().MarginLeft, T = VSPrinter1().MarginTop;
        for (const OperazioneReport& o : Operazioni(0, OperazioneReport::Tipo::Immagine))
            if (QRectF(L + 100, T + 100, 1300, 1300).contains(o.rettangolo))
                return o.rettangolo;
        return std::nullopt;
    }
    QTemporaryDir cartella;
};

TEST_F(ProvaRegioneArchivio, RegionPictureFromProjectOrArchiveByBoundName)
{
    ASSERT_TRUE(apri());
    // The name holds an apostrophe, which would end the text early in a query put together from
    // strings. It is bound here, and the label's own lookup has to cope with it too.
    QSqlQuery q(ConnessioneArchivio());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO TabellaRegioni (Regione, immagine) VALUES (?, ?)")));
    q.addBindValue(QStringLiteral("Terra d'Ovest"));
    q.addBindValue(Png(200, 100, Qt::red)); // landscape: full width, centred vertically
    ASSERT_TRUE(q.exec());
    DatiClimatici& clima = p.DatiGenerali.DatiClimatici;
    // The blanks around the name are not in the archive's row, so the lookup has to trim before it
    // compares.
    clima.regione = QStringLiteral(" Terra d'Ovest ");
    targa();
    std::optional<QRectF> r = regione();
    ASSERT_TRUE(r);
    // The 200 by 100 picture grows by 6.5 to fill the width of 1300, which makes it 650 high. The
    // proportion is kept.
    EXPECT_NEAR(r->width(), 1300, 1);
    EXPECT_NEAR(r->height(), 650, 1);
    // The archive's picture is used for printing and is not written back into the project.
    EXPECT_TRUE(clima.immagineRegione.isEmpty());

    // The project's own picture (portrait) wins over the archive's.
    clima.immagineRegione = Png(100, 200, Qt::blue);
    targa();
    r = regione();
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->width(), 650, 1);
    EXPECT_NEAR(r->height(), 1300, 1);

    // With the project's picture gone the archive is asked again. A blank name and a name with no
    // row both leave the box empty.
    clima.immagineRegione.clear();
    for (const char* nome : {"   ", "Terra d'Est"}) {
        clima.regione = QLatin1String(nome);
        targa();
        EXPECT_FALSE(regione()) << nome;
    }
}

TEST_F(ProvaRegioneArchivio, FailingRegionQueryLeavesTheBoxEmpty)
{
    ASSERT_TRUE(apri());
    // With its table gone the lookup fails with an error instead of finding no row. The rest of
    // the label must still be printed: both tables and the scale.
    QSqlQuery(ConnessioneArchivio()).exec(QStringLiteral("DROP TABLE TabellaRegioni"));
    p.DatiGenerali.DatiClimatici.regione = QStringLiteral("Lazio");
    targa();
    EXPECT_FALSE(regione());
    EXPECT_EQ(Tabelle().size(), 2u);
    EXPECT_GT(scalaClassi.FondoScalaClassi, 0);
}

// ---- Declaration -------------------------------------------------------------------------------------

TEST_F(ProvaDocumentiLegali, DeclarationTextAndArticle)
{
    // The name of the professional order and the text expected between the designer's name and the
    // province. The article depends on the order's name, and an empty name leaves two blanks in a
    // row.
    struct Caso {
        const char* ordine;
        const char* atteso;
    };
    // "Ingegneri" takes "degli" and the other names here take "dei". The leading blank of "
    // Architetti" is trimmed, and the order's letters are printed in the case they were given.
    const Caso casi[] = {{"Ingegneri", " iscritto all'albo degli Ingegneri della provincia di "},
                         {"Geometri", " iscritto all'albo dei Geometri della provincia di "},
                         {"architetti", " iscritto all'albo dei architetti della provincia di "},
                         {" Architetti", " iscritto all'albo dei Architetti della provincia di "},
                         {"", " iscritto all'albo dei  della provincia di "}};
    impostazioni.nome_progettista = QStringLiteral(" Mario Rossi ");
    impostazioni.provincia_iscrizione = QStringLiteral(" Milano");
    impostazioni.numero_iscrizione = QStringLiteral("1234 ");
    for (const Caso& c : casi) {
        impostazioni.ordine = QLatin1String(c.ordine);
        dichiarazione();
        // Looked up again on each pass, since the pointer belongs to the document just printed.
        const BloccoReport* b = Paragrafo(QStringLiteral("Il sottoscritto "));
        ASSERT_TRUE(b);
        // Must hold before the spans are read by index below.
        ASSERT_EQ(b->spezzoni.size(), 8u);
        const QString testi[] = {QStringLiteral("Il sottoscritto "),
                                 QStringLiteral("Mario Rossi"),
                                 QLatin1String(c.atteso),
                                 QStringLiteral("Milano"),
                                 QStringLiteral(", numero dell'iscrizione: "),
                                 QStringLiteral("1234"),
                                 QStringLiteral(", essendo a conoscenza delle sanzioni previste dall'articolo 15, "
                                                "commi 1 e 2, del decreto legislativo di attuazione della direttiva "
                                                "2002/91/CE"),
                                 QString()};
        // The spans alternate between fixed wording and the designer's data, so the odd ones, 1, 3
        // and 5, are bold: name, province, number. The eighth is empty, and its text is not
        // compared.
        for (size_t k = 0; k < 7; ++k) {
            EXPECT_EQ(b->spezzoni[k].testo, testi[k]) << k;
            EXPECT_EQ(b->spezzoni[k].carattere.grassetto, k % 2 == 1) << k;
        }
        EXPECT_EQ(b->allineamento, AllineamentoReport::Giustificato);
    }
    EXPECT_EQ(ArticoloOrdine(QStringLiteral("Ingegneri")), QStringLiteral("degli"));
    EXPECT_EQ(ArticoloOrdine(QStringLiteral("\u00C8sperti")), QStringLiteral("dei"));
    const QStringList par = Paragrafi();
    for (const char* t : {"DICHIARAZIONE DI RISPONDENZA", "DICHIARA"})
        EXPECT_TRUE(par.contains(QLatin1String(t))) << t;
    EXPECT_TRUE(par.contains(QStringLiteral("sotto la propria personale responsabilità che:")));
    EXPECT_EQ(VSPrinter1().TitoloDocumento, QStringLiteral("Dichiarazione di rispondenza"));
}

TEST_F(ProvaDocumentiLegali, DeclarationTablesOnAWidthOf9638)
{
    impostazioni.StampaData = 1;
    // The width is fixed so that the column widths can be written as plain numbers below.
    dichiarazione(1134); // A4: 11906 − 2 · 1134 = 9638
    ASSERT_EQ(StatoReport().LarghezzaStampabile, 9638);
    // The widths come first in the table text, 400 for the bullet and 9638 - 400 = 9238 for the
    // law, and the mark closes them.
    EXPECT_TRUE(ElencoLeggi(StatoReport().LarghezzaStampabile).startsWith(QStringLiteral("400|= 9238") + Pilcrow));
    const std::vector<TabellaReport> t = Tabelle();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].larghezze, (std::vector<int>{400, 9238}));
    EXPECT_EQ(t[1].larghezze, (std::vector<int>{400, 9238}));
    // A third of 9638 is cut to 3212, so the three columns come to 9636, two units short of the
    // full width.
    EXPECT_EQ(t[2].larghezze, (std::vector<int>{3212, 3212, 3212}));
    ASSERT_EQ(t[0].Righe(), 3);
    EXPECT_EQ(t[0].righe[2][0].testo, QStringLiteral("c)"));
    EXPECT_TRUE(t[0].righe[2][1].testo.endsWith(QStringLiteral("in particolare:\r\n")));
    ASSERT_EQ(t[1].Righe(), 10);
    for (const auto& riga : t[1].righe)
        EXPECT_EQ(riga[0].testo, QStringLiteral("\u2022"));
    EXPECT_EQ(t[1].carattere.punti, 10);
    // The runs of two blanks are part of the expected wording, and tidying them here would make
    // the comparison fail.
    EXPECT_EQ(t[1].righe[2][1].testo,
              QStringLiteral("Decreto del 16 maggio 1995 (GU 119 del 24/05/1995), Modificazioni ed integrazioni  "
                             "alla  tabella relativa alle zone climatiche di appartenenza dei comuni italiani "
                             "allegata al decreto del  Presidente  della  Repubblica  n. 412/1993,  concernente il "
                             "contenimento dei consumi di energia degli impianti termici degli edifici"));
    EXPECT_EQ(t[1].righe[9][1].testo,
              QStringLiteral("Decreto del Ministero dello Sviluppo Economico del 26 giugno 2009 - Linee Guida "
                             "Nazionali per la certificazione energetica degli edifici."));
    EXPECT_EQ(t[2].righe[0][0].testo, QStringLiteral("Data, 5 Marzo 2009"));
    EXPECT_EQ(t[2].righe[0][2].testo, QStringLiteral("Il progettista"));
    EXPECT_EQ(t[2].righe[1][2].testo, QStringLiteral("(Timbro e Firma)"));
    EXPECT_EQ(t[2].bordo, BordoNessuno);

    // With the date off, the word "Data, " stays with its blank. This printing uses the default
    // margins, so only the text is compared.
    impostazioni.StampaData = 0;
    dichiarazione();
    EXPECT_EQ(Tabelle()[2].righe[0][0].testo, QStringLiteral("Data, "));
    EXPECT_EQ(DataDocumento(QDate(2010, 1, 1)), QStringLiteral("1 Gennaio 2010"));
    EXPECT_EQ(TestoLarghezza(-5), QStringLiteral("-5"));
}

// ---- Allegato A ----------------------------------------------------------------------------------------

TEST_F(ProvaDocumentiLegali, AllegatoNumbersUnderTheItalianSeparators)
{
    // Decimal separator first, then the one for thousands. Set before printing, because the
    // numbers become text while the form is being built.
    Separatori() = SeparatoriNumerici{QLatin1Char(','), QLatin1Char('.')};
    struct Caso {
        float volume;
        const char* atteso;
    };
    // The volume shows at most two decimals, rounded, and drops a final zero: 1234.567 gives
    // 1234,57 and 1234.5 gives 1234,5. Its thousands are not grouped.
    const Caso casi[] = {{1234.5f, "1234,5"}, {1234.56f, "1234,56"}, {1234.567f, "1234,57"}};
    // The form divides by 3.6, from MJ to kWh, so 3,600,000 becomes 1,000,000, which field (28)
    // prints with its thousands grouped.
    p.Qp_H_tot = 3600000;
    p.ssuv = 0.5f;
    p.DatiGenerali.DatiClimatici.temprif = -5;
    p.DatiGenerali.DatiClimatici.gradi_giorno = 2404;
    for (const Caso& c : casi) {
        p.DatiGenerali.volume = c.volume;
        allegato();
        EXPECT_EQ(ParagrafoCon(QStringLiteral("(7) ")),
                  QStringLiteral("(7) Volume lordo riscaldato V [m³]: ") + QLatin1String(c.atteso));
    }
    // Unlike the volume, this ratio keeps two decimals, so 0.5 is printed as 0,50. This and the
    // fields below are read from the loop's last form.
    EXPECT_EQ(ParagrafoCon(QStringLiteral("(9) ")), QStringLiteral("(9) Rapporto S/V [1/m]: 0,50"));
    EXPECT_EQ(ParagrafoCon(QStringLiteral("(28) ")),
              QStringLiteral("(28) Fabbisogno di energia primaria per la climatizzazione invernale [kWh/anno]: "
                             "1.000.000"));
    EXPECT_EQ(ParagrafoCon(QStringLiteral("(26) ")),
              QStringLiteral("(26) Parametri climatici utilizzati: Gradi giorno: 2404 - Temperatura esterna di "
                             "progetto: -5,0"));
}

TEST_F(ProvaDocumentiLegali, AllegatoFieldsByGeneratorKind)
{
    // 55.25 is exact in binary, so the expected 55,3 shows that a half is rounded up and not to
    // the even digit.
    p.EPi = 55.25f;
    p.EPiInv = 33.3f;
    p.EPi_lim = 70;
    p.DatiGenerali.potenza_focolare = 24.5f;
    struct Caso {
        const char* tipog;
        int16_t combustibile;
        const char* f18;
        const char* f19;
        const char* f29;
        const char* f30;
    };
    const char* e29 = "(29) Indice di prestazione energetica per la climatizzazione invernale proprio "
                      "dell\u2019edificio [kWh/mq anno o kWh/mc anno]: ";
    const char* i29 = "(29) Indice dell'involucro edilizio [kWh/mq anno o kWh/mc anno]: ";
    // Kind "C" prints the fuel and the power, and the fuel stays blank for code 11. Kind "P"
    // leaves both blank but keeps the index and its limit. Kind "A" changes the label of field
    // (29), shows the envelope index there and leaves the limit in (30) blank.
    const Caso casi[] = {
        {"C", 9, "Pellet", "24,5", "55,3", "70,0"},
        {"C", 11, "", "24,5", "55,3", "70,0"},
        {"P", 0, "", "", "55,3", "70,0"},
        {"A", 0, "", "", "33,3", ""},
    };
    for (const Caso& c : casi) {
        p.DatiGenerali.tipog = QLatin1String(c.tipog);
        p.DatiGenerali.TipoCombustibile = c.combustibile;
        allegato();
        EXPECT_EQ(ParagrafoCon(QStringLiteral("(18) ")),
                  QStringLiteral("(18) Combustibile utilizzato: ") + QLatin1String(c.f18));
        EXPECT_EQ(ParagrafoCon(QStringLiteral("(19) ")),
                  QStringLiteral("(19) Potenza nominale al focolare del generatore di calore [kW]: ")
                      + QLatin1String(c.f19));
        // The label is read as UTF-8 because e29 holds a curved apostrophe, which a Latin-1
        // reading would turn into other characters.
        EXPECT_EQ(ParagrafoCon(QStringLiteral("(29) ")),
                  QString::fromUtf8(*c.tipog == 'A' ? i29 : e29) + QLatin1String(c.f29));
        EXPECT_TRUE(ParagrafoCon(QStringLiteral("(30) ")).endsWith(QStringLiteral("kWh/mc anno]: ")
                                                                   + QLatin1String(c.f30)));
    }
}

TEST_F(ProvaDocumentiLegali, AllegatoTerminalsAndRegulationOfZoneOne)
{
    struct Caso {
        int16_t altezza, terminale, tipo, caratteristiche;
        const char* f14;
        const char* f16;
    };
    // A code with no entry prints nothing for its own part. In the third case the kind of
    // regulation is blank while its characteristic still follows, with the dash in front; in the
    // second, a characteristic of -1 adds neither dash nor text.
    const Caso casi[] = {
        {1, 7, 2, 1, "", "Climatica + ambiente con regolatore - Caratteristiche regolatore: PI o PID"},
        {0, 8, 0, -1, "Pannelli a parete", "Solo Climatica (compensazione con sonda esterna)"},
        {2, 8, 5, 4, "Pannelli a parete", " - Caratteristiche regolatore: P banda prop. 2 °C"},
        {1, 1, -1, 5, "Aerotermi ad acqua", ""},
        {3, -1, 4, 0, "", "Climatica + zona con regolatore - Caratteristiche regolatore: 0n off"},
    };
    p.ZoneTermiche[2].tipo_terminale_erogazione = 3; // zone 2 is never read
    for (const Caso& c : casi) {
        // Terminals and regulation sit in two separate arrays, both read at index 1 for zone one.
        p.ZoneTermiche[1].tipo_altezza_interna = c.altezza;
        p.ZoneTermiche[1].tipo_terminale_erogazione = c.terminale;
        p.RegolazioniZone[1].RegolazioneTipo11300 = c.tipo;
        p.RegolazioniZone[1].RegolazioneCaratteristiche11300 = c.caratteristiche;
        allegato();
        EXPECT_EQ(ParagrafoCon(QStringLiteral("(14) ")),
                  QStringLiteral("(14) Tipo di terminali di erogazione del calore: ") + QString::fromUtf8(c.f14));
        EXPECT_EQ(ParagrafoCon(QStringLiteral("(16) ")),
                  QStringLiteral("(16) Tipo di regolazione: ") + QString::fromUtf8(c.f16));
    }
}

TEST_F(ProvaDocumentiLegali, AllegatoFacesStandardsSignatureAndNotes)
{
    impostazioni.StampaData = 1;
    impostazioni.ordine = QStringLiteral("Ingegneri");
    impostazioni.nome_progettista = QStringLiteral("Anna Neri");
    struct Caso {
        const char* comune;
        const char* luogo;
    };
    // The town is trimmed and each word gets a capital, with the other letters made small. An
    // apostrophe does not begin a new word, hence "Nell'emilia".
    const Caso casi[] = {{" ROMA ", "Roma, 5 Marzo 2009"}, {"REGGIO NELL'EMILIA", "Reggio Nell'emilia, 5 Marzo 2009"}};
    for (const Caso& c : casi) {
        p.DatiGenerali.DatiClimatici.comune = QLatin1String(c.comune);
        allegato();
        const std::vector<TabellaReport> t = Tabelle();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1].righe[0][0].testo, QStringLiteral("Luogo e data,\r\n") + QLatin1String(c.luogo));
        EXPECT_EQ(t[1].righe[0][2].testo, QStringLiteral("Timbro e firma del tecnico"));
        EXPECT_TRUE(t[1].carattere.grassetto);
        EXPECT_EQ(t[1].carattere.nome, QStringLiteral("Times New Roman"));
    }
    const std::vector<TabellaReport> t = Tabelle();
    const int W = StatoReport().LarghezzaStampabile;
    EXPECT_EQ(t[0].larghezze, (std::vector<int>{400, W - 400}));
    ASSERT_EQ(t[0].Righe(), 12);
    EXPECT_EQ(t[0].carattere.punti, 8);
    EXPECT_EQ(t[0].righe[11][1].testo, QStringLiteral("Norma UNI EN ISO 14683 - Coefficiente di trasmissione termica "
                                                      "lineica - Metodi semplificati e valori di riferimento"));
    // One mark for the widths and one for each of the 12 rows.
    EXPECT_EQ(ElencoNorme(StatoReport().LarghezzaStampabile).count(Pilcrow), 13);
    // Here the third is cut by integer division, not rounded as on the label.
    EXPECT_EQ(t[1].larghezze, (std::vector<int>{W / 3, W / 3, W / 3}));

    // Headings in bold with the second emphasis, labels plain, values bold.
    const BloccoReport* intestazione = Paragrafo(QStringLiteral("Involucro edilizio"));
    ASSERT_TRUE(intestazione);
    EXPECT_TRUE(intestazione->spezzoni[0].carattere.grassetto);
    EXPECT_TRUE(intestazione->spezzoni[0].carattere.enfasi);
    const BloccoReport* campo = Paragrafo(QStringLiteral("(32) "));
    ASSERT_TRUE(campo);
    EXPECT_FALSE(campo->spezzoni[0].carattere.grassetto);
    EXPECT_TRUE(campo->spezzoni[1].carattere.grassetto);
    EXPECT_FALSE(campo->spezzoni[1].carattere.enfasi);
    EXPECT_TRUE(ParagrafoCon(QStringLiteral("(32) "))
                    .endsWith(QStringLiteral("Anna Neri iscritto all'albo degli Ingegneri della provincia di , "
                                             "numero dell'iscrizione: ")));
    const BloccoReport* risultati = Paragrafo(QStringLiteral("Risultati della valutazione energetica"));
    ASSERT_TRUE(risultati);
    EXPECT_TRUE(risultati->spezzoni[0].carattere.grassetto);
    EXPECT_FALSE(risultati->spezzoni[0].carattere.enfasi);

    // The notes on a page of their own: 31 of them, no note (9).
    const BloccoReport* titolo = Paragrafo(QStringLiteral("NOTE PER LA COMPILAZIONE DELL\u2019ALLEGATO A"));
    ASSERT_TRUE(titolo);
    EXPECT_GE(titolo->pagina, 1);
    // Each table overwrites the value, so what remains is the page of the last row of the last
    // table, the signature. The notes must begin on a later page.
    int firma = -1;
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Tabella)
            firma = b.paginaRiga.back();
    EXPECT_GT(titolo->pagina, firma);
    QStringList note;
    // Only paragraphs on the title's own page are gathered, so the count below also requires that
    // the 31 notes fit on one page.
    for (const RigaFlusso& r : Flusso())
        if (!r.tabella && r.pagina == titolo->pagina && r.testo.startsWith(u'('))
            note << r.testo;
    ASSERT_EQ(note.size(), 31);
    EXPECT_TRUE(note[0].startsWith(QStringLiteral("(1) Ubicazione dell\u2019edificio - ")));
    // With no note (9), the position falls behind by one more from here: note (8) is at 7, note
    // (10) at 8 and note (32) at 30.
    EXPECT_TRUE(note[8].startsWith(QStringLiteral("(10) ")));
    EXPECT_EQ(note[4].count(Pilcrow), 2);
    EXPECT_EQ(note[10].count(Pilcrow), 2);
    EXPECT_EQ(note[30], QStringLiteral("(32) Dati riferiti al tecnico abilitato che produce l\u2019attestazione di "
                                       "qualificazione energetica."));

    // The pointers taken above are not used after this printing.
    impostazioni.StampaData = 0;
    allegato();
    EXPECT_EQ(Tabelle()[1].righe[0][0].testo, QStringLiteral("Luogo e data,\r\n"));
}

// Project texts holding the table text's own separators ("|", "¶") and
// line breaks keep their cells: the label stays one page of two one-row
// tables, the form's signature table one row.
TEST_F(ProvaDocumentiLegali, ProjectTextsWithSeparatorsKeepTheirCells)
{
    DatiClimatici& clima = p.DatiGenerali.DatiClimatici;
    // Region, town, building and designer carry the separators in different places, and the
    // address a line break. If one were taken for table syntax, the counts of rows and cells below
    // would change.
    clima.regione = QStringLiteral("Lombardia | Nord");
    clima.comune = QStringLiteral("Milano\u00B6Est");
    p.DatiGenerali.edificio = QStringLiteral("Villa | A\u00B6B");
    p.DatiGenerali.ubicazione = QStringLiteral("Via Roma 1\r\nScala B");
    p.DatiGenerali.progettista = QStringLiteral("Ing. Rossi | Bianchi\u00B6");
    impostazioni.StampaData = 1;
    targa();
    EXPECT_EQ(VSPrinter1().NumeroPagine(), 1);
    std::vector<TabellaReport> t = Tabelle();
    ASSERT_EQ(t.size(), 2u);
    for (const TabellaReport& tab : t) {
        ASSERT_EQ(tab.Righe(), 1);
        EXPECT_EQ(tab.righe[0].size(), 3u);
    }
    EXPECT_EQ(t[0].righe[0][0].testo, QStringLiteral("REGIONE\r\nLOMBARDIA | NORD"));
    // This cell stays empty in the correct table. Had the bar in the region's name split its cell,
    // "NORD" would have landed here.
    EXPECT_EQ(t[0].righe[0][1].testo, QString());
    EXPECT_EQ(t[0].righe[0][2].testo, QStringLiteral("COMUNE DI\r\nMILANO\u00B6EST"));
    EXPECT_EQ(t[1].righe[0][0].testo, QStringLiteral("Progetto: Villa | A\u00B6B\r\nSito in: Via Roma 1\r\nScala B"));
    EXPECT_EQ(t[1].righe[0][1].testo, QStringLiteral("Il certificatore\r\n\r\nIng. Rossi | Bianchi\u00B6"));
    EXPECT_EQ(t[1].righe[0][2].testo, QStringLiteral("Data\r\n\r\n5 Marzo 2009"));
    const QStringList testi = TestiPagina(0);
    // The line break in the address is kept when the cell is drawn, which gives two texts on the
    // page.
    for (const char* riga : {"Sito in: Via Roma 1", "Scala B"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(riga))) << riga;
    // The shared table buffer still holds the label's last table as table text.
    EXPECT_TRUE(StatoReport().TabellaStampa.startsWith(QString::number(int(std::lround(StatoReport().LarghezzaStampabile / 3.0)))));

    // Bar, mark and line break together in a single text, for the form's signature cell.
    clima.comune = QStringLiteral(" Roma | Lazio\u00B6Centro\r\nNord ");
    allegato();
    t = Tabelle();
    ASSERT_EQ(t.size(), 2u);
    ASSERT_EQ(t[1].Righe(), 1);
    ASSERT_EQ(t[1].righe[0].size(), 3u);
    // The capitals are made by the same function the expectation calls, so this checks that the
    // cell stays whole. The rule for capitals has its own cases in the test of the form's faces
    // and signature.
    EXPECT_EQ(t[1].righe[0][0].testo, QStringLiteral("Luogo e data,\r\n") + InizialiMaiuscole(clima.comune.trimmed())
                                          + QStringLiteral(", 5 Marzo 2009"));
    EXPECT_EQ(t[1].righe[0][1].testo, QString());
    EXPECT_EQ(t[1].righe[0][2].testo, QStringLiteral("Timbro e firma del tecnico"));
}

// The declaration is one page at the default margins with its signature
// block on it, whatever the length of the designer's data.
TEST_F(ProvaDocumentiLegali, DeclarationFitsOnePageWithItsSignature)
{
    struct Caso {
        QString nome, ordine, provincia, numero;
    };
    // No data at all, ordinary data, and data long enough to wrap the opening paragraph over
    // several more lines.
    const Caso casi[] = {
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("Anna Bianchi"), QStringLiteral("Ingegneri"), QStringLiteral("Milano"), QStringLiteral("1234")},
        {QStringLiteral("Dott. Ing. Maria Giovanna Elisabetta Bianchi Rossi Verdi in qualità di progettista e "
                        "direttore dei lavori degli impianti termici"),
         QStringLiteral("Ingegneri della Provincia Autonoma di Bolzano - Alto Adige, sezione A, settore "
                        "civile e ambientale, industriale e dell'informazione"),
         QStringLiteral("Bolzano - Bozen, Trento e Belluno"), QStringLiteral("A/12345/2009-BZ, 6789/B")},
    };
    impostazioni.StampaData = 1;
    for (const Caso& c : casi) {
        impostazioni.nome_progettista = c.nome;
        impostazioni.ordine = c.ordine;
        impostazioni.provincia_iscrizione = c.provincia;
        impostazioni.numero_iscrizione = c.numero;
        dichiarazione();
        // Puts the designer's name into the message of any check that fails in this pass.
        SCOPED_TRACE(c.nome.toStdString());
        // One page alone would not prove that the signature was printed, so its texts are also
        // looked for on that page, and the tables are counted to show that nothing was dropped to
        // make room.
        EXPECT_EQ(VSPrinter1().NumeroPagine(), 1);
        const QStringList testi = TestiPagina(0);
        for (const char* t : {"DICHIARAZIONE DI RISPONDENZA", "Data, 5 Marzo 2009", "Il progettista",
                              "(Timbro e Firma)"})
            EXPECT_TRUE(testi.contains(QString::fromUtf8(t))) << t;
        // Still the whole text, in its order.
        const std::vector<TabellaReport> t = Tabelle();
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[1].Righe(), 10);
        EXPECT_EQ(t[2].righe[1][2].testo, QStringLiteral("(Timbro e Firma)"));
        // With the variable set to a folder, each declaration is also saved as a PDF for reading
        // by eye. The file is named by the length of the designer's name, such as
        // dichiarazione0.pdf and dichiarazione12.pdf, which differs from case to case here. With
        // the variable unset nothing is written.
        if (const QString conserva = qEnvironmentVariable("CALDAVIA_PDF_DOCUMENTI"); !conserva.isEmpty())
            ScriviPdfReport(VSPrinter1(), QDir(conserva).filePath(QStringLiteral("dichiarazione%1.pdf").arg(c.nome.size())),
                            QString(), QString(), QString());
    }
}

// The label's HTML is its page: one picture of the label with its texts,
// not its pieces as loose paragraphs, tables and pictures; a line break in
// a cell of another document is a break element.
TEST_F(ProvaDocumentiLegali, LabelHtmlIsOnePictureOfThePage)
{
    DatiClimatici& clima = p.DatiGenerali.DatiClimatici;
    clima.regione = QStringLiteral("Lombardia");
    clima.comune = QStringLiteral("Milano");
    p.DatiGenerali.edificio = QStringLiteral("Villa Bianca");
    impostazioni.StampaData = 1;
    targa();
    // The pictures of the stream at 144 dots an inch. They must agree with the HTML, which refers
    // to one picture and is given its file name by the callback.
    const std::vector<ImmagineReport> immagini = ImmaginiFlusso(VSPrinter1(), 144);
    const QString html = QString::fromUtf8(
        HtmlReport(VSPrinter1(), QString(), [](int n) { return QStringLiteral("targa_immagine%1.bmp").arg(n); }));
    EXPECT_EQ(html.count(QStringLiteral("<img")), 1) << html.toStdString();
    EXPECT_EQ(immagini.size(), 1u);
    EXPECT_FALSE(html.contains(QStringLiteral("<table")));
    EXPECT_FALSE(html.contains(QStringLiteral("<span")));
    for (const char* t : {"TARGA ENERGETICA", "LOMBARDIA", "MILANO", "Progetto: Villa Bianca", "5 Marzo 2009"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(t))) << t;
    // The picture is the label: as wide as the printable width, as tall as its frame and closing row.
    ASSERT_FALSE(immagini.empty());
    // Page measures are 1440 to the inch, so each unit is a tenth of a dot at this resolution.
    const double scala = 144 / 1440.0;
    // For a printable width of 9638 this would be 975.8 dots. The tolerance of 20 leaves room for
    // the frame's lines and for rounding.
    EXPECT_NEAR(immagini[0].width(), (StatoReport().LarghezzaStampabile + 120) * scala, 20);
    // The foot of the scale is measured from the top of the page while the picture begins at the
    // margin, so the margin is taken off. The picture must be taller still, because the closing
    // row lies below the scale.
    EXPECT_GT(immagini[0].height(), scalaClassi.FondoScalaClassi * scala - VSPrinter1().MarginTop * scala);

    // Row c) of the declaration ends with a line break inside its cell, so it shows how an
    // ordinary table cell is written in HTML.
    dichiarazione();
    EXPECT_TRUE(QString::fromUtf8(HtmlReport(VSPrinter1(), QString()))
                    .contains(QStringLiteral("in particolare:<br></td>")));
}

} // namespace CALDAVIA_ID_SORGENTE
