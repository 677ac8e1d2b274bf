#include "projectfile/ScritturaDisegno.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "drawing/dxf/DxfLetturaTesto.h"
#include "drawing/dxf/DxfScrittura.h"
#include "plan/Piano.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace caldavia {

namespace {

constexpr qint64 kMinimoImmagine = 101;
constexpr qint64 kMassimoImmagine = qint64(32) << 20;

QString Canonico(const QString& percorso)
{
    const QString c = QFileInfo(percorso).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(percorso).absoluteFilePath() : c;
}

// The picture may travel in the project file: restored from one, or attached.
bool Ammessa(const PianoProgetto& piano, const QString& percorso)
{
    const QString c = Canonico(percorso);
    if (piano.ImmaginiAllegate.contains(c))
        return true;
    for (const ImmaginePiano& i : piano.ImmaginiRipristinate)
        if (!i.percorso.isEmpty() && Canonico(i.percorso) == c)
            return true;
    return false;
}

// The bytes of a picture file that may be embedded; empty otherwise.
QByteArray BytesImmagine(const PianoProgetto& piano, const QString& percorso)
{
    if (percorso.isEmpty() || !Ammessa(piano, percorso))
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

void Interruttore(ScrittoreXml& x, const RegistroComandi& comandi, QByteArrayView elemento, const char* voce)
{
    const VoceMenu* v = comandi.TrovaVoce(QString::fromLatin1(voce));
    x.ElementoAscii(elemento, v && v->Spuntata() ? QByteArrayView("True") : QByteArrayView("False"));
}

} // namespace

void AllegaImmagineDisegno(PianoProgetto& piano, const QString& percorso)
{
    if (!percorso.isEmpty())
        piano.ImmaginiAllegate.insert(Canonico(percorso));
}

void ScriviSezioneDisegno(ScrittoreXml& x, const Progetto& p, bool xmlSemplice, const RegistroComandi& comandi,
                          BarraStato& barra)
{
    ScriviSezioneDisegno(x, p.Piano.get(), xmlSemplice, comandi, barra);
}

void ScriviSezioneDisegno(ScrittoreXml& x, PianoProgetto* piano, bool xmlSemplice, const RegistroComandi& comandi,
                          BarraStato& barra)
{
    MostraAvanzamento(barra, 50);
    if (!piano)
        return;
    piano->ScrittoNelDocumento = false;
    Drawkel* pianta = &piano->Drawkel1;
    if (xmlSemplice)
        return;
    // A drawing the project's file held and the plan could not read goes back
    // as it was read, while the plan is the empty one its load left.
    if (!piano->DisegnoNonLetto.isEmpty() && pianta->Entities.IsEmpty() && pianta->FileStatus() != 2) {
        x.Elemento("FileDXF", QString::fromUtf8(piano->DisegnoNonLetto));
        Interruttore(x, comandi, "ShowGrid", "mnuShowGrid");
        Interruttore(x, comandi, "ShowAxes", "mnuShowAxes");
        Interruttore(x, comandi, "ShowBasePoint", "mnuShowBasePoint");
        Interruttore(x, comandi, "ShowLimits", "mnuShowLimits");
        x.Apri("ImmaginiDXF");
        for (const ImmaginePiano& i : piano->ImmaginiRipristinate)
            if (const QByteArray byte = BytesImmagine(*piano, i.percorso); !byte.isEmpty()) {
                x.Apri("ImmagineDXF");
                x.Elemento("Handle", i.handle);
                x.ElementoBase64("ImmagineDXF", byte);
                x.Chiudi();
            }
        x.Chiudi();
        return;
    }
    // A plain XML file carries nothing of the drawing, which therefore stays
    // as modified as it was.
    if (pianta->Entities.IsEmpty())
        return;

    // The Windows-1252 text goes into the document byte by byte, as its
    // characters would, a piece at a time as the writer makes it; a write
    // that fails leaves the element empty.
    static const ScrittoreXml::TabellaByte windows1252 = ScrittoreXml::TabellaCodifica([](unsigned char c) {
        const char byte = char(c);
        return DxfDecodifica(std::string_view(&byte, 1), DxfCodifica::Windows1252);
    });
    const bool scritto = x.ElementoByte("FileDXF", windows1252, [&](const ScrittoreXml::AccodaByte& accoda) {
        return WriteDXFStream(
                   *pianta,
                   [&](std::string_view pezzo) {
                       accoda(QByteArrayView(pezzo.data(), qsizetype(pezzo.size())));
                       return true;
                   },
                   false, kDxfPrecisioneEsatta, 14, true)
            .ok;
    });
    Interruttore(x, comandi, "ShowGrid", "mnuShowGrid");
    Interruttore(x, comandi, "ShowAxes", "mnuShowAxes");
    Interruttore(x, comandi, "ShowBasePoint", "mnuShowBasePoint");
    Interruttore(x, comandi, "ShowLimits", "mnuShowLimits");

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
        const QByteArray byte = BytesImmagine(*piano, percorso);
        if (byte.isEmpty())
            continue;
        x.Apri("ImmagineDXF");
        x.Elemento("Handle", e.g340().trimmed());
        x.ElementoBase64("ImmagineDXF", byte);
        x.Chiudi();
    }
    x.Chiudi();
    piano->ScrittoNelDocumento = scritto;
}

void DisegnoSalvato(PianoProgetto& piano)
{
    if (piano.ScrittoNelDocumento)
        piano.Drawkel1.SetFileStatus(1);
    piano.ScrittoNelDocumento = false;
}

} // namespace caldavia
