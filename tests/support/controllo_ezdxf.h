#pragma once
// What tests/drawing/check_dxf.py (Debian's ezdxf, its audit and a scan of
// the text) finds in DXF files, by path.
#include "percorsi_prova.h"
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace caldavia::prova {

inline QJsonObject ControlloEzdxf(const QStringList& percorsi)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/check_dxf.py")} + percorsi);
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "check_dxf.py: " << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace caldavia::prova
