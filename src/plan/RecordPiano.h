#pragma once
// The project records made from what is drawn on the plan: a dispersing
// structure from a wall's segment, a horizontal or ground structure from a
// closed polyline, a room, the three kinds of zone, and the building's
// totals from closed polylines.
//
// Each function fills the first free slot of its list (in-use flag not "S")
// and returns it; the drawing is only read (the caller has already added the
// outline, or adds the wall's line afterwards), and what the designer chose
// (type, height) comes in as arguments. A full list fills nothing and says
// so in the answer's notice; an outline of fewer than three vertices makes
// nothing. The grids are refreshed by the caller from the model.
#include "core/Progetto.h"
#include "drawing/modello/Drawkel.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace caldavia {

// The slot filled (0 for none) and, when a full list stopped the record,
// the notice to show.
struct EsitoRecordPiano {
    int16_t slot = 0;
    QString avviso;
};

// The notices of a full list.
inline const QString AvvisoStruttureEsaurite =
    QStringLiteral("Elenco delle strutture disperdenti pieno (500): la struttura non è stata inserita");
inline const QString AvvisoLocaliEsauriti =
    QStringLiteral("Elenco dei locali pieno (100): il locale non è stato inserito");
inline const QString AvvisoZoneTermicheEsaurite =
    QStringLiteral("Elenco delle zone termiche pieno (100): la zona non è stata inserita");
inline const QString AvvisoZoneTCostEsaurite =
    QStringLiteral("Elenco delle zone a temperatura costante pieno (100): la zona non è stata inserita");
inline const QString AvvisoZoneNREsaurite =
    QStringLiteral("Elenco delle zone non riscaldate pieno (100): la zona non è stata inserita");

// The exposure of a wall walked from (X1, Y1) to (X2, Y2): the direction its
// right-hand side faces, North along LineaNordSud (South end, North end);
// two blanks when the line is all 0.
QString EsposizioneSegmento(const std::array<float, 4>& LineaNordSud, float X1, float Y1, float X2, float Y2);

// A wall's segment that the records can take: its ends, its extent along
// each axis and its area (length x height) all finite in single precision.
bool SegmentoFinito(float X1, float Y1, float X2, float Y2, float AltezzaElemento);

// A piece of a wall's segment and the room that holds it (0 for none).
struct TrattoSegmento {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int16_t locale = 0;
};
// The segment cut where the outlines of the rooms on the plan meet or leave
// it, the pieces that fall in one room joined again: one piece per room it
// runs along, and the stretches in none. A segment that one room holds
// whole, or whose pieces lie in no room, stays one piece (with its room).
std::vector<TrattoSegmento> TrattiNeiLocali(const ModelloProgetto& m, const Drawkel& piano, float X1, float Y1,
                                           float X2, float Y2);

// The first room whose outline holds every vertex of the closed polyline
// EntityNumber (on its outline counts as inside); 0 for none.
int16_t LocaleCheContienePolilinea(const ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber);

// The first free slot of each list the plan fills, 0 when it is full
// (rooms: slots 1..100 only).
int16_t PrimaStrutturaLibera(const ModelloProgetto& m);
int16_t PrimoLocaleLibero(const ModelloProgetto& m);

// A vertical dispersing structure from the segment, of type slot Tipo and
// height AltezzaElemento: area length x height to two decimals, exposure,
// the zone and the room holding both ends, NumeroEntita the entity count + 1
// (its line comes next). When StrutturaOpacaDaSottrarre is 1 or more the new
// area is taken from that structure (when it is not larger; otherwise a
// critical message and the wall keeps its area) and the slot is reset to -1,
// also when the list is full.
EsitoRecordPiano CreaStrutturaDaSegmento(ModelloProgetto& m, const Drawkel& piano,
                                         const std::array<float, 4>& LineaNordSud, float X1, float Y1, float X2,
                                         float Y2, int16_t Tipo, float AltezzaElemento,
                                         int16_t& StrutturaOpacaDaSottrarre);

// A horizontal (Terreno false: exposure "OZ", towards the outside) or ground
// (Terreno true: two blanks, the ground 3000) structure of type slot Tipo
// from the closed polyline EntityNumber: its area, and the zone holding every
// vertex.
EsitoRecordPiano CreaStrutturaDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                          bool Terreno, int16_t Tipo);

// A room from the closed polyline EntityNumber with the given height, on
// the blank room record: area, volume, "Locale n", linked to the polyline.
EsitoRecordPiano CreaLocaleDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                       float AltezzaElemento);

// The values a zone made on the plan takes, drawn or imported, from its
// outline's area and perimeter and its height (the in-use flag and the link
// to the outline are the caller's): a thermal zone at 20 °C with the rooms'
// air change 0.3 and the heat capacity computed from its structures; a zone
// at constant temperature at 18 °C and an unheated zone, both of zone 1 with
// 0.5 air changes.
void ScriviZonaTermicaDelPiano(ZonaTermica& z, double area, double perimetro, double altezza);
void ScriviZonaTCostDelPiano(ZonaATemperaturaCostante& z, double area, double altezza);
void ScriviZonaNRDelPiano(ZonaNonRiscaldata& z, double area, double altezza);

// The zones from the closed polyline EntityNumber with the given height,
// linked to it.
EsitoRecordPiano CreaZonaTermicaDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                            float AltezzaElemento);
EsitoRecordPiano CreaZonaTCostDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                          float AltezzaElemento);
EsitoRecordPiano CreaZonaNRDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                                       float AltezzaElemento);

// The building's totals: a volume outline adds h x area to the gross volume
// and h x perimeter + 2 x area to its enclosing surface; a useful-area
// outline adds its area. False (nothing added) for fewer than three vertices.
bool AggiungiVolumeDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber,
                               float AltezzaElemento);
bool AggiungiSuperficieUtileDaPolilinea(ModelloProgetto& m, const Drawkel& piano, int32_t EntityNumber);

} // namespace caldavia
