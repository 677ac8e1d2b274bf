#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoCampi.h"
#include "core/ProgettoJson.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"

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
    ProgettoCorrente().DatiGenerali.categoria = QStringLiteral("altro");
    ProgettoCorrente().DatiGenerali.PCI = 1;
    ProgettoCorrente().DatiGenerali.DatiClimatici.comune = QStringLiteral("TORINO");
    ProgettoCorrente().DatiGenerali.rinnovabili_fotovoltaico = 1;
    ProgettoCorrente().DatiGenerali.immagine = "bmp";
    ProgettoCorrente().Progetto_TempRete = 3;
    ProgettoCorrente().TestNom = 1;
    ProgettoCorrente().TipoCaldaia = 4;
    ProgettoCorrente().theta_Pint = 5;
    ProgettoCorrente().immagineGeneratore = "gen";
    ProgettoCorrente().ProgrammaProgetto = QStringLiteral("Quirela");
    DocumentoCorrente().Selezioni.ZonaCorrente = 7;
    DocumentoCorrente().Selezioni.StrutturaDisperdenteCorrente = 0;
    DocumentoCorrente().Selezioni.PonteDisperdenteCorrente = 9;
    DocumentoCorrente().Selezioni.ZonaCopiata = 3;
    Stato().ModalitaSnap = 4;
    ProgettoCorrente().NomeProgetto = QStringLiteral("casa.fvn");
    ProgettoCorrente().ProgettoModificato = true;
    ProgettoCorrente().ProgettoMaiSalvato = false;
    for (int k : {1, 50, 100}) {
        ProgettoCorrente().ZoneTermiche[k].in_uso = S;
        ProgettoCorrente().RegolazioniZone[k].Emissione = 5;
        ProgettoCorrente().ZoneATemperaturaCostante[k].in_uso = S;
        ProgettoCorrente().ZoneNonRiscaldate[k].in_uso = S;
    }
    for (int k : {1, 250, 500}) {
        ProgettoCorrente().Locali[k].in_uso = S;
        ProgettoCorrente().Locali[k].ElementoDiRadiatore.espn = 7;
        ProgettoCorrente().Locali_tcost[k].in_uso = S;
        ProgettoCorrente().Locali_nr[k].in_uso = S;
        ProgettoCorrente().StruttureDisperdenti[k].in_uso = S;
        ProgettoCorrente().PontiTermiciDisperdenti[k].in_uso = S;
    }
    for (int k : {1, 200}) {
        ProgettoCorrente().StruttureEdilizieTipo[k].in_uso = S;
        ProgettoCorrente().StruttureEdilizieTipo[k].Strati[15].spessore = 0.2f;
        ProgettoCorrente().PontiTermiciTipo[k].in_uso = S;
        ProgettoCorrente().ImmaginiStruttureTipo[k] = "a";
        ProgettoCorrente().SchemiStruttureTipo[k] = "b";
        ProgettoCorrente().ImmaginiPontiTipo[k] = "c";
    }
    for (Tubazione& t : ProgettoCorrente().elementi_rete) {
        t.in_uso = S;
        t.lunghezza = 3;
    }
    ProgettoCorrente().Ql_Mese[3] = 10;
    ProgettoCorrente().COPMese[12] = 3;
    ProgettoCorrente().Qdnr_Totale = 4;
    ProgettoCorrente().FabbisognoCombustibile = 2;
    ProgettoCorrente().ZoneTermiche[0].volume = 77; // nothing of the old project survives, slot 0 neither
    ProgettoCorrente().Locali[0].volume = 78;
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
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre(), {}};
    void SetUp() override
    {
        SporcaModello();
        NuovoProgetto();
    }
};

} // namespace

TEST_F(NuovoProgettoTest, BlankValues)
{
    using Caso = CasoNumero;
    const Locale& locale = ProgettoCorrente().Locali[250];
    const StrutturaEdiliziaTipo& tipo = ProgettoCorrente().StruttureEdilizieTipo[200];
    const Caso casi[] = {
        {"numero_piani", ProgettoCorrente().DatiGenerali.numero_piani, 1},
        {"PCI", ProgettoCorrente().DatiGenerali.PCI, 34.02f},
        {"PCS", ProgettoCorrente().DatiGenerali.PCS, 35.16f},
        {"etatu", ProgettoCorrente().DatiGenerali.etatu, 1},
        {"deltateta", ProgettoCorrente().DatiGenerali.deltateta, 50},
        {"pf", ProgettoCorrente().DatiGenerali.pf, 7.5f},
        {"pd", ProgettoCorrente().DatiGenerali.pd, 1.14f},
        {"ta", ProgettoCorrente().DatiGenerali.ta, 12},
        {"acqua_calda", ProgettoCorrente().DatiGenerali.acqua_calda, 1},
        {"rend_generazione_tipo_generatore", ProgettoCorrente().DatiGenerali.rend_generazione_tipo_generatore, 9},
        {"ubicazione_generatore", ProgettoCorrente().DatiGenerali.ubicazione_generatore, 2},
        {"tempo_attivazione", ProgettoCorrente().DatiGenerali.tempo_attivazione, 24},
        {"sicilia_millesimi_risc", ProgettoCorrente().DatiGenerali.sicilia_millesimi_risc, 1000},
        {"sicilia_millesimi_acs", ProgettoCorrente().DatiGenerali.sicilia_millesimi_acs, 1000},
        {"rinnovabili_tipo_superficie", ProgettoCorrente().DatiGenerali.rinnovabili_tipo_superficie, -1},
        {"rinnovabili_fv_tipo_superficie", ProgettoCorrente().DatiGenerali.rinnovabili_fv_tipo_superficie, -1},
        {"rinnovabili_fv_Kpv_scelta", ProgettoCorrente().DatiGenerali.rinnovabili_fv_Kpv_scelta, -1},
        {"rinnovabili_fv_tipo_ventilazione", ProgettoCorrente().DatiGenerali.rinnovabili_fv_tipo_ventilazione, -1},
        {"rinnovabili_st_tipo_sistema", ProgettoCorrente().DatiGenerali.rinnovabili_st_tipo_sistema, -1},
        {"rinnovabili_st_tipo_collettore", ProgettoCorrente().DatiGenerali.rinnovabili_st_tipo_collettore, -1},
        {"rinnovabili_st_tipo_superficie", ProgettoCorrente().DatiGenerali.rinnovabili_st_tipo_superficie, -1},
        {"rinnovabili_fotovoltaico", ProgettoCorrente().DatiGenerali.rinnovabili_fotovoltaico, 0},
        {"Progetto_TempRete", ProgettoCorrente().Progetto_TempRete, 15},
        {"Volume_acqua_calda_giorni_anno", ProgettoCorrente().Volume_acqua_calda_giorni_anno, 200},
        {"litriOra_quantita", ProgettoCorrente().litriOra_quantita, 250},
        {"litriOra_tenore_vita", ProgettoCorrente().litriOra_tenore_vita, 2},
        {"acqua_calda_accumulo_theta_s", ProgettoCorrente().acqua_calda_accumulo_theta_s, 60},
        {"TestNom", ProgettoCorrente().TestNom, 7},
        {"Condensazione_c30", ProgettoCorrente().Condensazione_c30, 0.8f},
        {"Condensazione_c50", ProgettoCorrente().Condensazione_c50, 0.1f},
        {"TipoCaldaia", ProgettoCorrente().TipoCaldaia, 0},
        {"theta_Pint", ProgettoCorrente().theta_Pint, 0},
        {"zone: numero_ricambi_aria", ProgettoCorrente().ZoneTermiche[50].numero_ricambi_aria, 0.5f},
        {"zone: tipo_erogazione", ProgettoCorrente().ZoneTermiche[50].tipo_erogazione, 1},
        {"zone: etac", ProgettoCorrente().ZoneTermiche[50].etac, 1},
        {"zone: tipo_intonaco", ProgettoCorrente().ZoneTermiche[50].tipo_intonaco, -1},
        {"zone: temp_mandata", ProgettoCorrente().ZoneTermiche[50].temp_mandata, 80},
        {"zone: temp_ritorno", ProgettoCorrente().ZoneTermiche[50].temp_ritorno, 60},
        {"zone: esponente", ProgettoCorrente().ZoneTermiche[50].esponente_curva_caratteristica, 1.3f},
        {"regolazione: MassaTermicaIntonaco", ProgettoCorrente().RegolazioniZone[50].MassaTermicaIntonaco, -1},
        {"regolazione: CapacitaTermica", ProgettoCorrente().RegolazioniZone[50].CapacitaTermica, 0},
        {"regolazione: Emissione", ProgettoCorrente().RegolazioniZone[50].Emissione, -1},
        {"regolazione: RegolazioneSistema", ProgettoCorrente().RegolazioniZone[50].RegolazioneSistema, 0},
        {"regolazione: RegolazioneOttimizzatore", ProgettoCorrente().RegolazioniZone[50].RegolazioneOttimizzatore, 0},
        {"regolazione: RegolazioneTipoTerminale11300",
         ProgettoCorrente().RegolazioniZone[50].RegolazioneTipoTerminale11300, -1},
        {"zona TC: ricambi", ProgettoCorrente().ZoneATemperaturaCostante[50].numero_ricambi_aria, 0.5f},
        {"zona NR: ricambi", ProgettoCorrente().ZoneNonRiscaldate[50].numero_ricambi_aria, 0.5f},
        {"locale: zona", locale.zona, 1},
        {"locale: ricambi_aria", locale.ricambi_aria, 0.3f},
        {"locale: temperatura_interna", locale.temperatura_interna, 20},
        {"locale: identici", locale.numero_locali_identici, 1},
        {"radiatore: espn", locale.ElementoDiRadiatore.espn, 1},
        {"radiatore: deltat", locale.ElementoDiRadiatore.deltat, 50},
        {"radiatore: rendimento", locale.ElementoDiRadiatore.rendimento_emissione, 1},
        {"locale tcost: zona", ProgettoCorrente().Locali_tcost[500].zona, 1},
        {"locale nr: temperatura", ProgettoCorrente().Locali_nr[500].temperatura_interna, 16},
        {"locale nr: zona", ProgettoCorrente().Locali_nr[500].zona, 1},
        {"struttura: struttura_tipo", ProgettoCorrente().StruttureDisperdenti[500].struttura_tipo, 1},
        {"struttura: adiacenza", ProgettoCorrente().StruttureDisperdenti[500].adiacenza, 1},
        {"struttura: Ft", ProgettoCorrente().StruttureDisperdenti[500].Ft, 1},
        {"struttura: Rf", ProgettoCorrente().StruttureDisperdenti[500].Rf, -1},
        {"struttura: Rsi", ProgettoCorrente().StruttureDisperdenti[500].Rsi, -1},
        {"struttura: Rse", ProgettoCorrente().StruttureDisperdenti[500].Rse, -1},
        {"ponte: ponte_tipo", ProgettoCorrente().PontiTermiciDisperdenti[500].ponte_tipo, 1},
        {"tipo: adduttanza_interna", tipo.adduttanza_interna, 7.692f},
        {"tipo: adduttanza_esterna", tipo.adduttanza_esterna, 25},
        {"tipo: Rsi", tipo.resistenza_termica_sup_interna, 0.13f},
        {"tipo: Rse", tipo.resistenza_termica_sup_esterna, 0.04f},
        {"tipo: serramento 2 n_vetri", tipo.Serramenti[2].n_vetri, 1},
        {"tipo: serramento 1 tipo_gas", tipo.Serramenti[1].tipo_gas, -1},
        {"tipo: serramento 0 n_vetri", tipo.Serramenti[0].n_vetri, 0},
        {"tipo: strato 15 spessore", tipo.Strati[15].spessore, 0},
        {"tipo: strato 10 densita", tipo.Strati[10].DatiMateriale.densita, 0},
        {"ZonaCorrente", DocumentoCorrente().Selezioni.ZonaCorrente, 1},
        {"StrutturaDisperdenteCorrente", DocumentoCorrente().Selezioni.StrutturaDisperdenteCorrente, 1},
        {"PonteDisperdenteCorrente", DocumentoCorrente().Selezioni.PonteDisperdenteCorrente, 1},
        {"ZonaCopiata", DocumentoCorrente().Selezioni.ZonaCopiata, 0},
        {"ModalitaSnap", Stato().ModalitaSnap, 0},
        {"TempoImpiegato", ProgettoCorrente().TempoImpiegato, 0},
        {"Ql_Mese(3)", ProgettoCorrente().Ql_Mese[3], 0},
        {"COPMese(12)", ProgettoCorrente().COPMese[12], 0},
        {"Qdnr_Totale", ProgettoCorrente().Qdnr_Totale, 0},
        {"FabbisognoCombustibile", ProgettoCorrente().FabbisognoCombustibile, 0},
        {"slot 0 of the zones", ProgettoCorrente().ZoneTermiche[0].volume, 0},
        {"slot 0 of the rooms", ProgettoCorrente().Locali[0].volume, 0},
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
    const StrutturaEdiliziaTipo& tipo = ProgettoCorrente().StruttureEdilizieTipo[1];
    const Caso casi[] = {
        {"categoria", ProgettoCorrente().DatiGenerali.categoria,
         QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme")},
        {"tipog", ProgettoCorrente().DatiGenerali.tipog, QStringLiteral("C")},
        {"nuovo", ProgettoCorrente().DatiGenerali.nuovo, QStringLiteral(" ")},
        {"fluido", ProgettoCorrente().DatiGenerali.fluido, QStringLiteral("H")},
        {"tipo_pompa", ProgettoCorrente().DatiGenerali.tipo_pompa, QStringLiteral("E")},
        {"comune (work record does not leak)", ProgettoCorrente().DatiGenerali.DatiClimatici.comune, QString()},
        {"provincia", ProgettoCorrente().DatiGenerali.DatiClimatici.provincia, QStringLiteral("  ")},
        {"zona_climatica", ProgettoCorrente().DatiGenerali.DatiClimatici.zona_climatica, QStringLiteral(" ")},
        {"direzione_del_vento", ProgettoCorrente().DatiGenerali.DatiClimatici.direzione_del_vento,
         QStringLiteral("  ")},
        {"tipof", ProgettoCorrente().ZoneTermiche[1].tipof, QStringLiteral("C")},
        {"esposizione", ProgettoCorrente().StruttureDisperdenti[1].esposizione, QStringLiteral("  ")},
        {"tipo: descrizione", tipo.descrizione, QStringLiteral(" ")},
        {"tipo: tipos", tipo.tipos, QStringLiteral("O")},
        {"strato 1: materiale", tipo.Strati[1].DatiMateriale.descrizione, QString(100, QLatin1Char(' '))},
        {"strato 10: famiglia", tipo.Strati[10].DatiMateriale.tipologia, QString(25, QLatin1Char(' '))},
        {"strato 10: flag", tipo.Strati[10].DatiMateriale.in_uso, N},
        {"strato 11: materiale", tipo.Strati[11].DatiMateriale.descrizione, QString(100, QChar(0))},
        {"strato 20: flag", tipo.Strati[20].DatiMateriale.in_uso, nul1},
        {"ponte tipo: tipologia", ProgettoCorrente().PontiTermiciTipo[1].tipologia, QStringLiteral("000")},
        {"ProgrammaProgetto", ProgettoCorrente().ProgrammaProgetto, QString()},
        {"NomeProgetto", ProgettoCorrente().NomeProgetto, QStringLiteral("(senza nome)")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.valore, c.atteso) << c.cosa;
}

TEST_F(NuovoProgettoTest, EverySlotFreePicturesGoneProjectState)
{
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().ZoneTermiche, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().ZoneATemperaturaCostante, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().ZoneNonRiscaldate, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().Locali, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().Locali_tcost, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().Locali_nr, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().StruttureDisperdenti, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().PontiTermiciDisperdenti, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().StruttureEdilizieTipo, N));
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().PontiTermiciTipo, N));
    EXPECT_EQ(ProgettoCorrente().RegolazioniZone[0].Emissione, 0); // the regulation list is cleared whole
    // Pipes: every slot 0..100 zeroed, NUL flag (free), regulation kind -1.
    EXPECT_TRUE(TuttiConFlag(ProgettoCorrente().elementi_rete, QString(1, QChar(0)), 0));
    for (const Tubazione& t : ProgettoCorrente().elementi_rete) {
        EXPECT_EQ(t.temp_fluido_tipo_regolazione, -1);
        EXPECT_EQ(t.lunghezza, 0);
        EXPECT_FALSE(InUso(t.in_uso));
    }
    for (int k = 0; k <= MaxStruttureTipo; ++k)
        EXPECT_TRUE(ProgettoCorrente().ImmaginiStruttureTipo[k].isEmpty() &&
                    ProgettoCorrente().SchemiStruttureTipo[k].isEmpty() &&
                    ProgettoCorrente().ImmaginiPontiTipo[k].isEmpty());
    EXPECT_TRUE(ProgettoCorrente().immagineGeneratore.isEmpty());
    EXPECT_TRUE(ProgettoCorrente().DatiGenerali.immagine.isEmpty());
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    EXPECT_TRUE(ProgettoCorrente().ProgettoMaiSalvato);
    EXPECT_TRUE(ProgettoCorrente().DataCreazioneProgetto.isValid());
    EXPECT_EQ(ProgettoCorrente().InizioLavoro, ProgettoCorrente().DataCreazioneProgetto);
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

// The result windows close first, with the old project; then every window
// that listens hears of the new one, which it sees finished.
TEST_F(NuovoProgettoTest, WindowsAreResetInOrderAndMenusFollow)
{
    std::vector<QString> chiamate;
    Finestre().EditorMostraPianta = [&] { // the last step of ChiudiFinestreProgetto
        chiamate.push_back(QStringLiteral("ChiudiFinestreProgetto"));
        EXPECT_FALSE(ProgettoCorrente().ProgettoMaiSalvato);
        return false;
    };
    QObject risultati, editor, pianta;
    QObject::connect(&AvvisiDelProgetto(), &AvvisiProgetto::finestreRisultatiChiuse, &risultati, [&] {
        chiamate.push_back(QStringLiteral("ChiudiRisultati"));
        EXPECT_EQ(ProgettoCorrente().Locali[1].in_uso, S); // still the old project
    });
    QObject::connect(&AvvisiDelProgetto(), &AvvisiProgetto::sostituito, &editor, [&] {
        chiamate.push_back(QStringLiteral("AggiornaProgetto"));
        EXPECT_EQ(ProgettoCorrente().Locali[1].in_uso, N); // the window sees the finished model
        SegnaProgettoModificato(DocumentoCorrente());      // a window refill that marks the project
    });
    QObject::connect(&AvvisiDelProgetto(), &AvvisiProgetto::sostituito, &pianta, [&] {
        chiamate.push_back(
            QStringLiteral("NuovaPianta %1").arg(ProgettoCorrente().DatiGenerali.rinnovabili_fotovoltaico));
    });
    Comandi().Voce(QStringLiteral("mnuShowGrid")).ImpostaSpuntata(true);
    Comandi().Voce(QStringLiteral("mnuDisegnoSnapFine")).ImpostaSpuntata(true);
    SporcaModello();
    NuovoProgetto();

    const std::vector<QString> attese = {"ChiudiRisultati", "ChiudiFinestreProgetto", "AggiornaProgetto",
                                         "NuovaPianta 0"};
    EXPECT_EQ(chiamate, attese);
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    EXPECT_TRUE(ProgettoCorrente().ProgettoMaiSalvato);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuDisegnoSnapNessuno")).Spuntata());
    for (const char* voce : {"mnuDisegnoSnapCentro", "mnuDisegnoSnapMedio", "mnuDisegnoSnapInter",
                             "mnuDisegnoSnapPerp", "mnuDisegnoSnapFine", "mnuShowGrid", "mnuShowAxes",
                             "mnuShowBasePoint", "mnuShowLimits"})
        EXPECT_FALSE(Comandi().Voce(QString::fromLatin1(voce)).Spuntata()) << voce;
    EXPECT_TRUE(Comandi().NomiSconosciuti().isEmpty()) << Comandi().NomiSconosciuti().join(u' ').toStdString();

    // A window that closed hears nothing more.
    for (QObject* o : {&risultati, &editor, &pianta})
        QObject::disconnect(&AvvisiDelProgetto(), nullptr, o, nullptr);
    chiamate.clear();
    {
        QObject chiusa;
        QObject::connect(&AvvisiDelProgetto(), &AvvisiProgetto::sostituito, &chiusa,
                         [&] { chiamate.push_back(QStringLiteral("chiusa")); });
    }
    NuovoProgetto();
    EXPECT_EQ(std::count(chiamate.begin(), chiamate.end(), QStringLiteral("chiusa")), 0);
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
        ProgettoCorrente().ProgettoMaiSalvato = c.maiSalvato;
        if (c.segna)
            SegnaProgettoModificato(DocumentoCorrente());
        EXPECT_EQ(ProgettoCorrente().ProgettoModificato, c.segna);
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
    EXPECT_EQ(
        m.value(QStringLiteral("DatiAcquaCalda")).toObject().value(QString::fromUtf8("litriOra_quantità")).toDouble(),
        250);
    EXPECT_EQ(m.value(QStringLiteral("DatiCaldaia")).toObject().value(QStringLiteral("Condensazione_c50")).toDouble(),
              0.1);

    // A record in use appears with its slot, nested records nested.
    ProgettoCorrente().ZoneTermiche[3].in_uso = S;
    ProgettoCorrente().RegolazioniZone[3].Emissione = 2;
    ProgettoCorrente().Locali[7].in_uso = S;
    ProgettoCorrente().StruttureEdilizieTipo[2].in_uso = S;
    ProgettoCorrente().ImmaginiStruttureTipo[2] = "png";
    const QJsonObject m2 = ModelloInJson();
    const QJsonArray zone = m2.value(QStringLiteral("ZonaTermica")).toArray();
    ASSERT_EQ(zone.size(), 1);
    EXPECT_EQ(zone.at(0).toObject().value(QStringLiteral("slot")).toInt(), 3);
    EXPECT_TRUE(zone.at(0).toObject().contains(QString::fromUtf8("capacità_termica")));
    EXPECT_EQ(m2.value(QStringLiteral("RegolazioneZona"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("Emissione"))
                  .toInt(),
              2);
    const QJsonObject locale = m2.value(QStringLiteral("Locale")).toArray().at(0).toObject();
    EXPECT_EQ(locale.value(QStringLiteral("ElementoDiRadiatore")).toObject().value(QStringLiteral("deltat")).toDouble(),
              50);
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
    EXPECT_EQ(controlla(ProgettoCorrente().DatiGenerali, "DatiGenerali"), 133);
    EXPECT_EQ(controlla(ProgettoCorrente().DatiGenerali.DatiClimatici, "DatiClimatici"), 32);
    EXPECT_EQ(controlla(ProgettoCorrente().ZoneTermiche[1], "ZonaTermica"), 45);
    EXPECT_EQ(controlla(ProgettoCorrente().RegolazioniZone[1], "RegolazioneZona"), 16);
    EXPECT_EQ(controlla(ProgettoCorrente().Locali[1], "Locale"), 25);
    EXPECT_EQ(controlla(ProgettoCorrente().StruttureDisperdenti[1], "StrutturaEdilizia"), 60);
    EXPECT_EQ(controlla(ProgettoCorrente().StruttureEdilizieTipo[1], "StrutturaEdiliziaTipo"), 19);
    EXPECT_EQ(controlla(ProgettoCorrente().StruttureEdilizieTipo[1].Strati[1].DatiMateriale, "DatiMateriale"), 11);
    EXPECT_EQ(controlla(ProgettoCorrente().elementi_rete[1], "Tubazione"), 26);
    int gruppi = 0;
    VisitaDatiAcquaCalda(ProgettoCorrente(), [&](const Campo&, auto&) { ++gruppi; });
    VisitaDatiCaldaia(ProgettoCorrente(), [&](const Campo&, auto&) { ++gruppi; });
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
