#pragma once
// One SQLite archive file per test executable, on the program's connection.
// A test that opens an archive of its own closes that connection when it
// ends; the next window asking for this one finds it closed and opens the
// file again, so the windows never see a closed connection, whatever ran
// before them.
#include "archives/Archivio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace caldavia::prova {

inline QSqlDatabase ArchivioFinestre()
{
    static QTemporaryDir dir;
    if (!ArchivioAperto()) {
        ParametriArchivio p;
        p.percorso = dir.filePath(QStringLiteral("finestre.sqlite"));
        EXPECT_TRUE(ApriConnessioneArchivio(p).aperto);
    }
    return ConnessioneArchivio();
}

} // namespace caldavia::prova
