// The DXF writer: entity records, their vertices, sequence ends and spline
// data, the conversions for versions that lack MTEXT, SPLINE and ELLIPSE, and
// the flat writing of a block.
//
// The groups of a record come in one fixed order of steps; every entity runs
// through all of them, and each step applies to some types and versions. The
// layer line follows the subclass markers and some groups come late: readers
// that collect groups by code read it.
#include "drawing/DxfScritturaInterno.h"

#include "drawing/DrawkelMisure.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace caldavia::dxfscrittura {

namespace {

enum class Tipo : uint8_t {
    Altro,
    Line,
    Line3D,
    XLine,
    Ray,
    Point,
    Circle,
    Arc,
    Ellipse,
    Text,
    MText,
    Attdef,
    Attrib,
    Shape,
    Insert,
    Dimension,
    Solid,
    Trace,
    Face3D,
    LwPolyline,
    Polyline,
    Spline,
    Image,
    Viewport,
    Tolerance,
    Region,
    Body,
    Solid3D,
    OleFrame,
    Ole2Frame,
    SeqEnd,
    Escluso, // HATCH, MLINE, LEADER, ACAD_PROXY_ENTITY: never written
};

Tipo TipoPerNome(const QString& tipo)
{
    static const QHash<QString, Tipo> tipi = {
        {QStringLiteral("LINE"), Tipo::Line},
        {QStringLiteral("3DLINE"), Tipo::Line3D},
        {QStringLiteral("XLINE"), Tipo::XLine},
        {QStringLiteral("RAY"), Tipo::Ray},
        {QStringLiteral("POINT"), Tipo::Point},
        {QStringLiteral("CIRCLE"), Tipo::Circle},
        {QStringLiteral("ARC"), Tipo::Arc},
        {QStringLiteral("ELLIPSE"), Tipo::Ellipse},
        {QStringLiteral("TEXT"), Tipo::Text},
        {QStringLiteral("MTEXT"), Tipo::MText},
        {QStringLiteral("ATTDEF"), Tipo::Attdef},
        {QStringLiteral("ATTRIB"), Tipo::Attrib},
        {QStringLiteral("SHAPE"), Tipo::Shape},
        {QStringLiteral("INSERT"), Tipo::Insert},
        {QStringLiteral("DIMENSION"), Tipo::Dimension},
        {QStringLiteral("SOLID"), Tipo::Solid},
        {QStringLiteral("TRACE"), Tipo::Trace},
        {QStringLiteral("3DFACE"), Tipo::Face3D},
        {QStringLiteral("LWPOLYLINE"), Tipo::LwPolyline},
        {QStringLiteral("POLYLINE"), Tipo::Polyline},
        {QStringLiteral("SPLINE"), Tipo::Spline},
        {QStringLiteral("IMAGE"), Tipo::Image},
        {QStringLiteral("VIEWPORT"), Tipo::Viewport},
        {QStringLiteral("TOLERANCE"), Tipo::Tolerance},
        {QStringLiteral("REGION"), Tipo::Region},
        {QStringLiteral("BODY"), Tipo::Body},
        {QStringLiteral("3DSOLID"), Tipo::Solid3D},
        {QStringLiteral("OLEFRAME"), Tipo::OleFrame},
        {QStringLiteral("OLE2FRAME"), Tipo::Ole2Frame},
        {QStringLiteral("SEQEND"), Tipo::SeqEnd},
        {QStringLiteral("HATCH"), Tipo::Escluso},
        {QStringLiteral("MLINE"), Tipo::Escluso},
        {QStringLiteral("LEADER"), Tipo::Escluso},
        {QStringLiteral("ACAD_PROXY_ENTITY"), Tipo::Escluso},
    };
    return tipi.value(tipo, Tipo::Altro);
}

// The type of an entity: from the kind the model keeps beside it, by name
// only for the kinds it does not tell apart.
Tipo TipoDi(const DrawkelEntity& e)
{
    switch (e.Kind()) {
    case DrawkelEntityKind::Line: return Tipo::Line;
    case DrawkelEntityKind::Point: return Tipo::Point;
    case DrawkelEntityKind::Circle: return Tipo::Circle;
    case DrawkelEntityKind::Arc: return Tipo::Arc;
    case DrawkelEntityKind::Ellipse: return Tipo::Ellipse;
    case DrawkelEntityKind::Text: return Tipo::Text;
    case DrawkelEntityKind::MText: return Tipo::MText;
    case DrawkelEntityKind::Attdef: return Tipo::Attdef;
    case DrawkelEntityKind::Attrib: return Tipo::Attrib;
    case DrawkelEntityKind::Shape: return Tipo::Shape;
    case DrawkelEntityKind::Insert: return Tipo::Insert;
    case DrawkelEntityKind::Dimension: return Tipo::Dimension;
    case DrawkelEntityKind::Solid: return Tipo::Solid;
    case DrawkelEntityKind::Trace: return Tipo::Trace;
    case DrawkelEntityKind::Face3D: return Tipo::Face3D;
    case DrawkelEntityKind::LwPolyline: return Tipo::LwPolyline;
    case DrawkelEntityKind::Polyline: return Tipo::Polyline;
    case DrawkelEntityKind::Spline: return Tipo::Spline;
    case DrawkelEntityKind::Hatch: return Tipo::Escluso;
    case DrawkelEntityKind::Image: return Tipo::Image;
    default: return TipoPerNome(e.EntityType());
    }
}

// "AcDb" and the type with only its first letter upper-cased (AcDbXline).
QString SottoclasseGenerica(const QString& tipo)
{
    return QStringLiteral("AcDb") + tipo.left(1).toUpper() + tipo.mid(1).toLower();
}

// The subclass of the types with a fixed one; null for the others.
const char* Sottoclasse(Tipo t, const DrawkelEntity& e)
{
    switch (t) {
    case Tipo::Face3D: return "AcDbFace";
    case Tipo::Solid3D:
    case Tipo::Body:
    case Tipo::Region: return "AcDbModelerGeometry";
    case Tipo::Arc:
    case Tipo::Circle: return "AcDbCircle";
    case Tipo::Attrib:
    case Tipo::Text: return "AcDbText";
    case Tipo::Dimension: return "AcDbDimension";
    case Tipo::Image: return "AcDbRasterImage";
    case Tipo::Insert: return "AcDbBlockReference";
    case Tipo::Shape: return "AcDbShape";
    case Tipo::Tolerance: return "AcDbFcf";
    case Tipo::LwPolyline: return "AcDbPolyline";
    case Tipo::Solid: return "AcDbTrace";
    case Tipo::Polyline: return (e.g70() & 8) ? "AcDb3dPolyline" : "AcDb2dPolyline";
    case Tipo::Ole2Frame: return "AcDbOle2Frame";
    case Tipo::OleFrame: return "AcDbOleFrame";
    case Tipo::MText: return "AcDbMText";
    case Tipo::Line: return "AcDbLine";
    case Tipo::Point: return "AcDbPoint";
    case Tipo::Ellipse: return "AcDbEllipse";
    case Tipo::Spline: return "AcDbSpline";
    default: return nullptr;
    }
}

bool AlmenoUno(double a, double b, double c) { return a != 0 || b != 0 || c != 0; }

// A text cut into pieces of at most 250 characters, never inside a pair of
// surrogates.
std::vector<QString> Pezzi(const QString& testo)
{
    std::vector<QString> pezzi;
    qsizetype i = 0;
    while (i < testo.size()) {
        qsizetype n = std::min<qsizetype>(250, testo.size() - i);
        if (i + n < testo.size() && testo.at(i + n - 1).isHighSurrogate())
            --n;
        pezzi.push_back(testo.mid(i, n));
        i += n;
    }
    return pezzi;
}

// Line breaks inside an MTEXT are its "\P" code.
QString InterruzioniMText(QString testo)
{
    if (testo.contains(QLatin1Char('\r')) || testo.contains(QLatin1Char('\n'))) {
        testo.replace(QLatin1String("\r\n"), QLatin1String("\\P"));
        testo.replace(QLatin1Char('\r'), QLatin1String("\\P"));
        testo.replace(QLatin1Char('\n'), QLatin1String("\\P"));
    }
    return testo;
}

// ---- B-spline evaluation ---------------------------------------------------------

struct Punto2 {
    double x = 0, y = 0;
};

// A control point in homogeneous form: the point times its weight, and the weight.
struct Punto3 {
    double x = 0, y = 0, w = 1;
};

// The point of a B-spline of order k at parameter t (de Boor), on the knots
// u (n + k values) over the control points p (weighted: a rational spline).
Punto2 DeBoor(const std::vector<Punto3>& p, const std::vector<double>& u, int k, double t)
{
    const int n = int(p.size());
    // The span: u[s] <= t < u[s+1], with k-1 <= s <= n-1 (the last span holds the end).
    int s = k - 1;
    while (s < n - 1 && !(t < u[size_t(s) + 1]))
        ++s;
    std::vector<Punto3> d(static_cast<size_t>(k));
    for (int j = 0; j < k; ++j)
        d[size_t(j)] = p[size_t(j + s - k + 1)];
    for (int r = 1; r < k; ++r)
        for (int j = k - 1; j >= r; --j) {
            const int i = j + s - k + 1;
            const double den = u[size_t(i + k - r)] - u[size_t(i)];
            const double a = den != 0 ? (t - u[size_t(i)]) / den : 0;
            d[size_t(j)].x = (1 - a) * d[size_t(j) - 1].x + a * d[size_t(j)].x;
            d[size_t(j)].y = (1 - a) * d[size_t(j) - 1].y + a * d[size_t(j)].y;
            d[size_t(j)].w = (1 - a) * d[size_t(j) - 1].w + a * d[size_t(j)].w;
        }
    const Punto3& q = d[size_t(k) - 1];
    return q.w != 0 ? Punto2{q.x / q.w, q.y / q.w} : Punto2{q.x, q.y};
}

// The points a SPLINE is drawn through: ten per knot span over the whole
// curve, its end included. The stored knots serve when they fit the control
// points; otherwise the open uniform knot vector.
std::vector<Punto2> CampionaSpline(const DrawkelEntity& e)
{
    // The weights count when there is a positive one for every control point.
    const auto& pesi = e.Weights();
    bool razionale = pesi.Count() == e.ControlPoints().Count();
    for (const auto& w : pesi)
        razionale = razionale && std::isfinite(w->WeightValue()) && w->WeightValue() > 0;
    std::vector<Punto3> p;
    int32_t indice = 0;
    for (const auto& cp : e.ControlPoints()) {
        const double w = razionale ? pesi.Item(++indice)->WeightValue() : 1;
        p.push_back({cp->X() * w, cp->y() * w, w});
    }
    const int n = int(p.size());
    if (n < 2) {
        std::vector<Punto2> f;
        for (const auto& fp : e.FitPoints())
            f.push_back({fp->X(), fp->y()});
        if (f.size() < 2)
            for (const Punto3& q : p)
                f.push_back({q.x, q.y});
        return f;
    }
    // Degrees above 25 are no curve a drawing holds; they would only make the
    // evaluation endless.
    int k = e.g71() > 0 ? e.g71() + 1 : 4;
    k = std::clamp(k, 2, std::min(n, 26));

    std::vector<double> u;
    bool nodiValidi = e.Knots().Count() == n + k;
    if (nodiValidi) {
        for (const auto& nodo : e.Knots())
            u.push_back(nodo->KnotValue());
        for (size_t i = 1; i < u.size() && nodiValidi; ++i)
            nodiValidi = std::isfinite(u[i]) && u[i] >= u[i - 1];
        nodiValidi = nodiValidi && u[size_t(n)] > u[size_t(k) - 1];
    }
    if (!nodiValidi) {
        u.clear();
        for (int i = 0; i < n + k; ++i)
            u.push_back(i < k ? 0 : i > n ? n - k + 1 : i - k + 1);
    }
    const double t0 = u[size_t(k) - 1], t1 = u[size_t(n)];
    const int passi = 10 * (n - k + 1);
    std::vector<Punto2> punti;
    punti.reserve(size_t(passi) + 1);
    for (int i = 0; i <= passi; ++i)
        punti.push_back(DeBoor(p, u, k, i == passi ? t1 : t0 + (t1 - t0) * i / passi));
    return punti;
}

} // namespace

bool ChiudeAttributi(const DrawkelCollection<DrawkelEntity>* collezione, int32_t posizione)
{
    if (!collezione)
        return false;
    if (posizione >= collezione->Count())
        return true;
    const DrawkelEntity& dopo = *collezione->Item(posizione + 1);
    return dopo.Kind() != DrawkelEntityKind::Attrib && dopo.EntityType() != QLatin1String("SEQEND");
}

bool EntitaScritta(const Contesto& c, const DrawkelEntity& e)
{
    const QString& tipo = e.EntityType();
    if (tipo.isEmpty() || (tipo.front().isSpace() && tipo.trimmed().isEmpty()))
        return false;
    switch (TipoDi(e)) {
    case Tipo::Escluso: return false;
    case Tipo::Image:
        // A picture is written only with its definition.
        return c.V > 13 && c.definizioniImmagine.Contiene(ValoreHandle(e.g340()));
    case Tipo::Ole2Frame: return c.V > 13;
    case Tipo::Spline:
        // A spline without the points of a curve is no record a reader accepts.
        return e.ControlPoints().Count() >= 2 || e.FitPoints().Count() >= 2;
    case Tipo::Solid3D:
    case Tipo::Region:
    case Tipo::Body:
    case Tipo::Tolerance: return c.V > 12;
    default: return true;
    }
}

namespace {

void ScriviMTextComeText(Contesto& c, const DrawkelEntity& e)
{
    Uscita& u = c.u;
    u.G(0, "TEXT");
    u.GR(10, e.X0());
    u.GR(20, e.Y0());
    if (c.V > 10)
        u.GR(30, e.Z0());
    u.GT(8, e.LayerName());
    if (e.Color() >= 0)
        u.GC({62, 4}, e.Color());
    if (!e.LineType().isEmpty())
        u.GT({6, 4}, e.LineType());
    u.GT(1, StripMTextCodes(e.AdditionalText() + e.Text()));
    u.GR({40, 4}, e.g40());
    u.G({72, 4}, "1");
    u.GR(11, e.X0());
    u.GR(21, e.Y0());
    if (c.V > 10)
        u.GR(31, e.Z0());
    double angolo = 0;
    if (e.g50() != 0)
        angolo = e.g50() * 180 / DrawkelPi;
    if (e.X1() != 0 && e.Y1() != 0)
        angolo = GetSegmentAngle(e.X1(), e.Y1());
    u.GR({50, 4}, angolo);
}

void ScriviPolilineaDiPunti(Contesto& c, const DrawkelEntity& e, int16_t flag, const std::vector<Punto2>& punti)
{
    Uscita& u = c.u;
    u.G(0, "POLYLINE");
    if (c.V > 10) {
        u.GR(10, e.X0());
        u.GR(20, e.Y0());
        u.GR(30, e.Z0());
    }
    u.GT(8, e.LayerName());
    if (!e.LineType().isEmpty())
        u.GT(6, e.LineType());
    if (e.Color() >= 0)
        u.GC(62, e.Color());
    u.GI(70, flag);
    u.G(66, " 1");
    for (const Punto2& p : punti) {
        u.G(0, "VERTEX");
        u.GT(8, e.LayerName());
        u.GR(10, p.x);
        u.GR(20, p.y);
    }
    u.G(0, "SEQEND");
    if (!e.LayerName().isEmpty())
        u.GT(8, e.LayerName());
}

void ScriviSplineComePolilinea(Contesto& c, const DrawkelEntity& e)
{
    ScriviPolilineaDiPunti(c, e, e.g70() == 1 ? 1 : 0, CampionaSpline(e));
}

void ScriviEllisseComePolilinea(Contesto& c, const DrawkelEntity& e)
{
    const double cx = e.X0(), cy = e.Y0();
    const double ax = std::abs(e.X1()) < 1e-8 ? 0 : e.X1();
    const double ay = std::abs(e.Y1()) < 1e-8 ? 0 : e.Y1();
    const double a = std::hypot(ax, ay);
    const double A = (ax != 0 || ay != 0 ? GetSegmentAngle(ax, ay) : 0) * DrawkelPi / 180;
    const double ca = std::cos(A), sa = std::sin(A);
    const double passo = DrawkelPi / 50;
    const double inizio = e.g41();
    double fine = e.g42();
    // The curve runs counter-clockwise from start to end, across 0 when the
    // end parameter is the smaller; equal parameters make the whole ellipse.
    if (std::isfinite(inizio) && std::isfinite(fine))
        while (fine <= inizio)
            fine += 2 * DrawkelPi;
    std::vector<Punto2> punti;
    auto aggiungi = [&](double t) {
        const double x = a * std::cos(t), y = e.g40() * a * std::sin(t);
        punti.push_back({cx + x * ca - y * sa, cy + y * ca + x * sa});
    };
    if (std::isfinite(inizio) && std::isfinite(fine) && a > 0 && fine - inizio < 4 * DrawkelPi) {
        for (int i = 0; inizio + i * passo < fine - 1e-12; ++i)
            aggiungi(inizio + i * passo);
        aggiungi(fine);
    }
    ScriviPolilineaDiPunti(c, e, e.g70(), punti);
}

void ScriviFineSequenza(Contesto& c, const QString& handle)
{
    c.u.G(0, "SEQEND");
    if (c.R13()) {
        c.u.GT({5, 2}, c.HandlePer(handle));
        c.u.G(100, "AcDbEntity");
    }
}

bool LarghezzaData(float w) { return w != 0 && w != DrawkelWidthNotGiven; }

void ScriviVerticiPolilinea(Contesto& c, const DrawkelEntity& e, bool tre_d)
{
    Uscita& u = c.u;
    const int16_t V = c.V;
    u.G(66, " 1");
    if (e.g71() != 0)
        u.GI(71, e.g71());
    if (e.g72() != 0)
        u.GI(72, e.g72());
    if (V > 10) {
        if (e.g73() != 0)
            u.GI(73, e.g73());
        if (e.g74() != 0)
            u.GI(74, e.g74());
    }
    for (const auto& vp : e.Vertexes()) {
        const DrawkelVertex& v = *vp;
        u.G(0, "VERTEX");
        if (c.R13()) {
            u.GT({5, 2}, c.HandlePer(v.Handle()));
            u.G(100, "AcDbEntity");
        }
        if (!v.LayerName().isEmpty())
            u.GT(8, v.LayerName());
        if (v.Color() >= 0)
            u.GC(62, v.Color());
        if (c.R13()) {
            u.G(100, "AcDbVertex");
            u.G(100, tre_d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
        }
        u.GR(10, v.X0());
        u.GR(20, v.Y0());
        if (V > 10)
            u.GR(30, v.Z0());
        if (LarghezzaData(v.g40()))
            u.GR(40, v.g40());
        if (LarghezzaData(v.g41()))
            u.GR(41, v.g41());
        if (v.g42() != 0)
            u.GR(42, v.g42());
        if (v.g70() != 0)
            u.GI(70, v.g70());
        if (v.g71() != 0)
            u.GI(71, v.g71());
        if (v.g72() != 0)
            u.GI(72, v.g72());
        if (v.g73() != 0)
            u.GI(73, v.g73());
        if (v.g74() != 0)
            u.GI(74, v.g74());
    }
    u.G(0, "SEQEND");
    if (c.R13()) {
        u.GT({5, 2}, c.HandlePer(e.SeqEndHandle()));
        u.G(100, "AcDbEntity");
    }
    if (!e.LayerName().isEmpty())
        u.GT(8, e.LayerName());
}

// A light polyline as POLYLINE and VERTEX records (versions up to 13); each
// vertex keeps its start and end width.
void ScriviVerticiConvertiti(Contesto& c, const DrawkelEntity& e)
{
    Uscita& u = c.u;
    const bool r13 = c.V == 13;
    u.G(66, " 1");
    for (const auto& vp : e.Vertexes()) {
        const DrawkelVertex& v = *vp;
        u.G(0, "VERTEX");
        if (r13) {
            u.GT({5, 2}, c.HandlePer(v.Handle()));
            u.G(100, "AcDbEntity");
        }
        u.GT(8, e.LayerName());
        if (r13) {
            u.G(100, "AcDbVertex");
            u.G(100, "AcDb2dVertex");
        }
        if (v.Color() >= 0)
            u.GC(62, v.Color());
        u.GR(10, v.X0());
        u.GR(20, v.Y0());
        if (c.V > 10)
            u.GR(30, v.Z0());
        if (LarghezzaData(v.g40()))
            u.GR(40, v.g40());
        if (LarghezzaData(v.g41()))
            u.GR(41, v.g41());
        if (v.g42() != 0)
            u.GR(42, v.g42());
        if (v.g70() != 0)
            u.GI(70, v.g70());
        if (v.g71() != 0)
            u.GI(71, v.g71());
        if (v.g72() != 0)
            u.GI(72, v.g72());
        if (v.g73() != 0)
            u.GI(73, v.g73());
        if (v.g74() != 0)
            u.GI(74, v.g74());
    }
    u.G(0, "SEQEND");
    if (r13)
        u.GT({5, 2}, c.HandlePer(e.SeqEndHandle()));
    if (!e.LayerName().isEmpty())
        u.GT(8, e.LayerName());
}

} // namespace

void ScriviEntita(Contesto& c, const DrawkelEntity& e, const DrawkelCollection<DrawkelEntity>* collezione,
                  int32_t posizione)
{
    if (!EntitaScritta(c, e))
        return;
    const Tipo t = TipoDi(e);
    const int16_t V = c.V;
    if (V <= 12) {
        if (t == Tipo::Spline)
            return ScriviSplineComePolilinea(c, e);
        if (t == Tipo::Ellipse)
            return ScriviEllisseComePolilinea(c, e);
        if (t == Tipo::MText)
            return ScriviMTextComeText(c, e);
    }
    Uscita& u = c.u;
    const bool r13 = V >= 13;
    const bool convertita = t == Tipo::LwPolyline && V <= 13;
    const bool polilinea3d = t == Tipo::Polyline && r13 && (e.g70() & 8);
    const bool testo = t == Tipo::Attrib || t == Tipo::Text || t == Tipo::MText || t == Tipo::Attdef;

    // Heads: type, handle, subclass markers.
    u.RigaCodice(0);
    if (convertita)
        u.Riga("POLYLINE");
    else
        u.Testo(e.EntityType());
    if (r13)
        u.GT({5, 2}, c.HandlePer(e.Handle()));
    if (r13) {
        u.G(100, "AcDbEntity");
        if (t != Tipo::Attdef) {
            if (const char* fissa = convertita ? "AcDb2dPolyline" : Sottoclasse(t, e))
                u.G(100, fissa);
            else
                u.GT(100, SottoclasseGenerica(e.EntityType()));
            if (t == Tipo::LwPolyline && V >= 14 && e.Vertexes().Count() > 0)
                u.GI(90, e.Vertexes().Count());
        }
    }

    // Texts: an MTEXT's earlier chunks (group 3) come before its last (group 1).
    if (t == Tipo::MText) {
        const std::vector<QString> pezzi = Pezzi(InterruzioniMText(e.AdditionalText() + e.Text()));
        for (size_t i = 0; i + 1 < pezzi.size(); ++i)
            u.GT(3, pezzi[i]);
        u.GT(1, pezzi.empty() ? QString() : pezzi.back());
    } else if (t == Tipo::Attrib || t == Tipo::Text) {
        u.GT(1, e.Text());
        for (const QString& pezzo : Pezzi(e.AdditionalText()))
            u.GT(3, pezzo);
    }
    if (t == Tipo::Insert && collezione && posizione < collezione->Count() &&
        collezione->Item(posizione + 1)->Kind() == DrawkelEntityKind::Attrib)
        u.G({66, 4}, "  1");
    if (t == Tipo::Shape)
        u.GT(2, e.Text());
    // No dimension style before the DIMSTYLE table of version 11.
    if ((t == Tipo::Dimension || t == Tipo::Tolerance) && !e.DimensionStyle().isEmpty() && V > 10)
        u.GT(3, e.DimensionStyle());
    if (t != Tipo::Attrib && !e.BlockName().isEmpty())
        u.GT(2, e.BlockName());
    u.GT(8, e.LayerName());
    if (!e.LineType().isEmpty())
        u.GT(6, e.LineType());
    if (e.Color() >= 0)
        u.GC(62, e.Color());

    // The elevation: group 38 up to version 11, the third coordinate after.
    const bool quota = e.Elev() != 0 && V >= 12;
    const double z0 = quota ? e.Elev() : e.Z0(), z1 = quota ? e.Elev() : e.Z1();
    const double z2 = quota ? e.Elev() : e.Z2(), z3 = quota ? e.Elev() : e.Z3();
    if (e.Elev() != 0 && V <= 11)
        u.GR(38, e.Elev());
    if (e.Thickness() != 0)
        u.GR(39, e.Thickness());
    if (t == Tipo::Attdef && r13)
        u.G(100, "AcDbText");

    switch (t) {
    case Tipo::SeqEnd:
    case Tipo::Region:
    case Tipo::Spline:
    case Tipo::Body:
    case Tipo::Solid3D:
    case Tipo::Polyline:
    case Tipo::LwPolyline: break;
    default:
        u.GR(10, e.X0());
        u.GR(20, e.Y0());
        if (V > 10)
            u.GR(30, z0);
    }
    if (t == Tipo::Polyline && V > 10) {
        u.GR(10, e.X0());
        u.GR(20, e.Y0());
        u.GR(30, z0);
    }
    switch (t) {
    case Tipo::Trace:
    case Tipo::XLine:
    case Tipo::Ray:
    case Tipo::Line3D:
    case Tipo::Line:
    case Tipo::Solid:
    case Tipo::Ole2Frame:
    case Tipo::Image:
    case Tipo::Dimension:
    case Tipo::Face3D:
    case Tipo::Ellipse:
        u.GR(11, e.X1());
        u.GR(21, e.Y1());
        if (V > 10)
            u.GR(31, z1);
        break;
    default: break;
    }
    if (t == Tipo::Dimension) {
        if (!e.Text().isEmpty())
            u.GT(1, e.Text());
        if (AlmenoUno(e.X2(), e.Y2(), z2)) {
            u.GR(12, e.X2());
            u.GR(22, e.Y2());
            u.GR(32, z2);
        }
        if (r13)
            u.G(100, "AcDbAlignedDimension");
        if (AlmenoUno(e.X3(), e.Y3(), z3)) {
            u.GR(13, e.X3());
            u.GR(23, e.Y3());
            u.GR(33, z3);
        }
        if (AlmenoUno(e.X4(), e.Y4(), e.Z4())) {
            u.GR(14, e.X4());
            u.GR(24, e.Y4());
            u.GR(34, e.Z4());
        }
    }
    if (t == Tipo::Tolerance && AlmenoUno(e.X1(), e.Y1(), z1)) {
        u.GR(11, e.X1());
        u.GR(21, e.Y1());
        if (V > 10)
            u.GR(31, z1);
    }
    if (t == Tipo::Trace || t == Tipo::Solid || t == Tipo::Image || t == Tipo::Face3D) {
        u.GR(12, e.X2());
        u.GR(22, e.Y2());
        if (V > 10)
            u.GR(32, z2);
        u.GR(13, e.X3());
        u.GR(23, e.Y3());
        if (V > 10)
            u.GR(33, z3);
    }
    if (t == Tipo::Image) {
        if (!e.g340().isEmpty())
            u.GT({340, 5}, e.g340());
        u.GI({280, 4}, e.g280());
        u.GI({281, 4}, e.g281());
        u.GI({282, 4}, e.g282());
        u.GI({283, 4}, e.g283());
        u.GI(71, e.g71());
        u.GI(91, e.g91());
        u.GR(14, 0.0);
        u.GR(24, 0.0);
        u.GR(14, e.X3());
        u.GR(24, e.Y3());
    }
    switch (t) {
    case Tipo::Viewport:
    case Tipo::Circle:
    case Tipo::Shape:
    case Tipo::Attrib:
    case Tipo::Text:
    case Tipo::Ellipse:
    case Tipo::MText:
    case Tipo::Attdef:
    case Tipo::Arc: u.GR(40, e.g40()); break;
    default: break;
    }
    if (t == Tipo::Viewport) {
        u.GR(41, e.g41());
        u.GI(68, e.g68());
        u.GI(69, e.g69());
        u.G(1001, "ACAD");
        u.G(1000, "MVIEW");
        u.G(1002, "{");
        u.G(1002, "}");
    }
    if (t == Tipo::Region || t == Tipo::Image || t == Tipo::Body || t == Tipo::Solid3D) {
        if (e.g70() != 0)
            u.GI(70, e.g70());
        for (const auto& pd : e.ProprietaryDatas()) {
            if (pd->ProprietaryDataString().trimmed().isEmpty())
                continue;
            u.GT(1, pd->ProprietaryDataString());
            if (!pd->AdditionalLine().trimmed().isEmpty())
                u.GT(3, pd->AdditionalLine());
        }
    }
    if (t == Tipo::OleFrame || t == Tipo::Ole2Frame) {
        if (e.g70() != 0)
            u.GI(70, e.g70());
        if (e.g90() != 0)
            u.GI(90, e.g90());
        for (const auto& bd : e.BinaryDatas())
            if (!bd->BinaryDataLine().trimmed().isEmpty())
                u.GT(310, bd->BinaryDataLine());
        u.G({1, 2}, "OLE");
    }
    if (t == Tipo::Tolerance)
        for (const auto& pd : e.ProprietaryDatas())
            if (!pd->ProprietaryDataString().trimmed().isEmpty())
                u.GT(1, pd->ProprietaryDataString());
    if (t == Tipo::Shape && e.g41() != 0)
        u.GR(41, e.g41());
    if (t == Tipo::Spline) {
        // The counts are those of the lists written.
        if (e.g44() != 0)
            u.GR(44, e.g44());
        if (e.g71() != 0)
            u.GI(71, e.g71());
        if (e.Knots().Count() != 0)
            u.GI(72, e.Knots().Count());
        if (e.ControlPoints().Count() != 0)
            u.GI(73, e.ControlPoints().Count());
        if (e.FitPoints().Count() != 0)
            u.GI(74, e.FitPoints().Count());
    }
    if (t == Tipo::MText) {
        u.GR(41, e.g41());
        if (e.g50() != 0)
            u.GR(50, e.g50());
    }
    if (t == Tipo::Dimension) {
        if (e.g50() != 0)
            u.GR(50, e.g50());
        if (r13)
            u.G(100, "AcDbRotatedDimension");
    }
    if (t == Tipo::Spline) {
        if (AlmenoUno(e.X2(), e.Y2(), e.Z2())) {
            u.GR(12, e.X2());
            u.GR(22, e.Y2());
            u.GR(32, e.Z2());
        }
        if (AlmenoUno(e.X3(), e.Y3(), e.Z3())) {
            u.GR(13, e.X3());
            u.GR(23, e.Y3());
            u.GR(33, e.Z3());
        }
    }
    if (t == Tipo::Ellipse) {
        if (e.g41() != 0)
            u.GR(41, e.g41());
        if (e.g42() != 0)
            u.GR(42, e.g42());
    }
    if (t == Tipo::Attrib || t == Tipo::Text || t == Tipo::Insert || t == Tipo::Attdef) {
        if (t == Tipo::Attdef)
            u.GT(1, e.Text());
        if (e.g41() != 0)
            u.GR(41, e.g41());
        if (e.g42() != 0)
            u.GR(42, e.g42());
        if (e.g43() != 0)
            u.GR(43, e.g43());
        if (e.g71() != 0)
            u.GI(71, e.g71());
        if (e.g44() != 0)
            u.GR(44, e.g44());
        if (e.g45() != 0)
            u.GR(45, e.g45());
    }
    if (t == Tipo::Arc && r13)
        u.G(100, "AcDbArc");
    if (t == Tipo::Attrib || t == Tipo::Shape || t == Tipo::Text || t == Tipo::Attdef || t == Tipo::Arc) {
        u.GR(50, e.g50());
        if (t != Tipo::Arc && e.g51() != 0)
            u.GR(51, e.g51());
    }
    if (t == Tipo::Insert)
        u.GR(50, e.g50());
    if (testo) {
        if (!e.TextStyle().isEmpty())
            u.GT(7, e.TextStyle());
        if (AlmenoUno(e.X1(), e.Y1(), e.Z1())) {
            u.GR(11, e.X1());
            u.GR(21, e.Y1());
            if (V > 10)
                u.GR(31, e.Z1());
        }
        if (t == Tipo::MText && e.g71() != 0)
            u.GI(71, e.g71());
        if (t != Tipo::Attdef && e.g72() != 0)
            u.GI(72, e.g72());
        if (t == Tipo::Attrib) {
            if (r13)
                u.G(100, "AcDbAttribute");
            u.GT(2, e.TagString());
        } else if (t == Tipo::Text && r13) {
            u.G(100, "AcDbText");
        }
        if (V > 10 && e.g73() != 0)
            u.GI(73, e.g73());
    }
    if (t == Tipo::Shape || t == Tipo::Arc)
        u.GR(51, e.g51());
    if (t == Tipo::Attrib || t == Tipo::Spline || t == Tipo::LwPolyline || t == Tipo::Polyline)
        u.GI(70, e.g70());
    if ((t == Tipo::Face3D || t == Tipo::Insert) && e.g70() != 0)
        u.GI(70, e.g70());
    if (t == Tipo::Polyline) {
        if (e.g40() != 0)
            u.GR(40, e.g40());
        if (e.g41() != 0)
            u.GR(41, e.g41());
        if (e.g42() != 0)
            u.GR(42, e.g42());
        if (e.g43() != 0)
            u.GR(43, e.g43());
    } else if (t == Tipo::LwPolyline) {
        // A light polyline's own width is its constant width (group 43); a
        // POLYLINE takes it as the default widths of its vertices.
        if (e.g43() != 0) {
            if (convertita) {
                u.GR(40, e.g43());
                u.GR(41, e.g43());
            } else {
                u.GR(43, e.g43());
            }
        }
    }
    if (AlmenoUno(e.ExtrusionX(), e.ExtrusionY(), e.ExtrusionZ())) {
        u.GR({210, 4}, e.ExtrusionX());
        u.GR({220, 4}, e.ExtrusionY());
        u.GR({230, 4}, e.ExtrusionZ());
    }

    // Sub-records.
    if (t == Tipo::Attrib && ChiudeAttributi(collezione, posizione))
        ScriviFineSequenza(c, e.SeqEndHandle());
    if (t == Tipo::Attdef) {
        if (r13)
            u.G(100, "AcDbAttributeDefinition");
        u.GT(2, e.TagString());
        u.GT(3, e.PromptString());
        u.GI(70, e.g70());
    }
    if (t == Tipo::Polyline)
        ScriviVerticiPolilinea(c, e, polilinea3d);
    if (t == Tipo::LwPolyline) {
        if (convertita) {
            ScriviVerticiConvertiti(c, e);
        } else {
            for (const auto& vp : e.Vertexes()) {
                const DrawkelVertex& v = *vp;
                u.GR(10, v.X0());
                u.GR(20, v.Y0());
                if (LarghezzaData(v.g40()))
                    u.GR(40, v.g40());
                if (LarghezzaData(v.g41()))
                    u.GR(41, v.g41());
                if (v.g42() != 0)
                    u.GR(42, v.g42());
            }
        }
    }
    if (t == Tipo::Spline && r13) {
        for (const auto& k : e.Knots())
            u.GR(40, k->KnotValue());
        // The weights of a rational spline, as the file gave them.
        for (const auto& w : e.Weights())
            u.GR(41, w->WeightValue());
        for (const auto& p : e.ControlPoints()) {
            u.GR(10, p->X());
            u.GR(20, p->y());
            u.GR(30, p->z());
        }
        for (const auto& p : e.FitPoints()) {
            u.GR(11, p->X());
            u.GR(21, p->y());
            u.GR(31, p->z());
        }
    }
}

void ScriviBloccoPiatto(Contesto& c, const DrawkelBlock& blocco)
{
    // The nesting is walked with a stack of its own; a block already open is
    // not entered again. The progress counts the block's own entities, a
    // nested block as one of them.
    struct Cornice {
        const DrawkelBlock* b;
        int32_t p;
    };
    auto inserito = [&c](const DrawkelEntity& e) -> const DrawkelBlock* {
        if (e.Kind() != DrawkelEntityKind::Dimension && e.Kind() != DrawkelEntityKind::Insert)
            return nullptr;
        const auto b = c.d.Blocks.Find(e.BlockName());
        return b && b->BlockName() == e.BlockName() ? b.get() : nullptr;
    };
    // How many records the block gives, counted before any is written.
    std::unordered_map<const DrawkelBlock*, int64_t> conti;
    const int64_t attese = DrawkelValoreBlocco(
        blocco, conti, inserito, [&inserito](int64_t& n, const DrawkelEntity& e, const int64_t* figlio) {
            n = std::min(n + (inserito(e) ? (figlio ? *figlio : 0) : 1), kMassimoEntitaPiatte + 1);
        });
    if (attese > kMassimoEntitaPiatte)
        throw std::length_error("Block too large to write flat");
    std::vector<Cornice> pila{{&blocco, 0}};
    std::unordered_set<const DrawkelBlock*> aperti{&blocco};
    const int32_t totale = blocco.Entities.Count();
    if (totale > 0)
        c.Segnala(totale, 0);
    int32_t fatti = 0;
    int64_t passi = 0;
    while (!pila.empty()) {
        Cornice& f = pila.back();
        if (f.p >= f.b->Entities.Count()) {
            aperti.erase(f.b);
            pila.pop_back();
            if (pila.size() == 1)
                c.Segnala(totale, ++fatti);
            continue;
        }
        const auto& entita = f.b->Entities;
        DrawkelEntity& e = **(entita.begin() + f.p);
        ++f.p;
        if (++passi > 4 * kMassimoEntitaPiatte) // blocks met again inside themselves
            throw std::length_error("Block too large to write flat");
        if (e.Kind() != DrawkelEntityKind::Dimension && e.Kind() != DrawkelEntityKind::Insert) {
            if (ValoreHandle(e.Handle()) == 0)
                e.SetHandle(c.d.NewHandle());
            ScriviEntita(c, e, &entita, f.p);
        } else if (const DrawkelBlock* interno = inserito(e); interno && aperti.insert(interno).second) {
            pila.push_back({interno, 0});
            continue;
        }
        if (pila.size() == 1)
            c.Segnala(totale, ++fatti);
    }
}

} // namespace caldavia::dxfscrittura
