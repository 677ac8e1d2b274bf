// What the drawing control leaves on its picture, and the pictures it
// writes: BMP, WMF (read back by libwmf's wmf2svg), a plot to PDF (measured
// on the page that poppler's pdftoppm draws), and the ezdxf test drawings of
// every version.
#include "percorsi_prova.h"
#include "controllo_prova.h"
#include "dati_dxf.h"

#include "drawing/vista/DrawkelStampa.h"
#include "drawing/modello/DrawkelSupport.h"
#include "drawing/wmf/MetafilePiazzabile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::ControlloProva;

// The pixels of the picture that have the colour.
std::vector<QPoint> PixelDi(const QImage& img, QRgb colore)
{
    // Pixels come out in scan order, top row first and left to right within a row. The mask drops
    // the alpha byte from both sides, so an opaque pixel matches a colour given with or without
    // alpha.
    std::vector<QPoint> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colore & 0xFFFFFF))
                out.emplace_back(x, y);
    return out;
}

// Looks in /usr/bin and not along PATH. The tests start their tools by the same absolute path, so
// a tool found here is the very one that runs.
bool Programma(const QString& nome)
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/") + nome);
}

// The expected place of the line is worked out through the control's own device transform and not
// written as fixed pixels, so the test holds for whatever margins or aspect the zoom gives the 400
// x 300 picture.
TEST(ImmagineDisegno, LineaRossaDoveLaMetteIlDispositivo)
{
    ControlloProva p(QSize(400, 300));
    p.d.AddLayer(QStringLiteral("MURI"), 1);
    p.linea(1, 1, 9, 1, QStringLiteral("MURI"));
    p.c->ZoomWindow(0, 0, 10, 10);
    p.c->Regen();
    const auto rossi = PixelDi(p.c->Immagine(), qRgb(255, 0, 0));
    ASSERT_FALSE(rossi.empty());
    const DrawkelDispositivo& dev = p.c->Dispositivo();
    const int x0 = DispositivoIntero(dev.ToDeviceX(1)), x1 = DispositivoIntero(dev.ToDeviceX(9));
    const int y = DispositivoIntero(dev.ToDeviceY(1));
    for (const QPoint& q : rossi) {
        EXPECT_GE(q.x(), x0);
        EXPECT_LE(q.x(), x1);
        EXPECT_TRUE(q.y() == y || q.y() == y + 1) << q.y() << " " << y; // a pen two pixels wide
    }
    // Two rows of about x1 - x0 pixels, with two pixels of slack for how the ends are drawn. With
    // x0 = 40 and x1 = 360 that asks for at least 638 red pixels.
    EXPECT_GE(int(rossi.size()), 2 * (x1 - x0) - 2);
    // Nothing else than red and the background.
    EXPECT_EQ(int(rossi.size() + PixelDi(p.c->Immagine(), qRgb(255, 255, 255)).size()), 400 * 300);
}

// The band has to be its own inverse: drawing it a second time at the same place gives back the
// pixels that were under it. The test plays the pointer's part and sets LastPointerX and
// LastPointerY itself before a move, to the end of the band now on the picture.
TEST(ImmagineDisegno, BandaElasticaDisegnataDueVolteRestituisceLImmagine)
{
    ControlloProva p(QSize(300, 200));
    p.linea(0, 0, 10, 10);
    p.c->ZoomWindow(0, 0, 10, 10);
    p.c->Regen();
    // A deep copy of the pixels, so that what the control draws later cannot reach the picture
    // used for comparison.
    const QImage prima = p.c->Immagine().copy();
    // Each call erases the band of the last pointer position and draws its own.
    p.c->LastPointerX = 1, p.c->LastPointerY = 1;
    // The last pointer position equals the anchor (1, 1), so the band to erase has no length and
    // only the new one, to (8, 5), shows.
    p.c->ShowRubberLine(1, 1, 8, 5);
    EXPECT_NE(p.c->Immagine(), prima);
    p.c->LastPointerX = 8, p.c->LastPointerY = 5;
    // Takes away the band that ends at (8, 5) and leaves the one that ends at (2, 3). If the last
    // position did not match the band drawn before, a stray line would stay on the picture.
    p.c->ShowRubberLine(1, 1, 2, 3);
    const QImage aMeta = p.c->Immagine().copy();
    EXPECT_NE(aMeta, prima);
    p.c->LastPointerX = 2, p.c->LastPointerY = 3;
    // Ending on the anchor is how a band is put away: the one to (2, 3) is erased and the new one
    // has no length.
    p.c->ShowRubberLine(1, 1, 1, 1);
    EXPECT_EQ(p.c->Immagine(), prima);
    // A band drawn at the last pointer position changes nothing.
    p.c->ShowRubberLine(1, 1, 2, 3);
    // No band was showing before this call. Erasing one to (2, 3) therefore puts it there first,
    // and drawing the same one takes it off again.
    EXPECT_EQ(p.c->Immagine(), prima);
    p.c->LastPointerX = 1, p.c->LastPointerY = 1;
    // The box follows the same protocol as the line: an empty box at the anchor to start, then a
    // box back to the anchor to remove it.
    p.c->ShowRubberBox(1, 1, 6, 6);
    EXPECT_NE(p.c->Immagine(), prima);
    p.c->LastPointerX = 6, p.c->LastPointerY = 6;
    p.c->ShowRubberBox(1, 1, 1, 1);
    EXPECT_EQ(p.c->Immagine(), prima);
}

TEST(ImmagineDisegno, BmpEWmf)
{
    QTemporaryDir cartella;
    // The extension is added only when the name does not end with it already, whatever the case of
    // the letters. Another extension is kept and not replaced, so "plan.bmp" saved as a metafile
    // becomes "plan.bmp.wmf".
    EXPECT_EQ(DrawkelControllo::NomeConEstensione(QStringLiteral("plan"), QStringLiteral(".bmp")),
              QStringLiteral("plan.bmp"));
    EXPECT_EQ(DrawkelControllo::NomeConEstensione(QStringLiteral("PLAN.BMP"), QStringLiteral(".bmp")),
              QStringLiteral("PLAN.BMP"));
    EXPECT_EQ(DrawkelControllo::NomeConEstensione(QStringLiteral("plan.bmp"), QStringLiteral(".wmf")),
              QStringLiteral("plan.bmp.wmf"));
    // The frame is the window's extent times the size of the scale, without its sign: (200 - 100)
    // * 2 = 200 wide and (50 - 0) * 2 = 100 high, although the vertical scale is -2.
    const QSize cornice = DrawkelControllo::CorniceMetafile(100, 0, 200, 50, 2, -2);
    EXPECT_EQ(cornice, QSize(200, 100));
    const QByteArray testa = IntestazioneMetafilePiazzabile(cornice.width(), cornice.height(), 0, 0);
    // The header holds 16-bit numbers with the low byte first. The casts matter where char is
    // signed: 201 would otherwise read as -55. The edge lies one past the frame size, 200 + 1 here
    // and 100 + 1 below.
    EXPECT_EQ(uint8_t(testa[10]) | (uint8_t(testa[11]) << 8), 201); // right
    EXPECT_EQ(uint8_t(testa[12]) | (uint8_t(testa[13]) << 8), 101); // bottom

    ControlloProva p(QSize(400, 300));
    p.d.AddLayer(QStringLiteral("MURI"), 1);
    p.linea(1, 1, 9, 9, QStringLiteral("MURI"));
    p.entita("CIRCLE", 5, 5).Setg40(2);
    p.d.AddLayer(QStringLiteral("CORNICE"), 5);
    DrawkelEntity& bordo = p.entita("LWPOLYLINE", 0, 0, QStringLiteral("CORNICE"));
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
        DrawkelVertex v;
        v.SetX0(x), v.SetY0(y);
        bordo.Vertexes().Add(v);
    }
    // Flag 1 closes the polyline, which gives the frame its fourth side, from (0, 10) back to (0,
    // 0). The frame marks the window's edges, and the positions checked in the SVG are measured
    // against it.
    bordo.Setg70(1);
    DrawkelEntity& t = p.entita("TEXT", 2, 7);
    t.SetText(QStringLiteral("Cucina"));
    t.Setg40(1);
    p.c->ZoomWindow(0, 0, 10, 10);
    p.c->Regen();
    // The name is given without an extension and the file is read back as "pianta.bmp", so this
    // also covers the extension that the save adds.
    ASSERT_TRUE(p.c->SaveBMP(cartella.filePath(QStringLiteral("pianta"))));
    const QImage letta(cartella.filePath(QStringLiteral("pianta.bmp")));
    // QImage counts pictures of different formats as unequal, so the file's format is brought to
    // RGB32 before the pixels are compared.
    EXPECT_EQ(letta.convertToFormat(QImage::Format_RGB32), p.c->Immagine());

    // A file that cannot be written: false.
    EXPECT_FALSE(p.c->SaveBMP(cartella.filePath(QStringLiteral("manca/pianta"))));
    EXPECT_FALSE(p.c->SaveWMF(cartella.filePath(QStringLiteral("manca/pianta"))));
    // Where the folder refuses (not to root), the old file stays whole.
    const QString vecchio = cartella.filePath(QStringLiteral("sola.bmp"));
    {
        // The inner block closes the file, so its text is on disk before the saves below are tried
        // over it.
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    // Takes away the right to create or replace entries in the folder, while the old file itself
    // keeps its own write permission.
    QFile::setPermissions(cartella.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(cartella.path()).isWritable()) {
        // A save that simply opened the old file for writing would succeed here and cut it short.
        // The false result shows that saving needs to create something in the folder before it
        // touches the old picture.
        EXPECT_FALSE(p.c->SaveBMP(vecchio));
        EXPECT_FALSE(p.c->SaveWMF(cartella.filePath(QStringLiteral("sola.wmf"))));
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    }
    // The metafile, the font map and the SVG are still to be written in this folder, and the
    // temporary folder must be able to delete its contents at the end.
    QFile::setPermissions(cartella.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The metafile draws what the screen draws, where the screen draws it.
    const QString wmf = cartella.filePath(QStringLiteral("pianta.wmf"));
    ASSERT_TRUE(p.c->SaveWMF(cartella.filePath(QStringLiteral("pianta"))));
    ASSERT_TRUE(QFileInfo::exists(wmf));
    // The skip comes this late on purpose of order: the names, the header, the bitmap, the refused
    // saves and the existence of the metafile are checked even on a machine without the converter.
    if (!Programma(QStringLiteral("wmf2svg")))
        GTEST_SKIP() << "wmf2svg (libwmf-bin) not installed";
    // libwmf draws with the fonts of ghostscript: the Liberation fonts stand in.
    const QString mappa = cartella.filePath(QStringLiteral("Fontmap"));
    {
        // One line for each PostScript font name, such as "/Times-Roman
        // (...LiberationSerif-Regular.ttf) ;". The block closes the file before the converter is
        // started and reads it.
        QFile m(mappa);
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        const QString l = QStringLiteral("/usr/share/fonts/truetype/liberation2/Liberation");
        for (const auto& [nome, file] : {std::pair{"Times-Roman", "Serif-Regular"}, {"Times-Italic", "Serif-Italic"},
                                         {"Times-Bold", "Serif-Bold"}, {"Times-BoldItalic", "Serif-BoldItalic"},
                                         {"Helvetica", "Sans-Regular"}, {"Helvetica-Oblique", "Sans-Italic"},
                                         {"Helvetica-Bold", "Sans-Bold"}, {"Helvetica-BoldOblique", "Sans-BoldItalic"},
                                         {"Courier", "Mono-Regular"}, {"Courier-Oblique", "Mono-Italic"},
                                         {"Courier-Bold", "Mono-Bold"}, {"Courier-BoldOblique", "Mono-BoldItalic"}})
            m.write(QStringLiteral("/%1 (%2%3.ttf) ;\n").arg(QLatin1String(nome), l, QLatin1String(file)).toUtf8());
    }
    QProcess wmf2svg;
    const QString svg = cartella.filePath(QStringLiteral("pianta.svg"));
    wmf2svg.start(QStringLiteral("/usr/bin/wmf2svg"),
                  {QStringLiteral("--wmf-gs-fontmap=") + mappa, QStringLiteral("-o"), svg, wmf});
    // False both when the program could not start and when it runs longer than 30 seconds, so the
    // exit code is read only after a run that ended.
    ASSERT_TRUE(wmf2svg.waitForFinished(30000));
    ASSERT_EQ(wmf2svg.exitCode(), 0) << wmf2svg.readAllStandardError().toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(testo.contains(QStringLiteral("Cucina")));
    // libwmf fits what the metafile draws into the picture: the blue frame of
    // the window spans it, and the red line from (1, 1) to (9, 9) lies a
    // tenth inside it on every side.
    const QRegularExpression dimensioni(QStringLiteral("<svg width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const auto d = dimensioni.match(testo);
    ASSERT_TRUE(d.hasMatch());
    const double W = d.captured(1).toDouble(), H = d.captured(2).toDouble();
    bool trovata = false;
    // The part between the points and "stroke:red" may not contain ">", which keeps the match
    // inside one element: the points of one shape cannot pair with the colour of the next.
    const QRegularExpression linea(QStringLiteral("points=\"([-0-9., \\s]+)\"[^>]*stroke:red"));
    for (auto it = linea.globalMatch(testo); it.hasNext();) {
        // Line breaks and repeated blanks become single blanks first, so the split gives exactly
        // one "x,y" entry for a point.
        const QStringList punti = it.next().captured(1).simplified().split(QLatin1Char(' '));
        ASSERT_EQ(punti.size(), 2);
        for (const QString& punto : punti) {
            // Coordinates become fractions of the picture, which makes the check independent of
            // the size the converter chose. As y runs downwards in SVG, (1, 1) lands near (0.1,
            // 0.9) and (9, 9) near (0.9, 0.1), so x + y is about 1 at both ends.
            const double x = punto.section(QLatin1Char(','), 0, 0).toDouble() / W;
            const double y = punto.section(QLatin1Char(','), 1, 1).toDouble() / H;
            EXPECT_TRUE(std::abs(x - 0.1) < 0.02 || std::abs(x - 0.9) < 0.02) << x;
            EXPECT_NEAR(x + y, 1, 0.03) << "the line runs up to the right";
        }
        trovata = true;
    }
    // Without this the loop would pass without checking anything when no red line matched. The
    // start of the SVG is printed to show what was written instead.
    EXPECT_TRUE(trovata) << testo.left(3000).toStdString();
}

TEST(ImmagineDisegno, PlotInPdfAllaScala)
{
    if (!Programma(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("plot.pdf"));
    PortaStampantePdf stampante(pdf, 600);
    ControlloProva p(QSize(400, 300));
    // The control is given a bare pointer. The printer is declared before the control's holder, so
    // it is destroyed after it.
    p.c->Stampante = &stampante;
    p.linea(10, 100, 110, 100);
    p.c->ZoomExtents();
    p.c->Regen();
    p.c->SetPlotMode(1);
    p.c->SetPlotScale(1);
    p.c->SetPlotRendering(2);
    p.c->Plot();
    EXPECT_TRUE(p.codici().empty());
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    QProcess poppler;
    // 254 dots an inch over 25.4 mm an inch make the 10 pixels a millimetre that the measurement
    // below counts on.
    poppler.start(QStringLiteral("/usr/bin/pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), pdf,
                   cartella.filePath(QStringLiteral("pagina"))});
    ASSERT_TRUE(poppler.waitForFinished(60000));
    // pdftoppm adds a page number to the name it is given, hence the pattern. Exactly one match
    // also shows that the plot made a single page.
    const QStringList pagine = QDir(cartella.path()).entryList({QStringLiteral("pagina*")});
    ASSERT_EQ(pagine.size(), 1);
    const QImage pagina(cartella.filePath(pagine.first()));
    // The longest dark run of a row: the line, 100 units at 1/1.005 mm each
    // (10 pixels a millimetre).
    int lunghezza = 0;
    for (int y = 0; y < pagina.height(); ++y) {
        int prima = -1, ultima = -1;
        for (int x = 0; x < pagina.width(); ++x)
            if (qGray(pagina.pixel(x, y)) < 128) {
                // The first dark pixel of a row is kept and the last one moves on, so the length
                // runs from end to end and includes any light gap between them.
                if (prima < 0)
                    prima = x;
                ultima = x;
            }
        if (prima >= 0)
            lunghezza = std::max(lunghezza, ultima - prima + 1);
    }
    // 100 / 1.005 = 99.5 mm, which at 10 pixels a millimetre is 995. The tolerance leaves room for
    // smoothing and rounding at the two ends.
    EXPECT_NEAR(lunghezza, 995, 1.5);
}

TEST(ImmagineDisegno, DisegniEzdxfInOgniVersione)
{
    for (const char* versione : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
        const QString file = prova::File(QString::fromLatin1(versione) + QStringLiteral(".dxf"));
        ControlloProva p(QSize(700, 450));
        ASSERT_TRUE(p.c->SetFileName(file)) << versione;
        p.c->ZoomExtents();
        p.c->Regen();
        // The one picture the set leaves out on purpose.
        std::vector<int> codici = p.codici();
        // Only code 123 is forgiven, however often it comes. A different code stays in the list
        // and fails the version named in the message.
        codici.erase(std::remove(codici.begin(), codici.end(), 123), codici.end());
        EXPECT_TRUE(codici.empty()) << versione;
        EXPECT_GT(PixelDi(p.c->Immagine(), qRgb(255, 255, 255)).size(), 0u);
    }
}

TEST(ImmagineDisegno, AnteprimaSenzaStampante)
{
    ControlloProva p;
    ASSERT_EQ(p.c->Stampante, nullptr);
    DXFPlotFoglio foglio;
    foglio.ImpostaControllo(QSizeF(5145, 6240));
    p.c->PlotPreview(foglio);
    p.c->Plot();
    // The preview and the plot report 889 once each when there is no printer, and both return to
    // the caller.
    EXPECT_EQ(p.codici(), (std::vector<int>{889, 889}));
    // The portrait sheet is limited by the height: 6240 - 50 = 6190, then 6190 * 12000 / 18000 =
    // 4126.67 wide. It is centred across, (5145 - 4126.67) / 2 = 509.17, and its shadow starts 25
    // further right.
    const DXFPlotLayout l = LayoutPaper(5145, 6240, 12000, 18000);
    EXPECT_NEAR(l.foglio.width(), 4126.67, 0.01);
    EXPECT_NEAR(l.foglio.height(), 6190, 0.01);
    EXPECT_NEAR(l.foglio.left(), 509.17, 0.01);
    EXPECT_NEAR(l.ombra.left(), 534.17, 0.01);
    // The landscape sheet is limited by the width: 5145 - 50 = 5095, then 5095 * 12000 / 18000 =
    // 3396.67 high, centred downwards at (6240 - 3396.67) / 2 = 1421.67.
    const DXFPlotLayout orizzontale = LayoutPaper(5145, 6240, 18000, 12000);
    EXPECT_NEAR(orizzontale.foglio.height(), 3396.67, 0.01);
    EXPECT_NEAR(orizzontale.foglio.top(), 1421.67, 0.01);
    // Here both directions fit exactly once 50 is taken off. The result is that of the
    // height-limited case: centred across at 25, with its top at 0.
    const DXFPlotLayout pari = LayoutPaper(1050, 1550, 1000, 1500);
    EXPECT_EQ(pari.foglio, QRectF(25, 0, 1000, 1500));
}

TEST(ImmagineDisegno, PlotGiratoEPenne)
{
    // A plot turned half round writes a text of 30 degrees at 210.
    QTemporaryDir cartella;
    PortaStampantePdf stampante(cartella.filePath(QStringLiteral("p.pdf")), 300);
    ControlloProva p;
    p.c->Stampante = &stampante;
    DrawkelEntity& t = p.entita("TEXT", 1, 1);
    t.SetText(QStringLiteral("Nord"));
    t.Setg40(1);
    t.Setg50(30);
    p.c->ZoomWindow(0, 0, 10, 10);
    p.c->Regen();
    // Recording starts after the screen has been drawn, so the single character set-up counted
    // below belongs to the plot.
    p.registra();
    p.c->SetPlotRotation(2);
    p.c->Plot();
    const auto caratteri = p.registro.Di(DrawkelRegistro::Tipo::Carattere);
    ASSERT_EQ(caratteri.size(), 1u);
    // The slant is held in tenths of a degree: (30 + 180) * 10 = 2100.
    EXPECT_EQ(caratteri[0]->carattere.inclinazione, 2100);

    // Pen assignments: colour 3 style 2 width 15; a colour 256 takes the layer's pen.
    const QString penne = cartella.filePath(QStringLiteral("penne.txt"));
    QFile f(penne);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("  3 2    15\n  5 3    30\n");
    // Closing writes out the buffered text; the plot reads this file by its name.
    f.close();
    p.d.AddLayer(QStringLiteral("BLU"), 5);
    p.linea(0, 0, 5, 5, QStringLiteral("BLU")).SetColor(256);
    p.linea(0, 5, 5, 0).SetColor(3);
    p.c->PenAssignmentsFileName = penne;
    p.c->SetPlotRendering(3);
    p.c->SetPlotRotation(0);
    // Drops what the first plot recorded, so that the two segments counted are those of the plot
    // with pens.
    p.registro.chiamate.clear();
    p.c->Plot();
    // Segments come in the order the lines were added: first the one coloured by its layer, then
    // the one of colour 3. The text is still in the drawing but is not recorded as a segment.
    const auto s = p.registro.Di(DrawkelRegistro::Tipo::Segmento);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->penna.stile, 3) << "the pen of the layer's colour, 5";
    EXPECT_EQ(s[1]->penna.stile, 2);
    for (const auto* ch : s)
        EXPECT_EQ(ch->penna.colore, 0);
}

// A printer that cannot stretch pictures.
class StampanteSenzaRaster : public PortaStampantePdf {
public:
    using PortaStampantePdf::PortaStampantePdf;
    bool CapacitaRaster() const override { return false; }
};

TEST(ImmagineDisegno, AnteprimaAdattataAlDisegnoEStampanteSenzaRaster)
{
    QTemporaryDir cartella;
    PortaStampantePdf stampante(cartella.filePath(QStringLiteral("a.pdf")), 300);
    ControlloProva p;
    p.c->Stampante = &stampante;
    p.linea(100, 100, 200, 150);
    // The view far from the drawing: the whole drawing still fills the page in mode 3.
    p.c->ZoomWindow(0, 0, 10, 10);
    p.c->DisegnaTutto = true;
    p.c->Regen();
    p.c->SetPlotMode(3);
    p.registra();
    DXFPlotFoglio foglio;
    foglio.ImpostaControllo(QSizeF(5145, 6240));
    p.c->PlotPreview(foglio);
    EXPECT_TRUE(p.codici().empty());
    const auto s = p.segmenti();
    ASSERT_EQ(s.size(), 1u);
    // The sheet's size is taken from the preview picture after it has been made, so the bounds
    // follow the page as it was laid out.
    const QRect sheet(QPoint(0, 0), foglio.Immagine().size());
    EXPECT_TRUE(sheet.contains(s[0].p1())) << s[0].p1().x() << "," << s[0].p1().y();
    EXPECT_TRUE(sheet.contains(s[0].p2())) << s[0].p2().x() << "," << s[0].p2().y();
    // The line is 100 wide and 50 high, so on this sheet the width decides the fit and the line
    // must reach from side to side within one percent.
    EXPECT_NEAR(std::abs(s[0].p2().x() - s[0].p1().x()), sheet.width(), sheet.width() * 0.01);

    // The capability is a flag: without it 888, and the plot goes on.
    StampanteSenzaRaster senza(cartella.filePath(QStringLiteral("b.pdf")), 300);
    p.c->Stampante = &senza;
    // The preview's segment is dropped first, so the one counted below shows that the plot drew
    // the line although it reported 888.
    p.registro.chiamate.clear();
    p.c->Plot();
    EXPECT_EQ(p.codici(), std::vector<int>{888});
    EXPECT_EQ(p.segmenti().size(), 1u);
}

// Runs the dump program as a process of its own, so its arguments, its JSON on standard output and
// its exit code are tested as a caller meets them.
TEST(ImmagineDisegno, DumpDxfPng)
{
    QTemporaryDir cartella;
    const QString png = cartella.filePath(QStringLiteral("R12.png"));
    QProcess dump;
    dump.start(QStringLiteral(CALDAVIA_DUMP), {QStringLiteral("dxf"), prova::File(QStringLiteral("R12.dxf")),
                                               QStringLiteral("--png"), png});
    ASSERT_TRUE(dump.waitForFinished(60000));
    ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    // Output that is not JSON gives an empty object, whose width reads as 0, so the next check
    // fails and nothing crashes.
    const QJsonObject json = QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
    EXPECT_EQ(json.value(QStringLiteral("width")).toInt(), 1400);
    EXPECT_TRUE(json.value(QStringLiteral("errors")).toArray().isEmpty());
    const QImage immagine(png);
    EXPECT_EQ(immagine.size(), QSize(1400, 900));
    // A file it refuses: the program's message, and not 0.
    dump.start(QStringLiteral(CALDAVIA_DUMP), {QStringLiteral("dxf"), cartella.filePath(QStringLiteral("manca.dxf")),
                                               QStringLiteral("--png"), png});
    ASSERT_TRUE(dump.waitForFinished(60000));
    EXPECT_NE(dump.exitCode(), 0);
}

} // namespace CALDAVIA_ID_SORGENTE
