// The drawing command class: builders, copy and explosion, the new drawing,
// the whole-drawing transforms and the fills on a picture.
#include "core/StatoApplicazione.h"
#include "plan/DrawkelClass.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <functional>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// The instance is shared by the tests, but each call receives the drawing it works on, so every
// test can use its own.
DrawkelClass& C() { return DrawkelClass::Instance(); }

// A view over a picture of 100 x 100 pixels showing the drawing window
// (0, 0)-(10, 10); its palette answers what the test says.
struct VistaImmagine : VistaPiano {
    QImage immagine{100, 100, QImage::Format_RGB32};
    // A negative answer leaves the current colour as it was, while a colour number such as 30
    // becomes the current one.
    int16_t rispostaPalette = -1;
    QString titoloPalette;
    bool griglia = false;
    // A new QImage has undefined contents, and the count of painted pixels relies on a white
    // start.
    VistaImmagine() { immagine.fill(Qt::white); }
    void Clear() override {}
    void ZoomLimits() override {}
    void Regen() override {}
    int32_t CoordXtoPixel(double X) const override { return int32_t(std::lround(X * 10)); }
    // Ten pixels to a unit, with the vertical axis turned over because picture rows grow
    // downwards: Y = 2 falls on row 80 and Y = 8 on row 20.
    int32_t CoordYtoPixel(double Y) const override { return int32_t(std::lround(100 - Y * 10)); }
    QPaintDevice* Superficie() override { return &immagine; }
    int16_t ShowPalette(int16_t) override { return rispostaPalette; }
    void SetPaletteCaption(const QString& c) override { titoloPalette = c; }
    void SetShowGrid(bool g) override { griglia = g; }
    // Pixels that are no longer white.
    int Dipinti() const
    {
        // A pixel read from an RGB32 picture has full opacity, as has the value qRgb builds, so
        // the comparison depends on the colour alone.
        int n = 0;
        for (int y = 0; y < immagine.height(); ++y)
            for (int x = 0; x < immagine.width(); ++x)
                n += immagine.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
};

// A drawing already set up by NewDrawing, so that tests can use its first viewport and current
// values without preparing them.
struct Disegno {
    Drawkel d;
    Disegno() { d.NewDrawing(); }
    // Entity numbers start at 1. The result refers to the entity itself, so a test that keeps it
    // sees later moves and rotations.
    const DrawkelEntity& E(int32_t n) const { return *d.Entities.Item(n); }
    int32_t Polilinea(const std::vector<std::pair<float, float>>& vertici)
    {
        // Vertices are attached through the number returned here. Removing an earlier entity
        // shifts the numbers, so it should be used before anything is exploded.
        const int32_t n = C().AddPolyLine(d);
        for (const auto& [x, y] : vertici)
            C().AddVertex(d, x, y, 0, n);
        return n;
    }
};

// Compares the k-th point of an entity, k from 0 to 3. The tolerance covers float arguments and
// the sines and cosines behind some points.
void PuntoVicino(const DrawkelEntity& e, int k, double x, double y)
{
    const double px[] = {e.X0(), e.X1(), e.X2(), e.X3()};
    const double py[] = {e.Y0(), e.Y1(), e.Y2(), e.Y3()};
    EXPECT_NEAR(px[k], x, 1e-5) << "point " << k;
    EXPECT_NEAR(py[k], y, 1e-5) << "point " << k;
}

TEST(DrawkelClassBuilders, ColourLineTypeAndLayerOfTheArguments)
{
    struct Caso {
        int16_t colore;
        QString strato;
        int32_t coloreAtteso;
        QString stratoAtteso;
    };
    // The current colour is 7. A colour of 0 is stored as 0, and -1 is what asks for the current
    // one; 256 and 300 are kept as given. An empty layer means the current one, and names are
    // stored in capitals.
    const Caso casi[] = {
        {0, QString(), 0, QStringLiteral("0")},
        {-1, QString(), 7, QStringLiteral("0")},
        {256, QStringLiteral("muri"), 256, QStringLiteral("MURI")},
        {300, QStringLiteral("Nord"), 300, QStringLiteral("NORD")},
    };
    for (const Caso& c : casi) {
        Disegno t;
        t.d.SetCurrentColor(7);
        C().AddLine(t.d, 1, 2, 3, 4, 5, 6, c.colore, QString(), c.strato);
        const DrawkelEntity& e = t.E(1);
        EXPECT_EQ(e.EntityType(), QStringLiteral("LINE"));
        EXPECT_EQ(e.Color(), c.coloreAtteso) << c.colore;
        EXPECT_EQ(e.LayerName(), c.stratoAtteso);
        EXPECT_EQ(e.LineType(), t.d.CurrentLineType.toUpper());
        // Each coordinate fills one decimal digit: 1 + 20 + 300 + 4000 + 50000 + 600000. Two
        // swapped coordinates would give another number.
        EXPECT_EQ(e.X0() + e.Y0() * 10 + e.Z0() * 100 + e.X1() * 1000 + e.Y1() * 1e4 + e.Z1() * 1e5, 654321);
        // Adding an entity sets the status to 2. Tests of calls that must not touch the drawing
        // set it to 1 first.
        EXPECT_EQ(t.d.FileStatus(), 2);
    }
    // A current layer that is not there is still the layer taken.
    Disegno t;
    t.d.CurrentLayer = QStringLiteral("ASSENTE");
    C().AddCircle(t.d, 1, 1, 0, 2, 0, QStringLiteral("dashed"));
    EXPECT_EQ(t.E(1).LayerName(), QStringLiteral("ASSENTE"));
    EXPECT_EQ(t.E(1).LineType(), QStringLiteral("DASHED"));
    EXPECT_EQ(t.E(1).g40(), 2);
}

TEST(DrawkelClassBuilders, EntitiesTheirTypesAndPoints)
{
    struct Caso {
        const char* nome;
        std::function<void(Drawkel&)> costruisci;
        const char* tipo;
        std::vector<std::array<double, 2>> punti; // X0..X3 as far as given
    };
    // A trace of width 2 along the X axis has its corners one unit to each side. Rays and
    // construction lines store a unit direction as second point, worked out from X and Y: from (1,
    // 1) towards (1, 5) it is (0, 1), whatever the Z. An ellipse axis given as -4 is stored as 4.
    const Caso casi[] = {
        {"trace", [](Drawkel& d) { C().AddTrace(d, 0, 0, 0, 10, 0, 0, 2); }, "TRACE",
         {{0, 1}, {0, -1}, {10, 1}, {10, -1}}},
        {"ray", [](Drawkel& d) { C().AddRay(d, 1, 1, 0, 1, 5, 9); }, "RAY", {{1, 1}, {0, 1}}},
        {"ray on one point", [](Drawkel& d) { C().AddRay(d, 1, 1, 0, 1, 1, 0); }, "RAY",
         {{1, 1}, {std::cos(DrawkelPi / 180), -std::sin(DrawkelPi / 180)}}},
        {"xline", [](Drawkel& d) { C().AddXline(d, 0, 0, 0, -3, 0, 0); }, "XLINE", {{0, 0}, {-1, 0}}},
        {"ellipse", [](Drawkel& d) { C().AddEllipse(d, 0, 0, 0, -4, 0, 0, 0, 2, 7); }, "ELLIPSE",
         {{0, 0}, {4, 0}}},
        {"solid", [](Drawkel& d) { C().AddSolid(d, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0); }, "SOLID",
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"3dface", [](Drawkel& d) { C().Add3DFace(d, 1, 2, 0, 3, 4, 0, 5, 6, 0, 7, 8, 0); }, "3DFACE",
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {"point", [](Drawkel& d) { C().AddPoint(d, 2, 3, 0); }, "POINT", {{2, 3}}},
        {"insert", [](Drawkel& d) { C().InsertBlock(d, QStringLiteral("porta"), 5, 6, 0, 2, 3, 45); }, "INSERT",
         {{5, 6}}},
        {"arc", [](Drawkel& d) { C().AddArc(d, 1, 1, 0, 2, 10, 80); }, "ARC", {{1, 1}}},
        {"text", [](Drawkel& d) { C().AddText(d, QStringLiteral("N"), 1, 2, 0, 3, 4, 0, 0.5f, 30); }, "TEXT",
         {{1, 2}, {3, 4}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Disegno t;
        c.costruisci(t.d);
        ASSERT_EQ(t.d.Entities.Count(), 1);
        const DrawkelEntity& e = t.E(1);
        EXPECT_EQ(e.EntityType(), QLatin1String(c.tipo));
        // The drawing's current entity must be the very object just added, not a copy of it.
        EXPECT_EQ(t.d.Entity.get(), &e);
        for (size_t k = 0; k < c.punti.size(); ++k)
            PuntoVicino(e, int(k), c.punti[k][0], c.punti[k][1]);
    }

    Disegno t;
    // The first ellipse has a half axis of 4 and the other of 2, hence a ratio of 0.5. The second
    // has its axis end on its centre; with a length of 0 there is nothing to divide by, and the
    // ratio is stored as 0.
    C().AddEllipse(t.d, 0, 0, 0, -4, 0, 0, 0, 2, 0);
    C().AddEllipse(t.d, 1, 1, 0, 1, 1, 0, 0, 2, 0);
    EXPECT_DOUBLE_EQ(t.E(1).g40(), 0.5);
    EXPECT_DOUBLE_EQ(t.E(1).g42(), 2 * DrawkelPi);
    EXPECT_EQ(t.E(2).g40(), 0);
    C().InsertBlock(t.d, QStringLiteral("porta"), 5, 6, 0, 2, 3, 45);
    EXPECT_EQ(t.E(3).BlockName(), QStringLiteral("PORTA"));
    // Both scale factors in one check: 2 x 100 + 3 x 10.
    EXPECT_EQ(t.E(3).g41() * 100 + t.E(3).g42() * 10, 230);
    EXPECT_EQ(t.E(3).g50(), 45);
    C().AddText(t.d, QStringLiteral("N"), 1, 2, 0, 3, 4, 0, 0.5f, 30);
    EXPECT_EQ(t.E(4).Text(), QStringLiteral("N"));
    EXPECT_EQ(t.E(4).TextStyle(), t.d.CurrentTextStyle());
    EXPECT_EQ(t.E(4).g40(), 0.5);
    EXPECT_EQ(t.E(4).g50(), 30);
}

TEST(DrawkelClassBuilders, PolylinesAndRectangleWithTheirVertices)
{
    Disegno t;
    // Twelve entities come first, so the number returned for the polyline must be its real
    // position, 13, and not a fixed 1.
    for (int i = 0; i < 12; ++i)
        C().AddPoint(t.d, float(i), 0, 0);
    const int32_t aperta = C().AddPolyLine(t.d, false, 0.2f, 256, QString(), QStringLiteral("zone"), 3);
    EXPECT_EQ(aperta, 13);
    for (const auto& [x, y] : {std::pair{0.f, 0.f}, {5.f, 0.f}, {5.f, 4.f}})
        C().AddVertex(t.d, x, y, 0, aperta, 0.1f);
    const DrawkelEntity& p = t.E(13);
    EXPECT_EQ(p.EntityType(), QStringLiteral("POLYLINE"));
    EXPECT_EQ(p.g70(), 0);
    EXPECT_EQ(p.Z0(), 3);
    EXPECT_FLOAT_EQ(float(p.g40()), 0.2f);
    ASSERT_EQ(p.Vertexes().Count(), 3);
    // The third vertex is (5, 4), read as 5 x 10 + 4.
    EXPECT_EQ(p.Vertexes().Item(3)->X0() * 10 + p.Vertexes().Item(3)->Y0(), 54);
    EXPECT_FLOAT_EQ(p.Vertexes().Item(2)->g41(), 0.1f);
    // Vertices take the layer of their polyline, in capitals, and not the drawing's current layer,
    // which is still "0".
    EXPECT_EQ(p.Vertexes().Item(1)->LayerName(), QStringLiteral("ZONE"));

    // The closed flag of the arguments ends up in g70: 1 here, 0 for the open polyline above.
    EXPECT_EQ(C().AddPolyLine(t.d, true), 14);
    EXPECT_EQ(t.E(14).g70(), 1);
    EXPECT_EQ(C().AddLWPolyLine(t.d, true), 15);
    EXPECT_EQ(t.E(15).EntityType(), QStringLiteral("LWPOLYLINE"));
    EXPECT_EQ(t.E(15).g70(), 1);

    C().AddRectangle(t.d, 0, 0, 4, 3);
    const DrawkelEntity& r = t.E(16);
    EXPECT_EQ(r.EntityType(), QStringLiteral("POLYLINE"));
    EXPECT_EQ(r.g70(), 1);
    // Two opposite corners give four vertices, starting from the first corner and going round
    // through (4, 0). The outline is closed by its flag, so the first vertex is not repeated.
    const double attesi[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    ASSERT_EQ(r.Vertexes().Count(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r.Vertexes().Item(k + 1)->X0(), attesi[k][0]);
        EXPECT_EQ(r.Vertexes().Item(k + 1)->Y0(), attesi[k][1]);
    }
    // A vertex for an entity that is not there fails.
    EXPECT_THROW(C().AddVertex(t.d, 0, 0, 0, 99), DrawkelCollectionError);
}

TEST(DrawkelClassBuilders, ImageWithItsDefinitionAndPictureFile)
{
    // The application data are set up before the image is added, since adding it writes a picture
    // under a name taken from FileTemporaneo.
    InizializzaDatiApplicazione(Stato());
    Disegno t;
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    EXPECT_TRUE(C().AddImage(t.d, foto, 0, 0, 0, 20, 15, 0, QStringLiteral("DASHED"), QStringLiteral("immagine")));
    const DrawkelEntity& e = t.E(1);
    EXPECT_EQ(e.EntityType(), QStringLiteral("IMAGE"));
    EXPECT_EQ(e.X3(), 400);
    EXPECT_EQ(e.Y3(), 300);
    // Size of one pixel in drawing units: 20 / 400 across and 15 / 300 upwards, both 0.05. The
    // picture's size in pixels is kept in the fourth point.
    EXPECT_FLOAT_EQ(float(e.X1()), 0.05f);
    EXPECT_FLOAT_EQ(float(e.Y2()), 0.05f);
    // The pixel's two sides lie along the axes, so their cross components are zero.
    EXPECT_EQ(e.Y1() + e.X2(), 0);
    EXPECT_EQ(e.g70(), 7);
    EXPECT_EQ(e.g71(), 1);
    EXPECT_EQ(e.g90(), 2);
    EXPECT_EQ(e.g281() + e.g282(), 100);
    EXPECT_EQ(e.LayerName(), QStringLiteral("IMMAGINE"));
    // The line type argument is not applied to an image, although the layer argument is.
    EXPECT_NE(e.LineType(), QStringLiteral("DASHED"));
    ASSERT_EQ(t.d.Objects.Count(), 1);
    const DrawkelObject& o = *t.d.Objects.Item(1);
    // The entity finds its definition through this handle. If the two differed, the image would
    // have no picture to refer to.
    EXPECT_EQ(o.Handle(), e.g340());
    EXPECT_EQ(o.ObjectType(), QStringLiteral("IMAGEDEF"));
    EXPECT_EQ(o.g1(), FileTemporaneo(QStringLiteral("~temppicDXF_") + e.g340() + QStringLiteral(".bmp")));
    EXPECT_EQ(e.g340(), e.g340().toUpper());
    // The handle is hexadecimal text in capitals, and its value stays within 99999.
    EXPECT_LE(e.g340().toInt(nullptr, 16), 99999);
    // Loading the file back proves that the picture was written, not merely named.
    const QImage letta(o.g1());
    EXPECT_EQ(letta.size(), QSize(400, 300));
}

TEST(DrawkelClassBuilders, PaletteGridAndTheDimensionThatDoesNothing)
{
    Disegno t;
    VistaImmagine vista;
    t.d.SetCurrentColor(5);
    vista.rispostaPalette = -1;
    C().SelectCurrentColor(t.d, vista);
    EXPECT_EQ(t.d.CurrentColor(), 5);
    EXPECT_EQ(vista.titoloPalette, QStringLiteral("Select Current Color"));
    vista.rispostaPalette = 30;
    C().SelectCurrentColor(t.d, vista);
    EXPECT_EQ(t.d.CurrentColor(), 30);

    C().SetGrid(t.d, vista, 5);
    EXPECT_TRUE(vista.griglia);
    EXPECT_EQ(t.d.ViewPorts.Item(1)->GridOnOff(), 1);
    // One spacing is used for both directions, 5 + 5.
    EXPECT_EQ(t.d.ViewPorts.Item(1)->GridSpacingX() + t.d.ViewPorts.Item(1)->GridSpacingY(), 10);
    // With the viewport renamed, SetGrid no longer finds the one to change: its spacing stays 5
    // instead of becoming 2. The view still gets its grid.
    t.d.ViewPorts.Item(1)->SetViewPortName(QStringLiteral("ALTRO"));
    t.d.ViewPorts.Item(1)->SetGridOnOff(0);
    vista.griglia = false;
    C().SetGrid(t.d, vista, 2);
    EXPECT_TRUE(vista.griglia);
    EXPECT_EQ(t.d.ViewPorts.Item(1)->GridOnOff(), 0);
    EXPECT_EQ(t.d.ViewPorts.Item(1)->GridSpacingX(), 5);

    // Status 1 would turn into 2 if the call changed the drawing.
    t.d.SetFileStatus(1);
    C().AddLinearDimension(t.d, 1);
    EXPECT_EQ(t.d.Entities.Count(), 0);
    EXPECT_EQ(t.d.FileStatus(), 1);
}

TEST(DrawkelClassCopy, EveryPropertyAndAnyNumberOfVertices)
{
    Disegno t;
    C().AddSolid(t.d, 0, 0, 1, 4, 0, 1, 0, 3, 1, 4, 3, 1, 5, QStringLiteral("dashed"), QStringLiteral("muri"));
    DrawkelEntity& s = *t.d.Entities.Item(1);
    // The builder does not take these values, so they are set by hand to see which ones the copy
    // carries over.
    s.SetX4(9), s.Setg43(1.5), s.Setg68(2), s.Setg69(3), s.Setg91(77), s.Setg340(QStringLiteral("ab"));
    s.SetBlockName(QStringLiteral("B")), s.SetText(QStringLiteral("testo")), s.SetThickness(0.3);
    s.SetHandle(QStringLiteral("1F"));
    const int32_t molti = 40000; // more than a 16-bit count holds
    for (int32_t k = 1; k <= molti; ++k) {
        t.d.AddVertex(1);
        DrawkelVertex& v = *s.Vertexes().Last();
        v.SetX0(k), v.SetY0(-k), v.Setg42(0.5f), v.SetColor(k % 256);
    }
    // The copy needs a target that already exists, so an empty entity number 2 is made first.
    t.d.AddEntity();
    C().CopyEntity(t.d, 1, 2);
    const DrawkelEntity& c = t.E(2);
    EXPECT_EQ(c.EntityType(), QStringLiteral("SOLID"));
    // Points are checked as pairs of digits: (0, 3) gives 3 and (4, 3) gives 43.
    EXPECT_EQ(c.X2() * 10 + c.Y2(), 3);
    EXPECT_EQ(c.X3() * 10 + c.Y3(), 43);
    EXPECT_EQ(c.Z3() + c.X4(), 10);
    EXPECT_EQ(c.g43(), 1.5);
    EXPECT_EQ(c.g68(), 2);
    // The source has 3 here, but this value is not carried over to the copy.
    EXPECT_EQ(c.g69(), 0);
    EXPECT_EQ(c.g91(), 77);
    EXPECT_EQ(c.g340(), QStringLiteral("ab"));
    EXPECT_EQ(c.BlockName(), QStringLiteral("B"));
    EXPECT_EQ(c.Text(), QStringLiteral("testo"));
    EXPECT_EQ(c.LayerName(), QStringLiteral("MURI"));
    EXPECT_EQ(c.LineType(), QStringLiteral("DASHED"));
    EXPECT_EQ(c.Color(), 5);
    EXPECT_FLOAT_EQ(float(c.Thickness()), 0.3f);
    // A handle identifies a single entity, so the copy must not share the source's.
    EXPECT_TRUE(c.Handle().isEmpty() || c.Handle() != s.Handle());
    ASSERT_EQ(c.Vertexes().Count(), molti);
    // The vertices checked lie at both ends and on either side of 32767, the largest signed 16-bit
    // number.
    for (int32_t k : {1, 32767, 32768, molti}) {
        const DrawkelVertex& v = *c.Vertexes().Item(k);
        EXPECT_EQ(v.X0(), k);
        EXPECT_EQ(v.Y0(), -k);
        EXPECT_EQ(v.g42(), 0.5f);
        EXPECT_EQ(v.Color(), k % 256);
    }
}

TEST(DrawkelClassCopy, OntoATargetWithVerticesAndOntoItself)
{
    Disegno t;
    const int32_t sorgente = t.Polilinea({{1, 1}, {2, 2}});
    const int32_t bersaglio = C().AddPolyLine(t.d, false, 0, 0, QString(), QStringLiteral("zone"));
    for (float x : {10.f, 20.f, 30.f})
        C().AddVertex(t.d, x, 0, 0, bersaglio);
    C().CopyEntity(t.d, sorgente, bersaglio);
    const auto& v = t.E(bersaglio).Vertexes();
    ASSERT_EQ(v.Count(), 5);
    // Two new vertices, as many as the source has, are added after the target's three, while the
    // values are written from number 1 on. So 10 and 20 become 1 and 2, 30 stays, and the two
    // added vertices remain at 0.
    const double attesi[] = {1, 2, 30, 0, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(v.Item(k + 1)->X0(), attesi[k]) << k;
    // The new vertices carry the layer the target has by then, the source's.
    EXPECT_EQ(v.Item(5)->LayerName(), QStringLiteral("0"));

    // The same rule on a single entity: two vertices become four, the first two keep 1 and 2, and
    // the added ones stay at 0.
    C().CopyEntity(t.d, sorgente, sorgente);
    const auto& w = t.E(sorgente).Vertexes();
    ASSERT_EQ(w.Count(), 4);
    EXPECT_EQ(w.Item(1)->X0() + w.Item(2)->X0(), 3);
    EXPECT_EQ(w.Item(3)->X0() + w.Item(4)->X0(), 0);
    EXPECT_THROW(C().CopyEntity(t.d, 1, 99), DrawkelCollectionError);
}

TEST(DrawkelClassExplode, BlockEntitiesPlacedAsTheReferenceSays)
{
    struct Caso {
        const char* nome;
        float x, y, sx, sy, rotazione;
        double base[2];
        // Line start and end, circle centre and radius, polyline vertex.
        double linea[4], cerchio[3], vertice[2];
    };
    // The block's base point lands on the insertion point. With base (1, 1) inserted at (5, 5),
    // the line from (1, 1) to (3, 1) becomes (5, 5) to (7, 5). Factors of 0 count as 1. Turning by
    // 90 degrees sends the vertex (1, 1) to (-1, 1), which at (10, 5) is (9, 6). The circle is
    // expected to keep radius 1 with factors of 2 as well.
    const Caso casi[] = {
        {"translated", 5, 5, 1, 1, 0, {1, 1}, {5, 5, 7, 5}, {5, 5, 1}, {6, 6}},
        {"factors 0", 5, 5, 0, 0, 0, {1, 1}, {5, 5, 7, 5}, {5, 5, 1}, {6, 6}},
        {"rotated", 10, 5, 1, 1, 90, {0, 0}, {10, 5, 10, 7}, {10, 5, 1}, {9, 6}},
        {"scaled", 0, 0, 2, 2, 0, {0, 0}, {0, 0, 4, 0}, {0, 0, 1}, {2, 2}},
        {"vertex rotated", 0, 0, 1, 1, 90, {0, 0}, {0, 0, 0, 2}, {0, 0, 1}, {-1, 1}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Disegno t;
        t.d.AddBlock(QStringLiteral("B"));
        DrawkelBlock& b = *t.d.Blocks.Item(QStringLiteral("B"));
        b.SetX0(c.base[0]), b.SetY0(c.base[1]);
        t.d.AddBlockEntity(QStringLiteral("B"));
        b.Entities.Item(1)->SetEntityType(QStringLiteral("LINE"));
        b.Entities.Item(1)->SetX0(c.base[0]), b.Entities.Item(1)->SetY0(c.base[1]);
        b.Entities.Item(1)->SetX1(c.base[0] + 2), b.Entities.Item(1)->SetY1(c.base[1]);
        t.d.AddBlockEntity(QStringLiteral("B"));
        b.Entities.Item(2)->SetEntityType(QStringLiteral("CIRCLE"));
        b.Entities.Item(2)->SetX0(c.base[0]), b.Entities.Item(2)->SetY0(c.base[1]), b.Entities.Item(2)->Setg40(1);
        t.d.AddBlockEntity(QStringLiteral("B"));
        b.Entities.Item(3)->SetEntityType(QStringLiteral("POLYLINE"));
        // With a block name, the entity number counts inside that block and not in the drawing.
        t.d.AddVertex(3, QStringLiteral("B"));
        b.Entities.Item(3)->Vertexes().Item(1)->SetX0(c.base[0] + 1);
        b.Entities.Item(3)->Vertexes().Item(1)->SetY0(c.base[1] + 1);
        b.Entities.Item(3)->Vertexes().Item(1)->Setg42(0.25f);
        C().InsertBlock(t.d, QStringLiteral("B"), c.x, c.y, 0, c.sx, c.sy, c.rotazione);

        C().ExplodeBlock(t.d, 1);
        // The reference itself is gone, and the block's three entities take its place in the order
        // they have in the block.
        ASSERT_EQ(t.d.Entities.Count(), 3);
        PuntoVicino(t.E(1), 0, c.linea[0], c.linea[1]);
        PuntoVicino(t.E(1), 1, c.linea[2], c.linea[3]);
        PuntoVicino(t.E(2), 0, c.cerchio[0], c.cerchio[1]);
        EXPECT_EQ(t.E(2).g40(), c.cerchio[2]);
        const DrawkelVertex& v = *t.E(3).Vertexes().Item(1);
        EXPECT_NEAR(v.X0(), c.vertice[0], 1e-6);
        EXPECT_NEAR(v.Y0(), c.vertice[1], 1e-6);
        EXPECT_EQ(v.g42(), 0.25f);
        // The definition must survive, since other references may still use it.
        EXPECT_TRUE(t.d.BlockExists(QStringLiteral("B")));
    }
}

TEST(DrawkelClassExplode, NumbersAfterTheExplosionAndTheFailures)
{
    Disegno t;
    t.d.AddBlock(QStringLiteral("B"));
    for (int k = 0; k < 4; ++k) {
        t.d.AddBlockEntity(QStringLiteral("B"));
        t.d.Blocks.Item(QStringLiteral("B"))->Entities.Item(k + 1)->SetEntityType(QStringLiteral("POINT"));
        t.d.Blocks.Item(QStringLiteral("B"))->Entities.Item(k + 1)->SetX0(k);
    }
    t.d.AddBlock(QStringLiteral("VUOTO"));
    // Ten entities with the full block's reference at number 3 and the empty block's at 5; the
    // lines carry their own number as X, so that they can be recognised after the shift.
    for (int n = 1; n <= 10; ++n) {
        if (n == 3)
            C().InsertBlock(t.d, QStringLiteral("B"), 100, 0, 0);
        else if (n == 5)
            C().InsertBlock(t.d, QStringLiteral("VUOTO"), 0, 0, 0);
        else
            C().AddLine(t.d, float(n), 0, 0, float(n), 1, 0);
    }
    C().ExplodeBlock(t.d, 3);
    // Ten, less the reference, plus the block's four points.
    ASSERT_EQ(t.d.Entities.Count(), 13);
    EXPECT_EQ(t.E(3).X0(), 4); // the line that was number 4
    // The points go to the end of the list, after the nine entities left, so they take numbers 10
    // to 13. Their X is 100 + k from the insertion point.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(t.E(10 + k).EntityType(), QStringLiteral("POINT"));
        EXPECT_EQ(t.E(10 + k).X0(), 100 + k);
    }
    // A reference to a block without entities is only removed.
    EXPECT_EQ(t.E(4).EntityType(), QStringLiteral("INSERT"));
    C().ExplodeBlock(t.d, 4);
    EXPECT_EQ(t.d.Entities.Count(), 12);
    // Removing the reference moves the sixth original entity up to number 4.
    EXPECT_EQ(t.E(4).X0(), 6);
    // Any entity naming a block is a reference to it.
    C().AddCircle(t.d, 0, 0, 0, 1);
    t.d.Entities.Item(13)->SetBlockName(QStringLiteral("B"));
    C().ExplodeBlock(t.d, 13);
    // The circle goes and four points come in: 13 - 1 + 4.
    EXPECT_EQ(t.d.Entities.Count(), 16);
    EXPECT_EQ(t.E(16).EntityType(), QStringLiteral("POINT"));
    // A line names no block: nothing changes.
    EXPECT_THROW(C().ExplodeBlock(t.d, 1), DrawkelCollectionError);
    EXPECT_THROW(C().ExplodeBlock(t.d, 99), DrawkelCollectionError);
    // The count is unchanged, so a failed call must not have removed the entity first.
    EXPECT_EQ(t.d.Entities.Count(), 16);
    EXPECT_EQ(t.E(1).EntityType(), QStringLiteral("LINE"));
}

TEST(DrawkelClassDrawing, NewDrawingMoveRotateAndScale)
{
    Drawkel d;
    // Something to clear: the new drawing must drop what was there before.
    d.AddEntity();
    C().CreateNewDrawing(d);
    EXPECT_EQ(d.Entities.Count(), 0);
    EXPECT_EQ(d.CurrentLayer, QStringLiteral("0"));
    EXPECT_EQ(d.CurrentColor(), 7);
    EXPECT_EQ(d.FILLMODE, 1);
    EXPECT_EQ(d.ViewTransform.BaseX + d.ViewTransform.BaseY, 0);
    EXPECT_EQ(DrawkelBox({d.LIMMINx, d.LIMMAXx, d.LIMMINy, d.LIMMAXy}), DrawkelBox({0, 420, 0, 297}));
    EXPECT_EQ(DrawkelBox({d.MinX, d.MaxX, d.MinY, d.MaxY}), DrawkelBox({0, 420, 0, 297}));
    EXPECT_EQ(d.FileStatus(), 0);
    // The creation time is a number of days with the hour as fraction, so 0.5 is noon. Multiplying
    // by 86400000 turns it into milliseconds. A few seconds of difference are allowed for the time
    // the test takes.
    const QDateTime creata = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(d.DateCreated * 86400000));
    EXPECT_LT(std::abs(creata.secsTo(QDateTime::currentDateTime())), 5);

    C().AddLine(d, 3, 4, 0, 5, 4, 0);
    C().AddText(d, QStringLiteral("N"), 3, 4, 0, 0, 0, 0, 1, 10);
    C().MoveDrawing(d, -3, -4);
    PuntoVicino(*d.Entities.Item(1), 0, 0, 0);
    PuntoVicino(*d.Entities.Item(1), 1, 2, 0);
    // Moving shifts the entities but leaves both limits and extents as they were.
    EXPECT_EQ(d.MaxX + d.MaxY + d.LIMMAXx + d.LIMMAXy, 2 * (420 + 297));

    C().RotateDrawing(d, 90);
    PuntoVicino(*d.Entities.Item(1), 1, 0, 2);
    // A text also turns by its own angle: 10 + 90.
    EXPECT_FLOAT_EQ(float(d.Entities.Item(2)->g50()), 100);

    // The factors are variables because ScaleDrawing takes them by reference and replaces a factor
    // of 0 with 1, as the check on sx shows.
    float sx = 0, sy = 2;
    C().ScaleDrawing(d, sx, sy);
    EXPECT_EQ(sx, 1);
    PuntoVicino(*d.Entities.Item(1), 1, 0, 4);
    // The extents follow the factors too: 297 x 2 = 594 upwards, with X unchanged.
    EXPECT_EQ(DrawkelBox({d.MinX, d.MaxX, d.MinY, d.MaxY}), DrawkelBox({0, 420, 0, 594}));

    // About a base point away from the origin the limits are still plain products.
    d.ViewTransform.BaseX = 10;
    C().AddPoint(d, 20, 0, 0);
    C().AddCircle(d, 10, 0, 0, 100);
    float due = 2, centesimo = 0.01f, uno = 1;
    C().ScaleDrawing(d, due, due);
    // Points scale about the base point, 10 + (20 - 10) x 2 = 30, whereas the limit is simply 420
    // x 2 = 840.
    EXPECT_NEAR(d.Entities.Item(3)->X0(), 30, 1e-9);
    EXPECT_EQ(d.LIMMAXx, 840);
    d.ViewTransform.BaseX = 0;
    C().ScaleDrawing(d, centesimo, uno);
    // The radius follows the X factor: 100 doubled by the previous call, then multiplied by 0.01,
    // gives 2, although the Y factor is 1.
    EXPECT_NEAR(d.Entities.Item(4)->g40(), 2, 1e-5);
    EXPECT_NEAR(d.LIMMAXx, 8.4, 1e-4);
    EXPECT_EQ(d.FileStatus(), 2);
}

TEST(DrawkelClassDrawing, WholeDrawingMoveKeepsInsertionScalesAndRotatesOnce)
{
    Disegno t;
    C().InsertBlock(t.d, QStringLiteral("B"), 1, 0, 0, 2, 3, 30);
    C().MoveDrawing(t.d, 5, 5);
    const DrawkelEntity& e = t.E(1);
    EXPECT_EQ(e.X0() * 10 + e.Y0(), 65);
    EXPECT_EQ(e.g41(), 2);
    EXPECT_EQ(e.g42(), 3);
    EXPECT_EQ(e.g50(), 30);
    C().RotateDrawing(t.d, 90);
    // 30 + 90. A second application of the turn to the reference would give 210.
    EXPECT_EQ(e.g50(), 120);
    EXPECT_EQ(e.g41() * 10 + e.g42(), 23);
}

TEST(DrawkelClassFill, PolylineAndCircleOnThePicture)
{
    Disegno t;
    // On the picture this square covers columns and rows from 20 to 80.
    const int32_t quadrato = t.Polilinea({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
    const int32_t triangolo = t.Polilinea({{0, 0}, {4, 0}, {0, 4}});
    const int32_t vuota = C().AddPolyLine(t.d, true);
    C().AddLine(t.d, 0, 0, 10, 10, 0, 0);
    // The entity just added is the last one, so the count is its number.
    const int32_t linea = t.d.Entities.Count();
    C().AddCircle(t.d, 5, 5, 0, 2);
    const int32_t cerchio = t.d.Entities.Count();
    // Colours carry red in the lowest byte and blue in the highest, the reverse of the usual RGB
    // notation.
    const int32_t rosso = 0x0000FF;
    const int32_t blu = 0xFF0000;

    VistaImmagine vista;
    t.d.SetFileStatus(1);
    C().FillPolyLine(t.d, vista, quadrato, rosso);
    // Pixel (50, 50) is the point (5, 5), inside the square; (10, 10) and (90, 50) are the points
    // (1, 9) and (9, 5), outside it.
    EXPECT_EQ(vista.immagine.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(vista.immagine.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(vista.immagine.pixelColor(90, 50), QColor(Qt::white));
    // Filling paints on the view alone and does not mark the drawing as changed.
    EXPECT_EQ(t.d.FileStatus(), 1);

    // A polyline without vertices and entities of another type are skipped without failing.
    for (int32_t niente : {vuota, linea, cerchio}) {
        VistaImmagine altra;
        C().FillPolyLine(t.d, altra, niente, rosso);
        EXPECT_EQ(altra.Dipinti(), 0) << niente;
    }
    VistaImmagine aperto;
    C().FillPolyLine(t.d, aperto, triangolo, blu);
    EXPECT_EQ(aperto.immagine.pixelColor(10, 90), QColor(0, 0, 255));
    // This is the point (3.5, 3.5): within the triangle's bounding box but beyond its slanted
    // side, so filling the box would be noticed.
    EXPECT_EQ(aperto.immagine.pixelColor(35, 65), QColor(Qt::white));

    VistaImmagine tondo;
    C().FillCircle(t.d, tondo, quadrato, blu);
    EXPECT_EQ(tondo.Dipinti(), 0);
    C().FillCircle(t.d, tondo, cerchio, blu);
    EXPECT_EQ(tondo.immagine.pixelColor(50, 50), QColor(0, 0, 255));
    // The circle has a radius of 20 pixels around (50, 50). This pixel is 18 away in each
    // direction, about 25 in all, so it lies in the enclosing square but not in the circle.
    EXPECT_EQ(tondo.immagine.pixelColor(32, 32), QColor(Qt::white));
    // A number with no entity fails, unlike an entity of the wrong type, which is ignored.
    EXPECT_THROW(C().FillCircle(t.d, tondo, 99, blu), DrawkelCollectionError);
}

} // namespace CALDAVIA_ID_SORGENTE
