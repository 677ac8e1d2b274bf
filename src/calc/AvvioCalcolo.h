#pragma once

namespace caldavia {

struct ServiziAvvio;

// Plugs the calculation engine's start-up services (default class and legal
// tables, built-in coefficient tables) into the start-up services given.
void RegistraServiziCalcolo(ServiziAvvio& avvio);

} // namespace caldavia
