// Geometry helpers, the entity transform and block explosion.
#include "drawing/modello/Drawkel.h"
#include "drawing/modello/DrawkelGruppiLetti.h"
#include "drawing/modello/DrawkelTipi.h"

#include <QSet>

#include <cmath>
#include <unordered_set>
#include <vector>

namespace caldavia {

double GetSegmentAngle(double dx, double dy)
{
    if (dx == 0)
        return dy >= 0 ? 90 : -90;
    const double f = std::atan(dy / dx) * 180 / DrawkelPi;
    return dx > 0 ? f : f + 180;
}

DrawkelPoint RotatePointAbout(DrawkelPoint base, DrawkelPoint point, double angle)
{
    const double a = angle * DrawkelPi / 180;
    const double c = std::cos(a), s = std::sin(a);
    const double dx = point.X - base.X, dy = point.Y - base.Y;
    return {base.X + c * dx - s * dy, base.Y + s * dx + c * dy, 0};
}

double AngleToRadians(double angle)
{
    double r = angle * DrawkelPi / 180;
    const double full = 2 * DrawkelPi;
    if (r >= full)
        r = std::fmod(r, full);
    return r;
}

namespace {

struct Punto {
    double x, y;
};

// How one of the four working points of an entity follows the transform.
enum class Ruolo {
    Posizione, // translated, scaled and turned about the base point
    Vettore,   // scaled and turned as a direction (IMAGE U and V, MTEXT direction)
    Fisso,     // left alone (IMAGE size in pixels)
};

// A position or direction through scale (where the factor is not 1) and
// rotation (where the angle is not 0) about the base point.
void ScalaRuota(Punto& p, Ruolo ruolo, double BX, double BY, double SX, double SY, double c, double s, bool ruota)
{
    if (ruolo == Ruolo::Fisso)
        return;
    const double bx = ruolo == Ruolo::Posizione ? BX : 0;
    const double by = ruolo == Ruolo::Posizione ? BY : 0;
    if (SX != 1)
        p.x = bx + (p.x - bx) * SX;
    if (SY != 1)
        p.y = by + (p.y - by) * SY;
    if (ruota) {
        const double dx = p.x - bx, dy = p.y - by;
        p.x = bx + c * dx - s * dy;
        p.y = by + s * dx + c * dy;
    }
}

template <class Lista, class GetX, class GetY, class Set>
void TrasformaPunti(Lista& items, double BX, double BY, double SX, double SY, double c, double s,
                    bool ruota, double TX, double TY, GetX getX, GetY getY, Set set)
{
    for (const auto& item : items) {
        Punto p{getX(*item) + TX, getY(*item) + TY};
        ScalaRuota(p, Ruolo::Posizione, BX, BY, SX, SY, c, s, ruota);
        set(*item, p);
    }
}


// The record's numbers by their field, and their setters (the names,
// texts and handles are no lengths).
#define DRAWKEL_NUMERO_IN(name) DRAWKEL_NUMERO(name)
#define DRAWKEL_NUMERO_AL(name) DRAWKEL_NUMERO(name)
#define DRAWKEL_NUMERO_ALSINGLE(name) DRAWKEL_NUMERO(name)
#define DRAWKEL_NUMERO_INNOME(name)
#define DRAWKEL_NUMERO_INHANDLE(name)
#define DRAWKEL_NUMERO_ALNOME(name)
#define DRAWKEL_NUMERO_ALNOMEV(name)
#define DRAWKEL_NUMERO_ALHANDLE(name)
#define DRAWKEL_NUMERO_TESTO0(name)
#define DRAWKEL_NUMERO_TESTO1(name)
#define DRAWKEL_NUMERO_TESTO2(name)
#define DRAWKEL_NUMERO_TESTO3(name)
#define DRAWKEL_NUMERO_OWNTEXT(name)
#define DRAWKEL_NUMERO_CAMPO(kind, type, name, group) DRAWKEL_NUMERO_##kind(name)

double ValoreCampo(const DrawkelEntity& e, DrawkelCampo campo)
{
    switch (campo) {
#define DRAWKEL_NUMERO(name)                                                                                 \
    case DrawkelCampo::name: return double(e.name());
        DRAWKEL_ENTITY_PROPERTIES(DRAWKEL_NUMERO_CAMPO)
#undef DRAWKEL_NUMERO
    default: return 0;
    }
}

void ImpostaCampo(DrawkelEntity& e, DrawkelCampo campo, double v)
{
    switch (campo) {
#define DRAWKEL_NUMERO(name)                                                                                 \
    case DrawkelCampo::name: e.Set##name(decltype(e.name())(v)); break;
        DRAWKEL_ENTITY_PROPERTIES(DRAWKEL_NUMERO_CAMPO)
#undef DRAWKEL_NUMERO
    default: break;
    }
}

} // namespace

void Drawkel::TransformEntity(DrawkelEntity& e, double BX, double BY, double A, double SX, double SY, double TX,
                              double TY) const
{
    const DrawkelEntityKind kind = e.Kind();
    const DrawkelDescrizioneTipo& tipo = DrawkelDescrizione(e);
    // The groups kept as read follow, where they can, while they match the model.
    DrawkelGruppiLetti* letti = e.GruppiLettiValidi() ? e.GruppiLetti() : nullptr;

    // The four points by their roles: a position moves, scales and turns
    // about the base point; a direction scales and turns; a fixed value stays.
    Punto p[4] = {{e.X0(), e.Y0()}, {e.X1(), e.Y1()}, {e.X2(), e.Y2()}, {e.X3(), e.Y3()}};
    const bool ruota = A != 0;
    const double a = A * DrawkelPi / 180;
    const double c = std::cos(a), s = std::sin(a);
    for (int k = 0; k < 4; ++k) {
        const Ruolo ruolo = tipo.punti[size_t(k)] == DrawkelRuoloPunto::Posizione ? Ruolo::Posizione
                            : tipo.punti[size_t(k)] == DrawkelRuoloPunto::Vettore ? Ruolo::Vettore
                                                                                  : Ruolo::Fisso;
        if (ruolo == Ruolo::Posizione)
            p[k].x += TX, p[k].y += TY;
        ScalaRuota(p[k], ruolo, BX, BY, SX, SY, c, s, ruota);
    }
    e.SetX0(p[0].x);
    e.SetY0(p[0].y);
    e.SetX1(p[1].x);
    e.SetY1(p[1].y);
    if (tipo.punti[2] != DrawkelRuoloPunto::Fisso) {
        e.SetX2(p[2].x);
        e.SetY2(p[2].y);
    }
    if (tipo.punti[3] != DrawkelRuoloPunto::Fisso) {
        e.SetX3(p[3].x);
        e.SetY3(p[3].y);
    }

    // The lengths by the factor of their axis.
    for (uint8_t i = 0; i < tipo.quanteLunghezze; ++i) {
        const DrawkelLunghezzaTipo& l = tipo.lunghezze[i];
        const double f = l.asseY ? SY : SX;
        if (f == 1)
            continue;
        const double v = ValoreCampo(e, l.campo);
        ImpostaCampo(e, l.campo,
                     l.scala == DrawkelScalaLunghezza::Assoluta ? std::abs(f * v)
                     : l.scala == DrawkelScalaLunghezza::Modulo ? std::abs(f) * v
                                                                : f * v);
    }
    // Angles, in degrees (the MTEXT rotation too); an oblique angle stays,
    // being relative to the rotation.
    e.Setg50(e.g50() + A);
    if (!tipo.obliquo)
        e.Setg51(e.g51() + A);

    if (tipo.puntiDefinizione) {
        const auto punto = [&](double x, double y, auto set) {
            Punto q{x + TX, y + TY};
            ScalaRuota(q, Ruolo::Posizione, BX, BY, SX, SY, c, s, ruota);
            set(q);
        };
        punto(e.X4(), e.Y4(), [&e](Punto q) { e.SetX4(q.x), e.SetY4(q.y); });
        punto(e.X5(), e.Y5(), [&e](Punto q) { e.SetX5(q.x), e.SetY5(q.y); });
        punto(e.X6(), e.Y6(), [&e](Punto q) { e.SetX6(q.x), e.SetY6(q.y); });
    }
    switch (tipo.lista) {
    case DrawkelListaPunti::Vertici:
        TrasformaPunti(
            e.Vertexes(), BX, BY, SX, SY, c, s, ruota, TX, TY, [](const DrawkelVertex& v) { return v.X0(); },
            [](const DrawkelVertex& v) { return v.Y0(); },
            [](DrawkelVertex& v, Punto q) {
                v.SetX0(q.x);
                v.SetY0(q.y);
            });
        // The vertices' widths scale as the polyline's own.
        if (SX != 1) {
            const double f = std::abs(SX);
            for (const auto& v : e.Vertexes()) {
                if (v->g40() != DrawkelWidthNotGiven)
                    v->Setg40(float(f * v->g40()));
                if (v->g41() != DrawkelWidthNotGiven)
                    v->Setg41(float(f * v->g41()));
            }
        }
        break;
    case DrawkelListaPunti::Spline: {
        auto set = [](auto& point, Punto q) {
            point.SetX(q.x);
            point.Sety(q.y);
        };
        TrasformaPunti(
            e.FitPoints(), BX, BY, SX, SY, c, s, ruota, TX, TY, [](const DrawkelFitPoint& f) { return f.X(); },
            [](const DrawkelFitPoint& f) { return f.y(); }, set);
        TrasformaPunti(
            e.ControlPoints(), BX, BY, SX, SY, c, s, ruota, TX, TY,
            [](const DrawkelControlPoint& f) { return f.X(); }, [](const DrawkelControlPoint& f) { return f.y(); },
            set);
        break;
    }
    case DrawkelListaPunti::Ritaglio: // in the picture's pixels
    case DrawkelListaPunti::Nessuna: break;
    }

    const bool identita = SX == 1 && SY == 1 && A == 0 && TX == 0 && TY == 0;
    // The groups the model does not hold follow where they can; where they
    // cannot they are no longer written, and the write counts the entity.
    const auto segui = [&](DrawkelGruppiLetti* resto, DrawkelEntityKind k) {
        if (resto && !resto->superati && !identita &&
            !DrawkelTrasformaGruppiNonTenuti(*resto, k, BX, BY, A, SX, SY, TX, TY))
            resto->superati = true;
    };
    segui(e.GruppiNonTenuti(), kind);
    // Those of its vertices and of its sequence end too.
    segui(e.GruppiFineSequenza(), DrawkelEntityKind::SeqEnd);
    if (tipo.lista == DrawkelListaPunti::Vertici && !identita)
        for (const auto& v : e.Vertexes())
            segui(v->GruppiNonTenuti(), DrawkelEntityKind::Vertex);
    if (!letti) {
        // A kind nothing of which follows, without groups read that still
        // hold (an OLEFRAME, whose object alone says where it is): after a
        // transform it no longer says where it is.
        if (tipo.segue == DrawkelSegueTipo::No && !identita && !e.GruppiLetti()) {
            auto superati = std::make_unique<DrawkelGruppiLetti>();
            superati->superati = true;
            e.SetGruppiLetti(std::move(superati));
        }
        return;
    }
    if (tipo.segue == DrawkelSegueTipo::Gruppi &&
        DrawkelTrasformaGruppiLetti(*letti, tipo.ruoliGruppi, BX, BY, A, SX, SY, TX, TY)) {
        // A leader's own overrides of its style's lengths follow, as the
        // styles' lengths do (TransformDimensionBlocks); its dimension scale
        // stays, an annotative 0 too.
        if (kind == DrawkelEntityKind::Leader && SX != 1)
            DrawkelScalaVariabiliQuotaLette(*letti, std::abs(SX));
        letti->geometria = DrawkelGeometriaLetta(e);
    } else if (!identita) {
        letti->superati = true;
    }
}

void Drawkel::ModifyEntity(int32_t EntityNumber, double BasePointX, double BasePointY, double RotationAngle,
                           double ScaleX, double ScaleY, double TranslationX, double TranslationY)
{
    if (EntityNumber < 1 || EntityNumber > Entities.Count()) {
        RaiseError(99, QStringLiteral("Entity not found"));
        return;
    }
    TransformEntity(*Entities.Item(EntityNumber), BasePointX, BasePointY, RotationAngle, ScaleX, ScaleY,
                    TranslationX, TranslationY);
}

void Drawkel::ScaleHeaderLengths(double SX)
{
    if (SX == 1 || !std::isfinite(SX))
        return;
    const double f = std::abs(SX);
#define DRAWKEL_SCALA_QUOTA(name, group) name *= f;
    DRAWKEL_DIMSTYLE_LENGTHS(DRAWKEL_SCALA_QUOTA)
#undef DRAWKEL_SCALA_QUOTA
#define DRAWKEL_SCALA_LUNGHEZZA(name) name *= f;
    DRAWKEL_HEADER_LENGTHS(DRAWKEL_SCALA_LUNGHEZZA)
#undef DRAWKEL_SCALA_LUNGHEZZA
    // A point's size below 0 is a share of the view's height, 0 its default.
    if (PDSIZE > 0)
        PDSIZE *= f;
    // The lengths among the variables kept as read (those the model also
    // holds are written from what was read).
    static const QSet<QString> lunghezze = {
#define DRAWKEL_NOME_LUNGHEZZA(name, ...) QStringLiteral(#name),
        DRAWKEL_DIMSTYLE_LENGTHS(DRAWKEL_NOME_LUNGHEZZA) DRAWKEL_HEADER_LENGTHS(DRAWKEL_NOME_LUNGHEZZA)
            DRAWKEL_HEADER_LENGTHS_KEPT(DRAWKEL_NOME_LUNGHEZZA)
#undef DRAWKEL_NOME_LUNGHEZZA
    };
    for (VariabileLetta& v : IntestazioneNonTenuta)
        if (lunghezze.contains(v.nome))
            DrawkelScalaGruppi(v.gruppi, {40}, f);
}

void Drawkel::TransformDimensionBlocks(double BX, double BY, double A, double SX, double SY, double TX, double TY)
{
    std::unordered_set<const DrawkelBlock*> quote, inseriti;
    std::vector<DrawkelBlock*> ordine;
    auto visita = [&](const DrawkelCollection<DrawkelEntity>& entita, bool delDisegno) {
        for (const auto& e : entita) {
            const DrawkelBloccoTipo blocco = DrawkelDescrizione(e->Kind()).blocco;
            if (blocco == DrawkelBloccoTipo::Nessuno)
                continue;
            const auto b = Blocks.Find(e->BlockName());
            if (!b)
                continue;
            if (blocco == DrawkelBloccoTipo::Inserito || !delDisegno)
                inseriti.insert(b.get());
            else if (quote.insert(b.get()).second)
                ordine.push_back(b.get());
        }
    };
    visita(Entities, true);
    for (const auto& b : Blocks)
        visita(b->Entities, false);
    // The lengths of the dimension styles in the DIMSTYLE table scale with
    // the drawing (as radii, by the X factor); the dimension scale stays, an
    // annotative 0 too.
    if (SX != 1 && std::isfinite(SX)) {
        const double f = std::abs(SX);
        for (const auto& stile : DimStyles) {
#define DRAWKEL_SCALA_STILE(name, group) stile->Set##name(float(stile->name() * f));
            DRAWKEL_DIMSTYLE_LENGTHS(DRAWKEL_SCALA_STILE)
#undef DRAWKEL_SCALA_STILE
            // The fixed length of the extension lines, kept as read.
            if (stile->NonTenutiR13)
                DrawkelScalaGruppi(stile->NonTenuti, {49}, f);
        }
    }
    for (DrawkelBlock* b : ordine) {
        if (inseriti.count(b))
            continue;
        for (const auto& e : b->Entities)
            TransformEntity(*e, BX, BY, A, SX, SY, TX, TY);
        Punto base{b->X0() + TX, b->Y0() + TY};
        const double a = A * DrawkelPi / 180;
        ScalaRuota(base, Ruolo::Posizione, BX, BY, SX, SY, std::cos(a), std::sin(a), A != 0);
        b->SetX0(base.x);
        b->SetY0(base.y);
    }
}

void Drawkel::ExplodeBlock(int32_t EntityNumber, const QString& BlockName)
{
    if (EntityNumber < 0 || EntityNumber > Entities.Count()) {
        RaiseError(99, QStringLiteral("Entity not found"));
        return;
    }
    if (BlockName.isEmpty() && EntityNumber == 0)
        return;
    if (!BlockName.isEmpty() && !BlockExists(BlockName)) {
        RaiseError(700, QStringLiteral("Block not found"));
        return;
    }

    // Each exploded insertion gives way to the copies of its block's entities,
    // appended at the end; the insertions go once all are copied (the order
    // is that of removing each in turn). An insertion of a missing block stays.
    // Appends placed copies of the entities of the insertion's block; false,
    // adding nothing, when the block is missing.
    auto explode = [this](int32_t position) {
        const auto insert = Entities.Item(position);
        const auto block = Blocks.Find(insert->BlockName());
        if (!block)
            return false;
        const double ix = insert->X0(), iy = insert->Y0(), iz = insert->Z0();
        const double bx = block->X0(), by = block->Y0(), bz = block->Z0();
        const double sx = insert->g41(), sy = insert->g42();
        const double rotation = insert->g50();
        const double a = rotation * DrawkelPi / 180;
        const double c = std::cos(a), s = std::sin(a);
        auto place = [&](double x, double y) {
            x += ix - bx;
            y += iy - by;
            if (sx != 0)
                x = ix + (x - ix) * sx;
            if (sy != 0)
                y = iy + (y - iy) * sy;
            if (rotation != 0) {
                const double dx = x - ix, dy = y - iy;
                x = ix + c * dx - s * dy;
                y = iy + s * dx + c * dy;
            }
            return Punto{x, y};
        };

        const std::vector<std::shared_ptr<DrawkelEntity>> sources(block->Entities.begin(), block->Entities.end());
        for (const auto& source : sources) {
            const DrawkelEntity& E = *source;
            AddEntity(QString(), 0);
            DrawkelEntity& N = *Entity;
            N.SetEntityType(E.EntityType());
            N.Setg70(E.g70());
            N.SetColor(E.Color());
            const Punto p0 = place(E.X0(), E.Y0()), p1 = place(E.X1(), E.Y1());
            const Punto p2 = place(E.X2(), E.Y2()), p3 = place(E.X3(), E.Y3());
            N.SetX0(p0.x), N.SetY0(p0.y), N.SetX1(p1.x), N.SetY1(p1.y);
            N.SetX2(p2.x), N.SetY2(p2.y), N.SetX3(p3.x), N.SetY3(p3.y);
            N.Setg40(E.g40()), N.Setg41(E.g41()), N.Setg42(E.g42()), N.Setg43(E.g43());
            N.Setg44(E.g44()), N.Setg45(E.g45()), N.Setg50(E.g50()), N.Setg51(E.g51());
            N.Setg71(E.g71()), N.Setg72(E.g72()), N.Setg73(E.g73()), N.Setg74(E.g74());
            N.Setg75(E.g75()), N.Setg76(E.g76()), N.Setg90(E.g90()), N.Setg91(E.g91());
            N.Setg280(E.g280()), N.Setg281(E.g281()), N.Setg282(E.g282()), N.Setg283(E.g283());
            N.Setg340(E.g340());
            N.SetText(E.Text());
            N.SetTagString(E.TagString());
            N.SetPromptString(E.PromptString());
            N.SetAdditionalText(E.AdditionalText());
            N.SetLayerName(E.LayerName());
            N.SetThickness(E.Thickness());
            N.SetLineType(E.LineType());
            N.SetElev(E.Elev());
            N.SetLineTypeScale(E.LineTypeScale());
            N.SetVisibility(E.Visibility());
            N.SetSpace(E.Space());
            N.SetDimensionStyle(E.DimensionStyle());
            N.SetTextStyle(E.TextStyle());
            N.SetExtrusionX(E.ExtrusionX());
            N.SetExtrusionY(E.ExtrusionY());
            N.SetExtrusionZ(E.ExtrusionZ());
            // A nested insertion or dimension keeps its block.
            N.SetBlockName(E.BlockName());
            // An image's vertices are its clip boundary, in its pixels.
            const bool nelDisegno = DrawkelDescrizione(E).lista != DrawkelListaPunti::Ritaglio;
            for (const auto& V : E.Vertexes()) {
                AddVertex(Entities.Count());
                DrawkelVertex& W = *N.Vertexes().Last();
                const Punto q = nelDisegno ? place(V->X0(), V->Y0()) : Punto{V->X0(), V->Y0()};
                W.SetX0(q.x);
                W.SetY0(q.y);
                W.SetZ0(V->Z0() + iz - bz);
                W.Setg40(V->g40()), W.Setg41(V->g41()), W.Setg42(V->g42()), W.Setg50(V->g50());
                W.Setg70(V->g70()), W.Setg71(V->g71()), W.Setg72(V->g72()), W.Setg73(V->g73());
                W.Setg74(V->g74());
                W.SetLayerName(V->LayerName());
                W.SetColor(V->Color());
            }
        }
        return true;
    };

    std::vector<int32_t> esplosi;
    if (!BlockName.isEmpty()) {
        for (int32_t position = Entities.Count(); position >= 1; --position) {
            const auto& e = *Entities.Item(position);
            if (e.Kind() == DrawkelEntityKind::Insert && e.BlockName() == BlockName && explode(position))
                esplosi.push_back(position);
        }
    } else {
        const auto& e = *Entities.Item(EntityNumber);
        if (e.Kind() == DrawkelEntityKind::Insert && explode(EntityNumber))
            esplosi.push_back(EntityNumber);
    }
    Entities.RemovePositions(esplosi);
}

} // namespace caldavia
