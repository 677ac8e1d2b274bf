#pragma once
// Archive exchange files: the rows of one archive table (Materiali,
// DatiClimatici, StruttureEdilizie with the layers of its opaque structures,
// PontiTermici, Generatori), or one row of it, as an XML document; and their
// import as new rows.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace caldavia {


// The five tables that travel, and their key columns.
const QStringList& TabelleScambio();
QString ChiaveTabella(const QString& tabella);

struct EsitoEsportazioneArchivio {
    bool ok = false;     // the file was written, or there was nothing to write
    int record = 0;      // Record elements written
    QString errore;
};

// Writes the rows of tabella (all with id < 1, else the row with that key)
// to percorso. An empty selection writes no file. The file appears whole or
// not at all.
EsitoEsportazioneArchivio EsportaArchivioXML(QSqlDatabase& db, const QString& percorso, const QString& tabella,
                                             int32_t id);
// The same on ConnessioneArchivio, with the hourglass, the progress panel,
// the closing status message and a message box for a failure.
void EsportaArchivioXML(const QString& percorso, const QString& tabella, int32_t id);

struct EsitoImportazione {
    int16_t risultato = 10;   // 0 the file was read, 10 it holds no element named as the table
    int record = 0;           // rows added
    QString erroreFile;       // why the file could not be read
    QStringList rifiutati;    // one line per record the database refused
    bool occupato = false;    // stopped: the archive stayed held by another program (the rows before are stored)
};

// Adds each Record of the file to tabella as a new row (new keys from the
// engine), a record with its layers in one transaction; RecordImportati
// counts the rows added. A record that meets the archive held by another
// program is tried again; if the archive stays held the import stops there.
EsitoImportazione ImportaArchivioXML(QSqlDatabase& db, const QString& percorso, const QString& tabella);
// The same on ConnessioneArchivio with the hourglass, progress and the
// closing status message; a damaged file or refused records are reported in
// a message box. Returns the result code.
int16_t ImportaArchivioXML(const QString& percorso, const QString& tabella);

// The status-bar texts of the two operations.
QString MessaggioEsportazione(int record);
QString MessaggioImportazione(int record);
// The warning of an import stopped because the archive is in use.
QString MessaggioArchivioOccupato(const QString& percorso, int record);

} // namespace caldavia
