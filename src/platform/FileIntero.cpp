/*
 * Saves bytes through a QSaveFile that replaces the target only at commit. The whole-buffer call
 * is the one-piece case of the piecewise one, whose two sink functions share the open file and a
 * failure flag. After the first refusal both return false.
 */
#include "platform/FileIntero.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace caldavia {

namespace {

// Qt's text for the failure, or the system's when Qt has none of its own.
QString Causa(const QSaveFile& file, int errore)
{
    const QString qt = file.errorString();
    if (!qt.isEmpty() && qt != QLatin1String("Unknown error"))
        return qt;
    if (errore != 0)
        return QString::fromLocal8Bit(std::strerror(errore));
    return QStringLiteral("errore di scrittura");
}

} // namespace

bool ScriviFileIntero(const QString& percorso, QByteArrayView dati, QString* causa)
{
    return ScriviFileAPezzi(percorso, [&](const ScaricoFile& scarico) { return scarico.scrivi(dati); }, causa);
}

bool ScriviFileAPezzi(const QString& percorso, const std::function<bool(const ScaricoFile& scarico)>& produci,
                      QString* causa)
{
    // Unbuffered: each write reaches the system at once, so that a short
    // write (a full disk) is seen here with its reason, and never committed.
    QSaveFile file(percorso);
    // Cleared first, since a successful call need not reset errno and an old value would pass for
    // this failure's cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (causa)
            *causa = Causa(file, errno);
        return false;
    }
    QString perche;
    bool fallito = false;
    const auto fallisce = [&] {
        // Read before Causa, whose string work may change errno.
        const int errore = errno;
        if (!fallito)
            perche = Causa(file, errore);
        fallito = true;
        return false;
    };
    // Both functions refer to this call's locals, so no copy may be used after produci returns.
    ScaricoFile scarico;
    scarico.scrivi = [&](QByteArrayView dati) {
        if (fallito)
            return false;
        qint64 scritti = 0;
        // If 4 of 10 bytes are taken, the next pass offers 6 from offset 4.
        while (scritti < dati.size()) {
            errno = 0;
            const qint64 n = file.write(dati.data() + scritti, dati.size() - scritti);
            if (n <= 0)
                return fallisce();
            scritti += n;
        }
        return true;
    };
    scarico.torna = [&](qint64 lunghezza) {
        if (fallito)
            return false;
        errno = 0;
        // A greater length would make resize extend the file.
        if (lunghezza > file.size() || !file.resize(lunghezza) || !file.seek(lunghezza))
            return fallisce();
        return true;
    };
    const bool prodotto = produci(scarico);
    // Checks fallito too, as a producer may ignore a refusal and return true.
    if (fallito || !prodotto) {
        file.cancelWriting();
        if (causa && fallito)
            *causa = perche;
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        if (causa)
            *causa = Causa(file, errno);
        return false;
    }
    return true;
}

} // namespace caldavia
