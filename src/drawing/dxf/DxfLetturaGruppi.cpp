// The DXF reader: the groups of one entity record. A kind's own groups (an
// LWPOLYLINE's vertices, a SPLINE's points, knots and weights, a solid's
// modeller data, a picture's clip boundary, a dimension's further points,
// ...) are read by the reader of its kind, in the table of the readers by
// kind; the groups that every entity has after them.
#include "drawing/dxf/DxfLetturaGruppi.h"

#include "drawing/modello/DrawkelTipi.h"

#include <algorithm>
#include <iterator>

namespace caldavia {

namespace {

using K = DrawkelEntityKind;

// The vertex list of an LWPOLYLINE is made ready for at most this many
// vertices at once; more grow it as they come.
constexpr int32_t kRiservaVertici = 65536;

// A reader of a kind's own groups: true when it took the group.
using LettoreGruppi = bool (*)(DxfLettore&, DxfEntitaInLettura&);

bool Nessuno(DxfLettore&, DxfEntitaInLettura&) { return false; }

// A line of the modeller's data (group 1, and 3 for its continuation).
bool DatiProprietari(DxfLettore& l, DrawkelEntity& e, bool continuazione)
{
    if (!l.Trim().empty()) {
        DrawkelPD pd;
        if (continuazione)
            pd.SetAdditionalLine(l.TestoTrim());
        else
            pd.SetProprietaryDataString(l.TestoTrim());
        e.ProprietaryDatas().Add(pd);
    }
    return true;
}

// REGION, BODY, 3DSOLID.
bool Solido(DxfLettore& l, DxfEntitaInLettura& s)
{
    const int c = l.Codice();
    return (c == 1 || c == 3) && DatiProprietari(l, *s.e, c == 3);
}

bool Tolleranza(DxfLettore& l, DxfEntitaInLettura& s)
{
    if (l.Codice() == 1)
        return DatiProprietari(l, *s.e, false);
    if (l.Codice() == 3) {
        s.e->SetDimensionStyle(l.TestoTrim());
        return true;
    }
    return false;
}

// OLEFRAME, OLE2FRAME: the object's binary data.
bool Ole(DxfLettore& l, DxfEntitaInLettura& s)
{
    if (l.Codice() != 310)
        return false;
    if (!l.Trim().empty()) {
        DrawkelBinaryData bd;
        bd.SetBinaryDataLine(l.TestoTrim());
        s.e->BinaryDatas().Add(bd);
    }
    return true;
}

// The block it shows (INSERT, DIMENSION).
bool NomeBlocco(DxfLettore& l, DxfEntitaInLettura& s)
{
    if (l.Codice() != 2)
        return false;
    s.e->SetBlockName(l.TestoTrim());
    return true;
}

bool Quota(DxfLettore& l, DxfEntitaInLettura& s)
{
    DrawkelEntity& e = *s.e;
    switch (l.Codice()) {
    case 2: return NomeBlocco(l, s);
    case 3: e.SetDimensionStyle(l.TestoTrim()); return true;
    // The further definition points (radius, angle).
    case 15: e.SetX5(l.Reale()); return true;
    case 25: e.SetY5(l.Reale()); return true;
    case 35: e.SetZ5(l.Reale()); return true;
    case 16: e.SetX6(l.Reale()); return true;
    case 26: e.SetY6(l.Reale()); return true;
    case 36: e.SetZ6(l.Reale()); return true;
    default: return false;
    }
}

bool TestoMultiplo(DxfLettore& l, DxfEntitaInLettura& s)
{
    if (s.incorporato || l.Codice() == 101) {
        s.incorporato = true;
        return true;
    }
    if (l.Codice() != 3)
        return false;
    // The chunks join as written: a blank at a chunk's edge is text.
    s.e->SetAdditionalText(s.e->AdditionalText() + l.Testo());
    return true;
}

bool DefinizioneAttributo(DxfLettore& l, DxfEntitaInLettura& s)
{
    if (l.Codice() == 3)
        s.e->SetPromptString(l.TestoTrim());
    else if (l.Codice() == 2)
        s.e->SetTagString(l.TestoTrim());
    else
        return false;
    return true;
}

bool Attributo(DxfLettore& l, DxfEntitaInLettura& s)
{
    if (l.Codice() != 2)
        return false;
    s.e->SetTagString(l.TestoTrim());
    return true;
}

// The shape's name.
bool Forma(DxfLettore& l, DxfEntitaInLettura& s)
{
    if (l.Codice() != 2)
        return false;
    s.e->SetText(l.TestoTrim());
    return true;
}

// The clip boundary: its vertices, in pixels.
bool Immagine(DxfLettore& l, DxfEntitaInLettura& s)
{
    DrawkelEntity& e = *s.e;
    if (l.Codice() == 14) {
        e.SetX4(l.Reale());
        e.Vertexes().Add(DrawkelVertex()).SetX0(e.X4());
        return true;
    }
    if (l.Codice() == 24) {
        e.SetY4(l.Reale());
        if (e.Vertex())
            e.Vertex()->SetY0(e.Y4());
        return true;
    }
    return false;
}

// The vertices, as many as group 90 allows, with their widths and bulges.
bool PolilineaLeggera(DxfLettore& l, DxfEntitaInLettura& s)
{
    DrawkelEntity& e = *s.e;
    switch (l.Codice()) {
    case 10:
        e.SetX0(l.Reale());
        ++s.contatore;
        if (s.limite < 0 || s.contatore <= s.limite)
            s.vertici->Add(DrawkelVertex()).SetX0(e.X0());
        return true;
    case 20:
        e.SetY0(l.Reale());
        if (DrawkelVertex* v = s.verticeCorrente())
            v->SetY0(e.Y0());
        return true;
    case 30:
        e.SetZ0(l.Reale());
        if (DrawkelVertex* v = s.verticeCorrente())
            v->SetZ0(e.Z0());
        return true;
    case 40:
    case 41: {
        const double w = l.Reale();
        if (l.Codice() == 40)
            e.Setg40(w);
        else
            e.Setg41(w);
        if (DrawkelVertex* v = s.verticeCorrente()) {
            // A width of 0 given takes the constant width, read before.
            const double larghezza = w > 0 ? w : e.g43();
            if (larghezza > 0) {
                if (l.Codice() == 40)
                    v->Setg40(l.SingoloDa(larghezza));
                else
                    v->Setg41(l.SingoloDa(larghezza));
            }
        }
        return true;
    }
    case 42:
        e.Setg42(l.Reale());
        if (DrawkelVertex* v = s.verticeCorrente())
            v->Setg42(l.SingoloDa(e.g42()));
        return true;
    case 90:
        // Only an LWPOLYLINE's own count sizes its vertex list.
        e.Setg90(l.Lungo());
        s.limite = std::max<int64_t>(0, e.g90());
        s.vertici->Clear();
        s.vertici->Reserve(size_t(std::min<int64_t>(s.limite, kRiservaVertici)));
        s.contatore = 0;
        return true;
    default: return false;
    }
}

// The control points (10), fit points (11), knots (40) and weights (41).
bool Spline(DxfLettore& l, DxfEntitaInLettura& s)
{
    DrawkelEntity& e = *s.e;
    switch (l.Codice()) {
    case 10: e.SetX0(l.Reale()); e.ControlPoints().Add(DrawkelControlPoint()).SetX(e.X0()); return true;
    case 20:
        e.SetY0(l.Reale());
        if (e.ControlPoint())
            e.ControlPoint()->Sety(e.Y0());
        return true;
    case 30:
        e.SetZ0(l.Reale());
        if (e.ControlPoint())
            e.ControlPoint()->Setz(e.Z0());
        return true;
    case 11: e.SetX1(l.Reale()); e.FitPoints().Add(DrawkelFitPoint()).SetX(e.X1()); return true;
    case 21:
        e.SetY1(l.Reale());
        if (e.FitPoint())
            e.FitPoint()->Sety(e.Y1());
        return true;
    case 31:
        e.SetZ1(l.Reale());
        if (e.FitPoint())
            e.FitPoint()->Setz(e.Z1());
        return true;
    case 40: e.Setg40(l.Reale()); e.Knots().Add(DrawkelKnot()).SetKnotValue(e.g40()); return true;
    case 41: e.Setg41(l.Reale()); e.Weights().Add(DrawkelWeight()).SetWeightValue(e.g41()); return true;
    default: return false;
    }
}

// The reader of each kind's own groups, each line naming its kind, in the
// order of DrawkelEntityKind: a kind added without its line, or a line out
// of its place, fails the build.
constexpr DrawkelRigaTipo<LettoreGruppi> kLettori[] = {
    {K::Other, Nessuno},
    {K::Line, Nessuno},
    {K::Line3D, Nessuno},
    {K::XLine, Nessuno},
    {K::Ray, Nessuno},
    {K::Point, Nessuno},
    {K::Circle, Nessuno},
    {K::Arc, Nessuno},
    {K::Ellipse, Nessuno},
    {K::Text, Nessuno},
    {K::MText, TestoMultiplo},
    {K::Attdef, DefinizioneAttributo},
    {K::Attrib, Attributo},
    {K::Shape, Forma},
    {K::Insert, NomeBlocco},
    {K::Dimension, Quota},
    {K::Solid, Nessuno},
    {K::Trace, Nessuno},
    {K::Face3D, Nessuno},
    {K::LwPolyline, PolilineaLeggera},
    {K::Polyline, Nessuno},
    {K::Vertex, Nessuno},
    {K::SeqEnd, Nessuno},
    {K::Spline, Spline},
    {K::Hatch, Nessuno},
    {K::Image, Immagine},
    {K::Viewport, Nessuno},
    {K::Tolerance, Tolleranza},
    {K::Region, Solido},
    {K::Body, Solido},
    {K::Solid3D, Solido},
    {K::OleFrame, Ole},
    {K::Ole2Frame, Ole},
    {K::Mline, Nessuno},
    {K::Leader, Nessuno},
    {K::ProxyEntity, Nessuno},
};
static_assert(DrawkelTipiAlPosto(kLettori), "every kind of entity has its reader in kLettori, at its own place");

// The groups every entity has, or that the model keeps of any kind; false
// for a group the model does not hold.
bool Comuni(DxfLettore& l, DrawkelEntity& e)
{
    switch (l.Codice()) {
    case 1: e.SetText(l.Testo()); break;
    case 62: {
        double colore = 0;
        if (DxfNumeroIntero(l.Valore(), colore))
            e.SetColor(l.LungoDa(colore));
        break;
    }
    case 6: e.SetLineTypeId(l.NomeId()); break;
    case 38: e.SetElev(l.Reale()); break;
    case 39: e.SetThickness(l.Reale()); break;
    case 10: e.SetX0(l.Reale()); break;
    case 20: e.SetY0(l.Reale()); break;
    case 30: e.SetZ0(l.Reale()); break;
    case 11: e.SetX1(l.Reale()); break;
    case 21: e.SetY1(l.Reale()); break;
    case 31: e.SetZ1(l.Reale()); break;
    case 12: e.SetX2(l.Reale()); break;
    case 22: e.SetY2(l.Reale()); break;
    case 32: e.SetZ2(l.Reale()); break;
    case 13: e.SetX3(l.Reale()); break;
    case 23: e.SetY3(l.Reale()); break;
    case 33: e.SetZ3(l.Reale()); break;
    case 14: e.SetX4(l.Reale()); break;
    case 24: e.SetY4(l.Reale()); break;
    case 34: e.SetZ4(l.Reale()); break;
    case 40: e.Setg40(l.Reale()); break;
    case 41: e.Setg41(l.Reale()); break;
    case 42: e.Setg42(l.Reale()); break;
    case 43: e.Setg43(l.Reale()); break;
    case 44: e.Setg44(l.Reale()); break;
    case 45: e.Setg45(l.Reale()); break;
    case 50: e.Setg50(l.Reale()); break;
    case 51: e.Setg51(l.Reale()); break;
    case 68: e.Setg68(l.Intero()); break;
    case 69: e.Setg69(l.Intero()); break;
    case 70: e.Setg70(l.Intero()); break;
    case 90: e.Setg90(l.Lungo()); break;
    case 91: e.Setg91(l.Lungo()); break;
    case 280: e.Setg280(l.Corto()); break;
    case 281: e.Setg281(l.Corto()); break;
    case 282: e.Setg282(l.Corto()); break;
    case 283: e.Setg283(l.Corto()); break;
    case 340: e.Setg340(l.TestoTrim()); break;
    case 76: e.Setg76(l.Intero()); break;
    case 71: e.Setg71(l.Intero()); break;
    case 72: e.Setg72(l.Intero()); break;
    case 73: e.Setg73(l.Intero()); break;
    case 74: e.Setg74(l.Intero()); break;
    case 7: e.SetTextStyleId(l.NomeEsattoId()); break;
    case 5: e.SetHandleCodice(l.Handle()); break;
    case 67: e.SetSpace(l.Intero()); break;
    case 60: e.SetVisibility(l.Intero()); break;
    case 48: e.SetLineTypeScale(l.Singolo()); break;
    case 210: e.SetExtrusionX(l.Singolo()); break;
    case 220: e.SetExtrusionY(l.Singolo()); break;
    case 230: e.SetExtrusionZ(l.Singolo()); break;
    default: return false;
    }
    return true;
}

} // namespace

bool DxfGruppoEntita(DxfLettore& l, DxfEntitaInLettura& s)
{
    return kLettori[size_t(s.tipo)].f(l, s) || Comuni(l, *s.e);
}

} // namespace caldavia
