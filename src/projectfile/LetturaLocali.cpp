// Rooms: heated rooms packed from slot 1 in document order, the other two
// kinds by their number. Files of the older layout hold every room as a
// `Locale` whose `tipo` gives its kind, with each heated room's structures
// and bridges inside it; those become items of the project's lists, and the
// structures' links to other rooms are renumbered.
#include "platform/TestoNumeri.h"
#include "projectfile/LetturaCampi.h"
#include "projectfile/SezioniLettura.h"

#include <cmath>

namespace caldavia::lettura {

namespace {

constexpr int16_t Riscaldato = 0, NonRiscaldato = 1, TemperaturaCostante = 2;

struct StatoLocali {
    // Per Locale item k of the document (from 1): its slot among the unheated
    // and among the constant-temperature rooms, 0 for rooms of another kind.
    std::array<int16_t, MaxLocali + 1> posizioneNonRiscaldato{};
    std::array<int16_t, MaxLocali + 1> posizioneTemperaturaCostante{};
    int riscaldati = 0, nonRiscaldati = 0, temperaturaCostante = 0;
    int strutture = 0, ponti = 0;
};

// The slot that an older-layout adjacency code gets: rooms are renumbered
// within their own kind; the older layout gave unheated rooms 1000 + k and
// constant-temperature rooms 2000 + k, k counting every room of the document.
int16_t AdiacenzaConvertita(DocumentoLetto& d, const StatoLocali& stato, int16_t a)
{
    if (a == AdiacenzaEsterno || a == AdiacenzaTerreno || a == AdiacenzaInterna)
        return a;
    const bool nonRiscaldato = a > 1000 && a < 2000;
    const bool temperaturaCostante = a > 2000 && a < 3000;
    if (!nonRiscaldato && !temperaturaCostante)
        return 0;
    const int k = nonRiscaldato ? a - 1000 : a - 2000;
    if (k > MaxLocali) {
        d.Avviso(QStringLiteral("Adiacenza %1 riferita a un locale oltre il %2°: ignorata.").arg(a).arg(MaxLocali));
        return 0;
    }
    return nonRiscaldato ? int16_t(CodiceNonRiscaldato + stato.posizioneNonRiscaldato[k])
                         : int16_t(CodiceTemperaturaCostante + stato.posizioneTemperaturaCostante[k]);
}

void LeggiStrutturaAnnidata(DocumentoLetto& d, const StatoLocali& stato, const pugi::xml_node& v,
                            StrutturaEdilizia& s, int16_t locale)
{
    Numero(v, "superficie", s.superficie);
    s.locale = locale;
    Numero(v, "trasmittanza_totale", s.trasmittanza_totale);
    Fisso(v, "esposizione", s.esposizione, 2);
    int16_t a = 0;
    if (Intero(v, "adiacenza", a))
        s.adiacenza = AdiacenzaConvertita(d, stato, a);
    Intero(v, "struttura_tipo", s.struttura_tipo);
    Intero(v, "tipo_terreno", s.tipo_terreno);
    Intero(v, "tipo_isolamento", s.tipo_isolamento);
    Intero(v, "collocazione", s.collocazione);
    Numero(v, "P", s.p);
    Numero(v, "lambda_ter", s.lambda_ter);
    if (Numero(v, "w", s.w) && s.w < 0)
        s.w = 0;
    Numero(v, "d", s.D);
    for (const auto& [nome, campo] : {std::pair<const char*, float*>{"dis", &s.dis}, {"lambda_is", &s.lambda_is},
                                      {"z", &s.z}, {"Uw", &s.Uw}, {"epsilon", &s.epsilon},
                                      {"trasm_pavi", &s.trasm_pavi}, {"fv", &s.fv}})
        Numero(v, nome, *campo);
}

void LeggiPonteAnnidato(const pugi::xml_node& v, PonteTermico& p, int16_t locale, int offset)
{
    p.locale = locale;
    Numero(v, "lunghezza", p.lunghezza);
    Numero(v, "trasmittanza", p.trasmittanza);
    float struttura = 0;
    if (Numero(v, "struttura_edilizia", struttura)) {
        const double intero = ArrotondaPari(double(struttura) + offset, 0);
        if (intero >= -32768 && intero <= 32767)
            p.struttura_edilizia = int16_t(intero);
    }
    Intero(v, "ponte_tipo", p.ponte_tipo);
}

// The structures and bridges inside heated room i of the older layout.
void LeggiAnnidati(Progetto& p, DocumentoLetto& d, StatoLocali& stato, const pugi::xml_node& v, int16_t i)
{
    const int offset = stato.strutture;
    const Elenco strutture = ElencoDi(p, p.StruttureDisperdenti);
    const Elenco ponti = ElencoDi(p, p.PontiTermiciDisperdenti);
    for (pugi::xml_node c = v.child(strutture.sezione); c; c = c.next_sibling(strutture.sezione))
        for (pugi::xml_node s = c.child(strutture.voce); s; s = s.next_sibling(strutture.voce)) {
            if (stato.strutture == MaxStrutture) {
                d.Avviso(QStringLiteral("Più di %1 strutture disperdenti: le altre ignorate.").arg(MaxStrutture));
                break;
            }
            StrutturaEdilizia& struttura = p.StruttureDisperdenti[++stato.strutture];
            struttura.in_uso = QStringLiteral("S");
            LeggiStrutturaAnnidata(d, stato, s, struttura, i);
        }
    for (pugi::xml_node c = v.child(ponti.sezione); c; c = c.next_sibling(ponti.sezione))
        for (pugi::xml_node nodo = c.child(ponti.voce); nodo; nodo = nodo.next_sibling(ponti.voce)) {
            if (stato.ponti == MaxPonti) {
                d.Avviso(QStringLiteral("Più di %1 ponti termici disperdenti: gli altri ignorati.").arg(MaxPonti));
                break;
            }
            PonteTermico& ponte = p.PontiTermiciDisperdenti[++stato.ponti];
            ponte.in_uso = QStringLiteral("S");
            LeggiPonteAnnidato(nodo, ponte, i, offset);
        }
}

// The next slot of a room counter, 0 with a warning when the list is full.
int ProssimoSlot(DocumentoLetto& d, int& contatore, const char* elenco)
{
    if (contatore == MaxLocali) {
        d.Avviso(
            QStringLiteral("%1: più di %2 locali, gli altri ignorati.").arg(QString::fromUtf8(elenco)).arg(MaxLocali));
        return 0;
    }
    return ++contatore;
}

} // namespace

void LeggiLocali(Progetto& p, DocumentoLetto& d, bool layoutPrecedente)
{
    StatoLocali stato;
    const Elenco elenco = ElencoDi(p, p.Locali);
    const Elenco elencoNr = ElencoDi(p, p.Locali_nr);
    const Elenco elencoTc = ElencoDi(p, p.Locali_tcost);
    const std::vector<pugi::xml_node> locali = d.Voci(elenco.sezione, elenco.voce);

    // First pass: where each room of the other two kinds goes.
    int16_t tipo = Riscaldato;
    for (size_t k = 1; k <= locali.size() && k <= size_t(MaxLocali); ++k) {
        Intero(locali[k - 1], "tipo", tipo);
        if (tipo == NonRiscaldato)
            stato.posizioneNonRiscaldato[k] = int16_t(++stato.nonRiscaldati);
        else if (tipo == TemperaturaCostante)
            stato.posizioneTemperaturaCostante[k] = int16_t(++stato.temperaturaCostante);
    }

    SvuotaLista(p.Locali);
    SvuotaLista(p.Locali_tcost);
    SvuotaLista(p.Locali_nr);
    stato.nonRiscaldati = stato.temperaturaCostante = 0;

    tipo = Riscaldato;
    for (const pugi::xml_node& v : locali) {
        Intero(v, "tipo", tipo);
        if (tipo == Riscaldato) {
            const int i = ProssimoSlot(d, stato.riscaldati, elenco.voce);
            if (i == 0)
                continue;
            Locale& l = p.Locali[i];
            l.in_uso = QStringLiteral("S");
            LeggiVoce(d, v, l);
            if (layoutPrecedente)
                l.incremento *= 100;
            LeggiVoce(d, v.child(CampoDi(l, l.ElementoDiRadiatore).nome), l.ElementoDiRadiatore);
            l.ElementoDiRadiatore.in_uso = QStringLiteral("S");
            if (layoutPrecedente)
                LeggiAnnidati(p, d, stato, v, int16_t(i));
        } else if (tipo == NonRiscaldato) {
            const int i = ProssimoSlot(d, stato.nonRiscaldati, elencoNr.voce);
            if (i == 0)
                continue;
            Locale_nr& l = p.Locali_nr[i];
            l.in_uso = QStringLiteral("S");
            Numero(v, "volume", l.volume);
            Numero(v, "temperatura_interna", l.temperatura_interna);
            Testo(v, "descrizione", l.note);
            Intero(v, "numeroEnt", l.numeroEnt);
            Numero(v, "bu", l.bu);
            Intero(v, "tipo_calcolo", l.tipo_calcolo);
            Intero(v, "zona", l.zona);
        } else if (tipo == TemperaturaCostante) {
            const int i = ProssimoSlot(d, stato.temperaturaCostante, elencoTc.voce);
            if (i == 0)
                continue;
            Locale_tcost& l = p.Locali_tcost[i];
            l.in_uso = QStringLiteral("S");
            Numero(v, "volume", l.volume);
            Numero(v, "temperatura_interna", l.temperatura_interna);
            Testo(v, "descrizione", l.note);
            Intero(v, "numeroEnt", l.numeroEnt);
            Intero(v, "zona", l.zona);
        }
    }

    const auto tutto = [&d](const pugi::xml_node& v, auto& record) { LeggiVoce(d, v, record); };
    LeggiElenco(d, elencoTc, p.Locali_tcost, tutto);
    LeggiElenco(d, elencoNr, p.Locali_nr, tutto);
}

} // namespace caldavia::lettura
