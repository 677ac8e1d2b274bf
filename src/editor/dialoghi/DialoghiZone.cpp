/*
 * Runs four calculators for a zone or room: the unheated-room factor, the air changes, the areal
 * heat capacity and the radiator output. A constructor copies its records, creates the controls by
 * name and fills them; afterwards the handlers sort events by control name and call a method that
 * rewrites the result box from lists, options and copied fields. The outcome leaves as the text
 * given to Chiudi(), while the other edits stay in the public copies. Cancelling closes with empty
 * text, but values read when a box was left are already in the copy. The two estimate functions
 * are plain table lookups that touch no controls.
 */
#include "editor/dialoghi/DialoghiZone.h"

#include "calc/FattoriCorrezione.h"
#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {

// These words stand in a result box in place of a number and are compared exactly with the
// starting text, so they double as markers: a changed spelling would no longer match texts that
// carry the old one.
const QString Calcolato = QStringLiteral("Calcolato");
const QString Calcolata = QStringLiteral("Calcolata");

// Gives the name of one member of an indexed group, so that base "Option1" and 0 reach the control
// created as "Option1(0)".
QString N(const char* base, int i)
{
    return ModelloDialogo::NomeIndice(QLatin1String(base), i);
}

} // namespace

// --------------------------------------------------------------- frmFattoreBu

DialogoFattoreBu::DialogoFattoreBu(const ContestoNumeri& numeri, const Locale_nr& locale, const QString& inizio,
                                   int16_t tipoCalcolo, bool cancellabile)
    : Dialogo(QStringLiteral("frmFattoreBu"), QStringLiteral("Fattore di riduzione della temperatura Bu")),
      Locale(locale), TipoCalcoloBu(tipoCalcolo), numeri_(numeri), corrente_(inizio)
{
    Opzione(QStringLiteral("Option1(0)"),
            QStringLiteral("La temperatura dello spazio non riscaldato è specificata ed è pari a [°C]:"));
    Casella(QStringLiteral("Text2"), QString(), true);
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("La temperatura dello spazio non riscaldato non è specificata"))
        .campate = 2;
    Cornice(QStringLiteral("Frame1"), QString()).campate = 2;
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Tipo locale non riscaldato"), QStringLiteral("Frame1"));
    // The list is filled in the order of TabellaFattoreBu(), because aggiorna() uses the chosen
    // row directly as an index into that table. Sorting or filtering the entries here would pair a
    // room type with another type's factor.
    QStringList voci;
    for (const auto& [testo, valore] : TabellaFattoreBu())
        voci << testo;
    Elenco(QStringLiteral("Combo1"), voci, QStringLiteral("Frame1"), true);
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Fattore di riduzione della temperatura Bu"),
              QStringLiteral("Frame1"));
    Casella(QStringLiteral("Text1"), QStringLiteral("Frame1"), true);
    Pulsante(QStringLiteral("Command2"), QStringLiteral("Cancella locale non riscaldato")).abilitato = cancellabile;
    PulsantiOkAnnulla();
    // The option has to be chosen before aggiorna(), which reads it back to decide what is enabled
    // and what Text1 shows.
    ScegliOpzione(N("Option1", TipoCalcoloBu == 0 ? 0 : 1));
    aggiorna();
    // aggiorna() fills Text2 only when the temperature is the given datum; this fills it for the
    // other option too, so the disabled box still shows the room's temperature.
    MostraNumero(QStringLiteral("Text2"), Locale.temperatura_interna, QStringLiteral("#0.0"));
}

// Brings the controls in line with the chosen option. With option 0 the temperature box is live
// and Text1 holds the marker word; with option 1 the frame is live and Text1 holds a factor.
void DialogoFattoreBu::aggiorna()
{
    const bool data = OpzioneScelta(QStringLiteral("Option1")) == 0;
    Abilita({QStringLiteral("Frame1"), QStringLiteral("Label1(0)"), QStringLiteral("Label1(1)"), QStringLiteral("Combo1"),
             QStringLiteral("Text1")},
            !data);
    (*this)[QStringLiteral("Text2")].abilitato = data;
    auto& t = (*this)[QStringLiteral("Text1")];
    if (data) {
        t.testo = Calcolato;
        MostraNumero(QStringLiteral("Text2"), Locale.temperatura_interna, QStringLiteral("#0.0"));
    } else {
        const int k = (*this)[QStringLiteral("Combo1")].indice;
        // A chosen row gives its table factor. Without one, the last text is parsed and
        // reformatted, so "0.5" stays 0.50; the marker word is no number and counts as 0.
        const double v = k >= 0 ? TabellaFattoreBu()[size_t(k)].second
                                : (corrente_ == Calcolato ? 0.0 : valore_numerico(corrente_));
        t.testo = FormatNumero(v, QStringLiteral("####0.00"));
    }
    OkSeNonVuoto(QStringLiteral("Text1"));
    // Remembering the text just shown lets the next call start from it when no row is chosen.
    corrente_ = t.testo;
}

// Reads Text2 into the room's copy under a rule with limits -0.001 and 50 and one decimal. Both
// leaving the box and confirming come through here, so the two apply the same rule.
void DialogoFattoreBu::leggiTemperatura()
{
    LeggiCampo(numeri_, QStringLiteral("Text2"),
               {-0.001, 50, QStringLiteral("Temperatura del locale non riscaldato"), 1, QStringLiteral("#0.0")},
               Locale.temperatura_interna);
}

void DialogoFattoreBu::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1"))) {
        aggiorna();
    } else if (nome == QLatin1String("Command2")) {
        Chiudi(EsitoDialogo::Altro, QStringLiteral("cancella"));
    } else if (Ok(nome)) {
        if (OpzioneScelta(QStringLiteral("Option1")) == 0) {
            TipoCalcoloBu = 0;
            // Confirming reads the box again, so the temperature does not depend on the box having
            // been left first.
            leggiTemperatura();
        } else {
            TipoCalcoloBu = 1;
        }
        // With the temperature given, the text returned is the marker word and not a factor; the
        // caller finds the temperature in Locale and the choice in TipoCalcoloBu.
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoFattoreBu::suScelta(const QString&)
{
    aggiorna();
}

void DialogoFattoreBu::suModifica(const QString& nome)
{
    if (nome == QLatin1String("Text1"))
        OkSeNonVuoto(nome);
}

void DialogoFattoreBu::suFuoco(const QString& nome)
{
    if (nome == QLatin1String("Text1"))
        OkSeNonVuoto(nome);
}

void DialogoFattoreBu::suUscita(const QString& nome)
{
    if (nome == QLatin1String("Text2"))
        leggiTemperatura();
}

// ------------------------------------------------------------------- forzata2

namespace {

// Minimum air changes by row of Combo1. This table and the three below are indexed by list row, so
// their order must follow the entries set in the DialogoRicambi constructor.
const float NMin[] = {0.5f, 1.5f, 1.0f, 2.0f};
// First index: 0 for single-family houses, 1 for other buildings. Second index: airtightness high,
// medium, low, so a leakier building has the larger figure.
const float N50[2][3] = {{3, 7, 12}, {1, 3.5f, 6}};
// Three shielding classes of three rows each, by exposed openings: none, one, more than one. Row 4
// is medium shielding (class 1) with one opening (1), 3 * 1 + 1, and gives 0.02.
const float ESchermatura[] = {0, 0.03f, 0.05f, 0, 0.02f, 0.03f, 0, 0.01f, 0.02f};
const float EpsAltezza[] = {1.0f, 1.2f, 1.5f};

// Bounds-checked lookup: an unset row (-1) or one past the end gives 0. The sign is tested before
// the cast, since -1 as size_t would be a huge index.
template <size_t n>
float riga(const float (&t)[n], int i)
{
    return i >= 0 && size_t(i) < n ? t[i] : 0.0f;
}

} // namespace

// Example: rows 0, 0, 1, 1, 1 give a minimum of 0.5 and 2 * 7 * 0.03 * 1.2 = 0.504, so the result
// is 0.504. With height row 0 the product is 0.42 and the minimum 0.5 wins. An unset row among the
// last three makes the product 0, which leaves the minimum alone.
float ricambi_naturali(int c1, int c3, int c4, int c5, int c6)
{
    const float nmin = riga(NMin, c1);
    const float n50 = c4 >= 0 && c4 < 3 ? N50[c3 == 0 ? 0 : 1][c4] : 0.0f;
    const float r = 2 * n50 * riga(ESchermatura, c5) * riga(EpsAltezza, c6);
    return float(ArrotondaPari(r > nmin ? r : nmin, 3));
}

DialogoRicambi::DialogoRicambi(const ZonaTermica& zona, const caldavia::Locale& locale, const QString& cornice)
    : Dialogo(QStringLiteral("forzata2"), QStringLiteral("Determinazione del numero di ricambi d'aria")), Zona(zona),
      Locale(locale)
{
    const QString f1 = QStringLiteral("Frame1");
    Cornice(f1, cornice);
    Cornice(QStringLiteral("Frame2"), QStringLiteral("Tipo ventilazione"), f1).campate = 2;
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Naturale"), QStringLiteral("Frame2"));
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Meccanica"), QStringLiteral("Frame2"), true);
    const QString f3 = QStringLiteral("Frame3");
    Cornice(f3, QString(), f1).campate = 2;
    (*this)[f3].visibile = false;
    struct Lista {
        const char* nome;
        const char* etichetta;
        QStringList voci;
    };
    // The order of these five lists is relied on twice: their entries match the rows of the lookup
    // tables, and the lists themselves match the saved rows in `righe` below.
    const Lista liste[] = {
        {"Combo1", "Tipo ambiente",
         {QStringLiteral("Ambiente abitabile (predefinito)"), QStringLiteral("Cucina o bagno con finestra"),
          QStringLiteral("Ufficio"), QStringLiteral("Sala riunioni, aula scolastica")}},
        {"Combo3", "Tipo costruzione", {QStringLiteral("Abitazioni unifamiliari"), QStringLiteral("Altre abitazioni o edifici")}},
        {"Combo4", "Grado di tenuta all'aria dell'edificio",
         {QStringLiteral("Alto"), QStringLiteral("Medio"), QStringLiteral("Basso")}},
        {"Combo5", "Tipo schermatura",
         {QStringLiteral("Nessuna: senza aperture esposte"), QStringLiteral("Nessuna: una apertura esposta"),
          QStringLiteral("Nessuna: più di una apertura esposta"), QStringLiteral("Media: senza aperture esposte"),
          QStringLiteral("Media: una apertura esposta"), QStringLiteral("Media: più di una apertura esposta"),
          QStringLiteral("Forte: senza aperture esposte"), QStringLiteral("Forte: una apertura esposta"),
          QStringLiteral("Forte: più di una apertura esposta")}},
        {"Combo6", "Altezza dello spazio riscaldato",
         {QStringLiteral("0 - 10 [m]"), QStringLiteral(">10 - 30 [m]"), QStringLiteral(">30 [m]")}},
    };
    for (const Lista& l : liste) {
        Etichetta(QStringLiteral("lbl_") + QLatin1String(l.nome), QString::fromUtf8(l.etichetta), f3);
        Elenco(QLatin1String(l.nome), l.voci, f3, true);
    }
    const QString f4 = QStringLiteral("Frame4");
    Cornice(f4, QStringLiteral("Ventilazione forzata"), f1).campate = 2;
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Portata d'aria di progetto [m³/h]"), f4);
    Casella(QStringLiteral("Text1(0)"), f4, true);
    Etichetta(QStringLiteral("Label1(3)"), QStringLiteral("Tipo sistema"), f4);
    Elenco(QStringLiteral("Combo2"), {QStringLiteral("Portata di progetto"), QStringLiteral("0,6 della portata di progetto")},
           f4, true);
    Etichetta(QStringLiteral("Label1(4)"), QStringLiteral("Fattore di efficienza del recuperatore di calore se presente"),
              f4);
    Casella(QStringLiteral("Text1(4)"), f4, true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Numero ricambi d'aria [1/h]"), f1).visibile = false;
    Casella(QStringLiteral("Text2"), f1, true);
    PulsantiOkAnnulla();

    MostraNumero(QStringLiteral("Text1(0)"), Zona.nf, QStringLiteral("###0.00"));
    MostraNumero(QStringLiteral("Text1(4)"), Zona.etav, QStringLiteral("##0.00"));
    // Same order as `liste`; Combo2 has no saved row and is not among them.
    const int16_t righe[] = {Locale.vent_nat_c1, Locale.vent_nat_c3, Locale.vent_nat_c4, Locale.vent_nat_c5,
                             Locale.vent_nat_c6};
    for (int k = 0; k < 5; ++k) {
        auto& c = (*this)[QLatin1String(liste[k].nome)];
        // A saved row outside the list's entries becomes -1, no choice, which ricambi_naturali()
        // accepts.
        c.indice = righe[k] >= 0 && righe[k] < c.voci.size() ? righe[k] : -1;
    }
    // Fills Text2 before an option is applied. opzione(0) repeats the estimate, while opzione(1)
    // does not recalculate, so the natural estimate is then the number first shown.
    naturali();
    // Any other ventilation type skips opzione(), so Frame3 and the result's label stay hidden
    // until an option is clicked.
    if (Locale.tipo_ventilazione >= 0 && Locale.tipo_ventilazione <= 1)
        opzione(Locale.tipo_ventilazione);
    OkSeNonVuoto(QStringLiteral("Text2"));
}

void DialogoRicambi::naturali()
{
    auto r = [this](const char* n) { return (*this)[QLatin1String(n)].indice; };
    RicambiCalcolati = ricambi_naturali(r("Combo1"), r("Combo3"), r("Combo4"), r("Combo5"), r("Combo6"));
    MostraNumero(QStringLiteral("Text2"), RicambiCalcolati, QStringLiteral("####0.000"));
}

// Air changes from the design flow, reduced by the system factor and by the heat recovery, then
// divided by the zone's volume. Example: flow 200, row 1, efficiency 0.5 and volume 300 give 120,
// then 60, then 0.2.
void DialogoRicambi::meccanici()
{
    // Without a system chosen the flow is not set and nothing is computed.
    const int sistema = (*this)[QStringLiteral("Combo2")].indice;
    if (sistema < 0)
        return;
    const float f = sistema == 0 ? Zona.nf : 0.6f * Zona.nf;
    float r = f * (1 - Zona.etav);
    // The test avoids dividing by a zero volume.
    if (Zona.volume != 0)
        r /= Zona.volume;
    RicambiCalcolati = float(ArrotondaPari(r, 3));
    MostraNumero(QStringLiteral("Text2"), RicambiCalcolati, QStringLiteral("####0.000"));
}

// Applies ventilation option i. Only the natural one shows the five lists and recalculates;
// switching to 1 leaves the number in Text2 as it was.
void DialogoRicambi::opzione(int i)
{
    ScegliOpzione(N("Option1", i));
    (*this)[QStringLiteral("Frame4")].visibile = false;
    (*this)[QStringLiteral("Label1(2)")].visibile = true;
    (*this)[QStringLiteral("Frame3")].visibile = i == 0;
    if (i == 0)
        naturali();
}

void DialogoRicambi::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1("))) {
        opzione(OpzioneScelta(QStringLiteral("Option1")));
    } else if (Ok(nome)) {
        // The list rows reach the copy only on confirmation, unlike Zona.nf and Zona.etav, which
        // change as soon as their boxes are left.
        auto r = [this](const char* n) { return int16_t((*this)[QLatin1String(n)].indice); };
        Locale.vent_nat_c1 = r("Combo1");
        Locale.vent_nat_c3 = r("Combo3");
        Locale.vent_nat_c4 = r("Combo4");
        Locale.vent_nat_c5 = r("Combo5");
        Locale.vent_nat_c6 = r("Combo6");
        // The text of the box is returned, so a number typed over the estimate counts;
        // RicambiCalcolati still holds the last calculated one.
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text2")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
    OkSeNonVuoto(QStringLiteral("Text2"));
}

void DialogoRicambi::suScelta(const QString& nome)
{
    // Combo2 belongs to the mechanical calculation; the five other lists feed the natural one.
    if (nome == QLatin1String("Combo2"))
        meccanici();
    else
        naturali();
    OkSeNonVuoto(QStringLiteral("Text2"));
}

void DialogoRicambi::suModifica(const QString& nome)
{
    if (nome == QLatin1String("Text2"))
        OkSeNonVuoto(nome);
}

void DialogoRicambi::suFuoco(const QString&)
{
    OkSeNonVuoto(QStringLiteral("Text2"));
}

void DialogoRicambi::suUscita(const QString& nome)
{
    if (nome == QLatin1String("Text1(0)")) {
        // The capped value is written back to the box, so that the box and the copy agree before
        // the recalculation.
        Zona.nf = float(std::min(Numero(nome), 100000.0));
        MostraNumero(nome, Zona.nf, QStringLiteral("###0.00"));
        meccanici();
    } else if (nome == QLatin1String("Text1(4)")) {
        // The cap at 1 keeps the factor 1 - etav in meccanici() from turning negative: an entry of
        // 1.4 becomes 1.00.
        Zona.etav = float(std::min(Numero(nome), 1.0));
        MostraNumero(nome, Zona.etav, QStringLiteral("##0.00"));
        meccanici();
    }
    // Needed here as well because meccanici() returns early without a chosen system.
    OkSeNonVuoto(QStringLiteral("Text2"));
}

// --------------------------------------------------------- frmCapacitaTermica

float stima_capacita_termica(int intonaco, int isolamento, int pareti, int pavimentazione, int piani)
{
    // These three rows are needed in every case; the walls are checked further down, where they
    // first matter.
    if (intonaco < 0 || intonaco > 1 || isolamento < 0 || isolamento > 1 || pavimentazione < 0 || pavimentazione > 2)
        return 0;
    // Floor counts 0 and 1 share the first column, 2 has the second, and anything else falls in
    // the third.
    const int colonna = (piani == 0 || piani == 1) ? 0 : (piani == 2 ? 1 : 2);
    // Rows by plaster, insulation, walls (only without inner insulation),
    // flooring; columns up to 1 floor, 2 floors, 3 or more.
    static const float GessoInterno[3][3] = {{75, 75, 85}, {85, 95, 105}, {95, 105, 115}};
    static const float GessoEsterno[2][3][3] = {{{95, 95, 95}, {115, 115, 115}, {115, 125, 135}},
                                                {{105, 95, 95}, {115, 125, 125}, {125, 135, 135}}};
    static const float MaltaInterno[3][3] = {{105, 105, 105}, {115, 125, 135}, {125, 135, 135}};
    static const float MaltaEsterno[3][3][3] = {{{125, 125, 115}, {145, 145, 145}, {145, 145, 155}},
                                                {{135, 135, 125}, {155, 155, 155}, {155, 165, 165}},
                                                {{145, 135, 125}, {165, 165, 165}, {165, 165, 165}}};
    // Inner insulation returns before the wall check, so an unset wall row is accepted here. This
    // agrees with opzioni(), which disables Combo3 in that case.
    if (isolamento == 0)
        return (intonaco == 0 ? GessoInterno : MaltaInterno)[pavimentazione][colonna];
    if (pareti < 0 || pareti > 2)
        return 0;
    // The gypsum table has two wall groups, light and the rest, so rows 1 and 2 read the same
    // figures; the mortar table tells all three apart.
    if (intonaco == 0)
        return GessoEsterno[pareti == 0 ? 0 : 1][pavimentazione][colonna];
    return MaltaEsterno[pareti][pavimentazione][colonna];
}

DialogoCapacitaTermica::DialogoCapacitaTermica(const ZonaTermica& zona, int16_t numeroPiani, const QString& inizio,
                                               const QString& caption)
    : Dialogo(QStringLiteral("frmCapacitaTermica"), caption), Zona(zona), piani_(numeroPiani), inizio_(inizio)
{
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Stima semplificata in base al prospetto 16 - UNI/TS 11300-1"));
    const QString f = QStringLiteral("Frame1");
    Cornice(f, QString());
    const char* etichette[] = {"Tipo intonaco", "Tipo isolamento", "Pareti esterne", "Pavimentazione"};
    const QStringList voci[] = {{QStringLiteral("Gesso"), QStringLiteral("Malta")},
                                {QStringLiteral("Interno"), QStringLiteral("Assente/Esterno")},
                                {QStringLiteral("Leggere/Blocchi"), QStringLiteral("Medie"), QStringLiteral("Pesanti")},
                                {QStringLiteral("Tessile"), QStringLiteral("Legno"), QStringLiteral("Piastrelle")}};
    for (int k = 0; k < 4; ++k) {
        Etichetta(N("Label1", k + 1), QLatin1String(etichette[k]), f);
        Elenco(QStringLiteral("Combo%1").arg(k + 1), voci[k], f, true);
    }
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Capacità termica per unità di superficie di involucro [kJ/m² K]"),
              f);
    Casella(QStringLiteral("Text1"), f, true);
    Opzione(QStringLiteral("Option1(1)"),
            QStringLiteral("Calcolo analitico (UNI EN ISO 13786 - Matrice di trasferimento)"));
    // OK starts disabled and is left to opzioni(): with the table it depends on Text1, with the
    // analytic calculation it is simply enabled.
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;

    if (inizio != Calcolata) {
        ScegliOpzione(QStringLiteral("Option1(0)"));
        opzioni();
        (*this)[QStringLiteral("Text1")].testo = inizio;
        // inizio_ is what suChiusura() returns: empty if the dialog opened on a number, the marker
        // word if it opened on that.
        inizio_.clear();
    } else {
        ScegliOpzione(QStringLiteral("Option1(1)"));
        opzioni();
    }
    // The zone's saved type has the last word on the option, whatever the starting text suggested
    // above.
    ScegliOpzione(N("Option1", Zona.tipo_capacita_termica == 1 ? 1 : 0));
    opzioni();
    const int16_t righe[] = {Zona.tipo_intonaco, Zona.tipo_isolamento, Zona.tipo_pareti_esterne,
                             Zona.tipo_pavimentazione};
    for (int k = 0; k < 4; ++k) {
        auto& c = (*this)[QStringLiteral("Combo%1").arg(k + 1)];
        const int r = righe[k] >= 0 && righe[k] < c.voci.size() ? righe[k] : -1;
        // Acts as if the user had chosen each row: a changed row runs stima(), which shows 0.0
        // until the needed rows are in place. If no row changes, stima() is not called and the
        // starting text survives.
        if (r != c.indice) {
            c.indice = r;
            stima();
        }
    }
    // Repeated because the insulation row, set in the loop, decides whether the walls list is
    // enabled.
    opzioni();
}

void DialogoCapacitaTermica::stima()
{
    auto r = [this](int k) { return (*this)[QStringLiteral("Combo%1").arg(k)].indice; };
    MostraNumero(QStringLiteral("Text1"), stima_capacita_termica(r(1), r(2), r(3), r(4), piani_),
                 QStringLiteral("####0.0"));
    // OK depends on Text1 only while the table option is chosen; the analytic one does not return
    // that text.
    if (OpzioneScelta(QStringLiteral("Option1")) == 0)
        OkSeNonVuoto(QStringLiteral("Text1"));
}

void DialogoCapacitaTermica::opzioni()
{
    const bool tabella = OpzioneScelta(QStringLiteral("Option1")) == 0;
    Abilita({QStringLiteral("Frame1"), QStringLiteral("Label1(1)"), QStringLiteral("Label1(2)"), QStringLiteral("Label1(3)"),
             QStringLiteral("Label1(4)"), QStringLiteral("Label1(0)"), QStringLiteral("Combo1"), QStringLiteral("Combo2"),
             QStringLiteral("Combo3"), QStringLiteral("Combo4")},
            tabella);
    (*this)[QStringLiteral("Text1")].abilitato = true;
    if (tabella) {
        // This must follow the general Abilita() above, which enables Combo3 with the rest. Only
        // inner insulation (row 0) switches the walls off; an unset row leaves them on.
        const bool pareti = (*this)[QStringLiteral("Combo2")].indice != 0;
        Abilita({QStringLiteral("Label1(3)"), QStringLiteral("Combo3")}, pareti);
        OkSeNonVuoto(QStringLiteral("Text1"));
    } else {
        (*this)[QStringLiteral("Command1(0)")].abilitato = true;
    }
}

void DialogoCapacitaTermica::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1("))) {
        opzioni();
    } else if (Ok(nome)) {
        const bool tabella = OpzioneScelta(QStringLiteral("Option1")) == 0;
        // The four rows are saved even for the analytic calculation, so the table choices are kept
        // in the copy; just the returned text differs, the number or the marker word.
        Zona.tipo_capacita_termica = tabella ? 0 : 1;
        Zona.tipo_intonaco = int16_t((*this)[QStringLiteral("Combo1")].indice);
        Zona.tipo_isolamento = int16_t((*this)[QStringLiteral("Combo2")].indice);
        Zona.tipo_pareti_esterne = int16_t((*this)[QStringLiteral("Combo3")].indice);
        Zona.tipo_pavimentazione = int16_t((*this)[QStringLiteral("Combo4")].indice);
        Chiudi(EsitoDialogo::Ok, tabella ? (*this)[QStringLiteral("Text1")].testo : Calcolata);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoCapacitaTermica::suScelta(const QString& nome)
{
    // The insulation decides whether the walls list applies, so the controls are refreshed before
    // the new estimate.
    if (nome == QLatin1String("Combo2"))
        opzioni();
    stima();
}

void DialogoCapacitaTermica::suModifica(const QString& nome)
{
    if (nome == QLatin1String("Text1"))
        OkSeNonVuoto(nome);
}

void DialogoCapacitaTermica::suFuoco(const QString& nome)
{
    if (nome == QLatin1String("Text1"))
        OkSeNonVuoto(nome);
}

void DialogoCapacitaTermica::suChiusura()
{
    Chiudi(EsitoDialogo::Chiusura, inizio_);
}

// ------------------------------------------------------------------ radiatore

namespace {

// Ties a radiator field to the rule for reading and showing it. The member pointer lets one loop
// serve all three numbers.
struct CampoRadiatore {
    float ElementoDiRadiatore::*campo;
    RegolaNumero regola; // of the absolute value
};

// Entry k belongs to box Text1(k + 1); the constructor and suUscita() both count on this order.
const CampoRadiatore CampiRadiatore[3] = {
    {&ElementoDiRadiatore::potenza_nominale, {-0.00001, 10000, "Potenza nominale del radiatore", 1, "########0", true}},
    {&ElementoDiRadiatore::espn, {-0.00001, 9, "Esponente \"n\"", 0, "0.0#", true}},
    {&ElementoDiRadiatore::deltat, {-0.00001, 99, "Differenza di temperatura", 1, "#0.0", true}},
};

} // namespace

DialogoRadiatore::DialogoRadiatore(const ContestoNumeri& numeri, const caldavia::Locale& locale)
    : Dialogo(QStringLiteral("radiatore"), QStringLiteral("Determinazione della potenza dell'elemento radiante")),
      Locale(locale), numeri_(numeri)
{
    Immagine(QStringLiteral("Image1(24)"), QStringLiteral("radiatore"));
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Descrizione"));
    auto& d = Casella(QStringLiteral("Text1(0)"), QString(), true, FiltroTasti::Nessuno, 0);
    d.multiriga = true;
    d.destra = false;
    const char* etichette[] = {"Potenza nominale [W]", "Esponente \"n\"", "ΔT [°C]", "Potenza effettiva [W]"};
    for (int k = 1; k <= 4; ++k) {
        Etichetta(N("Label1", k), QString::fromUtf8(etichette[k - 1]));
        Casella(N("Text1", k), QString(), true);
    }
    Pulsante(QStringLiteral("Command1(0)"), QStringLiteral("Ok")).predefinito = true;
    Pulsante(QStringLiteral("Command1(1)"), QStringLiteral("Annulla"), BarraPulsanti, true).annulla = true;
    Pulsante(QStringLiteral("Command2"), QStringLiteral("Elimina"), BarraPulsanti, true);

    auto& r = Locale.ElementoDiRadiatore;
    // A radiator not in use is replaced by an empty one, so leftover data is not shown. One in use
    // is recalculated first, so that the output shown below matches its fields.
    if (!InUso(r.in_uso))
        r = ElementoDiRadiatoreVuoto();
    else
        calcola();
    (*this)[QStringLiteral("Text1(0)")].testo = r.descrizione.trimmed();
    for (int k = 0; k < 3; ++k)
        MostraNumero(N("Text1", k + 1), r.*CampiRadiatore[k].campo, CampiRadiatore[k].regola.maschera);
    // Shown from the copy, so an output stored earlier appears even if calcola() did not run or
    // left the box empty. OK is then enabled whatever the check in calcola() decided.
    MostraNumero(QStringLiteral("Text1(4)"), Locale.potenza_elemento, QStringLiteral("########0"));
    (*this)[QStringLiteral("Command1(0)")].abilitato = true;
}

// Scales the nominal output by (deltat / 60) to the power espn. At 60 the ratio is 1 and the
// output equals the nominal one; 1000 W with exponent 1.3 and 30 degrees gives about 406 W.
void DialogoRadiatore::calcola()
{
    const auto& r = Locale.ElementoDiRadiatore;
    auto& t = (*this)[QStringLiteral("Text1(4)")];
    // Cleared first, so that without a positive exponent and temperature difference the box stays
    // empty instead of showing an outdated result; Locale.potenza_elemento keeps its previous
    // value.
    t.testo.clear();
    if (r.espn > 0 && r.deltat > 0) {
        Locale.potenza_elemento = float(r.potenza_nominale * std::pow(double(r.deltat) / 60.0, double(r.espn)));
        MostraNumero(t.nome, Locale.potenza_elemento, QStringLiteral("########0"));
    }
    OkSeNonVuoto(t.nome);
}

// Typing in any box enables OK again, also after calcola() has checked an empty result.
void DialogoRadiatore::suModifica(const QString&)
{
    (*this)[QStringLiteral("Command1(0)")].abilitato = true;
}

void DialogoRadiatore::suUscita(const QString& nome)
{
    auto& r = Locale.ElementoDiRadiatore;
    if (nome == QLatin1String("Text1(0)")) {
        r.descrizione = (*this)[nome].testo;
    } else {
        // The output box, Text1(4), matches none of the three entries, so a figure typed there is
        // not read into the copy; suClic() returns it as text.
        for (int k = 0; k < 3; ++k)
            if (nome == N("Text1", k + 1)) {
                LeggiCampo(numeri_, nome, CampiRadiatore[k].regola, r.*CampiRadiatore[k].campo);
                calcola();
            }
    }
    // Leaving any box marks the radiator as in use, even if nothing was changed; without the mark
    // the constructor would replace the data with an empty record next time.
    r.in_uso = QStringLiteral("S");
}

void DialogoRadiatore::suClic(const QString& nome)
{
    if (Ok(nome)) {
        const QString t = (*this)[QStringLiteral("Text1(4)")].testo;
        // An output that reads as 0 is returned as empty text.
        Chiudi(EsitoDialogo::Ok, valore_numerico(t) == 0 ? QString() : t);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    } else if (nome == QLatin1String("Command2")) {
        // Deletion has its own outcome and the text "-1", which keeps it distinct from a confirmed
        // empty output.
        Chiudi(EsitoDialogo::Altro, QStringLiteral("-1"));
    }
}

} // namespace caldavia
