/*
 * Turns the raw bytes of fixed-length records into values, whatever the host's byte order.
 */
#include "archives/RecordFissi.h"

#include "platform/DecodificaTesto.h"

#include <QtEndian>
#include <cstring>

namespace caldavia {

float SingoloRecord(const char* p)
{
    const quint32 bit = qFromLittleEndian<quint32>(p);
    float v;
    // The bits are copied because reading them through a cast pointer would break aliasing.
    std::memcpy(&v, &bit, sizeof v);
    return v;
}

int16_t InteroRecord(const char* p) { return qFromLittleEndian<qint16>(p); }

QString TestoRecord(const char* p, int n)
{
    return DecodificaTesto(std::string_view(p, size_t(n)), CodificaTesto::Windows1252);
}

} // namespace caldavia
