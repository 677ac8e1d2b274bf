#pragma once
// Small helpers the editor's sheets share: the exclamation question, the
// text a dialog starts from, the volume rule of the sheets.
#include "core/ProgettoModello.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace caldavia {

struct ContestoDialoghiEditor;
struct RegolaNumero;

// The numeric answer of a dialog: nothing when it was cancelled (""), or
// when it is not a number (refused with the range message); else the
// context's document's project is marked modified and the answer's absolute
// value passes the range check (the single-precision one with singolo),
// whose label and gender (0 masculine, 1 feminine) word its status message.
std::optional<double> RispostaNumerica(const ContestoDialoghiEditor& contesto, const QString& risposta, double minimo,
                                       double massimo, const char* etichetta, int16_t genere, bool singolo = false);
// The rule of an interior-temperature cell, from minimo to 50 °C (a heated
// zone or room from 10, a constant-temperature room from -10): a value
// outside, or a text that is not a number, is refused with "Temperatura non
// valida" and changes nothing; an empty answer does nothing; the cell shows
// the value with "#0.0".
RegolaNumero RegolaTemperaturaInterna(double minimo);
// A dialog's answer under a rule (LeggiNumero), with the context's status
// bar, state and beep: nothing where the rule stores nothing.
std::optional<double> RispostaRegola(const ContestoDialoghiEditor& contesto, const QString& risposta,
                                     const RegolaNumero& regola);
// The last slot in use of a list, among 1 .. ultimo (0 when none).
template <class Lista> int UltimoInUso(const Lista& lista, int ultimo)
{
    for (int k = ultimo; k >= 1; --k)
        if (InUso(lista[size_t(k)].in_uso))
            return k;
    return 0;
}

// Exclamation icon, Yes and No (No default); true on Yes.
bool DomandaEsclamazione(const QString& testo);
// A value as text that valore_numerico reads back as the same single, with
// the current decimal separator and no exponent (TestoNumeroLocale).
QString TestoValore(float v);

} // namespace caldavia
