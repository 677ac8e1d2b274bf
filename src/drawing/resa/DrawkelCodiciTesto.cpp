/*
 * Turns the stored text of a drawing into the characters to draw, and a text style into a font
 * name. Expansion takes two passes: codes are first replaced in a buffer where a character up to
 * 255 may stand for a raw byte, then that buffer is decoded as UTF-8. The hexadecimal helpers
 * serve the first pass, the sequence helpers the second. The font lookup is separate and leaves a
 * second result, the SHX flag, in the shared engine state.
 */
#include "drawing/resa/DrawkelCodiciTesto.h"

#include "drawing/modello/Drawkel.h"
#include "drawing/resa/DrawkelMotore.h"
#include "drawing/modello/DrawkelSupport.h"
#include "platform/TestoNumeri.h"

#include <QHash>

#include <cmath>

namespace caldavia {

int16_t HexDigitValue(const QString& ch)
{
    if (ch.size() == 1) {
        const char16_t c = ch.at(0).unicode();
        if (c >= u'A' && c <= u'F')
            return int16_t(10 + (c - u'A'));
    }
    const double v = ArrotondaPari(LeggiNumeroIniziale(ch), 0);
    // Tested before the cast, since converting a double outside the target range is undefined;
    // such a value, or a NaN, gives 0.
    return v >= -32768 && v <= 32767 ? int16_t(v) : int16_t(0);
}

int32_t ParseHexNumber(const QString& text)
{
    double risultato = 0;
    const qsizetype L = text.size();
    // Each digit weighs 16 to the power of the number of digits behind it: "1F" is 16 * 1 + 1 * 15
    // = 31. The sum is a double, so a long text passes 32 bits without integer overflow and is
    // clamped below.
    for (qsizetype i = 0; i < L; ++i)
        risultato += std::pow(16.0, double(L - 1 - i)) * HexDigitValue(text.mid(i, 1));
    if (risultato > 2147483647.0)
        return INT32_MAX;
    if (risultato < -2147483648.0)
        return INT32_MIN;
    return int32_t(ArrotondaPari(risultato, 0));
}

int32_t Utf8SequenceValue(const QByteArray& bytes)
{
    // Plain char may be signed; going through uint8_t keeps C3 at 195 instead of -61.
    auto b = [&bytes](int i) { return int32_t(uint8_t(bytes[i])); };
    switch (bytes.size()) {
    case 1: return b(0);
    // C3 A8 gives 3 * 64 + 40 = 232.
    case 2: return (b(0) & 31) * 64 + (b(1) & 63);
    case 3: return (b(0) & 15) * 4096 + (b(1) & 63) * 64 + (b(2) & 63);
    default: return 0;
    }
}

QString DecodeUtf8Bytes(const QByteArray& bytes)
{
    QString r;
    r.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uint8_t b = uint8_t(bytes[i]);
        // The accepted lead bytes give at most 1FFF and 1BF, so each value fits one char16_t
        // without a surrogate pair.
        if (b == 0xE1 && i + 2 < n) {
            r += QChar(char16_t(Utf8SequenceValue(bytes.mid(i, 3))));
            i += 3;
        } else if (b >= 0xC3 && b <= 0xC6 && i + 1 < n) {
            r += QChar(char16_t(Utf8SequenceValue(bytes.mid(i, 2))));
            i += 2;
        } else {
            r += QChar(char16_t(b));
            ++i;
        }
    }
    return r;
}

namespace {

// The text as 8-bit characters and UTF-8 decoding; characters beyond the
// 8-bit set are kept where they stand (the runs between them are decoded).
QString Decodifica(const QString& r)
{
    QString out;
    QByteArray run;
    for (const QChar c : r) {
        if (c.unicode() <= 0xFF) {
            run.append(char(c.unicode()));
            continue;
        }
        // Flushed first to keep the order. A lead byte ending the run stays a character and never
        // joins bytes across the wide one.
        out += DecodeUtf8Bytes(run);
        run.clear();
        out += c;
    }
    out += DecodeUtf8Bytes(run);
    return out;
}

} // namespace

QString ExpandSpecialTextCodes(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Most texts hold no code and no lead byte: they stay as they are.
    bool semplice = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The range spans the lowest to the highest lead byte the decoder knows; values between
        // that lead nothing only cost the full pass.
        if (u == u'%' || u == u'\\' || (u >= 0xC3 && u <= 0xE1)) {
            semplice = false;
            break;
        }
    }
    if (semplice)
        return text;
    const qsizetype L = text.size();
    QString R;
    R.reserve(L);
    qsizetype i = 0; // 0-based
    while (i < L) {
        if (i + 1 < L && text.at(i) == QLatin1Char('%') && text.at(i + 1) == QLatin1Char('%')) {
            // A "%%" ending the text leaves c null and takes the number branch, where i passes L
            // and the loop ends.
            const QChar c = i + 2 < L ? text.at(i + 2).toLower() : QChar();
            if (c == QLatin1Char('c')) {
                R += QChar(216);
                i += 3;
            } else if (c == QLatin1Char('p')) {
                R += QChar(177);
                i += 3;
            } else if (c == QLatin1Char('d')) {
                R += QChar(176);
                i += 3;
            } else if (c == QLatin1Char('u') || c == QLatin1Char('o')) {
                // Underline and overline on or off: not drawn.
                i += 3;
            } else {
                // The field from i + 2: up to the space at or after i + 2
                // (one character past it), or to the end; at most three.
                const qsizetype spazio = text.indexOf(QLatin1Char(' '), i + 2);
                // In "%%65 x" the space is at 4, so n is 3, the field is "65 " and i moves to 5:
                // the space is consumed and the result is "Ax". n is at least 1.
                qsizetype n = spazio >= 0 ? spazio - i - 1 : L - i - 1;
                n = std::min<qsizetype>(n, 3);
                const QString campo = text.mid(i + 2, n);
                const double valore = ArrotondaPari(LeggiNumeroIniziale(campo), 0);
                // The code may be one byte of a sequence: "%%195%%168" leaves C3 and A8, which the
                // final decoding joins into character 232.
                if (valore > 32 && valore <= 255)
                    R += QChar(char16_t(valore));
                i += n + 2;
            }
        } else if (text.mid(i, 3) == QLatin1String("\\U+")) {
            const QString codice = text.mid(i + 3, 4);
            if (codice == QLatin1String("2205"))
                R += QChar(216);
            else if (codice == QLatin1String("00B1"))
                R += QChar(177);
            else if (codice == QLatin1String("00B0"))
                R += QChar(176);
            else
                R += QChar(char16_t(ParseHexNumber(codice.right(2)) & 0xFF));
            i += 7;
            // This character skips the code tests: in "\U+00B0%%c" the first % is copied here, so
            // the rest no longer starts a code.
            if (i < L) {
                R += text.at(i);
                ++i;
            }
        } else {
            R += text.at(i);
            ++i;
        }
    }
    return Decodifica(R);
}

QString FontFaceFromFile(const QString& fileName)
{
    // Kept for the whole run, empty faces included, so each name is looked up once. The table has
    // no lock: calls must not overlap between threads.
    static QHash<QString, QString> noti;
    const auto it = noti.constFind(fileName);
    if (it != noti.cend())
        return it.value();
    const QString face = NomeCarattereDaFile(fileName);
    noti.insert(fileName, face);
    return face;
}

QString ResolveStyleFont(const Drawkel& d, const QString& styleName)
{
    StatoMotoreDisegno& m = MotoreDisegno();
    // Reset before any return, so the flag describes the latest call only; read it before
    // resolving another style.
    m.ShxFontInUse = false;
    QString nome;
    if (!styleName.isEmpty()) {
        if (!d.TextStyleExists(styleName))
            return styleName;
        auto stile = d.Styles.Find(styleName);
        if (!stile)
            stile = d.Styles.FindTrimmedUpperName(styleName);
        nome = stile ? stile->FontFileName() : QString();
    } else {
        // Styles keep their names as written ("Standard").
        if (d.Styles.IsEmpty() ||
            d.Styles.First()->StyleName().trimmed().compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) != 0)
            return {};
        const auto standard = d.Styles.First();
        nome = standard ? standard->FontFileName() : QString();
    }
    const qsizetype punto = nome.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return nome;
    if (nome.mid(punto + 1).toLower() == QLatin1String("ttf"))
        nome = FontFaceFromFile(nome);
    // Searched again because a face may have replaced the file name; "Arial" has no dot, is
    // compared whole and passes unchanged.
    const qsizetype p2 = nome.indexOf(QLatin1Char('.'));
    const QString estensione = (p2 < 0 ? nome : nome.mid(p2 + 1)).toLower();
    if (estensione == QLatin1String("shx")) {
        nome.chop(4);
        m.ShxFontInUse = true;
    }
    return nome;
}

} // namespace caldavia
