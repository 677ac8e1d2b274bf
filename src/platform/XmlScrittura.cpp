/*
 * Builds XML as UTF-8 bytes in testo_ and, when a sink is set, moves them out in large chunks.
 * Ordinary text passes through AggiungiTesto; code page bytes go through a table that
 * TabellaCodifica fills by running that same escaping on each of the 256 characters. aperti_ holds
 * the names that Chiudi needs for its end tags. scaricati_ plus the buffer's size is the position
 * in the whole output, which lets ElementoByte take an element back even after part of it has left
 * the buffer.
 */
#include "platform/XmlScrittura.h"

#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
namespace caldavia {

namespace {

// Lead byte first, then six bits per continuation byte: U+20AC becomes E2 82 AC. Surrogates are
// not checked here; AggiungiTesto joins or drops them before calling.
void aggiungiUtf8(QByteArray& uscita, char32_t c)
{
    if (c < 0x80) {
        uscita.append(char(c));
    } else if (c < 0x800) {
        uscita.append(char(0xC0 | (c >> 6)));
        uscita.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        uscita.append(char(0xE0 | (c >> 12)));
        uscita.append(char(0x80 | ((c >> 6) & 0x3F)));
        uscita.append(char(0x80 | (c & 0x3F)));
    } else {
        uscita.append(char(0xF0 | (c >> 18)));
        uscita.append(char(0x80 | ((c >> 12) & 0x3F)));
        uscita.append(char(0x80 | ((c >> 6) & 0x3F)));
        uscita.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

ScrittoreXml::ScrittoreXml(qsizetype capacita)
{
    if (capacita > 0)
        testo_.reserve(capacita);
}

namespace {
// 4 MiB, or 4194304 bytes. The size is tested only at certain points, so the buffer can pass this
// mark before it is emptied.
constexpr qsizetype kSogliaScarico = qsizetype(4) << 20;
} // namespace

void ScrittoreXml::ImpostaScarico(const ScaricoFile* scarico)
{
    scarico_ = scarico;
    // The extra 1 MiB takes what is written past the threshold before the next check, so the
    // buffer seldom has to grow.
    if (scarico_ && testo_.capacity() < kSogliaScarico + (qsizetype(1) << 20))
        testo_.reserve(kSogliaScarico + (qsizetype(1) << 20));
    // Text written before the sink was set may already be over the threshold.
    forseScarica();
}

void ScrittoreXml::forseScarica()
{
    if (!scarico_ || testo_.size() < kSogliaScarico)
        return;
    // After a refusal the text is dropped: the file is not written anyway.
    if (!scaricoFallito_ && !scarico_->scrivi(testo_))
        scaricoFallito_ = true;
    // Counted even after a refusal, so that Posizione() and tornaA() stay consistent.
    scaricati_ += testo_.size();
    // Resizing to zero, unlike clear(), keeps the reserved memory for the next chunk.
    testo_.resize(0);
}

void ScrittoreXml::tornaA(qint64 posizione)
{
    // The position is still in the buffer: with 1000 bytes gone and 1200 asked for, the first 200
    // buffered bytes stay.
    if (posizione >= scaricati_) {
        testo_.truncate(qsizetype(posizione - scaricati_));
        return;
    }
    // The position lies in what the sink already took, so the sink goes back and the whole buffer,
    // which is later text, is dropped.
    if (!scaricoFallito_ && !scarico_->torna(posizione))
        scaricoFallito_ = true;
    scaricati_ = posizione;
    testo_.resize(0);
}

void ScrittoreXml::Dichiarazione() { testo_.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

void ScrittoreXml::Commento(const QString& testo)
{
    QString sicuro = testo;
    // One pass is not enough: "---" becomes "- --", and only the second pass gives "- - -".
    while (sicuro.contains(QLatin1String("--")))
        sicuro.replace(QLatin1String("--"), QLatin1String("- -"));
    // A final hyphen would join the closing mark as "--->", which XML forbids.
    if (sicuro.endsWith(QLatin1Char('-')))
        sicuro.append(QLatin1Char(' '));
    testo_.append("<!--");
    AggiungiTesto(sicuro);
    testo_.append("-->");
}

void ScrittoreXml::FineRiga() { testo_.append('\n'); }

void ScrittoreXml::Apri(QByteArrayView nome)
{
    testo_.append('<');
    testo_.append(nome);
    testo_.append('>');
    // An owned copy, since the view's bytes need not last until Chiudi.
    aperti_.emplace_back(nome.toByteArray());
}

void ScrittoreXml::Apri(QByteArrayView nome, QByteArrayView attributo, const QString& valore)
{
    testo_.append('<');
    testo_.append(nome);
    testo_.append(' ');
    testo_.append(attributo);
    testo_.append("=\"");
    AggiungiTesto(valore, true);
    testo_.append("\">");
    aperti_.emplace_back(nome.toByteArray());
}

void ScrittoreXml::Chiudi()
{
    // With nothing open the call writes nothing.
    if (aperti_.empty())
        return;
    testo_.append("</");
    testo_.append(aperti_.back());
    testo_.append('>');
    aperti_.pop_back();
    // Elemento and ElementoAscii do not flush by themselves; what they add waits for a call such
    // as this one.
    forseScarica();
}

void ScrittoreXml::Elemento(QByteArrayView nome, const QString& testo)
{
    testo_.append('<');
    testo_.append(nome);
    if (testo.isEmpty()) {
        testo_.append("/>");
        return;
    }
    testo_.append('>');
    AggiungiTesto(testo);
    testo_.append("</");
    testo_.append(nome);
    testo_.append('>');
}

void ScrittoreXml::ElementoAscii(QByteArrayView nome, QByteArrayView testoAscii)
{
    testo_.append('<');
    testo_.append(nome);
    if (testoAscii.isEmpty()) {
        testo_.append("/>");
        return;
    }
    testo_.append('>');
    testo_.append(testoAscii);
    testo_.append("</");
    testo_.append(nome);
    testo_.append('>');
}

void ScrittoreXml::ElementoByte(QByteArrayView nome, QByteArrayView byte, const TabellaByte& tabella)
{
    ElementoByte(nome, tabella, [&](const AccodaByte& accoda) {
        accoda(byte);
        return true;
    });
}

bool ScrittoreXml::ElementoByte(QByteArrayView nome, const TabellaByte& tabella,
                                const std::function<bool(const AccodaByte& accoda)>& scrivi)
{
    // Taken before the start tag, so that going back removes the tag along with the content.
    const qint64 segno = Posizione();
    testo_.append('<');
    testo_.append(nome);
    testo_.append('>');
    qsizetype byte = 0;
    const bool ok = scrivi([&](QByteArrayView pezzo) {
        // Counts the bytes received, not those written: a byte whose character is dropped still
        // makes the element non-empty.
        byte += pezzo.size();
        accodaByte(pezzo, tabella);
    });
    if (!ok || byte == 0) {
        tornaA(segno);
        testo_.append('<');
        testo_.append(nome);
        testo_.append("/>");
        return ok;
    }
    testo_.append("</");
    testo_.append(nome);
    testo_.append('>');
    return true;
}

void ScrittoreXml::accodaByte(QByteArrayView byte, const TabellaByte& tabella)
{
    // Some text is longer than eight bytes, so the fixed-size copies below cannot hold it; each
    // one is appended at its own length.
    if (!tabella.corte) {
        for (const char c : byte)
            testo_.append(tabella.testo[uchar(c)]);
        forseScarica();
        return;
    }
    // A block at a time: room for its longest text (and the eight bytes
    // that the last one copies), each byte's eight copied, the text's
    // length kept; the size set to what was written.
    constexpr qsizetype kBlocco = 64 * 1024;
    const char* p = byte.data();
    const char* const fine = p + byte.size();
    while (p < fine) {
        const qsizetype n = std::min<qsizetype>(kBlocco, fine - p);
        const qsizetype scritti = testo_.size();
        // The worst case for the block: 100 bytes with a longest text of 5 need 508 more. The 8
        // covers the last copy, which writes eight bytes however short its text is.
        const qsizetype serve = scritti + n * tabella.massimo + 8;
        // Growing by at least half keeps many small pieces from reallocating each time.
        if (testo_.capacity() < serve)
            testo_.reserve(std::max(serve, testo_.capacity() + testo_.capacity() / 2));
        testo_.resize(serve);
        char* uscita = testo_.data() + scritti;
        const char* q = p;
        const char* const fineBlocco = p + n;
#if defined(__SSE2__)
        // Sixteen bytes at a time: copied whole up to the first that is not
        // written as itself, which the table writes; the rest loaded again
        // from the byte after it. The room above holds the sixteen copied.
        if (tabella.asciiIdentico) {
            const __m128i spazio = _mm_set1_epi8(0x20), tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n');
            const __m128i e = _mm_set1_epi8('&'), minore = _mm_set1_epi8('<'), maggiore = _mm_set1_epi8('>');
            while (fineBlocco - q >= 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
                // Below 0x20 as signed bytes: the controls and every byte from 0x80.
                const __m128i controlli = _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)),
                                                           _mm_cmplt_epi8(v, spazio));
                const __m128i altri = _mm_or_si128(_mm_cmpeq_epi8(v, e),
                                                   _mm_or_si128(_mm_cmpeq_epi8(v, minore), _mm_cmpeq_epi8(v, maggiore)));
                // Bit i is set when byte i needs the table.
                const unsigned diversi = unsigned(_mm_movemask_epi8(_mm_or_si128(controlli, altri)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(uscita), v);
                if (!diversi) {
                    uscita += 16;
                    q += 16;
                    continue;
                }
                // For "abc&" and twelve more letters k is 3: the output advances 3, then 5 for
                // "&amp;", overwriting the rest of the raw copy, and the input advances 4.
                const int k = __builtin_ctz(diversi);
                uscita += k;
                const uchar c = uchar(q[k]);
                std::memcpy(uscita, tabella.otto[c].data(), 8);
                uscita += tabella.lunghezza[c];
                q += k + 1;
            }
        }
#endif
        // Takes the block's last bytes, fewer than sixteen after the loop above, or the whole
        // block when that loop did not run.
        for (; q < fineBlocco; ++q) {
            const uchar c = uchar(*q);
            std::memcpy(uscita, tabella.otto[c].data(), 8);
            uscita += tabella.lunghezza[c];
        }
        testo_.resize(uscita - testo_.constData());
        p += n;
        // Checked per block, so at most 64 KiB times 8, or 512 KiB, is added between checks.
        forseScarica();
    }
}

ScrittoreXml::TabellaByte ScrittoreXml::TabellaCodifica(QString (*carattere)(unsigned char))
{
    TabellaByte tabella;
    tabella.corte = true;
    for (int c = 0; c < 256; ++c) {
        ScrittoreXml x;
        // A character that XML cannot hold yields an empty text, and so a length of 0.
        x.AggiungiTesto(carattere(static_cast<unsigned char>(c)));
        const QByteArray testo = x.Prendi();
        tabella.testo[size_t(c)] = testo;
        if (testo.size() > 8) {
            tabella.corte = false;
            continue;
        }
        std::memcpy(tabella.otto[size_t(c)].data(), testo.constData(), size_t(testo.size()));
        tabella.lunghezza[size_t(c)] = uint8_t(testo.size());
        tabella.massimo = std::max(tabella.massimo, uint8_t(testo.size()));
    }
    tabella.asciiIdentico = tabella.corte;
    for (int c = 0; c < 256; ++c) {
        // Must match the bytes that the SSE2 loop in accodaByte copies unchanged; a single one
        // written differently turns that loop off.
        const bool copiato = (c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>') || c == '\t' || c == '\n';
        const QByteArray& testo = tabella.testo[size_t(c)];
        if (copiato && !(testo.size() == 1 && uchar(testo[0]) == c))
            tabella.asciiIdentico = false;
    }
    return tabella;
}

// The dt prefix is declared on the element itself, so it needs nothing from its ancestors. No
// bytes still give a start and an end tag, unlike the other leaf elements.
void ScrittoreXml::ElementoBase64(QByteArrayView nome, const QByteArray& byte)
{
    testo_.append('<');
    testo_.append(nome);
    testo_.append(" xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" dt:dt=\"bin.base64\">");
    testo_.append(byte.toBase64());
    testo_.append("</");
    testo_.append(nome);
    testo_.append('>');
    forseScarica();
}

QByteArray ScrittoreXml::Prendi()
{
    // Elements still open are forgotten without their end tags, and positions start again from 0.
    aperti_.clear();
    scaricati_ = 0;
    return std::exchange(testo_, QByteArray());
}

void ScrittoreXml::AggiungiTesto(const QString& testo, bool attributo)
{
    const qsizetype n = testo.size();
    const QChar* c = testo.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        // Each continue moves on to the next character of the loop, not just out of the switch.
        switch (u) {
        case u'&': testo_.append("&amp;"); continue;
        case u'<': testo_.append("&lt;"); continue;
        case u'>': testo_.append("&gt;"); continue;
        case u'\r': testo_.append("&#13;"); continue;
        case u'"':
            testo_.append(attributo ? "&quot;" : "\"");
            continue;
        case u'\t':
            testo_.append(attributo ? "&#9;" : "\t");
            continue;
        case u'\n':
            testo_.append(attributo ? "&#10;" : "\n");
            continue;
        default: break;
        }
        // Tab, line feed and carriage return were handled above, so only forbidden controls are
        // left below 0x20.
        if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x80) {
            testo_.append(char(u));
        } else if (QChar::isHighSurrogate(u)) {
            // An unpaired high surrogate is dropped alone: i does not skip the unit after it,
            // which is still written.
            if (i + 1 < n && QChar::isLowSurrogate(c[i + 1].unicode())) {
                aggiungiUtf8(testo_, QChar::surrogateToUcs4(u, c[i + 1].unicode()));
                ++i;
            }
        } else if (!QChar::isLowSurrogate(u)) {
            aggiungiUtf8(testo_, u);
        }
    }
}

} // namespace caldavia
