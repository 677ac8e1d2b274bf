#include "drawing/dxf/DxfLetturaRighe.h"

#include "platform/Xml.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace caldavia {

namespace {

constexpr qsizetype kChunk = 1 << 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first CR or LF in [p, e), or e.
const char* fineRiga(const char* p, const char* e)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    while (e - p >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr)));
        if (m)
            return p + __builtin_ctz(unsigned(m));
        p += 16;
    }
#endif
    while (p < e && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

// The first LF, CR or "&" in [p, e), or e.
const char* fineRigaXml(const char* p, const char* e)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), amp = _mm_set1_epi8('&');
    while (e - p >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int m = _mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr)), _mm_cmpeq_epi8(b, amp)));
        if (m)
            return p + __builtin_ctz(unsigned(m));
        p += 16;
    }
#endif
    while (p < e && *p != '\n' && *p != '\r' && *p != '&')
        ++p;
    return p;
}

// Of a mapped file, what lies this far behind the reading is given back
// (the lines behind it are long done with): the pages of the file the
// process holds stay within twice this.
constexpr qsizetype kRestituzione = qsizetype(1) << 20;
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of the cleaned text [p, e), which holds only an optional "-",
// digits, one "." and an optional exponent "e[-]digits".
double convert(const char* p, const char* e)
{
    double value = 0;
    auto [ptr, ec] = std::from_chars(p, e, value, std::chars_format::general);
    if (ec == std::errc())
        return value;
    if (ec != std::errc::result_out_of_range)
        return 0;
    // Beyond the double range: overflow or underflow, by the size of the
    // number (digits before the point plus the exponent).
    const bool negative = *p == '-';
    long magnitude = 0;
    const char* q = negative ? p + 1 : p;
    while (q < e && *q == '0')
        ++q;
    while (q < e && isDigit(*q)) {
        ++magnitude;
        ++q;
    }
    if (magnitude == 0 && q < e && *q == '.') {
        ++q;
        while (q < e && *q == '0') {
            --magnitude;
            ++q;
        }
    }
    const char* x = static_cast<const char*>(std::memchr(p, 'e', size_t(e - p)));
    if (x) {
        long exponent = 0;
        bool expNegative = false;
        ++x;
        if (x < e && *x == '-') {
            expNegative = true;
            ++x;
        }
        while (x < e && isDigit(*x) && exponent < 100000)
            exponent = exponent * 10 + (*x++ - '0');
        magnitude += expNegative ? -exponent : exponent;
    }
    if (magnitude <= 0)
        return 0;
    return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

// The general reading: blanks skipped, the number's characters gathered into
// a small buffer and converted. `end` is left where the reading stopped.
double readNumber(std::string_view line, size_t& stop)
{
    size_t i = 0;
    const size_t n = line.size();
    auto skip = [&] {
        while (i < n && isBlank(line[i]))
            ++i;
    };
    skip();
    // "&H1F", "&O17": integers in base 16 or 8.
    if (i + 1 < n && line[i] == '&' && (line[i + 1] == 'H' || line[i + 1] == 'h' || line[i + 1] == 'O' ||
                                        line[i + 1] == 'o')) {
        const int base = (line[i + 1] == 'H' || line[i + 1] == 'h') ? 16 : 8;
        i += 2;
        double value = 0;
        for (;; ++i) {
            skip();
            if (i >= n)
                break;
            const char c = line[i];
            int digit = -1;
            if (isDigit(c))
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0 || digit >= base)
                break;
            value = value * base + digit;
        }
        stop = i;
        return value;
    }

    char buffer[400];
    size_t out = 0;
    auto put = [&](char c) {
        if (out < sizeof buffer)
            buffer[out++] = c;
    };
    if (i < n && (line[i] == '+' || line[i] == '-')) {
        if (line[i] == '-')
            put('-');
        ++i;
    }
    bool digits = false;
    for (; (skip(), i < n && isDigit(line[i])); ++i) {
        put(line[i]);
        digits = true;
    }
    if (i < n && line[i] == '.') {
        put('.');
        ++i;
        for (; (skip(), i < n && isDigit(line[i])); ++i) {
            put(line[i]);
            digits = true;
        }
    }
    if (!digits) {
        stop = i;
        return 0;
    }
    // An exponent counts only with its digits.
    size_t mark = i;
    if (i < n && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
        const size_t keep = out;
        put('e');
        ++i;
        skip();
        if (i < n && (line[i] == '+' || line[i] == '-')) {
            if (line[i] == '-')
                put('-');
            ++i;
        }
        bool expDigits = false;
        for (; (skip(), i < n && isDigit(line[i])); ++i) {
            put(line[i]);
            expDigits = true;
        }
        if (expDigits)
            mark = i;
        else
            out = keep;
    }
    stop = mark;
    return convert(buffer, buffer + out);
}

} // namespace

std::string_view DxfTrim(std::string_view line)
{
    size_t b = 0, e = line.size();
    while (b < e && line[b] == ' ')
        ++b;
    while (e > b && line[e - 1] == ' ')
        --e;
    return line.substr(b, e - b);
}

double DxfNumero(std::string_view line)
{
    // The common form first: a plain number without blanks around it or
    // after leading blanks only.
    size_t b = 0;
    while (b < line.size() && line[b] == ' ')
        ++b;
    const size_t d = b < line.size() && line[b] == '-' ? b + 1 : b;
    if (d < line.size() && (isDigit(line[d]) || line[d] == '.')) {
        double value = 0;
        const char* first = line.data() + b;
        const char* last = line.data() + line.size();
        auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
        if (ec == std::errc() && ptr == last)
            return value;
    }
    size_t stop = 0;
    return readNumber(line, stop);
}

bool DxfNumeroIntero(std::string_view line, double& value)
{
    const std::string_view t = DxfTrim(line);
    if (t.empty())
        return false;
    size_t stop = 0;
    value = readNumber(t, stop);
    if (stop == 0)
        return false;
    while (stop < t.size() && isBlank(t[stop]))
        ++stop;
    return stop == t.size();
}

int DxfCodice(std::string_view line)
{
    // "  0", " 10", "100": digits after blanks.
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && line[i] == ' ')
        ++i;
    int code = 0;
    size_t start = i;
    while (i < n && isDigit(line[i]) && i - start < 7)
        code = code * 10 + (line[i++] - '0');
    if (i > start && i == n)
        return code;
    const double value = DxfNumero(line);
    if (value != std::floor(value) || std::fabs(value) > 1e7)
        return kDxfCodiceNessuno;
    return int(value);
}

DxfRighe::DxfRighe(QIODevice& device) : device_(&device)
{
    total_ = device.size();
    buffer_.resize(kChunk);
    data_ = buffer_.constData();
}

DxfRighe::DxfRighe(QByteArray data) : buffer_(std::move(data)), end_(buffer_.size()), deviceDone_(true)
{
    total_ = buffer_.size();
    data_ = buffer_.constData();
}

DxfRighe::DxfRighe(const char* data, qsizetype size, bool restituisci)
    : data_(data), end_(size), restituisci_(restituisci), deviceDone_(true)
{
    total_ = size;
}

DxfRighe::DxfRighe(QIODevice& device, qint64 lunghezza, TestoXml)
    : device_(&device), xml_(true), daLeggere_(std::max<qint64>(0, lunghezza))
{
    total_ = daLeggere_;
    buffer_.resize(kChunk);
    data_ = buffer_.constData();
}

DxfRighe::DxfRighe(QFile& file)
{
    total_ = file.size();
    uchar* mappa = total_ > 0 ? file.map(0, total_) : nullptr;
    if (!mappa) {
        device_ = &file;
        buffer_.resize(kChunk);
        data_ = buffer_.constData();
        return;
    }
    mappato_ = &file;
    restituisci_ = true;
    data_ = reinterpret_cast<const char*>(mappa);
    end_ = qsizetype(total_);
    deviceDone_ = true;
#if defined(__linux__)
    ::madvise(mappa, size_t(total_), MADV_SEQUENTIAL);
#endif
}

DxfRighe::~DxfRighe()
{
    if (mappato_)
        mappato_->unmap(reinterpret_cast<uchar*>(const_cast<char*>(data_)));
}

void DxfRighe::restituisci()
{
#if defined(__linux__)
    // Only whole pages that lie inside the data: a buffer need not start on
    // a page (a mapped file does).
    static const quintptr pagina = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr base = quintptr(data_);
    const quintptr da = (base + quintptr(restituito_) + pagina - 1) / pagina * pagina;
    const quintptr fino = (base + quintptr(begin_ - kRestituzione)) / pagina * pagina;
    if (fino > da) {
        ::madvise(reinterpret_cast<void*>(da), size_t(fino - da), MADV_DONTNEED);
        restituito_ = qsizetype(fino - base);
    }
#endif
}

bool DxfRighe::riempi()
{
    if (deviceDone_)
        return false;
    const qsizetype keep = end_ - begin_;
    if (begin_ > 0 && keep > 0)
        std::memmove(buffer_.data(), buffer_.data() + begin_, size_t(keep));
    begin_ = 0;
    end_ = keep;
    if (buffer_.size() - end_ < kChunk / 2)
        buffer_.resize(buffer_.size() * 2);
    data_ = buffer_.constData();
    qint64 chiesti = buffer_.size() - end_;
    if (daLeggere_ >= 0)
        chiesti = std::min(chiesti, daLeggere_);
    const qint64 got = chiesti > 0 ? device_->read(buffer_.data() + end_, chiesti) : 0;
    if (got <= 0) {
        deviceDone_ = true;
        return false;
    }
    if (daLeggere_ >= 0)
        daLeggere_ -= got;
    end_ += qsizetype(got);
    return true;
}

bool DxfRighe::Finita()
{
    if (begin_ < end_)
        return false;
    return !riempi();
}

bool DxfRighe::Leggi(std::string_view& line)
{
    if (restituisci_ && begin_ - restituito_ > 2 * kRestituzione)
        restituisci();
    if (xml_)
        return leggiXml(line);
    qsizetype scanFrom = begin_;
    for (;;) {
        const char* data = data_;
        const qsizetype i = fineRiga(data + scanFrom, data + end_) - data;
        if (i < end_) {
            // A CR as the buffer's last byte may be the first half of CR LF.
            if (data[i] == '\r' && i + 1 == end_ && !deviceDone_) {
                const qsizetype offset = i - begin_;
                riempi();
                scanFrom = begin_ + offset;
                continue;
            }
            qsizetype next = i + 1;
            if (data[i] == '\r' && next < end_ && data[next] == '\n')
                ++next;
            line = std::string_view(data + begin_, size_t(i - begin_));
            consumed_ += next - begin_;
            begin_ = next;
            return true;
        }
        const qsizetype offset = i - begin_;
        if (!riempi()) {
            if (begin_ >= end_)
                return false;
            // The last line, without a terminator.
            line = std::string_view(data_ + begin_, size_t(end_ - begin_));
            consumed_ += end_ - begin_;
            begin_ = end_;
            return true;
        }
        scanFrom = begin_ + offset;
    }
}

bool DxfRighe::leggiXml(std::string_view& line)
{
    // The buffer is topped up before a line: lines of usual length are then
    // whole in it; a longer one, or one cut by the buffer's end, is read
    // again once more bytes are in.
    constexpr qsizetype kRiserva = 64 * 1024;
    if (!deviceDone_ && end_ - begin_ < kRiserva)
        riempi();
    for (;;) {
        if (begin_ >= end_)
            return false;
        const char* data = data_;
        const qsizetype i = fineRigaXml(data + begin_, data + end_) - data;
        // Bytes the line needs beyond what the buffer holds.
        const auto manca = [&](qsizetype da, qsizetype quanti) { return end_ - da < quanti && !deviceDone_; };
        if (i == end_ && !deviceDone_) {
            riempi();
            continue;
        }
        // As a rule the line ends at "&#13;" LF or at LF, and is read where it lies.
        if (i < end_ && data[i] == '&' && manca(i, 6)) {
            riempi();
            continue;
        }
        if (i == end_ || data[i] == '\n' || (end_ - i >= 6 && std::memcmp(data + i, "&#13;\n", 6) == 0)) {
            const qsizetype next = i == end_ ? end_ : i + (data[i] == '\n' ? 1 : 6);
            line = std::string_view(data + begin_, size_t(i - begin_));
            consumed_ += next - begin_;
            begin_ = next;
            return true;
        }
        // Otherwise it is put together, character by character: an entity
        // gives its character, a carriage return none; a CR as such (which a
        // plain text does not hold) reads as the parser reads it, a line feed.
        linea_.assign(data + begin_, size_t(i - begin_));
        qsizetype p = i;
        bool finita = false, rileggi = false;
        while (p < end_ && !finita) {
            const char c = data[p];
            if (c == '\n') {
                finita = true;
                ++p;
            } else if (c == '\r') {
                if (manca(p, 2)) {
                    rileggi = true;
                    break;
                }
                finita = true;
                ++p;
                if (p < end_ && data[p] == '\n')
                    ++p;
            } else if (c == '&') {
                if (manca(p, 6)) {
                    rileggi = true;
                    break;
                }
                char carattere = 0;
                const int n = EntitaXmlSemplice(data + p, data + end_, &carattere);
                if (n == 0) {
                    linea_.push_back(c);
                    ++p;
                } else {
                    if (carattere != '\r')
                        linea_.push_back(carattere);
                    p += n;
                }
            } else {
                linea_.push_back(c);
                ++p;
            }
        }
        if (rileggi || (!finita && !deviceDone_)) {
            riempi();
            continue;
        }
        consumed_ += p - begin_;
        begin_ = p;
        if (!finita && linea_.empty())
            return false;
        line = linea_;
        return true;
    }
}

} // namespace caldavia
