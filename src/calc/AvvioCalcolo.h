#pragma once

namespace caldavia {

// Plugs the calculation engine's start-up services (default class and legal
// tables, built-in coefficient tables) into the start-up sequence.
void RegistraServiziCalcolo();

} // namespace caldavia
