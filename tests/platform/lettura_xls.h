#pragma once
// Reading an Excel 97-2003 file back with independent tools: Debian's
// python3-xlrd (through /usr/bin/python3 and leggi_xls.py) and file(1).
#include "percorsi_prova.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace caldavia::prova {

// What xlrd reads: {"biff": 80, "order": [...], "sheets": {name: {"rows", "cols",
// "cells": {"D4": ["text", "MI"], ...}}}}; an empty object when it fails.
inline QJsonObject LeggiXls(const QString& percorso)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(CALDAVIA_TEST_DATA "/../platform/leggi_xls.py"), percorso});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "xlrd: " << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The description file(1) gives of a file.
inline QString TipoFile(const QString& percorso)
{
    QProcess file;
    file.start(QStringLiteral("file"), {QStringLiteral("-b"), percorso});
    file.waitForFinished(30000);
    return QString::fromUtf8(file.readAllStandardOutput()).trimmed();
}

} // namespace caldavia::prova
