#pragma once
// The municipalities a new embedded archive receives: the degree days,
// climatic zone and altitude of every Italian municipality (D.P.R. 412/93,
// Allegato A), read from the program's data file data/comuni/comuni_dpr412.csv,
// compiled in as a resource. Nothing monthly: the table has no temperature,
// irradiation, design temperature, coordinates or wind data.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

inline const QString RisorsaComuni = QStringLiteral(":/dati/comuni/comuni_dpr412.csv");

// One row of the data file.
struct ComuneDecreto {
    QString comune;
    QString provincia;
    QString regione;
    bool capoluogo = false;
    int altitudine = 0;
    int gradiGiorno = 0;
    QString zona;
};

// The rows of the data file's text (UTF-8, a heading line "Comune,Provincia,
// regione,Capoluogo,Altitudine,GradiGiorno,ZonaClimatica", then one row per
// municipality). Nothing, with the line at fault in errore, when a row cannot
// be read.
std::optional<std::vector<ComuneDecreto>> LeggiComuniDecreto(const QByteArray& testo, QString* errore = nullptr);

// Every municipality of the data file into DatiClimatici, with the heating
// period that the settings give its zone (giorni[1..6], zones A..F, the zone
// of its degree days, as the climate window sets it). One prepared
// statement, no transaction of its own: the caller's holds it. The number of
// rows written, nothing with errore when the file or a statement fails.
std::optional<int> InserisciComuniDecreto(QSqlDatabase& db, const std::array<int16_t, 7>& giorni,
                                          QString* errore = nullptr);

} // namespace caldavia
