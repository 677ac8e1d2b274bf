#pragma once
// The fields of the fixed-length records of the older archive files that
// Quirela Professional wrote (".qzd" climate data, ".qzm" materials, ".qzb"
// thermal bridges, ".qzp" building structures): single-byte Windows-1252
// texts padded on the right with blanks, little-endian IEEE-754 singles and
// 16-bit integers.
#include <QString>
#include <cstdint>

namespace caldavia {

// The single of the 4 bytes at p.
float SingoloRecord(const char* p);
// The signed 16-bit integer of the 2 bytes at p.
int16_t InteroRecord(const char* p);
// The text of the n bytes at p, as stored (padding included).
QString TestoRecord(const char* p, int n);

} // namespace caldavia
