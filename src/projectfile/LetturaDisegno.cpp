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

namespace caldavia::lettura {

namespace {

void Interruttore(DocumentoLetto& d, const char* elemento, const char* voce)
{
    bool acceso = false;
    if (LeggiBooleano(d.Elemento(elemento), acceso))
        Comandi().Voce(QString::fromLatin1(voce)).ImpostaSpuntata(acceso);
}

} // namespace

void LeggiDisegno(DocumentoLetto& d)
{
    UltimaLettura().DisegnoLetto = {};
    QString testo;
    d.Testo("FileDXF", testo);
    MostraAvanzamento(75);

    if (!testo.trimmed().isEmpty()) {
        Interruttore(d, "ShowGrid", "mnuShowGrid");
        UltimaLettura().DisegnoPresente = true;
        Interruttore(d, "ShowAxes", "mnuShowAxes");
        Interruttore(d, "ShowBasePoint", "mnuShowBasePoint");
        Interruttore(d, "ShowLimits", "mnuShowLimits");
        UltimaLettura().DisegnoLetto.presente = true;
        UltimaLettura().DisegnoLetto.testoDxf = TestoDxfCrLf(testo);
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
        std::erase_if(UltimaLettura().DisegnoLetto.immagini,
                      [&](const ImmagineRaster& i) { return i.handle == handle; });
        UltimaLettura().DisegnoLetto.immagini.push_back({handle, byte, percorso});
    }
}

} // namespace caldavia::lettura
