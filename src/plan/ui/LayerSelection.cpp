#include "plan/ui/LayerSelection.h"

#include "plan/SceltaLivelli.h"
#include "plan/ui/LineTypeSelection.h"
#include "platform/Twips.h"
#include "platform/ui/FinestraDialogo.h"
#include "platform/ui/Griglia.h"

#include <QEvent>
#include <QMouseEvent>
#include <cmath>

namespace caldavia {

namespace {

// Notes that the next press the grid reports is the second of a double click.
class DoppioClicGriglia : public QObject {
public:
    using QObject::QObject;
    bool doppio = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            doppio = true;
        return QObject::eventFilter(oggetto, evento);
    }
};

int32_t Twips(int pixel)
{
    return int32_t(std::lround(PixelInTwips(pixel)));
}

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
    SceltaLivelli logica(piano);
    FinestraDialogo finestra(logica, genitore);
    logica.EseguiTipoLinea = [&finestra](SceltaTipoLinea& d) { return MostraLineTypeSelection(d, &finestra); };
    if (auto* griglia = qobject_cast<Griglia*>(finestra.Widget(QStringLiteral("Grid2")))) {
        // A layer's name reads from the left, even one made of digits.
        griglia->Celle().setColAlignment(SceltaLivelli::ColNome, SinistraCentro);
        MostraColori(*griglia, logica);
        auto* ascolto = new DoppioClicGriglia(&finestra);
        griglia->viewport()->installEventFilter(ascolto);
        QObject::connect(griglia, &Griglia::premuto, &finestra, [&, griglia, ascolto](const EventoMouseGriglia& e) {
            logica.MouseDownGriglia(float(e.y));
            if (!ascolto->doppio)
                return;
            ascolto->doppio = false;
            logica.Finestra = PosizioneDi(finestra, *griglia);
            logica.DoppioClicCella(e.riga, e.colonna);
            finestra.Sincronizza();
            MostraColori(*griglia, logica);
        });
    }
    finestra.exec();
    return logica.Risposta() == QLatin1String("Ok");
}

} // namespace caldavia
