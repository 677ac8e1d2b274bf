// The embedded floor plan: its DXF text, the plan's display switches (held by
// the check marks of the main window's view menu) and the raster pictures of
// its IMAGE entities, each written to a temporary file named by its handle.
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "platform/Xml.h"
#include "projectfile/LetturaCampi.h"
#include "projectfile/LetturaProgetto.h"
#include "projectfile/SezioniLettura.h"

#include <QFile>

#include <cstring>

namespace caldavia::lettura {

namespace {

void Interruttore(DocumentoLetto& d, RegistroComandi& comandi, const char* elemento, const char* voce)
{
    bool acceso = false;
    if (LeggiBooleano(d.Elemento(elemento), acceso))
        comandi.Voce(QString::fromLatin1(voce)).ImpostaSpuntata(acceso);
}

// The drawing text where the document holds it, when the plan can read it
// there as it would read the text with CR LF line ends: one piece of text,
// valid UTF-8, every CR followed by a LF. Its characters and lines (of the
// text with CR LF line ends) come with it.
bool TestoDelDocumento(const pugi::xml_node& elemento, QByteArrayView& testo, qint64& caratteri, qint64& righe)
{
    const pugi::xml_node figlio = elemento.first_child();
    if (!figlio) {
        testo = {};
        caratteri = righe = 0;
        return true;
    }
    if ((figlio.type() != pugi::node_pcdata && figlio.type() != pugi::node_cdata) || figlio.next_sibling())
        return false;
    const char* valore = figlio.value();
    const QByteArrayView t(valore, qsizetype(std::strlen(valore)));
    if (!t.isValidUtf8())
        return false;
    qint64 unita = 0, cr = 0, lf = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\r') {
            if (i + 1 >= n || t[i + 1] != '\n')
                return false;
            ++cr;
        } else if (c == '\n') {
            ++lf;
        }
        // UTF-16 units: one per character, two for one beyond the BMP.
        unita += ((c & 0xC0) != 0x80) + (c >= 0xF0);
    }
    righe = lf + (n > 0 && t[n - 1] != '\n' ? 1 : 0);
    caratteri = unita - cr - lf + 2 * righe;
    testo = t;
    return true;
}

// A text of blanks only (as QString::trimmed sees blanks).
bool Vuoto(QByteArrayView testo)
{
    for (const char c : testo) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(testo).trimmed().isEmpty();
        if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    }
    return true;
}

} // namespace

DisegnoIncorporato LeggiDisegno(DocumentoLetto& d, const DocumentoXmlProgetto& documento, RegistroComandi& comandi,
                                BarraStato& barra)
{
    DisegnoIncorporato letto;
    // Where the file lies (the document holds the element empty), or in the
    // document.
    const bool nelFile = documento.lunghezzaDisegno > 0;
    const pugi::xml_node elemento = nelFile ? pugi::xml_node() : d.Elemento("FileDXF");
    QByteArrayView proprio;
    qint64 caratteri = 0, righe = 0;
    const bool nelDocumento = !nelFile && elemento && TestoDelDocumento(elemento, proprio, caratteri, righe);
    if (nelFile) {
        // Its lines as the text with CR LF line ends has them.
        const TestoXmlSemplice& e = documento.esameDisegno;
        righe = e.lineFeed + (e.dopoUltimoLineFeed ? 1 : 0);
        caratteri = e.unita - e.ritorni - e.lineFeed + 2 * righe;
    }
    QString testo;
    if (!nelFile && !nelDocumento)
        d.Testo("FileDXF", testo);
    MostraAvanzamento(barra, AvanzamentoTestoDisegno);

    const bool vuoto = nelFile ? documento.esameDisegno.asciiSoloSpazi
                               : nelDocumento ? Vuoto(proprio) : testo.trimmed().isEmpty();
    if (!vuoto) {
        Interruttore(d, comandi, "ShowGrid", "mnuShowGrid");
        letto.presente = true;
        Interruttore(d, comandi, "ShowAxes", "mnuShowAxes");
        Interruttore(d, comandi, "ShowBasePoint", "mnuShowBasePoint");
        Interruttore(d, comandi, "ShowLimits", "mnuShowLimits");
        if (nelFile) {
            letto.file = documento.file.get();
            letto.inizio = documento.inizioDisegno;
            letto.lunghezza = documento.lunghezzaDisegno;
            letto.caratteri = caratteri;
            letto.righe = righe;
        } else if (nelDocumento) {
            letto.dxf = QByteArray::fromRawData(proprio.constData(), proprio.size());
            letto.caratteri = caratteri;
            letto.righe = righe;
        } else {
            const QString crlf = TestoDxfCrLf(testo);
            letto.dxf = crlf.toUtf8();
            letto.caratteri = crlf.size();
            letto.righe = crlf.count(QLatin1String("\r\n"));
        }
    }

    for (const pugi::xml_node& voce : d.Voci("ImmaginiDXF", "ImmagineDXF")) {
        const pugi::xml_node nodoHandle = voce.child("Handle");
        const QString handle = TestoNodo(nodoHandle).trimmed();
        QByteArray byte;
        if (!BytesBase64(voce.child("ImmagineDXF"), &byte)) {
            AvvisoImmagine(d, "ImmagineDXF");
            continue;
        }
        if (byte.isEmpty())
            continue;
        const QString percorso = FileImmagineRaster(handle);
        if (!nodoHandle || percorso.isEmpty()) {
            d.Avviso(QStringLiteral("Immagine del disegno con handle '%1' non valido: ignorata.").arg(handle));
            continue;
        }
        QFile::remove(percorso);
        QFile file(percorso);
        if (!file.open(QIODevice::WriteOnly) || file.write(byte) != byte.size()) {
            d.Avviso(QStringLiteral("Impossibile scrivere l'immagine del disegno con handle '%1'.").arg(handle));
            continue;
        }
        file.close();
        std::erase_if(letto.immagini, [&](const ImmagineRaster& i) { return i.handle == handle; });
        letto.immagini.push_back({handle, byte, percorso});
    }
    return letto;
}

} // namespace caldavia::lettura
