#pragma once
// The one program-wide connection to the archive database, open from
// start-up to shut-down, by the data origin of the settings:
//   0  the program's own archive file, an embedded SQLite database (WAL mode
//      and a busy timeout, so that running copies share it), created with the
//      schema when missing. An Access archive (.mdb) named in the settings is
//      copied once, through mdbtools, into an archive file of the same name in
//      the per-user data folder, which is used from then on; the .mdb is left
//      as it was.
//   1  a connection string: an ODBC data source or ODBC connection string
//      (QODBC), or a PostgreSQL address "postgresql://user@host:port/db"
//      (QPSQL);
//   2  SQL Server through ODBC and FreeTDS, with the server, database and
//      login of the settings; the password is held in memory only.
// The schema run follows every opening. An archive that cannot be opened is
// reported by name and the program goes on without archives; it never
// switches to another file by itself.
#include "archives/Schema.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace caldavia {

class ArchivioSegreti;
class ListaImmagini;
struct ImpostazioniUtente;
struct ServiziAvvio;
struct ServiziFinestre;

inline const QString NomeConnessioneArchivio = QStringLiteral("ConnessioneArchivio");

// The program-wide connection (invalid until the first opening).
QSqlDatabase ConnessioneArchivio();
bool ArchivioAperto();

// The data-origin settings that an opening uses.
struct ParametriArchivio {
    int16_t tipo = 0;       // TipoDati
    QString percorso;       // DatabaseName
    QString stringa;        // DNSString
    QString catalogo;       // DataBaseSQL
    QString server;         // ServerSQL
    QString utente;         // UserSQLServer
    QString password;       // PwdSQLServer
    int attesaOccupatoMs = 15000; // how long a statement waits for an archive file held by another program
    // The heating days of zones A..F: an embedded archive (origin 0) created
    // by the opening receives with them the municipalities of the program's
    // data file (archives/ComuniArchivio.h). None: it is created empty. A
    // shared archive, and an archive that exists, never receives them.
    std::optional<std::array<int16_t, 7>> giorniComuniNuovoArchivio;
    // The heating days of zones A..F that a climate row takes with the zone
    // the opening's corrections derive from its degree days
    // (AmbitoCorrezioni::giorniZone); none leaves the stored periods.
    std::optional<std::array<int16_t, 7>> giorniZone;
};
// The settings' origin, with the municipalities for a new embedded archive and
// the heating days of the zones.
ParametriArchivio ParametriDaImpostazioni(const ImpostazioniUtente& impostazioni);

struct EsitoConnessione {
    bool aperto = false;
    QString percorso;        // origin 0: the archive file opened (or refused)
    QString descrizione;     // the archive as the messages name it
    QString messaggio;       // what the user is told ("" when nothing)
    bool errore = false;     // messaggio reports a failure
    EsitoSchema schema;
};

// Opens (closing it first when open) the named connection and runs the
// schema; shows no message. The default name is the program-wide connection.
EsitoConnessione ApriConnessioneArchivio(const ParametriArchivio& parametri,
                                      const QString& nomeConnessione = NomeConnessioneArchivio);
// Closes and removes a named connection.
void ChiudiConnessione(const QString& nomeConnessione);

// Start-up and the options dialog: opens ConnessioneArchivio from the
// settings with the hourglass, tells the user what happened (a copied Access
// archive, a new archive, a failure) and, when an Access archive was copied,
// points DatabaseName at the copy. The SQL Server password the settings and
// the secret store given lack is asked through the windows' password box.
void ApriArchivio(ImpostazioniUtente& impostazioni, const ServiziFinestre& finestre, ArchivioSegreti& segreti);
// Closes ConnessioneArchivio when it is open.
void ChiudiArchivio();

// Every apostrophe doubled; for the few texts that still stand between
// apostrophes (every statement of the archive services binds its values).
QString sql_apici(const QString& testo);

// The embedded archive's default file: the per-user data folder followed by
// "/Falvena10ProfessionalArchiviDati.sqlite".
QString PercorsoArchivioIncorporato();

// An ODBC connection-string value, in braces so that ; { } and blanks inside
// it stay part of it.
QString ValoreOdbc(const QString& valore);
// The ODBC connection string of the SQL Server origin (FreeTDS).
QString StringaConnessioneSqlServer(const QString& catalogo, const QString& server, const QString& utente,
                                    const QString& password);
// A connection string with its password values replaced by "***", for messages.
QString StringaSenzaPassword(const QString& stringa);

// Plugs ApriArchivio (on these settings, windows and secret store) and
// ChiudiArchivio into the start-up services, and the hatch library, read into
// retini, into the start-up service CaricaRetiniXML. The instances are the
// program's: they outlive the services.
void RegistraServiziArchivio(ServiziAvvio& avvio, ImpostazioniUtente& impostazioni, const ServiziFinestre& finestre,
                             ListaImmagini& retini, ArchivioSegreti& segreti);

} // namespace caldavia
