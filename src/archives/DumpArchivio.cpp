/*
 * Command-line tool that opens an archive, runs the exports and imports asked for in their order,
 * and prints a JSON description of the result. The description gives the schema version and, for
 * each table, its columns and row count, read after the operations so that it shows their effect.
 * Messages go to stderr and the JSON to stdout. The return value is 0 on success, 1 when opening
 * or an operation fails, and 2 for wrong arguments.
 */
#include "archives/DumpArchivio.h"

#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/ScambioXml.h"
#include "archives/Schema.h"
#include "core/Impostazioni.h"
#include "platform/Xml.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <cstdio>

namespace caldavia {

namespace {

void errore(const QString& testo) { std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData()); }

// The table named by a file's document element.
QString tabellaDelFile(const QString& percorso)
{
    // A file that does not load and a document element that matches no exchange table both give an
    // empty name.
    pugi::xml_document doc;
    if (!CaricaXmlDaFile(doc, percorso))
        return {};
    return Trova(TabelleScambio(), QString::fromUtf8(doc.document_element().name()));
}

} // namespace

int DumpArchivio(BarraStato& barra, const QStringList& args)
{
    if (args.isEmpty()) {
        errore(QStringLiteral("uso: caldavia-dump archive DBFILE [--busy-wait MS] [--export TABLE OUT.xml] "
                              "[--import FILE.xml]"));
        return 2;
    }
    ParametriArchivio p;
    // How long a statement waits for an archive file held by another program.
    QStringList argomenti = args;
    const qsizetype attesa = argomenti.indexOf(QStringLiteral("--busy-wait"));
    // Position 0 belongs to the archive, so the option counts only after it. Without a value it
    // stays in the list and the loop below reports it as not recognised.
    if (attesa > 0 && attesa + 1 < argomenti.size()) {
        bool ok = false;
        const int ms = argomenti[attesa + 1].toInt(&ok);
        if (!ok || ms < 0) {
            errore(QStringLiteral("--busy-wait: millisecondi non validi: %1").arg(argomenti[attesa + 1]));
            return 2;
        }
        p.attesaOccupatoMs = ms;
        // Option and value are both removed, so that the loop meets only operations.
        argomenti.remove(attesa, 2);
    }
    const QString origine = argomenti[0];
    // A scheme separator or an equals sign marks a connection string; anything else is a file
    // path, made absolute.
    if (origine.contains(QLatin1String("://")) || origine.contains(QLatin1Char('='))) {
        p.tipo = 1;
        p.stringa = origine;
    } else {
        p.tipo = 0;
        p.percorso = QFileInfo(origine).absoluteFilePath();
        // A new archive file is made as the program makes it.
        p.giorniComuniNuovoArchivio = ImpostazioniPredefinite().GiorniRiscaldamento;
    }
    // Zones derived with their heating period, as the program derives them.
    p.giorniZone = ImpostazioniPredefinite().GiorniRiscaldamento;
    const QString nome = QStringLiteral("caldavia_dump_archivio");
    const EsitoConnessione a = ApriConnessioneArchivio(p, nome);
    if (!a.aperto) {
        errore(a.messaggio);
        return 1;
    }
    // The connection can be open and still carry a message, which is shown without stopping the
    // run.
    if (!a.messaggio.isEmpty())
        errore(a.messaggio);
    int codice = 0;
    QJsonObject uscita;
    {
        // The false asks for the connection opened above without trying to open it again. The
        // enclosing block ends the life of this handle and of the queries before
        // ChiudiConnessione, since Qt wants none left when a connection is removed.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        QJsonArray operazioni;
        // The first failure stops the later operations, but the archive is still described and
        // printed.
        for (int i = 1; i < argomenti.size() && codice == 0; ++i) {
            if (argomenti[i] == QLatin1String("--export") && i + 2 < argomenti.size()) {
                const EsitoEsportazioneArchivio e =
                    EsportaArchivioXML(barra, db, argomenti[i + 2], argomenti[i + 1], 0);
                if (!e.ok) {
                    errore(QStringLiteral("Errore nell'esportazione dei dati nel file \"%1\": %2")
                               .arg(argomenti[i + 2], e.errore));
                    codice = 1;
                }
                operazioni.append(
                    QJsonObject{{"export", argomenti[i + 1]}, {"file", argomenti[i + 2]}, {"record", e.record}});
                // Skips the two operands, and the loop's own step then reaches the next option:
                // from an --export at 1 to index 4.
                i += 2;
            } else if (argomenti[i] == QLatin1String("--import") && i + 1 < argomenti.size()) {
                const QString tabella = tabellaDelFile(argomenti[i + 1]);
                // A file that names no known table is passed on with "-" as its table, while the
                // JSON entry keeps the empty name.
                const EsitoImportazione e = ImportaArchivioXML(
                    barra, db, argomenti[i + 1], tabella.isEmpty() ? QStringLiteral("-") : tabella, p.giorniZone);
                if (e.risultato != 0) {
                    errore(QStringLiteral("Attenzione! Il file \"%1\" non è stato importato: %2.")
                               .arg(argomenti[i + 1], e.erroreFile));
                    codice = 1;
                }
                if (e.occupato) {
                    errore(MessaggioArchivioOccupato(argomenti[i + 1], e.record));
                    codice = 1;
                }
                // Rejected records are listed and counted but do not change the return value by
                // themselves.
                for (const QString& r : e.rifiutati)
                    errore(r);
                operazioni.append(QJsonObject{{"import", tabella},
                                              {"file", argomenti[i + 1]},
                                              {"record", e.record},
                                              {"rifiutati", int(e.rifiutati.size())}});
                i += 1;
            } else {
                errore(QStringLiteral("argomento non riconosciuto: %1").arg(argomenti[i]));
                codice = 2;
            }
        }
        // With no file path to show, the connection string goes through StringaSenzaPassword
        // instead of being printed as given.
        uscita.insert("archivio", a.percorso.isEmpty() ? StringaSenzaPassword(origine) : a.percorso);
        uscita.insert("versione", VersioneSchema(db));
        QJsonArray tabelle;
        QStringList presenti = db.tables(QSql::Tables);
        // eff is the name the database uses and serves for the queries; nomeMostrato is the one
        // printed. Columns known to the schema appear with the schema's spelling, the others as
        // the database gives them.
        const auto descrivi = [&](const QString& eff, const QString& nomeMostrato) {
            QJsonArray colonne;
            const TabellaSchema* t = TabellaArchivio(nomeMostrato);
            for (const QString& c : ColonneEffettive(db, eff)) {
                const ColonnaSchema* s = t ? ColonnaArchivio(*t, c) : nullptr;
                colonne.append(s ? s->nome : c);
            }
            QSqlQuery q(db);
            // Stays at −1 when the count fails, which sets such a table apart from an empty one
            // with 0.
            qint64 righe = -1;
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Nome(db, eff))) && q.next())
                righe = q.value(0).toLongLong();
            tabelle.append(QJsonObject{{"nome", nomeMostrato}, {"colonne", colonne}, {"righe", righe}});
        };
        for (const TabellaSchema& t : TabelleArchivio()) {
            const QString eff = Trova(presenti, t.nome);
            if (!eff.isEmpty()) {
                descrivi(eff, t.nome);
                // Tables already described leave the list, so the loop below meets only those the
                // schema does not know.
                presenti.removeAll(eff);
            }
        }
        // The version table is left out because its content is already given as "versione", and
        // the sqlite_ names because SQLite reserves them for its internal tables.
        for (const QString& altra : presenti)
            if (altra.compare(TabellaVersioneSchema, Qt::CaseInsensitive) != 0 &&
                !altra.startsWith(QLatin1String("sqlite_")))
                descrivi(altra, altra);
        uscita.insert("tabelle", tabelle);
        if (!operazioni.isEmpty())
            uscita.insert("operazioni", operazioni);
    }
    ChiudiConnessione(nome);
    std::fputs(QJsonDocument(uscita).toJson(QJsonDocument::Indented).constData(), stdout);
    return codice;
}

} // namespace caldavia
