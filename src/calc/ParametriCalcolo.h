#pragma once
// What the calculation engine takes of the user's settings
// (core/Impostazioni.h), under the settings' own names. Whoever runs the
// engine makes it from the settings (ParametriCalcoloDa) and hands it in, so
// that the engine reads no settings of its own. The two energy-class tables
// go both ways: the index stage rewrites them from the limits it computes,
// and the program keeps the last ones in its settings (RiportaTabelleClassi).
#include <QDate>
#include <array>
#include <cstdint>

namespace caldavia {

struct ImpostazioniUtente;

struct ParametriCalcolo {
    // The electric-to-primary conversion factor.
    float Parametri010 = 0.0f;
    // The scale of the certificate: 0 national, 1 Lombardia, 2 Piemonte.
    int16_t TipoTarga = 0;
    // [zone 1..6 = A..F][column 1..3]: the daily hours, the first and the
    // last heating day.
    std::array<std::array<QDate, 4>, 7> PeriodiRiscaldamento{};
    // The EPi limit tables, L[i][j] (i the degree-day column 1..8, j 1 for
    // S/V <= 0.2 and 2 for S/V >= 0.9).
    std::array<std::array<float, 3>, 9> LimitiEPiResidenziali{};
    std::array<std::array<float, 3>, 9> LimitiEPiAltriEdifici{};
    // The U limits of climatic zone 1..6 = A..F: opaque walls, roofs, floors,
    // windows with frames.
    std::array<float, 7> TrasmTermStruVertOpache{};
    std::array<float, 7> TrasmTermStruOrizOpache{};
    std::array<float, 7> TrasmTermStruOrizOpache2{};
    std::array<float, 7> TrasmTermChiusure{};
    // The energy-class limits of residential and other buildings, index 0..7.
    std::array<float, 8> TabellaPrestazioneEnergetica1{};
    std::array<float, 8> TabellaPrestazioneEnergetica2{};
};

// The engine's part of a settings object.
ParametriCalcolo ParametriCalcoloDa(const ImpostazioniUtente& impostazioni);
// The class tables a run derived, back into the settings object.
void RiportaTabelleClassi(const ParametriCalcolo& parametri, ImpostazioniUtente& impostazioni);

} // namespace caldavia
