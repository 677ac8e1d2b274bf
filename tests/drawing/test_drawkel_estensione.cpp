// Drawing and block extents.
#include "drawkel_prova.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using namespace caldavia;
namespace CALDAVIA_ID_SORGENTE {
using caldavia::prova::DisegnoProva;

// Limits come as the X pair, then the Y pair. EXPECT_NEAR lets the test go on, so each side that
// is off gets reported under the case's name.
void AttendiBox(const DrawkelBox& b, double minX, double maxX, double minY, double maxY, const char* nome,
                double tol = 1e-9)
{
    EXPECT_NEAR(b.MinX, minX, tol) << nome;
    EXPECT_NEAR(b.MaxX, maxX, tol) << nome;
    EXPECT_NEAR(b.MinY, minY, tol) << nome;
    EXPECT_NEAR(b.MaxY, maxY, tol) << nome;
}

// A row draws into a drawing of its own, and DrawingExtents must give its box under a default
// transform. The last number passed to entita goes to g40: radius of a circle or arc, height of a
// text, axis ratio of an ellipse.
TEST(Extents, EntityCases)
{
    struct Caso {
        const char* nome;
        std::function<void(DisegnoProva&)> disegna;
        double minX, maxX, minY, maxY;
        double tol = 1e-9;
    };
    // Where nothing can be measured the box is four zeros, not a box around the entity's point at
    // (5, 5).
    const std::vector<Caso> casi = {
        {"empty", [](DisegnoProva&) {}, 0, 0, 0, 0},
        {"hatch only", [](DisegnoProva& p) { p.entita("HATCH", 5, 5); }, 0, 0, 0, 0},
        {"blank text only", [](DisegnoProva& p) { p.entita("TEXT", 5, 5, 1).SetText(QStringLiteral("  ")); }, 0, 0,
         0, 0},
        {"line", [](DisegnoProva& p) { p.linea(1, 2, 5, -3); }, 1, 5, -3, 2},
        // A picture spans its four corners: U times its width in pixels and V
        // times its height from the insertion point, turned with them.
        {"image",
         [](DisegnoProva& p) {
             // U is (0.5, 0) and V is (0, 0.25): 0.5 * 100 adds 50 to X = 10, and 0.25 * 40 adds
             // 10 to Y = 20.
             auto& i = p.entita("IMAGE", 10, 20);
             i.SetX1(0.5), i.SetY2(0.25), i.SetX3(100), i.SetY3(40);
         },
         10, 60, 20, 30},
        {"turned image",
         [](DisegnoProva& p) {
             auto& i = p.entita("IMAGE", 10, 20);
             i.SetY1(0.5), i.SetX2(-0.25), i.SetX3(100), i.SetY3(40);
         },
         0, 10, 20, 70},
        {"circle", [](DisegnoProva& p) { p.entita("CIRCLE", 0, 0, 2); }, -2, 2, -2, 2},
        {"full arc, by its extreme points", [](DisegnoProva& p) { p.entita("ARC", 0, 0, 1).Setg51(360); }, -1, 1, -1,
         1},
        {"arc through 0 degrees",
         [](DisegnoProva& p) {
             // Running from 270 to 90, the arc crosses 0 degrees. Both its ends have X = 0, so a
             // measure of the ends alone would miss MaxX = 1.
             auto& a = p.entita("ARC", 0, 0, 1);
             a.Setg50(270);
             a.Setg51(90);
         },
         0, 1, -1, 1},
        {"insert of a scaled block",
         [](DisegnoProva& p) {
             // The block's base point is taken off before scaling: (11 - 10) * 2 + 100 = 102.
             p.d.AddBlock(QStringLiteral("B"));
             p.d.Block->SetX0(10);
             p.blocco(QStringLiteral("B"), "POINT", 11, 0);
             p.inserimento(QStringLiteral("B"), 100, 100, 2, 2);
         },
         102, 102, 100, 100},
        {"text", [](DisegnoProva& p) { p.entita("TEXT", 0, 0, 1).SetText(QStringLiteral("abcd")); }, 0, 2.8, 0, 1},
        {"centred text",
         [](DisegnoProva& p) {
             // With NTPlatform off a character is as wide as the text is high, not 0.7 of it: 4 in
             // all, which g72 = 1 centres on the point.
             p.d.NTPlatform = false;
             auto& t = p.entita("TEXT", 0, 0, 1);
             t.SetText(QStringLiteral("abcd"));
             t.Setg72(1);
         },
         -2, 2, 0, 1},
        {"text, plain width rule",
         [](DisegnoProva& p) {
             p.d.NTPlatform = false;
             p.entita("TEXT", 0, 0, 1).SetText(QStringLiteral("abcd"));
         },
         0, 4, 0, 1},
        // An MTEXT: its lines, a character 0.7 of the height wide, 5/3 of the
        // height between lines and 4/3 for the last, placed by the attachment
        // as CAD programs place it and as the renderer draws it.
        {"mtext attached bottom left",
         [](DisegnoProva& p) {
             auto& m = p.entita("MTEXT", 3, 4, 1);
             m.SetText(QStringLiteral("abcd"));
             m.Setg71(7);
         },
         3, 5.8, 4, 4 + 4.0 / 3},
        {"mtext turned by 90 degrees (group 50 in degrees)",
         [](DisegnoProva& p) {
             // At height 2 the text is 4 * 0.7 * 2 = 5.6 wide and 8/3 high. g71 = 5 centres it,
             // and the turn swaps the two sizes.
             auto& m = p.entita("MTEXT", 0, 0, 2);
             m.SetText(QStringLiteral("abcd"));
             m.Setg71(5);
             m.Setg50(90);
         },
         -4.0 / 3, 4.0 / 3, -2.8, 2.8},
        {"mtext attached in the middle",
         [](DisegnoProva& p) {
             auto& m = p.entita("MTEXT", 0, 0, 2);
             m.SetText(QStringLiteral("abcd"));
             m.Setg71(5);
         },
         -2.8, 2.8, -4.0 / 3, 4.0 / 3},
        {"mtext of three paragraphs, top left",
         [](DisegnoProva& p) {
             auto& m = p.entita("MTEXT", 0, 0, 1);
             m.SetText(QStringLiteral("ab\\Pcd\\Pef"));
             m.Setg71(1);
         },
         0, 1.4, -14.0 / 3, 0},
        {"mtext wrapped at its reference width",
         [](DisegnoProva& p) {
             // Two words with their space need 9 * 0.7 = 6.3, more than 6, so the three words take
             // three lines. MaxX is the reference width, not the 2.8 of a word.
             auto& m = p.entita("MTEXT", 0, 0, 1);
             m.SetText(QStringLiteral("aaaa bbbb cccc"));
             m.Setg41(6);
             m.Setg71(1);
         },
         0, 6, -14.0 / 3, 0},
        {"mtext in two chunks (group 3, then group 1)",
         [](DisegnoProva& p) {
             // The additional text goes before the main one, and its closing \\P still breaks the
             // line: 5/3 + 4/3 = 3. With g71 not set, the box hangs as from top left.
             auto& m = p.entita("MTEXT", 0, 0, 1);
             m.SetAdditionalText(QStringLiteral("ab\\P"));
             m.SetText(QStringLiteral("cd"));
         },
         0, 1.4, -3, 0},
        // Aligned and fitted texts fill the line between their two points.
        {"aligned text, upward: its characters 0.7 of their height wide",
         [](DisegnoProva& p) {
             // Four characters over 5.6 are 1.4 wide, hence 1.4 / 0.7 = 2 high: the height comes
             // from the length, not from g40. On an upward line the text stands to the left.
             auto& t = p.entita("TEXT", 0, 0, 1);
             t.SetText(QStringLiteral("abcd"));
             t.Setg72(3);
             t.SetY1(5.6);
         },
         -2, 0, 0, 5.6},
        {"fitted text, upward",
         [](DisegnoProva& p) {
             // A fitted text keeps its height of 1 and stretches its characters over the 6 units.
             auto& t = p.entita("TEXT", 0, 0, 1);
             t.SetText(QStringLiteral("abcd"));
             t.Setg72(5);
             t.SetY1(6);
         },
         -1, 0, 0, 6},
        {"mtext top centre with a reference width (drawn from the insertion point)",
         [](DisegnoProva& p) {
             // Centred on the point, a width of 4 gives -2 to 2; drawn from the point it gives 0
             // to 4. The expected box covers both.
             auto& m = p.entita("MTEXT", 0, 0, 1);
             m.SetText(QStringLiteral("ab"));
             m.Setg41(4);
             m.Setg71(2);
         },
         -2, 4, -4.0 / 3, 0},
        {"mtext of two lines attached bottom left (drawn down from the first)",
         [](DisegnoProva& p) {
             // Attached at the bottom, the two lines reach 3 above the point; drawn down from it,
             // the second starts 5/3 below. The box covers both.
             auto& m = p.entita("MTEXT", 0, 0, 1);
             m.SetText(QStringLiteral("ab\\Pcd"));
             m.Setg71(7);
         },
         0, 1.4, -5.0 / 3, 3},
        {"mtext with line spacing factor 2",
         [](DisegnoProva& p) {
             // g44 stretches the step between lines, not the last line: 2 * 5/3 + 4/3 = 14/3.
             auto& m = p.entita("MTEXT", 0, 0, 1);
             m.SetText(QStringLiteral("ab\\Pcd"));
             m.Setg71(1);
             m.Setg44(2);
         },
         0, 1.4, -14.0 / 3, 0},
        {"mtext after its font code",
         [](DisegnoProva& p) {
             auto& m = p.entita("MTEXT", 0, 0, 1);
             m.SetText(QStringLiteral("{\\fArial|b1;ab}"));
             m.Setg71(1);
         },
         0, 1.4, -4.0 / 3, 0},
        {"ellipse, curve step 0",
         [](DisegnoProva& p) {
             // A step of 0 must still give the whole curve: half axis 2 along X and, by the ratio
             // 0.5, 1 along Y.
             p.d.CurveStep = 0;
             auto& e = p.entita("ELLIPSE", 0, 0, 0.5);
             e.SetX1(2);
             e.Setg42(2 * DrawkelPi);
         },
         -2, 2, -1, 1, 1e-4},
        {"ellipse over an absurd parameter range",
         [](DisegnoProva& p) {
             // A ratio of 1 makes this a circle of radius 1 about (10, 0); the huge end parameter
             // must neither widen the box nor stall the measure.
             auto& e = p.entita("ELLIPSE", 10, 0, 1);
             e.SetY1(1);
             e.Setg42(1e15);
         },
         9, 11, -1, 1, 1e-4},
        {"missing block",
         [](DisegnoProva& p) {
             // The insertion adds nothing, not even its point, or the box would reach 50.
             p.inserimento(QStringLiteral("MANCANTE"), 50, 50);
             p.linea(0, 0, 1, 1);
         },
         0, 1, 0, 1},
    };
    for (const auto& c : casi) {
        // Some rows change NTPlatform or CurveStep; a new drawing for each row keeps that from
        // reaching the next.
        DisegnoProva p;
        c.disegna(p);
        AttendiBox(p.d.DrawingExtents(DrawkelTransform{}), c.minX, c.maxX, c.minY, c.maxY, c.nome, c.tol);
    }
}

TEST(Extents, ViewTransformAndZeroScale)
{
    DisegnoProva p;
    p.linea(1, 2, 5, -3);
    DrawkelTransform t;
    // A scale of 0 is measured as 1, and ComputeDrawingExtents writes that 1 back into the
    // caller's transform.
    t.ScaleX = 0;
    t.TranslationY = 10;
    const DrawkelBox& b = p.d.ComputeDrawingExtents(t);
    AttendiBox(b, 1, 5, 7, 12, "zero scale");
    EXPECT_EQ(t.ScaleX, 1);
    EXPECT_EQ(p.d.ExtentsBox, b);
    // The translation of 10 is still in t and applies before the rotation: (1, 12) turns to (-12,
    // 1) and (5, 7) to (-7, 5).
    t.RotationAngle = 90;
    AttendiBox(p.d.ComputeDrawingExtents(t), -12, -7, 1, 5, "rotated");
}

TEST(Extents, NestedBlocksInMapCoordinates)
{
    DisegnoProva p;
    p.d.AddBlock(QStringLiteral("INTERNO"));
    DrawkelEntity& l = p.blocco(QStringLiteral("INTERNO"), "LINE", 0, 0);
    l.SetX1(1);
    DrawkelEntity& t = p.blocco(QStringLiteral("INTERNO"), "TEXT", 0, 0);
    t.SetText(QStringLiteral("x"));
    t.Setg40(0.5);
    p.d.AddBlock(QStringLiteral("ESTERNO"));
    p.blocco(QStringLiteral("ESTERNO"), "INSERT", 5, 0).SetBlockName(QStringLiteral("INTERNO"));
    p.d.Blocks.Item(QStringLiteral("ESTERNO"))->Entities.Last()->Setg41(1);
    p.d.Blocks.Item(QStringLiteral("ESTERNO"))->Entities.Last()->Setg42(1);
    // A quarter turn sends (x, y) to (-y, x): the line's 5 to 6 goes to Y, the text's height to
    // the left. Doubles near five million lie about 1e-9 apart, hence the tolerance of 1e-6.
    p.inserimento(QStringLiteral("ESTERNO"), 1523456.78, 5034567.89, 1, 1, 90);
    // The inner line runs from (5, 0) to (6, 0) in the outer block, turned
    // by the outer insertion; the text box (0.35 by 0.5) sits at its start.
    AttendiBox(p.d.DrawingExtents(DrawkelTransform{}), 1523456.78 - 0.5, 1523456.78, 5034567.89 + 5,
               5034567.89 + 6, "nested", 1e-6);
}

TEST(Extents, SelfInsertingBlocksAreMeasuredOnce)
{
    DisegnoProva p;
    p.d.AddBlock(QStringLiteral("A"));
    p.d.AddBlock(QStringLiteral("B"));
    p.blocco(QStringLiteral("A"), "INSERT", 1, 0).SetBlockName(QStringLiteral("A"));
    p.blocco(QStringLiteral("A"), "INSERT", 0, 1).SetBlockName(QStringLiteral("B"));
    p.blocco(QStringLiteral("A"), "POINT", 2, 3);
    // This closes a second loop, A to B to A; following insertions without a check would not end.
    p.blocco(QStringLiteral("B"), "INSERT", 0, 0).SetBlockName(QStringLiteral("A"));
    p.inserimento(QStringLiteral("A"), 0, 0);
    // A is entered once: its insertion of itself, and that of A inside B,
    // are skipped; what is left is its point.
    EXPECT_EQ(p.d.DrawingExtents(DrawkelTransform{}), (DrawkelBox{2, 2, 3, 3}));
    EXPECT_EQ(p.d.BlockExtents(QStringLiteral("A")), (DrawkelBox{2, 2, 3, 3}));
    // B placed in A one unit up counts when B is measured on its own.
    p.blocco(QStringLiteral("B"), "POINT", 0, 0);
    // B's new point lands at (0, 1), so a change inside a nested block must reach the drawing's
    // box.
    EXPECT_EQ(p.d.DrawingExtents(DrawkelTransform{}), (DrawkelBox{0, 2, 1, 3}));
}

TEST(Extents, BlockExtents)
{
    DisegnoProva p;
    p.d.AddBlock(QStringLiteral("VUOTO"));
    EXPECT_EQ(p.d.GetBlockExtents(QStringLiteral("VUOTO")), DrawkelBox{});
    EXPECT_EQ(p.d.GetBlockExtents(QStringLiteral("MANCANTE")), DrawkelBox{});
    p.d.AddBlock(QStringLiteral("B"));
    p.d.Block->SetX0(100);
    p.blocco(QStringLiteral("B"), "CIRCLE", 1, 1).Setg40(1);
    // The box is in the block's own coordinates: the base point at 100 does not shift it. The call
    // also stores it in BlockBox.
    EXPECT_EQ(p.d.GetBlockExtents(QStringLiteral("B")), (DrawkelBox{0, 2, 0, 2}));
    EXPECT_EQ(p.d.BlockBox, (DrawkelBox{0, 2, 0, 2}));

    // A dimension measures its block where it draws it: moved from the
    // block's base point to the dimension's point.
    auto& dimensione = p.entita("DIMENSION", 0, 0);
    dimensione.SetBlockName(QStringLiteral("B"));
    // The block's base at 100 is drawn at X2 = 150, a shift of 50; the dimension's X0 plays no
    // part.
    dimensione.SetX2(150);
    AttendiBox(p.d.DrawingExtents(DrawkelTransform{}), 50, 52, 0, 2, "dimension");
}

// The extents kept between calls follow every change: after each change they
// are what a measure from nothing gives (the text rule switched forth and back
// makes the drawing be measured anew).
TEST(Extents, KeptExtentsFollowEveryChange)
{
    std::mt19937 caso(7);
    auto reale = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(caso); };
    auto intero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };
    const char* tipi[] = {"LINE", "CIRCLE", "ARC", "TEXT", "MTEXT", "INSERT", "DIMENSION", "LWPOLYLINE", "ELLIPSE",
                          "SOLID", "POINT"};
    DisegnoProva p;
    for (const char* b : {"A", "B"}) {
        p.d.AddBlock(QString::fromLatin1(b));
        p.blocco(QString::fromLatin1(b), "LINE", reale(-5, 5), reale(-5, 5)).SetX1(reale(-5, 5));
    }
    // A holds B but not the other way round, so a change in B must also show in the extents of A.
    p.blocco(QStringLiteral("A"), "INSERT", 3, 4).SetBlockName(QStringLiteral("B"));
    auto nuova = [&] {
        DrawkelEntity& e = p.entita(tipi[intero(0, 10)], reale(-100, 100), reale(-100, 100), reale(0.1, 5));
        e.SetX1(reale(-3, 3));
        e.SetY1(reale(-3, 3));
        e.Setg41(reale(0.5, 2));
        e.Setg42(reale(0.5, 2));
        e.Setg50(reale(0, 360));
        e.Setg51(reale(0, 360));
        e.SetText(QStringLiteral("testo"));
        e.SetBlockName(QLatin1String(intero(0, 1) ? "A" : "B"));
        DrawkelVertex v;
        v.SetX0(reale(-100, 100));
        e.Vertexes().Add(v);
    };
    for (int i = 0; i < 50; ++i)
        nuova();
    // The first measure, under the other rule, displaces what was kept; the second gives the value
    // to compare. The flag ends as it began.
    auto daCapo = [&] {
        p.d.NTPlatform = !p.d.NTPlatform;
        p.d.DrawingExtents({});
        p.d.NTPlatform = !p.d.NTPlatform;
        return p.d.DrawingExtents({});
    };
    for (int giro = 0; giro < 300; ++giro) {
        const int32_t n = p.d.Entities.Count();
        switch (intero(0, 8)) {
        case 0: p.d.Entities.Item(intero(1, n))->SetX0(reale(-200, 200)); break;
        case 8: // more changes than the drawing keeps the list of
            for (int k = 0; k < 100; ++k)
                p.d.Entities.Item(intero(1, n))->SetY0(reale(-200, 200));
            break;
        case 1: nuova(); break;
        case 2: p.d.Blocks.Item(QStringLiteral("B"))->Entities.Item(1)->SetY1(reale(-50, 50)); break;
        case 3: p.d.Blocks.Item(QStringLiteral("A"))->SetX0(reale(-5, 5)); break;
        case 4: p.d.ExplodeBlock(intero(1, n)); break;
        case 5: p.d.Entities.Item(intero(1, n))->Vertexes().Add(DrawkelVertex()).SetY0(reale(-300, 300)); break;
        case 6: p.blocco(QStringLiteral("B"), "CIRCLE", reale(-9, 9), 0).Setg40(reale(0, 30)); break;
        default: p.d.Entities.RemovePositions({intero(1, n)}); break;
        }
        // Both kept boxes must be read before daCapo, which measures the drawing anew.
        const DrawkelBox tenuto = p.d.DrawingExtents({}), bloccoTenuto = p.d.BlockExtents(QStringLiteral("A"));
        // Equality is exact, with no tolerance. ASSERT stops at the first wrong round, since later
        // rounds build on the same drawing.
        ASSERT_EQ(tenuto, daCapo()) << giro;
        ASSERT_EQ(bloccoTenuto, p.d.BlockExtents(QStringLiteral("A"))) << giro;
    }
}

} // namespace CALDAVIA_ID_SORGENTE
