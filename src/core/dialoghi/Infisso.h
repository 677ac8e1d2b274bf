#pragma once
// "infisso": the areas and perimeters of a window from its overall size and
// the widths of its frame members, and the five window values that travel
// between the windows grids, the input box and this calculator.
#include "core/ProgettoModello.h"
#include "core/dialoghi/Dialogo.h"

#include <array>
#include <optional>
#include <cstdint>

namespace caldavia {

// The window values of one window as a grid hands them to the input box and
// the window dialogs, and which of them the box takes (0 glass area, 1 frame
// area, 2 glass perimeter, 3 panel area, 4 panel perimeter).
struct DatiInfisso {
    float AreaVetro = 0;
    float AreaTelaio = 0;
    float PerimetroVetro = 0;
    float AreaPannello = 0;
    float PerimetroPannello = 0;
    int16_t TipoValore = 0;
    // The window's list choices (-1 none) that the glazing and frame
    // dialogs start from and give back: kind of glazing, emissivity, sizes,
    // gas, frame material.
    int16_t IndiceTipoVetrata = -1;
    int16_t IndiceTipoEmissivita = -1;
    int16_t IndiceTipoDimensioni = -1;
    int16_t IndiceTipoGas = -1;
    int16_t IndiceTipoTelaio = -1;
    bool operator==(const DatiInfisso&) const = default;
};

// The values of one window (element and panel) as the grids hand them over,
// and the five dimensions put back into it.
DatiInfisso DatiInfissoDi(const Serramento& s, const PannelloSerramento& p);
void RiportaDimensioniInfisso(const DatiInfisso& d, Serramento& s, PannelloSerramento& p);

// The value TipoValore selects; no value for a selector outside 0..4.
std::optional<float> ValoreInfisso(const DatiInfisso& d);

// The six results from the eight inputs a, h, L, b, c, d, e, f (metres).
struct AreeInfisso {
    float totale = 0, vetro = 0, telaio = 0, perimetroVetro = 0, perimetroPannello = 0, pannello = 0;
};
AreeInfisso calcola_aree_infisso(const std::array<float, 8>& x);

class DialogoInfisso : public Dialogo {
public:
    // Starts from zero; Ok writes the five values into `Dati` (the selector
    // stays) and answers "ok". The boxes report where `numeri` says.
    DialogoInfisso(const ContestoNumeri& numeri, const DatiInfisso& dati);

    DatiInfisso Dati;
    const std::array<float, 8>& Ingressi() const { return x_; }
    const AreeInfisso& Aree() const { return aree_; }

protected:
    void suClic(const QString& nome) override;
    void suFuoco(const QString& nome) override;
    void suUscita(const QString& nome) override;

private:
    void ricalcola();
    ContestoNumeri numeri_;
    std::array<float, 8> x_{};
    AreeInfisso aree_;
};

} // namespace caldavia
