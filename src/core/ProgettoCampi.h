#pragma once
// Field tables of the project model: each record type's fields listed once,
// in the order the project file holds them, with the name the file gives
// each field (accents kept: "capacità_termica", "emissività") and what the
// file does with it. The JSON dump, the blank checks and the project file's
// reader and writer walk records through them instead of naming every field
// again: a field added here is read, written and dumped.
//
//   Visita(record, v)          calls v(campo, field) for every field, in file
//                              order; also for const records (fields then
//                              come const).
//   VisitaGenerali(g, m, v)    the general data g and, when the model m is
//                              given (not null), the model's values kept
//                              beside them (theta_Pint, the hot-water and
//                              boiler groups, the generator's picture), at
//                              their places in the file's root.
//   VisitaDatiAcquaCalda(m, v) the hot-water values of a model,
//   VisitaDatiCaldaia(m, v)    its boiler values (both parts of the above).
//   VisitaElenchi(m, v)        calls v(elenco, list, companions...) for every
//                              list of the model with the file's section and
//                              item elements, and the values the model keeps
//                              beside each slot (a zone's regulation, a
//                              catalogue type's pictures).
//
// The visitor is any callable taking (const Campo&, T&), usually a generic
// lambda: [&](const Campo& c, auto& valore) { ... }. T is one of: QString,
// QByteArray (picture), float, double, int16_t, int32_t, bool, a record type
// (RecordModello<T>: visit it again with Visita) or a std::array of those
// (EArrayModello<T>; element i is index i, index 0 included).
// Campo::lunghezza is n for a fixed-length text(n): assign such a field only
// through TestoFisso(text, n).
//
// What the file does with a field beyond writing it as its type says (number
// text, integer text, plain text, "True"/"False", a Base64 picture) is
// declared on its Campo: fields only read (older files) or only written,
// fields the file does not hold, the text forms of a few numbers, the links
// between records that the writer renumbers, the arrays' layouts, the
// conditions under which a field is in the file, and, for the root's values,
// the part of the root they stand in.
#include "core/Progetto.h"
#include "core/ProgettoModello.h"

#include <QByteArrayView>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

namespace caldavia {

// The parts of the project file's root element, in file order. The model's
// values stand in the part their Campo names (Campo::parte), the lists in
// the part of their Elenco; the header, the charts, the options, the results
// and the plan's drawing are the document's own parts, which the project file
// writer fills.
enum class Parte : uint8_t {
    Intestazione,
    Generali,
    Caldaia,
    AcquaCalda,
    Locali,
    Rinnovabili,
    Generatore,
    Immagini,
    Grafici,
    Clima,
    ZoneTermiche,
    ZoneATemperaturaCostante,
    ZoneNonRiscaldate,
    StruttureEdilizieTipo,
    PontiTermiciTipo,
    StruttureEdilizie,
    PontiTermici,
    Rete,
    Opzioni,
    Risultati,
    Disegno,
};
inline constexpr int NumeroParti = int(Parte::Disegno) + 1;

// What the project file holds of a field.
enum class NelFile : uint8_t {
    Si,          // written, and read back
    SoloLetto,   // read where a file has it (older files), never written
    SoloScritto, // written, never read back
    No,          // neither (values of the archives, the in-use flags)
};

// The text of a number in the file, where it is not its type's own.
enum class Forma : uint8_t {
    Tipo,         // number text, integer text, plain text, "True"/"False", Base64
    ConSegno,     // integer with a blank before a value that is not negative
                  // (" 0", "-1"); read with the locale's separators
    InteroLocale, // integer text, read with the locale's separators
    Maschera,     // integer through the mask "########################0"
    CodiceOV,     // a one-letter code: "O" for "O", "V" for anything else
};

// What a whole-number field names: the writer writes the number that the
// record it names receives in the file.
enum class Legame : uint8_t {
    Nessuno,
    Zona,          // a thermal zone's slot
    ZonaTc,        // a constant-temperature zone's slot
    ZonaNr,        // an unheated zone's slot
    CodiceZona,    // a space code of zones (n, 1000 + n, 2000 + n)
    CodiceLocale,  // a space code of rooms (n, 1000 + n, 2000 + n)
    Adiacenza,     // an adjacency: a room, or the zone, of the same kind
    TipoStruttura, // a structure type's slot
    Struttura,     // a dispersing structure's slot
    TipoPonte,     // a bridge type's slot
};

// How a record or an array field stands among the elements of its record.
enum class Assetto : uint8_t {
    Propria,    // an element of the field's name (a record: holding its fields)
    Piatta,     // a record whose fields stand among those of its record
    Mesi,       // an element holding Mese01 .. Mese12 (index: the month)
    TipiMesi,   // an element holding Tipo01Mese01 .. Tipo07Mese12, series by
                // series (index: [month][series])
    TipiOre,    // an element holding Tipo01Ora06 .. Tipo10Ora20, series by
                // series (index: [hour slot 1..15][series], hours from 6)
    MesiPiatti, // the field's name + 01 .. 12, among the record's elements
    Voci,       // an element holding an item (Campo::voce) per record of the
                // array: slots 1 .. Campo::quante, or every slot NelFileVoce
                // holds in the file
    Insieme,    // an array whose records are written into the items of the
                // Voci array declared just before it, slot by slot
};

// A field of a record as the project file holds it. The declarations below
// are chained on the name: Campo{"ambito"}.ConSegno().
struct Campo {
    const char* nome;  // UTF-8, as the project file spells it
    int lunghezza = 0; // n of a text(n) field, 0 for every other field
    NelFile file = NelFile::Si;
    Forma forma = Forma::Tipo;
    Legame legame = Legame::Nessuno;
    Assetto assetto = Assetto::Propria;
    Parte parte = Parte::Generali; // values of the root: the part they stand in
    bool accanto = false;      // a value of the model kept beside its record
    bool dopoCompagni = false; // in a list item, after the values kept beside the record
    bool ripetizione = false;  // a second element of the field before it of that name
    bool pulito = false;       // read trimmed where the record's texts are read as they stand
    bool aParte = false;       // read by a rule of its own section, not with its record
    bool presente = true;      // in the file for this record (its condition holds)
    const char* voce = nullptr; // Assetto::Voci: the items' element
    int quante = -1;            // Assetto::Voci: items 1..quante; -1: by NelFileVoce

    qsizetype byteNome = 0;     // the name's length in bytes

    constexpr Campo(const char* n, int l = 0)
        : nome(n), lunghezza(l), byteNome(qsizetype(std::char_traits<char>::length(n)))
    {
    }
    QString Nome() const { return QString::fromUtf8(nome, byteNome); }
    // The name as the XML writer takes it.
    QByteArrayView NomeXml() const { return QByteArrayView(nome, byteNome); }

    // The writer writes it / the reader reads it with its record.
    constexpr bool Scritto() const { return presente && (file == NelFile::Si || file == NelFile::SoloScritto); }
    constexpr bool Letto() const
    {
        return presente && !aParte && (file == NelFile::Si || file == NelFile::SoloLetto);
    }

    constexpr Campo SoloLetto() const { return Con(&Campo::file, NelFile::SoloLetto); }
    constexpr Campo SoloScritto() const { return Con(&Campo::file, NelFile::SoloScritto); }
    constexpr Campo FuoriFile() const { return Con(&Campo::file, NelFile::No); }
    // Written a second time where it stands, never read from there.
    constexpr Campo Ripetizione() const { return SoloScritto().Con(&Campo::ripetizione, true); }
    constexpr Campo ConSegno() const { return Con(&Campo::forma, Forma::ConSegno); }
    constexpr Campo InteroLocale() const { return Con(&Campo::forma, Forma::InteroLocale); }
    constexpr Campo Maschera() const { return Con(&Campo::forma, Forma::Maschera); }
    constexpr Campo CodiceOV() const { return Con(&Campo::forma, Forma::CodiceOV); }
    constexpr Campo Lega(Legame l) const { return Con(&Campo::legame, l); }
    constexpr Campo Piatto() const { return Con(&Campo::assetto, Assetto::Piatta); }
    constexpr Campo Mesi() const { return Con(&Campo::assetto, Assetto::Mesi); }
    constexpr Campo TipiMesi() const { return Con(&Campo::assetto, Assetto::TipiMesi); }
    constexpr Campo TipiOre() const { return Con(&Campo::assetto, Assetto::TipiOre); }
    constexpr Campo MesiPiatti() const { return Con(&Campo::assetto, Assetto::MesiPiatti); }
    constexpr Campo Voci(const char* v) const { return Con(&Campo::assetto, Assetto::Voci).Con(&Campo::voce, v); }
    constexpr Campo Quante(int n) const { return Con(&Campo::quante, n < 0 ? 0 : n); }
    constexpr Campo Insieme() const { return Con(&Campo::assetto, Assetto::Insieme); }
    constexpr Campo In(Parte p) const { return Con(&Campo::parte, p); }
    constexpr Campo Accanto(Parte p) const { return In(p).Con(&Campo::accanto, true); }
    constexpr Campo DopoCompagni() const { return Con(&Campo::dopoCompagni, true); }
    constexpr Campo LettoPulito() const { return Con(&Campo::pulito, true); }
    constexpr Campo LettoAParte() const { return Con(&Campo::aParte, true); }
    // In the file only when `condizione` holds (for the record being walked).
    constexpr Campo Se(bool condizione) const { return Con(&Campo::presente, presente && condizione); }

private:
    template <class T> constexpr Campo Con(T Campo::*membro, T valore) const
    {
        Campo c = *this;
        c.*membro = valore;
        return c;
    }
};

// The first element of every list item: the item's number (1, 2, 3 ...).
inline constexpr const char* NomeNumero = "Numero";

template <class T> inline constexpr bool EUnRecord = false;
template <> inline constexpr bool EUnRecord<DatiClimatici> = true;
template <> inline constexpr bool EUnRecord<TipoDatiGenerali> = true;
template <> inline constexpr bool EUnRecord<ZonaTermica> = true;
template <> inline constexpr bool EUnRecord<RegolazioneZona> = true;
template <> inline constexpr bool EUnRecord<ZonaATemperaturaCostante> = true;
template <> inline constexpr bool EUnRecord<ZonaNonRiscaldata> = true;
template <> inline constexpr bool EUnRecord<ElementoDiRadiatore> = true;
template <> inline constexpr bool EUnRecord<Locale> = true;
template <> inline constexpr bool EUnRecord<Locale_tcost> = true;
template <> inline constexpr bool EUnRecord<Locale_nr> = true;
template <> inline constexpr bool EUnRecord<StrutturaEdilizia> = true;
template <> inline constexpr bool EUnRecord<PonteTermico> = true;
template <> inline constexpr bool EUnRecord<DatiMateriale> = true;
template <> inline constexpr bool EUnRecord<Strato> = true;
template <> inline constexpr bool EUnRecord<Serramento> = true;
template <> inline constexpr bool EUnRecord<PannelloSerramento> = true;
template <> inline constexpr bool EUnRecord<StrutturaEdiliziaTipo> = true;
template <> inline constexpr bool EUnRecord<PonteTermicoTipo> = true;
template <> inline constexpr bool EUnRecord<Tubazione> = true;

// A record type of the model (const or not).
template <class T> concept RecordModello = EUnRecord<std::remove_cv_t<T>>;

template <class T> struct EArrayImpl : std::false_type {};
template <class T, std::size_t N> struct EArrayImpl<std::array<T, N>> : std::true_type {};
// A std::array field (monthly tables, layers, windows).
template <class T> concept EArrayModello = EArrayImpl<std::remove_cv_t<T>>::value;

// Every number of a table field in its layout, in file order: f(nome,
// valore), nome being the element's name inside the field's own element
// (Mesi, TipiMesi, TipiOre) or among its record's elements (MesiPiatti).
template <class A, class F> void VisitaTabella(const Campo& c, A& a, F&& f)
{
    using Riga = std::remove_cv_t<typename A::value_type>;
    char nome[96];
    if constexpr (EArrayModello<Riga>) {
        if constexpr (std::is_arithmetic_v<std::remove_cv_t<typename Riga::value_type>>) {
            const bool ore = c.assetto == Assetto::TipiOre;
            if (!ore && c.assetto != Assetto::TipiMesi)
                return;
            for (int s = 1; s <= (ore ? 10 : 7); ++s)
                for (int k = 1; k <= (ore ? 15 : 12); ++k) {
                    std::snprintf(nome, sizeof nome, ore ? "Tipo%02dOra%02d" : "Tipo%02dMese%02d", s,
                                  ore ? k + 5 : k);
                    f(static_cast<const char*>(nome), a[size_t(k)][size_t(s)]);
                }
        }
    } else if constexpr (std::is_arithmetic_v<Riga>) {
        const bool mesi = c.assetto == Assetto::Mesi;
        if (!mesi && c.assetto != Assetto::MesiPiatti)
            return;
        for (int m = 1; m <= 12; ++m) {
            if (mesi)
                std::snprintf(nome, sizeof nome, "Mese%02d", m);
            else
                std::snprintf(nome, sizeof nome, "%s%02d", c.nome, m);
            f(static_cast<const char*>(nome), a[size_t(m)]);
        }
    }
}

// Whether an item of a Voci array stands in the file when its count is not
// given: a layer that holds one (a thickness, or a material in use).
inline bool NelFileVoce(const Strato& s)
{
    return (!std::isnan(s.spessore) && s.spessore != 0) || InUso(s.DatiMateriale.in_uso);
}
template <RecordModello R> bool NelFileVoce(const R&) { return true; }

// The general data and, when the model is given, the values it keeps beside
// them, each at its place in the file's root: the general data, theta_Pint
// among them; the boiler's nominal temperature and type; the hot water (the
// rooms follow in the file); the renewables; the boiler's efficiencies and
// condensation values with the heat pump's COP; the two pictures; the site's
// climate. Fields of older files close the general data.
template <class G, class M, class V> void VisitaGenerali(G& r, M* m, V&& v)
{
    v(Campo{"progetto"}, r.progetto);
    v(Campo{"committente"}, r.committente);
    v(Campo{"committente_indirizzo"}, r.committente_indirizzo);
    v(Campo{"committente_telefono"}, r.committente_telefono);
    v(Campo{"committente_email"}, r.committente_email);
    v(Campo{"progettista"}, r.progettista);
    v(Campo{"codice_località"}.Maschera(), r.codice_localita);
    v(Campo{"edificio"}, r.edificio);
    v(Campo{"descrizione_generatore"}, r.descrizione_generatore);
    v(Campo{"marca_generatore"}, r.marca_generatore);
    v(Campo{"modello_generatore"}, r.modello_generatore);
    v(Campo{"combustibile"}.LettoPulito(), r.combustibile);
    v(Campo{"TipoCombustibile"}, r.TipoCombustibile);
    v(Campo{"acqua_calda"}, r.acqua_calda);
    v(Campo{"rinnovabili_solare_termico"}, r.rinnovabili_solare_termico);
    v(Campo{"rinnovabili_fotovoltaico"}, r.rinnovabili_fotovoltaico);
    v(Campo{"ubicazione"}, r.ubicazione);
    v(Campo{"direttore"}, r.direttore);
    v(Campo{"volume"}, r.volume);
    v(Campo{"superficie"}, r.superficie);
    v(Campo{"categoria"}, r.categoria);
    v(Campo{"ambito"}.ConSegno(), r.ambito);
    v(Campo{"metodo_pt"}.ConSegno(), r.metodo_pt);
    v(Campo{"numero_piani"}, r.numero_piani);
    v(Campo{"tipo_tubi"}, r.tipo_tubi);
    v(Campo{"tipo_tubi_inst"}, r.tipo_tubi_inst);
    v(Campo{"D1"}, r.D1);
    v(Campo{"spes_isol"}, r.spes_isol);
    v(Campo{"p"}, r.p);
    v(Campo{"E"}, r.E);
    v(Campo{"L"}, r.L);
    v(Campo{"lambda_isol"}, r.lambda_isol);
    v(Campo{"deltatetafa"}, r.deltatetafa);
    v(Campo{"deltateta"}, r.deltateta);
    v(Campo{"tipog", 1}, r.tipog);
    v(Campo{"nuovo", 1}, r.nuovo);
    v(Campo{"fluido", 1}, r.fluido);
    v(Campo{"tipo_pompa", 1}, r.tipo_pompa);
    v(Campo{"potenza_utile"}, r.potenza_utile);
    v(Campo{"potenza_ausiliari"}, r.potenza_ausiliari);
    v(Campo{"potenza_focolare"}, r.potenza_focolare);
    v(Campo{"etatu"}, r.etatu);
    v(Campo{"area_pavi"}, r.area_pavi);
    v(Campo{"resa"}, r.resa);
    v(Campo{"PCI"}, r.PCI);
    v(Campo{"PCS"}, r.PCS);
    v(Campo{"etatu_depliant"}, r.etatu_depliant);
    v(Campo{"rend_generazione"}, r.rend_generazione);
    v(Campo{"tipo_calcolo_etatu"}, r.tipo_calcolo_etatu);
    v(Campo{"tipo_calcolo_etad"}, r.tipo_calcolo_etad);
    v(Campo{"tipo_calcolo_rendimento_generazione"}, r.tipo_calcolo_rendimento_generazione);
    v(Campo{"tipo_bruciatore"}, r.tipo_bruciatore);
    v(Campo{"ubicazione_generatore"}, r.ubicazione_generatore);
    v(Campo{"potenza_aux_ele_pieno_carico"}, r.potenza_aux_ele_pieno_carico);
    v(Campo{"potenza_aux_ele_carico_intermedio"}, r.potenza_aux_ele_carico_intermedio);
    v(Campo{"potenza_aux_ele_carico_nullo"}, r.potenza_aux_ele_carico_nullo);
    if (m)
        v(Campo{"theta_Pint"}.Accanto(Parte::Generali), m->theta_Pint);
    v(Campo{"categorizzazione"}, r.categorizzazione);
    v(Campo{"tipo_pareti"}, r.tipo_pareti);
    v(Campo{"tipo_mantello"}, r.tipo_mantello);
    v(Campo{"tipo_scarico"}, r.tipo_scarico);
    v(Campo{"tipo_circolazione"}, r.tipo_circolazione);
    v(Campo{"tempo_attivazione"}, r.tempo_attivazione);
    v(Campo{"potenza_elettrica_distribuzione"}, r.potenza_elettrica_distribuzione);
    v(Campo{"tipo_pompa_elettrica_distribuzione"}, r.tipo_pompa_elettrica_distribuzione);
    v(Campo{"ubicazione_serbatoio_accumulo"}, r.ubicazione_serbatoio_accumulo);
    v(Campo{"tempo_attesa_bruciatore"}, r.tempo_attesa_bruciatore);
    v(Campo{"sicilia_ripartizione"}, r.sicilia_ripartizione);
    v(Campo{"sicilia_descrizione"}.LettoPulito(), r.sicilia_descrizione);
    v(Campo{"sicilia_area_pavi"}, r.sicilia_area_pavi);
    v(Campo{"sicilia_volume"}, r.sicilia_volume);
    v(Campo{"sicilia_millesimi_risc"}, r.sicilia_millesimi_risc);
    v(Campo{"sicilia_millesimi_acs"}, r.sicilia_millesimi_acs);
    v(Campo{"immobile_indirizzo"}, r.immobile_indirizzo);
    v(Campo{"immobile_civico"}, r.immobile_civico);
    v(Campo{"immobile_interno"}, r.immobile_interno);
    v(Campo{"immobile_codice_catastale"}, r.immobile_codice_catastale);
    v(Campo{"immobile_comune_catasto"}, r.immobile_comune_catasto);
    v(Campo{"immobile_foglio"}, r.immobile_foglio);
    v(Campo{"immobile_particella"}, r.immobile_particella);
    v(Campo{"immobile_sub"}, r.immobile_sub);
    v(Campo{"modo_intermittente"}, r.modo_intermittente);
    v(Campo{"massa_effettiva"}, r.massa_effettiva);
    v(Campo{"regione_certificazione"}, r.regione_certificazione);
    v(Campo{"inattivita_notturna"}, r.inattivita_notturna);
    v(Campo{"periodo_ripresa"}, r.periodo_ripresa);
    v(Campo{"calo_temperatura"}, r.calo_temperatura);
    v(Campo{"fattore_ripresa"}, r.fattore_ripresa);
    v(Campo{"numero_tubazioni"}, r.numero_tubazioni);
    v(Campo{"etad_11300_2"}, r.etad_11300_2);
    v(Campo{"prestazione_energetica_raggiungibile"}, r.prestazione_energetica_raggiungibile);
    v(Campo{"rend_generazione_tipo_generatore"}, r.rend_generazione_tipo_generatore);
    v(Campo{"rend_generazione_F1"}, r.rend_generazione_F1);
    v(Campo{"rend_generazione_F2"}, r.rend_generazione_F2);
    v(Campo{"rend_generazione_F3"}, r.rend_generazione_F3);
    v(Campo{"rend_generazione_F4"}, r.rend_generazione_F4);
    v(Campo{"rend_generazione_F5"}, r.rend_generazione_F5);
    v(Campo{"rend_generazione_F6"}, r.rend_generazione_F6);
    v(Campo{"rend_generazione_F7"}, r.rend_generazione_F7);
    v(Campo{"rend_distr_11300_2_prosp_21_1"}, r.rend_distr_11300_2_prosp_21_1);
    v(Campo{"rend_distr_11300_2_prosp_21_2"}, r.rend_distr_11300_2_prosp_21_2);
    v(Campo{"rend_distr_11300_2_prosp_21_3"}, r.rend_distr_11300_2_prosp_21_3);
    v(Campo{"rend_distr_11300_2_prosp_21_4"}, r.rend_distr_11300_2_prosp_21_4);
    v(Campo{"categoria2"}.InteroLocale(), r.categoria2);
    // Older files only.
    v(Campo{"pf"}.SoloLetto(), r.pf);
    v(Campo{"pd"}.SoloLetto(), r.pd);
    v(Campo{"pfbs"}.SoloLetto(), r.pfbs);
    v(Campo{"ta"}.SoloLetto(), r.ta);
    v(Campo{"PerditeCamino"}.SoloLetto(), r.PerditeCamino);
    v(Campo{"PerditeAmbiente"}.SoloLetto(), r.PerditeAmbiente);
    // The boiler's nominal temperature and type, then the hot water.
    if (m) {
        v(Campo{"TestNom"}.Accanto(Parte::Caldaia), m->TestNom);
        v(Campo{"TipoCaldaia"}.Accanto(Parte::Caldaia), m->TipoCaldaia);
        v(Campo{"Progetto_TempRete"}.Accanto(Parte::AcquaCalda), m->Progetto_TempRete);
        v(Campo{"Progetto_TempErog"}.Accanto(Parte::AcquaCalda), m->Progetto_TempErog);
        v(Campo{"Progetto_Portata"}.Accanto(Parte::AcquaCalda), m->Progetto_Portata);
        v(Campo{"Progetto_Giornaliero"}.Accanto(Parte::AcquaCalda), m->Progetto_Giornaliero);
        v(Campo{"Volume_acqua_calda"}.Accanto(Parte::AcquaCalda), m->Volume_acqua_calda);
        v(Campo{"Volume_acqua_calda_giorni_anno"}.Accanto(Parte::AcquaCalda), m->Volume_acqua_calda_giorni_anno);
        v(Campo{"Percentuale_acs_rinnovabile"}.Accanto(Parte::AcquaCalda), m->Percentuale_acs_rinnovabile);
        v(Campo{"Volume_acqua_calda_tipo_edificio"}.Accanto(Parte::AcquaCalda), m->Volume_acqua_calda_tipo_edificio);
        v(Campo{"Volume_acqua_calda_sup_lorda"}.Accanto(Parte::AcquaCalda), m->Volume_acqua_calda_sup_lorda);
        v(Campo{"Volume_acqua_calda_bagni"}.Accanto(Parte::AcquaCalda), m->Volume_acqua_calda_bagni);
        v(Campo{"Volume_acqua_calda_tipo_edificio_diverso"}.Accanto(Parte::AcquaCalda), m->Volume_acqua_calda_tipo_edificio_diverso);
        v(Campo{"Volume_acqua_calda_presenze"}.Accanto(Parte::AcquaCalda), m->Volume_acqua_calda_presenze);
        v(Campo{"litriOra_numero_allogi"}.Accanto(Parte::AcquaCalda), m->litriOra_numero_allogi);
        v(Campo{"litriOra_numero_vani"}.Accanto(Parte::AcquaCalda), m->litriOra_numero_vani);
        v(Campo{"litriOra_quantità"}.Accanto(Parte::AcquaCalda), m->litriOra_quantita);
        v(Campo{"litriOra_numero_persone"}.Accanto(Parte::AcquaCalda), m->litriOra_numero_persone);
        v(Campo{"litriOra_consumo_massimo_orario"}.Accanto(Parte::AcquaCalda), m->litriOra_consumo_massimo_orario);
        v(Campo{"litriOra_tipologia_prevalente"}.Accanto(Parte::AcquaCalda), m->litriOra_tipologia_prevalente);
        v(Campo{"litriOra_Tf"}.Accanto(Parte::AcquaCalda), m->litriOra_Tf);
        v(Campo{"litriOra_tenore_vita"}.Accanto(Parte::AcquaCalda), m->litriOra_tenore_vita);
        v(Campo{"litriOra_Tm"}.Accanto(Parte::AcquaCalda), m->litriOra_Tm);
        v(Campo{"litriOra_Tc"}.Accanto(Parte::AcquaCalda), m->litriOra_Tc);
        v(Campo{"litriOra_dp"}.Accanto(Parte::AcquaCalda), m->litriOra_dp);
        v(Campo{"litriOra_Pr"}.Accanto(Parte::AcquaCalda), m->litriOra_Pr);
        v(Campo{"acqua_calda_tipo_sistema"}.Accanto(Parte::AcquaCalda), m->acqua_calda_tipo_sistema);
        v(Campo{"acqua_calda_tipo_apparecchio"}.Accanto(Parte::AcquaCalda), m->acqua_calda_tipo_apparecchio);
        v(Campo{"acqua_calda_accumulo"}.Accanto(Parte::AcquaCalda), m->acqua_calda_accumulo);
        v(Campo{"acqua_calda_accumulo_S"}.Accanto(Parte::AcquaCalda), m->acqua_calda_accumulo_S);
        v(Campo{"acqua_calda_accumulo_d"}.Accanto(Parte::AcquaCalda), m->acqua_calda_accumulo_d);
        v(Campo{"acqua_calda_accumulo_lambda"}.Accanto(Parte::AcquaCalda), m->acqua_calda_accumulo_lambda);
        v(Campo{"acqua_calda_accumulo_theta_s"}.Accanto(Parte::AcquaCalda), m->acqua_calda_accumulo_theta_s);
        v(Campo{"acqua_calda_accumulo_theta_a"}.Accanto(Parte::AcquaCalda), m->acqua_calda_accumulo_theta_a);
    }
    // The renewables.
    v(Campo{"rinnovabili_tipo_superficie"}.In(Parte::Rinnovabili), r.rinnovabili_tipo_superficie);
    v(Campo{"rinnovabili_azimut"}.In(Parte::Rinnovabili), r.rinnovabili_azimut);
    v(Campo{"rinnovabili_inclinazione"}.In(Parte::Rinnovabili), r.rinnovabili_inclinazione);
    v(Campo{"rinnovabili_fv_tipo_superficie"}.In(Parte::Rinnovabili), r.rinnovabili_fv_tipo_superficie);
    v(Campo{"rinnovabili_st_tipo_superficie"}.In(Parte::Rinnovabili), r.rinnovabili_st_tipo_superficie);
    v(Campo{"rinnovabili_fv_azimut"}.In(Parte::Rinnovabili), r.rinnovabili_fv_azimut);
    v(Campo{"rinnovabili_fv_inclinazione"}.In(Parte::Rinnovabili), r.rinnovabili_fv_inclinazione);
    v(Campo{"rinnovabili_fv_Kpv"}.In(Parte::Rinnovabili), r.rinnovabili_fv_Kpv);
    v(Campo{"rinnovabili_fv_Kpv_scelta"}.In(Parte::Rinnovabili), r.rinnovabili_fv_Kpv_scelta);
    v(Campo{"rinnovabili_fv_tipo_ventilazione"}.In(Parte::Rinnovabili), r.rinnovabili_fv_tipo_ventilazione);
    v(Campo{"rinnovabili_fv_sup_tot"}.In(Parte::Rinnovabili), r.rinnovabili_fv_sup_tot);
    v(Campo{"rinnovabili_st_sup_tot"}.In(Parte::Rinnovabili), r.rinnovabili_st_sup_tot);
    v(Campo{"rinnovabili_st_V_nom"}.In(Parte::Rinnovabili), r.rinnovabili_st_V_nom);
    v(Campo{"rinnovabili_st_f_aux"}.In(Parte::Rinnovabili), r.rinnovabili_st_f_aux);
    v(Campo{"rinnovabili_st_temp_accumulo"}.In(Parte::Rinnovabili), r.rinnovabili_st_temp_accumulo);
    v(Campo{"rinnovabili_st_temp_accumulo_locali"}.In(Parte::Rinnovabili), r.rinnovabili_st_temp_accumulo_locali);
    v(Campo{"rinnovabili_st_coeff_accumulo"}.In(Parte::Rinnovabili), r.rinnovabili_st_coeff_accumulo);
    v(Campo{"rinnovabili_st_tipo_collettore"}.In(Parte::Rinnovabili), r.rinnovabili_st_tipo_collettore);
    v(Campo{"rinnovabili_st_tipo_sistema"}.In(Parte::Rinnovabili), r.rinnovabili_st_tipo_sistema);
    v(Campo{"rinnovabili_st_inclinazione"}.In(Parte::Rinnovabili), r.rinnovabili_st_inclinazione);
    v(Campo{"rinnovabili_st_azimut"}.In(Parte::Rinnovabili), r.rinnovabili_st_azimut);
    // The boiler's efficiencies and condensation values, the heat pump's COP.
    if (m) {
        v(Campo{"RendUtile100"}.Accanto(Parte::Generatore), m->RendUtile100);
        v(Campo{"RendUtile30"}.Accanto(Parte::Generatore), m->RendUtile30);
        v(Campo{"RendComb"}.Accanto(Parte::Generatore), m->RendComb);
        v(Campo{"Condensazione_c_max"}.Accanto(Parte::Generatore), m->Condensazione_c_max);
        v(Campo{"Condensazione_c30"}.Accanto(Parte::Generatore), m->Condensazione_c30);
        v(Campo{"Condensazione_c50"}.Accanto(Parte::Generatore), m->Condensazione_c50);
        v(Campo{"Condensazione_temp_ritorno"}.Accanto(Parte::Generatore), m->Condensazione_temp_ritorno);
    }
    v(Campo{"COP"}.In(Parte::Generatore), r.COP);
    // The generator's picture and the project's, the site's climate.
    if (m)
        v(Campo{"immagineGeneratore"}.Accanto(Parte::Immagini), m->immagineGeneratore);
    v(Campo{"immagine"}.In(Parte::Immagini), r.immagine);
    v(Campo{"DatiClimatici"}.In(Parte::Clima), r.DatiClimatici);
}

template <class V> void Visita(DatiClimatici& r, V&& v)
{
    v(Campo{"comune"}, r.comune);
    v(Campo{"provincia", 2}, r.provincia);
    v(Campo{"regione"}, r.regione);
    v(Campo{"CodiceCatasto"}, r.CodiceCatasto);
    v(Campo{"altezza_slm"}, r.altezza_slm);
    v(Campo{"gradi_giorno"}, r.gradi_giorno);
    v(Campo{"periodo_riscaldamento"}, r.periodo_riscaldamento);
    v(Campo{"latitudine"}, r.latitudine);
    v(Campo{"longitudine"}, r.longitudine);
    v(Campo{"zona_climatica", 1}.LettoAParte(), r.zona_climatica);
    v(Campo{"velocità_del_vento"}, r.velocita_del_vento);
    v(Campo{"direzione_del_vento", 2}, r.direzione_del_vento);
    v(Campo{"zona_ventosa", 1}, r.zona_ventosa);
    v(Campo{"ampiezza_max_estiva"}, r.ampiezza_max_estiva);
    v(Campo{"temperatura_max_estiva"}, r.temperatura_max_estiva);
    v(Campo{"temprif"}, r.temprif);
    v(Campo{"Istat"}, r.Istat);
    v(Campo{"immagine"}, r.immagine);
    v(Campo{"immagineRegione"}, r.immagineRegione);
    v(Campo{"immagineProvincia"}, r.immagineProvincia);
    v(Campo{"temperature_esterne"}.Mesi(), r.temperature_esterne);
    v(Campo{"pressioni"}.Mesi(), r.pressioni);
    v(Campo{"irraggiamenti"}.TipiMesi(), r.irraggiamenti);
    v(Campo{"irradianza_estiva"}.TipiOre(), r.irradianza_estiva);
    v(Campo{"ID"}.FuoriFile(), r.ID);
    v(Campo{"UmRelEst"}.FuoriFile(), r.UmRelEst);
    v(Campo{"ProvinciaRiferimento1"}.FuoriFile(), r.ProvinciaRiferimento1);
    v(Campo{"ProvinciaRiferimento2"}.FuoriFile(), r.ProvinciaRiferimento2);
    v(Campo{"CAP"}.FuoriFile(), r.CAP);
    v(Campo{"ZonaGeografica"}.FuoriFile(), r.ZonaGeografica);
    v(Campo{"Popolazione"}.FuoriFile(), r.Popolazione);
    v(Campo{"Capoluogo"}.FuoriFile(), r.Capoluogo);
}

template <class V> void Visita(TipoDatiGenerali& r, V&& v)
{
    VisitaGenerali(r, static_cast<ModelloProgetto*>(nullptr), std::forward<V>(v));
}

// Written with the zone's regulation (RegolazioneZona of its slot) between
// its values and its note.
template <class V> void Visita(ZonaTermica& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"volume"}, r.volume);
    v(Campo{"numero_ricambi_aria"}, r.numero_ricambi_aria);
    v(Campo{"superficie"}, r.superficie);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"tipo_erogazione"}, r.tipo_erogazione);
    v(Campo{"tipo_terminale_erogazione"}, r.tipo_terminale_erogazione);
    v(Campo{"tipo_parete"}, r.tipo_parete);
    v(Campo{"temp_mandata_min_65"}, r.temp_mandata_min_65);
    v(Campo{"tipo_altezza_interna"}, r.tipo_altezza_interna);
    v(Campo{"rendimento_emissione"}, r.rendimento_emissione);
    v(Campo{"tipo_rendimento_emissione"}, r.tipo_rendimento_emissione);
    v(Campo{"volume_lordo"}, r.volume_lordo);
    v(Campo{"capacità_termica"}, r.capacita_termica);
    v(Campo{"nf"}, r.nf);
    v(Campo{"numero_ricambi_aria"}.Ripetizione(), r.numero_ricambi_aria);
    v(Campo{"superfice_utile"}, r.superfice_utile);
    v(Campo{"no"}, r.no);
    v(Campo{"tac"}, r.tac);
    v(Campo{"etav"}, r.etav);
    v(Campo{"nx"}, r.nx);
    v(Campo{"tipo_ventilazione"}, r.tipo_ventilazione);
    v(Campo{"tipof", 1}, r.tipof);
    v(Campo{"nag"}, r.nag);
    v(Campo{"ndg"}, r.ndg);
    v(Campo{"tla"}, r.tla);
    v(Campo{"etae"}, r.etae);
    v(Campo{"etac"}, r.etac);
    v(Campo{"tipo_capacita_termica"}, r.tipo_capacita_termica);
    v(Campo{"tipo_intonaco"}, r.tipo_intonaco);
    v(Campo{"tipo_pareti_esterne"}, r.tipo_pareti_esterne);
    v(Campo{"tipo_pavimentazione"}, r.tipo_pavimentazione);
    v(Campo{"tipo_isolamento"}, r.tipo_isolamento);
    v(Campo{"tipo_terminale"}, r.tipo_terminale);
    v(Campo{"temp_mandata"}, r.temp_mandata);
    v(Campo{"temp_ritorno"}, r.temp_ritorno);
    v(Campo{"esponente_curva_caratteristica"}, r.esponente_curva_caratteristica);
    v(Campo{"potenza_termica_progetto_terminali"}, r.potenza_termica_progetto_terminali);
    v(Campo{"temperatura_set_point"}, r.temperatura_set_point);
    v(Campo{"Note"}.DopoCompagni(), r.Note);
    v(Campo{"occ"}.SoloLetto(), r.occ);
    v(Campo{"appele"}.SoloLetto(), r.appele);
    v(Campo{"appill"}.SoloLetto(), r.appill);
    v(Campo{"cuci"}.SoloLetto(), r.cuci);
    v(Campo{"totapp"}.SoloLetto(), r.totapp);
}

template <class V> void Visita(RegolazioneZona& r, V&& v)
{
    v(Campo{"MassaTermicaIntonaco"}, r.MassaTermicaIntonaco);
    v(Campo{"CapacitaTermica"}, r.CapacitaTermica);
    v(Campo{"MassaTermicaIsolamento"}, r.MassaTermicaIsolamento);
    v(Campo{"MassaTermicaPareti"}, r.MassaTermicaPareti);
    v(Campo{"MassaTermicaPavimentazione"}, r.MassaTermicaPavimentazione);
    v(Campo{"Emissione"}, r.Emissione);
    v(Campo{"RegolazioneSistema"}, r.RegolazioneSistema);
    v(Campo{"RegolazioneTipo11300"}, r.RegolazioneTipo11300);
    v(Campo{"RegolazioneCaratteristiche11300"}, r.RegolazioneCaratteristiche11300);
    v(Campo{"RegolazioneTipoTerminale11300"}, r.RegolazioneTipoTerminale11300);
    v(Campo{"RegolazioneTipologia"}, r.RegolazioneTipologia);
    v(Campo{"RegolazioneOttimizzatore"}, r.RegolazioneOttimizzatore);
    v(Campo{"VentilazioneTipoEdificio"}, r.VentilazioneTipoEdificio);
    v(Campo{"VentilazioneFacciate"}, r.VentilazioneFacciate);
    v(Campo{"VentilazionePermeabilità"}, r.VentilazionePermeabilita);
    v(Campo{"VentilazioneClasse"}, r.VentilazioneClasse);
}

template <class V> void Visita(ZonaATemperaturaCostante& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"volume"}, r.volume);
    v(Campo{"numero_ricambi_aria"}, r.numero_ricambi_aria);
    v(Campo{"numero_ricambi_aria_zt"}, r.numero_ricambi_aria_zt);
    v(Campo{"zona_termica"}.Lega(Legame::Zona), r.zona_termica);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"Note"}, r.Note);
}

template <class V> void Visita(ZonaNonRiscaldata& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"volume"}, r.volume);
    v(Campo{"numero_ricambi_aria"}, r.numero_ricambi_aria);
    v(Campo{"numero_ricambi_aria_zt"}, r.numero_ricambi_aria_zt);
    v(Campo{"zona_termica"}.Lega(Legame::Zona), r.zona_termica);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"Note"}, r.Note);
    v(Campo{"tipo_calcolo"}, r.tipo_calcolo);
    v(Campo{"Btrx"}, r.Btrx);
}

template <class V> void Visita(ElementoDiRadiatore& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"potenza_nominale"}, r.potenza_nominale);
    v(Campo{"espn"}, r.espn);
    v(Campo{"deltat"}, r.deltat);
    v(Campo{"contenuto_acqua"}, r.contenuto_acqua);
    v(Campo{"rendimento_emissione"}, r.rendimento_emissione);
}

// The radiator only for a heated room.
template <class V> void Visita(Locale& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"tipo"}, r.tipo);
    v(Campo{"volume"}, r.volume);
    v(Campo{"ricambi_aria"}, r.ricambi_aria);
    v(Campo{"ricambi_aria_loc"}, r.ricambi_aria_loc);
    v(Campo{"nf"}, r.nf);
    v(Campo{"no"}, r.no);
    v(Campo{"nx"}, r.nx);
    v(Campo{"vent_nat_c1"}, r.vent_nat_c1);
    v(Campo{"vent_nat_c3"}, r.vent_nat_c3);
    v(Campo{"vent_nat_c4"}, r.vent_nat_c4);
    v(Campo{"vent_nat_c5"}, r.vent_nat_c5);
    v(Campo{"vent_nat_c6"}, r.vent_nat_c6);
    v(Campo{"tac"}, r.tac);
    v(Campo{"etav"}, r.etav);
    v(Campo{"tipo_ventilazione"}, r.tipo_ventilazione);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"zona"}.Lega(Legame::Zona), r.zona);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"potenza_elemento"}, r.potenza_elemento);
    v(Campo{"incremento"}, r.incremento);
    v(Campo{"numero_locali_identici"}, r.numero_locali_identici);
    v(Campo{"area_pavimento"}, r.area_pavimento);
    v(Campo{"ElementoDiRadiatore"}.Se(r.tipo == 0), r.ElementoDiRadiatore);
    v(Campo{"numeroEntPianta"}.FuoriFile(), r.numeroEntPianta);
}

template <class V> void Visita(Locale_tcost& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"volume"}, r.volume);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"note"}, r.note);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"zona"}.Lega(Legame::ZonaTc), r.zona);
}

template <class V> void Visita(Locale_nr& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"volume"}, r.volume);
    v(Campo{"temperatura_interna"}, r.temperatura_interna);
    v(Campo{"note"}, r.note);
    v(Campo{"bu"}, r.bu);
    v(Campo{"tipo_calcolo"}, r.tipo_calcolo);
    v(Campo{"numeroEnt"}, r.numeroEnt);
    v(Campo{"zona"}.Lega(Legame::ZonaNr), r.zona);
}

template <class V> void Visita(StrutturaEdilizia& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"zona_termica"}.Lega(Legame::CodiceZona), r.zona_termica);
    v(Campo{"superficie"}, r.superficie);
    v(Campo{"struttura_tipo"}.Lega(Legame::TipoStruttura), r.struttura_tipo);
    v(Campo{"trasmittanza_totale"}, r.trasmittanza_totale);
    v(Campo{"esposizione", 2}, r.esposizione);
    v(Campo{"adiacenza"}.Lega(Legame::Adiacenza), r.adiacenza);
    v(Campo{"areaeq"}, r.areaeq);
    v(Campo{"aree_equivalenti_Mese"}.MesiPiatti(), r.aree_equivalenti_Mese);
    v(Campo{"colore"}, r.colore);
    v(Campo{"Fer"}, r.Fer);
    v(Campo{"Ft"}, r.Ft);
    v(Campo{"g"}, r.g);
    v(Campo{"Fc"}, r.Fc);
    v(Campo{"angolo"}, r.angolo);
    v(Campo{"angoloOrizz"}, r.angoloOrizz);
    v(Campo{"angoloVert"}, r.angoloVert);
    v(Campo{"dsub"}, r.dsub);
    v(Campo{"csub"}, r.csub);
    v(Campo{"bsuh"}, r.bsuh);
    v(Campo{"asuh"}, r.asuh);
    v(Campo{"tipo_terreno"}, r.tipo_terreno);
    v(Campo{"localizzazione"}, r.localizzazione);
    v(Campo{"handleDXF"}, r.handleDXF);
    v(Campo{"tipoAreaequivalente"}, r.tipoAreaequivalente);
    v(Campo{"Fpt"}, r.Fpt);
    v(Campo{"NumeroEntita"}, r.NumeroEntita);
    v(Campo{"tipo_isolamento"}, r.tipo_isolamento);
    v(Campo{"collocazione"}, r.collocazione);
    v(Campo{"p"}, r.p);
    v(Campo{"lambda_ter"}, r.lambda_ter);
    v(Campo{"falda"}, r.falda);
    v(Campo{"Rn"}, r.Rn);
    v(Campo{"dn"}, r.dn);
    v(Campo{"w"}, r.w);
    v(Campo{"D"}, r.D);
    v(Campo{"lambda_is"}, r.lambda_is);
    v(Campo{"z"}, r.z);
    v(Campo{"Uw"}, r.Uw);
    v(Campo{"H"}, r.H);
    v(Campo{"Eps"}, r.Eps);
    v(Campo{"Rg"}, r.Rg);
    v(Campo{"Uf"}, r.Uf);
    v(Campo{"trasm_pavi"}, r.trasm_pavi);
    v(Campo{"terreno_metodo_calcolo"}, r.terreno_metodo_calcolo);
    v(Campo{"Rf"}, r.Rf);
    v(Campo{"Rsi"}, r.Rsi);
    v(Campo{"Rse"}, r.Rse);
    v(Campo{"locale"}.Lega(Legame::CodiceLocale), r.locale);
    v(Campo{"terreno_ambiente_confinante"}, r.terreno_ambiente_confinante);
    v(Campo{"fv"}, r.fv);
    v(Campo{"inclinata"}, r.inclinata);
    v(Campo{"trascurabile"}.SoloScritto(), r.trascurabile);
    v(Campo{"tipovetro"}, r.tipovetro);
    v(Campo{"tipomuro"}, r.tipomuro);
    v(Campo{"Note"}, r.Note);
    v(Campo{"dis"}.SoloLetto(), r.dis);
    v(Campo{"epsilon"}.SoloLetto(), r.epsilon);
    v(Campo{"capacita_areica_interna"}.SoloLetto(), r.capacita_areica_interna);
    v(Campo{"capacita_areica_esterna"}.SoloLetto(), r.capacita_areica_esterna);
}

template <class V> void Visita(PonteTermico& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"lunghezza"}, r.lunghezza);
    v(Campo{"trasmittanza"}, r.trasmittanza);
    v(Campo{"struttura_edilizia"}.Lega(Legame::Struttura), r.struttura_edilizia);
    v(Campo{"ponte_tipo"}.Lega(Legame::TipoPonte), r.ponte_tipo);
    v(Campo{"locale"}.Lega(Legame::CodiceLocale), r.locale);
    v(Campo{"Note"}, r.Note);
}

template <class V> void Visita(DatiMateriale& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"descrizione", 100}, r.descrizione);
    v(Campo{"tipologia", 25}, r.tipologia);
    v(Campo{"densità"}, r.densita);
    v(Campo{"permeabilità1"}, r.permeabilita1);
    v(Campo{"permeabilità2"}, r.permeabilita2);
    v(Campo{"conducibilità"}, r.conducibilita);
    v(Campo{"capacità_termica"}, r.capacita_termica);
    v(Campo{"resistenza_vapore"}, r.resistenza_vapore);
    v(Campo{"maggiorazione"}, r.maggiorazione);
    v(Campo{"conduttanza"}, r.conduttanza);
}

// The material's values among the layer's own; its own hatch only when
// `pattern` selects it.
template <class V> void Visita(Strato& r, V&& v)
{
    v(Campo{"spessore"}, r.spessore);
    v(Campo{"DatiMateriale"}.Piatto(), r.DatiMateriale);
    v(Campo{"calcola_massa_superficiale"}, r.calcola_massa_superficiale);
    v(Campo{"posizione"}, r.posizione);
    v(Campo{"pattern"}, r.pattern);
    v(Campo{"customPattern"}.Se(r.pattern == 1), r.customPattern);
}

template <class V> void Visita(Serramento& r, V&& v)
{
    v(Campo{"area_vetro"}, r.area_vetro);
    v(Campo{"spessore_vetro"}, r.spessore_vetro);
    v(Campo{"trasm_vetro"}, r.trasm_vetro);
    v(Campo{"area_telaio"}, r.area_telaio);
    v(Campo{"spessore_telaio"}, r.spessore_telaio);
    v(Campo{"trasm_telaio"}, r.trasm_telaio);
    v(Campo{"res_inter"}, r.res_inter);
    v(Campo{"n_vetri"}, r.n_vetri);
    v(Campo{"perimetro_vetro"}, r.perimetro_vetro);
    v(Campo{"trasm_lineica"}, r.trasm_lineica);
    v(Campo{"trasmittanza_vetrata"}, r.trasmittanza_vetrata);
    v(Campo{"tipo_dimensioni"}, r.tipo_dimensioni);
    v(Campo{"tipo_emiss"}, r.tipo_emiss);
    v(Campo{"tipo_gas"}, r.tipo_gas);
    v(Campo{"tipo_telaio"}, r.tipo_telaio);
    v(Campo{"tipo_vetrata"}, r.tipo_vetrata);
}

template <class V> void Visita(PannelloSerramento& r, V&& v)
{
    v(Campo{"area_pannello"}, r.area_pannello);
    v(Campo{"perimetro_pannello"}, r.perimetro_pannello);
    v(Campo{"trasm_lineica_pannello"}, r.trasm_lineica_pannello);
    v(Campo{"trasm_pannello"}, r.trasm_pannello);
}

// The type's picture (kept beside it) between its values and its layers;
// the windows, with their panels, only for nserr 0 or 1.
template <class V> void Visita(StrutturaEdiliziaTipo& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"categoria"}, r.categoria);
    v(Campo{"adduttanza_interna"}, r.adduttanza_interna);
    v(Campo{"resistenza_termica_sup_esterna"}, r.resistenza_termica_sup_esterna);
    v(Campo{"resistenza_termica_sup_interna"}, r.resistenza_termica_sup_interna);
    v(Campo{"adduttanza_esterna"}, r.adduttanza_esterna);
    v(Campo{"trasmittanza"}, r.trasmittanza);
    v(Campo{"resistenza_termica"}, r.resistenza_termica);
    v(Campo{"spessore_totale"}, r.spessore_totale);
    v(Campo{"tipos", 1}.CodiceOV(), r.tipos);
    v(Campo{"emissività"}, r.emissivita);
    v(Campo{"nserr"}, r.nserr);
    v(Campo{"resistenza_interspazio"}, r.resistenza_interspazio);
    v(Campo{"resistenza_tapparella"}, r.resistenza_tapparella);
    v(Campo{"massa_frontale"}, r.massa_frontale);
    v(Campo{"Strati"}.Voci("Strato"), r.Strati);
    v(Campo{"Serramenti"}.Voci("Serramento").Se(r.nserr < 2).Quante(r.nserr + 1), r.Serramenti);
    v(Campo{"PannelliSerramento"}.Insieme(), r.PannelliSerramento);
}

template <class V> void Visita(PonteTermicoTipo& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"descrizione"}, r.descrizione);
    v(Campo{"tipologia"}, r.tipologia);
    v(Campo{"trasm_lin"}, r.trasm_lin);
    v(Campo{"R_parete1"}.SoloLetto(), r.R_parete1);
    v(Campo{"R_parete2"}.SoloLetto(), r.R_parete2);
    v(Campo{"s1"}.SoloLetto(), r.s1);
    v(Campo{"s2"}.SoloLetto(), r.s2);
    v(Campo{"l1"}.SoloLetto(), r.l1);
    v(Campo{"l2"}.SoloLetto(), r.l2);
    v(Campo{"A"}.SoloLetto(), r.A);
    v(Campo{"cond_met"}.SoloLetto(), r.cond_met);
    v(Campo{"spes_met"}.SoloLetto(), r.spes_met);
}

template <class V> void Visita(Tubazione& r, V&& v)
{
    v(Campo{"in_uso", 1}.FuoriFile(), r.in_uso);
    v(Campo{"lunghezza"}, r.lunghezza);
    v(Campo{"trasmittanza_lineica"}, r.trasmittanza_lineica);
    v(Campo{"trasmittanza_lineica_tipo"}, r.trasmittanza_lineica_tipo);
    v(Campo{"trasmittanza_lineica_di"}, r.trasmittanza_lineica_di);
    v(Campo{"trasmittanza_lineica_deltatetafa"}, r.trasmittanza_lineica_deltatetafa);
    v(Campo{"trasmittanza_lineica_spes1"}, r.trasmittanza_lineica_spes1);
    v(Campo{"trasmittanza_lineica_lambda1"}, r.trasmittanza_lineica_lambda1);
    v(Campo{"trasmittanza_lineica_spes2"}, r.trasmittanza_lineica_spes2);
    v(Campo{"trasmittanza_lineica_lambda2"}, r.trasmittanza_lineica_lambda2);
    v(Campo{"trasmittanza_lineica_spes3"}, r.trasmittanza_lineica_spes3);
    v(Campo{"trasmittanza_lineica_lambda3"}, r.trasmittanza_lineica_lambda3);
    v(Campo{"trasmittanza_lineica_lambdaG"}, r.trasmittanza_lineica_lambdaG);
    v(Campo{"trasmittanza_lineica_z"}, r.trasmittanza_lineica_z);
    v(Campo{"trasmittanza_lineica_E"}, r.trasmittanza_lineica_E);
    v(Campo{"temp_ambiente_tipo"}, r.temp_ambiente_tipo);
    v(Campo{"locale_non_riscaldato_tipo"}, r.locale_non_riscaldato_tipo);
    v(Campo{"temp_fluido_tipo"}, r.temp_fluido_tipo);
    v(Campo{"temp_fluido_temperatura_mandata"}, r.temp_fluido_temperatura_mandata);
    v(Campo{"temp_fluido_temperatura_ritorno"}, r.temp_fluido_temperatura_ritorno);
    v(Campo{"temp_fluido_temperatura_setpoint"}, r.temp_fluido_temperatura_setpoint);
    v(Campo{"temp_fluido_esponente_curva_caratteristica"}, r.temp_fluido_esponente_curva_caratteristica);
    v(Campo{"temp_fluido_potenza_nominale_terminali"}, r.temp_fluido_potenza_nominale_terminali);
    v(Campo{"temp_fluido_costante_B"}, r.temp_fluido_costante_B);
    v(Campo{"temp_fluido_differenza_temperatura_progetto"}, r.temp_fluido_differenza_temperatura_progetto);
    v(Campo{"temp_fluido_tipo_regolazione"}, r.temp_fluido_tipo_regolazione);
}

// The model's hot-water values.
template <class M, class V> void VisitaDatiAcquaCalda(M& m, V&& v)
{
    VisitaGenerali(m.DatiGenerali, &m, [&v](const Campo& c, auto& x) {
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(x)>>)
            if (c.accanto && c.parte == Parte::AcquaCalda)
                v(c, x);
    });
}

// The model's boiler values (DatiCaldaia).
template <class M, class V> void VisitaDatiCaldaia(M& m, V&& v)
{
    VisitaGenerali(m.DatiGenerali, &m, [&v](const Campo& c, auto& x) {
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(x)>>)
            if (c.accanto && (c.parte == Parte::Caldaia || c.parte == Parte::Generatore))
                v(c, x);
    });
}

// Const records: the same walk, the fields passed const.
template <RecordModello R, class V> void Visita(const R& r, V&& v)
{
    Visita(const_cast<R&>(r), [&v](const Campo& c, auto& x) { v(c, std::as_const(x)); });
}

// A list of the model in the project file: its section element (several
// lists may share one, in the order below), its items' element, the part of
// the root the section stands in.
struct Elenco {
    const char* sezione;
    const char* voce;
    Parte parte;
};

// Values the model keeps beside a list, slot by slot, written in each item
// after the record's own values (Campo::dopoCompagni apart): a record's
// fields, or one element of the Campo's name.
template <class A> struct Compagno {
    Campo campo;
    A& valori;
};
template <class A> Compagno(Campo, A&) -> Compagno<A>;

// Every list of the model, in file order, with what it keeps beside its slots.
template <class M, class V> void VisitaElenchi(M& m, V&& v)
{
    v(Elenco{"Locali", "Locale", Parte::Locali}, m.Locali);
    v(Elenco{"Locali", "Locale_tcost", Parte::Locali}, m.Locali_tcost);
    v(Elenco{"Locali", "Locale_nr", Parte::Locali}, m.Locali_nr);
    v(Elenco{"ZoneTermiche", "ZonaTermica", Parte::ZoneTermiche}, m.ZoneTermiche,
      Compagno{Campo{"RegolazioneZona"}, m.RegolazioniZone});
    v(Elenco{"ZoneATemperaturaCostante", "ZonaATemperaturaCostante", Parte::ZoneATemperaturaCostante},
      m.ZoneATemperaturaCostante);
    v(Elenco{"ZoneNonRiscaldate", "ZonaNonRiscaldata", Parte::ZoneNonRiscaldate}, m.ZoneNonRiscaldate);
    // The schema picture comes only from older files.
    v(Elenco{"StruttureEdilizieTipo", "StrutturaEdiliziaTipo", Parte::StruttureEdilizieTipo}, m.StruttureEdilizieTipo,
      Compagno{Campo{"immagine"}, m.ImmaginiStruttureTipo}, Compagno{Campo{"schema"}.SoloLetto(), m.SchemiStruttureTipo});
    v(Elenco{"PontiTermiciTipo", "PonteTermicoTipo", Parte::PontiTermiciTipo}, m.PontiTermiciTipo,
      Compagno{Campo{"immagine"}, m.ImmaginiPontiTipo});
    v(Elenco{"StruttureEdilizie", "StrutturaEdilizia", Parte::StruttureEdilizie}, m.StruttureDisperdenti);
    v(Elenco{"PontiTermici", "PonteTermico", Parte::PontiTermici}, m.PontiTermiciDisperdenti);
    v(Elenco{"elementi_rete", "Tubazione", Parte::Rete}, m.elementi_rete);
}

// Every slot 1..last of a list back to the emptied record (every field zero
// or empty, the flag neither "S" nor "N"); slot 0 is left alone.
template <class T, std::size_t N> void SvuotaLista(std::array<T, N>& lista)
{
    for (std::size_t i = 1; i < N; ++i)
        lista[i] = T{};
}

} // namespace caldavia
