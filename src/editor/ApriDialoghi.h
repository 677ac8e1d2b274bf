#pragma once
// What the project editor's cells and buttons do around the input dialogs:
// each opener sets the dialog's start value and caption on copies of the
// records it edits, runs it (EseguiDialogo), and on a confirmed answer
// clamps it, stores the copies into the open project, marks the project
// modified and returns the text its cell shows. No answer (nullopt) means
// that nothing changed. Slots outside their list change nothing.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace caldavia {

// Unheated room n (one past the last in use: a new one): b_u.
std::optional<QString> ApriFattoreBu(int16_t n);
// Air changes of zone n or of room n.
std::optional<QString> ApriRicambiZona(int16_t n);
std::optional<QString> ApriRicambiLocale(int16_t n);
// Areal heat capacity of zone n.
std::optional<QString> ApriCapacitaTermica(int16_t n);
// Radiator of room n.
std::optional<QString> ApriRadiatore(int16_t n);

// Dispersing structure j: solar-gain equivalent area, thermal-bridge
// factor, exposure, adjacency, type code.
std::optional<QString> ApriApporti(int16_t j);
std::optional<QString> ApriFattorePT(int16_t j);
std::optional<QString> ApriEsposizione(int16_t j);
std::optional<QString> ApriAdiacenza(int16_t j);
std::optional<QString> ApriCodiceStruttura(int16_t j);

// Window w (1, 2) of catalogue type t: one of its five quantities (0 glass
// area, 1 frame area, 2 glass perimeter, 3 panel area, 4 panel perimeter)
// through the input box and its calculator; glazing, frame and linear
// transmittances; the type's gap resistance.
std::optional<QString> ApriQuantitaInfisso(int16_t t, int w, int16_t quantita);
std::optional<QString> ApriVetrate(int16_t t, int w);
std::optional<QString> ApriTelai(int16_t t, int w);
std::optional<QString> ApriTrasmLineare(int16_t t, int w);
std::optional<QString> ApriGas(int16_t t);

// Pipe k of the network: its linear transmittance (the text for the pipe
// sheet's field).
std::optional<QString> ApriTubazioni(int16_t k);
// Zone n: emission and regulation efficiencies.
std::optional<QString> ApriEmissione(int16_t n);
std::optional<QString> ApriRegolazione(int16_t n);
// The plant: distribution efficiency, storage, daily hot water, hourly
// hot water, the photovoltaic peak-power factor.
std::optional<QString> ApriDistribuzione();
bool ApriAccumulatore();
std::optional<QString> ApriLitriGiorno();
std::optional<QString> ApriLitriOra();
std::optional<QString> ApriFotovPicco();

// Notes: the trimmed text confirmed, nullopt when cancelled.
std::optional<QString> ApriNote(const QString& prompt, const QString& testo);
// The plan's typed point (the plan control's unit format and mask), kept in
// the application state; nullopt when cancelled.
std::optional<std::pair<float, float>> ApriInputCoords(const QString& prompt, int16_t lunits, const QString& maschera);
// The glazed wall's height and elevation (and the opaque structure chosen,
// in the application state); nullopt when the height is empty or on
// Annulla. The close box gives back the opening height.
std::optional<std::pair<float, float>> ApriInputVetrata(const QString& altezza, const QString& quota);

} // namespace caldavia
