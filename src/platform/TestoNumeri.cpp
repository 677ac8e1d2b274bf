#include "platform/TestoNumeri.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace caldavia {

SeparatoriNumerici& Separatori()
{
    static SeparatoriNumerici sep;
    return sep;
}

namespace {

// Significant digits carried by display and rounding: a double holds 15 decimal
// digits exactly, so 2.675 is taken as 2.675 and not as 2.67499999999999982.
constexpr int CifreDouble = 15;
constexpr int CifreFloat = 7;

// The magnitude of a value as decimal digits: |v| = 0.d1d2...dn x 10^punto.
// No leading zeros, no trailing zeros; zero has no digits.
struct Cifre {
    std::string d;
    int punto = 0;
    bool zero() const { return d.empty(); }
};

void togliZeriFinali(Cifre& c)
{
    while (!c.d.empty() && c.d.back() == '0')
        c.d.pop_back();
    if (c.d.empty())
        c.punto = 0;
}

// Digits of |v| rounded to `significative` digits (locale-independent).
template <typename T>
Cifre cifreDi(T v, int significative)
{
    Cifre c;
    v = std::fabs(v);
    if (!(v > 0) || !std::isfinite(v))
        return c;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                 significative - 1);
    const std::string s(buf, r.ptr);
    const auto e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            c.d.push_back(s[i]);
    int esp = 0;
    size_t i = e + 1;
    const bool negativo = s[i] == '-';
    if (s[i] == '+' || s[i] == '-')
        ++i;
    std::from_chars(s.data() + i, s.data() + s.size(), esp);
    c.punto = (negativo ? -esp : esp) + 1;
    togliZeriFinali(c);
    return c;
}

enum class Modo { MetaLontanoDaZero, MetaPari };

// Rounds the digits to `decimali` decimals (negative: to tens, hundreds...).
void arrotonda(Cifre& c, int decimali, Modo modo)
{
    if (c.zero())
        return;
    const long tenute = long(c.punto) + decimali;
    if (tenute >= long(c.d.size()))
        return;
    if (tenute < 0) {
        c = Cifre{};
        return;
    }
    const size_t k = size_t(tenute);
    const char prossima = c.d[k];
    bool su;
    if (modo == Modo::MetaLontanoDaZero) {
        su = prossima >= '5';
    } else {
        const bool resto = std::any_of(c.d.begin() + long(k) + 1, c.d.end(),
                                       [](char ch) { return ch != '0'; });
        const bool dispari = k > 0 && (c.d[k - 1] - '0') % 2 == 1;
        su = prossima > '5' || (prossima == '5' && (resto || dispari));
    }
    c.d.resize(k);
    if (su) {
        long i = long(k) - 1;
        while (i >= 0 && c.d[size_t(i)] == '9')
            c.d[size_t(i--)] = '0';
        if (i < 0) {
            c.d.insert(c.d.begin(), '1');
            ++c.punto;
        } else {
            ++c.d[size_t(i)];
        }
    }
    togliZeriFinali(c);
}

double doubleDa(const Cifre& c, bool negativo)
{
    if (c.zero())
        return 0.0;
    const std::string s = (negativo ? "-0." : "0.") + c.d + "e" + std::to_string(c.punto);
    double v = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// The integer digits ("" when the integer part is 0).
std::string cifreIntere(const Cifre& c)
{
    if (c.punto <= 0)
        return {};
    std::string s = c.d.substr(0, size_t(c.punto));
    s.resize(size_t(c.punto), '0');
    return s;
}

// Exactly n decimals.
std::string cifreDecimali(const Cifre& c, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        const long p = long(c.punto) + i;
        s.push_back(p >= 0 && p < long(c.d.size()) ? c.d[size_t(p)] : '0');
    }
    return s;
}

// The general short text (the form of Str/CStr): up to `significative` digits,
// trailing zeros dropped; the exponent form d.dddE+xx when the decimal exponent
// reaches the number of significant digits or falls below -4 (1E-05, 1.5E+12),
// the plain form otherwise (.0001, 1234567).
QString testoGenerale(const Cifre& c, bool negativo, int significative, QChar sep,
                      bool zeroIniziale)
{
    if (c.zero())
        return QStringLiteral("0");
    QString s;
    if (negativo)
        s += QLatin1Char('-');
    const int esp = c.punto - 1;
    if (esp >= significative || esp < -4) {
        s += QLatin1Char(c.d[0]);
        if (c.d.size() > 1) {
            s += sep;
            s += QString::fromLatin1(c.d.data() + 1, qsizetype(c.d.size() - 1));
        }
        s += QLatin1Char('E');
        s += QLatin1Char(esp < 0 ? '-' : '+');
        s += QString::number(std::abs(esp)).rightJustified(2, QLatin1Char('0'));
        return s;
    }
    const QString d = QString::fromLatin1(c.d.data(), qsizetype(c.d.size()));
    if (c.punto <= 0) {
        if (zeroIniziale)
            s += QLatin1Char('0');
        s += sep + QString(-c.punto, QLatin1Char('0')) + d;
    } else if (c.punto >= d.size()) {
        s += d + QString(c.punto - d.size(), QLatin1Char('0'));
    } else {
        s += d.left(c.punto) + sep + d.mid(c.punto);
    }
    return s;
}

// ---- Format masks -------------------------------------------------------

struct Segno {
    bool cifra = false; // a digit placeholder ("0" or "#"), else literal text
    bool obbligatoria = false;
    QString testo;
};

struct Sezione {
    std::vector<Segno> intero, decimali, esponente;
    bool punto = false;
    bool migliaia = false;
    bool percento = false;
    bool scientifica = false;
    QChar letteraEsponente;
    bool segnoEsponenteSempre = false;
    bool vuota = true;
};

// Splits a mask into its sections (positive;negative;zero), leaving escaped
// characters and quoted text alone.
std::vector<QString> sezioniDi(const QString& maschera)
{
    std::vector<QString> sezioni(1);
    for (qsizetype i = 0; i < maschera.size(); ++i) {
        const QChar ch = maschera[i];
        if (ch == QLatin1Char(';')) {
            sezioni.emplace_back();
            continue;
        }
        sezioni.back() += ch;
        if (ch == QLatin1Char('\\') && i + 1 < maschera.size()) {
            sezioni.back() += maschera[++i];
        } else if (ch == QLatin1Char('"')) {
            while (++i < maschera.size()) {
                sezioni.back() += maschera[i];
                if (maschera[i] == QLatin1Char('"'))
                    break;
            }
        }
    }
    return sezioni;
}

Sezione analizza(const QString& testo)
{
    Sezione s;
    s.vuota = testo.isEmpty();
    std::vector<Segno>* parte = &s.intero;
    auto letterale = [&](const QString& t) { parte->push_back({false, false, t}); };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar ch = testo[i];
        if (ch == QLatin1Char('\\')) {
            if (i + 1 < testo.size())
                letterale(QString(testo[++i]));
        } else if (ch == QLatin1Char('"')) {
            QString t;
            while (++i < testo.size() && testo[i] != QLatin1Char('"'))
                t += testo[i];
            letterale(t);
        } else if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
            parte->push_back({true, ch == QLatin1Char('0'), {}});
        } else if (ch == QLatin1Char('.') && parte == &s.intero) {
            s.punto = true;
            parte = &s.decimali;
        } else if (ch == QLatin1Char(',') && parte == &s.intero) {
            s.migliaia = true; // grouping of the integer digits
        } else if ((ch == QLatin1Char('E') || ch == QLatin1Char('e')) && parte != &s.esponente
                   && i + 1 < testo.size()
                   && (testo[i + 1] == QLatin1Char('+') || testo[i + 1] == QLatin1Char('-'))) {
            s.scientifica = true;
            s.letteraEsponente = ch;
            s.segnoEsponenteSempre = testo[++i] == QLatin1Char('+');
            parte = &s.esponente;
        } else {
            if (ch == QLatin1Char('%'))
                s.percento = true;
            letterale(QString(ch));
        }
    }
    return s;
}

int contaCifre(const std::vector<Segno>& segni)
{
    return int(std::count_if(segni.begin(), segni.end(), [](const Segno& x) { return x.cifra; }));
}

// Digits from the first "0" placeholder to the last placeholder are required.
int cifreMinimeIntere(const std::vector<Segno>& segni)
{
    int n = 0;
    bool obbligo = false;
    for (const Segno& x : segni) {
        if (!x.cifra)
            continue;
        obbligo = obbligo || x.obbligatoria;
        if (obbligo)
            ++n;
    }
    return n;
}

// Decimals up to the last "0" placeholder are required.
int cifreMinimeDecimali(const std::vector<Segno>& segni)
{
    int n = 0, i = 0;
    for (const Segno& x : segni) {
        if (!x.cifra)
            continue;
        ++i;
        if (x.obbligatoria)
            n = i;
    }
    return n;
}

// Puts digits right-aligned into the placeholders of an integer or exponent
// part; the leftmost placeholder takes every digit left over. Literal text
// stays where the mask has it; with grouping a separator goes between every
// three digits.
QString riempiIntero(const std::vector<Segno>& segni, const std::string& cifre, QChar gruppi)
{
    auto raggruppa = [&](const std::string& c) {
        QString out;
        for (size_t i = 0; i < c.size(); ++i) {
            if (!gruppi.isNull() && i > 0 && (c.size() - i) % 3 == 0)
                out += gruppi;
            out += QLatin1Char(c[i]);
        }
        return out;
    };
    const auto primo = std::find_if(segni.begin(), segni.end(), [](const Segno& x) { return x.cifra; });
    if (primo == segni.end()) {
        QString out;
        for (const Segno& x : segni)
            out += x.testo;
        return out + raggruppa(cifre);
    }
    const size_t indicePrimo = size_t(primo - segni.begin());
    // Written right to left, then turned round.
    QString rovescio;
    rovescio.reserve(qsizetype(cifre.size() + cifre.size() / 3 + segni.size()) + 4);
    size_t k = cifre.size();
    size_t scritte = 0;
    auto scrivi = [&] {
        if (!gruppi.isNull() && scritte > 0 && scritte % 3 == 0)
            rovescio += gruppi;
        rovescio += QLatin1Char(cifre[--k]);
        ++scritte;
    };
    for (size_t t = segni.size(); t-- > 0;) {
        if (!segni[t].cifra)
            for (qsizetype j = segni[t].testo.size(); j-- > 0;)
                rovescio += segni[t].testo[j];
        else if (t == indicePrimo)
            while (k > 0)
                scrivi();
        else if (k > 0)
            scrivi();
    }
    std::reverse(rovescio.begin(), rovescio.end());
    return rovescio;
}

// Formats |valore| through one section; `zero` tells whether every shown digit
// came out 0.
QString formattaSezione(const Sezione& s, double valore, const SeparatoriNumerici& sep, bool& zero)
{
    Cifre c = cifreDi(valore, CifreDouble);
    if (s.percento && !c.zero())
        c.punto += 2;
    const int nDec = contaCifre(s.decimali);
    int esp = 0;
    if (s.scientifica) {
        const int nInt = std::max(1, contaCifre(s.intero));
        if (!c.zero()) {
            esp = c.punto - nInt;
            c.punto = nInt;
            arrotonda(c, nDec, Modo::MetaLontanoDaZero);
            if (c.punto > nInt) { // 9.99 -> 10.0: one more in the exponent
                esp += c.punto - nInt;
                c.punto = nInt;
            }
        }
    } else {
        arrotonda(c, nDec, Modo::MetaLontanoDaZero);
    }
    zero = c.zero();

    std::string intere = cifreIntere(c);
    const size_t minimeIntere = size_t(cifreMinimeIntere(s.intero));
    if (intere.size() < minimeIntere)
        intere.insert(0, minimeIntere - intere.size(), '0');
    QString out = riempiIntero(s.intero, intere, s.migliaia ? sep.migliaia : QChar());

    if (s.punto) {
        out += sep.decimale;
        std::string dec = cifreDecimali(c, nDec);
        const size_t minime = size_t(cifreMinimeDecimali(s.decimali));
        while (dec.size() > minime && dec.back() == '0')
            dec.pop_back();
        size_t i = 0;
        for (const Segno& x : s.decimali) {
            if (!x.cifra)
                out += x.testo;
            else if (i < dec.size())
                out += QLatin1Char(dec[i++]);
        }
    }

    if (s.scientifica) {
        out += s.letteraEsponente;
        if (esp < 0)
            out += QLatin1Char('-');
        else if (s.segnoEsponenteSempre)
            out += QLatin1Char('+');
        std::string cifreEsp = std::to_string(std::abs(esp));
        const size_t minime = size_t(cifreMinimeIntere(s.esponente));
        if (cifreEsp.size() < minime)
            cifreEsp.insert(0, minime - cifreEsp.size(), '0');
        if (cifreEsp == "0" && minime == 0)
            cifreEsp.clear();
        out += riempiIntero(s.esponente, cifreEsp, QChar());
    }
    return out;
}

// The sections of a mask, analysed once: a program shows its numbers
// through a few dozen masks, thousands of times each. The masks last used
// are kept (a bound on what is kept).
const std::vector<Sezione>& SezioniDellaMaschera(const QString& maschera)
{
    thread_local QHash<QString, std::vector<Sezione>> analizzate;
    if (const auto i = analizzate.constFind(maschera); i != analizzate.cend())
        return *i;
    constexpr qsizetype Tenute = 256;
    if (analizzate.size() >= Tenute)
        analizzate.clear();
    std::vector<Sezione> sezioni;
    for (const QString& testo : sezioniDi(maschera))
        sezioni.push_back(analizza(testo));
    return *analizzate.insert(maschera, std::move(sezioni));
}

} // namespace

QString FormatNumero(double valore, const QString& maschera)
{
    return FormatNumero(valore, maschera, Separatori());
}

// Sections as display masks have them: "positive;negative;zero". A negative
// value shown through its own section is shown as its magnitude (the section
// carries any sign it wants); an empty section takes the positive one. With
// one section a negative value gets a leading "-", except when every shown
// digit is 0 (-0.01 through "0.0" is "0,0", not "-0,0").
QString FormatNumero(double valore, const QString& maschera, const SeparatoriNumerici& sep)
{
    if (!std::isfinite(valore))
        return {};
    if (maschera.isEmpty())
        return testoGenerale(cifreDi(valore, CifreDouble), valore < 0, CifreDouble, sep.decimale, true);
    const std::vector<Sezione>& sezioni = SezioniDellaMaschera(maschera);
    size_t scelta = 0;
    bool conSegno = valore < 0;
    if (valore < 0 && sezioni.size() >= 2 && !sezioni[1].vuota) {
        scelta = 1;
        conSegno = false;
    } else if (valore == 0 && sezioni.size() >= 3 && !sezioni[2].vuota) {
        scelta = 2;
    }
    const Sezione& sezione = sezioni[scelta];
    if (sezione.vuota)
        return testoGenerale(cifreDi(valore, CifreDouble), valore < 0, CifreDouble, sep.decimale, true);
    bool zero = false;
    const QString testo = formattaSezione(sezione, valore, sep, zero);
    return conSegno && !zero ? QLatin1Char('-') + testo : testo;
}

// Values with no text of their own (infinities, NaN) are written as 0, which
// is also what reading such a text back gives.
QString TestoFloatBreve(float valore)
{
    if (!std::isfinite(valore))
        return QStringLiteral("0");
    return testoGenerale(cifreDi(valore, CifreFloat), valore < 0, CifreFloat, QLatin1Char('.'), false);
}

QString TestoDoubleBreve(double valore)
{
    if (!std::isfinite(valore))
        return QStringLiteral("0");
    return testoGenerale(cifreDi(valore, CifreDouble), valore < 0, CifreDouble, QLatin1Char('.'), false);
}

QString TestoInvariante(float valore)
{
    const QString testo = TestoFloatBreve(valore);
    return testo.startsWith(QLatin1Char('-')) ? testo : QLatin1Char(' ') + testo;
}

namespace {
bool eBianco(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n')
        || ch == QLatin1Char('\r');
}
bool eCifra(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }
bool eLetteraEsponente(QChar ch)
{
    return ch == QLatin1Char('E') || ch == QLatin1Char('e') || ch == QLatin1Char('D')
        || ch == QLatin1Char('d');
}
} // namespace

double LeggiNumeroIniziale(const QString& testo, QChar separatoreDecimale)
{
    return NumeroIniziale(testo, separatoreDecimale).value_or(0.0);
}

// A value beyond the range of a double (1E400) is no number.
std::optional<double> NumeroIniziale(const QString& testo, QChar separatoreDecimale)
{
    std::string numero;
    qsizetype i = 0;
    auto salta = [&] {
        while (i < testo.size() && eBianco(testo[i]))
            ++i;
    };
    salta();
    if (i < testo.size() && (testo[i] == QLatin1Char('-') || testo[i] == QLatin1Char('+'))) {
        if (testo[i] == QLatin1Char('-'))
            numero.push_back('-');
        ++i;
    }
    bool cifre = false, punto = false;
    for (salta(); i < testo.size(); ++i, salta()) {
        const QChar ch = testo[i];
        if (eCifra(ch)) {
            numero.push_back(char(ch.unicode()));
            cifre = true;
        } else if (ch == separatoreDecimale && !punto) {
            numero.push_back('.');
            punto = true;
        } else {
            break;
        }
    }
    if (!cifre)
        return std::nullopt;
    if (i < testo.size() && eLetteraEsponente(testo[i])) {
        std::string esponente = "e";
        ++i;
        salta();
        if (i < testo.size() && (testo[i] == QLatin1Char('-') || testo[i] == QLatin1Char('+'))) {
            esponente.push_back(char(testo[i].unicode()));
            ++i;
        }
        bool cifreEsponente = false;
        for (salta(); i < testo.size() && eCifra(testo[i]); ++i, salta()) {
            esponente.push_back(char(testo[i].unicode()));
            cifreEsponente = true;
        }
        if (cifreEsponente)
            numero += esponente;
    }
    // from_chars takes a "-" but no "+": a plus sign is never copied.
    double v = 0.0;
    const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small reads 0; too large is no number. Which it is, the decimal
        // exponent of the first significant digit tells.
        const size_t e = numero.find('e');
        const std::string mantissa = numero.substr(0, e);
        const size_t punto = std::min(mantissa.find('.'), mantissa.size());
        const size_t prima = mantissa.find_first_of("123456789");
        long long esponente = 0;
        if (e != std::string::npos)
            std::from_chars(numero.data() + e + 1 + (numero[e + 1] == '+'), numero.data() + numero.size(), esponente);
        const long long posizione = prima == std::string::npos ? 0
                                    : prima < punto          ? (long long)(punto - prima) - 1
                                                               : -(long long)(prima - punto);
        if (prima == std::string::npos || posizione + esponente < 0)
            return 0.0;
        return std::nullopt;
    }
    if (r.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool EUnNumero(const QString& testo, const SeparatoriNumerici& sep)
{
    const QString t = testo.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool cifre = false;
    // integer digits, thousands separators after the first digit
    for (; i < t.size(); ++i) {
        if (eCifra(t[i]))
            cifre = true;
        else if (!(cifre && t[i] == sep.migliaia && !sep.migliaia.isNull()))
            break;
    }
    if (i < t.size() && t[i] == sep.decimale && !sep.decimale.isNull()) {
        for (++i; i < t.size() && eCifra(t[i]); ++i)
            cifre = true;
    }
    if (!cifre)
        return false;
    if (i < t.size() && eLetteraEsponente(t[i])) {
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        bool cifreEsponente = false;
        for (; i < t.size() && eCifra(t[i]); ++i)
            cifreEsponente = true;
        if (!cifreEsponente)
            return false;
    }
    return i == t.size();
}

// Halves are decided on the value's 15 significant digits, so that 0.125 and
// 2.675 round as written. Beyond 1E15 a double has no decimals worth the name
// and the binary value is rounded as it is.
double ArrotondaPari(double valore, int decimali)
{
    if (!std::isfinite(valore))
        return valore;
    if (std::fabs(valore) >= 1e15)
        return decimali >= 0 ? std::nearbyint(valore) : valore;
    Cifre c = cifreDi(valore, CifreDouble);
    arrotonda(c, decimali, Modo::MetaPari);
    return doubleDa(c, valore < 0);
}

// Out of the 32-bit range the result is the nearest bound; NaN gives 0.
int32_t ArrotondaInteroPari(double valore)
{
    if (std::isnan(valore))
        return 0;
    const double r = ArrotondaPari(valore, 0);
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

} // namespace caldavia

namespace caldavia {

QString TestoNumeroLocale(float valore)
{
    if (!std::isfinite(valore))
        return QString();
    if (valore == 0)
        return QStringLiteral("0");
    // The fewest digits that read back to the value, laid out without an
    // exponent: "d.ddde-05" becomes "0,0000dddd", "1.5e+12" "1500000000000".
    char testo[64];
    const auto r = std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific);
    const std::string_view t(testo, size_t(r.ptr - testo));
    const bool negativo = t.front() == '-';
    const size_t e = t.find('e');
    std::string cifre;
    for (char ch : t.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0)))
        if (ch != '.')
            cifre += ch;
    int esponente = 0;
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), esponente);
    // The decimal point stands after `punto` digits.
    const int punto = esponente + 1;
    std::string intera, decimali;
    if (punto <= 0) {
        intera = "0";
        decimali = std::string(size_t(-punto), '0') + cifre;
    } else if (punto >= int(cifre.size())) {
        intera = cifre + std::string(size_t(punto) - cifre.size(), '0');
    } else {
        intera = cifre.substr(0, size_t(punto));
        decimali = cifre.substr(size_t(punto));
    }
    QString testoLocale = QString::fromLatin1(negativo ? "-" : "") + QString::fromLatin1(intera);
    if (!decimali.empty())
        testoLocale += Separatori().decimale + QString::fromLatin1(decimali);
    return testoLocale;
}

double ValoreSingolo(float valore)
{
    if (!std::isfinite(valore))
        return double(valore);
    char testo[64];
    const auto r = std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific);
    double d = double(valore);
    std::from_chars(testo, r.ptr, d, std::chars_format::scientific);
    return d;
}

QString FormatSingolo(float valore, const QString& maschera) { return FormatNumero(ValoreSingolo(valore), maschera); }

QString TestoVolume(float v)
{
    return FormatNumero(v, v >= 10000 ? QStringLiteral("#####0") : QStringLiteral("####0.0"));
}

} // namespace caldavia
