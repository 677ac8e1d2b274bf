#pragma once
// Helpers of one read-only pass over a drawing's entities (extents, picking).
#include "drawing/modello/DrawkelRecords.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace caldavia {

// Asks for the parts of the entities ahead of the one at position i
// (0-based) that a pass will read, in stages, each once the part it starts
// from has arrived: the records lie apart in memory and a pass waits on
// every one of them otherwise. At i + 32 the entity's first two cache lines
// (its layer and main values); at i + 20 the rest of a text, an insertion or
// a dimension, or the lists of a polyline; at i + 12 a text's characters or
// a polyline's vertex references; at i + 4 a polyline's first vertices.
template <class It>
void PrecaricaEntita(It inizio, int32_t i, int32_t n)
{
    using K = DrawkelEntityKind;
    auto entita = [&](int32_t k) { return (inizio + k)->get(); };
    auto poligonale = [](K kind) { return kind == K::LwPolyline || kind == K::Polyline || kind == K::Spline; };
    auto testuale = [](K kind) { return kind == K::Text || kind == K::MText; };
    if (i + 32 < n) {
        const char* e = reinterpret_cast<const char*>(entita(i + 32));
        __builtin_prefetch(e);
        __builtin_prefetch(e + 64);
    }
    if (i + 20 < n) {
        const DrawkelEntity* e = entita(i + 20);
        const K kind = e->Kind();
        if (poligonale(kind)) {
            __builtin_prefetch(&e->Vertexes());
        } else if (testuale(kind) || kind == K::Insert || kind == K::Dimension) {
            __builtin_prefetch(reinterpret_cast<const char*>(e) + 128);
            __builtin_prefetch(reinterpret_cast<const char*>(e) + 192);
        }
    }
    if (i + 12 < n) {
        const DrawkelEntity* e = entita(i + 12);
        if (poligonale(e->Kind())) {
            const auto& vertici = std::as_const(*e).Vertexes();
            if (!vertici.IsEmpty())
                __builtin_prefetch(vertici.Dati());
        } else if (testuale(e->Kind())) {
            __builtin_prefetch(e->Text().constData());
        }
    }
    if (i + 4 < n && poligonale(entita(i + 4)->Kind())) {
        const auto& vertici = std::as_const(*entita(i + 4)).Vertexes();
        const char* dati = reinterpret_cast<const char*>(vertici.Dati());
        for (int32_t k = 0; k < vertici.Count() && k < 8; k += 2)
            __builtin_prefetch(dati + k * int32_t(sizeof(DrawkelVertex)));
    }
}

// A small cache of look-ups by name: the names of entities are mostly shared
// copies of a few texts, so a look-up is first matched by the text's storage,
// without hashing or comparing it. Valid only while the names it has seen are
// alive and unchanged (one read-only pass).
template <class T, size_t N = 16>
class DrawkelCacheNomi {
public:
    template <class Cerca>
    const T& valore(const QString& nome, Cerca cerca)
    {
        const QChar* dati = nome.constData();
        const qsizetype lunghezza = nome.size();
        for (size_t i = 0; i < usate_; ++i)
            if (voci_[i].dati == dati && voci_[i].lunghezza == lunghezza)
                return voci_[i].valore;
        const size_t i = usate_ < N ? usate_++ : (prossima_++ % N);
        voci_[i] = {dati, lunghezza, cerca(nome)};
        return voci_[i].valore;
    }

private:
    struct Voce {
        const QChar* dati = nullptr;
        qsizetype lunghezza = -1;
        T valore{};
    };
    std::array<Voce, N> voci_{};
    size_t usate_ = 0;
    size_t prossima_ = 0;
};

} // namespace caldavia
