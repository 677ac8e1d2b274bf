#pragma once
// The test drawings that make_dxf.py writes with ezdxf (every version, line-end
// variants, damaged and hostile input), made once for the build folder and
// again when the script changes: every test runs in a process of its own.
#include "percorsi_prova.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace caldavia::prova {

// The folder of the files that a script of ours writes (`script OUTDIR`) in
// the build folder, made again when the script changes; `proprio` holds them
// while another test process is making the same folder.
inline QString CartellaDi(const QString& script, const QString& cartella, QTemporaryDir& proprio)
{
    const QFileInfo info(script);
    const QByteArray firma =
        QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' + QByteArray::number(info.size());
    QFile timbro(cartella + QStringLiteral("/firma"));
    if (timbro.open(QIODevice::ReadOnly) && timbro.readAll() == firma)
        return cartella;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {script, proprio.path()});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << info.fileName().toStdString()
                      << " failed: " << python.readAllStandardError().toStdString();
        return proprio.path();
    }
    QFile nuovoTimbro(proprio.path() + QStringLiteral("/firma"));
    if (nuovoTimbro.open(QIODevice::WriteOnly))
        nuovoTimbro.write(firma);
    nuovoTimbro.close();
    // Another test process may be doing the same: the first rename wins
    // and the others read their own copy. Only a folder of another
    // version of the script is removed.
    QFile giaFatto(cartella + QStringLiteral("/firma"));
    if (giaFatto.open(QIODevice::ReadOnly) && giaFatto.readAll() == firma)
        return cartella;
    giaFatto.close();
    if (QFileInfo::exists(giaFatto.fileName()))
        QDir(cartella).removeRecursively();
    if (QDir().rename(proprio.path(), cartella))
        return cartella;
    return proprio.path();
}

// What a script of ours prints as JSON of a drawing (`script --misura FILE`).
inline QJsonObject MisuraEzdxf(const QString& script, const QString& file)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {script, QStringLiteral("--misura"), file});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << QFileInfo(script).fileName().toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Whether the layouts that salvataggio_dxf.py --misura gives of a drawing
// (`dopo`) are those of another (`prima`) at the scale s: the same entities,
// the lines and every number of the viewports times s.
inline void FogliAllaScala(const QJsonObject& prima, const QJsonObject& dopo, double s)
{
    EXPECT_EQ(dopo.keys(), prima.keys());
    for (auto it = prima.begin(); it != prima.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QJsonObject a = it.value().toObject(), f = dopo.value(it.key()).toObject();
        EXPECT_EQ(f.value(QLatin1String("tipi")), a.value(QLatin1String("tipi")));
        EXPECT_NEAR(f.value(QLatin1String("linee")).toDouble(), a.value(QLatin1String("linee")).toDouble() * s,
                    1e-9);
        const QJsonArray attese = a.value(QLatin1String("viste")).toArray();
        const QJsonArray viste = f.value(QLatin1String("viste")).toArray();
        ASSERT_EQ(viste.size(), attese.size());
        for (qsizetype i = 0; i < attese.size(); ++i) {
            const QJsonArray x = attese[i].toArray(), y = viste[i].toArray();
            ASSERT_EQ(y.size(), x.size());
            for (qsizetype k = 0; k < x.size(); ++k)
                EXPECT_NEAR(y[k].toDouble(), x[k].toDouble() * s, 1e-9) << i << " " << k;
        }
    }
}

inline const QString& Cartella()
{
    static QTemporaryDir proprio;
    static const QString path = CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/make_dxf.py"),
                                           QStringLiteral(CALDAVIA_BINARY_DIR "/dati_dxf"), proprio);
    return path;
}

inline QString File(const QString& name) { return Cartella() + QLatin1Char('/') + name; }

// What ezdxf reads back from a drawing of the set (NAME.json beside NAME.dxf).
inline QJsonObject Atteso(const QString& name)
{
    QFile f(File(name + QStringLiteral(".json")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace caldavia::prova
