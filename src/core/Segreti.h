#pragma once
// The desktop's secret store (Secret Service or KWallet, through QtKeychain),
// where the program keeps the one secret it has: the SQL Server password of
// the archive settings, keyed by server and user. A small interface, so that
// tests put an in-memory store in its place.
#include <QString>
#include <map>
#include <memory>

namespace caldavia {

struct ImpostazioniUtente;

class ArchivioSegreti {
public:
    enum class Esito {
        Ok,             // done (read: the value is there)
        Assente,        // read or delete: no value under the key
        NonDisponibile, // no secret store answers, or it refused
    };
    virtual ~ArchivioSegreti() = default;
    virtual Esito Leggi(const QString& chiave, QString& valore, QString* errore) = 0;
    virtual Esito Scrivi(const QString& chiave, const QString& valore, QString* errore) = 0;
    virtual Esito Cancella(const QString& chiave, QString* errore) = 0;

    // Whether the user was told that this store does not answer (once per
    // store, MemorizzaPasswordSqlServer).
    bool IndisponibilitaSegnalata = false;
};

// The program's store: the desktop's, unless a test put another in its place
// (SostituisciSegreti). app/ hands it to the code below it (for app/ and the
// tests).
ArchivioSegreti& Segreti();

// The desktop's store, under the service "Orvesta/" + TitoloProgramma.
std::unique_ptr<ArchivioSegreti> SegretiDelDesktop();

// A store held in memory, for tests; `disponibile` false makes it answer as
// a desktop without a secret store.
class SegretiInMemoria : public ArchivioSegreti {
public:
    Esito Leggi(const QString& chiave, QString& valore, QString* errore) override;
    Esito Scrivi(const QString& chiave, const QString& valore, QString* errore) override;
    Esito Cancella(const QString& chiave, QString* errore) override;
    std::map<QString, QString> valori;
    bool disponibile = true;
};

// Puts a store in place of the current one for the scope's lifetime.
class SostituisciSegreti {
public:
    explicit SostituisciSegreti(ArchivioSegreti& sostituto);
    ~SostituisciSegreti();
    SostituisciSegreti(const SostituisciSegreti&) = delete;
    SostituisciSegreti& operator=(const SostituisciSegreti&) = delete;

private:
    ArchivioSegreti* precedente_;
};

// ---- The SQL Server password ------------------------------------------------

// The key of the password of a server and user.
QString ChiavePasswordSqlServer(const QString& server, const QString& utente);
// PwdSQLServer of the settings from the store given, for their ServerSQL and
// UserSQLServer, when they hold none yet. False when there is none to be had.
bool LeggiPasswordSqlServer(ArchivioSegreti& segreti, ImpostazioniUtente& impostazioni);
// Sets PwdSQLServer of the settings and keeps it in the store given for their
// ServerSQL and UserSQLServer. Where the store does not answer the password
// stays for the run only, and the user is told so once (per store).
void MemorizzaPasswordSqlServer(ArchivioSegreti& segreti, ImpostazioniUtente& impostazioni, const QString& password);

} // namespace caldavia
