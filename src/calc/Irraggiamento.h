#pragma once
// Monthly solar irradiation on a plane of any tilt and azimuth from the
// site's beam and diffuse irradiation on the horizontal (isotropic sky of Liu
// and Jordan, UNI 8477-1): the beam part scaled by the monthly ratio Rb, the
// diffuse part by the sky view (1 + cos b) / 2, the part reflected by the
// ground by (1 - cos b) / 2 and the ground's reflectance.
//
// Angles in degrees: tilt from the horizontal, azimuth from south, positive
// towards the afternoon sun (west); hour angles negative before solar noon.
#include "calc/Formule.h"
#include "core/Progetto.h"

#include <QString>
#include <array>
#include <optional>

namespace caldavia {

// Solar declination of the months' representative days (days 17, 47, 75,
// ..., 344 of the year), degrees to two decimals, months 1..12.
const std::array<float, 13>& DeclinazioneMese();
// Sunset hour angle on the horizontal, degrees, for latitude 37 + r
// (r = 0..10) and month 1..12.
const std::array<std::array<float, 13>, 11>& TabellaOmegaS();

// The ground types of the renewables' data, in the order of their list, and
// the reflectance of each (UNI 8477-1); 0.20 for a type outside the list.
const std::array<QString, 15>& TipiSuperficieRiflettente();
float riflettanza_suolo(int tipo);

// The month's sunset hour angle at a latitude from the table: row 37 up to
// 37°, linear between the two neighbouring rows up to 47°, row 47 up to 90°;
// 0 for a latitude outside 0..90. The tables must be filled.
float omega_s_mese(float latitudine, int mese);

// The month's ratio of the beam on the tilted plane to the beam on the
// horizontal, integrated over the hours in which the sun is above the
// horizon and in front of the plane; inizio and fine bound those hours
// (degrees; equal when the plane never sees the sun). No value when the
// horizontal receives no beam (sunset angle 0).
struct RapportoDiretta {
    double Rb = 0;
    double inizio = 0;
    double fine = 0;
};
std::optional<RapportoDiretta> rapporto_diretta(float latitudine, float inclinazione, float azimut, int mese);

// The irradiation on the plane in each month (days x daily value, MJ/m²),
// the year's sum and the Rb used in each month. Hb and Hd: the monthly mean
// daily beam and diffuse irradiation on the horizontal, MJ/m². A month
// without beam on the horizontal keeps the Rb of the month before.
struct IrraggiamentoPiano {
    Mesi H{};
    double totale = 0;
    Mesi Rb{};
};
IrraggiamentoPiano irraggiamento_piano_inclinato(float latitudine, float inclinazione, float azimut,
                                                 int tipoSuperficie, const Mesi& Hb, const Mesi& Hd);

// The irradiation on the plane of the photovoltaic modules (Hsol_fv_Mese,
// Hsol_fv_tot) and on that of the solar collectors (Hsol_st_Mese,
// Hsol_st_tot) from the project's data.
void CalcolaIrraggiamentoFotovoltaico(Progetto& p);
void CalcolaIrraggiamentoSolareTermico(Progetto& p);

} // namespace caldavia
