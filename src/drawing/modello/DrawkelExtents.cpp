// Drawing and block extents: the bounding box of what the renderer draws,
// made for zooming. Each entity gives points in the world (its object
// coordinate system carried into the world, arcs and ellipses by their
// extreme points under the placement, texts as a box from the character
// count and the height, an MTEXT with all its lines), which its placement
// carries into the drawing: the view transform for the drawing's entities. A
// block definition is measured once, in its own coordinates, into the convex
// hull of what it draws (curves sampled finely), which every insertion of it
// places (a nested block is placed inside the block that inserts it in the
// same way); the hulls are kept until the drawing changes.
//
// No walk here recurses: nested blocks are measured with a stack of their
// own, as deep as the blocks go. A block met again inside itself adds nothing.
#include "drawing/modello/Drawkel.h"
#include "drawing/modello/DrawkelFigureLette.h"
#include "drawing/modello/DrawkelGruppiLetti.h"
#include "drawing/modello/DrawkelTipi.h"
#include "drawing/modello/DrawkelMisure.h"
#include "drawing/modello/DrawkelPassata.h"
#include "drawing/modello/DrawkelSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace caldavia {

namespace {

// Cosine and sine of an angle in degrees (exactly 1 and 0 for 0).
struct CosSin {
    double c = 1, s = 0;
    explicit CosSin(double gradi)
    {
        if (gradi != 0) {
            const double r = gradi * DrawkelPi / 180;
            c = std::cos(r);
            s = std::sin(r);
        }
    }
};

// The samples of a curve in a block's hull: this many to a whole turn.
constexpr double CampioniGiro = 256;

// A curve c + cos t u + sin t v for t from t0 to t1 (radians, t0 <= t1),
// under the linear part of F: its ends and, when `campiona` is false, the
// angles where the placed x or y is greatest or least (exact); when it is
// true, samples close enough for any later placement (a block's hull).
template <class Punto>
void Curva(double cx, double cy, double ux, double uy, double vx, double vy, double t0, double t1,
           const DrawkelAffine& F, bool campiona, Punto&& punto)
{
    if (!std::isfinite(t0) || !std::isfinite(t1) || !(t1 >= t0))
        return;
    t1 = std::min(t1, t0 + 2 * DrawkelPi);
    auto in = [&](double t) {
        const double c = std::cos(t), s = std::sin(t);
        const double x = cx + c * ux + s * vx, y = cy + c * uy + s * vy;
        punto(F.X(x, y), F.Y(x, y));
    };
    in(t0);
    in(t1);
    if (campiona) {
        const double passo = 2 * DrawkelPi / CampioniGiro;
        const int n = int(std::ceil((t1 - t0) / passo));
        for (int i = 1; i < n; ++i)
            in(t0 + (t1 - t0) * i / n);
        return;
    }
    // The placed curve: x(t) = cos t F(u).x + sin t F(v).x, greatest where
    // tan t = F(v).x / F(u).x.
    const double critici[2] = {std::atan2(F.VX(vx, vy), F.VX(ux, uy)), std::atan2(F.VY(vx, vy), F.VY(ux, uy))};
    for (const double t : critici)
        for (double k = t; k < t + 2 * DrawkelPi; k += DrawkelPi) {
            // The angle brought to the turn that starts at t0.
            const double a = t0 + std::fmod(std::fmod(k - t0, 2 * DrawkelPi) + 2 * DrawkelPi, 2 * DrawkelPi);
            if (a <= t1)
                in(a);
        }
}

class Misura {
public:
    Misura(const Drawkel& disegno, DrawkelMisure& cache) : d_(disegno), cache_(cache) {}

    // One entity of the drawing under the view placement F.
    void entita(const DrawkelEntity& e, const DrawkelAffine& F, DrawkelScatola& s)
    {
        const DrawkelBlock* b = inserito(e);
        punti(e, F, b ? &blocco(*b) : nullptr, false, [&s](double x, double y) { s.allargaPunto(x, y); });
    }

    // The hull of a block definition in its own coordinates, made at its
    // first use (with every block it inserts) and kept.
    const DrawkelInvolucro& blocco(const DrawkelBlock& radice)
    {
        const DrawkelAffine identita;
        return DrawkelValoreBlocco(
            radice, cache_.blocchi, [this](const DrawkelEntity& e) { return inserito(e); },
            [&](DrawkelInvolucro& v, const DrawkelEntity& e, const DrawkelInvolucro* figlio) {
                punti(e, identita, figlio, true, [&v](double x, double y) { v.aggiungi(x, y); });
            });
    }

private:
    // The block an INSERT or a DIMENSION shows, when there is one.
    const DrawkelBlock* inserito(const DrawkelEntity& e)
    {
        switch (DrawkelDescrizione(e.Kind()).blocco) {
        case DrawkelBloccoTipo::Inserito:
            if (QStringView(e.BlockName()).trimmed().isEmpty())
                return nullptr;
            break;
        case DrawkelBloccoTipo::Quota: break;
        case DrawkelBloccoTipo::Nessuno: return nullptr;
        }
        return blocchi_.valore(e.BlockName(), [this](const QString& n) { return d_.Blocks.Find(n).get(); });
    }

    // The points of one entity under F; an INSERT or a DIMENSION by the hull
    // of the block it shows (none: a missing block, or a block inside itself).
    template <class Punto>
    void punti(const DrawkelEntity& e, const DrawkelAffine& F, const DrawkelInvolucro* blocco, bool campiona,
               Punto&& punto)
    {
        const DrawkelAffine G = DrawkelInOcs(e) ? F.dopo(DrawkelOcs(e)) : F;
        auto in = [&](double x, double y) { punto(G.X(x, y), G.Y(x, y)); };
        using O = DrawkelFormaTipo;
        switch (DrawkelDescrizione(e).forma) {
        case O::Nessuna: break; // nothing read says where it is
        case O::Figura: {
            // What the groups kept as read draw, while they hold.
            const DrawkelFiguraLetta f = DrawkelFiguraDi(d_, e);
            for (const auto& linea : f.linee)
                for (const auto& [x, y] : linea.punti)
                    in(x, y);
            for (const auto& freccia : f.frecce)
                for (const auto& [x, y] : freccia)
                    in(x, y);
            for (const auto& nota : f.note) {
                DrawkelEntity testo;
                DrawkelNotaComeTesto(nota, testo);
                testoMultiplo(testo, in);
            }
            break;
        }
        case O::Contorno:
            // A hatch by its boundary, while its groups hold.
            if (e.GruppiLettiValidi())
                for (const auto& [x, y] : DrawkelContornoTratteggio(*e.GruppiLetti()))
                    in(x, y);
            break;
        case O::Ancorata:
        case O::Punto:
        case O::Linea3D:
        case O::Retta:
        case O::Raggio:
        case O::Attributo:
        case O::Cornice: in(e.X0(), e.Y0()); break;
        case O::Linea:
            in(e.X0(), e.Y0());
            in(e.X1(), e.Y1());
            break;
        case O::Quadrilatero:
        case O::Faccia:
            in(e.X0(), e.Y0());
            in(e.X1(), e.Y1());
            in(e.X2(), e.Y2());
            in(e.X3(), e.Y3());
            break;
        case O::Spline:
            // The curve as it is drawn.
            CurvaSpline(e, curva_);
            for (const auto& [x, y] : curva_)
                in(x, y);
            for (const auto& v : e.Vertexes())
                in(v->X0(), v->Y0());
            break;
        case O::Polilinea: polilinea(e, G, campiona, punto); break;
        case O::Blocco:
            if (blocco && !blocco->vuoto())
                inserimento(e, G, *blocco, punto);
            break;
        case O::Cerchio:
            in(e.X0(), e.Y0());
            Curva(e.X0(), e.Y0(), e.g40(), 0, 0, e.g40(), 0, 2 * DrawkelPi, G, campiona, punto);
            break;
        case O::Arco: {
            // Counter-clockwise from the start angle to the end angle; equal
            // angles make the whole circle.
            const double A = e.g50(), E = e.g51();
            if (!std::isfinite(A) || !std::isfinite(E))
                break;
            double giro = std::fmod(E - A, 360.0);
            if (giro <= 0)
                giro += 360;
            const double t0 = A * DrawkelPi / 180;
            Curva(e.X0(), e.Y0(), e.g40(), 0, 0, e.g40(), t0, t0 + giro * DrawkelPi / 180, G, campiona, punto);
            break;
        }
        case O::Ellisse: {
            double mx, my;
            DrawkelAsseMinore(e, mx, my);
            double t0 = e.g41(), t1 = e.g42();
            if (t1 < t0)
                t1 += 2 * DrawkelPi * std::ceil((t0 - t1) / (2 * DrawkelPi));
            if (t1 == t0)
                t1 = t0 + 2 * DrawkelPi;
            Curva(e.X0(), e.Y0(), e.X1(), e.Y1(), mx, my, t0, t1, G, campiona, punto);
            break;
        }
        case O::Immagine: {
            // The picture's other corners: U times its width in pixels, V
            // times its height, from the insertion point.
            double x[4], y[4];
            DrawkelAngoliImmagine(e, x, y);
            for (int i = 0; i < 4; ++i)
                in(x[i], y[i]);
            break;
        }
        case O::TestoMultiplo:
            in(e.X0(), e.Y0());
            testoMultiplo(e, in);
            break;
        case O::Testo: testo(e, in); break;
        }
    }

    // The vertices, and the arcs of the bulged segments.
    template <class Punto>
    static void polilinea(const DrawkelEntity& e, const DrawkelAffine& G, bool campiona, Punto&& punto)
    {
        const auto& vertici = e.Vertexes();
        const DrawkelVertex* V = vertici.Dati();
        const int32_t n = vertici.Count();
        for (int32_t i = 0; i < n; ++i)
            punto(G.X(V[i].X0(), V[i].Y0()), G.Y(V[i].X0(), V[i].Y0()));
        if (e.g70() & (16 | 64))
            return; // a mesh: no bulges
        const bool chiusa = (e.g70() & 1) != 0;
        for (int32_t i = 0; i < n; ++i) {
            if (i + 1 == n && !chiusa)
                break;
            const DrawkelVertex& a = V[i];
            const DrawkelVertex& b = V[(i + 1) % n];
            const double bulge = a.g42();
            if (bulge == 0 || !std::isfinite(bulge))
                continue;
            // The arc from a to b that turns by 4 atan(bulge).
            const double dx = b.X0() - a.X0(), dy = b.Y0() - a.Y0();
            const double corda = std::hypot(dx, dy);
            if (!(corda > 0))
                continue;
            const double theta = 4 * std::atan(bulge);
            const double r = corda / (2 * std::sin(std::abs(theta) / 2));
            // The centre lies off the chord's middle, on its left for a
            // positive bulge, by r cos(theta / 2).
            const double h = (1 - bulge * bulge) / (4 * bulge) * corda;
            const double mx = (a.X0() + b.X0()) / 2 - dy / corda * h, my = (a.Y0() + b.Y0()) / 2 + dx / corda * h;
            double t0 = std::atan2(a.Y0() - my, a.X0() - mx);
            double t1 = t0 + theta;
            if (t1 < t0)
                std::swap(t0, t1);
            Curva(mx, my, r, 0, 0, r, t0, t1, G, campiona, punto);
        }
    }

    // The hull of the block of an INSERT (every copy of a MINSERT grid: the
    // grid turns with the insertion and is not scaled) or of a DIMENSION (its
    // block moved to the dimension's point).
    template <class Punto>
    void inserimento(const DrawkelEntity& e, const DrawkelAffine& G, const DrawkelInvolucro& blocco, Punto&& punto)
    {
        const DrawkelBlock* block = inserito(e);
        const auto& hull = blocco.punti();
        auto piazza = [&](const DrawkelAffine& P) {
            for (const auto& [x, y] : hull)
                punto(P.X(x, y), P.Y(x, y));
        };
        if (DrawkelDescrizione(e.Kind()).blocco == DrawkelBloccoTipo::Quota) {
            piazza(G.dopo(DrawkelAffine::Traslazione(e.X2() - block->X0(), e.Y2() - block->Y0())));
            return;
        }
        const int cols = e.g70() == 0 ? 1 : e.g70(), rows = e.g71() == 0 ? 1 : e.g71();
        if (cols < 1 || rows < 1)
            return;
        const DrawkelAffine P =
            DrawkelPiazzamento(e.X0() - block->X0(), e.Y0() - block->Y0(), e.g50(), e.g41(), e.g42(), e.X0(), e.Y0());
        const CosSin r(e.g50());
        // The corner copies hold the others.
        for (const int c : {0, cols - 1})
            for (const int k : {0, rows - 1}) {
                const double ox = c * e.g44(), oy = k * e.g45();
                piazza(G.dopo(DrawkelAffine::Traslazione(r.c * ox - r.s * oy, r.s * ox + r.c * oy)).dopo(P));
            }
    }

    // A corner turned about (bx, by) by the angle's cosine and sine.
    template <class In>
    static void ruotato(In&& in, double x, double y, double bx, double by, const CosSin& r)
    {
        in(bx + r.c * (x - bx) - r.s * (y - by), by + r.s * (x - bx) + r.c * (y - by));
    }

    // The box of an MTEXT with all its lines: the paragraphs ("\P"), each
    // wrapped at the reference width (group 41) with a character as wide as
    // in a TEXT, lines 5/3 of the height apart (times the spacing factor,
    // group 44, when it is 0.25 to 4) and the last 4/3 of the height tall
    // (capitals and descenders); as wide as the reference width, or as the
    // longest line when that is wider or no width is given. The attachment
    // (group 71: 1 to 3 top, 4 to 6 middle, 7 to 9 bottom; left, centre,
    // right; any other value top left) places it on the insertion point as
    // CAD programs do; the renderer runs the lines down from the first one
    // and starts a reference width at the insertion point: the box holds
    // both. It turns with the text about the insertion point.
    template <class In>
    void testoMultiplo(const DrawkelEntity& e, In&& in)
    {
        const double x0 = e.X0(), y0 = e.Y0();
        QString s = StripMTextCodes(e.AdditionalText() + e.Text());
        // A leading font code ("\fArial|b1;") is not drawn.
        if (const qsizetype codice = CodiceFontIniziale(s); codice != 0)
            s = codice < 0 ? QString() : s.mid(codice);
        const double h = std::abs(e.g40());
        if (QStringView(s).trimmed().isEmpty() || !(h > 0) || !std::isfinite(h)) {
            in(x0, y0);
            return;
        }
        const double carattere = (d_.NTPlatform ? 0.7 : 1.0) * h;
        const double riferimento = e.g41() > 0 && std::isfinite(e.g41()) ? e.g41() : 0;
        double larga = 0, righe = 0;
        for (const QStringView paragrafo : QStringView(s).split(u'\r')) {
            double riga = -1;
            for (const QStringView parola : paragrafo.split(u' ')) {
                const double w = double(parola.size()) * carattere;
                if (riga < 0) {
                    riga = w;
                } else if (riferimento > 0 && riga + carattere + w > riferimento) {
                    larga = std::max(larga, riga);
                    ++righe;
                    riga = w;
                } else {
                    riga += carattere + w;
                }
            }
            larga = std::max(larga, riga);
            ++righe;
        }
        const double altezza = (righe - 1) * h * 5 / 3 * DrawkelFattoreInterlinea(e) + h * 4 / 3;
        const double larghezza = std::max(riferimento, larga);
        const int a = e.g71() >= 1 && e.g71() <= 9 ? e.g71() - 1 : 0;
        const int colonna = a % 3, fila = a / 3;
        // As CAD programs place it, and as the renderer draws it.
        const double sinistraCad = x0 - colonna * larghezza / 2, altoCad = y0 + fila * altezza / 2;
        const double sinistraResa = riferimento > 0 ? x0 : sinistraCad, altoResa = y0 + fila * h * 2 / 3;
        const double sinistra = std::min(sinistraCad, sinistraResa);
        const double destra = std::max(sinistraCad, sinistraResa) + larghezza;
        const double alto = std::max(altoCad, altoResa);
        const double basso = std::min(altoCad, altoResa) - altezza;
        const CosSin r(DrawkelAngoloTestoMultiplo(e));
        ruotato(in, sinistra, basso, x0, y0, r);
        ruotato(in, sinistra, alto, x0, y0, r);
        ruotato(in, destra, alto, x0, y0, r);
        ruotato(in, destra, basso, x0, y0, r);
    }

    template <class In>
    void testo(const DrawkelEntity& e, In&& in)
    {
        if (QStringView(e.Text()).trimmed().isEmpty())
            return;
        const double n = double(e.Text().size()), h = e.g40();
        const double x0 = e.X0();
        if ((e.g72() == 3 || e.g72() == 5) && (e.X1() != x0 || e.Y1() != e.Y0())) {
            // An aligned or fitted text fills the line between its two
            // points, as high as it is (fitted) or as its characters grow
            // to fill the line (aligned, a character 0.7 of its height wide).
            const double dx = e.X1() - x0, dy = e.Y1() - e.Y0(), L = std::hypot(dx, dy);
            const double alto = e.g72() == 5 ? h : L / (0.7 * n);
            const double nx = -dy / L * alto, ny = dx / L * alto;
            in(x0, e.Y0());
            in(e.X1(), e.Y1());
            in(e.X1() + nx, e.Y1() + ny);
            in(x0 + nx, e.Y0() + ny);
            return;
        }
        double y0 = e.Y0();
        if (e.g73() == 2)
            y0 -= h / 2;
        double w;
        if (d_.LastTextWidth > 0)
            w = d_.LastTextWidth;
        else
            w = d_.NTPlatform ? n * e.g40() * 0.7 : n * e.g40();
        double sinistra = x0, destra = x0 + w;
        switch (e.g72()) {
        case 1:
        case 3:
        case 4:
            sinistra -= w / 2;
            destra -= w / 2;
            break;
        case 2:
            sinistra = x0 - n * h;
            destra = x0;
            break;
        case 5:
            destra = e.X1();
            break;
        default:
            break;
        }
        const CosSin r(e.g50());
        ruotato(in, sinistra, y0, x0, y0, r);
        ruotato(in, destra, y0, x0, y0, r);
        ruotato(in, destra, y0 + h, x0, y0, r);
        ruotato(in, sinistra, y0 + h, x0, y0, r);
    }

    const Drawkel& d_;
    DrawkelMisure& cache_;
    DrawkelCacheNomi<const DrawkelBlock*> blocchi_;
    std::vector<std::pair<double, double>> curva_;
};

} // namespace

void DrawkelInvolucro::chiudi() const
{
    // The convex hull by the monotone chain.
    auto& p = p_;
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    chiuso_ = true;
    if (p.size() < 3)
        return;
    auto giro = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                   const std::pair<double, double>& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<double, double>> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && giro(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && giro(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    p = std::move(h);
}

namespace {

bool InserisceBlocco(const DrawkelEntity& e)
{
    return DrawkelDescrizione(e.Kind()).blocco != DrawkelBloccoTipo::Nessuno;
}

} // namespace

std::vector<DrawkelMisure::FirmaBlocco> DrawkelFirmeBlocchi(const Drawkel& d)
{
    std::vector<DrawkelMisure::FirmaBlocco> firme;
    firme.reserve(size_t(d.Blocks.Count()));
    for (const auto& b : d.Blocks) {
        uint64_t modifica = 0;
        for (const auto& e : b->Entities)
            modifica = std::max(modifica, e->UltimaModifica());
        firme.push_back({b.get(), b->Entities.Versione(), modifica, b->X0(), b->Y0()});
    }
    return firme;
}

namespace {

// What the kept boxes were measured with. A text's box takes the last width
// drawn only when there was one: any width of 0 or less measures alike (a
// regeneration leaves -1).
DrawkelMisure::Chiave ChiaveMisure(const Drawkel& d)
{
    return {d.CurveStep, d.LastTextWidth > 0 ? d.LastTextWidth : 0, d.NTPlatform};
}

} // namespace

DrawkelMisure& Drawkel::misure() const
{
    if (!misure_)
        misure_ = std::make_shared<DrawkelMisure>();
    DrawkelMisure& m = *misure_;
    const DrawkelMisure::Chiave chiave = ChiaveMisure(*this);
    if (!(m.chiave == chiave)) {
        const uint64_t misurate = m.misurate;
        m = DrawkelMisure();
        m.chiave = chiave;
        m.misurate = misurate;
    }
    if (m.edits == status_->edits && m.nomi == status_->names)
        return m;

    std::vector<uint32_t> posizioni;
    const bool tutto = m.cambiamenti.Leggi(*this, *status_, posizioni);
    // The blocks: any change, and every block box is made again, with the
    // boxes of the insertions.
    std::vector<DrawkelMisure::FirmaBlocco> firme = DrawkelFirmeBlocchi(*this);
    if (tutto || m.nomi != status_->names || m.versioneBlocchi != Blocks.Versione() || m.firme != firme) {
        m.blocchi.clear();
        m.firme = std::move(firme);
        m.versioneBlocchi = Blocks.Versione();
        if (!tutto) {
            posizioni.insert(posizioni.end(), m.inserimenti.begin(), m.inserimenti.end());
            std::sort(posizioni.begin(), posizioni.end());
            posizioni.erase(std::unique(posizioni.begin(), posizioni.end()), posizioni.end());
        }
    }
    const int32_t n = Entities.Count();
    if (tutto || !posizioni.empty())
        m.insiemeModelloValido = false;
    if (tutto) {
        posizioni.resize(size_t(n));
        for (int32_t i = 0; i < n; ++i)
            posizioni[size_t(i)] = uint32_t(i);
        m.voci.assign(size_t(n), DrawkelMisure::Voce());
        m.inserimenti.clear();
        m.insieme = DrawkelScatola();
        m.insiemeValido = false;
    } else {
        m.voci.resize(size_t(n));
    }

    // The entities that changed, each box made again. The extents follow a
    // box that grows, and are folded again when a box that made them shrank.
    Misura misura(*this, m);
    const DrawkelAffine identita;
    const auto inizio = Entities.begin();
    auto suBordo = [&m](const DrawkelScatola& s) {
        return !s.vuota() && (s.MinX <= m.insieme.MinX || s.MaxX >= m.insieme.MaxX || s.MinY <= m.insieme.MinY ||
                              s.MaxY >= m.insieme.MaxY);
    };
    for (const uint32_t i : posizioni) {
        PrecaricaEntita(inizio, int32_t(i), n);
        const DrawkelEntity& e = **(inizio + ptrdiff_t(i));
        DrawkelMisure::Voce& v = m.voci[i];
        if (m.insiemeValido && suBordo(v.s))
            m.insiemeValido = false;
        v.e = &e;
        v.modifica = e.UltimaModifica();
        v.s = DrawkelScatola();
        misura.entita(e, identita, v.s);
        ++m.misurate;
        if (InserisceBlocco(e)) {
            const auto dove = std::lower_bound(m.inserimenti.begin(), m.inserimenti.end(), i);
            if (dove == m.inserimenti.end() || *dove != i)
                m.inserimenti.insert(dove, i);
        }
        if (m.insiemeValido && !v.s.vuota()) {
            m.insieme.allargaPunto(v.s.MinX, v.s.MinY);
            m.insieme.allargaPunto(v.s.MaxX, v.s.MaxY);
        }
    }
    m.edits = status_->edits;
    m.nomi = status_->names;
    return m;
}

DrawkelBox Drawkel::DrawingExtents(const DrawkelTransform& t, DrawkelSpazio spazio) const
{
    if (Entities.IsEmpty())
        return {};
    const bool modello = spazio == DrawkelSpazio::Modello;
    const DrawkelAffine F =
        DrawkelPiazzamento(t.TranslationX, t.TranslationY, t.RotationAngle, t.ScaleX, t.ScaleY, t.BaseX, t.BaseY);
    DrawkelMisure& m = misure();
    if (F == DrawkelAffine()) {
        // No view transform: the fold of the boxes kept.
        DrawkelScatola& insieme = modello ? m.insiemeModello : m.insieme;
        bool& valido = modello ? m.insiemeModelloValido : m.insiemeValido;
        if (!valido) {
            DrawkelScatola s;
            for (const DrawkelMisure::Voce& v : m.voci) {
                if (modello && v.e->Space() != 0)
                    continue;
                s.MinX = std::min(s.MinX, v.s.MinX);
                s.MaxX = std::max(s.MaxX, v.s.MaxX);
                s.MinY = std::min(s.MinY, v.s.MinY);
                s.MaxY = std::max(s.MaxY, v.s.MaxY);
            }
            insieme = s;
            valido = true;
        }
        return insieme.box();
    }
    Misura misura(*this, m);
    DrawkelScatola s;
    const auto inizio = Entities.begin();
    const int32_t n = Entities.Count();
    for (int32_t i = 0; i < n; ++i) {
        PrecaricaEntita(inizio, i, n);
        const DrawkelEntity& e = **(inizio + i);
        if (!modello || e.Space() == 0)
            misura.entita(e, F, s);
    }
    return s.box();
}

const DrawkelBox& Drawkel::ComputeDrawingExtents(DrawkelTransform& transform, DrawkelSpazio spazio)
{
    if (!Entities.IsEmpty()) {
        if (transform.ScaleX == 0)
            transform.ScaleX = 1;
        if (transform.ScaleY == 0)
            transform.ScaleY = 1;
    }
    ExtentsBox = DrawingExtents(transform, spazio);
    return ExtentsBox;
}

void Drawkel::AdottaMisure(Drawkel& letto)
{
    if (!letto.misure_)
        return;
    DrawkelMisure& m = *letto.misure_;
    // Boxes behind the model's changes are not taken.
    if (m.edits != letto.status_->edits || m.nomi != letto.status_->names)
        return;
    m.edits = status_->edits;
    m.nomi = status_->names;
    m.cambiamenti.Riallinea(*this, *status_);
    misure_ = std::move(letto.misure_);
}

uint64_t Drawkel::ScatoleMisurate() const { return misure_ ? misure_->misurate : 0; }

bool Drawkel::EstensioniModelloTenute(DrawkelBox& box) const
{
    if (!misure_)
        return false;
    const DrawkelMisure& m = *misure_;
    if (!(m.chiave == ChiaveMisure(*this)) || m.edits != status_->edits || m.nomi != status_->names || !m.insiemeModelloValido)
        return false;
    box = m.insiemeModello.box();
    return true;
}

DrawkelBox Drawkel::BlockExtents(const QString& BlockName) const
{
    const auto block = Blocks.Find(BlockName);
    if (!block)
        return {};
    return Misura(*this, misure()).blocco(*block).scatola().box();
}

const DrawkelBox& Drawkel::GetBlockExtents(const QString& BlockName)
{
    BlockBox = BlockExtents(BlockName);
    return BlockBox;
}

} // namespace caldavia
