// The HTML writer of the report document: line breaks inside table cells,
// and a page laid out as a drawing shown as one picture of itself.
#include "platform/DocumentoReport.h"

#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

int Conta(const QString& testo, const QString& cosa) { return int(testo.count(cosa)); }

QString Html(const DocumentoReport& d)
{
    return QString::fromUtf8(HtmlReport(d, QString(), [](int n) { return QStringLiteral("img%1.bmp").arg(n); }));
}

// A CR LF (or a lone CR or LF) inside a cell breaks the line in the browser
// as it does on the page; the text around it stays escaped.
TEST(ReportHtml, LineBreakInsideACellIsABreakElement)
{
    DocumentoReport d;
    d.IniziaDoc();
    d.AggiungiTabellaCelle(QStringLiteral("1600|1600"), {{QStringLiteral("REGIONE\r\nLOMBARDIA"),
                                                         QStringLiteral("a<b\rc\nd")}});
    d.FineDoc();
    const QString html = Html(d);
    EXPECT_TRUE(html.contains(QStringLiteral(">REGIONE<br>LOMBARDIA</td>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(">a&lt;b<br>c<br>d</td>")));
    EXPECT_FALSE(html.contains(QLatin1Char('\r')));
}

// A page marked as a drawing is one picture of its content in the HTML
// file, its texts the picture's alternative, in the place of its
// paragraphs, tables and pictures; the picture list the export writes
// follows the same order, and the other pages keep their flow.
TEST(ReportHtml, PageLaidOutAsADrawingIsOnePicture)
{
    DocumentoReport d;
    d.Intestazione = QStringLiteral("||Testata");
    d.IniziaDoc();
    d.Paragrafo(QStringLiteral("Prima pagina"));
    QImage rosso(20, 10, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    d.DisegnaImmagine(rosso, QRect(1000, 2000, 400, 200));
    d.NuovaPagina();
    d.PaginaComeFigura();
    d.Paragrafo(QStringLiteral("TARGA"));
    d.DisegnaVettoriale(RegistraDisegno(QRectF(0, 0, 1000, 1000),
                                        [](QPainter& p) { p.fillRect(QRectF(0, 0, 1000, 1000), Qt::blue); }),
                        QRect(2000, 3000, 1000, 1000));
    d.ImpostaCurrentY(5000);
    d.AggiungiTabellaCelle(QStringLiteral("1600|1600"), {{QStringLiteral("REGIONE\r\nLOMBARDIA"), QString()}});
    d.Paragrafo(QStringLiteral("Sotto"));
    d.NuovaPagina();
    d.Paragrafo(QStringLiteral("Terza pagina"));
    d.FineDoc();
    ASSERT_EQ(d.NumeroPagine(), 3);

    const QString html = Html(d);
    const QStringList pagine = html.split(QStringLiteral("<hr>"));
    ASSERT_GE(pagine.size(), 3);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Prima pagina")));
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("img1.bmp")));
    EXPECT_TRUE(pagine[2].contains(QStringLiteral("Terza pagina")));
    const QString figura = pagine[1];
    EXPECT_EQ(Conta(figura, QStringLiteral("<img")), 1) << figura.toStdString();
    EXPECT_TRUE(figura.contains(QStringLiteral("img2.bmp")));
    EXPECT_FALSE(figura.contains(QStringLiteral("<table")));
    EXPECT_FALSE(figura.contains(QStringLiteral("<span")));
    // The alternative holds the page's texts, not its header.
    const QRegularExpressionMatch alt = QRegularExpression(QStringLiteral("alt=\"([^\"]*)\"")).match(figura);
    ASSERT_TRUE(alt.hasMatch());
    for (const char* t : {"TARGA", "REGIONE", "LOMBARDIA", "Sotto"})
        EXPECT_TRUE(alt.captured(1).contains(QLatin1String(t))) << t;
    EXPECT_FALSE(alt.captured(1).contains(QStringLiteral("Testata")));

    // Two pictures in the writer's order: the first page's, then the page's own.
    const std::vector<ImmagineReport> immagini = ImmaginiFlusso(d, 144);
    ASSERT_EQ(immagini.size(), 2u);
    const QImage pagina = immagini[1].Immagine();
    ASSERT_FALSE(pagina.isNull());
    // It spans the content (the drawing, the table, the texts) and not the
    // whole sheet, at the resolution asked.
    EXPECT_LT(pagina.height(), d.PageHeight() / 1440.0 * 144);
    EXPECT_GT(pagina.height(), (5000 - d.MarginTop) / 1440.0 * 144);
    bool blu = false;
    for (int y = 0; y < pagina.height() && !blu; y += 4)
        for (int x = 0; x < pagina.width() && !blu; x += 4)
            blu = pagina.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_TRUE(blu);
}

} // namespace CALDAVIA_ID_SORGENTE
