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

// Runs the entry of a context menu, or the opening of one; false when the
// name is none of them.
bool EseguiMenuContestuale(Progetto& p, const QString& nome);
void RegistraMenuContestuali();

} // namespace caldavia
