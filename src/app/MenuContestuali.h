#pragma once
// The project editor's context menus (structure types, bridge types, climate
// data, generator, dispersing structures and bridges, zones, pictures): the
// enabling of each menu when it opens, from the project and the archives'
// slots, and the editor members its entries call.
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"

#include <QString>
#include <cstdint>

namespace caldavia {

class RegistroComandi;

// The opening of each menu ("mnuPopUpStruttura", "mnuPopUpPonte",
// "mnuPopUpDatiCli", "mnuPopUpGeneratore", "mnuPopUpImage").
void mnuPopUpStruttura_Click(const Progetto& p);
void mnuPopUpPonte_Click(const Progetto& p);
void mnuPopUpDatiCli_Click(const Progetto& p);
void mnuPopUpGeneratore_Click(const Progetto& p);
void mnuPopUpImage_Click();

// The pick list of the project's bridge types in use ("ponti lt"); the slot
// chosen, 0 when cancelled.
int16_t RicercaPonteProgetto(const Progetto& p);

// Registers in the registry given (origin "contestuali") the handlers of the
// context menus' entries and openings, on the program's open project when
// they run; the editor's entries only when this build has the project
// window. A second call replaces the first.
void RegistraMenuContestuali(RegistroComandi& comandi);

} // namespace caldavia
