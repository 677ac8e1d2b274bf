#pragma once
// Shared operations on the project model: deleting the dispersing
// structures and bridges that depend on a zone or a room, the pick lists of
// rooms and structures, copying a catalogue type into the archive's
// selected record for its printout, and the checks and recalculations that
// several windows need. Slot arguments outside their list are ignored.
#include "core/ProgettoModello.h"
#include "core/ProgettoRecordArchivio.h"
#include "core/ServiziFinestre.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace caldavia {

struct Progetto;
struct StatoApplicazione;
class DocumentoProgetto;

// ------------------------------------------------------------ deletes
// Each deletes the matching dispersing structures (slots 1..500, in use or
// not) together with the bridges that belong to them; nothing is compacted.

// Dispersing structure j back to its blank, with every bridge of it.
void CancellaStrutturaConPonti(Progetto& p, int16_t j);
// adiacenza or zona_termica = 2000 + n (unheated zone n).
void CancellaStruttureZonaNR(Progetto& p, int16_t n);
// locale = n (heated room n).
void CancellaStruttureLocale(Progetto& p, int16_t n);
// adiacenza or zona_termica = 1000 + n (zone at constant temperature n).
void CancellaStruttureZonaTC(Progetto& p, int16_t n);
// adiacenza or locale = 1000 + n (room at constant temperature n).
void CancellaStruttureLocaleTC(Progetto& p, int16_t n);
// adiacenza or locale = 2000 + n (unheated room n).
void CancellaStruttureLocaleNR(Progetto& p, int16_t n);
// Everything that depends on thermal zone n: its structures, the zones at
// constant temperature and unheated zones attached to it with theirs. The
// zone itself, its regulation record and its rooms are left to the caller.
void CancellaDatiZonaTermica(Progetto& p, int16_t n);

// The plan's entity at position rimossa (1-based) has left the drawing, the
// later ones moving up by one: every structure, zone and room drawn by a
// later entity follows it (its number lowered by one), and one drawn by the
// removed entity is drawn no more (0).
void RinumeraEntitaPianta(ModelloProgetto& modello, int32_t rimossa);

// A dispersing structure given heated room r takes the room's thermal zone
// too (when the room names one), so that it counts in the zone's energy need
// as in the room's heat loss.
void AssegnaLocaleStruttura(const ModelloProgetto& m, StrutturaEdilizia& s, int16_t r);

// ---------------------------------------------------------- pick lists
// The pick-list dialog "ricerca" (rows of code and description, shown by the
// windows' service MostraRicerca of the ServiziFinestre given).
// The list shown, its slots and the row chosen are in the application state
// given (TipoElencoRicerca, ElencoSlotRicerca, RigaRicerca).

// The slot of row r of ElencoSlotRicerca, 0 when there is no such row.
int16_t SlotRigaRicerca(const StatoApplicazione& stato, int riga);
// The pick list's answer: the row chosen (0 = cancelled) and the answer's
// text.
struct SceltaRicerca {
    int riga = 0;
    QString risposta;
};
// The dialog's answer for row r (0 = cancelled): RigaRicerca := r and the
// text by TipoElencoRicerca: "S" or "P" and the row's slot for "edilizie lt"
// and "ponti lt", the slot alone for "zonet", "OK" otherwise; row 0 and ""
// when cancelled or the row does not exist.
SceltaRicerca ImpostaRisultatoRicerca(StatoApplicazione& stato, int riga);
// Shows the rows through MostraRicerca and returns the answer as above. The
// list opens at row iniziale (from 0; -1 none): RigaRicerca holds it, from
// 1, while the list is shown.
SceltaRicerca ApriRicerca(StatoApplicazione& stato, const ServiziFinestre& finestre, const QString& caption,
                          const RigheRicerca& righe, int iniziale = -1);

// The four pick lists. Each lists the records in use in slot order, row r
// showing the slot of the r-th record in use and that record's text, and
// returns the slot chosen (0 when cancelled). With no record in use it
// shows its warning (if any) and returns 0.
int16_t ListaLocali(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre);
int16_t ListaLocaliTempCostante(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre);
int16_t ListaStruttureDisperdenti(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre);
// The same list opened at the row of structure corrente (the current value;
// 0 none), highlighted.
int16_t ListaStruttureDisperdentiDa(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre,
                                    int16_t corrente);
int16_t ListaLocaliNonRiscaldati(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre);

// ------------------------------------------------------------- copies
// Structure type n of p into the state's SelezioneStruttura (its key unchanged): texts,
// values, picture, windows and panels 1..2, layers 1..12 with their material.
void CopiaStrutturaTipoCorrente(const Progetto& p, StatoApplicazione& stato, int16_t n);
// Bridge type n of p into the state's SelezionePonteTermico: description, type code,
// linear transmittance and picture; its key unchanged.
void CopiaPonteTermicoTipoCorrente(const Progetto& p, StatoApplicazione& stato, int16_t n);
// The same from a given project into a given record.
void CopiaStrutturaTipo(const Progetto& p, int16_t n, StrutturaEdiliziaArchivio& a);
// The type an archive record gives, as a take or a paste puts it into a
// slot: in use, the record's values (both windows and panels whatever nserr
// holds), and for an opaque type the record's layers that hold a layer (a
// key, or the in-use flag) as layers 1..12 in use at places 1..12, with
// their own hatch pictures. No pictures of the slot.
StrutturaEdiliziaTipo TipoDaStrutturaArchivio(const StrutturaEdiliziaArchivio& a);
void CopiaPonteTermicoTipo(const Progetto& p, int16_t n, PonteTermicoArchivio& a);

// -------------------------------------------------- checks and updates
// Whether the catalogue holds a type in use of the kind (vetrata 0 opaque
// "O", otherwise glazed "V"); without one it warns and returns false.
bool EsisteStrutturaProgetto(const Progetto& p, int16_t vetrata);
// PCI and PCS of DatiGenerali from the fuel index 0..9; 0 for any other.
void ImpostaPotereCalorifico(Progetto& p, int16_t combustibile);
// Name of fuel index 0..10 as the editor's list shows it; "" outside.
QString NomeCombustibile(int16_t combustibile);
// The most the electrical auxiliaries of a combustion generator may draw:
// 5% of its useful power, as a single like the field.
float LimitePotenzaAusiliari(const TipoDatiGenerali& g);
// Whether the auxiliaries' power stands above that limit.
bool AusiliariOltreIlLimite(const TipoDatiGenerali& g);
// Uw of one window with its panel: (Ag Ug + Af Uf + Ap Up + lg psi_g + lp psi_p)
// / (Ag + Af + Ap), the edge terms only with a perimeter above 0, rounded to
// three decimals (halves to even); 0 without area.
double TrasmittanzaSerramento(const Serramento& s, const PannelloSerramento& p);
// The transmittance of a glazed structure from its windows 1 and 2 (slot 0
// unused): without glass area in window 1 the current value stands; one
// window (nserr 0) gives its Uw, a double window (nserr 1) 1 / (1/Uw1 + 1/Uw2
// + the resistance between them); a window without Uw falls back on 1 / the
// closure's resistance when that is above 0, else 0; any other arrangement 0.
float TrasmittanzaFinestre(const std::array<Serramento, MaxSerramenti + 1>& serramenti,
                           const std::array<PannelloSerramento, MaxSerramenti + 1>& pannelli, int16_t nserr,
                           float resistenza_interspazio, float resistenza_tapparella, float attuale);
// Transmittance of a glazed type from its windows and panels.
void AggiornaStrutturaTipo(Progetto& p, int16_t n);
// Whether no dispersing structure (slots 1..500, in use or not) uses type tipo.
bool StrutturaTipoLibera(const Progetto& p, int16_t tipo);
// Merges every thermal zone of the document's project into zone 1, then
// gives notice (modelloCambiato).
void AccorpaZone(DocumentoProgetto& doc);

} // namespace caldavia
