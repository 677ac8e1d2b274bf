#pragma once
// The drawing's collections: ordered, 1-based lists of shared records, some
// of them also keyed by a text that compares without regard to letter case.
// A record added to a collection of a drawing is bound to that drawing's
// modified status, so that its property writes mark that drawing.
#include "platform/DecodificaTesto.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace caldavia {

// A number for the process that grows at every change of any record or
// collection: a value it gave is never given again (a record or collection
// that holds it is known to be unchanged since).
inline uint64_t DrawkelNuovoSegno()
{
    static uint64_t segno = 0;
    return ++segno;
}

// The modified status of one drawing: 0 new, 1 matches its file, 2 modified;
// with two counters that the caches of the drawing compare: `edits` grows at
// every change of a record or a collection, `names` at every change of the
// name of a table or block record.
struct DrawkelStatusCell {
    int16_t value = 0;
    uint64_t edits = 0;
    uint64_t names = 0;
    // The entities written last (the last kToccate of quanteToccate writes),
    // for the caches that follow the changes of single entities.
    static constexpr size_t kToccate = 64;
    std::array<const void*, kToccate> toccate{};
    uint64_t quanteToccate = 0;
    // The records bound to the cell hold it by a count of their own (a
    // pointer in each record, not a shared reference): the cell lives while
    // a DrawkelStatus or a record holds it.
    uint64_t legati = 0;
    bool condivisa = true;

private:
    // Made only by DrawkelNuovoStatus, whose reference keeps the count.
    DrawkelStatusCell() = default;
    friend std::shared_ptr<DrawkelStatusCell> DrawkelNuovoStatus();
};
using DrawkelStatus = std::shared_ptr<DrawkelStatusCell>;

// A new status cell.
inline DrawkelStatus DrawkelNuovoStatus()
{
    return DrawkelStatus(new DrawkelStatusCell, [](DrawkelStatusCell* c) {
        c->condivisa = false;
        if (c->legati == 0)
            delete c;
    });
}

// A failed collection access: a position outside 1..Count, an absent key, or
// a second record under a key that is present.
class DrawkelCollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of every record: holds the status of the drawing it belongs to, which
// each property write sets to 2 (a record of no drawing marks nothing).
class DrawkelRecord {
public:
    DrawkelRecord() = default;
    DrawkelRecord(const DrawkelRecord& o) { lega(o.status_); }
    DrawkelRecord& operator=(const DrawkelRecord& o)
    {
        if (this != &o) {
            DrawkelStatusCell* prima = status_;
            lega(o.status_);
            lascia(prima);
        }
        return *this;
    }
    ~DrawkelRecord() { lascia(status_); }
    void AttachStatus(const DrawkelStatus& status)
    {
        DrawkelStatusCell* prima = status_;
        lega(status.get());
        lascia(prima);
    }
    DrawkelStatusCell* Status() const { return status_; }

protected:
    void Touch()
    {
        if (status_) {
            status_->value = 2;
            ++status_->edits;
        }
    }
    // A write of the record's name.
    void TouchName()
    {
        if (status_) {
            status_->value = 2;
            ++status_->edits;
            ++status_->names;
        }
    }

private:
    void lega(DrawkelStatusCell* s)
    {
        status_ = s;
        if (s)
            ++s->legati;
    }
    static void lascia(DrawkelStatusCell* s)
    {
        if (s && --s->legati == 0 && !s->condivisa)
            delete s;
    }
    DrawkelStatusCell* status_ = nullptr;
};

// The values of a collection, in order, kept in pieces of kPezzo values: a
// long list grows without moving what it holds, so that it never holds twice
// its room while it grows nor keeps room it does not use (a few values at
// most beyond a piece). The first piece grows as a vector does, so that a
// short list holds little.
template <class V>
class DrawkelPezzi {
public:
    static constexpr size_t kBit = 12;
    static constexpr size_t kPezzo = size_t(1) << kBit;

    size_t size() const { return quanti_; }
    bool empty() const { return quanti_ == 0; }
    const V& operator[](size_t i) const { return pezzi_[i >> kBit][i & (kPezzo - 1)]; }
    V& operator[](size_t i) { return pezzi_[i >> kBit][i & (kPezzo - 1)]; }
    void push_back(V valore)
    {
        if (pezzi_.empty() || pezzi_.back().size() == kPezzo) {
            pezzi_.emplace_back();
            if (pezzi_.size() > 1)
                pezzi_.back().reserve(kPezzo);
        }
        pezzi_.back().push_back(std::move(valore));
        ++quanti_;
    }
    void pop_back()
    {
        pezzi_.back().pop_back();
        if (pezzi_.back().empty())
            pezzi_.pop_back();
        --quanti_;
    }
    // The value at `i` leaves; the later ones move up by one.
    void erase(size_t i)
    {
        for (; i + 1 < quanti_; ++i)
            (*this)[i] = std::move((*this)[i + 1]);
        pop_back();
    }
    // Keeps the first n values (n at most the count).
    void truncate(size_t n)
    {
        while (quanti_ > n)
            pop_back();
    }
    void clear()
    {
        pezzi_.clear();
        quanti_ = 0;
    }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = V;
        using difference_type = std::ptrdiff_t;
        using pointer = const V*;
        using reference = const V&;
        const_iterator() = default;
        const_iterator(const DrawkelPezzi* p, size_t i) : p_(p), i_(i) {}
        reference operator*() const { return (*p_)[i_]; }
        pointer operator->() const { return &(*p_)[i_]; }
        reference operator[](difference_type n) const { return (*p_)[size_t(difference_type(i_) + n)]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator t = *this;
            ++i_;
            return t;
        }
        const_iterator& operator--()
        {
            --i_;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator t = *this;
            --i_;
            return t;
        }
        const_iterator& operator+=(difference_type n)
        {
            i_ = size_t(difference_type(i_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return difference_type(a.i_) - difference_type(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        const DrawkelPezzi* p_ = nullptr;
        size_t i_ = 0;
    };
    const_iterator cbegin() const { return const_iterator(this, 0); }
    const_iterator cend() const { return const_iterator(this, quanti_); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }

private:
    std::vector<std::vector<V>> pezzi_;
    size_t quanti_ = 0;
};

template <class T>
class DrawkelCollection {
public:
    using Ptr = std::shared_ptr<T>;

    DrawkelCollection() = default;
    explicit DrawkelCollection(DrawkelStatus status) : status_(std::move(status)) {}
    DrawkelCollection(const DrawkelCollection&) = delete;
    DrawkelCollection& operator=(const DrawkelCollection&) = delete;
    DrawkelCollection(DrawkelCollection&&) noexcept = default;
    DrawkelCollection& operator=(DrawkelCollection&&) noexcept = default;

    // Binds the collection (and the records in it) to a drawing's status.
    void AttachStatus(const DrawkelStatus& status)
    {
        status_ = status;
        for (const Ptr& item : items_)
            item->AttachStatus(status);
        nomi_.reset();
        changed();
        versioneRimozioni_ = versione_;
    }

    int32_t Count() const { return int32_t(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // Changes at every change of the collection (a record added or removed),
    // and at every removal (records moved to other positions).
    uint64_t Versione() const { return versione_; }
    uint64_t VersioneRimozioni() const { return versioneRimozioni_; }

    // The record at a 1-based position; throws outside 1..Count.
    const Ptr& Item(int32_t position) const
    {
        if (position < 1 || position > Count())
            throw DrawkelCollectionError("Posizione fuori dalla raccolta: " + std::to_string(position));
        return items_[size_t(position - 1)];
    }
    const Ptr& operator()(int32_t position) const { return Item(position); }
    // The record under a key (any letter case); throws when it is absent.
    const Ptr& Item(const QString& key) const
    {
        const Ptr* found = lookup(key);
        if (!found)
            throw DrawkelCollectionError("Chiave assente: " + key.toStdString());
        return *found;
    }
    const Ptr& operator()(const QString& key) const { return Item(key); }
    // The record under a key, or null.
    Ptr Find(const QString& key) const
    {
        const Ptr* found = lookup(key);
        return found ? *found : Ptr();
    }
    bool ContainsKey(const QString& key) const { return lookup(key) != nullptr; }

    const Ptr& First() const { return Item(1); }
    const Ptr& Last() const { return Item(Count()); }

    // Appends a record without a key.
    void Add(Ptr item)
    {
        bind(*item);
        items_.push_back(std::move(item));
        added();
    }
    // Appends a record under a key; throws, adding nothing, when the key is
    // present in any letter case.
    void Add(Ptr item, const QString& key)
    {
        if (!keys_)
            keys_ = std::make_unique<Keys>();
        const QString folded = PiegaTenendoByte(key);
        if (keys_->byKey.contains(folded))
            throw DrawkelCollectionError("Chiave già presente: " + key.toStdString());
        bind(*item);
        keys_->byKey.insert(folded, item);
        keys_->keyOf.resize(items_.size());
        keys_->keyOf.push_back(folded);
        items_.push_back(std::move(item));
        added();
    }

    // Removes the record at a 1-based position (later records move up by one).
    void Remove(int32_t position)
    {
        Item(position);
        const size_t i = size_t(position - 1);
        if (keys_ && i < keys_->keyOf.size()) {
            if (keys_->keyOf[i])
                keys_->byKey.remove(*keys_->keyOf[i]);
            keys_->keyOf.erase(keys_->keyOf.begin() + ptrdiff_t(i));
        }
        items_.erase(i);
        removed();
    }
    // Removes the records at several 1-based positions at once (positions
    // outside 1..Count are ignored); the others keep their order.
    void RemovePositions(const std::vector<int32_t>& positions)
    {
        std::vector<bool> via(items_.size(), false);
        for (int32_t p : positions)
            if (p >= 1 && p <= Count())
                via[size_t(p - 1)] = true;
        const size_t conChiave = keys_ ? keys_->keyOf.size() : 0; // the first positions have an entry
        size_t scritti = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (via[i]) {
                if (i < conChiave && keys_->keyOf[i])
                    keys_->byKey.remove(*keys_->keyOf[i]);
                continue;
            }
            if (i < conChiave)
                keys_->keyOf[scritti] = std::move(keys_->keyOf[i]);
            items_[scritti++] = std::move(items_[i]);
        }
        if (keys_)
            keys_->keyOf.resize(std::min(conChiave, scritti));
        items_.truncate(scritti);
        removed();
    }
    // Removes the record under a key; throws when it is absent.
    void Remove(const QString& key)
    {
        const QString folded = PiegaTenendoByte(key);
        if (keys_)
            for (size_t i = 0; i < keys_->keyOf.size(); ++i)
                if (keys_->keyOf[i] && *keys_->keyOf[i] == folded) {
                    Remove(int32_t(i + 1));
                    return;
                }
        throw DrawkelCollectionError("Chiave assente: " + key.toStdString());
    }
    void Clear()
    {
        items_.clear();
        keys_.reset();
        removed();
    }

    // ---- Look-ups by the records' names (table and block records) ----
    // The first record whose name is exactly `name`, or null.
    Ptr FindName(const QString& name) const
    {
        return findByName(name, [&name](const T& r) { return DrawkelNome(r) == name; });
    }
    // The first record whose upper-cased name is `upper`, or null.
    Ptr FindUpperName(const QString& upper) const
    {
        return findByName(upper, [&upper](const T& r) { return MaiuscoleTenendoByte(DrawkelNome(r)) == upper; });
    }
    // The first record whose trimmed, upper-cased name is that of `name`, or null.
    Ptr FindTrimmedUpperName(const QString& name) const
    {
        return findByName(name, [](const T&) { return true; });
    }

    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

private:
    // The records by their trimmed, upper-cased name, in collection order.
    // Kept up to date as records are appended; made again after a removal
    // or after any record of the drawing has been renamed.
    struct Nomi {
        // The first position (0-based) of each name, and for each position
        // the next of the same name (none: kFine).
        QHash<QString, uint32_t> primo;
        std::vector<uint32_t> seguente;
        std::vector<uint32_t> ultimo; // per position: the last of its name, kept at the first one
        uint64_t versione = 0;
        static constexpr uint32_t kFine = ~uint32_t(0);
        void aggiungi(const QString& chiave, uint32_t posizione)
        {
            seguente.resize(size_t(posizione) + 1, kFine);
            ultimo.resize(size_t(posizione) + 1, kFine);
            const auto it = primo.constFind(chiave);
            if (it != primo.cend()) {
                const uint32_t testa = it.value();
                seguente[ultimo[testa]] = posizione;
                ultimo[testa] = posizione;
            } else {
                primo.insert(chiave, posizione);
                ultimo[posizione] = posizione;
            }
        }
    };
    static QString chiaveNome(const QString& nome) { return MaiuscoleTenendoByte(nome.trimmed()); }

    template <class Uguale>
    Ptr findByName(const QString& nome, Uguale uguale) const
    {
        if (!status_) {
            // A collection of no drawing cannot tell renames: every record is looked at.
            const QString chiave = chiaveNome(nome);
            for (const Ptr& item : items_)
                if (chiaveNome(DrawkelNome(*item)) == chiave && uguale(*item))
                    return item;
            return nullptr;
        }
        if (!nomi_ || nomi_->versione != status_->names) {
            nomi_ = std::make_unique<Nomi>();
            nomi_->versione = status_->names;
            nomi_->primo.reserve(qsizetype(items_.size()));
            for (size_t i = 0; i < items_.size(); ++i)
                nomi_->aggiungi(chiaveNome(DrawkelNome(*items_[i])), uint32_t(i));
        }
        const auto it = nomi_->primo.constFind(chiaveNome(nome));
        if (it == nomi_->primo.cend())
            return nullptr;
        for (uint32_t i = it.value(); i != Nomi::kFine; i = nomi_->seguente[i])
            if (uguale(*items_[i]))
                return items_[i];
        return nullptr;
    }
    void changed()
    {
        versione_ = DrawkelNuovoSegno();
        if (status_)
            ++status_->edits;
    }
    void added()
    {
        changed();
        if constexpr (requires(const T& r) { DrawkelNome(r); })
            if (nomi_ && status_ && nomi_->versione == status_->names) {
                const uint32_t ultimo = uint32_t(items_.size() - 1);
                nomi_->aggiungi(chiaveNome(DrawkelNome(*items_[ultimo])), ultimo);
            }
    }
    void removed()
    {
        changed();
        versioneRimozioni_ = versione_;
        nomi_.reset();
    }

    struct Keys {
        QHash<QString, Ptr> byKey;
        std::vector<std::optional<QString>> keyOf; // per position; none for an unkeyed record
    };

    const Ptr* lookup(const QString& key) const
    {
        if (!keys_)
            return nullptr;
        auto it = keys_->byKey.constFind(PiegaTenendoByte(key));
        return it == keys_->byKey.cend() ? nullptr : &it.value();
    }
    void bind(T& item)
    {
        if (status_)
            item.AttachStatus(status_);
    }

    DrawkelPezzi<Ptr> items_;
    std::unique_ptr<Keys> keys_;
    DrawkelStatus status_;
    mutable std::unique_ptr<Nomi> nomi_;
    uint64_t versione_ = DrawkelNuovoSegno();
    uint64_t versioneRimozioni_ = versione_;
};

} // namespace caldavia
