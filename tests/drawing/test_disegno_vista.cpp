// The drawing control's view: the window fitted to the surface, zoom and pan
// with their history, the scroll bars, the properties and their stored state.
#include "controllo_prova.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/modello/DrawkelOcs.h"
#include "drawing/vista/DrawkelIndiceVista.h"

#include <gtest/gtest.h>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::ControlloProva;

void Finestra(const DrawkelControllo& c, double x0, double y0, double x1, double y1)
{
    EXPECT_NEAR(c.MinX(), x0, 1e-9);
    EXPECT_NEAR(c.MinY(), y0, 1e-9);
    EXPECT_NEAR(c.MaxX(), x1, 1e-9);
    EXPECT_NEAR(c.MaxY(), y1, 1e-9);
}

// The window zoomed to the box, drawn through the view index; what it shows
// must be what drawing every entity shows.
QImage FinestraComeTutto(ControlloProva& p, const DrawkelBox& f)
{
    p.c->ZoomWindow(f.MinX, f.MinY, f.MaxX, f.MaxY);
    p.c->DisegnaTutto = false;
    p.c->Regen();
    const QImage scelto = p.c->Immagine();
    p.c->DisegnaTutto = true;
    p.c->Regen();
    EXPECT_EQ(p.c->Immagine(), scelto) << f.MinX << ", " << f.MinY;
    p.c->DisegnaTutto = false;
    return scelto;
}

TEST(VistaDisegno, ZoomEStoria)
{
    ControlloProva p;
    DrawkelControllo& c = *p.c;
    c.ZoomWindow(0, 0, 90, 60);
    c.ZoomIn();
    Finestra(c, 30, 20, 60, 40);
    c.ZoomOut();
    Finestra(c, 0, 0, 90, 60);
    c.ZoomSpotIn(100, 100);
    Finestra(c, 85, 90, 115, 110);
    c.ZoomWindow(10, 50, 0, 20);
    Finestra(c, 0, 20, 10, 50);
    c.Pan(0, 0, 5, 0);
    Finestra(c, 5, 20, 15, 50);
    // At 100 % a zoom out would have no window: nothing changes.
    c.SetZoomInOutPercent(100);
    const int16_t livello = c.ZoomHistoryPos();
    c.ZoomOut();
    c.ZoomSpotOut(0, 0);
    Finestra(c, 5, 20, 15, 50);
    EXPECT_EQ(c.ZoomHistoryPos(), livello);
    c.SetZoomInOutPercent(-30);
    EXPECT_EQ(c.ZoomInOutPercent(), 30);
}

TEST(VistaDisegno, DodiciZoomPoiIndietro)
{
    ControlloProva p;
    DrawkelControllo& c = *p.c;
    for (int i = 1; i <= 12; ++i)
        c.ZoomWindow(0, 0, i, i);
    EXPECT_EQ(c.ZoomHistoryPos(), 3);
    c.ZoomPrevious();
    Finestra(c, 0, 0, 11, 11); // slot 2
    c.ZoomPrevious();
    Finestra(c, 0, 0, 10, 10); // slot 1, written after the wrap
    c.ZoomPrevious();
    Finestra(c, 0, 0, 10, 10);
    EXPECT_EQ(c.ZoomHistoryPos(), 1);
}

TEST(VistaDisegno, FinestraSullaSuperficie)
{
    ControlloProva p(QSize(400, 200));
    DrawkelControllo& c = *p.c;
    c.ZoomWindow(0, 0, 10, 10);
    EXPECT_NEAR(c.ScaleWidth(), 20.04, 1e-9);
    EXPECT_NEAR(c.ScaleHeight(), -10.02, 1e-9);
    EXPECT_NEAR(c.ScaleTop(), 10, 1e-9);
    EXPECT_NEAR(c.Dispositivo().ToDeviceX(0), 0, 1e-9);
    EXPECT_NEAR(c.Dispositivo().ToDeviceX(10), 199.6, 0.01);
    EXPECT_NEAR(c.Dispositivo().ToDeviceY(10), 0, 1e-9);
    EXPECT_NEAR(c.Dispositivo().ToDeviceY(0), 199.6, 0.01);
    EXPECT_EQ(c.CoordXtoPixel(c.ScaleLeft()), 0);
    EXPECT_EQ(c.PixelXtoCoord(0), c.ScaleLeft());
    EXPECT_EQ(c.CoordYtoPixel(c.ScaleTop()), 0);
    c.DisplayAspectRatio = 2;
    c.Refresh();
    EXPECT_NEAR(c.Dispositivo().ToDeviceY(0), 399.2, 0.01);
    // A window without height draws nothing, reports nothing, and still ends.
    int fini = 0;
    QObject::connect(&c, &DrawkelControllo::RefreshEnded, [&fini] { ++fini; });
    p.finestra(0, 0, 10, 0);
    c.Refresh();
    EXPECT_EQ(fini, 1);
    EXPECT_TRUE(p.codici().empty());
    // A new control shows the limits.
    p.finestra(0, 0, 0, 0);
    p.d.LIMMAXx = 20;
    p.d.LIMMAXy = 10;
    c.Refresh();
    Finestra(c, 0, 0, 20, 10);
}

TEST(VistaDisegno, BarreDiScorrimento)
{
    ControlloProva p(QSize(400, 400));
    DrawkelControllo& c = *p.c;
    c.SetScrollBars(true);
    p.d.EXTMINx = 0, p.d.EXTMAXx = 1000;
    p.d.EXTMINy = 0, p.d.EXTMAXy = 1000;
    c.ZoomWindow(0, 0, 100, 100);
    EXPECT_TRUE(c.HScroll1().Visible);
    EXPECT_EQ(c.HScroll1().Max, 10);
    EXPECT_EQ(c.HScroll1().LargeChange, 3);
    EXPECT_EQ(c.VScroll1().Min, 10);
    c.HScroll1_Change(4);
    EXPECT_NEAR(c.MinX(), 400, 1e-9);
    EXPECT_NEAR(c.MaxX(), 500, 1e-9);
    // The image leaves the bars their room.
    EXPECT_EQ(c.Immagine().width(), 400 - c.SpessoreBarre);
}

TEST(ProprietaDisegno, AngoloColoreEVersione)
{
    ControlloProva p;
    DrawkelControllo& c = *p.c;
    struct Caso {
        double dato, letto;
    };
    for (const Caso& k : {Caso{725, 5}, {720, 360}, {-360, -360}, {-725, -5}, {30, 30}}) {
        EXPECT_TRUE(c.SetRotationAngle(k.dato));
        EXPECT_EQ(c.RotationAngle(), k.letto) << k.dato;
    }
    EXPECT_FALSE(c.SetRotationAngle(std::nan("")));
    EXPECT_FALSE(c.SetRotationAngle(INFINITY));
    EXPECT_EQ(c.RotationAngle(), 30);
    c.SetPlotPenWidth(-4);
    EXPECT_EQ(c.PlotPenWidth(), 1);
    c.SetMousePointer(3);
    EXPECT_EQ(c.MousePointer(), 3);
    EXPECT_EQ(c.PuntatoreSuperficie(), 99);
    EXPECT_TRUE(c.SetVersion(QStringLiteral("6.19.0000")));
    EXPECT_FALSE(c.SetVersion(QStringLiteral("0")));
    EXPECT_FALSE(c.SetToolTipText(QStringLiteral("tip")));
    c.SetBaseX(12.5);
    EXPECT_EQ(p.d.INSBASEx, 12.5);
    p.d.SetFileStatus(1);
    c.SetCurrentColor(-1);
    EXPECT_EQ(c.FileStatus(), 1);
    c.SetCurrentColor(0);
    EXPECT_EQ(c.FileStatus(), 2);
}

TEST(ProprietaDisegno, StatoSalvatoERipristinato)
{
    // An empty store is not a new control.
    ControlloProva p;
    DrawkelControllo& c = *p.c;
    c.ReadProperties({});
    EXPECT_EQ(c.PlotMode(), 0);
    EXPECT_EQ(c.ScaleX(), 0);
    EXPECT_EQ(c.PlotScale(), 0);
    EXPECT_EQ(c.MaxX(), 0);
    EXPECT_EQ(c.PictureScaleMode, 0);
    EXPECT_TRUE(c.ShowPlotMargins());

    // A state written and restored into another control gives every property back.
    ControlloProva a, b;
    a.c->InitProperties();
    a.c->SetPlotMode(1);
    a.c->SetRotationAngle(15);
    a.c->SetPlotMarginLeft(12.5);
    a.c->ShowAxes = true;
    a.c->SetAxesColor(RGBColore(1, 2, 3));
    a.c->PlotOriginX = 7;
    a.c->SetMousePointer(3);
    a.c->SetDrawingComment(QStringLiteral("commento"));
    a.c->SetCurrentColor(5);
    MotoreDisegno().PaletteCaption = QStringLiteral("Colore");
    const QVariantMap stato = a.c->WriteProperties();
    EXPECT_FALSE(stato.contains(QStringLiteral("FileName")));
    EXPECT_TRUE(stato.contains(QStringLiteral("PlotMode")));
    EXPECT_EQ(stato.value(QStringLiteral("Version")).toString(), QStringLiteral("6.19.0000"));
    MotoreDisegno().PaletteCaption = QStringLiteral("Select Color");
    b.d.SetFileStatus(2);
    b.c->ReadProperties(stato);
    for (auto it = stato.cbegin(); it != stato.cend(); ++it) {
        if (it.key() != QLatin1String("FileStatus")) {
            EXPECT_EQ(b.c->Property(it.key()), a.c->Property(it.key())) << it.key().toStdString();
        }
    }
    EXPECT_EQ(b.c->MousePointer(), 3);
    EXPECT_EQ(MotoreDisegno().PaletteCaption, QStringLiteral("Colore"));
    MotoreDisegno().PaletteCaption = QStringLiteral("Select Color");
    // A stored status of 0 would make a changed drawing look saved.
    EXPECT_EQ(b.c->FileStatus(), 2);
    // A stored colour outside the accepted range comes back as it is.
    QVariantMap fuori = stato;
    fuori.insert(QStringLiteral("CurrentColor"), 300);
    b.c->ReadProperties(fuori);
    EXPECT_EQ(b.c->CurrentColor(), 300);

    // The project window's stored state: no border, everything of the window at 0.
    ControlloProva piano;
    piano.c->ReadProperties(DrawkelControllo::StatoControlloPiano());
    EXPECT_EQ(piano.c->BorderStyle(), 0);
    EXPECT_EQ(piano.c->ScaleX(), 0);
    EXPECT_EQ(piano.c->Font().family(), QStringLiteral("MS Sans Serif"));
    ControlloProva nascosto;
    nascosto.c->ReadProperties(DrawkelControllo::StatoControlloNascosto());
    EXPECT_EQ(nascosto.c->PlotMode(), 4);
    EXPECT_EQ(nascosto.c->MaxX(), 100);
}

TEST(VistaDisegno, BloccoDaSoloEVuoto)
{
    ControlloProva p;
    Drawkel& d = p.d;
    d.AddBlock(QStringLiteral("VUOTO"));
    d.AddBlock(QStringLiteral("PORTA"));
    d.AddBlockEntity(QStringLiteral("PORTA"), QStringLiteral("0"));
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    d.Entity->SetX0(1), d.Entity->SetY0(2), d.Entity->SetX1(5), d.Entity->SetY1(4);
    p.c->ZoomWindow(0, 0, 50, 50);
    const int16_t livello = p.c->ZoomHistoryPos();
    d.LIMMAXx = 20;
    p.c->ShowBlock(QStringLiteral("VUOTO"));
    EXPECT_EQ(p.codici(), std::vector<int>{700});
    EXPECT_EQ(d.LIMMAXx, 20);
    Finestra(*p.c, 0, 0, 50, 50);
    p.c->ShowBlock(QStringLiteral("PORTA"));
    EXPECT_TRUE(p.codici().empty());
    Finestra(*p.c, 1, 2, 5, 4);
    EXPECT_EQ(d.EXTMAXx, 5);
    EXPECT_EQ(p.c->ZoomHistoryPos(), livello);
    p.c->ShowBlock(QStringLiteral("ALTRO"));
    EXPECT_EQ(p.codici(), std::vector<int>{700});
}

TEST(VistaDisegno, EstensioniDiUnaSpline)
{
    // The curve of a spline held by its control points (and a spline held by
    // its fit points) is in the extents the view zooms to; the control
    // polygon, which reaches y = 9, is not.
    ControlloProva p;
    p.d.AddEntity();
    p.d.Entity->SetEntityType(QStringLiteral("SPLINE"));
    for (auto [x, y] : {std::pair{2.0, 1.0}, {5.0, 9.0}, {8.0, 3.0}, {12.0, 4.0}}) {
        DrawkelControlPoint c;
        c.SetX(x), c.Sety(y);
        p.d.Entity->ControlPoints().Add(c);
    }
    p.d.AddEntity();
    p.d.Entity->SetEntityType(QStringLiteral("SPLINE"));
    DrawkelFitPoint f;
    f.SetX(-3), f.Sety(0);
    p.d.Entity->FitPoints().Add(f);
    p.c->ZoomExtents();
    EXPECT_NEAR(p.c->MinX(), -3, 1e-9);
    EXPECT_NEAR(p.c->MinY(), 0, 1e-9);
    EXPECT_NEAR(p.c->MaxX(), 12, 1e-9);
    // The cubic through (2, 1), (5, 9), (8, 3), (12, 4) peaks at y = 5.2275.
    EXPECT_NEAR(p.c->MaxY(), 5.2275, 0.01);
}

// A file that stores no extents: the read measures the entities for the window,
// and the first picture and the extents after it take those boxes as they
// are (a regeneration that ends on a text leaves a width of -1, which
// measures as none does).
TEST(VistaDisegno, PrimaVistaDopoLetturaSenzaMisurareDiNuovo)
{
    const QString dxf = QStringLiteral("0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n"
                                       "9\n$EXTMAX\n10\n0\n20\n0\n0\nENDSEC\n"
                                       "0\nSECTION\n2\nENTITIES\n"
                                       "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n"
                                       "0\nTEXT\n8\n0\n10\n2\n20\n7\n40\n1\n1\nLocale\n"
                                       "0\nCIRCLE\n8\n0\n10\n-3\n20\n1\n40\n2\n"
                                       "0\nENDSEC\n0\nEOF\n");
    ControlloProva p;
    ASSERT_TRUE(ReadDXFText(p.d, dxf).ok);
    const uint64_t lette = p.d.ScatoleMisurate();
    EXPECT_EQ(lette, uint64_t(p.d.Entities.Count()));
    p.c->DopoLettura();
    p.c->ZoomExtents();
    EXPECT_EQ(p.d.ScatoleMisurate(), lette);
    // The same extents as a drawing measured afresh.
    Drawkel afresh;
    ASSERT_TRUE(ReadDXFText(afresh, dxf).ok);
    afresh.LastTextWidth = 0;
    const DrawkelBox b = afresh.DrawingExtents({}, DrawkelSpazio::Modello);
    Finestra(*p.c, b.MinX, b.MinY, b.MaxX, b.MaxY);
    EXPECT_NEAR(b.MinX, -5, 1e-6);
    EXPECT_NEAR(b.MaxY, 8, 1e-6);
}

// A drawing read to be shown whole: one regeneration, at its extents, which
// follow the window read in the zoom history.
TEST(VistaDisegno, LetturaMostrataInteraConUnaRigenerazione)
{
    const QString dxf = QStringLiteral("0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n"
                                       "9\n$EXTMAX\n10\n100\n20\n100\n0\nENDSEC\n"
                                       "0\nSECTION\n2\nENTITIES\n"
                                       "0\nLINE\n8\n0\n10\n-5\n20\n1\n11\n10\n21\n5\n"
                                       "0\nENDSEC\n0\nEOF\n");
    ControlloProva p;
    ASSERT_TRUE(ReadDXFText(p.d, dxf).ok);
    int rigenerazioni = 0, ridisegni = 0;
    QObject::connect(p.c.get(), &DrawkelControllo::RegenEnded, [&] {
        ++rigenerazioni;
        Finestra(*p.c, -5, 1, 10, 5);
    });
    QObject::connect(p.c.get(), &DrawkelControllo::RefreshEnded, [&] { ++ridisegni; });
    p.c->DopoLettura(true);
    EXPECT_EQ(rigenerazioni, 1);
    EXPECT_EQ(ridisegni, 0);
    EXPECT_EQ(p.c->ZoomHistoryPos(), 2);
    p.c->ZoomPrevious();
    Finestra(*p.c, 0, 0, 100, 100);
}

// A window over a corner of the drawing takes the texts that can show
// there and no other: a left-justified text is drawn at its insertion point
// alone, whatever its second alignment point holds (a file leaves it at
// 0, 0); the other justifications are drawn from their second point.
TEST(VistaDisegno, TestiNellaFinestraPerIlPuntoDaCuiSonoScritti)
{
    struct Caso {
        const char* nome;
        double x0, y0, x1, y1;
        int16_t g72;
        bool candidata;
    };
    const std::vector<Caso> casi = {
        {"left, far off, second point at 0, 0", 900, 900, 0, 0, 0, false},
        {"left, in the window", 5, 5, 0, 0, 0, true},
        {"left, far off, second point in the window", 900, 900, 5, 5, 0, false},
        {"centred on a point in the window", 900, 900, 5, 5, 1, true},
        {"right of a point far off", 5, 5, 900, 900, 2, false},
        {"aligned from far off into the window", 900, 900, 5, 5, 3, true},
        {"fitted from the window to far off", 5, 5, 900, 900, 5, true},
        {"middle of a point in the window", 900, 900, 5, 5, 4, true},
    };
    ControlloProva p;
    for (const Caso& c : casi) {
        DrawkelEntity& t = p.entita("TEXT", c.x0, c.y0);
        t.Setg40(1);
        t.SetText(QStringLiteral("Locale"));
        t.SetX1(c.x1);
        t.SetY1(c.y1);
        t.Setg72(c.g72);
    }
    p.linea(-100, -100, 1000, 1000); // the drawing reaches beyond the window
    DrawkelIndiceVista indice;
    std::vector<uint32_t> scelte;
    ASSERT_TRUE(indice.Candidate(p.d, DrawkelBox{0, 20, 0, 20}, scelte));
    for (size_t i = 0; i < casi.size(); ++i)
        EXPECT_EQ(std::find(scelte.begin(), scelte.end(), uint32_t(i)) != scelte.end(), casi[i].candidata)
            << casi[i].nome;
    FinestraComeTutto(p, DrawkelBox{0, 20, 0, 20});
}

// A note whose lines run far down from its insertion point (spacing factor
// 4, empty paragraphs) shows in a window that holds only its last line.
TEST(VistaDisegno, LUltimaRigaDiUnaNotaMoltoSpaziataNellaFinestra)
{
    ControlloProva p(QSize(400, 400));
    DrawkelEntity& nota = p.entita("MTEXT", 10, 84);
    nota.Setg40(1);
    nota.Setg44(4);
    nota.Setg71(1);
    nota.SetText(QStringLiteral("a") + QStringLiteral("\\P").repeated(10) + QStringLiteral("b"));
    p.linea(-100, -100, 1000, 1000);
    DrawkelIndiceVista indice;
    std::vector<uint32_t> scelte;
    ASSERT_TRUE(indice.Candidate(p.d, DrawkelBox{0, 20, 0, 20}, scelte));
    EXPECT_NE(std::find(scelte.begin(), scelte.end(), uint32_t(0)), scelte.end());
    // The "b", 10 lines of 5/3 × 4 below the top at 84, is in the window.
    const QImage img = FinestraComeTutto(p, DrawkelBox{0, 20, 0, 20}).convertToFormat(QImage::Format_RGB32);
    int b = 0;
    for (int py = 0; py < img.height(); ++py)
        for (int px = 0; px < img.width(); ++px) {
            const double x = p.c->PixelXtoCoordF(px + 0.5), y = p.c->PixelYtoCoordF(py + 0.5);
            if (x > 9.5 && x < 11.5 && y > 15.5 && y < 17.5 && (img.pixel(px, py) & 0xFFFFFF) != 0xFFFFFF)
                ++b;
        }
    EXPECT_GT(b, 10);
}

// A picture turned a quarter (U up, V to the left) stands where its U times
// its width and its V times its height take it: a window inside it takes it,
// and its frame's corners are those of the extents.
TEST(VistaDisegno, UnaFiguraRuotataStaDoveLaPortanoIVettoriPerLeSueMisure)
{
    ControlloProva p;
    DrawkelEntity& e = p.entita("IMAGE", 100, 0);
    e.SetX1(0), e.SetY1(0.5);  // U: one pixel along the width
    e.SetX2(-0.5), e.SetY2(0); // V: one pixel along the height
    e.SetX3(40), e.SetY3(20);  // 40 × 20 pixels: 20 up, 10 to the left
    p.linea(-100, -100, 1000, 1000);
    double x[4], y[4];
    DrawkelAngoliImmagine(e, x, y);
    const double attesiX[4] = {100, 100, 90, 90}, attesiY[4] = {0, 20, 20, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(x[i], attesiX[i]) << i;
        EXPECT_DOUBLE_EQ(y[i], attesiY[i]) << i;
    }
    DrawkelIndiceVista indice;
    std::vector<uint32_t> scelte;
    ASSERT_TRUE(indice.Candidate(p.d, DrawkelBox{92, 98, 12, 18}, scelte));
    EXPECT_NE(std::find(scelte.begin(), scelte.end(), uint32_t(0)), scelte.end());
    ASSERT_TRUE(indice.Candidate(p.d, DrawkelBox{81, 88, 2, 8}, scelte));
    EXPECT_EQ(std::find(scelte.begin(), scelte.end(), uint32_t(0)), scelte.end());
}

// A window round the extents a zoom has just measured draws every entity
// without making the index of what shows where; the first window over a
// part of the drawing makes it, once, and a change that the kept extents do
// not hold yet makes the next whole view ask the index again.
TEST(VistaDisegno, LaVistaDelleEstensioniAppenaMisurateNonFaLIndice)
{
    ControlloProva p;
    for (int i = 0; i < 20; ++i)
        p.linea(i * 10, 0, i * 10 + 5, 50);
    DrawkelEntity& t = p.entita("TEXT", 190, 50);
    t.Setg40(4);
    t.SetText(QStringLiteral("Soggiorno")); // reaches beyond the extents as drawn
    p.c->ZoomExtents();
    p.c->Regen();
    EXPECT_EQ(p.c->IndiciVistaFatti(), 0u);
    const QImage intera = p.c->Immagine();
    p.c->DisegnaTutto = true;
    p.c->Regen();
    EXPECT_EQ(p.c->Immagine(), intera);
    p.c->DisegnaTutto = false;

    p.c->ZoomWindow(170, 30, 230, 60);
    const QImage angolo = p.c->Immagine();
    EXPECT_EQ(p.c->IndiciVistaFatti(), 1u);
    p.c->DisegnaTutto = true;
    p.c->Refresh();
    EXPECT_EQ(p.c->Immagine(), angolo);
    p.c->DisegnaTutto = false;
    p.c->Pan(0, 0, 5, 0);
    EXPECT_EQ(p.c->IndiciVistaFatti(), 1u);

    // A line added: the extents kept are behind the drawing until measured.
    p.linea(-50, -50, -40, -40);
    p.c->ZoomWindow(-1000, -1000, 1000, 1000);
    p.c->Regen();
    EXPECT_EQ(p.c->IndiciVistaFatti(), 2u);
}

// Boxes of every size, from a pixel to the whole drawing, each kept in the
// grid that fits it: every window shows what drawing every entity shows.
TEST(VistaDisegno, OgniFinestraMostraLeFigureDiOgniGrandezza)
{
    ControlloProva p(QSize(300, 200));
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            const double x = i * 25, y = j * 25;
            p.linea(x, y, x + 3, y + 2);
            DrawkelEntity& c = p.entita("CIRCLE", x + 7, y + 5);
            c.Setg40(std::pow(2.0, (i * 7 + j * 3) % 11) / 4); // 0.25 to 256
        }
    DrawkelEntity& grande = p.entita("CIRCLE", 500, 500);
    grande.Setg40(700);
    p.entita("XLINE", 10, 10).SetX1(1);
    // The first over most of the drawing (its boxes tried one by one).
    const DrawkelBox finestre[] = {{100, 900, 100, 900}, {0, 30, 0, 20}, {480, 540, 480, 520}, {990, 1000, 990, 1000},
                                   {-300, -200, 400, 470}, {200, 203, 700, 702}, {600, 900, 100, 300},
                                   {1190, 1250, 300, 340}};
    for (const DrawkelBox& f : finestre)
        FinestraComeTutto(p, f);
    EXPECT_EQ(p.c->IndiciVistaFatti(), 1u);
}

// A polyline drawn wide by the widths of its vertices reaches beyond its
// vertices: a window that holds only the edge of its band shows that edge.
TEST(VistaDisegno, LaBandaDiUnaPolilineaLargaNellaFinestra)
{
    ControlloProva p(QSize(300, 200));
    for (int i = 0; i < 30; ++i)
        p.linea(i * 40, 200, i * 40 + 5, 250);
    DrawkelEntity& banda = p.entita("LWPOLYLINE", 0, 0);
    for (const double x : {0.0, 1000.0}) {
        DrawkelVertex v;
        v.SetX0(x), v.Setg40(20), v.Setg41(20);
        banda.Vertexes().Add(v);
    }
    const QImage scelto = FinestraComeTutto(p, DrawkelBox{480, 520, 5, 30});
    EXPECT_NE(scelto.convertToFormat(QImage::Format_RGB32).pixel(150, 199) & 0xFFFFFF, 0xFFFFFFu)
        << "the band's edge, 10 above its axis, is drawn";
    EXPECT_EQ(p.c->IndiciVistaFatti(), 1u);
}

} // namespace CALDAVIA_ID_SORGENTE
