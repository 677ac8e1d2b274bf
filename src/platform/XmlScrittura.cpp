#include "platform/XmlScrittura.h"

#include <cstring>
#include <utility>
namespace caldavia {

namespace {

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

void ScrittoreXml::Dichiarazione() { testo_.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

void ScrittoreXml::Commento(const QString& testo)
{
    QString sicuro = testo;
    while (sicuro.contains(QLatin1String("--")))
        sicuro.replace(QLatin1String("--"), QLatin1String("- -"));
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
    if (aperti_.empty())
        return;
    testo_.append("</");
    testo_.append(aperti_.back());
    testo_.append('>');
    aperti_.pop_back();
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
    testo_.append('<');
    testo_.append(nome);
    if (byte.isEmpty()) {
        testo_.append("/>");
        return;
    }
    testo_.append('>');
    // The text's size first, then the bytes straight into their place.
    qsizetype lunghezza[256];
    for (int c = 0; c < 256; ++c)
        lunghezza[c] = tabella[size_t(c)].size();
    qsizetype dimensione = 0;
    for (const char c : byte)
        dimensione += lunghezza[uchar(c)];
    const qsizetype inizio = testo_.size();
    // Room for what follows too: a large text is not moved again.
    if (testo_.capacity() < inizio + dimensione)
        testo_.reserve((inizio + dimensione) + (inizio + dimensione) / 4 + (qsizetype(1) << 20));
    testo_.resize(inizio + dimensione);
    char* uscita = testo_.data() + inizio;
    for (const char c : byte) {
        const QByteArray& scritto = tabella[uchar(c)];
        if (lunghezza[uchar(c)] == 1) {
            *uscita++ = scritto[0];
        } else {
            std::memcpy(uscita, scritto.constData(), size_t(lunghezza[uchar(c)]));
            uscita += lunghezza[uchar(c)];
        }
    }
    testo_.append("</");
    testo_.append(nome);
    testo_.append('>');
}

ScrittoreXml::TabellaByte ScrittoreXml::TabellaCodifica(QString (*carattere)(unsigned char))
{
    TabellaByte tabella;
    for (int c = 0; c < 256; ++c) {
        ScrittoreXml x;
        x.AggiungiTesto(carattere(static_cast<unsigned char>(c)));
        tabella[size_t(c)] = x.Prendi();
    }
    return tabella;
}

void ScrittoreXml::ElementoBase64(QByteArrayView nome, const QByteArray& byte)
{
    testo_.append('<');
    testo_.append(nome);
    testo_.append(" xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" dt:dt=\"bin.base64\">");
    testo_.append(byte.toBase64());
    testo_.append("</");
    testo_.append(nome);
    testo_.append('>');
}

QByteArray ScrittoreXml::Prendi()
{
    aperti_.clear();
    return std::exchange(testo_, QByteArray());
}

void ScrittoreXml::AggiungiTesto(const QString& testo, bool attributo)
{
    const qsizetype n = testo.size();
    const QChar* c = testo.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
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
        if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x80) {
            testo_.append(char(u));
        } else if (QChar::isHighSurrogate(u)) {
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
