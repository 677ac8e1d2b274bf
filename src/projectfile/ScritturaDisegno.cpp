#include "projectfile/ScritturaDisegno.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "drawing/DxfLetturaTesto.h"
#include "drawing/DxfScrittura.h"
#include "projectfile/LetturaProgetto.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace caldavia {

namespace {

constexpr qint64 kMinimoImmagine = 101;
constexpr qint64 kMassimoImmagine = qint64(32) << 20;

QSet<QString>& Allegate()
{
    static QSet<QString> allegate;
    return allegate;
}

// The plan written into the last document, until the document is saved.
Drawkel* piantaScritta = nullptr;

QString Canonico(const QString& percorso)
{
    const QString c = QFileInfo(percorso).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(percorso).absoluteFilePath() : c;
}

// The picture may travel in the project file: restored from one, or attached.
bool Ammessa(const QString& percorso)
{
    const QString c = Canonico(percorso);
    if (Allegate().contains(c))
        return true;
    for (const ImmagineRaster& i : DisegnoLetto.immagini)
        if (!i.percorso.isEmpty() && Canonico(i.percorso) == c)
            return true;
    return false;
}

// The bytes of a picture file that may be embedded; empty otherwise.
QByteArray BytesImmagine(const QString& percorso)
{
    if (percorso.isEmpty() || !Ammessa(percorso))
        return {};
    const QFileInfo info(percorso);
    if (!info.isFile() || info.size() < kMinimoImmagine || info.size() > kMassimoImmagine)
        return {};
    static const QSet<QByteArray> formati = {"bmp", "jpeg", "png", "gif", "tiff"};
    if (!formati.contains(QImageReader::imageFormat(percorso)))
        return {};
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray byte = file.readAll();
    return byte.size() >= kMinimoImmagine ? byte : QByteArray();
}

void Interruttore(ScrittoreXml& x, QByteArrayView elemento, const char* voce)
{
    const VoceMenu* v = Comandi().TrovaVoce(QString::fromLatin1(voce));
    x.ElementoAscii(elemento, v && v->Spuntata() ? QByteArrayView("True") : QByteArrayView("False"));
}

} // namespace

void AllegaImmagineDisegno(const QString& percorso)
{
    if (!percorso.isEmpty())
        Allegate().insert(Canonico(percorso));
}

void DimenticaImmaginiAllegate() { Allegate().clear(); }

void ScriviSezioneDisegno(ScrittoreXml& x, bool xmlSemplice)
{
    ScriviSezioneDisegno(x, AgganciDisegnoRegistrati.Pianta ? AgganciDisegnoRegistrati.Pianta() : nullptr,
                         xmlSemplice);
}

void ScriviSezioneDisegno(ScrittoreXml& x, Drawkel* pianta, bool xmlSemplice)
{
    const AgganciDisegnoProgetto& g = AgganciDisegnoRegistrati;
    const VoceMenu* calcolo = Comandi().TrovaVoce(QStringLiteral("menu_fabbisogno"));
    if (calcolo && calcolo->Abilitata()) {
        if (g.EseguiCalcoli)
            g.EseguiCalcoli();
        for (const auto* scrittore : {&g.SalvaXMLDatiCalcolati, &g.SalvaXMLDatiCalcolati11300,
                                      &g.SalvaXMLDatiCalcolati12831})
            if (*scrittore)
                (*scrittore)(x);
    }
    MostraAvanzamento(50);

    piantaScritta = nullptr;
    // A plain XML file carries nothing of the drawing, which therefore stays
    // as modified as it was.
    if (!pianta || pianta->Entities.IsEmpty() || xmlSemplice)
        return;

    QByteArray dxf;
    const bool scritto = WriteDXFBytes(*pianta, dxf).ok;
    x.Elemento("FileDXF",
               DxfDecodifica(std::string_view(dxf.constData(), size_t(dxf.size())), DxfCodifica::Windows1252));
    Interruttore(x, "ShowGrid", "mnuShowGrid");
    Interruttore(x, "ShowAxes", "mnuShowAxes");
    Interruttore(x, "ShowBasePoint", "mnuShowBasePoint");
    Interruttore(x, "ShowLimits", "mnuShowLimits");

    x.Apri("ImmaginiDXF");
    const int32_t n = pianta->Entities.Count();
    for (int32_t i = 1; i <= n; ++i) {
        const DrawkelEntity& e = *pianta->Entities.Item(i);
        if (e.EntityType() != QLatin1String("IMAGE"))
            continue;
        QString percorso; // the last definition of that handle names the file
        for (const auto& o : pianta->Objects)
            if (o->Handle() == e.g340() && !o->g1().isEmpty())
                percorso = o->g1();
        const QByteArray byte = BytesImmagine(percorso);
        if (byte.isEmpty())
            continue;
        x.Apri("ImmagineDXF");
        x.Elemento("Handle", e.g340().trimmed());
        x.ElementoBase64("ImmagineDXF", byte);
        x.Chiudi();
    }
    x.Chiudi();
    if (scritto)
        piantaScritta = pianta;
}

void DisegnoSalvato()
{
    if (piantaScritta)
        piantaScritta->SetFileStatus(1);
    piantaScritta = nullptr;
}

} // namespace caldavia
