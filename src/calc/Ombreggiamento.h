#pragma once
// Built-in monthly partial shading factors of the solar gains (UNI/TS
// 11300-1) for the three kinds of obstruction: the horizon (distant
// obstructions by their elevation angle), horizontal overhangs and vertical
// side fins; one table per latitude 36, 38, 40, 42, 44 and 46° N.
//
// A table holds the cell (angle column a, orientation class o, month m) at
// a + (n + 1) (o + 4 m), n the number of angle columns (5 for the horizon:
// 0, 10, 20, 30, 40°; 4 for overhangs and fins: 0, 30, 45, 60°), with the
// columns counted from 1, the classes 1 south (and horizontal), 2 east and
// west, 3 north, the months 1..12. Index 0 of every dimension holds 0.
//
// Built in are every factor at 44 and 46° N (compiled in from
// data/ombreggiamento/fattori_44_46.csv) and, at the other latitudes, the 0°
// column (1.00 everywhere), the north rows of the winter months (the same at
// every latitude) and a few rows of 36° N. A row of which only the 0° column
// is known is marked as such, and a look-up that needs one of its other
// columns has no value: no public source gives the tables from 36 to 42° N.
#include <QString>
#include <array>
#include <optional>

namespace caldavia {

constexpr int LatitudiniOmbreggiamento = 6; // 36, 38, ..., 46° N
constexpr int ColonneOrizzonte = 5;
constexpr int ColonneAggetti = 4;

using TabellaOrizzonte = std::array<float, (ColonneOrizzonte + 1) * 4 * 13>;
using TabellaAggetti = std::array<float, (ColonneAggetti + 1) * 4 * 13>;

// The horizon (A), overhang (B) and fin (C) tables with the built-in
// factors; the cells not built in hold 0.
const std::array<TabellaOrizzonte, LatitudiniOmbreggiamento>& FattoriOmbreggiamentoOrizzonte();
const std::array<TabellaAggetti, LatitudiniOmbreggiamento>& FattoriOmbreggiamentoAggettiOrizzontali();
const std::array<TabellaAggetti, LatitudiniOmbreggiamento>& FattoriOmbreggiamentoAggettiVerticali();

enum class Ostruzione { Orizzonte, AggettiOrizzontali, AggettiVerticali };

// One tabulated factor: family (0 horizon, 1 overhangs, 2 fins, as
// Ostruzione), latitude in degrees, orientation class, month, angle column
// (from 1), value. The table at 44 and 46° N is generated at build time.
struct FattoreTabulato {
    int famiglia, latitudine, orientamento, mese, colonna;
    float valore;
};
extern const FattoreTabulato FattoriOmbreggiamento44_46[];
extern const int NumeroFattoriOmbreggiamento44_46;

// Position of cell (a, o, m) in a table with n angle columns.
constexpr int posizione_ombreggiamento(int n, int a, int o, int m) { return a + (n + 1) * (o + 4 * m); }

// The cell of a family's table (latitude index 0..5 = 36..46° N); 0 outside
// the table.
float cella_ombreggiamento(Ostruzione famiglia, int latitudine, int colonna, int orientamento, int mese);
// Whether the whole row (latitude index, class, month) of a family is built
// in, not only its 0° column.
bool riga_ombreggiamento_nota(Ostruzione famiglia, int latitudine, int orientamento, int mese);

// The orientation class of an exposure code: "S ", "SE", "SO", "OZ" 1;
// "E ", "O " 2; "N ", "NE", "NO" 3; any other 0.
int classe_orientamento(const QString& esposizione);

// The shading factor of an obstruction of the given angle (degrees, taken
// within 0..90) for a site latitude, an orientation class and a month:
// linear between the two angle columns around the angle (beyond the last
// column, along the last two), linear between the tables of the two
// neighbouring latitudes from 36 to 46° N (the 36° table below, the 46°
// table above), never below 0. Class 0 or a month outside 1..12 gives 0. No
// value when a cell it needs is not built in. With estrapolaSotto36 a
// latitude from 0 to 36° N continues the line of the 36° and 38° tables
// instead of taking the 36° table.
std::optional<float> fattore_ombreggiamento(Ostruzione famiglia, float latitudine, int orientamento, int mese,
                                            float angolo, bool estrapolaSotto36 = false);

} // namespace caldavia
