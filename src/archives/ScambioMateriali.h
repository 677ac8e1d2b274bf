#pragma once
// What moves rows in and out of the materials and thermal-bridge archives'
// lists: the filter dialog frmFiltroMateriali (the structure archive's too),
// whose answer is a column and a text, turned into a condition with a bound
// value; the import of a file into Materiali or PontiTermici (an archive
// exchange XML file, or an older ".qzm" or ".qzb" file of Quirela
// Professional); and the export of the table or of one record.
#include "archives/ScambioXml.h"
#include "archives/TestoSql.h"
#include "platform/ModelloDialogo.h"

#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>

namespace caldavia {

// ------------------------------------------------------------- the filter

// What the filter dialog answers: the column searched and the text to find
// in it, as typed (its blanks and apostrophes included).
struct SceltaFiltroMateriali {
    QString colonna; // "tipologia" or "Descrizione"
    QString testo;
};

// "Filtro in base a selezione": the rows whose family (Option1(0)
// "Tipologia", typed in Text1(1)) or description (Option1(1) "Descrizione",
// typed in Text1(0)) holds a text. Ok is enabled while either box holds a
// text that is not all blanks, and answers "ok" with the choice in Scelta();
// Annulla, Esc and the close box answer "" and leave none.
class frmFiltroMateriali : public ModelloDialogo {
public:
    static constexpr int Tipologia = 0, Descrizione = 1;
    static constexpr int LunghezzaTipologia = 50;

    frmFiltroMateriali();

    using ModelloDialogo::Scelta;
    const std::optional<SceltaFiltroMateriali>& Scelta() const { return scelta_; }

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;

private:
    std::optional<SceltaFiltroMateriali> scelta_;
};

// The rows whose column holds the text anywhere: case and accents do not
// count, the text is not trimmed, and its % _ [ are plain characters.
CondizioneSql CondizioneFiltroMateriali(Motore m, const SceltaFiltroMateriali& scelta);

// ------------------------------------------------------ the older files

// One record of a ".qzm" file (ArchivioMaterialiVer23): 158 bytes, the
// in-use flag at offset 0 not read.
inline constexpr int LunghezzaRecordQzm = 158;
struct RecordQzm {
    QString descrizione;          // offset 1, 100 characters, blanks trimmed
    QString tipologia;            // 101, 25 characters, blanks trimmed
    float densita = 0;            // 126
    float permeabilita1 = 0;      // 130
    float permeabilita2 = 0;      // 134
    float conducibilita = 0;      // 138
    float capacita_termica = 0;   // 142
    float resistenza_vapore = 0;  // 146
    float maggiorazione = 0;      // 150
    float conduttanza = 0;        // 154
};
// The record at the start of 158 bytes.
RecordQzm LeggiRecordQzm(const char* byte);

// The columns of a material's data (those Materiali and Strati share) from
// a record, every number as it is.
ValoriRiga ValoriMaterialeQzm(const RecordQzm& r);

// One record of a ".qzb" file (ArchivioPontiTermiciVer23): 144 bytes, the
// in-use flag at offset 0 and the text at 101 not read.
inline constexpr int LunghezzaRecordQzb = 144;
struct RecordQzb {
    QString descrizione;  // offset 1, 100 characters, blanks trimmed
    float R_parete1 = 0;  // 104
    float R_parete2 = 0;  // 108
    float s1 = 0;         // 112
    float s2 = 0;         // 116
    float l1 = 0;         // 120
    float l2 = 0;         // 124
    float trasm_lin = 0;  // 128
    float A = 0;          // 132
    float cond_met = 0;   // 136
    float spes_met = 0;   // 140
};
// The record at the start of 144 bytes.
RecordQzb LeggiRecordQzb(const char* byte);

// Add a row of Materiali (ImportaQzm) or PontiTermici (ImportaQzb) for every
// record of the file whose description is not blank, in file order, each in
// a transaction of its own (ImportaRecord): the numbers as they are, a
// material's conductivity and conductance NULL where they are 0, a bridge's
// family "-"; the columns the record lacks keep the table's defaults.
// record counts the rows stored; a refused row is told in rifiutati; an
// incomplete record at the end is not read (codaIncompleta); a file that
// cannot be opened, or no longer read, ends the import (erroreFile) and the
// rows stored before stay. Rows are never matched against those already in
// the table: a second import adds them again.
EsitoImportazione ImportaQzm(QSqlDatabase& db, const QString& percorso);
EsitoImportazione ImportaQzb(QSqlDatabase& db, const QString& percorso);

// ------------------------------------------------------- window members

// ImportaTabella of the materials and thermal-bridge archive windows
// (ImportaTabellaArchivio): "xml" files through the archive exchange, "qzm"
// files (materials) or "qzb" files (bridges) through the readers above,
// anything else imports nothing; the status bar then shows "Importazione dati
// terminata. Numero record importati: " and the rows stored, and a message
// tells what went wrong. Returns the rows stored. The window's list is left
// as it was.
int ImportaTabellaMateriali(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db, const QString& percorso);
int ImportaTabellaPontiTermici(StatoApplicazione& stato, BarraStato& barra, QSqlDatabase& db,
                               const QString& percorso);

} // namespace caldavia
