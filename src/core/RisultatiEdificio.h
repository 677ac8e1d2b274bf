#pragma once
// Building-level results of the calculation engine: the monthly arrays of
// the whole building (month 1..12, index 0 unused), the season totals and
// the fuel requirements. The engine recomputes them; a new project clears
// them (AzzeraRisultatiEdificio). The engine's other results live with it.
#include <array>
#include <initializer_list>

namespace caldavia {

using ValoriMensili = std::array<float, 13>;

// Monthly building components (MJ) and the heat pump's monthly COP.
inline ValoriMensili Qt_Mese{};   // transmission to the outside
inline ValoriMensili Qv_Mese{};   // ventilation
inline ValoriMensili Qg_Mese{};   // ground
inline ValoriMensili Qu_Mese{};   // unheated spaces
inline ValoriMensili Qa_Mese{};   // spaces at constant temperature
inline ValoriMensili Ql_Mese{};   // total loss
inline ValoriMensili Qi_Mese{};   // internal gains
inline ValoriMensili Qs_Mese{};   // solar gains
inline ValoriMensili Qut_Mese{};  // useful gains
inline ValoriMensili Qh_Mese{};   // net heating need of all zones
inline ValoriMensili Qprim_Mese{}; // energy delivered to the heating generator
inline ValoriMensili COPMese{};
// Monthly building sums of the heating chain.
inline ValoriMensili Q_primo_H_Mese{};
inline ValoriMensili Qd_out_Mese{};
inline ValoriMensili Qgn_out_Mese{};
inline ValoriMensili Qgn_in_Mese{};

// Season totals (MJ).
inline float Qt_Totale = 0;
inline float Qv_Totale = 0;
inline float Qg_Totale = 0;
inline float Qu_Totale = 0;
inline float Qa_Totale = 0;
inline float Ql_Totale = 0;
inline float Qi_Totale = 0;
inline float Qs_Totale = 0;
inline float Qut_Totale = 0;
inline float Qh_Totale = 0;
inline float Qprim_Totale = 0;
inline float Qdnr_Totale = 0;     // no calculation sets it

// Fuel needed for heating and for hot water, in the fuel's unit.
inline float FabbisognoCombustibile = 0;
inline float FabbisognoCombustibile_acs = 0;

// Every array above to 0, every total and both requirements to 0.
inline void AzzeraRisultatiEdificio()
{
    for (ValoriMensili* a : {&Qt_Mese, &Qv_Mese, &Qg_Mese, &Qu_Mese, &Qa_Mese, &Ql_Mese, &Qi_Mese, &Qs_Mese,
                             &Qut_Mese, &Qh_Mese, &Qprim_Mese, &COPMese, &Q_primo_H_Mese, &Qd_out_Mese,
                             &Qgn_out_Mese, &Qgn_in_Mese})
        a->fill(0.0f);
    for (float* t : {&Qt_Totale, &Qv_Totale, &Qg_Totale, &Qu_Totale, &Qa_Totale, &Ql_Totale, &Qi_Totale,
                     &Qs_Totale, &Qut_Totale, &Qh_Totale, &Qprim_Totale, &Qdnr_Totale})
        *t = 0.0f;
    FabbisognoCombustibile = 0.0f;
    FabbisognoCombustibile_acs = 0.0f;
}

} // namespace caldavia
