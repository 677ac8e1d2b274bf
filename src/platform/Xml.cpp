#include "platform/Xml.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace caldavia {

namespace {

QString PosizioneErrore(const QByteArray& testo, ptrdiff_t offset)
{
    int riga = 1, colonna = 1;
    const qsizetype fine = std::clamp<qsizetype>(qsizetype(offset), 0, testo.size());
    for (qsizetype i = 0; i < fine; ++i) {
        if (testo[i] == '\n') {
            ++riga;
            colonna = 1;
        } else {
            ++colonna;
        }
    }
    return QStringLiteral("riga %1, colonna %2").arg(riga).arg(colonna);
}

} // namespace

bool CaricaXmlDaTesto(pugi::xml_document& documento, const QByteArray& testo, QString* errore)
{
    documento.reset();
    const pugi::xml_parse_result esito =
        documento.load_buffer(testo.constData(), size_t(testo.size()), pugi::parse_default, pugi::encoding_auto);
    if (esito)
        return true;
    documento.reset();
    if (errore)
        *errore = PosizioneErrore(testo, esito.offset) + QStringLiteral(": ") + QString::fromUtf8(esito.description());
    return false;
}

bool CaricaXmlDaFile(pugi::xml_document& documento, const QString& percorso, QString* errore)
{
    documento.reset();
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    return CaricaXmlDaTesto(documento, file.readAll(), errore);
}

std::vector<pugi::xml_node> SelezionaNodi(const pugi::xml_node& contesto, const char* xpath, QString* errore)
{
    std::vector<pugi::xml_node> nodi;
    if (!contesto)
        return nodi;
    try {
        pugi::xpath_node_set insieme = contesto.select_nodes(xpath);
        insieme.sort();
        nodi.reserve(insieme.size());
        for (const pugi::xpath_node& n : insieme)
            if (n.node())
                nodi.push_back(n.node());
    } catch (const pugi::xpath_exception& e) {
        if (errore)
            *errore = QString::fromUtf8(e.what());
        nodi.clear();
    }
    return nodi;
}

pugi::xml_node SelezionaNodo(const pugi::xml_node& contesto, const char* xpath, QString* errore)
{
    if (!contesto)
        return {};
    try {
        return contesto.select_node(xpath).node();
    } catch (const pugi::xpath_exception& e) {
        if (errore)
            *errore = QString::fromUtf8(e.what());
        return {};
    }
}

QString TestoNodo(const pugi::xml_node& nodo)
{
    if (!nodo)
        return {};
    if (nodo.type() == pugi::node_pcdata || nodo.type() == pugi::node_cdata)
        return QString::fromUtf8(nodo.value());
    // Iterative walk: a deeply nested document must not exhaust the stack.
    QByteArray testo;
    pugi::xml_node n = nodo.first_child();
    while (n && n != nodo) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            testo += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != nodo && !n.next_sibling())
            n = n.parent();
        if (n && n != nodo)
            n = n.next_sibling();
    }
    return QString::fromUtf8(testo);
}

QString TestoFiglio(const pugi::xml_node& nodo, const char* nome)
{
    return TestoNodo(nodo.child(nome));
}

bool BytesBase64(const pugi::xml_node& nodo, QByteArray* byte)
{
    QByteArray testo = TestoNodo(nodo).toLatin1();
    testo.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (testo.isEmpty()) {
        byte->clear();
        return true;
    }
    auto decodifica = QByteArray::fromBase64Encoding(testo, QByteArray::AbortOnBase64DecodingErrors);
    if (decodifica.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    *byte = std::move(decodifica.decoded);
    return true;
}

QByteArray TestoBase64(const QByteArray& byte)
{
    return byte.toBase64();
}

bool EUnaImmagine(const QByteArray& byte)
{
    // Windows metafiles: the placeable header's key, or a plain metafile header
    // (type 1 or 2, header size 9 words).
    static const QByteArray chiavePosizionabile("\xD7\xCD\xC6\x9A", 4);
    if (byte.startsWith(chiavePosizionabile))
        return true;
    if (byte.size() >= 18 && (byte[0] == 1 || byte[0] == 2) && byte[1] == 0 && byte[2] == 9 && byte[3] == 0)
        return true;
    return !QImage::fromData(byte).isNull();
}

QByteArray NodoBase64InImmagine(const pugi::xml_node& nodo)
{
    QByteArray byte;
    if (!nodo || !BytesBase64(nodo, &byte) || byte.size() < 2 || !EUnaImmagine(byte))
        return {};
    return byte;
}

} // namespace caldavia

// ---- Plain text ------------------------------------------------------------------------------

namespace caldavia {

int EntitaXmlSemplice(const char* p, const char* fine, char* carattere)
{
    struct Entita {
        const char* testo;
        int lunghezza;
        char carattere;
    };
    static constexpr Entita entita[] = {{"&#13;", 5, '\r'}, {"&amp;", 5, '&'},  {"&lt;", 4, '<'},
                                        {"&gt;", 4, '>'},   {"&quot;", 6, '"'}, {"&apos;", 6, '\''}};
    for (const Entita& e : entita)
        if (fine - p >= e.lunghezza && std::memcmp(p, e.testo, size_t(e.lunghezza)) == 0) {
            if (carattere)
                *carattere = e.carattere;
            return e.lunghezza;
        }
    return 0;
}

namespace {

bool spazio(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The longest entity, and the bytes a piece keeps back for the next one.
constexpr qsizetype kRiserva = 8;
// What is kept of the text's end, for its last line.
constexpr size_t kCoda = 64;

} // namespace

// Bytes that need a look: LF, "&", and whatever ends a text ("<") or makes
// it not plain (NUL, CR) or not ASCII; blocks of sixteen bytes without any
// but LF and "&" are counted at once.
qsizetype EsameTestoXml::Esamina(QByteArrayView byte, bool ultimi)
{
    if (fallito_ || finito_)
        return fallito_ ? -1 : 0;
    const char* const inizio = byte.data();
    const char* const fine = inizio + byte.size();
    // Every entity that starts before the limit lies whole in the piece.
    const char* const limite = ultimi ? fine : std::max(inizio, fine - kRiserva);
    const char* p = inizio;
    const auto entita = [&](const char* q) {
        char carattere = 0;
        const int n = EntitaXmlSemplice(q, fine, &carattere);
        if (n == 0)
            return 0;
        meno_ += n - 1;
        if (carattere == '\r')
            ++esame_.ritorni;
        else
            esame_.asciiSoloSpazi = false;
        return n;
    };
    // From p up to `fino`: false when the text is not plain, or stops here.
    const auto lenta = [&](const char* fino) {
        while (p < fino) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c >= 0x80) {
                // A run of such bytes is whole sequences, ASCII around it.
                const char* q = p;
                while (q < fine && static_cast<unsigned char>(*q) >= 0x80)
                    ++q;
                if (q == fine && !ultimi) {
                    // Given again with what follows; a run as long as a
                    // piece is not taken.
                    fallito_ = p == inizio;
                    return false;
                }
                if (!QByteArrayView(p, q - p).isValidUtf8())
                    return !(fallito_ = true);
                for (const char* r = p; r < q; ++r) {
                    const unsigned char b = static_cast<unsigned char>(*r);
                    meno_ += 1 - (((b & 0xC0) != 0x80) + (b >= 0xF0));
                }
                esame_.nonAscii = true;
                p = q;
                continue;
            }
            if (c == '&') {
                const int n = entita(p);
                if (n == 0)
                    return !(fallito_ = true);
                p += n;
                continue;
            }
            if (c == '<') {
                finito_ = true;
                return false;
            }
            if (c == '\n')
                ++esame_.lineFeed;
            else if (c == 0 || c == '\r')
                return !(fallito_ = true);
            else if (esame_.asciiSoloSpazi && !spazio(c))
                esame_.asciiSoloSpazi = false;
            ++p;
        }
        return true;
    };
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), amp = _mm_set1_epi8('&'), cr = _mm_set1_epi8('\r'),
                  lt = _mm_set1_epi8('<'), nul = _mm_setzero_si128();
    // LFs counted in bytes, added up every 255 blocks.
    __m128i contati = _mm_setzero_si128();
    int blocchi = 0;
    const auto somma = [&] {
        const __m128i s = _mm_sad_epu8(contati, _mm_setzero_si128());
        esame_.lineFeed += _mm_cvtsi128_si32(s) + _mm_extract_epi16(s, 4);
        contati = _mm_setzero_si128();
        blocchi = 0;
    };
    bool avanti = true;
    while (avanti && limite - p >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned strani =
            unsigned(_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lt)), _mm_cmpeq_epi8(b, nul))))
            | unsigned(_mm_movemask_epi8(b));
        // The blanks-only question is settled by the first block, as a rule.
        if (strani || esame_.asciiSoloSpazi) {
            avanti = lenta(p + 16);
            continue;
        }
        contati = _mm_sub_epi8(contati, _mm_cmpeq_epi8(b, lf));
        if (++blocchi == 255)
            somma();
        for (unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, amp))); m; m &= m - 1)
            if (entita(p + __builtin_ctz(m)) == 0) {
                fallito_ = true;
                break;
            }
        if (fallito_)
            break;
        p += 16;
    }
    somma();
    if (avanti && !fallito_)
        lenta(limite);
#else
    lenta(limite);
#endif
    if (fallito_)
        return -1;
    // What is kept of the end.
    const qsizetype presi = p - inizio;
    lunghezza_ += presi;
    const size_t nuovi = std::min(size_t(presi), kCoda);
    coda_.append(p - nuovi, nuovi);
    if (coda_.size() > kCoda)
        coda_.erase(0, coda_.size() - kCoda);
    return presi;
}

bool EsameTestoXml::Esito(TestoXmlSemplice& esame) const
{
    if (fallito_)
        return false;
    esame = esame_;
    esame.unita = lunghezza_ - meno_;
    // The last character other than CR: "&#13;" at the end are CRs ("&"
    // always begins an entity in a plain text).
    size_t f = coda_.size();
    while (f >= 5 && coda_.compare(f - 5, 5, "&#13;") == 0)
        f -= 5;
    if (f < 5 && qint64(coda_.size()) < lunghezza_)
        return false; // more CRs than what is kept of the end
    esame.dopoUltimoLineFeed = f > 0 && coda_[f - 1] != '\n';
    return true;
}

bool EsaminaTestoXml(QByteArrayView byte, TestoXmlSemplice& esame)
{
    EsameTestoXml e;
    return e.Esamina(byte, true) == byte.size() && !e.Finito() && e.Esito(esame);
}

} // namespace caldavia
