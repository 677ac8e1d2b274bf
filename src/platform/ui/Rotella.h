#pragma once
// The mouse wheel and the program's value boxes.

namespace caldavia {

// From now on, in every window of the program, the wheel scrolls the page or
// grid under the pointer, and turns the value of a list, a number box or a
// slider only when that box has the keyboard focus and the user has moved the
// pointer onto it (or clicked it): a box that the page, scrolled by the
// wheel, brings under a pointer that stays where it is keeps its value, and
// so does every box without the focus. Such boxes take the focus by click or
// Tab, no longer by the wheel.
void RotellaSoloConFuoco();

} // namespace caldavia
