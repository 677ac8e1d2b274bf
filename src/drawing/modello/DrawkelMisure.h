#pragma once
// What the measures of a drawing keep between calls: the hull of each block
// definition in its own coordinates, valid while the drawing stays as it was
// measured (no record or collection changed, the same curve step and text
// rules).
#include "drawing/modello/Drawkel.h"
#include "drawing/modello/DrawkelOcs.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace caldavia {

// The direction of an MTEXT in degrees: its rotation (in degrees, as CAD
// programs write group 50 of an MTEXT, whatever the DXF reference says), or
// the direction vector when neither of its components is 0, or 90 for a
// vector straight up.
inline double DrawkelAngoloTestoMultiplo(const DrawkelEntity& e)
{
    double angolo = e.g50();
    if (e.X1() != 0 && e.Y1() != 0)
        angolo = GetSegmentAngle(e.X1(), e.Y1());
    if (e.X1() == 0 && e.Y1() > 0)
        angolo = 90;
    return angolo;
}

// The line spacing factor of an MTEXT (group 44) as CAD programs take it:
// its value when it is 0.25 to 4, else 1. Its lines are 5/3 of the text
// height times the factor apart.
inline double DrawkelFattoreInterlinea(const DrawkelEntity& e)
{
    return e.g44() >= 0.25 && e.g44() <= 4 ? e.g44() : 1.0;
}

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

// Points whose convex hull holds what a block definition draws, in its own
// coordinates (curves sampled finely): any placement of the block carries the
// hull onto a hull of the placed block, so the box of the placed points is
// the box of the placed block.
class DrawkelInvolucro {
public:
    void aggiungi(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        p_.emplace_back(x, y);
        chiuso_ = false;
        if (p_.size() > soglia_) {
            chiudi();
            soglia_ = 2 * p_.size() + 4096;
        }
    }
    bool vuoto() const { return p_.empty(); }
    // The corners of the hull.
    const std::vector<std::pair<double, double>>& punti() const
    {
        if (!chiuso_)
            chiudi();
        return p_;
    }
    DrawkelScatola scatola() const
    {
        DrawkelScatola s;
        for (const auto& [x, y] : punti())
            s.allargaPunto(x, y);
        return s;
    }

private:
    void chiudi() const;
    mutable std::vector<std::pair<double, double>> p_;
    mutable bool chiuso_ = true;
    size_t soglia_ = 4096;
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

// What changed among a drawing's entities since a cache last looked: the
// positions of the entities written since then (the drawing keeps the last
// few it wrote) and of those appended; or, after a removal, a change of a
// name or more writes than the drawing keeps, everything.
class DrawkelCambiamenti {
public:
    // True when every position is to be made again; otherwise `posizioni`
    // gets the positions (0-based, ascending) of the entities that changed
    // or came.
    bool Leggi(const Drawkel& d, const DrawkelStatusCell& s, std::vector<uint32_t>& posizioni)
    {
        posizioni.clear();
        const int32_t n = d.Entities.Count();
        const bool tutto = !valido_ || nomi_ != s.names || rimozioni_ != d.Entities.VersioneRimozioni() ||
                           s.quanteToccate - toccate_ > DrawkelStatusCell::kToccate || size_t(n) < conteggio_;
        if (tutto) {
            posizione_.clear();
            posizione_.reserve(size_t(n));
            conteggio_ = 0;
        }
        const auto inizio = d.Entities.begin();
        if (!tutto)
            for (uint64_t k = toccate_; k < s.quanteToccate; ++k) {
                const auto it = posizione_.find(s.toccate[k % DrawkelStatusCell::kToccate]);
                if (it != posizione_.end())
                    posizioni.push_back(it->second);
            }
        for (size_t i = conteggio_; i < size_t(n); ++i) {
            posizione_.emplace((inizio + ptrdiff_t(i))->get(), uint32_t(i));
            if (!tutto)
                posizioni.push_back(uint32_t(i));
        }
        std::sort(posizioni.begin(), posizioni.end());
        posizioni.erase(std::unique(posizioni.begin(), posizioni.end()), posizioni.end());
        conteggio_ = size_t(n);
        valido_ = true;
        nomi_ = s.names;
        rimozioni_ = d.Entities.VersioneRimozioni();
        toccate_ = s.quanteToccate;
        return tutto;
    }
    void Dimentica() { valido_ = false; }
    // The same entities, now counted by the status `s` of the drawing `d`
    // that they were moved into.
    void Riallinea(const Drawkel& d, const DrawkelStatusCell& s)
    {
        nomi_ = s.names;
        rimozioni_ = d.Entities.VersioneRimozioni();
        toccate_ = s.quanteToccate;
    }

private:
    bool valido_ = false;
    uint64_t nomi_ = 0, rimozioni_ = 0, toccate_ = 0;
    size_t conteggio_ = 0;
    std::unordered_map<const void*, uint32_t> posizione_;
};

// What the measures of a drawing keep between calls, brought up to date
// before each use (Drawkel::misure()): the hull of each block definition in its
// own coordinates, the box of each entity of the drawing (its own placement,
// no view transform) and their fold, the extents. A change to an entity
// makes its box again; a change to any block, to the blocks or to a name
// makes every block hull and the boxes of the insertions again.
struct DrawkelMisure {
    struct Chiave {
        double curveStep = -1;
        double lastTextWidth = 0;
        bool ntPlatform = false;
        bool operator==(const Chiave&) const = default;
    };
    Chiave chiave;
    uint64_t edits = ~uint64_t(0); // the drawing's count of changes when last brought up to date
    uint64_t nomi = ~uint64_t(0);
    std::unordered_map<const DrawkelBlock*, DrawkelInvolucro> blocchi;
    // What the blocks were: the collection, and for each block its entities
    // (collection and latest change) and its base point.
    struct FirmaBlocco {
        const DrawkelBlock* b;
        uint64_t entita;
        uint64_t modifica;
        double x, y;
        bool operator==(const FirmaBlocco&) const = default;
    };
    uint64_t versioneBlocchi = 0;
    std::vector<FirmaBlocco> firme;
    // The entities' boxes, by position.
    struct Voce {
        const DrawkelEntity* e = nullptr;
        uint64_t modifica = 0;
        DrawkelScatola s;
    };
    std::vector<Voce> voci;
    DrawkelCambiamenti cambiamenti;
    // The positions of the insertions and dimensions (made again with the blocks).
    std::vector<uint32_t> inserimenti;
    DrawkelScatola insieme;
    bool insiemeValido = false;
    // The fold of the model-space entities' boxes, made again after any change.
    DrawkelScatola insiemeModello;
    bool insiemeModelloValido = false;
    // How many entity boxes have been made.
    uint64_t misurate = 0;
};

// The drawing's blocks as they are now (see DrawkelMisure::FirmaBlocco).
std::vector<DrawkelMisure::FirmaBlocco> DrawkelFirmeBlocchi(const Drawkel& d);

} // namespace caldavia
