/*
 * Turns the DXF groups an entity was read from into lines, arrowheads and notes, and a note into
 * an MTEXT entity. DrawkelFiguraDi checks that the groups still hold, picks one reader by the
 * entity's figure type and returns what that reader added. Each reader walks the groups once, in
 * order, up to the extended data, gathers points and settings in locals and builds the figure
 * after the walk. PuntoDa moves the reader's loop index when it takes a y.
 */
#include "drawing/modello/DrawkelFigureLette.h"

#include "drawing/modello/DrawkelGruppiLetti.h"
#include "drawing/modello/DrawkelTipi.h"

#include <cmath>

namespace caldavia {

namespace {

using Gruppi = std::vector<DrawkelGruppiLetti::Gruppo>;
using Punto = DrawkelFiguraLetta::Punto;

// Text that does not parse, infinity and NaN all give 0, so the readers below never get a
// non-finite group value.
double Numero(const DrawkelGruppiLetti::Gruppo& g)
{
    bool ok = false;
    const double v = QStringView(g.valore).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// The clamp comes before the rounding because a group may hold a number beyond int: 1e20 gives
// 1000000000 instead of overflowing.
int Intero(const DrawkelGruppiLetti::Gruppo& g) { return int(std::lround(std::clamp(Numero(g), -1e9, 1e9))); }

bool E(const DrawkelGruppiLetti::Gruppo& g, int codice, QLatin1String valore)
{
    return g.codice == codice && QStringView(g.valore).trimmed() == valore;
}

// The point of group `i` (an x) with its y, the group of code + 10 right
// after it; (x, 0) without one.
Punto PuntoDa(const Gruppi& g, size_t& i)
{
    const double x = Numero(g[i]);
    // Stepping `i` onto the y leaves the caller's own ++i to reach the group after the pair. After
    // this call g[i] may be the y, so a caller has to test the code first.
    if (i + 1 < g.size() && g[i + 1].codice == g[i].codice + 10)
        return {x, Numero(g[++i])};
    return {x, 0};
}

// A closed filled arrowhead with its tip at `punta`, pointing away from
// `da`, `lato` long and a third of that wide.
void Freccia(DrawkelFiguraLetta& f, Punto punta, Punto da, double lato)
{
    const double dx = punta.first - da.first, dy = punta.second - da.second, L = std::hypot(dx, dy);
    // The negated comparisons catch NaN as well. Coincident points give no direction and would
    // divide by zero.
    if (!(L > 0) || !(lato > 0) || !std::isfinite(lato))
        return;
    // (ux, uy) is the direction stretched to the arrow's length; a sixth of it, turned a quarter,
    // is half the base. With the tip at (0, 0), `da` at (6, 0) and `lato` 6, ux is -6, the base is
    // centred on (6, 0) and its corners are (6, -1) and (6, 1).
    const double ux = dx / L * lato, uy = dy / L * lato;
    const double bx = punta.first - ux, by = punta.second - uy;
    f.frecce.push_back({punta, Punto{bx - uy / 6, by + ux / 6}, Punto{bx + uy / 6, by - ux / 6}});
}

// The entity's groups before its extended data.
size_t FineGruppi(const Gruppi& g) { return DrawkelFineGruppiPropri(g); }

void Leader(const Drawkel& d, const DrawkelGruppiLetti& letti, DrawkelFiguraLetta& f)
{
    const Gruppi& g = letti.gruppi;
    const size_t n = FineGruppi(g);
    DrawkelFiguraLetta::Linea linea;
    bool freccia = true;
    for (size_t i = 0; i < n; ++i) {
        if (g[i].codice == 10)
            linea.punti.push_back(PuntoDa(g, i));
        else if (g[i].codice == 71)
            freccia = Intero(g[i]) != 0;
    }
    if (linea.punti.size() < 2)
        return;
    if (freccia) {
        // A leader that names no style takes STANDARD. The name is tried as it stands before the
        // lookup by trimmed upper-case name.
        const auto stile = [&d, nome = DrawkelStileQuotaLetto(letti)] {
            const QString chiave = nome.isEmpty() ? QStringLiteral("STANDARD") : nome;
            auto s = d.DimStyles.Find(chiave);
            return s ? s : d.DimStyles.FindTrimmedUpperName(chiave);
        }();
        // These are only starting values, with the drawing's DIMASZ standing in when no style is
        // found. The leader's own overrides, looked up under 41 for the size and 40 for the scale,
        // come after and win.
        double lato = stile ? double(stile->DIMASZ()) : double(d.DIMASZ);
        double scala = stile ? double(stile->DIMSCALE()) : 1.0;
        DrawkelVariabileQuotaLetta(letti, 41, lato);
        DrawkelVariabileQuotaLetta(letti, 40, scala);
        // An annotative style has scale 0, which would leave no arrowhead, so it counts as 1.
        if (!(scala > 0))
            scala = 1;
        // This has to come before the line is moved into the figure, since it reads the line's
        // first two points.
        Freccia(f, linea.punti[0], linea.punti[1], lato * scala);
    }
    f.linee.push_back(std::move(linea));
}

// Each element's line through its points at the vertices: the vertex moved
// along the miter direction by the element's first parameter. A vertex
// gives a point to the elements it names, at most as many as its style has
// (group 73): no element has more points than the groups name.
void Multilinea(const DrawkelGruppiLetti& letti, DrawkelFiguraLetta& f)
{
    const Gruppi& g = letti.gruppi;
    const size_t n = FineGruppi(g);
    bool chiusa = false;
    struct Vertice {
        Punto p{0, 0}, mitra{0, 0};
        std::vector<double> scarti; // the first parameter of each element
        bool primo = false;         // the current element's first parameter came
    };
    std::vector<Vertice> vertici;
    size_t stile = 2; // the style's elements (group 73; 2 when the file leaves it out)
    size_t elementi = 0;
    for (size_t i = 0; i < n; ++i) {
        const int c = g[i].codice;
        if (c == 71) {
            // Only the bit of value 2 closes the lines: flags of 3 close them, flags of 1 do not.
            chiusa = (Intero(g[i]) & 2) != 0;
        } else if (c == 73 && vertici.empty()) {
            stile = size_t(std::max(0, Intero(g[i])));
        } else if (c == 11) {
            Vertice v;
            v.p = PuntoDa(g, i);
            vertici.push_back(std::move(v));
        } else if (vertici.empty()) {
            // Every branch below uses vertici.back(), so groups ahead of the first vertex must
            // stop here.
            continue;
        } else if (c == 13) {
            vertici.back().mitra = PuntoDa(g, i);
        } else if (c == 74) {
            Vertice& v = vertici.back();
            v.primo = true; // an element beyond the style's takes nothing
            if (v.scarti.size() < stile) {
                // The parameter starts at 0, which puts an element without a group 41 on the
                // vertex itself. Only the first 41 after the 74 replaces it: 74, then 41 with 0.5,
                // then 41 with 2 keeps 0.5.
                v.scarti.push_back(0);
                v.primo = false;
                elementi = std::max(elementi, v.scarti.size());
            }
        } else if (c == 41 && !vertici.back().scarti.empty() && !vertici.back().primo) {
            vertici.back().scarti.back() = Numero(g[i]);
            vertici.back().primo = true;
        }
    }
    if (vertici.size() < 2)
        return;
    for (size_t k = 0; k < elementi; ++k) {
        DrawkelFiguraLetta::Linea linea;
        linea.chiusa = chiusa;
        // Vertices may list different numbers of elements; one without element k is passed over
        // and its neighbours are joined. A vertex at (10, 0) with miter (0, 1) and parameters 0.5
        // and -0.5 gives (10, 0.5) to the first line and (10, -0.5) to the second.
        for (const Vertice& v : vertici)
            if (k < v.scarti.size())
                linea.punti.emplace_back(v.p.first + v.mitra.first * v.scarti[k],
                                         v.p.second + v.mitra.second * v.scarti[k]);
        if (linea.punti.size() >= 2)
            f.linee.push_back(std::move(linea));
    }
}

// The faces' outlines (the list of faces: a count, then as many vertex
// numbers); the edges when there are no faces.
void Maglia(const DrawkelGruppiLetti& letti, DrawkelFiguraLetta& f)
{
    const Gruppi& g = letti.gruppi;
    const size_t n = FineGruppi(g);
    std::vector<Punto> vertici;
    std::vector<int> facce, spigoli;
    enum class Parte { Altro, Vertici, Facce, Spigoli } parte = Parte::Altro;
    int64_t restanti = 0;
    for (size_t i = 0; i < n; ++i) {
        const int c = g[i].codice;
        if (c == 92 || c == 93 || c == 94) {
            parte = c == 92 ? Parte::Vertici : c == 93 ? Parte::Facce : Parte::Spigoli;
            restanti = std::max<int64_t>(0, Intero(g[i]));
            // The count is of edges, and each edge takes two vertex numbers: 3 edges are 6 groups
            // of code 90.
            if (c == 94)
                restanti *= 2;
            continue;
        }
        // Once a list has its full count, later groups of code 10 or 90 are not part of it and
        // must not be added.
        if (restanti <= 0)
            parte = Parte::Altro;
        if (parte == Parte::Vertici && c == 10) {
            vertici.push_back(PuntoDa(g, i));
            --restanti;
        } else if ((parte == Parte::Facce || parte == Parte::Spigoli) && c == 90) {
            (parte == Parte::Facce ? facce : spigoli).push_back(Intero(g[i]));
            --restanti;
        }
    }
    auto vertice = [&vertici](int k, Punto& p) {
        if (k < 0 || size_t(k) >= vertici.size())
            return false;
        p = vertici[size_t(k)];
        return true;
    };
    for (size_t i = 0; i < facce.size();) {
        // The list 4, 0, 1, 2, 3, 3, 0, 3, 4 reads as a four-sided face and a triangle. `i` also
        // passes over vertex numbers that do not exist, or the next count would be read from the
        // wrong place. A count larger than what is left stops at the end of the list.
        const size_t lati = size_t(std::max(0, facce[i++]));
        DrawkelFiguraLetta::Linea linea;
        linea.chiusa = true;
        for (size_t k = 0; k < lati && i < facce.size(); ++k, ++i) {
            Punto p;
            if (vertice(facce[i], p))
                linea.punti.push_back(p);
        }
        if (linea.punti.size() >= 2)
            f.linee.push_back(std::move(linea));
    }
    // A face list rules out the edges even when it gave no outline.
    if (!facce.empty())
        return;
    for (size_t i = 0; i + 1 < spigoli.size(); i += 2) {
        Punto a, b;
        if (vertice(spigoli[i], a) && vertice(spigoli[i + 1], b))
            f.linee.push_back({{a, b}, false});
    }
}

// The leader lines (each to its leader's last point and, where the text
// hangs beside it, along the dogleg), an arrowhead at each start, and the
// note.
void Multidirettrice(const DrawkelGruppiLetti& letti, DrawkelFiguraLetta& f)
{
    const Gruppi& g = letti.gruppi;
    const size_t n = FineGruppi(g);
    struct Ramo {
        Punto ultimo{0, 0}, piega{1, 0};
        double lunghezzaPiega = 0;
        bool orizzontale = true;
        std::vector<std::vector<Punto>> linee;
    };
    std::vector<Ramo> rami;
    DrawkelFiguraLetta::Nota nota;
    bool conNota = false, piega = true;
    double freccia = 0;
    int tipo = 1;
    int livello = 0; // 1 the context, 2 a leader, 3 a leader line
    for (size_t i = 0; i < n; ++i) {
        const int c = g[i].codice;
        // The level decides what a code means: 304 is the note's text at level 1 but opens a
        // leader line at level 2. The markers are therefore tested before the values.
        if (E(g[i], 300, QLatin1String("CONTEXT_DATA{"))) {
            livello = 1;
        } else if (c == 301) {
            livello = 0;
        } else if (livello >= 1 && E(g[i], 302, QLatin1String("LEADER{"))) {
            livello = 2;
            // Added together with the change to level 2, so that rami.back() exists at levels 2
            // and 3. The line added on entering level 3 does the same for linee.back().
            rami.emplace_back();
        } else if (livello >= 2 && c == 303) {
            livello = 1;
        } else if (livello == 2 && E(g[i], 304, QLatin1String("LEADER_LINE{"))) {
            livello = 3;
            rami.back().linee.emplace_back();
        } else if (livello == 3 && c == 305) {
            livello = 2;
        } else if (livello == 3) {
            if (c == 10)
                rami.back().linee.back().push_back(PuntoDa(g, i));
        } else if (livello == 2) {
            Ramo& r = rami.back();
            if (c == 10)
                r.ultimo = PuntoDa(g, i);
            else if (c == 11)
                r.piega = PuntoDa(g, i);
            else if (c == 40)
                r.lunghezzaPiega = Numero(g[i]);
            else if (c == 271)
                r.orizzontale = Intero(g[i]) == 0;
        } else if (livello == 1) {
            switch (c) {
            case 41: nota.altezza = Numero(g[i]); break;
            case 140: freccia = Numero(g[i]); break;
            case 290: conNota = Intero(g[i]) != 0; break;
            case 304: nota.testo = g[i].valore; break;
            case 12: {
                const Punto p = PuntoDa(g, i);
                nota.x = p.first, nota.y = p.second;
                break;
            }
            case 13: {
                const Punto p = PuntoDa(g, i);
                nota.dx = p.first, nota.dy = p.second;
                break;
            }
            case 43: nota.larghezza = Numero(g[i]); break;
            case 171: nota.attacco = int16_t(std::clamp(Intero(g[i]), 1, 9)); break;
            default: break;
            }
        } else if (c == 170) {
            tipo = Intero(g[i]);
        } else if (c == 291) {
            piega = Intero(g[i]) != 0;
        }
    }
    // Built only after the walk, because the leader type and the dogleg switch may follow the
    // context data.
    for (const Ramo& r : rami) {
        const double L = std::hypot(r.piega.first, r.piega.second);
        for (const auto& punti : r.linee) {
            // Type 0 draws no leader lines or arrowheads, but the note below is still added.
            if (tipo == 0)
                break;
            DrawkelFiguraLetta::Linea linea;
            linea.punti = punti;
            if (r.orizzontale) {
                // Without a dogleg, or for type 2, the leader's last point is left out and the
                // line runs straight to the dogleg's far end.
                if (piega && tipo != 2)
                    linea.punti.push_back(r.ultimo);
                // Dividing by L lets the direction have any length. From (10, 5) with direction
                // (2, 0) and dogleg length 4, k is 2 and the end is (14, 5). A zero direction ends
                // at the last point itself.
                const double k = L > 0 ? r.lunghezzaPiega / L : 0.0;
                linea.punti.emplace_back(r.ultimo.first + r.piega.first * k, r.ultimo.second + r.piega.second * k);
            } else {
                linea.punti.push_back(r.ultimo);
            }
            if (linea.punti.size() < 2)
                continue;
            // The size stays 0 when no group 140 was read; Freccia then adds nothing, while the
            // line is still drawn.
            Freccia(f, linea.punti[0], linea.punti[1], freccia);
            f.linee.push_back(std::move(linea));
        }
    }
    if (conNota && !nota.testo.isEmpty())
        f.note.push_back(std::move(nota));
}

using Figura = DrawkelFiguraTipo;

Figura FiguraDi(const DrawkelEntity& e) { return DrawkelDescrizione(e).figura; }

} // namespace

bool DrawkelHaFiguraLetta(const DrawkelEntity& e)
{
    return FiguraDi(e) != Figura::Nessuna && e.GruppiLettiValidi();
}

DrawkelFiguraLetta DrawkelFiguraDi(const Drawkel& d, const DrawkelEntity& e)
{
    DrawkelFiguraLetta f;
    if (!DrawkelHaFiguraLetta(e))
        return f;
    // Dereferenced only once DrawkelHaFiguraLetta has found the groups valid.
    const DrawkelGruppiLetti& letti = *e.GruppiLetti();
    switch (FiguraDi(e)) {
    case Figura::Direttrice: Leader(d, letti, f); break;
    case Figura::Multilinea: Multilinea(letti, f); break;
    case Figura::Maglia: Maglia(letti, f); break;
    case Figura::Multidirettrice: Multidirettrice(letti, f); break;
    case Figura::Nessuna: break;
    }
    return f;
}

// No layer, colour or text style is set here; those are left to the caller.
void DrawkelNotaComeTesto(const DrawkelFiguraLetta::Nota& nota, DrawkelEntity& testo)
{
    testo.SetEntityType(QStringLiteral("MTEXT"));
    testo.SetX0(nota.x);
    testo.SetY0(nota.y);
    // For an MTEXT the second point is a direction, not a position, so transforms scale and turn
    // it without moving it.
    testo.SetX1(nota.dx);
    testo.SetY1(nota.dy);
    testo.Setg40(nota.altezza);
    testo.Setg41(nota.larghezza);
    testo.Setg71(nota.attacco);
    testo.SetText(nota.testo);
}

} // namespace caldavia
