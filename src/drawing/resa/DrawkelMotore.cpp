/*
 * Keeps the table of 256 indexed colours and turns line type names into pen style numbers. The
 * table lives in one static state, which is filled on first use and which the colour functions
 * read or change through MotoreDisegno. Colours can be looked up by index or searched by value.
 * For an entity, the line type is taken from the entity itself or from its layer, and its elements
 * then decide the style.
 */
#include "drawing/resa/DrawkelMotore.h"

#include "drawing/modello/Drawkel.h"
#include "drawing/modello/DrawkelSupport.h"
#include "platform/Colori.h"
#include "platform/TestoNumeri.h"
#include "platform/Versione.h"

#include <cmath>

namespace caldavia {

StatoMotoreDisegno& MotoreDisegno()
{
    static StatoMotoreDisegno stato = [] {
        StatoMotoreDisegno s;
        s.Version = TestoVersioneProgramma();
        return s;
    }();
    static bool costruita = false;
    if (!costruita) {
        // Set before the table is built, because BuildColorTable calls back into this function and
        // would otherwise recurse without end.
        costruita = true;
        BuildColorTable(0);
    }
    return stato;
}

void BuildColorTable(int32_t foreColor)
{
    auto& t = MotoreDisegno().ACIColorTable;
    auto round = [](double v) { return int(ArrotondaPari(v, 0)); };
    t[0] = RGBColore(0, 0, 0);
    t[1] = RGBColore(255, 0, 0);
    t[2] = RGBColore(255, 255, 0);
    t[3] = RGBColore(0, 255, 0);
    t[4] = RGBColore(0, 255, 255);
    t[5] = RGBColore(0, 0, 255);
    t[6] = RGBColore(255, 0, 255);
    t[8] = RGBColore(85, 85, 85);
    t[9] = RGBColore(170, 170, 170);
    static constexpr double Valori[5] = {1, 0.65, 0.5, 0.3, 0.15};
    for (int k = 1; k <= 24; ++k) {
        for (int j = 0; j <= 9; ++j) {
            // The tens of the index give the hue in steps of 15 degrees, the last digit the shade:
            // odd digits halve the saturation and each pair shares a brightness. Index 31 has hue
            // 30 and comes out as 255, 191, 128.
            const double h = 15.0 * (k - 1);
            const double S = j % 2 == 0 ? 1 : 0.5;
            const double V = 255 * Valori[j / 2];
            const double massimo = V, minimo = V * (1 - S);
            const int settore = int(std::floor(h / 60));
            const double f = h / 60 - settore;
            const double sale = minimo + (massimo - minimo) * f, scende = massimo - (massimo - minimo) * f;
            double r = 0, g = 0, b = 0;
            switch (settore) {
            case 0: r = massimo, g = sale, b = minimo; break;
            case 1: r = scende, g = massimo, b = minimo; break;
            case 2: r = minimo, g = massimo, b = sale; break;
            case 3: r = minimo, g = scende, b = massimo; break;
            case 4: r = sale, g = minimo, b = massimo; break;
            default: r = massimo, g = minimo, b = scende; break;
            }
            t[size_t(10 * k + j)] = RGBColore(round(r), round(g), round(b));
        }
    }
    t[250] = RGBColore(84, 84, 84);
    t[251] = RGBColore(118, 118, 118);
    t[252] = RGBColore(152, 152, 152);
    t[253] = RGBColore(187, 187, 187);
    t[254] = RGBColore(221, 221, 221);
    ImpostaColorePrimoPiano(foreColor);
}

void ImpostaColorePrimoPiano(int32_t foreColor)
{
    auto& t = MotoreDisegno().ACIColorTable;
    // Both entries follow the foreground colour and must change together.
    t[7] = foreColor;
    t[255] = foreColor;
}

int32_t GetRGBColor(int32_t ACIColor)
{
    if (ACIColor < 0 || ACIColor > 255)
        return 0;
    return MotoreDisegno().ACIColorTable[size_t(ACIColor)];
}

int16_t GetACIColor(int32_t RGBColor)
{
    const auto& t = MotoreDisegno().ACIColorTable;
    // The lowest index wins: pure red is at 1 and at 10, and gives 1. The search skips 0, which
    // stands for no match.
    for (int i = 1; i <= 255; ++i)
        if (t[size_t(i)] == RGBColor)
            return int16_t(i);
    return 0;
}

int32_t ToGreyColor(int32_t color)
{
    const int32_t rgb = RisolviColore(color);
    const float lum = float(Verde(rgb) * 0.59 / 255 + Rosso(rgb) * 0.30 / 255 + Blu(rgb) * 0.11 / 255);
    // The weights add up to 1, so white stays 255; pure green gives 150.
    const int grigio = int(ArrotondaPari(255 * double(lum), 0));
    return RGBColore(grigio, grigio, grigio);
}

int32_t GetLineTypePattern(const Drawkel& d, const QString& LineTypeName)
{
    if (LineTypeName.isEmpty() || LineTypeName.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0 ||
        LineTypeName.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
        return 0;
    const auto tipo = d.LineTypes.FindName(LineTypeName);
    if (!tipo)
        return 0;
    const int n = tipo->ElementsNumber();
    if (n < 2)
        return 0;
    // Elements of length zero are dots, and their number picks the style. Dash, gap, dot, gap is
    // four elements with one dot, which gives 3; two elements with one dot give 2. Other counts
    // fall back to 0, solid.
    int punti = 0;
    for (int i = 1; i <= n && i <= tipo->LineTypeElements.Count(); ++i)
        if (tipo->LineTypeElements.Item(i)->DashDotSpaceLength() == 0)
            ++punti;
    if (n == 2)
        return punti == 0 ? 1 : punti == 1 ? 2 : 0;
    return punti == 0 ? 1 : punti == 1 ? 3 : punti == 2 ? 4 : 0;
}

bool LineaDelloStrato(const QString& LineType)
{
    // BYBLOCK does not count as the layer's line type, so such an entity ends up with style 0.
    return LineType.isEmpty() || LineType.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0;
}

int32_t StileLineaEntita(const Drawkel& d, const DrawkelEntity& e, const DrawkelLayer& strato)
{
    return GetLineTypePattern(d, LineaDelloStrato(e.LineType()) ? strato.LineType() : e.LineType());
}

} // namespace caldavia
