#pragma once
// What the adjacency code of a dispersing structure names, read alike by the
// energy need, the design heat loss of the rooms, the transmittance check
// and the report: 1 the outside, 3000 the ground, 4000 an internal
// partition; 1000 + n and 2000 + n a space at constant temperature and an
// unheated space, room n of its kind when that room is in use, else zone n
// of its kind.
#include "core/Progetto.h"

#include <QString>

namespace caldavia {

struct SpazioAdiacente {
    enum class Genere { Nessuno, Esterno, Terreno, Interno, TemperaturaCostante, NonRiscaldato };
    Genere genere = Genere::Nessuno;
    // For the two kinds of space: the room of that kind the code names, when
    // it is in use; the zone of that kind, the room's when the room belongs
    // to one in use, or, with no room n in use, zone n when it is.
    int locale = 0, zona = 0;
    // For the two kinds of space: the number the code gives, whatever holds it.
    int numero = 0;

    // A code of no kind (0, or a number outside the scheme, as a damaged file
    // may hold), or a space of the two kinds that neither a room nor a zone
    // holds: a structure towards it counts nowhere.
    bool NonDefinito() const
    {
        return genere == Genere::Nessuno ||
               ((genere == Genere::TemperaturaCostante || genere == Genere::NonRiscaldato) && locale == 0 && zona == 0);
    }
};

SpazioAdiacente spazio_adiacente(const Progetto& p, int adiacenza);

// The stage that asks: the energy need of a zone counts a structure through
// the zone its space belongs to, the design heat loss of a room through the
// room it faces, each falling back on the other.
enum class CalcoloAdiacenza { Fabbisogno, Dispersioni };

// The temperature of a space at constant temperature: of its zone or of its
// room, as the stage counts it (0 for any other space).
double temperatura_adiacente(const Progetto& p, const SpazioAdiacente& s, CalcoloAdiacenza calcolo);

// The reduction factor of a space for a heated space at thetaI with the
// design outdoor temperature thetaE: b = (thetaI - thetaX)/(thetaI - thetaE)
// at constant temperature; for an unheated room its given bu or the one of
// its temperature, for an unheated zone the factor the energy need computed
// (b_tr_znr); 1 for the outside, 0 for any other space. A factor from
// temperatures is 0 when thetaI is thetaE.
double fattore_adiacente(const Progetto& p, const SpazioAdiacente& s, double thetaI, double thetaE,
                         CalcoloAdiacenza calcolo);

// The warning of both lists for structure s towards a space not defined.
QString AvvisoAdiacenzaNonDefinita(int s);

} // namespace caldavia
