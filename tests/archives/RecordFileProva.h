#pragma once
// Older archive files as Quirela Professional wrote them, built byte by byte
// by the tests: fixed-length records of blank-padded single-byte texts,
// little-endian IEEE singles and 16-bit integers, one after the other.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace caldavia::prova {

struct RecordFile {
    QByteArray byte;
    explicit RecordFile(int lunghezza) : byte(lunghezza, ' ') {}
    RecordFile& Testo(int offset, const QByteArray& t)
    {
        byte.replace(offset, t.size(), t);
        return *this;
    }
    RecordFile& Numero(int offset, float v)
    {
        quint32 b;
        std::memcpy(&b, &v, sizeof b);
        qToLittleEndian(b, byte.data() + offset);
        return *this;
    }
    RecordFile& Intero(int offset, qint16 v)
    {
        qToLittleEndian(v, byte.data() + offset);
        return *this;
    }
};

// The records, then coda, as the file percorso; gives percorso.
inline QString ScriviRecord(const QString& percorso, const std::vector<RecordFile>& record,
                            const QByteArray& coda = {})
{
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << percorso.toStdString();
    for (const RecordFile& r : record)
        f.write(r.byte);
    f.write(coda);
    return percorso;
}

} // namespace caldavia::prova
