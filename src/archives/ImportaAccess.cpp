/*
 * Copies an Access archive into a new SQLite file by running the mdbtools programs and reading
 * their text output. The table list is matched against the archive's schema, and each match is
 * exported as CSV, split by LeggiCsv, converted by column type and inserted. The work goes into a
 * partial file beside the destination, which takes the final name only after the commit. The CSV
 * reader keeps null and empty fields apart, and the conversion relies on that to choose between
 * NULL and an empty text.
 */
#include "archives/ImportaAccess.h"

#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/Schema.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace caldavia {

namespace {

// Milliseconds: each program run gets two minutes to finish.
constexpr int AttesaMdbMs = 120000;

// Runs one mdbtools program with its arguments; its standard output as UTF-8.
bool mdbtools(const QString& programma, const QStringList& argomenti, QString* uscita, QString* errore)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables, so the output does not depend on the user's
    // locale and can be decoded as UTF-8 below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(programma, argomenti);
    if (!p.waitForStarted()) {
        *errore = QStringLiteral("impossibile eseguire %1 (mdbtools non è installato?)").arg(programma);
        return false;
    }
    if (!p.waitForFinished(AttesaMdbMs)) {
        p.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        p.waitForFinished();
        *errore = QStringLiteral("%1 non ha terminato").arg(programma);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString e = QString::fromUtf8(p.readAllStandardError()).trimmed();
        *errore = QStringLiteral("%1: %2").arg(programma, e.isEmpty() ? QStringLiteral("file non leggibile") : e);
        return false;
    }
    *uscita = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// A null text gives NULL for every type, while an empty but not null one depends on the type: NULL
// for numbers and pictures, 0 for Bit, an empty string for the default case. For example " 42 " in
// a Long column gives 42.
QVariant valoreColonna(const QString& testo, TipoColonna tipo)
{
    if (testo.isNull())
        return {};
    switch (tipo) {
    case TipoColonna::Counter:
    case TipoColonna::Long: return testo.trimmed().isEmpty() ? QVariant() : QVariant(testo.trimmed().toLongLong());
    case TipoColonna::Real: return testo.trimmed().isEmpty() ? QVariant() : QVariant(testo.trimmed().toDouble());
    case TipoColonna::Bit: {
        const QString t = testo.trimmed();
        // Accepts the word or a number: "TRUE", "1" and "-1" give 1; "0" and "false" give 0, since
        // toInt returns 0 for text that is no number.
        const bool vero = t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (t.toInt() != 0);
        return vero ? 1 : 0;
    }
    case TipoColonna::Image: return testo.isEmpty() ? QVariant() : QVariant(QByteArray::fromHex(testo.toLatin1()));
    default: return testo;
    }
}

// Copies one table within the caller's open transaction. tabellaMdb is the name as Access spells
// it, t the matching schema table. The first CSV row is the header; columns the schema does not
// know are dropped. A table without output or without known columns counts as success but is not
// added to e.tabelle.
bool copiaTabella(QSqlDatabase& db, const QString& mdb, const QString& tabellaMdb, const TabellaSchema& t,
                  EsitoCopiaAccess& e, bool* conCodiciCombustibile)
{
    QString csv;
    if (!mdbtools(QStringLiteral("mdb-export"), {QStringLiteral("-b"), QStringLiteral("hex"), mdb, tabellaMdb}, &csv,
                  &e.errore))
        return false;
    const std::vector<QStringList> righe = LeggiCsv(csv);
    if (righe.empty())
        return true;
    // The Access columns that the schema knows, with their place in the row.
    std::vector<std::pair<int, const ColonnaSchema*>> mappa;
    QStringList nomi;
    for (int i = 0; i < righe[0].size(); ++i)
        if (const ColonnaSchema* c = ColonnaArchivio(t, righe[0][i])) {
            mappa.emplace_back(i, c);
            nomi << Nome(db, c->nome);
        }
    if (mappa.empty())
        return true;
    // Comes after the returns above, so the seed stays when the export offers no usable column.
    if (t.nome == QLatin1String("TabellaRegioni") || t.nome == QLatin1String("TabellaProvince"))
        Esegui(db, QStringLiteral("DELETE FROM %1").arg(Nome(db, t.nome))); // the Access rows replace the seed
    // The header decides, not the values: a column that is present but empty still counts as
    // having codes.
    if (t.nome == QLatin1String("Generatori"))
        *conCodiciCombustibile = !Trova(righe[0], QStringLiteral("TipoCombustibile")).isEmpty();
    QStringList segnaposti;
    for (size_t i = 0; i < mappa.size(); ++i)
        segnaposti << QStringLiteral("?");
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(Nome(db, t.nome), nomi.join(QLatin1Char(',')), segnaposti.join(QLatin1Char(','))))) {
        e.errore = q.lastError().text();
        return false;
    }
    for (size_t r = 1; r < righe.size(); ++r) {
        const QStringList& riga = righe[r];
        // Values are bound in the order of mappa, the same order in which nomi was filled, so each
        // meets its own placeholder. A row shorter than the header gives NULL for the columns it
        // lacks.
        for (const auto& [i, c] : mappa)
            q.addBindValue(valoreColonna(i < riga.size() ? riga[i] : QString(), c->tipo));
        if (!q.exec()) {
            // Row 0 is the header, so r counts data rows from 1.
            e.errore = QStringLiteral("tabella %1, riga %2: %3").arg(t.nome).arg(r).arg(q.lastError().text());
            return false;
        }
        ++e.righe;
    }
    e.tabelle << t.nome;
    return true;
}

} // namespace

bool TabelleAccess(const QString& mdb, QStringList* tabelle, QString* errore)
{
    QString uscita, e;
    // Errors go to a local string first because mdbtools writes through its pointer unchecked,
    // while the caller may pass a null errore.
    if (!mdbtools(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), mdb}, &uscita, &e)) {
        if (errore)
            *errore = e;
        return false;
    }
    tabelle->clear();
    for (const QString& riga : uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!riga.trimmed().isEmpty())
            *tabelle << riga.trimmed();
    return true;
}

EsitoCopiaAccess CopiaArchivioAccess(const QString& mdb, const QString& destinazione,
                                     const std::optional<std::array<int16_t, 7>>& giorniZone)
{
    EsitoCopiaAccess e;
    QStringList tabelle;
    if (!TabelleAccess(mdb, &tabelle, &e.errore))
        return e;
    std::vector<std::pair<QString, const TabellaSchema*>> daCopiare;
    // Walks the schema, not the Access list, so tables are copied in schema order and unknown
    // Access tables are ignored. Both names are kept: the found one for the export, the schema's
    // for the insert.
    for (const TabellaSchema& t : TabelleArchivio())
        if (const QString n = Trova(tabelle, t.nome); !n.isEmpty())
            daCopiare.emplace_back(n, &t);
    if (daCopiare.empty()) {
        e.nessunaTabella = true;
        e.errore = QStringLiteral("nessuna tabella dell'archivio");
        return e;
    }

    const QString parziale = destinazione + QStringLiteral(".parziale");
    // A partial file left by an interrupted run would otherwise be opened and filled again.
    QFile::remove(parziale);
    // A unique connection name, since addDatabase replaces an existing connection of the same
    // name.
    const QString nome = QStringLiteral("caldavia_copia_access_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(parziale);
        if (!db.open()) {
            e.errore = db.lastError().text();
        } else {
            // Layers are copied as they are, also those of a structure that is gone.
            Esegui(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
            const EsitoSchema s = AggiornaStrutturaDatabase(db, false, nullptr, giorniZone);
            ok = s.ok && db.transaction();
            if (!s.ok)
                e.errore = s.errore;
            // Stays true unless a copied table reports that its header has no fuel codes.
            bool conCodici = true;
            for (const auto& [n, t] : daCopiare)
                ok = ok && copiaTabella(db, mdb, n, *t, e, &conCodici);
            // What the schema run does for an older archive: corrected data,
            // and fuel codes derived when the Access file had none.
            ok = ok && CorreggiDatiArchivio(db, &e.errore, {QString(), QVariant(), giorniZone});
            if (ok && !conCodici)
                ok = DerivaCodiciCombustibile(db, &e.errore);
            // The comma expression rolls back and yields false; a failed commit also leaves ok
            // false, so the file is discarded below.
            ok = ok ? db.commit() : (db.rollback(), false);
            db.close();
        }
    }
    // The inner block has ended by now: removeDatabase needs every QSqlDatabase object of the
    // connection to be gone.
    QSqlDatabase::removeDatabase(nome);
    // QFile::rename does not overwrite, so an existing destination makes the copy fail and stays
    // as it was.
    if (ok && !QFile::rename(parziale, destinazione)) {
        e.errore = QStringLiteral("impossibile scrivere %1").arg(destinazione);
        ok = false;
    }
    if (!ok)
        QFile::remove(parziale);
    e.ok = ok;
    return e;
}

// Splits the text character by character, with quoting tracked across line breaks. The line
// a,,"","x""y" gives four fields: a, a null string, an empty string, and x"y.
std::vector<QStringList> LeggiCsv(const QString& testo)
{
    std::vector<QStringList> righe;
    QStringList riga;
    QString campo;
    bool citato = false, inCitazione = false, inizioCampo = true;
    const auto chiudiCampo = [&] {
        // A quoted empty field never had a character added, so campo is still null here and must
        // become an empty, not null, string.
        riga << ((campo.isEmpty() && !citato) ? QString() : (campo.isNull() ? QStringLiteral("") : campo));
        campo = QString();
        citato = false;
        inizioCampo = true;
    };
    for (int i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (inCitazione) {
            if (c == QLatin1Char('"')) {
                // Two quotes inside a quoted field stand for one; the second is skipped.
                if (i + 1 < testo.size() && testo[i + 1] == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    inCitazione = false;
                }
            } else {
                // Commas and line breaks inside quotes belong to the field.
                campo += c;
            }
        } else if (c == QLatin1Char('"') && inizioCampo) {
            // A quote opens a quoted field only as its first character; in 5"x it is kept as text.
            inCitazione = citato = true;
            inizioCampo = false;
        } else if (c == QLatin1Char(',')) {
            chiudiCampo();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one line end, otherwise it would add an extra row.
            if (c == QLatin1Char('\r') && i + 1 < testo.size() && testo[i + 1] == QLatin1Char('\n'))
                ++i;
            chiudiCampo();
            righe.push_back(riga);
            riga.clear();
        } else {
            campo += c;
            inizioCampo = false;
        }
    }
    // Closes a last line that has no line end. After a final line break all three tests are false,
    // so no extra row appears; a text ending in "a," still gets its null second field.
    if (!campo.isEmpty() || citato || !riga.isEmpty()) {
        chiudiCampo();
        righe.push_back(riga);
    }
    return righe;
}

} // namespace caldavia
