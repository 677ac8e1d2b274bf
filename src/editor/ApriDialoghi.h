#pragma once
// What the project editor's cells and buttons do around the input dialogs:
// each opener sets the dialog's start value and caption on copies of the
// records it edits, runs it (EseguiDialogo), and on a confirmed answer
// clamps it, stores the copies into the open project, marks the project
// modified and returns the text its cell shows. No answer (nullopt) means
// that nothing changed. Slots outside their list change nothing. Each works
// on the context's document (editor/PorteEditor.h), with its state, status
// bar, windows' services and dialog members.
#include "editor/PorteEditor.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace caldavia {

struct ParametriCalcolo;

// Unheated room n (one past the last in use: a new one): b_u.
std::optional<QString> ApriFattoreBu(const ContestoDialoghiEditor& contesto, int16_t n);
// Air changes of zone n or of room n.
std::optional<QString> ApriRicambiZona(const ContestoDialoghiEditor& contesto, int16_t n);
std::optional<QString> ApriRicambiLocale(const ContestoDialoghiEditor& contesto, int16_t n);
// Areal heat capacity of zone n.
std::optional<QString> ApriCapacitaTermica(const ContestoDialoghiEditor& contesto, int16_t n);
// Radiator of room n.
std::optional<QString> ApriRadiatore(const ContestoDialoghiEditor& contesto, int16_t n);

// Dispersing structure j: solar-gain equivalent area, thermal-bridge
// factor, exposure, adjacency, type code.
std::optional<QString> ApriApporti(const ContestoDialoghiEditor& contesto, int16_t j, const ParametriCalcolo& parametri);
std::optional<QString> ApriFattorePT(const ContestoDialoghiEditor& contesto, int16_t j);
std::optional<QString> ApriEsposizione(const ContestoDialoghiEditor& contesto, int16_t j);
// The adjacency and the type code list the project's rooms and types on the
// context's state.
std::optional<QString> ApriAdiacenza(const ContestoDialoghiEditor& contesto, int16_t j);
std::optional<QString> ApriCodiceStruttura(const ContestoDialoghiEditor& contesto, int16_t j);

// Window w (1, 2) of catalogue type t: one of its five quantities (0 glass
// area, 1 frame area, 2 glass perimeter, 3 panel area, 4 panel perimeter)
// through the input box and its calculator; glazing, frame and linear
// transmittances; the type's gap resistance.
std::optional<QString> ApriQuantitaInfisso(const ContestoDialoghiEditor& contesto, int16_t t, int w, int16_t quantita);
std::optional<QString> ApriVetrate(const ContestoDialoghiEditor& contesto, int16_t t, int w);
std::optional<QString> ApriTelai(const ContestoDialoghiEditor& contesto, int16_t t, int w);
std::optional<QString> ApriTrasmLineare(const ContestoDialoghiEditor& contesto, int16_t t, int w);
std::optional<QString> ApriGas(const ContestoDialoghiEditor& contesto, int16_t t);

// Pipe k of the network: its linear transmittance (the text for the pipe
// sheet's field).
std::optional<QString> ApriTubazioni(const ContestoDialoghiEditor& contesto, int16_t k);
// Zone n: emission and regulation efficiencies.
std::optional<QString> ApriEmissione(const ContestoDialoghiEditor& contesto, int16_t n);
std::optional<QString> ApriRegolazione(const ContestoDialoghiEditor& contesto, int16_t n);
// The plant: distribution efficiency, storage, daily hot water, hourly
// hot water, the photovoltaic peak-power factor.
std::optional<QString> ApriDistribuzione(const ContestoDialoghiEditor& contesto);
bool ApriAccumulatore(const ContestoDialoghiEditor& contesto);
std::optional<QString> ApriLitriGiorno(const ContestoDialoghiEditor& contesto);
std::optional<QString> ApriLitriOra(const ContestoDialoghiEditor& contesto);
std::optional<QString> ApriFotovPicco(const ContestoDialoghiEditor& contesto);

// Notes: the trimmed text confirmed, nullopt when cancelled.
std::optional<QString> ApriNote(const ContestoDialoghiEditor& contesto, const QString& prompt, const QString& testo);
// The plan's typed point (the plan control's unit format and mask), kept in
// the application state; nullopt when cancelled.
std::optional<std::pair<float, float>> ApriInputCoords(const ContestoDialoghiEditor& contesto, const QString& prompt, int16_t lunits, const QString& maschera);
// The glazed wall's height and elevation (and the opaque structure chosen,
// in the application state); nullopt when the height is empty or on
// Annulla. The close box gives back the opening height.
std::optional<std::pair<float, float>> ApriInputVetrata(const ContestoDialoghiEditor& contesto, const QString& altezza, const QString& quota);

// The pick list of the document's structure types in use of one kind
// (vetrata 0 opaque "O", otherwise glazed "V"): rows "S" + slot and
// description, the slots in the state's ElencoSlotRicerca; the slot of the
// type chosen, 0 when cancelled.
int16_t RicercaStrutturaProgetto(const ContestoDialoghiEditor& contesto, int16_t vetrata);

} // namespace caldavia
