#pragma once
// caldavia-dump run as a separate process: its exit code, the JSON it
// printed and its standard error.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace caldavia::prova {

struct UscitaDump {
    int codice = -1;
    QJsonObject json;
    QString errore;
};

inline UscitaDump EseguiDump(const QStringList& argomenti)
{
    UscitaDump u;
    QProcess processo;
    processo.start(QStringLiteral(CALDAVIA_DUMP), argomenti);
    if (!processo.waitForFinished(60000))
        return u;
    u.codice = processo.exitCode();
    u.json = QJsonDocument::fromJson(processo.readAllStandardOutput()).object();
    u.errore = QString::fromUtf8(processo.readAllStandardError());
    return u;
}

} // namespace caldavia::prova
