#pragma once
// Shared by the stages of the engine, not by its readers: which records are
// in use and which structures and bridges belong to which zone, room and
// structure, read once per run from the model so that the stages' nested
// loops do not compare texts.
#include "calc/Formule.h"
#include "core/Progetto.h"

#include <QString>
#include <array>
#include <optional>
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

// Thermal zone slot of a zona_termica code 1..100, else 0.
inline int zona_di(int codice) { return codice >= 1 && codice <= MaxZone ? codice : 0; }

inline const DatiClimatici& clima(const Progetto& p) { return p.DatiGenerali.DatiClimatici; }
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
