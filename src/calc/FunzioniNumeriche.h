#pragma once
// Small numeric helpers shared by the calculation engine and by the other
// subsystems: linear interpolation behind every table look-up, a decimal
// logarithm that tolerates non-positive arguments, the saturation pressure of
// water vapour, and two plan-geometry functions.
#include <array>
#include <cstdint>

namespace caldavia {

// y1 when y1 == y2 (even when x1 == x2); the marker -8999999488 when x1 == x2;
// otherwise the line through (x1, y1) and (x2, y2) at x (extrapolating).
float interpola_lineare(float y1, float x1, float y2, float x2, float x);

// log10(x) for x > 0, else 0.
float logaritmo_decimale(double x);

// Saturation pressure table in Pa for each whole degree from -30 to +30 °C
// (index t + 30); -30 and +30 hold 0.
const std::array<float, 61>& TabellaPressioneSaturazione();
// Saturation pressure in Pa at t °C: 0 at and outside ±30 °C, the table entry
// at a whole degree, the interpolation between the two neighbouring entries
// otherwise; rounded to a whole Pa, halves to even.
int16_t pressione_saturazione(float t);

// Area of the plan triangle of three points.
float AreaTriangolo(double x1, double y1, double x2, double y2, double x3, double y3);
// Angle in degrees, counter-clockwise from the positive x axis, of the
// segment from (x1, y1) to (x2, y2); -1 for a segment of no length.
float AngoloSegmento(float x1, float y1, float x2, float y2);

// base^esponente when it has a finite real value; otherwise 0 and ok = false
// (a negative base with a fractional exponent, 0 to a negative power).
double potenza_reale(double base, double esponente, bool* ok = nullptr);

} // namespace caldavia
