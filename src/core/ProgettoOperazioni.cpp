#include "core/ProgettoOperazioni.h"

#include "core/CodiciSpazio.h"
#include "core/CoppieStrutturaArchivio.h"
#include "core/DocumentoProgetto.h"
#include "core/Notifiche.h"
#include "core/ProgettoRecordArchivio.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <algorithm>

namespace caldavia {

namespace {

// Structure j and its bridges to their blanks, the blanks already prepared.
void CancellaStruttura(Progetto& p, int j)
{
    p.StruttureDisperdenti[j] = StrutturaEdiliziaVuota();
    for (int k = 1; k <= MaxPonti; ++k)
        if (p.PontiTermiciDisperdenti[k].struttura_edilizia == j)
            p.PontiTermiciDisperdenti[k] = PonteTermicoVuoto();
}

// Every structure that matches, in increasing slot order, with its bridges.
template <class Condizione> void CancellaStruttureSe(Progetto& p, Condizione corrisponde)
{
    for (int j = 1; j <= MaxStrutture; ++j)
        if (corrisponde(p.StruttureDisperdenti[j]))
            CancellaStruttura(p, j);
}

void PreparaVuotiDisperdenti()
{
}

// Rows of the records in use of a list; fills ElencoSlotRicerca.
template <class Lista, class Testo> RigheRicerca RigheInUso(StatoApplicazione& stato, const Lista& lista, Testo testo)
{
    RigheRicerca righe;
    stato.ElencoSlotRicerca.clear();
    for (int k = 1; k < int(lista.size()); ++k) {
        if (!InUso(lista[k].in_uso))
            continue;
        stato.ElencoSlotRicerca.push_back(int16_t(k));
        righe.emplace_back(FormatNumero(k, QStringLiteral("####0")), testo(lista[k]));
    }
    return righe;
}

template <class Lista, class Testo>
int16_t ListaRicerca(StatoApplicazione& stato, const ServiziFinestre& finestre, const Lista& lista, const QString& caption, const QString& avviso,
                     Testo testo, int16_t corrente = 0)
{
    const RigheRicerca righe = RigheInUso(stato, lista, testo);
    if (righe.empty()) {
        stato.RigaRicerca = 0;
        if (!avviso.isEmpty())
            MessaggioAttenzione(avviso);
        return 0;
    }
    // The list opens at the row of the current slot.
    const auto riga = std::find(stato.ElencoSlotRicerca.begin(), stato.ElencoSlotRicerca.end(), corrente);
    const int iniziale =
        corrente > 0 && riga != stato.ElencoSlotRicerca.end() ? int(riga - stato.ElencoSlotRicerca.begin()) : -1;
    return SlotRigaRicerca(stato, ApriRicerca(stato, finestre, caption, righe, iniziale).riga);
}

QString Temperatura(float t) { return FormatNumero(t, QStringLiteral("##0.0")); }

struct Combustibile {
    const char* nome;
    float pci, pcs;
};
constexpr Combustibile Combustibili[] = {
    {"Metano", 31.65f, 35.16f},       {"GPL", 49.4f, 49.4f},         {"Gasolio", 41.0f, 44.0f},
    {"Carbone", 31.4f, 31.4f},        {"Legna secca", 15.9f, 15.9f}, {"Butano", 46.1f, 46.15f},
    {"Benzina", 42.0f, 46.0f},        {"Alcool etilico", 27.1f, 30.0f},
    {"Trementina", 45.4f, 45.4f},     {"Pellet", 15.9f, 15.9f},      {"Altro", 0.0f, 0.0f},
};
constexpr int NumeroCombustibili = int(sizeof(Combustibili) / sizeof(Combustibili[0]));

} // namespace

// ------------------------------------------------------------ deletes

void CancellaStrutturaConPonti(Progetto& p, int16_t j)
{
    if (!SlotValido(j, MaxStrutture))
        return;
    PreparaVuotiDisperdenti();
    CancellaStruttura(p, j);
}

void CancellaStruttureZonaNR(Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxZone))
        return;
    PreparaVuotiDisperdenti();
    const int16_t codice = CodificaSpazio(GenereSpazio::NonRiscaldato, n);
    CancellaStruttureSe(p,
                        [&](const StrutturaEdilizia& s) { return s.adiacenza == codice || s.zona_termica == codice; });
}

void AssegnaLocaleStruttura(const ModelloProgetto& m, StrutturaEdilizia& s, int16_t r)
{
    s.locale = r;
    if (!SlotValido(r, MaxLocali))
        return;
    const int16_t zona = m.Locali[size_t(r)].zona;
    if (SlotValido(zona, MaxZone))
        s.zona_termica = zona;
}

void RinumeraEntitaPianta(ModelloProgetto& modello, int32_t rimossa)
{
    if (rimossa <= 0)
        return;
    auto segui = [rimossa](int32_t& numero) {
        if (numero == rimossa)
            numero = 0;
        else if (numero > rimossa)
            --numero;
    };
    for (StrutturaEdilizia& s : modello.StruttureDisperdenti)
        segui(s.NumeroEntita);
    for (ZonaTermica& z : modello.ZoneTermiche)
        segui(z.numeroEnt);
    for (ZonaATemperaturaCostante& z : modello.ZoneATemperaturaCostante)
        segui(z.numeroEnt);
    for (ZonaNonRiscaldata& z : modello.ZoneNonRiscaldate)
        segui(z.numeroEnt);
    for (Locale& l : modello.Locali)
        segui(l.numeroEntPianta);
    for (Locale_tcost& l : modello.Locali_tcost)
        segui(l.numeroEnt);
    for (Locale_nr& l : modello.Locali_nr)
        segui(l.numeroEnt);
}

void CancellaStruttureLocale(Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxLocali))
        return;
    PreparaVuotiDisperdenti();
    CancellaStruttureSe(p, [&](const StrutturaEdilizia& s) { return s.locale == n; });
}

void CancellaStruttureZonaTC(Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxZone))
        return;
    PreparaVuotiDisperdenti();
    const int16_t codice = CodificaSpazio(GenereSpazio::TemperaturaCostante, n);
    CancellaStruttureSe(p,
                        [&](const StrutturaEdilizia& s) { return s.adiacenza == codice || s.zona_termica == codice; });
}

void CancellaStruttureLocaleTC(Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxLocali))
        return;
    PreparaVuotiDisperdenti();
    const int16_t codice = CodificaSpazio(GenereSpazio::TemperaturaCostante, n);
    CancellaStruttureSe(p, [&](const StrutturaEdilizia& s) { return s.adiacenza == codice || s.locale == codice; });
}

void CancellaStruttureLocaleNR(Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxLocali))
        return;
    PreparaVuotiDisperdenti();
    const int16_t codice = CodificaSpazio(GenereSpazio::NonRiscaldato, n);
    CancellaStruttureSe(p, [&](const StrutturaEdilizia& s) { return s.adiacenza == codice || s.locale == codice; });
}

void CancellaDatiZonaTermica(Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxZone))
        return;
    PreparaVuotiDisperdenti();
    CancellaStruttureSe(p, [&](const StrutturaEdilizia& s) { return s.zona_termica == n; });
    for (int b = 1; b <= MaxZone; ++b) {
        if (p.ZoneATemperaturaCostante[b].zona_termica == n) {
            p.ZoneATemperaturaCostante[b] = ZonaATemperaturaCostanteVuota();
            const int16_t codice = CodificaSpazio(GenereSpazio::TemperaturaCostante, b);
            CancellaStruttureSe(
                p, [&](const StrutturaEdilizia& s) { return s.zona_termica == codice || s.adiacenza == codice; });
        }
        if (p.ZoneNonRiscaldate[b].zona_termica == n) {
            p.ZoneNonRiscaldate[b] = ZonaNonRiscaldataVuota();
            const int16_t codice = CodificaSpazio(GenereSpazio::NonRiscaldato, b);
            CancellaStruttureSe(
                p, [&](const StrutturaEdilizia& s) { return s.zona_termica == codice || s.adiacenza == codice; });
        }
    }
}

// ---------------------------------------------------------- pick lists

int16_t SlotRigaRicerca(const StatoApplicazione& stato, int riga)
{
    if (riga < 1 || riga > int(stato.ElencoSlotRicerca.size()))
        return 0;
    return stato.ElencoSlotRicerca[size_t(riga - 1)];
}

SceltaRicerca ImpostaRisultatoRicerca(StatoApplicazione& stato, int riga)
{
    const int16_t slot = SlotRigaRicerca(stato, riga);
    if (slot == 0) {
        stato.RigaRicerca = 0;
        return {};
    }
    stato.RigaRicerca = int16_t(riga);
    const QString codice = FormatNumero(slot, QStringLiteral("##0"));
    if (stato.TipoElencoRicerca == QLatin1String("edilizie lt"))
        return {riga, QStringLiteral("S") + codice};
    if (stato.TipoElencoRicerca == QLatin1String("ponti lt"))
        return {riga, QStringLiteral("P") + codice};
    if (stato.TipoElencoRicerca == QLatin1String("zonet"))
        return {riga, codice};
    return {riga, QStringLiteral("OK")};
}

SceltaRicerca ApriRicerca(StatoApplicazione& stato, const ServiziFinestre& finestre, const QString& caption,
                          const RigheRicerca& righe, int iniziale)
{
    stato.RigaRicerca = int16_t(iniziale >= 0 && iniziale < int(righe.size()) ? iniziale + 1 : 0);
    const int riga = finestre.MostraRicerca ? finestre.MostraRicerca(caption, righe) : 0;
    return ImpostaRisultatoRicerca(stato, riga >= 1 && riga <= int(righe.size()) ? riga : 0);
}

int16_t ListaLocali(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre)
{
    return ListaRicerca(stato, finestre, p.Locali, QStringLiteral("Lista locali"),
                        QStringLiteral("Definire almeno un locale"), [](const Locale& l) {
                            return l.descrizione.trimmed() + QStringLiteral(": temperatura interna: ") +
                                   Temperatura(l.temperatura_interna) + QStringLiteral(" [°C]");
                        });
}

int16_t ListaLocaliTempCostante(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre)
{
    return ListaRicerca(stato, finestre, p.Locali_tcost, QStringLiteral("Lista locali a temperatura costante"),
                        QStringLiteral("Definire almeno un locale a temperatura costante"),
                        [](const Locale_tcost& l) {
                            return l.note.trimmed() + QStringLiteral(" - Temp. interna: ") +
                                   Temperatura(l.temperatura_interna) + QStringLiteral(" [°C]");
                        });
}

int16_t ListaStruttureDisperdenti(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre)
{
    return ListaStruttureDisperdentiDa(p, stato, finestre, 0);
}

int16_t ListaStruttureDisperdentiDa(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre,
                                    int16_t corrente)
{
    return ListaRicerca(stato, finestre, p.StruttureDisperdenti, QStringLiteral("Lista strutture edilizie disperdenti"),
                        QString(), [&p](const StrutturaEdilizia& s) {
                            const QString note = s.Note.trimmed();
                            if (!note.isEmpty())
                                return note;
                            if (!SlotValido(s.struttura_tipo, MaxStruttureTipo))
                                return QString();
                            return p.StruttureEdilizieTipo[s.struttura_tipo].descrizione.trimmed();
                        },
                        corrente);
}

int16_t ListaLocaliNonRiscaldati(const Progetto& p, StatoApplicazione& stato, const ServiziFinestre& finestre)
{
    return ListaRicerca(stato, finestre, p.Locali_nr, QStringLiteral("Lista locali non riscaldati"),
                        QStringLiteral("Definire almeno un locale non riscaldato"),
                        [](const Locale_nr& l) { return l.note.trimmed(); });
}

// ------------------------------------------------------------- copies

void CopiaStrutturaTipoCorrente(const Progetto& p, StatoApplicazione& stato, int16_t n)
{
    CopiaStrutturaTipo(p, n, stato.SelezioneStruttura);
}

void CopiaStrutturaTipo(const Progetto& p, int16_t n, StrutturaEdiliziaArchivio& a)
{
    if (!SlotValido(n, MaxStruttureTipo))
        return;
    const StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[n];
    CoppieStrutturaTipo(t, a, VersoArchivio{});
    a.immagine = p.ImmaginiStruttureTipo[n];
    for (size_t i = 1; i <= size_t(MaxStratiArchivio); ++i) {
        const Strato& s = t.Strati[i];
        StratoArchivio& d = a.Strati[i];
        CoppieStrato(s, d, VersoArchivio{});
        d.posizione = s.posizione;
        d.materiale.in_uso = s.DatiMateriale.in_uso;
    }
}

StrutturaEdiliziaTipo TipoDaStrutturaArchivio(const StrutturaEdiliziaArchivio& a)
{
    StrutturaEdiliziaTipo t = StrutturaEdiliziaTipoVuota();
    t.in_uso = QStringLiteral("S");
    CoppieStrutturaTipo(t, a, VersoTipo{});
    if (t.tipos != QLatin1String("O"))
        return t;
    for (size_t k = 1; k <= size_t(MaxStratiArchivio); ++k) {
        const StratoArchivio& e = a.Strati[k];
        if (e.ID_strato <= 0 && !InUso(e.materiale.in_uso))
            continue;
        Strato& s = t.Strati[k];
        s = Strato{};
        s.DatiMateriale = DatiMaterialeVuoto();
        CoppieStrato(s, e, VersoTipo{});
        s.posizione = int16_t(k);
        s.customPattern = e.customPattern;
        s.DatiMateriale.in_uso = QStringLiteral("S");
    }
    return t;
}

void CopiaPonteTermicoTipoCorrente(const Progetto& p, StatoApplicazione& stato, int16_t n)
{
    CopiaPonteTermicoTipo(p, n, stato.SelezionePonteTermico);
}

void CopiaPonteTermicoTipo(const Progetto& p, int16_t n, PonteTermicoArchivio& a)
{
    if (!SlotValido(n, MaxPontiTipo))
        return;
    const PonteTermicoTipo& t = p.PontiTermiciTipo[n];
    a.descrizione = t.descrizione;
    a.tipologia = t.tipologia;
    a.trasm_lin = t.trasm_lin;
    a.immagine = p.ImmaginiPontiTipo[n];
}

// -------------------------------------------------- checks and updates

bool EsisteStrutturaProgetto(const Progetto& p, int16_t vetrata)
{
    const QLatin1String tipo(vetrata != 0 ? "V" : "O");
    for (int k = 1; k <= MaxStruttureTipo; ++k)
        if (InUso(p.StruttureEdilizieTipo[k].in_uso) && p.StruttureEdilizieTipo[k].tipos == tipo)
            return true;
    MessaggioAttenzione(vetrata != 0
                            ? QStringLiteral("Occorre definire almeno una struttura edilizia vetrata di progetto")
                            : QStringLiteral("Occorre definire almeno una struttura edilizia opaca di progetto"));
    return false;
}

float LimitePotenzaAusiliari(const TipoDatiGenerali& g) { return float(double(g.potenza_utile) * 5 / 100); }

bool AusiliariOltreIlLimite(const TipoDatiGenerali& g) { return g.potenza_ausiliari > LimitePotenzaAusiliari(g); }

void ImpostaPotereCalorifico(Progetto& p, int16_t combustibile)
{
    p.DatiGenerali.PCI = 0;
    p.DatiGenerali.PCS = 0;
    if (combustibile < 0 || combustibile >= NumeroCombustibili)
        return;
    p.DatiGenerali.PCI = Combustibili[combustibile].pci;
    p.DatiGenerali.PCS = Combustibili[combustibile].pcs;
}

QString NomeCombustibile(int16_t combustibile)
{
    if (combustibile < 0 || combustibile >= NumeroCombustibili)
        return QString();
    return QString::fromUtf8(Combustibili[combustibile].nome);
}

double TrasmittanzaSerramento(const Serramento& s, const PannelloSerramento& p)
{
    const double bordoVetro = s.perimetro_vetro > 0 ? double(s.trasm_lineica) * s.perimetro_vetro : 0.0;
    const double bordoPannello =
        p.perimetro_pannello > 0 ? double(p.trasm_lineica_pannello) * p.perimetro_pannello : 0.0;
    const double area = double(s.area_telaio) + s.area_vetro + p.area_pannello;
    if (!(area > 0))
        return 0.0;
    const double uw = (double(s.area_telaio) * s.trasm_telaio + double(s.trasmittanza_vetrata) * s.area_vetro +
                       bordoVetro + bordoPannello + double(p.trasm_pannello) * p.area_pannello) /
                      area;
    return ArrotondaPari(uw, 3);
}

float TrasmittanzaFinestre(const std::array<Serramento, MaxSerramenti + 1>& serramenti,
                           const std::array<PannelloSerramento, MaxSerramenti + 1>& pannelli, int16_t nserr,
                           float resistenza_interspazio, float resistenza_tapparella, float attuale)
{
    if (serramenti[1].area_vetro == 0)
        return attuale;
    if (nserr != 0 && nserr != 1)
        return 0;
    double uw[MaxSerramenti + 1] = {};
    for (int i = 1; i <= nserr + 1; ++i)
        uw[i] = TrasmittanzaSerramento(serramenti[size_t(i)], pannelli[size_t(i)]);
    const bool finestre = nserr == 0 ? uw[1] > 0 : (uw[1] > 0 && uw[2] > 0);
    if (finestre)
        return nserr == 0 ? float(uw[1]) : float(1.0 / (1.0 / uw[1] + 1.0 / uw[2] + double(resistenza_interspazio)));
    if (resistenza_tapparella > 0)
        return float(1.0 / double(resistenza_tapparella));
    return 0;
}

void AggiornaStrutturaTipo(Progetto& p, int16_t n)
{
    if (!SlotValido(n, MaxStruttureTipo))
        return;
    StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[n];
    t.trasmittanza = TrasmittanzaFinestre(t.Serramenti, t.PannelliSerramento, t.nserr, t.resistenza_interspazio,
                                          t.resistenza_tapparella, t.trasmittanza);
}

bool StrutturaTipoLibera(const Progetto& p, int16_t tipo)
{
    for (int j = 1; j <= MaxStrutture; ++j)
        if (p.StruttureDisperdenti[j].struttura_tipo == tipo)
            return false;
    return true;
}

void AccorpaZone(DocumentoProgetto& doc)
{
    Progetto& p = doc.Aperto();
    ZonaTermica& prima = p.ZoneTermiche[1];
    float utile = prima.superfice_utile, superficie = prima.superficie;
    float volume = prima.volume, lordo = prima.volume_lordo;
    for (int z = 2; z <= MaxZone; ++z) {
        ZonaTermica& zona = p.ZoneTermiche[z];
        if (!InUso(zona.in_uso))
            continue;
        utile += zona.superfice_utile;
        superficie += zona.superficie;
        volume += zona.volume;
        lordo += zona.volume_lordo;
        zona.in_uso = QStringLiteral("N");
    }
    for (int j = 1; j <= MaxStrutture; ++j)
        if (InUso(p.StruttureDisperdenti[j].in_uso))
            p.StruttureDisperdenti[j].zona_termica = 1;
    prima.superfice_utile = utile;
    prima.superficie = superficie;
    prima.volume = volume;
    prima.volume_lordo = lordo;
    emit doc.Avvisi().modelloCambiato();
}

} // namespace caldavia
