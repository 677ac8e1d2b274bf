/*
 * Turns numbers, colours and texts into the value lines of a DXF file and hands them on as bytes.
 * The free functions append to a string: reals go through an integer rounding with std::to_chars
 * behind it, texts through the encoding chosen by version or code page. Uscita gathers the lines
 * in buf_ and passes them to a device or a receiver, or keeps them when it was given a null
 * device. A code page has to be set before the texts that need it, and Concludi called last to
 * send what is still buffered. InsiemeHandle is a hash set for handles in numeric form.
 */
#include "drawing/dxf/DxfScritturaUscita.h"

#include "platform/TestoNumeri.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace caldavia::dxfscrittura {

namespace {

// The Windows-1252 byte of the characters that it places in 0x80..0x9F.
char byte1252(char16_t c)
{
    // 0 stands for "no such byte", which is unambiguous because no character here maps to byte 0.
    // The five bytes that Windows-1252 leaves undefined are absent; AccodaTesto deals with them
    // before it asks here.
    switch (c) {
    case 0x20AC: return char(0x80);
    case 0x201A: return char(0x82);
    case 0x0192: return char(0x83);
    case 0x201E: return char(0x84);
    case 0x2026: return char(0x85);
    case 0x2020: return char(0x86);
    case 0x2021: return char(0x87);
    case 0x02C6: return char(0x88);
    case 0x2030: return char(0x89);
    case 0x0160: return char(0x8A);
    case 0x2039: return char(0x8B);
    case 0x0152: return char(0x8C);
    case 0x017D: return char(0x8E);
    case 0x2018: return char(0x91);
    case 0x2019: return char(0x92);
    case 0x201C: return char(0x93);
    case 0x201D: return char(0x94);
    case 0x2022: return char(0x95);
    case 0x2013: return char(0x96);
    case 0x2014: return char(0x97);
    case 0x02DC: return char(0x98);
    case 0x2122: return char(0x99);
    case 0x0161: return char(0x9A);
    case 0x203A: return char(0x9B);
    case 0x0153: return char(0x9C);
    case 0x017E: return char(0x9E);
    case 0x0178: return char(0x9F);
    default: return 0;
    }
}

// Writes one UTF-16 unit as \U+ and four hexadecimal digits, for a character the encoding cannot
// hold: the euro sign in Latin-1 becomes \U+20AC. A character beyond U+FFFF does not fit in four
// digits, so it takes one escape per surrogate.
void escape(std::string& out, char16_t c)
{
    static const char cifre[] = "0123456789ABCDEF";
    out.append("\\U+", 3);
    out.push_back(cifre[(c >> 12) & 0xF]);
    out.push_back(cifre[(c >> 8) & 0xF]);
    out.push_back(cifre[(c >> 4) & 0xF]);
    out.push_back(cifre[c & 0xF]);
}

// Expects a whole code point: surrogates are not checked here, so the caller joins the pairs and
// filters the lone ones first. For example, U+20AC falls in the three-byte range and gives E2 82
// AC.
void utf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out.push_back(char(u));
    } else if (u < 0x800) {
        out.push_back(char(0xC0 | (u >> 6)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        out.push_back(char(0xE0 | (u >> 12)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (u >> 18)));
        out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    }
}

} // namespace

// Versions are plain numbers up to 14 and years from 2000, so one comparison separates the UTF-8
// ones. Codifica::Pagina is not among the results: it comes from Uscita::ImpostaPagina.
Codifica CodificaPerVersione(int16_t versione)
{
    if (versione >= 2007)
        return Codifica::Utf8;
    if (versione == 11 || versione == 12)
        return Codifica::Latin1;
    return Codifica::Windows1252;
}

namespace {

// 10^0 to 10^17, indexed by the number of decimals, so the index must stay within 0..17;
// AccodaReale clamps it. The limit also keeps the product in ArrotondatoIntero within 128 bits: a
// 53-bit mantissa times 10^17, which is under 2^57, stays below 2^110.
constexpr uint64_t Potenze10[18] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull};

// The decimal digits of v written backwards from `fine`; the first of them.
char* CifreIntere(char* fine, uint64_t v)
{
    // Two digits per division: 12345 gives 45, then 23, then the single 1. Zero still yields one
    // digit. The caller must leave room for 20 characters before `fine`, the most a 64-bit value
    // can take.
    static constexpr char coppie[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    while (v >= 100) {
        const unsigned c = unsigned(v % 100);
        v /= 100;
        fine -= 2;
        std::memcpy(fine, coppie + 2 * c, 2);
    }
    if (v >= 10) {
        fine -= 2;
        std::memcpy(fine, coppie + 2 * v, 2);
    } else {
        *--fine = char('0' + v);
    }
    return fine;
}

// The value rounded to `precisione` decimals as the fixed form writes it
// (the sign, the whole digits, then "." and exactly that many decimals; an
// exact half to the even neighbour), worked out in integers: the double is
// m / 2^s, so the decimals are the quotient of m 10^p by 2^s, rounded by its
// remainder. False, with nothing written, where the quotient would not fit
// in 64 bits (or the value is no fraction of a power of two that this
// reaches): the general conversion then writes it.
bool ArrotondatoIntero(char* buf, char*& fine, double valore, int precisione)
{
    uint64_t bit;
    std::memcpy(&bit, &valore, sizeof bit);
    const int esponente = int((bit >> 52) & 0x7FF);
    uint64_t m = bit & ((uint64_t(1) << 52) - 1);
    int s;
    if (esponente == 0) {
        // Zero (a third coordinate, most often) is zero at any scale.
        s = m == 0 ? 0 : 1074;
    } else {
        // A normal number has an implicit leading bit that is not stored. The exponent bias of
        // 1023 plus the 52 fraction bits make 1075: for 1.0 the stored exponent is 1023, so s is
        // 52 and m is 2^52.
        m |= uint64_t(1) << 52;
        s = 1075 - esponente;
    }
    // A negative s means a magnitude of 2^53 or more, and an s above 127 a tiny one that the
    // 128-bit shift could not take. Both are left to the general conversion.
    if (s < 0 || s > 127)
        return false;
    const unsigned __int128 prodotto = static_cast<unsigned __int128>(m) * Potenze10[precisione];
    unsigned __int128 q = prodotto >> s;
    if (s > 0) {
        const unsigned __int128 resto = prodotto - (q << s);
        const unsigned __int128 meta = static_cast<unsigned __int128>(1) << (s - 1);
        // 0.125 at 2 decimals is 12.5 hundredths: the remainder is exactly half and 12 is even, so
        // it stays 12. 0.375 gives 37.5, and the odd 37 goes up to 38.
        if (resto > meta || (resto == meta && (q & 1)))
            ++q;
    }
    // Tested after the rounding, which may itself carry q past 64 bits. At 17 decimals this
    // already happens from about 184.5 upwards.
    if (q >> 64)
        return false;
    char cifre[24];
    char* const fineCifre = cifre + sizeof cifre;
    char* c = CifreIntere(fineCifre, uint64_t(q));
    // Pads with zeros until there is at least one digit before the point: 0.125 at 2 decimals has
    // the digits 12, which become 012 and are then split into 0 and 12.
    while (fineCifre - c < precisione + 1)
        *--c = '0';
    char* o = buf;
    // The sign bit is copied even for a zero or a value rounded to zero; AccodaReale removes it
    // there.
    if (bit >> 63)
        *o++ = '-';
    const long intere = long(fineCifre - c) - precisione;
    std::memcpy(o, c, size_t(intere));
    o += intere;
    if (precisione > 0) {
        *o++ = '.';
        std::memcpy(o, c + intere, size_t(precisione));
        o += precisione;
    }
    fine = o;
    return true;
}

} // namespace

// Appends a real in fixed notation, without an exponent, since the text comes from
// ArrotondatoIntero or from the fixed form of to_chars. NaN and infinities become 0. At 0 decimals
// there is no point; otherwise at least one decimal stays.
void AccodaReale(std::string& out, double valore, int precisione)
{
    if (!std::isfinite(valore))
        valore = 0;
    // Large enough for the longest fixed form: about 309 whole digits, or over 320 decimals for
    // the smallest doubles, with sign and point.
    char buf[400];
    char* fine;
    if (precisione > 17) {
        // Every digit the value holds: the shortest text that reads back as it.
        fine = std::to_chars(buf, buf + sizeof buf - 2, valore, std::chars_format::fixed).ptr;
        // The shortest form of a whole number has no point, so ".0" is added, in the two bytes
        // held back from to_chars. Without it the trimming below would eat the zeros of 100.
        if (std::find(buf, fine, '.') == fine) {
            *fine++ = '.';
            *fine++ = '0';
        }
        precisione = 17;
    } else if (precisione = std::clamp(precisione, 0, 17); !ArrotondatoIntero(buf, fine, valore, precisione))
        fine = std::to_chars(buf, buf + sizeof buf, valore, std::chars_format::fixed, precisione).ptr;
    // Drops trailing zeros but keeps one after the point: 1.500 becomes 1.5 and 2.000 becomes 2.0.
    // With no decimals it must not run, as the zeros are then part of the number.
    if (precisione > 0)
        while (fine[-1] == '0' && fine[-2] != '.')
            --fine;
    const char* inizio = buf;
    // A small negative value can round to zero: -0.0001 at 3 decimals arrives here as -0.0 and is
    // written 0.0.
    if (*inizio == '-') {
        bool zero = true;
        for (const char* c = inizio + 1; c < fine && zero; ++c)
            zero = *c == '0' || *c == '.';
        if (zero)
            ++inizio; // no "-0.0"
    }
    out.append(inizio, size_t(fine - inizio));
}

// Goes through the shortest text that identifies the float, then reads it as a double. Widening
// directly would bring out the float's binary error: 0.1f would show as 0.10000000149 at 11
// decimals, where this gives 0.1.
void AccodaReale(std::string& out, float valore, int precisione)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valore);
    double breve = valore;
    std::from_chars(buf, r.ptr, breve);
    AccodaReale(out, breve, precisione);
}

// Walks the text by UTF-16 units and takes for each the first form the encoding allows, with the
// \U+ escape as the last resort outside UTF-8. `pagina` matters only with Codifica::Pagina; if it
// is null there, the Latin-1 range is still written as bytes and the rest is escaped.
void AccodaTesto(std::string& out, const QString& testo, Codifica codifica, CodificatoreTesto* pagina)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(testo.constData());
    const char16_t* fine = c + testo.size();
    for (; c < fine; ++c) {
        char16_t u = *c;
        if (u < 0x80) {
            // Control characters become spaces, because a line break inside a value would end its
            // line and shift the pairs of code and value that follow. The tab is kept.
            out.push_back(u < 0x20 && u != '\t' ? ' ' : char(u));
            continue;
        }
        if (codifica == Codifica::Utf8) {
            if (u >= 0xD800 && u < 0xDC00 && c + 1 < fine && c[1] >= 0xDC00 && c[1] < 0xE000) {
                // The two halves carry 10 bits each above 0x10000: D83D and DE00 give U+1F600. The
                // second half is consumed here as well.
                utf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(c[1]) - 0xDC00));
                ++c;
            } else if (const int b = ByteTenuto(u); b >= 0) {
                out.push_back(char(b)); // a byte read that no character stood for
            } else if (u >= 0xD800 && u < 0xE000) {
                out.append("\xEF\xBF\xBD", 3); // an unpaired surrogate
            } else {
                utf8(out, u);
            }
            continue;
        }
        if (codifica == Codifica::Pagina && pagina) {
            char32_t carattere = u;
            const bool coppia = u >= 0xD800 && u < 0xDC00 && c + 1 < fine && c[1] >= 0xDC00 && c[1] < 0xE000;
            if (coppia)
                carattere = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(c[1]) - 0xDC00);
            if (pagina->Accoda(out, carattere)) {
                // Skips the second half of a pair that was written whole; the bool counts as 0 or
                // 1. When the page refuses a pair, just its first half is escaped and the loop
                // meets the second as a unit of its own.
                c += coppia;
                continue;
            }
            escape(out, u);
            continue;
        }
        // Latin-1 has every byte; the five Windows-1252 leaves undefined
        // read as the same code point, and go back as the byte read.
        if (u >= 0xA0 && u <= 0xFF) {
            out.push_back(char(u));
            continue;
        }
        if (u >= 0x80 && u < 0xA0 &&
            (codifica == Codifica::Latin1 || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)) {
            out.push_back(char(u));
            continue;
        }
        if (codifica == Codifica::Windows1252)
            if (const char b = byte1252(u)) {
                out.push_back(b);
                continue;
            }
        escape(out, u);
    }
}

// Reads a handle as hexadecimal, in either case and with leading zeros ignored: "2F" and "002f"
// are both 47. An empty, overlong or malformed text gives 0, the same as a handle "0". Sixteen
// digits of 4 bits fill the 64 exactly, so the shift loses nothing.
uint64_t ValoreHandle(const QString& handle)
{
    const qsizetype n = handle.size();
    if (n < 1 || n > 16)
        return 0;
    uint64_t v = 0;
    for (QChar ch : handle) {
        const char16_t c = ch.unicode();
        int cifra;
        if (c >= '0' && c <= '9')
            cifra = c - '0';
        else if (c >= 'A' && c <= 'F')
            cifra = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            cifra = c - 'a' + 10;
        else
            return 0;
        v = v << 4 | uint64_t(cifra);
    }
    return v;
}

// ---- InsiemeHandle --------------------------------------------------------------------

namespace {
// The table index is taken from the low bits, so the shifts and the multiplication let the high
// bits of the value reach them.
size_t mescola(uint64_t v)
{
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return size_t(v);
}
} // namespace

// Open addressing with linear probing; true only when the value was not there yet. 0 marks an
// empty cell, so it is refused and reported as false.
bool InsiemeHandle::Inserisci(uint64_t valore)
{
    if (valore == 0)
        return false;
    // Keeps the table at most half full, so that a probe always meets an empty cell and ends: with
    // 64 cells, the 33rd value makes it grow to 128.
    if ((usate_ + 1) * 2 > celle_.size())
        cresci();
    // Works as a remainder only because the size is a power of two, which cresci keeps by starting
    // at 64 and doubling.
    const size_t maschera = celle_.size() - 1;
    for (size_t i = mescola(valore) & maschera;; i = (i + 1) & maschera) {
        if (celle_[i] == valore)
            return false;
        if (celle_[i] == 0) {
            celle_[i] = valore;
            ++usate_;
            return true;
        }
    }
}

bool InsiemeHandle::Contiene(uint64_t valore) const
{
    if (valore == 0 || celle_.empty())
        return false;
    const size_t maschera = celle_.size() - 1;
    for (size_t i = mescola(valore) & maschera;; i = (i + 1) & maschera) {
        if (celle_[i] == valore)
            return true;
        // A gap proves absence, since Inserisci would have filled it. Clearing single cells would
        // break this.
        if (celle_[i] == 0)
            return false;
    }
}

void InsiemeHandle::cresci()
{
    std::vector<uint64_t> vecchie(std::max<size_t>(64, celle_.size() * 2), 0);
    vecchie.swap(celle_);
    // Reset because the insertions below count the values again. They go to new cells, as the
    // position depends on the size, and cannot trigger another growth in a table twice as large.
    usate_ = 0;
    for (uint64_t v : vecchie)
        if (v)
            Inserisci(v);
}

// ---- Uscita ---------------------------------------------------------------------------

Uscita::Uscita(QIODevice* device, Codifica codifica, int precisione)
    : device_(device), aPezzi_(device != nullptr), codifica_(codifica), precisione_(precisione)
{
    // With a null device the output stays in memory: aPezzi_ is false and Concludi leaves buf_ as
    // it is. Otherwise the buffer can pass kSoglia by 4096 bytes without being reallocated.
    buf_.reserve(device ? kSoglia + 4096 : size_t(1) << 16);
}

Uscita::Uscita(Ricevente ricevi, Codifica codifica, int precisione)
    : ricevi_(std::move(ricevi)), aPezzi_(true), codifica_(codifica), precisione_(precisione)
{
    buf_.reserve(kSoglia + 4096);
}

// Affects the texts written from here on; those already in buf_ keep their earlier encoding.
void Uscita::ImpostaPagina(CodificaTesto pagina)
{
    codifica_ = Codifica::Pagina;
    pagina_ = std::make_unique<CodificatoreTesto>(pagina);
}

void Uscita::Testo(const QString& testo)
{
    AccodaTesto(buf_, testo, codifica_, pagina_.get());
    Riga({});
}

void Uscita::Intero(int64_t valore)
{
    char buf[24];
    // A number that is not negative gets a space where the minus would stand: 5 is written " 5"
    // and -5 as "-5".
    buf[0] = ' ';
    const auto r = std::to_chars(buf + 1, buf + sizeof buf, valore);
    const char* inizio = valore < 0 ? buf + 1 : buf;
    Riga(std::string_view(inizio, size_t(r.ptr - inizio)));
}

void Uscita::Colore(int32_t valore)
{
    // Unlike Intero, a space goes on both sides whatever the sign: 7 is " 7 " and -7 is " -7 ".
    // One byte is held back from to_chars for the last space.
    char buf[24];
    buf[0] = ' ';
    auto r = std::to_chars(buf + 1, buf + sizeof buf - 1, valore);
    *r.ptr++ = ' ';
    Riga(std::string_view(buf, size_t(r.ptr - buf)));
}

void Uscita::Reale(double valore)
{
    AccodaReale(buf_, valore, precisione_);
    Riga({});
}

void Uscita::Reale(float valore)
{
    AccodaReale(buf_, valore, precisione_);
    Riga({});
}

// Does not round to precisione_, unlike Reale: the text is what TestoDoubleBreve returns, with a
// space before it unless the value is negative.
void Uscita::Numero(double valore)
{
    if (!std::isfinite(valore))
        valore = 0;
    const QString t = TestoDoubleBreve(valore);
    Riga(((valore < 0 ? QString() : QStringLiteral(" ")) + t).toLatin1().toStdString());
}

void Uscita::NumeroBreve(float valore)
{
    if (!std::isfinite(valore))
        valore = 0;
    const QString t = TestoFloatBreve(valore);
    Riga(((valore < 0 ? QString() : QStringLiteral(" ")) + t).toLatin1().toStdString());
}

// Sends the buffer on and empties it. The first failure is final: later content is dropped rather
// than sent after a hole, and the buffer is still cleared so that it does not keep growing. The
// receiver's view points into buf_ and is valid only during the call.
void Uscita::scarica()
{
    if (!fallita_ && !buf_.empty()) {
        if (device_) {
            const qint64 n = device_->write(buf_.data(), qint64(buf_.size()));
            // A partial write counts as a failure too, since the remainder is not retried.
            if (n != qint64(buf_.size())) {
                fallita_ = true;
                errore_ = device_->errorString();
            }
        } else if (!ricevi_(std::string_view(buf_))) {
            fallita_ = true;
        }
    }
    buf_.clear();
}

// Sends the last piece and tells whether all of them went through. An earlier failure shows up
// here as well, because fallita_ is not reset by scarica.
bool Uscita::Concludi()
{
    if (aPezzi_)
        scarica();
    return !fallita_;
}

} // namespace caldavia::dxfscrittura
