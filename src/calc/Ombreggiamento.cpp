// Built-in partial shading factors and their look-up. Every factor at 44 and
// 46° N comes from the generated table; the rows written out below are the
// ones known at the other latitudes, and a few rows at 46° N that the table
// must match (the tests hold both to the same values).
#include "calc/Ombreggiamento.h"

#include "calc/FunzioniNumeriche.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace caldavia {

namespace {

// Values of the orientation classes as the tables index them; class 0 stays free, so
// classe_orientamento can return it for an unknown code.
constexpr int Sud = 1, EstOvest = 2, Nord = 3;

// A row of factors given for one latitude index, class and month.
struct Riga {
    int latitudine; // index 0..5
    int orientamento;
    int mese;
    // Should hold exactly one value per angle column: a longer row would run past column n into
    // the cells of the next class.
    std::vector<float> valori; // from the 0° column on
};

using RigheNote = std::array<std::array<bool, 4 * 13>, LatitudiniOmbreggiamento>;

// The tables of one kind of obstruction and which of their rows are built in.
template <class Tabella> struct Famiglia {
    std::array<Tabella, LatitudiniOmbreggiamento> tabelle{};
    // Indexed by o + 4 m, the table position without the angle column: class 1 in June is 25, and
    // the highest, class 3 in December, is 51.
    RigheNote note{};
};

// Declared ahead because note and cella call them, while their definitions further down need
// costruisci.
const Famiglia<TabellaOrizzonte>& orizzonte();
const Famiglia<TabellaAggetti>& orizzontali();
const Famiglia<TabellaAggetti>& verticali();

const RigheNote& note(Ostruzione f)
{
    switch (f) {
    case Ostruzione::Orizzonte:
        return orizzonte().note;
    case Ostruzione::AggettiOrizzontali:
        return orizzontali().note;
    default:
        return verticali().note;
    }
}

int colonne(Ostruzione f) { return f == Ostruzione::Orizzonte ? ColonneOrizzonte : ColonneAggetti; }

// The lengths must agree with colonne(f), since entry k here is the angle of column k + 1 in the
// table.
const std::vector<float>& angoli(Ostruzione f)
{
    static const std::vector<float> orizzonte = {0, 10, 20, 30, 40};
    static const std::vector<float> aggetti = {0, 30, 45, 60};
    return f == Ostruzione::Orizzonte ? orizzonte : aggetti;
}

// The months whose north row is the same at every latitude.
constexpr int MesiNordUguali[] = {1, 2, 3, 10, 11, 12};

// Fills a family in layers, each overwriting the one before: the 0° column, the north winter rows,
// the written rows, then the generated table. It runs while the family's static object is still
// being initialised, so it must not read through cella or note, which would enter that
// initialisation again.
template <class Tabella>
Famiglia<Tabella> costruisci(Ostruzione f, const std::vector<float>& nord, const std::vector<Riga>& righe)
{
    const int n = colonne(f);
    Famiglia<Tabella> famiglia;
    auto& tabelle = famiglia.tabelle;
    RigheNote& r = famiglia.note;
    // No obstruction, no correction: the 0° column is 1 everywhere.
    for (auto& t : tabelle)
        for (int o = 1; o <= 3; ++o)
            for (int m = 1; m <= 12; ++m)
                t[size_t(posizione_ombreggiamento(n, 1, o, m))] = 1.0f;
    const auto scrivi = [&](int lat, int o, int m, const std::vector<float>& valori) {
        for (size_t k = 0; k < valori.size(); ++k)
            tabelle[size_t(lat)][size_t(posizione_ombreggiamento(n, int(k) + 1, o, m))] = valori[k];
        // The row counts as known whatever its length, so a partial row passed here would have its
        // missing columns read as 0.
        r[size_t(lat)][size_t(o + 4 * m)] = true;
    };
    for (int lat = 0; lat < LatitudiniOmbreggiamento; ++lat)
        for (int m : MesiNordUguali)
            scrivi(lat, Nord, m, nord);
    for (const Riga& riga : righe)
        scrivi(riga.latitudine, riga.orientamento, riga.mese, riga.valori);
    // The tabulated latitudes: a row is known when every column is given.
    std::array<std::array<int, 4 * 13>, LatitudiniOmbreggiamento> colonneDate{};
    // The generated entries come cell by cell and in no assumed order, so the columns received are
    // counted per row and the row is marked only afterwards.
    for (int i = 0; i < NumeroFattoriOmbreggiamento44_46; ++i) {
        const FattoreTabulato& t = FattoriOmbreggiamento44_46[i];
        // 44 gives index 4 and 46 gives 5. Integer division would also turn 35 into 0, which is
        // why odd latitudes are rejected separately below.
        const int lat = (t.latitudine - 36) / 2;
        if (t.famiglia != int(f) || t.latitudine % 2 != 0 || lat < 0 || lat >= LatitudiniOmbreggiamento ||
            t.orientamento < 1 || t.orientamento > 3 || t.mese < 1 || t.mese > 12 || t.colonna < 1 || t.colonna > n)
            continue;
        tabelle[size_t(lat)][size_t(posizione_ombreggiamento(n, t.colonna, t.orientamento, t.mese))] = t.valore;
        ++colonneDate[size_t(lat)][size_t(t.orientamento + 4 * t.mese)];
    }
    // Marks are only added here, so a row written out by hand stays known even when the generated
    // table lacks it.
    for (int lat = 0; lat < LatitudiniOmbreggiamento; ++lat)
        for (size_t k = 0; k < colonneDate[size_t(lat)].size(); ++k)
            if (colonneDate[size_t(lat)][k] == n)
                r[size_t(lat)][k] = true;
    return famiglia;
}

// Latitude index of 36° and of 46°.
constexpr int L36 = 0, L46 = 5;

// Index 0 of column, class and month is accepted and reads the 0 stored there; anything beyond the
// bounds gives 0 without touching the array.
float cella(Ostruzione f, int lat, int a, int o, int m)
{
    const int n = colonne(f);
    if (lat < 0 || lat >= LatitudiniOmbreggiamento || a < 0 || a > n || o < 0 || o > 3 || m < 0 || m > 12)
        return 0;
    const size_t p = size_t(posizione_ombreggiamento(n, a, o, m));
    switch (f) {
    case Ostruzione::Orizzonte:
        return orizzonte().tabelle[size_t(lat)][p];
    case Ostruzione::AggettiOrizzontali:
        return orizzontali().tabelle[size_t(lat)][p];
    default:
        return verticali().tabelle[size_t(lat)][p];
    }
}

// The factor of one latitude's table at the angle; no value when a column
// it needs is not built in.
std::optional<float> fattore_latitudine(Ostruzione f, int lat, int o, int m, float angolo)
{
    const std::vector<float>& a = angoli(f);
    // The 0° column is filled for every row, so an angle of 0 has a factor even where the rest of
    // the row is not built in.
    if (angolo == 0)
        return cella(f, lat, 1, o, m);
    if (!riga_ombreggiamento_nota(f, lat, o, m))
        return std::nullopt;
    size_t j = 0; // columns j + 1 and j + 2 around the angle
    // Stops at the last pair of columns at the latest. For the horizon, 25° ends at j = 2, between
    // 20° and 30°: the north row of January gives 0.67 and 0.52, so 0.595. With 60° it ends at j =
    // 3 and continues the line from 30° to 40°.
    while (j + 2 < a.size() && angolo > a[j + 1])
        ++j;
    return interpola_lineare(cella(f, lat, int(j) + 1, o, m), a[j], cella(f, lat, int(j) + 2, o, m), a[j + 1],
                             angolo);
}

} // namespace

namespace {

const Famiglia<TabellaOrizzonte>& orizzonte()
{
    // Built on the first call and kept until the program ends, so references to its tables stay
    // valid. The first list is the north row of the winter months.
    static const auto f = costruisci<TabellaOrizzonte>(Ostruzione::Orizzonte, {1.00f, 0.83f, 0.67f, 0.52f, 0.38f},
           {
               {L36, Sud, 1, {1.00f, 0.97f, 0.85f, 0.46f, 0.05f}},
               {L36, Sud, 6, {1.00f, 0.88f, 0.77f, 0.66f, 0.56f}},
               {L36, EstOvest, 1, {1.00f, 0.86f, 0.67f, 0.47f, 0.37f}},
               {L46, Sud, 12, {1.00f, 0.84f, 0.35f, 0.04f, 0.03f}},
               {L46, Sud, 6, {1.00f, 0.89f, 0.79f, 0.69f, 0.60f}},
           });
    return f;
}

const Famiglia<TabellaAggetti>& orizzontali()
{
    static const auto f = costruisci<TabellaAggetti>(Ostruzione::AggettiOrizzontali, {1.00f, 0.80f, 0.72f, 0.65f},
           {
               {L36, Sud, 1, {1.00f, 0.85f, 0.77f, 0.66f}},
               {L36, Sud, 6, {1.00f, 0.63f, 0.57f, 0.52f}},
               {L46, EstOvest, 12, {1.00f, 0.90f, 0.87f, 0.85f}},
           });
    return f;
}

const Famiglia<TabellaAggetti>& verticali()
{
    static const auto f = costruisci<TabellaAggetti>(Ostruzione::AggettiVerticali, {1.00f, 0.89f, 0.85f, 0.80f},
           {
               {L36, Sud, 1, {1.00f, 0.91f, 0.86f, 0.79f}},
               {L36, EstOvest, 1, {1.00f, 0.73f, 0.60f, 0.46f}},
               {L36, EstOvest, 6, {1.00f, 0.94f, 0.92f, 0.90f}},
               {L46, EstOvest, 12, {1.00f, 0.66f, 0.50f, 0.34f}},
           });
    return f;
}

} // namespace

const std::array<TabellaOrizzonte, LatitudiniOmbreggiamento>& FattoriOmbreggiamentoOrizzonte()
{
    return orizzonte().tabelle;
}

const std::array<TabellaAggetti, LatitudiniOmbreggiamento>& FattoriOmbreggiamentoAggettiOrizzontali()
{
    return orizzontali().tabelle;
}

const std::array<TabellaAggetti, LatitudiniOmbreggiamento>& FattoriOmbreggiamentoAggettiVerticali()
{
    return verticali().tabelle;
}

// A 0 can mean a cell that is not built in as well as a real factor; riga_ombreggiamento_nota
// tells the two apart.
float cella_ombreggiamento(Ostruzione famiglia, int latitudine, int colonna, int orientamento, int mese)
{
    return cella(famiglia, latitudine, colonna, orientamento, mese);
}

bool riga_ombreggiamento_nota(Ostruzione famiglia, int latitudine, int orientamento, int mese)
{
    if (latitudine < 0 || latitudine >= LatitudiniOmbreggiamento || orientamento < 1 || orientamento > 3 ||
        mese < 1 || mese > 12)
        return false;
    return note(famiglia)[size_t(latitudine)][size_t(orientamento + 4 * mese)];
}

int classe_orientamento(const QString& esposizione)
{
    // Pads or cuts the code to two characters, so "S" matches "S " and only the first two letters
    // of a longer code count. The comparison is case-sensitive, and an empty code ends as class 0.
    const QString e = esposizione.leftJustified(2, QLatin1Char(' '), true);
    for (const char* c : {"S ", "SE", "SO", "OZ"})
        if (e == QLatin1String(c))
            return Sud;
    for (const char* c : {"E ", "O "})
        if (e == QLatin1String(c))
            return EstOvest;
    for (const char* c : {"N ", "NE", "NO"})
        if (e == QLatin1String(c))
            return Nord;
    return 0;
}

std::optional<float> fattore_ombreggiamento(Ostruzione famiglia, float latitudine, int orientamento, int mese,
                                            float angolo, bool estrapolaSotto36)
{
    if (orientamento < 1 || orientamento > 3 || mese < 1 || mese > 12)
        return 0.0f;
    // Infinity is treated like NaN, as no obstruction, instead of being limited to 90°.
    if (!std::isfinite(angolo))
        angolo = 0;
    angolo = std::clamp(angolo, 0.0f, 90.0f);
    // The latitude's table, or the two around it.
    float x = (std::isfinite(latitudine) ? std::clamp(latitudine, 36.0f, 46.0f) : 36.0f);
    // Negative or non-finite latitudes keep the 36° table even when extrapolation is asked for.
    if (estrapolaSotto36 && std::isfinite(latitudine) && latitudine >= 0 && latitudine < 36)
        x = latitudine;
    // 41° gives index 2, the 40° table. An extrapolated 30° gives -3, raised to 0, so the line
    // runs through the 36° and 38° tables.
    const int basso = std::clamp(int(std::floor((x - 36) / 2)), 0, LatitudiniOmbreggiamento - 1);
    const float latBasso = 36.0f + 2.0f * float(basso);
    std::optional<float> f = fattore_latitudine(famiglia, basso, orientamento, mese, angolo);
    // On a tabulated latitude one table is enough, so 36° can have a value where 37° has none.
    // This test also keeps basso + 1 within range: index 5 is reached only at x = 46, which equals
    // latBasso.
    if (f && x != latBasso) {
        const std::optional<float> alto = fattore_latitudine(famiglia, basso + 1, orientamento, mese, angolo);
        f = alto ? std::optional<float>(interpola_lineare(*f, latBasso, *alto, latBasso + 2, x)) : std::nullopt;
    }
    // Extending a line can go below 0: the horizon's south row for January at 36°, 0.46 at 30° and
    // 0.05 at 40°, would give -0.77 at 60°.
    if (f)
        f = std::max(0.0f, *f);
    return f;
}

} // namespace caldavia
