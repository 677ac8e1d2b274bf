#include "editor/DatiEdificio.h"

#include "calc/Formule.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

// Shut-down of at most 12 hours: [drop 2, 3, 4 K][mass][reheat hours 1..4];
// a drop of 1 K reads the 2 K rows.
constexpr float Tabella12h[3][3][4] = {
    {{18, 9, 6, 4}, {23, 16, 13, 11}, {25, 22, 18, 16}},
    {{27, 18, 11, 6}, {30, 20, 16, 13}, {27, 23, 18, 16}},
    {{36, 22, 18, 11}, {27, 24, 18, 16}, {31, 25, 18, 16}},
};
// Set-back of at most 8 hours: [drop 1, 2, 3 K][reheat hours 1..4]; a drop of
// 4 K reads the 3 K row.
constexpr float Tabella8h[3][4] = {{11, 6, 4, 2}, {22, 11, 9, 7}, {45, 22, 16, 13}};

bool Dentro(int v, int ultimo) { return v >= 0 && v <= ultimo; }

} // namespace

float fattore_ripresa(int16_t inattivita, int16_t calo, int16_t massa, int16_t periodo)
{
    if (inattivita == 0) {
        if (!Dentro(calo, 3) || !Dentro(massa, 2) || !Dentro(periodo, 3))
            return 0;
        return Tabella12h[calo == 0 ? 0 : calo - 1][massa][periodo];
    }
    if (inattivita == 1) {
        if (!Dentro(calo, 3) || !Dentro(periodo, 3))
            return 0;
        return Tabella8h[calo == 3 ? 2 : calo][periodo];
    }
    return 0;
}

QString calcola_fattore_ripresa(TipoDatiGenerali& d)
{
    d.fattore_ripresa = fattore_ripresa(d.inattivita_notturna, d.calo_temperatura, d.massa_effettiva,
                                        d.periodo_ripresa);
    return FormatNumero(double(d.fattore_ripresa), QStringLiteral("#######0"));
}

QString UnitaPrestazioneEnergetica(const QString& categoria)
{
    return categoria_residenziale(categoria) ? QStringLiteral("[kWh/m² anno]") : QStringLiteral("[kWh/m³ anno]");
}

} // namespace caldavia
