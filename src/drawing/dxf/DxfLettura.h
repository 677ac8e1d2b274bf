#pragma once
// Reading ASCII DXF files into the drawing model.
//
// ReadDXF reads a whole drawing into a new model, which replaces the
// drawing's model only when the read gets to its end: a file that cannot be
// opened, or one that ends inside any of its sections (a record, a header
// variable or a block cut off: error 62 with the section's name), leaves the
// drawing as it was and is the failure of the call; a file without drawing
// content raises Error(999, "Not a valid DXF file") and leaves the drawing as
// it was too. A file whose sections all close needs no final EOF. The readers
// of another file's blocks and entities refuse a file cut short the same way
// and add nothing from it.
//
// The text: lines end at CR LF, LF or CR; only a group 0 value is structure
// (a TEXT whose value is "ENDSEC" is a text); texts are UTF-8 from AC1021 on,
// before that in the code page that $DWGCODEPAGE names (Windows-1252 by
// default). Numbers that do not fit their field are clamped and reported once
// per read through Error(6, "Overflow").
#include "drawing/modello/Drawkel.h"

class QIODevice;

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>

namespace caldavia {

// The outcome of a call: ok, or the code and text of the failure that ended
// it; for a file that ends inside a section (62, "Input past end of file"),
// the name of that section (empty when the data ended right after a SECTION).
struct DxfEsito {
    DxfEsito() = default;
    DxfEsito(bool riuscito, int16_t code, QString text, QString sezione = QString())
        : ok(riuscito), ErrorCode(code), ErrorString(std::move(text)), Sezione(std::move(sezione))
    {
    }
    bool ok = true;
    int16_t ErrorCode = 0;
    QString ErrorString;
    QString Sezione;
};

// ReadStatus(TotalBytes, ProcessedBytes): the progress of a read.
using DxfReadStatus = std::function<void(int32_t& TotalBytes, int32_t& ProcessedBytes)>;

// Reads the file DXFFileName (or, when it is empty, the drawing's FileName)
// into the drawing. Without a name: Error(1, "Specify file name"). With
// WithEntities a file that holds no entity (only blocks, say) is no drawing
// either: Error(999), the drawing as it was.
DxfEsito ReadDXF(Drawkel& drawing, const QString& DXFFileName = QString(), const DxfReadStatus& readStatus = {},
                 bool WithEntities = false);
// The same from the bytes of a DXF file held in memory.
DxfEsito ReadDXFBytes(Drawkel& drawing, const QByteArray& bytes, const DxfReadStatus& readStatus = {});
// The same from DXF text already decoded (the drawing a project file holds).
DxfEsito ReadDXFText(Drawkel& drawing, const QString& text, const DxfReadStatus& readStatus = {});
// The same from DXF text held as UTF-8 by the caller, read where it lies.
// With `giveBack` the whole pages of text that the read has left behind are
// given back to the system as it goes (they read as zeros afterwards): for a
// large text that the caller drops once it is read.
DxfEsito ReadDXFUtf8(Drawkel& drawing, QByteArrayView text, bool giveBack = false,
                     const DxfReadStatus& readStatus = {});
// The same from the next `length` bytes of a device that are a plain XML
// text (platform/Xml.h, EsaminaTestoXml) holding the DXF text, read in
// chunks as its characters, carriage returns dropped and a line feed ending
// each line: the text of an element of the project file, read from the file.
DxfEsito ReadDXFTestoXml(Drawkel& drawing, QIODevice& device, qint64 length, const DxfReadStatus& readStatus = {});

// The blocks of another file into the drawing's Blocks (only BlockName, when given).
DxfEsito ReadDXFBlocks(Drawkel& drawing, const QString& DXFFileName, const QString& BlockName = QString());
// The whole drawing of another file as one new block (named after the file
// when BlockName is empty), its own blocks added beside it.
DxfEsito LoadBlock(Drawkel& drawing, const QString& DXFFileName, const QString& BlockName = QString());
// The blocks and entities of another file into the drawing, the entities
// placed by the rotation, scales and translation about the origin.
DxfEsito ReadDXFEntities(Drawkel& drawing, const QString& DXFFileName, double RotationAngle = 0,
                         double ScaleX = 1, double ScaleY = 1, double TranslationX = 0, double TranslationY = 0);

// The program's message for a read that failed: "File DXF non valido." for a
// file without a drawing; for the others a warning that names the file (the
// drawing of the project when `fileName` is empty) and, for a file cut short,
// the section where it ends.
QString MessaggioLetturaDxf(const DxfEsito& esito, const QString& fileName);

// The North-South line of a plan: the first LINE on the layer "NORD".
bool LineaNord(const Drawkel& drawing, double& x1, double& y1, double& x2, double& y2);

// The picture file that an image definition names (group 1 of an IMAGEDEF),
// resolved against the folder of the DXF file; empty unless it is a readable
// picture.
QString DxfPercorsoImmagine(const QString& dxfFileName, const QString& imageFileName);

// caldavia-dump dxf FILE: reads the file and prints the drawing as JSON on
// standard output; on a refused file prints the program's message on
// standard error and returns non-zero.
int DumpDxf(const QString& path);

} // namespace caldavia
