#include "plan/ComandiPiano.h"

#include "core/DocumentoProgetto.h"

namespace caldavia {

void StatoComandiPiano::AnnullaComandi() {}
bool StatoComandiPiano::Inattivo() const { return true; }

ComandiPiano::ComandiPiano(DocumentoProgetto& documento) : doc_(documento) {}

PianoProgetto& ComandiPiano::Piano() { return PianoDi(doc_.Aperto()); }
Progetto& ComandiPiano::P() { return doc_.Aperto(); }

bool ComandiPiano::InputManuale() const { return false; }
void ComandiPiano::Puntatore(int32_t) {}
void ComandiPiano::Arma(bool&, const QString&, const QString&, bool) {}
void ComandiPiano::PrimoPunto(bool&, bool&, float&, float&, const QString&, const QString&) {}
void ComandiPiano::Aggancia(float&, float&) {}
void ComandiPiano::Drawkel1_MouseDown(int16_t, int16_t, float, float) {}
// Until the whole dispatch is in: the outline and area commands only.
void ComandiPiano::Drawkel1_MouseUp(int16_t Button, int16_t, float& X, float& Y)
{
    if (S.ComandoPolilinea)
        PuntoPolilinea(false, Button, X, Y);
    else if (S.ComandoInfoArea)
        PuntoPolilinea(true, Button, X, Y);
}
void ComandiPiano::Drawkel1_DblClick() {}
void ComandiPiano::Drawkel1_MouseMove(int16_t, int16_t, float, float) {}
void ComandiPiano::TastoEsc() {}
void ComandiPiano::mnuDisegnoInputManuale_Click() {}

} // namespace caldavia
