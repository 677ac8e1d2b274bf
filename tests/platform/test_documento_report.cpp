#include "platform/DocumentoReport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

QString esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool disponibile(const QString& programma) { return !QStandardPaths::findExecutable(programma).isEmpty(); }

// The pages' own streams of a PDF file written by Qt (compressed, each
// after "stream"), as drawn.
QList<QByteArray> flussiPagine(const QString& file)
{
    QFile f(file);
    const QByteArray byte = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    QList<QByteArray> flussi;
    for (qsizetype da = byte.indexOf("stream\n"); da >= 0; da = byte.indexOf("stream\n", da + 1)) {
        if (da >= 3 && byte.mid(da - 3, 3) == "end")
            continue;
        const qsizetype fine = byte.indexOf("endstream", da);
        if (!byte.mid(std::max<qsizetype>(0, da - 100), 100).contains("/FlateDecode"))
            continue;
        QByteArray compresso = QByteArray::fromHex("00100000") + byte.mid(da + 7, fine - da - 7);
        const QByteArray flusso = qUncompress(compresso);
        if (flusso.startsWith("/GSa gs"))
            flussi << flusso;
    }
    return flussi;
}

// Every page's texts joined, to compare what went where.
// The document replayed page by page through a painter, as the printer and
// the preview draw it, into a PDF of the report's page size, with metadata
// as the report's has (an object of its own, which numbers the fonts after
// it).
bool RiproduciInPdf(const DocumentoReport& d, const QString& percorso)
{
    QPdfWriter writer(percorso);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QSizeF(d.PageWidth() / 20.0, d.PageHeight() / 20.0), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setDocumentXmpMetadata("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
    QPainter superficie(&writer);
    return RiproduciReport(d, superficie, 1440, [&writer] { return writer.newPage(); });
}

QStringList testiPagina(const PaginaReport& p)
{
    QStringList t;
    for (const OperazioneReport& o : p.operazioni)
        if (o.tipo == OperazioneReport::Tipo::Testo)
            t << o.testo;
    return t;
}

TEST(DocumentoReport, PagineConPiePaginaENumeroDaiSuoiEventi)
{
    DocumentoReport d;
    int numero = 5;
    QStringList eventi;
    d.PrimaDelPiePagina = [&] { d.PiePagina = QStringLiteral("||") + QString::number(numero); };
    d.PaginaFinita = [&] { eventi << QStringLiteral("fine %1").arg(numero++); };
    d.NuovaPaginaIniziata = [&] { eventi << QStringLiteral("inizio"); };
    d.IniziaDoc();
    for (int i = 0; i < 120; ++i)
        d.Paragrafo(QStringLiteral("Riga %1").arg(i));
    d.NuovaPagina();
    d.Paragrafo(QStringLiteral("Ultima"));
    d.FineDoc();
    ASSERT_GE(d.NumeroPagine(), 3);
    for (int p = 0; p < d.NumeroPagine(); ++p) {
        EXPECT_TRUE(testiPagina(d.Pagine()[size_t(p)]).contains(QString::number(5 + p))) << p;
    }
    EXPECT_EQ(eventi.front(), QStringLiteral("inizio"));
    EXPECT_EQ(eventi.back(), QStringLiteral("fine %1").arg(4 + d.NumeroPagine()));
    EXPECT_EQ(eventi.count(QStringLiteral("inizio")), d.NumeroPagine());
    EXPECT_TRUE(testiPagina(d.Pagine().back()).contains(QStringLiteral("Ultima")));
    // Text stays between the margins.
    for (const PaginaReport& p : d.Pagine()) {
        for (const OperazioneReport& o : p.operazioni) {
            if (o.testo.startsWith(QLatin1String("Riga"))) {
                EXPECT_LE(o.origine.y(), d.PageHeight() - d.MarginBottom);
            }
        }
    }
}

TEST(DocumentoReport, TabellaSpezzataTraLeRigheConLaTestataDellaNuovaPagina)
{
    DocumentoReport d;
    d.NuovaPaginaIniziata = [&] {
        if (d.NumeroPagine() > 1)
            d.Paragrafo(QStringLiteral("Testata"));
    };
    std::vector<std::pair<int, QRect>> celle;
    d.CellaDisegnata = [&](int riga, int colonna, const QRect& r) {
        if (colonna == 2)
            celle.emplace_back(riga, r);
        return true;
    };
    d.IniziaDoc();
    d.IniziaTabella();
    d.ImpostaColonne(2);
    for (int r = 1; r <= 200; ++r) {
        d.Cella(r, 1).testo = QStringLiteral("Etichetta %1").arg(r);
        d.Cella(r, 2).testo = QStringLiteral("Valore %1").arg(r);
    }
    d.FineTabella();
    d.FineDoc();
    ASSERT_GE(d.NumeroPagine(), 2);
    ASSERT_EQ(celle.size(), 200u);
    const QStringList seconda = testiPagina(d.Pagine()[1]);
    ASSERT_FALSE(seconda.isEmpty());
    EXPECT_EQ(seconda.front(), QStringLiteral("Testata"));
    // A row is never cut: each cell stands whole above the bottom margin.
    for (const auto& [riga, r] : celle)
        EXPECT_LE(r.bottom(), d.PageHeight() - d.MarginBottom) << riga;
    // The table's rows are in the logical stream with the page each is on.
    const BloccoReport& b = d.Flusso().front();
    ASSERT_EQ(b.tipo, BloccoReport::Tipo::Tabella);
    EXPECT_EQ(b.paginaRiga.front(), 0);
    EXPECT_EQ(b.paginaRiga.back(), d.NumeroPagine() - 1);
    // The heading placed by the event repeats on the page only.
    for (const BloccoReport& x : d.Flusso())
        EXPECT_NE(x.tipo, BloccoReport::Tipo::Paragrafo);
}

TEST(DocumentoReport, TabellaInUnPezzo)
{
    DocumentoReport d;
    d.IniziaDoc();
    d.IniziaTabella();
    d.AggiungiTabella(QStringLiteral("^1500|>2000|<900"), QStringLiteral("A|B|C"),
                      QStringLiteral("1|2|3\xB6x|due\r\nrighe|z\xB6"), QColor(221, 221, 221), QColor(238, 238, 238));
    TabellaReport& t = d.Tabella();
    ASSERT_EQ(t.Colonne(), 3);
    ASSERT_EQ(t.Righe(), 3);
    EXPECT_EQ(t.larghezze, (std::vector<int>{1500, 2000, 900}));
    EXPECT_TRUE(t.righe[0][1].grassetto);
    EXPECT_EQ(t.righe[0][2].allineamento, AllineamentoReport::Centro);
    EXPECT_EQ(t.righe[1][0].allineamento, AllineamentoReport::Centro);
    EXPECT_EQ(t.righe[1][1].allineamento, AllineamentoReport::Destra);
    EXPECT_EQ(t.righe[2][2].allineamento, AllineamentoReport::Sinistra);
    EXPECT_EQ(t.righe[2][1].testo, QStringLiteral("due\r\nrighe"));
    EXPECT_EQ(t.righe[2][0].sfondo, QColor(238, 238, 238));
    // Settings by range are clipped to the cells there are.
    d.ImpostaCelle(1, 1, 100, 12, [](CellaReport& c) { c.grassetto = true; });
    d.FineTabella();
    d.FineDoc();
    const QStringList testi = testiPagina(d.Pagine()[0]);
    EXPECT_TRUE(testi.contains(QStringLiteral("due")) && testi.contains(QStringLiteral("righe")));
}

// Rows given as cells keep a text with the separators in its own cell.
TEST(DocumentoReport, TabellaDaCelleTieneISeparatoriNellaCella)
{
    DocumentoReport d;
    d.IniziaDoc();
    d.IniziaTabella();
    d.AggiungiTabellaCelle(QStringLiteral("1000|>2000\xB6"),
                           {{QStringLiteral("a|b"), QStringLiteral("c\xB6d")}, {QStringLiteral("x")}},
                           QColor(238, 238, 238));
    const TabellaReport& t = d.Tabella();
    ASSERT_EQ(t.Righe(), 2);
    ASSERT_EQ(t.Colonne(), 2);
    EXPECT_EQ(t.righe[0][0].testo, QStringLiteral("a|b"));
    EXPECT_EQ(t.righe[0][1].testo, QStringLiteral("c\xB6d"));
    EXPECT_EQ(t.righe[0][1].allineamento, AllineamentoReport::Destra);
    EXPECT_EQ(t.larghezze, (std::vector<int>{1000, 2000})); // the row's "¶" is no part of a width
    EXPECT_TRUE(t.righe[1][1].testo.isEmpty());
    EXPECT_FALSE(t.righe[0][0].grassetto);
    d.FineTabella();
    d.FineDoc();
}

TEST(DocumentoReport, TestiRtfEHtml)
{
    EXPECT_EQ(TestoRtf(QStringLiteral("a\\b{c}")), QStringLiteral("a\\\\b\\{c\\}"));
    EXPECT_EQ(TestoRtf(QStringLiteral("m\u00B3 \u2019")), QStringLiteral("m\\u179? \\u8217?"));
    EXPECT_EQ(TestoHtml(QStringLiteral("a<b & c>d")), QStringLiteral("a&lt;b &amp; c&gt;d"));
}

TEST(DocumentoReport, PdfConInformazioniECaratteriLiberation)
{
    if (!disponibile(QStringLiteral("pdfinfo")) || !disponibile(QStringLiteral("pdffonts")))
        GTEST_SKIP() << "poppler-utils missing";
    DocumentoReport d;
    d.IniziaDoc();
    d.Carattere.punti = 14;
    d.Paragrafo(QStringLiteral("Relazione è pronta"));
    d.NuovaPagina();
    d.Paragrafo(QStringLiteral("Seconda"));
    d.FineDoc();
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("r.pdf"));
    ASSERT_TRUE(ScriviPdfReport(d, percorso, QStringLiteral("Titolo"), QStringLiteral("Mario Rossi - Società"),
                                QStringLiteral("Caldavia 6 6.19.0000")));
    const QString info = esegui(QStringLiteral("pdfinfo"), {percorso});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Mario Rossi - Società\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Caldavia 6 6.19.0000\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Titolo\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\n")))) << info.toStdString();
    EXPECT_TRUE(esegui(QStringLiteral("pdffonts"), {percorso}).contains(QLatin1String("LiberationSans")));
    EXPECT_TRUE(esegui(QStringLiteral("pdftotext"), {percorso, QStringLiteral("-")})
                    .contains(QStringLiteral("Relazione è pronta")));
    // A folder that is not there: reported, nothing written.
    EXPECT_FALSE(ScriviPdfReport(d, cartella.filePath(QStringLiteral("manca/r.pdf")), {}, {}, {}));
}

TEST(DocumentoReport, DisegnoVettorialeSulSuoRettangoloAOgniRisoluzione)
{
    // A frame round the middle of the area of a drawing recorded in its own units.
    auto registrazione = std::make_shared<QPicture>();
    {
        QPainter p(registrazione.get());
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(QRect(750, 375, 1500, 750));
    }
    DocumentoReport d;
    d.IniziaDoc();
    const QRect posto(1440, 2880, 5760, 2880);
    d.DisegnaVettoriale({registrazione, QRectF(0, 0, 3000, 1500)}, posto);
    d.FineDoc();
    ASSERT_EQ(d.Flusso().size(), 1u);
    EXPECT_EQ(d.Flusso()[0].tipo, BloccoReport::Tipo::Figura);
    // The page on devices of 100 and 300 dots per inch: the frame round the
    // middle of its rectangle.
    for (double dpi : {100.0, 300.0}) {
        SCOPED_TRACE(dpi);
        QImage pagina(int(d.PageWidth() * dpi / 1440), int(d.PageHeight() * dpi / 1440), QImage::Format_RGB32);
        pagina.setDotsPerMeterX(int(dpi / 0.0254));
        pagina.setDotsPerMeterY(int(dpi / 0.0254));
        pagina.fill(Qt::white);
        {
            QPainter p(&pagina);
            RiproduciReport(d, p, dpi, {});
        }
        QRect inchiostro;
        for (int y = 0; y < pagina.height(); ++y) {
            const QRgb* riga = reinterpret_cast<const QRgb*>(pagina.constScanLine(y));
            for (int x = 0; x < pagina.width(); ++x)
                if (riga[x] != qRgb(255, 255, 255))
                    inchiostro |= QRect(x, y, 1, 1);
        }
        const double k = dpi / 1440;
        const QRectF mezzo(posto.left() + posto.width() / 4.0, posto.top() + posto.height() / 4.0,
                           posto.width() / 2.0, posto.height() / 2.0);
        EXPECT_NEAR(inchiostro.left(), mezzo.left() * k, 2);
        EXPECT_NEAR(inchiostro.top(), mezzo.top() * k, 2);
        EXPECT_NEAR(inchiostro.right(), mezzo.right() * k, 2);
        EXPECT_NEAR(inchiostro.bottom(), mezzo.bottom() * k, 2);
    }
}

// The texts of a page with their starting x, in order.
std::vector<std::pair<QString, double>> pezzi(const PaginaReport& p)
{
    std::vector<std::pair<QString, double>> r;
    for (const OperazioneReport& o : p.operazioni)
        if (o.tipo == OperazioneReport::Tipo::Testo)
            r.emplace_back(o.testo, o.origine.x());
    return r;
}

int linee(const PaginaReport& p)
{
    int n = 0;
    for (const OperazioneReport& o : p.operazioni)
        n += o.tipo == OperazioneReport::Tipo::Linea;
    return n;
}

// A justified paragraph spreads its full lines to the right margin, word by
// word, and leaves the last line as it is; the indents narrow it; a first
// line set further right starts there.
TEST(DocumentoReport, GiustificatoRientriEPosizioneDellaPrimaRiga)
{
    DocumentoReport d;
    d.IniziaDoc();
    const QString testo = QStringLiteral("alfa beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                                         "omicron pi rho sigma tau upsilon phi chi psi omega fine");
    d.Allineamento = AllineamentoReport::Giustificato;
    d.Paragrafo(testo);
    const auto giustificato = pezzi(d.Pagine()[0]);
    ASSERT_GT(giustificato.size(), 10u);
    // Some word ends near the right margin; the last word does not.
    const double destra = d.PageWidth() - d.MarginRight;
    QFont f = FontReport(d.Carattere);
    const QFontMetricsF m(f);
    bool alMargine = false;
    for (size_t i = 0; i + 1 < giustificato.size(); ++i)
        if (giustificato[i + 1].second < giustificato[i].second) // the next word starts a new line
            alMargine = alMargine || std::abs(giustificato[i].second + m.horizontalAdvance(giustificato[i].first) - destra) < 30;
    EXPECT_TRUE(alMargine);
    const auto& ultimo = giustificato.back();
    EXPECT_LT(ultimo.second + m.horizontalAdvance(ultimo.first), destra - 200);

    DocumentoReport r;
    r.IniziaDoc();
    r.RientroSinistro = 720;
    r.Paragrafo(QStringLiteral("rientrato"));
    r.RientroSinistro = 0;
    r.ImpostaCurrentX(5000);
    r.Paragrafo(QStringLiteral("spostato"));
    r.Paragrafo(QStringLiteral("a capo"));
    const auto p = pezzi(r.Pagine()[0]);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p[0].second, r.MarginLeft + 720);
    EXPECT_DOUBLE_EQ(p[1].second, 5000);
    EXPECT_DOUBLE_EQ(p[2].second, r.MarginLeft);
}

// The rules of a table: none, the frame only, or every cell's.
TEST(DocumentoReport, BordiDelleTabelle)
{
    const auto regole = [](int bordo) {
        DocumentoReport d;
        d.IniziaDoc();
        d.BordoTabella = bordo;
        d.AggiungiTabellaCelle(QStringLiteral("1000|1000|1000"), {{"a", "b", "c"}, {"d", "e", "f"}});
        d.FineDoc();
        return linee(d.Pagine()[0]);
    };
    EXPECT_EQ(regole(BordoNessuno), 0);
    EXPECT_EQ(regole(BordoTutti), 24);   // four sides of six cells
    EXPECT_EQ(regole(BordoCornice), 3 + 3 + 4); // the top and bottom of each cell at the edge, the sides of each row
}

// Emphasis prints in italics on the page and in the RTF and HTML files; a
// justified paragraph is justified there too; a recorded drawing is placed
// as a figure.
TEST(DocumentoReport, EnfasiGiustificatoEDisegnoRegistrato)
{
    EXPECT_TRUE(FontReport(CarattereReport{QStringLiteral("Arial"), 10, true, true}).italic());
    DocumentoReport d;
    d.IniziaDoc();
    d.Carattere.enfasi = true;
    d.Allineamento = AllineamentoReport::Giustificato;
    d.Paragrafo(QStringLiteral("Titolo"));
    const DisegnoReport disegno = RegistraDisegno(QRectF(0, 0, 1000, 500), [](QPainter& p) {
        p.drawLine(QPointF(0, 0), QPointF(1000, 500));
    });
    EXPECT_TRUE(disegno.Valido());
    d.DisegnaVettoriale(disegno, QRect(1000, 3000, 2000, 1000));
    d.FineDoc();
    const QString rtf = QString::fromLatin1(RtfReport(d));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\qj")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\i Titolo")));
    const QString html = QString::fromUtf8(HtmlReport(d, QString()));
    EXPECT_TRUE(html.contains(QLatin1String("font-style:italic;")));
    EXPECT_TRUE(html.contains(QLatin1String("justify")));
    bool figura = false;
    for (const BloccoReport& b : d.Flusso())
        figura = figura || b.tipo == BloccoReport::Tipo::Figura;
    EXPECT_TRUE(figura);
}

// A page's operations as text: kind, text, font, where.
QStringList operazioniPagina(const PaginaReport& p)
{
    QStringList r{QStringLiteral("pagina")};
    for (const OperazioneReport& o : p.operazioni)
        r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(int(o.tipo))
                 .arg(o.testo, o.carattere.nome)
                 .arg(o.carattere.punti)
                 .arg(int(o.carattere.grassetto))
                 .arg(o.origine.x(), 0, 'f', 3)
                 .arg(o.origine.y(), 0, 'f', 3)
                 .arg(o.rettangolo.width(), 0, 'f', 3);
    return r;
}

QStringList operazioni(const DocumentoReport& d)
{
    QStringList r;
    for (const PaginaReport& p : d.Pagine())
        r << operazioniPagina(p);
    return r;
}

// One table of one cell: the text at the width, font and alignment.
struct CasoCella {
    int larghezza;
    double punti;
    bool grassetto;
    AllineamentoReport allineamento;
    int tabulazioni;
};

void tabellaDiUnaCella(DocumentoReport& d, const QString& testo, const CasoCella& c)
{
    d.DistanzaTabulazioni = c.tabulazioni;
    d.IniziaTabella();
    d.ImpostaColonne(1);
    d.Tabella().larghezze[0] = c.larghezza;
    CellaReport& cella = d.Cella(1, 1);
    cella.testo = testo;
    cella.punti = c.punti;
    cella.grassetto = c.grassetto;
    cella.allineamento = c.allineamento;
    d.FineTabella();
}

// A cell's text laid out once is not taken for the same text in another
// width, size, weight, alignment or tab distance, within one document or
// in the next one: each table is laid out as it would be alone.
TEST(DocumentoReport, CelleUgualiInTabelleDiverseEDocumentiInFila)
{
    const QString testo = QStringLiteral("Trasmittanza termica della parete\tverso locale non riscaldato 0,35 W/m²K");
    const std::vector<CasoCella> casi = {
        {9000, 10, false, AllineamentoReport::Sinistra, 1440},
        {2500, 10, false, AllineamentoReport::Sinistra, 1440},
        {2500, 12, false, AllineamentoReport::Sinistra, 1440},
        {2500, 10, true, AllineamentoReport::Sinistra, 1440},
        {2500, 10, false, AllineamentoReport::Giustificato, 1440},
        {9000, 10, false, AllineamentoReport::Sinistra, 4000},
        {2500, 10, false, AllineamentoReport::Sinistra, 1440},
    };
    const auto alone = [&](const CasoCella& c) {
        DocumentoReport d;
        d.IniziaDoc();
        tabellaDiUnaCella(d, testo, c);
        d.FineDoc();
        return operazioni(d);
    };
    const auto tutte = [&](DocumentoReport& d) {
        d.Cancella();
        d.IniziaDoc();
        std::vector<QStringList> r;
        for (const CasoCella& c : casi) {
            d.NuovaPagina();
            tabellaDiUnaCella(d, testo, c);
            // The table's own page, as it is before the page is finished.
            r.push_back(operazioniPagina(d.Pagine().back()));
        }
        d.FineDoc();
        return std::pair{r, operazioni(d)};
    };
    DocumentoReport d;
    const auto [primo, paginePrimo] = tutte(d);
    ASSERT_EQ(primo.size(), casi.size());
    for (size_t i = 0; i < casi.size(); ++i)
        EXPECT_EQ(primo[i], alone(casi[i])) << "case " << i;
    // The narrow cell breaks its text where the wide one keeps it whole.
    EXPECT_NE(primo[0].size(), primo[1].size());
    // The same document again after it gives the same pages.
    const auto [secondo, pagineSecondo] = tutte(d);
    EXPECT_EQ(pagineSecondo, paginePrimo);
}

// The PDF writes each text from the glyphs it was shaped into once for the
// whole document: its pages are the pages drawn text by text on a PDF writer
// of the same page, byte for byte, and read and look the same (the text out
// of pdftotext, the pixels out of pdftoppm).
TEST(DocumentoReport, IlPdfDisegnaITestiComeLePagineTestoPerTesto)
{
    if (!disponibile(QStringLiteral("pdftoppm")) || !disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    DocumentoReport d;
    d.Intestazione = QStringLiteral("Relazione|Calcolo|Pagina");
    d.IniziaDoc();
    d.Carattere = {QStringLiteral("Times New Roman"), 16, true};
    d.Paragrafo(QStringLiteral("Perché l'efficienza è ≥ 0,85 — €/m² · μ ½ \"fi\" ﬁ"));
    d.Carattere = {QStringLiteral("Arial"), 9, false, true};
    d.Allineamento = AllineamentoReport::Giustificato;
    d.Paragrafo(QStringLiteral("Un paragrafo giustificato, abbastanza lungo da andare a capo più volte sulla "
                               "pagina: le parole stanno dove la riga le ha sparse, e ogni riga\tcon le sue "
                               "tabulazioni e  spazi doppi resta com'era, fino all'ultima."));
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Carattere = {QStringLiteral("Arial"), 8, false};
    std::vector<QStringList> righe;
    for (int i = 0; i < 120; ++i)
        righe.push_back({QStringLiteral("Locale %1").arg(i), QStringLiteral("0,00"), QStringLiteral("W/m²K"),
                         QString::number(i * 1.25, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))});
    d.AggiungiTabellaCelle(QStringLiteral("<3000|>1500|^1200|>1500"), righe);
    d.FineDoc();
    ASSERT_GE(d.NumeroPagine(), 2);

    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("glifi.pdf"));
    ASSERT_TRUE(ScriviPdfReport(d, pdf, QStringLiteral("Titolo"), QString(), QString()));
    const QString testi = cartella.filePath(QStringLiteral("testi.pdf"));
    ASSERT_TRUE(RiproduciInPdf(d, testi));
    const auto pagine = [](const QString& file) { return flussiPagine(file); };
    const QList<QByteArray> glifi = pagine(pdf);
    EXPECT_EQ(glifi.size(), d.NumeroPagine());
    EXPECT_TRUE(glifi == pagine(testi));
    const auto testo = [&](const QString& file) {
        return esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    };
    EXPECT_EQ(testo(pdf), testo(testi));
    EXPECT_TRUE(testo(pdf).contains(QStringLiteral("€/m²")));
    for (const QString& file : {pdf, testi})
        esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), file,
                                            file.chopped(4)});
    const QStringList immagini =
        QDir(cartella.path()).entryList({QStringLiteral("glifi-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(immagini.size(), d.NumeroPagine());
    for (const QString& pagina : immagini) {
        const QImage a(cartella.filePath(pagina));
        const QImage b(cartella.filePath(QString(pagina).replace(QLatin1String("glifi"), QLatin1String("testi"))));
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b) << pagina.toStdString();
    }
}

// A table whose cells have backgrounds: each row's backgrounds come before
// its texts, and the PDF fills them with a brush that stays set (not one
// that QPainter::fillRect sets and takes back for each cell), so that it
// writes the fill's colour once a row. Its pages read and look as the same
// pages filled cell by cell with fillRect (the printer's replay).
TEST(DocumentoReport, IlPdfRiempieGliSfondiDiUnaRigaPrimaDeiSuoiTesti)
{
    if (!disponibile(QStringLiteral("pdftoppm")) || !disponibile(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils missing";
    DocumentoReport d;
    d.IniziaDoc();
    d.Carattere = {QStringLiteral("Arial"), 8, false};
    constexpr int Righe = 40;
    std::vector<QStringList> righe;
    for (int i = 0; i < Righe; ++i)
        righe.push_back({QStringLiteral("Parete %1").arg(i), QStringLiteral("0,35"), QStringLiteral("W/m²K"),
                         QString::number(i * 12.5, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))});
    d.AggiungiTabellaCelle(QStringLiteral("<3000|>1500|^1200|>1500"), righe, QColor(0xEE, 0xEE, 0xEE));
    d.AggiungiTabella(QStringLiteral("^2000|^2000"), QStringLiteral("Testata|Colonna"), QStringLiteral("a|b¶c|d¶"),
                      QColor(0xC0, 0xD0, 0xFF), QColor(Qt::white));
    // A rule between the cells and a drawing after the fills: the pen and
    // no brush come back for them.
    d.BordoTabella = BordoTutti;
    d.AggiungiTabellaCelle(QStringLiteral("2000|2000"), {{QStringLiteral("x"), QStringLiteral("y")}}, QColor(Qt::yellow));
    d.DisegnaVettoriale(RegistraDisegno(QRectF(0, 0, 1000, 500), [](QPainter& p) {
                            p.drawRect(QRectF(100, 100, 800, 300));
                        }),
                        QRect(1000, 12000, 2000, 1000));
    d.FineDoc();
    ASSERT_EQ(d.NumeroPagine(), 1);

    // On the page: every background, and in each row the backgrounds first.
    const auto& operazioni = d.Pagine()[0].operazioni;
    int sfondi = 0;
    for (size_t i = 0; i < operazioni.size(); ++i) {
        if (operazioni[i].tipo != OperazioneReport::Tipo::Rettangolo)
            continue;
        ++sfondi;
        if (i > 0 && operazioni[i - 1].tipo == OperazioneReport::Tipo::Testo) {
            EXPECT_LT(operazioni[i - 1].origine.y(), operazioni[i].rettangolo.top()) << "operation " << i;
        }
    }
    EXPECT_EQ(sfondi, 4 * Righe + 2 * 3 + 2);

    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("sfondi.pdf"));
    ASSERT_TRUE(ScriviPdfReport(d, pdf, QStringLiteral("Titolo"), QString(), QString()));
    const QString celle = cartella.filePath(QStringLiteral("celle.pdf"));
    ASSERT_TRUE(RiproduciInPdf(d, celle));
    const QList<QByteArray> flussi = flussiPagine(pdf);
    ASSERT_EQ(flussi.size(), 1);
    const auto conta = [](const QByteArray& flusso, const QRegularExpression& e) {
        qsizetype n = 0;
        for (auto i = e.globalMatch(QString::fromLatin1(flusso)); i.hasNext(); i.next())
            ++n;
        return n;
    };
    // Each background filled ("re" then "f"), its colour set (the body's
    // grey) once a row: once a cell fills the page with the settings of the
    // pen and the brush that fillRect puts back.
    EXPECT_EQ(conta(flussi[0], QRegularExpression(QStringLiteral("\\bre\\s+f\\b"))), sfondi);
    EXPECT_LE(conta(flussi[0], QRegularExpression(QStringLiteral("0\\.933333\\d* 0\\.933333\\d* 0\\.933333\\d* scn"))),
              Righe + 1);

    const auto testo = [&](const QString& file) {
        return esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    };
    EXPECT_EQ(testo(pdf), testo(celle));
    EXPECT_EQ(esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}),
              esegui(QStringLiteral("pdftotext"), {celle, QStringLiteral("-")}));
    for (const QString& file : {pdf, celle})
        esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), file, file.chopped(4)});
    const QImage a(cartella.filePath(QStringLiteral("sfondi.png")));
    const QImage b(cartella.filePath(QStringLiteral("celle.png")));
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a == b);
}

} // namespace CALDAVIA_ID_SORGENTE

namespace CALDAVIA_ID_SORGENTE {

// The image streams of a PDF file written by Qt, as written.
QList<QByteArray> flussiImmagini(const QByteArray& pdf)
{
    QList<QByteArray> flussi;
    for (qsizetype da = pdf.indexOf("/Subtype /Image"); da >= 0; da = pdf.indexOf("/Subtype /Image", da + 1)) {
        const qsizetype inizio = pdf.indexOf("stream\n", da) + 7;
        flussi << pdf.mid(inizio, pdf.indexOf("endstream", inizio) - inizio);
    }
    return flussi;
}

// A picture drawn only when a file takes it gives the files what its pixels
// give them, drawn once a file wherever it stands; the document holds none
// of its pixels.
TEST(DocumentoReport, UnaFiguraDisegnataQuandoUnFileLaPrendeDaIFileISuoiPixel)
{
    QImage pixel(300, 150, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    {
        QPainter p(&pixel);
        p.setPen(QPen(Qt::darkBlue, 3));
        p.setBrush(QBrush(Qt::red, Qt::BDiagPattern));
        p.drawRect(20, 20, 200, 100);
        p.drawText(40, 140, QStringLiteral("0,30 m"));
    }
    int disegni = 0;
    auto tela = std::make_shared<QImage>();
    const ImmagineReport daDisegnare =
        ImmagineReport::DaDisegnare(pixel.size(), pixel.dotsPerMeterX(), pixel.dotsPerMeterY(), tela,
                                    [&](QImage& t) {
                                        ++disegni;
                                        if (t.size() != pixel.size() || !t.isDetached())
                                            t = QImage(pixel.size(), QImage::Format_RGB32);
                                        QPainter(&t).drawImage(0, 0, pixel);
                                        return true;
                                    });
    ASSERT_TRUE(daDisegnare.DaDisegnare());
    EXPECT_EQ(daDisegnare.size(), pixel.size());
    // The same picture in three places on two pages, as pixels and as a
    // picture to draw.
    const auto documento = [](const ImmagineReport& immagine) {
        DocumentoReport d;
        d.IniziaDoc();
        d.Paragrafo(QStringLiteral("Sezione"));
        d.DisegnaImmagine(immagine, QRect(1000, 2000, 3000, 1500));
        d.DisegnaImmagine(immagine, QRect(1000, 4000, 1500, 750));
        d.NuovaPagina();
        d.DisegnaImmagine(immagine, QRect(1000, 2000, 3000, 1500));
        d.FineDoc();
        return d;
    };
    const DocumentoReport comePixel = documento(pixel);
    const DocumentoReport comeDisegno = documento(daDisegnare);
    EXPECT_EQ(disegni, 0);

    const QList<QByteArray> attese = flussiImmagini(PdfReport(comePixel, QStringLiteral("t"), {}, {}));
    ASSERT_EQ(attese.size(), 1);
    EXPECT_EQ(flussiImmagini(PdfReport(comeDisegno, QStringLiteral("t"), {}, {})), attese);
    EXPECT_EQ(disegni, 1);
    EXPECT_EQ(RtfReport(comeDisegno), RtfReport(comePixel));
    EXPECT_EQ(disegni, 2);
    const std::vector<ImmagineReport> flusso = ImmaginiFlusso(comeDisegno, 96);
    ASSERT_EQ(flusso.size(), 3u);
    for (const ImmagineReport& i : flusso)
        EXPECT_EQ(i.cacheKey(), daDisegnare.cacheKey());
    EXPECT_EQ(flusso[0].Immagine(), pixel);
    // The canvas is the one the pictures share, reused while nothing holds it.
    const uchar* bit = tela->constBits();
    EXPECT_EQ(flusso[0].Immagine().constBits(), bit);
}

} // namespace CALDAVIA_ID_SORGENTE
