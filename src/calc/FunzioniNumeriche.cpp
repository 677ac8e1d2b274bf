#include "calc/FunzioniNumeriche.h"

#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {
constexpr float PiGrecoSingolo = 3.14159274f; // 4 atan(1) in single precision
}

float interpola_lineare(float y1, float x1, float y2, float x2, float x)
{
    if (y1 == y2)
        return y1;
    if (x1 == x2)
        return -8999999488.0f;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

float logaritmo_decimale(double x)
{
    return x > 0 ? float(std::log(x) / std::log(10.0)) : 0.0f;
}

const std::array<float, 61>& TabellaPressioneSaturazione()
{
    static const std::array<float, 61> tabella = [] {
    static constexpr float valori[59] = {
        42,   47,   52,   57,   63,   70,   77,   85,   94,   103,  114,  125,  138,  151,  165,
        181,  199,  218,  238,  260,  284,  310,  338,  369,  402,  437,  476,  517,  562,  610,
        656,  706,  758,  814,  872,  935,  1002, 1073, 1148, 1228, 1312, 1402, 1497, 1598, 1705,
        1818, 1937, 2064, 2197, 2338, 2486, 2643, 2809, 2984, 3167, 3361, 3565, 3780, 4006};
    std::array<float, 61> t{};
    for (int i = 0; i < 59; ++i)
        t[size_t(i + 1)] = valori[i];
    return t;
    }();
    return tabella;
}

int16_t pressione_saturazione(float t)
{
    if (!(t > -30.0f && t < 30.0f))
        return 0;
    const auto voce = [](int gradi) { return TabellaPressioneSaturazione()[size_t(gradi + 30)]; };
    const float k = std::floor(t);
    float p;
    if (k == t)
        p = voce(int(k));
    else
        p = interpola_lineare(voce(int(k)), k, voce(int(k) + 1), k + 1.0f, t);
    return int16_t(ArrotondaInteroPari(p));
}

float AreaTriangolo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return float(std::fabs(x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2.0);
}

float AngoloSegmento(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const auto gradi = [](double radianti) { return float(radianti * 180.0 / PiGrecoSingolo); };
    if (dx == 0 && dy == 0)
        return -1.0f;
    if (dx == 0)
        return dy > 0 ? 90.0f : 270.0f;
    if (dy == 0)
        return dx > 0 ? 0.0f : 180.0f;
    if (dx > 0 && dy > 0)
        return gradi(std::atan(dy / dx));
    if (dx > 0)
        return 360.0f - gradi(std::atan(-dy / dx));
    if (dy > 0)
        return 180.0f - gradi(std::atan(dy / -dx));
    return 180.0f + gradi(std::atan(dy / dx));
}

double potenza_reale(double base, double esponente, bool* ok)
{
    const double v = std::pow(base, esponente);
    const bool reale = std::isfinite(v);
    if (ok)
        *ok = reale;
    return reale ? v : 0.0;
}

} // namespace caldavia
