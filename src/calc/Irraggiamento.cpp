// Solar irradiation on tilted planes for the renewables.
#include "calc/Irraggiamento.h"

#include "calc/CalcoloInterno.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/RisultatiCalcolo.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace caldavia {

using namespace calcolo;

namespace {

// Angles enter and leave these functions in degrees; they are multiplied by this before any sine
// or cosine, and divided by it when an hour angle is handed back.
constexpr double Rad = std::numbers::pi / 180;

// Sunset hour angles of latitudes 37..47, months 1..12 (the stored values
// differ from arccos(-tan(lat) tan(decl)) by 0.01 here and there).
constexpr float OmegaS[11][12] = {
    {73.26f, 80.02f, 88.18f, 97.18f, 104.86f, 108.74f, 106.98f, 100.39f, 91.67f, 82.68f, 75.04f, 71.30f},
    {72.63f, 79.65f, 88.11f, 97.44f, 105.42f, 109.45f, 107.62f, 100.77f, 91.73f, 82.41f, 74.47f, 70.58f},
    {71.97f, 79.26f, 88.04f, 97.72f, 105.99f, 110.19f, 108.29f, 101.17f, 91.80f, 82.13f, 73.89f, 69.84f},
    {71.29f, 78.87f, 87.97f, 98.00f, 106.59f, 110.95f, 108.98f, 101.58f, 91.86f, 81.84f, 73.29f, 69.08f},
    {70.60f, 78.47f, 87.90f, 98.29f, 107.21f, 111.75f, 109.69f, 102.00f, 91.93f, 81.55f, 72.67f, 68.29f},
    {69.87f, 78.05f, 87.82f, 98.59f, 107.84f, 112.57f, 110.42f, 102.44f, 92.00f, 81.24f, 72.03f, 67.47f},
    {69.12f, 77.61f, 87.74f, 98.90f, 108.50f, 113.42f, 111.19f, 102.89f, 92.07f, 80.93f, 71.37f, 66.62f},
    {68.34f, 77.17f, 87.66f, 99.21f, 109.18f, 114.31f, 111.98f, 103.36f, 92.14f, 80.60f, 70.68f, 65.74f},
    {67.53f, 76.70f, 87.58f, 99.54f, 109.89f, 115.23f, 112.80f, 103.84f, 92.22f, 80.26f, 69.96f, 64.82f},
    {66.69f, 76.22f, 87.49f, 99.89f, 110.63f, 116.19f, 113.66f, 104.34f, 92.30f, 79.91f, 69.22f, 63.86f},
    {65.80f, 75.72f, 87.40f, 100.24f, 111.40f, 117.20f, 114.56f, 104.87f, 92.38f, 79.55f, 68.44f, 62.85f},
};

// Day of the year that stands for each month, 17 being 17 January and 47 being 16 February. Slot 0
// is a filler, so a month number indexes the array directly.
constexpr int GiorniRappresentativi[13] = {0, 17, 47, 75, 105, 135, 162, 198, 228, 258, 288, 318, 344};

// Runs parallel to the descriptions in TipiSuperficieRiflettente: index 0 is fresh snow at 0.75,
// index 14 light building surfaces at 0.60. Reordering one list without the other would pair
// surfaces with the wrong reflectance.
constexpr float Riflettanze[15] = {0.75f, 0.07f, 0.14f, 0.04f, 0.07f, 0.26f, 0.10f, 0.22f,
                                   0.30f, 0.20f, 0.26f, 0.13f, 0.20f, 0.27f, 0.60f};

// Filled by position in the two public entry points at the end, so the field order matters: tilt,
// azimuth, surface type.
struct DatiPiano {
    float inclinazione, azimut;
    int16_t tipoSuperficie;
};

// Writes months 1 to 12 and leaves slot 0 at zero. The total is summed again from the values
// already narrowed to float, not taken from the double total of the result, so it matches the
// months as stored.
void calcola_piano(Progetto& p, const DatiPiano& piano, ValoriMensili& mesi, float& totale)
{
    mesi.fill(0);
    totale = 0;
    const IrraggiamentoPiano r = irraggiamento_piano_inclinato(clima(p).latitudine, piano.inclinazione, piano.azimut,
                                                               piano.tipoSuperficie, irraggiamento_mensile(p, 1),
                                                               irraggiamento_mensile(p, 2));
    double somma = 0;
    for (int m = 1; m <= 12; ++m) {
        mesi[size_t(m)] = float(r.H[size_t(m)]);
        somma += mesi[size_t(m)];
    }
    totale = float(somma);
}

} // namespace

// Solar declination in degrees, from 23.45 sin(360 (284 + n) / 365) at the representative day n.
// For January n = 17 gives about -20.92. The table is built once, on first use.
const std::array<float, 13>& DeclinazioneMese()
{
    static const std::array<float, 13> d = [] {
        std::array<float, 13> t{};
        for (int m = 1; m <= 12; ++m)
            t[size_t(m)] = float(
                ArrotondaPari(23.45 * std::sin(360.0 * (284 + GiorniRappresentativi[m]) / 365 * Rad), 2));
        return t;
    }();
    return d;
}

// Shifts the months from columns 0..11 to 1..12; row r is latitude 37 + r.
const std::array<std::array<float, 13>, 11>& TabellaOmegaS()
{
    static const std::array<std::array<float, 13>, 11> omega = [] {
        std::array<std::array<float, 13>, 11> t{};
        for (size_t r = 0; r < 11; ++r)
            for (size_t m = 1; m <= 12; ++m)
                t[r][m] = OmegaS[r][m - 1];
        return t;
    }();
    return omega;
}

const std::array<QString, 15>& TipiSuperficieRiflettente()
{
    static const std::array<QString, 15> tipi = {
        QStringLiteral("Neve (caduta di fresco o con film di ghiaccio)"),
        QStringLiteral("Superfici acquose"),
        QStringLiteral("Suolo (creta, marne)"),
        QStringLiteral("Strade sterrate"),
        QStringLiteral("Bosco di conifere d\u2019inverno"),
        QStringLiteral("Bosco in autunno/campi con raccolti maturi e piante"),
        QStringLiteral("Asfalto invecchiato"),
        QStringLiteral("Calcestruzzo invecchiato"),
        QStringLiteral("Foglie morte"),
        QStringLiteral("Erba secca"),
        QStringLiteral("Erba verde"),
        QStringLiteral("Tetti o terrazzi in bitume"),
        QStringLiteral("Pietrisco"),
        QStringLiteral("Superfici scure di edifici (mattoni scuri, vernici scure, ecc.)"),
        QStringLiteral("Superfici chiare di edifici (mattoni chiari, vernici chiare, ecc.)"),
    };
    return tipi;
}

// A type outside 0..14 falls back to 0.20 instead of reading past the table.
float riflettanza_suolo(int tipo) { return tipo >= 0 && tipo < 15 ? Riflettanze[tipo] : 0.20f; }

float omega_s_mese(float latitudine, int mese)
{
    if (mese < 1 || mese > 12)
        return 0;
    const size_t m = size_t(mese);
    if (latitudine >= 0 && latitudine <= 37)
        return TabellaOmegaS()[0][m];
    if (latitudine > 37 && latitudine < 47) {
        const int k = int(std::floor(latitudine));
        // The latitude is strictly below 47 here, so r is at most 9 and row r + 1 exists.
        const size_t r = size_t(k - 37);
        return interpola_lineare(TabellaOmegaS()[r][m], float(k), TabellaOmegaS()[r + 1][m], float(k + 1), latitudine);
    }
    if (latitudine >= 47 && latitudine <= 90)
        return TabellaOmegaS()[10][m];
    return 0;
}

// Ratio of the direct radiation on the tilted plane to that on a horizontal one over the day,
// found by integrating the cosine of incidence in closed form between sunrise and sunset. A
// horizontal plane gives about 1.
std::optional<RapportoDiretta> rapporto_diretta(float latitudine, float inclinazione, float azimut, int mese)
{
    if (mese < 1 || mese > 12)
        return std::nullopt;
    const double ws = double(omega_s_mese(latitudine, mese)) * Rad;
    const double d = double(DeclinazioneMese()[size_t(mese)]) * Rad;
    const double p = double(latitudine) * Rad, b = double(inclinazione) * Rad, g = double(azimut) * Rad;
    const double T = std::sin(d) * (std::sin(p) * std::cos(b) - std::cos(p) * std::sin(b) * std::cos(g));
    const double U = std::cos(d) * (std::cos(p) * std::cos(b) + std::sin(p) * std::sin(b) * std::cos(g));
    const double V = std::cos(d) * std::sin(b) * std::sin(g);
    // The same integral for a horizontal plane. It is 0 when omega_s_mese returned 0, so an
    // unsupported latitude ends here with no value instead of a division by zero.
    const double J = 2 * (std::sin(p) * std::sin(d) * ws + std::cos(p) * std::cos(d) * std::sin(ws));
    if (J == 0 || !std::isfinite(J))
        return std::nullopt;

    // The cosine of incidence on the plane, T + U cos w + V sin w, is
    // R cos(w - w0) + T: it changes sign at w0 +- arccos(-T / R). The hours
    // of the day are cut at those angles and only those in which the sun
    // faces the plane count.
    std::vector<double> punti{-ws, ws};
    // If the cosine never crosses zero, no cut is added and the whole day is judged as one
    // interval.
    const double R = std::hypot(U, V);
    if (R > 0 && std::fabs(T / R) < 1) {
        const double w0 = std::atan2(V, U), a = std::acos(-T / R);
        for (double radice : {w0 - a, w0 + a})
            for (int giro = -2; giro <= 2; ++giro) {
                // The roots are known only up to full turns, so shifted copies are tried and those
                // strictly inside the day are kept.
                const double w = radice + 2 * std::numbers::pi * giro;
                if (w > -ws && w < ws)
                    punti.push_back(w);
            }
    }
    // The roots were appended after both ends of the day; the loop below needs neighbouring cuts
    // in order.
    std::sort(punti.begin(), punti.end());
    const auto incidenza = [&](double w) { return T + U * std::cos(w) + V * std::sin(w); };
    const auto primitiva = [&](double w) { return T * w + U * std::sin(w) - V * std::cos(w); };
    RapportoDiretta r;
    double N = 0;
    bool primo = true;
    for (size_t k = 0; k + 1 < punti.size(); ++k) {
        const double w1 = punti[k], w2 = punti[k + 1];
        // The sign cannot change between two cuts, so the midpoint decides for the whole interval.
        // Empty intervals are skipped too.
        if (!(w2 > w1) || !(incidenza((w1 + w2) / 2) > 0))
            continue;
        N += primitiva(w2) - primitiva(w1);
        if (primo)
            r.inizio = w1 / Rad;
        // With two sunlit spells, as on a north wall in summer, inizio and fine enclose the gap
        // between them, while N counts only the sunlit parts.
        r.fine = w2 / Rad;
        primo = false;
    }
    r.Rb = N / J;
    return r;
}

IrraggiamentoPiano irraggiamento_piano_inclinato(float latitudine, float inclinazione, float azimut,
                                                 int tipoSuperficie, const Mesi& Hb, const Mesi& Hd)
{
    IrraggiamentoPiano r;
    const double rho = riflettanza_suolo(tipoSuperficie);
    const double cb = std::cos(double(inclinazione) * Rad);
    const GiorniMesi& giorni = giorni_mese_anno();
    // Kept outside the loop: a month without a ratio reuses the previous month's, or 0 if there
    // has been none.
    double Rb = 0;
    for (int m = 1; m <= 12; ++m) {
        if (const auto x = rapporto_diretta(latitudine, inclinazione, azimut, m))
            Rb = x->Rb;
        r.Rb[size_t(m)] = Rb;
        const double Hh = Hb[size_t(m)] + Hd[size_t(m)];
        const double fd = Hh != 0 ? Hd[size_t(m)] / Hh : 0.0;
        // Sky diffuse, direct and ground-reflected shares of the horizontal total. At a tilt of 30
        // degrees with fd = 0.4, Rb = 1.5 and rho = 0.2: 0.373 + 0.9 + 0.013 = about 1.287.
        const double R = (1 + cb) / 2 * fd + (1 - fd) * Rb + (1 - cb) / 2 * rho;
        r.H[size_t(m)] = giorni[size_t(m)] * R * Hh;
        r.totale += r.H[size_t(m)];
    }
    return r;
}

void CalcolaIrraggiamentoFotovoltaico(Progetto& p)
{
    const TipoDatiGenerali& g = p.DatiGenerali;
    calcola_piano(p, {g.rinnovabili_fv_inclinazione, g.rinnovabili_fv_azimut, g.rinnovabili_fv_tipo_superficie},
                  p.Hsol_fv_Mese, p.Hsol_fv_tot);
}

void CalcolaIrraggiamentoSolareTermico(Progetto& p)
{
    const TipoDatiGenerali& g = p.DatiGenerali;
    calcola_piano(p, {g.rinnovabili_st_inclinazione, g.rinnovabili_st_azimut, g.rinnovabili_st_tipo_superficie},
                  p.Hsol_st_Mese, p.Hsol_st_tot);
}

} // namespace caldavia
