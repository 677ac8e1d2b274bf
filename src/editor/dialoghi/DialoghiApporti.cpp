#include "editor/dialoghi/DialoghiApporti.h"

#include "calc/FunzioniNumeriche.h"
#include "calc/Ombreggiamento.h"
#include "core/BarraStato.h"
#include "core/InputNumerico.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoMaiuscole.h"
#include "platform/TestoNumeri.h"

#include <algorithm>
#include <cmath>

namespace caldavia {

namespace {

QString N(const char* base, int i)
{
    return ModelloDialogo::NomeIndice(QLatin1String(base), i);
}

// ---- The seasonal tables at 45° and 55° N: [row][class 1..3] for each.
struct Stagionale {
    float l45[3];
    float l55[3];
};
const Stagionale Orizzonte45_55[5] = {
    {{1.00f, 1.00f, 1.00f}, {1.00f, 1.00f, 1.00f}}, {{0.97f, 0.95f, 1.00f}, {0.94f, 0.92f, 0.99f}},
    {{0.85f, 0.82f, 0.98f}, {0.68f, 0.75f, 0.95f}}, {{0.62f, 0.70f, 0.94f}, {0.49f, 0.62f, 0.92f}},
    {{0.46f, 0.61f, 0.90f}, {0.40f, 0.56f, 0.89f}},
};
const Stagionale Aggetti45_55[4] = {
    {{1.00f, 1.00f, 1.00f}, {1.00f, 1.00f, 1.00f}},
    {{0.90f, 0.89f, 0.91f}, {0.93f, 0.91f, 0.91f}},
    {{0.74f, 0.76f, 0.80f}, {0.80f, 0.79f, 0.80f}},
    {{0.50f, 0.58f, 0.66f}, {0.60f, 0.61f, 0.65f}},
};
const Stagionale Alette45_55[4] = {
    {{1.00f, 1.00f, 1.00f}, {1.00f, 1.00f, 1.00f}},
    {{0.94f, 0.92f, 1.00f}, {0.94f, 0.91f, 0.99f}},
    {{0.84f, 0.84f, 1.00f}, {0.86f, 0.83f, 0.99f}},
    {{0.72f, 0.75f, 1.00f}, {0.74f, 0.75f, 0.99f}},
};

// The two rows (from 0) and their angles for an angle.
struct Righe {
    int basso, alto;
    float xBasso, xAlto;
};

Righe righeOrizzonte(float angolo)
{
    const int e = std::min(int(std::floor(angolo / 10)) + 1, 4);
    return {e - 1, e, 10.0f * float(e - 1), 10.0f * float(e)};
}

Righe righeAggetti(float angolo)
{
    if (angolo <= 30)
        return {0, 1, 0, 30};
    if (angolo <= 45)
        return {1, 2, 30, 45};
    return {2, 3, 45, 60};
}

float allaLatitudine(const Stagionale& r, int c, float L)
{
    const float y45 = r.l45[c - 1], y55 = r.l55[c - 1];
    if (L <= 45)
        return y45 + (y55 - y45) * (L - 45) / 10;
    if (L < 55)
        return interpola_lineare(y45, 45, y55, 55, L);
    return y55;
}

float entro01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float stagionale(const Stagionale* t, const Righe& r, int c, float L, float angolo)
{
    if (c < 1 || c > 3)
        return 0;
    return entro01(interpola_lineare(allaLatitudine(t[r.basso], c, L), r.xBasso, allaLatitudine(t[r.alto], c, L),
                                     r.xAlto, angolo));
}

const char* const NomiOstruzione[3] = {"orizzonte", "aggetti orizzontali", "aggetti verticali"};
const char* const NomiClasse[4] = {"", "sud", "est-ovest", "nord"};

// The tables (latitude indexes) a monthly look-up at L needs.
std::vector<int> latitudiniNecessarie(float L)
{
    if (L >= 46)
        return {5};
    if (L < 36)
        return {0, 1};
    const int basso = std::min(int(std::floor((L - 36) / 2)), 5);
    if (L == 36.0f + 2.0f * float(basso))
        return {basso};
    return {basso, basso + 1};
}

} // namespace

float gradi_da_gradi_primi(float dmm)
{
    const float gradi = std::trunc(dmm);
    return gradi + (dmm - gradi) * 100.0f / 60.0f;
}

FattoriOmbreggiamento calcola_Fs(StrutturaEdilizia& s, float latitudine)
{
    FattoriOmbreggiamento r;
    const int c = classe_orientamento(s.esposizione);
    auto limita = [](float a, float massimo) { return std::isfinite(a) ? std::clamp(a, 0.0f, massimo) : 0.0f; };
    s.angolo = limita(s.angolo, 90);
    s.angoloOrizz = limita(s.angoloOrizz, 60);
    s.angoloVert = limita(s.angoloVert, 60);
    const float L = gradi_da_gradi_primi(latitudine);
    const float angoli[3] = {s.angolo, s.angoloOrizz, s.angoloVert};
    const Righe righe[3] = {righeOrizzonte(s.angolo), righeAggetti(s.angoloOrizz), righeAggetti(s.angoloVert)};
    const Stagionale* tabelle[3] = {Orizzonte45_55, Aggetti45_55, Alette45_55};
    r.Fs = 1;
    for (int k = 0; k < 3; ++k)
        r.Fs *= stagionale(tabelle[k], righe[k], c, L, angoli[k]);

    const Ostruzione famiglie[3] = {Ostruzione::Orizzonte, Ostruzione::AggettiOrizzontali,
                                    Ostruzione::AggettiVerticali};
    for (int m = 1; m <= 12; ++m) {
        if (L < 0) {
            r.mancante[size_t(m)] = QStringLiteral("latitudine %1° a sud dell'equatore")
                                        .arg(FormatNumero(-L, QStringLiteral("#0.0#")));
            continue;
        }
        float f = 1;
        for (int k = 0; k < 3 && r.mancante[size_t(m)].isEmpty(); ++k) {
            const auto v = fattore_ombreggiamento(famiglie[k], L, c, m, angoli[k], true);
            if (v) {
                f *= entro01(*v);
                continue;
            }
            for (int lat : latitudiniNecessarie(L))
                if (!riga_ombreggiamento_nota(famiglie[k], lat, c, m)) {
                    r.mancante[size_t(m)] = QStringLiteral("%1, latitudine %2° N, orientamento %3, %4")
                                                .arg(QLatin1String(NomiOstruzione[k]))
                                                .arg(36 + 2 * lat)
                                                .arg(QLatin1String(NomiClasse[c]))
                                                .arg(NomeMese(m));
                    break;
                }
        }
        r.Fs_mese[size_t(m)] = r.mancante[size_t(m)].isEmpty() ? f : 0.0f;
    }
    return r;
}

float frazione_schermi(const QString& esposizione, int mese)
{
    static const float E[12] = {0.52f, 0.48f, 0.66f, 0.71f, 0.71f, 0.75f, 0.74f, 0.75f, 0.73f, 0.72f, 0.62f, 0.50f};
    static const float S[12] = {0.81f, 0.82f, 0.81f, 0.74f, 0.62f, 0.56f, 0.62f, 0.76f, 0.82f, 0.86f, 0.84f, 0.86f};
    static const float O[12] = {0.39f, 0.55f, 0.63f, 0.62f, 0.64f, 0.68f, 0.73f, 0.72f, 0.67f, 0.60f, 0.30f, 0.42f};
    static const float NE[12] = {0.26f,  0.24f, 0.33f,  0.355f, 0.355f, 0.375f,
                                 0.37f, 0.375f, 0.365f, 0.36f,  0.31f,  0.25f};
    static const float NO[12] = {0.195f, 0.275f, 0.315f, 0.31f, 0.32f, 0.34f,
                                 0.365f, 0.36f,  0.335f, 0.30f, 0.15f, 0.21f};
    static const float SE[12] = {0.665f, 0.65f,  0.735f, 0.725f, 0.665f, 0.655f,
                                 0.68f,  0.755f, 0.775f, 0.79f,  0.73f,  0.68f};
    static const float SO[12] = {0.60f, 0.685f, 0.72f,  0.68f, 0.63f, 0.62f,
                                 0.675f, 0.74f, 0.745f, 0.73f, 0.57f, 0.64f};
    if (mese < 1 || mese > 12)
        return 0;
    const QString e = esposizione.leftJustified(2, QLatin1Char(' '), true);
    const std::pair<const char*, const float*> righe[] = {{"E ", E},   {"S ", S},   {"O ", O},  {"NE", NE},
                                                          {"NO", NO},  {"SE", SE},  {"SO", SO}};
    for (const auto& [codice, t] : righe)
        if (e == QLatin1String(codice))
            return t[mese - 1];
    return 0;
}

// ------------------------------------------------------------------- apporti

namespace {

// The heating months in the order of the grid: August to December, then
// January to July.
constexpr int OrdineMesi[12] = {8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7};

struct CampoApporti {
    const char* nome;
    float StrutturaEdilizia::*campo;
    RegolaNumero regola;
};

// The single-precision check, as masculine messages.
RegolaNumero Apporto(double massimo, const char* etichetta, const char* maschera)
{
    return {-0.001, massimo, QString::fromUtf8(etichetta), 0, QString::fromLatin1(maschera), false,
            VerificaIntervallo::Singolo};
}

const CampoApporti CampiApporti[] = {
    {"Text1(0)", &StrutturaEdilizia::angolo, Apporto(90, "Angolo di inclinazione dell'ostruzione", "##0.0")},
    {"Text1(1)", &StrutturaEdilizia::angoloOrizz, Apporto(90, "Angolo formato dall'aggetto orizzontale", "##0.0")},
    {"Text1(2)", &StrutturaEdilizia::angoloVert, Apporto(90, "Angolo ormato dall'aggetto verticale", "##0.0")},
    {"Text2(0)", &StrutturaEdilizia::g, Apporto(1, "Coefficiente di trasmissione solare del vetro", "0.00")},
    {"Text2(1)", &StrutturaEdilizia::Fc, Apporto(1, "Fattore di schermatura dovuto a schermi", "0.00")},
    {"Text2(2)", &StrutturaEdilizia::Ft, Apporto(1, "Fattore di riduzione del telaio", "0.00")},
    {"Text3", &StrutturaEdilizia::g, Apporto(1, "Coefficiente di trasmissione solare del vetro", "0.00")},
};

const QStringList CampiOpachi = {QStringLiteral("Frame2"), QStringLiteral("Check1")};
const QStringList CampiVetrati = {QStringLiteral("Label3(0)"), QStringLiteral("Text2(0)"), QStringLiteral("Command3(0)"),
                                  QStringLiteral("Label3(1)"), QStringLiteral("Text2(1)"), QStringLiteral("Command3(1)"),
                                  QStringLiteral("Label3(2)"), QStringLiteral("Text2(2)")};
const QStringList CampiComuni = {QStringLiteral("Label4"), QStringLiteral("Combo1"), QStringLiteral("Label2(0)"),
                                 QStringLiteral("Text1(0)"), QStringLiteral("Command2(0)"), QStringLiteral("Label2(1)"),
                                 QStringLiteral("Text1(1)"), QStringLiteral("Command2(1)"), QStringLiteral("Label2(2)"),
                                 QStringLiteral("Text1(2)"), QStringLiteral("Command2(2)")};

} // namespace

DialogoApporti::DialogoApporti(const Progetto& progetto, StatoApplicazione& stato, BarraStato& barra,
                               ServiziFinestre& finestre, const StrutturaEdilizia& struttura,
                               const std::array<int16_t, 13>& giorniRiscaldamento, const QString& cornice)
    : Dialogo(QStringLiteral("apporti"), QStringLiteral("Area equivalente ")), Struttura(struttura), p_(progetto),
      stato_(stato), barra_(barra), finestre_(finestre), giorni_(giorniRiscaldamento)
{
    const QString f = QStringLiteral("Frame1");
    Cornice(f, cornice);
    Etichetta(QStringLiteral("Label4"), QStringLiteral("Tipo superficie"), f);
    Elenco(QStringLiteral("Combo1"), {QStringLiteral("Opaca"), QStringLiteral("Vetrata")}, f, true);
    const char* angoli[3] = {"Angolo ostruzione [°]", "Angolo formato dall'aggetto orizzontale [°]",
                             "Angolo formato dall'aggetto verticale [°]"};
    for (int k = 0; k < 3; ++k) {
        Etichetta(N("Label2", k), QString::fromUtf8(angoli[k]), f);
        Casella(N("Text1", k), f, true);
        Pulsante(N("Command2", k), QStringLiteral("Calcola..."), f, true);
    }
    Cornice(QStringLiteral("Frame2"), QStringLiteral("Colore"), f).campate = 2;
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("chiaro (0,3)"), QStringLiteral("Frame2"));
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("medio (0,6)"), QStringLiteral("Frame2"), true);
    Opzione(QStringLiteral("Option1(2)"), QStringLiteral("scuro (0,9)"), QStringLiteral("Frame2"), true);
    Spunta(QStringLiteral("Check1"), QStringLiteral("Superficie inclinata"), f, true);
    const char* vetro[3] = {"Coeff. di trasm. solare del vetro", "Fattore di schermatura dovuto a tendaggi",
                            "Fattore di riduzione per il telaio"};
    for (int k = 0; k < 3; ++k) {
        Etichetta(N("Label3", k), QLatin1String(vetro[k]), f);
        Casella(N("Text2", k), f, true);
        if (k < 2)
            Pulsante(N("Command3", k), QStringLiteral("Scegli..."), f, true);
    }
    const QString tt = QStringLiteral(
        "Coefficiente di riduzione dovuto al telaio, pari al rapporto tra l'area trasparente e l'area del telaio");
    (*this)[QStringLiteral("Label3(2)")].suggerimento = tt;
    (*this)[QStringLiteral("Text2(2)")].suggerimento = tt;

    // The special wall, in place of the angle and kind inputs.
    const QString s = QStringLiteral("Frame3");
    Cornice(s, QString(), f).campate = 3;
    Cornice(QStringLiteral("Frame4"), QStringLiteral("Tipo"), s).campate = 3;
    Opzione(QStringLiteral("Option2(0)"), QStringLiteral("Muro con copertura trasparente senza aperture"),
            QStringLiteral("Frame4"));
    Opzione(QStringLiteral("Option2(1)"),
            QStringLiteral("Muro con copertura trasparente dotato di aperture verso l'ambiente interno"),
            QStringLiteral("Frame4"));
    Etichetta(QStringLiteral("Label5"), QStringLiteral("Coeff. di trasm. solare del vetro"), s);
    Casella(QStringLiteral("Text3"), s, true);
    Pulsante(QStringLiteral("Command4"), QStringLiteral("Scegli..."), s, true);
    Cornice(QStringLiteral("Frame5"), QStringLiteral("Vetro"), s).campate = 3;
    Opzione(QStringLiteral("Option3(0)"), QStringLiteral("Singolo"), QStringLiteral("Frame5"));
    Opzione(QStringLiteral("Option3(1)"), QStringLiteral("Doppio"), QStringLiteral("Frame5"), true);
    Spunta(QStringLiteral("Check2"), QStringLiteral("Superficie inclinata"), s);
    (*this)[s].visibile = false;

    Controllo g;
    g.nome = QStringLiteral("VSFlexGrid1");
    g.tipo = TipoControllo::Griglia;
    g.genitore = f;
    g.campate = 3;
    g.larghezzeColonne = {900, 1820};
    g.righeFisse = 1;
    g.celle.push_back({QStringLiteral("Mese"), QStringLiteral("Area equivalente [m²]")});
    for (int m : OrdineMesi)
        if (giorni_[size_t(m)] > 0)
            g.celle.push_back({InizialiMaiuscole(NomeMese(m)), QString()});
    Aggiungi(std::move(g));
    Casella(QStringLiteral("Text4"), f).visibile = false;   // the result that Ok answers
    auto& avviso = Etichetta(QStringLiteral("Label6"), QString(), f);
    avviso.multiriga = true;
    avviso.campate = 3;
    avviso.visibile = false;
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;

    tipo(Struttura.tipoAreaequivalente);
}

void DialogoApporti::tipo(int kind)
{
    Mostra(CampiOpachi + CampiVetrati, false);
    (*this)[QStringLiteral("Frame3")].visibile = false;
    Mostra(CampiComuni, kind != 2);
    (*this)[QStringLiteral("Combo1")].indice = kind == 0 || kind == 1 ? kind : -1;
    if (kind == 0)
        Mostra(CampiOpachi, true);
    else if (kind == 1)
        Mostra(CampiVetrati, true);
    else
        (*this)[QStringLiteral("Frame3")].visibile = true;
    Struttura.tipoAreaequivalente = int16_t(kind);
    mostraDati();
    calcola();
}

void DialogoApporti::mostraDati()
{
    for (int k = 0; k < 3; ++k)
        MostraNumero(N("Text1", k), Struttura.*CampiApporti[k].campo, QStringLiteral("##0.0"));
    auto& s = Struttura;
    switch (s.tipoAreaequivalente) {
    case 0: {
        (*this)[QStringLiteral("Check1")].indice = s.inclinata ? 1 : 0;
        const float colori[3] = {0.3f, 0.6f, 0.9f};
        for (int k = 0; k < 3; ++k)
            (*this)[N("Option1", k)].indice = 0;
        for (int k = 0; k < 3; ++k)
            if (s.colore == colori[k])
                ScegliOpzione(N("Option1", k));
        break;
    }
    case 1: {
        if (s.g == 0)
            s.g = 0.85f;
        if (s.Fc == 0)
            s.Fc = 1;
        const StrutturaEdiliziaTipo* t =
            SlotValido(s.struttura_tipo, MaxStruttureTipo) ? &p_.StruttureEdilizieTipo[size_t(s.struttura_tipo)] : nullptr;
        if (t && t->Serramenti[1].area_telaio > 0) {
            float ft = t->Serramenti[1].area_vetro / (t->Serramenti[1].area_telaio + t->Serramenti[1].area_vetro);
            if (t->Serramenti[2].area_telaio > 0)
                ft = std::min(ft, t->Serramenti[2].area_vetro / (t->Serramenti[2].area_telaio + t->Serramenti[2].area_vetro));
            s.Ft = ft;
        }
        MostraNumero(QStringLiteral("Text2(0)"), s.g, QStringLiteral("#0.00"));
        MostraNumero(QStringLiteral("Text2(1)"), s.Fc, QStringLiteral("#0.00"));
        MostraNumero(QStringLiteral("Text2(2)"), s.Ft, QStringLiteral("#0.00"));
        break;
    }
    default:
        MostraNumero(QStringLiteral("Text3"), s.g, QStringLiteral("#0.00"));
        (*this)[QStringLiteral("Check2")].indice = s.inclinata ? 1 : 0;
        for (const char* n : {"Option2(0)", "Option2(1)", "Option3(0)", "Option3(1)"})
            (*this)[QLatin1String(n)].indice = 0;
        if (s.tipomuro == 0 || s.tipomuro == 1)
            ScegliOpzione(N("Option2", s.tipomuro));
        if (s.tipovetro == 0 || s.tipovetro == 1)
            ScegliOpzione(N("Option3", s.tipovetro));
        break;
    }
}

void DialogoApporti::impostaFer()
{
    auto& s = Struttura;
    s.Fer = 1;
    if (s.esposizione == QLatin1String("OZ"))
        s.Fer = 0.8f;
    if (s.inclinata == 1)
        s.Fer = 0.9f;
}

void DialogoApporti::risultato(double v, const QString& maschera)
{
    MostraNumero(QStringLiteral("Text4"), v, maschera);
}

void DialogoApporti::calcola()
{
    avvisoTipo_.clear();
    switch (Struttura.tipoAreaequivalente) {
    case 0: opaca(); break;
    case 1: vetrata(); break;
    default: speciale(); break;
    }
    // What keeps Ok unavailable: a type without external conductance, a
    // heating month without shading factor.
    QStringList avvisi;
    if (!avvisoTipo_.isEmpty())
        avvisi << avvisoTipo_;
    if (Struttura.tipoAreaequivalente != 2)
        for (int m : OrdineMesi)
            if (giorni_[size_t(m)] > 0 && !fs_.mancante[size_t(m)].isEmpty())
                avvisi << QStringLiteral("Fattore di ombreggiamento mensile mancante: ") + fs_.mancante[size_t(m)];
    auto& a = (*this)[QStringLiteral("Label6")];
    a.testo = avvisi.join(QLatin1Char('\n'));
    a.visibile = !avvisi.isEmpty();
    (*this)[QStringLiteral("Command1(0)")].abilitato =
        avvisi.isEmpty() && !(*this)[QStringLiteral("Text4")].testo.isEmpty();
}

void DialogoApporti::opaca()
{
    auto& s = Struttura;
    impostaFer();
    fs_ = calcola_Fs(s, p_.DatiGenerali.DatiClimatici.latitudine);
    const StrutturaEdiliziaTipo* t =
        SlotValido(s.struttura_tipo, MaxStruttureTipo) ? &p_.StruttureEdilizieTipo[size_t(s.struttura_tipo)] : nullptr;
    const float h = t ? t->adduttanza_esterna : 0.0f;
    const float U = t ? t->trasmittanza : 0.0f;
    if (h > 0)
        s.areaeq = s.Fer * s.superficie * s.colore * U / h * fs_.Fs;
    s.areaeq = float(ArrotondaPari(s.areaeq, 2));
    risultato(s.areaeq, QStringLiteral("#####0.0"));
    for (int m = 1; m <= 12; ++m)
        s.aree_equivalenti_Mese[size_t(m)] =
            h > 0 ? float(ArrotondaPari(s.Fer * s.superficie * s.colore * U / h * fs_.Fs_mese[size_t(m)], 2)) : 0.0f;
    if (!(h > 0))
        avvisoTipo_ = QStringLiteral("La struttura edilizia di progetto non ha l'adduttanza esterna: "
                                     "le aree equivalenti mensili non si possono calcolare");
    mostraMensili();
}

void DialogoApporti::vetrata()
{
    auto& s = Struttura;
    fs_ = calcola_Fs(s, p_.DatiGenerali.DatiClimatici.latitudine);
    s.areaeq = float(ArrotondaPari(s.superficie * 0.9f * s.Fc * s.g * s.Ft * fs_.Fs, 2));
    risultato(s.areaeq, QStringLiteral("#####0.0"));
    const float ggl = 0.9f * s.g;
    const float gsh = ggl * s.Fc;
    for (int m = 1; m <= 12; ++m) {
        s.aree_equivalenti_Mese[size_t(m)] = 0;
        if (ggl > 0) {
            const float f = frazione_schermi(s.esposizione, m);
            const float F = ((1 - f) * ggl + gsh * f) / ggl;
            s.aree_equivalenti_Mese[size_t(m)] =
                float(ArrotondaPari(ggl * F * s.superficie * s.Ft * fs_.Fs_mese[size_t(m)], 2));
        }
    }
    mostraMensili();
}

void DialogoApporti::speciale()
{
    auto& s = Struttura;
    impostaFer();
    float k = 0;
    if (s.tipomuro == 0 && s.tipovetro == 0)
        k = 0.15f;
    else if (s.tipomuro == 0 && s.tipovetro == 1)
        k = 0.2f;
    else if (s.tipomuro == 1 && s.tipovetro == 0)
        k = 3.86738f;
    else if (s.tipomuro == 1 && s.tipovetro == 1)
        k = 1.90233f;
    fs_ = calcola_Fs(s, p_.DatiGenerali.DatiClimatici.latitudine);
    s.areaeq = float(ArrotondaPari(s.g * s.superficie * fs_.Fs * k, 2));
    risultato(s.areaeq, QStringLiteral("#####0.0"));
    const bool aperture = s.tipomuro == 1;
    (*this)[QStringLiteral("Frame5")].testo = aperture ? QStringLiteral("Tipo componente") : QStringLiteral("Vetro");
    (*this)[QStringLiteral("Option3(0)")].testo = aperture ? QStringLiteral("Muro di Trombe") : QStringLiteral("Singolo");
    (*this)[QStringLiteral("Option3(1)")].testo = aperture ? QStringLiteral("Pannello ad aria") : QStringLiteral("Doppio");
    (*this)[QStringLiteral("Check2")].visibile = !aperture;
}

void DialogoApporti::mostraMensili()
{
    auto& g = (*this)[QStringLiteral("VSFlexGrid1")];
    double somma = 0;
    int riga = 0;
    for (int m : OrdineMesi) {
        if (giorni_[size_t(m)] <= 0)
            continue;
        ++riga;
        const float v = Struttura.aree_equivalenti_Mese[size_t(m)];
        g.celle[size_t(riga)][1] =
            fs_.mancante[size_t(m)].isEmpty() ? FormatNumero(v, QStringLiteral("#####0.0")) : QStringLiteral("mancante");
        somma += v;
    }
    if (riga > 0) {
        media_ = float(somma / riga);
        risultato(media_, QStringLiteral("#####0.0#"));
    } else {
        // No heating month: the seasonal area.
        media_ = 0;
        risultato(Struttura.areaeq, QStringLiteral("#####0.0#"));
    }
}

void DialogoApporti::suScelta(const QString& nome)
{
    if (nome == QLatin1String("Combo1"))
        tipo((*this)[nome].indice);
}

void DialogoApporti::suClic(const QString& nome)
{
    auto& s = Struttura;
    if (nome.startsWith(QLatin1String("Option1("))) {
        const float colori[3] = {0.3f, 0.6f, 0.9f};
        s.colore = colori[OpzioneScelta(QStringLiteral("Option1"))];
        calcola();
    } else if (nome == QLatin1String("Check1") || nome == QLatin1String("Check2")) {
        s.inclinata = int16_t((*this)[nome].indice);
        calcola();
    } else if (nome.startsWith(QLatin1String("Option2("))) {
        s.tipomuro = int16_t(OpzioneScelta(QStringLiteral("Option2")));
        calcola();
    } else if (nome.startsWith(QLatin1String("Option3("))) {
        s.tipovetro = int16_t(OpzioneScelta(QStringLiteral("Option3")));
        calcola();
    } else if (nome.startsWith(QLatin1String("Command2("))) {
        const int k = nome.mid(9, 1).toInt();
        DialogoAngolo angolo({barra_, stato_, finestre_}, k);
        if (!EseguiDialogo(angolo).isEmpty()) {
            s.*CampiApporti[k].campo = float(angolo.Angolo());
            MostraNumero(N("Text1", k), s.*CampiApporti[k].campo, QStringLiteral("##0.0"));
            calcola();
        }
    } else if (nome == QLatin1String("Command3(0)") || nome == QLatin1String("Command4")) {
        DialogoTrasmSol d(stato_, barra_, s.g);
        if (!EseguiDialogo(d).isEmpty()) {
            s.g = d.g;
            MostraNumero(nome == QLatin1String("Command4") ? QStringLiteral("Text3") : QStringLiteral("Text2(0)"), s.g,
                         QStringLiteral("0.00"));
            calcola();
        }
    } else if (nome == QLatin1String("Command3(1)")) {
        DialogoTapparelle d(stato_, barra_, s.Fc);
        if (!EseguiDialogo(d).isEmpty()) {
            s.Fc = d.Fc;
            MostraNumero(QStringLiteral("Text2(1)"), s.Fc, QStringLiteral("0.00"));
            calcola();
        }
    } else if (Ok(nome)) {
        Chiudi(EsitoDialogo::Ok, TestoNumeroLocale(float(Numero(QStringLiteral("Text4")))));
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoApporti::suUscita(const QString& nome)
{
    for (const auto& c : CampiApporti)
        if (nome == QLatin1String(c.nome)) {
            LeggiCampo({barra_, stato_, finestre_}, nome, c.regola, Struttura.*c.campo);
            calcola();
            return;
        }
}

// -------------------------------------------------------- angle calculators

namespace {

const char* const NomiAngolo[3] = {"angolo", "frmAngoloOrizz", "frmAngoloVert"};
const char* const CaptionAngolo[3] = {"Angolo di ostruzione", "Angolo formato dall'aggetto orizzontale",
                                      "Angolo formato dall'aggetto verticale"};

} // namespace

DialogoAngolo::DialogoAngolo(const ContestoNumeri& numeri, int tipo)
    : Dialogo(QLatin1String(NomiAngolo[std::clamp(tipo, 0, 2)]), QLatin1String(CaptionAngolo[std::clamp(tipo, 0, 2)])),
      numeri_(numeri)
{
    const char* const* caption = CaptionAngolo;
    const char* disegni[3] = {"angolo", "aggetto_orizz", "aggetto_vert"};
    const int t = std::clamp(tipo, 0, 2);
    Immagine(QStringLiteral("Image1"), QLatin1String(disegni[t])).campate = 2;
    Etichetta(QStringLiteral("Label1(0)"), QStringLiteral("a [m]")).suggerimento =
        QStringLiteral("Distanza dell'area in esame dall'edificio che ostruisce");
    Casella(QStringLiteral("Text1(0)"), QString(), true).suggerimento =
        QStringLiteral("Distanza dell'area in esame dall'edificio che ostruisce");
    Etichetta(QStringLiteral("Label1(1)"), QStringLiteral("h [m]")).suggerimento =
        QStringLiteral("Altezza dell''edificio che ostruisce meno l'altezza dell'area in esame");
    Casella(QStringLiteral("Text1(1)"), QString(), true).suggerimento =
        QStringLiteral("Altezza dell''edificio che ostruisce meno l'altezza dell'area in esame");
    Etichetta(QStringLiteral("Label2"), QString::fromUtf8(caption[t]) + QStringLiteral(" [°]"));
    Risultato(QStringLiteral("csLabel1"), QString(), true);
    PulsantiOkAnnulla();
}

void DialogoAngolo::suUscita(const QString& nome)
{
    const bool a = nome == QLatin1String("Text1(0)");
    if (!a && nome != QLatin1String("Text1(1)"))
        return;
    const RegolaNumero r{-0.001, 10000, a ? QStringLiteral("Valore di 'a'") : QStringLiteral("Valore di 'h'"), 0,
                         QStringLiteral("#####0.0"), true};
    (a ? a_ : h_) = LeggiCampo(numeri_, nome, r);
    if (a_ > 0)
        angolo_ = std::atan(h_ / a_) * 180 / double(PiGrecoProgramma);
    MostraNumero(QStringLiteral("csLabel1"), angolo_, QStringLiteral("#####0.0"));
    OkSeNonVuoto(QStringLiteral("csLabel1"));
}

void DialogoAngolo::suModifica(const QString&) {}

void DialogoAngolo::suClic(const QString& nome)
{
    if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, TestoNumeroLocale(float(angolo_)));
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

// ----------------------------------------------------------------- trasmsol

namespace {

struct Voce {
    int pagina;
    const char* testo;
    float valore;
};

const Voce VociTrasmSol[] = {
    {0, "Vetrata singola", 0.85f},
    {0, "Doppio vetro trasparente", 0.75f},
    {1, "Vetro singolo", 0.82f},
    {1, "Vetro singolo selettivo", 0.66f},
    {1, "Doppio vetro normale", 0.70f},
    {1, "Doppio vetro con rivestimento selettivo pirolitico", 0.64f},
    {1, "Doppio vetro con rivestimento selettivo catodico", 0.62f},
    {1, "Triplo vetro normale", 0.60f},
    {1, "Triplo vetro con rivestimento selettivo pirolitico", 0.55f},
    {1, "Triplo vetro con rivestimento selettivo catodico", 0.53f},
    {2, "Vetro singolo", 0.85f},
    {2, "Doppio vetro normale", 0.75f},
    {2, "Doppio vetro con rivestimento basso-emissivo", 0.67f},
    {2, "Triplo vetro normale", 0.70f},
    {2, "Triplo vetro con doppio rivestimento basso-emissivo", 0.50f},
    {2, "Doppia finestra", 0.75f},
};

const QString CampoNonEditabile = QStringLiteral("Campo non editabile");

} // namespace

DialogoTrasmSol::DialogoTrasmSol(StatoApplicazione& stato, BarraStato& barra, float valore)
    : Dialogo(QStringLiteral("trasmsol"), QStringLiteral("Coefficiente di trasmissione solare")), g(valore),
      stato_(stato), barra_(barra)
{
    auto& schede = Aggiungi(Controllo{});
    schede.nome = QStringLiteral("SSTab1");
    schede.tipo = TipoControllo::Schede;
    schede.voci = {QStringLiteral("UNI EN 832"), QStringLiteral(" UNI 10344"), QStringLiteral("UNI/TS 11300-1")};
    schede.indice = 0;
    for (int k = 0; k < 3; ++k)
        Cornice(N("Pagina", k), schede.voci[k], QStringLiteral("SSTab1"));
    int i = 0;
    for (const Voce& v : VociTrasmSol)
        Opzione(N("Option1", i++), QString::fromUtf8(v.testo), N("Pagina", v.pagina)).indice = 0;
    Cornice(QStringLiteral("Frame1"), QStringLiteral("g"));
    Risultato(QStringLiteral("Label1"), QStringLiteral("Frame1"));
    MostraNumero(QStringLiteral("Label1"), g, QStringLiteral("0.00"));
    PulsantiOkAnnulla();
    (*this)[QStringLiteral("Command1(0)")].abilitato = false;
}

void DialogoTrasmSol::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1("))) {
        // The options of the three pages form one choice.
        for (auto& c : Controlli())
            if (c.tipo == TipoControllo::Opzione)
                c.indice = c.nome == nome ? 1 : 0;
        const int k = nome.mid(8, nome.size() - 9).toInt();
        g = VociTrasmSol[k].valore;
        MostraNumero(QStringLiteral("Label1"), g, QStringLiteral("0.00"));
        (*this)[QStringLiteral("Command1(0)")].abilitato = g > 0;
    } else if (Ok(nome)) {
        Chiudi(EsitoDialogo::Ok, QStringLiteral("1"));
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

void DialogoTrasmSol::suPremuto(const QString& nome)
{
    if (nome == QLatin1String("Label1"))
        MostraMessaggioStato(barra_, stato_, CampoNonEditabile);
}

// --------------------------------------------------------------- tapparelle

namespace {

struct Tendaggio {
    const char* testo;
    float interno, esterno;
};

const Tendaggio Tendaggi[] = {
    {"Tendaggi alla veneziana di colore bianco (a=0,1; t=0,05)", 0.25f, 0.10f},
    {"Tendaggi alla veneziana di colore bianco (t=0,1)", 0.30f, 0.15f},
    {"Tendaggi alla veneziana di colore bianco (t=0,3)", 0.45f, 0.35f},
    {"Tendaggi bianchi (a=0,1; t=0,5)", 0.65f, 0.55f},
    {"Tendaggi bianchi (t=0,7)", 0.80f, 0.75f},
    {"Tendaggi bianchi (t=0,9)", 0.95f, 0.95f},
    {"Tendaggi colorati (a=0,3; t=0,1)", 0.42f, 0.17f},
    {"Tendaggi colorati (t=0,3)", 0.57f, 0.37f},
    {"Tendaggi colorati (t=0,5)", 0.77f, 0.57f},
    {"Tendaggi con lamina di alluminio (a=0,2; t=0,05)", 0.20f, 0.08f},
    {"Nessuno", 1.00f, 1.00f},
};

} // namespace

DialogoTapparelle::DialogoTapparelle(StatoApplicazione& stato, BarraStato& barra, float valore)
    : Dialogo(QStringLiteral("tapparelle"), QStringLiteral("Fattore di schermatura dovuto a tendaggi")), Fc(valore),
      stato_(stato), barra_(barra)
{
    QStringList voci;
    for (const auto& t : Tendaggi)
        voci << QString::fromUtf8(t.testo);
    Etichetta(QStringLiteral("Label1"), QStringLiteral("Tipo di tendaggio"));
    Elenco(QStringLiteral("Combo1"), voci);
    Cornice(QStringLiteral("Frame1"), QStringLiteral("Posizione del tendaggio"));
    Opzione(QStringLiteral("Option1(0)"), QStringLiteral("Interno"), QStringLiteral("Frame1")).indice = 1;
    Opzione(QStringLiteral("Option1(1)"), QStringLiteral("Esterno"), QStringLiteral("Frame1"), true);
    Cornice(QStringLiteral("Frame2"), QStringLiteral("Fc"));
    Risultato(QStringLiteral("Label2"), QStringLiteral("Frame2"));
    MostraNumero(QStringLiteral("Label2"), Fc, QStringLiteral("0.00"));
    PulsantiOkAnnulla();
}

void DialogoTapparelle::scegli_Fc()
{
    const int k = (*this)[QStringLiteral("Combo1")].indice;
    if (k >= 0)
        Fc = OpzioneScelta(QStringLiteral("Option1")) == 1 ? Tendaggi[k].esterno : Tendaggi[k].interno;
    MostraNumero(QStringLiteral("Label2"), Fc, QStringLiteral("0.00"));
}

void DialogoTapparelle::suScelta(const QString&)
{
    scegli_Fc();
}

void DialogoTapparelle::suClic(const QString& nome)
{
    if (nome.startsWith(QLatin1String("Option1(")))
        scegli_Fc();
    else if (Ok(nome))
        Chiudi(EsitoDialogo::Ok, QStringLiteral("1"));
    else if (Annulla(nome))
        Chiudi(EsitoDialogo::Annulla, QString());
}

void DialogoTapparelle::suPremuto(const QString& nome)
{
    if (nome == QLatin1String("Label2"))
        MostraMessaggioStato(barra_, stato_, CampoNonEditabile);
}

} // namespace caldavia
