// The DXF writer: one writer per kind of entity, out of the parts that the
// records share (head, layer and colour, points, texts, extrusion), and the
// table of the writers by kind.
//
// The layer line follows the subclass markers and some groups come late:
// readers that collect groups by code read it.
#include "drawing/dxf/DxfScritturaRecord.h"

#include "drawing/modello/DrawkelGruppiLetti.h"
#include "drawing/modello/DrawkelTipi.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace caldavia::dxfscrittura {

// The groups every entity has in its AcDbEntity part, after the marker:
// paper space (0, model space, is the default), layer, line type, colour.
void Comuni(Contesto& c, const DrawkelEntity& e)
{
    Uscita& u = c.u;
    if (e.Space() != 0 && c.V >= 11)
        u.GI(67, e.Space());
    u.GT(8, e.LayerName());
    if (!e.LineType().isEmpty())
        u.GT(6, e.LineType());
    if (e.Color() >= 0)
        u.GC(62, e.Color());
}

namespace {

using K = DrawkelEntityKind;

// The head: type, handle, the AcDbEntity part with the common groups, and
// the subclass marker of the type.
void Testa(Record& r)
{
    Uscita& u = r.u;
    u.RigaCodice(0);
    if (r.convertita)
        u.Riga("POLYLINE");
    else
        u.Testo(r.e.EntityType());
    if (r.c.handle)
        u.GT({5, 2}, r.c.HandlePer(r.e.Handle()));
    r.Marcatore("AcDbEntity");
    Comuni(r.c, r.e);
    if (!r.r13 || r.k == DrawkelEntityKind::Attdef)
        return;
    const char* fissa = r.convertita ? "AcDb2dPolyline" : Sottoclasse(r.k, r.e);
    const QString sottoclasse = fissa ? QString::fromLatin1(fissa) : SottoclasseGenerica(r.e.EntityType());
    r.Parte(sottoclasse);
    u.GT(100, sottoclasse);
    if (r.k == DrawkelEntityKind::LwPolyline && r.V >= 14 && r.e.Vertexes().Count() > 0)
        u.GI(90, r.e.Vertexes().Count());
}

// What a record carries of its own after its head: block name (not for
// ATTRIB), elevation (group 38 up to version 11, the third coordinates
// after) and thickness.
void Generali(Record& r)
{
    Uscita& u = r.u;
    const DrawkelEntity& e = r.e;
    if (r.k != DrawkelEntityKind::Attrib && !e.BlockName().isEmpty())
        u.GT(2, e.BlockName());
    const bool quota = e.Elev() != 0 && r.V >= 12;
    r.z0 = quota ? e.Elev() : e.Z0();
    r.z1 = quota ? e.Elev() : e.Z1();
    r.z2 = quota ? e.Elev() : e.Z2();
    r.z3 = quota ? e.Elev() : e.Z3();
    if (e.Elev() != 0 && r.V <= 11)
        u.GR(38, e.Elev());
    r.RealeSe(39, e.Thickness());
}

void Punto0(Record& r) { r.Punto(10, r.e.X0(), r.e.Y0(), r.z0); }
void Punto1(Record& r) { r.Punto(11, r.e.X1(), r.e.Y1(), r.z1); }
// The corners 2 and 3 of a SOLID, TRACE, 3DFACE or IMAGE.
void Punti23(Record& r)
{
    r.Punto(12, r.e.X2(), r.e.Y2(), r.z2);
    r.Punto(13, r.e.X3(), r.e.Y3(), r.z3);
}

void Estrusione(Record& r)
{
    const DrawkelEntity& e = r.e;
    if (AlmenoUno(e.ExtrusionX(), e.ExtrusionY(), e.ExtrusionZ())) {
        r.u.GR({210, 4}, e.ExtrusionX());
        r.u.GR({220, 4}, e.ExtrusionY());
        r.u.GR({230, 4}, e.ExtrusionZ());
    }
}

// The text of an ATTRIB or TEXT (group 1), its continuation in pieces (group 3).
void TestoEContinuazione(Record& r)
{
    r.u.GT(1, r.e.Text());
    for (const QString& pezzo : Pezzi(r.e.AdditionalText()))
        r.u.GT(3, pezzo);
}

// The scales, spacing and counts of a text or an insert (41, 42, 43, 71, 44,
// 45); an insert's scales are written where they are not 1, their default.
void Scale(Record& r)
{
    const DrawkelEntity& e = r.e;
    if (r.k == DrawkelEntityKind::Insert) {
        const std::pair<int, double> scale[] = {{41, e.g41()}, {42, e.g42()}, {43, e.g43()}};
        for (const auto& [codice, valore] : scale)
            if (valore != 1)
                r.u.GR(codice, valore);
    } else {
        r.RealeSe(41, e.g41());
        r.RealeSe(42, e.g42());
        r.RealeSe(43, e.g43());
    }
    r.InteroSe(71, e.g71());
    r.RealeSe(44, e.g44());
    r.RealeSe(45, e.g45());
}

// The rotation and oblique angle of a text.
void Angoli(Record& r)
{
    r.u.GR(50, r.e.g50());
    r.RealeSe(51, r.e.g51());
}

// The style, alignment point and justification of a text; an ATTRIB puts its
// tag among them.
void Allineamento(Record& r)
{
    Uscita& u = r.u;
    const DrawkelEntity& e = r.e;
    if (!e.TextStyle().isEmpty())
        u.GT(7, e.TextStyle());
    r.PuntoSe(11, e.X1(), e.Y1(), e.Z1());
    if (r.k == K::MText)
        r.InteroSe(71, e.g71());
    r.InteroSe(72, e.g72());
    if (r.k == K::Attrib) {
        r.Marcatore("AcDbAttribute");
        u.GT(2, e.TagString());
    } else if (r.k == K::Text) {
        r.Marcatore("AcDbText");
    }
    if (r.V > 10)
        r.InteroSe(73, e.g73());
    // An attribute's vertical alignment (its 73 is the field's length).
    if (r.k == K::Attrib && r.V > 10)
        r.InteroSe(74, e.g74());
}

// The proprietary data lines of a REGION, BODY, 3DSOLID or IMAGE.
void DatiProprietari(Record& r)
{
    r.InteroSe(70, r.e.g70());
    for (const auto& pd : r.e.ProprietaryDatas()) {
        if (pd->ProprietaryDataString().trimmed().isEmpty())
            continue;
        r.u.GT(1, pd->ProprietaryDataString());
        if (!pd->AdditionalLine().trimmed().isEmpty())
            r.u.GT(3, pd->AdditionalLine());
    }
}

// ---- The records, one writer per type -------------------------------------------

// POINT, VERTEX, SEQEND (without the point) and the types no writer names.
void ScriviGenerico(Record& r)
{
    Testa(r);
    Generali(r);
    if (r.k != DrawkelEntityKind::SeqEnd)
        Punto0(r);
    Estrusione(r);
}

// LINE, 3DLINE, XLINE, RAY.
void ScriviLinea(Record& r)
{
    Testa(r);
    Generali(r);
    Punto0(r);
    Punto1(r);
    Estrusione(r);
}

void ScriviCerchio(Record& r)
{
    Testa(r);
    Generali(r);
    Punto0(r);
    r.u.GR(40, r.e.g40());
    Estrusione(r);
}

void ScriviArco(Record& r)
{
    Testa(r);
    Generali(r);
    Punto0(r);
    r.u.GR(40, r.e.g40());
    r.Marcatore("AcDbArc");
    r.u.GR(50, r.e.g50());
    r.u.GR(51, r.e.g51());
    Estrusione(r);
}

void ScriviEllisse(Record& r)
{
    Testa(r);
    Generali(r);
    Punto0(r);
    Punto1(r);
    r.u.GR(40, r.e.g40());
    r.RealeSe(41, r.e.g41());
    r.RealeSe(42, r.e.g42());
    Estrusione(r);
}

void ScriviTesto(Record& r)
{
    Testa(r);
    TestoEContinuazione(r);
    Generali(r);
    Punto0(r);
    r.u.GR(40, r.e.g40());
    Scale(r);
    Angoli(r);
    Allineamento(r);
    Estrusione(r);
}

void ScriviAttributo(Record& r)
{
    Testa(r);
    TestoEContinuazione(r);
    Generali(r);
    Punto0(r);
    r.u.GR(40, r.e.g40());
    Scale(r);
    Angoli(r);
    Allineamento(r);
    r.u.GI(70, r.e.g70());
    Estrusione(r);
    r.Chiudi();
    if (ChiudeAttributi(r.collezione, r.posizione))
        ScriviFineSequenza(r.c, r.e.SeqEndHandle(), QString(), r.e.GruppiFineSequenza());
}

void ScriviDefinizioneAttributo(Record& r)
{
    Testa(r);
    Generali(r);
    r.Marcatore("AcDbText");
    Punto0(r);
    r.u.GR(40, r.e.g40());
    r.u.GT(1, r.e.Text());
    Scale(r);
    Angoli(r);
    Allineamento(r);
    Estrusione(r);
    r.Marcatore("AcDbAttributeDefinition");
    r.u.GT(2, r.e.TagString());
    r.u.GT(3, r.e.PromptString());
    r.u.GI(70, r.e.g70());
    if (r.V > 10)
        r.InteroSe(74, r.e.g74());
}

// An MTEXT's earlier chunks (group 3) come before its last (group 1).
void ScriviTestoMultiplo(Record& r)
{
    Testa(r);
    const std::vector<QString> pezzi = Pezzi(InterruzioniMText(r.e.AdditionalText() + r.e.Text()));
    for (size_t i = 0; i + 1 < pezzi.size(); ++i)
        r.u.GT(3, pezzi[i]);
    r.u.GT(1, pezzi.empty() ? QString() : pezzi.back());
    Generali(r);
    Punto0(r);
    r.u.GR(40, r.e.g40());
    r.u.GR(41, r.e.g41());
    r.RealeSe(50, r.e.g50());
    Allineamento(r);
    Estrusione(r);
}

// A SHAPE carries its oblique angle twice when it has one.
void ScriviForma(Record& r)
{
    Testa(r);
    r.u.GT(2, r.e.Text());
    Generali(r);
    Punto0(r);
    r.u.GR(40, r.e.g40());
    r.RealeSe(41, r.e.g41());
    Angoli(r);
    r.u.GR(51, r.e.g51());
    Estrusione(r);
}

void ScriviInserimento(Record& r)
{
    Testa(r);
    if (r.collezione && r.posizione < r.collezione->Count() &&
        r.collezione->Item(r.posizione + 1)->Kind() == DrawkelEntityKind::Attrib)
        r.u.G({66, 4}, "  1");
    Generali(r);
    Punto0(r);
    Scale(r);
    r.u.GR(50, r.e.g50());
    r.InteroSe(70, r.e.g70());
    Estrusione(r);
}

// No dimension style before the DIMSTYLE table of version 11.
void StileQuota(Record& r)
{
    if (!r.e.DimensionStyle().isEmpty() && r.V > 10)
        r.u.GT(3, r.e.DimensionStyle());
}

// The subclass that holds the points of a dimension of its type (group 70,
// its lowest three bits) beyond the linear ones.
const char* SottoclasseQuota(int16_t tipo)
{
    switch (tipo & 7) {
    case 2: return "AcDb2LineAngularDimension";
    case 3: return "AcDbDiametricDimension";
    case 4: return "AcDbRadialDimension";
    case 5: return "AcDb3PointAngularDimension";
    case 6: return "AcDbOrdinateDimension";
    default: return nullptr;
    }
}

// A dimension with its type, so that a reader measures it again as it was
// drawn: a radius from its centre (10) to group 15, an angle between its
// lines (13, 14, 15, 10) at its arc (16).
void ScriviQuota(Record& r)
{
    const DrawkelEntity& e = r.e;
    Testa(r);
    StileQuota(r);
    Generali(r);
    Punto0(r);
    Punto1(r);
    r.InteroSe(70, e.g70());
    if (!e.Text().isEmpty())
        r.u.GT(1, e.Text());
    // The measurement the dimension shows, from version 13.
    if (r.r13)
        r.RealeSe(42, e.g42());
    r.PuntoSe(12, e.X2(), e.Y2(), r.z2, true);
    const char* propria = SottoclasseQuota(e.g70());
    r.Marcatore(propria ? propria : "AcDbAlignedDimension");
    r.PuntoSe(13, e.X3(), e.Y3(), r.z3, true);
    r.PuntoSe(14, e.X4(), e.Y4(), e.Z4(), true);
    r.PuntoSe(15, e.X5(), e.Y5(), e.Z5(), true);
    r.PuntoSe(16, e.X6(), e.Y6(), e.Z6(), true);
    if (propria) {
        // The leader's length of a radius or a diameter.
        r.RealeSe(40, e.g40());
    } else {
        r.RealeSe(50, e.g50());
        r.Marcatore("AcDbRotatedDimension");
    }
    Estrusione(r);
}

void ScriviTolleranza(Record& r)
{
    Testa(r);
    StileQuota(r);
    Generali(r);
    Punto0(r);
    r.PuntoSe(11, r.e.X1(), r.e.Y1(), r.z1);
    for (const auto& pd : r.e.ProprietaryDatas())
        if (!pd->ProprietaryDataString().trimmed().isEmpty())
            r.u.GT(1, pd->ProprietaryDataString());
    Estrusione(r);
}

// SOLID, TRACE, 3DFACE (the face with its edge flags).
void ScriviQuadrilatero(Record& r)
{
    Testa(r);
    Generali(r);
    Punto0(r);
    Punto1(r);
    Punti23(r);
    if (r.k == DrawkelEntityKind::Face3D)
        r.InteroSe(70, r.e.g70());
    Estrusione(r);
}

// The clip boundary as read (its count and its vertices, in pixels); an
// image made here is clipped to the rectangle from (0, 0) to corner 3.
void ScriviImmagine(Record& r)
{
    Uscita& u = r.u;
    const DrawkelEntity& e = r.e;
    Testa(r);
    Generali(r);
    Punto0(r);
    Punto1(r);
    Punti23(r);
    if (!e.g340().isEmpty())
        u.GT({340, 5}, e.g340());
    u.GI({280, 4}, e.g280());
    u.GI({281, 4}, e.g281());
    u.GI({282, 4}, e.g282());
    u.GI({283, 4}, e.g283());
    u.GI(71, e.g71());
    const auto& ritaglio = e.Vertexes();
    if (ritaglio.IsEmpty()) {
        u.GI(91, e.g91());
        u.GR(14, 0.0);
        u.GR(24, 0.0);
        u.GR(14, e.X3());
        u.GR(24, e.Y3());
    } else {
        // The count as read, even where it disagrees with the vertices.
        u.GI(91, e.g91());
        for (const auto& v : ritaglio) {
            u.GR(14, v->X0());
            u.GR(24, v->Y0());
        }
    }
    DatiProprietari(r);
    Estrusione(r);
}

// Up to version 12 a viewport's view is its "ACAD" "MVIEW" extended data, in
// the order of R11 (version 16 of the data): taken from the groups of a
// viewport read from a later version where it kept them, else the view of
// the viewport's own paper (its centre, its height, looking down).
void VistaR12(Record& r)
{
    Uscita& u = r.u;
    const DrawkelEntity& e = r.e;
    const DrawkelGruppiLetti* g = e.GruppiLetti();
    auto letto = [g](int codice, double predefinito) {
        if (g && g->r13)
            for (const DrawkelGruppiLetti::Gruppo& gr : g->gruppi)
                if (gr.codice == codice) {
                    bool ok = false;
                    const double v = gr.valore.trimmed().toDouble(&ok);
                    return ok && std::isfinite(v) ? v : predefinito;
                }
        return predefinito;
    };
    auto intero = [&letto](int codice, int predefinito) {
        return int64_t(std::clamp(letto(codice, predefinito), -32768.0, 32767.0));
    };
    const int64_t stato = int64_t(letto(90, 0));
    u.GI(1070, 16);
    for (const int codice : {17, 16}) {
        const double z = codice == 16 ? 1 : 0;
        u.GR(1010, letto(codice, 0));
        u.GR(1020, letto(codice + 10, 0));
        u.GR(1030, letto(codice + 20, z));
    }
    u.GR(1040, letto(51, 0));
    // The view's height and centre as the model holds them (read, they
    // follow the drawing's transforms).
    const bool vista = e.g45() != 0;
    u.GR(1040, vista ? e.g45() : e.g41());
    u.GR(1040, vista ? e.X2() : e.X0());
    u.GR(1040, vista ? e.Y2() : e.Y0());
    u.GR(1040, letto(42, 50));
    u.GR(1040, letto(43, 0));
    u.GR(1040, letto(44, 0));
    u.GI(1070, intero(281, 0));
    u.GI(1070, intero(72, 100));
    // The switches of the status (group 90): fast zoom, snap, grid, isometric snap.
    u.GI(1070, (stato & 0x80) ? 1 : 0);
    u.GI(1070, intero(74, 0));
    u.GI(1070, (stato & 0x100) ? 1 : 0);
    u.GI(1070, (stato & 0x200) ? 1 : 0);
    u.GI(1070, (stato & 0x400) ? 1 : 0);
    u.GI(1070, 0);
    u.GR(1040, letto(50, 0));
    u.GR(1040, letto(13, 0));
    u.GR(1040, letto(23, 0));
    u.GR(1040, letto(14, 10));
    u.GR(1040, letto(24, 10));
    u.GR(1040, letto(15, 10));
    u.GR(1040, letto(25, 10));
    u.GI(1070, (stato & 0x800) ? 1 : 0);
    u.G(1002, "{");
    u.G(1002, "}");
}

void ScriviVista(Record& r)
{
    Uscita& u = r.u;
    Testa(r);
    Generali(r);
    Punto0(r);
    u.GR(40, r.e.g40());
    u.GR(41, r.e.g41());
    u.GI(68, r.e.g68());
    u.GI(69, r.e.g69());
    // The view's centre and height, where the model holds them.
    if (r.V >= 13 && r.e.g45() != 0) {
        u.GR(12, r.e.X2());
        u.GR(22, r.e.Y2());
        u.GR(45, r.e.g45());
    }
    u.G(1001, "ACAD");
    u.G(1000, "MVIEW");
    u.G(1002, "{");
    if (r.V <= 12)
        VistaR12(r);
    u.G(1002, "}");
    Estrusione(r);
}

// REGION, BODY, 3DSOLID.
void ScriviSolido(Record& r)
{
    Testa(r);
    Generali(r);
    DatiProprietari(r);
    Estrusione(r);
}

// OLEFRAME, OLE2FRAME (the latter with its second corner).
void ScriviOle(Record& r)
{
    const DrawkelEntity& e = r.e;
    Testa(r);
    Generali(r);
    Punto0(r);
    if (r.k == DrawkelEntityKind::Ole2Frame)
        Punto1(r);
    r.InteroSe(70, e.g70());
    r.InteroSe(90, e.g90());
    for (const auto& bd : e.BinaryDatas())
        if (!bd->BinaryDataLine().trimmed().isEmpty())
            r.u.GT(310, bd->BinaryDataLine());
    r.u.G({1, 2}, "OLE");
    Estrusione(r);
}

// The counts are those of the lists written; the tangents carry their third
// coordinate in every version; knots, weights and points follow from
// version 13.
void ScriviSpline(Record& r)
{
    Uscita& u = r.u;
    const DrawkelEntity& e = r.e;
    Testa(r);
    Generali(r);
    r.RealeSe(44, e.g44());
    r.InteroSe(71, e.g71());
    r.InteroSe(72, e.Knots().Count());
    r.InteroSe(73, e.ControlPoints().Count());
    r.InteroSe(74, e.FitPoints().Count());
    r.PuntoSe(12, e.X2(), e.Y2(), e.Z2(), true);
    r.PuntoSe(13, e.X3(), e.Y3(), e.Z3(), true);
    u.GI(70, e.g70());
    Estrusione(r);
    if (!r.r13)
        return;
    for (const auto& k : e.Knots())
        u.GR(40, k->KnotValue());
    for (const auto& w : e.Weights())
        u.GR(41, w->WeightValue());
    for (const auto& p : e.ControlPoints())
        r.Punto(10, p->X(), p->y(), p->z(), true);
    for (const auto& p : e.FitPoints())
        r.Punto(11, p->X(), p->y(), p->z(), true);
}

void ScriviPolilinea(Record& r)
{
    const DrawkelEntity& e = r.e;
    Testa(r);
    Generali(r);
    if (r.V > 10)
        r.Punto(10, e.X0(), e.Y0(), r.z0);
    r.u.GI(70, e.g70());
    r.RealeSe(40, e.g40());
    r.RealeSe(41, e.g41());
    r.RealeSe(42, e.g42());
    r.RealeSe(43, e.g43());
    Estrusione(r);
    ScriviSeguonoVertici(r.c, e);
    r.Chiudi();
    ScriviVerticiPolilinea(r.c, e, r.r13 && (e.g70() & 8));
}

// A light polyline's own width is its constant width (group 43); a POLYLINE
// takes it as the default widths of its vertices.
void ScriviPolilineaLeggera(Record& r)
{
    Uscita& u = r.u;
    const DrawkelEntity& e = r.e;
    Testa(r);
    Generali(r);
    u.GI(70, e.g70());
    if (e.g43() != 0) {
        if (r.convertita) {
            u.GR(40, e.g43());
            u.GR(41, e.g43());
        } else {
            u.GR(43, e.g43());
        }
    }
    Estrusione(r);
    if (r.convertita) {
        u.G(66, " 1");
        r.Chiudi();
        return ScriviVerticiConvertiti(r.c, e);
    }
    for (const auto& vp : e.Vertexes()) {
        const DrawkelVertex& v = *vp;
        u.GR(10, v.X0());
        u.GR(20, v.Y0());
        if (LarghezzaData(v.g40()))
            u.GR(40, v.g40());
        if (LarghezzaData(v.g41()))
            u.GR(41, v.g41());
        r.RealeSe(42, v.g42());
    }
}

// The writer of each kind, each line naming its kind, in the order of
// DrawkelEntityKind: a kind added without its line, or a line out of its
// place, fails the build.
constexpr DrawkelRigaTipo<Scrittore> kScrittori[] = {
    {K::Other, ScriviGenerico},
    {K::Line, ScriviLinea},
    {K::Line3D, ScriviLinea},
    {K::XLine, ScriviLinea},
    {K::Ray, ScriviLinea},
    {K::Point, ScriviGenerico},
    {K::Circle, ScriviCerchio},
    {K::Arc, ScriviArco},
    {K::Ellipse, ScriviEllisse},
    {K::Text, ScriviTesto},
    {K::MText, ScriviTestoMultiplo},
    {K::Attdef, ScriviDefinizioneAttributo},
    {K::Attrib, ScriviAttributo},
    {K::Shape, ScriviForma},
    {K::Insert, ScriviInserimento},
    {K::Dimension, ScriviQuota},
    {K::Solid, ScriviQuadrilatero},
    {K::Trace, ScriviQuadrilatero},
    {K::Face3D, ScriviQuadrilatero},
    {K::LwPolyline, ScriviPolilineaLeggera},
    {K::Polyline, ScriviPolilinea},
    {K::Vertex, ScriviGenerico},
    {K::SeqEnd, ScriviGenerico},
    {K::Spline, ScriviSpline},
    {K::Hatch, ScriviGenerico}, // written as read
    {K::Image, ScriviImmagine},
    {K::Viewport, ScriviVista},
    {K::Tolerance, ScriviTolleranza},
    {K::Region, ScriviSolido},
    {K::Body, ScriviSolido},
    {K::Solid3D, ScriviSolido},
    {K::OleFrame, ScriviOle},
    {K::Ole2Frame, ScriviOle},
    {K::Mline, ScriviGenerico}, // written as read
    {K::Leader, ScriviGenerico}, // written as read
    {K::ProxyEntity, ScriviGenerico}, // written as read
};
static_assert(DrawkelTipiAlPosto(kScrittori), "every kind of entity has its writer in kScrittori, at its own place");

} // namespace

// The first version that holds a group the model does not hold, beyond the
// dialect it was read in: the AcDbEntity part's line weight and plot style
// (2000), true colour, colour name and transparency (2004), shadows (2007);
// an MTEXT's defined height and its embedded object, its columns (2007);
// an attribute's kind of lines, its flag and its embedded object, its lines
// (2007), its version and lock (2010).
int16_t PrimaVersioneGruppo(DrawkelEntityKind k, int codice, bool incorporato)
{
    switch (codice) {
    case 370:
    case 380: return 2000;
    case 420:
    case 430:
    case 440: return 2004;
    case 284: return 2007;
    default: break;
    }
    if (k == K::Attrib || k == K::Attdef) {
        if (incorporato || codice == 71 || codice == 72)
            return 2007;
        return codice == 280 ? 2010 : 0;
    }
    return k == K::MText && (codice == 46 || incorporato) ? 2007 : 0;
}

namespace {

// Writes the record's own groups not held of the part `sola` (all those
// left, when null) that the version holds, each once.
void ScriviResto(Record& r, const QString* sola)
{
    const std::vector<DrawkelGruppiLetti::Gruppo>& g = r.resto->gruppi;
    if (r.restoScritto.size() != g.size())
        r.restoScritto.assign(g.size(), false);
    // Groups read in one dialect are the other's neither.
    const bool dialetto = r.resto->r13 == r.r13;
    QStringView parte;
    bool incorporato = false;
    for (size_t i = 0; i < g.size() && g[i].codice != 1001; ++i) {
        if (g[i].codice == 100) {
            parte = g[i].valore;
            incorporato = false;
            continue;
        }
        incorporato = incorporato || g[i].codice == 101;
        if (r.restoScritto[i] || (sola && parte != *sola))
            continue;
        r.restoScritto[i] = true;
        if (dialetto && (r.c.ogniLetta || r.V >= PrimaVersioneGruppo(r.k, g[i].codice, incorporato)))
            r.u.GT(g[i].codice, g[i].valore);
    }
}

} // namespace

void Record::Parte(const QString& sottoclasse)
{
    if (resto && !chiuso)
        ScriviResto(*this, &parte);
    parte = sottoclasse;
}

void Record::Chiudi()
{
    if (chiuso)
        return;
    chiuso = true;
    if (!resto)
        return;
    ScriviResto(*this, &parte);
    ScriviResto(*this, nullptr);
    // The extended data, which every version from 11 holds.
    if (V < 11)
        return;
    const std::vector<DrawkelGruppiLetti::Gruppo>& g = resto->gruppi;
    for (size_t i = DrawkelFineGruppiPropri(g); i < g.size(); ++i)
        u.GT(g[i].codice, g[i].valore);
}

Scrittore ScrittorePer(DrawkelEntityKind k) { return kScrittori[size_t(k)].f; }

} // namespace caldavia::dxfscrittura
