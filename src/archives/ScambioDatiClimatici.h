#pragma once
// What moves rows in and out of the climate archive's list: the filter dialog
// frmFiltroDatiCli, whose answer is a condition with bound values; the
// import of a file into DatiClimatici (an archive exchange XML file, or a
// legacy ".qzd" climate archive file); and the export of the table or of one
// record.
#include "archives/ScambioXml.h"
#include "archives/TestoSql.h"
#include "platform/ModelloDialogo.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace caldavia {

// ------------------------------------------------------------- the filter

// "Filtro in base a selezione" of the climate archive: by region, province,
// provincial capitals or a part of the municipality's name. Ok answers "ok"
// and leaves the condition in Condizione(); Annulla answers "".
class frmFiltroDatiCli : public ModelloDialogo {
public:
    static constexpr int Regione = 0, Provincia = 1, Capoluoghi = 2, Comune = 3;

    // The condition is written for the engine m.
    explicit frmFiltroDatiCli(Motore m);

    // After Ok: the condition on the chosen column, its text bound (compared
    // without regard to case and accents, its wildcards literal): regione
    // equal to the region (empty when none was picked), Provincia equal to
    // the code, Capoluogo true, or Comune holding the text. Nothing otherwise.
    const std::optional<CondizioneSql>& Condizione() const { return condizione_; }

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;

private:
    Motore motore_;
    std::optional<CondizioneSql> condizione_;
};

// ------------------------------------------------- the legacy climate file

// One record of a ".qzd" file (ArchivioDatiClimaticiVer23): 1315 bytes, texts
// single-byte Windows-1252 padded with blanks, numbers little-endian IEEE
// singles.
inline constexpr int LunghezzaRecordQzd = 1315;
struct RecordQzd {
    QString uso;                 // offset 0: "S" in use
    QString comune;              // 1, 50 characters, blanks trimmed
    float altitudine = 0;        // 51
    float gradiGiorno = 0;       // 55
    float periodoRiscaldamento = 0; // 59
    float latitudine = 0;        // 63
    float longitudine = 0;       // 67
    QString zonaClimatica;       // 71, as stored
    float velocitaVento = 0;     // 72
    std::array<float, 13> te{};  // 79: months 1..12
    // 131: (month 1..12, file row 1..7): row 1 diffuse, 2 direct, 3..7 the
    // vertical S, SO-SE, E-O, NO-NE, N.
    std::array<std::array<float, 8>, 13> irr{};
    float temperaturaEsterna = 0; // 547
};
// The record at the start of 1315 bytes.
RecordQzd LeggiRecordQzd(const char* byte);

// Adds a row of DatiClimatici for every record in use ("S") of the file, in
// file order, all in one transaction: a refused row is left out and told in
// rifiutati, the others are stored (record); a file that cannot be read
// wholly stores nothing (erroreFile). A record whose municipality has one
// row, holding no monthly values (as a new archive's rows), fills that row
// (ComuniDaCompletare: the file names no province, so a name that several
// municipalities have, none of them at the record's altitude, refuses the
// record); any other is added as a new row, with the province and region of
// its municipality when the program's data file has it, also when a second
// import meets the rows of the first. A number that is not finite refuses its
// record, named. A short tail shorter than a record is not read.
EsitoImportazione ImportaQzd(QSqlDatabase& db, const QString& percorso,
                             const std::optional<std::array<int16_t, 7>>& giorniZone = std::nullopt);

// ------------------------------------------------------- window members

// ImportaTabella of the climate archive window: "xml" files through the
// archive exchange, "qzd" files through ImportaQzd, anything else imports
// nothing; the status bar then shows "Importazione dati terminata. Numero
// record importati: " and the rows stored, and a message tells of a file
// that could not be read or of refused rows. Returns the rows stored.
int ImportaTabellaDatiClimatici(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso,
                                const std::optional<std::array<int16_t, 7>>& giorniZone);

} // namespace caldavia
