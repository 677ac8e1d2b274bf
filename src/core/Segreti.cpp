#include "core/Segreti.h"

#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace caldavia {

namespace {

// QtKeychain's jobs are asynchronous: each one runs here to its end in a
// local event loop, for at most half a minute (a secret service that does
// not answer must not hang the program).
class SegretiQtKeychain : public ArchivioSegreti {
public:
    Esito Leggi(const QString& chiave, QString& valore, QString* errore) override
    {
        QKeychain::ReadPasswordJob job(servizio());
        job.setKey(chiave);
        const Esito e = esegui(job, errore);
        if (e == Esito::Ok)
            valore = job.textData();
        return e;
    }
    Esito Scrivi(const QString& chiave, const QString& valore, QString* errore) override
    {
        QKeychain::WritePasswordJob job(servizio());
        job.setKey(chiave);
        job.setTextData(valore);
        return esegui(job, errore);
    }
    Esito Cancella(const QString& chiave, QString* errore) override
    {
        QKeychain::DeletePasswordJob job(servizio());
        job.setKey(chiave);
        return esegui(job, errore);
    }

private:
    static QString servizio() { return QStringLiteral("Orvesta/") + TitoloProgramma; }

    static Esito esegui(QKeychain::Job& job, QString* errore)
    {
        job.setAutoDelete(false);
        job.setInsecureFallback(false); // never a file in the clear
        if (!QCoreApplication::instance()) {
            if (errore)
                *errore = QStringLiteral("nessuna applicazione");
            return Esito::NonDisponibile;
        }
        QEventLoop ciclo;
        bool finito = false;
        QObject::connect(&job, &QKeychain::Job::finished, &ciclo, [&] {
            finito = true;
            ciclo.quit();
        });
        QTimer::singleShot(30000, &ciclo, &QEventLoop::quit);
        job.start();
        if (!finito)
            ciclo.exec();
        if (!finito) {
            if (errore)
                *errore = QStringLiteral("il servizio delle password non risponde");
            return Esito::NonDisponibile;
        }
        switch (job.error()) {
        case QKeychain::NoError: return Esito::Ok;
        case QKeychain::EntryNotFound: return Esito::Assente;
        default:
            if (errore)
                *errore = job.errorString();
            return Esito::NonDisponibile;
        }
    }
};

ArchivioSegreti*& attuale()
{
    static ArchivioSegreti* a = nullptr;
    return a;
}

ArchivioSegreti& delDesktop()
{
    static const std::unique_ptr<ArchivioSegreti> d = SegretiDelDesktop();
    return *d;
}

} // namespace

ArchivioSegreti& Segreti() { return attuale() ? *attuale() : delDesktop(); }

std::unique_ptr<ArchivioSegreti> SegretiDelDesktop() { return std::make_unique<SegretiQtKeychain>(); }

ArchivioSegreti::Esito SegretiInMemoria::Leggi(const QString& chiave, QString& valore, QString* errore)
{
    if (!disponibile) {
        if (errore)
            *errore = QStringLiteral("nessun servizio delle password");
        return Esito::NonDisponibile;
    }
    const auto v = valori.find(chiave);
    if (v == valori.end())
        return Esito::Assente;
    valore = v->second;
    return Esito::Ok;
}

ArchivioSegreti::Esito SegretiInMemoria::Scrivi(const QString& chiave, const QString& valore, QString* errore)
{
    if (!disponibile) {
        if (errore)
            *errore = QStringLiteral("nessun servizio delle password");
        return Esito::NonDisponibile;
    }
    valori[chiave] = valore;
    return Esito::Ok;
}

ArchivioSegreti::Esito SegretiInMemoria::Cancella(const QString& chiave, QString* errore)
{
    if (!disponibile) {
        if (errore)
            *errore = QStringLiteral("nessun servizio delle password");
        return Esito::NonDisponibile;
    }
    return valori.erase(chiave) ? Esito::Ok : Esito::Assente;
}

SostituisciSegreti::SostituisciSegreti(ArchivioSegreti& sostituto) : precedente_(attuale())
{
    attuale() = &sostituto;
}

SostituisciSegreti::~SostituisciSegreti() { attuale() = precedente_; }

QString ChiavePasswordSqlServer(const QString& server, const QString& utente)
{
    return QStringLiteral("SQLServer/%1/%2").arg(server.trimmed(), utente.trimmed());
}

bool LeggiPasswordSqlServer(ArchivioSegreti& segreti, ImpostazioniUtente& impostazioni)
{
    if (!impostazioni.PwdSQLServer.isEmpty())
        return true;
    QString valore;
    if (segreti.Leggi(ChiavePasswordSqlServer(impostazioni.ServerSQL, impostazioni.UserSQLServer), valore,
                      nullptr) != ArchivioSegreti::Esito::Ok)
        return false;
    impostazioni.PwdSQLServer = valore;
    return !valore.isEmpty();
}

void MemorizzaPasswordSqlServer(ArchivioSegreti& segreti, ImpostazioniUtente& impostazioni, const QString& password)
{
    impostazioni.PwdSQLServer = password;
    QString errore;
    if (segreti.Scrivi(ChiavePasswordSqlServer(impostazioni.ServerSQL, impostazioni.UserSQLServer), password,
                       &errore) == ArchivioSegreti::Esito::Ok)
        return;
    if (segreti.IndisponibilitaSegnalata)
        return;
    segreti.IndisponibilitaSegnalata = true;
    MessaggioAttenzione(QStringLiteral("Attenzione! Nessun servizio delle password del desktop risponde (%1): la "
                                       "password di SQL Server resta in memoria fino all'uscita dal programma e "
                                       "andrà digitata di nuovo al prossimo avvio.")
                            .arg(errore));
}

} // namespace caldavia
