#pragma once
// The import of a file into the building-structure archive: an archive
// exchange XML file (structures with their layers), or an older ".qzp" file
// of Quirela Professional, one fixed-length record per structure with its
// layers and its two windows.
#include "archives/ScambioMateriali.h"
#include "archives/ScambioXml.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>

namespace caldavia {

// One record of a ".qzp" file (ArchivioStruttureVer23): 2057 bytes, the
// in-use flag at offset 0, the first layer element and the first window
// element not read.
inline constexpr int LunghezzaRecordQzp = 2057;
inline constexpr int StratiQzp = 10;

// A layer element: 162 bytes, the thickness then a material laid out as a
// ".qzm" record, whose description and family keep their blanks here.
struct StratoQzp {
    float spessore = 0;
    RecordQzm materiale;
};

// A window element: 38 bytes.
struct SerramentoQzp {
    float area_vetro = 0;      // 0
    float spessore_vetro = 0;  // 4
    float trasm_vetro = 0;     // 8
    float area_telaio = 0;     // 12
    float spessore_telaio = 0; // 16
    float trasm_telaio = 0;    // 20
    float res_inter = 0;       // 24
    int16_t n_vetri = 0;       // 28
    float perimetro_vetro = 0; // 30
    float trasm_lineica = 0;   // 34
};

struct RecordQzp {
    QString descrizione;                           // offset 1, 100 characters, blanks trimmed
    QString tipologia;                             // 101, 25 characters, blanks trimmed
    std::array<StratoQzp, StratiQzp + 1> strati{}; // 1..10: the elements at 126 + 162 k
    float adduttanza_interna = 0;                  // 1908
    float adduttanza_esterna = 0;                  // 1912
    float trasmittanza = 0;                        // 1916
    float resistenza_termica = 0;                  // 1920
    float spessore_totale = 0;                     // 1924
    QString tipos;                                 // 1928, one character as stored
    float emissivita = 0;                          // 1929
    std::array<SerramentoQzp, 3> serramenti{};     // 1, 2: the elements at 1933 + 38 k
    int16_t nserr = 0;                             // 2047
    float resistenza_interspazio = 0;              // 2049
    float resistenza_tapparella = 0;               // 2053
};
// The record at the start of 2057 bytes.
RecordQzp LeggiRecordQzp(const char* byte);

// Adds a row of StruttureEdilizie for every record of the file whose
// description is not blank, in file order, each with its layers in a
// transaction of its own (ImportaRecord): the numbers as they are, the
// surface resistances 1 / conductance where the conductance is above 0, and
// for an opaque structure (kind "O") a row of Strati for every layer thicker
// than 0, at positions 1, 2, ... in file order. A structure the database
// refuses leaves nothing (not its layers either) and is told in rifiutati;
// record counts the structures stored. An incomplete record at the end is
// not read (codaIncompleta); a file that cannot be opened, or no longer
// read, ends the import (erroreFile) and the structures stored before stay.
EsitoImportazione ImportaQzp(QSqlDatabase& db, const QString& percorso);

// ImportaTabella of the building-structure archive window
// (ImportaTabellaArchivio): "xml" files through the archive exchange, "qzp"
// files through ImportaQzp, anything else imports nothing; the status bar
// then shows "Importazione dati terminata. Numero record importati: " and
// the structures stored, and a message tells what went wrong. Returns the
// structures stored. The window's list is left as it was.
int ImportaTabellaStrutture(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso);

} // namespace caldavia
