// The DXF writer: entity records, their vertices, sequence ends and spline
// data, the conversions for versions that lack MTEXT, SPLINE and ELLIPSE, and
// the flat writing of a block.
//
// Each type has a writer of its own that writes its groups in their order out
// of shared parts (head, layer and colour, points, texts, extrusion). The
// layer line follows the subclass markers and some groups come late: readers
// that collect groups by code read it.
#include "drawing/dxf/DxfScritturaInterno.h"

#include "drawing/modello/DrawkelMisure.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace caldavia::dxfscrittura {

namespace {

// "AcDb" and the type with only its first letter upper-cased (AcDbXline).
QString SottoclasseGenerica(const QString& tipo)
{
    return QStringLiteral("AcDb") + tipo.left(1).toUpper() + tipo.mid(1).toLower();
}

// The subclass of the types with a fixed one; null for the others.
const char* Sottoclasse(DrawkelEntityKind k, const DrawkelEntity& e)
{
    using K = DrawkelEntityKind;
    switch (k) {
    case K::Face3D: return "AcDbFace";
    case K::Solid3D:
    case K::Body:
    case K::Region: return "AcDbModelerGeometry";
    case K::Arc:
    case K::Circle: return "AcDbCircle";
    case K::Attrib:
    case K::Text: return "AcDbText";
    case K::Dimension: return "AcDbDimension";
    case K::Image: return "AcDbRasterImage";
    case K::Insert: return "AcDbBlockReference";
    case K::Shape: return "AcDbShape";
    case K::Tolerance: return "AcDbFcf";
    case K::LwPolyline: return "AcDbPolyline";
    case K::Solid: return "AcDbTrace";
    case K::Polyline: return (e.g70() & 8) ? "AcDb3dPolyline" : "AcDb2dPolyline";
    case K::Ole2Frame: return "AcDbOle2Frame";
    case K::OleFrame: return "AcDbOleFrame";
    case K::MText: return "AcDbMText";
    case K::Line: return "AcDbLine";
    case K::Point: return "AcDbPoint";
    case K::Ellipse: return "AcDbEllipse";
    case K::Spline: return "AcDbSpline";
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
    return dopo.Kind() != DrawkelEntityKind::Attrib && dopo.Kind() != DrawkelEntityKind::SeqEnd;
}

int16_t PrimaVersione(const QString& tipo)
{
    // The kinds the model keeps as read, by the first version that has them
    // (R11 the paper-space viewport; R13 the kinds its classes brought; MESH
    // is a kind of 2010, beyond the versions written). Another type of the
    // kind kept as read (a class of the file's own) from version 13.
    static const QHash<QString, int16_t> prime = {
        {QStringLiteral("VIEWPORT"), 11},
        {QStringLiteral("HATCH"), 13},
        {QStringLiteral("LEADER"), 13},
        {QStringLiteral("MLINE"), 13},
        {QStringLiteral("ACAD_PROXY_ENTITY"), 13},
        {QStringLiteral("WIPEOUT"), 14},
        {QStringLiteral("RTEXT"), 14},
        {QStringLiteral("ARCALIGNEDTEXT"), 14},
        {QStringLiteral("MPOLYGON"), 2000},
        {QStringLiteral("ACAD_TABLE"), 2004},
        {QStringLiteral("ARC_DIMENSION"), 2004},
        {QStringLiteral("LARGE_RADIAL_DIMENSION"), 2004},
        {QStringLiteral("MULTILEADER"), 2007},
        {QStringLiteral("MLEADER"), 2007},
        {QStringLiteral("HELIX"), 2007},
        {QStringLiteral("LIGHT"), 2007},
        {QStringLiteral("SECTIONOBJECT"), 2007},
        {QStringLiteral("SURFACE"), 2007},
        {QStringLiteral("EXTRUDEDSURFACE"), 2007},
        {QStringLiteral("LOFTEDSURFACE"), 2007},
        {QStringLiteral("REVOLVEDSURFACE"), 2007},
        {QStringLiteral("SWEPTSURFACE"), 2007},
        {QStringLiteral("PLANESURFACE"), 2007},
        {QStringLiteral("DWFUNDERLAY"), 2007},
        {QStringLiteral("DGNUNDERLAY"), 2007},
        {QStringLiteral("PDFUNDERLAY"), 2007},
        {QStringLiteral("MESH"), 2010},
        {QStringLiteral("NURBSURFACE"), 2013},
        {QStringLiteral("POINTCLOUD"), 2013},
        {QStringLiteral("POINTCLOUDEX"), 2013},
        {QStringLiteral("GEOPOSITIONMARKER"), 2013},
    };
    return prime.value(tipo, 13);
}

namespace {

// The one subclass of a kind kept as read that the R12 dialect writes
// without markers; null for a kind of more subclasses or one we do not know.
const char* SottoclasseLetta(DrawkelEntityKind k)
{
    switch (k) {
    case DrawkelEntityKind::Hatch: return "AcDbHatch";
    case DrawkelEntityKind::Leader: return "AcDbLeader";
    case DrawkelEntityKind::Mline: return "AcDbMline";
    default: return nullptr;
    }
}

} // namespace

ScritturaLetta ComeScrivereLetta(const DrawkelEntity& e, int16_t versione, bool ogni)
{
    const DrawkelGruppiLetti* g = e.GruppiLetti();
    if (!g)
        return ScritturaLetta::NonLetta;
    if (!ogni && versione < PrimaVersione(e.EntityType()))
        return ScritturaLetta::Omessa;
    // The groups read serve while the model still holds what they say: as
    // they are in a file of their own dialect, with the markers of their
    // kind in a later one.
    const bool validi = e.GruppiLettiValidi();
    if (validi && g->r13 == (versione >= 13))
        return ScritturaLetta::Gruppi;
    if (validi && !g->r13 && SottoclasseLetta(e.Kind()))
        return ScritturaLetta::ConMarcatori;
    if (e.Kind() == DrawkelEntityKind::Viewport)
        return ScritturaLetta::Modello;
    // The project's copy, which this program alone reads, keeps any dialect.
    return validi && ogni ? ScritturaLetta::Gruppi : ScritturaLetta::Omessa;
}

bool TipoNellaVersione(DrawkelEntityKind k, int16_t versione)
{
    using K = DrawkelEntityKind;
    switch (k) {
    case K::Hatch:
    case K::Mline:
    case K::Leader:
    case K::ProxyEntity: return false;
    case K::Image:
    case K::Ole2Frame: return versione > 13;
    case K::Viewport: return versione >= 11;
    case K::XLine:
    case K::Ray:
    case K::Solid3D:
    case K::Region:
    case K::Body:
    case K::Tolerance: return versione > 12;
    default: return true;
    }
}

bool EntitaScritta(const Contesto& c, const DrawkelEntity& e)
{
    const QString& tipo = e.EntityType();
    if (tipo.isEmpty() || (tipo.front().isSpace() && tipo.trimmed().isEmpty()))
        return false;
    using K = DrawkelEntityKind;
    if (!TipoNellaVersione(e.Kind(), c.V))
        return false;
    switch (e.Kind()) {
    case K::Image:
        // A picture is written only with its definition.
        return c.definizioniImmagine.Contiene(ValoreHandle(e.g340()));
    case K::Spline:
        // A spline without the points of a curve is no record a reader accepts.
        return e.ControlPoints().Count() >= 2 || e.FitPoints().Count() >= 2;
    default: return true;
    }
}

namespace {

// The handle of a record that the version's dialect carries.
void HandleSe(Contesto& c, const QString& handle)
{
    if (c.handle)
        c.u.GT({5, 2}, c.HandlePer(handle));
}

// The next handle of the run kept back for the polylines that stand for
// splines and ellipses.
void HandleRiservato(Contesto& c)
{
    if (c.handle)
        c.u.GT({5, 2}, QString::number(c.riservato++, 16).toUpper());
}

void ScriviMTextComeText(Contesto& c, const DrawkelEntity& e)
{
    Uscita& u = c.u;
    u.G(0, "TEXT");
    HandleSe(c, e.Handle());
    u.GR(10, e.X0());
    u.GR(20, e.Y0());
    if (c.V > 10)
        u.GR(30, e.Z0());
    u.GT(8, e.LayerName());
    if (e.Space() != 0 && c.V >= 11)
        u.GI(67, e.Space());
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
    // The rotation of an MTEXT is in degrees, as files hold it.
    double angolo = e.g50();
    if (e.X1() != 0 && e.Y1() != 0)
        angolo = GetSegmentAngle(e.X1(), e.Y1());
    u.GR({50, 4}, angolo);
}

void ScriviPolilineaDiPunti(Contesto& c, const DrawkelEntity& e, int16_t flag, const std::vector<Punto2>& punti)
{
    Uscita& u = c.u;
    u.G(0, "POLYLINE");
    HandleSe(c, e.Handle());
    if (c.V > 10) {
        u.GR(10, e.X0());
        u.GR(20, e.Y0());
        u.GR(30, e.Z0());
    }
    u.GT(8, e.LayerName());
    // Paper space stays paper space (model space, 0, is the default).
    if (e.Space() != 0 && c.V >= 11)
        u.GI(67, e.Space());
    if (!e.LineType().isEmpty())
        u.GT(6, e.LineType());
    if (e.Color() >= 0)
        u.GC(62, e.Color());
    u.GI(70, flag);
    u.G(66, " 1");
    for (const Punto2& p : punti) {
        u.G(0, "VERTEX");
        HandleRiservato(c);
        u.GT(8, e.LayerName());
        u.GR(10, p.x);
        u.GR(20, p.y);
    }
    u.G(0, "SEQEND");
    HandleRiservato(c);
    if (!e.LayerName().isEmpty())
        u.GT(8, e.LayerName());
}

void ScriviSplineComePolilinea(Contesto& c, const DrawkelEntity& e)
{
    ScriviPolilineaDiPunti(c, e, e.g70() == 1 ? 1 : 0, CampionaSpline(e));
}

// The points of an ELLIPSE's polyline: a hundred steps a whole turn.
std::vector<Punto2> PuntiEllisse(const DrawkelEntity& e)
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
    return punti;
}

void ScriviEllisseComePolilinea(Contesto& c, const DrawkelEntity& e)
{
    ScriviPolilineaDiPunti(c, e, e.g70(), PuntiEllisse(e));
}

void ScriviFineSequenza(Contesto& c, const QString& handle)
{
    c.u.G(0, "SEQEND");
    HandleSe(c, handle);
    if (c.R13())
        c.u.G(100, "AcDbEntity");
}

bool LarghezzaData(float w) { return w != 0 && w != DrawkelWidthNotGiven; }

// A VERTEX record's point, widths, bulge and flags.
void GruppiVertice(Uscita& u, const DrawkelVertex& v, int16_t V)
{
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
        HandleSe(c, v.Handle());
        if (c.R13())
            u.G(100, "AcDbEntity");
        if (!v.LayerName().isEmpty())
            u.GT(8, v.LayerName());
        if (v.Color() >= 0)
            u.GC(62, v.Color());
        if (c.R13()) {
            u.G(100, "AcDbVertex");
            u.G(100, tre_d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
        }
        GruppiVertice(u, v, V);
    }
    ScriviFineSequenza(c, e.SeqEndHandle());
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
        HandleSe(c, v.Handle());
        if (r13)
            u.G(100, "AcDbEntity");
        u.GT(8, e.LayerName());
        if (r13) {
            u.G(100, "AcDbVertex");
            u.G(100, "AcDb2dVertex");
        }
        if (v.Color() >= 0)
            u.GC(62, v.Color());
        GruppiVertice(u, v, c.V);
    }
    u.G(0, "SEQEND");
    HandleSe(c, e.SeqEndHandle());
    if (!e.LayerName().isEmpty())
        u.GT(8, e.LayerName());
}

} // namespace

namespace {

// One record being written: the entity, the version and what the record's
// writers share.
struct Record {
    Contesto& c;
    Uscita& u;
    const DrawkelEntity& e;
    DrawkelEntityKind k;
    int16_t V;
    bool r13;
    const DrawkelCollection<DrawkelEntity>* collezione;
    int32_t posizione;
    // A light polyline written as POLYLINE (versions up to 13).
    bool convertita = false;
    // The third coordinates of points 0 to 3: from version 12 the elevation
    // stands in them.
    double z0 = 0, z1 = 0, z2 = 0, z3 = 0;

    // A point: groups n, n+10 and (above version 10, or always when `tre`)
    // n+20.
    template <class X, class Y, class Z>
    void Punto(int n, X x, Y y, Z z, bool tre = false)
    {
        u.GR(n, x);
        u.GR(n + 10, y);
        if (tre || V > 10)
            u.GR(n + 20, z);
    }
    // The same, only when some coordinate is not 0.
    template <class X, class Y, class Z>
    void PuntoSe(int n, X x, Y y, Z z, bool tre = false)
    {
        if (AlmenoUno(x, y, z))
            Punto(n, x, y, z, tre);
    }
    // A real keeps its width: a single is written from its own shortest text.
    template <class T>
    void RealeSe(int n, T v)
    {
        if (v != 0)
            u.GR(n, v);
    }
    void InteroSe(int n, int64_t v)
    {
        if (v != 0)
            u.GI(n, v);
    }
    void Marcatore(const char* sottoclasse)
    {
        if (r13)
            u.G(100, sottoclasse);
    }
};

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
    if (const char* fissa = r.convertita ? "AcDb2dPolyline" : Sottoclasse(r.k, r.e))
        u.G(100, fissa);
    else
        u.GT(100, SottoclasseGenerica(r.e.EntityType()));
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
    using K = DrawkelEntityKind;
    if (!e.TextStyle().isEmpty())
        u.GT(7, e.TextStyle());
    r.PuntoSe(11, e.X1(), e.Y1(), e.Z1());
    if (r.k == K::MText)
        r.InteroSe(71, e.g71());
    if (r.k != K::Attdef)
        r.InteroSe(72, e.g72());
    if (r.k == K::Attrib) {
        r.Marcatore("AcDbAttribute");
        u.GT(2, e.TagString());
    } else if (r.k == K::Text) {
        r.Marcatore("AcDbText");
    }
    if (r.V > 10)
        r.InteroSe(73, e.g73());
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
    if (ChiudeAttributi(r.collezione, r.posizione))
        ScriviFineSequenza(r.c, r.e.SeqEndHandle());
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

// The clip boundary is the rectangle from (0, 0) to corner 3.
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
    u.GI(91, e.g91());
    u.GR(14, 0.0);
    u.GR(24, 0.0);
    u.GR(14, e.X3());
    u.GR(24, e.Y3());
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
    u.GR(1040, letto(45, e.g41()));
    u.GR(1040, letto(12, e.X0()));
    u.GR(1040, letto(22, e.Y0()));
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
    if (r.convertita)
        return ScriviVerticiConvertiti(r.c, e);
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

using Scrittore = void (*)(Record&);

Scrittore ScrittorePer(DrawkelEntityKind k)
{
    using K = DrawkelEntityKind;
    switch (k) {
    case K::Line:
    case K::Line3D:
    case K::XLine:
    case K::Ray: return ScriviLinea;
    case K::Circle: return ScriviCerchio;
    case K::Arc: return ScriviArco;
    case K::Ellipse: return ScriviEllisse;
    case K::Text: return ScriviTesto;
    case K::MText: return ScriviTestoMultiplo;
    case K::Attdef: return ScriviDefinizioneAttributo;
    case K::Attrib: return ScriviAttributo;
    case K::Shape: return ScriviForma;
    case K::Insert: return ScriviInserimento;
    case K::Dimension: return ScriviQuota;
    case K::Tolerance: return ScriviTolleranza;
    case K::Solid:
    case K::Trace:
    case K::Face3D: return ScriviQuadrilatero;
    case K::Image: return ScriviImmagine;
    case K::Viewport: return ScriviVista;
    case K::Region:
    case K::Body:
    case K::Solid3D: return ScriviSolido;
    case K::OleFrame:
    case K::Ole2Frame: return ScriviOle;
    case K::Spline: return ScriviSpline;
    case K::Polyline: return ScriviPolilinea;
    case K::LwPolyline: return ScriviPolilineaLeggera;
    default: return ScriviGenerico;
    }
}

// The groups of the AcDbEntity part that the model does not hold (lineweight,
// line type scale, visibility, true colour, transparency, plot style,
// shadows, material).
bool ComuneLetto(int codice)
{
    switch (codice) {
    case 370:
    case 48:
    case 60:
    case 420:
    case 430:
    case 440:
    case 390:
    case 284:
    case 347: return true;
    default: return false;
    }
}

// An entity kept as read: its groups as they came, with the handle the
// write gives it and the layer the model holds, without the owner's handle
// and the groups of 102 (reactors, dictionaries), which point to records
// that the file written does not hold. With `marcatore` (groups of the R12
// dialect for a later version) the common groups go into the AcDbEntity
// part, before the marker of the kind and the kind's own groups.
void ScriviComeLetta(Contesto& c, const DrawkelEntity& e, const DrawkelGruppiLetti& g,
                     const char* marcatore = nullptr)
{
    Uscita& u = c.u;
    u.RigaCodice(0);
    u.Testo(e.EntityType());
    if (c.handle)
        u.GT({5, 2}, c.HandlePer(e.Handle()));
    // Before its extended data (group 1001) a group of those codes is the entity's own.
    auto comune = [&](const DrawkelGruppiLetti::Gruppo& gr, bool dati) {
        return !dati && (gr.codice == 67 || gr.codice == 8 || gr.codice == 6 || gr.codice == 62 ||
                         ComuneLetto(gr.codice));
    };
    if (marcatore) {
        u.G(100, "AcDbEntity");
        Comuni(c, e);
        for (const DrawkelGruppiLetti::Gruppo& gr : g.gruppi) {
            if (gr.codice == 1001)
                break;
            if (ComuneLetto(gr.codice))
                u.GT(gr.codice, gr.valore);
        }
        u.G(100, marcatore);
    }
    bool testa = !marcatore;
    bool dati = false;
    int aperti = 0;
    for (const DrawkelGruppiLetti::Gruppo& gr : g.gruppi) {
        if (gr.codice == 102) {
            if (gr.valore.trimmed().startsWith(QLatin1Char('{')))
                ++aperti;
            else if (aperti > 0)
                --aperti;
            continue;
        }
        dati = dati || gr.codice == 1001;
        if (aperti > 0 || gr.codice == 5 || (testa && gr.codice == 330) || (marcatore && comune(gr, dati)))
            continue;
        if (gr.codice == 100)
            testa = false;
        if (gr.codice == 8)
            u.GT(8, e.LayerName());
        else
            u.GT(gr.codice, gr.valore);
    }
}

} // namespace

void ScriviEntita(Contesto& c, const DrawkelEntity& e, const DrawkelCollection<DrawkelEntity>* collezione,
                  int32_t posizione)
{
    switch (ComeScrivereLetta(e, c.V, c.ogniLetta)) {
    case ScritturaLetta::Omessa: return;
    case ScritturaLetta::Gruppi: return ScriviComeLetta(c, e, *e.GruppiLetti());
    case ScritturaLetta::ConMarcatori: return ScriviComeLetta(c, e, *e.GruppiLetti(), SottoclasseLetta(e.Kind()));
    default: break;
    }
    if (!EntitaScritta(c, e))
        return;
    const DrawkelEntityKind k = e.Kind();
    if (c.V <= 12) {
        if (k == DrawkelEntityKind::Spline)
            return ScriviSplineComePolilinea(c, e);
        if (k == DrawkelEntityKind::Ellipse)
            return ScriviEllisseComePolilinea(c, e);
        if (k == DrawkelEntityKind::MText)
            return ScriviMTextComeText(c, e);
    }
    Record r{c, c.u, e, k, c.V, c.V >= 13, collezione, posizione};
    r.convertita = k == DrawkelEntityKind::LwPolyline && c.V <= 13;
    ScrittorePer(k)(r);
}

int32_t VerticiSostituti(const DrawkelEntity& e, int16_t versione)
{
    if (versione > 12)
        return 0;
    if (e.Kind() == DrawkelEntityKind::Spline)
        return int32_t(CampionaSpline(e).size());
    if (e.Kind() == DrawkelEntityKind::Ellipse)
        return int32_t(PuntiEllisse(e).size());
    return 0;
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

namespace caldavia {

int32_t DxfEntitaOmesse(const Drawkel& d, int16_t versione)
{
    using namespace dxfscrittura;
    int32_t n = 0;
    auto conta = [&n, versione](const DrawkelCollection<DrawkelEntity>& entita) {
        for (const auto& e : entita) {
            const ScritturaLetta come = ComeScrivereLetta(*e, versione);
            if (come == ScritturaLetta::Omessa ||
                (come == ScritturaLetta::NonLetta && !TipoNellaVersione(e->Kind(), versione)))
                ++n;
        }
    };
    conta(d.Entities);
    // The entities of the paper-space layouts after the first, where the version has one paper space.
    const QSet<QString> altriLayout = BlocchiDiLayoutOmessi(d, versione, false);
    for (const auto& b : d.Blocks)
        if (altriLayout.contains(b->BlockName().toUpper()))
            n += b->Entities.Count();
        else
            conta(b->Entities);
    return n;
}

} // namespace caldavia
