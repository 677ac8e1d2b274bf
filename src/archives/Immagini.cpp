/*
 * Converts between QImage and the encoded bytes kept in picture columns. The reader decodes a
 * column value; the two savers read their pointer the same way, then one changes a QSqlRecord in
 * memory and the other runs an UPDATE. Both encode before they write, so a picture that cannot be
 * encoded leaves the field or row untouched.
 */
#include "archives/Immagini.h"

#include "archives/Dialetto.h"
#include "archives/Schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace caldavia {

QImage CaricaImmagineDaCampo(const QVariant& valore)
{
    if (valore.isNull())
        return {};
    return QImage::fromData(valore.toByteArray());
}

EsitoImmagine SalvaImmagineInCampo(const QImage* immagine, QSqlRecord& record, const QString& campo)
{
    // Tested before the field is looked up, so nullptr gives Invariata even for a field the record
    // does not have.
    if (!immagine)
        return EsitoImmagine::Invariata;
    const int i = record.indexOf(campo);
    if (i < 0)
        return EsitoImmagine::Errore;
    if (immagine->isNull()) {
        record.setNull(i);
        return EsitoImmagine::Cancellata;
    }
    const QByteArray byte = BytesDaImmagine(*immagine);
    if (byte.isEmpty())
        return EsitoImmagine::Errore;
    record.setValue(i, byte);
    return EsitoImmagine::Memorizzata;
}

EsitoImmagine SalvaImmagineInCampo(QSqlDatabase& db, const QImage* immagine, const QString& tabella, long long chiave,
                                   const QString& campo, QString* errore)
{
    if (!immagine)
        return EsitoImmagine::Invariata;
    // Identifiers cannot be bound as SQL parameters, so both names must be found in the schema,
    // and the statement is built from the schema's own spelling.
    const TabellaSchema* t = TabellaArchivio(tabella);
    const ColonnaSchema* c = t ? ColonnaArchivio(*t, campo) : nullptr;
    if (!c || c->tipo != TipoColonna::Image) {
        if (errore)
            *errore = QStringLiteral("%1.%2 non è una colonna di immagini dell'archivio").arg(tabella, campo);
        return EsitoImmagine::Errore;
    }
    QVariant valore;
    if (!immagine->isNull()) {
        const QByteArray byte = BytesDaImmagine(*immagine);
        if (byte.isEmpty()) {
            if (errore)
                *errore = QStringLiteral("immagine non memorizzabile");
            return EsitoImmagine::Errore;
        }
        valore = byte;
    } else {
        valore = QVariant(QMetaType::fromType<QByteArray>());
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                  .arg(Nome(db, t->nome), Nome(db, c->nome), Nome(db, t->chiave)));
    q.addBindValue(valore);
    q.addBindValue(chiave);
    // An UPDATE that matches no row succeeds without an SQL error; the row count is what reveals a
    // missing key.
    if (!q.exec() || q.numRowsAffected() == 0) {
        if (errore)
            *errore = q.lastError().isValid() ? q.lastError().text() : QStringLiteral("record inesistente");
        return EsitoImmagine::Errore;
    }
    return immagine->isNull() ? EsitoImmagine::Cancellata : EsitoImmagine::Memorizzata;
}

} // namespace caldavia
