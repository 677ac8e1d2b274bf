#pragma once
// The behaviour every dialog box of the program shares, over the number
// entry of the core: the key filters of the boxes, and what a number box does
// when it is left (the commit of its rule, RegolaNumero: read, limited with
// the range check that reports in the status bar under the box's label and
// gender, written again with its mask).
#include "core/InputNumerico.h"
#include "platform/ModelloDialogo.h"

#include <QString>
#include <cstdint>

namespace caldavia {

class Dialogo : public ModelloDialogo {
public:
    using ModelloDialogo::ModelloDialogo;

    // The keys of a box pass its filter (FiltraTastoDecimale or
    // FiltraTastoConSegno).
    void Tasto(const QString& nome, int16_t& tasto) override;

protected:
    // The number a box holds (valore_numerico); for a text that is not a
    // number, the number it held when it got the focus.
    double Numero(const QString& nome) const;
    // Leaving a number box: the value read, limited by the rule, shown with
    // its mask; returned. A text that is not a number is refused with the
    // rule's range message: the box gets back the text it had when it got
    // the focus, and that value is returned. The messages go where `numeri`
    // says.
    double LeggiCampo(const ContestoNumeri& numeri, const QString& nome, const RegolaNumero& regola);
    // The same, the value stored into a single-precision field.
    void LeggiCampo(const ContestoNumeri& numeri, const QString& nome, const RegolaNumero& regola, float& campo);
    void MostraNumero(const QString& nome, double valore, const QString& maschera);
    // The button (Ok) is enabled exactly when the control's text is not empty.
    void OkSeNonVuoto(const QString& nome, const QString& ok = QStringLiteral("Command1(0)"));
    bool Ok(const QString& nome) const { return nome == QLatin1String("Command1(0)"); }
    bool Annulla(const QString& nome) const { return nome == QLatin1String("Command1(1)"); }
};

} // namespace caldavia
