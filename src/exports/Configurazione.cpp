/*
 * Finds the data folder, reads the JSON configuration in it and gives access to its values by key
 * name. The folder settles the path, the path is read and parsed, and each known key then fills
 * the field of the same name. The key list drives both the reading and the lookup, so its order is
 * tied to the table of fields in the lookup. Reading is all or nothing: one bad value rejects the
 * whole file.
 */
#include "exports/Configurazione.h"

#include "core/Impostazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace caldavia {

namespace {

// Reuses the const lookup to get a writable field; casting const away is legal because c itself is
// not const. The result is null for an unknown key, so callers that dereference it must pass keys
// from ChiaviConfigurazione.
QString* campo(ConfigurazioneEsportazioni& c, const QString& chiave)
{
    return const_cast<QString*>(std::as_const(c).Valore(chiave));
}

QString messaggioConfigurazione(const QString& percorso, const QString& causa)
{
    return QStringLiteral("Attenzione! Impossibile leggere il file di configurazione delle esportazioni regionali\n")
        + QDir::toNativeSeparators(percorso) + QStringLiteral("\n\n") + causa;
}

} // namespace

const QStringList& ChiaviConfigurazione()
{
    static const QStringList chiavi{
        QStringLiteral("NomeSoftware"),          QStringLiteral("NamespaceSACE"),
        QStringLiteral("IDSoftwareSACE"),        QStringLiteral("DataValidazioneSACE"),
        QStringLiteral("ValidazioneSACE"),       QStringLiteral("RagioneSocialeAzienda"),
        QStringLiteral("EmailAzienda"),          QStringLiteral("NomeProduttore"),
        QStringLiteral("CertificazioneCTI")};
    return chiavi;
}

const QString* ConfigurazioneEsportazioni::Valore(const QString& chiave) const
{
    // The pointers must stand in the same order as the names in ChiaviConfigurazione, as the index
    // found there is used here: "IDSoftwareSACE" is at 2 and gives the third pointer. A new key
    // has to be added at the same place in both.
    const QString* valori[] = {&NomeSoftware,          &NamespaceSACE,  &IDSoftwareSACE,
                               &DataValidazioneSACE,   &ValidazioneSACE, &RagioneSocialeAzienda,
                               &EmailAzienda,          &NomeProduttore, &CertificazioneCTI};
    const qsizetype i = ChiaviConfigurazione().indexOf(chiave);
    return i >= 0 ? valori[i] : nullptr;
}

QStringList ConfigurazioneEsportazioni::Vuoti(const QStringList& chiavi) const
{
    // A value of spaces alone counts as empty, and a key that Valore doesn't know is left out of
    // the result.
    QStringList vuoti;
    for (const QString& chiave : chiavi)
        if (const QString* v = Valore(chiave); v && v->trimmed().isEmpty())
            vuoti << chiave;
    return vuoti;
}

AmbienteEsportazioni& Esportazioni()
{
    // Built on the first call and then shared, so a change made through the reference is seen by
    // later callers.
    static AmbienteEsportazioni ambiente;
    return ambiente;
}

QString CartellaDatiEsportazioni(const AmbienteEsportazioni& ambiente)
{
    // A folder set explicitly is returned as it is, with no check that it holds the configuration
    // file.
    if (!ambiente.cartellaDati.isEmpty())
        return ambiente.cartellaDati;
    const QString programma = CartellaProgramma();
    const QStringList cartelle{programma + QStringLiteral("/../share/caldavia"), programma + QStringLiteral("/data"),
                               QStringLiteral(CALDAVIA_DATA_DIR)};
    for (const QString& cartella : cartelle)
        if (QFileInfo::exists(cartella + QLatin1Char('/') + NomeFileConfigurazione))
            return QDir::cleanPath(cartella);
    // When no candidate holds the file, the last one is still returned, so callers always have a
    // path to name in their message.
    return QDir::cleanPath(cartelle.last());
}

QString PercorsoConfigurazione(const AmbienteEsportazioni& ambiente)
{
    return CartellaDatiEsportazioni(ambiente) + QLatin1Char('/') + NomeFileConfigurazione;
}

QDateTime AdessoEsportazioni(const AmbienteEsportazioni& ambiente)
{
    return ambiente.orologio ? ambiente.orologio() : QDateTime::currentDateTime();
}

std::optional<ConfigurazioneEsportazioni> LeggiConfigurazione(const AmbienteEsportazioni& ambiente, QString* messaggio)
{
    const QString percorso = PercorsoConfigurazione(ambiente);
    // Every failure leaves through here, which makes a null messaggio acceptable and puts the path
    // tried into the text.
    const auto rifiuta = [&](const QString& causa) {
        if (messaggio)
            *messaggio = messaggioConfigurazione(percorso, causa);
        return std::nullopt;
    };
    QFile file(percorso);
    if (!file.exists())
        return rifiuta(QStringLiteral("Il file non esiste."));
    if (!file.open(QIODevice::ReadOnly))
        return rifiuta(file.errorString());
    QJsonParseError errore;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &errore);
    if (errore.error != QJsonParseError::NoError)
        return rifiuta(QStringLiteral("%1 (carattere %2).").arg(errore.errorString()).arg(errore.offset));
    // Valid JSON may also have an array at its root, which parses without error but has no keys to
    // read.
    if (!doc.isObject())
        return rifiuta(QStringLiteral("Il file non contiene un oggetto JSON."));
    const QJsonObject oggetto = doc.object();
    ConfigurazioneEsportazioni c;
    for (const QString& chiave : ChiaviConfigurazione()) {
        const QJsonValue v = oggetto.value(chiave);
        // Skipping leaves the field as the empty string it was constructed with, so null and a
        // missing key give the same result.
        if (v.isUndefined() || v.isNull())
            continue;
        // Numbers and booleans aren't converted: 12 without quotes is refused, and the fields
        // already filled are dropped with c.
        if (!v.isString())
            return rifiuta(QStringLiteral("Il valore di %1 non è un testo.").arg(chiave));
        *campo(c, chiave) = v.toString();
    }
    return c;
}

} // namespace caldavia
