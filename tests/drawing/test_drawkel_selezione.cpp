// Entity picking.
#include "drawkel_prova.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::DisegnoProva;

// A drawing whose view window is 0..1000 wide: tolerance 1.
struct Selezione : DisegnoProva {
    // The picking tolerance is a thousandth of the view width: 1000 wide gives 1, and the window
    // 10 wide in MapCoordinatesKeepTheirCentimetres gives 0.01.
    Selezione()
    {
        d.MinX = 0;
        d.MaxX = 1000;
    }
};

struct Punto {
    double x, y;
    bool colpito;
};

TEST(GetEntity, HitRulesByType)
{
    // Each row draws one case and tries points on it. The points come in pairs around the limit of
    // a rule, so a change in a comparison shows at once.
    struct Caso {
        const char* nome;
        std::function<void(DisegnoProva&)> disegna;
        std::vector<Punto> punti;
    };
    // Gives back a function that draws an arc of radius 5 about the origin, with the angles in
    // degrees. The angles are captured by value because they are gone by the time it runs.
    auto arco = [](double inizio, double fine) {
        return [=](DisegnoProva& p) {
            auto& a = p.entita("ARC", 0, 0, 5);
            a.Setg50(inizio);
            a.Setg51(fine);
        };
    };
    auto polare = [](double gradi, double r = 5) {
        const double a = gradi * DrawkelPi / 180;
        return std::pair{r * std::cos(a), r * std::sin(a)};
    };
    // 370 degrees is the same direction as 10, so the arc from 370 to 50 covers 10 to 50: the
    // point at 30 hits, those at 60 and 355 miss.
    const auto [x30, y30] = polare(30);
    const auto [x60, y60] = polare(60);
    const auto [x355, y355] = polare(355);
    // A line is hit when the distances to its two ends add up to less than its length plus the
    // tolerance. For length 10, the point (5, 2) gives 10.77 and hits, (5, 2.3) gives 11.01 and
    // misses, and (10.5, 0) gives exactly 11 and misses. The slack is thus wider beside the middle
    // than past the ends. For a circle the distance from the outline must be below 1: 5.9 hits, 6
    // does not.
    const std::vector<Caso> casi = {
        {"line", [](DisegnoProva& p) { p.linea(0, 0, 10, 0); },
         {{5, 2, true}, {5, 2.3, false}, {10.4, 0, true}, {10.5, 0, false}, {10.6, 0, false}, {-0.4, 0, true}}},
        {"circle", [](DisegnoProva& p) { p.entita("CIRCLE", 0, 0, 5); },
         {{5.9, 0, true}, {4.1, 0, true}, {6, 0, false}, {4, 0, false}, {0, 0, false}}},
        {"line of one point", [](DisegnoProva& p) { p.linea(0, 0, 0, 0); }, {{0.4, 0, true}, {0, 0.6, false}}},
        {"small circle", [](DisegnoProva& p) { p.entita("CIRCLE", 0, 0, 0.5); },
         {{0, 0, true}, {1.4, 0, true}, {1.6, 0, false}}},
        {"point", [](DisegnoProva& p) { p.entita("POINT", 1, 1); }, {{1.5, 1.5, true}, {1.8, 1.8, false}}},
        {"arc through 0", arco(350, 10), {{5, 0.5, true}, {5, -0.5, true}, {0, 5, false}}},
        {"arc end included", arco(0, 90), {{0, 5, true}, {-5, 0, false}}},
        {"arc left by a rotation", arco(370, 50), {{x30, y30, true}, {x60, y60, false}, {x355, y355, false}}},
        {"solid",
         [](DisegnoProva& p) {
             // The corners go crosswise: (0, 0), (10, 0), (0, 10), (10, 10), so the last two are
             // swapped against a walk round the outline. The slack is also far less than 1 in
             // distance: 0.05 outside the edge still hits, 0.2 does not.
             auto& s = p.entita("SOLID", 0, 0);
             s.SetX1(10), s.SetX2(0), s.SetY2(10), s.SetX3(10), s.SetY3(10);
         },
         {{5, 5, true}, {5, 10.05, true}, {5, 10.2, false}}},
        {"text",
         [](DisegnoProva& p) { p.entita("TEXT", 0, 0, 2).SetText(QStringLiteral("abcd")); },
         {{7, 1, true}, {9, 1, false}, {1, 2.6, false}}},
        {"middle text",
         [](DisegnoProva& p) {
             // With g73 at 2 the box is centred on the insertion height, from -1 to 1 instead of 0
             // to 2. So -0.5 is inside and 1.6 is out.
             auto& t = p.entita("TEXT", 0, 0, 2);
             t.SetText(QStringLiteral("abcd"));
             t.Setg73(2);
         },
         {{7, -0.5, true}, {7, 1.6, false}}},
        {"turned text",
         [](DisegnoProva& p) {
             // Turned by 90 degrees, the 8 x 2 box runs up from the insertion point and lies to
             // its left: x from -2 to 0, y from 0 to 8.
             auto& t = p.entita("TEXT", 0, 0, 2);
             t.SetText(QStringLiteral("abcd"));
             t.Setg50(90);
         },
         {{-1, 7, true}, {1, 7, false}}},
        {"text of the last width drawn",
         [](DisegnoProva& p) {
             // A positive LastTextWidth replaces the width of 8 worked out from four letters of
             // height 2, so the box ends at 3: 2.5 hits and 3.6 misses.
             p.d.LastTextWidth = 3;
             p.entita("TEXT", 0, 0, 2).SetText(QStringLiteral("abcd"));
         },
         {{2.5, 1, true}, {3.6, 1, false}}},
        {"mtext in the middle",
         [](DisegnoProva& p) {
             // For MTEXT, g71 says which point of the box sits on the insertion point. Here 5 is
             // the middle, so the box spreads to both sides of it.
             auto& m = p.entita("MTEXT", 0, 0, 2);
             m.SetText(QStringLiteral("abcd"));
             m.Setg71(5);
         },
         {{1.5, 0.5, true}, {2.6, 0, false}}},
        {"mtext top left",
         [](DisegnoProva& p) {
             // Attachment 1 hangs the box below and to the right of the insertion point. The point
             // 1 under it is inside, the one 1 above it is not.
             auto& m = p.entita("MTEXT", 0, 0, 2);
             m.SetText(QStringLiteral("abcd"));
             m.Setg71(1);
             m.Setg41(10);
         },
         {{9, -1, true}, {9, 1, false}}},
        {"mtext bottom right",
         [](DisegnoProva& p) {
             // Attachment 9 puts the box to the left of the insertion point and above it, the
             // opposite of attachment 1.
             auto& m = p.entita("MTEXT", 0, 0, 2);
             m.SetText(QStringLiteral("abcd"));
             m.Setg71(9);
         },
         {{-3, 1, true}, {1, 1, false}}},
        {"polyline of one vertex",
         [](DisegnoProva& p) {
             // One vertex makes no segment, so there is nothing to hit even exactly on it.
             p.entita("POLYLINE", 0, 0);
             p.d.AddVertex(1);
         },
         {{0, 0, false}}},
        {"closed square polyline",
         [](DisegnoProva& p) {
             // Segments are tried between neighbouring vertices in the list. The side from (0, 10)
             // back to (0, 0) is not among them, so (0, 5) gives no hit although g70 is 1.
             p.entita("LWPOLYLINE", 0, 0).Setg70(1);
             for (const auto& [x, y] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{10, 10}, std::pair{0, 10}}) {
                 p.d.AddVertex(1);
                 p.d.Entity->Vertexes().Last()->SetX0(x);
                 p.d.Entity->Vertexes().Last()->SetY0(y);
             }
         },
         {{10, 5, true}, {5, 10, true}, {0, 5, false}}},
        {"arc mirrored by its extrusion: tried where the world has it",
         [](DisegnoProva& p) {
             // An extrusion of -1 turns x into -x: the centre goes from -20 to 20 and the quarter
             // arc runs from (15, 0) to (20, 5). Neither the unmirrored end at (25, 0) nor the
             // stored place at (-15, 0) answers.
             auto& a = p.entita("ARC", -20, 0, 5);
             a.Setg51(90);
             a.SetExtrusionZ(-1);
         },
         {{15, 0, true}, {20, 5, true}, {25, 0, false}, {-15, 0, false}}},
        {"insertion mirrored by its extrusion",
         [](DisegnoProva& p) {
             // The insertion at -100 lands at 100 and the block's line from 0 to 10 is mirrored
             // with it, so it covers 90 to 100 and 95 hits.
             p.d.AddBlock(QStringLiteral("B"));
             p.blocco(QStringLiteral("B"), "LINE", 0, 0).SetX1(10);
             p.inserimento(QStringLiteral("B"), -100, 0).SetExtrusionZ(-1);
         },
         {{95, 0, true}, {-95, 0, false}}},
        {"ellipse never found",
         [](DisegnoProva& p) {
             // The point (1, 0) lies exactly where X1 puts the end of the axis, so the miss comes
             // from the type and not from the distance.
             auto& e = p.entita("ELLIPSE", 0, 0, 1);
             e.SetX1(1);
         },
         {{1, 0, false}}},
    };
    for (const auto& c : casi) {
        // A new drawing for each row keeps the entity under test at position 1, which is what
        // GetEntity() returns on a hit.
        Selezione p;
        c.disegna(p);
        for (const Punto& q : c.punti)
            EXPECT_EQ(p.d.GetEntity(q.x, q.y), q.colpito ? 1 : 0) << c.nome << " (" << q.x << ", " << q.y << ")";
    }
}

TEST(GetEntity, OrderAndTexts)
{
    // The first hit in collection order ends the search, unless it is a
    // TEXT: then a later hit wins, else the last TEXT hit.
    struct Caso {
        const char* nome;
        std::vector<char> entita; // 'f' a far line, 'l' a line through (5, 1), 't' a text under it
        int32_t atteso;
    };
    // In "line after a text" the text at 2 is remembered and the search goes on until the line at
    // 5 wins. In "line before a text" the line at 1 ends it at once. In "two texts" no other hit
    // follows, so the later text, 4, is the answer. 0 means nothing was found.
    const std::vector<Caso> casi = {
        {"overlapping lines", {'f', 'f', 'l', 'f', 'f', 'f', 'l'}, 3},
        {"line after a text", {'f', 't', 'f', 'f', 'l'}, 5},
        {"line before a text", {'l', 't'}, 1},
        {"two texts", {'f', 't', 'f', 't'}, 4},
        {"nothing", {'f', 'f'}, 0},
    };
    for (const auto& c : casi) {
        Selezione p;
        for (char e : c.entita) {
            if (e == 'f')
                p.linea(100, 100, 200, 100);
            else if (e == 'l')
                p.linea(0, 1, 10, 1);
            else
                p.entita("TEXT", 0, 0, 2).SetText(QStringLiteral("abcd"));
        }
        EXPECT_EQ(p.d.GetEntity(5, 1), c.atteso) << c.nome;
    }
    Selezione p;
    p.entita("POINT", 0, 0);
    // A window of no width makes the tolerance 0, and since a distance must be below it, not
    // equal, even the point exactly on the entity misses.
    p.d.MaxX = p.d.MinX;
    EXPECT_EQ(p.d.GetEntity(0, 0), 0);
    Selezione vuoto;
    EXPECT_EQ(vuoto.d.GetEntity(0, 0), 0);
}

TEST(GetEntity, LayersFilterAndMissingLayersCountAsLayerZero)
{
    Selezione p;
    // AddLayer() leaves the new layer in Layer, so each state below is set on the layer added just
    // before.
    p.d.AddLayer(QStringLiteral("SPENTO"));
    p.d.Layer->SetLayerOn(false);
    p.d.AddLayer(QStringLiteral("GELATO"));
    p.d.Layer->SetFrozen(true);
    p.linea(0, 0, 10, 0, QStringLiteral("SPENTO"));
    p.linea(0, 0, 10, 0, QStringLiteral("GELATO"));
    EXPECT_EQ(p.d.GetEntity(5, 0), 0);
    // The unknown layer raises error 300, but the entity is still added, at position 3, and
    // follows the state of layer "0". That is why freezing "0" further down hides it.
    p.linea(0, 0, 10, 0, QStringLiteral("FANTASMA"));
    EXPECT_EQ(p.codici(), std::vector<int>{300});
    EXPECT_EQ(p.d.GetEntity(5, 0), 3);
    p.d.Layers.Item(QStringLiteral("0"))->SetFrozen(true);
    EXPECT_EQ(p.d.GetEntity(5, 0), 0);
    // When the layer "0" it falls back on is missing too, the entity is simply not found, and
    // GetEntity() does not throw.
    p.d.Layers.Remove(QStringLiteral("0"));
    EXPECT_EQ(p.d.GetEntity(5, 0), 0);
}

TEST(GetEntity, Blocks)
{
    Selezione p;
    p.d.AddBlock(QStringLiteral("B"));
    p.d.Block->SetX0(10);
    p.d.Block->SetY0(10);
    p.d.AddLayer(QStringLiteral("GELATO"));
    p.d.Layer->SetFrozen(true);
    p.blocco(QStringLiteral("B"), "POINT", 500, 500);
    // A dimension in B that names B itself: the search has to pass over it to reach the line at
    // place 3.
    p.blocco(QStringLiteral("B"), "DIMENSION", 0, 0).SetBlockName(QStringLiteral("B"));
    DrawkelEntity& l = p.blocco(QStringLiteral("B"), "LINE", 10, 10);
    l.SetX1(20);
    l.SetY1(10);
    l.SetLayerName(QStringLiteral("GELATO")); // block entities are not filtered
    // A line far away takes position 1, so that the result 2 for the insertion differs from any
    // number inside the block.
    p.linea(1000, 1000, 1001, 1000);
    DrawkelEntity& ins = p.inserimento(QStringLiteral("B"), 100, 50, 2, 2);
    // The point is taken back by the insertion point and forward by the block's base: (105, 50)
    // becomes (15, 10), on the line from 10 to 20. (115, 50) becomes (25, 10), past its end,
    // though dividing by the scale of 2 would have put it at 17.5.
    EXPECT_EQ(p.d.GetEntity(105, 50), 2);
    EXPECT_EQ(p.d.BlockEntityNumber, 3);
    EXPECT_EQ(p.d.GetEntity(115, 50), 0); // scale plays no part
    // The layer of the insertion itself does count, unlike the layers of the entities in its
    // block.
    ins.SetLayerName(QStringLiteral("GELATO"));
    EXPECT_EQ(p.d.GetEntity(105, 50), 0);

    // Nested insertions move the point by translation at every level.
    Selezione q;
    q.d.AddBlock(QStringLiteral("B"));
    q.d.Block->SetX0(5);
    q.d.Block->SetY0(5);
    q.blocco(QStringLiteral("B"), "POINT", 5, 5);
    q.d.AddBlock(QStringLiteral("A"));
    q.blocco(QStringLiteral("A"), "INSERT", 20, 0).SetBlockName(QStringLiteral("B"));
    q.inserimento(QStringLiteral("A"), 0, 0);
    // A has its base and insertion at the origin, so the point enters it as (20, 0). The insertion
    // of B then takes off (20, 0) and adds the base (5, 5), which gives (5, 5), where the POINT of
    // B lies.
    EXPECT_EQ(q.d.GetEntity(20, 0), 1);
    EXPECT_EQ(q.d.BlockEntityNumber, 1);

    // A dimension's block is tested in place.
    q.d.Entities.Item(1)->SetEntityType(QStringLiteral("DIMENSION"));
    q.d.Entities.Item(1)->SetBlockName(QStringLiteral("B"));
    // The point (5, 5) meets the POINT of B at its own coordinates: for a dimension neither an
    // insertion point nor the block's base is applied.
    EXPECT_EQ(q.d.GetEntity(5, 5), 1);
    // A block name that is not in the drawing gives no hit and no exception.
    q.d.Entities.Item(1)->SetBlockName(QStringLiteral("MANCANTE"));
    EXPECT_EQ(q.d.GetEntity(5, 5), 0);
}

TEST(GetEntity, SelfInsertingBlocksAreSearchedOnce)
{
    Selezione p;
    p.d.AddBlock(QStringLiteral("A"));
    p.d.AddBlock(QStringLiteral("B"));
    p.blocco(QStringLiteral("A"), "INSERT", 0, 0).SetBlockName(QStringLiteral("B"));
    p.blocco(QStringLiteral("A"), "INSERT", 3, 0).SetBlockName(QStringLiteral("A"));
    p.blocco(QStringLiteral("A"), "POINT", 7, 7);
    p.blocco(QStringLiteral("B"), "INSERT", 0, 0).SetBlockName(QStringLiteral("A"));
    p.inserimento(QStringLiteral("A"), 0, 0);
    // A point far from everything cannot end the search early, so the whole ring of A inside A and
    // A inside B is walked. The call returns just because a block already being searched is not
    // entered again.
    EXPECT_EQ(p.d.GetEntity(100, 100), 0);
    EXPECT_EQ(p.d.GetEntity(7, 7), 1);
    EXPECT_EQ(p.d.BlockEntityNumber, 3);
    // Through the insertion at (3, 0) the point would become (7, 7) and meet the POINT of A.
    EXPECT_EQ(p.d.GetEntity(10, 7), 0); // where A inside itself would put it
}

TEST(GetEntity, MapCoordinatesKeepTheirCentimetres)
{
    DisegnoProva p;
    p.linea(1523456.78, 5034567.89, 1523466.78, 5034567.89);
    p.d.MinX = 1523456;
    p.d.MaxX = 1523466; // tolerance 1 cm
    // The line is 10 long and the limit 10.01. At 0.1 to the side the two distances add up to
    // about 10.002 and hit, at 0.25 to about 10.0125 and miss. Single precision steps by 0.125 at
    // 1.5 million and by 0.5 at 5 million, so these coordinates must stay in double throughout.
    EXPECT_EQ(p.d.GetEntity(1523461.78, 5034567.99), 1);
    EXPECT_EQ(p.d.GetEntity(1523461.78, 5034568.14), 0);
    EXPECT_EQ(p.d.GetEntity(1523466.784, 5034567.89), 1);
    EXPECT_EQ(p.d.GetEntity(1523466.79, 5034567.89), 0);
}

// The grid is made again only when the text width it was made for changes
// the texts' boxes: a width of 0 or less (a regeneration leaves -1, a new
// drawing has 0) measures as none.
TEST(GetEntity, TheGridOutlivesATextWidthOfNone)
{
    struct Caso {
        double larghezza;
        bool rifatta;
        bool colpito; // (6, 0.5): inside the text's box of 8 x 2, not inside one 3 wide
    };
    // Each row is judged against the one before. The -1 and 0 rows all measure as none and keep
    // the grid; 3 makes it again and narrows the box so that x = 6 misses; 3 once more keeps it; 0
    // makes it again and the point hits.
    const std::vector<Caso> casi = {{-1, false, true}, {0, false, true}, {-1, false, true},
                                    {3, true, false},  {3, false, false}, {0, true, true}};
    Selezione p;
    DrawkelEntity& t = p.entita("TEXT", 0, 0, 2);
    t.SetText(QStringLiteral("abcd"));
    p.linea(100, 100, 200, 100);
    p.d.LastTextWidth = 0;
    ASSERT_EQ(p.d.GetEntity(6, 0.5), 1);
    // The pick above has already made the first grid, so the count read here is a baseline that
    // later rows add to.
    uint64_t fatte = p.d.GriglieSelezioneFatte();
    for (const Caso& c : casi) {
        p.d.LastTextWidth = c.larghezza;
        EXPECT_EQ(p.d.GetEntity(6, 0.5), c.colpito ? 1 : 0) << c.larghezza;
        EXPECT_EQ(p.d.GriglieSelezioneFatte(), fatte + (c.rifatta ? 1 : 0)) << c.larghezza;
        fatte = p.d.GriglieSelezioneFatte();
    }
}

// The grid finds what trying every entity finds, as the drawing, the view
// and the text width change between the picks: random drawings of every kind
// that picking knows (nested and scaled insertions, quadrilaterals without
// area, texts of every attachment, layers off), picked near their entities
// and anywhere.
TEST(GetEntity, TheGridAnswersAsTheWalkOfEveryEntity)
{
    // The seed is fixed, so a failure comes back on the next run with the same library.
    std::mt19937 caso(20240611);
    auto reale = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(caso); };
    auto intero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };
    const char* tipi[] = {"LINE", "LWPOLYLINE", "POLYLINE", "POINT", "CIRCLE", "ARC", "SOLID", "TRACE",
                          "TEXT", "MTEXT", "INSERT", "DIMENSION", "ELLIPSE"};
    int trovati = 0, neiBlocchi = 0;
    for (int prova = 0; prova < 12; ++prova) {
        DisegnoProva p;
        // Odd rounds move the drawing to coordinates in the millions, so that rounding in the grid
        // is tried as well as small numbers.
        const double x0 = prova % 2 ? 1523000 : 0, y0 = prova % 2 ? 5034000 : 0, L = reale(20, 400);
        p.d.AddLayer(QStringLiteral("SPENTO"));
        p.d.Layer->SetLayerOn(false);
        p.d.AddBlock(QStringLiteral("INTERNO"));
        p.d.Block->SetX0(reale(-5, 5));
        p.blocco(QStringLiteral("INTERNO"), "LINE", 0, 0).SetX1(3);
        p.blocco(QStringLiteral("INTERNO"), "CIRCLE", 1, 1).Setg40(0.5);
        p.d.AddBlock(QStringLiteral("ESTERNO"));
        for (int k = 0; k < 3; ++k)
            p.blocco(QStringLiteral("ESTERNO"), "INSERT", reale(0, 10), reale(0, 10)).SetBlockName(QStringLiteral("INTERNO"));
        p.blocco(QStringLiteral("ESTERNO"), "TEXT", 2, 2).SetText(QStringLiteral("abc"));
        p.d.Blocks.Item(QStringLiteral("ESTERNO"))->Entities.Last()->Setg40(0.5);

        auto nuova = [&]() {
            const char* tipo = tipi[intero(0, 12)];
            // The size may be as low as -0.5, so radii and heights of zero or less get into the
            // drawings too.
            DrawkelEntity& e = p.entita(tipo, x0 + reale(0, L), y0 + reale(0, L), reale(-0.5, 3));
            e.SetX1(e.X0() + reale(-20, 20));
            e.SetY1(intero(0, 5) ? e.Y0() + reale(-20, 20) : 0);
            e.SetX2(e.X0() + reale(-5, 5));
            e.SetY2(e.Y0() + reale(-5, 5));
            e.SetX3(intero(0, 3) ? e.X0() + reale(-5, 5) : e.X0()); // some without area
            e.SetY3(intero(0, 3) ? e.Y0() + reale(-5, 5) : e.Y0());
            e.Setg41(reale(0, 10));
            e.Setg50(intero(0, 1) ? reale(0, 360) : 0);
            e.Setg51(reale(0, 360));
            e.Setg71(int16_t(intero(0, 10)));
            e.Setg73(int16_t(intero(0, 3)));
            e.SetText(QString(intero(0, 6), QLatin1Char('x')));
            if (e.Kind() == DrawkelEntityKind::Insert || e.Kind() == DrawkelEntityKind::Dimension)
                e.SetBlockName(QLatin1String(intero(0, 1) ? "ESTERNO" : "INTERNO"));
            // Between 0 and 4 vertices, so polylines with no segment at all also occur.
            for (int v = intero(0, 4); v > 0; --v) {
                DrawkelVertex vertice;
                vertice.SetX0(e.X0() + reale(-10, 10));
                vertice.SetY0(e.Y0() + reale(-10, 10));
                e.Vertexes().Add(vertice);
            }
            if (intero(0, 9) == 0)
                e.SetLayerName(QStringLiteral("SPENTO"));
        };
        for (int i = 0; i < 300; ++i)
            nuova();
        p.d.MinX = x0;
        // The window is 0.5 to 20 times L wide, which puts the tolerance between L / 2000 and L /
        // 50.
        p.d.MaxX = x0 + L * reale(0.5, 20);

        for (int giro = 0; giro < 40; ++giro) {
            // Some change between the picks.
            switch (intero(0, 8)) {
            case 0:
                p.d.Entities.Item(intero(1, p.d.Entities.Count()))->SetX0(x0 + reale(0, L));
                break;
            case 8: // more changes than the drawing keeps the list of
                for (int k = 0; k < 100; ++k)
                    p.d.Entities.Item(intero(1, p.d.Entities.Count()))->SetY0(y0 + reale(0, L));
                break;
            case 1:
                nuova();
                break;
            case 2:
                p.d.MaxX = x0 + L * reale(0.2, 30);
                break;
            case 3:
                p.d.LastTextWidth = intero(0, 1) ? reale(0, 4) : -1;
                break;
            case 4:
                // A change deep in a block must reach the insertions of INTERNO and also those of
                // ESTERNO, which contains it, or their places in the grid would be out of date.
                p.d.Blocks.Item(QStringLiteral("INTERNO"))->Entities.Item(1)->SetX1(reale(0, 6));
                break;
            case 5:
                p.d.Layers.Item(QStringLiteral("SPENTO"))->SetLayerOn(intero(0, 1) == 1);
                break;
            case 6: {
                DrawkelEntity& e = *p.d.Entities.Item(intero(1, p.d.Entities.Count()));
                if (!e.Vertexes().IsEmpty())
                    e.Vertexes().Item(1)->SetY0(e.Y0() + reale(-10, 10));
                break;
            }
            default:
                // The position is any entity, not just an insertion. When a block is exploded the
                // entities are renumbered, and the grid has to follow.
                p.d.ExplodeBlock(intero(1, p.d.Entities.Count()));
                break;
            }
            // Odd points fall within 2 of an entity's first point, so that hits are frequent. Even
            // ones fall anywhere, up to a quarter of L outside the drawing.
            for (int punto = 0; punto < 60; ++punto) {
                double x, y;
                if (punto % 2) {
                    const DrawkelEntity& e = *p.d.Entities.Item(intero(1, p.d.Entities.Count()));
                    x = e.X0() + reale(-2, 2);
                    y = e.Y0() + reale(-2, 2);
                } else {
                    x = x0 + reale(-L / 4, L * 1.25);
                    y = y0 + reale(-L / 4, L * 1.25);
                }
                // With PickByWalk set, GetEntity() tries every entity, and its answer is what the
                // grid must then give for the same point.
                p.d.PickByWalk = true;
                p.d.BlockEntityNumber = -7;
                const int32_t atteso = p.d.GetEntity(x, y);
                const int32_t numeroAtteso = p.d.BlockEntityNumber;
                p.d.PickByWalk = false;
                // The number is reset before the second pick as well. Otherwise the right value
                // left by the walk would hide a grid search that does not write it.
                p.d.BlockEntityNumber = -7;
                ASSERT_EQ(p.d.GetEntity(x, y), atteso) << prova << " " << giro << " " << x << " " << y;
                trovati += atteso > 0;
                // BlockEntityNumber is compared just when the hit is an insertion or a dimension,
                // the two kinds here whose hit lies inside a block.
                if (atteso > 0 && (p.d.Entities.Item(atteso)->Kind() == DrawkelEntityKind::Insert ||
                                   p.d.Entities.Item(atteso)->Kind() == DrawkelEntityKind::Dimension)) {
                    ASSERT_EQ(p.d.BlockEntityNumber, numeroAtteso) << prova << " " << giro;
                    ++neiBlocchi;
                }
            }
        }
    }
    // The points found something often enough, inside blocks too.
    EXPECT_GT(trovati, 3000);
    // There are 12 * 40 * 60 = 28800 points, and two searches that both find nothing would agree
    // on all of them. The lower bounds keep the test from passing that way.
    EXPECT_GT(neiBlocchi, 100);
}

} // namespace CALDAVIA_ID_SORGENTE
