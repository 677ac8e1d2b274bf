#pragma once
// The project model: the records of a project and the fixed lists that hold
// them, one value (ModelloProgetto) that the project (core/Progetto.h) holds,
// read and written in place by the editor, the file reader and writer, the
// calculation engine and the reports.
//
// Slot rules, common to every list:
// - a list is a std::array indexed from 0; slot 0 is never used and never
//   cleared; the usable slots are 1..size-1 (ZoneTermiche 1..100, ...);
// - every record but RegolazioneZona begins with its in-use flag `in_uso`,
//   a one-character text: "S" in use; the blank's "N", or anything else
//   (the NUL of a never-assigned field), is a free slot (see InUso());
// - a record is deleted by overwriting its slot with the type's blank
//   record (core/ProgettoVuoti.h); lists are not compacted;
// - a record refers to another by slot number, 0 meaning none.
//
// Reference codes of the fields that name a space (`zona_termica`, `locale`
// of structures and bridges, `adiacenza`): n a heated zone or room n,
// 1000 + n a zone or room at constant temperature, 2000 + n an unheated one;
// `adiacenza` also 1 outdoors, 3000 ground, 4000 internal. The `zona` of the
// three room kinds is a plain slot of the zone list of their own kind.
//
// Field types follow the project file: float for single, double for double,
// int16_t for 16-bit integers (list indexes: -1 = nothing chosen), int32_t
// for 32-bit. Texts are QString. A fixed-length text of n characters
// (text(n)) is a QString of exactly n characters: writers assign it through
// TestoFisso(); one never assigned holds n NUL characters, which is what a
// default-constructed record holds. A default-constructed record is thus the
// "emptied" record (every field zero or empty, flags neither "S" nor "N");
// the blank records with their defaults are in core/ProgettoVuoti.h.
// Pictures are the bytes of the picture file (QByteArray), empty for none.
// Arrays inside records keep the declared bounds: a VB array 0..n is a
// std::array of n+1 elements whose index 0 is not used.
//
// Member names take the plain letter for accented ones (capacita_termica);
// the exact names, as the project file spells them, come with the field
// visitors of core/ProgettoCampi.h.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

namespace caldavia {

// Text of exactly n characters: left-aligned, filled with blanks, cut.
QString TestoFisso(const QString& testo, int n);
// A text of n NUL characters: a fixed-length text never assigned.
inline QString TestoNul(int n) { return QString(n, QChar(0)); }
// Whether a record's flag marks it in use ("S", nothing else).
inline bool InUso(const QString& flag) { return flag == QLatin1String("S"); }

// Sizes of the lists (last usable slot).
constexpr int MaxZone = 100;
constexpr int MaxLocali = 500;
constexpr int MaxStrutture = 500;
constexpr int MaxPonti = 500;
constexpr int MaxStruttureTipo = 200;
constexpr int MaxPontiTipo = 200;
constexpr int MaxTubazioni = 100;
constexpr int MaxStrati = 20;      // Strati 0..20, used from 1
constexpr int MaxSerramenti = 2;   // Serramenti 0..2, used from 1

// Offsets of the reference codes.
constexpr int16_t CodiceTemperaturaCostante = 1000;
constexpr int16_t CodiceNonRiscaldato = 2000;
constexpr int16_t AdiacenzaEsterno = 1;
constexpr int16_t AdiacenzaTerreno = 3000;
constexpr int16_t AdiacenzaInterna = 4000;

// The heat capacity of a thermal zone (capacita_termica) that is computed
// from its structures: shown and chosen as "Calcolata".
inline constexpr float CapacitaTermicaCalcolata = -1000;

// ---------------------------------------------------------------- climate

// Climate data of one municipality; also the row of the climate archive.
struct DatiClimatici {
    int32_t ID = 0;
    QString comune;
    QString provincia = TestoNul(2);          // text(2)
    QString regione;
    float altezza_slm = 0;
    float gradi_giorno = 0;
    float periodo_riscaldamento = 0;
    float latitudine = 0;
    float longitudine = 0;
    QString zona_climatica = TestoNul(1);     // text(1)
    float velocita_del_vento = 0;             // "velocità_del_vento"
    QString direzione_del_vento = TestoNul(2); // text(2)
    QString zona_ventosa = TestoNul(1);       // text(1)
    std::array<float, 13> temperature_esterne{};            // month 1..12
    std::array<std::array<float, 8>, 13> irraggiamenti{};   // (month 1..12, kind 1..7)
    float temprif = 0;
    std::array<float, 13> pressioni{};                      // month 1..12
    float temperatura_max_estiva = 0;
    float ampiezza_max_estiva = 0;
    std::array<std::array<float, 11>, 16> irradianza_estiva{}; // (hour 1..15, kind 1..10)
    float UmRelEst = 0;
    QString ProvinciaRiferimento1;
    QString ProvinciaRiferimento2;
    QString CAP;
    QString CodiceCatasto;
    QString Istat;
    int32_t ZonaGeografica = 0;
    int32_t Popolazione = 0;
    int16_t Capoluogo = 0;
    QByteArray immagine;
    QByteArray immagineRegione;
    QByteArray immagineProvincia;
};

// ---------------------------------------------------------- general data

struct DatiGenerali {
    QString progetto;
    QString ubicazione;
    QString committente;
    QString committente_indirizzo;
    QString committente_telefono;
    QString committente_email;
    QString progettista;
    QString direttore;
    int16_t ambito = 0;
    int16_t metodo_pt = 0;
    int16_t codice_localita = 0;              // "codice_località"
    QString edificio;
    QString descrizione_generatore;
    QString marca_generatore;
    QString modello_generatore;
    float volume = 0;
    float superficie = 0;
    QString categoria;
    int16_t numero_piani = 0;
    int16_t tipo_tubi = 0;
    int16_t tipo_tubi_inst = 0;
    float D1 = 0;
    float spes_isol = 0;
    float p = 0;
    float E = 0;
    float L = 0;
    float lambda_isol = 0;
    float deltatetafa = 0;
    QString tipog = TestoNul(1);              // text(1): "C", "P", "A"
    QString nuovo = TestoNul(1);              // text(1): "1" new installation
    QString fluido = TestoNul(1);             // text(1): "H", "N"
    QString tipo_pompa = TestoNul(1);         // text(1): "E", "C"
    float potenza_utile = 0;
    float potenza_ausiliari = 0;
    float potenza_focolare = 0;
    float etatu = 0;
    float area_pavi = 0;
    float resa = 0;
    float COP = 0;
    caldavia::DatiClimatici DatiClimatici;
    int16_t categoria2 = 0;
    float deltateta = 0;
    float pf = 0;
    float pd = 0;
    float pfbs = 0;
    float ta = 0;
    int16_t PerditeCamino = 0;
    int16_t PerditeAmbiente = 0;
    QByteArray immagine;
    QString combustibile;
    int16_t acqua_calda = 0;
    int16_t TipoCombustibile = 0;
    float PCI = 0;
    float PCS = 0;
    float etatu_depliant = 0;
    int16_t tipo_calcolo_etatu = 0;
    float etad_11300_2 = 0;
    int16_t tipo_calcolo_etad = 0;
    int16_t tipo_calcolo_rendimento_generazione = 0;
    float rend_generazione = 0;
    int16_t rend_generazione_tipo_generatore = 0;
    int16_t rend_generazione_F1 = 0;
    int16_t rend_generazione_F2 = 0;
    int16_t rend_generazione_F3 = 0;
    int16_t rend_generazione_F4 = 0;
    int16_t rend_generazione_F5 = 0;
    int16_t rend_generazione_F6 = 0;
    int16_t rend_generazione_F7 = 0;
    int16_t numero_tubazioni = 0;
    int16_t rend_distr_11300_2_prosp_21_1 = 0;
    int16_t rend_distr_11300_2_prosp_21_2 = 0;
    int16_t rend_distr_11300_2_prosp_21_3 = 0;
    int16_t rend_distr_11300_2_prosp_21_4 = 0;
    float prestazione_energetica_raggiungibile = 0;
    float potenza_elettrica_distribuzione = 0;
    int16_t tipo_pompa_elettrica_distribuzione = 0;
    int16_t ubicazione_serbatoio_accumulo = 0;
    int16_t tipo_bruciatore = 0;
    int16_t ubicazione_generatore = 0;
    float potenza_aux_ele_pieno_carico = 0;
    float potenza_aux_ele_carico_intermedio = 0;
    float potenza_aux_ele_carico_nullo = 0;
    int16_t categorizzazione = 0;
    int16_t tipo_pareti = 0;
    int16_t tipo_mantello = 0;
    int16_t tipo_circolazione = 0;
    int16_t tipo_scarico = 0;
    float tempo_attivazione = 0;
    float tempo_attesa_bruciatore = 0;
    int16_t modo_intermittente = 0;
    int16_t massa_effettiva = 0;
    int16_t inattivita_notturna = 0;
    int16_t periodo_ripresa = 0;
    int16_t calo_temperatura = 0;
    float fattore_ripresa = 0;
    int16_t regione_certificazione = 0;
    int16_t sicilia_ripartizione = 0;
    QString sicilia_descrizione;
    float sicilia_area_pavi = 0;
    float sicilia_volume = 0;
    int16_t sicilia_millesimi_risc = 0;
    int16_t sicilia_millesimi_acs = 0;
    QString immobile_indirizzo;
    QString immobile_civico;
    QString immobile_interno;
    QString immobile_codice_catastale;
    QString immobile_comune_catasto;
    QString immobile_foglio;
    QString immobile_particella;
    QString immobile_sub;
    float rinnovabili_inclinazione = 0;
    float rinnovabili_azimut = 0;
    int16_t rinnovabili_tipo_superficie = 0;
    float rinnovabili_fv_inclinazione = 0;
    float rinnovabili_fv_azimut = 0;
    int16_t rinnovabili_fv_tipo_superficie = 0;
    float rinnovabili_fv_Kpv = 0;
    int16_t rinnovabili_fv_Kpv_scelta = 0;
    int16_t rinnovabili_fv_tipo_ventilazione = 0;
    float rinnovabili_fv_sup_tot = 0;
    int16_t rinnovabili_solare_termico = 0;
    int16_t rinnovabili_fotovoltaico = 0;
    float rinnovabili_st_inclinazione = 0;
    float rinnovabili_st_azimut = 0;
    int16_t rinnovabili_st_tipo_sistema = 0;
    int16_t rinnovabili_st_tipo_collettore = 0;
    float rinnovabili_st_sup_tot = 0;
    float rinnovabili_st_V_nom = 0;
    float rinnovabili_st_f_aux = 0;
    int16_t rinnovabili_st_tipo_superficie = 0;
    float rinnovabili_st_temp_accumulo = 0;
    float rinnovabili_st_temp_accumulo_locali = 0;
    float rinnovabili_st_coeff_accumulo = 0;
};
// The type under a second name: the global record below hides the name
// DatiGenerali as a type in this namespace.
using TipoDatiGenerali = struct DatiGenerali;

// ------------------------------------------------------------------ zones

struct ZonaTermica {
    QString in_uso = TestoNul(1);
    float temperatura_interna = 0;
    float volume = 0;
    float numero_ricambi_aria = 0;
    float superficie = 0;
    int16_t tipo_erogazione = 0;
    float occ = 0;
    float appele = 0;
    float appill = 0;
    float cuci = 0;
    float totapp = 0;
    float capacita_termica = 0;               // "capacità_termica"
    float nf = 0;
    float no = 0;
    float nx = 0;
    float tac = 0;
    float etav = 0;
    int16_t tipo_ventilazione = 0;
    QString tipof = TestoNul(1);              // text(1)
    float nag = 0;
    float ndg = 0;
    float tla = 0;
    float etae = 0;
    float etac = 0;
    int32_t numeroEnt = 0;
    QString Note;
    int16_t tipo_terminale_erogazione = 0;
    int16_t tipo_parete = 0;
    int16_t temp_mandata_min_65 = 0;
    int16_t tipo_altezza_interna = 0;
    float volume_lordo = 0;
    float superfice_utile = 0;
    float rendimento_emissione = 0;
    int16_t tipo_rendimento_emissione = 0;
    int16_t tipo_capacita_termica = 0;
    int16_t tipo_intonaco = 0;
    int16_t tipo_isolamento = 0;
    int16_t tipo_pareti_esterne = 0;
    int16_t tipo_pavimentazione = 0;
    int16_t tipo_terminale = 0;
    float temp_mandata = 0;
    float temp_ritorno = 0;
    float potenza_termica_progetto_terminali = 0;
    float esponente_curva_caratteristica = 0;
    float temperatura_set_point = 0;
};

// Regulation choices of thermal zone k, in slot k of RegolazioniZone; no flag.
struct RegolazioneZona {
    int16_t MassaTermicaIntonaco = 0;
    int16_t MassaTermicaIsolamento = 0;
    int16_t MassaTermicaPareti = 0;
    int16_t MassaTermicaPavimentazione = 0;
    int16_t CapacitaTermica = 0;
    int16_t Emissione = 0;
    int16_t RegolazioneSistema = 0;
    int16_t RegolazioneTipologia = 0;
    int16_t RegolazioneOttimizzatore = 0;
    int16_t VentilazioneTipoEdificio = 0;
    int16_t VentilazioneFacciate = 0;
    int16_t VentilazionePermeabilita = 0;     // "VentilazionePermeabilità"
    int16_t VentilazioneClasse = 0;
    int16_t RegolazioneTipo11300 = 0;
    int16_t RegolazioneCaratteristiche11300 = 0;
    int16_t RegolazioneTipoTerminale11300 = 0;
};

struct ZonaATemperaturaCostante {
    QString in_uso = TestoNul(1);
    float temperatura_interna = 0;
    float volume = 0;
    float numero_ricambi_aria = 0;
    float numero_ricambi_aria_zt = 0;
    int16_t zona_termica = 0;
    int32_t numeroEnt = 0;
    QString Note;
};

struct ZonaNonRiscaldata {
    QString in_uso = TestoNul(1);
    float volume = 0;
    float numero_ricambi_aria = 0;
    float numero_ricambi_aria_zt = 0;
    int16_t zona_termica = 0;
    int32_t numeroEnt = 0;
    QString Note;
    int16_t tipo_calcolo = 0;
    float Btrx = 0;
};

// ------------------------------------------------------------------ rooms

struct ElementoDiRadiatore {
    QString in_uso = TestoNul(1);
    QString descrizione;
    float potenza_nominale = 0;
    float espn = 0;
    float deltat = 0;
    float contenuto_acqua = 0;
    float rendimento_emissione = 0;
};

struct Locale {
    QString in_uso = TestoNul(1);
    int16_t tipo = 0;
    float volume = 0;
    float ricambi_aria = 0;
    float ricambi_aria_loc = 0;
    float nf = 0;
    float no = 0;
    float nx = 0;
    float tac = 0;
    float etav = 0;
    int16_t tipo_ventilazione = 0;
    float temperatura_interna = 0;
    int16_t zona = 0;
    QString descrizione;
    float potenza_elemento = 0;
    caldavia::ElementoDiRadiatore ElementoDiRadiatore;
    float incremento = 0;
    int16_t numero_locali_identici = 0;
    int16_t vent_nat_c1 = 0;
    int16_t vent_nat_c3 = 0;
    int16_t vent_nat_c4 = 0;
    int16_t vent_nat_c5 = 0;
    int16_t vent_nat_c6 = 0;
    float area_pavimento = 0;
    int32_t numeroEntPianta = 0;              // not stored in the project file
};

struct Locale_tcost {
    QString in_uso = TestoNul(1);
    float volume = 0;
    float temperatura_interna = 0;
    QString note;
    int32_t numeroEnt = 0;
    int16_t zona = 0;
};

struct Locale_nr {
    QString in_uso = TestoNul(1);
    float volume = 0;
    QString note;
    int32_t numeroEnt = 0;
    float bu = 0;
    float temperatura_interna = 0;
    int16_t tipo_calcolo = 0;
    int16_t zona = 0;
};

// ------------------------------------------------ structures and bridges

struct StrutturaEdilizia {
    QString in_uso = TestoNul(1);
    int16_t zona_termica = 0;
    int16_t locale = 0;
    float superficie = 0;
    int16_t struttura_tipo = 0;
    float trasmittanza_totale = 0;
    QString esposizione = TestoNul(2);        // text(2)
    int16_t adiacenza = 0;
    float areaeq = 0;
    float colore = 0;
    float Fer = 0;
    float Ft = 0;
    float g = 0;
    float Fc = 0;
    float angolo = 0;
    float dsub = 0;
    float csub = 0;
    float bsuh = 0;
    float asuh = 0;
    float angoloOrizz = 0;
    float angoloVert = 0;
    int16_t tipo_terreno = 0;
    int16_t localizzazione = 0;
    int16_t tipo_isolamento = 0;
    int16_t collocazione = 0;
    float p = 0;
    float lambda_ter = 0;
    float w = 0;
    float D = 0;
    float dis = 0;
    float lambda_is = 0;
    float z = 0;
    float Uw = 0;
    float epsilon = 0;
    float trasm_pavi = 0;
    float fv = 0;
    int16_t inclinata = 0;
    int16_t trascurabile = 0;
    int16_t tipovetro = 0;
    int16_t tipomuro = 0;
    int32_t handleDXF = 0;
    int16_t tipoAreaequivalente = 0;
    int32_t NumeroEntita = 0;
    float Fpt = 0;
    QString Note;
    int16_t terreno_metodo_calcolo = 0;
    int16_t terreno_ambiente_confinante = 0;
    std::array<float, 13> aree_equivalenti_Mese{}; // month 1..12
    float Rf = 0;
    float Rsi = 0;
    float Rse = 0;
    float Rn = 0;
    float dn = 0;
    float H = 0;
    float Eps = 0;
    float Rg = 0;
    float Uf = 0;
    float capacita_areica_interna = 0;        // not stored in the project file
    float capacita_areica_esterna = 0;        // not stored in the project file
    int16_t falda = 0;
};

struct PonteTermico {
    QString in_uso = TestoNul(1);
    float lunghezza = 0;
    float trasmittanza = 0;
    int16_t struttura_edilizia = 0;
    int16_t ponte_tipo = 0;
    int16_t locale = 0;
    QString Note;
};

// ------------------------------------------------------- project catalogue

struct DatiMateriale {
    QString in_uso = TestoNul(1);
    QString descrizione = TestoNul(100);      // text(100)
    QString tipologia = TestoNul(25);         // text(25)
    float densita = 0;                        // "densità"
    float permeabilita1 = 0;                  // "permeabilità1"
    float permeabilita2 = 0;                  // "permeabilità2"
    float conducibilita = 0;                  // "conducibilità"
    float capacita_termica = 0;               // "capacità_termica"
    float resistenza_vapore = 0;
    float maggiorazione = 0;
    float conduttanza = 0;
};

struct Strato {
    float spessore = 0;                       // 0 = no layer
    caldavia::DatiMateriale DatiMateriale;
    int16_t pattern = 0;
    bool calcola_massa_superficiale = false;
    int16_t posizione = 0;
    QByteArray customPattern;                 // own hatch picture of the layer
};

struct Serramento {
    float area_vetro = 0;
    float spessore_vetro = 0;
    float trasm_vetro = 0;
    float area_telaio = 0;
    float spessore_telaio = 0;
    float trasm_telaio = 0;
    float res_inter = 0;
    int16_t n_vetri = 0;
    float perimetro_vetro = 0;
    float trasm_lineica = 0;
    float trasmittanza_vetrata = 0;
    int16_t tipo_telaio = 0;
    int16_t tipo_vetrata = 0;
    int16_t tipo_emiss = 0;
    int16_t tipo_dimensioni = 0;
    int16_t tipo_gas = 0;
};

struct PannelloSerramento {
    float area_pannello = 0;
    float trasm_pannello = 0;
    float perimetro_pannello = 0;
    float trasm_lineica_pannello = 0;
};

struct StrutturaEdiliziaTipo {
    QString in_uso = TestoNul(1);
    QString descrizione;
    QString categoria;
    std::array<Strato, MaxStrati + 1> Strati{};               // 1..20, from the inner side
    float adduttanza_interna = 0;
    float adduttanza_esterna = 0;
    float trasmittanza = 0;
    float resistenza_termica = 0;
    float spessore_totale = 0;
    QString tipos = TestoNul(1);              // text(1): "O" opaque, "V" glazed
    float emissivita = 0;                     // "emissività"
    std::array<Serramento, MaxSerramenti + 1> Serramenti{};   // 1..nserr+1
    int16_t nserr = 0;                        // 0 one window, 1 double window
    float resistenza_interspazio = 0;
    float resistenza_tapparella = 0;
    float massa_frontale = 0;
    std::array<PannelloSerramento, MaxSerramenti + 1> PannelliSerramento{};
    float resistenza_termica_sup_interna = 0;
    float resistenza_termica_sup_esterna = 0;
};

struct PonteTermicoTipo {
    QString in_uso = TestoNul(1);
    QString descrizione;
    QString tipologia;
    float R_parete1 = 0;
    float R_parete2 = 0;
    float s1 = 0;
    float s2 = 0;
    float l1 = 0;
    float l2 = 0;
    float trasm_lin = 0;
    float A = 0;
    float cond_met = 0;
    float spes_met = 0;
};

// ------------------------------------------------------- pipe network

struct Tubazione {
    QString in_uso = TestoNul(1);
    float lunghezza = 0;
    float trasmittanza_lineica = 0;
    int16_t trasmittanza_lineica_tipo = 0;
    float trasmittanza_lineica_di = 0;
    float trasmittanza_lineica_deltatetafa = 0;
    float trasmittanza_lineica_spes1 = 0;
    float trasmittanza_lineica_lambda1 = 0;
    float trasmittanza_lineica_spes2 = 0;
    float trasmittanza_lineica_lambda2 = 0;
    float trasmittanza_lineica_spes3 = 0;
    float trasmittanza_lineica_lambda3 = 0;
    float trasmittanza_lineica_lambdaG = 0;
    float trasmittanza_lineica_z = 0;
    float trasmittanza_lineica_E = 0;
    int16_t temp_ambiente_tipo = 0;
    int16_t locale_non_riscaldato_tipo = 0;
    int16_t temp_fluido_tipo = 0;
    float temp_fluido_temperatura_mandata = 0;
    float temp_fluido_temperatura_ritorno = 0;
    float temp_fluido_temperatura_setpoint = 0;
    float temp_fluido_esponente_curva_caratteristica = 0;
    float temp_fluido_potenza_nominale_terminali = 0;
    float temp_fluido_costante_B = 0;
    float temp_fluido_differenza_temperatura_progetto = 0;
    int16_t temp_fluido_tipo_regolazione = 0;
};

// =========================================================== the model
// One project's records: what a project file holds. A default-constructed
// model is a new project: DatiGenerali and every slot 1.. of every list hold
// their blank record (core/ProgettoVuoti.h), the pipes are emptied.
struct ModelloProgetto {
    ModelloProgetto();

    TipoDatiGenerali DatiGenerali;

    // Values kept beside DatiGenerali.
    float theta_Pint = 0;
    QByteArray immagineGeneratore;
    QDateTime DataCreazioneProgetto;
    double TempoImpiegato = 0;         // working time before the last load, in days
    QDateTime InizioLavoro;            // start of the current period of work
    QString ProgrammaProgetto;         // program that wrote the project file read
    // Version of the file read, major + minor / 100 in single precision; 0 when
    // its `Programma` does not name the edition being read.
    float VersioneFileProgetto = 0;

    // DatiAcquaCalda: the domestic hot-water group, one variable each.
    float Progetto_TempRete = 15;
    float Progetto_TempErog = 40;
    float Progetto_Portata = 0;
    float Progetto_Giornaliero = 0;
    float Volume_acqua_calda = 0;
    float Volume_acqua_calda_giorni_anno = 200;
    float Percentuale_acs_rinnovabile = 0;
    float litriOra_numero_allogi = 1;
    float litriOra_numero_vani = 3;
    float litriOra_quantita = 250;     // "litriOra_quantità"
    float litriOra_numero_persone = 4;
    float litriOra_consumo_massimo_orario = 0;
    int16_t litriOra_tipologia_prevalente = 1;
    int16_t litriOra_tenore_vita = 2;
    float litriOra_Tf = 15;
    float litriOra_Tm = 40;
    float litriOra_Tc = 60;
    float litriOra_dp = 2;
    float litriOra_Pr = 1;
    int16_t Volume_acqua_calda_tipo_edificio = 0;
    float Volume_acqua_calda_sup_lorda = 0;
    int16_t Volume_acqua_calda_bagni = 0;
    int16_t Volume_acqua_calda_tipo_edificio_diverso = 0;
    float Volume_acqua_calda_presenze = 0;
    int16_t acqua_calda_tipo_sistema = 0;
    int16_t acqua_calda_tipo_apparecchio = 0;
    int16_t acqua_calda_accumulo = 0;
    float acqua_calda_accumulo_S = 0;
    float acqua_calda_accumulo_d = 0;
    float acqua_calda_accumulo_lambda = 0;
    float acqua_calda_accumulo_theta_s = 60;
    float acqua_calda_accumulo_theta_a = 20;

    // DatiCaldaia: the boiler group of the detailed generator method.
    float TestNom = 7;
    float RendUtile100 = 0;
    float RendUtile30 = 0;
    float RendComb = 0;
    float Condensazione_c_max = 0;
    float Condensazione_c30 = 0.8f;
    float Condensazione_c50 = 0.1f;
    float Condensazione_temp_ritorno = 20;
    int16_t TipoCaldaia = 0;

    // The lists, used from slot 1.
    std::array<ZonaTermica, MaxZone + 1> ZoneTermiche{};
    std::array<RegolazioneZona, MaxZone + 1> RegolazioniZone{};
    std::array<ZonaATemperaturaCostante, MaxZone + 1> ZoneATemperaturaCostante{};
    std::array<ZonaNonRiscaldata, MaxZone + 1> ZoneNonRiscaldate{};
    std::array<Locale, MaxLocali + 1> Locali{};
    std::array<Locale_tcost, MaxLocali + 1> Locali_tcost{};
    std::array<Locale_nr, MaxLocali + 1> Locali_nr{};
    std::array<StrutturaEdilizia, MaxStrutture + 1> StruttureDisperdenti{};
    std::array<PonteTermico, MaxPonti + 1> PontiTermiciDisperdenti{};
    std::array<StrutturaEdiliziaTipo, MaxStruttureTipo + 1> StruttureEdilizieTipo{};
    std::array<PonteTermicoTipo, MaxPontiTipo + 1> PontiTermiciTipo{};
    std::array<Tubazione, MaxTubazioni + 1> elementi_rete{}; // 0..100, all cleared

    // Pictures kept per catalogue slot (empty = none).
    std::array<QByteArray, MaxStruttureTipo + 1> ImmaginiStruttureTipo{};
    std::array<QByteArray, MaxStruttureTipo + 1> SchemiStruttureTipo{}; // older files only
    std::array<QByteArray, MaxPontiTipo + 1> ImmaginiPontiTipo{};
};

// Whether slot n is a usable slot of a list of the given size (1..last).
constexpr bool SlotValido(int n, int ultimo) { return n >= 1 && n <= ultimo; }

} // namespace caldavia
