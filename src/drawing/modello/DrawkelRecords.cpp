/*
 * Keeps the rarely used values of drawing entities apart from their small fixed record, so that an
 * entity with nothing unusual allocates nothing more. Property setters end in impostaCodice or
 * impostaTesto, which treat zero or empty as absent, while const readers fall back on shared empty
 * values. Groups read from a file are packed into one buffer and stay usable only while the
 * geometry still matches what was read. Entities are built in blocks owned by a shared set, and
 * the layer setters keep paired properties in agreement.
 */
#include "drawing/modello/DrawkelRecords.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace caldavia {

// The match is exact and case-sensitive: "LINE" gives Line, while "line" or an unlisted name gives
// Other. SetEntityType upper-cases the name before it gets here.
DrawkelEntityKind DrawkelKindOf(const QString& entityType)
{
#define DRAWKEL_KIND_VOCE(kind, name) {QStringLiteral(name), DrawkelEntityKind::kind},
    static const QHash<QString, DrawkelEntityKind> kinds = {DRAWKEL_ENTITY_KINDS(DRAWKEL_KIND_VOCE)};
#undef DRAWKEL_KIND_VOCE
    return kinds.value(entityType, DrawkelEntityKind::Other);
}

DrawkelEntityKind DrawkelKindOf(uint32_t entityTypeId)
{
    // The kind of each name once, as the names are met.
    static std::vector<int16_t> perId;
    // Growth at least doubles the table, so ids met in rising order do not resize it each time: id
    // 5 on an empty table makes 6 places, then id 6 makes 12. New places hold -1, meaning not
    // looked up yet, which no kind can equal.
    if (entityTypeId >= perId.size())
        perId.resize(std::max<size_t>(entityTypeId + 1, perId.size() * 2), -1);
    int16_t& k = perId[entityTypeId];
    if (k < 0)
        k = int16_t(DrawkelKindOf(DrawkelNomi::Testo(entityTypeId)));
    return DrawkelEntityKind(k);
}

void DrawkelEntity::SetEntityType(const QString& value) { SetEntityTypeId(DrawkelNomi::Id(value.toUpper())); }

// Zero bits mean absent, so storing 0 removes the field. The test is on bits: a double of -0.0 is
// not zero here and is kept. Values go beyond the places in the record only once those are full,
// and a removal restores that rule.
void DrawkelEntity::impostaCodice(DrawkelCampo campo, uint64_t bits)
{
    if (!altri_ && bits == 0)
        return;
    DrawkelEntitaAltri& a = altri();
    for (uint8_t i = 0; i < a.inPosto; ++i)
        if (a.campi[i] == campo) {
            if (bits != 0) {
                a.bits[i] = bits;
                return;
            }
            // The last in place takes its room, and one held beyond takes the last's.
            --a.inPosto;
            // With A B C D in place and E F beyond, clearing B moves D into its place and F into
            // the last one, leaving A D C F in place and E beyond. Order carries no meaning, as
            // each value is found by its field.
            a.campi[i] = a.campi[a.inPosto];
            a.bits[i] = a.bits[a.inPosto];
            if (a.raro && !a.raro->valori.empty()) {
                a.campi[a.inPosto] = a.raro->valori.back().campo;
                a.bits[a.inPosto] = a.raro->valori.back().bits;
                a.raro->valori.pop_back();
                ++a.inPosto;
            }
            return;
        }
    if (a.raro) {
        std::vector<DrawkelEntitaAltri::Voce>& valori = a.raro->valori;
        for (auto it = valori.begin(); it != valori.end(); ++it)
            if (it->campo == campo) {
                if (bits == 0)
                    valori.erase(it);
                else
                    it->bits = bits;
                return;
            }
    }
    if (bits == 0)
        return;
    if (a.inPosto < DrawkelEntitaAltri::kInPosto) {
        a.campi[a.inPosto] = campo;
        a.bits[a.inPosto] = bits;
        ++a.inPosto;
    } else {
        a.Rari().valori.push_back({campo, bits});
    }
}

// Text 0 lives with the vertices in `forma`; texts 1 to 3 are entries 0 to 2 of `testi`. The
// static empty string lets a reference be returned when nothing is held.
const QString& DrawkelEntity::testo(int n) const
{
    static const QString vuoto;
    if (!altri_)
        return vuoto;
    if (n == 0)
        return altri_->forma ? altri_->forma->testo : vuoto;
    return altri_->raro ? altri_->raro->testi[size_t(n - 1)] : vuoto;
}

void DrawkelEntity::impostaTesto(int n, const QString& valore)
{
    if (valore.isEmpty() && !altri_)
        return;
    DrawkelEntitaAltri& a = altri();
    if (n == 0) {
        // An empty text creates no storage, but must still be written when `forma` exists, or the
        // old text would remain.
        if (!valore.isEmpty() || a.forma)
            a.Forme(this).testo = valore;
        return;
    }
    if (valore.isEmpty() && !a.raro)
        return;
    a.Rari().testi[size_t(n - 1)] = valore;
}

DrawkelEntitaAltri& DrawkelEntity::altri()
{
    if (!altri_)
        altri_ = std::make_unique<DrawkelEntitaAltri>();
    return *altri_;
}

DrawkelEntitaAltri::Spline& DrawkelEntity::spline()
{
    DrawkelEntitaAltri::Raro& r = altri().Rari();
    // The lists keep `this` as the entity to mark on each write. That pointer stays good because
    // an entity cannot be copied and owns these lists.
    if (!r.spline)
        r.spline = std::make_unique<DrawkelEntitaAltri::Spline>(this);
    return *r.spline;
}

DrawkelEntitaAltri::Dati& DrawkelEntity::dati()
{
    DrawkelEntitaAltri::Raro& r = altri().Rari();
    if (!r.dati)
        r.dati = std::make_unique<DrawkelEntitaAltri::Dati>(this);
    return *r.dati;
}

// Even a mere read through a non-const entity allocates here; the const overload does not.
DrawkelValori<DrawkelVertex>& DrawkelEntity::Vertexes() { return altri().Forme(this).vertici; }

namespace {

template <class T>
const DrawkelValori<T>& Vuota()
{
    static const DrawkelValori<T> vuota;
    return vuota;
}

} // namespace

const DrawkelValori<DrawkelVertex>& DrawkelEntity::Vertexes() const
{
    return altri_ && altri_->forma ? altri_->forma->vertici : Vuota<DrawkelVertex>();
}

// The const accessors of the lists: the entity's list, or an empty one.
#define DRAWKEL_LISTA_COSTANTE(Tipo, Lista, parte, membro)                                                   \
    const DrawkelValori<Tipo>& DrawkelEntity::Lista() const                                                  \
    {                                                                                                        \
        return altri_ && altri_->raro && altri_->raro->parte ? altri_->raro->parte membro : Vuota<Tipo>();      \
    }
DRAWKEL_LISTA_COSTANTE(DrawkelControlPoint, ControlPoints, spline, ->controllo)
DRAWKEL_LISTA_COSTANTE(DrawkelFitPoint, FitPoints, spline, ->adattamento)
DRAWKEL_LISTA_COSTANTE(DrawkelKnot, Knots, spline, ->nodi)
DRAWKEL_LISTA_COSTANTE(DrawkelWeight, Weights, spline, ->pesi)
DRAWKEL_LISTA_COSTANTE(DrawkelPD, ProprietaryDatas, dati, ->proprietari)
DRAWKEL_LISTA_COSTANTE(DrawkelBinaryData, BinaryDatas, dati, ->binari)
#undef DRAWKEL_LISTA_COSTANTE

std::array<double, 16> DrawkelGeometriaLetta(const DrawkelEntity& e)
{
    // Order matters: GruppiLettiValidi compares position by position with `geometria`, so that
    // array has to be filled in this same order.
    return {e.X0(), e.Y0(), e.Z0(), e.X1(), e.Y1(), e.Z1(), e.X2(), e.Y2(),
            e.X3(), e.Y3(), e.g40(), e.g41(), e.g42(), e.g50(), e.g51(), double(e.Space())};
}

DrawkelGruppiSottoRecord::DrawkelGruppiSottoRecord(const DrawkelGruppiSottoRecord& o)
    : p_(o.p_ ? std::make_unique<DrawkelGruppiLetti>(*o.p_) : nullptr)
{
}

DrawkelGruppiSottoRecord& DrawkelGruppiSottoRecord::operator=(const DrawkelGruppiSottoRecord& o)
{
    // The new copy is complete before the old groups are freed, so a failed allocation leaves this
    // record as it was.
    if (this != &o)
        p_ = o.p_ ? std::make_unique<DrawkelGruppiLetti>(*o.p_) : nullptr;
    return *this;
}

// Defaulted here because the header only forward-declares DrawkelGruppiLetti at that point, and
// destroying it through unique_ptr needs the full type.
DrawkelGruppiSottoRecord::DrawkelGruppiSottoRecord(DrawkelGruppiSottoRecord&&) noexcept = default;
DrawkelGruppiSottoRecord& DrawkelGruppiSottoRecord::operator=(DrawkelGruppiSottoRecord&&) noexcept = default;
DrawkelGruppiSottoRecord::~DrawkelGruppiSottoRecord() = default;

void DrawkelGruppiSottoRecord::reset(std::unique_ptr<DrawkelGruppiLetti> p) { p_ = std::move(p); }

void DrawkelGruppiLetti::Compatta()
{
    gruppi.shrink_to_fit();
    // Each non-empty value takes its length plus a terminator: "LINE" and "0" need 5 + 2 = 7
    // characters and start at 0 and 5.
    qsizetype totale = 0;
    for (const Gruppo& g : gruppi)
        if (!g.valore.isEmpty())
            totale += g.valore.size() + 1;
    if (totale == 0)
        return;
    QString insieme(totale, Qt::Uninitialized);
    // Taken while the buffer has a single reference; data() on a shared string would detach it
    // into a copy.
    char16_t* base = reinterpret_cast<char16_t*>(insieme.data());
    QString::DataPointer& dati = insieme.data_ptr();
    qsizetype posizione = 0;
    for (Gruppo& g : gruppi) {
        const qsizetype n = g.valore.size();
        if (n == 0)
            continue;
        std::copy_n(reinterpret_cast<const char16_t*>(g.valore.constData()), n, base + posizione);
        base[posizione + n] = u'\0';
        // A value holds a reference to the whole, as a copy of it would.
        dati.d_ptr()->ref();
        g.valore = QString(QString::DataPointer(dati.d_ptr(), base + posizione, n));
        posizione += n + 1;
    }
}

// The pointers returned refer into `Gruppi` and hold only until that vector changes. With groups
// 5, 102 "{X", 330, 102 "}", 330, 100, 1, only the 100 and the 1 are returned.
std::vector<const DrawkelGruppiLetti::Gruppo*> DrawkelObject::GruppiPropri() const
{
    std::vector<const DrawkelGruppiLetti::Gruppo*> propri;
    bool proprio = false;
    int aperti = 0;
    for (const DrawkelGruppiLetti::Gruppo& g : Gruppi) {
        if (DrawkelGruppiLetti::Parentesi102(g, aperti))
            continue;
        if (aperti > 0 || g.codice == 5)
            continue;
        proprio = proprio || g.codice == 100;
        if (proprio)
            propri.push_back(&g);
    }
    return propri;
}

bool DrawkelEntity::GruppiLettiValidi() const
{
    const DrawkelGruppiLetti* g = GruppiLetti();
    if (!g || g->superati)
        return false;
    const std::array<double, 16> ora = DrawkelGeometriaLetta(*this);
    // Compared by their bits: a NaN read stays equal to itself.
    for (size_t i = 0; i < ora.size(); ++i)
        if (std::bit_cast<uint64_t>(ora[i]) != std::bit_cast<uint64_t>(g->geometria[i]))
            return false;
    return true;
}

// ---- Entities made together -------------------------------------------------------

// A plan holds hundreds of thousands of entities: each record is kept to 80 bytes.
static_assert(sizeof(DrawkelEntity) <= 80);

// A block of room for entities (the first blocks small, for small drawings);
// a full one holds one entity less than kPerBlocco, so that its room and the
// allocator's few bytes beside it take whole pages.
struct DrawkelInsiemeEntita::Blocco {
    explicit Blocco(size_t n) : memoria(static_cast<DrawkelEntity*>(::operator new(n * sizeof(DrawkelEntity)))), capienza(n) {}
    ~Blocco()
    {
        // Only the first `usate` places hold constructed entities; the rest is raw memory and must
        // not be destroyed.
        for (size_t i = 0; i < usate; ++i)
            memoria[i].~DrawkelEntity();
        ::operator delete(memoria);
    }
    DrawkelEntity* memoria;
    size_t capienza;
    size_t usate = 0;
};

// Constructor and destructor are defined where Blocco is complete, as the vector of unique_ptr
// needs.
DrawkelInsiemeEntita::DrawkelInsiemeEntita() = default;
DrawkelInsiemeEntita::~DrawkelInsiemeEntita() = default;

std::shared_ptr<DrawkelInsiemeEntita> DrawkelInsiemeEntita::Nuovo()
{
    // The constructor is private, so make_shared could not reach it. The set must be owned by a
    // shared_ptr for shared_from_this in Nuova to work.
    return std::shared_ptr<DrawkelInsiemeEntita>(new DrawkelInsiemeEntita);
}

std::shared_ptr<DrawkelEntity> DrawkelInsiemeEntita::Nuova()
{
    if (blocchi_.empty() || blocchi_.back()->usate == blocchi_.back()->capienza)
        blocchi_.push_back(std::make_unique<Blocco>(std::min(kPerBlocco - 1, size_t(64) << std::min<size_t>(blocchi_.size(), 16))));
    Blocco& b = *blocchi_.back();
    DrawkelEntity* e = new (b.memoria + b.usate) DrawkelEntity();
    // Counted only after construction, so a constructor that throws leaves no place for the block
    // to destroy.
    ++b.usate;
    // Shares the set's reference count but points at the entity: dropping it destroys nothing
    // until the whole set goes.
    return std::shared_ptr<DrawkelEntity>(shared_from_this(), e);
}

void DrawkelLayer::SetFrozen(bool value)
{
    m_Frozen = value;
    // Bit 1 changes only when it disagrees with `value`, leaving the other bits alone: freezing
    // turns 4 into 5, thawing turns 5 back into 4.
    const bool odd = (m_Flag & 1) != 0;
    if (value && !odd)
        SetFlag(int16_t(m_Flag + 1));
    else if (!value && odd)
        SetFlag(int16_t(m_Flag - 1));
    // SetFlag marks the record only when the bit changes; this marks it in the other case too.
    Touch();
}

void DrawkelLayer::SetLayerOn(bool value)
{
    m_LayerOn = value;
    // Starting from the magnitude makes repeated calls harmless: colour 7 becomes -7 when off,
    // stays -7 if switched off again, and returns to 7 when on.
    const int16_t magnitude = int16_t(std::abs(int(m_Color)));
    SetColor(value ? magnitude : int16_t(-magnitude));
    Touch();
}

void DrawkelLineType::AttachStatus(const DrawkelStatus& status)
{
    // The qualified call reaches the base version for the record itself; the list of elements has
    // to be given the status separately.
    DrawkelRecord::AttachStatus(status);
    LineTypeElements.AttachStatus(status);
}

void DrawkelBlock::AttachStatus(const DrawkelStatus& status)
{
    DrawkelRecord::AttachStatus(status);
    Entities.AttachStatus(status);
}

} // namespace caldavia
