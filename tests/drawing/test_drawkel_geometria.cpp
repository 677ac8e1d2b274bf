// Aligned dimensions, the entity transform, block explosion and the geometry
// helpers.
#include "drawkel_prova.h"
#include "platform/TestoNumeri.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::DisegnoProva;

// Wide enough to absorb values held as float: 0.18f differs from 0.18 by about 7e-9.
constexpr double Tol = 1e-6;

// What an entity should hold: its type and its first two points. For a POINT the second stays at
// 0; for a SOLID it is a corner.
struct Segmento {
    const char* tipo;
    double x0, y0, x1, y1;
};

void AttendiPunti(const DrawkelEntity& e, const Segmento& s, int indice)
{
    EXPECT_EQ(e.EntityType(), QLatin1String(s.tipo)) << indice;
    EXPECT_NEAR(e.X0(), s.x0, Tol) << indice;
    EXPECT_NEAR(e.Y0(), s.y0, Tol) << indice;
    EXPECT_NEAR(e.X1(), s.x1, Tol) << indice;
    EXPECT_NEAR(e.Y1(), s.y1, Tol) << indice;
}

// The dimension of a segment 10 long, drawn 5 above it. The parts go into a new block, in a fixed
// order that the checks below rely on by position; the drawing itself receives a single DIMENSION
// that names the block.
TEST(AlignedDimension, HorizontalExample)
{
    DisegnoProva p;
    p.d.AddAlignedDimension(0, 0, 10, 0, 5);
    EXPECT_TRUE(p.errori.empty());
    ASSERT_TRUE(p.d.BlockExists(QStringLiteral("*D0")));
    const auto& blocco = *p.d.Blocks.Item(QStringLiteral("*D0"));
    ASSERT_EQ(blocco.Entities.Count(), 9);
    // DIMASZ and DIMEXE hold the float 0.18.
    const double a = double(0.18f), e = double(0.18f);
    // Extension lines start 0.0625 off the measured points and pass the dimension line by e.
    // Arrows are a long and a / 3 wide at the base. The dimension line comes in two pieces that
    // leave 3 * a free on each side of the label.
    const std::vector<Segmento> attesi = {
        {"POINT", 0, 0, 0, 0},
        {"POINT", 10, 0, 0, 0},
        {"LINE", 0, 0.0625, 0, 0.0625 + e + (5 - 0.0625)},
        {"LINE", 10, 0.0625, 10, 0.0625 + e + (5 - 0.0625)},
        {"SOLID", 0, 5, a, 5 + a / 6},
        {"SOLID", 10, 5, 10 - a, 5 + a / 6},
        {"LINE", a, 5, 5 - 3 * a, 5},
        {"LINE", 10 - a, 5, 5 + 3 * a, 5},
        {"TEXT", 5, 5, 5, 5},
    };
    // Item counts from 1, the vector from 0.
    for (int i = 0; i < 9; ++i)
        AttendiPunti(*blocco.Entities.Item(i + 1), attesi[size_t(i)], i + 1);
    // The same ends in plain decimals, so that the formulas above are checked too: 5 + 0.18, 5 -
    // 0.54 and 5 + 0.54.
    EXPECT_NEAR(blocco.Entities.Item(3)->Y1(), 5.18, 1e-6);
    EXPECT_NEAR(blocco.Entities.Item(7)->X1(), 4.46, 1e-6);
    EXPECT_NEAR(blocco.Entities.Item(8)->X1(), 5.54, 1e-6);
    const auto& solido = *blocco.Entities.Item(5);
    EXPECT_NEAR(solido.Y2(), 5 - a / 6, Tol);
    // The fourth corner repeats the third, which makes the SOLID a triangle.
    EXPECT_EQ(solido.X3(), solido.X2());
    const auto& testo = *blocco.Entities.Item(9);
    EXPECT_EQ(testo.Text(), QStringLiteral("10"));
    EXPECT_EQ(testo.g50(), 0);
    EXPECT_EQ(testo.g72(), 1);
    EXPECT_EQ(testo.g73(), 2);
    EXPECT_FLOAT_EQ(float(testo.g40()), 0.18f);
    for (const auto& ent : blocco.Entities)
        EXPECT_EQ(ent->LayerName(), QStringLiteral("0"));

    ASSERT_EQ(p.d.Entities.Count(), 1);
    EXPECT_EQ(p.d.Entity->EntityType(), QStringLiteral("DIMENSION"));
    EXPECT_EQ(p.d.Entity->BlockName(), QStringLiteral("*D0"));
    EXPECT_EQ(p.d.FileStatus(), 2);
}

TEST(AlignedDimension, VerticalLabelsAndNumbering)
{
    DisegnoProva p;
    // With DIMTIH at 0 the label turns with the dimension line, so g50 is 90 below; in the
    // horizontal example it is 0.
    p.d.DIMTIH = 0;
    p.d.AddAlignedDimension(0, 0, 0, 10, 5, 0, QStringLiteral("quote"), 3);
    // Code 300 is reported for the layer "quote", yet the layer is there afterwards, under its
    // upper case name and with the colour passed in.
    EXPECT_EQ(p.codici(), std::vector<int>{300});
    EXPECT_EQ(p.d.Layers.Item(QStringLiteral("QUOTE"))->Color(), 3);
    const auto& blocco = *p.d.Blocks.Item(QStringLiteral("*D0"));
    EXPECT_NEAR(blocco.Entities.Item(5)->X0(), -5, Tol); // on the left of the segment
    EXPECT_NEAR(blocco.Entities.Item(9)->g50(), 90, Tol);
    EXPECT_EQ(p.d.Entity->Color(), 3);

    // Labels: a given value with decimals and the unit text after "<>" or alone.
    const QChar virgola = Separatori().decimale;
    p.d.DIMDEC = 2;
    // Both forms must give the same label. Blanks around the unit are dropped, and the trimmed
    // text is stored back in DIMPOST, as the check after the loop shows.
    for (const char* post : {"<>cm", " cm "}) {
        p.d.DIMPOST = QString::fromLatin1(post);
        p.d.AddAlignedDimension(0, 0, 3, 4, 1, 12.5);
        EXPECT_EQ(p.d.Blocks.Last()->Entities.Item(9)->Text(), QStringLiteral("12") + virgola + QStringLiteral("50cm"))
            << post;
    }
    EXPECT_EQ(p.d.DIMPOST, QStringLiteral("cm"));
    p.d.DIMPOST = QStringLiteral("L=<>");
    p.d.DIMDEC = 0;
    // No value is given, so the length is measured: the sides 3 and 4 give 5, written where "<>"
    // stands.
    p.d.AddAlignedDimension(0, 0, 3, 4, 1);
    EXPECT_EQ(p.d.Blocks.Last()->Entities.Item(9)->Text(), QStringLiteral("L=5"));
    // The fourth dimension of this drawing, counted from *D0.
    EXPECT_EQ(p.d.Blocks.Last()->BlockName(), QStringLiteral("*D3"));

    // Numbering goes on from the largest "*D" number; letters count as 0.
    DisegnoProva q;
    // A lower case "d" counts as well: 7 is the largest number found, so the next block is *D8.
    for (const char* nome : {"*D3", "*d7", "*DX"})
        q.d.AddBlock(QString::fromLatin1(nome));
    q.d.AddAlignedDimension(0, 0, 1, 0, 1);
    EXPECT_TRUE(q.d.BlockExists(QStringLiteral("*D8")));

    // Coincident points add nothing.
    const int blocchi = q.d.Blocks.Count();
    q.d.AddAlignedDimension(2, 2, 2, 2, 1);
    EXPECT_EQ(q.d.Blocks.Count(), blocchi);
    EXPECT_EQ(q.d.Entities.Count(), 1);
}

// Angles run from 0 up to 360, with -1 as the answer for two coincident points, which have no
// direction.
TEST(AlignedDimension, Angles)
{
    struct Caso {
        double x2, y2, angolo;
    };
    for (const Caso& c : std::vector<Caso>{{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {-1, -1, 225},
                                           {1, -1, 315}, {1, 1, 45}, {-1, 1, 135}, {0, 0, -1}})
        EXPECT_NEAR(Drawkel::GetAlignedDimensionAngle(0, 0, c.x2, c.y2), c.angolo, 1e-12) << c.x2 << "," << c.y2;
}

TEST(GeometryHelpers, SegmentAngleRotationAndRadians)
{
    struct Angolo {
        double dx, dy, atteso;
    };
    // Unlike GetAlignedDimensionAngle, this one goes below zero on the lower right: (1, -1) is
    // -45, not 315. With dx = 0 the sign of dy decides between 90 and -90, and two zeros give 90.
    for (const Angolo& c : std::vector<Angolo>{{1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, -45}, {0, 0, 90},
                                               {0, -2, -90}})
        EXPECT_NEAR(GetSegmentAngle(c.dx, c.dy), c.atteso, 1e-12) << c.dx << "," << c.dy;
    // The first point is the centre: (2, 1) lies one unit to the right of (1, 1) and a quarter
    // turn puts it one unit above.
    const DrawkelPoint r = RotatePointAbout({1, 1, 0}, {2, 1, 0}, 90);
    EXPECT_NEAR(r.X, 1, 1e-12);
    EXPECT_NEAR(r.Y, 2, 1e-12);
    struct Radianti {
        double gradi, atteso;
    };
    // Whole turns are dropped but the sign stays: 540 becomes 180 degrees, while -90 is not turned
    // into 270.
    for (const Radianti& c : std::vector<Radianti>{{540, DrawkelPi}, {360, 0}, {720, 0}, {-90, -DrawkelPi / 2},
                                                   {90, DrawkelPi / 2}})
        EXPECT_NEAR(AngleToRadians(c.gradi), c.atteso, 1e-9) << c.gradi;
}

TEST(ModifyEntity, Cases)
{
    struct Caso {
        const char* nome;
        double bx, by, a, sx, sy, tx, ty;
        double x0, y0, x1, y1; // before
        double ex0, ey0, ex1, ey1;
    };
    // The translation comes before the rotation: (1, 0) moved by (5, 5) is (6, 5), which turns to
    // (-5, 6). Scaling works on the distance from the base point: (2, 2) about (1, 1) by 2 and 3
    // gives (1 + 2, 1 + 3).
    const std::vector<Caso> casi = {
        {"defaults", 0, 0, 0, 1, 1, 0, 0, 1.1, 2.2, 3.3, 4.4, 1.1, 2.2, 3.3, 4.4},
        {"rotate 90", 0, 0, 90, 1, 1, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10},
        {"move then rotate", 0, 0, 90, 1, 1, 5, 5, 1, 0, 1, 0, -5, 6, -5, 6},
        {"scale about base", 1, 1, 0, 2, 3, 0, 0, 2, 2, 0, 0, 3, 4, -1, -2},
    };
    for (const auto& c : casi) {
        DisegnoProva p;
        p.linea(c.x0, c.y0, c.x1, c.y1);
        p.d.ModifyEntity(1, c.bx, c.by, c.a, c.sx, c.sy, c.tx, c.ty);
        const auto& e = *p.d.Entity;
        EXPECT_NEAR(e.X0(), c.ex0, 1e-12) << c.nome;
        EXPECT_NEAR(e.Y0(), c.ey0, 1e-12) << c.nome;
        EXPECT_NEAR(e.X1(), c.ex1, 1e-12) << c.nome;
        EXPECT_NEAR(e.Y1(), c.ey1, 1e-12) << c.nome;
    }
    DisegnoProva p;
    p.linea(0, 0, 1, 1);
    // With one entity, 0 and 2 lie just outside the valid positions. Both report 99 and change
    // nothing. codici must empty its list when read, or the second pass would find two codes.
    for (int n : {0, 2}) {
        p.d.ModifyEntity(n, 0, 0, 0, 1, 1, 5, 5);
        EXPECT_EQ(p.codici(), std::vector<int>{99});
    }
    EXPECT_EQ(p.d.Entity->X0(), 0);
}

TEST(ModifyEntity, TypesKeepTheirOwnValues)
{
    DisegnoProva p;
    DrawkelEntity& cerchio = p.entita("CIRCLE", 0, 0, 2);
    // The radius follows the size of the X factor without its sign, 2 * 3 = 6; the Y factor of 3
    // in the next call leaves it alone.
    p.d.ModifyEntity(1, 0, 0, 0, -3, 1);
    EXPECT_EQ(cerchio.g40(), 6);
    p.d.ModifyEntity(1, 0, 0, 0, 1, 3);
    EXPECT_EQ(cerchio.g40(), 6);

    DrawkelEntity& arco = p.entita("ARC", 0, 0, 1);
    arco.Setg51(90);
    // Both ends of the arc turn by the same 30 degrees, so its span of 90 is kept.
    p.d.ModifyEntity(2, 0, 0, 30);
    EXPECT_EQ(arco.g50(), 30);
    EXPECT_EQ(arco.g51(), 120);

    DrawkelEntity& ins = p.inserimento(QStringLiteral("X"), 0, 0, 2, 2, 10);
    p.d.ModifyEntity(3, 0, 0, 30, 3, 1);
    EXPECT_EQ(ins.g50(), 40);
    EXPECT_EQ(ins.g41(), 6);
    EXPECT_EQ(ins.g42(), 2);

    DrawkelEntity& ellisse = p.entita("ELLIPSE", 10, 0, 0.5);
    ellisse.SetX1(5);
    // X1 and Y1 of an ellipse are its axis measured from the centre, so a move shifts the centre
    // and leaves them alone. A rotation turns both, as the second call shows.
    p.d.ModifyEntity(4, 0, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(ellisse.X0(), 11);
    EXPECT_EQ(ellisse.X1(), 5);
    EXPECT_EQ(ellisse.Y1(), 0);
    ellisse.SetX0(10), ellisse.SetY0(0);
    p.d.ModifyEntity(4, 0, 0, 90);
    EXPECT_NEAR(ellisse.X0(), 0, 1e-12);
    EXPECT_NEAR(ellisse.Y0(), 10, 1e-12);
    EXPECT_NEAR(ellisse.X1(), 0, 1e-12);
    EXPECT_NEAR(ellisse.Y1(), 5, 1e-12);
    EXPECT_EQ(ellisse.g40(), 0.5);

    // A text keeps its oblique angle; an MTEXT turns its direction and its
    // rotation (degrees) with the rotation.
    DrawkelEntity& testo = p.entita("TEXT", 1, 0, 1);
    testo.Setg51(15);
    p.d.ModifyEntity(5, 0, 0, 90);
    EXPECT_EQ(testo.g50(), 90);
    EXPECT_EQ(testo.g51(), 15);
    DrawkelEntity& mtext = p.entita("MTEXT", 2, 0, 1);
    mtext.SetX1(1);
    // The point is scaled and turned about (1, 0): one unit to the right becomes two units up, at
    // (1, 2). The direction is a vector, so the base point does not enter: (1, 0) becomes (0, 2).
    p.d.ModifyEntity(6, 1, 0, 90, 2, 2, 0, 0);
    EXPECT_NEAR(mtext.X0(), 1, 1e-12);
    EXPECT_NEAR(mtext.Y0(), 2, 1e-12);
    EXPECT_NEAR(mtext.X1(), 0, 1e-12);
    EXPECT_NEAR(mtext.Y1(), 2, 1e-12);
    EXPECT_NEAR(mtext.g50(), 90, 1e-12);
    EXPECT_EQ(mtext.g40(), 2);

    // Polyline vertices and spline points follow; widths stay.
    p.d.AddEntity();
    p.d.Entity->SetEntityType(QStringLiteral("LWPOLYLINE"));
    // AddVertex takes the position of the entity, and the polyline is the seventh added here.
    p.d.AddVertex(7);
    p.d.Entity->Vertexes().Last()->SetX0(1);
    p.d.Entity->Vertexes().Last()->Setg40(0.3f);
    // The width stays at 0.3 because the factors are 1; with other factors it is scaled like a
    // radius.
    p.d.ModifyEntity(7, 0, 0, 90, 1, 1, 1, 0);
    EXPECT_NEAR(p.d.Entity->Vertexes().Last()->X0(), 0, 1e-12);
    EXPECT_NEAR(p.d.Entity->Vertexes().Last()->Y0(), 2, 1e-12);
    EXPECT_EQ(p.d.Entity->Vertexes().Last()->g40(), 0.3f);
}

// The lengths a scale carries beyond the points, under unequal factors: a
// polyline's widths (its own and its vertices', by the X factor as radii,
// a width the file did not give left so), a viewport's height (by the Y
// factor), the spacing of a grid of insertions, a dimension's further
// definition points (as its first four).
TEST(ModifyEntity, LengthsFollowTheScale)
{
    DisegnoProva p;
    DrawkelEntity& leggera = p.entita("LWPOLYLINE", 0, 0);
    leggera.Setg43(0.25);
    p.d.AddVertex(1);
    leggera.Vertexes().Last()->Setg40(0.1f);
    leggera.Vertexes().Last()->Setg41(0.2f);
    DrawkelEntity& pesante = p.entita("POLYLINE", 0, 0, 5);
    pesante.Setg41(8);
    p.d.AddVertex(2);
    // This marker stands for a missing width and must come through unscaled, or it would be read
    // as a real one.
    pesante.Vertexes().Last()->Setg40(DrawkelWidthNotGiven);
    pesante.Vertexes().Last()->Setg41(3);
    DrawkelEntity& finestra = p.entita("VIEWPORT", 100, 100, 360);
    finestra.Setg41(240);
    DrawkelEntity& griglia = p.inserimento(QStringLiteral("X"), 0, 0);
    griglia.Setg44(10);
    griglia.Setg45(-20);
    DrawkelEntity& quota = p.entita("DIMENSION", 1, 0);
    quota.SetX4(2), quota.SetY4(1);
    quota.SetX5(3), quota.SetY5(2);
    quota.SetX6(-1), quota.SetY6(4);
    // Two factors that differ in size and sign show which one each field uses and whether the sign
    // counts: widths grow by 2, while the grid's X spacing changes sign.
    for (int32_t n = 1; n <= p.d.Entities.Count(); ++n)
        p.d.ModifyEntity(n, 0, 0, 0, -2, 3);

    EXPECT_DOUBLE_EQ(leggera.g43(), 0.5);
    EXPECT_FLOAT_EQ(leggera.Vertexes().Last()->g40(), 0.2f);
    EXPECT_FLOAT_EQ(leggera.Vertexes().Last()->g41(), 0.4f);
    EXPECT_DOUBLE_EQ(pesante.g40(), 10);
    EXPECT_DOUBLE_EQ(pesante.g41(), 16);
    EXPECT_EQ(pesante.Vertexes().Last()->g40(), DrawkelWidthNotGiven);
    EXPECT_FLOAT_EQ(pesante.Vertexes().Last()->g41(), 6);
    EXPECT_DOUBLE_EQ(finestra.g40(), 720);
    EXPECT_DOUBLE_EQ(finestra.g41(), 720);
    EXPECT_DOUBLE_EQ(griglia.g44(), -20);
    EXPECT_DOUBLE_EQ(griglia.g45(), -60);
    const double punti[][4] = {{quota.X0(), quota.Y0(), -2, 0},
                               {quota.X4(), quota.Y4(), -4, 3},
                               {quota.X5(), quota.Y5(), -6, 6},
                               {quota.X6(), quota.Y6(), 2, 12}};
    for (const auto& q : punti) {
        EXPECT_NEAR(q[0], q[2], 1e-12);
        EXPECT_NEAR(q[1], q[3], 1e-12);
    }
    // Turned and moved, the dimension's points go with it.
    p.d.ModifyEntity(5, 0, 0, 90, 1, 1, 1, 0);
    EXPECT_NEAR(quota.X5(), -6, 1e-12);
    EXPECT_NEAR(quota.Y5(), -5, 1e-12);
}

TEST(ModifyEntity, MapCoordinatesKeepTheirCentimetres)
{
    DisegnoProva p;
    // A float has steps of 0.5 near five million, so one conversion on the way would lose the
    // centimetre moved here.
    p.linea(1523456.78, 5034567.89, 1523467.81, 5034578.92);
    p.d.ModifyEntity(1, 0, 0, 0, 1, 1, 0.01, -0.01);
    EXPECT_NEAR(p.d.Entity->X0(), 1523456.79, 1e-6);
    EXPECT_NEAR(p.d.Entity->Y1(), 5034578.91, 1e-6);
    // Two half turns about the moved first point must bring the second one back to where the move
    // left it.
    p.d.ModifyEntity(1, 1523456.79, 5034567.88, 180);
    p.d.ModifyEntity(1, 1523456.79, 5034567.88, 180);
    EXPECT_NEAR(p.d.Entity->X1(), 1523467.82, 1e-6);
}

TEST(ExplodeBlock, ChoosesInsertionsAndPlacesCopies)
{
    DisegnoProva p;
    // An empty drawing and no arguments must pass without an exception.
    EXPECT_NO_THROW(p.d.ExplodeBlock());
    p.d.AddBlock(QStringLiteral("B"));
    for (int i = 0; i < 4; ++i)
        p.blocco(QStringLiteral("B"), "POINT", i, 0);
    for (int i = 1; i <= 10; ++i) {
        if (i == 2 || i == 5 || i == 9)
            p.inserimento(QStringLiteral("B"), 100 * i, 0);
        else
            p.linea(i, 0, i, 1);
    }
    // The insertion leaves its place and its four copies go to the end: 10 - 1 + 4 = 13. An empty
    // name leaves the choice to the position.
    p.d.ExplodeBlock(5, QString());
    p.d.ExplodeBlock(4); // a LINE: nothing
    EXPECT_TRUE(p.errori.empty());
    ASSERT_EQ(p.d.Entities.Count(), 13);
    EXPECT_EQ(p.d.Entities.Item(13)->X0(), 503);
    // Position 0 explodes the insertions of the named block, here the two left: 13 - 2 + 8 = 19.
    p.d.ExplodeBlock(0, QStringLiteral("B"));
    ASSERT_EQ(p.d.Entities.Count(), 19);
    // The seven lines, the copies of the first explosion, then those of the
    // last insertion before those of the first.
    EXPECT_EQ(p.d.Entities.Item(7)->X0(), 10);
    EXPECT_EQ(p.d.Entities.Item(8)->X0(), 500);
    EXPECT_EQ(p.d.Entities.Item(8)->EntityType(), QStringLiteral("POINT"));
    EXPECT_EQ(p.d.Entities.Item(12)->X0(), 900);
    EXPECT_EQ(p.d.Entities.Item(16)->X0(), 200);
    EXPECT_EQ(p.d.Entities.Item(19)->X0(), 203);
    for (const auto& e : p.d.Entities)
        EXPECT_NE(e->EntityType(), QStringLiteral("INSERT"));

    // Code 700 answers the name "b", when no insertion is left; -1 and 20 fall outside the 19
    // positions and give 99.
    p.d.ExplodeBlock(0, QStringLiteral("b"));
    p.d.ExplodeBlock(-1, QStringLiteral("B"));
    p.d.ExplodeBlock(20, QStringLiteral("B"));
    EXPECT_EQ(p.codici(), (std::vector<int>{700, 99, 99}));
}

TEST(ExplodeBlock, ScaleAndRotation)
{
    DisegnoProva p;
    p.d.AddBlock(QStringLiteral("B"));
    p.d.Block->SetX0(10);
    p.d.Block->SetY0(10);
    DrawkelEntity& linea = p.blocco(QStringLiteral("B"), "LINE", 10, 10);
    linea.SetX1(20);
    linea.SetY1(10);
    p.blocco(QStringLiteral("B"), "CIRCLE", 20, 10).Setg40(1);
    DrawkelEntity& poli = p.blocco(QStringLiteral("B"), "LWPOLYLINE", 0, 0);
    // With a block name, the position 3 counts inside that block and not in the drawing.
    p.d.AddVertex(3, QStringLiteral("B"));
    poli.Vertexes().Last()->SetX0(20);
    poli.Vertexes().Last()->SetY0(10);
    poli.Vertexes().Last()->Setg42(0.5f);
    DrawkelEntity& annidato = p.blocco(QStringLiteral("B"), "INSERT", 10, 10);
    annidato.SetBlockName(QStringLiteral("ALTRO"));

    // The base point goes to (100, 0). The line's end lies 10 to its right, becomes 20 by the
    // scale and turns upwards, to (100, 20).
    p.inserimento(QStringLiteral("B"), 100, 0, 2, 2, 90);
    p.d.ExplodeBlock(1);
    ASSERT_EQ(p.d.Entities.Count(), 4);
    const auto& l = *p.d.Entities.Item(1);
    EXPECT_NEAR(l.X0(), 100, 1e-9);
    EXPECT_NEAR(l.Y0(), 0, 1e-9);
    EXPECT_NEAR(l.X1(), 100, 1e-9);
    EXPECT_NEAR(l.Y1(), 20, 1e-9);
    // The radius keeps the value it has in the block; the insertion's scale acts on the points.
    EXPECT_EQ(p.d.Entities.Item(2)->g40(), 1);
    const auto& v = *p.d.Entities.Item(3)->Vertexes().Item(1);
    EXPECT_NEAR(v.X0(), 100, 1e-9);
    EXPECT_NEAR(v.Y0(), 20, 1e-9);
    EXPECT_EQ(v.g42(), 0.5f);
    // Explosion goes one level deep: the nested insertion is copied as an insertion, and its block
    // need not exist.
    EXPECT_EQ(p.d.Entities.Item(4)->BlockName(), QStringLiteral("ALTRO"));

    // An insertion of a missing block stays as it is.
    p.inserimento(QStringLiteral("MANCANTE"), 0, 0);
    p.d.ExplodeBlock(5);
    EXPECT_EQ(p.d.Entities.Count(), 5);
}

TEST(ExplodeBlock, ASelfInsertingBlockExplodesOnce)
{
    DisegnoProva p;
    p.d.AddBlock(QStringLiteral("A"));
    p.blocco(QStringLiteral("A"), "INSERT", 1, 0).SetBlockName(QStringLiteral("A"));
    p.blocco(QStringLiteral("A"), "POINT", 0, 0);
    p.inserimento(QStringLiteral("A"), 10, 0);
    // Exploding the copied insertion of A as well would produce another one without end, so the
    // copy stays, placed at 10 + 1.
    p.d.ExplodeBlock(0, QStringLiteral("A"));
    ASSERT_EQ(p.d.Entities.Count(), 2);
    EXPECT_EQ(p.d.Entities.Item(1)->EntityType(), QStringLiteral("INSERT"));
    EXPECT_EQ(p.d.Entities.Item(1)->X0(), 11);
}

} // namespace CALDAVIA_ID_SORGENTE
