// The start of a report document, its footer and page numbers, the table
// operations, the fitted pictures, the cell positions of the sheets and the
// catalogue.
#include "ambiente_report.h"
#include "platform/MessageBox.h"
#include "reports/Catalogo.h"

#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Builds small documents through Costruisci into the one shared printer document, VSPrinter1, and
// then reads back what was laid out. Pages give the placed texts, rectangles and pictures, while
// the flow gives the tables with their cell formats. StatoReport() is shared in the same way and
// carries values into a build and out of it, so the tests set or clear its fields before they rely
// on them. SetUp calls AmbienteNuovo before each test, and tests that register a builder or a
// heading take it out again at their end.
class ProvaStampa : public ::testing::Test {
protected:
    void SetUp() override { AmbienteNuovo(); }
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
};

// The footer texts of a page: those below the bottom margin.
QStringList piePagina(int pagina)
{
    // The page counts from 0. The texts keep the order in which they were drawn, so callers can
    // compare the whole list and also catch a footer text too many.
    QStringList t;
    const DocumentoReport& d = VSPrinter1();
    for (const OperazioneReport& o : d.Pagine()[size_t(pagina)].operazioni)
        if (o.tipo == OperazioneReport::Tipo::Testo && o.origine.y() > d.PageHeight() - d.MarginBottom)
            t << o.testo;
    return t;
}

// Walks the flow backwards, so the table built last wins. The reference points into VSPrinter1 and
// must not be used after another build; with no table it names a static empty one, whose row count
// of 0 fails the caller's first check.
const TabellaReport& ultimaTabella()
{
    const auto& f = VSPrinter1().Flusso();
    for (auto i = f.rbegin(); i != f.rend(); ++i)
        if (i->tipo == BloccoReport::Tipo::Tabella)
            return i->tabella;
    static const TabellaReport vuota;
    return vuota;
}

// A first page setting below 1 counts as 1. With 5 the three pages bear 5, 6 and 7; with 0 or -3
// they bear 1, 2 and 3.
TEST_F(ProvaStampa, PagesAreNumberedFromTheFirstPageSetting)
{
    struct Caso {
        int32_t prima;
        int32_t attesa;
    };
    for (const Caso c : {Caso{5, 5}, Caso{0, 1}, Caso{-3, 1}, Caso{1, 1}}) {
        impostazioni.StampaPaginaIniziale = c.prima;
        // The last NuovaPagina leaves a third page without body text, which must carry its number
        // all the same.
        Costruisci(impostazioni, QStringLiteral("Prova"), [] {
            VSPrinter1().Paragrafo(QStringLiteral("uno"));
            VSPrinter1().NuovaPagina();
            VSPrinter1().Paragrafo(QStringLiteral("due"));
            VSPrinter1().NuovaPagina();
        });
        ASSERT_EQ(VSPrinter1().NumeroPagine(), 3);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(piePagina(p), QStringList{QString::number(c.attesa + p)}) << c.prima << " page " << p;
        // The build writes the corrected number back into the settings it was given: -3 is 1
        // afterwards. This is why each case sets the field again.
        EXPECT_EQ(impostazioni.StampaPaginaIniziale, std::max(c.prima, 1));
        EXPECT_EQ(VSPrinter1().NomeDocumento, QStringLiteral("Prova"));
    }
}

// Both footer texts are compared in drawing order, the user's line first and the page number after
// it.
TEST_F(ProvaStampa, FooterNamesTheUserWhenAsked)
{
    impostazioni.StampaProgettista = 1;
    impostazioni.NomeUtente = QStringLiteral("Anna Bianchi");
    impostazioni.SocietaUtente = QStringLiteral("Studio Po");
    impostazioni.StampaPaginaIniziale = 12345;
    Costruisci(impostazioni, QString(), [] { VSPrinter1().Paragrafo(QStringLiteral("testo")); });
    // Plain digits: no thousands separator in the page number.
    EXPECT_EQ(piePagina(0), (QStringList{QStringLiteral("Progettista: Anna Bianchi Società: Studio Po"),
                                         QStringLiteral("12345")}));
}

TEST_F(ProvaStampa, BodyTablesAreStripedAndKeyValueTablesAlignedAndBold)
{
    Costruisci(QString(), [] {
        // Two columns with false as the last argument give the key and value layout: the key
        // stands on the right of its cell in normal weight, the value on the left of its own in
        // bold.
        IniziaTabella(Report(), 2, 3000, false);
        AggiungiRiga(Report(), QStringLiteral("a"), QStringLiteral("1"));
        AggiungiRiga(Report(), QStringLiteral("b"), QStringLiteral("2"));
        AggiungiRiga(Report(), QStringLiteral("c"), QStringLiteral("3"));
        ChiudiTabella(Report(), 2, false);
    });
    const TabellaReport& t = ultimaTabella();
    ASSERT_EQ(t.Righe(), 3);
    EXPECT_EQ(t.carattere.punti, 10);
    EXPECT_EQ(t.interlinea, 120);
    const QColor grigio(238, 238, 238), bianco(255, 255, 255);
    // Rows count from 0 here, so rows 0 and 2 are grey and row 1 is white. The stripe covers both
    // cells of a row.
    for (int r = 0; r < 3; ++r) {
        const QColor atteso = r % 2 == 0 ? grigio : bianco;
        EXPECT_EQ(t.righe[size_t(r)][0].sfondo, atteso) << r;
        EXPECT_EQ(t.righe[size_t(r)][1].sfondo, atteso) << r;
        EXPECT_EQ(t.righe[size_t(r)][0].allineamento, AllineamentoReport::Destra);
        EXPECT_FALSE(t.righe[size_t(r)][0].grassetto);
        EXPECT_EQ(t.righe[size_t(r)][1].allineamento, AllineamentoReport::Sinistra);
        EXPECT_TRUE(t.righe[size_t(r)][1].grassetto);
    }
    // The counter stands one past the rows added: three rows leave it at 4.
    EXPECT_EQ(StatoReport().RigheTabellaStampa, 4);
}

// Fourteen columns bring the type down to 7 points. The first column keeps the 1500 twips asked
// for and the other thirteen share the rest evenly.
TEST_F(ProvaStampa, WideTablesShareTheWidthAtSevenPoints)
{
    Costruisci(QString(), [] {
        IniziaTabella(Report(), 14, 1500, true);
        QStringList celle;
        for (int i = 0; i < 14; ++i)
            celle << QString::number(i);
        AggiungiRigaVettore(Report(), celle);
        ChiudiTabella(Report(), 14, true);
        IniziaTabella(Report(), 14, 1500, false);
        AggiungiRigaVettore(Report(), celle);
        ChiudiTabella(Report(), 14, false);
        // Started and ended without rows: nothing coloured, nothing fails.
        IniziaTabella(Report(), 3, 1500, false);
        ChiudiTabella(Report(), 3, false);
    });
    const int larghezza = StatoReport().LarghezzaStampabile;
    // A4 width less two side margins: 11906 - 1702 = 10204 twips.
    EXPECT_EQ(larghezza, 11906 - 2 * 851);
    // These pointers lead into the document's flow and hold only until the next build.
    std::vector<const TabellaReport*> tabelle;
    for (const BloccoReport& b : VSPrinter1().Flusso())
        if (b.tipo == BloccoReport::Tipo::Tabella)
            tabelle.push_back(&b.tabella);
    ASSERT_EQ(tabelle.size(), 3u);
    const TabellaReport& testata = *tabelle[0];
    EXPECT_EQ(testata.carattere.punti, 7);
    EXPECT_EQ(testata.interlinea, 100);
    EXPECT_EQ(testata.larghezze[0], 1500);
    // The division drops the remainder: (10204 - 1500) / 13 gives 669, so the table ends 7 twips
    // short of the full width.
    for (int c = 1; c < 14; ++c)
        EXPECT_EQ(testata.larghezze[size_t(c)], (larghezza - 1500) / 13);
    for (const CellaReport& c : testata.righe[0]) {
        EXPECT_EQ(c.sfondo, QColor(221, 221, 221));
        EXPECT_TRUE(c.grassetto);
        EXPECT_EQ(c.allineamento, AllineamentoReport::Centro);
    }
    // The same cells as a body table: the first column goes left, the last goes right, and the
    // bold of the heading is gone.
    const TabellaReport& corpo = *tabelle[1];
    EXPECT_EQ(corpo.righe[0][0].allineamento, AllineamentoReport::Sinistra);
    EXPECT_EQ(corpo.righe[0][13].allineamento, AllineamentoReport::Destra);
    EXPECT_FALSE(corpo.righe[0][13].grassetto);
    // A table without rows still leaves its block in the flow, which is why three tables were
    // counted above.
    EXPECT_EQ(tabelle[2]->Righe(), 0);
}

TEST_F(ProvaStampa, FittedPictureIsCentredAndTheTextGoesOnBelowIt)
{
    Costruisci(QString(), [] {
        QImage largo(200, 100, QImage::Format_RGB32);
        largo.fill(Qt::red);
        // The picture is twice as wide as high, so the width sets the scale: 2880 by 1440 twips.
        // The 1440 left over in height are split into 720 above and 720 below, and the cursor
        // stops at the picture's lower edge, 4160.
        DisegnaImmagineAdattata(VSPrinter1(), largo, 1000, 2000, 2880, 2880);
        EXPECT_EQ(VSPrinter1().CurrentY(), 2000 + 720 + 1440);
        const int prima = VSPrinter1().CurrentY();
        // A null picture draws nothing and leaves the cursor alone, although its box would start
        // at 9000.
        DisegnaImmagineAdattata(VSPrinter1(), QImage(), 1000, 9000, 2880, 2880);
        EXPECT_EQ(VSPrinter1().CurrentY(), prima);
        VSPrinter1().Paragrafo(QStringLiteral("dopo"));
    });
    std::vector<QRectF> immagini;
    double yTesto = 0;
    for (const OperazioneReport& o : VSPrinter1().Pagine()[0].operazioni) {
        if (o.tipo == OperazioneReport::Tipo::Immagine)
            immagini.push_back(o.rettangolo);
        if (o.testo == QLatin1String("dopo"))
            yTesto = o.origine.y();
    }
    // One picture only, so the null one left no operation behind.
    ASSERT_EQ(immagini.size(), 1u);
    EXPECT_EQ(immagini[0], QRectF(1000, 2720, 2880, 1440));
    EXPECT_GT(yTesto, 2000 + 720 + 1440);
}

// TipoCelleImmagine chooses which row's right cell is recorded during the build. Kind 5 records
// the last row of these tables, kind 1 the fourth row.
TEST_F(ProvaStampa, SheetCellsRecordTheirPositions)
{
    const auto tabella = [](int righe) {
        Costruisci(QString(), [righe] {
            IniziaTabella(Report(), 2, 3000, false);
            for (int r = 1; r <= righe; ++r)
                AggiungiRiga(Report(), QStringLiteral("r%1").arg(r), QStringLiteral("v"));
            ChiudiTabella(Report(), 2, false);
        });
    };
    // The rectangles of the cells of one row, as the document laid them out.
    const auto cellaDestra = [](int riga) {
        // Rows count from 1 and each draws two backgrounds, left then right, so row 4 has its
        // right cell at index 7. The index holds only while white rows draw a rectangle too and
        // the page has no other rectangles before them.
        std::vector<QRectF> sfondi;
        for (const OperazioneReport& o : VSPrinter1().Pagine()[0].operazioni)
            if (o.tipo == OperazioneReport::Tipo::Rettangolo)
                sfondi.push_back(o.rettangolo);
        return sfondi[size_t(2 * (riga - 1) + 1)];
    };
    StatoReport().TipoCelleImmagine = 5;
    for (int righe : {10, 8}) {
        // Cleared before each build, so that a position left by the ten-row table cannot pass for
        // that of the eight-row one.
        StatoReport().RettangoliCelle = {};
        tabella(righe);
        const QRectF c = cellaDestra(righe);
        // Index 0 takes the left edge and index 1 the top, both cut to whole twips.
        EXPECT_EQ(StatoReport().RettangoliCelle[0], int(c.left())) << righe;
        EXPECT_EQ(StatoReport().RettangoliCelle[1], int(c.top())) << righe;
    }
    StatoReport().TipoCelleImmagine = 1;
    StatoReport().RettangoliCelle = {};
    tabella(9);
    EXPECT_EQ(StatoReport().RettangoliCelle[1], int(cellaDestra(4).top()));
    EXPECT_EQ(StatoReport().RettangoliCelle[0], int(cellaDestra(4).left()));
    // Another kind of document: nothing recorded.
    StatoReport().TipoCelleImmagine = 9;
    StatoReport().RettangoliCelle = {};
    tabella(3);
    EXPECT_EQ(StatoReport().RettangoliCelle, (std::array<int32_t, 5>{}));
}

TEST_F(ProvaStampa, MonthNames)
{
    struct Caso {
        QDate data;
        const char* nome;
    };
    for (const Caso& c : {Caso{QDate(2010, 1, 31), "Gennaio"}, Caso{QDate(2010, 9, 1), "Settembre"},
                          Caso{QDate(1999, 12, 31), "Dicembre"}}) {
        // A date serial counts the days from 30 December 1899, so 31 January 2010 is 40209. Two of
        // the dates end a month on purpose: if the 0.75 of the second check were rounded up, they
        // would give the next month's name.
        const double seriale = double(QDate(1899, 12, 30).daysTo(c.data));
        EXPECT_EQ(NomeMese(seriale), QString::fromLatin1(c.nome));
        EXPECT_EQ(NomeMese(seriale + 0.75), QString::fromLatin1(c.nome)); // a time of day
    }
}

TEST_F(ProvaStampa, CatalogueRunsTheBuilderOfTheExactName)
{
    int costruiti = 0;
    // The builder holds a reference to the local counter, so it must not stay registered when the
    // test ends; the nullptr registration further down removes it.
    RegistraStampa(DocumentoCatalogo::ElencoMateriali, [&](DocumentoStampa stampa) {
        ++costruiti;
        EXPECT_EQ(&stampa.documento, &VSPrinter1());
        EXPECT_TRUE(stampa.stato.NomeElencoCorrente.isEmpty());
    });
    // A list name left over from an earlier print. GeneraStampa must clear it even when it finds
    // no document, or later pages could repeat that list's heading.
    StatoReport().NomeElencoCorrente = QStringLiteral("Elenco strutture");
    {
        // A name that is not the catalogue's builds nothing, and says which.
        CatturaMessaggi messaggi;
        // The name differs from the registered one only in its small first letter: the comparison
        // is case-sensitive.
        EXPECT_FALSE(GeneraStampa(Report(), QStringLiteral("elenco materiali")));
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("Documento sconosciuto: elenco materiali"));
        EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Critica);
    }
    EXPECT_EQ(costruiti, 0);
    EXPECT_TRUE(StatoReport().NomeElencoCorrente.isEmpty());
    EXPECT_TRUE(GeneraStampa(Report(), QStringLiteral("Elenco materiali")));
    EXPECT_EQ(costruiti, 1);
    // The catalogue value reaches the same builder as the name.
    EXPECT_TRUE(GeneraStampa(Report(), DocumentoCatalogo::ElencoMateriali));
    EXPECT_EQ(costruiti, 2);
    // A name of the catalogue whose builder is not there builds nothing.
    RegistraStampa(DocumentoCatalogo::ElencoMateriali, nullptr);
    EXPECT_FALSE(StampaRegistrata(DocumentoCatalogo::ElencoMateriali));
    EXPECT_FALSE(GeneraStampa(Report(), QStringLiteral("Elenco materiali")));
    EXPECT_EQ(costruiti, 2);
}

TEST_F(ProvaStampa, NewPageOfAListRepeatsItsHeading)
{
    // The heading is tied to the list's key. A page break looks it up under the NomeElencoCorrente
    // of that moment.
    RegistraIntestazioneElenco(QStringLiteral("Elenco materiali"), [](DocumentoStampa stampa) {
        stampa.documento.Paragrafo(QStringLiteral("Intestazione elenco"));
    });
    const auto elenco = [](const QString& chiave) {
        Costruisci(QString(), [&] {
            StatoReport().NomeElencoCorrente = chiave;
            // Two hundred paragraphs overflow the first page, so the breaks happen by themselves
            // while the key is set.
            for (int i = 0; i < 200; ++i)
                VSPrinter1().Paragrafo(QStringLiteral("riga %1").arg(i));
            StatoReport().NomeElencoCorrente.clear();
        });
    };
    elenco(QStringLiteral("Elenco materiali"));
    ASSERT_GE(VSPrinter1().NumeroPagine(), 2);
    // Index 1 is the second page. value(0) gives an empty string when the page has no text, so the
    // check fails without reading out of range.
    EXPECT_EQ(TestiPagina(1).value(0), QStringLiteral("Intestazione elenco"));
    // No heading is registered under this key, so its second page goes straight on with the rows.
    elenco(QStringLiteral("Elenco strutture"));
    EXPECT_FALSE(TestiPagina(1).contains(QStringLiteral("Intestazione elenco")));
    // Takes the heading out again, so lists printed by later tests do not get it.
    RegistraIntestazioneElenco(QStringLiteral("Elenco materiali"), nullptr);
}

} // namespace CALDAVIA_ID_SORGENTE
