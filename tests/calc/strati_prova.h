#pragma once
// A layer for the structure calculations' tests.
#include "calc/CalcoliStrutture.h"

namespace caldavia {

inline StratoCalcolo StratoProva(float s, float lambda, float C, float rho = 0, float delta = 0)
{
    StratoCalcolo c;
    c.spessore = s;
    c.conducibilita = lambda;
    c.conduttanza = C;
    c.densita = rho;
    c.permeabilita1 = delta;
    return c;
}

} // namespace caldavia
