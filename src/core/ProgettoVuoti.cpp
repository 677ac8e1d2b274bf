#include "core/ProgettoVuoti.h"

#include "core/Comandi.h"
#include "core/ComandiProgetto.h"
#include "core/RisultatiEdificio.h"
#include "core/StatoApplicazione.h"

namespace caldavia {

namespace {

const QString& No() { static const QString s = QStringLiteral("N"); return s; }

template <class F> void Chiama(const F& gancio)
{
    if (gancio)
        gancio();
}

} // namespace

void InizializzaDatiClimatici()
{
    DatiClimatici& c = DatiClimaticiVuoti;
    c = DatiClimatici{};
    c.provincia = TestoFisso(QString(), 2);
    c.zona_climatica = TestoFisso(QString(), 1);
    c.direzione_del_vento = TestoFisso(QString(), 2);
    c.zona_ventosa = TestoFisso(QString(), 1);
}

void InizializzaDatiGenerali()
{
    InizializzaDatiClimatici();
    TipoDatiGenerali& g = DatiGeneraliVuoti;
    g = TipoDatiGenerali{};
    g.categoria = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");
    g.numero_piani = 1;
    g.tipog = QStringLiteral("C");
    g.nuovo = QStringLiteral(" ");
    g.fluido = QStringLiteral("H");
    g.tipo_pompa = QStringLiteral("E");
    g.etatu = 1;
    g.COP = 1;
    g.DatiClimatici = DatiClimaticiVuoti;
    g.deltateta = 50;
    g.pf = 7.5f;
    g.pd = 1.14f;
    g.pfbs = 0.6f;
    g.ta = 12;
    g.immagine.clear();
    g.acqua_calda = 1;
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
    g.rinnovabili_tipo_superficie = -1;
    g.rinnovabili_fv_tipo_superficie = -1;
    g.rinnovabili_fv_Kpv_scelta = -1;
    g.rinnovabili_fv_tipo_ventilazione = -1;
    g.rinnovabili_st_tipo_sistema = -1;
    g.rinnovabili_st_tipo_collettore = -1;
    g.rinnovabili_st_tipo_superficie = -1;

    theta_Pint = 0;

    Progetto_TempRete = 15;
    Progetto_TempErog = 40;
    Progetto_Portata = 0;
    Progetto_Giornaliero = 0;
    Volume_acqua_calda = 0;
    Volume_acqua_calda_giorni_anno = 200;
    Percentuale_acs_rinnovabile = 0;
    litriOra_numero_allogi = 1;
    litriOra_numero_vani = 3;
    litriOra_quantita = 250;
    litriOra_numero_persone = 4;
    litriOra_consumo_massimo_orario = 0;
    litriOra_tipologia_prevalente = 1;
    litriOra_tenore_vita = 2;
    litriOra_Tf = 15;
    litriOra_Tm = 40;
    litriOra_Tc = 60;
    litriOra_dp = 2;
    litriOra_Pr = 1;
    Volume_acqua_calda_tipo_edificio = 0;
    Volume_acqua_calda_sup_lorda = 0;
    Volume_acqua_calda_bagni = 0;
    Volume_acqua_calda_tipo_edificio_diverso = 0;
    Volume_acqua_calda_presenze = 0;
    acqua_calda_tipo_sistema = 0;
    acqua_calda_tipo_apparecchio = 0;
    acqua_calda_accumulo = 0;
    acqua_calda_accumulo_S = 0;
    acqua_calda_accumulo_d = 0;
    acqua_calda_accumulo_lambda = 0;
    acqua_calda_accumulo_theta_s = 60;
    acqua_calda_accumulo_theta_a = 20;

    // The boiler group; TipoCaldaia is reset by NuovoProgetto.
    TestNom = 7;
    RendUtile100 = 0;
    RendUtile30 = 0;
    RendComb = 0;
    Condensazione_c_max = 0;
    Condensazione_c30 = 0.8f;
    Condensazione_c50 = 0.1f;
    Condensazione_temp_ritorno = 20;
}

void InizializzaZonaTermica()
{
    ZonaTermica& z = ZonaTermicaVuota;
    z = ZonaTermica{};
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

    RegolazioneZona& r = RegolazioneZonaVuota;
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

    ZonaATemperaturaCostanteVuota = ZonaATemperaturaCostante{};
    ZonaATemperaturaCostanteVuota.in_uso = No();
    ZonaATemperaturaCostanteVuota.numero_ricambi_aria = 0.5f;

    ZonaNonRiscaldataVuota = ZonaNonRiscaldata{};
    ZonaNonRiscaldataVuota.in_uso = No();
    ZonaNonRiscaldataVuota.numero_ricambi_aria = 0.5f;
}

void InizializzaElementoRadiatore()
{
    ElementoDiRadiatore& e = ElementoDiRadiatoreVuoto;
    e = ElementoDiRadiatore{};
    e.in_uso = No();
    e.espn = 1;
    e.deltat = 50;
    e.rendimento_emissione = 1;
}

void InizializzaLocale()
{
    Locale& l = LocaleVuoto;
    l = Locale{};
    l.in_uso = No();
    l.ricambi_aria = 0.3f;
    l.temperatura_interna = 20;
    l.zona = 1;
    l.numero_locali_identici = 1;
    InizializzaElementoRadiatore();
    l.ElementoDiRadiatore = ElementoDiRadiatoreVuoto;

    Locale_tcostVuoto = Locale_tcost{};
    Locale_tcostVuoto.in_uso = No();
    Locale_tcostVuoto.zona = 1;

    Locale_nrVuoto = Locale_nr{};
    Locale_nrVuoto.in_uso = No();
    Locale_nrVuoto.temperatura_interna = 16;
    Locale_nrVuoto.zona = 1;
}

void InizializzaStrutturaDisperdente()
{
    StrutturaEdilizia& s = StrutturaEdiliziaVuota;
    s = StrutturaEdilizia{};
    s.in_uso = No();
    s.struttura_tipo = 1;
    s.esposizione = TestoFisso(QString(), 2);
    s.adiacenza = AdiacenzaEsterno;
    s.Ft = 1;
    s.Rf = -1;
    s.Rsi = -1;
    s.Rse = -1;
}

void InizializzaPonteDisperdente()
{
    PonteTermicoVuoto = PonteTermico{};
    PonteTermicoVuoto.in_uso = No();
    PonteTermicoVuoto.ponte_tipo = 1;
}

void InizializzaDatiMateriale()
{
    DatiMateriale& m = DatiMaterialeVuoto;
    m = DatiMateriale{};
    m.in_uso = No();
    m.descrizione = QString(100, QLatin1Char(' '));
    m.tipologia = QString(25, QLatin1Char(' '));
}

void InizializzaStrutturaEdiliziaTipo()
{
    InizializzaDatiMateriale();
    StrutturaEdiliziaTipo& t = StrutturaEdiliziaTipoVuota;
    t = StrutturaEdiliziaTipo{};
    t.in_uso = No();
    t.descrizione = QStringLiteral(" ");
    t.categoria = QStringLiteral(" ");
    for (int i = 1; i <= 10; ++i) {
        t.Strati[i].spessore = 0;
        t.Strati[i].DatiMateriale = DatiMaterialeVuoto;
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
    t.adduttanza_interna = 7.692f;
    t.adduttanza_esterna = 25;
    t.tipos = QStringLiteral("O");
    t.resistenza_termica_sup_interna = 0.13f;
    t.resistenza_termica_sup_esterna = 0.04f;
}

void InizializzaPonteTermicoTipo()
{
    PonteTermicoTipoVuoto = PonteTermicoTipo{};
    PonteTermicoTipoVuoto.in_uso = No();
    PonteTermicoTipoVuoto.descrizione = QStringLiteral(" ");
    PonteTermicoTipoVuoto.tipologia = QStringLiteral("000");
}

void SvuotaRete()
{
    for (Tubazione& t : elementi_rete) {
        t = Tubazione{};
        t.temp_fluido_tipo_regolazione = -1;
    }
}

void NuovoProgetto()
{
    const FinestreProgetto& finestre = FinestreProgettoRegistrate;

    Stato().ZonaCopiata = 0;
    InizializzaDatiGenerali();
    DatiGenerali = DatiGeneraliVuoti;
    TipoCaldaia = 0;
    ProgrammaProgetto.clear();

    Comandi().Voce(QStringLiteral("menu_salva")).ImpostaAbilitata(false);
    Comandi().Voce(QStringLiteral("menu_salvan")).ImpostaAbilitata(false);
    Comandi().Voce(QStringLiteral("mnuFileExportQuirela")).ImpostaAbilitata(false);
    Chiama(finestre.SvuotaCampi);

    DataCreazioneProgetto = QDateTime::currentDateTime();
    TempoImpiegato = 0;
    InizioLavoro = DataCreazioneProgetto;
    Chiama(finestre.RipristinaFinestra);

    FabbisognoCombustibile = 0;
    FabbisognoCombustibile_acs = 0;
    Stato().ZonaCorrente = 1;
    Stato().StrutturaDisperdenteCorrente = 1;
    Stato().PonteDisperdenteCorrente = 1;

    InizializzaZonaTermica();
    InizializzaPonteDisperdente();
    InizializzaStrutturaDisperdente();
    RegolazioniZone.fill(RegolazioneZona{});
    for (int k = 1; k <= MaxZone; ++k) {
        ZoneTermiche[k] = ZonaTermicaVuota;
        RegolazioniZone[k] = RegolazioneZonaVuota;
        ZoneATemperaturaCostante[k] = ZonaATemperaturaCostanteVuota;
        ZoneNonRiscaldate[k] = ZonaNonRiscaldataVuota;
    }
    for (int k = 1; k <= MaxStrutture; ++k)
        StruttureDisperdenti[k] = StrutturaEdiliziaVuota;
    for (int k = 1; k <= MaxPonti; ++k)
        PontiTermiciDisperdenti[k] = PonteTermicoVuoto;

    InizializzaStrutturaEdiliziaTipo();
    InizializzaPonteTermicoTipo();
    for (int k = 1; k <= MaxStruttureTipo; ++k)
        StruttureEdilizieTipo[k] = StrutturaEdiliziaTipoVuota;
    for (int k = 1; k <= MaxPontiTipo; ++k)
        PontiTermiciTipo[k] = PonteTermicoTipoVuoto;

    ChiudiFinestreProgetto();
    Stato().NomeProgetto = QStringLiteral("(senza nome)");
    Stato().ProgettoModificato = false;
    Stato().ProgettoMaiSalvato = true;

    InizializzaLocale();
    for (int k = 1; k <= MaxLocali; ++k) {
        Locali[k] = LocaleVuoto;
        Locali_tcost[k] = Locale_tcostVuoto;
        Locali_nr[k] = Locale_nrVuoto;
    }

    Chiama(finestre.AggiornaProgetto);
    Stato().ProgettoModificato = false;
    Chiama(finestre.MostraNomeProgetto);
    Chiama(finestre.NuovaPianta);

    ImmaginiPontiTipo.fill(QByteArray());
    ImmaginiStruttureTipo.fill(QByteArray());
    SchemiStruttureTipo.fill(QByteArray());
    immagineGeneratore.clear();

    AzzeraRisultatiEdificio();

    Stato().ModalitaSnap = 0;
    Comandi().Voce(QStringLiteral("mnuDisegnoSnapNessuno")).ImpostaSpuntata(true);
    for (const char* voce : {"mnuDisegnoSnapCentro", "mnuDisegnoSnapMedio", "mnuDisegnoSnapInter",
                             "mnuDisegnoSnapPerp", "mnuDisegnoSnapFine", "mnuShowGrid", "mnuShowAxes",
                             "mnuShowBasePoint", "mnuShowLimits"})
        Comandi().Voce(QString::fromLatin1(voce)).ImpostaSpuntata(false);

    SvuotaRete();

    if (finestre.AbilitaRinnovabili)
        finestre.AbilitaRinnovabili(DatiGenerali.rinnovabili_fotovoltaico == 1,
                                    DatiGenerali.rinnovabili_solare_termico == 1);
}

void SegnaProgettoModificato()
{
    Stato().ProgettoModificato = true;
    Comandi().Voce(QStringLiteral("menu_salva")).ImpostaAbilitata(!Stato().ProgettoMaiSalvato);
    Comandi().Voce(QStringLiteral("menu_salvan")).ImpostaAbilitata(true);
    Comandi().Voce(QStringLiteral("mnuFileExportQuirela")).ImpostaAbilitata(true);
}

} // namespace caldavia
