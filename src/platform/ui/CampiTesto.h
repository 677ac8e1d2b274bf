#pragma once
// Behaviours that the program's text boxes share.
#include <cstdint>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace caldavia {

// The box selects its whole text whenever it gets the focus, and at the
// first click after it got it: typing replaces the old text.
void SelezionaTuttoAlFuoco(QLineEdit* campo);

// Keys that belong to the window and never to a box's key filter: Enter,
// Esc, Tab and Shift+Tab (which move the focus, and so commit the box).
bool TastoDellaFinestra(const QKeyEvent& tasto);

// The characters typed into the box pass through a key filter of the program
// (the key code, changed in place; 0 drops the key): a changed key is typed
// in place of the one pressed. Enter, Esc and Tab always reach the dialog, and
// keys without a character (arrows, Delete) the box.
using FiltroTasto = std::function<void(int16_t& KeyAscii)>;
void FiltraTasti(QLineEdit* campo, FiltroTasto filtro);

// The box is never narrower than its whole text (at least minimo pixels):
// a layout short of room gives way or scrolls rather than cut the value.
void LarghezzaDelTesto(QLineEdit* campo, int minimo);

} // namespace caldavia
