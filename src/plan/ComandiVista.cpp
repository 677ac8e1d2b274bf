/*
 * Carries out the view commands of the menu on the engine's plan. The show switches invert the
 * menu check first and then hand its new state to the view, so the check leads and the view
 * follows. ApplicaInterruttori brings a view into line with the checks without changing them.
 * Zooms and redraws act on the view directly and do nothing when the plan has none.
 */
#include "plan/ComandiVista.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/InputNumerico.h"
#include "platform/TestoNumeri.h"
#include "plan/ComandiPiano.h"

#include <cmath>

namespace caldavia {

namespace {

// The plan's view; a plan without one (no window) takes nothing.
VistaPiano* Vista(ComandiPiano& motore) { return motore.Piano().Vista; }

void Regen(ComandiPiano& motore)
{
    if (VistaPiano* v = Vista(motore))
        v->Regen();
}

// The item's check inverted; the new check.
bool Inverti(RegistroComandi& comandi, const QString& voce)
{
    VoceMenu& v = comandi.Voce(voce);
    v.ImpostaSpuntata(!v.Spuntata());
    return v.Spuntata();
}

// The setter comes as a pointer to member, so one routine serves several switches. The check is
// inverted even without a view, and ApplicaInterruttori can pass it on to a later one.
void Mostra(ComandiPiano& motore, const QString& voce, void (VistaPiano::*imposta)(bool))
{
    const bool spunta = Inverti(motore.ComandiUsati(), voce);
    if (VistaPiano* v = Vista(motore))
        (v->*imposta)(spunta);
    Regen(motore);
}

// Unlike Mostra, asks for no regeneration after the call.
void Zoom(ComandiPiano& motore, void (VistaPiano::*zoom)())
{
    if (VistaPiano* v = Vista(motore))
        (v->*zoom)();
}

} // namespace

void mnuDisegnoRidisegna_Click(ComandiPiano& motore)
{
    Puntatore::Clessidra();
    if (VistaPiano* v = Vista(motore))
        v->Refresh();
    Puntatore::Predefinito();
}

void mnuDisegnoRigenera_Click(ComandiPiano& motore)
{
    Puntatore::Clessidra();
    // Raised just around the regeneration; left on, it would make later ones count as explicit
    // too.
    motore.S.RigenerazioneEsplicita = true;
    Regen(motore);
    motore.S.RigenerazioneEsplicita = false;
    Puntatore::Predefinito();
}

void mnuShowGrid_Click(ComandiPiano& motore)
{
    const QString voce = QStringLiteral("mnuShowGrid");
    const bool spunta = Inverti(motore.ComandiUsati(), voce);
    PianoProgetto& piano = motore.Piano();
    // The spacing is asked when the grid goes on and a viewport exists; otherwise the switch takes
    // effect without a prompt. Viewports count from 1.
    if (spunta && !piano.Drawkel1.ViewPorts.IsEmpty()) {
        DrawkelViewport& vp = *piano.Drawkel1.ViewPorts.Item(1);
        if (vp.ViewPortName() == QLatin1String("*ACTIVE")) {
            const QString testo = FormatNumero(vp.GridSpacingX(), piano.FmtCoords);
            const QString risposta = motore.Porte.inboxs
                                         ? motore.Porte.inboxs(QStringLiteral("Spaziatura della griglia [m]:"), testo)
                                         : QString();
            // An empty answer, or no port to ask with, undoes the inversion and leaves before view
            // and viewport are touched.
            if (risposta.isEmpty()) {
                motore.ComandiUsati().Voce(voce).ImpostaSpuntata(false);
                return;
            }
            // The sign is dropped and one step serves both axes: -0.5 gives 0.5 by 0.5.
            const float passo = float(std::fabs(valore_numerico(risposta)));
            vp.SetGridOnOff(1);
            vp.SetGridSpacingX(passo);
            vp.SetGridSpacingY(passo);
        }
    }
    if (VistaPiano* v = Vista(motore))
        v->SetShowGrid(spunta);
    Regen(motore);
}

void ApplicaInterruttori(VistaPiano& vista, RegistroComandi& comandi)
{
    const auto spunta = [&comandi](const char* voce) {
        return comandi.Voce(QString::fromLatin1(voce)).Spuntata();
    };
    vista.SetShowGrid(spunta("mnuShowGrid"));
    vista.SetShowAxes(spunta("mnuShowAxes"));
    vista.SetShowBasePoint(spunta("mnuShowBasePoint"));
    vista.SetShowLimits(spunta("mnuShowLimits"));
}

void mnuShowAxes_Click(ComandiPiano& motore) { Mostra(motore, QStringLiteral("mnuShowAxes"), &VistaPiano::SetShowAxes); }
void mnuShowBasePoint_Click(ComandiPiano& motore)
{
    Mostra(motore, QStringLiteral("mnuShowBasePoint"), &VistaPiano::SetShowBasePoint);
}
void mnuShowLimits_Click(ComandiPiano& motore)
{
    Mostra(motore, QStringLiteral("mnuShowLimits"), &VistaPiano::SetShowLimits);
}

void mnuViewZoomPrevious_Click(ComandiPiano& motore) { Zoom(motore, &VistaPiano::ZoomPrevious); }
void mnuViewZoomLimits_Click(ComandiPiano& motore) { Zoom(motore, &VistaPiano::ZoomLimits); }
void mnuViewZoomExtents_Click(ComandiPiano& motore) { Zoom(motore, &VistaPiano::ZoomExtents); }
void mnuViewZoomIn_Click(ComandiPiano& motore) { Zoom(motore, &VistaPiano::ZoomIn); }
void mnuViewZoomOut_Click(ComandiPiano& motore) { Zoom(motore, &VistaPiano::ZoomOut); }

void mnuDisegno_Click(ComandiPiano& motore)
{
    // Worked out at each opening of the menu, so the item follows the drawing's current content.
    AbilitaVoce(motore.ComandiUsati(), QStringLiteral("mnuDisegnoPlot"), motore.Piano().Drawkel1.Entities.Count() != 0);
}

void mnuDisegnoPiani_Click(ComandiPiano& motore)
{
    // Without the port, or when the dialog is not confirmed, the plan is not regenerated.
    if (motore.PorteMenu.LayerSelection && motore.PorteMenu.LayerSelection())
        Regen(motore);
}

void mnuDisegnoPlot_Click(ComandiPiano& motore)
{
    if (motore.PorteMenu.Plot)
        motore.PorteMenu.Plot();
}

} // namespace caldavia
