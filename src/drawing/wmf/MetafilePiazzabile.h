#pragma once
// The placeable metafile: the header that gives a Windows metafile its
// bounding box and units, and the file that wraps a standard metafile (as
// the drawing control's metafile destination makes one) in it.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace caldavia {

// The 22-byte placeable-metafile header: key 0x9AC6CDD7, handle 0, bounding
// box left, top, width + 1, height + 1, 1000 units per inch, reserved 0 and
// the checksum of the ten words before it.
QByteArray IntestazioneMetafilePiazzabile(int32_t larghezza, int32_t altezza, int16_t sinistra, int16_t alto);
// Writes a placeable metafile: the header, then a metafile that sets the
// anisotropic mapping and the window extent (width + 1, height + 1) and then
// plays the given one (the bytes of a standard metafile). The file is made
// empty when no metafile is given (or it is not one). False when the file
// cannot be written.
bool SalvaMetafilePiazzabile(const QString& nomeFile, const QByteArray& metafile, int32_t larghezza,
                             int32_t altezza, int16_t sinistra, int16_t alto);

} // namespace caldavia
