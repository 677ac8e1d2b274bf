/*
 * Draws the built-in hatch tiles, keeps pictures in an ordered list with text keys, and moves such
 * a list to and from an XML file. Aggiungi is the one way a picture enters the list, so its
 * refusals hold for the built-in set and for a loaded file alike. Positions count from 1 for
 * callers and from 0 inside the vector. ImageListRetini starts with the built-in pictures; loading
 * a library then replaces or extends what the given list holds, and saving numbers the pictures as
 * they stand.
 */
#include "archives/Retini.h"

#include "archives/Immagini.h"
#include "archives/XmlArchivio.h"
#include "core/BarraStato.h"
#include "platform/TestoNumeri.h"
#include "platform/Xml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

namespace caldavia {

namespace {

// A small hatch tile: kind of stroke, spacing, colour.
QImage tessera(int tipo, int passo, QRgb colore)
{
    constexpr int lato = 32;
    QImage img(lato, lato, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(QColor(colore), 1));
    // The strokes run from one tile before the edge to one tile past it because the slanted ones
    // lean by a whole tile: with a spacing of 8, the line from (40, 0) to (8, 32) still crosses
    // the right part. passo must be positive or the loop never ends.
    for (int k = -lato; k <= 2 * lato; k += passo) {
        switch (tipo) {
        case 0: p.drawLine(0, k, lato, k); break;                  // horizontal
        case 1: p.drawLine(k, 0, k - lato, lato); break;           // diagonal
        case 2: p.drawLine(k, 0, k - lato, lato); p.drawLine(k - lato, 0, k, lato); break; // cross
        case 3:                                                    // dots
            for (int j = 0; j < lato; j += passo)
                p.drawPoint(k, j);
            break;
        case 4:                                                    // bricks
            p.drawLine(0, k, lato, k);
            // Every other course is shifted by half a brick. With passo 8, k = 8 gives 1 * 8 / 2 =
            // 4 and joints at 4, 12, 20; k = 16 gives 0 and joints at 0, 8, 16.
            for (int x = ((k / passo) % 2) * passo / 2; x < lato; x += passo)
                p.drawLine(x, k, x, k + passo);
            break;
        // Type 5 of the built-in table ends up here, having no case of its own.
        default: p.drawLine(k, 0, k, lato); break;                 // vertical
        }
    }
    return img;
}

} // namespace

QString ListaImmagini::Chiave(int posizione) const
{
    // The range test comes before the subscript: position 1 reads entry 0, while 0 or Count() + 1
    // gives an empty string.
    return posizione >= 1 && posizione <= Count() ? voci_[size_t(posizione - 1)].chiave : QString();
}

QImage ListaImmagini::Immagine(int posizione) const
{
    return posizione >= 1 && posizione <= Count() ? voci_[size_t(posizione - 1)].immagine : QImage();
}

bool ListaImmagini::Aggiungi(int posizione, const QString& chiave, const QImage& immagine)
{
    // Position Count() + 1 is allowed because it appends.
    if (posizione < 1 || posizione > Count() + 1 || immagine.isNull())
        return false;
    // Empty keys are exempt from the comparison, so several pictures may have none.
    for (const Voce& v : voci_)
        if (!chiave.isEmpty() && v.chiave.compare(chiave, Qt::CaseInsensitive) == 0)
            return false;
    // Later pictures move up by one: inserting at 2 in a list of three turns the old 2 and 3 into
    // 3 and 4, which matters to whatever names a hatch by position.
    voci_.insert(voci_.begin() + (posizione - 1), Voce{chiave, immagine});
    return true;
}

const QStringList& ChiaviRetiniPredefinite()
{
    static const QStringList k{"acqua",    "amianto",  "aria",   "calcestruzzo", "carta",    "fibre", "impermeabilizzazioni",
                               "intercapedine", "intonaco", "laterizi", "legno", "sfusi", "plastica", "metallo",
                               "pannello", "piastrella", "roccia", "solai", "vetro"};
    return k;
}

void ImpostaRetiniPredefiniti(ListaImmagini& lista)
{
    struct Stile {
        int tipo, passo;
        QRgb colore;
    };
    static const Stile stili[19] = {
        {0, 6, 0x1f5fbf}, {2, 6, 0x606060}, {3, 8, 0x8fb0d0}, {3, 4, 0x505050}, {0, 4, 0x9a7b4f},
        {1, 3, 0xc08040}, {0, 2, 0x202020}, {5, 8, 0x8fb0d0}, {3, 3, 0xa08060}, {4, 8, 0xb03020},
        {1, 8, 0x8a5a2b}, {3, 5, 0x807040}, {2, 8, 0x3070a0}, {1, 2, 0x404040}, {2, 4, 0x607080},
        {4, 16, 0x4080a0}, {2, 5, 0x705030}, {1, 5, 0x303030}, {1, 10, 0x60a0c0},
    };
    // Without emptying first, a list that already holds these keys would refuse them as repeated.
    lista.Svuota();
    for (int i = 0; i < 19; ++i)
        lista.Aggiungi(i + 1, ChiaviRetiniPredefinite()[i], tessera(stili[i].tipo, stili[i].passo, stili[i].colore));
}

ListaImmagini& ImageListRetini()
{
    // Filled once, at the first call; later calls return the same object with whatever changes it
    // has had since.
    static ListaImmagini lista = [] {
        ListaImmagini l;
        ImpostaRetiniPredefiniti(l);
        return l;
    }();
    return lista;
}

bool SalvaRetiniXML(const ListaImmagini& lista, const QString& percorso, QString* errore)
{
    Puntatore::Clessidra();
    QCoreApplication::processEvents();
    pugi::xml_document doc;
    doc.append_child(pugi::node_comment).set_value(CommentoFileGenerato().toUtf8().constData());
    pugi::xml_node radice = doc.append_child("patterns");
    const int n = lista.Count();
    for (int i = 1; i <= n; ++i) {
        pugi::xml_node p = radice.append_child("pattern");
        AggiungiElementoTesto(p, QStringLiteral("index"), QString::number(i));
        AggiungiElementoTesto(p, QStringLiteral("key"), lista.Chiave(i).trimmed());
        QByteArray byte = BytesDaImmagine(lista.Immagine(i));
        if (byte.isEmpty())
            byte = QByteArray(1, '\0'); // the element of a missing picture
        AggiungiElementoBase64(p, QStringLiteral("immagine"), byte);
    }
    const bool ok = SalvaDocumentoXml(doc, percorso, errore);
    // Reached on success and on failure; a return added above it would skip the pointer's reset.
    Puntatore::Predefinito();
    return ok;
}

int CaricaRetini(ListaImmagini& lista, const QString& percorso)
{
    Puntatore::Clessidra();
    QCoreApplication::processEvents();
    pugi::xml_document doc;
    int aggiunti = 0;
    if (QFileInfo::exists(percorso) && CaricaXmlDaFile(doc, percorso)) {
        // The list is touched only after the file has been parsed. It must be emptied before the
        // loop, or the keys it holds would make Aggiungi refuse the same keys from the file.
        const std::vector<pugi::xml_node> pattern = SelezionaNodi(doc, "//patterns/pattern");
        if (pattern.size() == 19)
            lista.Svuota();
        for (const pugi::xml_node& p : pattern) {
            // The index is checked against the list as it stands at that moment: after emptying,
            // index 3 is accepted only once two pictures are in.
            const int indice = int(LeggiNumeroIniziale(TestoFiglio(p, "index")));
            const QString chiave = TestoFiglio(p, "key").trimmed();
            QByteArray byte;
            BytesBase64(p.child("immagine"), &byte);
            // Bytes that are no picture, such as the single zero byte SalvaRetiniXML writes for a
            // missing one, give a null image, which Aggiungi refuses.
            const QImage img = QImage::fromData(byte);
            if (lista.Aggiungi(indice, chiave, img))
                ++aggiunti;
        }
    }
    Puntatore::Predefinito();
    return aggiunti;
}

QString PercorsoRetiniUtente()
{
    // Qt builds this folder from the application's names, so they must be set before the first
    // call.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/patterns.xml");
}

void CaricaRetiniUtente(ListaImmagini& lista, const QString& percorsoInstallato)
{
    const QString utente = PercorsoRetiniUtente();
    if (!QFileInfo::exists(utente) && QFileInfo::exists(percorsoInstallato)) {
        // QFile::copy does not create folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(utente).absolutePath());
        QFile::copy(percorsoInstallato, utente);
    }
    CaricaRetini(lista, utente);
}

bool SalvaRetiniUtente(const ListaImmagini& lista, QString* errore)
{
    QDir().mkpath(QFileInfo(PercorsoRetiniUtente()).absolutePath());
    return SalvaRetiniXML(lista, PercorsoRetiniUtente(), errore);
}

} // namespace caldavia
