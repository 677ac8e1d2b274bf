// Energy performance indices, legal limits and energy classes.
#include "calc/IndiciPrestazione.h"

#include "calc/Adiacenza.h"
#include "calc/Calcolo.h"
#include "calc/CalcoloInterno.h"
#include "calc/FunzioniNumeriche.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/TabelleLegge.h"
#include "platform/TestoNumeri.h"

#include <cmath>
#include <optional>

namespace caldavia {

QString TestoIndicePrestazione(float valore, const QString& maschera)
{
    return std::isfinite(valore) ? FormatNumero(valore, maschera) : TestoIndiceNonCalcolabile;
}

using namespace calcolo;

namespace {

// Degree days of the points of the limit tables, i = 1..8.
constexpr float PuntiGradiGiorno[9] = {0, 601, 900, 901, 1400, 1401, 2100, 2101, 3000};

float limite_gradi_giorno(const std::array<std::array<float, 3>, 9>& L, int j, float gg)
{
    if (!(gg > PuntiGradiGiorno[1]))
        return L[1][size_t(j)];
    for (int i = 1; i < 8; ++i)
        if (gg <= PuntiGradiGiorno[i + 1])
            return interpola_lineare(L[size_t(i)][size_t(j)], PuntiGradiGiorno[i], L[size_t(i) + 1][size_t(j)],
                                     PuntiGradiGiorno[i + 1], gg);
    return L[8][size_t(j)];
}

bool residenziale(const Progetto& p) { return categoria_residenziale(p.DatiGenerali.categoria); }

float somma(const ValoriMensili& v)
{
    double s = 0;
    for (int m = 1; m <= 12; ++m)
        s += v[size_t(m)];
    return float(s);
}

// A unit of a building in Sicily whose expenses are shared by thousandths:
// the primary energies and the indices of the unit. A region the archive
// cannot give shares nothing (the checks of the pass say so).
void ripartizione_sicilia(Progetto& p, const ServiziMotoreCalcolo& servizi)
{
    const TipoDatiGenerali& g = p.DatiGenerali;
    if (g.sicilia_ripartizione != 1 || !(g.sicilia_area_pavi > 0))
        return;
    QString errore;
    if (regione_sito(p, servizi, errore).value_or(QString()).compare(QLatin1String("Sicilia"), Qt::CaseInsensitive) != 0)
        return;
    p.Qp_H_rip_Mese.fill(0);
    p.Qp_W_rip.fill(0);
    p.Qp_H_rip_tot = p.Qp_W_rip_tot = 0;
    double r = 0;
    if (residenziale(p))
        r = double(g.area_pavi) / g.sicilia_area_pavi;
    else if (g.sicilia_volume > 0)
        r = double(g.volume) / g.sicilia_volume;
    else
        return;
    const double hr = g.sicilia_millesimi_risc / 1000.0 * r;
    const double hw = g.sicilia_millesimi_acs / 1000.0 * r;
    p.EPi = float(p.EPi * hr);
    p.Ep_acs = float(p.Ep_acs * hw);
    for (int m = 1; m <= 12; ++m) {
        p.Qp_H_rip_Mese[size_t(m)] = float(p.Qp_H_Mese[size_t(m)] * hr);
        p.Qp_W_rip[size_t(m)] = float(p.Qp_W_Mese[size_t(m)] * hw);
    }
    p.Qp_H_rip_tot = somma(p.Qp_H_rip_Mese);
    p.Qp_W_rip_tot = somma(p.Qp_W_rip);
}

float limite_legale(Progetto& p, const ParametriCalcolo& parametri)
{
    return residenziale(p) ? LimiteEPiResidenziale(parametri, p.ssuv, clima(p).gradi_giorno)
                           : LimiteEPi(parametri, p.ssuv, clima(p).gradi_giorno);
}

float un_decimale(float v) { return float(ArrotondaPari(v, 1)); }

} // namespace

float limite_epi(const std::array<std::array<float, 3>, 9>& L, float sv, float gg)
{
    const float v1 = limite_gradi_giorno(L, 1, gg);
    const float v2 = limite_gradi_giorno(L, 2, gg);
    if (!(sv > 0.2f))
        return v1;
    if (sv >= 0.9f)
        return v2;
    return interpola_lineare(v1, 0.2f, v2, 0.9f, sv);
}

float LimiteEPi(const ParametriCalcolo& parametri, float sv, float gg)
{
    return limite_epi(parametri.LimitiEPiAltriEdifici, sv, gg);
}

float LimiteEPiResidenziale(const ParametriCalcolo& parametri, float sv, float gg)
{
    return limite_epi(parametri.LimitiEPiResidenziali, sv, gg);
}

void calcola_indici_prestazione(Progetto& p, ParametriCalcolo& parametri, const ServiziMotoreCalcolo& servizi)
{
    const TipoDatiGenerali& g = p.DatiGenerali;
    p.ssuv = g.volume != 0 ? float(double(g.superficie) / g.volume) : 0.0f;
    p.EPi = p.EPi_lim = p.Ep_acs = p.Ep_acs_lim = p.EPiInv = p.EPiInv_lim = 0;

    const double dimensione = residenziale(p) ? g.area_pavi : g.volume;
    if (dimensione > 0) {
        p.Ep_acs = float(p.Qp_W_tot / dimensione / 3.6);
        p.EPi = float(p.Qp_H_tot / dimensione / 3.6);
        p.EPiInv = float(p.Q_H_edificio_totale / dimensione / 3.6);
    }

    p.Qp_H_rip_Mese = p.Qp_H_Mese;
    p.Qp_W_rip = p.Qp_W_Mese;
    p.Qp_H_rip_tot = somma(p.Qp_H_rip_Mese);
    p.Qp_W_rip_tot = somma(p.Qp_W_rip);
    ripartizione_sicilia(p, servizi);

    if (tipog(p) != QLatin1Char('A')) {
        p.EPi_lim = limite_legale(p, parametri);
    } else if (!zona_climatica(p).isEmpty()) {
        p.EPi_lim = limite_legale(p, parametri);
        p.EPiInv_lim = indice_involucro(p).EPiInv_lim;
    }

    p.EPi = un_decimale(p.EPi);
    p.Ep_acs = un_decimale(p.Ep_acs);
    p.EPiInv = un_decimale(p.EPiInv);
    p.EPi_lim = un_decimale(p.EPi_lim);
    p.EPiInv_lim = un_decimale(p.EPiInv_lim);
    p.EPgl = p.Ep_acs + p.EPi;

    costruisci_tabelle_classi(p, parametri);
    calcola_limiti_trasmittanza(p, parametri);
}

void costruisci_tabelle_classi(Progetto& p, ParametriCalcolo& parametri)
{
    static constexpr float m[8] = {0.25f, 0.50f, 0.75f, 1.00f, 1.25f, 1.75f, 2.50f, 2.50f};
    auto& E1 = parametri.TabellaPrestazioneEnergetica1;
    auto& E2 = parametri.TabellaPrestazioneEnergetica2;
    auto& W = p.TabellaPrestazioneAcquaCalda;
    E1.fill(0);
    E2.fill(0);
    W = ClassiAcquaCaldaPredefinite;

    const auto scala_nazionale = [&] {
        for (size_t k = 0; k < 8; ++k)
            E1[k] = E2[k] = p.EPi_lim * m[k];
    };
    switch (parametri.TipoTarga) {
    case 0:
        scala_nazionale();
        break;
    case 1: {
        const float gg = clima(p).gradi_giorno;
        if (!(gg > 3000)) {
            E1 = {14, 29, 58, 87, 116, 145, 175, 175};
            E2 = {3, 6, 11, 27, 43, 54, 65, 65};
        } else if (gg <= 3900) {
            E1 = {20, 39, 78, 118, 157, 197, 236, 236};
            E2 = {4, 7, 15, 37, 58, 73, 87, 87};
        } else if (gg <= 9999) {
            E1 = {25, 49, 98, 148, 198, 248, 298, 298};
            E2 = {5, 9, 19, 46, 74, 92, 110, 110};
        }
        break;
    }
    case 2:
        scala_nazionale();
        p.TabellaPrestazioneGlobale = residenziale(p) ? std::array<float, 8>{27, 44, 82, 143, 201, 249, 300, 435}
                                                   : std::array<float, 8>{9, 14, 27, 46, 64, 79, 95, 137};
        return;
    default:
        return;
    }

    p.TabellaPrestazioneGlobale.fill(0);
    const TipoDatiGenerali& g = p.DatiGenerali;
    if (residenziale(p)) {
        for (size_t k = 0; k < 8; ++k)
            p.TabellaPrestazioneGlobale[k] = E1[k] + W[k];
    } else {
        // The hot-water classes of a building measured per m³.
        if (g.volume > 0)
            for (size_t k = 0; k < 8; ++k)
                W[k] = float(double(W[k]) * g.area_pavi / g.volume);
        for (size_t k = 0; k < 8; ++k)
            p.TabellaPrestazioneGlobale[k] = E2[k] + W[k];
    }
}

QString classe_prestazione(float v, const std::array<float, 8>& t)
{
    if (!(v > 0) || v > 6000)
        return {};
    if (v <= t[0])
        return QStringLiteral("A+");
    for (size_t k = 1; k <= 6; ++k)
        if (v > t[k - 1] && v <= t[k])
            return QString(QChar(char16_t(64 + k)));
    if (v > t[6])
        return QStringLiteral("G");
    return QStringLiteral("A+");
}

QString classe_prestazione_riscaldamento(const Progetto& p, float v, const ParametriCalcolo& parametri)
{
    return classe_prestazione(v, residenziale(p) ? parametri.TabellaPrestazioneEnergetica1
                                                 : parametri.TabellaPrestazioneEnergetica2);
}

QString classe_prestazione_acs(const Progetto& p, float v)
{
    return classe_prestazione(v, p.TabellaPrestazioneAcquaCalda);
}
QString classe_prestazione_globale(const Progetto& p, float v)
{
    return classe_prestazione(v, p.TabellaPrestazioneGlobale);
}

namespace {

using Posizione = GenereVerificaTrasmittanza::Posizione;

// What words tell of a structure: a wall, a roof, a floor, or only that it
// is horizontal (a slab, over or under what lies next to it).
enum class Detta { Verticale, Copertura, Pavimento, Orizzontale };

Posizione posizione_detta(Detta d)
{
    return d == Detta::Verticale ? Posizione::Verticale : d == Detta::Pavimento ? Posizione::Pavimento
                                                                                 : Posizione::Copertura;
}

struct Radice {
    const char* inizio; // the beginning of a word, in lower case
    Detta detta;
};

// What a structure type's category or description says it is.
constexpr Radice RadiciTipo[] = {
    {"paret", Detta::Verticale},    {"muro", Detta::Verticale},      {"muri", Detta::Verticale},
    {"murat", Detta::Verticale},    {"tampon", Detta::Verticale},    {"tramezz", Detta::Verticale},
    {"paviment", Detta::Pavimento}, {"basament", Detta::Pavimento},  {"vespai", Detta::Pavimento},
    {"platea", Detta::Pavimento},   {"copertur", Detta::Copertura},  {"tetto", Detta::Copertura},
    {"tetti", Detta::Copertura},    {"soffitt", Detta::Copertura},   {"sottotett", Detta::Copertura},
    {"lastric", Detta::Copertura},  {"falda", Detta::Copertura},     {"falde", Detta::Copertura},
    {"solai", Detta::Orizzontale},  {"solett", Detta::Orizzontale},  {"impalcat", Detta::Orizzontale},
};

// Where a room next to a horizontal structure lies: an attic above it (the
// structure a ceiling under a roof), a garage or a cellar below it.
constexpr Radice RadiciLocale[] = {
    {"sottotett", Detta::Copertura},  {"soffitt", Detta::Copertura},    {"mansard", Detta::Copertura},
    {"garage", Detta::Pavimento},     {"autorimess", Detta::Pavimento}, {"box", Detta::Pavimento},
    {"cantin", Detta::Pavimento},     {"scantinat", Detta::Pavimento},  {"seminterrat", Detta::Pavimento},
    {"interrat", Detta::Pavimento},   {"vespai", Detta::Pavimento},
};

// What the words of a text tell; none when they tell nothing, or tell more
// than one thing (a word that tells only a horizontal structure agrees with
// one that tells a roof or a floor, and gives way to it).
template <std::size_t N> std::optional<Detta> posizione_dal_testo(const QString& testo, const Radice (&radici)[N])
{
    std::optional<Detta> trovata;
    const QString minuscolo = testo.toLower();
    qsizetype i = 0;
    while (i < minuscolo.size()) {
        if (!minuscolo[i].isLetter()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < minuscolo.size() && minuscolo[j].isLetter())
            ++j;
        const QStringView parola = QStringView(minuscolo).mid(i, j - i);
        for (const Radice& r : radici) {
            if (!parola.startsWith(QLatin1String(r.inizio)) || (trovata && *trovata == r.detta))
                continue;
            if (!trovata || (*trovata == Detta::Orizzontale && r.detta != Detta::Verticale))
                trovata = r.detta;
            else if (r.detta != Detta::Orizzontale || *trovata == Detta::Verticale)
                return std::nullopt;
        }
        i = j;
    }
    return trovata;
}

// What a structure type says it is: its category, else its description,
// else the direction of the heat flow its inner surface resistance is for
// (UNI EN ISO 6946: 0,10 upwards, a roof; 0,17 downwards, a floor); a type
// whose words tell only a horizontal structure is horizontal when its
// resistance does not tell which.
std::optional<Detta> posizione_del_tipo(const StrutturaEdiliziaTipo& t)
{
    const auto categoria = posizione_dal_testo(t.categoria, RadiciTipo);
    if (categoria && *categoria != Detta::Orizzontale)
        return categoria;
    const auto descrizione = posizione_dal_testo(t.descrizione, RadiciTipo);
    if (descrizione && *descrizione != Detta::Orizzontale && !(categoria && *descrizione == Detta::Verticale))
        return descrizione;
    const float rsi = t.resistenza_termica_sup_interna;
    if (std::fabs(rsi - 0.10f) < 0.005f)
        return Detta::Copertura;
    if (std::fabs(rsi - 0.17f) < 0.005f)
        return Detta::Pavimento;
    if (categoria || descrizione)
        return Detta::Orizzontale;
    return std::nullopt;
}

// Whether a horizontal structure towards a space at constant temperature or
// unheated lies over it or under it: by the description of the room (or,
// without a room, of the zone) the adjacency names, else, for an unheated
// space, below when its unheated zone lies on the ground.
std::optional<Detta> posizione_verso_locale(const Progetto& p, int adiacenza)
{
    using Genere = SpazioAdiacente::Genere;
    const SpazioAdiacente a = spazio_adiacente(p, adiacenza);
    if (a.genere == Genere::TemperaturaCostante) {
        if (a.locale)
            return posizione_dal_testo(p.Locali_tcost[size_t(a.locale)].note, RadiciLocale);
        return a.zona ? posizione_dal_testo(p.ZoneATemperaturaCostante[size_t(a.zona)].Note, RadiciLocale)
                      : std::nullopt;
    }
    if (a.genere != Genere::NonRiscaldato)
        return std::nullopt;
    const QString& nota = a.locale ? p.Locali_nr[size_t(a.locale)].note : p.ZoneNonRiscaldate[size_t(a.zona)].Note;
    if (a.locale || a.zona)
        if (const auto d = posizione_dal_testo(nota, RadiciLocale))
            return d;
    if (a.zona == 0)
        return std::nullopt;
    for (const StrutturaEdilizia& t : p.StruttureDisperdenti)
        if (InUso(t.in_uso) && zona_nr_di(t.zona_termica) == a.zona && t.adiacenza == AdiacenzaTerreno)
            return Detta::Pavimento;
    return std::nullopt;
}

// A structure on the ground computed by the simplified method as a wall
// against the ground ("Parete controterra").
bool parete_controterra(const StrutturaEdilizia& s)
{
    return s.terreno_metodo_calcolo == 1 && s.terreno_ambiente_confinante == 1;
}

bool esposizione_verticale(const QString& e)
{
    for (const char* c : {"N", "NE", "E", "SE", "S", "SO", "O", "NO"})
        if (e == QLatin1String(c))
            return true;
    return false;
}

} // namespace

GenereVerificaTrasmittanza genere_verifica_trasmittanza(const Progetto& p, const StrutturaEdilizia& s)
{
    using G = GenereVerificaTrasmittanza;
    G g;
    const StrutturaEdiliziaTipo* tipo = tipo_struttura(p, s);
    if (tipo && (tipo->tipos == QLatin1String("V") || tipo->tipos == QLatin1String("S"))) {
        g.superficie = G::Superficie::Vetrata;
        return g;
    }
    // A structure without a type, or of a type of no known kind, is placed
    // alike and has no limit.
    if (tipo && tipo->tipos == QLatin1String("O"))
        g.superficie = G::Superficie::Opaca;
    g.terreno = s.adiacenza == AdiacenzaTerreno;
    g.partizione = s.adiacenza == AdiacenzaInterna;
    // A structure on the ground is what its ground calculation made it;
    // any other what its type says, and where the type does not tell, or
    // tells only a horizontal structure, its adjacency and position decide.
    // The exposure alone tells a wall only by an orientation: "NS"
    // ("Nessuna") is what a wall towards a room next to it gets, as a floor
    // or a ceiling does, so that the room it faces is asked as for "OZ".
    const QString esposizione = s.esposizione.trimmed();
    if (g.terreno) {
        // What its ground calculation computed: a floor (UNI EN ISO 13370),
        // or a wall against the ground, computed as one or given an
        // orientation after the ground left it none.
        g.posizione = esposizione_verticale(esposizione) || parete_controterra(s) ? Posizione::Verticale
                                                                                   : Posizione::Pavimento;
        return g;
    }
    const auto detta = tipo ? posizione_del_tipo(*tipo) : std::nullopt;
    if (detta && *detta != Detta::Orizzontale) {
        g.posizione = posizione_detta(*detta);
        return g;
    }
    const bool orizzontale = detta || esposizione == QLatin1String("OZ");
    const auto verso = orizzontale || esposizione == QLatin1String("NS") ? posizione_verso_locale(p, s.adiacenza)
                                                                         : std::nullopt;
    g.posizione = verso ? posizione_detta(*verso) : orizzontale ? Posizione::Copertura : Posizione::Verticale;
    return g;
}

float trasmittanza_verificata(const Progetto& p, const StrutturaEdilizia& s)
{
    // On the ground the transmittance its ground calculation gave; one never
    // computed is no transmittance, and the type's is checked.
    if (genere_verifica_trasmittanza(p, s).terreno && s.trasm_pavi > 0)
        return s.trasm_pavi;
    const StrutturaEdiliziaTipo* tipo = tipo_struttura(p, s);
    return tipo ? tipo->trasmittanza : 0.0f;
}

namespace {

// Whether the transmittance checked keeps within the limit: on the ground
// only a known limit can be kept.
bool entro_il_limite(const GenereVerificaTrasmittanza& g, float U, float limite)
{
    if (g.partizione)
        return U <= 0.8f;
    return g.terreno ? limite > 0 && U <= limite : U <= limite;
}

} // namespace

void calcola_limiti_trasmittanza(Progetto& p, const ParametriCalcolo& parametri)
{
    using G = GenereVerificaTrasmittanza;
    p.TrasmittanzaLimiteStrutture.fill(0);
    p.VerificaTrasmittanzaStrutture.fill(false);
    // A site without a zone has no limits: every structure keeps 0 and fails.
    const int z = indice_zona_climatica(p);
    if (z == 0)
        return;
    const size_t k = size_t(z);
    const Indice& x = indice(p);
    for (int s = 1; s <= MaxStrutture; ++s) {
        if (!x.struttura[s])
            continue;
        const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
        const G g = genere_verifica_trasmittanza(p, st);
        const float U = trasmittanza_verificata(p, st);
        float limite = 0;
        bool verificata = false;
        if (g.superficie == G::Superficie::Opaca) {
            if (g.terreno || g.posizione == G::Posizione::Pavimento)
                limite = parametri.TrasmTermStruOrizOpache2[k];
            else if (g.posizione == G::Posizione::Copertura)
                limite = parametri.TrasmTermStruOrizOpache[k];
            else
                limite = parametri.TrasmTermStruVertOpache[k];
            verificata = entro_il_limite(g, U, limite);
        } else if (g.superficie == G::Superficie::Vetrata) {
            limite = parametri.TrasmTermChiusure[k];
            verificata = U <= limite;
        }
        p.TrasmittanzaLimiteStrutture[size_t(s)] = limite;
        p.VerificaTrasmittanzaStrutture[size_t(s)] = verificata;
    }
}

VerificaTrasmittanzaStruttura verifica_trasmittanza_struttura(const Progetto& p, int s)
{
    VerificaTrasmittanzaStruttura v;
    if (s < 1 || s > MaxStrutture)
        return v;
    const StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(s)];
    const TipoDatiGenerali& d = p.DatiGenerali;
    v.genere = genere_verifica_trasmittanza(p, st);
    v.trasmittanza = trasmittanza_verificata(p, st);
    v.limite = v.genere.partizione ? 0.8f : p.TrasmittanzaLimiteStrutture[size_t(s)];
    // On the ground the verdict is the one of the value shown, which the
    // calculation judged; elsewhere the calculation's.
    v.verificata = v.genere.terreno && v.genere.superficie == GenereVerificaTrasmittanza::Superficie::Opaca
                       ? entro_il_limite(v.genere, v.trasmittanza, v.limite)
                       : bool(p.VerificaTrasmittanzaStrutture[size_t(s)]);
    v.esito = QStringLiteral("NO");
    if (v.verificata)
        v.esito = d.ambito == 4 ? QStringLiteral("SI*") : QStringLiteral("SI");
    const QString zona = zona_climatica(p);
    if (d.ambito < 0 || d.ambito > 4
        || (v.genere.partizione
            && (d.categoria == QLatin1String("E.8") || zona == QLatin1String("A") || zona == QLatin1String("B"))))
        v.esito = QStringLiteral("Non richiesta");
    return v;
}

} // namespace caldavia
