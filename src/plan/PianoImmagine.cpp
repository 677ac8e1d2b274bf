#include "plan/PianoImmagine.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/InputNumerico.h"
#include "plan/ComandiPiano.h"
#include "plan/DrawkelClass.h"
#include "plan/LivelliPiano.h"
#include "platform/TestoNumeri.h"

#include <QFileInfo>
#include <cmath>
#include <exception>

namespace caldavia {

bool mnuImportaImmagine_Click(Progetto& p, PianoProgetto& piano, const PorteImmaginePiano& porte,
                              const ContestoPiano& contesto)
{
    const QImage immagine = porte.ScegliImmagine ? porte.ScegliImmagine() : QImage();
    if (immagine.isNull())
        return false;
    const QString risposta = porte.inboxs ? porte.inboxs(QStringLiteral("Fattore di scala:"),
                                                         FormatNumero(1, QStringLiteral("###########0.0##")))
                                          : QString();
    if (risposta.isEmpty())
        return false;
    float w = std::fabs(float(valore_numerico(risposta)));

    Puntatore::Clessidra();
    contesto.barra.ImpostaTesto(1, QStringLiteral("Caricamento file immagine in corso..."));

    // No record may name an entity of the drawing that goes.
    ScollegaPiano(p);
    Drawkel& d = piano.Drawkel1;
    DrawkelClass::Instance().CreateNewDrawing(d, piano.Vista);
    NuovoDisegno(piano, contesto.impostazioni);
    d.AddLayer(kLivelloImmagine);

    const float r = immagine.width() != 0 ? float(immagine.height()) / float(immagine.width()) : 0.0f;
    if (w == 0)
        w = 1;
    // A picture that could not be placed or saved leaves the plan without
    // it (or without its bitmap): the rest of the plan is set up all the same.
    try {
        const int32_t oggetti = d.Objects.Count();
        DrawkelClass::Instance().AddImage(d, immagine, 0, 0, 0, w, w * r, 0, QString(), kLivelloImmagine);
        if (d.Objects.Count() > oggetti) {
            // The project file carries the picture's bitmap with the drawing.
            const QFileInfo bitmap(d.Objects.Item(d.Objects.Count())->g1());
            if (bitmap.isFile())
                piano.ImmaginiAllegate.insert(bitmap.canonicalFilePath());
        }
    } catch (const std::exception&) {
    }

    d.SetLimits(0, 0, w, w * r);
    if (piano.Vista) {
        piano.Vista->Regen();
        piano.Vista->ZoomExtents();
    }
    AggiungiLayerPiano(d, contesto.comandi);
    AbilitaVoce(contesto.comandi, QStringLiteral("mnuExportDXF"), true);
    contesto.barra.ImpostaTesto(1, QString());
    Puntatore::Predefinito();
    return true;
}

} // namespace caldavia
