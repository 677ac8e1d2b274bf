/*
 * Works out heating and hot water figures and lets the user enter their data: pipe transmittance,
 * emission, control and distribution efficiencies, a storage tank, daily and hourly hot water. The
 * formulas and tables sit in free functions that take plain data and know nothing of the controls.
 * The dialogs work on their own copy of the data, recompute when a choice is made or a box is
 * left, and show the result at once. The caller reads the copy back after the dialog closes. Combo
 * rows are stored as numeric codes and used as table indices, so the order of the entries is part
 * of the data format.
 */
#include "editor/dialoghi/DialoghiImpianto.h"

#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {

QString N(const char* base, int i)
{
    return ModelloDialogo::NomeIndice(QLatin1String(base), i);
}

// Gives the indexed names from da to a, both ends included, for switching whole groups of controls
// at once.
QStringList nomi(const char* base, int da, int a)
{
    QStringList l;
    for (int i = da; i <= a; ++i)
        l << N(base, i);
    return l;
}

} // namespace

// -------------------------------------------------------------- frmTubazioni

float trasmittanza_lineica(const Tubazione& t, double pi)
{
    // psi stays 0 for an unknown type or for data that cannot give a result, so the function has
    // no error return: a caller sees 0 in both cases.
    const double D = t.trasmittanza_lineica_di;
    double psi = 0;
    switch (t.trasmittanza_lineica_tipo) {
    // Bare pipe outdoors, proportional to the diameter alone: with D = 0.05 m, pi * 16.5 * 0.05 is
    // about 2.59 W/m K.
    case 0: psi = pi * 16.5 * D; break;
    // Bare pipe indoors, where the temperature difference counts too: for D = 0.05 m and 50 K,
    // 50^0.3 is about 3.23 and the result about 1.65 W/m K.
    case 1: psi = std::pow(double(t.trasmittanza_lineica_deltatetafa), 0.3) * pi * 3.24 * D; break;
    case 2:
    case 3:
    case 4:
    case 5: {
        // The diameter is a divisor inside the logarithms below, so without a positive one the
        // result stays 0.
        if (D <= 0)
            break;
        const double s[3] = {t.trasmittanza_lineica_spes1, t.trasmittanza_lineica_spes2, t.trasmittanza_lineica_spes3};
        const double l[3] = {t.trasmittanza_lineica_lambda1, t.trasmittanza_lineica_lambda2,
                             t.trasmittanza_lineica_lambda3};
        // The layers that count, one over the other from the pipe outwards.
        double De = D, Rins = 0;
        // A layer needs both a thickness and a conductivity above zero. One that lacks either is
        // skipped and the next lies directly on the diameter reached so far, so an empty second
        // layer does not stop the third from counting.
        for (int i = 0; i < 3; ++i) {
            if (!(s[i] > 0 && l[i] > 0))
                continue;
            // The thickness is added on both sides of the pipe. With D = 0.05 m and 0.03 m of
            // insulation at 0.04 W/m K, Dout is 0.11 m and the layer adds ln(2.2) / 0.08, about
            // 9.86.
            const double Dout = De + 2 * s[i];
            Rins += std::log(Dout / De) / (2 * l[i]);
            De = Dout;
        }
        const double lG = t.trasmittanza_lineica_lambdaG, z = t.trasmittanza_lineica_z, E = t.trasmittanza_lineica_E;
        // To the insulation comes the resistance of what surrounds the pipe: outdoor air for type
        // 2, indoor air for type 3, wall or ground for 4 and 5. Type 5 has a further term for the
        // second pipe, which grows as the spacing E shrinks. If lG, z or (for type 5) E is not
        // positive, the insulation counts alone. Continuing the example outdoors, 1 / (10 * 0.11)
        // is about 0.91, R is 10.77 and psi about 0.29 W/m K.
        double R = Rins;
        if (t.trasmittanza_lineica_tipo == 2)
            R = Rins + 1 / (10 * De);
        else if (t.trasmittanza_lineica_tipo == 3)
            R = Rins + 1 / (4 * De);
        else if (t.trasmittanza_lineica_tipo == 4 && lG > 0 && z > 0)
            R = Rins + std::log(4 * z / De) / (2 * lG);
        else if (t.trasmittanza_lineica_tipo == 5 && lG > 0 && z > 0 && E > 0)
            R = Rins + (std::log(4 * z / De) + std::log(std::sqrt(1 + std::pow(2 * z / E, 2)))) / (2 * lG);
        // R can be zero with no valid layer, or negative when the depth is small against the
        // diameter and the logarithm drops below zero; psi then stays 0 instead of becoming
        // infinite or negative.
        if (R > 0)
            psi = pi / R;
        break;
    }
    default: break;
    }
    return float(psi);
}

namespace {

// Joins a member of Tubazione to the rule its box is checked by, so that loading, reading and
// checking can run over one table. The position in the table is the index of the Text1 box.
struct CampoTubo {
    float Tubazione::*campo;
    RegolaNumero regola;
};

// Text1(0) .. Text1(10).
const CampoTubo CampiTubo[11] = {
    {&Tubazione::trasmittanza_lineica_di, {-0.001, 1, "Diametro del tubo", 0, "0.000"}},
    {&Tubazione::trasmittanza_lineica_deltatetafa, {-0.001, 120,
     "Differenza di temperatura tra il fluido e l'ambiente in cui è inserita la tubazione", 1, "##0.0"}},
    {&Tubazione::trasmittanza_lineica_spes1, {-0.0001, 20, "Spessore del primo isolante", 0, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_lambda1, {-0.0001, 20, "Conduttività termica del primo isolante", 1, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_spes2, {-0.0001, 20, "Spessore del secondo isolante", 0, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_lambda2, {-0.0001, 20, "Conduttività termica del secondo isolante", 1, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_spes3, {-0.0001, 20, "Spessore del terzo isolante", 0, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_lambda3, {-0.0001, 20, "Conduttività termica del terzo isolante", 1, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_lambdaG, {-0.0001, 20, "Conduttività del materiale o del terreno", 1, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_E, {-0.0001, 20, "Interasse fra le due tubazioni", 0, "##0.000"}},
    {&Tubazione::trasmittanza_lineica_z, {-0.0001, 20, "Profondità di incasso", 1, "##0.000"}},
};

} // namespace

DialogoTubazioni::DialogoTubazioni(const ContestoNumeri& numeri, const Tubazione& tubazione)
    : Dialogo(QStringLiteral("frmTubazioni"), QStringLiteral("Calcolo della trasmittanza lineica")), Tubo(tubazione),
      numeri_(numeri)
{
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Tipo tubazione"));
    // The row number is the type code that trasmittanza_lineica switches on, so entries can be
    // reworded but not reordered.
    Elenco(QStringLiteral("Combo1"),
           {QStringLiteral("Non isolata corrente in aria all'esterno dell'edificio"),
            QStringLiteral("Non isolata corrente in aria all'interno dell'edificio"),
            QStringLiteral("Isolata corrente in aria all'esterno dell'edificio"),
            QStringLiteral("Isolata corrente in aria all'interno dell'edificio"),
            QStringLiteral("Singola isolata, incassata nella muratura o nel terreno "),
            QStringLiteral("Doppia isolata, incassata nella muratura o nel terreno ")},
           QString(), true)
        .campate = 2;
    // One line of the form. The indices of the box and of its label differ (box 1 has label 12),
    // and scegli is the number of the "Scegli..." button, or -1 for none.
    struct Riga {
        int testo, etichetta;
        const char* caption;
        int scegli;
    };
    // The order here is the order on screen, not that of the indices: the depth (box 10) comes
    // before the spacing (box 9). The indices must still match CampiTubo and the groups enabled in
    // sceltaTipo.
    const Riga righe[] = {
        {0, 0, "Diametro tubazione [m]", -1},
        {1, 12, "Δθ<sub>fa</sub> [ K]", -1},
        {2, 3, "Spessore del primo isolante [m]", -1},
        {3, 4, "Conduttività del primo isolante [W/m K]", 0},
        {4, 5, "Spessore del secondo isolante [m]", -1},
        {5, 6, "Conduttività secondo isolante [W/m K]", 1},
        {6, 7, "Spessore del terzo isolante [m]", -1},
        {7, 8, "Conduttività del terzo isolante [W/m K]", 2},
        {8, 9, "Conduttività del materiale o del terreno attorno alla tubazione [W/m K]", -1},
        {10, 11, "Profondità di incasso [m]", -1},
        {9, 10, "Interasse fra le due tubazioni [m]", -1},
    };
    for (const Riga& r : righe) {
        Etichetta(N("Label1", r.etichetta), QString::fromUtf8(r.caption));
        Casella(N("Text1", r.testo), QString(), true);
        if (r.scegli >= 0)
            Pulsante(N("Command3", r.scegli), QStringLiteral("Scegli..."), QString(), true);
    }
    const QString ttD = QStringLiteral("Diametro esterno della tubazione senza isolamento");
    (*this)[QStringLiteral("Label1(0)")].suggerimento = ttD;
    (*this)[QStringLiteral("Text1(0)")].suggerimento = ttD;
    const QString ttT =
        QStringLiteral("Differenza di temperatura tra il fluido e l'ambiente in cui è inserita la tubazione");
    (*this)[QStringLiteral("Label1(12)")].suggerimento = ttT;
    (*this)[QStringLiteral("Text1(1)")].suggerimento = ttT;
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Trasmittanza lineica [W/m K]"));
    Risultato(QStringLiteral("Label2"), QString(), true);
    PulsantiOkAnnulla();

    // The boxes must be filled before sceltaTipo runs, since that ends in calcola, which reads all
    // eleven back into Tubo. With empty boxes the stored data would be lost at opening.
    const int16_t tipo = Tubo.trasmittanza_lineica_tipo;
    for (int k = 0; k < 11; ++k)
        MostraNumero(N("Text1", k), Tubo.*CampiTubo[k].campo, k == 1 ? QStringLiteral("##0.0") : QStringLiteral("##0.000"));
    (*this)[QStringLiteral("Combo1")].indice = tipo >= 0 && tipo <= 5 ? tipo : 0;
    sceltaTipo();
}

// The boxes are the source of the numbers: Tubo takes what they show, disabled ones included, so
// values of another pipe type are kept when the type changes.
void DialogoTubazioni::leggi()
{
    for (int k = 0; k < 11; ++k)
        Tubo.*CampiTubo[k].campo = float(Numero(N("Text1", k)));
}

void DialogoTubazioni::calcola()
{
    // Tubo must be brought up to date with the boxes before the formula uses it.
    leggi();
    const int tipo = Tubo.trasmittanza_lineica_tipo;
    // The temperature difference belongs to type 1 alone and the pipe spacing to type 5 alone.
    // sceltaTipo has switched both off before it calls this, so here they need only be switched
    // on.
    if (tipo == 1)
        Abilita({QStringLiteral("Text1(1)"), QStringLiteral("Label1(12)")}, true);
    if (tipo == 5)
        Abilita({QStringLiteral("Text1(9)"), QStringLiteral("Label1(10)")}, true);
    MostraNumero(QStringLiteral("Label2"), trasmittanza_lineica(Tubo, double(PiGrecoProgramma)), QStringLiteral("#0.000"));
}

void DialogoTubazioni::sceltaTipo()
{
    const int tipo = (*this)[QStringLiteral("Combo1")].indice;
    Tubo.trasmittanza_lineica_tipo = int16_t(tipo);
    // Everything that depends on the type goes off first, then each group that applies comes back
    // on. Without this step, fields of the type chosen before would stay enabled. The diameter,
    // label 0 and box 0, is outside the ranges because each type needs it.
    Abilita(nomi("Label1", 3, 12) + nomi("Text1", 1, 10) + nomi("Command3", 0, 2), false);
    // Types 2 to 5 are insulated and use the three layers; types 4 and 5 are embedded and also use
    // the conductivity around the pipe and the depth.
    if (tipo > 1)
        Abilita(nomi("Label1", 3, 8) + nomi("Text1", 2, 7) + nomi("Command3", 0, 2), true);
    if (tipo > 3)
        Abilita({QStringLiteral("Label1(9)"), QStringLiteral("Label1(11)"), QStringLiteral("Text1(8)"),
                 QStringLiteral("Text1(10)")},
                true);
    // Last of the steps on the type, because it uses the type just stored and enables the fields
    // that belong to types 1 and 5.
    calcola();
    (*this)[QStringLiteral("Text1(0)")].abilitato = true;
}

void DialogoTubazioni::suScelta(const QString& nome)
{
    if (nome == QLatin1String("Combo1"))
        sceltaTipo();
}

void DialogoTubazioni::suUscita(const QString& nome)
{
    for (int k = 0; k < 11; ++k)
        if (nome == N("Text1", k)) {
            // The box just left is checked against its own rule before calcola reads the whole
            // form again.
            LeggiCampo(numeri_, nome, CampiTubo[k].regola, Tubo.*CampiTubo[k].campo);
            calcola();
        }
}

void DialogoTubazioni::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Command3("))) {
        // Button i stands beside the conductivity of layer i, and those boxes are 3, 5 and 7,
        // hence 2 * i + 3 below.
        const int i = nome.mid(9, 1).toInt();
        DialogoIsolanti isolanti;
        const QString v = EseguiDialogo(isolanti);
        // An empty text means the list of materials was cancelled; the conductivity in the box
        // then stays.
        if (!v.isEmpty()) {
            (*this)[N("Text1", 2 * i + 3)].testo = v;
            calcola();
        }
    } else if (Ok(nome)) {
        // Computed once more so that the text returned matches what the boxes hold at this moment.
        calcola();
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Label2")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

DialogoIsolanti::DialogoIsolanti()
    : Dialogo(QStringLiteral("isolanti_cond"), QStringLiteral("Conduttività di alcuni materiali"))
{
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Materiale"));
    const char* testi[5] = {"Materiali espansi organici a cella chiusa", "Lana di vetro, massa volumica 50 kg/m²",
                            "Lana di vetro, massa volumica 100 kg/m²", "Lana di roccia",
                            "Poliuretano espanso (preformati)"};
    for (int k = 0; k < 5; ++k)
        Opzione(N("Option1", k), QString::fromUtf8(testi[k]), QStringLiteral("Frame1"));
    Etichetta(QStringLiteral("Label1"), QStringLiteral("Conduttività [W//m K]"));
    Risultato(QStringLiteral("Label2"), QString(), true);
    PulsantiOkAnnulla();
    // A call with an empty name reaches the last branch of suClic, which fills the result label
    // before the user has chosen anything.
    suClic(QString());
}

void DialogoIsolanti::suClic(const QString& nome)
{
    // One conductivity per option, in the order the constructor creates them.
    static const float valori[5] = {0.040f, 0.045f, 0.042f, 0.060f, 0.042f};
    if (Ok(nome)) {
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Label2")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    } else {
        // Before a first choice the index is negative and valore_ keeps the value it has, which is
        // then shown.
        const int k = OpzioneScelta(QStringLiteral("Option1"));
        if (k >= 0)
            valore_ = valori[k];
        MostraNumero(QStringLiteral("Label2"), valore_, QStringLiteral("###0.000"));
    }
}

// ----------------------------------------------------------------- emissione

namespace {

// Emitters for rooms up to 4 m high. The row number is what gets stored in
// tipo_terminale_erogazione.
const QStringList Prospetto17 = {
    QStringLiteral("Radiatori su parete esterna isolata"),
    QStringLiteral("Radiatori su parete interna"),
    QStringLiteral("Ventilconvettori valori riferiti a t media acqua = 45 °C"),
    QStringLiteral("Termoconvettori"),
    QStringLiteral("Bocchette in sistemi ad aria calda"),
    QStringLiteral("Pannelli isolati annegati a pavimento"),
    QStringLiteral("Pannelli annegati a pavimento"),
    QStringLiteral("Pannelli a soffitto"),
    QStringLiteral("Pannelli a parete"),
};
// Emitters for rooms higher than 4 m. The same stored number means something else here than in
// Prospetto17, so it can be read only together with the height, and this list is two rows shorter.
const QStringList Prospetto18 = {
    QStringLiteral("Generatore d'aria calda singolo a basamento o pensile"),
    QStringLiteral("Aerotermi ad acqua"),
    QStringLiteral("Generatore d'aria calda singolo pensile a condensazione"),
    QStringLiteral("Strisce radianti ad acqua, a vapore, a fuoco diretto"),
    QStringLiteral("Riscaldatori ad infrarossi"),
    QStringLiteral("Pannelli a pavimento annegati"),
    QStringLiteral("Pannelli a pavimento (isolati)"),
};

} // namespace

DialogoEmissione::DialogoEmissione(const ZonaTermica& zona, const QString& cornice)
    : Dialogo(QStringLiteral("emissione"), QStringLiteral("Rendimento di emissione")), Zona(zona),
      metodo_(zona.tipo_rendimento_emissione)
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, cornice);
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Determinato in base ai prospetti 17 e 18 - UNI/TS 11300-2"), f);
    const QString t = QStringLiteral("Frame2");
    Cornice(t, QString(), f);
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Altezza interna media [m]"), t);
    Elenco(QStringLiteral("Combo1"),
           {QStringLiteral("fino a 4"), QStringLiteral("da 4 a 6"), QStringLiteral("da 6 a 10"),
            QStringLiteral("da 10 a 14")},
           t, true);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Tipo terminale di erogazione"), t);
    Elenco(QStringLiteral("Combo2"), Prospetto17, t, true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Tipo parete esterna"), t);
    Elenco(QStringLiteral("Combo3"),
           {QStringLiteral("Isolata (U <= 0,8 W/m² K)"), QStringLiteral("Riflettente"),
            QStringLiteral("Non isolata (U> 0,8 W/m² K)")},
           t, true);
    Spunta(QStringLiteral("Check1"), QStringLiteral("Temp. di mandata dell'acqua <= 65 °C"), t).campate = 2;
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Stima diretta"), f);
    const QString d = QStringLiteral("Frame3");
    Cornice(d, QString(), f);
    Etichetta(QStringLiteral("Label1(3)"), QStringLiteral("Rendimento di emissione"), d);
    auto& box = Casella(QStringLiteral("Text1"), d, true);
    box.selezionaAlFuoco = false;
    PulsantiOkAnnulla();

    // A stored code that the list does not have selects no row, which keeps the index valid for
    // the list.
    auto scegli = [this](const char* n, int v) {
        auto& c = (*this)[QLatin1String(n)];
        c.indice = v >= 0 && v < c.voci.size() ? v : -1;
    };
    // The height goes first because cliccato picks the list of emitters from it.
    scegli("Combo1", Zona.tipo_altezza_interna);
    cliccato();
    scegli("Combo3", Zona.tipo_parete);
    (*this)[QStringLiteral("Check1")].indice = Zona.temp_mandata_min_65 ? 1 : 0;
    if (Zona.tipo_rendimento_emissione == 1) {
        ScegliOpzione(QStringLiteral("Option1(1)"));
        box.testo = TestoNumeroLocale(Zona.rendimento_emissione);
    } else {
        ScegliOpzione(QStringLiteral("Option1(0)"));
    }
    // cliccato depends on metodo_, so the method is read from the option just selected before the
    // final call, which settles what is enabled. That call also clears the check mark set above if
    // the emitter does not allow it.
    metodo_ = int16_t(OpzioneScelta(QStringLiteral("Option1")));
    cliccato();
}

// Brings the form in line with height and method: the height decides the list of emitters, the
// method decides which half of the form is enabled. The emitter is selected again from Zona, which
// changes only at OK, so after a change of height the stored one returns rather than one picked
// meanwhile.
void DialogoEmissione::cliccato()
{
    auto& c2 = (*this)[QStringLiteral("Combo2")];
    const int altezza = (*this)[QStringLiteral("Combo1")].indice;
    // The first height band uses Prospetto17, and so does an empty choice (-1).
    c2.voci = altezza <= 0 ? Prospetto17 : Prospetto18;
    // An emitter stored that the list of the height has not: no row.
    const int t = Zona.tipo_terminale_erogazione;
    c2.indice = t >= 0 && t < c2.voci.size() ? t : -1;
    // Must run before the method is applied: it may enable the wall type and the check mark, which
    // a direct estimate has to switch off again at the end.
    sceltaTerminale();
    const bool tabelle = metodo_ == 0;
    Abilita({QStringLiteral("Frame2"), QStringLiteral("Label1(0)"), QStringLiteral("Label1(1)"), QStringLiteral("Combo1"),
             QStringLiteral("Combo2")},
            tabelle);
    Abilita({QStringLiteral("Text1"), QStringLiteral("Frame3"), QStringLiteral("Label1(3)")}, !tabelle);
    if (!tabelle)
        Abilita({QStringLiteral("Label1(2)"), QStringLiteral("Combo3"), QStringLiteral("Check1")}, false);
}

void DialogoEmissione::sceltaTerminale()
{
    // The wall type and the water temperature matter just for the first row. No row (-1) counts as
    // the first, so the fields stay available until an emitter is chosen.
    const bool parete = (*this)[QStringLiteral("Combo2")].indice <= 0;
    Abilita({QStringLiteral("Label1(2)"), QStringLiteral("Combo3"), QStringLiteral("Check1")}, parete);
    if (!parete)
        (*this)[QStringLiteral("Check1")].indice = 0;
}

void DialogoEmissione::suScelta(const QString& nome)
{
    if (nome == QLatin1String("Combo1"))
        cliccato();
    else if (nome == QLatin1String("Combo2"))
        sceltaTerminale();
}

void DialogoEmissione::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1("))) {
        metodo_ = int16_t(OpzioneScelta(QStringLiteral("Option1")));
        cliccato();
    } else if (Ok(nome)) {
        // Zona is written only here, all fields together, so after a cancel the caller finds it as
        // it was passed in.
        Zona.tipo_terminale_erogazione = int16_t((*this)[QStringLiteral("Combo2")].indice);
        Zona.tipo_altezza_interna = int16_t((*this)[QStringLiteral("Combo1")].indice);
        Zona.tipo_parete = int16_t((*this)[QStringLiteral("Combo3")].indice);
        Zona.temp_mandata_min_65 = int16_t((*this)[QStringLiteral("Check1")].indice == 1 ? 1 : 0);
        Zona.rendimento_emissione = float(Numero(QStringLiteral("Text1")));
        Zona.tipo_rendimento_emissione = metodo_ == 1 ? 1 : 0;
        Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

// --------------------------------------------------------------- regolazione

std::optional<float> rendimento_regolazione(int tipo, int caratteristica, int classe)
{
    // [type 1..4][characteristic][class]; 0.81 at band 1 °C, class 2, as the table has it.
    static const float t[4][5][3] = {
        {{0.94f, 0.92f, 0.88f}, {0.99f, 0.97f, 0.93f}, {0.98f, 0.96f, 0.92f}, {0.97f, 0.95f, 0.81f}, {0.95f, 0.93f, 0.89f}},
        {{0.97f, 0.95f, 0.93f}, {0.995f, 0.99f, 0.97f}, {0.99f, 0.98f, 0.96f}, {0.98f, 0.97f, 0.95f}, {0.97f, 0.96f, 0.94f}},
        {{0.93f, 0.91f, 0.87f}, {0.995f, 0.99f, 0.97f}, {0.99f, 0.98f, 0.96f}, {0.98f, 0.97f, 0.95f}, {0.94f, 0.92f, 0.88f}},
        {{0.96f, 0.94f, 0.92f}, {0.995f, 0.98f, 0.96f}, {0.98f, 0.97f, 0.95f}, {0.97f, 0.96f, 0.94f}, {0.96f, 0.95f, 0.93f}},
    };
    // Every index is checked before the lookup, and a combo without a selection gives -1, so an
    // incomplete choice returns no value. Type 0, climatic control alone, has no row in the table
    // and is handled in DialogoRegolazione::cliccato.
    if (tipo < 1 || tipo > 4 || caratteristica < 0 || caratteristica > 4 || classe < 0 || classe > 2)
        return std::nullopt;
    // Types start at 1, the table at 0: type 2 with characteristic 1 and class 0 reads t[1][1][0],
    // which is 0.995.
    return t[tipo - 1][caratteristica][classe];
}

DialogoRegolazione::DialogoRegolazione(const RegolazioneZona& regolazione, float rendimentoCorrente,
                                       const QString& cornice)
    : Dialogo(QStringLiteral("regolazione"), QStringLiteral("Rendimento di regolazione")), Regolazione(regolazione),
      RendimentoRegolazioneCorrente(rendimentoCorrente)
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, cornice);
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Tipo di regolazione"), f);
    Elenco(QStringLiteral("Combo1"),
           {QStringLiteral("Solo Climatica (compensazione con sonda esterna)"),
            QStringLiteral("Solo ambiente con regolatore"), QStringLiteral("Climatica + ambiente con regolatore"),
            QStringLiteral("Solo zona con regolatore"), QStringLiteral("Climatica + zona con regolatore")},
           f, true);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Caratteristiche regolatore"), f);
    Elenco(QStringLiteral("Combo2"),
           {QStringLiteral("0n off"), QStringLiteral("Proporzionale Integrale o Proporzionale Integrale Deririvativo"),
            QStringLiteral("Proporzionale banda 0,5 °C"), QStringLiteral("Proporzionale banda 1 °C"),
            QStringLiteral("Proporzionale banda 2 °C")},
           f, true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Tipo terminale"), f);
    Elenco(QStringLiteral("Combo3"),
           {QStringLiteral("Radiatori, convettori, ventilconvettori, strisceradianti ed aria calda"),
            QStringLiteral("Pannelli integrati nelle strutture edilizie e disaccoppiati termicamente"),
            QStringLiteral("Pannelli annegati nelle strutture edilizie e non disaccoppiati termicamente")},
           f, true);
    Etichetta(QStringLiteral("Label1(3)"), QStringLiteral("Rendimento di regolazione"), f);
    Casella(QStringLiteral("Text1"), f, true);
    PulsantiOkAnnulla();

    // In the order of the three combos: type of control, characteristic, emitter class.
    const int16_t codici[3] = {Regolazione.RegolazioneTipo11300, Regolazione.RegolazioneCaratteristiche11300,
                               Regolazione.RegolazioneTipoTerminale11300};
    for (int k = 0; k < 3; ++k) {
        auto& c = (*this)[QStringLiteral("Combo%1").arg(k + 1)];
        c.indice = codici[k] >= 0 && codici[k] < c.voci.size() ? codici[k] : -1;
    }
    (*this)[QStringLiteral("Combo2")].abilitato = (*this)[QStringLiteral("Combo1")].indice > 0;
    cliccato();
}

// Recomputes the result from the three combos and writes it to the box, so any number typed there
// before is replaced. With no type selected the box is left empty.
void DialogoRegolazione::cliccato()
{
    auto& box = (*this)[QStringLiteral("Text1")];
    box.testo.clear();
    calcolatoValido_ = false;
    const int tipo = (*this)[QStringLiteral("Combo1")].indice;
    const int caratteristica = (*this)[QStringLiteral("Combo2")].indice;
    const int classe = (*this)[QStringLiteral("Combo3")].indice;
    // With climatic control alone the efficiency is not a table value. A negative code stands in
    // for it and carries the emitter class: class 0 gives -1, class 1 gives -2, class 2 gives -3.
    if (tipo == 0) {
        if (classe >= 0) {
            RendimentoRegolazioneCorrente = float(-(classe + 1));
            calcolatoValido_ = true;
        }
        box.testo = QStringLiteral("Calcolato");
    } else if (tipo > 0) {
        // Without a table value the efficiency held so far stays. The test after it clears what is
        // below 0.5, including a negative code left from type 0, so that a code is never shown as
        // a number.
        if (const auto v = rendimento_regolazione(tipo, caratteristica, classe))
            RendimentoRegolazioneCorrente = *v;
        if (RendimentoRegolazioneCorrente < 0.5f)
            RendimentoRegolazioneCorrente = 0;
        if (RendimentoRegolazioneCorrente > 0)
            box.testo = FormatNumero(RendimentoRegolazioneCorrente, QStringLiteral("#########0.000"));
    }
    // Called directly so that the OK button follows the text just written.
    suModifica(box.nome);
}

void DialogoRegolazione::suScelta(const QString& nome)
{
    const int16_t i = int16_t((*this)[nome].indice);
    if (nome == QLatin1String("Combo1")) {
        // The characteristic of the regulator plays no part with climatic control alone, so its
        // combo is enabled for types above 0.
        Regolazione.RegolazioneTipo11300 = i;
        (*this)[QStringLiteral("Combo2")].abilitato = i > 0;
    } else if (nome == QLatin1String("Combo2")) {
        Regolazione.RegolazioneCaratteristiche11300 = i;
    } else {
        Regolazione.RegolazioneTipoTerminale11300 = i;
    }
    cliccato();
}

void DialogoRegolazione::suModifica(const QString& nome)
{
    const QString& t = (*this)[nome].testo;
    // "Calcolato" with no emitter class would give the zone the code of an
    // earlier use.
    (*this)[QStringLiteral("Command1(0)")].abilitato =
        !t.isEmpty() && (t != QLatin1String("Calcolato") || calcolatoValido_);
}

void DialogoRegolazione::suFuoco(const QString& nome)
{
    // "Calcolato" is a word, not a number to edit. Entering the box removes it to make room for a
    // typed value, and the empty box disables OK until there is one.
    if ((*this)[nome].testo == QLatin1String("Calcolato"))
        (*this)[nome].testo.clear();
    suModifica(nome);
}

// The result is the text of the box, which the user may have typed over. A typed number travels in
// this text alone; RendimentoRegolazioneCorrente keeps what cliccato put there.
void DialogoRegolazione::suClic(const QString& nome)
{
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Text1")].testo);
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

// ---------------------------------------------------------- frmDistribuzione

std::optional<float> rendimento_distribuzione(int tipo, int isolamento, int piani, int temperature)
{
    // The tables are indexed by insulation (0 to 3), by number of floors (0 for one floor, 4 for
    // five and more), or by both. Which of the two are needed depends on the type of plant.
    static const float autonomo[4] = {0.99f, 0.98f, 0.969f, 0.958f};
    static const float orizzontale[4][2] = {{0.98f, 0.99f}, {0.969f, 0.98f}, {0.958f, 0.969f}, {0.947f, 0.958f}};
    static const float dopo1993[5] = {0.936f, 0.947f, 0.958f, 0.969f, 0.98f};
    static const float montanti[2][4][5] = {
        {{0.908f, 0.925f, 0.939f, 0.949f, 0.955f},
         {0.88f, 0.913f, 0.927f, 0.938f, 0.943f},
         {0.868f, 0.901f, 0.917f, 0.927f, 0.934f},
         {0.856f, 0.889f, 0.904f, 0.915f, 0.922f}},
        {{0.901f, 0.913f, 0.925f, 0.936f, 0.947f},
         {0.876f, 0.925f, 0.936f, 0.936f, 0.947f},
         {0.851f, 0.901f, 0.913f, 0.913f, 0.925f},
         {0.824f, 0.876f, 0.889f, 0.901f, 0.913f}},
    };
    // Each index is tested apart, so that a type can ignore the one it does not use: a plant of
    // type 2 has a value even if no insulation is selected.
    const bool iso = isolamento >= 0 && isolamento <= 3;
    const bool pia = piani >= 0 && piani <= 4;
    float eta = 0;
    switch (tipo) {
    case 0:
        if (!iso)
            return std::nullopt;
        eta = autonomo[isolamento];
        break;
    case 1:
        if (!iso || !pia)
            return std::nullopt;
        // Horizontal distribution knows two classes of height: up to three floors (indices 0 to 2)
        // and more. Insulation 2 with four floors reads orizzontale[2][1], 0.969.
        eta = orizzontale[isolamento][piani <= 2 ? 0 : 1];
        break;
    case 2:
        if (!pia)
            return std::nullopt;
        eta = dopo1993[piani];
        break;
    case 3:
    case 4:
        if (!iso || !pia)
            return std::nullopt;
        // Types 3 and 4 are the two blocks of the table, in that order.
        eta = montanti[tipo - 3][isolamento][piani];
        break;
    default: return std::nullopt;
    }
    // The lower the water temperatures, the smaller the share of the loss that remains. The factor
    // applies to the loss, not to the efficiency: 0.98 with temperature row 2 gives 1 - 0.02 * 0.6
    // = 0.988. Row 0 and no selection leave the table value as it is.
    static const float f[4] = {1, 0.85f, 0.6f, 0.25f};
    if (temperature >= 1 && temperature <= 3)
        eta = 1 - (1 - eta) * f[temperature];
    return eta;
}

DialogoDistribuzione::DialogoDistribuzione(const std::array<int16_t, 4>& codici)
    : Dialogo(QStringLiteral("frmDistribuzione"), QStringLiteral("Rendimento di distribuzione")), Codici(codici)
{
    const char* etichette[4] = {"Tipo impianto", "Tipo isolamento", "Altezza edificio", "Temperature di mandata/ritorno"};
    // The row numbers of the four lists are the indices that rendimento_distribuzione expects, and
    // they are stored in Codici in the same order.
    const QStringList voci[4] = {
        {QStringLiteral("Autonomo"), QStringLiteral("Centralizzato a distribuzione orizzontale"),
         QStringLiteral("Centralizzato con montanti di distr. in traccia. Costr. dopo 1993"),
         QStringLiteral("Centralizzato con montanti di distr. in traccia. Costr. 1977/1993"),
         QStringLiteral("Centralizzato con montanti di distr. in traccia. Costr. prina del 1976")},
        {QStringLiteral("Legge 10/91 - Periodo di realizzazione dopo il 1993"),
         QStringLiteral("Discreto - Periodo di realizzazione 1993-1977"),
         QStringLiteral("Medio - Periodo di realizzazione 1976-1961"),
         QStringLiteral("Insufficiente - Periodo di realizzazione prima del 1961")},
        {QStringLiteral("1 piano"), QStringLiteral("2 piani"), QStringLiteral("3 piani"), QStringLiteral("4 piani"),
         QStringLiteral("5 piani e più")},
        {QStringLiteral("80°C/60°C"), QStringLiteral("70°C/55°C"), QStringLiteral("55°C/45°C"),
         QStringLiteral("30°C/35°C")},
    };
    Cornice(QStringLiteral("Frame1"), QString());
    for (int k = 0; k < 4; ++k) {
        Etichetta(N("Label1", k), QLatin1String(etichette[k]), QStringLiteral("Frame1"));
        Elenco(QStringLiteral("Combo%1").arg(k + 1), voci[k], QStringLiteral("Frame1"));
    }
    Immagine(QStringLiteral("Picture1"), QString(), QString(), true);
    Etichetta(QStringLiteral("Label3"), QStringLiteral("Rendimento di distribuzione"));
    Risultato(QStringLiteral("Label2"), QString(), true);
    PulsantiOkAnnulla();
    for (int k = 0; k < 4; ++k) {
        auto& c = (*this)[QStringLiteral("Combo%1").arg(k + 1)];
        // A stored code outside its list selects no row, and the result may then stay empty until
        // the user chooses.
        c.indice = codici[size_t(k)] >= 0 && codici[size_t(k)] < c.voci.size() ? codici[size_t(k)] : -1;
    }
    // Treating the stored plant type as if just chosen sets the insulation field and computes the
    // first result in one go.
    suScelta(QStringLiteral("Combo1"));
}

void DialogoDistribuzione::calcola()
{
    auto r = [this](int k) { return (*this)[QStringLiteral("Combo%1").arg(k)].indice; };
    const int tipo = r(1);
    (*this)[QStringLiteral("Picture1")].testo = tipo >= 0 ? QStringLiteral("impianto%1").arg(tipo + 1) : QString();
    // The temperature row is optional: with none selected the function still gives a value,
    // without correction.
    const auto v = rendimento_distribuzione(tipo, r(2), r(3), r(4));
    // Until the kind and the rows it needs are chosen there is no value.
    (*this)[QStringLiteral("Label2")].testo = v ? FormatNumero(*v, QStringLiteral("#0.000")) : QString();
    OkSeNonVuoto(QStringLiteral("Label2"));
}

void DialogoDistribuzione::suScelta(const QString& nome)
{
    if (nome == QLatin1String("Combo1")) {
        // Plants of type 2 have a table by floors alone, so the insulation is switched off for
        // them. Its row stays selected and is stored with the others at OK.
        const bool isolamento = (*this)[nome].indice != 2;
        Abilita({QStringLiteral("Combo2"), QStringLiteral("Label1(1)")}, isolamento);
    }
    calcola();
}

void DialogoDistribuzione::suClic(const QString& nome)
{
    if (Ok(nome)) {
        // Codici is written only at OK; a combo without a selection is stored as -1, which the
        // constructor accepts again next time.
        for (int k = 0; k < 4; ++k)
            Codici[size_t(k)] = int16_t((*this)[QStringLiteral("Combo%1").arg(k + 1)].indice);
        Chiudi(EsitoDialogo::Ok, (*this)[QStringLiteral("Label2")].testo);
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

// ----------------------------------------------------------- frmAccumulatore

namespace {

// The caption on the form and the rule for checking; the index ties both to box Text1(k) and to
// Valori[k].
struct CampoAccumulo {
    const char* caption;
    RegolaNumero regola;
};

// The lower bounds are above zero here, so a zero lies outside the range of each field, unlike the
// fields of the pipe dialog.
const CampoAccumulo CampiAccumulo[5] = {
    {"Superfice esterna [m²]", {0.001, 100, "Superficie esterna", 0, "###,###,##0.0"}},
    {"Spessore dello strato isolante [m]", {0.0001, 20, "Spessore dello strato isolante", 0, "##0.000"}},
    {"Conduttività delo strato isolante [W/m K]", {0.0001, 20, "Conduttività termica dello strato isolante", 1, "##0.000"}},
    {"Temperatura media nel serbatoio [°C]", {0.0001, 100, "Temperatura media nel serbatoio", 1, "##0.0"}},
    {"Temperatura dell'ambiente [°C]", {0.0001, 50, "Temperatura dell'ambiente", 1, "##0.0"}},
};

} // namespace

DialogoAccumulatore::DialogoAccumulatore(const ContestoNumeri& numeri, const std::array<float, 5>& valori)
    : Dialogo(QStringLiteral("frmAccumulatore"), QStringLiteral("Serbatoio di accumulo")), Valori(valori),
      numeri_(numeri)
{
    for (int k = 0; k < 5; ++k) {
        Etichetta(N("Label1", k), QString::fromUtf8(CampiAccumulo[k].caption));
        Casella(N("Text1", k));
        // The mask comes from the rule of the field, so the number has the same form at opening
        // and when the box is checked.
        MostraNumero(N("Text1", k), Valori[size_t(k)], CampiAccumulo[k].regola.maschera);
    }
    PulsantiOkAnnulla();
}

void DialogoAccumulatore::suUscita(const QString& nome)
{
    for (int k = 0; k < 5; ++k)
        if (nome == N("Text1", k)) {
            // Valori changes as soon as a box is left, not at OK. The caller must therefore look
            // at Salva to know whether the values are to be kept.
            LeggiCampo(numeri_, nome, CampiAccumulo[k].regola, Valori[size_t(k)]);
        }
}

void DialogoAccumulatore::suClic(const QString& nome)
{
    if (Ok(nome)) {
        // The numbers are already in Valori, put there by suUscita, so there is nothing to read
        // from the boxes.
        Salva = true;
        Chiudi(EsitoDialogo::Ok, QString());
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoAccumulatore::suChiusura()
{
    // Closing the window keeps the data just as OK does; only the Annulla button leaves Salva
    // alone.
    Salva = true;
    Chiudi(EsitoDialogo::Chiusura, QString());
}

// ------------------------------------------------------ litrigiorno, litriora

DatiAcquaCaldaDialogo DatiAcquaCaldaDi(const ModelloProgetto& m)
{
    // Copies out of the project the fields that the daily and hourly dialogs share, so that they
    // edit a copy and the project changes only through ApplicaDatiAcquaCalda.
    DatiAcquaCaldaDialogo d;
    d.Volume_acqua_calda = m.Volume_acqua_calda;
    d.Volume_acqua_calda_tipo_edificio = m.Volume_acqua_calda_tipo_edificio;
    d.Volume_acqua_calda_sup_lorda = m.Volume_acqua_calda_sup_lorda;
    d.Volume_acqua_calda_tipo_edificio_diverso = m.Volume_acqua_calda_tipo_edificio_diverso;
    d.Volume_acqua_calda_presenze = m.Volume_acqua_calda_presenze;
    d.Volume_acqua_calda_giorni_anno = m.Volume_acqua_calda_giorni_anno;
    d.litriOra_tipologia_prevalente = m.litriOra_tipologia_prevalente;
    d.litriOra_numero_allogi = m.litriOra_numero_allogi;
    d.litriOra_numero_vani = m.litriOra_numero_vani;
    d.litriOra_numero_persone = m.litriOra_numero_persone;
    d.litriOra_tenore_vita = m.litriOra_tenore_vita;
    d.litriOra_quantita = m.litriOra_quantita;
    d.litriOra_consumo_massimo_orario = m.litriOra_consumo_massimo_orario;
    return d;
}

void ApplicaDatiAcquaCalda(const DatiAcquaCaldaDialogo& d, ModelloProgetto& m)
{
    // The mirror of DatiAcquaCaldaDi. A field added to one must be added to the other, or it would
    // be lost on the way in or out.
    m.Volume_acqua_calda = d.Volume_acqua_calda;
    m.Volume_acqua_calda_tipo_edificio = d.Volume_acqua_calda_tipo_edificio;
    m.Volume_acqua_calda_sup_lorda = d.Volume_acqua_calda_sup_lorda;
    m.Volume_acqua_calda_tipo_edificio_diverso = d.Volume_acqua_calda_tipo_edificio_diverso;
    m.Volume_acqua_calda_presenze = d.Volume_acqua_calda_presenze;
    m.Volume_acqua_calda_giorni_anno = d.Volume_acqua_calda_giorni_anno;
    m.litriOra_tipologia_prevalente = d.litriOra_tipologia_prevalente;
    m.litriOra_numero_allogi = d.litriOra_numero_allogi;
    m.litriOra_numero_vani = d.litriOra_numero_vani;
    m.litriOra_numero_persone = d.litriOra_numero_persone;
    m.litriOra_tenore_vita = d.litriOra_tenore_vita;
    m.litriOra_quantita = d.litriOra_quantita;
    m.litriOra_consumo_massimo_orario = d.litriOra_consumo_massimo_orario;
}

namespace {

// Litres a day per user, by use of the building. The row number is stored in the project. The -1
// of "Uffici" is a mark, not a quantity: volume_acqua_calda replaces it with 0.2 times the floor
// area.
const std::pair<const char*, float> UsiDiversi[16] = {
    {"Hotel senza lavanderia: 1 stella", 40}, {"Hotel senza lavanderia: 2 stelle", 50},
    {"Hotel senza lavanderia: 3 stelle", 60}, {"Hotel senza lavanderia: 4 stelle", 70},
    {"Hotel con lavanderia: 1 stella", 50},   {"Hotel con lavanderia: 2 stelle", 60},
    {"Hotel con lavanderia: 3 stelle", 70},   {"Hotel con lavanderia: 4 stelle", 80},
    {"Altre attività ricettive diverse", 28}, {"Day hospital", 10},
    {"Ospedale con pernottamento e lavanderia", 90}, {"Scuole", 15},
    {"Attività sportive/palestre", 100},      {"Uffici", -1},
    {"Ristoranti", 20},                       {"Catering e self service", 8},
};

// The number is the divisor that consumo_massimo_orario applies to the total quantity, so a larger
// one spreads the same water thinner and lowers the hourly figure.
const std::pair<const char*, float> TipologieOrarie[8] = {
    {"Case di abitazione con alloggi sino a 4 vani", 2},
    {"Case di abitazione con alloggi oltre 4 vani", 3},
    {"Alberghi e pensioni con camere con servizi dotati di vasca o doccia", 2.5f},
    {"Alberghi e pensioni con camere con lavabo e bidet", 3},
    {"Uffici", 1},
    {"Ospedali e cliniche", 3},
    {"Centri sportivi", 1},
    {"Spogliatoi", 1},
};

float fattoreVani(float r)
{
    // Correction for the rooms per dwelling, meant for whole numbers: up to 10 the bands have gaps
    // between them, and a value such as 4.5 falls through to the last return. Zero rooms give 0,
    // which makes the whole consumption 0.
    if (r == 0)
        return 0;
    if (r == 1)
        return 0.8f;
    if (r == 2)
        return 0.9f;
    if (r >= 3 && r <= 4)
        return 1;
    if (r >= 5 && r <= 6)
        return 1.1f;
    if (r >= 7 && r <= 8)
        return 1.2f;
    if (r >= 9 && r <= 10)
        return 1.3f;
    if (r > 10 && r <= 12)
        return 1.4f;
    return 1.5f;
}

float fattoreAlloggi(float n)
{
    // Share of simultaneous use, which falls as the dwellings grow in number. The index is the
    // number of dwellings, so entry 0 only fills the place.
    static const float finoA25[26] = {0,    1.15f, 0.86f, 0.73f, 0.65f, 0.6f,  0.56f, 0.53f, 0.5f,
                                      0.48f, 0.47f, 0.46f, 0.45f, 0.44f, 0.44f, 0.43f, 0.43f, 0.42f,
                                      0.42f, 0.41f, 0.41f, 0.4f,  0.4f,  0.39f, 0.39f, 0.38f};
    if (n < 26) {
        // Below 26 just whole numbers from 1 up have an entry: 10 gives 0.47, while 10.5 or 0
        // gives 0. The test also keeps a negative number from being used as an index.
        const float k = std::floor(n);
        return n == k && n >= 1 ? finoA25[int(k)] : 0.0f;
    }
    // Above 25 the factor goes by bands with both ends included; 28 dwellings fall in the first
    // and give 0.36.
    static const struct {
        float da, a, e;
    } fasce[] = {{26, 30, 0.36f},   {31, 35, 0.35f},   {36, 40, 0.34f},   {41, 45, 0.33f},   {46, 50, 0.32f},
                 {51, 60, 0.31f},   {61, 70, 0.3f},    {71, 90, 0.29f},   {91, 100, 0.28f},  {101, 125, 0.27f},
                 {126, 150, 0.26f}, {151, 200, 0.25f}, {201, 300, 0.24f}, {301, 400, 0.23f}};
    for (const auto& f : fasce)
        if (n >= f.da && n <= f.a)
            return f.e;
    // More than 400 dwellings, or a number between two bands, have no factor. The 0 makes the
    // consumption 0, and the dialog then keeps OK disabled.
    return 0;
}

} // namespace

float volume_acqua_calda(const DatiAcquaCaldaDialogo& d, float areaPavimento)
{
    if (d.Volume_acqua_calda_tipo_edificio == 0) {
        const float S = d.Volume_acqua_calda_sup_lorda;
        // Litres a day per square metre: 1.8 up to 50 m², a falling curve up to 200, then a
        // constant 1.3. For 100 m² the curve gives about 1.525, so about 152.5 litres a day.
        float a = 1.3f;
        if (S >= 0 && S <= 50)
            a = 1.8f;
        else if (S > 50 && S <= 200)
            a = float(4.514 * std::pow(double(S), -0.2356));
        return a * S;
    }
    const int k = d.Volume_acqua_calda_tipo_edificio_diverso;
    // An unknown use leaves the quantity per user at 0 and so the whole volume. Schools, for
    // instance, take 15 litres, which makes 3000 a day for 200 users.
    float unita = 0;
    if (k >= 0 && k < 16)
        unita = UsiDiversi[k].second < 0 ? 0.2f * areaPavimento : UsiDiversi[k].second;
    return unita * d.Volume_acqua_calda_presenze;
}

float consumo_massimo_orario(const DatiAcquaCaldaDialogo& d)
{
    static const float a[5] = {0.8f, 0.9f, 1, 1.1f, 1.2f};
    // An index outside the table gives 0, so with no standard of living chosen the result is 0
    // rather than a guess.
    const float fa = d.litriOra_tenore_vita >= 0 && d.litriOra_tenore_vita <= 4 ? a[d.litriOra_tenore_vita] : 0.0f;
    const int t = d.litriOra_tipologia_prevalente;
    const float g = t >= 0 && t < 8 ? TipologieOrarie[t].second : 0.0f;
    // No type chosen leaves g at 0, and the division below must not be reached.
    if (!(g > 0))
        return 0;
    // Ten dwellings of four rooms, type 0, 250 litres per use and normal standard of living: 250 *
    // 10 / 2 = 1250, times 0.47 for simultaneous use, times 1 and 1, gives 587.5 litres an hour.
    // The number of persons is stored with the data but does not enter here.
    return d.litriOra_quantita * d.litriOra_numero_allogi / g * fattoreAlloggi(d.litriOra_numero_allogi) *
           fattoreVani(d.litriOra_numero_vani) * fa;
}

DialogoLitriGiorno::DialogoLitriGiorno(const ContestoNumeri& numeri, const DatiAcquaCaldaDialogo& dati,
                                       float areaPavimento)
    : Dialogo(QStringLiteral("litrigiorno"), QStringLiteral("Calcolo volume acqua calda sanitaria giornaliero")),
      Dati(dati), numeri_(numeri), area_(areaPavimento)
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, QStringLiteral("Destinazione d'uso dell'edificio"));
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Abitazione"), f).campate = 2;
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Superficie utile [m²]"), f);
    Casella(QStringLiteral("Text1"), f, true);
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Diversa"), f).campate = 2;
    QStringList voci;
    for (const auto& u : UsiDiversi)
        voci << QString::fromUtf8(u.first);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Tipologia"), f);
    Elenco(QStringLiteral("Combo2"), voci, f, true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Numero utilizzatori"), f);
    Casella(QStringLiteral("Text2"), f, true);
    Etichetta(QStringLiteral("Label1(3)"), QStringLiteral("Giorni di utilizzo  [giorni/anno]"), f);
    Casella(QStringLiteral("Text3"), f, true);
    Etichetta(QStringLiteral("Label1(4)"), QStringLiteral("Acqua calda richiesta [l/giorno]"));
    Risultato(QStringLiteral("Label2"), QString(), true);
    PulsantiOkAnnulla();

    // The option and the combo must be set before calcola runs, since it writes both back into
    // Dati; left unset they would overwrite the stored choice.
    ScegliOpzione(N("Option1", Dati.Volume_acqua_calda_tipo_edificio == 1 ? 1 : 0));
    // A project with no area entered yet starts from the floor area passed by the caller.
    if (Dati.Volume_acqua_calda_sup_lorda == 0)
        Dati.Volume_acqua_calda_sup_lorda = area_;
    MostraNumero(QStringLiteral("Text1"), Dati.Volume_acqua_calda_sup_lorda, QStringLiteral("##############0.0#"));
    const int k = Dati.Volume_acqua_calda_tipo_edificio_diverso;
    (*this)[QStringLiteral("Combo2")].indice = k >= 0 && k < 16 ? k : -1;
    MostraNumero(QStringLiteral("Text2"), Dati.Volume_acqua_calda_presenze, QStringLiteral("##############0"));
    MostraNumero(QStringLiteral("Text3"), Dati.Volume_acqua_calda_giorni_anno, QStringLiteral("##############0"));
    calcola();
}

void DialogoLitriGiorno::calcola()
{
    // Anything but the second option counts as a dwelling, so there is always one half of the form
    // enabled.
    const bool abitazione = OpzioneScelta(QStringLiteral("Option1")) != 1;
    Abilita({QStringLiteral("Label1(0)"), QStringLiteral("Text1")}, abitazione);
    Abilita({QStringLiteral("Label1(1)"), QStringLiteral("Combo2"), QStringLiteral("Label1(2)"), QStringLiteral("Text2"),
             QStringLiteral("Label1(3)"), QStringLiteral("Text3")},
            !abitazione);
    // Option and combo go into Dati first because volume_acqua_calda reads them from there. The
    // numbers are already in place, stored by suUscita as the boxes are left.
    Dati.Volume_acqua_calda_tipo_edificio = abitazione ? 0 : 1;
    Dati.Volume_acqua_calda_tipo_edificio_diverso = int16_t((*this)[QStringLiteral("Combo2")].indice);
    Dati.Volume_acqua_calda = volume_acqua_calda(Dati, area_);
    MostraNumero(QStringLiteral("Label2"), Dati.Volume_acqua_calda, QStringLiteral("#############0"));
    (*this)[QStringLiteral("Command1(0)")].abilitato = Dati.Volume_acqua_calda != 0;
}

void DialogoLitriGiorno::suScelta(const QString&)
{
    // There is a single combo in this dialog, so its name need not be tested.
    calcola();
}

void DialogoLitriGiorno::suUscita(const QString& nome)
{
    if (nome == QLatin1String("Text1")) {
        // The floor area passed in is the lower bound here, so the range depends on the project
        // and not just on the field.
        LeggiCampo(numeri_, nome, {area_, 100000000, QStringLiteral("Superficie lorda dell'abitazione"), 1,
                          QStringLiteral("#################0.0#")},
                   Dati.Volume_acqua_calda_sup_lorda);
        calcola();
    } else if (nome == QLatin1String("Text2")) {
        LeggiCampo(numeri_, nome, {2, 10000, QStringLiteral("Numero utilizzatori"), 0, QStringLiteral("#################0")},
                   Dati.Volume_acqua_calda_presenze);
        calcola();
    } else if (nome == QLatin1String("Text3")) {
        // No new computation: the days of use in a year are stored with the data, but the volume
        // per day does not depend on them.
        LeggiCampo(numeri_, nome, {0, 365, QStringLiteral("Numero giorni di utilizzo in un anno"), 0,
                          QStringLiteral("#################0")},
                   Dati.Volume_acqua_calda_giorni_anno);
    }
}

void DialogoLitriGiorno::suClic(const QString& nome)
{
    // Switching between dwelling and other use changes both the enabled fields and the formula,
    // and calcola takes care of the two.
    if (nome.startsWith(QLatin1String("Option1("))) {
        calcola();
    } else if (Ok(nome)) {
        Dati.Volume_acqua_calda_tipo_edificio_diverso = int16_t((*this)[QStringLiteral("Combo2")].indice);
        Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

DialogoLitriOra::DialogoLitriOra(const ContestoNumeri& numeri, const DatiAcquaCaldaDialogo& dati)
    : Dialogo(QStringLiteral("litriora"), QStringLiteral("Calcolo consumo massimo orario acqua calda sanitaria")),
      Dati(dati), numeri_(numeri)
{
    // Taken from the table of divisors, so that row and divisor share the same index.
    QStringList tipologie;
    for (const auto& t : TipologieOrarie)
        tipologie << QString::fromUtf8(t.first);
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("Tipologia prevalente"));
    Elenco(QStringLiteral("Combo2"), tipologie, QString(), true);
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("Numero di alloggi o unità di riferimento"));
    Casella(QStringLiteral("Text2"), QString(), true);
    Etichetta(QStringLiteral("Label1(2)"), QStringLiteral("Numero di vani per alloggio o unità di riferimento"));
    Casella(QStringLiteral("Text3"), QString(), true);
    Etichetta(QStringLiteral("Label1(3)"),
              QStringLiteral("Numero medio di utilizzatori per alloggio o unità di riferimento"));
    Casella(QStringLiteral("Text1"), QString(), true);
    Etichetta(QStringLiteral("Label1(4)"), QStringLiteral("Tenore di vita degli utilizzatori"));
    Elenco(QStringLiteral("Combo1"),
           {QStringLiteral("Basso"), QStringLiteral("Modesto"), QStringLiteral("Normale"), QStringLiteral("Buono"),
            QStringLiteral("Elevato")},
           QString(), true);
    Etichetta(QStringLiteral("Label1(5)"),
              QStringLiteral("Quantità di acqua calda consumata dagli apparecchi ad ogni utilizzo [l]"));
    Casella(QStringLiteral("Text4"), QString(), true, FiltroTasti::Nessuno);
    Etichetta(QStringLiteral("Label1(6)"), QStringLiteral("Consumo massimo orario corretto [l/h]"));
    Risultato(QStringLiteral("Label2"), QString(), true);
    PulsantiOkAnnulla();

    auto& c2 = (*this)[QStringLiteral("Combo2")];
    // A stored code that is not in the list selects no row; the consumption is then 0 and OK stays
    // disabled until a type is chosen.
    c2.indice = Dati.litriOra_tipologia_prevalente >= 0 && Dati.litriOra_tipologia_prevalente < 8
                    ? Dati.litriOra_tipologia_prevalente
                    : -1;
    auto& c1 = (*this)[QStringLiteral("Combo1")];
    c1.indice = Dati.litriOra_tenore_vita >= 0 && Dati.litriOra_tenore_vita < 5 ? Dati.litriOra_tenore_vita : -1;
    const QString m = QStringLiteral("#################0");
    MostraNumero(QStringLiteral("Text1"), Dati.litriOra_numero_persone, m);
    MostraNumero(QStringLiteral("Text2"), Dati.litriOra_numero_allogi, m);
    MostraNumero(QStringLiteral("Text3"), Dati.litriOra_numero_vani, m);
    // The quantity per use the project holds (250 in a new one).
    MostraNumero(QStringLiteral("Text4"), Dati.litriOra_quantita, m);
    calcola();
}

void DialogoLitriOra::calcola()
{
    // Works on Dati alone and reads no control, so each handler must store its change in Dati
    // before calling it.
    Dati.litriOra_consumo_massimo_orario = consumo_massimo_orario(Dati);
    MostraNumero(QStringLiteral("Label2"), Dati.litriOra_consumo_massimo_orario, QStringLiteral("#############0"));
    (*this)[QStringLiteral("Command1(0)")].abilitato = Dati.litriOra_consumo_massimo_orario != 0;
}

void DialogoLitriOra::suScelta(const QString& nome)
{
    // The dialog has two combos: Combo2 for the type and, in the else branch, Combo1 for the
    // standard of living.
    const int16_t i = int16_t((*this)[nome].indice);
    if (nome == QLatin1String("Combo2"))
        Dati.litriOra_tipologia_prevalente = i;
    else
        Dati.litriOra_tenore_vita = i;
    calcola();
}

void DialogoLitriOra::suUscita(const QString& nome)
{
    // Ties a box by name to its field and rule. The names follow no common order with the fields
    // (Text2 holds the dwellings, Text1 the persons), so the table has to spell them out.
    struct Campo {
        const char* nome;
        float DatiAcquaCaldaDialogo::*campo;
        RegolaNumero regola;
    };
    // The upper bound of 400 for the dwellings is also the end of the last band in fattoreAlloggi;
    // raising it here alone would let in numbers that give a consumption of 0.
    static const Campo campi[4] = {
        {"Text2", &DatiAcquaCaldaDialogo::litriOra_numero_allogi,
         {1, 400, "Numero di alloggi o unità di riferimento", 0, "#################0"}},
        {"Text3", &DatiAcquaCaldaDialogo::litriOra_numero_vani,
         {1, 500, "Numero di vani per alloggio o unità di riferimento", 0, "#################0"}},
        {"Text1", &DatiAcquaCaldaDialogo::litriOra_numero_persone,
         {1, 400, "Numero medio di utilizzatori per alloggio o unità di riferimento", 0, "#################0"}},
        {"Text4", &DatiAcquaCaldaDialogo::litriOra_quantita,
         {1, 500, "quantità di acqua calda consumata dagli apparecchi ad ogni utilizzo", 1, "#################0"}},
    };
    for (const Campo& c : campi)
        if (nome == QLatin1String(c.nome)) {
            // The value is stored in Dati through the member pointer before the consumption is
            // computed again from it.
            LeggiCampo(numeri_, nome, c.regola, Dati.*c.campo);
            calcola();
        }
}

void DialogoLitriOra::suClic(const QString& nome)
{
    // Dati is already complete at this point, because choices and numbers were stored as they were
    // made. After a cancel the copy may hold changes too, so the caller has to go by the outcome.
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

} // namespace caldavia
