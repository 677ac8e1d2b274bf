#include "platform/DocumentoReport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

struct Uscita {
    QString testo;
    QString errori;
};

Uscita esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(60000);
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

bool poppler()
{
    for (const char* p : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            return false;
    return true;
}

// A document of many pages with what a report holds: a header, texts in two
// faces, tables with backgrounds, pictures drawn when a file takes them
// (each a different one, some on the same page) and a drawing.
DocumentoReport documentoLungo()
{
    DocumentoReport d;
    d.Intestazione = QStringLiteral("Relazione|Calcolo|Pagina");
    d.IniziaDoc();
    auto tela = std::make_shared<QImage>();
    for (int capitolo = 0; capitolo < 30; ++capitolo) {
        d.Carattere = {QStringLiteral("Arial"), 14, true};
        d.Paragrafo(QStringLiteral("Capitolo %1 — €/m² · ≥ 0,85").arg(capitolo + 1));
        d.Carattere = {QStringLiteral("Arial"), 8, false};
        std::vector<QStringList> righe;
        for (int i = 0; i < 90; ++i)
            righe.push_back({QStringLiteral("Locale %1.%2").arg(capitolo).arg(i), QStringLiteral("0,00"),
                             QStringLiteral("W/m²K"), QString::number(i * 1.25 + capitolo, 'f', 2)});
        d.AggiungiTabellaCelle(QStringLiteral("<3000|>1500|^1200|>1500"), righe,
                               capitolo % 2 ? QColor(0xEE, 0xEE, 0xEE) : QColor());
        for (int f = 0; f < 3; ++f) {
            const QColor colore = QColor::fromHsv((capitolo * 3 + f) * 9 % 360, 200, 220);
            d.DisegnaImmagine(ImmagineReport::DaDisegnare(QSize(240, 120), 3780, 3780, tela,
                                                          [colore, f](QImage& t) {
                                                              t = QImage(240, 120, QImage::Format_RGB32);
                                                              t.fill(Qt::white);
                                                              QPainter p(&t);
                                                              p.setBrush(QBrush(colore, Qt::BDiagPattern));
                                                              p.drawRect(10 + 20 * f, 10, 150, 90);
                                                              return true;
                                                          }),
                              QRect(1000 + 3200 * f, 2000, 3000, 1500));
        }
        d.DisegnaVettoriale(RegistraDisegno(QRectF(0, 0, 1000, 500),
                                            [capitolo](QPainter& p) {
                                                p.drawEllipse(QRectF(100 + 20 * capitolo, 100, 600, 300));
                                            }),
                            QRect(1000, 4000, 2000, 1000));
        d.NuovaPagina();
    }
    d.FineDoc();
    return d;
}

// Pages prima to ultima (from 1; 0: to the last) of the document through
// Qt's PDF writer, replayed as the page preview replays them.
QByteArray pdfPagine(const DocumentoReport& d, int prima, int ultima)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QSizeF(d.PageWidth() / 20.0, d.PageHeight() / 20.0), QPageSize::Point,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Titolo"));
        writer.setDocumentXmpMetadata("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
        QPainter superficie(&writer);
        RiproduciReport(d, superficie, 1440, [&writer] { return writer.newPage(); }, prima, ultima);
    }
    return pdf;
}

QString salva(const QTemporaryDir& cartella, const QString& nome, const QByteArray& byte)
{
    const QString percorso = cartella.filePath(nome);
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    return percorso;
}

// Two PDF files of the same pages read and look the same: their pages,
// their text as laid out, and every page's pixels; poppler reads the first
// without a complaint.
void stessePagine(const QTemporaryDir& cartella, const QString& a, const QString& b, int pagine)
{
    const Uscita info = esegui(QStringLiteral("pdfinfo"), {a});
    EXPECT_TRUE(info.errori.isEmpty()) << info.errori.toStdString();
    EXPECT_TRUE(info.testo.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pagine))))
        << info.testo.toStdString();
    const auto testo = [](const QString& file) {
        return esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    };
    const Uscita ta = testo(a);
    EXPECT_TRUE(ta.errori.isEmpty()) << ta.errori.toStdString();
    EXPECT_EQ(ta.testo, testo(b).testo);
    EXPECT_TRUE(ta.testo.contains(QStringLiteral("Capitolo 30 — €/m²")));
    for (const QString& file : {a, b})
        esegui(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), file,
                                            file.chopped(4)});
    const QString nomeA = QFileInfo(a).completeBaseName(), nomeB = QFileInfo(b).completeBaseName();
    const QStringList immagini = QDir(cartella.path()).entryList({nomeA + QStringLiteral("-*.png")}, QDir::Files);
    ASSERT_EQ(immagini.size(), pagine);
    for (const QString& pagina : immagini) {
        const QImage ia(cartella.filePath(pagina));
        const QImage ib(cartella.filePath(QString(pagina).replace(nomeA, nomeB)));
        ASSERT_FALSE(ia.isNull());
        EXPECT_TRUE(ia == ib) << pagina.toStdString();
    }
}

// The glyphs of a text shaped alone on the PDF writer, its baseline's start
// at (0, 0): what the writer would draw for the text had the layout not
// given its own.
QList<QGlyphRun> glifiDaSoli(const OperazioneReport& o, QPaintDevice* writer)
{
    QTextLayout layout(o.testo, FontReport(o.carattere), writer);
    layout.beginLayout();
    QTextLine riga = layout.createLine();
    riga.setNumColumns(int(o.testo.size()));
    QList<QGlyphRun> corse = riga.glyphRuns();
    for (QGlyphRun& corsa : corse) {
        QList<QPointF> posizioni = corsa.positions();
        for (QPointF& p : posizioni)
            p.ry() -= riga.ascent();
        corsa.setPositions(posizioni);
    }
    layout.endLayout();
    return corse;
}

// Every text the layout places (paragraphs in several faces, justified
// lines, tabs, table cells repeated) carries the glyphs the layout shaped,
// and they are the glyphs, at the places, that the text shaped alone on
// the PDF writer gives: the writer draws them without shaping again.
TEST(PdfReport, ITestiImpaginatiPortanoIGlifiCheIlWriterDisegnerebbe)
{
    DocumentoReport d;
    d.IniziaDoc();
    d.Allineamento = AllineamentoReport::Giustificato;
    d.Carattere = {QStringLiteral("Times New Roman"), 11, false};
    d.Testo(QStringLiteral("Trasmittanza termica periodica della parete esterna, "));
    d.Carattere = {QStringLiteral("Arial"), 11, true, true};
    d.Testo(QStringLiteral("calcolata con i valori di progetto €/m² ≥ 0,85 "));
    d.Carattere = {QStringLiteral("Arial"), 9, false};
    d.Paragrafo(QStringLiteral("secondo la norma, per ogni strato della struttura fino al lato interno."));
    d.Allineamento = AllineamentoReport::Sinistra;
    d.Paragrafo(QStringLiteral("Zona\tLocale\tW/m²K"));
    std::vector<QStringList> righe;
    for (int i = 0; i < 40; ++i)
        righe.push_back({QStringLiteral("Locale %1").arg(i % 7), QStringLiteral("0,00"), QStringLiteral("W/m²K")});
    d.AggiungiTabellaCelle(QStringLiteral("<3000|>1500|^1200"), righe, QColor());
    d.FineDoc();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1440);
    int testi = 0;
    for (const PaginaReport& pagina : d.Pagine())
        for (size_t i = 0; i < std::min(pagina.contenuto, pagina.operazioni.size()); ++i) {
            const OperazioneReport& o = pagina.operazioni[i];
            if (o.tipo != OperazioneReport::Tipo::Testo)
                continue;
            ++testi;
            ASSERT_TRUE(o.glifi) << o.testo.toStdString();
            const QList<QGlyphRun> soli = glifiDaSoli(o, &writer);
            ASSERT_EQ(o.glifi->size(), soli.size()) << o.testo.toStdString();
            for (qsizetype r = 0; r < soli.size(); ++r) {
                EXPECT_EQ((*o.glifi)[r].rawFont(), soli[r].rawFont()) << o.testo.toStdString();
                EXPECT_EQ((*o.glifi)[r].glyphIndexes(), soli[r].glyphIndexes()) << o.testo.toStdString();
                const QList<QPointF> a = (*o.glifi)[r].positions(), b = soli[r].positions();
                ASSERT_EQ(a.size(), b.size()) << o.testo.toStdString();
                for (qsizetype g = 0; g < a.size(); ++g)
                    EXPECT_LT((a[g] - b[g]).manhattanLength(), 1e-6) << o.testo.toStdString() << " glyph " << g;
            }
        }
    EXPECT_GT(testi, 40);
}

// The base names of the fonts a PDF file embeds, their subset tags left out.
QStringList fontIncorporati(const QByteArray& pdf)
{
    static const QRegularExpression nome(QStringLiteral("/FontName /(?:[A-Z]{6}\\+)?(\\S+)"));
    QStringList nomi;
    for (auto m = nome.globalMatch(QString::fromLatin1(pdf)); m.hasNext();)
        nomi << m.next().captured(1);
    return nomi;
}

// A long document's PDF is the document written by one writer, whatever the
// machine's cores: each font embedded once, the pages, text and pixels of
// the document replayed on a writer, and the author the file's information
// gives.
TEST(PdfReport, UnDocumentoLungoLoScriveUnSoloWriter)
{
    if (!poppler())
        GTEST_SKIP() << "poppler-utils missing";
    const DocumentoReport d = documentoLungo();
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("relazione.pdf"));
    ASSERT_TRUE(ScriviPdfReport(d, pdf, QStringLiteral("Titolo"), QStringLiteral("Mario Rossi"),
                                QStringLiteral("Caldavia")));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList font = fontIncorporati(file.readAll());
    EXPECT_FALSE(font.isEmpty());
    EXPECT_EQ(QSet<QString>(font.begin(), font.end()).size(), font.size()) << font.join(u' ').toStdString();
    const QString intero = salva(cartella, QStringLiteral("intero.pdf"), pdfPagine(d, 1, 0));
    stessePagine(cartella, pdf, intero, d.NumeroPagine());
    const QString info = esegui(QStringLiteral("pdfinfo"), {pdf}).testo;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Mario Rossi\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Titolo\n")))) << info.toStdString();
    // The bytes PdfReport gives read as the file.
    const QString memoria = salva(cartella, QStringLiteral("memoria.pdf"),
                                  PdfReport(d, QStringLiteral("Titolo"), QStringLiteral("Mario Rossi"), {}));
    EXPECT_EQ(esegui(QStringLiteral("pdftotext"), {memoria, QStringLiteral("-")}).testo,
              esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).testo);
}

} // namespace CALDAVIA_ID_SORGENTE
