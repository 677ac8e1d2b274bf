#pragma once
// Helpers of the DXF writer tests: the lines of a written text and the parts
// of it that a test looks at.
#include "drawing/dxf/DxfScrittura.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace caldavia::prova {

// The lines of a DXF text; every line must end with CR LF.
inline QStringList Righe(const QByteArray& testo)
{
    EXPECT_TRUE(testo.endsWith("\r\n"));
    QStringList righe = QString::fromLatin1(testo).split(QStringLiteral("\r\n"));
    righe.removeLast();
    return righe;
}

inline QStringList Scrivi(Drawkel& d, int16_t versione, bool soloEntita = false, int16_t precisione = 6)
{
    QByteArray testo;
    const DxfEsito esito = WriteDXFBytes(d, testo, soloEntita, precisione, versione);
    EXPECT_TRUE(esito.ok) << esito.ErrorString.toStdString();
    return Righe(testo);
}

// The lines of a section, between its name and its ENDSEC.
inline QStringList Sezione(const QStringList& righe, const QString& nome)
{
    for (qsizetype i = 0; i + 3 < righe.size(); ++i)
        if (righe[i] == QLatin1String("  0") && righe[i + 1] == QLatin1String("SECTION") &&
            righe[i + 3] == nome) {
            QStringList parte;
            for (qsizetype j = i + 4; j + 1 < righe.size(); j += 2) {
                if (righe[j].trimmed() == QLatin1String("0") && righe[j + 1] == QLatin1String("ENDSEC"))
                    return parte;
                parte << righe[j] << righe[j + 1];
            }
            return parte;
        }
    return {};
}

// The records of a list of groups, each from its "0" group up to the next.
inline std::vector<QStringList> Record(const QStringList& gruppi)
{
    std::vector<QStringList> record;
    for (qsizetype i = 0; i + 1 < gruppi.size(); i += 2) {
        if (gruppi[i].trimmed() == QLatin1String("0") || record.empty())
            record.emplace_back();
        record.back() << gruppi[i] << gruppi[i + 1];
    }
    return record;
}

// The value of the first group with that code line (exact), or a null text.
inline QString Valore(const QStringList& gruppi, const QString& codice)
{
    for (qsizetype i = 0; i + 1 < gruppi.size(); i += 2)
        if (gruppi[i] == codice)
            return gruppi[i + 1];
    return {};
}

inline bool HaCodice(const QStringList& gruppi, const QString& codice)
{
    for (qsizetype i = 0; i + 1 < gruppi.size(); i += 2)
        if (gruppi[i].trimmed() == codice.trimmed())
            return true;
    return false;
}

// The value of a header variable: the group after its name.
inline QString Variabile(const QStringList& righe, const QString& nome)
{
    const QStringList h = Sezione(righe, QStringLiteral("HEADER"));
    for (qsizetype i = 0; i + 3 < h.size(); i += 2)
        if (h[i] == QLatin1String("  9") && h[i + 1] == nome)
            return h[i + 3];
    return {};
}

} // namespace caldavia::prova
