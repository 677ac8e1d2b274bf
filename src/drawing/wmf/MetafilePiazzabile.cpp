/*
 * Assembles a placeable metafile in memory and writes it to disk in one call. The saving function
 * checks the given metafile, drops its header and end record, puts the mapping and extent records
 * before the remaining ones and builds a new standard header over the result. The placeable header
 * goes in front of that. Numbers pass through the small read and write helpers, which fix the byte
 * order as low byte first.
 */
#include "drawing/wmf/MetafilePiazzabile.h"

#include "platform/FileIntero.h"

#include <algorithm>

namespace caldavia {

namespace {

void ScriviWord(QByteArray& b, uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void ScriviLong(QByteArray& b, uint32_t v)
{
    ScriviWord(b, uint16_t(v & 0xFFFF));
    ScriviWord(b, uint16_t(v >> 16));
}
uint16_t LeggiWordLE(const QByteArray& b, qsizetype at)
{
    // The uint8_t casts matter where char is signed: a byte such as 0xD7 would otherwise widen to
    // a negative number and spoil the high bits.
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
uint32_t LeggiLongLE(const QByteArray& b, qsizetype at)
{
    return LeggiWordLE(b, at) | (uint32_t(LeggiWordLE(b, at + 2)) << 16);
}

} // namespace

QByteArray IntestazioneMetafilePiazzabile(int32_t larghezza, int32_t altezza, int16_t sinistra, int16_t alto)
{
    QByteArray h;
    ScriviLong(h, 0x9AC6CDD7u);
    ScriviWord(h, 0);
    ScriviWord(h, uint16_t(sinistra));
    ScriviWord(h, uint16_t(alto));
    ScriviWord(h, uint16_t(int16_t(larghezza + 1)));
    ScriviWord(h, uint16_t(int16_t(altezza + 1)));
    ScriviWord(h, 1000);
    ScriviLong(h, 0);
    // The checksum is the XOR of the ten words. For a square box at 0,0 the two equal extents
    // cancel, leaving 0xCDD7 ^ 0x9AC6 ^ 0x03E8 = 0x54F9.
    uint16_t somma = 0;
    for (qsizetype at = 0; at < 20; at += 2)
        somma ^= LeggiWordLE(h, at);
    ScriviWord(h, somma);
    return h;
}

bool SalvaMetafilePiazzabile(const QString& nomeFile, const QByteArray& metafile, int32_t larghezza,
                             int32_t altezza, int16_t sinistra, int16_t alto)
{
    QByteArray contenuto;
    // A standard metafile: an 18-byte header of 9 words, then records.
    const bool valido = metafile.size() >= 18 && LeggiWordLE(metafile, 2) == 9;
    if (valido) {
        QByteArray registrazioni = metafile.mid(18);
        static const QByteArray fine("\x03\x00\x00\x00\x00\x00", 6);
        if (registrazioni.endsWith(fine))
            registrazioni.chop(6);
        QByteArray corpo;
        ScriviLong(corpo, 4); // META_SETMAPMODE, MM_ANISOTROPIC
        ScriviWord(corpo, 0x0103);
        ScriviWord(corpo, 8);
        ScriviLong(corpo, 5); // META_SETWINDOWEXT: y, then x
        ScriviWord(corpo, 0x020C);
        ScriviWord(corpo, uint16_t(int16_t(altezza + 1)));
        ScriviWord(corpo, uint16_t(int16_t(larghezza + 1)));
        corpo += registrazioni;
        corpo += fine;

        QByteArray registrato;
        ScriviWord(registrato, 1);      // in memory
        ScriviWord(registrato, 9);      // header words
        ScriviWord(registrato, 0x0300); // version
        // The size is counted in 16-bit words, header included. With no records to play, the body
        // is 8 + 10 + 6 bytes, so the field holds (18 + 24) / 2 = 21.
        ScriviLong(registrato, uint32_t((18 + corpo.size()) / 2));
        ScriviWord(registrato, LeggiWordLE(metafile, 10)); // objects of the played metafile
        // The longest record may now be the added window extent, which takes 5 words, so the
        // played metafile's own maximum is raised to at least that.
        ScriviLong(registrato, std::max<uint32_t>(LeggiLongLE(metafile, 12), 5));
        ScriviWord(registrato, 0);
        registrato += corpo;

        contenuto = IntestazioneMetafilePiazzabile(larghezza, altezza, sinistra, alto) + registrato;
    }
    return ScriviFileIntero(nomeFile, contenuto);
}

} // namespace caldavia
