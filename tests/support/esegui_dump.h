#pragma once
// caldavia-dump run as a separate process: its exit code, the JSON it
// printed and its standard error.
#include "percorsi_prova.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace caldavia::prova {

struct UscitaDump {
    int codice = -1;
    QJsonObject json;
    QString errore;
};

// With the given environment, in the given working folder (the test's own
// when empty).
inline UscitaDump EseguiDump(const QStringList& argomenti, const QProcessEnvironment& ambiente,
                             const QString& cartella = QString())
{
    UscitaDump u;
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    if (!cartella.isEmpty())
        processo.setWorkingDirectory(cartella);
    processo.start(QStringLiteral(CALDAVIA_DUMP), argomenti);
    if (!processo.waitForFinished(60000))
        return u;
    u.codice = processo.exitCode();
    u.json = QJsonDocument::fromJson(processo.readAllStandardOutput()).object();
    u.errore = QString::fromUtf8(processo.readAllStandardError());
    return u;
}

inline UscitaDump EseguiDump(const QStringList& argomenti)
{
    return EseguiDump(argomenti, QProcessEnvironment::systemEnvironment());
}

} // namespace caldavia::prova
