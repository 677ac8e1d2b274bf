/*
 * Upper-cases names within the limits of a per-thread code page, numbers texts, and packs handles
 * into 64 bits. Names and handles share one process-wide table: a handle that is not in canonical
 * form is stored there as a text, so it too takes a number and raises the count from Quanti.
 * DrawkelMaiuscole reads the page that the innermost living DrawkelPaginaMaiuscole set on its
 * thread, and works without a page check when there is none.
 */
#include "drawing/modello/DrawkelNomi.h"

#include "platform/DecodificaTesto.h"

#include <QHash>

#include <deque>

namespace caldavia {

namespace {

thread_local CodificatoreTesto* paginaMaiuscole = nullptr;

} // namespace

QString DrawkelMaiuscole(const QString& testo)
{
    QString maiuscolo = MaiuscoleTenendoByte(testo);
    CodificatoreTesto* pagina = paginaMaiuscole;
    if (!pagina || maiuscolo == testo)
        return maiuscolo;
    // Upper-casing keeps the length but for a few letters ("ß" -> "SS"):
    // those are left whole when the page lacks their upper case.
    if (maiuscolo.size() != testo.size()) {
        QString fuori;
        fuori.reserve(testo.size());
        for (const QChar c : testo) {
            const QString su = QString(c).toUpper();
            bool scrivibile = true;
            // One unwritable character rejects the whole expansion, so a letter is never half
            // replaced.
            for (const QChar s : su)
                scrivibile = scrivibile && (s == c || pagina->Contiene(s.unicode()));
            fuori += scrivibile ? su : QString(c);
        }
        return fuori;
    }
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar su = maiuscolo[i];
        // Half of a surrogate pair is no character to look up in the page, so it keeps its
        // upper-cased form unchecked.
        if (su != testo[i] && !su.isSurrogate() && !pagina->Contiene(su.unicode()))
            maiuscolo[i] = testo[i];
    }
    return maiuscolo;
}

DrawkelPaginaMaiuscole::DrawkelPaginaMaiuscole(CodificatoreTesto* pagina) : prima_(paginaMaiuscole)
{
    paginaMaiuscole = pagina;
}

DrawkelPaginaMaiuscole::~DrawkelPaginaMaiuscole() { paginaMaiuscole = prima_; }

// Leaves prima_ alone, so the destructor still restores the page from before the object.
void DrawkelPaginaMaiuscole::Cambia(CodificatoreTesto* pagina) { paginaMaiuscole = pagina; }

namespace {

struct Archivio {
    // A deque, because push_back leaves references to its elements valid and Testo hands them out;
    // both members start with the empty text as number 0.
    std::deque<QString> testi{QString()};
    QHash<QString, uint32_t> numeri{{QString(), 0u}};
};

Archivio& archivio()
{
    static Archivio a;
    return a;
}

// Marks a handle whose low 32 bits are a number from DrawkelNomi.
constexpr uint64_t kTesto = uint64_t(1) << 63;

// The value of canonical handle digits (upper-case hexadecimal, no leading
// zero, at most 15 digits so that it stays below 2^63), or 0.
template <class C>
uint64_t canonico(const C* c, size_t n, char16_t (*car)(C))
{
    // "0" is refused too: it becomes a text and reads back as "0", while the value 0 reads back as
    // empty.
    if (n == 0 || n > 15 || car(c[0]) == u'0')
        return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t ch = car(c[i]);
        int cifra;
        if (ch >= u'0' && ch <= u'9')
            cifra = ch - u'0';
        else if (ch >= u'A' && ch <= u'F')
            cifra = ch - u'A' + 10;
        else
            return 0;
        v = v << 4 | uint64_t(cifra);
    }
    return v;
}

char16_t daQChar(QChar c) { return c.unicode(); }
char16_t daByte(char c) { return char16_t(static_cast<unsigned char>(c)); }

} // namespace

namespace DrawkelNomi {

uint32_t Id(const QString& testo)
{
    Archivio& a = archivio();
    const auto it = a.numeri.constFind(testo);
    if (it != a.numeri.cend())
        return it.value();
    // Taken before the push, so the number equals the text's index.
    const uint32_t id = uint32_t(a.testi.size());
    a.testi.push_back(testo);
    a.numeri.insert(testo, id);
    return id;
}

const QString& Testo(uint32_t id)
{
    const Archivio& a = archivio();
    return id < a.testi.size() ? a.testi[id] : a.testi[0];
}

uint32_t Quanti() { return uint32_t(archivio().testi.size()); }

} // namespace DrawkelNomi

namespace DrawkelHandle {

uint64_t DaTesto(const QString& testo)
{
    if (testo.isEmpty())
        return 0;
    if (const uint64_t v = canonico(testo.constData(), size_t(testo.size()), daQChar))
        return v;
    return kTesto | DrawkelNomi::Id(testo);
}

uint64_t DaByte(std::string_view testo)
{
    if (testo.empty())
        return 0;
    if (const uint64_t v = canonico(testo.data(), testo.size(), daByte))
        return v;
    return kTesto | DrawkelNomi::Id(QString::fromLatin1(testo.data(), qsizetype(testo.size())));
}

QString Testo(uint64_t handle)
{
    if (handle == 0)
        return {};
    if (handle & kTesto)
        return DrawkelNomi::Testo(uint32_t(handle));
    // Digits come out lowest first and are reversed below: 0x1F fills the buffer with F, 1 and
    // gives "1F".
    char buf[16];
    int n = 0;
    for (uint64_t v = handle; v; v >>= 4)
        buf[n++] = "0123456789ABCDEF"[v & 0xF];
    QString t(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        t[i] = QLatin1Char(buf[n - 1 - i]);
    return t;
}

uint64_t Valore(uint64_t handle)
{
    if (!(handle & kTesto))
        return handle;
    bool ok = false;
    // Texts that differ can share a value: "1f" and "001F" both give 31.
    const qulonglong v = DrawkelNomi::Testo(uint32_t(handle)).trimmed().toULongLong(&ok, 16);
    return ok ? v : 0;
}

} // namespace DrawkelHandle

} // namespace caldavia
