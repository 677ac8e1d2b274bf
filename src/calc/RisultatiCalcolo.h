#pragma once
// The registry of the calculation's results (core/RisultatiProgetto.h): each
// result once, by name, with the places the project file holds it in. The
// reset checks, the JSON output and the project file's results sections
// walk it.
#include "calc/ParametriCalcolo.h"
#include "core/Progetto.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace caldavia {

// Days of hot-water use of the month: every day of a 365-day year.
inline constexpr MesiInteri GGme_acs{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The generation efficiency of zone z in month m by the project's method
// (tipo_calcolo_rendimento_generazione 0, 1 or 2); 0 for any other method.
float RendimentoGenerazioneMese(const Progetto& p, int m, int z);

// ---- The registry

// The slots a result holds a value for: the building's one, or one per
// thermal zone, unheated zone, room or dispersing structure.
enum class GruppoRisultato : uint8_t { Edificio, Zona, ZonaNonRiscaldata, Locale, Struttura };

// The results sections of the project file and the sections inside them.
enum class SezioneRisultati : uint8_t {
    Nessuna,
    DatiCalcolati,
    FabbisognoEnergetico,
    EnergiaTermicaDispersa,
    ApportiEnergetici,
    FabbisogniEnergeticiRiscaldamento,
    FabbisogniEnergeticiACS,
    RendimentiTermici,
    RendimentoDiEmissione,
    RendimentoDiRegolazione,
    RendimentoDiDistribuzione,
    RendimentoDiGenerazione,
    COP,
    VerificheDiLegge,
    ValoriCalcolati,
    LimitiDiLegge,
    DatiCalcolati11300,
    ZonaTermica11300,
    DatiCalcolati12831,
    Locale12831,
};

// How a section lays out what it holds. A section writes the sections inside
// it first, then its own values, in the registry's order; a monthly value is
// written as twelve elements named after it with the month through "00".
enum class Impaginazione : uint8_t {
    InFila,      // each value in turn
    Intrecciata, // the single values, then the monthly series month by month
                 // (every series' month 01, then month 02 ...), then the day counts
    PerZona,     // an item per thermal zone in use, numbered 1, 2, 3 ...: the zone's values
    BloccoZone,  // an item per thermal zone in use numbered by its slot: the twelve months of the value
    PerLocale,   // an item per heated room in use, numbered 1, 2, 3 ...: the room's values
};

struct SezioneFileRisultati {
    SezioneRisultati sezione;
    SezioneRisultati madre; // Nessuna: a child of the document's root
    const char* nome;       // its element; nullptr: its items stand in its mother
    Impaginazione impaginazione;
    const char* voce = nullptr; // the items' element (PerZona, BloccoZone, PerLocale)
};

// The sections, in file order.
inline constexpr SezioneFileRisultati SezioniFileRisultati[] = {
    {SezioneRisultati::DatiCalcolati, SezioneRisultati::Nessuna, "DatiCalcolati", Impaginazione::InFila},
    {SezioneRisultati::FabbisognoEnergetico, SezioneRisultati::DatiCalcolati, "FabbisognoEnergetico",
     Impaginazione::InFila},
    {SezioneRisultati::EnergiaTermicaDispersa, SezioneRisultati::FabbisognoEnergetico, "EnergiaTermicaDispersa",
     Impaginazione::Intrecciata},
    {SezioneRisultati::ApportiEnergetici, SezioneRisultati::FabbisognoEnergetico, "ApportiEnergetici",
     Impaginazione::Intrecciata},
    {SezioneRisultati::FabbisogniEnergeticiRiscaldamento, SezioneRisultati::FabbisognoEnergetico,
     "FabbisogniEnergeticiRiscaldamento", Impaginazione::Intrecciata},
    {SezioneRisultati::FabbisogniEnergeticiACS, SezioneRisultati::FabbisognoEnergetico, "FabbisogniEnergeticiACS",
     Impaginazione::Intrecciata},
    {SezioneRisultati::RendimentiTermici, SezioneRisultati::DatiCalcolati, "RendimentiTermici", Impaginazione::InFila},
    {SezioneRisultati::RendimentoDiEmissione, SezioneRisultati::RendimentiTermici, "RendimentoDiEmissione",
     Impaginazione::BloccoZone, "Zona"},
    {SezioneRisultati::RendimentoDiRegolazione, SezioneRisultati::RendimentiTermici, "RendimentoDiRegolazione",
     Impaginazione::BloccoZone, "Zona"},
    {SezioneRisultati::RendimentoDiDistribuzione, SezioneRisultati::RendimentiTermici, "RendimentoDiDistribuzione",
     Impaginazione::BloccoZone, "Zona"},
    {SezioneRisultati::RendimentoDiGenerazione, SezioneRisultati::RendimentiTermici, "RendimentoDiGenerazione",
     Impaginazione::BloccoZone, "Zona"},
    {SezioneRisultati::COP, SezioneRisultati::RendimentiTermici, "COP", Impaginazione::BloccoZone, "Zona"},
    {SezioneRisultati::VerificheDiLegge, SezioneRisultati::DatiCalcolati, "VerificheDiLegge", Impaginazione::InFila},
    {SezioneRisultati::ValoriCalcolati, SezioneRisultati::VerificheDiLegge, "ValoriCalcolati", Impaginazione::InFila},
    {SezioneRisultati::LimitiDiLegge, SezioneRisultati::VerificheDiLegge, "LimitiDiLegge", Impaginazione::InFila},
    {SezioneRisultati::DatiCalcolati11300, SezioneRisultati::Nessuna, "DatiCalcolati11300", Impaginazione::InFila},
    {SezioneRisultati::ZonaTermica11300, SezioneRisultati::DatiCalcolati11300, nullptr, Impaginazione::PerZona,
     "ZonaTermica"},
    {SezioneRisultati::DatiCalcolati12831, SezioneRisultati::Nessuna, "DatiCalcolati12831", Impaginazione::InFila},
    {SezioneRisultati::Locale12831, SezioneRisultati::DatiCalcolati12831, nullptr, Impaginazione::PerLocale, "Locale"},
};

// The names of a zone's four components (index 1..4; JSON members, and the
// suffixes of the file's elements after "_").
inline constexpr std::array<const char*, 5> NomiComponenti{"", "trasp", "opachi_terreno", "opachi_znr",
                                                           "ponti_termici"};

// A place of a result in the project file: its section and its element's
// name (a monthly value's stem); nullptr for the result's own name.
struct PostoFile {
    SezioneRisultati sezione = SezioneRisultati::Nessuna;
    const char* nome = nullptr;
    constexpr PostoFile() = default;
    constexpr PostoFile(SezioneRisultati s, const char* n = nullptr) : sezione(s), nome(n) {}
};

template <class T> using InRisultati = T RisultatiProgetto::*;
// A result the engine stores.
using DatoRisultato =
    std::variant<std::monostate, InRisultati<float>, InRisultati<int16_t>, InRisultati<ValoriMensili>,
                 InRisultati<MesiInteri>, InRisultati<ValoriZona>, InRisultati<MeseZona>, InRisultati<ZonaComponenti>,
                 InRisultati<ValoriLocale>, InRisultati<std::array<int32_t, MaxLocali + 1>>, InRisultati<ZonaStruttura>,
                 InRisultati<ValoriGiorno>, InRisultati<QDate>, InRisultati<EsitiStruttura>>;
// A value that only the results sections of the file hold: one of the model
// (the boiler's efficiencies, a zone's volume), a constant (the days of hot
// water), a text derived from the results (a class letter) or a zone's
// monthly value by the project's method (none: an empty element).
using TestoDelFile = QString (*)(const Progetto& p, const ParametriCalcolo& parametri);
using ZonaMeseDelFile = std::optional<float> (*)(const Progetto& p, int mese, int zona);
using DatoDelFile = std::variant<std::monostate, float ModelloProgetto::*, float ZonaTermica::*, const MesiInteri*,
                                 TestoDelFile, ZonaMeseDelFile>;

struct VoceRisultato {
    const char* nome;
    GruppoRisultato gruppo;
    DatoRisultato dato;              // empty for a value of the file only
    std::array<PostoFile, 2> file{}; // where the project file holds it (none, one or two places)
    DatoDelFile delFile{};           // the value of the file only

    VoceRisultato(const char* n, GruppoRisultato g, DatoRisultato d, PostoFile a = {}, PostoFile b = {})
        : nome(n), gruppo(g), dato(d), file{a, b}
    {
    }
    static VoceRisultato DelFile(const char* n, GruppoRisultato g, DatoDelFile d, PostoFile a)
    {
        VoceRisultato v(n, g, std::monostate{}, a);
        v.delFile = d;
        return v;
    }
    // A result the engine stores (the reset and the checks know only these).
    bool Memorizzato() const { return !std::holds_alternative<std::monostate>(dato); }
};

// Every result of the store once, in the order of the project file's
// sections (the results the file does not hold last), and the values of the
// file only at their places.
const std::vector<VoceRisultato>& VociRisultati();

// Every result of the project to its start value: 0, dates null, warning
// texts empty.
void azzera_risultati(Progetto& p);

// The names of the results of the project that differ from their start value.
std::vector<std::string> RisultatiCalcolati(const Progetto& p);
// The names of the results the registry lists, in its order.
std::vector<std::string> NomiRisultati();

// The results as JSON: building values by name; per zone in use
// ("ZonaTermica"), per unheated zone in use ("ZonaNonRiscaldata"), per room
// in use ("Locale") and per structure in use ("StrutturaEdilizia") a list of
// objects with "slot" and the arrays by name; monthly values as lists of
// months 1..12, the components as objects ("trasp", "opachi_terreno",
// "opachi_znr", "ponti_termici"); the warnings as lists of texts; the class
// letters of the indices ("ClassePrestazioneEnergetica", "...ACS",
// "...Globale") and the four class tables (two of them the parameters') as
// lists of their eight limits.
QJsonObject RisultatiInJson(const Progetto& p, const ParametriCalcolo& parametri);

} // namespace caldavia
