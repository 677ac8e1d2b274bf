/*
 * Runs the layer dialog by joining the logic in SceltaLivelli to a window and its grid. Mouse
 * events go from the grid to the logic, and after a double click the window and the cell colours
 * are brought up to date from it.
 */
#include "plan/ui/LayerSelection.h"

#include "plan/SceltaLivelli.h"
#include "plan/ui/LineTypeSelection.h"
#include "platform/Twips.h"
#include "platform/ui/FinestraDialogo.h"
#include "platform/ui/Griglia.h"

#include <cmath>

namespace caldavia {

namespace {

int32_t Twips(int pixel)
{
    return int32_t(std::lround(PixelInTwips(pixel)));
}

// All in twips: the window's left, top and width with its frame, and the grid's top measured
// inside the window.
SceltaLivelli::Posizione PosizioneDi(const QWidget& finestra, const QWidget& griglia)
{
    const QRect cornice = finestra.frameGeometry();
    return {Twips(cornice.left()), Twips(cornice.top()), Twips(cornice.width()),
            Twips(griglia.mapTo(&finestra, QPoint()).y())};
}

void MostraColori(Griglia& griglia, const SceltaLivelli& logica)
{
    for (int r = 1; r <= logica.Righe(); ++r)
        griglia.Celle().setCellForeColor(r, SceltaLivelli::ColColore, logica.ColoreCella(r));
}

} // namespace

bool MostraLayerSelection(PianoProgetto& piano, QWidget* genitore)
{
    // Declared before the window so that it is destroyed after it; the window and the grid's
    // handlers refer to it.
    SceltaLivelli logica(piano);
    FinestraDialogo finestra(logica, genitore);
    logica.EseguiTipoLinea = [&finestra](SceltaTipoLinea& d) { return MostraLineTypeSelection(d, &finestra); };
    if (auto* griglia = qobject_cast<Griglia*>(finestra.Widget(QStringLiteral("Grid2")))) {
        // A layer's name reads from the left, even one made of digits.
        griglia->Celle().setColAlignment(SceltaLivelli::ColNome, SinistraCentro);
        MostraColori(*griglia, logica);
        QObject::connect(griglia, &Griglia::premuto, &finestra,
                         [&logica](const EventoMouseGriglia& e) { logica.MouseDownGriglia(float(e.y)); });
        QObject::connect(griglia, &Griglia::doppioClic, &finestra, [&, griglia](const EventoMouseGriglia& e) {
            // Taken anew at each double click, since the window may have been moved in between.
            logica.Finestra = PosizioneDi(finestra, *griglia);
            logica.DoppioClicCella(e.riga, e.colonna);
            finestra.Sincronizza();
            // The double click may have changed a layer's colour, so the cells are coloured again.
            MostraColori(*griglia, logica);
        });
    }
    finestra.exec();
    return logica.Risposta() == QLatin1String("Ok");
}

} // namespace caldavia
