#pragma once
// Writing the drawing model as an ASCII DXF file of version R2.6 to 2007
// (DXFVersion 2, 9, 10, 11 or 12, 13, 14, 2000, 2004, 2007; another number
// is written with the structure its value selects).
//
// A write goes to a temporary file beside the target, renamed over it when
// complete: a write that fails at any point leaves the old file whole, is
// the failure of the call (never "Ok") and leaves the drawing's modified
// status as it was. Each write draws one run of handles, starting above the
// largest handle the drawing holds; $HANDSEED is the next free one, and no
// handle occurs twice in a file (a record whose stored handle is missing,
// invalid or already taken receives a new one, which it keeps).
//
// Texts are written UTF-8 from version 2007. Before that a whole file
// (versions 11 to 2004) is written in the code page of the drawing as read
// (Latin-1 for the "iso8859-1" files of versions 11 and 12 of a Western
// drawing), or in the first Windows page that holds every name and text of
// the drawing, or at least every name; $DWGCODEPAGE says which. A
// character the page lacks goes out as \U+XXXX. The copy a project carries
// and the files of entities alone stay in Windows-1252.
//
// Every entity from version 13 holds its space, layer, line type and colour
// in its AcDbEntity part, before its own subclass; files of versions 11 and
// 12 with a header carry handles too ($HANDLING 1).
//
// The model keeps its geometry: elevations, text alignment points, ellipse
// axes and the names of the model and paper space blocks are what they were.
// What a write does leave in the model is what a later write reuses or needs:
// the handles drawn for records, the layer "0" and viewport "*ACTIVE" when
// they were missing (the viewport then holds the view window), the default
// line types, space blocks and block records of version 13 and later, and
// the header values the file was written with ($ACADVER, $DWGCODEPAGE,
// $HANDSEED, extents, dates, current layer, line type and text style).
#include "drawing/dxf/DxfLettura.h"
#include "drawing/modello/DrawkelSupport.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

namespace caldavia {

// WriteStatus(TotalEntities, ProcessedEntities): before the first entity of
// the ENTITIES section and after each.
using DxfWriteStatus = std::function<void(int32_t& TotalEntities, int32_t& ProcessedEntities)>;

// Writes the drawing as DXFFileName, which becomes its FileName once the file
// is written; an empty name raises Error(1, "Specify file name"). OnlyEntities
// writes the ENTITIES section without its INSERT records (and, from version
// 13, the OBJECTS section). Precision is the most decimals of a real. On
// success raises Error(0, "Ok"), sets FileStatus to 1 and DrawingVersion to
// DXFVersion; a failure is also raised through Error.
DxfEsito WriteDXF(Drawkel& drawing, const QString& DXFFileName = QString(), bool OnlyEntities = false,
                  int16_t Precision = 6, int16_t DXFVersion = 14, const DxfWriteStatus& writeStatus = {});

// The same text in memory (the drawing a project file carries): FileName and
// FileStatus stay as they are; DrawingVersion becomes DXFVersion.
DxfEsito WriteDXFBytes(Drawkel& drawing, QByteArray& bytes, bool OnlyEntities = false, int16_t Precision = 6,
                       int16_t DXFVersion = 14);

// The same text handed over in pieces of a few megabytes as it is made,
// never whole in memory: a piece the receiver refuses (false) fails the
// write (Device I/O error), and what it was handed before is then no
// drawing. FileName and FileStatus stay; DrawingVersion becomes DXFVersion
// once the whole text has been handed over. KeepEveryEntityRead (the copy a
// project carries, which the program alone reads back) also writes what the
// version lacks of what was kept as read: the entities of a later kind, the
// groups, header variables and objects of a later version.
using DxfRicevente = std::function<bool(std::string_view pezzo)>;
DxfEsito WriteDXFStream(Drawkel& drawing, const DxfRicevente& ricevi, bool OnlyEntities = false,
                        int16_t Precision = 6, int16_t DXFVersion = 14, bool KeepEveryEntityRead = false);

// Writes the entities of one block (named exactly) as a file of one ENTITIES
// section, each INSERT or DIMENSION among them replaced by the entities of
// the block it shows, at their own coordinates; a block reached again inside
// itself is not followed. Error(700, "Block not found") for a name that no
// block bears, Error(1, "Specify file name") for an empty file name. The
// block's entities keep the handles drawn for them; FileStatus stays.
DxfEsito WriteDXFBlock(Drawkel& drawing, const QString& BlockName, const QString& DXFFileName,
                       int16_t Precision = 6, int16_t DXFVersion = 14, const DxfWriteStatus& writeStatus = {});

// How many entities of the drawing (its blocks' included) a write in
// DXFVersion leaves out: those kept as read whose kind the version lacks
// (R12 has no HATCH), or that the model has changed since it read them.
int32_t DxfEntitaOmesse(const Drawkel& drawing, int16_t DXFVersion);

// A Precision above 17 writes every digit a real holds: the shortest text
// that reads back as the same number (the copy a project carries).
inline constexpr int16_t kDxfPrecisioneEsatta = 18;

// The text of a real value line: rounded to at most `Precision` decimals,
// at least one ("0.0", "0.333333", "2.5"; none for precision 0), "." whatever
// the locale.
QString DxfTestoReale(double valore, int16_t Precision);

// StripMTextCodes, the plain text of an MTEXT string: DrawkelSupport.h.

// The groups of the standard multiline style a write makes where the drawing
// has none, after its AcDbMlineStyle marker, each with the columns of its
// code line and its text as written: its two lines half a unit either side,
// as every reader expects. A drawing read that holds just this style holds
// the write's own.
struct DxfGruppoScritto {
    int16_t codice;
    int8_t colonne;
    const char* valore;
};
inline constexpr DxfGruppoScritto kStileMultilineaStandard[] = {
    {2, 3, "STANDARD"}, {70, 3, "0"},   {3, 4, ""},        {62, 3, "  0"}, {51, 3, "90.0"},
    {52, 3, "90.0"},    {71, 3, "2"},   {49, 3, "0.5"},    {62, 3, "256"}, {6, 3, "BYLAYER"},
    {49, 3, "-0.5"},    {62, 3, "256"}, {6, 3, "BYLAYER"}};

// caldavia-dump dxf FILE --write OUT --version V: reads FILE, writes it as
// version V (12 decimals, as the plan's export does) and prints what was
// written as JSON; a file refused or not written prints the program's
// message on standard error and returns non-zero.
int DumpDxfScrivi(const QString& in, const QString& out, const QString& version);

} // namespace caldavia
