#include "core/dialoghi/Dialogo.h"

#include "core/InputNumerico.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

void Dialogo::Tasto(const QString& nome, int16_t& tasto)
{
    if (!Esiste(nome))
        return;
    switch ((*this)[nome].filtro) {
    case FiltroTasti::Decimale: FiltraTastoDecimale(tasto); break;
    case FiltroTasti::ConSegno: FiltraTastoConSegno(tasto); break;
    case FiltroTasti::Nessuno: break;
    }
}

double Dialogo::Numero(const QString& nome) const
{
    const Controllo& c = (*this)[nome];
    // A slip that is not a number never reads as 0: the box's value is the
    // one it had when it got the focus.
    if (const std::optional<double> v = NumeroDigitato(c.testo))
        return *v;
    return valore_numerico(c.testoAlFuoco);
}

// A text that is not a number is refused: the box takes back the text it
// had when it got the focus, and with it its value.
double Dialogo::LeggiCampo(const ContestoNumeri& numeri, const QString& nome, const RegolaNumero& r)
{
    Controllo& c = (*this)[nome];
    double valore = 0;
    c.testo =
        CommitNumero(numeri, c.testo, r, 0, [&valore](double v) { return valore = v; }, c.testoAlFuoco).testo;
    return valore;
}

void Dialogo::LeggiCampo(const ContestoNumeri& numeri, const QString& nome, const RegolaNumero& r, float& campo)
{
    campo = float(LeggiCampo(numeri, nome, r));
}

void Dialogo::MostraNumero(const QString& nome, double valore, const QString& maschera)
{
    (*this)[nome].testo = FormatNumero(valore, maschera);
}

void Dialogo::OkSeNonVuoto(const QString& nome, const QString& ok)
{
    (*this)[ok].abilitato = !(*this)[nome].testo.isEmpty();
}

} // namespace caldavia
