// The groups of an entity kept as read, moved, turned and scaled with the
// entity: positions, directions, lengths and angles by what each group means
// in its kind and in its part of the record.
#include "drawing/modello/DrawkelGruppiLetti.h"

#include "drawing/modello/Drawkel.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

// A direction (Direzione) turns and keeps its length; a vector (Vettore),
// an offset, also scales.
enum class Ruolo { Resta, Posizione, Vettore, Direzione, Lunghezza, Angolo };

struct Similitudine {
    double BX, BY, TX, TY, s, c, sn, A;

    void posizione(double& x, double& y) const
    {
        const double dx = (x + TX - BX) * s, dy = (y + TY - BY) * s;
        x = BX + c * dx - sn * dy;
        y = BY + sn * dx + c * dy;
    }
    void vettore(double& x, double& y, double scala) const
    {
        const double dx = x * scala, dy = y * scala;
        x = c * dx - sn * dy;
        y = sn * dx + c * dy;
    }
};

// Applies the roles that `ruolo(i)` gives to the groups: a position or a
// direction is the group (x) and the next one (y, its code + 10, or the one
// `coppia` names).
template <class RuoloDi>
bool Applica(std::vector<DrawkelGruppiLetti::Gruppo>& g, const Similitudine& t, RuoloDi ruolo)
{
    auto numero = [](const QString& testo, double& v) {
        bool ok = false;
        v = testo.trimmed().toDouble(&ok);
        return ok && std::isfinite(v);
    };
    auto testo = [](double v) { return QString::number(v, 'g', 17); };
    for (size_t i = 0; i < g.size(); ++i) {
        const auto [r, yCodice] = ruolo(i);
        switch (r) {
        case Ruolo::Resta: break;
        case Ruolo::Posizione:
        case Ruolo::Vettore:
        case Ruolo::Direzione: {
            if (i + 1 >= g.size() || g[i + 1].codice != yCodice)
                return false;
            double x = 0, y = 0;
            if (!numero(g[i].valore, x) || !numero(g[i + 1].valore, y))
                return false;
            if (r == Ruolo::Posizione)
                t.posizione(x, y);
            else
                t.vettore(x, y, r == Ruolo::Vettore ? t.s : 1.0);
            g[i].valore = testo(x);
            g[i + 1].valore = testo(y);
            ++i;
            break;
        }
        case Ruolo::Lunghezza:
        case Ruolo::Angolo: {
            double v = 0;
            if (!numero(g[i].valore, v))
                return false;
            g[i].valore = testo(r == Ruolo::Lunghezza ? v * t.s : v + t.A);
            break;
        }
        }
    }
    return true;
}

struct RuoloGruppo {
    Ruolo ruolo;
    int y;
};

constexpr RuoloGruppo Resta{Ruolo::Resta, 0};

RuoloGruppo Punto(Ruolo r, int codice) { return {r, codice + 10}; }

// The roles of a HATCH's groups: the header, the boundary paths (polylines,
// or edges by their type) and, from its style (75), the pattern and the
// seed points. `bordo` tells for each group the path it belongs to: -1
// none, 0 a polyline, 1 to 4 an edge of that type (line, arc, ellipse,
// spline).
std::vector<RuoloGruppo> RuoliTratteggio(const std::vector<DrawkelGruppiLetti::Gruppo>& g,
                                         std::vector<int8_t>& bordi)
{
    enum class Parte { Testa, Polilinea, Bordi, Dopo } parte = Parte::Testa;
    int bordo = 0;
    std::vector<RuoloGruppo> ruoli(g.size(), Resta);
    bordi.assign(g.size(), -1);
    for (size_t i = 0; i < g.size(); ++i) {
        const int c = g[i].codice;
        if (c == 75 && parte != Parte::Dopo) {
            parte = Parte::Dopo;
            continue;
        }
        if (c == 92 && parte != Parte::Dopo) {
            parte = (g[i].valore.trimmed().toInt() & 2) ? Parte::Polilinea : Parte::Bordi;
            bordo = 0;
            continue;
        }
        switch (parte) {
        case Parte::Testa: break;
        case Parte::Polilinea:
            bordi[i] = 0;
            if (c == 10)
                ruoli[i] = Punto(Ruolo::Posizione, c);
            break;
        case Parte::Bordi:
            if (c == 72) {
                bordo = g[i].valore.trimmed().toInt();
            } else if (c == 10 || (c == 11 && (bordo == 1 || bordo == 4))) {
                ruoli[i] = Punto(Ruolo::Posizione, c);
            } else if ((c == 11 && bordo == 3) || ((c == 12 || c == 13) && bordo == 4)) {
                ruoli[i] = Punto(Ruolo::Vettore, c);
            } else if (c == 40 && bordo == 2) {
                ruoli[i] = {Ruolo::Lunghezza, 0};
            } else if ((c == 50 || c == 51) && bordo == 2) {
                ruoli[i] = {Ruolo::Angolo, 0};
            }
            bordi[i] = int8_t(std::clamp(bordo, 1, 4));
            break;
        case Parte::Dopo:
            if (c == 52 || c == 53)
                ruoli[i] = {Ruolo::Angolo, 0};
            else if (c == 41 || c == 49 || c == 47)
                ruoli[i] = {Ruolo::Lunghezza, 0};
            else if (c == 43)
                ruoli[i] = {Ruolo::Posizione, 44};
            else if (c == 45)
                ruoli[i] = {Ruolo::Vettore, 46};
            else if (c == 10)
                ruoli[i] = Punto(Ruolo::Posizione, c);
            break;
        }
    }
    return ruoli;
}

// Where the view of an R12 viewport begins in its groups: the group after
// the "{" of its "ACAD" "MVIEW" extended data; the end of the groups when
// they hold none.
size_t InizioVistaR12(const std::vector<DrawkelGruppiLetti::Gruppo>& g)
{
    size_t i = DrawkelFineGruppiPropri(g);
    while (i < g.size() && !(g[i].codice == 1001 && QStringView(g[i].valore).trimmed() == u"ACAD"))
        ++i;
    if (i + 2 >= g.size() || g[i + 1].codice != 1000 || QStringView(g[i + 1].valore).trimmed() != u"MVIEW" ||
        g[i + 2].codice != 1002)
        return g.size();
    return i + 3;
}

// The roles of an R12 viewport's groups: its centre, width and height on
// the sheet, and in its "ACAD" "MVIEW" extended data, by their order (the
// data of R11, version 16), the view: its target (the first 1010), its
// height, its centre held from the target, its clipping planes, the snap's
// base point, the snap's and the grid's spacings. The list of frozen layers
// and what follows it stay.
std::vector<RuoloGruppo> RuoliFinestraR12(const std::vector<DrawkelGruppiLetti::Gruppo>& g)
{
    std::vector<RuoloGruppo> ruoli(g.size(), Resta);
    const size_t n = DrawkelFineGruppiPropri(g);
    for (size_t i = 0; i < n; ++i) {
        const int c = g[i].codice;
        if (c == 10)
            ruoli[i] = Punto(Ruolo::Posizione, c);
        else if (c == 40 || c == 41)
            ruoli[i] = {Ruolo::Lunghezza, 0};
    }
    size_t i = InizioVistaR12(g);
    // The reals of the view by their place: 1 its height, 2 and 3 its
    // centre, 5 and 6 the clipping planes, 8 and 9 the snap's base, 10 to
    // 13 the snap's and the grid's spacings.
    int reali = 0, punti = 0;
    for (; i < g.size() && g[i].codice != 1002 && g[i].codice != 1001; ++i) {
        const int c = g[i].codice;
        if (c == 1010 && punti++ == 0) {
            ruoli[i] = Punto(Ruolo::Posizione, c);
        } else if (c == 1040) {
            const int k = reali++;
            if (k == 1 || k == 5 || k == 6)
                ruoli[i] = {Ruolo::Lunghezza, 0};
            else if (k == 8)
                ruoli[i] = {Ruolo::Posizione, 1040};
            else if (k == 2 || k == 10 || k == 12)
                ruoli[i] = {Ruolo::Vettore, 1040};
        }
    }
    return ruoli;
}

bool TrasformaTratteggio(std::vector<DrawkelGruppiLetti::Gruppo>& g, const Similitudine& t)
{
    std::vector<int8_t> bordi;
    const std::vector<RuoloGruppo> ruoli = RuoliTratteggio(g, bordi);
    return Applica(g, t, [&ruoli](size_t i) { return ruoli[i]; });
}

} // namespace

bool DrawkelTrasformaGruppiLetti(DrawkelGruppiLetti& letti, DrawkelRuoliGruppiTipo tipo, double BX, double BY,
                                 double A, double SX, double SY, double TX, double TY)
{
    if (SX == 1 && SY == 1 && A == 0 && TX == 0 && TY == 0)
        return true;
    // Only a similarity keeps circles round and the pattern's spacing one
    // length; a mirror would turn the arcs' sense as well.
    if (SX != SY || !(SX > 0) || !std::isfinite(SX) || !std::isfinite(A))
        return false;
    const double a = A * DrawkelPi / 180;
    const Similitudine t{BX, BY, TX, TY, SX, std::cos(a), std::sin(a), A};
    std::vector<DrawkelGruppiLetti::Gruppo> g = letti.gruppi;
    bool ok = false;
    using T = DrawkelRuoliGruppiTipo;
    if (tipo == T::Tratteggio) {
        ok = TrasformaTratteggio(g, t);
    } else if (tipo == T::Direttrice) {
        ok = Applica(g, t, [&g](size_t i) -> RuoloGruppo {
            const int c = g[i].codice;
            if (c == 10)
                return Punto(Ruolo::Posizione, c);
            // The hook line's direction stays a unit vector; the offsets scale.
            if (c == 211)
                return Punto(Ruolo::Direzione, c);
            if (c == 212 || c == 213)
                return Punto(Ruolo::Vettore, c);
            if (c == 40 || c == 41)
                return {Ruolo::Lunghezza, 0};
            return Resta;
        });
    } else if (tipo == T::Cancellazione) {
        ok = Applica(g, t, [&g](size_t i) -> RuoloGruppo {
            const int c = g[i].codice;
            if (c == 10)
                return Punto(Ruolo::Posizione, c);
            if (c == 11 || c == 12)
                return Punto(Ruolo::Vettore, c);
            return Resta;
        });
    } else if (tipo == T::Multilinea) {
        ok = Applica(g, t, [&g](size_t i) -> RuoloGruppo {
            const int c = g[i].codice;
            if (c == 10 || c == 11)
                return Punto(Ruolo::Posizione, c);
            // The segment and miter directions are unit vectors: the scale
            // (40) and the elements' offsets along the miter (41, 42) carry
            // the width.
            if (c == 12 || c == 13)
                return Punto(Ruolo::Direzione, c);
            if (c == 40 || c == 41 || c == 42)
                return {Ruolo::Lunghezza, 0};
            return Resta;
        });
    } else if (tipo == T::Finestra && !letti.r13 && A == 0) {
        const std::vector<RuoloGruppo> ruoli = RuoliFinestraR12(g);
        ok = Applica(g, t, [&ruoli](size_t i) { return ruoli[i]; });
    } else if (tipo == T::Finestra && letti.r13 && A == 0) {
        // The viewport on its sheet and the view it shows: the view's centre
        // is held from the target, the snap and grid spacings are offsets;
        // a turn would need the view twisted and the sheet's frame upright.
        const size_t n = DrawkelFineGruppiPropri(g);
        ok = Applica(g, t, [&g, n](size_t i) -> RuoloGruppo {
            const int c = g[i].codice;
            if (i >= n)
                return Resta;
            if (c == 10 || c == 13 || c == 17 || c == 110)
                return Punto(Ruolo::Posizione, c);
            if (c == 12 || c == 14 || c == 15)
                return Punto(Ruolo::Vettore, c);
            if (c == 40 || c == 41 || c == 45 || c == 43 || c == 44 || c == 146)
                return {Ruolo::Lunghezza, 0};
            return Resta;
        });
    }
    if (ok)
        letti.gruppi = std::move(g);
    return ok;
}

bool DrawkelTrasformaGruppiNonTenuti(DrawkelGruppiLetti& resto, DrawkelEntityKind tipo, double BX, double BY,
                                     double A, double SX, double SY, double TX, double TY)
{
    if (SX == 1 && SY == 1 && A == 0 && TX == 0 && TY == 0)
        return true;
    std::vector<DrawkelGruppiLetti::Gruppo>& g = resto.gruppi;
    const size_t n = DrawkelFineGruppiPropri(g);
    // The parts of the record's own groups that stay whatever the
    // transform: the markers, the AcDbEntity part's weight, plot style,
    // colours, transparency and shadows, an attribute's kind of lines, flag,
    // version and lock, a vertex's or a sequence end's layer, line type,
    // colour, space and identifier.
    const bool attributo = tipo == DrawkelEntityKind::Attrib || tipo == DrawkelEntityKind::Attdef;
    const bool sotto = tipo == DrawkelEntityKind::Vertex || tipo == DrawkelEntityKind::SeqEnd;
    const auto resta = [attributo, sotto](int c) {
        return c == 100 || c == 370 || c == 380 || c == 420 || c == 430 || c == 440 || c == 284 ||
               (attributo && (c == 71 || c == 72 || c == 280)) ||
               (sotto && (c == 6 || c == 8 || c == 48 || c == 60 || c == 62 || c == 67 || c == 91));
    };
    bool incorporato = false, geometria = false;
    for (size_t i = 0; i < n; ++i) {
        incorporato = incorporato || g[i].codice == 101;
        if (resta(g[i].codice) && !incorporato)
            continue;
        // An MTEXT's defined height is a length; any other group (an
        // embedded object's columns among them) says what no transform here
        // knows how to carry.
        if (tipo != DrawkelEntityKind::MText || g[i].codice != 46 || incorporato)
            return false;
        geometria = true;
    }
    for (size_t i = n; i < g.size() && !geometria; ++i)
        geometria = (g[i].codice >= 1011 && g[i].codice <= 1013) || g[i].codice == 1041 || g[i].codice == 1042;
    const bool quota = tipo == DrawkelEntityKind::Dimension && SX != 1;
    if (!geometria && !quota)
        return true;
    // Only a similarity keeps a length one length.
    if (SX != SY || !(SX > 0) || !std::isfinite(SX) || !std::isfinite(A))
        return false;
    const double a = A * DrawkelPi / 180;
    const Similitudine t{BX, BY, TX, TY, SX, std::cos(a), std::sin(a), A};
    std::vector<DrawkelGruppiLetti::Gruppo> nuovi = g;
    // The extended data by the meaning of their codes: a position in the
    // drawing (1011), a displacement (1012), a direction (1013), a distance
    // (1041), a scale factor (1042); a point (1010) and a real (1040) stay.
    const bool ok = Applica(nuovi, t, [&nuovi, n](size_t i) -> RuoloGruppo {
        const int c = nuovi[i].codice;
        if (i < n)
            return c == 46 ? RuoloGruppo{Ruolo::Lunghezza, 0} : Resta;
        if (c == 1011)
            return Punto(Ruolo::Posizione, c);
        if (c == 1012)
            return Punto(Ruolo::Vettore, c);
        if (c == 1013)
            return Punto(Ruolo::Direzione, c);
        if (c == 1041 || c == 1042)
            return {Ruolo::Lunghezza, 0};
        return Resta;
    });
    if (!ok)
        return false;
    g = std::move(nuovi);
    // A dimension's own overrides of its style's lengths follow, as the
    // styles' lengths do; its dimension scale stays.
    if (quota)
        DrawkelScalaVariabiliQuotaLette(resto, SX);
    return true;
}

void DrawkelScalaGruppi(std::vector<DrawkelGruppiLetti::Gruppo>& g, std::initializer_list<int> codici, double f)
{
    const size_t n = DrawkelFineGruppiPropri(g);
    for (size_t i = 0; i < n; ++i) {
        if (std::find(codici.begin(), codici.end(), g[i].codice) == codici.end())
            continue;
        bool numero = false;
        const double v = g[i].valore.trimmed().toDouble(&numero);
        if (numero && std::isfinite(v * f))
            g[i].valore = QString::number(v * f, 'g', 17);
    }
}

void DrawkelScalaVariabiliQuotaLette(DrawkelGruppiLetti& letti, double f)
{
    double v = 0;
#define DRAWKEL_SCALA_OVERRIDE(name, group)                                                                  \
    if (DrawkelVariabileQuotaLetta(letti, group, v))                                                         \
        DrawkelImpostaVariabileQuotaLetta(letti, group, v * f);
    DRAWKEL_DIMSTYLE_LENGTHS(DRAWKEL_SCALA_OVERRIDE)
#undef DRAWKEL_SCALA_OVERRIDE
}

namespace {

bool E(const DrawkelGruppiLetti::Gruppo& g, int codice, QLatin1String valore)
{
    return g.codice == codice && QStringView(g.valore).trimmed() == valore;
}

// Where ACAD's DSTYLE data lie in the groups: `inizio` the group after its
// "{", `fine` its "}"; false when the groups hold none. `acad` is where
// ACAD's data end (the next application's or the end), -1 without them.
bool DatiStile(const std::vector<DrawkelGruppiLetti::Gruppo>& g, size_t& inizio, size_t& fine, ptrdiff_t& acad)
{
    acad = -1;
    size_t i = 0;
    while (i < g.size() && !E(g[i], 1001, QLatin1String("ACAD")))
        ++i;
    if (i == g.size())
        return false;
    size_t termine = i + 1;
    while (termine < g.size() && g[termine].codice != 1001)
        ++termine;
    acad = ptrdiff_t(termine);
    for (size_t k = i + 1; k + 1 < termine; ++k) {
        if (!E(g[k], 1000, QLatin1String("DSTYLE")) || !E(g[k + 1], 1002, QLatin1String("{")))
            continue;
        for (size_t j = k + 2; j < termine; ++j)
            if (E(g[j], 1002, QLatin1String("}"))) {
                inizio = k + 2;
                fine = j;
                return true;
            }
        return false;
    }
    return false;
}

// The group holding the value of the variable `codice` in the DSTYLE data
// from `inizio` to `fine` (pairs of a 1070 with the variable's group and its
// value), or `fine`.
size_t ValoreStile(const std::vector<DrawkelGruppiLetti::Gruppo>& g, size_t inizio, size_t fine, int codice)
{
    for (size_t i = inizio; i + 1 < fine; i += 2)
        if (g[i].codice == 1070 && QStringView(g[i].valore).trimmed().toInt() == codice)
            return i + 1;
    return fine;
}

} // namespace

QString DrawkelStileQuotaLetto(const DrawkelGruppiLetti& letti)
{
    for (const auto& g : letti.gruppi) {
        if (g.codice == 1001)
            break;
        if (g.codice == 3)
            return g.valore.trimmed();
    }
    return {};
}

bool DrawkelVariabileQuotaLetta(const DrawkelGruppiLetti& letti, int codice, double& valore)
{
    size_t inizio = 0, fine = 0;
    ptrdiff_t acad = -1;
    if (!DatiStile(letti.gruppi, inizio, fine, acad))
        return false;
    const size_t i = ValoreStile(letti.gruppi, inizio, fine, codice);
    if (i >= fine)
        return false;
    bool ok = false;
    const double v = letti.gruppi[i].valore.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valore = v;
    return true;
}

void DrawkelImpostaVariabileQuotaLetta(DrawkelGruppiLetti& letti, int codice, double valore)
{
    using G = DrawkelGruppiLetti::Gruppo;
    auto& g = letti.gruppi;
    const QString testo = QString::number(valore, 'g', 17);
    size_t inizio = 0, fine = 0;
    ptrdiff_t acad = -1;
    if (DatiStile(g, inizio, fine, acad)) {
        const size_t i = ValoreStile(g, inizio, fine, codice);
        if (i < fine) {
            g[i] = {1040, testo};
        } else {
            const G coppia[] = {{1070, QString::number(codice)}, {1040, testo}};
            g.insert(g.begin() + ptrdiff_t(fine), std::begin(coppia), std::end(coppia));
        }
        return;
    }
    std::vector<G> dati = {{1000, QStringLiteral("DSTYLE")}, {1002, QStringLiteral("{")},
                           {1070, QString::number(codice)}, {1040, testo}, {1002, QStringLiteral("}")}};
    if (acad < 0) {
        dati.insert(dati.begin(), {1001, QStringLiteral("ACAD")});
        acad = ptrdiff_t(g.size());
    }
    g.insert(g.begin() + acad, dati.begin(), dati.end());
}


bool DrawkelVistaR12(const DrawkelGruppiLetti& letti, double& altezza, double& x, double& y)
{
    const auto& g = letti.gruppi;
    double reali[4];
    int k = 0;
    for (size_t i = InizioVistaR12(g); i < g.size() && k < 4 && g[i].codice != 1002 && g[i].codice != 1001; ++i) {
        if (g[i].codice != 1040)
            continue;
        bool ok = false;
        reali[k] = QStringView(g[i].valore).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(reali[k]))
            return false;
        ++k;
    }
    if (k < 4)
        return false;
    altezza = reali[1];
    x = reali[2];
    y = reali[3];
    return true;
}

size_t DrawkelFineGruppiPropri(const std::vector<DrawkelGruppiLetti::Gruppo>& g)
{
    size_t n = 0;
    while (n < g.size() && g[n].codice != 1001)
        ++n;
    return n;
}

std::vector<std::pair<double, double>> DrawkelContornoTratteggio(const DrawkelGruppiLetti& letti)
{
    const auto& g = letti.gruppi;
    std::vector<int8_t> bordi;
    const std::vector<RuoloGruppo> ruoli = RuoliTratteggio(g, bordi);
    std::vector<std::pair<double, double>> punti;
    auto numero = [](const QString& testo, double& v) {
        bool ok = false;
        v = testo.trimmed().toDouble(&ok);
        return ok && std::isfinite(v);
    };
    // An arc's or an ellipse's centre, waiting for its radius or its axis.
    std::pair<double, double> centro{0, 0};
    for (size_t i = 0; i < g.size(); ++i) {
        const int8_t bordo = bordi[i];
        if (bordo < 0 || ruoli[i].ruolo == Ruolo::Resta || ruoli[i].ruolo == Ruolo::Angolo)
            continue;
        double a = 0, b = 0;
        if (ruoli[i].ruolo == Ruolo::Lunghezza) {
            // An arc's radius: the box of its circle.
            if (numero(g[i].valore, a) && a > 0)
                for (const auto& [dx, dy] : {std::pair{a, 0.0}, {-a, 0.0}, {0.0, a}, {0.0, -a}})
                    punti.emplace_back(centro.first + dx, centro.second + dy);
            continue;
        }
        if (i + 1 >= g.size() || g[i + 1].codice != ruoli[i].y || !numero(g[i].valore, a) ||
            !numero(g[i + 1].valore, b)) {
            continue;
        }
        ++i;
        if (ruoli[i - 1].ruolo == Ruolo::Posizione) {
            centro = {a, b};
            if (bordo != 2 && bordo != 3)
                punti.emplace_back(a, b);
        } else if (bordo == 3) {
            // An ellipse's major axis: the box of the circle it spans.
            const double r = std::hypot(a, b);
            for (const auto& [dx, dy] : {std::pair{r, 0.0}, {-r, 0.0}, {0.0, r}, {0.0, -r}})
                punti.emplace_back(centro.first + dx, centro.second + dy);
        }
    }
    return punti;
}

} // namespace caldavia
