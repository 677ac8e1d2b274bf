#pragma once
// Shared by the stages of the engine, not by its readers: which records are
// in use and which structures and bridges belong to which zone, room and
// structure, read once per run from the model so that the stages' nested
// loops do not compare texts.
#include "calc/Formule.h"
#include "core/CodiciSpazio.h"
#include "core/Progetto.h"
#include "core/ZonaClimatica.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace caldavia {
struct ServiziMotoreCalcolo;
}

namespace caldavia::calcolo {

enum class Esposizione { N, NE, E, SE, S, SO, O, NO, OZ, NS, Altra };

struct Indice {
    std::array<bool, MaxZone + 1> zona{}, zona_tcost{}, zona_nr{};
    std::array<bool, MaxLocali + 1> locale{}, locale_tcost{}, locale_nr{};
    std::array<bool, MaxStrutture + 1> struttura{};
    std::array<Esposizione, MaxStrutture + 1> esposizione{};
    // Structures in use by their zona_termica (thermal zone z; unheated zone u
    // for 2000 + u) and by their room; bridges in use by their structure.
    std::array<std::vector<int>, MaxZone + 1> strutture_zona, strutture_zona_nr;
    std::array<std::vector<int>, MaxLocali + 1> strutture_locale;
    std::array<std::vector<int>, MaxStrutture + 1> ponti_struttura;
    int zone_in_uso = 0;
};

// What a run keeps on its project (Progetto::EsecuzioneCalcolo): how many
// runs on it are under way and the index, valid once built within them.
struct Esecuzione {
    int annidate = 0;
    bool indiceValido = false;
    Indice indice;
};

// The index of the project's run; rebuilt at every call outside a run.
const Indice& indice(const Progetto& p);
// Entered by esegui_calcoli and the stages that make a pass: the index of the
// project is built once for the whole run.
class EsecuzioneInCorso {
public:
    explicit EsecuzioneInCorso(const Progetto& p);
    ~EsecuzioneInCorso();
    EsecuzioneInCorso(const EsecuzioneInCorso&) = delete;
    EsecuzioneInCorso& operator=(const EsecuzioneInCorso&) = delete;

private:
    std::shared_ptr<Esecuzione> esecuzione_;
};

// The type of a structure (nullptr when its slot names no type).
const StrutturaEdiliziaTipo* tipo_struttura(const Progetto& p, const StrutturaEdilizia& s);
double trasmittanza_tipo(const Progetto& p, const StrutturaEdilizia& s);
bool tipo_vetrato(const Progetto& p, const StrutturaEdilizia& s);
bool tipo_opaco(const Progetto& p, const StrutturaEdilizia& s);
// Linear transmittance of a bridge's type (0 when its slot names no type).
double psi_ponte(const Progetto& p, const PonteTermico& ponte);
// psi L of the bridges of structure s when the bridges come from the list
// (metodo_pt 0), else 0.
double ponti_da_lista(const Progetto& p, int s);

// The slot of the zone of a kind that a zona_termica code names (1..100),
// else 0: a thermal zone, an unheated zone.
inline int zona_del_genere(int codice, GenereSpazio genere)
{
    const CodiceSpazio c = DecodificaZonaLocale(codice);
    return c.genere == genere && c.numero <= MaxZone ? c.numero : 0;
}
inline int zona_di(int codice) { return zona_del_genere(codice, GenereSpazio::Riscaldato); }
inline int zona_nr_di(int codice) { return zona_del_genere(codice, GenereSpazio::NonRiscaldato); }

// The thermal zone that receives the solar gains of a structure and the
// factor that weighs them: its own zone, or the thermal zone of its unheated
// zone weighed by 1 - b of that zone; zone 0 when they go nowhere.
std::pair<int, double> destinatario_apporti(const Progetto& p, const StrutturaEdilizia& st);

inline const DatiClimatici& clima(const Progetto& p) { return p.DatiGenerali.DatiClimatici; }
// The site's zone letter, A to F, or "" (ZonaClimaticaDelSito).
inline QString zona_climatica(const Progetto& p) { return ZonaClimaticaDelSito(clima(p)); }
// Its index, 1 "A" to 6 "F"; 0 when the site has none.
inline int indice_zona_climatica(const Progetto& p)
{
    const QString z = zona_climatica(p);
    return z.isEmpty() ? 0 : z.at(0).unicode() - 'A' + 1;
}
inline QChar tipog(const Progetto& p) { return p.DatiGenerali.tipog.isEmpty() ? QChar() : p.DatiGenerali.tipog.at(0); }

// The site's monthly outdoor temperatures and one irradiation kind as Mesi.
Mesi temperature_mensili(const Progetto& p);
Mesi irraggiamento_mensile(const Progetto& p, int tipo);
// The heating days of the current pass (GGme) as plain numbers.
GiorniMesi giorni_riscaldamento_correnti(const Progetto& p);

// The region of the site's province from the archive: "" when the service
// is missing or knows no region; nothing when the archive fails, `errore`
// saying why.
std::optional<QString> regione_sito(const Progetto& p, const ServiziMotoreCalcolo& servizi, QString& errore);

// Appends a warning to a list (slots 1..100).
void aggiungi_avviso(std::array<QString, 101>& lista, int16_t& numero, const QString& testo);
// A warning about the archive, to both lists: the results window shows the
// heat-loss list, the certification the energy-need list.
void avviso_archivio(Progetto& p, const QString& testo);

} // namespace caldavia::calcolo
