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
    // Unbuffered: each write reaches the system at once, so that a short
    // write (a full disk) is seen here with its reason, and never committed.
    QSaveFile file(percorso);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (causa)
            *causa = Causa(file, errno);
        return false;
    }
    qint64 scritti = 0;
    while (scritti < dati.size()) {
        errno = 0;
        const qint64 n = file.write(dati.data() + scritti, dati.size() - scritti);
        if (n <= 0) {
            const int errore = errno;
            if (causa)
                *causa = Causa(file, errore);
            file.cancelWriting();
            return false;
        }
        scritti += n;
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
