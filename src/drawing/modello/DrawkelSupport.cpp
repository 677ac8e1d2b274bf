/*
 * Turns font files, spline control points and MTEXT strings into plain values the drawing code can
 * use, with a few small number and text conversions beside them. The face name is found by
 * locating a font file, reading it whole and walking its big-endian tables, and the lookup by file
 * name is cached for the life of the process, the one state kept between calls. The spline curve
 * is a weighted sum of control points, with weights built from a knot rule that is computed on
 * demand, not stored. MTEXT is stripped in a single pass that may leave one leading font code,
 * which CodiceFontIniziale then measures.
 */
#include "drawing/modello/DrawkelSupport.h"

#include "drawing/modello/Drawkel.h"

#include "platform/TestoNumeri.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace caldavia {

namespace {

// Big-endian, as sfnt files store their numbers. The casts to uint8_t keep bytes of 0x80 and above
// from being sign-extended into the high bits. Neither this nor Long checks the range: the caller
// must know that the bytes are there.
uint16_t Word(const QByteArray& b, qsizetype at)
{
    return uint16_t((uint8_t(b[at]) << 8) | uint8_t(b[at + 1]));
}
uint32_t Long(const QByteArray& b, qsizetype at)
{
    return (uint32_t(Word(b, at)) << 16) | Word(b, at + 2);
}

// The font file: the path itself, else a file of that name (any case) in the
// system's font folders.
QString TrovaFileCarattere(const QString& nome)
{
    if (QFileInfo(nome).isFile())
        return nome;
    // A name with a slash was meant as a path, and that path is not a file, so the font folders
    // are not searched for it.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')))
        return QString();
    static QHash<QString, QString> trovati;
    const QString chiave = nome.toLower();
    if (auto it = trovati.constFind(chiave); it != trovati.cend())
        return it.value();
    QStringList cartelle = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    cartelle << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    QString percorso;
    for (const QString& cartella : cartelle) {
        QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
        while (percorso.isEmpty() && it.hasNext()) {
            it.next();
            // The whole file name is compared, extension included, so "arial" does not find
            // "arial.ttf". The first match in folder order wins.
            if (it.fileName().toLower() == chiave)
                percorso = it.filePath();
        }
        if (!percorso.isEmpty())
            break;
    }
    // A miss is stored too, as an empty path, so the slow walk through the folders runs once per
    // name; a font installed later under a missed name is not seen until the program restarts.
    trovati.insert(chiave, percorso);
    return percorso;
}

// The family name (name ID 1) of the sfnt font that starts at `inizio`.
QString NomeFamiglia(const QByteArray& dati, qsizetype inizio)
{
    const qsizetype size = dati.size();
    // The sfnt header takes 12 bytes, with the table count at 4, and each table record after it
    // takes 16, with the table's offset at 8.
    if (inizio < 0 || inizio + 12 > size)
        return QString();
    const int tabelle = Word(dati, inizio + 4);
    if (inizio + 12 + qsizetype(tabelle) * 16 > size)
        return QString();
    qsizetype name = -1;
    for (int t = 0; t < tabelle; ++t) {
        const qsizetype record = inizio + 12 + qsizetype(t) * 16;
        if (dati.mid(record, 4) == "name") {
            // Table offsets count from the start of the file, even for a font inside a collection,
            // so `inizio` is not added here.
            name = Long(dati, record + 8);
            break;
        }
    }
    if (name < 0 || name + 6 > size)
        return QString();
    const int conteggio = Word(dati, name + 2);
    const qsizetype testi = name + Word(dati, name + 4);
    if (name + 6 + qsizetype(conteggio) * 12 > size)
        return QString();

    // Windows Unicode English first, then any Windows or Unicode entry, then Macintosh.
    int miglioreRango = 0;
    QString migliore;
    for (int r = 0; r < conteggio; ++r) {
        const qsizetype rec = name + 6 + qsizetype(r) * 12;
        const int piattaforma = Word(dati, rec), codifica = Word(dati, rec + 2), lingua = Word(dati, rec + 4);
        if (Word(dati, rec + 6) != 1)
            continue;
        const qsizetype lunghezza = Word(dati, rec + 8), da = testi + Word(dati, rec + 10);
        // An entry whose text runs past the file is passed over, and the others still get their
        // chance.
        if (da + lunghezza > size)
            continue;
        int rango = 0;
        if (piattaforma == 3 && lingua == 0x409 && (codifica == 1 || codifica == 10))
            rango = 4;
        else if (piattaforma == 3 || piattaforma == 0)
            rango = 3;
        else if (piattaforma == 1 && codifica == 0)
            rango = 2;
        // Rank 0, an encoding not handled, never passes this test. Among equal ranks the first
        // entry stays, as a later one must be strictly better.
        if (rango <= miglioreRango)
            continue;
        const QByteArray byte = dati.mid(da, lunghezza);
        QString testo;
        if (piattaforma == 1)
            testo = QString::fromLatin1(byte);
        else
            testo = QStringDecoder(QStringDecoder::Utf16BE).decode(byte);
        // An empty text must not claim the rank, or a usable entry of lower rank would be shut
        // out.
        if (testo.isEmpty())
            continue;
        miglioreRango = rango;
        migliore = testo;
    }
    return migliore;
}

} // namespace

QString NomeCarattereDaFile(const QString& fileName)
{
    const QString percorso = TrovaFileCarattere(fileName);
    if (percorso.isEmpty())
        return QString();
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray dati = file.readAll();
    if (dati.size() < 12)
        return QString();
    // A collection lists the offsets of its fonts from byte 12 on; the first one is taken, which
    // needs 16 bytes to be there.
    if (dati.left(4) == "ttcf")
        return dati.size() >= 16 ? NomeFamiglia(dati, qsizetype(Long(dati, 12))) : QString();
    return NomeFamiglia(dati, 0);
}

// With order 4 and last index 5 the knots for i = 0 to 9 are 0, 0, 0, 0, 1, 2, 3, 3, 3, 3. The
// repeats at both ends make the curve start and finish on its end control points.
int16_t IndiceNodo(int16_t i, int16_t ordine, int16_t ultimoIndice)
{
    if (i < ordine)
        return 0;
    if (i > ultimoIndice)
        return int16_t(ultimoIndice - ordine + 2);
    return int16_t(i - ordine + 1);
}

double ValoreBaseBSpline(int16_t i, int16_t k, double t, int16_t ordine, int16_t ultimoIndice)
{
    if (k < 1 || k > SplineOrdineMassimo)
        return 0;
    auto u = [&](int j) { return double(IndiceNodo(int16_t(j), ordine, ultimoIndice)); };
    // N(i + j, 1, t) for j = 0..k-1, then raised one order at a time.
    std::vector<double> N(static_cast<size_t>(k));
    for (int j = 0; j < k; ++j)
        N[size_t(j)] = u(i + j) <= t && t < u(i + j + 1) ? 1.0 : 0.0;
    // Each round works in place: entry j is made from the old j and j + 1, so j must rise, and one
    // entry fewer is valid after each round until N[0] alone holds order k.
    for (int m = 2; m <= k; ++m) {
        for (int j = 0; j + m <= k; ++j) {
            const int a = i + j;
            double valore = 0;
            const double sinistra = u(a + m - 1) - u(a);
            // Repeated knots make this width 0; leaving the term out avoids a division by zero.
            if (sinistra != 0)
                valore += (t - u(a)) * N[size_t(j)] / sinistra;
            const double destra = u(a + m) - u(a + 1);
            if (destra != 0)
                valore += (u(a + m) - t) * N[size_t(j + 1)] / destra;
            N[size_t(j)] = valore;
        }
    }
    return N[0];
}

void CurvaSpline(const DrawkelEntity& e, std::vector<std::pair<double, double>>& punti)
{
    punti.clear();
    std::vector<double> px, py;
    const auto& controllo = e.ControlPoints();
    // The cap keeps every knot index, at most n + k, within int16_t.
    const int32_t quanti = std::min<int32_t>(controllo.Count(), 32000);
    for (int32_t i = 1; i <= quanti; ++i) {
        px.push_back(controllo.Item(i)->X());
        py.push_back(controllo.Item(i)->y());
    }
    if (px.size() < 2) {
        for (const auto& f : e.FitPoints())
            punti.emplace_back(f->X(), f->y());
        return;
    }
    const int16_t n = int16_t(px.size() - 1); // the last index
    int16_t k = e.g71() > 0 ? int16_t(e.g71() + 1) : int16_t(4);
    // The order cannot exceed the number of control points. Two points with degree 3 are brought
    // down to order 2, a straight segment.
    k = std::clamp<int16_t>(k, 2, int16_t(std::min<int>(n + 1, 26)));
    // Six control points of order 4 give 5 - 4 + 2 = 3 spans, so 30 steps of 0.1 and, with the end
    // point, 31 points.
    const int campate = n - k + 2;
    const int passi = 10 * campate;
    punti.reserve(size_t(passi) + 1);
    for (int s = 0; s < passi; ++s) {
        const double u = double(campate) * s / passi;
        // Only the basis functions of the span of u are not 0.
        const int m = int(std::floor(u));
        double X = 0, Y = 0;
        // For n = 5, k = 4 and u = 1.5, m is 1 and the control points 1 to 4 count.
        for (int i = std::max(0, m); i <= std::min<int>(n, m + k - 1); ++i) {
            const double N = ValoreBaseBSpline(int16_t(i), k, u, k, n);
            X += N * px[size_t(i)];
            Y += N * py[size_t(i)];
        }
        punti.emplace_back(X, Y);
    }
    // The end is added by hand: the knot intervals are open above, so at u = `campate` every basis
    // value is 0 and the sum would fall on the origin.
    punti.emplace_back(px.back(), py.back());
}

QString BinarioDaIntero(int32_t valore)
{
    // The leading zeros let a caller read the low 16 bits of any value without checking the
    // length: 5 gives sixteen zeros and then "101".
    return QString(16, QLatin1Char('0')) + QString::number(uint32_t(valore), 2);
}

QString VirgolaInPunto(const QString& testo)
{
    const qsizetype virgola = testo.indexOf(QLatin1Char(','));
    if (virgola < 0)
        return testo;
    QString risultato = testo;
    risultato[virgola] = QLatin1Char('.');
    return risultato;
}

int16_t GroupValueToInteger(double valore)
{
    if (!std::isfinite(valore))
        return 0;
    const double r = ArrotondaPari(valore, 0);
    // The range is tested before the cast, as converting a double that does not fit is undefined.
    // 32767.4 gives 32767, while 32768 gives 0.
    return r >= -32768 && r <= 32767 ? int16_t(r) : int16_t(0);
}

namespace {

// The text of a stacked fraction ("1/2", "1#2", "1^2"; "2^" a superscript):
// its two parts one after the other, over a "/" when both are there.
QString Impilato(QStringView corpo)
{
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c != QLatin1Char('/') && c != QLatin1Char('#') && c != QLatin1Char('^'))
            continue;
        const QStringView sopra = corpo.left(i), sotto = corpo.mid(i + 1);
        QString r = sopra.toString();
        // "/" and "#" put the slash even when one part is empty; "^" needs both, so "1^2" gives
        // "1/2" but "2^" and "^2" give "2".
        if (c != QLatin1Char('^') || (!sopra.isEmpty() && !sotto.isEmpty()))
            r += QLatin1Char('/');
        return r + sotto.toString();
    }
    return corpo.toString();
}

} // namespace

QString StripMTextCodes(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    // Where the value of a code ends: the first ";" from `da`, or the end.
    auto fineValore = [&text, n](qsizetype da) {
        const qsizetype f = text.indexOf(QLatin1Char(';'), da);
        return f < 0 ? n : f;
    };
    // Each case leaves `i` on the last character it used, and the loop's own step moves past it.
    // Escaped braces are consumed with their backslash, so the test for bare braces does not see
    // them.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            continue;
        if (ch != QLatin1Char('\\') || i + 1 >= n) {
            out += ch;
            continue;
        }
        const QChar code = text.at(i + 1);
        switch (code.unicode()) {
        case u'P':
        case u'N':
            // A paragraph, and a column break: the columns are drawn one
            // under the other.
            out += QLatin1Char('\r');
            ++i;
            break;
        case u'\\':
        case u'{':
        case u'}':
            out += code;
            ++i;
            break;
        case u'~':
            out += QLatin1Char(' ');
            ++i;
            break;
        case u'L':
        case u'l':
        case u'O':
        case u'o':
        case u'K':
        case u'k':
        case u'X':
            // Underline, overline, strike-through on and off; the break of
            // a dimension's text.
            ++i;
            break;
        case u'f':
        case u'F':
            // A font code that leads the text stays for the drawing, which
            // takes its face and options; anywhere else it goes.
            if (out.isEmpty()) {
                // In "\fArial|b1;Abc" the ";" is at 10, so 11 characters are kept. Without a ";"
                // the rest of the text is taken as the code. Dropped braces and codes add nothing
                // to `out`, so a font code just after them still counts as leading.
                const qsizetype f = fineValore(i + 2);
                out += QStringView(text).mid(i, std::min(f + 1, n) - i);
                i = f;
                break;
            }
            i = fineValore(i + 2);
            break;
        case u'A':
        case u'C':
        case u'c':
        case u'H':
        case u'Q':
        case u'T':
        case u'W':
        case u'p':
            // Alignment, colour, height, slant, tracking, width, paragraph:
            // the value up to its ";" goes with the code.
            i = fineValore(i + 2);
            break;
        case u'S': {
            const qsizetype f = fineValore(i + 2);
            out += Impilato(QStringView(text).mid(i + 2, f - i - 2));
            i = f;
            break;
        }
        default:
            // Not a formatting code ("\U+00B0" and the like): as written.
            out += ch;
            break;
        }
    }
    if (out.endsWith(QLatin1Char('\r')))
        out.chop(1);
    // Lower-case "\a" has no case above and reaches `out` as written, so "\a1;Text" becomes "Text"
    // here.
    if (out.size() >= 2 && out.at(0) == QLatin1Char('\\') && out.at(1) == QLatin1Char('a'))
        out.remove(0, 4);
    return out;
}

qsizetype CodiceFontIniziale(const QString& s)
{
    if (s.size() < 2 || s.at(0) != QLatin1Char('\\') || s.at(1).toLower() != QLatin1Char('f'))
        return 0;
    const qsizetype f = s.indexOf(QLatin1Char(';'));
    // -1 tells a font code that never ends from a text without one. For "\fArial|b1;Abc" the
    // result is 11, the index where the visible text begins.
    return f < 0 ? -1 : f + 1;
}

} // namespace caldavia
