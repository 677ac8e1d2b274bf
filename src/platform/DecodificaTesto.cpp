#include "platform/DecodificaTesto.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace caldavia {

namespace {

// The upper halves (bytes 0x80 to 0xFF) of the Windows code pages; the lower
// halves are ASCII. Bytes a code page leaves undefined map to the same code
// point, as Windows does.
const char16_t kWindows1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const char16_t kWindows1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const char16_t kWindows1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// The pages of our own tables; null for the others.
const char16_t* tableOf(CodificaTesto codifica)
{
    switch (codifica) {
    case CodificaTesto::Windows1250:
        return kWindows1250;
    case CodificaTesto::Windows1251:
        return kWindows1251;
    case CodificaTesto::Windows1252:
        return kWindows1252;
    default:
        return nullptr;
    }
}

// The name under which the platform's converters know a page of no table.
const char* nomeConvertitore(CodificaTesto codifica)
{
    switch (codifica) {
    case CodificaTesto::Windows1253: return "windows-1253";
    case CodificaTesto::Windows1254: return "windows-1254";
    case CodificaTesto::Windows1255: return "windows-1255";
    case CodificaTesto::Windows1256: return "windows-1256";
    case CodificaTesto::Windows1257: return "windows-1257";
    case CodificaTesto::Windows1258: return "windows-1258";
    case CodificaTesto::Windows874: return "windows-874";
    case CodificaTesto::Windows932: return "windows-932";
    case CodificaTesto::Windows936: return "windows-936";
    case CodificaTesto::Windows949: return "windows-949";
    case CodificaTesto::Windows950: return "windows-950";
    default: return nullptr;
    }
}

bool isAscii(std::string_view bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

QString decodificaTabella(std::string_view bytes, const char16_t* table)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char c : bytes)
        *out++ = QChar(c < 0x80 ? char16_t(c) : table[c - 0x80]);
    return text;
}

// One decoder for each page in each thread, made at its first use; null
// when the platform has no converter for the page.
QStringDecoder* decoderOf(CodificaTesto codifica)
{
    thread_local std::unordered_map<int, std::unique_ptr<QStringDecoder>> decoders;
    auto it = decoders.find(int(codifica));
    if (it == decoders.end()) {
        auto decoder =
            std::make_unique<QStringDecoder>(nomeConvertitore(codifica), QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
        it = decoders.emplace(int(codifica), std::move(decoder)).first;
    }
    return it->second.get();
}

} // namespace

CodificaTesto CodificaDaCodePage(std::string_view codePage)
{
    // "ANSI_1252", "ansi_1251", "UTF-8"...: the digits after the last
    // non-digit name the page.
    std::string digits;
    bool utf = false;
    for (char c : codePage) {
        if (c >= '0' && c <= '9')
            digits.push_back(c);
        else {
            if (c == 'U' || c == 'u')
                utf = true;
            digits.clear();
        }
    }
    static const std::pair<const char*, CodificaTesto> pages[] = {
        {"1250", CodificaTesto::Windows1250}, {"1251", CodificaTesto::Windows1251},
        {"1253", CodificaTesto::Windows1253}, {"1254", CodificaTesto::Windows1254},
        {"1255", CodificaTesto::Windows1255}, {"1256", CodificaTesto::Windows1256},
        {"1257", CodificaTesto::Windows1257}, {"1258", CodificaTesto::Windows1258},
        {"874", CodificaTesto::Windows874},   {"932", CodificaTesto::Windows932},
        {"936", CodificaTesto::Windows936},   {"949", CodificaTesto::Windows949},
        {"950", CodificaTesto::Windows950},   {"65001", CodificaTesto::Utf8},
        {"28591", CodificaTesto::Latin1},     {"88591", CodificaTesto::Latin1},
    };
    for (const auto& [number, page] : pages)
        if (digits == number)
            return page;
    if (utf && digits == "8")
        return CodificaTesto::Utf8;
    return CodificaTesto::Windows1252;
}

int NumeroCodePage(CodificaTesto codifica)
{
    switch (codifica) {
    case CodificaTesto::Windows1250: return 1250;
    case CodificaTesto::Windows1251: return 1251;
    case CodificaTesto::Windows1252: return 1252;
    case CodificaTesto::Windows1253: return 1253;
    case CodificaTesto::Windows1254: return 1254;
    case CodificaTesto::Windows1255: return 1255;
    case CodificaTesto::Windows1256: return 1256;
    case CodificaTesto::Windows1257: return 1257;
    case CodificaTesto::Windows1258: return 1258;
    case CodificaTesto::Windows874: return 874;
    case CodificaTesto::Windows932: return 932;
    case CodificaTesto::Windows936: return 936;
    case CodificaTesto::Windows949: return 949;
    case CodificaTesto::Windows950: return 950;
    default: return 0;
    }
}

QString DecodificaTesto(std::string_view bytes, CodificaTesto codifica)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    switch (codifica) {
    case CodificaTesto::Utf8: {
        QStringDecoder decoder(QStringDecoder::Utf8);
        return decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
    case CodificaTesto::Latin1:
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    default:
        break;
    }
    if (const char16_t* table = tableOf(codifica))
        return decodificaTabella(bytes, table);
    if (QStringDecoder* decoder = decoderOf(codifica))
        return decoder->decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return decodificaTabella(bytes, kWindows1252);
}

namespace {

// Whether the decoded piece is exactly one character the bytes define: no
// substitute (U+FFFD, or the SUB control a converter gives for a byte it
// lacks).
bool UnCarattere(const QString& t, std::string_view pezzo)
{
    if (t.isEmpty() || t.size() > 2 || (t.size() == 2 && !t.at(0).isHighSurrogate()))
        return false;
    if (t.at(0) == QChar(0xFFFD) && pezzo != "\xEF\xBF\xBD")
        return false;
    return !(t.at(0) == QChar(0x1A) && pezzo != "\x1A");
}

} // namespace

QString DecodificaTestoConByte(std::string_view bytes, CodificaTesto codifica)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder* decoder = nullptr;
    std::optional<QStringDecoder> utf8;
    if (codifica == CodificaTesto::Utf8)
        decoder = &utf8.emplace(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    else if (codifica != CodificaTesto::Latin1 && !tableOf(codifica))
        decoder = decoderOf(codifica);
    if (!decoder)
        return DecodificaTesto(bytes, codifica);
    const auto decodifica = [decoder](std::string_view b) {
        return decoder->decode(QByteArrayView(b.data(), qsizetype(b.size())));
    };
    QString intero = decodifica(bytes);
    if (!intero.contains(QChar(0xFFFD)) && !intero.contains(QChar(0x1A)))
        return intero;
    // Character by character: the shortest run of bytes that is one
    // character, else the first byte kept as itself.
    QString testo;
    testo.reserve(qsizetype(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            testo.append(QChar(char16_t(b)));
            ++i;
            continue;
        }
        size_t n = 1;
        for (; n <= 4 && i + n <= bytes.size(); ++n) {
            const QString t = decodifica(bytes.substr(i, n));
            if (UnCarattere(t, bytes.substr(i, n))) {
                testo.append(t);
                break;
            }
        }
        if (n <= 4 && i + n <= bytes.size()) {
            i += n;
        } else {
            testo.append(QChar(char16_t(0xDC00 + b)));
            ++i;
        }
    }
    return testo;
}

namespace {

template <class Converti>
QString ConvertiTenendoByte(const QString& testo, Converti converti)
{
    const qsizetype n = testo.size();
    const auto solitario = [&testo, n](qsizetype i) {
        const QChar c = testo.at(i);
        if (c.isHighSurrogate())
            return i + 1 >= n || !testo.at(i + 1).isLowSurrogate();
        return c.isLowSurrogate() && (i == 0 || !testo.at(i - 1).isHighSurrogate());
    };
    qsizetype i = 0;
    while (i < n && !solitario(i))
        ++i;
    if (i == n)
        return converti(testo);
    QString out;
    out.reserve(n);
    qsizetype inizio = 0;
    for (; i < n; ++i) {
        if (!solitario(i))
            continue;
        out += converti(testo.mid(inizio, i - inizio));
        out += testo.at(i);
        inizio = i + 1;
    }
    out += converti(testo.mid(inizio));
    return out;
}

} // namespace

QString MaiuscoleTenendoByte(const QString& testo)
{
    return ConvertiTenendoByte(testo, [](const QString& t) { return t.toUpper(); });
}

QString PiegaTenendoByte(const QString& testo)
{
    return ConvertiTenendoByte(testo, [](const QString& t) { return t.toCaseFolded(); });
}

// ---- Encoding ---------------------------------------------------------------------------------

struct CodificatoreTesto::Convertitore {
    std::optional<QStringEncoder> encoder;
};

CodificatoreTesto::CodificatoreTesto(CodificaTesto codifica)
    : codifica_(codifica), convertitore_(std::make_unique<Convertitore>())
{
    if (!tableOf(codifica) && codifica != CodificaTesto::Latin1 && codifica != CodificaTesto::Utf8) {
        convertitore_->encoder.emplace(nomeConvertitore(codifica), QStringConverter::Flag::Stateless);
        if (!convertitore_->encoder->isValid())
            convertitore_->encoder.reset();
    }
}

CodificatoreTesto::~CodificatoreTesto() = default;

const std::string* CodificatoreTesto::bytesDi(char32_t carattere)
{
    auto it = noti_.find(carattere);
    if (it != noti_.end())
        return it->second.empty() ? nullptr : &it->second;
    std::string bytes;
    const char16_t* table = tableOf(codifica_);
    if (const int b = ByteTenuto(carattere); b >= 0 && !table && codifica_ != CodificaTesto::Latin1) {
        bytes.push_back(char(b));
    } else if (codifica_ == CodificaTesto::Utf8) {
        const QByteArray utf8 = QString::fromUcs4(&carattere, 1).toUtf8();
        bytes.assign(utf8.constData(), size_t(utf8.size()));
    } else if (codifica_ == CodificaTesto::Latin1) {
        if (carattere <= 0xFF)
            bytes.push_back(char(carattere));
    } else if (table || !convertitore_->encoder) {
        // A page of ours, or Windows-1252 where the platform has no converter.
        const char16_t* t = table ? table : kWindows1252;
        for (int i = 0; i < 128 && bytes.empty(); ++i)
            if (t[i] == carattere)
                bytes.push_back(char(0x80 + i));
    } else {
        QStringEncoder& encoder = *convertitore_->encoder;
        encoder.resetState();
        const QString testo = QString::fromUcs4(&carattere, 1);
        const QByteArray codificato = encoder.encode(testo);
        // Only bytes that read back as the character: no substitute, no
        // nearest look-alike.
        if (!encoder.hasError() && !codificato.isEmpty() &&
            DecodificaTesto(std::string_view(codificato.constData(), size_t(codificato.size())), codifica_) == testo)
            bytes.assign(codificato.constData(), size_t(codificato.size()));
    }
    it = noti_.emplace(carattere, std::move(bytes)).first;
    return it->second.empty() ? nullptr : &it->second;
}

bool CodificatoreTesto::Accoda(std::string& out, char32_t carattere)
{
    if (carattere < 0x80) {
        out.push_back(char(carattere));
        return true;
    }
    const std::string* bytes = bytesDi(carattere);
    if (!bytes)
        return false;
    out.append(*bytes);
    return true;
}

bool CodificatoreTesto::Contiene(char32_t carattere) { return carattere < 0x80 || bytesDi(carattere) != nullptr; }

} // namespace caldavia
