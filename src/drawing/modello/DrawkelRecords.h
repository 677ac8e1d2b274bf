#pragma once
// The records of the drawing model: one class per DXF record kind, each
// property named after the group it holds (`X0` group 10, `g40` group 40...).
// A record only stores values: a property write stores the value (upper-cased
// for the name properties) and marks its drawing modified; reads have no side
// effect. Coordinates are 64-bit.
//
// Each class lists its properties once, in a list macro of entries
// P(kind, type, name, group): the class declares its getters and setters from
// it, and the dump and the DXF reader and writer walk it. `group` is the DXF
// group code of the value (-1 when the value has none). Kinds:
//   NUM    a number, stored unchanged
//   TEXT   a text, stored unchanged
//   UPPER  a text, stored upper-cased
//   SINGLE a 64-bit number held at 32-bit float precision
//   QUIET  a number stored without marking the drawing modified
//   QTEXT  a text stored without marking the drawing modified
//   NAME   the record's name, stored upper-cased (a write also tells the
//          collections' name look-ups of the drawing)
//   TNAME  the record's name, stored unchanged (likewise)
//   OWN    a number whose setter the class writes itself
//   OWNTEXT a text whose setter the class writes itself
#include "drawing/modello/DrawkelCollection.h"
#include "drawing/modello/DrawkelNomi.h"

#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace caldavia {

#define DRAWKEL_DECLARE_PROPERTY(kind, type, name, group) DRAWKEL_DECLARE_##kind(type, name)

#define DRAWKEL_DECLARE_NUM(type, name)                                                                      \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        m_##name = value;                                                                                   \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

#define DRAWKEL_DECLARE_QUIET(type, name)                                                                    \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
    void Set##name(type value) { m_##name = value; }                                                       \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

#define DRAWKEL_DECLARE_SINGLE(type, name)                                                                   \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        m_##name = type(float(value));                                                                      \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

#define DRAWKEL_DECLARE_TEXT(type, name)                                                                     \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = value;                                                                                   \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

#define DRAWKEL_DECLARE_QTEXT(type, name)                                                                    \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value) { m_##name = value; }                                                \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

#define DRAWKEL_DECLARE_UPPER(type, name)                                                                    \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = DrawkelMaiuscole(value);                                                                         \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

#define DRAWKEL_DECLARE_NAME(type, name)                                                                     \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = DrawkelMaiuscole(value);                                                                         \
        TouchName();                                                                                         \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

#define DRAWKEL_DECLARE_TNAME(type, name)                                                                    \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
    void Set##name(const type& value)                                                                      \
    {                                                                                                        \
        m_##name = value;                                                                                   \
        TouchName();                                                                                         \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// Storage and getter; the class writes the setter.
#define DRAWKEL_DECLARE_OWN(type, name)                                                                      \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
                                                                                                             \
private:                                                                                                     \
    type m_##name{};

#define DRAWKEL_DECLARE_OWNTEXT(type, name)                                                                  \
public:                                                                                                      \
    const type& name() const { return m_##name; }                                                          \
                                                                                                             \
private:                                                                                                     \
    type m_##name;

// ---- Sub-records of an entity ----------------------------------------------
//
// The repeated parts of an entity (vertices, spline data, data lines) are
// plain values kept one after another in a list of their entity. A value in a
// list knows its entity, which each property write marks; a value made on its
// own (to be added to a list, which copies it) marks nothing.

class DrawkelEntity;

// The base of the values: the entity whose list holds them (null for none).
class DrawkelValore {
public:
    DrawkelValore() = default;
    // A copy belongs to no list.
    DrawkelValore(const DrawkelValore&) {}
    DrawkelValore& operator=(const DrawkelValore&) { return *this; }
    DrawkelEntity* Proprietario() const { return proprietario_; }

protected:
    inline void Touch();

private:
    template <class T>
    friend class DrawkelValori;
    void ImpostaProprietario(DrawkelEntity* proprietario) { proprietario_ = proprietario; }
    DrawkelEntity* proprietario_ = nullptr;
};

// The values of one list of an entity, in order, 1-based. Item and the
// iteration hand out pointers to the values, which stay valid until the list
// grows. A position outside 1..Count throws DrawkelCollectionError.
template <class T>
class DrawkelValori {
public:
    explicit DrawkelValori(DrawkelEntity* proprietario = nullptr) : proprietario_(proprietario) {}
    DrawkelValori(const DrawkelValori&) = delete;
    DrawkelValori& operator=(const DrawkelValori&) = delete;
    ~DrawkelValori()
    {
        svuota();
        ::operator delete(valori_);
    }

    int32_t Count() const { return int32_t(quanti_); }
    bool IsEmpty() const { return quanti_ == 0; }
    T* Item(int32_t position)
    {
        controlla(position);
        return &valori_[size_t(position - 1)];
    }
    const T* Item(int32_t position) const
    {
        controlla(position);
        return &valori_[size_t(position - 1)];
    }
    T* operator()(int32_t position) { return Item(position); }
    const T* operator()(int32_t position) const { return Item(position); }
    T* First() { return Item(1); }
    const T* First() const { return Item(1); }
    T* Last() { return Item(Count()); }
    const T* Last() const { return Item(Count()); }

    // Appends a copy of the value; the copy is the list's.
    T& Add(const T& valore)
    {
        if (quanti_ == capienza_) {
            // The copy first: the value may be one of the list's.
            const size_t capienza = std::max<size_t>(1, size_t(capienza_) * 2);
            T* nuovi = stanza(capienza);
            try {
                new (nuovi + quanti_) T(valore);
            } catch (...) {
                ::operator delete(nuovi);
                throw;
            }
            sposta(nuovi, capienza);
        } else {
            new (valori_ + quanti_) T(valore);
        }
        ++quanti_;
        valori_[quanti_ - 1].ImpostaProprietario(proprietario_);
        segna();
        return valori_[quanti_ - 1];
    }
    T& Add(const std::shared_ptr<T>& valore) { return Add(*valore); }
    void Reserve(size_t n)
    {
        if (n > capienza_ && n <= UINT32_MAX)
            sposta(stanza(n), n);
    }
    void Clear()
    {
        svuota();
        segna();
    }

    // Iteration hands out a pointer to each value.
    template <class V>
    class Iteratore {
    public:
        explicit Iteratore(V* p) : p_(p) {}
        V* operator*() const { return p_; }
        Iteratore& operator++()
        {
            ++p_;
            return *this;
        }
        bool operator==(const Iteratore& o) const { return p_ == o.p_; }
        bool operator!=(const Iteratore& o) const { return p_ != o.p_; }

    private:
        V* p_;
    };
    Iteratore<T> begin() { return Iteratore<T>(valori_); }
    Iteratore<T> end() { return Iteratore<T>(valori_ + quanti_); }
    Iteratore<const T> begin() const { return Iteratore<const T>(valori_); }
    Iteratore<const T> end() const { return Iteratore<const T>(valori_ + quanti_); }
    // The values themselves, contiguous.
    const T* Dati() const { return valori_; }

private:
    void controlla(int32_t position) const
    {
        if (position < 1 || position > Count())
            throw DrawkelCollectionError("Posizione fuori dalla raccolta: " + std::to_string(position));
    }
    inline void segna();
    static T* stanza(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T))); }
    // The values move to new room of `capienza` values, and are the list's there.
    void sposta(T* nuovi, size_t capienza)
    {
        for (uint32_t i = 0; i < quanti_; ++i) {
            new (nuovi + i) T(std::move(valori_[i]));
            valori_[i].~T();
        }
        ::operator delete(valori_);
        valori_ = nuovi;
        capienza_ = uint32_t(capienza);
        for (uint32_t i = 0; i < quanti_; ++i)
            valori_[i].ImpostaProprietario(proprietario_);
    }
    void svuota()
    {
        for (uint32_t i = 0; i < quanti_; ++i)
            valori_[i].~T();
        quanti_ = 0;
    }

    // The values, held as a vector holds them in less room.
    T* valori_ = nullptr;
    uint32_t quanti_ = 0;
    uint32_t capienza_ = 0;
    DrawkelEntity* proprietario_;
};

// A text kept as the number of its name (see DrawkelNomi), stored unchanged.
#define DRAWKEL_DECLARE_NOMEV(type, name)                                                                    \
public:                                                                                                      \
    const QString& name() const { return DrawkelNomi::Testo(m_##name); }                                     \
    void Set##name(const QString& value)                                                                   \
    {                                                                                                        \
        m_##name = DrawkelNomi::Id(value);                                                                  \
        Touch();                                                                                             \
    }                                                                                                        \
    void Set##name##Id(uint32_t id)                                                                        \
    {                                                                                                        \
        m_##name = id;                                                                                      \
        Touch();                                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    uint32_t m_##name = 0;

// A handle kept as its 64-bit form (see DrawkelHandle): the accessors, and
// the property with its storage.
#define DRAWKEL_ACCESSORI_HANDLE(name)                                                                       \
public:                                                                                                      \
    QString name() const { return DrawkelHandle::Testo(m_##name); }                                          \
    void Set##name(const QString& value)                                                                   \
    {                                                                                                        \
        m_##name = DrawkelHandle::DaTesto(value);                                                           \
        Touch();                                                                                             \
    }                                                                                                        \
    uint64_t name##Codice() const { return m_##name; }                                                       \
    void Set##name##Codice(uint64_t codice)                                                                \
    {                                                                                                        \
        m_##name = codice;                                                                                  \
        Touch();                                                                                             \
    }
#define DRAWKEL_DECLARE_HANDLE(type, name)                                                                   \
    DRAWKEL_ACCESSORI_HANDLE(name)                                                                           \
                                                                                                             \
private:                                                                                                     \
    uint64_t m_##name = 0;

struct DrawkelGruppiLetti;
// The groups of a sub-record (a VERTEX, a SEQEND) that the model does not
// hold, owned and copied whole with the record (null when there are none).
class DrawkelGruppiSottoRecord {
public:
    DrawkelGruppiSottoRecord() = default;
    DrawkelGruppiSottoRecord(const DrawkelGruppiSottoRecord& o);
    DrawkelGruppiSottoRecord& operator=(const DrawkelGruppiSottoRecord& o);
    DrawkelGruppiSottoRecord(DrawkelGruppiSottoRecord&&) noexcept;
    DrawkelGruppiSottoRecord& operator=(DrawkelGruppiSottoRecord&&) noexcept;
    ~DrawkelGruppiSottoRecord();
    DrawkelGruppiLetti* get() const { return p_.get(); }
    void reset(std::unique_ptr<DrawkelGruppiLetti> p);

private:
    std::unique_ptr<DrawkelGruppiLetti> p_;
};

// A vertex holds its plane position, its bulge and its layer in itself; the
// values an LWPOLYLINE's vertex does not have (its height, handle, colour,
// widths, the flags and indices of POLYLINE vertices) are held in a part of
// its own, made at the first of them that is not 0. Kinds beyond those of the
// other records:
//   VIN        a number held in the vertex
//   VRARO      a number held in the vertex's own part
//   VRAROHANDLE the handle, held there in its 64-bit form
#define DRAWKEL_VERTEX_PROPERTIES(P)                                                                         \
    P(VIN, double, X0, 10)                                                                                   \
    P(VIN, double, Y0, 20)                                                                                   \
    P(VRARO, double, Z0, 30)                                                                                 \
    P(VRAROHANDLE, QString, Handle, 5)                                                                       \
    P(VRARO, int32_t, Color, 62)                                                                             \
    P(NOMEV, QString, LayerName, 8)                                                                          \
    P(VRARO, float, Elev, -1)                                                                                \
    P(VRARO, float, g40, 40)                                                                                 \
    P(VRARO, float, g41, 41)                                                                                 \
    P(VIN, float, g42, 42)                                                                                   \
    P(VRARO, float, g50, 50)                                                                                 \
    P(VRARO, int16_t, g70, 70)                                                                               \
    P(VRARO, int16_t, g71, 71)                                                                               \
    P(VRARO, int16_t, g72, 72)                                                                               \
    P(VRARO, int16_t, g73, 73)                                                                               \
    P(VRARO, int16_t, g74, 74)

// The width the file did not give (groups 40 and 41 of a VERTEX).
constexpr float DrawkelWidthNotGiven = -999999.0f;

#define DRAWKEL_DECLARE_VIN(type, name) DRAWKEL_DECLARE_NUM(type, name)
#define DRAWKEL_DECLARE_VRARO(type, name)                                                                    \
public:                                                                                                      \
    type name() const                                                                                        \
    {                                                                                                        \
        const Rari* r = rari();                                                                              \
        return r ? r->name : type{};                                                                         \
    }                                                                                                        \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        if (rari() || !Zero(value))                                                                          \
            rariDaScrivere().name = value;                                                                  \
        Touch();                                                                                             \
    }
#define DRAWKEL_DECLARE_VRAROHANDLE(type, name)                                                              \
public:                                                                                                      \
    QString name() const { return DrawkelHandle::Testo(name##Codice()); }                                    \
    void Set##name(const QString& value) { Set##name##Codice(DrawkelHandle::DaTesto(value)); }             \
    uint64_t name##Codice() const                                                                            \
    {                                                                                                        \
        const Rari* r = rari();                                                                              \
        return r ? r->name : 0;                                                                              \
    }                                                                                                        \
    void Set##name##Codice(uint64_t codice)                                                                \
    {                                                                                                        \
        if (rari() || codice != 0)                                                                           \
            rariDaScrivere().name = codice;                                                                 \
        Touch();                                                                                             \
    }
#define DRAWKEL_VERTEX_RARO(kind, type, name, group) DRAWKEL_VERTEX_RARO_##kind(type, name)
#define DRAWKEL_VERTEX_RARO_VIN(type, name)
#define DRAWKEL_VERTEX_RARO_NOMEV(type, name)
#define DRAWKEL_VERTEX_RARO_VRARO(type, name) type name{};
#define DRAWKEL_VERTEX_RARO_VRAROHANDLE(type, name) uint64_t name = 0;

// A value of a list as DrawkelValore is (the entity whose list holds it, none
// for a value made on its own), 32 bytes without its own part.
class DrawkelVertex {
public:
    DrawkelVertex() = default;
    // A copy belongs to no list.
    DrawkelVertex(const DrawkelVertex& o) : m_X0(o.m_X0), m_Y0(o.m_Y0), m_LayerName(o.m_LayerName), m_g42(o.m_g42)
    {
        if (const Rari* r = o.rari())
            lega(new Rari(*r), nullptr);
    }
    DrawkelVertex(DrawkelVertex&& o) noexcept
        : m_X0(o.m_X0), m_Y0(o.m_Y0), m_LayerName(o.m_LayerName), m_g42(o.m_g42)
    {
        if (Rari* r = o.rari()) {
            o.legame_ = reinterpret_cast<uintptr_t>(r->proprietario);
            lega(r, nullptr);
        }
    }
    // The values of another; the vertex stays in its list.
    DrawkelVertex& operator=(const DrawkelVertex& o)
    {
        if (this == &o)
            return *this;
        m_X0 = o.m_X0;
        m_Y0 = o.m_Y0;
        m_LayerName = o.m_LayerName;
        m_g42 = o.m_g42;
        if (const Rari* r = o.rari()) {
            DrawkelEntity* p = Proprietario();
            rariDaScrivere() = *r;
            rari()->proprietario = p;
        } else {
            togliRari();
        }
        return *this;
    }
    DrawkelVertex& operator=(DrawkelVertex&& o) noexcept
    {
        if (this == &o)
            return *this;
        m_X0 = o.m_X0;
        m_Y0 = o.m_Y0;
        m_LayerName = o.m_LayerName;
        m_g42 = o.m_g42;
        DrawkelEntity* p = Proprietario();
        togliRari();
        if (Rari* r = o.rari()) {
            o.legame_ = reinterpret_cast<uintptr_t>(r->proprietario);
            lega(r, p);
        }
        return *this;
    }
    ~DrawkelVertex() { delete rari(); }

    DrawkelEntity* Proprietario() const
    {
        const Rari* r = rari();
        return r ? r->proprietario : reinterpret_cast<DrawkelEntity*>(legame_);
    }
    // The groups of the VERTEX record the model does not hold, as read (null
    // when it had none); set by the DXF reader, marking nothing.
    DrawkelGruppiLetti* GruppiNonTenuti() const
    {
        const Rari* r = rari();
        return r ? r->resto.get() : nullptr;
    }
    void SetGruppiNonTenuti(std::unique_ptr<DrawkelGruppiLetti> gruppi)
    {
        if (gruppi || rari())
            rariDaScrivere().resto.reset(std::move(gruppi));
    }

private:
    template <class T>
    friend class DrawkelValori;
    struct Rari {
        DrawkelEntity* proprietario = nullptr;
        DRAWKEL_VERTEX_PROPERTIES(DRAWKEL_VERTEX_RARO)
        DrawkelGruppiSottoRecord resto;
    };
    template <class T>
    static bool Zero(T v)
    {
        if constexpr (std::is_floating_point_v<T>)
            return std::bit_cast<std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>>(v) == 0;
        else
            return v == 0;
    }
    // The entity, or the own part (which holds the entity) with its lowest bit set.
    const Rari* rari() const { return legame_ & 1 ? reinterpret_cast<const Rari*>(legame_ - 1) : nullptr; }
    Rari* rari() { return legame_ & 1 ? reinterpret_cast<Rari*>(legame_ - 1) : nullptr; }
    void lega(Rari* r, DrawkelEntity* proprietario)
    {
        r->proprietario = proprietario;
        legame_ = reinterpret_cast<uintptr_t>(r) | 1;
    }
    Rari& rariDaScrivere()
    {
        if (!rari())
            lega(new Rari, reinterpret_cast<DrawkelEntity*>(legame_));
        return *rari();
    }
    void togliRari()
    {
        if (Rari* r = rari()) {
            legame_ = reinterpret_cast<uintptr_t>(r->proprietario);
            delete r;
        }
    }
    void ImpostaProprietario(DrawkelEntity* proprietario)
    {
        if (Rari* r = rari())
            r->proprietario = proprietario;
        else
            legame_ = reinterpret_cast<uintptr_t>(proprietario);
    }
    inline void Touch();

    uintptr_t legame_ = 0;
    DRAWKEL_VERTEX_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// Control points (groups 10, 20, 30) and fit points (11, 21, 31) of a SPLINE.
#define DRAWKEL_SPLINE_POINT_PROPERTIES(P)                                                                   \
    P(NUM, double, X, 10)                                                                                    \
    P(NUM, double, y, 20)                                                                                    \
    P(NUM, double, z, 30)

class DrawkelControlPoint : public DrawkelValore {
    DRAWKEL_SPLINE_POINT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};
class DrawkelFitPoint : public DrawkelValore {
    DRAWKEL_SPLINE_POINT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_KNOT_PROPERTIES(P) P(NUM, double, KnotValue, 40)
class DrawkelKnot : public DrawkelValore {
    DRAWKEL_KNOT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// The weight of a control point of a rational SPLINE (group 41), in the
// order of the control points.
#define DRAWKEL_WEIGHT_PROPERTIES(P) P(NUM, double, WeightValue, 41)
class DrawkelWeight : public DrawkelValore {
    DRAWKEL_WEIGHT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_PD_PROPERTIES(P)                                                                             \
    P(TEXT, QString, ProprietaryDataString, 1)                                                               \
    P(TEXT, QString, AdditionalLine, 3)
class DrawkelPD : public DrawkelValore {
    DRAWKEL_PD_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_BINARY_DATA_PROPERTIES(P) P(TEXT, QString, BinaryDataLine, 310)
class DrawkelBinaryData : public DrawkelValore {
    DRAWKEL_BINARY_DATA_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// ---- Entity -------------------------------------------------------------------

// The entity types the engine tells apart, from `EntityType`: one list for
// the model, the reader and the writer. K(kind, DXF name).
#define DRAWKEL_ENTITY_KINDS(K)                                                                              \
    K(Line, "LINE")                                                                                          \
    K(Line3D, "3DLINE")                                                                                      \
    K(XLine, "XLINE")                                                                                        \
    K(Ray, "RAY")                                                                                            \
    K(Point, "POINT")                                                                                        \
    K(Circle, "CIRCLE")                                                                                      \
    K(Arc, "ARC")                                                                                            \
    K(Ellipse, "ELLIPSE")                                                                                    \
    K(Text, "TEXT")                                                                                          \
    K(MText, "MTEXT")                                                                                        \
    K(Attdef, "ATTDEF")                                                                                      \
    K(Attrib, "ATTRIB")                                                                                      \
    K(Shape, "SHAPE")                                                                                        \
    K(Insert, "INSERT")                                                                                      \
    K(Dimension, "DIMENSION")                                                                                \
    K(Solid, "SOLID")                                                                                        \
    K(Trace, "TRACE")                                                                                        \
    K(Face3D, "3DFACE")                                                                                      \
    K(LwPolyline, "LWPOLYLINE")                                                                              \
    K(Polyline, "POLYLINE")                                                                                  \
    K(Vertex, "VERTEX")                                                                                      \
    K(SeqEnd, "SEQEND")                                                                                      \
    K(Spline, "SPLINE")                                                                                      \
    K(Hatch, "HATCH")                                                                                        \
    K(Image, "IMAGE")                                                                                        \
    K(Viewport, "VIEWPORT")                                                                                  \
    K(Tolerance, "TOLERANCE")                                                                                \
    K(Region, "REGION")                                                                                      \
    K(Body, "BODY")                                                                                          \
    K(Solid3D, "3DSOLID")                                                                                    \
    K(OleFrame, "OLEFRAME")                                                                                  \
    K(Ole2Frame, "OLE2FRAME")                                                                                \
    K(Mline, "MLINE")                                                                                        \
    K(Leader, "LEADER")                                                                                      \
    K(ProxyEntity, "ACAD_PROXY_ENTITY")

#define DRAWKEL_KIND_ENUM(kind, name) kind,
enum class DrawkelEntityKind : uint8_t { Other, DRAWKEL_ENTITY_KINDS(DRAWKEL_KIND_ENUM) };
#undef DRAWKEL_KIND_ENUM
DrawkelEntityKind DrawkelKindOf(const QString& entityType);
// The same for the number of an (upper-case) type name (see DrawkelNomi).
DrawkelEntityKind DrawkelKindOf(uint32_t entityTypeId);

// The properties of an entity. Kinds of storage beyond those of the other
// records:
//   IN      a number held in the record itself (the values every entity has)
//   INNOME  a name held in the record as the number of its text, upper-cased
//   INHANDLE the handle, held in the record in its 64-bit form
//   AL      a number held apart, only when it is not 0
//   ALSINGLE likewise, at 32-bit float precision
//   ALNOME  a name held apart as the number of its text, upper-cased
//   ALNOMEV likewise, stored unchanged
//   ALHANDLE a handle held apart in its 64-bit form
//   TESTO0..TESTO3 a text held apart (one of the four texts of an entity)
#define DRAWKEL_ENTITY_PROPERTIES(P)                                                                         \
    P(INNOME, QString, LayerName, 8)                                                                         \
    P(IN, double, X0, 10)                                                                                    \
    P(IN, double, Y0, 20)                                                                                    \
    P(AL, double, Z0, 30)                                                                                    \
    P(IN, double, X1, 11)                                                                                    \
    P(IN, double, Y1, 21)                                                                                    \
    P(AL, double, Z1, 31)                                                                                    \
    P(AL, double, g40, 40)                                                                                   \
    P(AL, double, g41, 41)                                                                                   \
    P(AL, double, g42, 42)                                                                                   \
    P(AL, double, g50, 50)                                                                                   \
    P(AL, double, g51, 51)                                                                                   \
    P(AL, double, X2, 12)                                                                                    \
    P(AL, double, Y2, 22)                                                                                    \
    P(AL, double, X3, 13)                                                                                    \
    P(AL, double, Y3, 23)                                                                                    \
    P(AL, int16_t, g70, 70)                                                                                  \
    P(AL, int16_t, g71, 71)                                                                                  \
    P(AL, int16_t, g72, 72)                                                                                  \
    P(AL, int16_t, g73, 73)                                                                                  \
    P(OWNTEXT, QString, EntityType, 0)                                                                       \
    P(IN, int32_t, Color, 62)                                                                                \
    P(ALNOME, QString, BlockName, 2)                                                                         \
    P(TESTO0, QString, Text, 1)                                                                              \
    P(AL, double, Z2, 32)                                                                                    \
    P(AL, double, Z3, 33)                                                                                    \
    P(AL, double, X4, 14)                                                                                    \
    P(AL, double, Y4, 24)                                                                                    \
    P(AL, double, Z4, 34)                                                                                    \
    P(AL, double, X5, 15)                                                                                    \
    P(AL, double, Y5, 25)                                                                                    \
    P(AL, double, Z5, 35)                                                                                    \
    P(AL, double, X6, 16)                                                                                    \
    P(AL, double, Y6, 26)                                                                                    \
    P(AL, double, Z6, 36)                                                                                    \
    P(AL, double, g43, 43)                                                                                   \
    P(AL, double, g44, 44)                                                                                   \
    P(AL, double, g45, 45)                                                                                   \
    P(AL, int16_t, g68, 68)                                                                                  \
    P(AL, int16_t, g69, 69)                                                                                  \
    P(AL, int16_t, g74, 74)                                                                                  \
    P(AL, int16_t, g75, 75)                                                                                  \
    P(AL, int16_t, g76, 76)                                                                                  \
    P(AL, int32_t, g90, 90)                                                                                  \
    P(AL, int32_t, g91, 91)                                                                                  \
    P(AL, int16_t, g280, 280)                                                                                \
    P(AL, int16_t, g281, 281)                                                                                \
    P(AL, int16_t, g282, 282)                                                                                \
    P(AL, int16_t, g283, 283)                                                                                \
    P(ALNOME, QString, TagString, 2)                                                                         \
    P(TESTO1, QString, g340, 340)                                                                            \
    P(TESTO2, QString, PromptString, 3)                                                                      \
    P(TESTO3, QString, AdditionalText, 3)                                                                    \
    P(INHANDLE, QString, Handle, 5)                                                                          \
    P(ALHANDLE, QString, SeqEndHandle, 5)                                                                    \
    P(ALSINGLE, double, Thickness, 39)                                                                       \
    P(ALNOME, QString, LineType, 6)                                                                          \
    P(AL, double, Elev, 38)                                                                                  \
    P(AL, float, LineTypeScale, 48)                                                                          \
    P(AL, int16_t, Visibility, 60)                                                                           \
    P(AL, int16_t, Space, 67)                                                                                \
    P(ALNOMEV, QString, DimensionStyle, 3)                                                                   \
    P(ALNOMEV, QString, TextStyle, 7)                                                                        \
    P(AL, float, ExtrusionX, 210)                                                                            \
    P(AL, float, ExtrusionY, 220)                                                                            \
    P(AL, float, ExtrusionZ, 230)

// The properties of an entity by number (the key of the values held apart).
#define DRAWKEL_CAMPO_ENUM(kind, type, name, group) name,
enum class DrawkelCampo : uint8_t { DRAWKEL_ENTITY_PROPERTIES(DRAWKEL_CAMPO_ENUM) };
#undef DRAWKEL_CAMPO_ENUM

// Accessors of the entity's storage kinds (the storage is the class's own).
#define DRAWKEL_ENTITA_IN(type, name)                                                                        \
public:                                                                                                      \
    type name() const { return m_##name; }                                                                 \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        m_##name = value;                                                                                   \
        Touch();                                                                                             \
    }

#define DRAWKEL_ENTITA_INNOME(type, name)                                                                    \
public:                                                                                                      \
    const QString& name() const { return DrawkelNomi::Testo(m_##name); }                                     \
    void Set##name(const QString& value)                                                                   \
    {                                                                                                        \
        m_##name = DrawkelNomi::Id(DrawkelMaiuscole(value));                                                        \
        Touch();                                                                                             \
    }                                                                                                        \
    uint32_t name##Id() const { return m_##name; }                                                           \
    void Set##name##Id(uint32_t id)                                                                        \
    {                                                                                                        \
        m_##name = id;                                                                                      \
        Touch();                                                                                             \
    }

#define DRAWKEL_ENTITA_INHANDLE(type, name) DRAWKEL_ACCESSORI_HANDLE(name)

#define DRAWKEL_ENTITA_AL(type, name)                                                                        \
public:                                                                                                      \
    type name() const { return type(numero(DrawkelCampo::name)); }                                           \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        impostaNumero(DrawkelCampo::name, double(value));                                                   \
        Touch();                                                                                             \
    }

#define DRAWKEL_ENTITA_ALSINGLE(type, name)                                                                  \
public:                                                                                                      \
    type name() const { return numero(DrawkelCampo::name); }                                                 \
    void Set##name(type value)                                                                             \
    {                                                                                                        \
        impostaNumero(DrawkelCampo::name, double(float(value)));                                            \
        Touch();                                                                                             \
    }

// A name held apart; `testo` is what the setter stores of the value.
#define DRAWKEL_ENTITA_NOMEAPARTE(name, testo)                                                               \
public:                                                                                                      \
    const QString& name() const { return DrawkelNomi::Testo(uint32_t(codice(DrawkelCampo::name))); }         \
    void Set##name(const QString& value)                                                                   \
    {                                                                                                        \
        impostaCodice(DrawkelCampo::name, DrawkelNomi::Id(testo));                                          \
        Touch();                                                                                             \
    }                                                                                                        \
    uint32_t name##Id() const { return uint32_t(codice(DrawkelCampo::name)); }                               \
    void Set##name##Id(uint32_t id)                                                                        \
    {                                                                                                        \
        impostaCodice(DrawkelCampo::name, id);                                                              \
        Touch();                                                                                             \
    }
#define DRAWKEL_ENTITA_ALNOME(type, name) DRAWKEL_ENTITA_NOMEAPARTE(name, DrawkelMaiuscole(value))
#define DRAWKEL_ENTITA_ALNOMEV(type, name) DRAWKEL_ENTITA_NOMEAPARTE(name, value)

#define DRAWKEL_ENTITA_ALHANDLE(type, name)                                                                  \
public:                                                                                                      \
    QString name() const { return DrawkelHandle::Testo(codice(DrawkelCampo::name)); }                        \
    void Set##name(const QString& value)                                                                   \
    {                                                                                                        \
        impostaCodice(DrawkelCampo::name, DrawkelHandle::DaTesto(value));                                   \
        Touch();                                                                                             \
    }                                                                                                        \
    uint64_t name##Codice() const { return codice(DrawkelCampo::name); }                                     \
    void Set##name##Codice(uint64_t c)                                                                     \
    {                                                                                                        \
        impostaCodice(DrawkelCampo::name, c);                                                               \
        Touch();                                                                                             \
    }

#define DRAWKEL_ENTITA_TESTO(n, name)                                                                        \
public:                                                                                                      \
    const QString& name() const { return testo(n); }                                                         \
    void Set##name(const QString& value)                                                                   \
    {                                                                                                        \
        impostaTesto(n, value);                                                                             \
        Touch();                                                                                             \
    }
#define DRAWKEL_ENTITA_TESTO0(type, name) DRAWKEL_ENTITA_TESTO(0, name)
#define DRAWKEL_ENTITA_TESTO1(type, name) DRAWKEL_ENTITA_TESTO(1, name)
#define DRAWKEL_ENTITA_TESTO2(type, name) DRAWKEL_ENTITA_TESTO(2, name)
#define DRAWKEL_ENTITA_TESTO3(type, name) DRAWKEL_ENTITA_TESTO(3, name)
#define DRAWKEL_ENTITA_OWNTEXT(type, name)
#define DRAWKEL_ENTITA_PROPERTY(kind, type, name, group) DRAWKEL_ENTITA_##kind(type, name)

// The groups of an entity that the model does not take apart, as they were
// read (code and text, in file order, after the record's type line), so that
// the writer gives them back as they came; with the dialect they came in
// (subclass markers and handles from version 13) and the model's view of the
// entity's geometry when it was read, which tells whether the groups still
// hold what the model holds.
struct DrawkelGruppiLetti {
    struct Gruppo {
        int16_t codice;
        QString valore;
    };
    // Whether g opens or closes ("{...", "}") another application's groups
    // (102), counting in `aperti` those open.
    static bool Parentesi102(const Gruppo& g, int& aperti)
    {
        if (g.codice != 102)
            return false;
        if (g.valore.trimmed().startsWith(QLatin1Char('{')))
            ++aperti;
        else if (aperti > 0)
            --aperti;
        return true;
    }
    std::vector<Gruppo> gruppi;
    bool r13 = false;
    std::array<double, 16> geometria{};
    // A transform reached the entity that the groups cannot follow: they no
    // longer say what the entity is, whatever the model holds.
    bool superati = false;
    // The texts of the groups moved into one piece of memory that their
    // values share (each a part of it, ended by a 0), and the list cut to
    // its size: what a reader does once the record is whole.
    void Compatta();
};
// The values of an entity's geometry that the groups read have to match.
std::array<double, 16> DrawkelGeometriaLetta(const DrawkelEntity& e);

// What an entity holds apart from its record, made at its first use: the
// values that are not 0 (the first few in place, the others in `raro`), in
// `forma` its text and its vertices, and, in `raro`, what few entities have
// (its other texts, spline data, data lines, the groups kept as read). An
// arc, a circle or an insert holds its values in place and nothing else.
struct DrawkelEntitaAltri {
    struct Voce {
        DrawkelCampo campo;
        uint64_t bits; // a number's bits, or a name's or a handle's code
    };
    static constexpr uint8_t kInPosto = 4;
    uint8_t inPosto = 0;
    std::array<DrawkelCampo, kInPosto> campi{};
    std::array<uint64_t, kInPosto> bits{};
    struct Forma {
        explicit Forma(DrawkelEntity* e) : vertici(e) {}
        QString testo; // Text (group 1)
        DrawkelValori<DrawkelVertex> vertici;
    };
    std::unique_ptr<Forma> forma;
    struct Spline {
        explicit Spline(DrawkelEntity* e) : controllo(e), adattamento(e), nodi(e), pesi(e) {}
        DrawkelValori<DrawkelControlPoint> controllo;
        DrawkelValori<DrawkelFitPoint> adattamento;
        DrawkelValori<DrawkelKnot> nodi;
        DrawkelValori<DrawkelWeight> pesi;
    };
    struct Dati {
        explicit Dati(DrawkelEntity* e) : proprietari(e), binari(e) {}
        DrawkelValori<DrawkelPD> proprietari;
        DrawkelValori<DrawkelBinaryData> binari;
    };
    struct Raro {
        std::vector<Voce> valori; // beyond those in place
        std::array<QString, 3> testi; // g340, PromptString, AdditionalText
        std::unique_ptr<Spline> spline;
        std::unique_ptr<Dati> dati;
        std::unique_ptr<DrawkelGruppiLetti> letti;
        std::unique_ptr<DrawkelGruppiLetti> resto;
        // Those of the sequence end that follows the entity's vertices or attributes.
        std::unique_ptr<DrawkelGruppiLetti> fine;
    };
    std::unique_ptr<Raro> raro;
    Raro& Rari()
    {
        if (!raro)
            raro = std::make_unique<Raro>();
        return *raro;
    }
    Forma& Forme(DrawkelEntity* e)
    {
        if (!forma)
            forma = std::make_unique<Forma>(e);
        return *forma;
    }
};

class DrawkelEntity : public DrawkelRecord {
public:
    DrawkelEntity() = default;
    DrawkelEntity(const DrawkelEntity&) = delete;
    DrawkelEntity& operator=(const DrawkelEntity&) = delete;

    DRAWKEL_ENTITY_PROPERTIES(DRAWKEL_ENTITA_PROPERTY)

public:
    const QString& EntityType() const { return DrawkelNomi::Testo(tipo_); }
    void SetEntityType(const QString& value);
    // The type by the number of its upper-case name.
    void SetEntityTypeId(uint32_t id)
    {
        tipo_ = id;
        kind_ = uint64_t(DrawkelKindOf(id));
        Touch();
    }
    DrawkelEntityKind Kind() const { return DrawkelEntityKind(kind_); }

    // The sub-record lists. Reading through a const entity never makes them;
    // the other accessors make them empty at their first use.
    DrawkelValori<DrawkelVertex>& Vertexes();
    const DrawkelValori<DrawkelVertex>& Vertexes() const;
    DrawkelValori<DrawkelControlPoint>& ControlPoints() { return spline().controllo; }
    const DrawkelValori<DrawkelControlPoint>& ControlPoints() const;
    DrawkelValori<DrawkelFitPoint>& FitPoints() { return spline().adattamento; }
    const DrawkelValori<DrawkelFitPoint>& FitPoints() const;
    DrawkelValori<DrawkelKnot>& Knots() { return spline().nodi; }
    const DrawkelValori<DrawkelKnot>& Knots() const;
    DrawkelValori<DrawkelWeight>& Weights() { return spline().pesi; }
    const DrawkelValori<DrawkelWeight>& Weights() const;
    DrawkelValori<DrawkelPD>& ProprietaryDatas() { return dati().proprietari; }
    const DrawkelValori<DrawkelPD>& ProprietaryDatas() const;
    DrawkelValori<DrawkelBinaryData>& BinaryDatas() { return dati().binari; }
    const DrawkelValori<DrawkelBinaryData>& BinaryDatas() const;
    // The readers' working references: the sub-record filled last (null for none).
    DrawkelVertex* Vertex() { return ultimo(Vertexes()); }
    DrawkelControlPoint* ControlPoint() { return ultimo(ControlPoints()); }
    DrawkelFitPoint* FitPoint() { return ultimo(FitPoints()); }
    DrawkelKnot* Knot() { return ultimo(Knots()); }
    DrawkelWeight* Weight() { return ultimo(Weights()); }
    DrawkelPD* ProprietaryData() { return ultimo(ProprietaryDatas()); }
    DrawkelBinaryData* BinaryData() { return ultimo(BinaryDatas()); }

    // The groups kept as read (null for an entity the model takes apart, or
    // one made by the program); set by the DXF reader, marking nothing.
    const DrawkelGruppiLetti* GruppiLetti() const
    {
        return altri_ && altri_->raro ? altri_->raro->letti.get() : nullptr;
    }
    DrawkelGruppiLetti* GruppiLetti() { return altri_ && altri_->raro ? altri_->raro->letti.get() : nullptr; }
    void SetGruppiLetti(std::unique_ptr<DrawkelGruppiLetti> gruppi) { altri().Rari().letti = std::move(gruppi); }
    // Whether the groups kept still hold the geometry the model holds.
    bool GruppiLettiValidi() const;
    // The groups of an entity the model takes apart that the model does not
    // hold (null when it had none): its own, each after the subclass marker
    // (group 100) of the part it was read in, then its extended data from
    // the first group 1001; written back in their place.
    const DrawkelGruppiLetti* GruppiNonTenuti() const
    {
        return altri_ && altri_->raro ? altri_->raro->resto.get() : nullptr;
    }
    DrawkelGruppiLetti* GruppiNonTenuti() { return altri_ && altri_->raro ? altri_->raro->resto.get() : nullptr; }
    void SetGruppiNonTenuti(std::unique_ptr<DrawkelGruppiLetti> gruppi) { altri().Rari().resto = std::move(gruppi); }
    // Those of the SEQEND record that ends its vertices (a POLYLINE) or its
    // run of attributes (the last ATTRIB), as read: its layer, colour, line
    // type and extended data among them.
    DrawkelGruppiLetti* GruppiFineSequenza() const
    {
        return altri_ && altri_->raro ? altri_->raro->fine.get() : nullptr;
    }
    void SetGruppiFineSequenza(std::unique_ptr<DrawkelGruppiLetti> gruppi) { altri().Rari().fine = std::move(gruppi); }

    // A number that changes at every write of the record or of one of its
    // sub-records, never taken by another record (DrawkelNuovoSegno).
    uint64_t UltimaModifica() const { return uint64_t(modifica_); }
    // Marks the record modified (the property writes do it).
    void Touch()
    {
        modifica_ = DrawkelNuovoSegno();
        if (DrawkelStatusCell* s = Status()) {
            s->value = 2;
            ++s->edits;
            s->toccate[s->quanteToccate++ % DrawkelStatusCell::kToccate] = this;
        }
    }

private:
    double numero(DrawkelCampo campo) const { return std::bit_cast<double>(codice(campo)); }
    void impostaNumero(DrawkelCampo campo, double valore) { impostaCodice(campo, std::bit_cast<uint64_t>(valore)); }
    uint64_t codice(DrawkelCampo campo) const
    {
        if (!altri_)
            return 0;
        const DrawkelEntitaAltri& a = *altri_;
        for (uint8_t i = 0; i < a.inPosto; ++i)
            if (a.campi[i] == campo)
                return a.bits[i];
        if (a.raro)
            for (const DrawkelEntitaAltri::Voce& v : a.raro->valori)
                if (v.campo == campo)
                    return v.bits;
        return 0;
    }
    void impostaCodice(DrawkelCampo campo, uint64_t bits);
    const QString& testo(int n) const;
    void impostaTesto(int n, const QString& valore);
    DrawkelEntitaAltri& altri();
    DrawkelEntitaAltri::Spline& spline();
    DrawkelEntitaAltri::Dati& dati();
    template <class T>
    static T* ultimo(DrawkelValori<T>& l)
    {
        return l.IsEmpty() ? nullptr : l.Last();
    }

    // The values every entity has, held in the record (a plan's heights are
    // mostly 0 and its entities mostly take their layer's line type: Z0, Z1
    // and LineType are held apart).
    double m_X0 = 0, m_Y0 = 0, m_X1 = 0, m_Y1 = 0;
    uint64_t m_Handle = 0;
    // One word holds the mark of the last write (48 bits: a process makes
    // fewer marks than that), the kind, and the render cache's pen style
    // (0 to 4) and visibility.
    uint64_t modifica_ : 48 = DrawkelNuovoSegno();
    uint64_t kind_ : 8 = uint64_t(DrawkelEntityKind::Other);

public:
    // Render cache of the last regeneration (writing them marks nothing).
    uint64_t tipol : 7 = 0;
    uint64_t vis : 1 = 0;

private:
    std::unique_ptr<DrawkelEntitaAltri> altri_;
    uint32_t tipo_ = 0;
    uint32_t m_LayerName = 0;
    int32_t m_Color = 0;

public:
    int32_t Col = 0; // the colour, of the render cache
};

void DrawkelValore::Touch()
{
    if (proprietario_)
        proprietario_->Touch();
}

void DrawkelVertex::Touch()
{
    if (DrawkelEntity* p = Proprietario())
        p->Touch();
}

template <class T>
void DrawkelValori<T>::segna()
{
    if (proprietario_)
        proprietario_->Touch();
}

// Entities made together, kept in blocks of memory of their own: each is
// handed out as a shared reference that keeps the whole set alive. The DXF
// reader makes a drawing's entities so.
class DrawkelInsiemeEntita : public std::enable_shared_from_this<DrawkelInsiemeEntita> {
public:
    static std::shared_ptr<DrawkelInsiemeEntita> Nuovo();
    ~DrawkelInsiemeEntita();
    std::shared_ptr<DrawkelEntity> Nuova();

private:
    DrawkelInsiemeEntita();
    static constexpr size_t kPerBlocco = 4096;
    struct Blocco;
    std::vector<std::unique_ptr<Blocco>> blocchi_;
};

// ---- Table and block records ----------------------------------------------------

// The groups of a table record that the model does not hold, as read (code
// and text, in file order, without the handle, the owner and the groups of
// 102): its own, then its extended data from the first group 1001; with the
// dialect they came in (subclass markers from version 13). Written back at
// the end of the record's own groups.
struct DrawkelGruppiRecord {
    std::vector<DrawkelGruppiLetti::Gruppo> NonTenuti;
    bool NonTenutiR13 = false;
};

#define DRAWKEL_LAYER_PROPERTIES(P)                                                                          \
    P(NAME, QString, LayerName, 2)                                                                          \
    P(UPPER, QString, LineType, 6)                                                                           \
    P(OWN, bool, Frozen, 70)                                                                                 \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(OWN, bool, LayerOn, 62)                                                                                \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, int16_t, Color, 62)

class DrawkelLayer : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_LAYER_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)

public:
    // Also keeps the frozen bit (1) of Flag in step.
    void SetFrozen(bool value);
    // Also keeps the sign of Color in step (negative while the layer is off).
    void SetLayerOn(bool value);
};

#define DRAWKEL_LINE_TYPE_ELEMENT_PROPERTIES(P)                                                              \
    P(NUM, int16_t, Complex, 74)                                                                             \
    P(NUM, int16_t, ShapeNumber, 75)                                                                         \
    P(NUM, float, XOffset, 44)                                                                               \
    P(NUM, float, YOffset, 45)                                                                               \
    P(NUM, float, DashDotSpaceLength, 49)

class DrawkelLineTypeEl : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_LINE_TYPE_ELEMENT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_LINE_TYPE_PROPERTIES(P)                                                                      \
    P(NAME, QString, LineTypeName, 2)                                                                       \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(TEXT, QString, DescriptiveText, 3)                                                                     \
    P(NUM, int16_t, AlignmentCode, 72)                                                                       \
    P(NUM, int16_t, ElementsNumber, 73)                                                                      \
    P(NUM, float, PatternLength, 40)                                                                         \
    P(TEXT, QString, Handle, 5)

class DrawkelLineType : public DrawkelRecord, public DrawkelGruppiRecord {
public:
    std::shared_ptr<DrawkelLineTypeEl> LineTypeElement;
    DrawkelCollection<DrawkelLineTypeEl> LineTypeElements;
    void AttachStatus(const DrawkelStatus& status);

    DRAWKEL_LINE_TYPE_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_STYLE_PROPERTIES(P)                                                                          \
    P(TNAME, QString, StyleName, 2)                                                                           \
    P(TEXT, QString, FontFileName, 3)                                                                        \
    P(TEXT, QString, BigFontName, 4)                                                                         \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(NUM, int16_t, TextGenerationFlags, 71)                                                                 \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, float, FixedTextHeight, 40)                                                                       \
    P(NUM, float, WidthFactor, 41)                                                                           \
    P(NUM, float, LastHeightUsed, 42)                                                                        \
    P(NUM, float, Angle, 50)

class DrawkelStyle : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_STYLE_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_APPID_PROPERTIES(P)                                                                          \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(TNAME, QString, ApplicationName, 2)                                                                     \
    P(TEXT, QString, Handle, 5)

class DrawkelAppID : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_APPID_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_UCS_PROPERTIES(P)                                                                            \
    P(NAME, QString, UCSName, 2)                                                                            \
    P(NUM, double, X0, 10)                                                                                   \
    P(NUM, double, Y0, 20)                                                                                   \
    P(NUM, double, Z0, 30)                                                                                   \
    P(NUM, float, X1, 11)                                                                                    \
    P(NUM, float, X2, 12)                                                                                    \
    P(NUM, float, Y1, 21)                                                                                    \
    P(NUM, float, Y2, 22)                                                                                    \
    P(NUM, float, Z1, 31)                                                                                    \
    P(NUM, float, Z2, 32)                                                                                    \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, int16_t, Flag, 70)

class DrawkelUCS : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_UCS_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_VIEW_PROPERTIES(P)                                                                           \
    P(NAME, QString, ViewName, 2)                                                                           \
    P(NUM, double, Xc, 10)                                                                                   \
    P(NUM, double, Yc, 20)                                                                                   \
    P(NUM, float, ViewDirectionX, 11)                                                                        \
    P(NUM, float, ViewDirectionY, 21)                                                                        \
    P(NUM, float, ViewDirectionZ, 31)                                                                        \
    P(NUM, double, ViewTargetX, 12)                                                                          \
    P(NUM, double, ViewTargetY, 22)                                                                          \
    P(NUM, double, ViewTargetZ, 32)                                                                          \
    P(NUM, double, ViewHeight, 40)                                                                           \
    P(NUM, double, ViewWidth, 41)                                                                            \
    P(NUM, float, LensLength, 42)                                                                            \
    P(NUM, float, FrontClippingPlane, 43)                                                                    \
    P(NUM, float, BackClippingPlane, 44)                                                                     \
    P(NUM, float, ViewTwistAngle, 50)                                                                        \
    P(NUM, int16_t, ViewMode, 71)                                                                            \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, int16_t, Flag, 70)

class DrawkelView : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_VIEW_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_VIEWPORT_PROPERTIES(P)                                                                       \
    P(NUM, double, ViewWidth, -1)                                                                            \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NAME, QString, ViewPortName, 2)                                                                       \
    P(NUM, double, Xl, 10)                                                                                   \
    P(NUM, double, Yl, 20)                                                                                   \
    P(NUM, double, Xr, 11)                                                                                   \
    P(NUM, double, Yr, 21)                                                                                   \
    P(NUM, double, Xc, 12)                                                                                   \
    P(NUM, double, Yc, 22)                                                                                   \
    P(NUM, double, SnapBasePointX, 13)                                                                       \
    P(NUM, double, SnapBasePointY, 23)                                                                       \
    P(NUM, float, SnapSpacingX, 14)                                                                          \
    P(NUM, float, SnapSpacingY, 24)                                                                          \
    P(NUM, float, GridSpacingX, 15)                                                                          \
    P(NUM, float, GridSpacingY, 25)                                                                          \
    P(NUM, float, ViewDirectionX, 16)                                                                        \
    P(NUM, float, ViewDirectionY, 26)                                                                        \
    P(NUM, float, ViewDirectionZ, 36)                                                                        \
    P(NUM, double, ViewTargetX, 17)                                                                          \
    P(NUM, double, ViewTargetY, 27)                                                                          \
    P(NUM, double, ViewTargetZ, 37)                                                                          \
    P(NUM, double, ViewHeight, 40)                                                                           \
    P(NUM, float, ViewPortAspectRatio, 41)                                                                   \
    P(NUM, float, LensLength, 42)                                                                            \
    P(NUM, float, FrontClippingPlane, 43)                                                                    \
    P(NUM, float, BackClippingPlane, 44)                                                                     \
    P(NUM, float, SnapRotationAngle, 50)                                                                     \
    P(NUM, float, ViewTwistAngle, 51)                                                                        \
    P(NUM, int16_t, ViewMode, 71)                                                                            \
    P(NUM, int16_t, CircleZoomPercent, 72)                                                                   \
    P(NUM, int16_t, FastZoomSetting, 73)                                                                     \
    P(NUM, int16_t, UCSICONSetting, 74)                                                                      \
    P(NUM, int16_t, SnapOnOff, 75)                                                                           \
    P(NUM, int16_t, GridOnOff, 76)                                                                           \
    P(NUM, int16_t, SNAPSTYLE, 77)                                                                           \
    P(NUM, int16_t, SNAPISOPAIR, 78)                                                                         \
    P(NUM, int16_t, Flag, 70)

class DrawkelViewport : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_VIEWPORT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_BLOCK_RECORD_PROPERTIES(P)                                                                   \
    P(NAME, QString, BlockName, 2)                                                                          \
    P(TEXT, QString, Handle, 5)

class DrawkelBlockRecord : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_BLOCK_RECORD_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_BLOCK_PROPERTIES(P)                                                                          \
    P(UPPER, QString, LayerName, 8)                                                                          \
    P(NAME, QString, BlockName, 2)                                                                          \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(TEXT, QString, EndBlockHandle, 5)                                                                      \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(NUM, double, X0, 10)                                                                                   \
    P(NUM, double, Y0, 20)                                                                                   \
    P(NUM, double, Z0, 30)                                                                                   \
    P(TEXT, QString, Xref, 1)

class DrawkelBlock : public DrawkelRecord {
public:
    std::shared_ptr<DrawkelEntity> Entity;
    DrawkelCollection<DrawkelEntity> Entities;
    void AttachStatus(const DrawkelStatus& status);

    DRAWKEL_BLOCK_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_OBJECT_PROPERTIES(P)                                                                         \
    P(TEXT, QString, Handle, 5)                                                                              \
    P(TEXT, QString, g1, 1)                                                                                  \
    P(UPPER, QString, ObjectType, 0)

// An object of the OBJECTS section. The objects a file is written back
// with keep their groups as read (after the type line): a paper-space or
// model layout (LAYOUT: its name, tab order and plot settings; the name of
// the block that holds its entities beside them), an object the root
// dictionary names under a key the writer does not make itself (`Chiave`,
// as DWGPROPS, the drawing's properties, or the dictionaries of visual
// styles and variables) and every object those own (`Proprietario`).
class DrawkelObject : public DrawkelRecord {
public:
    std::vector<DrawkelGruppiLetti::Gruppo> Gruppi;
    // The name the object goes under in its dictionary: the root's entry,
    // or a layout's name.
    QString Chiave;
    // A layout's block ("*Paper_Space0"), by the name of its block record.
    QString BloccoLayout;
    // An object kept under another kept object (an entry of a kept
    // dictionary): that owner's handle, as read.
    QString Proprietario;
    bool IsLayout() const { return ObjectType() == QLatin1String("LAYOUT"); }
    // Its own groups as read: from its first subclass marker (100), without
    // the groups of other applications ("{...}") and its handle.
    std::vector<const DrawkelGruppiLetti::Gruppo*> GruppiPropri() const;

    DRAWKEL_OBJECT_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

#define DRAWKEL_CLASS_PROPERTIES(P)                                                                          \
    P(QUIET, int16_t, InstanceCount, 91)                                                                     \
    P(TNAME, QString, RecordName, 1)                                                                          \
    P(TEXT, QString, CppClassName, 2)                                                                        \
    P(TEXT, QString, ApplicationName, 3)                                                                     \
    P(NUM, int32_t, ProxyFlags, 90)                                                                          \
    P(NUM, int16_t, WasAProxyFlag, 280)                                                                      \
    P(NUM, int16_t, IsAnEntityFlag, 281)

class ClassDXF : public DrawkelRecord {
    DRAWKEL_CLASS_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// The first ten variables mark nothing when written.
#define DRAWKEL_DIMSTYLE_PROPERTIES(P)                                                                       \
    P(QUIET, int16_t, DIMTMOVE, 279)                                                                         \
    P(QUIET, int16_t, DIMLWE, 372)                                                                           \
    P(QUIET, int16_t, DIMLWD, 371)                                                                           \
    P(QUIET, int16_t, DIMLUNIT, 277)                                                                         \
    P(QTEXT, QString, DIMLDRBLK, 341)                                                                        \
    P(QUIET, int16_t, DIMDSEP, 278)                                                                          \
    P(QUIET, int16_t, DIMAZIN, -1)                                                                           \
    P(QUIET, int16_t, DIMATFIT, 289)                                                                         \
    P(QUIET, float, DIMALTRND, 148)                                                                          \
    P(QUIET, int16_t, DIMADEC, 179)                                                                          \
    P(TEXT, QString, Handle, 105)                                                                            \
    P(NUM, int16_t, Flag, 70)                                                                                \
    P(NAME, QString, DimStyleName, 2)                                                                       \
    P(TEXT, QString, DIMPOST, 3)                                                                             \
    P(TEXT, QString, DIMAPOST, 4)                                                                            \
    P(TEXT, QString, DIMBLK, 5)                                                                              \
    P(TEXT, QString, DIMBLK1, 6)                                                                             \
    P(TEXT, QString, DIMBLK2, 7)                                                                             \
    P(NUM, float, DIMSCALE, 40)                                                                              \
    P(NUM, float, DIMASZ, 41)                                                                                \
    P(NUM, float, DIMEXO, 42)                                                                                \
    P(NUM, float, DIMDLI, 43)                                                                                \
    P(NUM, float, DIMEXE, 44)                                                                                \
    P(NUM, float, DIMRND, 45)                                                                                \
    P(NUM, float, DIMDLE, 46)                                                                                \
    P(NUM, float, DIMTP, 47)                                                                                 \
    P(NUM, float, DIMTM, 48)                                                                                 \
    P(NUM, float, DIMTXT, 140)                                                                               \
    P(NUM, float, DIMCEN, 141)                                                                               \
    P(NUM, float, DIMTSZ, 142)                                                                               \
    P(NUM, float, DIMALTF, 143)                                                                              \
    P(NUM, float, DIMLFAC, 144)                                                                              \
    P(NUM, float, DIMTVP, 145)                                                                               \
    P(NUM, float, DIMTFAC, 146)                                                                              \
    P(NUM, float, DIMGAP, 147)                                                                               \
    P(NUM, int16_t, DIMTOL, 71)                                                                              \
    P(NUM, int16_t, DIMLIM, 72)                                                                              \
    P(NUM, int16_t, DIMTIH, 73)                                                                              \
    P(NUM, int16_t, DIMTOH, 74)                                                                              \
    P(NUM, int16_t, DIMSE1, 75)                                                                              \
    P(NUM, int16_t, DIMSE2, 76)                                                                              \
    P(NUM, int16_t, DIMTAD, 77)                                                                              \
    P(NUM, int16_t, DIMZIN, 78)                                                                              \
    P(NUM, int32_t, DIMALT, 170)                                                                             \
    P(NUM, int32_t, DIMALTD, 171)                                                                            \
    P(NUM, int32_t, DIMTOFL, 172)                                                                            \
    P(NUM, int32_t, DIMSAH, 173)                                                                             \
    P(NUM, int32_t, DIMTIX, 174)                                                                             \
    P(NUM, int32_t, DIMSOXD, 175)                                                                            \
    P(NUM, int32_t, DIMDLRD, 176)                                                                            \
    P(NUM, int32_t, DIMCLRE, 177)                                                                            \
    P(NUM, int32_t, DIMCLRT, 178)                                                                            \
    P(NUM, int32_t, DIMUNIT, 270)                                                                            \
    P(NUM, int32_t, DIMDEC, 271)                                                                             \
    P(NUM, int32_t, DIMTDEC, 272)                                                                            \
    P(NUM, int32_t, DIMALTU, 273)                                                                            \
    P(NUM, int32_t, DIMALTTD, 274)                                                                           \
    P(NUM, int32_t, DIMTXSTY, -1)                                                                            \
    P(NUM, int32_t, DIMAUNIT, 275)                                                                           \
    P(NUM, int16_t, DIMJUST, 280)                                                                            \
    P(NUM, int16_t, DIMSD1, 281)                                                                             \
    P(NUM, int16_t, DIMSD2, 282)                                                                             \
    P(NUM, int16_t, DIMTOLJ, 283)                                                                            \
    P(NUM, int16_t, DIMTZIN, 284)                                                                            \
    P(NUM, int16_t, DIMALTZ, 285)                                                                            \
    P(NUM, int16_t, DIMALTTZ, 286)                                                                           \
    P(NUM, int16_t, DIMFIT, 287)                                                                             \
    P(NUM, int16_t, DIMUPT, 288)

class DrawkelDimstyle : public DrawkelRecord, public DrawkelGruppiRecord {
    DRAWKEL_DIMSTYLE_PROPERTIES(DRAWKEL_DECLARE_PROPERTY)
};

// The dimension variables that are lengths of the drawing, which a scale of
// the drawing multiplies (the others are factors, counts and switches), by
// their group in the DIMSTYLE table and in a leader's overrides.
#define DRAWKEL_DIMSTYLE_LENGTHS(L)                                                                          \
    L(DIMASZ, 41) L(DIMEXO, 42) L(DIMDLI, 43) L(DIMEXE, 44) L(DIMRND, 45) L(DIMDLE, 46) L(DIMTP, 47)         \
    L(DIMTM, 48) L(DIMTXT, 140) L(DIMCEN, 141) L(DIMTSZ, 142) L(DIMGAP, 147) L(DIMALTRND, 148)

// The name by which the drawing's look-ups find a record of each table.
inline const QString& DrawkelNome(const DrawkelLayer& r) { return r.LayerName(); }
inline const QString& DrawkelNome(const DrawkelLineType& r) { return r.LineTypeName(); }
inline const QString& DrawkelNome(const DrawkelStyle& r) { return r.StyleName(); }
inline const QString& DrawkelNome(const DrawkelAppID& r) { return r.ApplicationName(); }
inline const QString& DrawkelNome(const DrawkelUCS& r) { return r.UCSName(); }
inline const QString& DrawkelNome(const DrawkelView& r) { return r.ViewName(); }
inline const QString& DrawkelNome(const DrawkelViewport& r) { return r.ViewPortName(); }
inline const QString& DrawkelNome(const DrawkelBlockRecord& r) { return r.BlockName(); }
inline const QString& DrawkelNome(const DrawkelBlock& r) { return r.BlockName(); }
inline const QString& DrawkelNome(const DrawkelDimstyle& r) { return r.DimStyleName(); }
inline const QString& DrawkelNome(const ClassDXF& r) { return r.RecordName(); }

} // namespace caldavia
