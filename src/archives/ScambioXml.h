#pragma once
// Archive exchange files: the rows of one archive table (Materiali,
// DatiClimatici, StruttureEdilizie with the layers of its opaque structures,
// PontiTermici, Generatori), or one row of it, as an XML document; and their
// import as new rows.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace caldavia {

class BarraStato;
struct StatoApplicazione;

// The five tables that travel, and their key columns.
const QStringList& TabelleScambio();
QString ChiaveTabella(const QString& tabella);

struct EsitoEsportazioneArchivio {
    bool ok = false;     // the file was written, or there was nothing to write
    int record = 0;      // Record elements written
    QString errore;
};

// Writes the rows of tabella (all with id < 1, else the row with that key)
// to percorso, the progress in barra. An empty selection writes no file. The
// file appears whole or not at all.
EsitoEsportazioneArchivio EsportaArchivioXML(BarraStato& barra, QSqlDatabase& db, const QString& percorso,
                                             const QString& tabella, int32_t id);
// The same on ConnessioneArchivio, with the hourglass, the progress panel,
// the closing status message and a message box for a failure.
void EsportaArchivioXML(const StatoApplicazione& stato, BarraStato& barra, const QString& percorso, const QString& tabella,
                        int32_t id);

struct EsitoImportazione {
    int16_t risultato = 10;   // 0 the file was read, 10 it holds no element named as the table
    int record = 0;           // rows added (the program state's RecordImportati after an import of a window)
    QString erroreFile;       // why the file could not be read (the rows counted in record are stored)
    QStringList rifiutati;    // one line per record the database refused
    QStringList ignoti;       // one line per record whose zeros were read as unknown, and what became of them
    QStringList uniti;        // one line per record joined in a row an earlier record of its municipality filled,
                              // with the columns whose values it changed (RigaUniti)
    bool occupato = false;    // stopped: the archive stayed held by another program (the rows before are stored)
    int codaIncompleta = 0;   // bytes at the end of a file of fixed-length records too few for one (not read)
};

// Writes the rows of one record into the open transaction: the table's row
// (giving the key the engine assigned to it) and the rows that go with it.
using ScritturaRecord = std::function<bool(QSqlDatabase& db, QVariant* chiave, QSqlError* errore)>;

// One record of a file being imported into tabella, in a transaction of its
// own: scrivi stores its rows, then the values the archive derives from
// others are made right and the transaction is committed. A stored record is
// counted in e.record; a refused one leaves nothing and
// is told in e.rifiutati as "record numero (nome): the database's reason". A
// record that meets the archive held by another program is tried again; if
// the archive stays held, e.occupato is set and the answer is false: the
// import stops there.
// giorniZone: the heating days a climate row takes with the zone derived
// from its degree days (AmbitoCorrezioni::giorniZone); none leaves its period.
bool ImportaRecord(QSqlDatabase& db, const QString& tabella, int numero, const QString& nome,
                   const ScritturaRecord& scrivi, EsitoImportazione& e,
                   const std::optional<std::array<int16_t, 7>>& giorniZone = std::nullopt);

// Adds each Record of the file to tabella as a new row (new keys from the
// engine), a record with its layers in one transaction, the progress in
// barra; e.record counts the rows stored. A climate record whose municipality
// and province have one row holding no monthly values (as a new archive's
// rows) fills that row instead (ComuniDaCompletare, CompletaRiga: the values it
// carries, the row's name, province, region, capital mark and codes kept); a
// record without a province is of the one municipality of its ISTAT code or
// name (several refuse it); a province written in full is read by its name
// (SiglaProvincia; one that names none refuses the record); a number or code a
// climate record does not carry is stored unknown (NULL). A number column
// whose text is no number (or no single, for a column of singles) refuses its
// record, named. A record that meets the archive held by another program is
// tried again; if the archive stays held the import stops there.
EsitoImportazione ImportaArchivioXML(BarraStato& barra, QSqlDatabase& db, const QString& percorso,
                                     const QString& tabella, const std::optional<std::array<int16_t, 7>>& giorniZone = std::nullopt);
// The same on ConnessioneArchivio with the hourglass, progress and the
// closing status message; a damaged file or refused records are reported in
// a message box. The rows added into stato.RecordImportati. Returns the
// result code.
int16_t ImportaArchivioXML(StatoApplicazione& stato, BarraStato& barra, const QString& percorso,
                           const QString& tabella);

// One record of an older file of fixed-length records: the name it goes by
// in the warnings ("" skips the record) and how its rows are stored.
struct RecordFileVecchio {
    QString nome;
    ScritturaRecord scrivi;
};

// Every record of lunghezza bytes of the file percorso, in file order, as
// leggi turns it into rows of tabella, each record through ImportaRecord.
// An incomplete record at the end is not read (e.codaIncompleta); a file
// that cannot be opened, or no longer read, ends the import (e.erroreFile)
// and the records stored before stay.
EsitoImportazione ImportaRecordFissi(QSqlDatabase& db, const QString& percorso, const QString& tabella,
                                     int lunghezza, const std::function<RecordFileVecchio(const char*)>& leggi);

// The older exchange file of an archive table: the last three characters of
// its name, lower case ("qzd"), and its reader.
struct FileVecchioArchivio {
    // The reader, given the heating days of the zones (ImportaRecord).
    using Lettore = std::function<EsitoImportazione(QSqlDatabase&, const QString&,
                                                    const std::optional<std::array<int16_t, 7>>& giorniZone)>;
    QString estensione;
    Lettore leggi;
};
// The reader of a table whose rows take no heating period.
inline FileVecchioArchivio::Lettore SenzaGiorniZone(EsitoImportazione (*leggi)(QSqlDatabase&, const QString&))
{
    return [leggi](QSqlDatabase& db, const QString& percorso, const std::optional<std::array<int16_t, 7>>&) {
        return leggi(db, percorso);
    };
}

// ImportaTabella of an archive window: a name ending in "xml" (any case) is
// read by ImportaArchivioXML, one ending in the older file's letters by its
// reader, any other imports nothing. Then, with the hourglass put back, the
// status bar shows MessaggioImportazione of the rows stored, and a message
// box AvvisoImportazione when there is one. Returns the rows stored, which
// stato.RecordImportati holds too.
int ImportaTabellaArchivio(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso,
                           const QString& tabella, const FileVecchioArchivio& vecchio,
                           const std::optional<std::array<int16_t, 7>>& giorniZone = std::nullopt);

// EsportaRecordCorrente of an archive window: the row of key id of tabella.
// A key of 0 (the window holds no record) writes nothing: it would put the
// whole table into the file of one record.
void EsportaRecordArchivio(const StatoApplicazione& stato, BarraStato& barra, const QString& percorso, const QString& tabella,
                           int32_t id);

// The warning that closes an import of percorso: the file not read, the
// import stopped (a file that could no longer be read, the archive in use),
// the records refused, the zeros read as unknown, the records of one
// municipality joined with the values they changed, an incomplete last
// record; "" when all went well.
QString AvvisoImportazione(const QString& percorso, const EsitoImportazione& e);
// A line of EsitoImportazione::uniti: "record 12 (Desio): GradiGiorno, Te_gen".
QString RigaUniti(int numero, const QString& nome, const QStringList& colonne);

// The status-bar texts of the two operations.
QString MessaggioEsportazione(int record);
QString MessaggioImportazione(int record);
// The warning of an import stopped because the archive is in use.
QString MessaggioArchivioOccupato(const QString& percorso, int record);

} // namespace caldavia
