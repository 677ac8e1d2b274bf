#pragma once
// The mouse wheel and the program's list boxes.

namespace caldavia {

// From now on the wheel over a list box or a spin box that has not got the
// focus scrolls the page the box stands on and leaves the box's value alone:
// a value changes only in the box the user has clicked or tabbed into. Such
// boxes take the focus by click or Tab, no longer by the wheel.
void RotellaSoloConFuoco();

} // namespace caldavia
