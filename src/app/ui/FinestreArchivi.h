#pragma once
// The archive windows this build has, registered with the frame by their
// Tag: each gets the program's archive connection, state and settings.
namespace caldavia {

void RegistraFinestreArchivi();

} // namespace caldavia
