#pragma once
// A workbook of one sheet in the Excel 97-2003 format: the BIFF8 records of
// a sheet of text and number cells (workbook globals with one font, the
// default cell formats and the shared string table, then the sheet) in the
// stream "Workbook" of an OLE2 compound file written through libgsf. The
// file is made in memory: the caller writes its bytes where they belong, so
// that a failure leaves no half-written file.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <variant>

namespace caldavia {

class LibroExcel {
public:
    static constexpr int Righe = 65536;
    static constexpr int Colonne = 256;
    static constexpr int LunghezzaMassimaTesto = 32767;

    explicit LibroExcel(QString nomeFoglio);

    // A cell of the sheet, rows and columns from 0; a cell written again
    // takes the new value. False, with the reason, for a cell outside the
    // sheet or a text longer than a cell holds (nothing is written then).
    bool ScriviTesto(int riga, int colonna, const QString& testo, QString* errore = nullptr);
    bool ScriviNumero(int riga, int colonna, double valore, QString* errore = nullptr);

    // The records of the stream "Workbook", padded to the 4096 bytes below
    // which Excel does not read a stream.
    QByteArray FlussoWorkbook() const;
    // The compound file; nothing, with the reason, when the sheet name is
    // not one Excel accepts or libgsf fails.
    std::optional<QByteArray> Componi(QString* errore = nullptr) const;

private:
    QString nomeFoglio_;
    std::map<std::pair<int, int>, std::variant<QString, double>> celle_;
};

// A cell reference of the A1 style ("D4", "AB4"; a range of one cell such
// as "D4:D4" too) as row and column from 0; false for anything else.
bool RiferimentoCella(const QString& riferimento, int& riga, int& colonna);

} // namespace caldavia
