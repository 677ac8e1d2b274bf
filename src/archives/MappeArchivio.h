#pragma once
// One map per archive table that the program exchanges with records:
// Materiali, StruttureEdilizie, Strati, PontiTermici, DatiClimatici and
// Generatori. A map lists the table's columns that the program reads, stores
// or imports, each with the record field it belongs to and how its value
// travels each way:
//   leggi   a value of the column (not NULL) into the record;
//   nullo   what a NULL, or a column the row lacks, does to the record;
//           empty: the field keeps the value it had, so that a caller who
//           starts the record from its own blank values keeps them;
//   scrivi  the record's value bound for the column when the record is
//           stored as a new row (or updated);
//   xml     how an element of an archive exchange file becomes the column's
//           value (ImportaArchivioXML).
// A column without leggi is not read into the record, one without scrivi is
// left to the table's default when the record is stored, one without xml is
// not imported. The key column is read into the record's key and never
// written. Pictures are read when their bytes load as a picture and stored
// apart from the row (archives/Immagini.h), after the insert.
//
// Who walks them: the project's takes and stores of archive rows
// (archives/RigheArchivio.h), the climate loads (archives/Localita.h) and
// the exchange files (archives/ScambioXml.h). The archive windows read their
// current row into their selected-record slot and store their record through
// the same maps, adding leggi or scrivi to a column their store takes.
#include "archives/TestoSql.h"
#include "core/ProgettoRecordArchivio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

class QSqlRecord;

namespace caldavia {

// How the text of an exchange file's element becomes a column's value.
enum class ValoreXml {
    Nessuno,       // the column is not imported
    Testo,         // the text, trimmed
    TestoTrattino, // the text, trimmed; "-" when empty
    Testo1,        // its first character
    Testo2,        // its first two characters
    Numero,        // its leading number, as a Single
    Intero16,      // its leading number rounded to even, within an Integer
    Intero32,      // the same within a Long
    Booleano,      // 1 for "true" (any case) or a number other than 0, else 0
    Immagine,      // the Base64 bytes of a picture; NULL when they are none
};

template <class R>
struct CampoArchivio {
    QString colonna;
    std::function<void(R&, const QVariant&)> leggi;
    std::function<void(R&)> nullo;
    std::function<QVariant(const R&)> scrivi;
    ValoreXml xml = ValoreXml::Nessuno;
    int gruppo = 0; // columns read together: the window (1, 2) of a structure's glazing columns
};

template <class R>
struct MappaArchivio {
    QString tabella;
    QString chiave;
    std::vector<CampoArchivio<R>> campi;

    // The column of a name, compared without regard to case; nullptr for none.
    const CampoArchivio<R>* Colonna(const QString& colonna) const;
    // A row, its columns found by name without regard to case, into record:
    // every column with leggi but those of gruppoEscluso (0: none). nulle
    // receives the columns read that were NULL or missing.
    void Leggi(const QSqlRecord& riga, R& record, int gruppoEscluso = 0, QStringList* nulle = nullptr) const;
    // The values that store record: every column with scrivi, in map order.
    ValoriRiga Valori(const R& record) const;
};

const MappaArchivio<MaterialeArchivio>& MappaMateriali();
const MappaArchivio<StrutturaEdiliziaArchivio>& MappaStruttureEdilizie();
// The layers of Strati; the owner's key (ID_struttura_edilizia) and the
// layer's place (Posizione) go with the structure that owns them.
const MappaArchivio<StratoArchivio>& MappaStrati();
const MappaArchivio<PonteTermicoArchivio>& MappaPontiTermici();
const MappaArchivio<DatiClimatici>& MappaDatiClimatici();
const MappaArchivio<GeneratoreArchivio>& MappaGeneratori();

// The column that joins a layer to its structure, and the layer's place in it.
inline const QString ColonnaStrutturaDelloStrato = QStringLiteral("ID_struttura_edilizia");
inline const QString ColonnaPosizioneStrato = QStringLiteral("Posizione");

// A column that an exchange file imports, and how.
struct ColonnaXml {
    QString colonna;
    ValoreXml valore;
};
// The columns of the table's map with an xml rule, in map order; none for a
// table without map.
std::vector<ColonnaXml> ColonneXml(const QString& tabella);

// The thermal resistance of a layer: thickness / conductivity, else 1 /
// conductance, to three decimals; a NULL when it has neither.
QVariant ResistenzaTermicaStrato(const StratoArchivio& strato);

} // namespace caldavia
