#pragma once
// What the measures of a drawing keep between calls: the box of each block
// definition in its own coordinates, valid while the drawing stays as it was
// measured (no record or collection changed, the same curve step and text
// rules).
#include "drawing/Drawkel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace caldavia {

// x' = a x + b y + e, y' = c x + d y + f.
struct DrawkelAffine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    double X(double x, double y) const { return a * x + b * y + e; }
    double Y(double x, double y) const { return c * x + d * y + f; }
    // This placement after `inner`.
    DrawkelAffine dopo(const DrawkelAffine& inner) const
    {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.e + b * inner.f + e, c * inner.e + d * inner.f + f};
    }
    // The largest stretch of a length.
    double scalaMassima() const
    {
        const double s = a * a + b * b + c * c + d * d;
        const double det = a * d - b * c;
        return std::sqrt((s + std::sqrt(std::max(0.0, s * s - 4 * det * det))) / 2);
    }
};

// A box being widened point by point, from its start values (no point yet).
struct DrawkelScatola {
    static constexpr double Inizio = 1e12;
    double MinX = Inizio, MaxX = -Inizio, MinY = Inizio, MaxY = -Inizio;

    void allargaPunto(double x, double y)
    {
        if (x > MaxX)
            MaxX = x;
        if (y > MaxY)
            MaxY = y;
        if (x < MinX)
            MinX = x;
        if (y < MinY)
            MinY = y;
    }
    void allarga(const DrawkelAffine& F, double x, double y) { allargaPunto(F.X(x, y), F.Y(x, y)); }
    // The four corners of another box placed by F.
    void allargaScatola(const DrawkelAffine& F, const DrawkelScatola& s)
    {
        allarga(F, s.MinX, s.MinY);
        allarga(F, s.MaxX, s.MinY);
        allarga(F, s.MaxX, s.MaxY);
        allarga(F, s.MinX, s.MaxY);
    }
    bool vuota() const { return MinX == Inizio && MinY == Inizio && MaxX == -Inizio && MaxY == -Inizio; }
    // The box, or 0, 0, 0, 0 when no point came.
    DrawkelBox box() const
    {
        if (vuota())
            return {};
        return {MinX, MaxX, MinY, MaxY};
    }
};

// A value of a block definition made from its entities and from the values
// of the blocks it shows, for the block and every block below it, each once:
// `inserito(e)` is the block that the entity e shows (or null), and
// `aggiungi(valore, e, figlio)` adds e to the value being made, `figlio`
// being the value of the block e shows (null for none, and for a block met
// again inside itself, which is not entered twice). The values are kept in
// `fatti`. The nesting is walked with a stack of its own, as deep as the
// blocks go. `ciclo`, when given, is set when a block was met inside itself.
template <class V, class Inserito, class Aggiungi>
const V& DrawkelValoreBlocco(const DrawkelBlock& radice, std::unordered_map<const DrawkelBlock*, V>& fatti,
                             Inserito inserito, Aggiungi aggiungi, bool* ciclo = nullptr)
{
    if (const auto it = fatti.find(&radice); it != fatti.end())
        return it->second;
    struct Cornice {
        const DrawkelBlock* b;
        int32_t i;
        V valore;
    };
    std::vector<Cornice> pila;
    std::unordered_set<const DrawkelBlock*> aperti{&radice};
    pila.push_back({&radice, 0, V{}});
    while (!pila.empty()) {
        Cornice& c = pila.back();
        if (c.i >= c.b->Entities.Count()) {
            const DrawkelBlock* b = c.b;
            fatti[b] = std::move(c.valore);
            aperti.erase(b);
            pila.pop_back();
            continue;
        }
        const DrawkelEntity& e = **(c.b->Entities.begin() + c.i);
        const DrawkelBlock* interno = inserito(e);
        const V* figlio = nullptr;
        if (interno) {
            if (const auto it = fatti.find(interno); it != fatti.end()) {
                figlio = &it->second;
            } else if (aperti.insert(interno).second) {
                pila.push_back({interno, 0, V{}}); // c is back on top once the block is made
                continue;
            } else if (ciclo) {
                *ciclo = true;
            }
        }
        aggiungi(c.valore, e, figlio);
        ++c.i;
    }
    return fatti[&radice];
}

struct DrawkelMisure {
    struct Chiave {
        uint64_t edits = ~uint64_t(0);
        double curveStep = 0;
        double lastTextWidth = 0;
        bool ntPlatform = false;
        bool operator==(const Chiave&) const = default;
    };
    Chiave chiave;
    std::unordered_map<const DrawkelBlock*, DrawkelScatola> blocchi;
};

} // namespace caldavia
