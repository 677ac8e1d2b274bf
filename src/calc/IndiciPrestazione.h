#pragma once
#include "calc/ParametriCalcolo.h"
#include "core/Progetto.h"
// Energy performance indices, their legal limits (D.Lgs. 192/05 and 311/06)
// and the energy classes of the chosen scale; the transmittance limits of the
// structures. The stage functions read the model, the engine's settings and
// the results store and write the store (calc/RisultatiCalcolo.h).

#include <QString>
#include <array>

namespace caldavia {

struct ServiziMotoreCalcolo;

// The index stage: S/V, the indices of heating, hot water and the whole
// building, their share for one unit of a building in Sicily, the legal
// limit of the heating index, the class tables and the transmittance limits.
// The region of the site (whether the unit is in Sicily) comes from the
// archive through `servizi`.
void calcola_indici_prestazione(Progetto& p, ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi);

// The legal limit of the heating index at shape factor sv and degree days gg
// from a limit table L[i][j] (i = 1..8 the degree-day points 601, 900, 901,
// 1400, 1401, 2100, 2101, 3000; j = 1 for S/V <= 0.2, 2 for S/V >= 0.9):
// linear between the points, the first value up to 601 degree days (and for
// degree days below 0), the last from 3000; linear in S/V between 0.2 and 0.9.
float limite_epi(const std::array<std::array<float, 3>, 9>& L, float sv, float gg);
// The same on LimitiEPiAltriEdifici and on LimitiEPiResidenziali.
float LimiteEPi(const ParametriCalcolo& parametri, float sv, float gg);
float LimiteEPiResidenziale(const ParametriCalcolo& parametri, float sv, float gg);

// The four class tables for the scale of TipoTarga (0 national, 1 Lombardia,
// 2 Piemonte) from EPi_lim, the degree days and the building's category: the
// two of the parameters and the project's hot-water and global ones.
void costruisci_tabelle_classi(Progetto& p, ParametriCalcolo& parametri);

// An index as the windows and printouts show it: through the mask, or
// "valore non calcolabile" when the project's numbers made it no number.
inline const QString TestoIndiceNonCalcolabile = QStringLiteral("valore non calcolabile");
QString TestoIndicePrestazione(float valore, const QString& maschera);

// The class letter of a value in a table of eight limits t[0..7]: "" for a
// value not above 0 or above 6000, "A+" up to t[0], "A" to "F" for
// t[k-1] < v <= t[k], "G" above t[6].
QString classe_prestazione(float v, const std::array<float, 8>& t);
// On the heating table of the building's kind (of the parameters), on the
// hot-water table and on the global table.
QString classe_prestazione_riscaldamento(const Progetto& p, float v, const ParametriCalcolo& parametri);
QString classe_prestazione_acs(const Progetto& p, float v);
QString classe_prestazione_globale(const Progetto& p, float v);

// The kind under which a dispersing structure's transmittance is checked.
struct GenereVerificaTrasmittanza {
    enum class Superficie { Nessuna, Opaca, Vetrata };
    // Verticale a wall; Copertura a roof, or a ceiling under an unheated
    // attic; Pavimento a floor (on the ground, or over a space such as a
    // garage or a cellar). On the ground a floor, unless its ground
    // calculation is a wall's or it was given an orientation; elsewhere what
    // the structure's type says it is (its category, its description, its
    // inner surface resistance), else by its adjacency and position:
    // horizontal ("OZ") towards a room next to it, what the room's
    // description or its unheated zone on the ground tells, else a roof; any
    // other a wall.
    enum class Posizione { Verticale, Copertura, Pavimento };
    Superficie superficie = Superficie::Nessuna;
    Posizione posizione = Posizione::Verticale;
    bool terreno = false;    // not glazed, against the ground
    bool partizione = false; // not glazed, an internal partition
};
GenereVerificaTrasmittanza genere_verifica_trasmittanza(const Progetto& p, const StrutturaEdilizia& s);
// The transmittance that is checked: for a structure against the ground
// (not glazed) its equivalent transmittance towards the ground, the one the
// heat losses use, once computed (above 0); else, and for every other
// structure, its type's.
float trasmittanza_verificata(const Progetto& p, const StrutturaEdilizia& s);

// The legal U limit of every structure in use by the site's climatic zone and
// its kind, and whether the transmittance checked keeps within it
// (TrasmittanzaLimiteStrutture, VerificaTrasmittanzaStrutture). Internal
// partitions pass at U <= 0.8 W/(m² K).
void calcola_limiti_trasmittanza(Progetto& p, const ParametriCalcolo& parametri);

// The check of structure slot s after the calculation, one for the results
// window and the documents: its kind, the transmittance and the limit shown
// (0.8 W/(m² K) for an internal partition), and the verdict, "SI" ("SI*" for
// an intervention of kind 4, whose footnote is then due), "NO", or
// "Non richiesta" when the intervention asks for none or for an internal
// partition in category E.8 or climatic zone A or B.
struct VerificaTrasmittanzaStruttura {
    GenereVerificaTrasmittanza genere;
    float trasmittanza = 0;
    float limite = 0;
    bool verificata = false; // within the limit
    QString esito;
};
VerificaTrasmittanzaStruttura verifica_trasmittanza_struttura(const Progetto& p, int s);

} // namespace caldavia
