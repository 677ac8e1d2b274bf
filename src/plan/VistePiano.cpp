/*
 * Keeps the view menu's check marks and the plan's layers in step. The checks are the state that
 * counts: a menu handler changes them and ApplicaViste then pushes them onto the layers, while
 * ControllaLayers goes the other way and sets checks from a drawing's layers.
 */
#include "plan/VistePiano.h"

#include "core/Comandi.h"
#include "plan/ComandiPiano.h"
#include "plan/LivelliPiano.h"
#include "plan/Piano.h"

namespace caldavia {

namespace {

// The enum value is used as the index into VociViste, so the table must keep the order of the
// enum.
VoceMenu& Voce(RegistroComandi& comandi, VoceViste voce)
{
    return comandi.Voce(QLatin1String(VociViste()[size_t(voce)].nomeVoce));
}

} // namespace

void ApplicaViste(PianoProgetto& piano, RegistroComandi& comandi)
{
    Drawkel& d = piano.Drawkel1;
    for (int32_t i = 1; i <= d.Layers.Count(); ++i) {
        DrawkelLayer& layer = *d.Layers(i);
        layer.SetLayerOn(Voce(comandi, VoceDelLivello(layer.LayerName())).Spuntata());
    }
    // Without a view the layers are still switched; there is just nothing to regenerate.
    if (piano.Vista)
        piano.Vista->Regen();
}

void ControllaLayers(const Drawkel& disegno, RegistroComandi& comandi)
{
    for (int32_t i = 1; i <= disegno.Layers.Count(); ++i) {
        const DrawkelLayer& layer = *disegno.Layers(i);
        const VoceViste voce = VoceDelLivello(layer.LayerName());
        // Several layers can share this item, so no single one may decide its check; it is set
        // once after the loop.
        if (voce != VoceViste::AltreParti)
            Voce(comandi, voce).ImpostaSpuntata(layer.LayerOn());
    }
    Voce(comandi, VoceViste::AltreParti).ImpostaSpuntata(true);
    comandi.Voce(QStringLiteral("mnuExportDXF")).ImpostaAbilitata(true);
}

const QHash<QString, std::function<void(ComandiPiano&)>>& ComandiViste()
{
    // Built on the first call and then shared. The engine comes in as an argument, so the table is
    // tied to no engine.
    static const QHash<QString, std::function<void(ComandiPiano&)>> comandi = [] {
        QHash<QString, std::function<void(ComandiPiano&)>> t;
        for (const VoceVisteDati& v : VociViste())
            t.insert(QLatin1String(v.nomeVoce), [voce = v.voce](ComandiPiano& motore) {
                VoceMenu& m = Voce(motore.ComandiUsati(), voce);
                m.ImpostaSpuntata(!m.Spuntata());
                ApplicaViste(motore.Piano(), motore.ComandiUsati());
            });
        t.insert(QStringLiteral("mnuEditDeselezionaTutto"), [](ComandiPiano& motore) {
            for (const VoceVisteDati& v : VociViste())
                Voce(motore.ComandiUsati(), v.voce).ImpostaSpuntata(false);
            ApplicaViste(motore.Piano(), motore.ComandiUsati());
        });
        return t;
    }();
    return comandi;
}

} // namespace caldavia
