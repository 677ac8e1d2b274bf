// The SICEE file: the 104 elements in their order, the derived values, the
// code tables, the national and summer classes, and the swap to Torino's
// climate with its way back on every path.
#include "ambiente_esportazioni.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ProgettoJson.h"
#include "exports/Sicee.h"
#include "exports/TestiEsportazione.h"

#include <QJsonArray>
#include <cmath>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Checks the SICEE export from its parts up to the whole file: the class and code functions with
// plain values, the means from tables filled by hand, then the elements written from a calculated
// project. The last tests follow the exchange of the site's climate for Torino's, when it is
// skipped, when it succeeds and when Torino cannot be loaded. They share one order: build the
// project, calculate, take a snapshot of the general data, export, and compare with the snapshot,
// since the export works on the open project itself.
const QStringList ElementiSicee{
    "aziendaCertificata", "indirizzoAce", "civicoAce", "capAce", "sezione", "foglio", "particella", "subalterno",
    "piano", "pianiTotali", "numeroAppartamenti", "scala", "interno", "noteAce", "nomeCoCertificatore",
    "cognomeCoCertificatore", "matricolaCoCertificatore", "destinazioneUso", "edificioPubblico", "annoCostruzione",
    "annoUltimaRistrutturazione", "tipologiaEdificio", "volumeLordoRiscaldato", "superficieDisperdenteTot",
    "fattoreForma", "trasmittanzaSupOpache", "trasmittanzaSupTrasparenti", "zonaClimatica", "gradiGiorno",
    "superficieUtile", "fabbisognoEnergiaUtileIdeale", "limNormativoRegionale", "fabbisognoEnergiaUtileAcs",
    "fabbisognoEnergiaUtileAcsFontiRinno", "indicePrestazioneEnergAcsEpacs", "rendimentoGenerazione",
    "rendimentoRegolazione", "rendimentoEmissione", "rendimentoDistribuzione",
    "rendimentoMedioGlobaleImpiantoTermicoEtag", "indicePrestazioneEnergRiscaldamentoEpi",
    "indicePrestazioneEnergGlobaleEplordo", "fabbisognoEnergiaUtileIdealeTorino", "limiteNormativaRegionaleTorino",
    "indicePrestazioneEnergRiscaldamentoEpiTorino", "fabbisognoEnergiaUtileAcsTorino",
    "fabbisognoEnergiaUtileAcsFontiRinnoTorino", "indicePrestazioneEnergAcsEpacsTorino",
    "indicePrestazioneEnergGlobaleEplordoTorino", "codiceClasseEnergica", "motivazioneRilascio",
    "metodologiaCalcoloAdottata", "softwareUtilizzato", "denominazioneProduttore", "rispondenzaUNITS11300",
    "classeEnergGlobaleNazionaleEdificio", "indicePrestazioneEnergRaggiungibile",
    "indicePrestazioneEnergRiscaldamentoNazionaleEpiNaz", "limiteNormativoNazionaleRiscaldamento",
    "qualitaTermicaEstivaEdificio", "limiteNormativoRegionaleImpiantoTermico", "coefficientePrestazionePompaCalore",
    "limiteNormativoPrestazionePompa", "altreInformazioniEnergetiche", "dataSopralluogo", "noteSopralluogo",
    "datiRedazioneSopralluogo", "dataRichiestaTitoloAbilitativoCostrRistr", "rispettoObblighiNormativi",
    "motivoNonConformita", "noteNormativa", "bollinoImpianto", "numeroBollinoImpianto", "codiceImpianto",
    "annoInstallazioneGeneratoreRiscaldamento", "potenzaNominaleComplessivaRiscaldamento",
    "classeEfficienzaEnergeticaRiscaldamento", "fonteEnergeticaUtilizzataRiscaldamento", "unitaImmobiliariServite",
    "contabilizzazioneRipartizione", "tipoImpianto", "tipoTerminaliErogazione", "tipoDistribuzione",
    "tipoRegolazione", "annoInstallazioneGeneratoreAcs", "potenzaNominaleComplessivaAcs",
    "indicePrestazioneEnergGlobaleLimiteTorino", "classeEfficienzaEnergeticaAcs", "fonteEnergeticaUtilizzataAcs",
    "emissioniGasSerra", "superficieBoscoEquivalente", "annualeTermicoFossile", "annualeElettricoFossile",
    "annualeTermicoFontiRinnovabili", "annualeElettricoFontiRinnovabili", "medioComplessivoTermico",
    "medioComplessivoElettrico", "tecnologieUsoFontiRinnovabili", "annoInstallazione", "energiaTermicaProdotta",
    "energiaElettricaProdotta", "autoconsumoTermico", "autoconsumoElettrico",
    "quotaEnergiaCopertaFontiRinnovabili"};

// Writes the root in memory and reads single elements back from doc_. Within this class the Scrivi
// without arguments hides the function of that name that writes a text to a path.
class Sicee : public ProvaEsportazioni {
protected:
    // The root the open project gives; the message that stops it, if any.
    std::optional<QString> Scrivi()
    {
        ScrittoreXml x;
        const std::optional<ConfigurazioneEsportazioni> c = LeggiConfigurazione(ambiente_, nullptr);
        EXPECT_TRUE(c.has_value());
        const std::optional<QString> errore = ScriviRadiceSICEE(ContestoProva(), *c, 2010, x);
        // The text is parsed only when there is no error; after a failure doc_ keeps what it held
        // before.
        if (!errore) {
            EXPECT_TRUE(Carica(doc_, x.Prendi()));
        }
        return errore;
    }
    QString Valore(const char* nome) const
    {
        // pugixml gives an empty text both for a missing element and for an empty one, so a
        // comparison of two values needs a separate check that they are not empty.
        return QString::fromUtf8(doc_.child("certificato").child_value(nome));
    }
    // Takes the whole of DatiGenerali, not just the climate, as a JSON value of its own that later
    // changes to the project do not reach. Comparing two of them shows any field the export left
    // altered.
    static QJsonValue Clima() { return ModelloInJson(ProgettoCorrente()).value(QStringLiteral("DatiGenerali")); }

    pugi::xml_document doc_;
};

// Puts structure s in use with its area. It holds no transmittance: tipo is the index of the
// catalogue entry that does.
void StrutturaSicee(int s, int tipo, float area)
{
    StrutturaEdilizia& st = ProgettoCorrente().StruttureDisperdenti[size_t(s)];
    st.in_uso = QStringLiteral("S");
    st.struttura_tipo = int16_t(tipo);
    st.superficie = area;
}

// Fills catalogue entry t; the letter in tipos is what TrasmittanzaMedia selects by, "O" or "V" in
// these tests.
void tipo(int t, const char* tipos, float U)
{
    StrutturaEdiliziaTipo& st = ProgettoCorrente().StruttureEdilizieTipo[size_t(t)];
    st.in_uso = QStringLiteral("S");
    st.tipos = QString::fromLatin1(tipos);
    st.trasmittanza = U;
}

TEST(ClassiSicee, NationalClassLeavesNoGaps)
{
    // Upper bounds of the classes, each belonging to its own class: 10 is still class 0, and
    // 10.000001f, the next float after 10, is already class 1. The last two bounds are equal, so
    // class 6 ends at 70 and whatever lies above is class 7, with no upper end.
    const std::array<float, 8> t{10, 20, 30, 40, 50, 60, 70, 70};
    const std::pair<float, int> casi[] = {{-5, 0},       {0, 0},  {10, 0},      {10.000001f, 1}, {20, 1},
                                          {20.00001f, 2}, {60, 5}, {60.5f, 6},   {70, 6},         {70.00001f, 7},
                                          {6000, 7},      {6001, 7}, {1e9f, 7}};
    for (const auto& [x, classe] : casi)
        EXPECT_EQ(ClasseEnergeticaNazionale(x, t), classe) << x;
    // A NaN is not greater than any bound; it must give class 0 and not an index outside the
    // table.
    EXPECT_EQ(ClasseEnergeticaNazionale(std::nanf(""), t), 0);
}

TEST(ClassiSicee, SummerQualityBands)
{
    // These bands include their lower bound, the reverse of the national classes: 10 is already
    // "2" and 20 is "3". Values are not rounded first, so 19.99995 stays in "2". Below 0, and from
    // 100000 up, there is no class.
    const std::pair<float, const char*> casi[] = {
        {-0.1f, ""}, {0, "1"},        {9.99995f, "1"}, {9.9999f, "1"}, {10, "2"},    {19.99995f, "2"},
        {20, "3"},   {39.99995f, "4"}, {40, "5"},       {99999, "5"},   {100000, ""}, {2e6f, ""},
    };
    for (const auto& [x, classe] : casi) {
        EXPECT_EQ(QualitaTermicaEstiva(QStringLiteral("C"), x), QString::fromLatin1(classe)) << x;
        // With "A" as the first argument there is no class at any of these values, even where "C"
        // gives one.
        EXPECT_EQ(QualitaTermicaEstiva(QStringLiteral("A"), x), QString()) << x;
    }
}

TEST(ClassiSicee, CodeTables)
{
    // Values outside the known range, such as 9 and -1, get the same code as 0, while 6 and 7
    // share code 3.
    const std::pair<int, const char*> ambiti[] = {{0, "8"}, {1, "1"}, {4, "6"}, {6, "3"},
                                                  {7, "3"}, {8, "4"}, {9, "8"}, {-1, "8"}};
    for (const auto& [ambito, codice] : ambiti)
        EXPECT_EQ(MotivazioneRilascioSICEE(ambito), QString::fromLatin1(codice)) << ambito;
    // Matched on the whole text: the long wording of E.1(1) gives 19, the bare "E.1(1)" gives
    // nothing, and neither does "E.4(1) " with a space at its end.
    const std::pair<const char*, const char*> categorie[] = {
        {"E.4(1)", "8"}, {"E.4(2)", "8"}, {"E.6(1)", "13"}, {"E.6(2)", "13"}, {"E.8", "17"},
        {"E.1(1) collegi, case di pena, conventi e caserme", "19"}, {"E.1(1)", ""}, {"E.4(1) ", ""}};
    for (const auto& [categoria, codice] : categorie)
        EXPECT_EQ(DestinazioneUsoSICEE(QString::fromLatin1(categoria)), QString::fromLatin1(codice)) << categoria;

    struct Fonte {
        const char* tipog;
        int16_t combustibile;
        const char* pompa;
        const char* codice;
    };
    // With "C" the fuel decides and with "P" the pump type does. Both ways can lead to the same
    // code, as fuel 0 and pump "C" both give "3"; an unlisted pump, or "A" as the first letter,
    // gives an empty one.
    const Fonte fonti[] = {{"C", 0, " ", "3"}, {"C", 1, " ", "4"}, {"C", 2, " ", "2"}, {"C", 9, " ", "1"},
                           {"P", 0, "E", "7"}, {"P", 0, "C", "3"}, {"P", 0, "X", ""},  {"A", 0, " ", ""}};
    for (const Fonte& f : fonti) {
        // A new record for each row, so that no field carries over from the row before.
        TipoDatiGenerali g;
        g.tipog = QString::fromLatin1(f.tipog);
        g.TipoCombustibile = f.combustibile;
        g.tipo_pompa = QString::fromLatin1(f.pompa);
        EXPECT_EQ(FonteEnergeticaRiscaldamentoSICEE(g), QString::fromLatin1(f.codice)) << f.tipog << f.pompa;
    }
}

TEST_F(Sicee, MeanTransmittancesAndEfficiencies)
{
    // Without any structure the total area is 0; the mean must then be 0 and not the result of
    // dividing by it.
    EXPECT_EQ(TrasmittanzaMedia(documento_.Aperto(), QStringLiteral("O")), 0);
    tipo(1, "O", 0.3f);
    tipo(2, "O", 0.5f);
    tipo(3, "V", 2.0f);
    // The mean is weighted by area: (0.3 x 10 + 0.5 x 30) / (10 + 30) = 18 / 40 = 0.45. A plain
    // mean of the two types would give 0.40.
    StrutturaSicee(1, 1, 10);
    StrutturaSicee(2, 2, 30);
    StrutturaSicee(3, 3, 5);
    StrutturaSicee(4, 300, 100); // a type slot outside the catalogue: left out
    EXPECT_FLOAT_EQ(TrasmittanzaMedia(documento_.Aperto(), QStringLiteral("O")), 0.45f);
    EXPECT_EQ(NumeroMascherato(TrasmittanzaMedia(documento_.Aperto(), QStringLiteral("O")), MascheraQuattroDecimali),
              QStringLiteral("0.4500"));
    EXPECT_FLOAT_EQ(TrasmittanzaMedia(documento_.Aperto(), QStringLiteral("V")), 2.0f);

    Progetto& p = documento_.Aperto();
    // Zones 1 and 3 are in use and zone 2 is not, so the gap shows that counting goes on past an
    // unused zone. The emission mean is (0.9 + 0.8) / 2 = 0.85.
    p.ZoneTermiche[1].in_uso = QStringLiteral("S");
    p.ZoneTermiche[3].in_uso = QStringLiteral("S");
    p.rendimento_emissioneMese[1] = 0.9f;
    p.rendimento_emissioneMese[3] = 0.8f;
    RendimentiMedi r = RendimentiMediImpianto(p);
    // No month has a loss yet, so the means taken over the months have nothing to divide by and
    // must stay 0.
    EXPECT_EQ(r.generazione, 0);
    EXPECT_EQ(r.regolazione, 0);
    EXPECT_EQ(r.distribuzione, 0);
    EXPECT_FLOAT_EQ(r.emissione, 0.85f); // zones count without heating months

    // A loss above 0 is what makes a month count. The amounts differ on purpose: the generation
    // mean is (0.91 + 0.92) / 2 = 0.915, whereas weighting by 100 and 50 would give about 0.913.
    p.Ql_Mese[1] = 100;
    p.Ql_Mese[2] = 50;
    for (int m : {1, 2}) {
        // Regulation is averaged over zones and months: 0.9 and 0.95 in both months give 0.925.
        p.rendimento_regolazione[size_t(m)][1] = 0.9f;
        p.rendimento_regolazione[size_t(m)][3] = 0.95f;
        p.rendimento_distribuzione[size_t(m)][1] = 0.9f;
        p.rendimento_distribuzione[size_t(m)][3] = 0.9f;
        p.rendimento_generazione_prospetto23[size_t(m)] = 0.9f + 0.01f * float(m);
        // Set for zone 1 only and read only under another calculation type, so the 0.8 has no part
        // in the first generation mean.
        p.rendimento_generazione_B3[size_t(m)][1] = 0.8f;
    }
    p.rendimento_regolazione[3][1] = 0.1f; // no loss in March: not counted
    r = RendimentiMediImpianto(p);
    EXPECT_FLOAT_EQ(r.regolazione, 0.925f);
    EXPECT_FLOAT_EQ(r.distribuzione, 0.9f);
    EXPECT_FLOAT_EQ(r.generazione, 0.915f);
    // Type 2 reads the table by month and zone: 0.8 and 0 in each of two months make 1.6 over 4
    // entries, which is 0.4.
    p.DatiGenerali.tipo_calcolo_rendimento_generazione = 2;
    EXPECT_FLOAT_EQ(RendimentiMediImpianto(p).generazione, 0.4f); // zone 3 has none: months still count
    // Neither generation table is used for type 5, so the mean is 0 although both still hold
    // values.
    p.DatiGenerali.tipo_calcolo_rendimento_generazione = 5;
    EXPECT_FLOAT_EQ(RendimentiMediImpianto(p).generazione, 0);
}

TEST_F(Sicee, WithoutTheCalculationTheTorinoElementsRepeatTheSitesOwn)
{
    CostruisciProgettoEsportazioni();
    // The export reads the results held by the project, so they have to be calculated first.
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    // This menu entry is how the export knows whether it may calculate; with it disabled, the
    // change to Torino's climate is skipped.
    Comandi().Voce(QStringLiteral("menu_fabbisogno")).ImpostaAbilitata(false);
    Progetto& p = documento_.Aperto();
    // An efficiency of 0 must go out as 0.0100, checked further down.
    p.etag = 0;
    // On the lower edge of the second summer band, so the class written below is "2"; in the same
    // way ambito 7 gives the release code "3".
    p.EPe = 10;
    p.DatiGenerali.ambito = 7;
    const QJsonValue prima = Clima();
    ServiziCalcolo().CaricaDatiClimaticiComune = nullptr; // the swap never asks for Torino
    // Scrivi returns a message only when it is stopped, so false here means that the root was
    // written and parsed.
    ASSERT_FALSE(Scrivi());
    EXPECT_EQ(NomiFigli(doc_.child("certificato")), ElementiSicee);
    EXPECT_EQ(ElementiSicee.size(), 104);
    EXPECT_STREQ(doc_.child("certificato").attribute("versione").value(), "2.0.1");
    // Each pair names a Torino element and the site's element it must repeat. The last pair is the
    // regional plant limit, which falls back to the national limit in the same manner.
    const std::pair<const char*, const char*> ripetuti[] = {
        {"fabbisognoEnergiaUtileIdealeTorino", "fabbisognoEnergiaUtileIdeale"},
        {"limiteNormativaRegionaleTorino", "limiteNormativoNazionaleRiscaldamento"},
        {"indicePrestazioneEnergRiscaldamentoEpiTorino", "indicePrestazioneEnergRiscaldamentoEpi"},
        {"fabbisognoEnergiaUtileAcsTorino", "fabbisognoEnergiaUtileAcs"},
        {"fabbisognoEnergiaUtileAcsFontiRinnoTorino", "fabbisognoEnergiaUtileAcsFontiRinno"},
        {"indicePrestazioneEnergAcsEpacsTorino", "indicePrestazioneEnergAcsEpacs"},
        {"indicePrestazioneEnergGlobaleEplordoTorino", "indicePrestazioneEnergGlobaleEplordo"},
        {"limiteNormativoRegionaleImpiantoTermico", "limiteNormativoNazionaleRiscaldamento"}};
    for (const auto& [torino, proprio] : ripetuti) {
        EXPECT_EQ(Valore(torino), Valore(proprio)) << torino;
        // Two elements that are both missing would compare equal, so the value must also be there.
        EXPECT_FALSE(Valore(torino).isEmpty()) << torino;
    }
    EXPECT_EQ(Valore("rendimentoMedioGlobaleImpiantoTermicoEtag"), QStringLiteral("0.0100"));
    EXPECT_EQ(Valore("qualitaTermicaEstivaEdificio"), QStringLiteral("2"));
    EXPECT_EQ(Valore("motivazioneRilascio"), QStringLiteral("3"));
    EXPECT_EQ(Valore("annoCostruzione"), QStringLiteral("2010"));
    EXPECT_EQ(Clima(), prima);
}

TEST_F(Sicee, TorinoValuesDifferAndTheSitesClimateComesBack)
{
    CostruisciProgettoEsportazioni();
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    const QJsonValue prima = Clima();
    // Kept to be compared exactly afterwards: calculating again from the same climate must give
    // the same float, not just a close one.
    const float EPi = documento_.Aperto().EPi;
    ASSERT_FALSE(Scrivi());
    // Only these pairs are expected to differ; nothing is claimed here about the hot water
    // elements.
    for (const auto& [torino, proprio] :
         {std::pair{"fabbisognoEnergiaUtileIdealeTorino", "fabbisognoEnergiaUtileIdeale"},
          std::pair{"limiteNormativaRegionaleTorino", "limiteNormativoNazionaleRiscaldamento"},
          std::pair{"indicePrestazioneEnergRiscaldamentoEpiTorino", "indicePrestazioneEnergRiscaldamentoEpi"},
          std::pair{"indicePrestazioneEnergGlobaleEplordoTorino", "indicePrestazioneEnergGlobaleEplordo"}})
        EXPECT_NE(Valore(torino), Valore(proprio)) << torino;
    // With the calculation available this limit follows Torino's, where the previous test found it
    // equal to the national one.
    EXPECT_EQ(Valore("limiteNormativoRegionaleImpiantoTermico"), Valore("limiteNormativaRegionaleTorino"));
    EXPECT_EQ(Clima(), prima);
    EXPECT_EQ(documento_.Aperto().EPi, EPi); // recalculated with the site's climate
}

TEST_F(Sicee, AMissingTorinoStopsTheExportAndPutsTheClimateBack)
{
    CostruisciProgettoEsportazioni();
    QSqlQuery(QSqlDatabase::database(QStringLiteral("ConnessioneArchivio")))
        .exec(QStringLiteral("DELETE FROM DatiClimatici WHERE Comune = 'TORINO'"));
    // A service that fails after spoiling the record it was given.
    ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString&, DatiClimatici& record, QString&) {
        record.comune = QStringLiteral("ROVINATO");
        // An array is spoiled as well as the name, so restoring just the municipality's name would
        // not pass the comparison at the end.
        record.temperature_esterne.fill(99);
        return false;
    };
    esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
    // Taken after the calculation and before the export, so the two snapshots differ only by what
    // the export does.
    const QJsonValue prima = Clima();
    const float EPi = documento_.Aperto().EPi;
    const QString percorso = File(QStringLiteral("sicee.xml"));
    int calcoli = 0;
    // Connected after the calculation above, so that one is not counted and the counter sees only
    // those started by the export.
    const QMetaObject::Connection c =
        QObject::connect(&documento_.Documento().Avvisi(), &AvvisiProgetto::risultatiCalcolati, [&] { ++calcoli; });
    // Goes through the complete export and not Scrivi, because the absence of a file is part of
    // what is checked.
    const EsitoEsportazioneRegionale esito = EsportaXMLSICEE(ContestoProva(), percorso);
    // The slot refers to the local calcoli, so it must be disconnected before this test ends.
    QObject::disconnect(c);
    // A third calculation would mean that the project had also been computed with the spoiled
    // climate.
    EXPECT_EQ(calcoli, 2); // the frame's, and the one after the climate went back
    EXPECT_FALSE(esito.scritto);
    EXPECT_TRUE(esito.messaggio.contains(QLatin1String("TORINO"))) << esito.messaggio.toStdString();
    EXPECT_FALSE(QFileInfo::exists(percorso));
    EXPECT_EQ(Clima(), prima);
    // With the climate restored, the results must match it again too; otherwise the open project
    // would show figures that do not belong to its site.
    EXPECT_EQ(documento_.Aperto().EPi, EPi);
}

} // namespace CALDAVIA_ID_SORGENTE
