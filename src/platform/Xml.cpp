#include "platform/Xml.h"

#include <QFile>
#include <QImage>

#include <algorithm>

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
