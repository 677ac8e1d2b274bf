// libFuzzer target of the DXF reader: any bytes read as a DXF file must end
// in a refusal or a drawing, never in a crash, a hang or a leak. Built apart
// from the tests, with clang and AddressSanitizer, by run.sh beside this file.
#include "drawing/DxfLettura.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    caldavia::Drawkel disegno;
    int eventi = 0;
    disegno.Error = [&eventi](int16_t&, QString&) { ++eventi; };
    caldavia::ReadDXFBytes(disegno, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A second read over the first exercises the replacement of a model.
    caldavia::ReadDXFBytes(disegno, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size / 2)));
    return 0;
}
