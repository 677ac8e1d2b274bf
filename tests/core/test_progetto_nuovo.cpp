#include "core/Comandi.h"
#include "core/ComandiProgetto.h"
#include "core/ProgettoCampi.h"
#include "core/ProgettoJson.h"
#include "core/ProgettoVuoti.h"
#include "core/RisultatiEdificio.h"
#include "core/StatoApplicazione.h"

#include <QJsonArray>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace caldavia;

namespace {

const QString S = QStringLiteral("S");
const QString N = QStringLiteral("N");

// Fills the model and the blanks with values no new project has.
void SporcaModello()
{
    DatiGenerali.categoria = QStringLiteral("altro");
    DatiGenerali.PCI = 1;
    DatiGenerali.DatiClimatici.comune = QStringLiteral("TORINO");
    DatiGenerali.rinnovabili_fotovoltaico = 1;
    DatiGenerali.immagine = "bmp";
    DatiClimaticiVuoti.comune = QStringLiteral("lavoro"); // a blank used as a work record
    DatiMaterialeVuoto.densita = 999;
    Progetto_TempRete = 3;
    TestNom = 1;
    TipoCaldaia = 4;
    theta_Pint = 5;
    immagineGeneratore = "gen";
    ProgrammaProgetto = QStringLiteral("Quirela");
    Stato().ZonaCorrente = 7;
    Stato().StrutturaDisperdenteCorrente = 0;
    Stato().PonteDisperdenteCorrente = 9;
    Stato().ZonaCopiata = 3;
    Stato().ModalitaSnap = 4;
    Stato().NomeProgetto = QStringLiteral("casa.fvn");
    Stato().ProgettoModificato = true;
    Stato().ProgettoMaiSalvato = false;
    for (int k : {1, 50, 100}) {
        ZoneTermiche[k].in_uso = S;
        RegolazioniZone[k].Emissione = 5;
        ZoneATemperaturaCostante[k].in_uso = S;
        ZoneNonRiscaldate[k].in_uso = S;
    }
    for (int k : {1, 250, 500}) {
        Locali[k].in_uso = S;
        Locali[k].ElementoDiRadiatore.espn = 7;
        Locali_tcost[k].in_uso = S;
        Locali_nr[k].in_uso = S;
        StruttureDisperdenti[k].in_uso = S;
        PontiTermiciDisperdenti[k].in_uso = S;
    }
    for (int k : {1, 200}) {
        StruttureEdilizieTipo[k].in_uso = S;
        StruttureEdilizieTipo[k].Strati[15].spessore = 0.2f;
        PontiTermiciTipo[k].in_uso = S;
        ImmaginiStruttureTipo[k] = "a";
        SchemiStruttureTipo[k] = "b";
        ImmaginiPontiTipo[k] = "c";
    }
    for (Tubazione& t : elementi_rete) {
        t.in_uso = S;
        t.lunghezza = 3;
    }
    Ql_Mese[3] = 10;
    COPMese[12] = 3;
    Qdnr_Totale = 4;
    FabbisognoCombustibile = 2;
    ZoneTermiche[0].volume = 77; // slot 0 is never touched
    Locali[0].volume = 78;
}

template <class Lista> bool TuttiConFlag(const Lista& lista, const QString& flag, int primo = 1)
{
    for (int k = primo; k < int(lista.size()); ++k)
        if (lista[k].in_uso != flag)
            return false;
    return true;
}

// A numeric field of any type and the value it should hold.
struct CasoNumero {
    template <class V, class A>
    CasoNumero(const char* c, V v, A a) : cosa(c), valore(double(v)), atteso(double(a))
    {
    }
    const char* cosa;
    double valore;
    double atteso;
};

struct NuovoProgettoTest : ::testing::Test {
    void SetUp() override
    {
        FinestreProgettoRegistrate = {};
        FinestreRisultatiRegistrate = {};
        SporcaModello();
        NuovoProgetto();
    }
    void TearDown() override
    {
        FinestreProgettoRegistrate = {};
        FinestreRisultatiRegistrate = {};
    }
};

} // namespace

TEST_F(NuovoProgettoTest, BlankValues)
{
    using Caso = CasoNumero;
    const Locale& locale = Locali[250];
    const StrutturaEdiliziaTipo& tipo = StruttureEdilizieTipo[200];
    const Caso casi[] = {
        {"numero_piani", DatiGenerali.numero_piani, 1},
        {"PCI", DatiGenerali.PCI, 34.02f},
        {"PCS", DatiGenerali.PCS, 35.16f},
        {"etatu", DatiGenerali.etatu, 1},
        {"deltateta", DatiGenerali.deltateta, 50},
        {"pf", DatiGenerali.pf, 7.5f},
        {"pd", DatiGenerali.pd, 1.14f},
        {"ta", DatiGenerali.ta, 12},
        {"acqua_calda", DatiGenerali.acqua_calda, 1},
        {"rend_generazione_tipo_generatore", DatiGenerali.rend_generazione_tipo_generatore, 9},
        {"ubicazione_generatore", DatiGenerali.ubicazione_generatore, 2},
        {"tempo_attivazione", DatiGenerali.tempo_attivazione, 24},
        {"sicilia_millesimi_risc", DatiGenerali.sicilia_millesimi_risc, 1000},
        {"sicilia_millesimi_acs", DatiGenerali.sicilia_millesimi_acs, 1000},
        {"rinnovabili_tipo_superficie", DatiGenerali.rinnovabili_tipo_superficie, -1},
        {"rinnovabili_fv_tipo_superficie", DatiGenerali.rinnovabili_fv_tipo_superficie, -1},
        {"rinnovabili_fv_Kpv_scelta", DatiGenerali.rinnovabili_fv_Kpv_scelta, -1},
        {"rinnovabili_fv_tipo_ventilazione", DatiGenerali.rinnovabili_fv_tipo_ventilazione, -1},
        {"rinnovabili_st_tipo_sistema", DatiGenerali.rinnovabili_st_tipo_sistema, -1},
        {"rinnovabili_st_tipo_collettore", DatiGenerali.rinnovabili_st_tipo_collettore, -1},
        {"rinnovabili_st_tipo_superficie", DatiGenerali.rinnovabili_st_tipo_superficie, -1},
        {"rinnovabili_fotovoltaico", DatiGenerali.rinnovabili_fotovoltaico, 0},
        {"Progetto_TempRete", Progetto_TempRete, 15},
        {"Volume_acqua_calda_giorni_anno", Volume_acqua_calda_giorni_anno, 200},
        {"litriOra_quantita", litriOra_quantita, 250},
        {"litriOra_tenore_vita", litriOra_tenore_vita, 2},
        {"acqua_calda_accumulo_theta_s", acqua_calda_accumulo_theta_s, 60},
        {"TestNom", TestNom, 7},
        {"Condensazione_c30", Condensazione_c30, 0.8f},
        {"Condensazione_c50", Condensazione_c50, 0.1f},
        {"TipoCaldaia", TipoCaldaia, 0},
        {"theta_Pint", theta_Pint, 0},
        {"zone: numero_ricambi_aria", ZoneTermiche[50].numero_ricambi_aria, 0.5f},
        {"zone: tipo_erogazione", ZoneTermiche[50].tipo_erogazione, 1},
        {"zone: etac", ZoneTermiche[50].etac, 1},
        {"zone: tipo_intonaco", ZoneTermiche[50].tipo_intonaco, -1},
        {"zone: temp_mandata", ZoneTermiche[50].temp_mandata, 80},
        {"zone: temp_ritorno", ZoneTermiche[50].temp_ritorno, 60},
        {"zone: esponente", ZoneTermiche[50].esponente_curva_caratteristica, 1.3f},
        {"regolazione: MassaTermicaIntonaco", RegolazioniZone[50].MassaTermicaIntonaco, -1},
        {"regolazione: CapacitaTermica", RegolazioniZone[50].CapacitaTermica, 0},
        {"regolazione: Emissione", RegolazioniZone[50].Emissione, -1},
        {"regolazione: RegolazioneSistema", RegolazioniZone[50].RegolazioneSistema, 0},
        {"regolazione: RegolazioneOttimizzatore", RegolazioniZone[50].RegolazioneOttimizzatore, 0},
        {"regolazione: RegolazioneTipoTerminale11300", RegolazioniZone[50].RegolazioneTipoTerminale11300, -1},
        {"zona TC: ricambi", ZoneATemperaturaCostante[50].numero_ricambi_aria, 0.5f},
        {"zona NR: ricambi", ZoneNonRiscaldate[50].numero_ricambi_aria, 0.5f},
        {"locale: zona", locale.zona, 1},
        {"locale: ricambi_aria", locale.ricambi_aria, 0.3f},
        {"locale: temperatura_interna", locale.temperatura_interna, 20},
        {"locale: identici", locale.numero_locali_identici, 1},
        {"radiatore: espn", locale.ElementoDiRadiatore.espn, 1},
        {"radiatore: deltat", locale.ElementoDiRadiatore.deltat, 50},
        {"radiatore: rendimento", locale.ElementoDiRadiatore.rendimento_emissione, 1},
        {"locale tcost: zona", Locali_tcost[500].zona, 1},
        {"locale nr: temperatura", Locali_nr[500].temperatura_interna, 16},
        {"locale nr: zona", Locali_nr[500].zona, 1},
        {"struttura: struttura_tipo", StruttureDisperdenti[500].struttura_tipo, 1},
        {"struttura: adiacenza", StruttureDisperdenti[500].adiacenza, 1},
        {"struttura: Ft", StruttureDisperdenti[500].Ft, 1},
        {"struttura: Rf", StruttureDisperdenti[500].Rf, -1},
        {"struttura: Rsi", StruttureDisperdenti[500].Rsi, -1},
        {"struttura: Rse", StruttureDisperdenti[500].Rse, -1},
        {"ponte: ponte_tipo", PontiTermiciDisperdenti[500].ponte_tipo, 1},
        {"tipo: adduttanza_interna", tipo.adduttanza_interna, 7.692f},
        {"tipo: adduttanza_esterna", tipo.adduttanza_esterna, 25},
        {"tipo: Rsi", tipo.resistenza_termica_sup_interna, 0.13f},
        {"tipo: Rse", tipo.resistenza_termica_sup_esterna, 0.04f},
        {"tipo: serramento 2 n_vetri", tipo.Serramenti[2].n_vetri, 1},
        {"tipo: serramento 1 tipo_gas", tipo.Serramenti[1].tipo_gas, -1},
        {"tipo: serramento 0 n_vetri", tipo.Serramenti[0].n_vetri, 0},
        {"tipo: strato 15 spessore", tipo.Strati[15].spessore, 0},
        {"tipo: strato 10 densita", tipo.Strati[10].DatiMateriale.densita, 0},
        {"ZonaCorrente", Stato().ZonaCorrente, 1},
        {"StrutturaDisperdenteCorrente", Stato().StrutturaDisperdenteCorrente, 1},
        {"PonteDisperdenteCorrente", Stato().PonteDisperdenteCorrente, 1},
        {"ZonaCopiata", Stato().ZonaCopiata, 0},
        {"ModalitaSnap", Stato().ModalitaSnap, 0},
        {"TempoImpiegato", TempoImpiegato, 0},
        {"Ql_Mese(3)", Ql_Mese[3], 0},
        {"COPMese(12)", COPMese[12], 0},
        {"Qdnr_Totale", Qdnr_Totale, 0},
        {"FabbisognoCombustibile", FabbisognoCombustibile, 0},
        {"slot 0 of the zones", ZoneTermiche[0].volume, 77},
        {"slot 0 of the rooms", Locali[0].volume, 78},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.valore, c.atteso) << c.cosa;
}

TEST_F(NuovoProgettoTest, BlankTexts)
{
    struct Caso {
        const char* cosa;
        QString valore;
        QString atteso;
    };
    const QString nul1(1, QChar(0));
    const StrutturaEdiliziaTipo& tipo = StruttureEdilizieTipo[1];
    const Caso casi[] = {
        {"categoria", DatiGenerali.categoria,
         QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme")},
        {"tipog", DatiGenerali.tipog, QStringLiteral("C")},
        {"nuovo", DatiGenerali.nuovo, QStringLiteral(" ")},
        {"fluido", DatiGenerali.fluido, QStringLiteral("H")},
        {"tipo_pompa", DatiGenerali.tipo_pompa, QStringLiteral("E")},
        {"comune (work record does not leak)", DatiGenerali.DatiClimatici.comune, QString()},
        {"provincia", DatiGenerali.DatiClimatici.provincia, QStringLiteral("  ")},
        {"zona_climatica", DatiGenerali.DatiClimatici.zona_climatica, QStringLiteral(" ")},
        {"direzione_del_vento", DatiGenerali.DatiClimatici.direzione_del_vento, QStringLiteral("  ")},
        {"tipof", ZoneTermiche[1].tipof, QStringLiteral("C")},
        {"esposizione", StruttureDisperdenti[1].esposizione, QStringLiteral("  ")},
        {"tipo: descrizione", tipo.descrizione, QStringLiteral(" ")},
        {"tipo: tipos", tipo.tipos, QStringLiteral("O")},
        {"strato 1: materiale", tipo.Strati[1].DatiMateriale.descrizione, QString(100, QLatin1Char(' '))},
        {"strato 10: famiglia", tipo.Strati[10].DatiMateriale.tipologia, QString(25, QLatin1Char(' '))},
        {"strato 10: flag", tipo.Strati[10].DatiMateriale.in_uso, N},
        {"strato 11: materiale", tipo.Strati[11].DatiMateriale.descrizione, QString(100, QChar(0))},
        {"strato 20: flag", tipo.Strati[20].DatiMateriale.in_uso, nul1},
        {"ponte tipo: tipologia", PontiTermiciTipo[1].tipologia, QStringLiteral("000")},
        {"ProgrammaProgetto", ProgrammaProgetto, QString()},
        {"NomeProgetto", Stato().NomeProgetto, QStringLiteral("(senza nome)")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.valore, c.atteso) << c.cosa;
}

TEST_F(NuovoProgettoTest, EverySlotFreePicturesGoneProjectState)
{
    EXPECT_TRUE(TuttiConFlag(ZoneTermiche, N));
    EXPECT_TRUE(TuttiConFlag(ZoneATemperaturaCostante, N));
    EXPECT_TRUE(TuttiConFlag(ZoneNonRiscaldate, N));
    EXPECT_TRUE(TuttiConFlag(Locali, N));
    EXPECT_TRUE(TuttiConFlag(Locali_tcost, N));
    EXPECT_TRUE(TuttiConFlag(Locali_nr, N));
    EXPECT_TRUE(TuttiConFlag(StruttureDisperdenti, N));
    EXPECT_TRUE(TuttiConFlag(PontiTermiciDisperdenti, N));
    EXPECT_TRUE(TuttiConFlag(StruttureEdilizieTipo, N));
    EXPECT_TRUE(TuttiConFlag(PontiTermiciTipo, N));
    EXPECT_EQ(RegolazioniZone[0].Emissione, 0); // the regulation list is cleared whole
    // Pipes: every slot 0..100 zeroed, NUL flag (free), regulation kind -1.
    EXPECT_TRUE(TuttiConFlag(elementi_rete, QString(1, QChar(0)), 0));
    for (const Tubazione& t : elementi_rete) {
        EXPECT_EQ(t.temp_fluido_tipo_regolazione, -1);
        EXPECT_EQ(t.lunghezza, 0);
        EXPECT_FALSE(InUso(t.in_uso));
    }
    for (int k = 0; k <= MaxStruttureTipo; ++k)
        EXPECT_TRUE(ImmaginiStruttureTipo[k].isEmpty() && SchemiStruttureTipo[k].isEmpty() &&
                    ImmaginiPontiTipo[k].isEmpty());
    EXPECT_TRUE(immagineGeneratore.isEmpty());
    EXPECT_TRUE(DatiGenerali.immagine.isEmpty());
    EXPECT_FALSE(Stato().ProgettoModificato);
    EXPECT_TRUE(Stato().ProgettoMaiSalvato);
    EXPECT_TRUE(DataCreazioneProgetto.isValid());
    EXPECT_EQ(InizioLavoro, DataCreazioneProgetto);
}

TEST_F(NuovoProgettoTest, TwiceIsOnce)
{
    auto senzaData = [] {
        QJsonObject o = ModelloInJson();
        o.remove(QStringLiteral("DataCreazioneProgetto"));
        return o;
    };
    const QJsonObject una = senzaData();
    SporcaModello();
    NuovoProgetto();
    NuovoProgetto();
    EXPECT_EQ(senzaData(), una);
}

TEST_F(NuovoProgettoTest, WindowsAreResetInOrderAndMenusFollow)
{
    std::vector<QString> chiamate;
    auto registra = [&chiamate](const char* nome) { return [&chiamate, nome] { chiamate.push_back(nome); }; };
    FinestreProgettoRegistrate.SvuotaCampi = registra("SvuotaCampi");
    FinestreProgettoRegistrate.RipristinaFinestra = registra("RipristinaFinestra");
    FinestreRisultatiRegistrate.EditorMostraPianta = [&] { // the last step of ChiudiFinestreProgetto
        chiamate.push_back(QStringLiteral("ChiudiFinestreProgetto"));
        EXPECT_FALSE(Stato().ProgettoMaiSalvato);
        return false;
    };
    FinestreProgettoRegistrate.AggiornaProgetto = [&] {
        chiamate.push_back(QStringLiteral("AggiornaProgetto"));
        EXPECT_EQ(Locali[1].in_uso, N); // the window sees the finished model
        SegnaProgettoModificato();      // a window refill that marks the project
    };
    FinestreProgettoRegistrate.MostraNomeProgetto = registra("MostraNomeProgetto");
    FinestreProgettoRegistrate.NuovaPianta = registra("NuovaPianta");
    FinestreProgettoRegistrate.AbilitaRinnovabili = [&](bool fv, bool st) {
        chiamate.push_back(QStringLiteral("AbilitaRinnovabili %1 %2").arg(fv).arg(st));
    };
    Comandi().Voce(QStringLiteral("mnuShowGrid")).ImpostaSpuntata(true);
    Comandi().Voce(QStringLiteral("mnuDisegnoSnapFine")).ImpostaSpuntata(true);
    SporcaModello();
    NuovoProgetto();

    const std::vector<QString> attese = {"SvuotaCampi",        "RipristinaFinestra", "ChiudiFinestreProgetto",
                                         "AggiornaProgetto",   "MostraNomeProgetto", "NuovaPianta",
                                         "AbilitaRinnovabili 0 0"};
    EXPECT_EQ(chiamate, attese);
    EXPECT_FALSE(Stato().ProgettoModificato);
    EXPECT_TRUE(Stato().ProgettoMaiSalvato);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuDisegnoSnapNessuno")).Spuntata());
    for (const char* voce : {"mnuDisegnoSnapCentro", "mnuDisegnoSnapMedio", "mnuDisegnoSnapInter",
                             "mnuDisegnoSnapPerp", "mnuDisegnoSnapFine", "mnuShowGrid", "mnuShowAxes",
                             "mnuShowBasePoint", "mnuShowLimits"})
        EXPECT_FALSE(Comandi().Voce(QString::fromLatin1(voce)).Spuntata()) << voce;
    EXPECT_TRUE(Comandi().NomiSconosciuti().isEmpty()) << Comandi().NomiSconosciuti().join(u' ').toStdString();
}

TEST_F(NuovoProgettoTest, SaveMenusFollowTheModifiedFlag)
{
    struct Caso {
        bool maiSalvato;
        bool segna;
        bool salva, salvaConNome, esporta;
    };
    const Caso casi[] = {
        {true, false, false, false, false},  // new project, unchanged
        {true, true, false, true, true},     // new project, changed
        {false, true, true, true, true},     // loaded or saved, changed
    };
    for (const Caso& c : casi) {
        NuovoProgetto();
        Stato().ProgettoMaiSalvato = c.maiSalvato;
        if (c.segna)
            SegnaProgettoModificato();
        EXPECT_EQ(Stato().ProgettoModificato, c.segna);
        EXPECT_EQ(Comandi().Voce(QStringLiteral("menu_salva")).Abilitata(), c.salva) << c.maiSalvato << c.segna;
        EXPECT_EQ(Comandi().Voce(QStringLiteral("menu_salvan")).Abilitata(), c.salvaConNome);
        EXPECT_EQ(Comandi().Voce(QStringLiteral("mnuFileExportQuirela")).Abilitata(), c.esporta);
    }
}

TEST_F(NuovoProgettoTest, JsonOfTheBlankModel)
{
    const QJsonObject m = ModelloInJson();
    for (const char* lista : {"ZonaTermica", "RegolazioneZona", "ZonaATemperaturaCostante", "ZonaNonRiscaldata",
                              "Locale", "Locale_tcost", "Locale_nr", "StrutturaEdilizia", "PonteTermico",
                              "StrutturaEdiliziaTipo", "PonteTermicoTipo", "Tubazione"}) {
        ASSERT_TRUE(m.value(QLatin1String(lista)).isArray()) << lista;
        EXPECT_TRUE(m.value(QLatin1String(lista)).toArray().isEmpty()) << lista;
    }
    const QJsonObject g = m.value(QStringLiteral("DatiGenerali")).toObject();
    EXPECT_EQ(g.value(QStringLiteral("PCI")).toDouble(), 34.02); // the float's shortest decimal
    EXPECT_EQ(g.value(QStringLiteral("numero_piani")).toInt(), 1);
    EXPECT_EQ(g.value(QStringLiteral("tipog")).toString(), QStringLiteral("C"));
    const QJsonObject clima = g.value(QStringLiteral("DatiClimatici")).toObject();
    EXPECT_TRUE(clima.contains(QString::fromUtf8("velocità_del_vento")));
    EXPECT_EQ(clima.value(QStringLiteral("temperature_esterne")).toArray().size(), 13);
    EXPECT_EQ(clima.value(QStringLiteral("irraggiamenti")).toArray().at(12).toArray().size(), 8);
    EXPECT_EQ(m.value(QStringLiteral("DatiAcquaCalda")).toObject().value(QString::fromUtf8("litriOra_quantità")).toDouble(),
              250);
    EXPECT_EQ(m.value(QStringLiteral("DatiCaldaia")).toObject().value(QStringLiteral("Condensazione_c50")).toDouble(), 0.1);

    // A record in use appears with its slot, nested records nested.
    ZoneTermiche[3].in_uso = S;
    RegolazioniZone[3].Emissione = 2;
    Locali[7].in_uso = S;
    StruttureEdilizieTipo[2].in_uso = S;
    ImmaginiStruttureTipo[2] = "png";
    const QJsonObject m2 = ModelloInJson();
    const QJsonArray zone = m2.value(QStringLiteral("ZonaTermica")).toArray();
    ASSERT_EQ(zone.size(), 1);
    EXPECT_EQ(zone.at(0).toObject().value(QStringLiteral("slot")).toInt(), 3);
    EXPECT_TRUE(zone.at(0).toObject().contains(QString::fromUtf8("capacità_termica")));
    EXPECT_EQ(m2.value(QStringLiteral("RegolazioneZona")).toArray().at(0).toObject().value(QStringLiteral("Emissione")).toInt(),
              2);
    const QJsonObject locale = m2.value(QStringLiteral("Locale")).toArray().at(0).toObject();
    EXPECT_EQ(locale.value(QStringLiteral("ElementoDiRadiatore")).toObject().value(QStringLiteral("deltat")).toDouble(), 50);
    const QJsonObject tipo = m2.value(QStringLiteral("StrutturaEdiliziaTipo")).toArray().at(0).toObject();
    EXPECT_EQ(tipo.value(QStringLiteral("Strati")).toArray().size(), MaxStrati + 1);
    EXPECT_EQ(tipo.value(QStringLiteral("immagine")).toString(), QString::fromLatin1(QByteArray("png").toBase64()));
}

TEST(ProgettoCampi, VisitorsCoverEveryFieldOnce)
{
    // Each record's visitor names each field once; the names of the fixed
    // texts carry their lengths, which match the blanks' texts.
    auto controlla = [](auto& record, const char* tipo) {
        QStringList nomi;
        Visita(record, [&](const Campo& c, auto& valore) {
            nomi << c.Nome();
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(valore)>, QString>) {
                if (c.lunghezza > 0) {
                    EXPECT_EQ(valore.size(), c.lunghezza) << tipo << " " << c.nome;
                }
            }
        });
        EXPECT_EQ(nomi.removeDuplicates(), 0) << tipo;
        return nomi.size();
    };
    NuovoProgetto();
    EXPECT_EQ(controlla(DatiGenerali, "DatiGenerali"), 133);
    EXPECT_EQ(controlla(DatiGenerali.DatiClimatici, "DatiClimatici"), 32);
    EXPECT_EQ(controlla(ZoneTermiche[1], "ZonaTermica"), 45);
    EXPECT_EQ(controlla(RegolazioniZone[1], "RegolazioneZona"), 16);
    EXPECT_EQ(controlla(Locali[1], "Locale"), 25);
    EXPECT_EQ(controlla(StruttureDisperdenti[1], "StrutturaEdilizia"), 60);
    EXPECT_EQ(controlla(StruttureEdilizieTipo[1], "StrutturaEdiliziaTipo"), 19);
    EXPECT_EQ(controlla(StruttureEdilizieTipo[1].Strati[1].DatiMateriale, "DatiMateriale"), 11);
    EXPECT_EQ(controlla(elementi_rete[1], "Tubazione"), 26);
    int gruppi = 0;
    VisitaDatiAcquaCalda([&](const Campo&, auto&) { ++gruppi; });
    VisitaDatiCaldaia([&](const Campo&, auto&) { ++gruppi; });
    EXPECT_EQ(gruppi, 32 + 9);
}

TEST(ProgettoModello, FixedTextAndFlags)
{
    struct Caso {
        QString testo;
        int n;
        QString atteso;
    };
    const Caso casi[] = {{QStringLiteral("TOR"), 2, QStringLiteral("TO")},
                         {QStringLiteral("T"), 2, QStringLiteral("T ")},
                         {QString(), 1, QStringLiteral(" ")},
                         {QStringLiteral("AB"), 2, QStringLiteral("AB")},
                         {QStringLiteral("x"), 0, QString()}};
    for (const Caso& c : casi)
        EXPECT_EQ(TestoFisso(c.testo, c.n), c.atteso) << c.testo.toStdString() << c.n;
    EXPECT_TRUE(InUso(QStringLiteral("S")));
    for (const QString& f : {QStringLiteral("N"), QString(1, QChar(0)), QString(), QStringLiteral("s")})
        EXPECT_FALSE(InUso(f));
}
