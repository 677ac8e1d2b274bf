#pragma once
// The state of the drawing engine that every drawing control of the program
// shares (one cell for the whole process): the colour table, the palette
// dialog's settings and its result, the controls' version text, whether the
// last style resolution found an SHX font, and whether a control is reading
// a DXF file. Beside it the colour conversions and the pen style of a line
// type.
#include <QString>
#include <array>
#include <cstdint>

namespace caldavia {

class Drawkel;
class DrawkelEntity;
class DrawkelLayer;

struct StatoMotoreDisegno {
    // Colour number 0..255 -> 0x00BBGGRR (7 and 255: the last ForeColor set).
    std::array<int32_t, 256> ACIColorTable{};
    // The palette dialog: caption, button texts and width (twips), place
    // (1 centred on the screen, otherwise at PaletteWindowLeft, PaletteWindowTop, twips).
    QString PaletteCaption = QStringLiteral("Select Color");
    QString PaletteOkButtonText = QStringLiteral("Ok");
    QString PaletteCancelButtonText = QStringLiteral("Cancel");
    int32_t PaletteButtonsWidth = 1000;
    int32_t PaletteWindowLeft = 1000;
    int32_t PaletteWindowTop = 1000;
    int16_t PaletteWindowPos = 1;
    // What the palette dialog hands back: the initial index in, the choice out.
    int16_t PaletteResult = 0;
    // The controls' version text ("6.19.0000").
    QString Version;
    // True when the last ResolveStyleFont met an SHX font file.
    bool ShxFontInUse = false;
    // How many controls are reading a DXF file now (Regen draws nothing then).
    int ReadingInProgress = 0;
};

// The one state of the process (the table built at the first use, from black).
StatoMotoreDisegno& MotoreDisegno();

// Fills the colour table: the fixed entries, the hue-saturation-value rows
// 10..249 and entries 7 and 255 from the foreground colour.
void BuildColorTable(int32_t foreColor);
// Entries 7 and 255 follow the foreground colour.
void ImpostaColorePrimoPiano(int32_t foreColor);

// The table's colour of 0..255; 0 (black) for any other number.
int32_t GetRGBColor(int32_t ACIColor);
// The first index 1..255 whose colour is exactly the given one; 0 for none.
int16_t GetACIColor(int32_t RGBColor);
// The grey of equal luminance (0.30 R + 0.59 G + 0.11 B); a system-colour
// reference is resolved first.
int32_t ToGreyColor(int32_t color);

// The device pen style of a line type: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, from the count of its elements and of its dots.
int32_t GetLineTypePattern(const Drawkel& d, const QString& LineTypeName);

// True when an entity's line type is its layer's: it names none, or BYLAYER.
bool LineaDelloStrato(const QString& LineType);
// The pen style of an entity drawn on its own: of its line type, or of its
// layer's where it takes the layer's.
int32_t StileLineaEntita(const Drawkel& d, const DrawkelEntity& e, const DrawkelLayer& strato);

} // namespace caldavia
