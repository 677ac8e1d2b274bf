#pragma once
// The bounds on what the numbers of a drawing may ask of the code that draws
// and searches it. Every count that comes from coordinates (chords of a
// curve, cells of a search grid, ticks of the axes, dots of the grid, lines
// of a text box) is worked out in floating point and brought into a fixed
// range before it becomes a whole number, so that a drawing holding huge or
// infinite values is drawn in part, never sized into a crash or a hang.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace caldavia {

// The count `quanti` as a whole number in 0..massimo: a negative or
// undefined count is 0, one at or past the limit is the limit.
inline int64_t DrawkelConteggio(double quanti, int64_t massimo)
{
    if (!(quanti > 0))
        return 0;
    if (!(quanti < double(massimo)))
        return massimo;
    return int64_t(quanti);
}

// The value rounded to single precision, as a field of that precision holds
// it; past the range of a single, the infinity of its sign (which a plain
// conversion leaves undefined).
inline double DrawkelSingola(double v)
{
    constexpr double massimo = std::numeric_limits<float>::max();
    if (v > massimo)
        return std::numeric_limits<double>::infinity();
    if (v < -massimo)
        return -std::numeric_limits<double>::infinity();
    return std::isnan(v) ? v : double(float(v));
}

// The values of "v from a to b step s" (s > 0 going up, s < 0 going down)
// that fall in lo..hi: the first of them and how many follow it a step apart,
// at most `massimo`. Nothing when a bound or the step is not finite; one
// value when the step is too small to move the value on.
struct DrawkelPassi {
    double primo = 0;
    double passo = 0;
    int64_t quanti = 0;
    double Valore(int64_t i) const { return primo + double(i) * passo; }
};
inline DrawkelPassi DrawkelPassiIn(double a, double b, double s, double lo, double hi, int64_t massimo)
{
    DrawkelPassi p;
    p.passo = s;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(s) || s == 0 || std::isnan(lo) || std::isnan(hi))
        return p;
    if (s > 0 ? a > b : a < b)
        return p;
    const double fine = s > 0 ? std::min(b, hi) : std::max(b, lo);
    const double inizio = s > 0 ? std::max(a, lo) : std::min(a, hi);
    const double k0 = std::max(std::ceil((inizio - a) / s - 1e-9), 0.0);
    const double primo = a + k0 * s;
    if (!std::isfinite(primo))
        return p;
    double quanti = std::floor((fine - primo) / s + 1e-9) + 1;
    if (!(quanti >= 1))
        return p;
    if (primo + s == primo)
        quanti = 1;
    p.primo = primo;
    p.quanti = DrawkelConteggio(quanti, massimo);
    return p;
}

// A grid of square cells over a box `w` × `h` (drawing units) in which
// `voci` boxes are looked up: cells of about `perCella` times the side the
// boxes would have if they tiled the box, never more than `latoMassimo` a
// side. A box beyond the range of the numbers counts as the largest.
struct DrawkelGrigliaCelle {
    double passo = 1;
    int64_t nx = 0, ny = 0;
};
inline DrawkelGrigliaCelle DrawkelGriglia(double w, double h, int64_t voci, double perCella, int64_t latoMassimo)
{
    constexpr double massimo = std::numeric_limits<double>::max();
    DrawkelGrigliaCelle g;
    w = std::isnan(w) ? 0 : std::clamp(w, 0.0, massimo);
    h = std::isnan(h) ? 0 : std::clamp(h, 0.0, massimo);
    // √(w·h / n), without the product overflowing.
    const double lato = std::sqrt(w) * std::sqrt(h) / std::sqrt(double(std::max<int64_t>(voci, 1)));
    g.passo = std::max({lato * perCella, std::max(w, h) / double(latoMassimo), 1e-300});
    if (!std::isfinite(g.passo) || !(g.passo > 0))
        g.passo = massimo;
    g.nx = DrawkelConteggio(w / g.passo, latoMassimo - 1) + 1;
    g.ny = DrawkelConteggio(h / g.passo, latoMassimo - 1) + 1;
    return g;
}

} // namespace caldavia
