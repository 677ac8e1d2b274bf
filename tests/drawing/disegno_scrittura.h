/*
 * Builds one fixed plan through the drawing's current Entity and Block: each Add call moves them
 * to the new object, and the setters that follow fill it in. CostruisciPianta starts from a new
 * drawing, so whatever it held is replaced. The order of the calls is the order of the entities,
 * which matters for the attribute after its insert.
 */
#pragma once
// The plan that the writer tests write in every version: lines, a circle, an
// arc, light and heavy polylines with widths and bulges, a text, an MTEXT of
// more than 250 characters, an insert with an attribute, an aligned
// dimension, an ellipse and a spline.
#include "drawing/modello/Drawkel.h"

#include <cmath>
#include <memory>

namespace caldavia::prova {

inline DrawkelEntity& NuovaEntita(Drawkel& d, const char* tipo, const char* layer = "MURI")
{
    d.AddEntity(QString::fromLatin1(layer), 0);
    d.Entity->SetEntityType(QString::fromLatin1(tipo));
    return *d.Entity;
}

// w0 and w1 are the widths at the start and end of the segment that leaves this vertex. bulge is
// the tangent of a quarter of its arc's angle: 0 is straight, 1 a half circle, and a negative
// value turns clockwise. The layer is copied from the polyline, which must already have its own.
inline void Vertice(DrawkelEntity& e, double x, double y, float w0 = 0, float w1 = 0, float bulge = 0)
{
    auto v = std::make_shared<DrawkelVertex>();
    v->SetX0(x);
    v->SetY0(y);
    v->SetLayerName(e.LayerName());
    v->SetColor(-1);
    v->Setg40(w0);
    v->Setg41(w1);
    v->Setg42(bulge);
    e.Vertexes().Add(v);
}

// The MTEXT's whole text: 260 characters, so that it takes two chunks.
inline QString TestoMText()
{
    return QStringLiteral("Parete nord: ") + QString(240, QLatin1Char('x')) + QStringLiteral(" fine testo");
}

inline void CostruisciPianta(Drawkel& d)
{
    d.NewDrawing();
    d.AddLayer(QStringLiteral("MURI"), 1);
    d.AddLayer(QStringLiteral("TESTI"), 2);

    DrawkelEntity& linea = NuovaEntita(d, "LINE");
    linea.SetX1(10);
    // One third has no finite decimal form, and the next line mixes very large and very small
    // coordinates, so the numbers written are put to the test.
    linea.SetY1(1.0 / 3);
    DrawkelEntity& linea2 = NuovaEntita(d, "LINE");
    linea2.SetX0(-2.5);
    linea2.SetY0(1234567.125);
    linea2.SetX1(1e-7);
    linea2.SetY1(-0.000123456);
    // Colour 256 means "by layer" in DXF.
    linea2.SetColor(256);

    DrawkelEntity& cerchio = NuovaEntita(d, "CIRCLE");
    cerchio.SetX0(5);
    cerchio.SetY0(5);
    cerchio.Setg40(2.5);

    DrawkelEntity& arco = NuovaEntita(d, "ARC");
    arco.SetX0(1);
    arco.SetY0(2);
    arco.Setg40(3);
    arco.Setg50(10);
    arco.Setg51(200);

    DrawkelEntity& lw = NuovaEntita(d, "LWPOLYLINE");
    // Flag 1 closes the polyline, so the bulge -1 of the last vertex belongs to the side from (4,
    // 3) back to (0, 0).
    lw.Setg70(1);
    Vertice(lw, 0, 0, 0.1f, 0.2f, 0.5f);
    Vertice(lw, 4, 0, 0.2f, 0.2f, 0);
    Vertice(lw, 4, 3, 0, 0, -1);

    DrawkelEntity& pl = NuovaEntita(d, "POLYLINE");
    Vertice(pl, 10, 10, 0.25f, 0.5f, 0);
    Vertice(pl, 12, 10, 0, 0, 1);
    Vertice(pl, 12, 14, 0, 0, 0);

    DrawkelEntity& testo = NuovaEntita(d, "TEXT", "TESTI");
    testo.SetX0(1);
    testo.SetY0(1);
    testo.Setg40(0.5);
    testo.Setg50(30);
    // The accented letters are outside ASCII, so the text also depends on the encoding used.
    testo.SetText(QStringLiteral("Perché è già così"));

    DrawkelEntity& mtext = NuovaEntita(d, "MTEXT", "TESTI");
    mtext.SetX0(2);
    mtext.SetY0(8);
    mtext.Setg40(0.3);
    mtext.Setg41(8);
    mtext.Setg71(1);
    // The text has 13 + 240 + 11 = 264 characters: the first 250 go here and the last 14 into
    // Text, as DXF puts the final chunk apart.
    mtext.SetAdditionalText(TestoMText().left(250));
    mtext.SetText(TestoMText().mid(250));

    d.AddBlock(QStringLiteral("PORTA"));
    // Flag 2 says that the block holds attribute definitions, here the ATTDEF added below.
    d.Block->SetFlag(2);
    d.Block->SetX0(0);
    d.AddBlockEntity(QStringLiteral("PORTA"), QStringLiteral("MURI"), 0);
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    d.Entity->SetX1(0.9);
    d.AddBlockEntity(QStringLiteral("PORTA"), QStringLiteral("MURI"), 0);
    d.Entity->SetEntityType(QStringLiteral("ATTDEF"));
    d.Entity->SetX0(0.1);
    d.Entity->SetY0(0.5);
    d.Entity->Setg40(0.2);
    d.Entity->SetTagString(QStringLiteral("NUMERO"));
    d.Entity->SetPromptString(QStringLiteral("Numero porta"));

    DrawkelEntity& insert = NuovaEntita(d, "INSERT");
    insert.SetBlockName(QStringLiteral("PORTA"));
    insert.SetX0(20);
    insert.SetY0(0);
    insert.Setg41(1);
    insert.Setg42(1);
    insert.Setg43(1);
    // Comes straight after its INSERT, as DXF expects of attributes. Its tag is that of the
    // ATTDEF, and its place is the definition's (0.1, 0.5) moved by the insertion point (20, 0).
    DrawkelEntity& attrib = NuovaEntita(d, "ATTRIB");
    attrib.SetX0(20.1);
    attrib.SetY0(0.5);
    attrib.Setg40(0.2);
    attrib.SetTagString(QStringLiteral("NUMERO"));
    attrib.SetText(QStringLiteral("12"));

    d.AddAlignedDimension(0, -5, 10, -5, 2, 0, QStringLiteral("MURI"), 0);

    DrawkelEntity& ellisse = NuovaEntita(d, "ELLIPSE");
    ellisse.SetX0(30);
    ellisse.SetY0(5);
    // The end of the major axis is relative to the centre: half-length 4, and with the ratio 0.5 a
    // minor half-axis of 2. The parameters from 0 to 2 pi make it a full ellipse.
    ellisse.SetX1(4);
    ellisse.SetY1(0);
    ellisse.SetZ1(0);
    ellisse.Setg40(0.5);
    ellisse.Setg41(0);
    ellisse.Setg42(2 * 3.14159265358979323846);
    ellisse.SetExtrusionZ(1);

    DrawkelEntity& spline = NuovaEntita(d, "SPLINE");
    spline.Setg70(8);
    spline.Setg71(3);
    const double cp[5][2] = {{40, 0}, {42, 3}, {45, -1}, {47, 2}, {50, 0}};
    for (const auto& p : cp) {
        auto c = std::make_shared<DrawkelControlPoint>();
        c->SetX(p[0]);
        c->Sety(p[1]);
        spline.ControlPoints().Add(c);
    }
    // A spline needs control points + degree + 1 knots, here 5 + 3 + 1 = 9. The end knots repeated
    // four times make the curve start at (40, 0) and end at (50, 0).
    for (double k : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0}) {
        auto n = std::make_shared<DrawkelKnot>();
        n->SetKnotValue(k);
        spline.Knots().Add(n);
    }
    // The counts are set by hand and must follow the two lists above if these change.
    spline.Setg72(9);
    spline.Setg73(5);

    // A window chosen by hand, not the extents: the second line reaches far above it.
    d.MinX = -5;
    d.MinY = -10;
    d.MaxX = 55;
    d.MaxY = 20;
}

} // namespace caldavia::prova
