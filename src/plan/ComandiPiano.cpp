/*
 * Runs the click protocol of the plan commands as a state machine kept in the flags of S. Arma
 * raises a command's first flag; the next point reaches Drawkel1_MouseUp, which hands it either to
 * PrimoPunto, moving the command to its second flag, or to the completion that ends it. Under
 * manual input the same path is walked without the mouse: Arma and PrimoPunto open the point
 * dialog and call Drawkel1_MouseUp themselves with the typed point. Drawkel1_MouseMove gives
 * feedback for the flags now set, and TastoEsc drops them all.
 */
#include "plan/ComandiPiano.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/StatoApplicazione.h"
#include "plan/Puntatore.h"
#include "plan/Snap.h"

#include <algorithm>

namespace caldavia {

namespace {

// Every command flag, for clearing and for the idle check alike.
template <typename Stato, typename F>
void OgniFlag(Stato& s, F&& f)
{
    // A flag added to StatoComandiPiano must be listed here too, or Escape would leave its command
    // armed and Inattivo would not see it.
    for (auto* flag : {&s.ComandoInfoDistanza, &s.ComandoInfoDistanzaFine, &s.ComandoInfoArea, &s.ComandoLimiti,
                       &s.ComandoLimitiFine, &s.ComandoZoomFinestra, &s.ComandoZoomFinestraFine, &s.ComandoPan,
                       &s.ComandoPanFine, &s.ComandoOrigine, &s.ComandoEliminaEntita, &s.ComandoNordSud,
                       &s.ComandoNordSudFine, &s.ComandoStrutturaOpaca, &s.ComandoStrutturaOpacaFine,
                       &s.ComandoStrutturaVetrata, &s.ComandoStrutturaVetrataFine, &s.ComandoScalaDuePunti,
                       &s.ComandoScalaDuePuntiFine, &s.ComandoPolilinea})
        f(*flag);
}

const QString kVoceInputManuale = QStringLiteral("mnuDisegnoInputManuale");

} // namespace

void StatoComandiPiano::AnnullaComandi()
{
    OgniFlag(*this, [](bool& flag) { flag = false; });
}

bool StatoComandiPiano::Inattivo() const
{
    bool attivo = false;
    OgniFlag(*this, [&](const bool& flag) { attivo = attivo || flag; });
    return !attivo;
}

// The arguments are kept as references, so they must outlive the engine. Porte starts empty, and
// the methods here test a port before calling it.
ComandiPiano::ComandiPiano(DocumentoProgetto& documento, StatoApplicazione& stato, ImpostazioniUtente& impostazioni,
                           RegistroComandi& comandi, BarraStato& barra, const ServiziFinestre& finestre)
    : doc_(documento), stato_(stato), impostazioni_(impostazioni), comandi_(comandi), barra_(barra),
      finestre_(finestre)
{
}

// Looked up again at each call from the document's open project, so the engine holds no plan of
// its own that could go stale.
PianoProgetto& ComandiPiano::Piano() { return PianoDi(doc_.Aperto(), impostazioni_, comandi_); }
Progetto& ComandiPiano::P() { return doc_.Aperto(); }

// The menu check is the store of this mode and is read again at each step: a command armed with
// the check off, then clicked with it on, asks its second point in the dialog.
bool ComandiPiano::InputManuale() const { return comandi_.Voce(kVoceInputManuale).Spuntata(); }

void ComandiPiano::mnuDisegnoInputManuale_Click()
{
    VoceMenu& voce = comandi_.Voce(kVoceInputManuale);
    voce.ImpostaSpuntata(!voce.Spuntata());
}

void ComandiPiano::Puntatore(int32_t forma)
{
    if (Piano().Vista)
        Piano().Vista->SetMousePointer(forma);
}

void ComandiPiano::Aggancia(float& X, float& Y)
{
    if (stato_.ModalitaSnap != 0)
        calcola_punto_snap(Piano().Drawkel1, stato_.ModalitaSnap, X, Y);
}

void ComandiPiano::Arma(bool& primoFlag, const QString& primoPrompt, const QString& testoPrimoPunto, bool soloClic)
{
    // Raised before the dialog opens, because Drawkel1_MouseUp finds the command by its flag.
    primoFlag = true;
    if (soloClic || !InputManuale()) {
        Puntatore(2);
        barra_.ImpostaTesto(1, primoPrompt);
        return;
    }
    SelezioniProgetto& sel = doc_.Selezioni;
    if (Porte.InputCoords && Porte.InputCoords(testoPrimoPunto, sel.XInputManuale, sel.YInputManuale))
        Drawkel1_MouseUp(1, 0, sel.XInputManuale, sel.YInputManuale);
    // Needed when the dialog is cancelled or missing: the click handler has not run, and the flag
    // would go on waiting for a click.
    primoFlag = false;
}

void ComandiPiano::PrimoPunto(bool& primoFlag, bool& secondoFlag, float& X, float& Y, const QString& secondoPrompt,
                              const QString& testoSecondoPunto)
{
    // The flags change over before any dialog, so that the nested Drawkel1_MouseUp below finds the
    // second step and runs the completion instead of coming back here.
    primoFlag = false;
    secondoFlag = true;
    if (!InputManuale()) {
        Aggancia(X, Y);
        S.PuntoInizialeX = X;
        S.PuntoInizialeY = Y;
        barra_.ImpostaTesto(1, secondoPrompt);
        return;
    }
    // Stored before the dialog opens: when the first point was typed, X and Y refer to
    // XInputManuale and YInputManuale, which the dialog is about to overwrite. With (0, 0) and
    // then (4, 3) typed, a later copy would make both ends (4, 3).
    S.PuntoInizialeX = X;
    S.PuntoInizialeY = Y;
    SelezioniProgetto& sel = doc_.Selezioni;
    if (Porte.InputCoords && Porte.InputCoords(testoSecondoPunto, sel.XInputManuale, sel.YInputManuale))
        Drawkel1_MouseUp(1, 0, sel.XInputManuale, sel.YInputManuale);
    secondoFlag = false;
}

void ComandiPiano::Drawkel1_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    // Kept for Drawkel1_DblClick, which receives no button or position of its own.
    S.UltimoPulsante = Button;
    S.UltimoShift = Shift;
    S.UltimoPuntoX = X;
    S.UltimoPuntoY = Y;
}

void ComandiPiano::Drawkel1_MouseUp(int16_t Button, int16_t Shift, float& X, float& Y)
{
    Drawkel1_MouseDown(Button, Shift, X, Y);

    // The distance command stands outside the chain below, so one click may serve both it and
    // another command. Its final step is tested first; the other way round, the first click would
    // also complete the measure, with zero length.
    if (S.ComandoInfoDistanzaFine)
        FineDistanza(X, Y);
    if (S.ComandoInfoDistanza) {
        S.PuntoInizialeX = X;
        S.PuntoInizialeY = Y;
        barra_.ImpostaTesto(1, QStringLiteral("Selezionare il punto finale"));
        S.ComandoInfoDistanza = false;
        S.ComandoInfoDistanzaFine = true;
    }

    // At most one branch runs for a click, and in a two-step command the final step is tested
    // first. Limits, zoom and pan take their end point as given, while the North-South line, the
    // walls and the two-point scale pass theirs through Aggancia.
    if (S.ComandoLimitiFine) {
        FineLimiti(X, Y);
    } else if (S.ComandoLimiti) {
        PrimoPunto(S.ComandoLimiti, S.ComandoLimitiFine, X, Y, QStringLiteral("Selezionare il limite superiore destro"),
                   QStringLiteral("Inserire le coordinate del limite superiore destro"));
    } else if (S.ComandoZoomFinestraFine) {
        FineZoomFinestra(X, Y);
    } else if (S.ComandoZoomFinestra) {
        PrimoPunto(S.ComandoZoomFinestra, S.ComandoZoomFinestraFine, X, Y,
                   QStringLiteral("Selezionarere il secondo punto della finestra"),
                   QStringLiteral("Inserire le coordinate del secondo punto della finestra"));
    } else if (S.ComandoPanFine) {
        FinePan(X, Y);
    } else if (S.ComandoPan) {
        PrimoPunto(S.ComandoPan, S.ComandoPanFine, X, Y,
                   QStringLiteral("Selezionare il secondo punto della distanza di spostamento"),
                   QStringLiteral("Inserire le coordinate del secondo punto della distanza di spostamento"));
    } else if (S.ComandoEliminaEntita) {
        PuntoEliminaEntita(X, Y);
    } else if (S.ComandoOrigine) {
        PuntoOrigine(X, Y);
    } else if (S.ComandoNordSudFine) {
        Aggancia(X, Y);
        FineNordSud(X, Y);
    } else if (S.ComandoNordSud) {
        PrimoPunto(S.ComandoNordSud, S.ComandoNordSudFine, X, Y, QStringLiteral("Selezionare l'estremità Nord"),
                   QStringLiteral("Inserire le coordinate del punto finale dell'estremità Nord"));
    } else if (S.ComandoStrutturaOpacaFine) {
        Aggancia(X, Y);
        FineStrutturaOpaca(X, Y);
    } else if (S.ComandoStrutturaOpaca) {
        PrimoPunto(S.ComandoStrutturaOpaca, S.ComandoStrutturaOpacaFine, X, Y,
                   QStringLiteral("Seleziona il punto finale della struttura disperdente opaca"),
                   QStringLiteral("Inserire le coordinate del punto finale della struttura disperdente opaca"));
    } else if (S.ComandoStrutturaVetrataFine) {
        Aggancia(X, Y);
        FineStrutturaVetrata(X, Y);
    } else if (S.ComandoStrutturaVetrata) {
        PrimoPunto(S.ComandoStrutturaVetrata, S.ComandoStrutturaVetrataFine, X, Y,
                   QStringLiteral("Seleziona il punto finale della struttura disperdente vetrata"),
                   QStringLiteral("Inserire le coordinate del punto finale della struttura disperdente vetrata"));
        // "Annulla" on the end point: no wall will take the glazed area.
        if (!S.ComandoStrutturaVetrataFine)
            doc_.Selezioni.StrutturaOpacaScelta = -1;
    } else if (S.ComandoScalaDuePuntiFine) {
        Aggancia(X, Y);
        FineScalaDuePunti(X, Y);
    } else if (S.ComandoScalaDuePunti) {
        PrimoPunto(S.ComandoScalaDuePunti, S.ComandoScalaDuePuntiFine, X, Y,
                   QStringLiteral("Seleziona il secondo punto"), QStringLiteral("Inserire le coordinate del secondo punto"));
    } else if (S.ComandoPolilinea) {
        PuntoPolilinea(false, Button, X, Y);
    } else if (S.ComandoInfoArea) {
        PuntoPolilinea(true, Button, X, Y);
    } else if (Button == 2 && Shift == 0 && Porte.MenuDisegno) {
        // Reached only when no command in the chain above is armed; for the polyline and area
        // commands this button ends the points instead.
        Porte.MenuDisegno();
    }
}

void ComandiPiano::Drawkel1_DblClick()
{
    VistaPiano* vista = Piano().Vista;
    if (!vista || S.UltimoShift != 1)
        return;
    if (S.UltimoPulsante == 1)
        vista->ZoomSpotIn(S.UltimoPuntoX, S.UltimoPuntoY);
    else if (S.UltimoPulsante == 2)
        vista->ZoomSpotOut(S.UltimoPuntoX, S.UltimoPuntoY);
}

void ComandiPiano::Drawkel1_MouseMove(int16_t, int16_t, float X, float Y)
{
    StatoComandiTraccia t;
    t.ComandoZoomFinestraFine = S.ComandoZoomFinestraFine;
    t.ComandoLimitiFine = S.ComandoLimitiFine;
    t.ComandoNordSudFine = S.ComandoNordSudFine;
    t.ComandoPanFine = S.ComandoPanFine;
    t.ComandoStrutturaOpacaFine = S.ComandoStrutturaOpacaFine;
    t.ComandoStrutturaVetrataFine = S.ComandoStrutturaVetrataFine;
    t.ComandoScalaDuePuntiFine = S.ComandoScalaDuePuntiFine;
    t.ComandoInfoDistanzaFine = S.ComandoInfoDistanzaFine;
    t.ComandoPolilinea = S.ComandoPolilinea;
    t.ComandoInfoArea = S.ComandoInfoArea;
    t.PuntoInizialeX = S.PuntoInizialeX;
    t.PuntoInizialeY = S.PuntoInizialeY;
    // The smallest of the three sizes bounds both spans, and a negative count becomes 0: with
    // NumeroPunti 3 and two values in PuntiY, two points are traced. The spans borrow the vectors
    // of S, which must not change until TracciaPuntatore returns.
    const size_t n = std::min({size_t(std::max(S.NumeroPunti, 0)), S.PuntiX.size(), S.PuntiY.size()});
    t.PuntiX = std::span<const float>(S.PuntiX.data(), n);
    t.PuntiY = std::span<const float>(S.PuntiY.data(), n);
    t.NumeroPunti = int32_t(n);
    t.AltezzaElemento = S.AltezzaElemento;

    const EsitoTraccia esito = TracciaPuntatore(Piano(), t, X, Y);
    if (VistaPiano* vista = Piano().Vista) {
        for (const DisegnoTraccia& d : esito.disegni) {
            switch (d.tipo) {
            case DisegnoTraccia::Tipo::RubberBox: vista->ShowRubberBox(d.X1, d.Y1, d.X2, d.Y2); break;
            case DisegnoTraccia::Tipo::RubberLine: vista->ShowRubberLine(d.X1, d.Y1, d.X2, d.Y2); break;
            case DisegnoTraccia::Tipo::Linea: vista->DrawLine(d.X1, d.Y1, d.X2, d.Y2, d.Color); break;
            }
        }
    }
    barra_.ImpostaTesto(2, esito.testo);
}

void ComandiPiano::TastoEsc()
{
    // A glazed wall left unfinished takes its area from no wall later on.
    if (S.ComandoStrutturaVetrata || S.ComandoStrutturaVetrataFine)
        doc_.Selezioni.StrutturaOpacaScelta = -1;
    // Comes after the test above, which needs the glazed flags still standing.
    S.AnnullaComandi();
    Puntatore(0);
    barra_.ImpostaTesto(1, QString());
    if (Piano().Vista)
        Piano().Vista->Refresh();
}

} // namespace caldavia
