#pragma once
// The logic of the colour palette dialog frmPalette: the cells of the colour
// numbers 1..255 in a picture of 288 x 144 units (y downward), the number
// under a point, the highlighted cell, the box of the number and the buttons.
// The dialog's settings and its result are the engine's (DrawkelMotore.h).
#include <QRect>
#include <QString>
#include <cstdint>
#include <utility>

namespace caldavia {

class DrawkelPalette {
public:
    // The 10 x 10 square of a colour number (1..255) in the picture's units.
    static QRect Cella(int indice);
    // The colour number under a point of the picture; 0 for none.
    static int IndiceSotto(double x, double y);
    // The number that the box begins with (blanks ignored; 0 for none), 255 at the most.
    static int16_t ValoreDelTesto(const QString& testo);
    // The keys the box takes: backspace, space, digits.
    static bool TastoAmmesso(int16_t KeyAscii);
    // The left edges (twips) of Ok and Cancel for the button width.
    static std::pair<int32_t, int32_t> SinistraPulsanti(int32_t larghezza);

    // The dialog's state: made from the engine's result at each opening.
    DrawkelPalette();
    int16_t SelectedIndex = 0;
    QString Text1;
    // A click of the picture: the number under it chosen and highlighted;
    // the cells whose outline changes come back (0 for none).
    std::pair<int, int> MouseUp(double x, double y);
    // Ok: the number of the box; Cancel: -1; the close box: the last one chosen.
    void Ok();
    void Cancel();
    // Whether each cell's outline is shown inverted (a click on the selected
    // cell puts it back).
    bool Evidenziata(int indice) const { return evidenziata_ == indice; }

private:
    int evidenziata_ = 0;
};

} // namespace caldavia
