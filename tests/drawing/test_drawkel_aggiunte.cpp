// A new drawing's tables and header, and the creation operations with their
// refusals.
#include "drawkel_prova.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace caldavia;
using caldavia::prova::DisegnoProva;

// DisegnoProva p starts from a drawing that already holds its default tables. Item() counts from
// 1, so the order in which NewDrawing adds its records is part of what is checked here. Exact
// float comparisons are sound because values such as 0.0625 and 2.5 have an exact binary form.
TEST(NewDrawing, HoldsTheDefaultTables)
{
    DisegnoProva p;
    const Drawkel& d = p.d;
    EXPECT_TRUE(p.errori.empty());
    ASSERT_EQ(d.LineTypes.Count(), 3);
    const char* tipi[] = {"BYBLOCK", "BYLAYER", "CONTINUOUS"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.LineTypes.Item(i + 1)->LineTypeName(), QLatin1String(tipi[i]));
        EXPECT_EQ(d.LineTypes.Item(i + 1)->AlignmentCode(), 65);
    }
    EXPECT_EQ(d.LineTypes.Item(3)->DescriptiveText(), QStringLiteral("Solid line"));
    ASSERT_EQ(d.Styles.Count(), 1);
    EXPECT_EQ(d.Styles.Item(1)->StyleName(), QStringLiteral("STANDARD"));
    EXPECT_EQ(d.Styles.Item(1)->FontFileName(), QStringLiteral("txt"));
    EXPECT_EQ(d.Styles.Item(1)->WidthFactor(), 1.0f);
    EXPECT_EQ(d.Styles.Item(1)->LastHeightUsed(), 2.5f);
    EXPECT_EQ(d.CurrentTextStyle(), QStringLiteral("STANDARD"));
    ASSERT_EQ(d.Layers.Count(), 1);
    EXPECT_EQ(d.Layers.Item(1)->LayerName(), QStringLiteral("0"));
    EXPECT_EQ(d.Layers.Item(1)->Color(), 7);
    EXPECT_EQ(d.Layers.Item(1)->LineType(), QStringLiteral("CONTINUOUS"));
    EXPECT_TRUE(d.Layers.Item(1)->LayerOn());
    EXPECT_FALSE(d.Layers.Item(1)->Frozen());
    EXPECT_EQ(d.CurrentLayer, QStringLiteral("0"));
    ASSERT_EQ(d.ViewPorts.Count(), 1);
    const auto& vp = *d.ViewPorts.Item(1);
    EXPECT_EQ(vp.ViewPortName(), QStringLiteral("*ACTIVE"));
    EXPECT_EQ(vp.Xl(), 0);
    EXPECT_EQ(vp.Yl(), 0);
    EXPECT_EQ(vp.Xr(), 1);
    EXPECT_EQ(vp.Yr(), 1);
    EXPECT_EQ(vp.CircleZoomPercent(), 100);
    ASSERT_EQ(d.Blocks.Count(), 2);
    EXPECT_EQ(d.Blocks.Item(1)->BlockName(), QStringLiteral("*MODEL_SPACE"));
    EXPECT_EQ(d.Blocks.Item(2)->BlockName(), QStringLiteral("*PAPER_SPACE"));
    EXPECT_EQ(d.Blocks.Item(1)->Flag(), 0);
    EXPECT_EQ(d.BlockRecords.Count(), 2);
    ASSERT_EQ(d.AppIDs.Count(), 1);
    EXPECT_EQ(d.AppIDs.Item(1)->ApplicationName(), QStringLiteral("ACAD"));
    // Counts cannot be negative, so a sum of 0 proves that all six collections are empty.
    EXPECT_EQ(d.Entities.Count() + d.Objects.Count() + d.Classes.Count() + d.Views.Count() + d.UCSs.Count()
                  + d.DimStyles.Count(),
              0);
    // The status stays 0 although the tables have just been filled: creating the defaults does not
    // count as a change, whereas SetLimits leaves a 2.
    EXPECT_EQ(d.FileStatus(), 0);
    EXPECT_EQ(d.DrawingVersion, 14);
    EXPECT_EQ(d.CurrentColor(), 256);
    EXPECT_EQ(d.ACADVersion, QStringLiteral("AC1014"));
    EXPECT_EQ(d.DIMEXO, 0.0625f);
    EXPECT_EQ(d.DIMSTYLE, QStringLiteral("*UNNAMED"));
    // A minimum above its maximum is a box that holds nothing yet.
    EXPECT_EQ(d.PEXTMINx, 1E+20);
    EXPECT_EQ(d.PEXTMAXx, -1E+20);
    EXPECT_EQ(d.CurrentLineType, QStringLiteral("CONTINUOUS"));
    // Both fields hold one moment as days, counted from origins 2415019 days apart. The tolerant
    // comparison absorbs the rounding of the day's fraction when such a large number is
    // subtracted.
    EXPECT_DOUBLE_EQ(d.TDCREATE - d.DateCreated, 2415019);
}

// NewDrawing is not a full reset: ANGBASE survives it, while ACADVersion is put back to AC1014 and
// the entities go.
TEST(NewDrawing, KeepsOtherHeaderValuesAndDropsOldRecords)
{
    DisegnoProva p;
    p.d.ANGBASE = 90;
    p.d.ACADVersion = QStringLiteral("AC1009");
    p.d.AddEntity();
    // The copied pointer keeps the record alive for the comparison below. After NewDrawing, Entity
    // still points to a record that is in no collection, so code that writes through it does not
    // change the new drawing.
    auto vecchia = p.d.Entity;
    p.d.NewDrawing();
    EXPECT_EQ(p.d.ANGBASE, 90);
    EXPECT_EQ(p.d.ACADVersion, QStringLiteral("AC1014"));
    EXPECT_EQ(p.d.Entities.Count(), 0);
    EXPECT_EQ(p.d.Entity, vecchia); // the references keep the old records
}

// The fixture is built with false so that the tables start out missing. CreateDefaultTables can
// then be called repeatedly: the second call finds its records and leaves the counts at 2 and 2.
TEST(NewDrawing, DefaultTablesAddOnlyWhatIsMissing)
{
    DisegnoProva p(false);
    p.d.DrawingVersion = 12;
    p.d.TILEMODE = 0;
    // This name must be there before the call. It is accepted as the model space, so only
    // *PAPER_SPACE is added, in position 2; were it not recognised, the count would be 3.
    p.d.AddBlock(QStringLiteral("$MODEL_SPACE"));
    p.d.CreateDefaultTables();
    EXPECT_EQ(p.d.AppIDs.Count(), 0);
    EXPECT_EQ(p.d.TILEMODE, 0);
    EXPECT_EQ(p.d.LineTypes.Count(), 2);
    ASSERT_EQ(p.d.Blocks.Count(), 2);
    EXPECT_EQ(p.d.Blocks.Item(2)->BlockName(), QStringLiteral("*PAPER_SPACE"));
    p.d.CreateDefaultTables();
    EXPECT_EQ(p.d.LineTypes.Count(), 2);
    EXPECT_EQ(p.d.Blocks.Count(), 2);
    EXPECT_TRUE(p.errori.empty());
    // The fixed-key records fail on a collection that already holds them.
    p.d.CreateDefaultLineType();
    // The call before this one succeeds because CreateDefaultTables had not added that key. The
    // second meets its own record and throws, where a duplicate given to AddLayer or AddStyle is
    // reported as a code.
    EXPECT_THROW(p.d.CreateDefaultLineType(), DrawkelCollectionError);
}

// The limits move on every call here, but the extents follow only while their minimum is not above
// their maximum.
TEST(NewDrawing, SetLimitsMovesExtentsInOrderOnly)
{
    DisegnoProva p;
    p.d.SetLimits(0, 0, 420, 297);
    EXPECT_EQ(p.d.LIMMAXx, 420);
    EXPECT_EQ(p.d.EXTMAXx, 420);
    EXPECT_EQ(p.d.EXTMAXy, 297);
    EXPECT_EQ(p.d.FileStatus(), 2);
    // With x from 1E+20 down to -1E+20 the extents are out of order, so SetLimits(1, 1, 2, 2) must
    // leave them alone and still set LIMMINx to 1.
    p.d.EXTMINx = 1E+20;
    p.d.EXTMAXx = -1E+20;
    p.d.SetLimits(1, 1, 2, 2);
    EXPECT_EQ(p.d.EXTMINx, 1E+20);
    EXPECT_EQ(p.d.LIMMINx, 1);
}

// Each row adds a name and then its upper-case form, which must be refused as a duplicate.
// codici() returns the codes raised since it was last read and empties the list, so every check
// sees its own call alone. The records stay in the drawing, and the checks after the loop count on
// them.
TEST(AddTableRecords, RefusalsAndNames)
{
    DisegnoProva p;
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas capture nothing. The Block row
        // upper-cases its name itself, since the duplicate test for blocks is exact: "Block" and
        // then "BLOCK" would not be refused with 701.
        void (*aggiungi)(Drawkel&, const QString&);
        int codice;
    };
    const std::vector<Caso> casi = {
        {"Layer", [](Drawkel& d, const QString& n) { d.AddLayer(n); }, 301},
        {"LineType", [](Drawkel& d, const QString& n) { d.AddLineType(n); }, 501},
        {"Style", [](Drawkel& d, const QString& n) { d.AddStyle(n); }, 401},
        {"View", [](Drawkel& d, const QString& n) { d.AddView(n); }, 201},
        {"Viewport", [](Drawkel& d, const QString& n) { d.AddViewPort(n); }, 902},
        {"Ucs", [](Drawkel& d, const QString& n) { d.AddUCS(n); }, 901},
        {"DimStyle", [](Drawkel& d, const QString& n) { d.AddDimStyle(n); }, 801},
        {"Class", [](Drawkel& d, const QString& n) { d.AddClass(n); }, 601},
        {"Block", [](Drawkel& d, const QString& n) { d.AddBlock(n.toUpper()); }, 701},
    };
    for (const auto& c : casi) {
        const QString nome = QString::fromLatin1(c.nome);
        c.aggiungi(p.d, nome);
        EXPECT_TRUE(p.codici().empty()) << c.nome;
        // A known status set just before the refused add shows that a refusal does not mark the
        // drawing as changed.
        p.d.SetFileStatus(1);
        c.aggiungi(p.d, nome.toUpper());
        EXPECT_EQ(p.codici(), std::vector<int>{c.codice}) << c.nome;
        EXPECT_EQ(p.d.FileStatus(), 1) << c.nome;
    }
    // The layer went in as "Layer": the name is stored in upper case, and the lookup by key
    // ignores case.
    EXPECT_EQ(p.d.Layers.Item(QStringLiteral("layer"))->LayerName(), QStringLiteral("LAYER"));
    EXPECT_EQ(p.d.Styles.Item(QStringLiteral("STYLE"))->StyleName(), QStringLiteral("STYLE"));
    EXPECT_EQ(p.d.Views.Item(QStringLiteral("VIEW"))->ViewName(), QStringLiteral("VIEW"));

    // A refused layer leaves a fresh record outside the collection.
    p.d.AddLayer(QStringLiteral("0"));
    EXPECT_EQ(p.codici(), std::vector<int>{301});
    // The two are layer "0" and the LAYER added in the loop.
    EXPECT_EQ(p.d.Layers.Count(), 2);
    EXPECT_TRUE(p.d.Layer->LayerName().isEmpty());

    // Empty names of styles, views and viewports add nothing and raise nothing.
    const int stili = p.d.Styles.Count(), viste = p.d.Views.Count(), finestre = p.d.ViewPorts.Count();
    p.d.AddStyle(QString());
    p.d.AddView(QString());
    p.d.AddViewPort(QString());
    EXPECT_TRUE(p.codici().empty());
    EXPECT_EQ(p.d.Styles.Count(), stili);
    EXPECT_EQ(p.d.Views.Count(), viste);
    EXPECT_EQ(p.d.ViewPorts.Count(), finestre);

    // A UCS name is trimmed and upper-cased.
    p.d.AddUCS(QStringLiteral("  pianta "));
    EXPECT_EQ(p.d.UCS->UCSName(), QStringLiteral("PIANTA"));
    EXPECT_TRUE(p.d.UCSs.ContainsKey(QStringLiteral("PIANTA")));
    p.d.AddUCS(QStringLiteral("Pianta"));
    EXPECT_EQ(p.codici(), std::vector<int>{901});

    // A block name that differs only in letter case passes the exact test
    // and fails at the keyed add, adding nothing.
    const int blocchi = p.d.Blocks.Count();
    EXPECT_THROW(p.d.AddBlock(QStringLiteral("block")), DrawkelCollectionError);
    EXPECT_EQ(p.d.Blocks.Count(), blocchi);
}

// A line type that a layer names but the drawing lacks is created along with the layer, in upper
// case. A later spelling in other letter case finds that record, so the count goes from 3 to 4 and
// stays there.
TEST(AddTableRecords, LayerLineTypes)
{
    DisegnoProva p;
    p.d.AddLayer(QStringLiteral("Muri"), 1, QStringLiteral("tratteggio"));
    EXPECT_EQ(p.d.Layer->LayerName(), QStringLiteral("MURI"));
    EXPECT_EQ(p.d.Layer->Color(), 1);
    EXPECT_EQ(p.d.Layer->LineType(), QStringLiteral("TRATTEGGIO"));
    ASSERT_EQ(p.d.LineTypes.Count(), 4);
    EXPECT_EQ(p.d.LineTypes.Last()->LineTypeName(), QStringLiteral("TRATTEGGIO"));
    EXPECT_EQ(p.d.LineTypes.Last()->AlignmentCode(), 65);
    p.d.AddLayer(QStringLiteral("porte"), 2, QStringLiteral("TrattEggio"));
    EXPECT_EQ(p.d.LineTypes.Count(), 4);
    p.d.AddLayer(QStringLiteral("finestre"));
    EXPECT_EQ(p.d.Layer->LineType(), QStringLiteral("CONTINUOUS"));
    EXPECT_EQ(p.d.Layer->Color(), 7);

    p.d.AddLineType(QStringLiteral("punti"), 3);
    ASSERT_EQ(p.d.LineType->LineTypeElements.Count(), 3);
    p.d.LineType->LineTypeElements.Item(1)->SetDashDotSpaceLength(0.5f);
    // The second element is still 0 after the first was set, so the three are separate records and
    // not one shared three times.
    EXPECT_EQ(p.d.LineType->LineTypeElements.Item(2)->DashDotSpaceLength(), 0);
    EXPECT_EQ(p.d.LineType->ElementsNumber(), 3);
}

TEST(AddTableRecords, ViewsAndViewports)
{
    DisegnoProva p;
    // Without corners AddView takes the drawing's current window, so these must be set first: the
    // centre is (0 + 100) / 2 = 50 and (0 + 50) / 2 = 25.
    p.d.MinX = 0, p.d.MinY = 0, p.d.MaxX = 100, p.d.MaxY = 50;
    p.d.AddView(QStringLiteral("tutto"));
    EXPECT_EQ(p.d.View->Xc(), 50);
    EXPECT_EQ(p.d.View->Yc(), 25);
    EXPECT_EQ(p.d.View->ViewWidth(), 100);
    EXPECT_EQ(p.d.View->ViewHeight(), 50);
    p.d.AddView(QStringLiteral("parte"), 10, 10, 20, 30);
    EXPECT_EQ(p.d.View->Xc(), 15);
    EXPECT_EQ(p.d.View->ViewHeight(), 20);
    p.d.AddViewPort(QStringLiteral("v"), 4, 4, 2, 2);
    // The corners are not put in order: 2 - 4 gives a width of -2.
    EXPECT_EQ(p.d.ViewPort->ViewWidth(), -2);
    EXPECT_EQ(p.d.ViewPort->ViewDirectionZ(), 1);
    EXPECT_EQ(p.d.ViewPort->ViewPortAspectRatio(), 1);
}

// The colour is first clamped to 0 to 256, so 300 becomes 256 and -5 becomes 0. With no layer
// named, 0 then means the current colour, which gives 4 in the last row. 256 turns into the
// layer's own 7 when the layer is named or when it comes from the current colour, but stays 256
// when passed without a layer. A current colour of 0 is stored as -1, an explicit 0 on a named
// layer as 0.
TEST(AddEntity, ColourAndLayer)
{
    struct Caso {
        const char* nome;
        QString strato;
        int16_t colore;
        int16_t coloreCorrente;
        int32_t atteso;
    };
    const std::vector<Caso> casi = {
        {"layer 0 BYLAYER", QStringLiteral("0"), 256, 256, 7},
        {"no arguments", QString(), 0, 256, 7},
        {"current BYBLOCK", QString(), 0, 0, -1},
        {"current colour", QString(), 0, 3, 3},
        {"clamped 300", QStringLiteral("0"), 300, 256, 7},
        {"named, below 256", QStringLiteral("0"), 5, 256, 5},
        {"named BYBLOCK", QStringLiteral("0"), 0, 3, 0},
        {"unnamed BYLAYER stays", QString(), 256, 3, 256},
        {"negative clamped to 0", QString(), -5, 4, 4},
    };
    for (const auto& c : casi) {
        // A new drawing for each row keeps the current colour and the errors of one case out of
        // the next.
        DisegnoProva p;
        p.d.SetCurrentColor(c.coloreCorrente);
        p.d.AddEntity(c.strato, c.colore);
        EXPECT_EQ(p.d.Entity->Color(), c.atteso) << c.nome;
        EXPECT_EQ(p.d.Entity->LayerName(), QStringLiteral("0")) << c.nome;
        EXPECT_EQ(p.d.Entity->TextStyle(), QStringLiteral("STANDARD")) << c.nome;
        EXPECT_TRUE(p.errori.empty()) << c.nome;
    }
}

TEST(AddEntity, MissingLayersAreReportedNotRefused)
{
    DisegnoProva p;
    p.d.CurrentThickness = 0.25f;
    p.d.CurrentElevation = 3;
    p.d.AddEntity(QStringLiteral("assente"), 256);
    EXPECT_EQ(p.codici(), std::vector<int>{300});
    ASSERT_EQ(p.d.Entities.Count(), 1);
    EXPECT_EQ(p.d.Entity->LayerName(), QStringLiteral("ASSENTE"));
    // There is no layer ASSENTE to take a colour from, so 256 stays unresolved; on layer "0" it
    // would become 7.
    EXPECT_EQ(p.d.Entity->Color(), 256);
    EXPECT_EQ(p.d.Entity->Thickness(), 0.25);
    EXPECT_EQ(p.d.Entity->Elev(), 3);

    // A current layer that is not there counts as layer "0" for the colour.
    p.d.CurrentLayer = QStringLiteral("SPARITO");
    p.d.AddEntity();
    EXPECT_EQ(p.codici(), std::vector<int>{300});
    EXPECT_EQ(p.d.Entity->Color(), 7);
    EXPECT_EQ(p.d.Entities.Count(), 2);
}

TEST(AddEntity, BlockEntitiesAndVertices)
{
    DisegnoProva p;
    p.d.AddEntity();
    // Entity moves on with each block entity added, so the drawing's own entity is kept here for
    // the vertex checks below.
    auto prima = p.d.Entity;
    p.d.AddBlockEntity(QStringLiteral("ASSENTE"));
    EXPECT_EQ(p.codici(), std::vector<int>{700});
    // A refused block entity leaves Entity on the previous record, unlike a refused layer, which
    // replaces Layer with a blank one.
    EXPECT_EQ(p.d.Entity, prima);

    p.d.AddBlock(QStringLiteral("PORTA"));
    p.d.AddBlockEntity(QStringLiteral("PORTA"), QStringLiteral("NESSUNO"));
    EXPECT_EQ(p.codici(), std::vector<int>{300});
    // A missing layer refuses the entity here, while AddEntity reports the same 300 and adds it
    // all the same.
    EXPECT_EQ(p.d.Block->Entities.Count(), 0);
    p.d.AddBlockEntity(QStringLiteral("PORTA"), QString(), 300);
    EXPECT_EQ(p.d.Entity->Color(), 300); // not clamped
    p.d.AddBlockEntity(QStringLiteral("PORTA"), QString(), 256);
    EXPECT_EQ(p.d.Entity->Color(), 256); // explicit BYLAYER kept
    p.d.AddBlockEntity(QStringLiteral("PORTA"));
    EXPECT_EQ(p.d.Entity->Color(), 7); // current BYLAYER resolved
    EXPECT_EQ(p.d.Block->Entities.Count(), 3);

    // The drawing holds one entity, so 0 and 2 lie on either side of the valid index 1. Both are
    // ignored without a code, whereas an index outside a block's entities throws, as 9 does at the
    // end.
    for (int n : {0, 2})
        p.d.AddVertex(n);
    EXPECT_TRUE(p.errori.empty());
    p.d.AddVertex(1);
    ASSERT_EQ(prima->Vertexes().Count(), 1);
    EXPECT_EQ(prima->Vertexes().Item(1)->LayerName(), QStringLiteral("0"));
    EXPECT_EQ(prima->Vertexes().Item(1)->g40(), 0);
    p.d.AddVertex(2, QStringLiteral("PORTA"));
    EXPECT_EQ(p.d.Block->Entities.Item(2)->Vertexes().Count(), 1);
    // The block is looked up by its exact name, so "porta" does not find PORTA and raises 700.
    p.d.AddVertex(1, QStringLiteral("porta"));
    EXPECT_EQ(p.codici(), std::vector<int>{700});
    EXPECT_THROW(p.d.AddVertex(9, QStringLiteral("PORTA")), DrawkelCollectionError);
}

// RandomizeNextHandle picks a start, fixed or random, and raises it above the highest handle held
// anywhere in the drawing. NewHandle then returns the counter as upper-case hexadecimal and
// advances it: 100 gives "64" and leaves 101.
TEST(Handles, NewHandlesStartAboveEveryHandleHeld)
{
    DisegnoProva p;
    p.d.FixNextHandleStart(100);
    p.d.RandomizeNextHandle();
    EXPECT_EQ(p.d.NextHandle, 100u);
    EXPECT_EQ(p.d.NewHandle(), QStringLiteral("64"));
    EXPECT_EQ(p.d.NextHandle, 101u);

    p.d.AddEntity();
    p.d.Entity->SetHandle(QStringLiteral("1A0"));
    p.d.AddVertex(1);
    p.d.Entity->Vertexes().Last()->SetHandle(QStringLiteral("ff0"));
    p.d.Layers.Item(1)->SetHandle(QStringLiteral("zz")); // not a handle: ignored
    p.d.DimStyleTableHandle = QStringLiteral("5");
    p.d.RandomizeNextHandle();
    // The highest handle is the vertex's ff0, above the entity's 1A0 and the table's 5, so
    // vertices are searched too and lower-case digits count. The next one is FF0 + 1.
    EXPECT_EQ(p.d.NextHandle, 0xFF1u);
    // A handle kept as its own text (blanks, leading zeros) counts by its value.
    p.d.AddEntity();
    p.d.Entity->SetHandle(QStringLiteral(" 0abc0"));
    p.d.RandomizeNextHandle();
    EXPECT_EQ(p.d.NextHandle, 0xABC1u);

    // Random starts lie from 100000 to 199999 unless the drawing holds more.
    p.d.FixNextHandleStart(std::nullopt);
    for (int i = 0; i < 20; ++i) {
        p.d.RandomizeNextHandle();
        EXPECT_GE(p.d.NextHandle, 100000u);
        EXPECT_LT(p.d.NextHandle, 200000u);
    }
    // FFFFFF is 16777215, above any random start, so the counter must be one more. It also shows
    // that a block's end handle is searched.
    p.d.Blocks.Item(1)->SetEndBlockHandle(QStringLiteral("FFFFFF"));
    p.d.RandomizeNextHandle();
    EXPECT_EQ(p.d.NextHandle, 0x1000000u);

    // Handing out handles to every entity never repeats one held.
    QSet<QString> visti;
    for (const auto& e : p.d.Entities)
        visti.insert(e->Handle());
    for (int i = 0; i < 5; ++i) {
        p.d.AddEntity();
        p.d.Entity->SetHandle(p.d.NewHandle());
        EXPECT_FALSE(visti.contains(p.d.Entity->Handle()));
        visti.insert(p.d.Entity->Handle());
    }
    // Handles are unsigned 64-bit: the largest there is stays the counter's top.
    p.d.Blocks.Item(1)->SetEndBlockHandle(QStringLiteral("FFFFFFFFFFFFFFFE"));
    p.d.RandomizeNextHandle();
    EXPECT_EQ(p.d.NextHandle, UINT64_MAX);
    EXPECT_EQ(p.d.NewHandle(), QStringLiteral("FFFFFFFFFFFFFFFF"));
    // The counter stops at the top instead of wrapping round to 0, which would put it below the
    // handles held.
    EXPECT_EQ(p.d.NextHandle, UINT64_MAX);
}
