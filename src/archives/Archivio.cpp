#include "archives/Archivio.h"

#include "archives/Dialetto.h"
#include "archives/ImportaAccess.h"
#include "archives/Retini.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "core/Segreti.h"
#include "core/ServiziFinestre.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace caldavia {

namespace {

bool eAccess(const QString& percorso)
{
    const QString s = QFileInfo(percorso).suffix().toLower();
    return s == QLatin1String("mdb") || s == QLatin1String("accdb");
}

QString citato(const QString& s) { return QLatin1Char('"') + QDir::toNativeSeparators(s) + QLatin1Char('"'); }

// Opens a SQLite archive file and sets it up for sharing.
bool apriSqlite(QSqlDatabase& db, const QString& percorso, int attesaMs, QString* errore)
{
    db.setDatabaseName(percorso);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attesaMs));
    if (!db.open()) {
        *errore = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    // A file that is not a database fails here, on its first read.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        *errore = q.lastError().text();
        db.close();
        return false;
    }
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // The archive windows read a whole table at every opening and every
    // order: a page cache that holds a large archive (up to 64 MiB, only as
    // far as the file fills it) spares rereading the file through the system.
    q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    return true;
}

// QPSQL from "postgresql://user:password@host:port/database?option=value".
bool apriPostgres(QSqlDatabase& db, const QString& indirizzo, QString* errore)
{
    const QUrl url(indirizzo);
    if (!url.isValid() || url.host().isEmpty()) {
        *errore = QStringLiteral("indirizzo PostgreSQL non valido");
        return false;
    }
    db.setHostName(url.host());
    if (url.port() > 0)
        db.setPort(url.port());
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName());
    db.setPassword(url.password());
    QStringList opzioni;
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        opzioni << k + QLatin1Char('=') + v;
    db.setConnectOptions(opzioni.join(QLatin1Char(';')));
    if (!db.open()) {
        *errore = db.lastError().text();
        return false;
    }
    return true;
}

bool eIndirizzoPostgres(const QString& s)
{
    return s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString senzaPasswordUrl(const QString& s)
{
    QUrl url(s);
    if (!url.password().isEmpty())
        url.setPassword(QStringLiteral("***"));
    return url.toString();
}

void chiudiNome(const QString& nome)
{
    if (!QSqlDatabase::contains(nome))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// Origin 0: the archive file, an Access archive resolved to its copy.
void apriFile(const ParametriArchivio& p, const QString& nome, EsitoConnessione& e)
{
    QString percorso = p.percorso.trimmed();
    const bool predefinito = percorso.isEmpty() ||
                             QDir::cleanPath(percorso) == QDir::cleanPath(PercorsoArchivioPredefinito()) ||
                             QDir::cleanPath(percorso) == QDir::cleanPath(PercorsoArchivioIncorporato());
    if (percorso.isEmpty())
        percorso = PercorsoArchivioIncorporato();
    if (predefinito)
        QDir().mkpath(QFileInfo(PercorsoArchivioIncorporato()).absolutePath());

    QString avviso;
    if (eAccess(percorso)) {
        const QString copia = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
                              QFileInfo(percorso).completeBaseName() + QStringLiteral(".sqlite");
        if (!QFileInfo::exists(copia)) {
            if (QFileInfo::exists(percorso)) {
                QDir().mkpath(QFileInfo(copia).absolutePath());
                const EsitoCopiaAccess c = CopiaArchivioAccess(percorso, copia, p.giorniZone);
                e.percorso = percorso;
                e.descrizione = citato(percorso);
                if (c.nessunaTabella) {
                    e.messaggio = QStringLiteral("Attenzione! Il file Access %1 non contiene nessuna delle tabelle "
                                                 "dell'archivio: non è stato copiato né modificato. Il programma "
                                                 "prosegue senza archivi.")
                                      .arg(citato(percorso));
                    e.errore = true;
                    return;
                }
                if (!c.ok) {
                    e.messaggio = QStringLiteral("Errore nella lettura dell'archivio Access %1: %2. Il file non è "
                                                 "stato modificato; il programma prosegue senza archivi.")
                                      .arg(citato(percorso), c.errore);
                    e.errore = true;
                    return;
                }
                avviso = QStringLiteral("L'archivio Access %1 è stato copiato nel nuovo archivio %2 (%3 tabelle, %4 "
                                        "record), che il programma usa da ora in poi. Il file Access non è stato "
                                        "modificato.")
                             .arg(citato(percorso), citato(copia))
                             .arg(c.tabelle.size())
                             .arg(c.righe);
            } else if (!predefinito) {
                e.percorso = percorso;
                e.descrizione = citato(percorso);
                e.messaggio = QStringLiteral("Errore nell'apertura dell'archivio %1: il file non esiste. Il programma "
                                             "prosegue senza archivi.")
                                  .arg(citato(percorso));
                e.errore = true;
                return;
            }
        }
        percorso = copia;
    } else if (!QFileInfo::exists(percorso)) {
        if (!QFileInfo(QFileInfo(percorso).absolutePath()).isDir()) {
            e.percorso = percorso;
            e.descrizione = citato(percorso);
            e.messaggio = QStringLiteral("Errore nell'apertura dell'archivio %1: la cartella non esiste. Il programma "
                                         "prosegue senza archivi.")
                              .arg(citato(percorso));
            e.errore = true;
            return;
        }
        if (!predefinito)
            avviso = p.giorniComuniNuovoArchivio
                         ? QStringLiteral("L'archivio %1 non esisteva: è stato creato un nuovo archivio, con i gradi "
                                          "giorno, le zone climatiche e le altitudini dei comuni italiani.")
                               .arg(citato(percorso))
                         : QStringLiteral("L'archivio %1 non esisteva: è stato creato un nuovo archivio vuoto.")
                               .arg(citato(percorso));
    }

    e.percorso = percorso;
    e.descrizione = citato(percorso);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    QString errore;
    if (!apriSqlite(db, percorso, p.attesaOccupatoMs, &errore)) {
        e.messaggio = QStringLiteral("Errore nell'apertura dell'archivio %1: %2. Il programma prosegue senza archivi.")
                          .arg(citato(percorso), errore);
        e.errore = true;
        return;
    }
    e.aperto = true;
    e.messaggio = avviso;
}

} // namespace

QSqlDatabase ConnessioneArchivio() { return QSqlDatabase::database(NomeConnessioneArchivio, false); }

bool ArchivioAperto() { return QSqlDatabase::contains(NomeConnessioneArchivio) && ConnessioneArchivio().isOpen(); }

ParametriArchivio ParametriDaImpostazioni(const ImpostazioniUtente& i)
{
    ParametriArchivio p;
    p.tipo = i.TipoDati;
    p.percorso = i.DatabaseName;
    p.stringa = i.DNSString;
    p.catalogo = i.DataBaseSQL;
    p.server = i.ServerSQL;
    p.utente = i.UserSQLServer;
    p.password = i.PwdSQLServer;
    p.giorniComuniNuovoArchivio = i.GiorniRiscaldamento;
    p.giorniZone = i.GiorniRiscaldamento;
    return p;
}

QString PercorsoArchivioIncorporato()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Falvena10ProfessionalArchiviDati.sqlite");
}

QString ValoreOdbc(const QString& valore)
{
    QString v = valore;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString StringaConnessioneSqlServer(const QString& catalogo, const QString& server, const QString& utente,
                                    const QString& password)
{
    QString host = server.trimmed();
    QString porta;
    if (host.isEmpty() || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 ||
        host == QLatin1String("."))
        host = QStringLiteral("localhost");
    if (const int virgola = host.indexOf(QLatin1Char(',')); virgola > 0) { // "host,port"
        porta = host.mid(virgola + 1).trimmed();
        host = host.left(virgola).trimmed();
    }
    QString s = QStringLiteral("DRIVER={FreeTDS};SERVER=") + ValoreOdbc(host);
    if (!porta.isEmpty())
        s += QStringLiteral(";PORT=") + ValoreOdbc(porta);
    s += QStringLiteral(";DATABASE=") + ValoreOdbc(catalogo) + QStringLiteral(";UID=") + ValoreOdbc(utente) +
         QStringLiteral(";PWD=") + ValoreOdbc(password) + QStringLiteral(";ClientCharset=UTF-8;");
    return s;
}

QString StringaSenzaPassword(const QString& stringa)
{
    if (eIndirizzoPostgres(stringa))
        return senzaPasswordUrl(stringa);
    QString s = stringa;
    static const QRegularExpression pwd(QStringLiteral("(PWD|PASSWORD)\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    s.replace(pwd, QStringLiteral("\\1=***"));
    return s;
}

void ChiudiConnessione(const QString& nomeConnessione) { chiudiNome(nomeConnessione); }

EsitoConnessione ApriConnessioneArchivio(const ParametriArchivio& p, const QString& nome)
{
    chiudiNome(nome);
    EsitoConnessione e;
    QString errore;
    switch (p.tipo) {
    case 0:
        apriFile(p, nome, e);
        break;
    case 1: {
        e.descrizione = citato(StringaSenzaPassword(p.stringa));
        if (eIndirizzoPostgres(p.stringa)) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
            e.aperto = apriPostgres(db, p.stringa, &errore);
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nome);
            db.setDatabaseName(p.stringa);
            e.aperto = db.open();
            errore = db.lastError().text();
        }
        break;
    }
    case 2: {
        e.descrizione = citato(p.server + QLatin1Char('/') + p.catalogo);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nome);
        db.setDatabaseName(StringaConnessioneSqlServer(p.catalogo, p.server, p.utente, p.password));
        e.aperto = db.open();
        errore = db.lastError().text();
        break;
    }
    default:
        e.messaggio = QStringLiteral("Attenzione! L'origine dei dati %1 delle impostazioni non è valida: il programma "
                                     "prosegue senza archivi.")
                          .arg(p.tipo);
        e.errore = true;
        return e;
    }
    if (!e.aperto) {
        if (e.messaggio.isEmpty()) {
            e.messaggio = QStringLiteral("Errore nella connessione all'archivio %1: %2. Il programma prosegue senza "
                                         "archivi.")
                              .arg(e.descrizione, errore.trimmed());
            e.errore = true;
        }
        chiudiNome(nome);
        return e;
    }

    QSqlDatabase db = QSqlDatabase::database(nome, false);
    const bool comuni = p.tipo == 0 && p.giorniComuniNuovoArchivio.has_value();
    e.schema = AggiornaStrutturaDatabase(db, p.tipo == 0, comuni ? &*p.giorniComuniNuovoArchivio : nullptr,
                                         p.giorniZone);
    if (!e.schema.ok) {
        e.messaggio = e.schema.archivioEstraneo
                          ? QStringLiteral("Attenzione! Il database %1 non è un archivio del programma e non è stato "
                                           "modificato. Il programma prosegue senza archivi.")
                                .arg(e.descrizione)
                          : QStringLiteral("Errore nell'aggiornamento della struttura dell'archivio %1: %2. Il "
                                           "programma prosegue senza archivi.")
                                .arg(e.descrizione, e.schema.errore);
        e.errore = true;
        e.aperto = false;
        db = QSqlDatabase();
        chiudiNome(nome);
    } else if (MotoreDi(db) == Motore::SQLite) {
        // Shared by running copies; set only once the file is known to be an archive.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    return e;
}

void ApriArchivio(ImpostazioniUtente& impostazioni, const ServiziFinestre& finestre, ArchivioSegreti& segreti)
{
    Puntatore::Clessidra();
    ParametriArchivio p = ParametriDaImpostazioni(impostazioni);
    bool digitata = false;
    if (p.tipo == 2 && p.password.isEmpty()) {
        // The desktop's secret store first; the user is asked only when it has none.
        if (LeggiPasswordSqlServer(segreti, impostazioni)) {
            p.password = impostazioni.PwdSQLServer;
        } else if (finestre.RichiestaPasswordSqlServer) {
            QString pwd;
            if (finestre.RichiestaPasswordSqlServer(pwd)) {
                impostazioni.PwdSQLServer = p.password = pwd;
                digitata = true;
            }
        }
    }
    const EsitoConnessione e = ApriConnessioneArchivio(p);
    // A typed password that opened the archive is kept for the next start.
    if (digitata && e.aperto)
        MemorizzaPasswordSqlServer(segreti, impostazioni, p.password);
    // An Access archive now lives in its copy: the settings point at it.
    if (e.aperto && p.tipo == 0 && eAccess(p.percorso))
        impostazioni.DatabaseName = e.percorso;
    Puntatore::Predefinito();
    if (!e.messaggio.isEmpty()) {
        if (e.errore)
            e.messaggio.startsWith(QLatin1String("Attenzione!")) ? MessaggioAttenzione(e.messaggio)
                                                                 : MessaggioErrore(e.messaggio);
        else
            MessaggioInformazione(e.messaggio);
    }
}

void ChiudiArchivio()
{
    if (QSqlDatabase::contains(NomeConnessioneArchivio)) {
        QSqlDatabase db = ConnessioneArchivio();
        if (db.isOpen())
            db.close();
    }
}

QString sql_apici(const QString& testo)
{
    QString r = testo;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return r;
}

void RegistraServiziArchivio(ServiziAvvio& avvio, ImpostazioniUtente& impostazioni, const ServiziFinestre& finestre,
                             ListaImmagini& retini, ArchivioSegreti& segreti)
{
    avvio.ApriArchivio = [&impostazioni, &finestre, &segreti] { ApriArchivio(impostazioni, finestre, segreti); };
    avvio.ChiudiArchivio = [] { ChiudiArchivio(); };
    avvio.CaricaRetiniXML = [&retini](const QString& installato) { CaricaRetiniUtente(retini, installato); };
}

} // namespace caldavia
