#pragma once
// Pictures in archive records: a picture column (immagine, customPattern)
// holds the bytes of a picture file, null when the record has none. Pictures
// move between the program and the columns in memory.
#include "core/Immagini.h"

#include <QByteArray>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace caldavia {

// The picture of a column's value; a null image when the value is null or its
// bytes are no picture.
QImage CaricaImmagineDaCampo(const QVariant& valore);

// How storing a picture ended.
enum class EsitoImmagine {
    Memorizzata, // the column holds the picture
    Cancellata,  // an empty picture: the column is null
    Invariata,   // no picture given: nothing changed
    Errore       // the picture could not be stored: the column keeps its old value
};

// Stores a picture into a field of a record (an archive window's current
// row, saved by the caller). nullptr leaves the field as it is; an empty
// picture sets it null; a picture that cannot be encoded leaves it as it is.
EsitoImmagine SalvaImmagineInCampo(const QImage* immagine, QSqlRecord& record, const QString& campo);

// Stores a picture into the picture column of one row of a table, found by
// its key, in one statement. The table and column names must be the
// archive's; errore says why a store failed.
EsitoImmagine SalvaImmagineInCampo(QSqlDatabase& db, const QImage* immagine, const QString& tabella, long long chiave,
                                   const QString& campo, QString* errore = nullptr);

} // namespace caldavia
