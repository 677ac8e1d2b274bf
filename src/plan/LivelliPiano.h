#pragma once
// The program's fixed plan layers: what an element on each of them stands
// for, their creation on a plan, and the items of the "&Viste" menu that show
// and hide them.
#include "drawing/modello/Drawkel.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace caldavia {

class RegistroComandi;

// What an element means by the layer it lies on.
enum class SignificatoLivello {
    StruttureVerticali, // STRUTTUR: vertical dispersing structures (LINE)
    Terreno,            // PAVIMENT: structures against the ground
    Orizzontali,        // SOLAIO: floors and roofs
    ZoneTermiche,       // ZONE
    Volume,             // VOLUME: gross heated volume
    ZoneCostanti,       // ZTCOST: zones at constant temperature
    NonRiscaldate,      // ZNR: unheated zones
    NordSud,            // NORD: the North-South line
    Locali,             // LOCALI: rooms
    Altro,              // any other layer ("0", IMMAGINE, imported layers)
};

// The items of the "&Viste" menu, in menu order.
enum class VoceViste {
    AltreParti,    // mnuEvidenzia
    Strutture,     // mnuEditStrutture
    Terreno,       // mnuEditTerreno
    Solaio,        // mnuEditSolaio
    Locali,        // mnuEditLocali
    ZoneTermiche,  // mnuEditZoneTermiche
    NonRiscaldate, // mnuEditNonRiscaldate
    ZoneCostanti,  // mnuEditZoneCost
    Volume,        // mnuEditVolume
};

struct LivelloFisso {
    const char* nome;
    int16_t colore; // drawing colour index
    bool gruppoStrutture; // created together, keyed on STRUTTUR
    SignificatoLivello significato;
};

struct VoceVisteDati {
    VoceViste voce;
    const char* nomeVoce; // the menu item's name
    const char* didascalia;
    const char* livello; // null for "&Altre parti del disegno"
    bool spuntaIniziale;
};

// The fixed layers in their creation order.
const std::array<LivelloFisso, 9>& LivelliFissi();
// The nine visibility items in menu order.
const std::array<VoceVisteDati, 9>& VociViste();

// The layer every new drawing starts with; the useful-area outlines lie on it.
inline const QString kLivelloZero = QStringLiteral("0");
// The target of the useful-area command: never a layer.
inline const QString kBersaglioUtile = QStringLiteral("UTILE");
// The layer of a picture plan's picture.
inline const QString kLivelloImmagine = QStringLiteral("IMMAGINE");

// The meaning of a layer name (exact, case-sensitive).
SignificatoLivello SignificatoDelLivello(const QString& nomeLivello);
// The "&Viste" item that governs a layer (exact, case-sensitive): NORD and
// every name not of the eight program layers belong to AltreParti.
VoceViste VoceDelLivello(const QString& nomeLivello);

// Adds the fixed layers the plan lacks, in order, with the drawing's current
// line type, and switches them on. The structure group is created, as a
// whole, only when STRUTTUR is missing (a group layer already there is
// refused by the drawing and switched on); NORD and LOCALI each when missing.
// No existing layer is renamed or recoloured. Gives the "&Viste" items to
// check: those of the structure group when it was created, else none.
std::vector<VoceViste> AggiungiLayer(Drawkel& disegno);
// The project window's AggiungiLayer: the layers added as above and the
// "&Viste" items given checked in the registry's menus.
void AggiungiLayerPiano(Drawkel& disegno, RegistroComandi& comandi);
// The fixed layer an element drawn by a plan command goes on: when the plan
// lacks it (a drawing kept from a project file holds only its own layers,
// and an entity on a missing layer is not drawn) the program's layers are
// added (AggiungiLayerPiano), and the layer itself with its colour if it is
// still missing.
void AssicuraLivello(Drawkel& disegno, const QString& nomeLivello, RegistroComandi& comandi);

} // namespace caldavia
