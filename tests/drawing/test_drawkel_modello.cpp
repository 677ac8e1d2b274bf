// The model itself: collections, the Error event and its re-entry guard, the
// modified status of each drawing, and what the record properties store.
#include "drawkel_prova.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace caldavia;
using caldavia::prova::DisegnoProva;

// Positions count from 1 in the order of adding, and a key is a second way to the same record.
// Position 0, a negative one and one past Count() all throw. For an unknown key Item() throws
// while Find() gives nullptr.
TEST(DrawkelCollection, KeysIgnoreLetterCaseAndFailuresReachTheCaller)
{
    DrawkelCollection<DrawkelLayer> c;
    EXPECT_EQ(c.Count(), 0);
    auto a = std::make_shared<DrawkelLayer>();
    auto b = std::make_shared<DrawkelLayer>();
    auto n = std::make_shared<DrawkelLayer>();
    c.Add(a, QStringLiteral("Muri"));
    c.Add(n);
    c.Add(b, QStringLiteral("porte"));
    EXPECT_EQ(c.Item(QStringLiteral("MURI")), a);
    EXPECT_EQ(c.Item(QStringLiteral("PORTE")), b);
    EXPECT_EQ(c.Item(2), n);
    // The key is refused although its letters differ in case from "Muri", and the count stays 3
    // afterwards: a failed Add() leaves nothing half inserted.
    EXPECT_THROW(c.Add(std::make_shared<DrawkelLayer>(), QStringLiteral("muri")), DrawkelCollectionError);
    EXPECT_EQ(c.Count(), 3);
    for (int bad : {0, 4, -1})
        EXPECT_THROW(c.Item(bad), DrawkelCollectionError) << bad;
    EXPECT_THROW(c.Item(QStringLiteral("finestre")), DrawkelCollectionError);
    EXPECT_EQ(c.Find(QStringLiteral("finestre")), nullptr);

    // Removing renumbers those behind and frees the key.
    c.Remove(1);
    // With position 1 gone, n falls from 2 to 1 and b from 3 to 2. The key of b has to follow it,
    // since the removal by "Porte" below depends on that.
    EXPECT_EQ(c.Item(1), n);
    EXPECT_EQ(c.Item(2), b);
    EXPECT_FALSE(c.ContainsKey(QStringLiteral("muri")));
    // The freed key can be used again, but the record goes to the end and not back to its old
    // place. Once b is removed the order is n, a, so Last() gives a.
    c.Add(a, QStringLiteral("MURI"));
    c.Remove(QStringLiteral("Porte"));
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Last(), a);
    EXPECT_THROW(c.Remove(QStringLiteral("porte")), DrawkelCollectionError);
    // An empty key is a key, not the mark of an unkeyed record.
    c.Add(std::make_shared<DrawkelLayer>(), QString());
    EXPECT_TRUE(c.ContainsKey(QString()));
    // A missing key must match neither n, which was added without one, nor the record held under
    // the empty key.
    EXPECT_THROW(c.Remove(QStringLiteral("x")), DrawkelCollectionError);
}

TEST(DrawkelCollection, RemovingSeveralPositionsKeepsOrderAndKeys)
{
    DrawkelCollection<DrawkelLayer> c;
    std::vector<std::shared_ptr<DrawkelLayer>> r;
    for (int i = 0; i < 6; ++i)
        r.push_back(std::make_shared<DrawkelLayer>());
    c.Add(r[0], QStringLiteral("a"));
    c.Add(r[1], QStringLiteral("b"));
    c.Add(r[2]);
    c.Add(r[3], QStringLiteral("d"));
    c.Add(r[4]);
    c.Add(r[5]);
    // The positions count from 1 and all refer to the collection as it stands before the call. So
    // 2 and 5 take out r[1] and r[4], with no shift between them, while 9 and 0 lie outside the
    // range and are passed over without an exception. The order of the list does not matter.
    c.RemovePositions({2, 5, 9, 0});
    ASSERT_EQ(c.Count(), 4);
    EXPECT_EQ(c.Item(1), r[0]);
    EXPECT_EQ(c.Item(2), r[2]);
    EXPECT_EQ(c.Item(3), r[3]);
    EXPECT_EQ(c.Item(4), r[5]);
    EXPECT_FALSE(c.ContainsKey(QStringLiteral("b")));
    EXPECT_EQ(c.Item(QStringLiteral("D")), r[3]);
    // The key "d" was added at position 4 and now stands at 3. Removing by key must use the new
    // position, which brings r[5] from 4 to 3.
    c.Remove(QStringLiteral("d"));
    EXPECT_EQ(c.Item(3), r[5]);
    c.Add(r[1], QStringLiteral("b"));
    EXPECT_EQ(c.Item(4), r[1]);
    c.Remove(QStringLiteral("B"));
    EXPECT_EQ(c.Count(), 3);
}

// A long collection grows without moving the records it holds (a reference
// it handed out stays where it was), and its positions, keys, removals and
// iteration hold across the pieces it keeps them in.
TEST(DrawkelCollection, ALongCollectionGrowsWithoutMovingWhatItHolds)
{
    constexpr int kN = 10000;
    DrawkelCollection<DrawkelLayer> c;
    std::vector<std::shared_ptr<DrawkelLayer>> r;
    for (int i = 0; i < kN; ++i) {
        r.push_back(std::make_shared<DrawkelLayer>());
        // The key is the index from 0 while the position counts from 1, so position 4096 holds
        // r[4095] under the key "4095". The checks below rest on this difference of one.
        c.Add(r.back(), QString::number(i));
    }
    // These are addresses of the slots inside the collection, not of the layers. Storage that
    // reallocates as it grows, as a std::vector does, would fail the comparison even though the
    // layers themselves stay put.
    const std::shared_ptr<DrawkelLayer>* primo = &c.Item(1);
    const std::shared_ptr<DrawkelLayer>* oltre = &c.Item(5000);
    for (int i = 0; i < kN; ++i)
        c.Add(std::make_shared<DrawkelLayer>());
    EXPECT_EQ(&c.Item(1), primo);
    EXPECT_EQ(&c.Item(5000), oltre);

    // This takes out r[4095], so from position 4096 on, position p holds r[p]. The next call
    // therefore removes r[0], r[4097] and r[8193]. A later record such as r[8194] has four
    // removals before it and goes from position 8195 to 8191.
    c.Remove(4096);
    c.RemovePositions({1, 4097, 8193});
    ASSERT_EQ(c.Count(), 2 * kN - 4);
    EXPECT_EQ(c.Item(1), r[1]);
    EXPECT_EQ(c.Item(4094), r[4094]);
    EXPECT_EQ(c.Item(4095), r[4096]);
    EXPECT_EQ(c.Item(4096), r[4098]);
    EXPECT_EQ(c.Item(8190), r[8192]);
    EXPECT_EQ(c.Item(8191), r[8194]);
    EXPECT_EQ(c.Item(8192), r[8195]);
    EXPECT_EQ(c.Item(QStringLiteral("9000")), r[9000]);
    EXPECT_FALSE(c.ContainsKey(QStringLiteral("4095")));
    EXPECT_FALSE(c.ContainsKey(QStringLiteral("8193")));
    EXPECT_EQ(std::distance(c.begin(), c.end()), c.Count());
    // The difference of two iterators counts from 0, hence the + 1. r[9000] was added at position
    // 9001 and all four removals stand before it, which gives 8997.
    EXPECT_EQ(std::find(c.begin(), c.end(), r[9000]) - c.begin() + 1, 8997);
    int32_t posizione = 0;
    // Iteration is counted by hand here so that its order is checked against Item(4096), not just
    // its length.
    for (const auto& item : c) {
        if (++posizione == 4096) {
            EXPECT_EQ(item, r[4098]);
        }
    }
    c.Clear();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.begin(), c.end());
}

// A control on which NewDrawing() was not called has empty tables and no current entity. The
// DisegnoProva drawings in the other tests differ: they already hold a layer "0", which is why
// adding it there fails.
TEST(Drawkel, FreshControlIsEmpty)
{
    Drawkel d;
    EXPECT_EQ(d.FileStatus(), 0);
    for (int count : {d.Classes.Count(), d.LineTypes.Count(), d.Styles.Count(), d.Layers.Count(), d.Blocks.Count(),
                      d.ViewPorts.Count(), d.Views.Count(), d.UCSs.Count(), d.DimStyles.Count(), d.Entities.Count(),
                      d.Objects.Count(), d.AppIDs.Count(), d.BlockRecords.Count()})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(d.Entity, nullptr);
    EXPECT_TRUE(d.ACADVersion.isEmpty());
    EXPECT_EQ(d.LTSCALE, 0);
}

TEST(Drawkel, ErrorHandlerThatFailsAgainGetsNoNestedEvent)
{
    DisegnoProva p;
    int chiamate = 0;
    p.d.Error = [&](int16_t& codice, QString& testo) {
        ++chiamate;
        EXPECT_EQ(codice, 301);
        EXPECT_EQ(testo, QStringLiteral("Layer already exists"));
        EXPECT_TRUE(p.d.InErrorEvent());
        // Without the guard this call would raise 301, enter the handler again and recurse without
        // end. With it the second error is lost and chiamate stays at 1.
        p.d.AddLayer(QStringLiteral("0")); // fails again: dropped
    };
    p.d.AddLayer(QStringLiteral("0"));
    EXPECT_EQ(chiamate, 1);
    EXPECT_FALSE(p.d.InErrorEvent());
    // The guard has to be released when the handler returns. If it stayed set, this error would be
    // dropped too and chiamate would not reach 2.
    p.d.AddLayer(QStringLiteral("0"));
    EXPECT_EQ(chiamate, 2);

    // The completion report passes without the guard.
    int ok = 0;
    p.d.Error = [&](int16_t& codice, QString&) {
        if (codice == 0)
            ++ok;
        else
            p.d.RaiseError(0, QStringLiteral("Ok"));
    };
    // Code 300 enters the handler, whose else branch raises code 0 from inside the event. That one
    // is let through, so the handler runs nested and ok becomes 1.
    p.d.RaiseError(300, QStringLiteral("Layer not found"));
    EXPECT_EQ(ok, 1);
}

TEST(Drawkel, ModifiedStatusBelongsToEachDrawing)
{
    Drawkel piano, nascosto;
    // The status reads 0 after NewDrawing() and 2 after a write, and SetFileStatus(1) puts it back
    // so that the next write can be seen.
    piano.NewDrawing();
    nascosto.NewDrawing();
    piano.AddLayer(QStringLiteral("MURI"));
    EXPECT_EQ(piano.FileStatus(), 2);
    EXPECT_EQ(nascosto.FileStatus(), 0);
    // The hidden control used for a printout reads and clears its own drawing.
    nascosto.AddEntity();
    // The write, the reset and the new drawing all act on nascosto. A status shared between
    // controls would show here as piano losing its 2.
    nascosto.SetFileStatus(1);
    nascosto.NewDrawing();
    EXPECT_EQ(piano.FileStatus(), 2);

    // A record's writes mark the drawing it belongs to, also when taken out of it.
    piano.SetFileStatus(1);
    piano.AddEntity();
    auto e = piano.Entity;
    piano.SetFileStatus(1);
    nascosto.SetFileStatus(1);
    // Writing back the value already held still counts as a write. X0 does not change, yet piano
    // goes from 1 to 2 while nascosto stays at 1.
    e->SetX0(e->X0());
    EXPECT_EQ(piano.FileStatus(), 2);
    EXPECT_EQ(nascosto.FileStatus(), 1);
    // A record of no drawing marks nothing.
    DrawkelEntity sciolto;
    sciolto.SetX0(1);
    EXPECT_EQ(nascosto.FileStatus(), 1);
}

TEST(Drawkel, PropertyChangesReachTheContainer)
{
    DisegnoProva p;
    std::vector<QString> cambiate;
    p.d.PropertyChanged = [&](const QString& nome) { cambiate.push_back(nome); };
    // Both 300 and -1 leave the colour at 256, raise no PropertyChanged and do not mark the
    // drawing.
    p.d.SetCurrentColor(300); // ignored
    p.d.SetCurrentColor(-1);
    EXPECT_EQ(p.d.CurrentColor(), 256);
    EXPECT_EQ(p.d.FileStatus(), 0);
    p.d.SetCurrentColor(5);
    EXPECT_EQ(p.d.CurrentColor(), 5);
    EXPECT_EQ(p.d.FileStatus(), 2);
    // The two calls together give one error 400 and one CurrentTextStyle notice, and the second
    // name is the one stored.
    p.d.SetCurrentTextStyle(QStringLiteral("standard"));
    p.d.SetCurrentTextStyle(QStringLiteral("MANCANTE"));
    EXPECT_EQ(p.d.CurrentTextStyle(), QStringLiteral("MANCANTE"));
    EXPECT_EQ(p.codici(), std::vector<int>{400});
    // Just the low 16 bits count: 0x10001 is 65537, and 65537 - 65536 leaves 1.
    p.d.SetFileStatus(0x10001);
    EXPECT_EQ(p.d.FileStatus(), 1);
    // FileStatus appears once, for the explicit SetFileStatus(). The step to 2 caused by
    // SetCurrentColor(5) is not announced, so a container cannot learn of changes to the drawing
    // from this event alone.
    EXPECT_EQ(cambiate, (std::vector<QString>{QStringLiteral("CurrentColor"), QStringLiteral("CurrentTextStyle"),
                                              QStringLiteral("FileStatus")}));
}

TEST(Drawkel, LookUpsCompareExactlyWhileKeysIgnoreCase)
{
    DisegnoProva p;
    p.d.AddLayer(QStringLiteral("muri"));
    // AddLayer() stores the name in upper case and LayerExists() compares letter by letter, so the
    // spelling just passed in is not found. The collection key does find it, because keys ignore
    // case.
    EXPECT_FALSE(p.d.LayerExists(QStringLiteral("muri")));
    EXPECT_TRUE(p.d.LayerExists(QStringLiteral("MURI")));
    EXPECT_EQ(p.d.Layers.Item(QStringLiteral("muri"))->LayerName(), QStringLiteral("MURI"));
    // TextStyleExists() passes over outer blanks and letter case, while StyleNameExists() refuses
    // the same word in small letters. The two cannot be exchanged.
    EXPECT_TRUE(p.d.TextStyleExists(QStringLiteral(" standard ")));
    EXPECT_FALSE(p.d.StyleNameExists(QStringLiteral("standard")));
    p.d.AddEntity();
    EXPECT_EQ(p.d.Entity, p.d.Entities.Item(p.d.Entities.Count()));
}

TEST(DrawkelRecords, WritesStoreAndMark)
{
    DisegnoProva p;
    p.d.AddEntity();
    DrawkelEntity& e = *p.d.Entity;
    // Each letto writes and reads back in one call, so one row covers a setter and its getter. The
    // lambdas capture nothing, which is what lets them convert to plain function pointers.
    struct Caso {
        const char* scritto;
        QString (*letto)(DrawkelEntity&, const QString&);
        const char* atteso;
    };
    // Layer, type, block, tag and line type names are raised to upper case. Text style, text and
    // handle keep the letters they were given.
    const std::vector<Caso> testi = {
        {"muri", [](DrawkelEntity& r, const QString& v) { r.SetLayerName(v); return r.LayerName(); }, "MURI"},
        {"line", [](DrawkelEntity& r, const QString& v) { r.SetEntityType(v); return r.EntityType(); }, "LINE"},
        {"door", [](DrawkelEntity& r, const QString& v) { r.SetBlockName(v); return r.BlockName(); }, "DOOR"},
        {"tag", [](DrawkelEntity& r, const QString& v) { r.SetTagString(v); return r.TagString(); }, "TAG"},
        {"dashed", [](DrawkelEntity& r, const QString& v) { r.SetLineType(v); return r.LineType(); }, "DASHED"},
        {"Standard", [](DrawkelEntity& r, const QString& v) { r.SetTextStyle(v); return r.TextStyle(); }, "Standard"},
        {"Testo", [](DrawkelEntity& r, const QString& v) { r.SetText(v); return r.Text(); }, "Testo"},
        {"1a", [](DrawkelEntity& r, const QString& v) { r.SetHandle(v); return r.Handle(); }, "1a"},
    };
    for (const auto& c : testi) {
        // The status goes back to 1 for each row, otherwise the 2 left by the row before would
        // hide a setter that does not mark.
        p.d.SetFileStatus(1);
        EXPECT_EQ(c.letto(e, QString::fromLatin1(c.scritto)), QString::fromLatin1(c.atteso)) << c.scritto;
        EXPECT_EQ(p.d.FileStatus(), 2) << c.scritto;
    }
    // Kind() follows the type text: the "line" row above left EntityType() at LINE.
    EXPECT_EQ(e.Kind(), DrawkelEntityKind::Line);

    // Thickness is held in single precision, so 0.1 comes back as about 0.1000000015, while X0
    // keeps the full double.
    e.SetThickness(0.1);
    EXPECT_EQ(e.Thickness(), double(0.1f));
    e.SetX0(0.1);
    EXPECT_EQ(e.X0(), 0.1);
    e.SetColor(-1);
    EXPECT_EQ(e.Color(), -1);
    p.d.SetFileStatus(1);
    // These are plain fields with no setter, so writing them cannot reach the status and it stays
    // at 1.
    e.vis = true;
    e.Col = 5;
    e.tipol = 2;
    EXPECT_EQ(p.d.FileStatus(), 1);

    // Sub-records keep their text as written.
    EXPECT_EQ(std::as_const(e).Vertexes().Count(), 0);
    // AddVertex() works on the current entity. That is still the one e refers to, so the new
    // vertex shows up through e.
    p.d.AddVertex(1);
    ASSERT_EQ(e.Vertexes().Count(), 1);
    DrawkelVertex& v = *e.Vertexes().Item(1);
    v.SetLayerName(QStringLiteral("muri"));
    EXPECT_EQ(v.LayerName(), QStringLiteral("muri"));
    v.Setg40(0.1f);
    EXPECT_EQ(v.g40(), 0.1f);
    p.d.SetFileStatus(1);
    auto knot = p.d.NewRecord<DrawkelKnot>();
    e.Knots().Add(knot);
    knot->SetKnotValue(knot->KnotValue());
    EXPECT_EQ(p.d.FileStatus(), 2);
}

TEST(DrawkelRecords, LayerStateKeepsFlagAndColourInStep)
{
    struct Caso {
        int16_t flag;
        bool frozen;
        int16_t atteso;
    };
    // Frozen is bit 1 of the flag and the other bits are kept: 64 frozen gives 65, and 65 thawed
    // gives 64 again. Setting a state the layer already has changes nothing, as in 65 to 65.
    for (const Caso& c : std::vector<Caso>{{64, true, 65}, {65, true, 65}, {65, false, 64}, {0, false, 0}}) {
        DrawkelLayer l;
        l.SetFlag(c.flag);
        l.SetFrozen(c.frozen);
        EXPECT_EQ(l.Flag(), c.atteso) << c.flag;
        EXPECT_EQ(l.Frozen(), c.frozen);
    }
    struct Colore {
        int16_t colore;
        bool on;
        int16_t atteso;
    };
    // A layer that is off has a negative colour. SetLayerOn() sets the sign instead of flipping
    // it: -5 switched off stays -5, and -5 switched on becomes 5.
    for (const Colore& c : std::vector<Colore>{{5, false, -5}, {-5, false, -5}, {-5, true, 5}, {-3, true, 3}}) {
        DrawkelLayer l;
        l.SetColor(c.colore);
        l.SetLayerOn(c.on);
        EXPECT_EQ(l.Color(), c.atteso) << c.colore;
    }
}

TEST(DrawkelRecords, QuietPropertiesLeaveTheStatus)
{
    DisegnoProva p;
    p.d.AddClass(QStringLiteral("image"));
    p.d.AddDimStyle(QStringLiteral("standard"));
    EXPECT_EQ(p.d.DIMSTYLEc->DimStyleName(), QStringLiteral("STANDARD"));
    p.d.SetFileStatus(1);
    p.d.Class->SetInstanceCount(3);
    auto& s = *p.d.DIMSTYLEc;
    // None of these setters marks the drawing. They are written in a row on purpose of one check:
    // a single one that marked would turn the 1 below into 2.
    s.SetDIMTMOVE(1), s.SetDIMLWE(1), s.SetDIMLWD(1), s.SetDIMLUNIT(1), s.SetDIMLDRBLK(QStringLiteral("x"));
    s.SetDIMDSEP(1), s.SetDIMAZIN(1), s.SetDIMATFIT(1), s.SetDIMALTRND(1), s.SetDIMADEC(1);
    EXPECT_EQ(p.d.FileStatus(), 1);
    // 70000 does not fit in 16 bits, so DIMALT must be held in something wider. It also marks,
    // unlike the setters above on the same record.
    s.SetDIMALT(70000);
    EXPECT_EQ(s.DIMALT(), 70000);
    EXPECT_EQ(p.d.FileStatus(), 2);
    p.d.SetFileStatus(1);
    s.SetDIMPOST(QStringLiteral("cm"));
    EXPECT_EQ(s.DIMPOST(), QStringLiteral("cm"));
    EXPECT_EQ(p.d.FileStatus(), 2);
    p.d.SetFileStatus(1);
    // ProxyFlags marks even when its own value is written back, while InstanceCount on the same
    // class record does not. Quietness belongs to the property, not to the record.
    p.d.Class->SetProxyFlags(p.d.Class->ProxyFlags());
    EXPECT_EQ(p.d.FileStatus(), 2);
}

TEST(DrawkelRecords, NewRecordsAreEmpty)
{
    DrawkelLineType t;
    EXPECT_EQ(t.LineTypeElements.Count(), 0);
    EXPECT_EQ(t.AlignmentCode(), 0);
    DrawkelBlock b;
    EXPECT_EQ(b.Entities.Count(), 0);
    DrawkelEntity e;
    EXPECT_EQ(e.Color(), 0);
    EXPECT_EQ(e.LineTypeScale(), 0);
    EXPECT_FALSE(e.vis);
    EXPECT_EQ(e.Kind(), DrawkelEntityKind::Other);
}

// The values an entity holds apart (more than those kept in place, cleared
// in any order) and a vertex's own part (made, copied, assigned, moved as its
// list grows) give back what was written, and every write through a list
// still marks the drawing.
TEST(DrawkelRecords, ValuesHeldApartAndVertexPartsKeepWhatWasWritten)
{
    DisegnoProva p;
    p.d.AddEntity();
    DrawkelEntity& e = *p.d.Entity;
    e.SetZ0(1.5);
    e.Setg40(2);
    // -0.0 compares equal to 0, so a store that drops values with == 0 would lose the sign. The
    // signbit check below catches that.
    e.Setg41(-0.0);
    e.Setg50(45);
    e.SetZ1(-3);
    e.SetLineType(QStringLiteral("dashed"));
    e.Setg90(7);
    e.Setg40(0); // one in place goes: one held beyond takes its room
    e.Setg50(0);
    EXPECT_EQ(e.Z0(), 1.5);
    // A value cleared by writing 0 reads as 0, the same as one never written, and its removal must
    // not disturb the neighbours checked around it.
    EXPECT_EQ(e.g40(), 0);
    EXPECT_TRUE(std::signbit(e.g41()));
    EXPECT_EQ(e.g50(), 0);
    EXPECT_EQ(e.Z1(), -3);
    EXPECT_EQ(e.LineType(), QStringLiteral("DASHED"));
    EXPECT_EQ(e.g90(), 7);
    e.SetText(QStringLiteral("uno"));
    e.SetAdditionalText(QStringLiteral("due"));
    EXPECT_EQ(e.Text(), QStringLiteral("uno"));
    EXPECT_EQ(e.AdditionalText(), QStringLiteral("due"));
    EXPECT_TRUE(e.PromptString().isEmpty());

    // This vertex belongs to no entity and serves as a pattern. It fills many fields so that each
    // copy below has a part of its own to carry along.
    DrawkelVertex solo;
    solo.SetX0(1);
    solo.SetZ0(2);
    solo.SetColor(-1);
    solo.Setg40(DrawkelWidthNotGiven);
    // The handle goes in as a number and is read as upper case hexadecimal text: 0x2A gives "2A".
    solo.SetHandleCodice(0x2A);
    solo.Setg71(3);
    solo.Setg42(0.5f);
    for (int i = 0; i < 40; ++i) {
        // Add() stores a copy and returns a reference to it, so SetY0(i) writes on the stored
        // vertex and not on solo. Raising the X0 of solo afterwards does not reach the copies: the
        // first keeps X0 1 and Y0 0, the fortieth has Y0 39.
        e.Vertexes().Add(solo).SetY0(i);
        solo.SetX0(solo.X0() + 1);
    }
    // The reference is taken after the loop, because a growing list moves its vertices and an
    // earlier one would be left dangling.
    const DrawkelVertex& primo = *e.Vertexes().Item(1);
    EXPECT_EQ(primo.X0(), 1);
    EXPECT_EQ(primo.Y0(), 0);
    EXPECT_EQ(primo.Z0(), 2);
    EXPECT_EQ(primo.Color(), -1);
    EXPECT_EQ(primo.g40(), DrawkelWidthNotGiven);
    EXPECT_EQ(primo.g41(), 0);
    EXPECT_EQ(primo.Handle(), QStringLiteral("2A"));
    EXPECT_EQ(primo.g71(), 3);
    EXPECT_EQ(primo.g42(), 0.5f);
    EXPECT_EQ(e.Vertexes().Item(40)->Y0(), 39);
    // Every vertex must still name e as its owner after the moves, since that is how a write on it
    // finds the drawing to mark.
    for (DrawkelVertex* v : e.Vertexes())
        EXPECT_EQ(v->Proprietario(), &e);

    p.d.SetFileStatus(1);
    DrawkelVertex copia = primo; // a copy belongs to no list
    copia.SetZ0(9);
    EXPECT_EQ(p.d.FileStatus(), 1);
    // The copy has its own Z0: had the two shared one part, the 9 written on copia would be read
    // here.
    EXPECT_EQ(primo.Z0(), 2);
    *e.Vertexes().Item(2) = DrawkelVertex(); // assigned: its own part goes, its list stays
    EXPECT_EQ(e.Vertexes().Item(2)->Z0(), 0);
    EXPECT_EQ(e.Vertexes().Item(2)->Proprietario(), &e);
    e.Vertexes().Item(3)->Setg41(1);
    EXPECT_EQ(p.d.FileStatus(), 2);
    // The assignment emptied this vertex, and writing Z0 gives it a value of its own again without
    // losing the owner.
    e.Vertexes().Item(2)->SetZ0(4);
    EXPECT_EQ(e.Vertexes().Item(2)->Proprietario(), &e);
}

// A record taken out of a drawing outlives it, and its writes still mark
// the status it was bound to.
TEST(DrawkelRecords, RecordOutlivesItsDrawing)
{
    std::shared_ptr<DrawkelEntity> tenuta;
    {
        DisegnoProva p;
        p.d.AddEntity();
        tenuta = p.d.Entity;
        tenuta->Vertexes().Add(DrawkelVertex());
    }
    // The drawing is gone by now, so the record and its vertex must reach a status that stays
    // alive by itself. A plain pointer back to the drawing would dangle here.
    tenuta->SetX0(1);
    tenuta->Vertexes().Item(1)->SetZ0(1);
    ASSERT_NE(tenuta->Status(), nullptr);
    EXPECT_EQ(tenuta->Status()->value, 2);
}

// The groups kept as read, once their texts share one piece of memory, read
// as before; a value taken out outlives the groups, and one written after
// leaves the others as they were.
TEST(DrawkelRecords, GroupsKeptAsReadShareTheirTexts)
{
    auto letti = std::make_unique<DrawkelGruppiLetti>();
    // The rows cover a null text, an empty one that is not null, letters outside ASCII and blanks
    // at both ends, each of which joining the texts could alter.
    const std::vector<std::pair<int16_t, QString>> casi = {
        {0, QString()}, {10, QStringLiteral("12.5")}, {1, QString::fromUtf8("Perché è così")}, {2, QStringLiteral("")},
        {20, QStringLiteral(" -3 ")}};
    for (const auto& [codice, valore] : casi)
        letti->gruppi.push_back({codice, valore});
    letti->Compatta();
    ASSERT_EQ(letti->gruppi.size(), casi.size());
    for (size_t i = 0; i < casi.size(); ++i) {
        EXPECT_EQ(letti->gruppi[i].codice, casi[i].first);
        EXPECT_EQ(letti->gruppi[i].valore, casi[i].second);
        // QString compares null and empty as equal, so the check above cannot tell group 0 from
        // group 3. This one does.
        EXPECT_EQ(letti->gruppi[i].valore.isNull(), casi[i].second.isNull());
        // Without a length, fromUtf16() reads up to a zero character. The texts in the shared
        // memory therefore need a terminator each, or one would run on into the next.
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(letti->gruppi[i].valore.utf16())), casi[i].second);
    }
    EXPECT_EQ(letti->gruppi[4].valore.trimmed().toDouble(), -3);
    QString tenuto = letti->gruppi[2].valore;
    letti->gruppi[1].valore = QStringLiteral("7");
    // Done in place, this append would run over the texts that follow in the shared memory. That
    // group 4 still reads " -3 " shows the value gets memory of its own first.
    letti->gruppi[2].valore.append(QStringLiteral("!"));
    EXPECT_EQ(letti->gruppi[4].valore, QStringLiteral(" -3 "));
    EXPECT_EQ(letti->gruppi[2].valore, QString::fromUtf8("Perché è così!"));
    // From here on tenuto is the sole holder of its text, so the shared memory must live as long
    // as a value that uses it, not as long as the groups.
    letti.reset();
    EXPECT_EQ(tenuto, QString::fromUtf8("Perché è così"));
}
