// The DXF writer: how each entity is written (by the writer of its kind,
// DxfScritturaTipi.cpp, as its groups were read, or not at all), the
// vertices, sequence ends and spline data, the conversions for versions that
// lack MTEXT, SPLINE and ELLIPSE, and the flat writing of a block.
#include "drawing/dxf/DxfScritturaRecord.h"

#include "drawing/modello/DrawkelGruppiLetti.h"
#include "drawing/modello/DrawkelMisure.h"
#include "drawing/modello/DrawkelTipi.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace caldavia::dxfscrittura {

// "AcDb" and the type with only its first letter upper-cased (AcDbXline).
QString SottoclasseGenerica(const QString& tipo)
{
    return QStringLiteral("AcDb") + tipo.left(1).toUpper() + tipo.mid(1).toLower();
}

// The subclass of the types with a fixed one; null for the others.
const char* Sottoclasse(DrawkelEntityKind k, const DrawkelEntity& e)
{
    if (k == DrawkelEntityKind::Polyline)
        return (e.g70() & 8) ? "AcDb3dPolyline" : "AcDb2dPolyline";
    return DrawkelDescrizione(k).sottoclasse;
}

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

namespace {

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

namespace {

// The one subclass of a kind kept as read that the R12 dialect writes
// without markers; null for a kind of more subclasses or one we do not know.
const char* SottoclasseLetta(DrawkelEntityKind k)
{
    const DrawkelDescrizioneTipo& t = DrawkelDescrizione(k);
    return t.tenuta ? t.sottoclasse : nullptr;
}

} // namespace

ScritturaLetta ComeScrivereLetta(const DrawkelEntity& e, int16_t versione, bool ogni)
{
    const DrawkelGruppiLetti* g = e.GruppiLetti();
    if (!g)
        return ScritturaLetta::NonLetta;
    const DrawkelDescrizioneTipo& tipo = DrawkelDescrizione(e);
    if (!ogni && versione < tipo.primaVersione)
        return ScritturaLetta::Omessa;
    // The groups read serve while the model still holds what they say: as
    // they are in a file of their own dialect, with the markers of their
    // kind in a later one.
    const bool validi = e.GruppiLettiValidi();
    if (validi && g->r13 == (versione >= 13))
        return ScritturaLetta::Gruppi;
    if (validi && !g->r13 && SottoclasseLetta(e.Kind()))
        return ScritturaLetta::ConMarcatori;
    // A kind whose model holds its geometry is written from the model.
    if (tipo.scrittura == DrawkelScritturaTipo::Modello && tipo.geometria == DrawkelGeometriaTipo::Modello)
        return ScritturaLetta::Modello;
    // The project's copy, which this program alone reads, keeps any dialect.
    return validi && ogni ? ScritturaLetta::Gruppi : ScritturaLetta::Omessa;
}

bool TipoNellaVersione(DrawkelEntityKind k, int16_t versione)
{
    const DrawkelDescrizioneTipo& t = DrawkelDescrizione(k);
    return t.scrittura == DrawkelScritturaTipo::Modello && versione >= t.primaVersione;
}

bool EntitaScritta(const Contesto& c, const DrawkelEntity& e)
{
    const QString& tipo = e.EntityType();
    if (tipo.isEmpty() || (tipo.front().isSpace() && tipo.trimmed().isEmpty()))
        return false;
    if (!TipoNellaVersione(e.Kind(), c.V))
        return false;
    switch (DrawkelDescrizione(e.Kind()).lista) {
    case DrawkelListaPunti::Ritaglio:
        // A picture is written only with its definition.
        return c.definizioniImmagine.Contiene(ValoreHandle(e.g340()));
    case DrawkelListaPunti::Spline:
        // A spline without the points of a curve is no record a reader accepts.
        return e.ControlPoints().Count() >= 2 || e.FitPoints().Count() >= 2;
    case DrawkelListaPunti::Vertici:
    case DrawkelListaPunti::Nessuna: return true;
    }
    return true;
}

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

// The extended data kept of an entity that a version up to 12 writes as
// another kind (an MTEXT as TEXT, a SPLINE or an ELLIPSE as POLYLINE): R11
// and R12 hold them, at the end of the record's own groups.
void DatiEstesiConvertiti(Contesto& c, const DrawkelEntity& e)
{
    const DrawkelGruppiLetti* resto = e.GruppiNonTenuti();
    if (!resto || resto->superati || c.V < 11)
        return;
    const std::vector<DrawkelGruppiLetti::Gruppo>& g = resto->gruppi;
    for (size_t i = DrawkelFineGruppiPropri(g); i < g.size(); ++i)
        c.u.GT(g[i].codice, g[i].valore);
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
    DatiEstesiConvertiti(c, e);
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
    DatiEstesiConvertiti(c, e);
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

namespace {

// The codes of the AcDbEntity part of a record, which a sub-record read
// without subclass markers (R12) holds too.
bool CodiceDellEntita(int codice)
{
    switch (codice) {
    case 6:
    case 8:
    case 48:
    case 60:
    case 62:
    case 67:
    case 284:
    case 347:
    case 370:
    case 380:
    case 390:
    case 420:
    case 430:
    case 440: return true;
    default: return false;
    }
}

} // namespace

void ScriviRestoSottoRecord(Contesto& c, const DrawkelGruppiLetti* g, DrawkelEntityKind k, bool entita)
{
    if (!g || g->superati)
        return;
    const std::vector<DrawkelGruppiLetti::Gruppo>& gruppi = g->gruppi;
    const size_t fine = DrawkelFineGruppiPropri(gruppi);
    QStringView parte;
    for (size_t i = 0; i < fine; ++i) {
        const DrawkelGruppiLetti::Gruppo& gr = gruppi[i];
        if (gr.codice == 100) {
            parte = gr.valore;
            continue;
        }
        const bool comune = parte == u"AcDbEntity" || (parte.isEmpty() && CodiceDellEntita(gr.codice));
        if (comune != entita || (!comune && g->r13 != c.R13()))
            continue;
        if ((c.V < PrimaVersioneGruppo(k, gr.codice, false) && !c.ogniLetta) || (gr.codice == 67 && c.V < 11))
            continue;
        c.u.GT(gr.codice, gr.valore);
    }
    // The extended data, which every version from 11 holds.
    if (!entita && c.V >= 11)
        for (size_t i = fine; i < gruppi.size(); ++i)
            c.u.GT(gruppi[i].codice, gruppi[i].valore);
}

void ScriviFineSequenza(Contesto& c, const QString& handle, const QString& layer, const DrawkelGruppiLetti* resto)
{
    c.u.G(0, "SEQEND");
    HandleSe(c, handle);
    if (c.R13())
        c.u.G(100, "AcDbEntity");
    if (!layer.isEmpty())
        c.u.GT(8, layer);
    ScriviRestoSottoRecord(c, resto, DrawkelEntityKind::SeqEnd, true);
    ScriviRestoSottoRecord(c, resto, DrawkelEntityKind::SeqEnd, false);
}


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

void ScriviSeguonoVertici(Contesto& c, const DrawkelEntity& e)
{
    Uscita& u = c.u;
    u.G(66, " 1");
    if (e.g71() != 0)
        u.GI(71, e.g71());
    if (e.g72() != 0)
        u.GI(72, e.g72());
    if (c.V > 10) {
        if (e.g73() != 0)
            u.GI(73, e.g73());
        if (e.g74() != 0)
            u.GI(74, e.g74());
    }
}

void ScriviVerticiPolilinea(Contesto& c, const DrawkelEntity& e, bool tre_d)
{
    Uscita& u = c.u;
    const int16_t V = c.V;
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
        ScriviRestoSottoRecord(c, v.GruppiNonTenuti(), DrawkelEntityKind::Vertex, true);
        if (c.R13()) {
            u.G(100, "AcDbVertex");
            u.G(100, tre_d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
        }
        GruppiVertice(u, v, V);
        ScriviRestoSottoRecord(c, v.GruppiNonTenuti(), DrawkelEntityKind::Vertex, false);
    }
    ScriviFineSequenza(c, e.SeqEndHandle(), e.LayerName(), e.GruppiFineSequenza());
}

// A light polyline as POLYLINE and VERTEX records (versions up to 13); each
// vertex keeps its start and end width.
void ScriviVerticiConvertiti(Contesto& c, const DrawkelEntity& e)
{
    Uscita& u = c.u;
    const bool r13 = c.V == 13;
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

namespace {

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
        if (DrawkelGruppiLetti::Parentesi102(gr, aperti))
            continue;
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
    if (const DrawkelGruppiLetti* resto = e.GruppiNonTenuti(); resto && !resto->superati)
        r.resto = resto;
    ScrittorePer(k)(r);
    r.Chiudi();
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
            // Or written without the groups the model does not hold (its
            // own, its vertices' or its sequence end's), which a transform
            // could not carry.
            const DrawkelGruppiLetti* resto = e->GruppiNonTenuti();
            const DrawkelGruppiLetti* fine = e->GruppiFineSequenza();
            bool vertici = false;
            if (e->Kind() == DrawkelEntityKind::Polyline)
                for (const auto& v : e->Vertexes())
                    vertici = vertici || (v->GruppiNonTenuti() && v->GruppiNonTenuti()->superati);
            if (come == ScritturaLetta::Omessa ||
                (come == ScritturaLetta::NonLetta && !TipoNellaVersione(e->Kind(), versione)) ||
                (resto && resto->superati) || (fine && fine->superati) || vertici)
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
