/*
 * Maps the colour numbers 1 to 255 to squares of a picture and back, and keeps the choice made
 * there. The dialog starts from the engine's PaletteResult; a click that hits a number stores it
 * there at once, and Ok or Cancel replaces it with the typed number or -1. Cella and IndiceSotto
 * describe the same layout and have to change together.
 */
#include "drawing/vista/DrawkelPalette.h"

#include "drawing/resa/DrawkelMotore.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

QRect DrawkelPalette::Cella(int i)
{
    if (i >= 1 && i <= 9)
        return QRect(12 * (i - 1), 0, 10, 10);
    if (i >= 250 && i <= 255)
        return QRect(12 * (i - 250), 132, 10, 10);
    if (i < 10 || i > 249)
        return QRect();
    const int k = i / 10, r = i % 10;
    // The tens choose the column and the units the row: even units climb from y 60, odd ones
    // descend from 72. So 18 lies at (0, 12) and 19 at (0, 120).
    return QRect(12 * (k - 1), r % 2 == 0 ? 6 * (10 - r) : 66 + 6 * r, 10, 10);
}

int DrawkelPalette::IndiceSotto(double x, double y)
{
    const int colonna = int(std::floor(x / 12)), riga = int(std::floor(y / 12));
    int indice = 0;
    if (x >= 0 && x < 108 && y >= 0 && y <= 10)
        indice = colonna + 1;
    if (x >= 0 && x < 288 && y >= 13 && y < 72)
        indice = 10 * (colonna + 1) + 2 * (5 - riga);
    if (x >= 0 && x < 288 && y >= 73 && y < 132)
        indice = 10 * (colonna + 1) + 2 * (riga - 6) + 1;
    if (x >= 0 && x < 72 && y >= 133 && y <= 144)
        indice = colonna + 250;
    return indice;
}

int16_t DrawkelPalette::ValoreDelTesto(const QString& testo)
{
    const double v = std::trunc(LeggiNumeroIniziale(testo));
    if (!(v > 0))
        return 0;
    return int16_t(v > 255 ? 255 : v);
}

bool DrawkelPalette::TastoAmmesso(int16_t KeyAscii)
{
    return KeyAscii == 8 || KeyAscii == 32 || (KeyAscii >= 48 && KeyAscii <= 57);
}

std::pair<int32_t, int32_t> DrawkelPalette::SinistraPulsanti(int32_t larghezza)
{
    // With a width of 1000, Cancel starts at 4355 and Ok at 3250, which leaves 105 between them.
    const int32_t annulla = 5355 - larghezza;
    return {annulla - larghezza - 105, annulla};
}

DrawkelPalette::DrawkelPalette()
{
    const int16_t r = MotoreDisegno().PaletteResult;
    if (r > 0 && r < 256) {
        SelectedIndex = r;
        evidenziata_ = r;
        Text1 = QString::number(r);
    }
}

std::pair<int, int> DrawkelPalette::MouseUp(double x, double y)
{
    const int indice = IndiceSotto(x, y);
    // A miss leaves the result, the selection and the text as they were.
    if (indice < 1)
        return {0, 0};
    MotoreDisegno().PaletteResult = int16_t(indice);
    const int precedente = SelectedIndex;
    // The new outline inverted, then the previous one drawn in its own colour.
    evidenziata_ = precedente == indice ? 0 : indice;
    SelectedIndex = int16_t(indice);
    Text1 = QString::number(indice);
    return {indice, precedente};
}

void DrawkelPalette::Ok() { MotoreDisegno().PaletteResult = ValoreDelTesto(Text1); }

void DrawkelPalette::Cancel() { MotoreDisegno().PaletteResult = -1; }

} // namespace caldavia
