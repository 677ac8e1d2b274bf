#pragma once
// The municipalities a new embedded archive receives: the degree days,
// climatic zone and altitude of every Italian municipality (D.P.R. 412/93,
// Allegato A) with today's province, ISTAT code, cadastral code and
// population (ISTAT), read from the program's data file
// data/comuni/comuni_dpr412.csv, compiled in as a resource. Nothing monthly:
// the table has no temperature, irradiation, design temperature, coordinates
// or wind data. And how climate data brought in later meet those rows.
#include "archives/TestoSql.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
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
    // Empty for a municipality merged into another since the decree.
    QString istat;
    QString codiceCatasto;
    std::optional<int> popolazione;
};

// The rows of the data file's text (UTF-8, a heading line "Comune,Provincia,
// regione,Capoluogo,Altitudine,GradiGiorno,ZonaClimatica,Istat,CodiceCatasto,
// Popolazione", then one row per municipality; the last three all empty or
// all given). Nothing, with the line at fault in errore, when a row cannot be
// read.
std::optional<std::vector<ComuneDecreto>> LeggiComuniDecreto(const QByteArray& testo, QString* errore = nullptr);

// Every municipality of the data file into DatiClimatici, with the heating
// period that the settings give its zone (giorni[1..6], zones A..F, the zone
// of its degree days, as the climate window sets it). One prepared
// statement, no transaction of its own: the caller's holds it. The number of
// rows written, nothing with errore when the file or a statement fails.
std::optional<int> InserisciComuniDecreto(QSqlDatabase& db, const std::array<int16_t, 7>& giorni,
                                          QString* errore = nullptr);

// The provinces made since 1993 from a province code ("CO" gives "LC"), so
// that a record written with the old code finds its municipality.
const QStringList& ProvinceDerivate(const QString& provincia);

// The condition on DatiClimatici without the rows that hold no monthly values
// while a row it selects of the same municipality (name without regard to
// case and accents) and province holds them; nothing, errore saying why, when
// the query fails.
std::optional<CondizioneSql> SenzaRigheVuoteDoppie(QSqlDatabase& db, const CondizioneSql& condizione,
                                                   QString* errore = nullptr);

// The rows that climate records brought in (an exchange file, a legacy
// file) fill instead of adding others: for a record, the one row not hidden of
// the same name (case and accents aside) and province, or of a province made
// from it since 1993 (with the province empty, the one row of the name), when
// it holds no monthly values and no other row of the municipality does (of
// two such rows, the one of the record's altitude). The archive's rows are
// read once, at the first look-up: an import of a whole table asks for each
// of its records.
class ComuniDaCompletare {
public:
    explicit ComuniDaCompletare(QSqlDatabase& db) : db_(db) {}
    // The row's key; 0 when there is none (the record is then added);
    // nothing, errore saying why, when the archive cannot be read.
    std::optional<qint64> Riga(const QString& comune, const QString& provincia, const QVariant& altitudine,
                               QString* errore = nullptr);
    // The row of the municipality was filled: no later record fills it again.
    void Completata(const QString& comune, qint64 id);

private:
    struct RigaComune {
        qint64 id = 0;
        QString provincia;
        QVariant altitudine;
        bool conValori = false;
        bool completata = false; // by a record of this import
    };
    QSqlDatabase& db_;
    std::optional<QHash<QString, std::vector<RigaComune>>> righe_; // by the name, folded
};

// Fills that row with every value of valori that is known (not NULL), but
// its own name, province, region and capital mark.
bool CompletaRiga(QSqlDatabase& db, qint64 id, const ValoriRiga& valori, QString* errore = nullptr);

} // namespace caldavia
