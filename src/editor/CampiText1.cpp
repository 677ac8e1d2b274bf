/*
 * Describes the project window's numbered text boxes in one static table and answers lookups on
 * it. A row joins a box's page, label, rule and length limit to a function that, given the project
 * and the window's logic, returns a typed pointer to the model field. Display goes from index to
 * row through TrovaCampoText1, then from row to field to text through TestoCampoText1, where the
 * pointer's type decides how the value is shown. The rows must stay in rising index order, because
 * the lookup is a binary search. The key filter and the multi-line choice go by index alone,
 * without consulting the table.
 */
#include "editor/CampiText1.h"

#include "core/Progetto.h"
#include "editor/Controlli.h"
#include "editor/LogicaProgetto.h"
#include "platform/TestoNumeri.h"

#include <algorithm>

namespace caldavia {

namespace {

using T = TipoCampo;
using V = VerificaIntervallo;
using S = SeguitoCommit;
using O = Proprietario;
using G = GeneratoreCampo;

// The grammatical gender passed to a number's rule for the ending of its messages: a goes with
// labels such as "Superficie", o with labels such as "Volume".
constexpr int16_t a = 1, o = 0;

// Resolved afresh at each call, so the rows of a structure type follow the current selection. The
// reference is to the project's own element: a write through it changes the project, and one kept
// across a change of selection would still reach the type selected before.
StrutturaEdiliziaTipo& Tipo(Progetto& p, const LogicaProgetto& f)
{
    // Both ends of the clamp are included, so a selection of -1 gives element 0 and one above the
    // maximum gives element MaxStruttureTipo. The array therefore needs MaxStruttureTipo + 1
    // elements. The conversion to int is there because std::clamp wants its three arguments of one
    // type.
    const int n = std::clamp(int(f.Catalogo().StrutturaSelezionata), 0, MaxStruttureTipo);
    return p.StruttureEdilizieTipo[size_t(n)];
}

// Works as Tipo does, on the selected bridge type. With no valid selection the caller still gets
// an element and no sign of it, so code that must tell the two cases apart has to look at
// PonteSelezionato itself.
PonteTermicoTipo& Ponte(Progetto& p, const LogicaProgetto& f)
{
    const int n = std::clamp(int(f.Catalogo().PonteSelezionato), 0, MaxPontiTipo);
    return p.PontiTermiciTipo[size_t(n)];
}

// The four macros turn a field name into a lambda without captures, which converts to the plain
// function pointer kept in CampoText1. The type of the field picks the alternative of Bersaglio: a
// float gives float*, an int16_t gives int16_t*, a QString gives QString*. A field of another
// type, a double for instance, does not compile, so a new kind of field needs a new alternative in
// the variant and a branch in TestoCampoText1.
#define DG(campo) [](Progetto& p, const LogicaProgetto&) -> Bersaglio { return &p.DatiGenerali.campo; }
// For values that sit directly in Progetto beside DatiGenerali, such as RendUtile100.
#define MO(campo) [](Progetto& p, const LogicaProgetto&) -> Bersaglio { return &p.campo; }
// The selected type is looked up when the lambda is called, not when the table is built. The table
// is built once, so a lookup at that moment would tie its rows to a single element for good.
#define TI(campo) [](Progetto& p, const LogicaProgetto& f) -> Bersaglio { return &Tipo(p, f).campo; }
#define PO(campo) [](Progetto& p, const LogicaProgetto& f) -> Bersaglio { return &Ponte(p, f).campo; }

// A text box of the general data.
CampoText1 Testo(int i, const char* pagina, const char* didascalia, int lunghezza,
                 Bersaglio (*campo)(Progetto&, const LogicaProgetto&), TipoCampo tipo = T::Testo,
                 Proprietario proprietario = O::Progetto)
{
    // The empty rule carries an empty mask, which is why MascheraText1 gives "" for a text box.
    // The follow-up is fixed to Nessuno here, so a text that had to set something off would need a
    // further parameter.
    return {i, pagina, didascalia, tipo, {}, S::Nessuno, lunghezza, proprietario, campo, G::Qualsiasi};
}

// A number box: its rule reads the number as a single, the whole part of it
// for InteroTroncato.
CampoText1 Numero(int i, const char* pagina, const char* didascalia, TipoCampo tipo, VerificaIntervallo verifica,
                  double minimo, double massimo, const char* etichetta, int16_t genere, const char* maschera,
                  SeguitoCommit seguito, int lunghezza, Proprietario proprietario,
                  Bersaglio (*campo)(Progetto&, const LogicaProgetto&), GeneratoreCampo generatore = G::Qualsiasi)
{
    // Only InteroTroncato is read by its whole part: 7.9 heated floors count as 7. InteroPari is
    // read as a single, like Singolo, so its rounding is not part of this rule and rests on the
    // tipo kept in the row.
    const LetturaNumero lettura = tipo == T::InteroTroncato ? LetturaNumero::InteraTroncata : LetturaNumero::Singola;
    // The values are matched by position to the members of CampoText1 and, in the inner braces, of
    // RegolaNumero, so a member added or moved there has to be followed here. The label is decoded
    // as UTF-8 and may hold accented letters; the mask is decoded as Latin-1, enough for its ASCII
    // signs. pagina and didascalia are kept as bare pointers, so they must be string literals or
    // live as long as the table.
    return {i,
            pagina,
            didascalia,
            tipo,
            {minimo, massimo, QString::fromUtf8(etichetta), genere, QString::fromLatin1(maschera), false, verifica,
             false, lettura},
            seguito,
            lunghezza,
            proprietario,
            campo,
            generatore};
}

} // namespace

// A new row goes in at the place of its index, not after the last row of its page: the pages are
// mixed freely, the indices are not. A row out of order could be missed by TrovaCampoText1, and of
// two rows with the same index only the first would be found. Rows with a follow-up reach beyond
// their own field: box 10, the useful power, bears on the limit of box 9, and boxes 44 and 45 have
// the selected structure recalculated.
const std::vector<CampoText1>& CampiText1()
{
    // The lambda is called on the spot, once, the first time the function runs; a second thread
    // arriving meanwhile waits until the table is complete.
    static const std::vector<CampoText1> campi = [] {
        // Many limits lie a hair outside the range meant. Box 17 runs from -0.0001 to 24.00001, so
        // 0 and 24 hours fall strictly inside however the check compares its ends, and the azimuth
        // boxes 70 and 74 treat -90 and 90 the same way. Where a limit is given plainly, as 4 and
        // 150 for box 24, the comparison made by the check decides about the end values. The
        // millesimi boxes 61 and 62 take four characters, enough for their upper limit of 1000,
        // and round halves to even: 2.5 becomes 2 and 3.5 becomes 4.
        std::vector<CampoText1> c{
            Testo(0, "G", "Descrizione del progetto", 0, DG(progetto)),
            Testo(1, "G", "Committente (proprietà)", 0, DG(committente)),
            Testo(2, "G", "Progettista(i) degli impianti termici e dell'isolamento termico dell'edificio", 0,
                  DG(progettista)),
            Numero(3, "CE", "Pot. elettr. ausiliari a pieno carico [W]", T::Singolo, V::Intervallo, -0.001, 100000,
             "Potenza elettrica degli ausiliari a pieno carico", a, "#####0", S::Nessuno, 10, O::Progetto,
             DG(potenza_aux_ele_pieno_carico)),
            Testo(4, "B", "Descrizione", 0, DG(edificio)),
            Numero(5, "B", "Volume lordo riscaldato [m³]", T::Singolo, V::Intervallo, -0.0001, 1000000,
             "Volume riscaldato dell'edificio", o, "#################0.0#", S::Nessuno, 10, O::Progetto, DG(volume)),
            Numero(6, "B", "Superficie che racchiude il volume lordo riscaldato [m²]", T::Singolo, V::Intervallo, -0.0001,
             1000000, "Superficie disperdente dell'edificio", a, "#################0.0#", S::Nessuno, 10,
             O::Progetto, DG(superficie)),
            Numero(7, "B", "Numero dei piani riscaldati", T::InteroTroncato, V::Intervallo, -0.0001, 100,
             "Numero dei piani dell'edificio", o, "#################0", S::Nessuno, 10, O::Progetto,
             DG(numero_piani)),
            Numero(8, "CC", "Potenza al focolare [kW]", T::Singolo, V::Intervallo, -0.0001, 100000,
             "Potenza del focolare del generatore", a, "#####0.0##", S::Nessuno, 10, O::Progetto,
             DG(potenza_focolare), G::Combustione),
            // Up to 5% of the useful power once that is known (Commit).
            Numero(9, "CC", "Potenza degli ausiliari elettrici [kW]", T::Singolo, V::Intervallo, -0.0001, 100000,
             "Potenza degli ausiliari elettrici", a, "#####0.0##", S::Nessuno, 10, O::Progetto,
             DG(potenza_ausiliari), G::Combustione),
            Numero(10, "CC", "Potenza utile nominale [kW]", T::Singolo, V::Intervallo, -0.0001, 100000,
             "Potenza utile del generatore", a, "#####0.0##", S::LimiteAusiliari, 10, O::Progetto, DG(potenza_utile),
             G::Combustione),
            Numero(11, "CP", "Potenza nominale [kW]", T::Singolo, V::Intervallo, -0.0001, 100000,
             "Potenza nominale della pompa di calore", a, "#####0.0##", S::Nessuno, 10, O::Progetto, DG(resa),
             G::PompaDiCalore),
            Numero(12, "CP", "COP riferito alla temperatura esterna nominale", T::Singolo, V::Singolo, 1, 10,
             "COP riferito alla temperatura esterna nominale", o, "#0.00", S::Nessuno, 10, O::Progetto, DG(COP),
             G::PompaDiCalore),
            Numero(13, "CE", "Pot. elettr. ausiliari a carico parz. [W]", T::Singolo, V::Intervallo, -0.001, 100000,
             "Potenza elettrica ausiliari a carico intermedio", a, "#####0", S::Nessuno, 10, O::Progetto,
             DG(potenza_aux_ele_carico_intermedio)),
            Testo(14, "GD", "Descrizione", 0, DG(descrizione_generatore)),
            Numero(15, "B", "Superficie totale utile [m²]", T::Singolo, V::Intervallo, -0.0001, 1000000,
             "Area utile del pavimento", a, "#################0.0#", S::Nessuno, 10, O::Progetto, DG(area_pavi)),
            Numero(16, "CE", "Pot. elettr. ausiliari a carico nullo [W]", T::Singolo, V::Intervallo, -0.001, 100000,
             "Potenza elettrica ausiliari a carico nullo", a, "#####0", S::Nessuno, 10, O::Progetto,
             DG(potenza_aux_ele_carico_nullo)),
            Numero(17, "CE", "Tempo di attesa a bruciatore spento  [h]", T::Singolo, V::Intervallo, -0.0001, 24.00001,
             "Tempo di attesa a bruciatore spento", o, "#0.0#", S::Nessuno, 10, O::Progetto,
             DG(tempo_attesa_bruciatore)),
            Numero(18, "DI", "Potenza degli ausiliari elettrici [W]", T::Singolo, V::Intervallo, -0.0001, 100000,
             "Potenza degli ausiliari elettrici per la distribuzione", a, "#####0.0##", S::Nessuno, 10, O::Progetto,
             DG(potenza_elettrica_distribuzione)),
            Numero(19, "CE", "Tempo di attivazione del generatore [h]", T::Singolo, V::Intervallo, -0.0001, 24.00001,
             "Tempo di attivazione del generatore", o, "#0.0#", S::Nessuno, 10, O::Progetto, DG(tempo_attivazione)),
            Numero(20, "CC", "Rendimento termico utile al 100% della potenza utile nominale", T::Singolo, V::Singolo, 0.1,
             1.5, "Rendimento termico utile al 100% Pn", o, "0.000", S::Nessuno, 10, O::Progetto, MO(RendUtile100)),
            Numero(21, "CC", "Rendimento termico utile al 30% della potenza utile nominale", T::Singolo, V::Singolo, 0.1,
             1.5, "Rendimento termico utile al 30% Pn", o, "0.000", S::Nessuno, 10, O::Progetto, MO(RendUtile30)),
            Numero(22, "CC", "Rendimento di combustione", T::Singolo, V::Singolo, 0.1, 1, "Rendimento di combustione", o,
             "0.000", S::Nessuno, 10, O::Progetto, MO(RendComb)),
            Numero(23, "CP", "Temperatura esterna nominale [°C]", T::Singolo, V::Intervallo, -30, 30,
             "Temperatura esterna nominale", a, "##0.0", S::Nessuno, 10, O::Progetto, MO(TestNom)),
            Numero(24, "GD-d", "Temperatura di erogazione [°C]", T::Singolo, V::Intervallo, 4, 150,
             "Temperatura di erogazione", a, "##0.0", S::Nessuno, 10, O::Progetto, MO(Progetto_TempErog)),
            Numero(25, "GD-d", "Temperatura acqua di rete [°C]", T::Singolo, V::Intervallo, 4, 20,
             "Temperatura dell'acqua di rete", a, "##0.0", S::Nessuno, 10, O::Progetto, MO(Progetto_TempRete)),
            Numero(26, "B-I", "Fattore di correzione", T::Singolo, V::Intervallo, -0.0001, 1000, "Fattore di ripresa", o,
             "#######0", S::Nessuno, 0, O::Progetto, DG(fattore_ripresa)),
            Testo(27, "G",
                  "Sito in (specificare l'ubicazione o indicare che è da edificare nel terreno di cui si riportano "
                  "gli estremi del censimento al N.C.T.)",
                  0, DG(ubicazione)),
            Testo(28, "G", "Direttore(i) degli impianti termici e dell'isolamento termico dell'edificio", 0,
                  DG(direttore)),
            Testo(29, "CC", "", 10, DG(combustibile)),
            Testo(30, "GD", "Marca", 0, DG(marca_generatore)),
            Testo(31, "GD", "Modello", 0, DG(modello_generatore)),
            Numero(32, "GD-d", "Acqua calda richiesta [l/giorno]", T::Singolo, V::Intervallo, -0.001, 1000000,
             "Volume dell'acqua calda sanitaria giornaliero richesto", o, "#############0", S::Nessuno, 10,
             O::Progetto, MO(Volume_acqua_calda)),
            Numero(33, "GD-h", "Consumo massimo orario acs [l/h]", T::Singolo, V::Intervallo, -0.001, 1000000,
             "Consumo massimo orario dell'acqua calda sanitaria", o, "#############0", S::Nessuno, 10, O::Progetto,
             MO(litriOra_consumo_massimo_orario)),
            Numero(34, "GD-h", "Temperatura acqua di rete [°C]", T::Singolo, V::Intervallo, 4, 20,
             "Temperatura dell'acqua di rete", a, "##0.0", S::Nessuno, 10, O::Progetto, MO(litriOra_Tf)),
            Numero(35, "CC", "Potere calorifico inferiore [MJ/m³ (kg)]", T::Singolo, V::Intervallo, -0.0001, 100000,
             "Potere calorifico inferiore", o, "#######0.00", S::Nessuno, 10, O::Progetto, DG(PCI)),
            Numero(36, "CC", "Potere calorifico superiore [MJ/m³ (kg)]", T::Singolo, V::Intervallo, -0.0001, 100000,
             "Potere calorifico superiore", o, "#######0.00", S::Nessuno, 10, O::Progetto, DG(PCS)),
            Testo(37, "BT", "Tipologia", 0, PO(tipologia), T::Testo, O::PonteTipo),
            Testo(38, "BT", "Descrizione", 0, PO(descrizione), T::Testo, O::PonteTipo),
            Numero(39, "BT", "Trasmittanza lineica [W/m K]", T::Singolo, V::Intervallo, -10, 10,
             "Trasmittanza lineica del ponte termico", a, "##0.000", S::GrigliaDisperdenti, 10, O::PonteTipo,
             PO(trasm_lin)),
            Numero(40, "CE", "Rendimento di generazione", T::Singolo, V::Singolo, 0.01, 1.5, "Rendimento di generazione", o,
             "0.000", S::Nessuno, 10, O::Progetto, DG(rend_generazione)),
            Numero(41, "DI", "Rendimento di distribuzione", T::Singolo, V::Singolo, 0.1, 1, "Rendimento di distribuzione", o,
             "0.000", S::Nessuno, 10, O::Progetto, DG(etad_11300_2)),
            Testo(42, "ST", "Tipologia", 50, TI(categoria), T::TestoTalQuale, O::StrutturaTipo),
            Testo(43, "ST", "Descrizione", 0, TI(descrizione), T::TestoTalQuale, O::StrutturaTipo),
            Numero(44, "ST", "Interna [m² K/W]", T::Singolo, V::Intervallo, -0.001, 1000000,
             "Resistenza termica superficiale interna", a, "##0.000", S::RicalcolaStruttura, 10, O::StrutturaTipo,
             TI(resistenza_termica_sup_interna)),
            Numero(45, "ST", "Esterna [m² K/W]", T::Singolo, V::Intervallo, -0.001, 1000000,
             "Resistenza termica superficiale esterna", a, "##0.000", S::RicalcolaStruttura, 10, O::StrutturaTipo,
             TI(resistenza_termica_sup_esterna)),
            Numero(46, "ST", "Trasm. [W/m² K]", T::Singolo, V::Intervallo, -0.001, 1000, "Trasmittanza", a, "##0.000",
             S::GrigliaDisperdenti, 10, O::StrutturaTipo, TI(trasmittanza)),
            Numero(47, "ST", "Spessore totale [m]", T::Singolo, V::Intervallo, -0.001, 1000, "Spessore totale", o,
             "##0.000", S::Nessuno, 10, O::StrutturaTipo, TI(spessore_totale)),
            Numero(48, "ST", "Massa front. [Kg/m²]", T::Singolo, V::Intervallo, -0.001, 10000, "Massa frontale", a, "##0.00",
             S::Nessuno, 10, O::StrutturaTipo, TI(massa_frontale)),
            Numero(49, "ST", "Res. term. [m² K/W]", T::Singolo, V::Intervallo, -0.001, 1000, "Resistenza termica", a,
             "##0.000", S::Nessuno, 10, O::StrutturaTipo, TI(resistenza_termica)),
            Numero(50, "ST", "Res. term. fra i telai [m² K/W]", T::Singolo, V::Intervallo, -0.001, 1000,
             "Resistenza termica fra i telai", a, "##0.000", S::Nessuno, 10, O::StrutturaTipo,
             TI(resistenza_interspazio)),
            Numero(51, "ST", "Resistenza termica addizionale della chiusura [m² K/W]", T::Singolo, V::Intervallo, -0.001,
             1000, "Resistenza termica della tapparella", a, "##0.000", S::Nessuno, 10, O::StrutturaTipo,
             TI(resistenza_tapparella)),
            Numero(52, "B", "Prestazione energetica raggiungibile  [kWh/m² anno]", T::Singolo, V::Singolo, -1, 1000,
             "Prestazione energetica raggiungibile", o, "##########0", S::Nessuno, 0, O::Progetto,
             DG(prestazione_energetica_raggiungibile)),
            Numero(53, "GD-h", "Temperatura di erogazione [°C]", T::Singolo, V::Intervallo, 4, 150,
             "Temperatura di erogazione", a, "##0.0", S::Nessuno, 10, O::Progetto, MO(litriOra_Tm)),
            Numero(54, "GD-h", "Periodo di punta consumo acs [h]", T::Singolo, V::Intervallo, -0.001, 24,
             "Periodo di punta consumo acqua calda sanitaria", o, "##0.0", S::Nessuno, 10, O::Progetto,
             MO(litriOra_dp)),
            Numero(55, "GD-h", "Temperatura acqua di accumulo [°C]", T::Singolo, V::Intervallo, 4, 150,
             "Temperatura acqua di accumulo", a, "##0.0", S::Nessuno, 10, O::Progetto, MO(litriOra_Tc)),
            Numero(56, "GD-h", "Tempo di preriscaldamento [h]", T::Singolo, V::Intervallo, -0.001, 24,
             "Tempo di preriscaldamento", o, "##0.0", S::Nessuno, 10, O::Progetto, MO(litriOra_Pr)),
            Numero(57, "GD-d", "Produzione mediante fonti rinnovabili [%]", T::Singolo, V::Intervallo, -0.001, 100,
             "Percentuale produzione mediante fonti rinnovabili", a, "#############0.0", S::Nessuno, 10,
             O::Progetto, MO(Percentuale_acs_rinnovabile)),
            Numero(58, "CE", "Potenza utile a carico intermedio [kW]", T::Singolo, V::Intervallo, -0.001, 100000,
             "Potenza utile ausiliari a carico intermedio", a, "#####0", S::Nessuno, 10, O::Progetto,
             MO(theta_Pint)),
            Testo(59, "B-A", "Descrizione dell'unità immobiliare", 0, DG(sicilia_descrizione)),
            Numero(60, "B-A", "Superficie utile [m²]", T::Singolo, V::Intervallo, -0.0001, 1000000,
             "Area utile del pavimento", a, "#################0.0#", S::Nessuno, 10, O::Progetto,
             DG(sicilia_area_pavi)),
            Numero(61, "B-A", "Millesimi relativi al servizio di riscaldamento", T::InteroPari, V::Intervallo, -0.0001,
             1000, "Numero millesimi relativi al servizio di riscaldamento", o, "#################0", S::Nessuno, 4,
             O::Progetto, DG(sicilia_millesimi_risc)),
            Numero(62, "B-A", "Millesimi relativi alla produzione di ACS", T::InteroPari, V::Intervallo, -0.0001, 1000,
             "Numero millesimi relativi alla produzione di ACS", o, "#################0", S::Nessuno, 4,
             O::Progetto, DG(sicilia_millesimi_acs)),
            Numero(63, "B-A", "Volume [m³]", T::Singolo, V::Intervallo, -0.0001, 10000000, "Volume", o,
             "#################0.0#", S::Nessuno, 10, O::Progetto, DG(sicilia_volume)),
            Testo(64, "G", "Telefono", 30, DG(committente_telefono)),
            Testo(65, "G", "Indirizzo", 300, DG(committente_indirizzo)),
            Numero(68, "RS", "Superficie di apertura dei collettori [m²]", T::Singolo, V::Intervallo, -0.0001,
             99999.000001, "Superficie", a, "#####0.00", S::Nessuno, 10, O::Progetto, DG(rinnovabili_st_sup_tot)),
            Numero(69, "RS", "Angolo di tilt [°]", T::Singolo, V::Intervallo, -0.0001, 90.000001, "Inclinazione", a,
             "#####0.0", S::Nessuno, 10, O::Progetto, DG(rinnovabili_st_inclinazione)),
            Numero(70, "RP", "Angolo azimutale [°]", T::Singolo, V::Intervallo, -90.000001, 90.000001, "Azimut", o,
             "#####0.0", S::Nessuno, 10, O::Progetto, DG(rinnovabili_fv_azimut)),
            Numero(71, "RP", "Angolo di tilt [°]", T::Singolo, V::Intervallo, -0.0001, 90.000001, "Inclinazione", a,
             "#####0.0", S::Nessuno, 10, O::Progetto, DG(rinnovabili_fv_inclinazione)),
            Numero(72, "RP", "Fattore di potenza di picco [kW/m²]", T::Singolo, V::Intervallo, -0.0001, 10.000001,
             "Fattore di potenza di picco", o, "#####0.000", S::Nessuno, 10, O::Progetto, DG(rinnovabili_fv_Kpv)),
            Numero(73, "RP", "Superficie complessiva dei moduli [m²]", T::Singolo, V::Intervallo, -0.0001, 99999.000001,
             "Superficie complessiva", a, "#####0.00", S::Nessuno, 10, O::Progetto, DG(rinnovabili_fv_sup_tot)),
            Numero(74, "RS", "Angolo azimutale [°]", T::Singolo, V::Intervallo, -90.000001, 90.000001, "Azimut", o,
             "#####0.0", S::Nessuno, 10, O::Progetto, DG(rinnovabili_st_azimut)),
            Numero(75, "RS", "Frazione del volume di accumulo per ausiliari", T::Singolo, V::Intervallo, -0.0001, 1,
             "Frazione", a, "#####0.00", S::Nessuno, 10, O::Progetto, DG(rinnovabili_st_f_aux)),
            Numero(76, "RS", "Volume nominale di accumulo [l]", T::Singolo, V::Intervallo, -0.0001, 99999.000001, "Volume",
             o, "#####0.0", S::Nessuno, 10, O::Progetto, DG(rinnovabili_st_V_nom)),
            Numero(77, "RS", "Temperatura media di accumulo [°C]", T::Singolo, V::Intervallo, 0, 100, "Temperatura", a,
             "##0.0", S::Nessuno, 10, O::Progetto, DG(rinnovabili_st_temp_accumulo)),
            Numero(78, "RS", "Temp. media nel locale di accumulo [°C]", T::Singolo, V::Intervallo, 0, 100, "Temperatura", a,
             "##0.0", S::Nessuno, 10, O::Progetto, DG(rinnovabili_st_temp_accumulo_locali)),
            Numero(79, "RS", "Coeff. dispersione serbatoio accumulo [W/K]", T::Singolo, V::Intervallo, -10, 10,
             "Coefficente di dispersione", o, "##0.000", S::Nessuno, 10, O::Progetto,
             DG(rinnovabili_st_coeff_accumulo)),
            Testo(80, "G", "E-mail", 100, DG(committente_email)),
            Testo(303, "B", "Indirizzo", 200, DG(immobile_indirizzo), T::TestoTalQuale),
            Testo(304, "B", "Numero civico", 10, DG(immobile_civico), T::TestoTalQuale),
            Testo(305, "B", "Interno", 10, DG(immobile_interno), T::TestoTalQuale),
            Testo(306, "B", "Catasto del Comune di", 200, DG(immobile_comune_catasto), T::TestoTalQuale),
            Testo(307, "B", "Codice catastale", 200, DG(immobile_codice_catastale), T::TestoTalQuale),
            Testo(308, "B", "Foglio", 200, DG(immobile_foglio), T::TestoTalQuale),
            Testo(309, "B", "Numero/Particella", 30, DG(immobile_particella), T::TestoTalQuale),
            Testo(310, "B", "Sub", 30, DG(immobile_sub), T::TestoTalQuale),
        };
        return c;
    }();
    // Callers share this one vector by reference. Being const after its construction, it never
    // reallocates, so the address of a row stays valid until static objects are destroyed at exit.
    return campi;
}

#undef DG
#undef MO
#undef TI
#undef PO

// The pointer leads into the static table: the caller may keep it and must not delete it. An index
// without a row gives nullptr, which has to be tested before use, as MascheraText1 does.
const CampoText1* TrovaCampoText1(int indice)
{
    const auto& c = CampiText1();
    // Finds the first row whose index is not below the one sought, halving the range at each step.
    // The lambda compares a row with a bare number, in that order of arguments, so no dummy row
    // has to be built for the search.
    const auto i = std::lower_bound(c.begin(), c.end(), indice,
                                    [](const CampoText1& campo, int n) { return campo.indice < n; });
    // Stopping at a row is not yet a match: 66 stops at row 68 and 311 stops at the end, and both
    // give nullptr, while 68 gives its own row. The test against end() has to come first, since
    // end() must not be dereferenced.
    return i != c.end() && i->indice == indice ? &*i : nullptr;
}

// The names are derived from the table, so a new row gets its name without a change here. They
// keep the table's order, gaps included: the name for 65 is followed by the one for 68.
QStringList NomiText1()
{
    QStringList nomi;
    for (const CampoText1& c : CampiText1())
        nomi << NomeCtrl("Text1", c.indice);
    return nomi;
}

// The project comes as a non-const reference because a row's function hands out a writable
// pointer; nothing is written here. The row's generatore is not looked at either, so leaving a box
// empty while the other generator kind is shown is up to the caller.
QString TestoCampoText1(const CampoText1& campo, Progetto& p, const LogicaProgetto& finestra)
{
    // For a structure or bridge row this resolves the element selected right now, so the text has
    // to be asked for again after the selection changes. The function pointer is called without a
    // test: a row must always carry one, and a row without a field says so by returning an empty
    // Bersaglio.
    const Bersaglio b = campo.campo(p, finestra);
    // get_if gives null when the variant holds another type, so at most one of the three tests
    // succeeds; it returns a pointer to the stored pointer, hence the two stars. Trimming follows
    // the field's type and not TipoCampo: a TestoTalQuale field holding "  Scala B " is shown as
    // "Scala B" and keeps its blanks in the project.
    if (QString* const* t = std::get_if<QString*>(&b))
        return (*t)->trimmed();
    // Widening a single to double uncovers its rounding: 0.1 becomes about 0.1000000015. The mask,
    // with its few decimals, keeps those digits out of the box.
    if (float* const* f = std::get_if<float*>(&b))
        return FormatNumero(double(**f), campo.regola.maschera);
    // Truncated and rounded integers are shown alike, since the field already holds a whole number
    // by now.
    if (int16_t* const* i = std::get_if<int16_t*>(&b))
        return FormatNumero(double(**i), campo.regola.maschera);
    // Reached when the row's function returns std::monostate. None of the four macros does, so
    // this serves a row given a function of its own.
    return {};
}

QString MascheraText1(int indice)
{
    const CampoText1* c = TrovaCampoText1(indice);
    // A text box and an index without a row both end in "", so a caller that must tell them apart
    // has to ask TrovaCampoText1.
    return c ? c->regola.maschera : QString();
}

// The tests go from the index range to the boxes that take a sign, then to those without a filter,
// and what remains is Decimale. So 1 gives Nessuno, 23 ConSegno, 42 Nessuno and 5 Decimale. The
// lists are kept here and not in the table: a new row between 3 and 79 gets Decimale unless its
// index is added to one of them.
FiltroTasti FiltroText1(int indice)
{
    // Boxes 0 to 2, 80 and 303 to 310 are all text rows and are settled here, so they need no
    // entry in the lists below. A negative index ends here too.
    if (indice < 3 || indice >= 80)
        return FiltroTasti::Nessuno;
    // Among these are boxes whose range reaches well below zero, such as 23 from -30 and 39 from
    // -10. Without its entry, such a box would fall through to Decimale.
    for (int i : {3, 23, 24, 25, 34, 39, 70, 71, 74, 77, 78})
        if (indice == i)
            return FiltroTasti::ConSegno;
    // Free text inside the range 3 to 79 depends on this list: a description such as 43, if left
    // out, would get the filter for numbers.
    for (int i : {4, 14, 27, 28, 29, 30, 31, 37, 38, 41, 42, 43, 53, 54, 55, 56, 58, 59, 64, 65})
        if (indice == i)
            return FiltroTasti::Nessuno;
    // No check is made that the box exists, so 66 and 67, which have no row, get Decimale as well.
    return FiltroTasti::Decimale;
}

// The six indices are text rows with no length limit in the table: five descriptions and the
// location of the building. Like the filter lists, this one is kept by hand, so a new box with
// several lines has to be added here as well as to the table.
bool Text1Multilinea(int indice)
{
    for (int i : {0, 4, 14, 27, 38, 43})
        if (indice == i)
            return true;
    // Number boxes and indices without a row end here too.
    return false;
}

} // namespace caldavia
