#pragma once
// The registry of the calculation's results (core/RisultatiProgetto.h): each
// result once, by name, for the reset and the JSON output.
#include "calc/ParametriCalcolo.h"
#include "core/Progetto.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace caldavia {

// Days of hot-water use of the month: every day of a 365-day year.
inline constexpr MesiInteri GGme_acs{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The generation efficiency of zone z in month m by the project's method
// (tipo_calcolo_rendimento_generazione 0, 1 or 2); 0 for any other method.
float RendimentoGenerazioneMese(const Progetto& p, int m, int z);

// Every result of the project to its start value: 0, dates null, warning
// texts empty.
void azzera_risultati(Progetto& p);

// The names of the results of the project that differ from their start value.
std::vector<std::string> RisultatiCalcolati(const Progetto& p);
// The names of the results the registry lists, in its order.
std::vector<std::string> NomiRisultati();

// The results as JSON: building values by name; per zone in use
// ("ZonaTermica"), per unheated zone in use ("ZonaNonRiscaldata"), per room
// in use ("Locale") and per structure in use ("StrutturaEdilizia") a list of
// objects with "slot" and the arrays by name; monthly values as lists of
// months 1..12, the components as objects ("trasp", "opachi_terreno",
// "opachi_znr", "ponti_termici"); the warnings as lists of texts; the class
// letters of the indices ("ClassePrestazioneEnergetica", "...ACS",
// "...Globale") and the four class tables (two of them the parameters') as
// lists of their eight limits.
QJsonObject RisultatiInJson(const Progetto& p, const ParametriCalcolo& parametri);

} // namespace caldavia
