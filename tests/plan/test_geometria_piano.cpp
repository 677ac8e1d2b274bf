// Plane geometry of the plan: segments, crossings, arcs, areas and perimeters,
// and the tests that place a point inside an outline.
#include "drawing/drawkel_prova.h"
#include "plan/GeometriaPiano.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::DisegnoProva;

// Checks the plan's geometry functions against tables of small figures whose results can be worked
// out by hand. Polilinea draws an outline in a test drawing and returns its entity number, which
// goes straight to the functions that take a drawing and a number, or is resolved to the entity
// for those that test a point. Tabella fills the plain vertex table used by the polygon functions.
// Both entities and table vertices count from 1, and output variables start from values no case
// expects, so a result left unwritten shows.
constexpr double Pi = 3.14159265358979323846;

// The bulge belongs to the segment that starts at this vertex. As in DXF it is the tangent of a
// quarter of the arc's angle, positive anticlockwise: 0 is straight and 1 a half circle.
struct Vertice {
    double x, y, bulge = 0;
};

// A polyline of the given vertices; returns its entity number.
int32_t Polilinea(DisegnoProva& p, const std::vector<Vertice>& vertici, const char* tipo = "LWPOLYLINE")
{
    p.d.AddEntity();
    p.d.Entity->SetEntityType(QString::fromLatin1(tipo));
    // Entities count from 1, so the count just after adding is the new entity's number.
    const int32_t n = p.d.Entities.Count();
    for (const Vertice& v : vertici) {
        p.d.AddVertex(n);
        DrawkelVertex& nuovo = *p.d.Entity->Vertexes().Last();
        nuovo.SetX0(v.x);
        nuovo.SetY0(v.y);
        nuovo.Setg42(float(v.bulge));
    }
    return n;
}

// Anticlockwise and without repeating the first vertex; its area is 50 and its perimeter 30.
const std::vector<Vertice> RettangoloVertici = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};

// Vertices go in from slot 1 and slot 0 stays zero, so callers pass the number of points as the
// last index. The points must fit the table, as nothing here checks it.
TabellaVertici Tabella(const std::vector<std::pair<float, float>>& punti)
{
    TabellaVertici t{};
    for (size_t i = 0; i < punti.size(); ++i)
        t[i + 1] = {punti[i].first, punti[i].second};
    return t;
}

TEST(GeometriaPiano, DistanceAngleAndSegmentBox)
{
    EXPECT_DOUBLE_EQ(FindDistance(0, 0, 3, 4), 5);
    // Angles run anticlockwise from the positive x axis in degrees below 360; two equal points
    // have no direction and give -1.
    const std::vector<std::tuple<float, float, float>> angoli = {
        {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {0, 1, 90}, {-3, 0, 180}, {0, -2, 270}, {0, 0, -1}};
    for (const auto& [x, y, atteso] : angoli)
        EXPECT_FLOAT_EQ(GetLineAngle(0, 0, x, y), atteso) << x << "," << y;
    // The test is on the segment's bounding box, not on the line: (4,0) is a corner of the box
    // from (0,0) to (4,4), far from the diagonal, and still counts. Swapped ends must give the
    // same answer.
    EXPECT_TRUE(punto_in_segmento(0, 0, 4, 4, 4, 0));
    EXPECT_TRUE(punto_in_segmento(4, 4, 0, 0, 0, 4));
    EXPECT_FALSE(punto_in_segmento(0, 0, 4, 4, 5, 1));
    // A vertical segment has a box of no width and there is no tolerance, so 0.0001 to the side is
    // outside.
    EXPECT_FALSE(punto_in_segmento(3, 0, 3, 9, 3.0001f, 5));
}

TEST(GeometriaPiano, SegmentCrossings)
{
    const float M = NessunaIntersezione;
    struct Caso {
        const char* nome;
        std::array<float, 8> s;
        float x, y;
    };
    // The slanted segment has slope 1 and passes (30,20). For the two misses, y = x meets y = 4 -
    // x at (2,2), past the first segment's end at (1,1), and y = x meets y = 10 - x at (5,5), past
    // the second's end at (4,6). The hair-short case accepts a gap of 0.00001 but must return 10,
    // as 10.00001 is too far off for EXPECT_FLOAT_EQ. Parallel, overlapping and zero-length
    // segments give the no-crossing value in both outputs.
    const std::vector<Caso> casi = {
        {"diagonals", {0, 0, 10, 10, 0, 10, 10, 0}, 5, 5},
        {"horizontal with vertical", {0, 3, 10, 3, 5, 0, 5, 10}, 5, 3},
        {"vertical with horizontal", {5, 0, 5, 10, 0, 3, 10, 3}, 5, 3},
        {"shared end point", {0, 0, 10, 0, 10, 0, 10, 5}, 10, 0},
        {"vertical with slanted", {30, 0, 30, 40, 20, 10, 40, 30}, 30, 20},
        {"small diagonals", {0, 0, 4, 4, 0, 4, 4, 0}, 2, 2},
        {"end a hair short of the other segment", {0, 0, 10, 0, 10.00001f, -5, 10.00001f, 5}, 10, 0},
        {"lines cross outside the first", {0, 0, 1, 1, 0, 4, 4, 0}, M, M},
        {"lines cross outside the second", {0, 0, 10, 10, 0, 10, 4, 6}, M, M},
        {"parallel", {0, 0, 10, 2, 0, 1, 10, 3}, M, M},
        {"collinear overlapping", {0, 0, 10, 10, 5, 5, 15, 15}, M, M},
        {"horizontal overlapping", {0, 0, 10, 0, 5, 0, 15, 0}, M, M},
        {"both vertical", {0, 0, 0, 10, 0, 5, 0, 15}, M, M},
        {"a segment of no length", {5, 5, 5, 5, 0, 0, 10, 10}, M, M},
    };
    for (const Caso& c : casi) {
        float x = 7, y = 7;
        intersezione_segmenti(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.nome;
        EXPECT_FLOAT_EQ(y, c.y) << c.nome;
    }
}

TEST(GeometriaPiano, RectangleContainmentByTheTwoRays)
{
    struct Caso {
        float x, y;
        bool orizzontale, verticale;
    };
    // On the outline the two tests disagree or both refuse: the top edge counts for the horizontal
    // ray, the bottom edge for the vertical one, and (10,0) for neither. Of these points just
    // (5,2), strictly inside, satisfies both, so neither test alone settles a point on the border.
    const std::vector<Caso> casi = {
        {5, 5, true, false},  {10, 2, true, false}, {10, 5, true, false}, {5, 0, false, true},
        {0, 2, false, true},  {0, 0, false, true},  {10, 0, false, false}, {0, 5, false, false},
        {5, 2, true, true},   {12, 2, false, false},
    };
    // Repeating the first vertex adds a closing edge of no length, which must not change any
    // answer.
    std::vector<Vertice> ripetuto = RettangoloVertici;
    ripetuto.push_back(RettangoloVertici.front());
    for (const auto& vertici : {RettangoloVertici, ripetuto}) {
        DisegnoProva p;
        const DrawkelEntity& e = *p.d.Entities.Item(Polilinea(p, vertici));
        for (const Caso& c : casi) {
            EXPECT_EQ(punto_interno_polilinea(c.x, c.y, e), c.orizzontale) << c.x << "," << c.y << " " << vertici.size();
            EXPECT_EQ(conta_intersezioni_raggio(c.x, c.y, e), c.verticale) << c.x << "," << c.y << " " << vertici.size();
        }
    }
}

TEST(GeometriaPiano, NoAreaNoInsideAndOnlyPolylinesAreOutlines)
{
    DisegnoProva p;
    const DrawkelEntity& due = *p.d.Entities.Item(Polilinea(p, {{0, 0}, {10, 10}}));
    const DrawkelEntity& linea = p.linea(0, 0, 10, 0);
    // (5,5) lies on the two-vertex polyline itself and the others on either side of it; with no
    // area enclosed, even the tolerant test refuses all three.
    for (const auto& [x, y] : {std::pair{5.f, 5.f}, std::pair{2.f, 7.f}, std::pair{7.f, 2.f}}) {
        EXPECT_FALSE(punto_interno_polilinea(x, y, due));
        EXPECT_FALSE(conta_intersezioni_raggio(x, y, due));
        EXPECT_FALSE(punto_nel_contorno(x, y, due));
        EXPECT_FALSE(punto_interno_polilinea(x, y, linea));
        EXPECT_FALSE(punto_nel_contorno(x, y, linea));
    }
}

TEST(GeometriaPiano, APointOnTheOutlineIsInsideForTheTolerantTest)
{
    DisegnoProva p;
    const DrawkelEntity& e = *p.d.Entities.Item(Polilinea(p, RettangoloVertici));
    struct Caso {
        float x, y;
        bool dentro;
    };
    // The edges and corners that the ray tests treat unevenly all count here. A point 0.0005
    // outside is still taken and one 0.01 outside is not, so the tolerance lies between the two.
    const std::vector<Caso> casi = {
        {5, 0, true},  {0, 2, true},  {5, 5, true},      {10, 2, true},     {0, 0, true},   {10, 0, true},
        {0, 5, true},  {10, 5, true}, {5, 5.0005f, true}, {-0.0005f, 2, true}, {5, 2, true}, {5, 5.01f, false},
        {12, 2, false}, {-1, 0, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(punto_nel_contorno(c.x, c.y, e), c.dentro) << c.x << "," << c.y;
}

TEST(GeometriaPiano, InsideOrOnTheOutlineByAreas)
{
    DisegnoProva p;
    p.d.MinX = 0;
    p.d.MaxX = 100; // tolerance 1
    const DrawkelEntity& e = *p.d.Entities.Item(Polilinea(p, RettangoloVertici));
    // From (5,2) the triangles to the four sides add up to 10 + 12.5 + 15 + 12.5 = 50, the
    // rectangle's own area. From (12,2) they give 10 + 5 + 15 + 30 = 60, well beyond the
    // tolerance.
    EXPECT_TRUE(punto_su_polilinea(p.d, 5, 2, e));
    EXPECT_TRUE(punto_su_polilinea(p.d, 5, 0, e));
    EXPECT_TRUE(punto_su_polilinea(p.d, 0, 5, e));
    EXPECT_FALSE(punto_su_polilinea(p.d, 12, 2, e));
    EXPECT_FALSE(punto_su_polilinea(p.d, 5, 2, p.linea(0, 0, 10, 0)));
}

TEST(GeometriaPiano, PolygonTableAreaPerimeterAndEdges)
{
    const TabellaVertici antiorario = Tabella({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    const TabellaVertici orario = Tabella({{0, 0}, {0, 5}, {10, 5}, {10, 0}});
    const TabellaVertici chiuso = Tabella({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
    // The area is signed, positive anticlockwise and negative clockwise, and fewer than three
    // vertices enclose nothing.
    EXPECT_FLOAT_EQ(area_poligono(antiorario, 4), 50);
    EXPECT_FLOAT_EQ(area_poligono(orario, 4), -50);
    EXPECT_FLOAT_EQ(area_poligono(antiorario, 2), 0);
    // The side from the last vertex back to the first is included: 10 + 5 + 10 + 5. In the closed
    // table that side has no length, so the total is the same.
    EXPECT_FLOAT_EQ(perimetro_poligono(antiorario, 4), 30);
    EXPECT_FLOAT_EQ(perimetro_poligono(chiuso, 5), 30);
    EXPECT_FLOAT_EQ(perimetro_poligono(antiorario, 1), 0);

    struct Caso {
        const char* nome;
        SegmentoStruttura s;
        bool suAperto, suChiuso;
    };
    // The segment's first four values are its two x and then its two y. The edge from (0,5) back
    // to (0,0) is found just when the table repeats the first vertex, since segmento_su_perimetro,
    // unlike the perimeter, does not add it.
    const std::vector<Caso> casi = {
        {"on the bottom edge", {2, 7, 0, 0, 3}, true, true},
        {"beyond the bottom edge", {2, 12, 0, 0, 3}, false, false},
        {"on the closing edge", {0, 0, 4, 1, 3}, false, true},
        {"inside, on no edge", {2, 7, 1, 1, 3}, false, false},
    };
    for (const Caso& c : casi) {
        TabellaSegmenti segmenti{};
        segmenti[1] = c.s;
        EXPECT_EQ(segmento_su_perimetro(antiorario, 4, segmenti, 1), c.suAperto) << c.nome;
        EXPECT_EQ(segmento_su_perimetro(chiuso, 5, segmenti, 1), c.suChiuso) << c.nome;
    }
}

TEST(GeometriaPiano, ArcEnds)
{
    DisegnoProva p;
    // Centre (1,1) and radius 2: the arc from 0 to 90 degrees runs from (3,1) to (1,3).
    auto& a = p.entita("ARC", 1, 1, 2);
    a.Setg51(90);
    float xs = 9, ys = 9, xe = 9, ye = 9;
    ASSERT_TRUE(FindArcData(p.d, 1, xs, ys, xe, ye));
    EXPECT_FLOAT_EQ(xs, 3);
    EXPECT_FLOAT_EQ(ys, 1);
    EXPECT_NEAR(xe, 1, 1e-6);
    EXPECT_FLOAT_EQ(ye, 3);
    p.linea(0, 0, 1, 1);
    // Entity 2 is a line: the call fails and must leave the four outputs as they were.
    xs = ys = xe = ye = 9;
    EXPECT_FALSE(FindArcData(p.d, 2, xs, ys, xe, ye));
    EXPECT_EQ(std::vector<float>({xs, ys, xe, ye}), std::vector<float>(4, 9));
}

TEST(GeometriaPiano, BulgedSegments)
{
    struct Caso {
        const char* nome;
        std::vector<Vertice> vertici;
        int32_t vertice;
        bool arco;
        float xc, yc, inizio, fine, angolo, raggio;
    };
    // A quarter circle is 90 degrees, and a quarter of that is 22.5, or Pi / 8.
    const double quarto = std::tan(Pi / 8);
    // A negative bulge shows in the sign of the angle, while start and end stay in anticlockwise
    // order: bulge -1 gives 0 to 180 and -180. The quarter arc from (0,0) to (1,1) has its centre
    // at (0,1). In the straight case the bulge sits on the second vertex, so the first segment is
    // not an arc.
    const std::vector<Caso> casi = {
        {"bulge 1", {{0, 0, 1}, {2, 0}}, 1, true, 1, 0, 180, 360, 180, 1},
        {"bulge -1", {{0, 0, -1}, {2, 0}}, 1, true, 1, 0, 0, 180, -180, 1},
        {"quarter arc", {{0, 0, quarto}, {1, 1}}, 1, true, 0, 1, 270, 360, 90, 1},
        {"last vertex back to the first", {{2, 0}, {0, 0, 1}}, 2, true, 1, 0, 180, 360, 180, 1},
        {"a vertex past the last measures the closing segment", {{2, 0}, {0, 0, 1}}, 5, true, 1, 0, 180, 360, 180, 1},
        {"straight segment", {{0, 0}, {2, 0, 1}}, 1, false, 0, 0, 0, 0, 0, 0},
        {"one vertex", {{0, 0, 1}}, 1, false, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        DisegnoProva p;
        const int32_t n = Polilinea(p, c.vertici);
        // Unlike FindArcData, a refusal here must set all six outputs to 0, which the starting 9
        // makes visible.
        float v[6] = {9, 9, 9, 9, 9, 9};
        EXPECT_EQ(FindBuldgedPolylineData(p.d, n, c.vertice, v[0], v[1], v[2], v[3], v[4], v[5]), c.arco) << c.nome;
        const float attesi[6] = {c.xc, c.yc, c.inizio, c.fine, c.angolo, c.raggio};
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(v[k], attesi[k], 1e-4) << c.nome << " output " << k;
    }
}

TEST(GeometriaPiano, AreaAndPerimeterOfClosedEntities)
{
    struct Caso {
        const char* nome;
        std::function<int32_t(DisegnoProva&)> disegna;
        double area, perimetro;
    };
    // Captures by copy, as the function returned runs later, when the vertices passed in are gone.
    const auto polilinea = [](std::vector<Vertice> v, const char* tipo = "LWPOLYLINE") {
        return [=](DisegnoProva& p) { return Polilinea(p, v, tipo); };
    };
    const auto arco = [](double raggio, double inizio, double fine) {
        return [=](DisegnoProva& p) {
            auto& a = p.entita("ARC", 3, 4, raggio);
            a.Setg50(inizio);
            a.Setg51(fine);
            return p.d.Entities.Count();
        };
    };
    // The top edge of 10 as a half circle has radius 5: it adds or removes 12.5 Pi of area, and
    // its length 5 Pi joins the straight sides 10 + 5 + 5. Two vertices are measured there and
    // back, 5 + 5. The area is positive clockwise too, unlike area_poligono. An arc from 270 to 90
    // spans 180 degrees across zero, and its perimeter is the curve without the chord. An open
    // line gives 0 for both.
    const std::vector<Caso> casi = {
        {"square", polilinea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 100, 40},
        {"square clockwise", polilinea({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, "POLYLINE"), 100, 40},
        {"semicircle outward on the top edge", polilinea({{0, 0}, {10, 0}, {10, 5, 1}, {0, 5}}), 50 + 12.5 * Pi,
         20 + 5 * Pi},
        {"semicircle inward on the top edge", polilinea({{0, 0}, {10, 0}, {10, 5, -1}, {0, 5}}), 50 - 12.5 * Pi,
         20 + 5 * Pi},
        {"two bulges make a circle", polilinea({{-1, 0, 1}, {1, 0, 1}}), Pi, 2 * Pi},
        {"two vertices", polilinea({{0, 0}, {3, 4}}), 0, 10},
        {"circle", [](DisegnoProva& p) { p.entita("CIRCLE", 5, 5, 2); return p.d.Entities.Count(); }, 4 * Pi, 4 * Pi},
        {"half arc", arco(1, 0, 180), Pi / 2, Pi},
        {"arc across the zero angle", arco(1, 270, 90), Pi / 2, Pi},
        {"solid",
         [](DisegnoProva& p) {
             // A DXF SOLID lists its last two corners crosswise: (0,3) comes before (4,3). Taken
             // in stored order the outline would cross itself, and it would not give 4 x 3 = 12
             // and 2 x (4 + 3) = 14.
             auto& s = p.entita("SOLID", 0, 0);
             s.SetX1(4), s.SetY1(0), s.SetX2(0), s.SetY2(3), s.SetX3(4), s.SetY3(3);
             return p.d.Entities.Count();
         },
         12, 14},
        {"line", [](DisegnoProva& p) { p.linea(0, 0, 3, 4); return p.d.Entities.Count(); }, 0, 0},
        {"text", [](DisegnoProva& p) { p.entita("TEXT", 0, 0, 1); return p.d.Entities.Count(); }, 0, 0},
    };
    for (const Caso& c : casi) {
        DisegnoProva p;
        const int32_t n = c.disegna(p);
        EXPECT_NEAR(FindArea(p.d, n), c.area, 1e-4) << c.nome;
        EXPECT_NEAR(FindPerimeter(p.d, n), c.perimetro, 1e-4) << c.nome;
    }
    DisegnoProva p;
    const int32_t n = Polilinea(p, {{0, 0}, {10, 0}, {10, 5, 1}, {0, 5}});
    // The outward half circle again in plain figures: 50 + 39.27 of area and 20 + 15.71 of
    // perimeter, a check that does not rest on the Pi expressions in the table.
    EXPECT_NEAR(FindArea(p.d, n), 89.27, 0.005);
    EXPECT_NEAR(FindPerimeter(p.d, n), 35.71, 0.005);
}

} // namespace CALDAVIA_ID_SORGENTE
