/*
 * Checks that NuovoProgetto turns a used document into a blank one, and that the model's JSON form
 * and field visitors agree with that blank. The fixture first fills the document with values a new
 * project never has and then resets it, so a field the reset forgets shows its old value. The
 * tests then read the model as numbers, texts and slot flags, and compare whole JSON snapshots.
 * Others follow the reset from outside, through the order in which windows are closed and notified
 * and through the state of the menu entries. The last two tests stand apart from the fixture and
 * check the visitors' field counts and the small text and flag helpers.
 */
#include "core/Comandi.h"
#include "ambiente_prova.h"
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

namespace CALDAVIA_ID_SORGENTE {

// The flag of a slot in use, the one InUso accepts; N marks a free slot in the blank lists.
const QString S = QStringLiteral("S");
const QString N = QStringLiteral("N");

// Fills the model and the blanks with values no new project has.
void SporcaModello(DocumentoProgetto& documento)
{
    documento.Aperto().DatiGenerali.categoria = QStringLiteral("altro");
    documento.Aperto().DatiGenerali.PCI = 1;
    documento.Aperto().DatiGenerali.DatiClimatici.comune = QStringLiteral("TORINO");
    documento.Aperto().DatiGenerali.rinnovabili_fotovoltaico = 1;
    documento.Aperto().DatiGenerali.immagine = "bmp";
    documento.Aperto().Progetto_TempRete = 3;
    documento.Aperto().TestNom = 1;
    documento.Aperto().TipoCaldaia = 4;
    documento.Aperto().theta_Pint = 5;
    documento.Aperto().immagineGeneratore = "gen";
    documento.Aperto().ProgrammaProgetto = QStringLiteral("Quirela");
    // The selections must differ from their blank values to prove anything: 7, 0 and 9 have to
    // return to 1, and the copied zone 3 to 0.
    documento.Selezioni.ZonaCorrente = 7;
    documento.Selezioni.StrutturaDisperdenteCorrente = 0;
    documento.Selezioni.PonteDisperdenteCorrente = 9;
    documento.Selezioni.ZonaCopiata = 3;
    // The snap mode lives in the application state, not in the document, yet a new project has to
    // reset it as well.
    Stato().ModalitaSnap = 4;
    documento.Aperto().NomeProgetto = QStringLiteral("casa.fvn");
    // Both flags are the opposite of a new project's, which is unmodified and never saved.
    documento.Aperto().ProgettoModificato = true;
    documento.Aperto().ProgettoMaiSalvato = false;
    // Low, middle and high slots are filled, so a reset that stops early or starts late is
    // noticed. BlankValues reads slot 50 of these lists back.
    for (int k : {1, 50, 100}) {
        documento.Aperto().ZoneTermiche[k].in_uso = S;
        documento.Aperto().RegolazioniZone[k].Emissione = 5;
        documento.Aperto().ZoneATemperaturaCostante[k].in_uso = S;
        documento.Aperto().ZoneNonRiscaldate[k].in_uso = S;
    }
    // Slot 250 of the rooms and slot 500 of the other lists are read back by BlankValues; the
    // radiator's espn, for example, has to go from 7 to 1.
    for (int k : {1, 250, 500}) {
        documento.Aperto().Locali[k].in_uso = S;
        documento.Aperto().Locali[k].ElementoDiRadiatore.espn = 7;
        documento.Aperto().Locali_tcost[k].in_uso = S;
        documento.Aperto().Locali_nr[k].in_uso = S;
        documento.Aperto().StruttureDisperdenti[k].in_uso = S;
        documento.Aperto().PontiTermiciDisperdenti[k].in_uso = S;
    }
    for (int k : {1, 200}) {
        documento.Aperto().StruttureEdilizieTipo[k].in_uso = S;
        // A layer deep inside a nested record: at slot 200 its thickness has to fall from 0.2 to
        // 0, which shows that the reset reaches the records within records.
        documento.Aperto().StruttureEdilizieTipo[k].Strati[15].spessore = 0.2f;
        documento.Aperto().PontiTermiciTipo[k].in_uso = S;
        documento.Aperto().ImmaginiStruttureTipo[k] = "a";
        documento.Aperto().SchemiStruttureTipo[k] = "b";
        documento.Aperto().ImmaginiPontiTipo[k] = "c";
    }
    // Unlike the lists above, the pipes are filled from slot 0 on, because the blank checks cover
    // slot 0 for them too.
    for (Tubazione& t : documento.Aperto().elementi_rete) {
        t.in_uso = S;
        t.lunghezza = 3;
    }
    // Results are filled as well, since figures computed for the old project must not remain in
    // the new one.
    documento.Aperto().Ql_Mese[3] = 10;
    documento.Aperto().COPMese[12] = 3;
    documento.Aperto().Qdnr_Totale = 4;
    documento.Aperto().FabbisognoCombustibile = 2;
    documento.Aperto().ZoneTermiche[0].volume = 77; // nothing of the old project survives, slot 0 neither
    documento.Aperto().Locali[0].volume = 78;
}

// True when the slots from primo to the end hold exactly this flag. The default of 1 leaves slot 0
// out, where the lists of records do not carry N. The comparison is exact, so a NUL flag does not
// pass for N although both mean a free slot. A list with no slot from primo on gives true.
template <class Lista> bool TuttiConFlag(const Lista& lista, const QString& flag, int primo = 1)
{
    for (int k = primo; k < int(lista.size()); ++k)
        if (lista[k].in_uso != flag)
            return false;
    return true;
}

// A numeric field of any type and the value it should hold.
struct CasoNumero {
    // Both sides are widened to double, so one table can hold integers and floats and compare them
    // exactly. A float field therefore needs a float literal beside it: 34.02f widened equals the
    // field's value, while the double 34.02 would not.
    template <class V, class A>
    CasoNumero(const char* c, V v, A a) : cosa(c), valore(double(v)), atteso(double(a))
    {
    }
    const char* cosa;
    double valore;
    double atteso;
};

// Members are destroyed in reverse order, so the guard on the hooks ends before the document does.
// The hooks start empty, which means NuovoProgetto has to run in SetUp without any window
// attached.
struct NuovoProgettoTest : ::testing::Test {
    // The test's own document, handed to what it tests.
    prova::DocumentoDiProva documento_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre(), {}};
    void SetUp() override
    {
        // The order matters: filling first makes the blank model the work of NuovoProgetto and not
        // just of a freshly built document. Each test of the fixture starts from this state.
        SporcaModello(documento_);
        NuovoProgetto(documento_);
    }
};

TEST_F(NuovoProgettoTest, BlankValues)
{
    using Caso = CasoNumero;
    const Locale& locale = documento_.Aperto().Locali[250];
    const StrutturaEdiliziaTipo& tipo = documento_.Aperto().StruttureEdilizieTipo[200];
    // The rows copy the values while the array is built, so the table is a snapshot of the model
    // after SetUp. Rows such as PCI, filled with 1 beforehand, prove a reset to 34.02; rows such
    // as PCS, which SporcaModello leaves alone, pin down the starting value. Changing a default of
    // the blank project means changing its row here.
    const Caso casi[] = {
        {"numero_piani", documento_.Aperto().DatiGenerali.numero_piani, 1},
        {"PCI", documento_.Aperto().DatiGenerali.PCI, 34.02f},
        {"PCS", documento_.Aperto().DatiGenerali.PCS, 35.16f},
        {"etatu", documento_.Aperto().DatiGenerali.etatu, 1},
        {"deltateta", documento_.Aperto().DatiGenerali.deltateta, 50},
        {"pf", documento_.Aperto().DatiGenerali.pf, 7.5f},
        {"pd", documento_.Aperto().DatiGenerali.pd, 1.14f},
        {"ta", documento_.Aperto().DatiGenerali.ta, 12},
        {"acqua_calda", documento_.Aperto().DatiGenerali.acqua_calda, 1},
        {"rend_generazione_tipo_generatore", documento_.Aperto().DatiGenerali.rend_generazione_tipo_generatore, 9},
        {"ubicazione_generatore", documento_.Aperto().DatiGenerali.ubicazione_generatore, 2},
        {"tempo_attivazione", documento_.Aperto().DatiGenerali.tempo_attivazione, 24},
        {"sicilia_millesimi_risc", documento_.Aperto().DatiGenerali.sicilia_millesimi_risc, 1000},
        {"sicilia_millesimi_acs", documento_.Aperto().DatiGenerali.sicilia_millesimi_acs, 1000},
        {"rinnovabili_tipo_superficie", documento_.Aperto().DatiGenerali.rinnovabili_tipo_superficie, -1},
        {"rinnovabili_fv_tipo_superficie", documento_.Aperto().DatiGenerali.rinnovabili_fv_tipo_superficie, -1},
        {"rinnovabili_fv_Kpv_scelta", documento_.Aperto().DatiGenerali.rinnovabili_fv_Kpv_scelta, -1},
        {"rinnovabili_fv_tipo_ventilazione", documento_.Aperto().DatiGenerali.rinnovabili_fv_tipo_ventilazione, -1},
        {"rinnovabili_st_tipo_sistema", documento_.Aperto().DatiGenerali.rinnovabili_st_tipo_sistema, -1},
        {"rinnovabili_st_tipo_collettore", documento_.Aperto().DatiGenerali.rinnovabili_st_tipo_collettore, -1},
        {"rinnovabili_st_tipo_superficie", documento_.Aperto().DatiGenerali.rinnovabili_st_tipo_superficie, -1},
        {"rinnovabili_fotovoltaico", documento_.Aperto().DatiGenerali.rinnovabili_fotovoltaico, 0},
        {"Progetto_TempRete", documento_.Aperto().Progetto_TempRete, 15},
        {"Volume_acqua_calda_giorni_anno", documento_.Aperto().Volume_acqua_calda_giorni_anno, 200},
        {"litriOra_quantita", documento_.Aperto().litriOra_quantita, 250},
        {"litriOra_tenore_vita", documento_.Aperto().litriOra_tenore_vita, 2},
        {"acqua_calda_accumulo_theta_s", documento_.Aperto().acqua_calda_accumulo_theta_s, 60},
        {"TestNom", documento_.Aperto().TestNom, 7},
        {"Condensazione_c30", documento_.Aperto().Condensazione_c30, 0.8f},
        {"Condensazione_c50", documento_.Aperto().Condensazione_c50, 0.1f},
        {"TipoCaldaia", documento_.Aperto().TipoCaldaia, 0},
        {"theta_Pint", documento_.Aperto().theta_Pint, 0},
        {"zone: numero_ricambi_aria", documento_.Aperto().ZoneTermiche[50].numero_ricambi_aria, 0.5f},
        {"zone: tipo_erogazione", documento_.Aperto().ZoneTermiche[50].tipo_erogazione, 1},
        {"zone: etac", documento_.Aperto().ZoneTermiche[50].etac, 1},
        {"zone: tipo_intonaco", documento_.Aperto().ZoneTermiche[50].tipo_intonaco, -1},
        {"zone: temp_mandata", documento_.Aperto().ZoneTermiche[50].temp_mandata, 80},
        {"zone: temp_ritorno", documento_.Aperto().ZoneTermiche[50].temp_ritorno, 60},
        {"zone: esponente", documento_.Aperto().ZoneTermiche[50].esponente_curva_caratteristica, 1.3f},
        {"regolazione: MassaTermicaIntonaco", documento_.Aperto().RegolazioniZone[50].MassaTermicaIntonaco, -1},
        {"regolazione: CapacitaTermica", documento_.Aperto().RegolazioniZone[50].CapacitaTermica, 0},
        {"regolazione: Emissione", documento_.Aperto().RegolazioniZone[50].Emissione, -1},
        {"regolazione: RegolazioneSistema", documento_.Aperto().RegolazioniZone[50].RegolazioneSistema, 0},
        {"regolazione: RegolazioneOttimizzatore", documento_.Aperto().RegolazioniZone[50].RegolazioneOttimizzatore, 0},
        {"regolazione: RegolazioneTipoTerminale11300",
         documento_.Aperto().RegolazioniZone[50].RegolazioneTipoTerminale11300, -1},
        {"zona TC: ricambi", documento_.Aperto().ZoneATemperaturaCostante[50].numero_ricambi_aria, 0.5f},
        {"zona NR: ricambi", documento_.Aperto().ZoneNonRiscaldate[50].numero_ricambi_aria, 0.5f},
        {"locale: zona", locale.zona, 1},
        {"locale: ricambi_aria", locale.ricambi_aria, 0.3f},
        {"locale: temperatura_interna", locale.temperatura_interna, 20},
        {"locale: identici", locale.numero_locali_identici, 1},
        {"radiatore: espn", locale.ElementoDiRadiatore.espn, 1},
        {"radiatore: deltat", locale.ElementoDiRadiatore.deltat, 50},
        {"radiatore: rendimento", locale.ElementoDiRadiatore.rendimento_emissione, 1},
        {"locale tcost: zona", documento_.Aperto().Locali_tcost[500].zona, 1},
        {"locale nr: temperatura", documento_.Aperto().Locali_nr[500].temperatura_interna, 16},
        {"locale nr: zona", documento_.Aperto().Locali_nr[500].zona, 1},
        {"struttura: struttura_tipo", documento_.Aperto().StruttureDisperdenti[500].struttura_tipo, 1},
        {"struttura: adiacenza", documento_.Aperto().StruttureDisperdenti[500].adiacenza, 1},
        {"struttura: Ft", documento_.Aperto().StruttureDisperdenti[500].Ft, 1},
        {"struttura: Rf", documento_.Aperto().StruttureDisperdenti[500].Rf, -1},
        {"struttura: Rsi", documento_.Aperto().StruttureDisperdenti[500].Rsi, -1},
        {"struttura: Rse", documento_.Aperto().StruttureDisperdenti[500].Rse, -1},
        {"ponte: ponte_tipo", documento_.Aperto().PontiTermiciDisperdenti[500].ponte_tipo, 1},
        {"tipo: adduttanza_interna", tipo.adduttanza_interna, 7.692f},
        {"tipo: adduttanza_esterna", tipo.adduttanza_esterna, 25},
        {"tipo: Rsi", tipo.resistenza_termica_sup_interna, 0.13f},
        {"tipo: Rse", tipo.resistenza_termica_sup_esterna, 0.04f},
        {"tipo: serramento 2 n_vetri", tipo.Serramenti[2].n_vetri, 1},
        {"tipo: serramento 1 tipo_gas", tipo.Serramenti[1].tipo_gas, -1},
        {"tipo: serramento 0 n_vetri", tipo.Serramenti[0].n_vetri, 0},
        {"tipo: strato 15 spessore", tipo.Strati[15].spessore, 0},
        {"tipo: strato 10 densita", tipo.Strati[10].DatiMateriale.densita, 0},
        {"ZonaCorrente", documento_.Documento().Selezioni.ZonaCorrente, 1},
        {"StrutturaDisperdenteCorrente", documento_.Documento().Selezioni.StrutturaDisperdenteCorrente, 1},
        {"PonteDisperdenteCorrente", documento_.Documento().Selezioni.PonteDisperdenteCorrente, 1},
        {"ZonaCopiata", documento_.Documento().Selezioni.ZonaCopiata, 0},
        {"ModalitaSnap", Stato().ModalitaSnap, 0},
        {"TempoImpiegato", documento_.Aperto().TempoImpiegato, 0},
        {"Ql_Mese(3)", documento_.Aperto().Ql_Mese[3], 0},
        {"COPMese(12)", documento_.Aperto().COPMese[12], 0},
        {"Qdnr_Totale", documento_.Aperto().Qdnr_Totale, 0},
        {"FabbisognoCombustibile", documento_.Aperto().FabbisognoCombustibile, 0},
        {"slot 0 of the zones", documento_.Aperto().ZoneTermiche[0].volume, 0},
        {"slot 0 of the rooms", documento_.Aperto().Locali[0].volume, 0},
    };
    // EXPECT keeps the loop going after a mismatch, so one run names all the wrong fields.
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
    // One NUL character is a text of length 1, so it equals neither an empty string nor a single
    // space nor N.
    const QString nul1(1, QChar(0));
    const StrutturaEdiliziaTipo& tipo = documento_.Aperto().StruttureEdilizieTipo[1];
    // Padding is part of the expected value: provincia is two spaces, not an empty text, while
    // comune is truly empty. The layers of a structure type are not alike either. Layers 1 and 10
    // hold material texts of spaces, and layer 10 has the flag N, whereas the material name of
    // layer 11 is 100 NUL characters and the flag of layer 20 is a NUL.
    const Caso casi[] = {
        {"categoria", documento_.Aperto().DatiGenerali.categoria,
         QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme")},
        {"tipog", documento_.Aperto().DatiGenerali.tipog, QStringLiteral("C")},
        {"nuovo", documento_.Aperto().DatiGenerali.nuovo, QStringLiteral(" ")},
        {"fluido", documento_.Aperto().DatiGenerali.fluido, QStringLiteral("H")},
        {"tipo_pompa", documento_.Aperto().DatiGenerali.tipo_pompa, QStringLiteral("E")},
        {"comune (work record does not leak)", documento_.Aperto().DatiGenerali.DatiClimatici.comune, QString()},
        {"provincia", documento_.Aperto().DatiGenerali.DatiClimatici.provincia, QStringLiteral("  ")},
        {"zona_climatica", documento_.Aperto().DatiGenerali.DatiClimatici.zona_climatica, QStringLiteral(" ")},
        {"direzione_del_vento", documento_.Aperto().DatiGenerali.DatiClimatici.direzione_del_vento,
         QStringLiteral("  ")},
        {"tipof", documento_.Aperto().ZoneTermiche[1].tipof, QStringLiteral("C")},
        {"esposizione", documento_.Aperto().StruttureDisperdenti[1].esposizione, QStringLiteral("  ")},
        {"tipo: descrizione", tipo.descrizione, QStringLiteral(" ")},
        {"tipo: tipos", tipo.tipos, QStringLiteral("O")},
        {"strato 1: materiale", tipo.Strati[1].DatiMateriale.descrizione, QString(100, QLatin1Char(' '))},
        {"strato 10: famiglia", tipo.Strati[10].DatiMateriale.tipologia, QString(25, QLatin1Char(' '))},
        {"strato 10: flag", tipo.Strati[10].DatiMateriale.in_uso, N},
        {"strato 11: materiale", tipo.Strati[11].DatiMateriale.descrizione, QString(100, QChar(0))},
        {"strato 20: flag", tipo.Strati[20].DatiMateriale.in_uso, nul1},
        {"ponte tipo: tipologia", documento_.Aperto().PontiTermiciTipo[1].tipologia, QStringLiteral("000")},
        {"ProgrammaProgetto", documento_.Aperto().ProgrammaProgetto, QString()},
        {"NomeProgetto", documento_.Aperto().NomeProgetto, QStringLiteral("(senza nome)")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.valore, c.atteso) << c.cosa;
}

TEST_F(NuovoProgettoTest, EverySlotFreePicturesGoneProjectState)
{
    // These lists are checked from slot 1, over the whole list and not only where SporcaModello
    // wrote, so a slot that lacks N for any reason is found.
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().ZoneTermiche, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().ZoneATemperaturaCostante, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().ZoneNonRiscaldate, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().Locali, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().Locali_tcost, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().Locali_nr, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().StruttureDisperdenti, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().PontiTermiciDisperdenti, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().StruttureEdilizieTipo, N));
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().PontiTermiciTipo, N));
    EXPECT_EQ(documento_.Aperto().RegolazioniZone[0].Emissione, 0); // the regulation list is cleared whole
    // Pipes: every slot 0..100 zeroed, NUL flag (free), regulation kind -1.
    EXPECT_TRUE(TuttiConFlag(documento_.Aperto().elementi_rete, QString(1, QChar(0)), 0));
    // SporcaModello gave each pipe the flag S and the length 3, so a single slot skipped by the
    // reset fails here. InUso has to read the NUL flag as free, just as it does N.
    for (const Tubazione& t : documento_.Aperto().elementi_rete) {
        EXPECT_EQ(t.temp_fluido_tipo_regolazione, -1);
        EXPECT_EQ(t.lunghezza, 0);
        EXPECT_FALSE(InUso(t.in_uso));
    }
    // The bound is inclusive because the picture lists have a slot 0 besides slots 1 to
    // MaxStruttureTipo. The bridge pictures are checked over the same range as the structure
    // pictures.
    for (int k = 0; k <= MaxStruttureTipo; ++k)
        EXPECT_TRUE(documento_.Aperto().ImmaginiStruttureTipo[k].isEmpty() &&
                    documento_.Aperto().SchemiStruttureTipo[k].isEmpty() &&
                    documento_.Aperto().ImmaginiPontiTipo[k].isEmpty());
    EXPECT_TRUE(documento_.Aperto().immagineGeneratore.isEmpty());
    EXPECT_TRUE(documento_.Aperto().DatiGenerali.immagine.isEmpty());
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
    EXPECT_TRUE(documento_.Aperto().ProgettoMaiSalvato);
    EXPECT_TRUE(documento_.Aperto().DataCreazioneProgetto.isValid());
    // Exact equality needs both fields to take the same moment; two separate readings of the clock
    // could differ.
    EXPECT_EQ(documento_.Aperto().InizioLavoro, documento_.Aperto().DataCreazioneProgetto);
}

TEST_F(NuovoProgettoTest, TwiceIsOnce)
{
    // The creation date is taken out because it changes from one call to the next. Whatever else
    // ModelloInJson writes has to match. The result is a separate object, so una keeps the first
    // state while the document changes.
    auto senzaData = [this] {
        QJsonObject o = ModelloInJson(documento_.Aperto());
        o.remove(QStringLiteral("DataCreazioneProgetto"));
        return o;
    };
    const QJsonObject una = senzaData();
    // The model is filled again so that the comparison is between one reset and two resets after
    // the same disorder. A second call that added to or depended on the first would give a
    // different JSON object.
    SporcaModello(documento_);
    NuovoProgetto(documento_);
    NuovoProgetto(documento_);
    EXPECT_EQ(senzaData(), una);
}

// The result windows close first, with the old project; then every window
// that listens hears of the new one, which it sees finished.
TEST_F(NuovoProgettoTest, WindowsAreResetInOrderAndMenusFollow)
{
    // Declared before the listeners, which hold it by reference, so it is still there when they
    // are destroyed.
    std::vector<QString> chiamate;
    Finestre().EditorMostraPianta = [&] { // the last step of ChiudiFinestreProgetto
        chiamate.push_back(QStringLiteral("ChiudiFinestreProgetto"));
        EXPECT_FALSE(documento_.Aperto().ProgettoMaiSalvato);
        return false;
    };
    // These stand in for windows. Qt calls the receivers of a signal in the order they were
    // connected, so editor has to be connected before pianta for the expected list below to hold.
    QObject risultati, editor, pianta;
    QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::finestreRisultatiChiuse, &risultati, [&] {
        chiamate.push_back(QStringLiteral("ChiudiRisultati"));
        // Slot 1 was given S by SporcaModello just before the call, so finding S here proves that
        // the model has not been cleared yet.
        EXPECT_EQ(documento_.Aperto().Locali[1].in_uso, S); // still the old project
    });
    QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::sostituito, &editor, [&] {
        chiamate.push_back(QStringLiteral("AggiornaProgetto"));
        EXPECT_EQ(documento_.Aperto().Locali[1].in_uso, N); // the window sees the finished model
        // Sets the modified flag in the middle of the reset. NuovoProgetto has to clear it after
        // the notice, or the new project would end up marked as changed.
        SegnaProgettoModificato(documento_);      // a window refill that marks the project
    });
    // The text carries a value read at the moment of the notice. SporcaModello set it to 1, so a
    // listener called before the model was reset would record NuovaPianta 1 and not NuovaPianta 0.
    QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::sostituito, &pianta, [&] {
        chiamate.push_back(
            QStringLiteral("NuovaPianta %1").arg(documento_.Aperto().DatiGenerali.rinnovabili_fotovoltaico));
    });
    // Two entries are checked on purpose: the grid has to keep its check through the reset, while
    // the snap entry has to lose it.
    Comandi().Voce(QStringLiteral("mnuShowGrid")).ImpostaSpuntata(true);
    Comandi().Voce(QStringLiteral("mnuDisegnoSnapFine")).ImpostaSpuntata(true);
    // SetUp left the document blank, so it is filled again; otherwise the listeners could not tell
    // the old project from the new one.
    SporcaModello(documento_);
    NuovoProgetto(documento_);

    // ChiudiRisultati comes first because the result windows' notice is given before the editor
    // hook, the last step of the same closing.
    const std::vector<QString> attese = {"ChiudiRisultati", "ChiudiFinestreProgetto", "AggiornaProgetto",
                                         "NuovaPianta 0"};
    EXPECT_EQ(chiamate, attese);
    // Still false although the editor listener marked the project during the notice.
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
    EXPECT_TRUE(documento_.Aperto().ProgettoMaiSalvato);
    // Follows from the snap mode going back from 4 to 0: the entry for no snap becomes the checked
    // one and the other snap entries are cleared.
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuDisegnoSnapNessuno")).Spuntata());
    for (const char* voce : {"mnuDisegnoSnapCentro", "mnuDisegnoSnapMedio", "mnuDisegnoSnapInter",
                             "mnuDisegnoSnapPerp", "mnuDisegnoSnapFine", "mnuShowAxes", "mnuShowBasePoint",
                             "mnuShowLimits"})
        EXPECT_FALSE(Comandi().Voce(QString::fromLatin1(voce)).Spuntata()) << voce;
    // The plan's show switches are not reset by a new project.
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("mnuShowGrid")).Spuntata());
    // Undoes the check made above, so that this test does not leave the grid entry on.
    Comandi().Voce(QStringLiteral("mnuShowGrid")).ImpostaSpuntata(false);
    EXPECT_TRUE(Comandi().NomiSconosciuti().isEmpty()) << Comandi().NomiSconosciuti().join(u' ').toStdString();

    // A window that closed hears nothing more.
    for (QObject* o : {&risultati, &editor, &pianta})
        QObject::disconnect(&documento_.Documento().Avvisi(), nullptr, o, nullptr);
    // Drops the names recorded so far, so that only the next call counts.
    chiamate.clear();
    {
        // Destroyed before the call below, which ends its connection without an explicit
        // disconnect.
        QObject chiusa;
        QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::sostituito, &chiusa,
                         [&] { chiamate.push_back(QStringLiteral("chiusa")); });
    }
    NuovoProgetto(documento_);
    // Counts one name instead of expecting an empty list, because the EditorMostraPianta hook is
    // still set and may add its own entry.
    EXPECT_EQ(std::count(chiamate.begin(), chiamate.end(), QStringLiteral("chiusa")), 0);
}

TEST_F(NuovoProgettoTest, SaveMenusFollowTheModifiedFlag)
{
    // The first two fields are the input of a row, the other three the expected enabled state of
    // the save, save as and export entries.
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
        // Each turn starts from a new project, which clears the modified flag left by the row
        // before.
        NuovoProgetto(documento_);
        // Has to come after NuovoProgetto, which sets this flag to true, and before
        // SegnaProgettoModificato, whose effect on the menus depends on it. With true a change
        // enables save as and export but not plain save, since there is no saved file yet; with
        // false it enables save too.
        documento_.Aperto().ProgettoMaiSalvato = c.maiSalvato;
        if (c.segna)
            SegnaProgettoModificato(documento_);
        EXPECT_EQ(documento_.Aperto().ProgettoModificato, c.segna);
        EXPECT_EQ(Comandi().Voce(QStringLiteral("menu_salva")).Abilitata(), c.salva) << c.maiSalvato << c.segna;
        EXPECT_EQ(Comandi().Voce(QStringLiteral("menu_salvan")).Abilitata(), c.salvaConNome);
        EXPECT_EQ(Comandi().Voce(QStringLiteral("mnuFileExportQuirela")).Abilitata(), c.esporta);
    }
}

TEST_F(NuovoProgettoTest, JsonOfTheBlankModel)
{
    const QJsonObject m = ModelloInJson(documento_.Aperto());
    for (const char* lista : {"ZonaTermica", "RegolazioneZona", "ZonaATemperaturaCostante", "ZonaNonRiscaldata",
                              "Locale", "Locale_tcost", "Locale_nr", "StrutturaEdilizia", "PonteTermico",
                              "StrutturaEdiliziaTipo", "PonteTermicoTipo", "Tubazione"}) {
        // Checked before the emptiness, because toArray() on a missing key also gives an empty
        // array and a list left out of the JSON would pass unnoticed.
        ASSERT_TRUE(m.value(QLatin1String(lista)).isArray()) << lista;
        EXPECT_TRUE(m.value(QLatin1String(lista)).toArray().isEmpty()) << lista;
    }
    const QJsonObject g = m.value(QStringLiteral("DatiGenerali")).toObject();
    // Widening the float directly would give about 34.0200005, which is not equal to 34.02.
    EXPECT_EQ(g.value(QStringLiteral("PCI")).toDouble(), 34.02); // the float's shortest decimal
    EXPECT_EQ(g.value(QStringLiteral("numero_piani")).toInt(), 1);
    EXPECT_EQ(g.value(QStringLiteral("tipog")).toString(), QStringLiteral("C"));
    const QJsonObject clima = g.value(QStringLiteral("DatiClimatici")).toObject();
    // The JSON keys keep their accents, as in litriOra_quantità for the C++ field
    // litriOra_quantita, so they are built from UTF-8 and cannot be derived from the field names.
    EXPECT_TRUE(clima.contains(QString::fromUtf8("velocità_del_vento")));
    // Thirteen entries are indices 0 to 12: the unused index 0 is written too, so a position in
    // the JSON array equals the index in the model.
    EXPECT_EQ(clima.value(QStringLiteral("temperature_esterne")).toArray().size(), 13);
    EXPECT_EQ(clima.value(QStringLiteral("irraggiamenti")).toArray().at(12).toArray().size(), 8);
    // The hot water and boiler fields lie directly in the model but are grouped under an object of
    // their own in the JSON.
    EXPECT_EQ(
        m.value(QStringLiteral("DatiAcquaCalda")).toObject().value(QString::fromUtf8("litriOra_quantità")).toDouble(),
        250);
    EXPECT_EQ(m.value(QStringLiteral("DatiCaldaia")).toObject().value(QStringLiteral("Condensazione_c50")).toDouble(),
              0.1);

    // A record in use appears with its slot, nested records nested.
    documento_.Aperto().ZoneTermiche[3].in_uso = S;
    // Only the zone is flagged as in use; the regulation in the same slot has to appear along with
    // it. The value 2 tells it from a blank one, which holds -1.
    documento_.Aperto().RegolazioniZone[3].Emissione = 2;
    documento_.Aperto().Locali[7].in_uso = S;
    documento_.Aperto().StruttureEdilizieTipo[2].in_uso = S;
    documento_.Aperto().ImmaginiStruttureTipo[2] = "png";
    // The first JSON object is a snapshot and does not follow the model, so a new one is made
    // after the changes.
    const QJsonObject m2 = ModelloInJson(documento_.Aperto());
    const QJsonArray zone = m2.value(QStringLiteral("ZonaTermica")).toArray();
    // Free slots are left out, so the position in the array says nothing about the slot: the zone
    // of slot 3 is element 0, and its slot key is what keeps the number.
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
    // All the layers are written, index 0 included, whether or not they are in use; only the outer
    // lists leave out free records.
    EXPECT_EQ(tipo.value(QStringLiteral("Strati")).toArray().size(), MaxStrati + 1);
    // The picture lies in a list of its own in the model but becomes a field of its record in the
    // JSON, as Base64 text: the bytes png give cG5n.
    EXPECT_EQ(tipo.value(QStringLiteral("immagine")).toString(), QString::fromLatin1(QByteArray("png").toBase64()));
}

TEST(ProgettoCampi, VisitorsCoverEveryFieldOnce)
{
    prova::DocumentoDiProva documento_;
    // Each record's visitor names each field once (a second element the
    // file repeats is no field); the names of the fixed texts carry their
    // lengths, which match the blanks' texts.
    auto controlla = [](auto& record, const char* tipo) {
        QStringList nomi;
        Visita(record, [&](const Campo& c, auto& valore) {
            // Left before the name is recorded, so a repeated element neither counts as a field
            // nor looks like a duplicate.
            if (c.ripetizione)
                return;
            nomi << c.Nome();
            // The visitor passes fields of many types to the same lambda. The length check must be
            // compiled only for texts, and the reference has to be stripped from the type before
            // it can match QString.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(valore)>, QString>) {
                // A length of 0 means that no fixed length is stated, so such a text is not
                // checked.
                if (c.lunghezza > 0) {
                    EXPECT_EQ(valore.size(), c.lunghezza) << tipo << " " << c.nome;
                }
            }
        });
        // removeDuplicates() returns how many names it took out. When that is 0 the list is
        // unchanged, and its size below is the number of distinct fields.
        EXPECT_EQ(nomi.removeDuplicates(), 0) << tipo;
        return nomi.size();
    };
    // The fixed texts reach their full length only through the blank project, so this has to run
    // before the lengths are compared.
    NuovoProgetto(documento_);
    // The counts are fixed on purpose: a field added to or dropped from a visitor fails here until
    // the number is changed along with it.
    EXPECT_EQ(controlla(documento_.Aperto().DatiGenerali, "DatiGenerali"), 133);
    EXPECT_EQ(controlla(documento_.Aperto().DatiGenerali.DatiClimatici, "DatiClimatici"), 32);
    EXPECT_EQ(controlla(documento_.Aperto().ZoneTermiche[1], "ZonaTermica"), 45);
    EXPECT_EQ(controlla(documento_.Aperto().RegolazioniZone[1], "RegolazioneZona"), 16);
    EXPECT_EQ(controlla(documento_.Aperto().Locali[1], "Locale"), 25);
    EXPECT_EQ(controlla(documento_.Aperto().StruttureDisperdenti[1], "StrutturaEdilizia"), 60);
    EXPECT_EQ(controlla(documento_.Aperto().StruttureEdilizieTipo[1], "StrutturaEdiliziaTipo"), 19);
    EXPECT_EQ(controlla(documento_.Aperto().StruttureEdilizieTipo[1].Strati[1].DatiMateriale, "DatiMateriale"), 11);
    EXPECT_EQ(controlla(documento_.Aperto().elementi_rete[1], "Tubazione"), 26);
    // Both groups are visited through the whole model, since they have no record of their own, and
    // add to one counter: 32 and 9 make 41. Repeated elements are not skipped here.
    int gruppi = 0;
    VisitaDatiAcquaCalda(documento_.Aperto(), [&](const Campo&, auto&) { ++gruppi; });
    VisitaDatiCaldaia(documento_.Aperto(), [&](const Campo&, auto&) { ++gruppi; });
    EXPECT_EQ(gruppi, 32 + 9);
}

TEST(ProgettoModello, FixedTextAndFlags)
{
    struct Caso {
        QString testo;
        int n;
        QString atteso;
    };
    // TestoFisso brings a text to exactly n characters: TOR cut to 2 gives TO, T padded to 2 gives
    // T and a space, and an empty text with 1 gives one space. A text that already fits is
    // unchanged, and a length of 0 gives an empty text.
    const Caso casi[] = {{QStringLiteral("TOR"), 2, QStringLiteral("TO")},
                         {QStringLiteral("T"), 2, QStringLiteral("T ")},
                         {QString(), 1, QStringLiteral(" ")},
                         {QStringLiteral("AB"), 2, QStringLiteral("AB")},
                         {QStringLiteral("x"), 0, QString()}};
    for (const Caso& c : casi)
        EXPECT_EQ(TestoFisso(c.testo, c.n), c.atteso) << c.testo.toStdString() << c.n;
    EXPECT_TRUE(InUso(QStringLiteral("S")));
    // Neither N, nor a NUL, nor an empty text counts as in use, and the lower case s shows that
    // the test is case sensitive.
    for (const QString& f : {QStringLiteral("N"), QString(1, QChar(0)), QString(), QStringLiteral("s")})
        EXPECT_FALSE(InUso(f));
}

} // namespace CALDAVIA_ID_SORGENTE
