// The sheets of a building structure and of a thermal bridge, read back from
// the report document: the rows of their tables, the cells' shades and
// spans, and where their pictures stand on the page.
#include "ambiente_report.h"
#include "app/Servizi.h"
#include "archives/LegendaPonti.h"
#include "core/DocumentoProgetto.h"
#include "core/Immagini.h"
#include "core/StatoApplicazione.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Catalogo.h"
#include "reports/RelazioneCalcolo.h"
#include "reports/SchedeStrutture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

class ProvaSchedeStrutture : public ::testing::Test {
protected:
    // GoogleTest runs this before each TEST_F, so what a test finds in the shared printer comes
    // from its own builds. The LegendaPonti test does without the fixture because it only draws an
    // image.
    void SetUp() override { AmbienteNuovo(); }
};

// Square on purpose: scaled into a square box it fills the box exactly, so the tests can compare
// drawn rectangles with the box size without allowing for margins.
QImage quadrato(QRgb colore, int lato = 40)
{
    QImage i(lato, lato, QImage::Format_RGB32);
    i.fill(colore);
    return i;
}

QByteArray png(const QImage& i) { return BytesDaImmagine(i, "PNG"); }

// With nserr at its default of 2 the sheet is expected to hold the main table alone; the windows
// test passes 1 to get the windows table.
StrutturaEdiliziaArchivio vetrata(float u, float chiusura, int16_t nserr = 2)
{
    StrutturaEdiliziaArchivio s;
    // The blanks on both sides are deliberate: the sheet must print the description trimmed, as
    // "Finestra".
    s.descrizione = QStringLiteral("  Finestra  ");
    s.tipos = QStringLiteral("V");
    s.trasmittanza = u;
    s.resistenza_tapparella = chiusura;
    s.nserr = nserr;
    s.resistenza_termica_sup_interna = 0.13f;
    s.resistenza_termica_sup_esterna = 0.04f;
    s.adduttanza_interna = 7.7f;
    s.adduttanza_esterna = 25;
    return s;
}

// Fills one layer in place. The index p is used as it stands, and it is also the number the sheet
// prints: opaca() starts at 1 and its first row reads "1". The caller must keep p within Strati.
void strato(StrutturaEdiliziaArchivio& s, int p, const char* materiale, float spessore, float conducibilita,
            float conduttanza, bool massa)
{
    StratoArchivio& l = s.Strati[size_t(p)];
    l.materiale.in_uso = QStringLiteral("S");
    // The trailing blanks must not reach the sheet, where the tests look for the bare name.
    l.materiale.descrizione = QString::fromUtf8(materiale) + QStringLiteral("     ");
    l.spessore = spessore;
    l.materiale.conducibilita = conducibilita;
    l.materiale.conduttanza = conduttanza;
    l.calcola_massa_superficiale = massa;
}

// Each layer covers one case. The first has thickness and conductivity, giving conductance 0.9 /
// 0.30 = 3.000 and resistance 0.333. The second carries the frontal mass flag. The third has no
// thickness, only a conductance of 5, so its resistance is 1 / 5 = 0.200.
StrutturaEdiliziaArchivio opaca()
{
    StrutturaEdiliziaArchivio s;
    s.descrizione = QStringLiteral("Muro");
    s.tipos = QStringLiteral("O");
    s.trasmittanza = 0.35f;
    strato(s, 1, "Laterizio", 0.30f, 0.9f, 0, false);
    strato(s, 2, "Isolante", 0.05f, 0.035f, 0, true);
    strato(s, 3, "Intercapedine", 0, 0, 5, false);
    return s;
}

// Builds a new document holding this one sheet, which the helpers below then read from
// VSPrinter1(). With n at 0 the title is the general one; another n gives the project title with
// its code, 3 becoming "S3". Empty pictures in i are the default.
void stampa(const StrutturaEdiliziaArchivio& s, int16_t n = 0, const ImmaginiSchedaStruttura& i = {})
{
    Costruisci(QString(), [&] { StampaSchedaStruttura(Report(), s, n, i); });
}

// The tables of the document, in order.
std::vector<const BloccoReport*> BlocchiTabella()
{
    // The pointers lead into the printer's own flow, so they serve only until the next build.
    // Tests that print again fetch the tables again.
    std::vector<const BloccoReport*> t;
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Tabella)
            t.push_back(&b);
    return t;
}

// The first table whose first row's cell c is the text.
const TabellaReport* tabellaCon(int c, const QString& testo)
{
    // The row and column counts are tested before the cell is read, so empty or narrow tables are
    // passed over. Columns count from 0; layer and window numbers stand in column 1, since column
    // 0 is left blank in those tables.
    for (const BloccoReport* b : BlocchiTabella())
        if (!b->tabella.righe.empty() && int(b->tabella.righe[0].size()) > c && b->tabella.righe[0][size_t(c)].testo == testo)
            return &b->tabella;
    return nullptr;
}

// Gives the rectangles in drawing order, which the tests rely on to tell one picture from the
// next. The page must exist, as the index is not checked.
std::vector<QRectF> immaginiPagina(int pagina = 0)
{
    std::vector<QRectF> r;
    for (const OperazioneReport& o : VSPrinter1().Pagine()[size_t(pagina)].operazioni)
        if (o.tipo == OperazioneReport::Tipo::Immagine)
            r.push_back(o.rettangolo);
    return r;
}

// The baseline of the first text of the page that begins with testo.
double altoTesto(const QString& testo)
{
    // Searches the first page only, and y grows downwards. A missing text gives -1, which would
    // pass a "less than" comparison, so callers that need the text also check that the result is
    // above 0.
    for (const OperazioneReport& o : VSPrinter1().Pagine()[0].operazioni)
        if (o.tipo == OperazioneReport::Tipo::Testo && o.testo.startsWith(testo))
            return o.origine.y();
    return -1;
}

const QString RigaChiusura = QStringLiteral("Resistenza termica addizionale della chiusura oscurante [m² K/W]");
const QString RigaUws =
    QStringLiteral("Trasmittanza termica della finestra e della chiusura oscurante insieme [W/m² K]");
const QString RigaUred =
    QStringLiteral("Trasmittanza termica ridotta della finestra e della chiusura oscurante [W/m² K]");

TEST_F(ProvaSchedeStrutture, ClosureRowsOfAGlazedStructure)
{
    struct Caso {
        float u, chiusura;
        const char *r10, *r11, *r12;
    };
    // The second case has no closure: its resistance prints as a dash and both transmittances stay
    // those of the window. The third has no transmittance either, so there is nothing to invert
    // and all three rows show dashes.
    for (const Caso& c : {Caso{2.0f, 0.25f, "0,250", "1,333", "1,600"}, Caso{2.0f, 0, "-", "2,000", "2,000"},
                          Caso{0, 0, "-", "-", "-"}}) {
        // r11 differs in all three cases, so it is enough to name the failing one.
        SCOPED_TRACE(c.r11);
        stampa(vetrata(c.u, c.chiusura));
        EXPECT_EQ(Valore(QStringLiteral("Tipo struttura")), QStringLiteral("vetrata"));
        EXPECT_EQ(Valore(QStringLiteral("Descrizione")), QStringLiteral("Finestra"));
        EXPECT_EQ(Valore(RigaChiusura), QString::fromUtf8(c.r10));
        EXPECT_EQ(Valore(RigaUws), QString::fromUtf8(c.r11));
        EXPECT_EQ(Valore(RigaUred), QString::fromUtf8(c.r12));
        EXPECT_EQ(BlocchiTabella().front()->tabella.Righe(), 12);
        // Two or more windows less one: no windows tables and no picture.
        EXPECT_EQ(BlocchiTabella().size(), 1u);
    }
}

TEST_F(ProvaSchedeStrutture, SurfaceConductanceIsUnknownWithoutItsResistance)
{
    struct Caso {
        float rsi, rse;
        const char *r6, *r7, *r8, *r9;
    };
    // A zero resistance turns the conductance beside it into "n.d." even though an adduttanza is
    // stored. On the other side the stored figure is printed, not the reciprocal: 1 / 0.13 would
    // read 7,692, while the row shows 7,700.
    for (const Caso& c : {Caso{0, 0.04f, "n.d.", "0,000", "25,000", "0,040"},
                          Caso{0.13f, 0, "7,700", "0,130", "n.d.", "0,000"}}) {
        StrutturaEdiliziaArchivio s = opaca();
        // opaca() leaves the surface values unset, so both sides are filled here before one
        // resistance is zeroed.
        s.adduttanza_interna = 7.7f;
        s.adduttanza_esterna = 25;
        s.resistenza_termica_sup_interna = c.rsi;
        s.resistenza_termica_sup_esterna = c.rse;
        stampa(s);
        EXPECT_EQ(Valore(QStringLiteral("Conduttanza superficiale interna [W/m² K]")), QString::fromUtf8(c.r6));
        EXPECT_EQ(Valore(QStringLiteral("Resistenza superficiale interna [m² K/W]")), QString::fromUtf8(c.r7));
        EXPECT_EQ(Valore(QStringLiteral("Conduttanza superficiale esterna [W/m² K]")), QString::fromUtf8(c.r8));
        EXPECT_EQ(Valore(QStringLiteral("Resistenza superficiale esterna [m² K/W]")), QString::fromUtf8(c.r9));
    }
}

TEST_F(ProvaSchedeStrutture, LayersWithTheirValuesAndTheFrontalMassNote)
{
    stampa(opaca());
    EXPECT_EQ(Paragrafi().front(), QStringLiteral("Scheda struttura edilizia"));
    EXPECT_EQ(BlocchiTabella().front()->tabella.Righe(), 11);
    EXPECT_EQ(Valore(QStringLiteral("Tipo struttura")), QStringLiteral("opaca"));
    const TabellaReport* corpo = tabellaCon(1, QStringLiteral("1"));
    ASSERT_NE(corpo, nullptr);
    // Three layers and, because the second is flagged, the note as a fourth row.
    ASSERT_EQ(corpo->Righe(), 4);
    const auto testi = [&](int r) {
        QStringList t;
        for (const CellaReport& c : corpo->righe[size_t(r)])
            t << c.testo;
        return t;
    };
    // Column 0 is empty, then come number, material, conductance, resistance and thickness.
    EXPECT_EQ(testi(0), (QStringList{"", "1", "Laterizio", "3,000", "0,333", "0,300"}));
    // The star after the number marks the flagged layer and refers to the note in the last row.
    EXPECT_EQ(testi(1).mid(1, 2), (QStringList{"2*", "Isolante"}));
    EXPECT_EQ(testi(2), (QStringList{"", "3", "Intercapedine", "5,000", "0,200", "0,000"}));
    const CellaReport& nota = corpo->righe[3][1];
    EXPECT_EQ(nota.testo, QStringLiteral("* Contribuisce alla determinazione della massa frontale"));
    // Five columns, from 1 to 5, so the note covers the whole row except the blank column 0.
    EXPECT_EQ(nota.span, 5);
    EXPECT_FALSE(nota.grassetto);
    EXPECT_EQ(nota.sfondo, QColor(221, 221, 221));
    EXPECT_TRUE(corpo->righe[0][2].grassetto);
    EXPECT_EQ(corpo->righe[0][3].allineamento, AllineamentoReport::Destra);
    // The layer rows alternate between white and light grey, but column 0 stays white even in a
    // grey row.
    EXPECT_EQ(corpo->righe[1][2].sfondo, QColor(255, 255, 255));
    EXPECT_EQ(corpo->righe[2][2].sfondo, QColor(238, 238, 238));
    EXPECT_EQ(corpo->righe[2][0].sfondo, QColor(255, 255, 255));
    // The caption stands beside the layer tables, from where they begin.
    const double didascalia = altoTesto(QStringLiteral("Strati"));
    // The name of the first layer, so this is the baseline of the first layer row. The caption has
    // to stand higher, that is with a smaller y.
    const double intestazione = altoTesto(QStringLiteral("Laterizio"));
    EXPECT_GT(didascalia, 0);
    EXPECT_LT(didascalia, intestazione);
    // Without a flagged layer there is no note.
    StrutturaEdiliziaArchivio s = opaca();
    s.Strati[2].calcola_massa_superficiale = false;
    stampa(s);
    EXPECT_EQ(tabellaCon(1, QStringLiteral("1"))->Righe(), 3);
}

TEST_F(ProvaSchedeStrutture, PictureAndDiagramsStandInTheValueColumn)
{
    StrutturaEdiliziaArchivio s = opaca();
    s.immagine = png(quadrato(qRgb(0, 0, 255)));
    // In order: the temperature diagram, the Glaser diagram and the cross-section. The last is
    // left empty here, so three pictures are expected in all, counting the structure's own.
    ImmaginiSchedaStruttura diagrammi{quadrato(qRgb(255, 0, 0)), quadrato(qRgb(0, 255, 0)), {}};
    stampa(s, 0, diagrammi);
    // The value column begins 3000 units right of the margin, and pictures are aligned with its
    // edge.
    const int sinistra = VSPrinter1().MarginLeft + 3000;
    const std::vector<QRectF> immagini = immaginiPagina();
    ASSERT_EQ(immagini.size(), 3u);
    EXPECT_EQ(immagini[0].left(), sinistra);
    EXPECT_EQ(immagini[0].size(), QSizeF(2880, 2880));
    // The diagrams side by side in the next row, the Glaser one a box further right.
    EXPECT_EQ(immagini[1].left(), sinistra);
    EXPECT_EQ(immagini[2].left(), sinistra + 2880);
    EXPECT_EQ(immagini[1].top(), immagini[2].top());
    EXPECT_GE(immagini[1].top(), immagini[0].bottom());
    const TabellaReport* diagramma =
        tabellaCon(0, QStringLiteral("Diagramma delle temperature\r\nDiagramma di glaser"));
    ASSERT_NE(diagramma, nullptr);
    // Row shades keep alternating after the layers: the picture row takes 240 and the diagram row
    // 230. When the picture is missing, the diagram row moves up and takes 240 itself.
    EXPECT_EQ(diagramma->righe[0][0].sfondo, QColor(230, 230, 230));
    EXPECT_EQ(tabellaCon(0, QStringLiteral("Immagine"))->righe[0][0].sfondo, QColor(240, 240, 240));

    // No picture: the diagram row follows the layers, lighter.
    s.immagine.clear();
    stampa(s, 0, diagrammi);
    EXPECT_EQ(immaginiPagina().size(), 2u);
    EXPECT_EQ(tabellaCon(0, QStringLiteral("Diagramma delle temperature\r\nDiagramma di glaser"))->righe[0][0].sfondo,
              QColor(240, 240, 240));

    // No layers: no caption, no diagrams; the picture right below the main table.
    StrutturaEdiliziaArchivio nuda;
    nuda.tipos = QStringLiteral("O");
    nuda.immagine = png(quadrato(qRgb(0, 0, 255)));
    // The diagrams are passed in all the same, to show that having no layers is what keeps them
    // out. The two tables left are the main one and the picture's.
    stampa(nuda, 0, diagrammi);
    EXPECT_EQ(BlocchiTabella().size(), 2u);
    EXPECT_EQ(immaginiPagina().size(), 1u);
}

TEST_F(ProvaSchedeStrutture, ProjectTypeTitleAndCrossSectionRow)
{
    stampa(opaca(), 3);
    ASSERT_FALSE(VSPrinter1().Flusso().empty());
    const BloccoReport& titolo = VSPrinter1().Flusso().front();
    ASSERT_EQ(titolo.spezzoni.size(), 1u);
    EXPECT_EQ(titolo.spezzoni[0].testo, QStringLiteral("Struttura edilizia di progetto Codice S3"));
    EXPECT_EQ(titolo.spezzoni[0].carattere.punti, 12);
    const TabellaReport* schema = tabellaCon(0, QStringLiteral("Schema"));
    ASSERT_NE(schema, nullptr);
    // The row keeps room for the cross-section even when none is given: the minimum height equals
    // the side of the picture drawn in the second build.
    EXPECT_EQ(schema->altezzeMinime[0], 5760);
    EXPECT_TRUE(immaginiPagina().empty());

    stampa(opaca(), 3, {{}, {}, quadrato(qRgb(9, 9, 9))});
    ASSERT_EQ(immaginiPagina().size(), 1u);
    EXPECT_EQ(immaginiPagina()[0].size(), QSizeF(5760, 5760));
}

TEST_F(ProvaSchedeStrutture, WindowsTableWithItsLegend)
{
    StrutturaEdiliziaArchivio s = vetrata(2, 0, 1);
    s.Serramenti[1].area_vetro = 1.2f;
    s.Serramenti[2].trasm_telaio = 1.75f;
    s.immagine = png(quadrato(qRgb(0, 0, 255)));
    stampa(s);
    const TabellaReport* corpo = tabellaCon(1, QStringLiteral("1"));
    ASSERT_NE(corpo, nullptr);
    // Two window rows followed by six legend rows. Areas print with two decimals and
    // transmittances with three.
    ASSERT_EQ(corpo->Righe(), 8);
    EXPECT_EQ(corpo->righe[0][2].testo, QStringLiteral("1,20"));
    EXPECT_EQ(corpo->righe[1][1].testo, QStringLiteral("2"));
    EXPECT_EQ(corpo->righe[1][6].testo, QStringLiteral("1,750"));
    const QStringList simboli{"Ag", "Af", "Ap", "Ug", "Uf", "Up"};
    for (int r = 2; r < 8; ++r) {
        EXPECT_EQ(corpo->righe[size_t(r)][1].testo, simboli[r - 2]);
        EXPECT_EQ(corpo->righe[size_t(r)][2].span, 4);
        EXPECT_FALSE(corpo->righe[size_t(r)][2].grassetto);
        // Cell 3 is covered by the span that starts in cell 2, yet it still exists in the row and
        // carries the legend's shade.
        EXPECT_EQ(corpo->righe[size_t(r)][3].sfondo, QColor(221, 221, 221));
    }
    EXPECT_EQ(corpo->righe[2][2].testo, QStringLiteral("Area del vetro"));
    EXPECT_EQ(corpo->righe[7][2].testo, QStringLiteral("Trasmittanza termica del pannello"));
    EXPECT_GT(altoTesto(QStringLiteral("Serramenti componenti la")), 0);
    ASSERT_EQ(immaginiPagina().size(), 1u);
    EXPECT_EQ(immaginiPagina()[0].size(), QSizeF(4320, 4320));

    // A special structure: its twelve rows and nothing else.
    StrutturaEdiliziaArchivio speciale = s;
    speciale.tipos = QStringLiteral("S");
    stampa(speciale);
    EXPECT_EQ(Valore(QStringLiteral("Tipo struttura")), QStringLiteral("speciale"));
    ASSERT_EQ(BlocchiTabella().size(), 1u);
    EXPECT_EQ(BlocchiTabella().front()->tabella.Righe(), 12);
}

TEST_F(ProvaSchedeStrutture, BridgeSheetRowsByPicture)
{
    PonteTermicoArchivio p;
    p.tipologia = QStringLiteral("  Angolo ");
    p.descrizione = QStringLiteral(" Tra pareti  ");
    p.trasm_lin = 0.1f;
    Costruisci(QString(), [&] { StampaSchedaPonteTermico(Report(), p, 12); });
    EXPECT_EQ(VSPrinter1().Flusso().front().spezzoni[0].testo, QStringLiteral("Ponte termico di progetto Codice P12"));
    EXPECT_EQ(VSPrinter1().Flusso().front().spezzoni[0].carattere.punti, 12);
    EXPECT_EQ(Valore(QStringLiteral("Tipologia")), QStringLiteral("Angolo"));
    EXPECT_EQ(Valore(QStringLiteral("Descrizione")), QStringLiteral("Tra pareti"));
    EXPECT_EQ(Valore(QStringLiteral("Trasmittanza lineica")), QStringLiteral("0,100 [W/m K]"));
    ASSERT_EQ(BlocchiTabella().size(), 1u);
    // Without a picture the "Schema" row is left out altogether; with one the table has four rows.
    EXPECT_EQ(BlocchiTabella().front()->tabella.Righe(), 3);
    EXPECT_TRUE(immaginiPagina().empty());
}

TEST_F(ProvaSchedeStrutture, BridgeSchemeAndLegendSideBySideAtTheRowsTop)
{
    PonteTermicoArchivio p;
    p.trasm_lin = 0.1f;
    p.immagine = png(quadrato(qRgb(0, 0, 255)));
    Costruisci(QString(), [&] { StampaSchedaPonteTermico(Report(), p, 0); });
    EXPECT_EQ(VSPrinter1().Flusso().front().spezzoni[0].testo, QStringLiteral("Scheda ponte termico"));
    EXPECT_EQ(VSPrinter1().Flusso().front().spezzoni[0].carattere.punti, 14);
    const TabellaReport& t = BlocchiTabella().front()->tabella;
    ASSERT_EQ(t.Righe(), 4);
    EXPECT_EQ(t.righe[3][0].testo, QStringLiteral("Schema"));
    EXPECT_EQ(t.altezzeMinime[3], 2880);
    const std::vector<QRectF> immagini = immaginiPagina();
    ASSERT_EQ(immagini.size(), 2u);
    // The first two entries of RettangoliCelle are the x and y of the scheme's cell, left behind
    // by the build just made. They must be read again after each build.
    const QPointF cella(StatoReport().RettangoliCelle[0], StatoReport().RettangoliCelle[1]);
    EXPECT_EQ(cella.x(), VSPrinter1().MarginLeft + 3000);
    EXPECT_EQ(immagini[0], QRectF(cella, QSizeF(2880, 2880)));
    // The legend is fitted into the box beside, a tenth of a box apart.
    EXPECT_EQ(immagini[1].left(), cella.x() + 3168);
    EXPECT_EQ(immagini[1].width(), 2880);
    // The legend is 221 by 136 pixels, so at a width of 2880 it is only about 1772 high and is
    // centred on the middle of the box, 1440 below the top. The tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(immagini[1].center().y(), cella.y() + 1440, 1);
    EXPECT_GT(cella.y(), altoTesto(QStringLiteral("Trasmittanza lineica")));

    // A scheme wider than high is centred lower than the legend's top; what
    // follows the sheet starts below the row and both pictures.
    QImage largo(300, 200, QImage::Format_RGB32);
    largo.fill(qRgb(128, 128, 0));
    p.immagine = png(largo);
    Costruisci(QString(), [&] {
        StampaSchedaPonteTermico(Report(), p, 0);
        // Printed within the same build, so its position shows where the sheet left the cursor.
        VSPrinter1().Paragrafo(QStringLiteral("Dopo"));
    });
    const double dopo = altoTesto(QStringLiteral("Dopo"));
    for (const QRectF& r : immaginiPagina())
        EXPECT_GT(dopo, r.bottom());
    EXPECT_GT(dopo, StatoReport().RettangoliCelle[1] + 2880);
}

TEST(LegendaPonti, SixOutlinedSwatchesOnWhite)
{
    const QImage l = LegendaPT();
    ASSERT_EQ(l.size(), QSize(221, 136));
    EXPECT_EQ(l.pixel(220, 135), qRgb(255, 255, 255));
    EXPECT_EQ(l.pixel(0, 0), qRgb(255, 255, 255));
    // Each swatch colour is there, in the legend's order from the top.
    int ultima = -1;
    // Column 15 is scanned downwards for the first pixel of each colour. A colour not found leaves
    // riga at -1, which can never exceed ultima, so a missing swatch fails just as one out of
    // order does.
    for (const VoceLegendaPonte& v : LegendaPontiTermici()) {
        int riga = -1;
        for (int y = 0; y < l.height() && riga < 0; ++y)
            if (l.pixel(15, y) == v.colore.rgb())
                riga = y;
        EXPECT_GT(riga, ultima) << v.didascalia.toStdString();
        ultima = riga;
    }
    EXPECT_EQ(LegendaPontiTermici()[1].didascalia,
              QStringLiteral("Parete leggera (comprese muratura leggera e parete intelaiata in legno)"));
}

TEST_F(ProvaSchedeStrutture, CatalogueSheetsPrintTheSelectedRecords)
{
    // The catalogue keeps the state for the rest of the run.
    static StatoApplicazione stato;
    stato.SelezioneStruttura = vetrata(2, 0.25f);
    stato.SelezionePonteTermico.descrizione = QStringLiteral("Balcone");
    // Registers the sheets against stato, after which GeneraStampa picks one by its title and
    // prints the record selected there.
    RegistraSchedeStrutture(stato, SchedeReport());
    Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Scheda struttura edilizia")); });
    EXPECT_EQ(Paragrafi().front(), QStringLiteral("Scheda struttura edilizia"));
    EXPECT_EQ(Valore(RigaUws), QStringLiteral("1,333"));
    Costruisci(QString(), [] { GeneraStampa(Report(), QStringLiteral("Scheda ponte termico")); });
    EXPECT_EQ(Valore(QStringLiteral("Descrizione")), QStringLiteral("Balcone"));
    // Empties the shared catalogue so the sheets registered here do not stay for other tests. The
    // checks above are all EXPECT, which carry on after a failure, so this line is still reached.
    SchedeReport() = {};
}

} // namespace CALDAVIA_ID_SORGENTE
