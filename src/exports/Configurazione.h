#pragma once
// What the regional exports take from outside the code: the values that
// identify the software and its maker to the regional systems, read from the
// file EsportazioniRegionali.json of the data folder, and the data folder
// itself (which also holds the SACE code table), with the clock the exports
// read. The exports take them from their context (exports/Cornice.h); tests
// hand their own folder and a fixed clock.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace caldavia {

inline const QString NomeFileConfigurazione = QStringLiteral("EsportazioniRegionali.json");

struct ConfigurazioneEsportazioni {
    QString NomeSoftware;
    QString NamespaceSACE;
    QString IDSoftwareSACE;
    QString DataValidazioneSACE;
    QString ValidazioneSACE;
    QString RagioneSocialeAzienda;
    QString EmailAzienda;
    QString NomeProduttore;
    QString CertificazioneCTI;

    // The value of a key by its name ("NomeSoftware", ...); nullptr for a
    // name that is none of the nine.
    const QString* Valore(const QString& chiave) const;
    // Those of the given keys whose value is empty, in the given order.
    QStringList Vuoti(const QStringList& chiavi) const;
};

// The nine keys in the order of the file.
const QStringList& ChiaviConfigurazione();

struct AmbienteEsportazioni {
    // The folder of the configuration file and of the code table; empty: the
    // first of <program>/../share/caldavia, <program>/data and the source
    // tree's data folder that holds the configuration file.
    QString cartellaDati;
    // The clock of the file comments, of the years and dates the files
    // carry; empty: the system clock.
    std::function<QDateTime()> orologio;
};
// The program's folder and clock, which app/ makes and hands to the exports
// in their context.
AmbienteEsportazioni& Esportazioni();

// The data folder in use (see AmbienteEsportazioni::cartellaDati).
QString CartellaDatiEsportazioni(const AmbienteEsportazioni& ambiente);
QString PercorsoConfigurazione(const AmbienteEsportazioni& ambiente);
// Now, by the clock of the exports.
QDateTime AdessoEsportazioni(const AmbienteEsportazioni& ambiente);

// The configuration file of the data folder read: each of the nine keys a
// text (a key missing from the file is an empty value; other keys are
// ignored). Nothing, with the message for the user, when the file is missing,
// unreadable or not a JSON object of texts.
std::optional<ConfigurazioneEsportazioni> LeggiConfigurazione(const AmbienteEsportazioni& ambiente,
                                                              QString* messaggio);

} // namespace caldavia
