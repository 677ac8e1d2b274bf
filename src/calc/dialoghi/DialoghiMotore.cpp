/*
 * Runs three input dialogs: the peak power factor of photovoltaic modules, the transmittance
 * towards the ground and the correction factor Btr,x. Each constructor builds the controls by
 * name, and the handlers find them again by the same names, so a renamed control must be changed
 * in both places. Choices and typed values go into the dialog's members, the shown result is
 * refreshed from them, and OK is enabled only while the result has text. Chiudi ends a dialog with
 * an outcome and a text. The ground dialog is driven by a table that ties each box to a field of
 * the structure.
 */
#include "calc/dialoghi/DialoghiMotore.h"

#include "calc/FattoriCorrezione.h"
#include "calc/Rinnovabili.h"
#include "calc/Terreno.h"
#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {

const QString CampoNonEditabile = QStringLiteral("Campo non editabile");
// Used both as the text shown in place of a number and as the mark recognised when the text is
// read back, so the two uses must share this constant.
const QString Calcolato = QStringLiteral("Calcolato");

} // namespace

// ------------------------------------------------------------ frmFotovPicco

DialogoFotovPicco::DialogoFotovPicco(const StatoApplicazione& stato, BarraStato& barra, int16_t sceltaAttuale)
    : Dialogo(QStringLiteral("frmFotovPicco"), QStringLiteral("Valori del fattore di potenza di picco Kpv")),
      TipoModulo(sceltaAttuale), stato_(stato), barra_(barra)
{
    // The position in this list is what suScelta passes to fattore_potenza_picco, so the entries
    // must keep the order of the source table.
    QStringList tipi;
    for (const auto& t : TipiModuloFotovoltaico())
        tipi << t;
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Tipo di modulo fotovoltaico"));
    Elenco(QStringLiteral("Combo1"), tipi, QString(), true);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Fattore di potenza di picco [kW/m²]"));
    Risultato(QStringLiteral("Label2"), QString(), true);
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

// Turns the chosen row into the factor and shows it. Kpv changes only when the row has a factor,
// and a Kpv that is not above 0 leaves the label empty, which in turn keeps OK disabled.
void DialogoFotovPicco::suScelta(const QString&)
{
    const int i = (*this)[QStringLiteral("Combo1")].indice;
    if (const auto k = fattore_potenza_picco(i))
        Kpv = *k;
    TipoModulo = int16_t(i);
    (*this)[QStringLiteral("Label2")].testo = Kpv > 0 ? FormatNumero(Kpv, QStringLiteral("##0.000")) : QString();
    OkSeNonVuoto(QStringLiteral("Label2"));
}

// OK returns the text of the label, that is the factor already formatted with three decimals, not
// the number in Kpv. Cancelling returns an empty text.
void DialogoFotovPicco::suClic(const QString& nome)
{
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Label2")].testo);
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

// The result cannot be typed, so pressing on it only explains this in the status bar.
void DialogoFotovPicco::suPremuto(const QString& nome)
{
    if (nome == QLatin1String("Label2"))
        MostraMessaggioStato(barra_, stato_, CampoNonEditabile);
}

// ------------------------------------------------------------------ terreno

namespace {

// One row describes one box completely, so building, opening and leaving the boxes need no code of
// their own for each field. The name must begin with "txt_", because the label's name is derived
// by cutting four characters.
struct CampoTerreno {
    const char* nome;
    // Pointer to member: s_.*campo reads or writes the field of the dialog's structure that
    // belongs to the box.
    float StrutturaEdilizia::*campo;
    const char* pagina;
    const char* etichetta;
    RegolaNumero regola;       // its mask on leaving the box
    // Used only for the first display; once the box has been left, the mask in regola applies.
    const char* mascheraApertura;
    // Whether leaving the box computes the transmittance again.
    bool ricalcola;
};

// The boxes in the order of their pages.
const CampoTerreno CampiTerreno[] = {
    {"txt_lambda_ter", &StrutturaEdilizia::lambda_ter, "Pagina1", "Cond. [W/m K]", {-0.001, 20,
     "Conducibilità del terreno", 1, "#0.00"}, "#0.00", true},
    {"txt_fv", &StrutturaEdilizia::fv, "Pagina1", "fv", {-0.001, 1, "Fattore di protezione dal vento", 0, "0.00"},
     "0.00", false},
    {"txt_Rf", &StrutturaEdilizia::Rf, "Pagina2", "Resistenza termica dell'isolamento interno [m² K/W]", {-0.001,
     100000, "Resistenza termica dell'isolante interno", 1, "###0.000"}, "##0.000", true},
    {"txt_Rsi", &StrutturaEdilizia::Rsi, "Pagina2", "Resistenza superficiale interna [m² K/W]", {-0.001, 100000,
     "Resistenza superficiale interna", 1, "###0.000"}, "##0.000", true},
    {"txt_Rse", &StrutturaEdilizia::Rse, "Pagina2", "Resistenza superficiale esterna [m² K/W]", {-0.001, 100000,
     "Resistenza superficiale esterna", 1, "###0.000"}, "##0.000", true},
    {"txt_p", &StrutturaEdilizia::p, "Pagina3", "Perimetro [m]", {-0.001, 1000, "Perimetro disperdente", 0, "###0.00"},
     "###0.00", true},
    {"txt_w", &StrutturaEdilizia::w, "Pagina3", "Spessore delle pareti perimetrali [m]", {-0.001, 2,
     "Spessore delle pareti perimetrali", 0, "0.00"}, "0.00", true},
    {"txt_H", &StrutturaEdilizia::H, "Pagina3", "Altezza della superficie superiore del pavimento sopra il terreno  [m]",
     {-0.001, 30, "Altezza della superficie superiore del pavimento sopra il terreno", 1, "###0.00"}, "##0.00", true},
    {"txt_Uw", &StrutturaEdilizia::Uw, "Pagina3",
     "Trasmittanza delle pareti dell’intercapedine sopra il terreno [W/m² K]", {-0.001, 100000,
     "Trasmittanza delle pareti dell’intercapedine sopra il terreno", 1, "###0.000"}, "##0.000", true},
    {"txt_Eps", &StrutturaEdilizia::Eps, "Pagina3", "Area delle aperture di ventilazione per unità di perimetro [m²/m]",
     {-0.0001, 100000, "Area delle aperture di ventilazione per unità di perimetro", 1, "###0.000"}, "##0.000", true},
    {"txt_Rg", &StrutturaEdilizia::Rg, "Pagina3",
     "Resistenza termica di isolamenti sul fondo dell'intercapedine  [m² K/W]", {-0.001, 100000,
     "Resistenza termica di isolamenti sul fondo dell'intercapedine", 1, "###0.000"}, "##0.000", true},
    {"txt_Uf", &StrutturaEdilizia::Uf, "Pagina3", "Trasmittanza della parte sospesa del pavimento [W/m² K]", {-0.001,
     100000, "Trasmittanza della parte sospesa del pavimento", 1, "###0.000"}, "##0.000", true},
    {"txt_D", &StrutturaEdilizia::D, "Pagina4", "Larghezza o profondità [m]", {-0.001, 1000,
     "Profondità dell'isolamento perimetrale", 1, "###0.0#"}, "##0.00", true},
    {"txt_dn", &StrutturaEdilizia::dn, "Pagina4", "Spessore [m]", {-0.001, 2, "Spessore dell'isolamento perimetrale", 0,
     "#0.00"}, "##0.00", true},
    {"txt_Rn", &StrutturaEdilizia::Rn, "Pagina4", "Resistenza termica  [m² K/W]", {-0.0001, 10000,
     "Resistenza dell'isolamento perimetrale", 1, "####0.000"}, "##0.000", true},
};

// Returns a pointer into the constant table, or null for a control that has no row; suUscita
// relies on the null to ignore such controls.
const CampoTerreno* campoTerreno(const QString& nome)
{
    for (const auto& c : CampiTerreno)
        if (nome == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

// For example "txt_H" loses its first four characters and becomes "lbl_H", the name that abilita()
// uses to grey out the label with its box.
QString etichettaDi(const char* nome)
{
    return QStringLiteral("lbl_") + QLatin1String(nome).mid(4);
}

// Null when the structure points to no valid type slot; the constructor then leaves the type's
// transmittance and resistance blank.
const StrutturaEdiliziaTipo* tipoDi(const Progetto& p, const StrutturaEdilizia& s)
{
    return SlotValido(s.struttura_tipo, MaxStruttureTipo) ? &p.StruttureEdilizieTipo[size_t(s.struttura_tipo)]
                                                          : nullptr;
}

} // namespace

DialogoTerreno::DialogoTerreno(const ContestoNumeri& numeri, Progetto& progetto, const StrutturaEdilizia& struttura)
    : Dialogo(QStringLiteral("terreno"), QStringLiteral("Calcolo del coefficiente di trasmissione attraverso il terreno")),
      numeri_(numeri), p_(progetto), s_(struttura)
{
    auto& schede = Aggiungi(Controllo{});
    schede.nome = QStringLiteral("C1Tab1");
    schede.tipo = TipoControllo::Schede;
    schede.voci = QStringList{QStringLiteral("Dati generali"), QStringLiteral("Struttura edilizia"),
                              QStringLiteral("Pavimento"), QStringLiteral("Isolamento perimetrale")};
    schede.indice = 0;
    // Frames are numbered from 1 and captions from 0, so Pagina3 takes voci[2], "Pavimento". The
    // table of boxes refers to these frame names.
    for (int k = 0; k < 4; ++k)
        Cornice(QStringLiteral("Pagina%1").arg(k + 1), schede.voci[k], QStringLiteral("C1Tab1"));

    const QString p1 = QStringLiteral("Pagina1");
    Etichetta(QStringLiteral("lbl_tipo_terreno"), QStringLiteral("Tipo terreno"), p1);
    // The position in each of the four lists is the code stored in the structure, so entries
    // cannot be reordered without changing the meaning of saved data. Here 3, "non specificato",
    // is the kind that has no conductivity of its own.
    Elenco(QStringLiteral("Combo1_13370"),
           {QStringLiteral("argilla o limo"), QStringLiteral("sabbia o ghiaia"), QStringLiteral("roccia omogenea"),
            QStringLiteral("non specificato")},
           p1, true);
    auto casella = [this](const CampoTerreno& c, bool accanto) {
        Etichetta(etichettaDi(c.nome), QString::fromUtf8(c.etichetta), QString::fromLatin1(c.pagina), accanto);
        Casella(QString::fromLatin1(c.nome), QString::fromLatin1(c.pagina), true);
    };
    // The first page mixes lists and boxes, so its two boxes are placed by hand, using their
    // positions in the table: row 0 must stay the conductivity and row 1 the wind factor.
    casella(CampiTerreno[0], true);
    Etichetta(QStringLiteral("lbl_collocazione"), QStringLiteral("Tipo pavimento"), p1);
    Elenco(QStringLiteral("Combo2_13370"),
           {QStringLiteral("Controterra"), QStringLiteral("Su intercapedine"), QStringLiteral("Interrato riscaldato"),
            QStringLiteral("Interrato non riscaldato")},
           p1, true);
    Etichetta(QStringLiteral("lbl_tipo_isolamento"), QStringLiteral("Tipo isolamento"), p1);
    Elenco(QStringLiteral("Combo3_13370"),
           {QStringLiteral("Non isolato o unif. isolato"), QStringLiteral("Con isolamento perimetrale")}, p1, true);
    Etichetta(QStringLiteral("lbl_localizzazione"), QStringLiteral("Localizzazione"), p1);
    Elenco(QStringLiteral("Combo4_13370"),
           {QStringLiteral("Centro città"), QStringLiteral("Periferia"), QStringLiteral("Rurale")}, p1, true);
    casella(CampiTerreno[1], true);
    Spunta(QStringLiteral("Check1"), QStringLiteral("Distanza dalla falda freatica < 1 [m]"), p1).campate = 4;

    const QString p2 = QStringLiteral("Pagina2");
    const char* sole[3] = {"Trasmittanza [W/m² K]", "Resistenza termica globale [m² K/W]", "Superficie [m²]"};
    for (int k = 0; k < 3; ++k) {
        Etichetta(NomeIndice(QStringLiteral("Label3"), k), QString::fromUtf8(sole[k]), p2);
        Risultato(NomeIndice(QStringLiteral("Label2"), k), p2, true);
    }
    // The boxes of the first page already exist at this point and are skipped, or they would be
    // added twice.
    for (const auto& c : CampiTerreno)
        if (c.pagina != QLatin1String("Pagina1"))
            casella(c, false);

    Etichetta(QStringLiteral("Label1"), QStringLiteral("Coefficiente di trasmissione globale [W/m² K]"));
    // Belongs to no page, so abilita() never disables it: with a method other than the analytic
    // one the transmittance can still be typed here.
    Casella(QStringLiteral("txt_trasm_pavi"), QString(), true);
    PulsantiOkAnnulla();

    // Opening: the structure prepared, the lists on its fields, the values.
    PreparaStrutturaTerreno(p_, s_);
    // A code outside the list selects nothing (-1) and leaves the field as it is. With four
    // entries, 3 selects the last one and 4 selects none.
    auto scegli = [this](const char* nome, int16_t v) {
        (*this)[QString::fromLatin1(nome)].indice = v >= 0 && v < (*this)[QString::fromLatin1(nome)].voci.size() ? v : -1;
    };
    scegli("Combo1_13370", s_.tipo_terreno);
    scegli("Combo2_13370", s_.collocazione);
    scegli("Combo3_13370", s_.tipo_isolamento);
    scegli("Combo4_13370", s_.localizzazione);
    (*this)[QStringLiteral("Check1")].indice = s_.falda ? 1 : 0;
    if (const auto* t = tipoDi(p_, s_)) {
        MostraNumero(QStringLiteral("Label2(0)"), t->trasmittanza, QStringLiteral("##0.000"));
        // The resistance is shown only for a type whose transmittance is above 0.
        if (t->trasmittanza > 0)
            MostraNumero(QStringLiteral("Label2(1)"), t->resistenza_termica, QStringLiteral("##0.000"));
    }
    // From 10000 m² on the decimal is dropped: the mask for 9999.5 has one decimal, the one for
    // 10000 has none.
    MostraNumero(QStringLiteral("Label2(2)"), s_.superficie,
                 s_.superficie < 10000 ? QStringLiteral("####0.0") : QStringLiteral("#####0"));
    for (const auto& c : CampiTerreno)
        MostraNumero(QString::fromLatin1(c.nome), s_.*c.campo, QString::fromLatin1(c.mascheraApertura));
    // Must follow the selection of the lists, because it reads the kind of floor and of insulation
    // from them and not from the structure.
    abilita();
    mostraRisultato();
}

// Shows the structure's current transmittance, whether computed or typed, and lets OK follow the
// box.
void DialogoTerreno::mostraRisultato()
{
    MostraNumero(QStringLiteral("txt_trasm_pavi"), s_.trasm_pavi, QStringLiteral("##0.000"));
    OkSeNonVuoto(QStringLiteral("txt_trasm_pavi"));
}

// The computation writes trasm_pavi in the structure, so a value typed by hand in the result box
// is replaced.
void DialogoTerreno::ricalcola()
{
    calcola_trasmittanza_terreno_13370(p_, s_);
    mostraRisultato();
}

// Starts by enabling every control on the pages and then switches off those the current choices do
// not use. The full reset is what brings boxes back when the user returns to an earlier choice.
void DialogoTerreno::abilita()
{
    const bool analitico = s_.terreno_metodo_calcolo == 0;
    // The button bar is left out so that the state of OK, which depends on the result box, is not
    // overwritten.
    for (auto& c : Controlli())
        if (!c.genitore.isEmpty() && c.genitore != BarraPulsanti)
            c.abilitato = analitico;
    (*this)[QStringLiteral("C1Tab1")].abilitato = analitico;
    for (int k = 1; k <= 4; ++k)
        (*this)[QStringLiteral("Pagina%1").arg(k)].abilitato = analitico;
    if (!analitico)
        return;
    const int pavimento = (*this)[QStringLiteral("Combo2_13370")].indice;
    // A floor on the ground has no height above it, cavity walls, ventilation openings or
    // suspended part, so these boxes are off.
    if (pavimento == 0)
        Abilita({QStringLiteral("txt_H"), QStringLiteral("txt_Uw"), QStringLiteral("txt_Eps"), QStringLiteral("txt_Rg"),
                 QStringLiteral("txt_Uf"), QStringLiteral("lbl_H"), QStringLiteral("lbl_Uw"), QStringLiteral("lbl_Eps"),
                 QStringLiteral("lbl_Rg"), QStringLiteral("lbl_Uf")},
                false);
    // Wind matters only for the suspended floor (1), the one kind that keeps the location and the
    // shielding factor enabled. Kind 0 thus loses both groups, kinds 2 and 3 only this one.
    if (pavimento == 0 || pavimento == 2 || pavimento == 3)
        Abilita({QStringLiteral("Combo4_13370"), QStringLiteral("lbl_localizzazione"), QStringLiteral("lbl_fv"),
                 QStringLiteral("txt_fv")},
                false);
    // Without edge insulation its depth, thickness and resistance have no use.
    if ((*this)[QStringLiteral("Combo3_13370")].indice == 0)
        Abilita({QStringLiteral("txt_D"), QStringLiteral("txt_dn"), QStringLiteral("txt_Rn"), QStringLiteral("lbl_D"),
                 QStringLiteral("lbl_dn"), QStringLiteral("lbl_Rn")},
                false);
}

// Copies the chosen position into the field that belongs to the list, takes over the value that
// depends on it, then updates the enabled boxes and the result.
void DialogoTerreno::suScelta(const QString& nome)
{
    const int16_t i = int16_t((*this)[nome].indice);
    if (nome == QLatin1String("Combo1_13370")) {
        s_.tipo_terreno = i;
        // "Non specificato" gives no value, so the conductivity already in the box stays. The
        // other kinds replace it, for example sand or gravel with 2.0.
        if (const auto l = conducibilita_terreno(i)) {
            s_.lambda_ter = *l;
            MostraNumero(QStringLiteral("txt_lambda_ter"), s_.lambda_ter, QStringLiteral("##0.0"));
        }
    } else if (nome == QLatin1String("Combo2_13370")) {
        s_.collocazione = i;
        ricalcola();
        abilita();
        return;
    } else if (nome == QLatin1String("Combo3_13370")) {
        s_.tipo_isolamento = i;
    } else if (nome == QLatin1String("Combo4_13370")) {
        s_.localizzazione = i;
        // A new choice replaces the shielding factor even if it was typed, whereas opening the
        // dialog keeps a typed one.
        if (const auto fv = fattore_schermatura_vento(i)) {
            s_.fv = *fv;
            MostraNumero(QStringLiteral("txt_fv"), s_.fv, QStringLiteral("##0.00"));
        }
    }
    abilita();
    ricalcola();
}

// OK returns a fixed text and not the transmittance: the result and all the edited data are in s_.
// As s_ is a copy of the structure received, the edits do not reach the caller's own structure
// from here.
void DialogoTerreno::suClic(const QString& nome)
{
    if (nome == QLatin1String("Check1"))
        s_.falda = int16_t((*this)[nome].indice);
    else if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, QStringLiteral("terreno"));
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

// Whichever box is edited, OK depends on the result box: emptying a data box does not disable it,
// emptying the transmittance does.
void DialogoTerreno::suModifica(const QString& nome)
{
    if ((*this)[nome].tipo == TipoControllo::Casella)
        OkSeNonVuoto(QStringLiteral("txt_trasm_pavi"));
}

// Values are read only when a box is left, so closing on Enter would interrupt the entry; suUscita
// makes OK the default button again.
void DialogoTerreno::suFuoco(const QString& nome)
{
    // While a box has the focus Enter does not close the dialog.
    (*this)[QStringLiteral("Command1(0)")].predefinito = false;
    OkSeNonVuoto(QStringLiteral("txt_trasm_pavi"));
    (void)nome;
}

void DialogoTerreno::suUscita(const QString& nome)
{
    (*this)[QStringLiteral("Command1(0)")].predefinito = true;
    if (nome == QLatin1String("txt_trasm_pavi")) {
        // A typed transmittance goes straight into the structure. It returns without computing,
        // which would overwrite it at once; a later change of a data box that recalculates does
        // replace it.
        LeggiCampo(numeri_, nome, {0.0001, 1000, QStringLiteral("Trasmittanza globale"), 1, QStringLiteral("##0.000")},
                   s_.trasm_pavi);
        OkSeNonVuoto(nome);
        return;
    }
    const CampoTerreno* c = campoTerreno(nome);
    if (!c)
        return;
    // The rule gives the limits, the name used in messages and the mask; the value lands in the
    // field named by the row.
    LeggiCampo(numeri_, nome, c->regola, s_.*c->campo);
    if (c->campo == &StrutturaEdilizia::lambda_ter) {
        // The kind becomes "non specificato" because the other kinds impose their own
        // conductivity, and the next opening would replace the typed one.
        s_.tipo_terreno = 3;
        (*this)[QStringLiteral("Combo1_13370")].indice = 3;
    }
    if (c->ricalcola)
        ricalcola();
}

// The prefix covers the three read-only values of the second page, Label2(0) to Label2(2).
void DialogoTerreno::suPremuto(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Label2(")))
        MostraMessaggioStato(numeri_.barra, numeri_.stato, CampoNonEditabile);
}

// ------------------------------------------------------------ frmFattoreBtrx

DialogoFattoreBtrx::DialogoFattoreBtrx(int16_t modo, const QString& inizio)
    : Dialogo(QStringLiteral("frmFattoreBtrx"), QStringLiteral("Fattore di correzione Btr,x")), Modo(modo),
      Corrente(inizio)
{
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Sono disponibili dati attendibili di progetto pertanto il "
                                                         "fattore di correzione sarà calcolato automaticamente"));
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Non sono disponibili dati di progetto attendibili"));
    Cornice(QStringLiteral("Frame1"), QString());
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Tipo zona non riscaldata"), QStringLiteral("Frame1"));
    QStringList voci;
    // Only the texts go into the list; aggiorna() later uses the chosen position to fetch the
    // value from the same table, so the order must match.
    for (const auto& [testo, valore] : TabellaFattoreBtrx())
        voci << testo;
    Elenco(QStringLiteral("Combo1"), voci, QStringLiteral("Frame1"));
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Fattore di correzione Btr,x"), QStringLiteral("Frame1"));
    Casella(QStringLiteral("Text1"), QStringLiteral("Frame1"), true);
    PulsantiOkAnnulla();
    // Mode 0 selects the automatic factor, any other mode the manual one. The option must be set
    // before aggiorna(), which reads it.
    ScegliOpzione(NomeIndice(QStringLiteral("Option1"), modo == 0 ? 0 : 1));
    aggiorna();
}

// Brings the frame and the text in line with the chosen option. The automatic option disables the
// frame and shows "Calcolato"; the other shows a number, taken from the table row if one is chosen
// and otherwise from the last text.
void DialogoFattoreBtrx::aggiorna()
{
    const bool calcolato = OpzioneScelta(QStringLiteral("Option1")) == 0;
    Abilita({QStringLiteral("Frame1"), QStringLiteral("Label1(0)"), QStringLiteral("Label1(1)"), QStringLiteral("Combo1"),
             QStringLiteral("Text1")},
            !calcolato);
    auto& t = (*this)[QStringLiteral("Text1")];
    if (calcolato) {
        t.testo = Calcolato;
    } else {
        const int k = (*this)[QStringLiteral("Combo1")].indice;
        // With no row chosen, an initial text of 0.5 is shown again with two decimals. If the last
        // text is "Calcolato" there is no number to recover and 0 is used, so switching to
        // automatic and back loses the earlier value.
        const double v = k >= 0 ? TabellaFattoreBtrx()[size_t(k)].second
                                : (Corrente == Calcolato ? 0.0 : valore_numerico(Corrente));
        t.testo = FormatNumero(v, QStringLiteral("####0.00"));
    }
    OkSeNonVuoto(QStringLiteral("Text1"));
    // Must come last: the lines above still need the previous text to recover the number.
    Corrente = t.testo;
}

void DialogoFattoreBtrx::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1"))) {
        aggiorna();
    } else if (Ok(nome)) {
        // The mode is updated only on OK, so leaving the dialog in another way keeps the one it
        // was opened with. The returned text is that of the box, including what the user typed.
        Modo = OpzioneScelta(QStringLiteral("Option1")) == 0 ? 0 : 1;
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

// A row of the table replaces whatever number the box holds.
void DialogoFattoreBtrx::suScelta(const QString&)
{
    aggiorna();
}

// Typing only updates OK; the text is taken from the box when OK is pressed.
void DialogoFattoreBtrx::suModifica(const QString& nome)
{
    OkSeNonVuoto(nome);
}

void DialogoFattoreBtrx::suFuoco(const QString& nome)
{
    if (nome == QLatin1String("Text1"))
        OkSeNonVuoto(nome);
}

// Closing the window without the buttons has an outcome of its own and returns the last text set
// by aggiorna(), or the initial one, while cancelling returns an empty text.
void DialogoFattoreBtrx::suChiusura()
{
    Chiudi(EsitoDialogo::Chiusura, Corrente);
}

} // namespace caldavia
