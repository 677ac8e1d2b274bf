#include "core/dialoghi/Dialogo.h"

#include "core/InputNumerico.h"
#include "platform/TestoNumeri.h"

#include <cmath>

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

double Dialogo::LeggiCampo(const QString& nome, const RegolaCampo& r)
{
    Controllo& c = (*this)[nome];
    std::optional<double> letto = NumeroDigitato(c.testo);
    // A text that is not a number is refused: the box takes back the text
    // it had when it got the focus, and with it its value.
    const bool rifiutato = !letto;
    if (rifiutato) {
        c.testo = c.testoAlFuoco;
        letto = NumeroDigitato(c.testo);
    }
    double v = letto.value_or(0.0);
    if (r.assoluto)
        v = std::fabs(v);
    v = r.singolo ? double(ControllaIntervalloSingolo(v, r.minimo, r.massimo, r.etichetta, r.genere))
                  : ControllaIntervallo(v, r.minimo, r.massimo, r.etichetta, r.genere);
    if (!r.maschera.isEmpty())
        MostraNumero(nome, v, r.maschera);
    if (rifiutato)
        SegnalaNumeroNonValido(r.etichetta, r.genere);
    return v;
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
