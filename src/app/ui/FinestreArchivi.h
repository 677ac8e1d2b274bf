#pragma once
// The archive windows this build has, registered with the frame by their
// Tag: each gets the program's archive connection and the program's
// instances it works on (state, commands, status bar, windows' services,
// archive notices, clipboard; the settings, the hatch list).
namespace caldavia {

void RegistraFinestreArchivi();

} // namespace caldavia
