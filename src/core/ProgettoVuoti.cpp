/*
 * Builds the blank record of each kind in the project model and uses them to start a project anew.
 * Each blank begins from its type's own initial values and then sets chosen fields. The
 * ModelloProgetto constructor copies the blanks into slots 1 and up of its lists, leaving slot 0
 * as the bare type. NuovoProgettoSenzaAvviso puts a fresh project into the open document and
 * resets its selections, and NuovoProgetto adds the signal that makes the windows refill.
 */
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"

#include "core/ComandiFile.h"
#include "core/Notifiche.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace caldavia {

namespace {

// The in-use text of a free slot, held once so that the blanks share it.
const QString& No() { static const QString s = QStringLiteral("N"); return s; }

} // namespace

DatiClimatici DatiClimaticiVuoti()
{
    DatiClimatici c;
    c.provincia = TestoFisso(QString(), 2);
    c.zona_climatica = TestoFisso(QString(), 1);
    c.direzione_del_vento = TestoFisso(QString(), 2);
    c.zona_ventosa = TestoFisso(QString(), 1);
    return c;
}

TipoDatiGenerali DatiGeneraliVuoti()
{
    TipoDatiGenerali g;
    g.categoria = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");
    g.numero_piani = 1;
    g.tipog = QStringLiteral("C");
    g.nuovo = QStringLiteral(" ");
    g.fluido = QStringLiteral("H");
    g.tipo_pompa = QStringLiteral("E");
    g.etatu = 1;
    g.COP = 1;
    g.DatiClimatici = DatiClimaticiVuoti();
    g.deltateta = 50;
    g.pf = 7.5f;
    g.pd = 1.14f;
    g.pfbs = 0.6f;
    g.ta = 12;
    g.immagine.clear();
    g.acqua_calda = 1;
    // Both heating values are plain numbers here; ImpostaPotereCalorifico replaces the pair when a
    // fuel index is given.
    g.PCI = 34.02f;
    g.PCS = 35.16f;
    g.etatu_depliant = 1;
    g.etad_11300_2 = 1;
    g.rend_generazione = 1;
    g.rend_generazione_tipo_generatore = 9;
    g.ubicazione_generatore = 2;
    g.tempo_attivazione = 24;
    g.sicilia_millesimi_risc = 1000;
    g.sicilia_millesimi_acs = 1000;
    // From here on the codes start at -1, so that a code of 0 can still be told from a blank.
    g.rinnovabili_tipo_superficie = -1;
    g.rinnovabili_fv_tipo_superficie = -1;
    g.rinnovabili_fv_Kpv_scelta = -1;
    g.rinnovabili_fv_tipo_ventilazione = -1;
    g.rinnovabili_st_tipo_sistema = -1;
    g.rinnovabili_st_tipo_collettore = -1;
    g.rinnovabili_st_tipo_superficie = -1;
    return g;
}

ZonaTermica ZonaTermicaVuota()
{
    ZonaTermica z;
    z.in_uso = No();
    z.numero_ricambi_aria = 0.5f;
    z.tipo_erogazione = 1;
    z.tipof = QStringLiteral("C");
    z.etae = 1;
    z.etac = 1;
    z.tipo_intonaco = -1;
    z.tipo_isolamento = -1;
    z.tipo_pareti_esterne = -1;
    z.tipo_pavimentazione = -1;
    z.temp_mandata = 80;
    z.temp_ritorno = 60;
    z.esponente_curva_caratteristica = 1.3f;
    return z;
}

RegolazioneZona RegolazioneZonaVuota()
{
    RegolazioneZona r;
    r.MassaTermicaIntonaco = -1;
    r.MassaTermicaIsolamento = -1;
    r.MassaTermicaPareti = -1;
    r.MassaTermicaPavimentazione = -1;
    r.CapacitaTermica = 0;
    r.Emissione = -1;
    r.RegolazioneSistema = 0;
    r.RegolazioneTipologia = 0;
    r.RegolazioneOttimizzatore = 0;
    r.VentilazioneTipoEdificio = -1;
    r.VentilazioneFacciate = -1;
    r.VentilazionePermeabilita = -1;
    r.VentilazioneClasse = -1;
    r.RegolazioneTipo11300 = -1;
    r.RegolazioneCaratteristiche11300 = -1;
    r.RegolazioneTipoTerminale11300 = -1;
    return r;
}

ZonaATemperaturaCostante ZonaATemperaturaCostanteVuota()
{
    ZonaATemperaturaCostante z;
    z.in_uso = No();
    z.numero_ricambi_aria = 0.5f;
    return z;
}

ZonaNonRiscaldata ZonaNonRiscaldataVuota()
{
    ZonaNonRiscaldata z;
    z.in_uso = No();
    z.numero_ricambi_aria = 0.5f;
    return z;
}

ElementoDiRadiatore ElementoDiRadiatoreVuoto()
{
    ElementoDiRadiatore e;
    e.in_uso = No();
    e.espn = 1;
    e.deltat = 50;
    e.rendimento_emissione = 1;
    return e;
}

Locale LocaleVuoto()
{
    Locale l;
    l.in_uso = No();
    l.ricambi_aria = 0.3f;
    l.temperatura_interna = 20;
    // A blank room already names zone 1, although blank zones are not in use, so this number alone
    // does not prove that the zone exists.
    l.zona = 1;
    l.numero_locali_identici = 1;
    // The nested record needs its own blank: without this its in-use flag and its starting values,
    // such as the 50 of deltat, would be missing.
    l.ElementoDiRadiatore = ElementoDiRadiatoreVuoto();
    return l;
}

Locale_tcost Locale_tcostVuoto()
{
    Locale_tcost l;
    l.in_uso = No();
    l.zona = 1;
    return l;
}

Locale_nr Locale_nrVuoto()
{
    Locale_nr l;
    l.in_uso = No();
    l.temperatura_interna = 16;
    l.zona = 1;
    return l;
}

namespace {

// Looks at slots 1..MaxZone only, since slot 0 holds no zone; true when none of them is in use.
template <class Zona> bool nessuna_in_uso(const std::array<Zona, MaxZone + 1>& zone)
{
    return std::none_of(zone.begin() + 1, zone.end(), [](const Zona& z) { return InUso(z.in_uso); });
}

} // namespace

// A room about to be added, as opposed to an empty slot: it keeps the blank's zone 1 when some
// constant-temperature zone is in use, and gets 0, no zone, when there is none.
Locale_tcost Locale_tcostNuovo(const Progetto& p)
{
    Locale_tcost l = Locale_tcostVuoto();
    if (nessuna_in_uso(p.ZoneATemperaturaCostante))
        l.zona = 0;
    return l;
}

// Follows the same rule as Locale_tcostNuovo, but only the unheated zones count.
Locale_nr Locale_nrNuovo(const Progetto& p)
{
    Locale_nr l = Locale_nrVuoto();
    if (nessuna_in_uso(p.ZoneNonRiscaldate))
        l.zona = 0;
    return l;
}

StrutturaEdilizia StrutturaEdiliziaVuota()
{
    StrutturaEdilizia s;
    s.in_uso = No();
    s.struttura_tipo = 1;
    s.esposizione = TestoFisso(QString(), 2);
    // The outside has its own code; neighbours are coded as 1000 + n for constant temperature and
    // 2000 + n for unheated.
    s.adiacenza = AdiacenzaEsterno;
    s.Ft = 1;
    s.Rf = -1;
    s.Rsi = -1;
    s.Rse = -1;
    return s;
}

PonteTermico PonteTermicoVuoto()
{
    PonteTermico p;
    p.in_uso = No();
    p.ponte_tipo = 1;
    return p;
}

DatiMateriale DatiMaterialeVuoto()
{
    DatiMateriale m;
    m.in_uso = No();
    // These texts are filled with spaces to 100 and 25 characters, so isEmpty() is false on them;
    // trim before testing for a missing name.
    m.descrizione = QString(100, QLatin1Char(' '));
    m.tipologia = QString(25, QLatin1Char(' '));
    return m;
}

StrutturaEdiliziaTipo StrutturaEdiliziaTipoVuota()
{
    StrutturaEdiliziaTipo t;
    t.in_uso = No();
    t.descrizione = QStringLiteral(" ");
    t.categoria = QStringLiteral(" ");
    // Made once outside the loop, so that the layers share its two padded texts.
    const DatiMateriale materiale = DatiMaterialeVuoto();
    for (int i = 1; i <= 10; ++i) {
        t.Strati[i].spessore = 0;
        t.Strati[i].DatiMateriale = materiale;
    }
    for (int i = 1; i <= MaxSerramenti; ++i) {
        Serramento& s = t.Serramenti[i];
        s = Serramento{};
        s.n_vetri = 1;
        s.tipo_telaio = -1;
        s.tipo_vetrata = -1;
        s.tipo_emiss = -1;
        s.tipo_dimensioni = -1;
        s.tipo_gas = -1;
    }
    // The surface coefficients are the reciprocals of the surface resistances set below: 1 / 0.13
    // = 7.692 and 1 / 0.04 = 25. Change each pair together.
    t.adduttanza_interna = 7.692f;
    t.adduttanza_esterna = 25;
    t.tipos = QStringLiteral("O");
    t.resistenza_termica_sup_interna = 0.13f;
    t.resistenza_termica_sup_esterna = 0.04f;
    return t;
}

PonteTermicoTipo PonteTermicoTipoVuoto()
{
    PonteTermicoTipo p;
    p.in_uso = No();
    p.descrizione = QStringLiteral(" ");
    p.tipologia = QStringLiteral("000");
    return p;
}

// Empties the pipe network alone and leaves the rest of the model standing. The blank must match
// TubazioneVuota, with which the constructor fills the same list.
void SvuotaRete(ModelloProgetto& modello)
{
    for (Tubazione& t : modello.elementi_rete) {
        t = Tubazione{};
        t.temp_fluido_tipo_regolazione = -1;
    }
}

namespace {

// A list whose slot 0 is the emptied record and every other slot a copy of
// the blank: each element is made once, straight from its value (texts are
// shared, not allocated anew).
template <class T, std::size_t... I>
std::array<T, sizeof...(I) + 1> riempita(const T& vuoto, std::index_sequence<I...>)
{
    return {T{}, (void(I), vuoto)...};
}

// N counts slot 0 too, so callers pass the highest slot plus one. N must be at least 1, because N
// - 1 is unsigned and would wrap at 0.
template <class T, std::size_t N> std::array<T, N> ListaVuota(const T& vuoto)
{
    return riempita(vuoto, std::make_index_sequence<N - 1>{});
}

Tubazione TubazioneVuota()
{
    Tubazione t;
    t.temp_fluido_tipo_regolazione = -1;
    return t;
}

} // namespace

// The hot-water and boiler values start at their blanks (the members'
// initial values), the pictures empty.
ModelloProgetto::ModelloProgetto()
    : DatiGenerali(DatiGeneraliVuoti()),
      ZoneTermiche(ListaVuota<ZonaTermica, MaxZone + 1>(ZonaTermicaVuota())),
      RegolazioniZone(ListaVuota<RegolazioneZona, MaxZone + 1>(RegolazioneZonaVuota())),
      ZoneATemperaturaCostante(ListaVuota<ZonaATemperaturaCostante, MaxZone + 1>(ZonaATemperaturaCostanteVuota())),
      ZoneNonRiscaldate(ListaVuota<ZonaNonRiscaldata, MaxZone + 1>(ZonaNonRiscaldataVuota())),
      Locali(ListaVuota<Locale, MaxLocali + 1>(LocaleVuoto())),
      Locali_tcost(ListaVuota<Locale_tcost, MaxLocali + 1>(Locale_tcostVuoto())),
      Locali_nr(ListaVuota<Locale_nr, MaxLocali + 1>(Locale_nrVuoto())),
      StruttureDisperdenti(ListaVuota<StrutturaEdilizia, MaxStrutture + 1>(StrutturaEdiliziaVuota())),
      PontiTermiciDisperdenti(ListaVuota<PonteTermico, MaxPonti + 1>(PonteTermicoVuoto())),
      StruttureEdilizieTipo(ListaVuota<StrutturaEdiliziaTipo, MaxStruttureTipo + 1>(StrutturaEdiliziaTipoVuota())),
      PontiTermiciTipo(ListaVuota<PonteTermicoTipo, MaxPontiTipo + 1>(PonteTermicoTipoVuoto()))
{
    // Every pipe slot, 0 included, emptied.
    elementi_rete.fill(TubazioneVuota());
}

// Listeners get azzerato first, from the call below, and then sostituito, when the new project is
// already in place.
void NuovoProgetto(DocumentoProgetto& documento)
{
    NuovoProgettoSenzaAvviso(documento);
    // The windows refill from the new project; a refill that marks it
    // modified does not count.
    emit documento.Avvisi().sostituito();
    // Must follow the emit: directly connected slots have run by then, so a call of theirs to
    // SegnaProgettoModificato is undone here.
    documento.Aperto().ProgettoModificato = false;
}

// Leaves out sostituito but still emits azzerato at its end.
void NuovoProgettoSenzaAvviso(DocumentoProgetto& documento)
{
    // A zone number copied from the outgoing project would point at an unrelated record in the new
    // one.
    documento.Selezioni.ZonaCopiata = 0;
    // Runs while the old project is still in place, so that closing the windows does not meet the
    // new data.
    ChiudiFinestreProgetto(documento);

    // The whole project anew: model, results, plan, name and flags.
    {
        // Made on the heap because the model's lists are fixed arrays, too bulky for a local. The
        // open project stays untouched until the new one is complete.
        auto nuovo = std::make_unique<Progetto>();
        nuovo->DataCreazioneProgetto = QDateTime::currentDateTime();
        // Copied rather than read from the clock again, so that both times are identical.
        nuovo->InizioLavoro = nuovo->DataCreazioneProgetto;
        documento.Aperto() = std::move(*nuovo);
    }
    // The selections belong to the document, not to the project, so the assignment above does not
    // reset them. They restart at 1, the first real slot.
    documento.Selezioni.ZonaCorrente = 1;
    documento.Selezioni.StrutturaDisperdenteCorrente = 1;
    documento.Selezioni.PonteDisperdenteCorrente = 1;

    // The snap mode goes back to none. The plan's show switches (grid, axes,
    // origin, limits) stay as they are: they last the run, and a project file
    // that holds them sets them.
    emit documento.Avvisi().azzerato();
}

void SegnaProgettoModificato(DocumentoProgetto& documento)
{
    // Set before the signal, so that listeners already read the new state. The signal goes out on
    // each call, even if the project was already marked.
    documento.Aperto().ProgettoModificato = true;
    emit documento.Avvisi().modificato();
}

} // namespace caldavia
