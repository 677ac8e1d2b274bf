// The SACE file: the 47 elements of the certificate in their order, the
// number forms, the category codes, the class of the global index, the code
// table and the values SACE cannot do without.
#include "ambiente_esportazioni.h"
#include "exports/Sace.h"

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// The elements of `Certificato`, in the order of the format.
const QStringList ElementiCertificato{
    "RblTipoInterventoEdilizio", "IDTipoInterventoEdilizio", "fImpiantoTermicoClimatizzazioneInvernale",
    "fImpiantoTermicoClimatizzazioneEstiva", "fImpiantoTermicoProduzioneAcs", "fImpiantoIlluminazioneArtificiale",
    "IDRifTipoAttestato", "IDCodiceCatastale", "Indirizzo", "NumeroCivico", "IDUnitaImmobiliare", "Proprietario",
    "Interno", "IDSoftwareDiCalcolo", "DataValidazioneSoftware", "ValidazioneSoftware", "IDTipologiaProduzioneACS",
    "IDRifTipoAttestato", "IDTipoOrigineDati", "IDTipoMetodologiaCalcolo", "ZonaClimatica", "Gradigiorno",
    "VolumeRiscaldato", "SuperficieUtile", "SuperficieDisperdente", "RapportoSv", "Eptot", "Eptotlim", "Epinv",
    "Epinvlim", "Epest", "Epestlim", "Epacs", "Epacslim", "Epill", "Epilllim", "ClassePrestazionale",
    "FabbisognoEnergiaInvernale", "FabbisognoEnergiaEstiva", "ContributoEnergeticoSpecifico",
    "FabbisognoEnergiaIlluminazione", "FabbisognoEnergiaAcs", "DatoCatastale", "FBozza", "fAnnullato",
    "Annotazioni", "fCertificatoNew"};

// Tests the certificate in memory, from the fields of the open project, and separately the code
// look-up and the complete export to a file. The changes a test makes to the project, the
// separators or the configuration reach the writer through shared state, so they must come before
// the call that reads them.
class Sace : public ProvaEsportazioni {
protected:
    // Writes the root with the fixed municipality code 99 instead of looking it up, then parses
    // the text again. The returned node is a handle into doc_, which each call loads anew, so a
    // node from an earlier call must not be used after the next one.
    pugi::xml_node Certificato()
    {
        ScrittoreXml x;
        std::optional<ConfigurazioneEsportazioni> c = LeggiConfigurazione(ambiente_, nullptr);
        EXPECT_TRUE(c.has_value());
        ScriviRadiceSACE(ProgettoCorrente(), *c, 99, x);
        const QByteArray testo = x.Prendi();
        EXPECT_TRUE(Carica(doc_, testo));
        return doc_.child("Certificati").child("Certificato");
    }
    // A member and not a local of Certificato, because the nodes returned are valid only as long
    // as their document.
    pugi::xml_document doc_;
};

TEST_F(Sace, TheCertificateAndItsValues)
{
    // The fields are set by hand and no calculation is run, so the expected strings below can be
    // traced to these numbers.
    Progetto& p = documento_.Aperto();
    TipoDatiGenerali& g = p.DatiGenerali;
    g.acqua_calda = 0;
    // Two decimals, rounded: 1234.567 must come out as 1234.57, with no thousands separator.
    g.volume = 1234.567f;
    // Written without decimals, so 2345.6 becomes 2346. It also settles the climatic zone, since
    // the letter is blank: in the Italian zones, E runs from above 2100 to 3000 degree days.
    g.DatiClimatici.gradi_giorno = 2345.6f;
    g.DatiClimatici.zona_climatica = QStringLiteral(" ");
    g.immobile_indirizzo = QStringLiteral(" Via Emilia ");
    g.categoria = QStringLiteral("E.1(3)");
    // Divided by 3.6, the megajoules in a kilowatt-hour: 36000 gives 10000.00.
    p.Qp_H_tot = 36000;
    p.EPgl = 50;
    // As a float this lies just above 12.345, so it rounds up to 12.35. It also falls in the
    // second band of the table below, 10 to 20, which keeps it apart from the class expected for
    // EPgl.
    p.EPe = 12.345f;
    p.TabellaPrestazioneGlobale = {10, 20, 30, 40, 60, 80, 100, 100};
    // The certificate is written once with comma and point in these roles and once with them
    // swapped; the expected strings are the same, because the format's decimal point must not
    // follow the user's settings.
    for (const SeparatoriNumerici sep : {SeparatoriNumerici{QLatin1Char(','), QLatin1Char('.')},
                                         SeparatoriNumerici{QLatin1Char('.'), QLatin1Char(',')}}) {
        Separatori() = sep;
        const pugi::xml_node c = Certificato();
        EXPECT_STREQ(doc_.child("Certificati").attribute("xmlns").value(), "http://sace.prova.example/SaCe");
        // Compares names, order and repetitions in one go, including the element that occurs
        // twice.
        EXPECT_EQ(NomiFigli(c), ElementiCertificato);
        EXPECT_STREQ(c.child_value("fImpiantoTermicoProduzioneAcs"), "4");
        // The code handed over by Certificato, not one read from the table.
        EXPECT_STREQ(c.child_value("IDCodiceCatastale"), "99");
        EXPECT_STREQ(c.child_value("VolumeRiscaldato"), "1234.57");
        EXPECT_STREQ(c.child_value("Gradigiorno"), "2346");
        EXPECT_STREQ(c.child_value("ZonaClimatica"), "E"); // of its degree days, the site having no letter
        EXPECT_STREQ(c.child_value("Indirizzo"), " Via Emilia "); // as stored
        EXPECT_STREQ(c.child_value("IDUnitaImmobiliare"), "12");
        EXPECT_STREQ(c.child_value("FabbisognoEnergiaInvernale"), "10000.00");
        EXPECT_STREQ(c.child_value("Eptotlim"), "0.00");
        EXPECT_STREQ(c.child_value("Epest"), "12.35");
        // The class of the global index (class D: 40 < 50 <= 60), not the summer index.
        EXPECT_STREQ(c.child_value("ClassePrestazionale"), "D");
        // child_value finds only the first element of a name, so a selection is needed to see
        // both. They stand at positions 6 and 17 of the list, counted from 0.
        const pugi::xpath_node_set attestati = c.select_nodes("IDRifTipoAttestato");
        ASSERT_EQ(attestati.size(), 2u);
        EXPECT_EQ(ElementiCertificato.indexOf("IDRifTipoAttestato"), 6);
        EXPECT_EQ(ElementiCertificato.lastIndexOf("IDRifTipoAttestato"), 17);
        EXPECT_EQ(NomiFigli(c.child("DatoCatastale")), (QStringList{"Foglio", "Mappatura", "SubMappatura"}));
    }
    // Puts the shared separators back to their defaults after the loop.
    Separatori() = SeparatoriNumerici{};
    // An index of 0 means there is nothing to classify: the element stays empty instead of falling
    // into the best class, although 0 lies below the first bound.
    p.EPgl = 0;
    EXPECT_STREQ(Certificato().child_value("ClassePrestazionale"), "");
}

TEST_F(Sace, CategoryCodes)
{
    // The whole text must match: a trailing space, a lower-case letter or an unknown category
    // gives an empty code. E.1(1) is told apart by its wording, 2 with the colleges and 1 without
    // them, while E.1(3) and E.4(1) share code 12.
    const std::pair<const char*, const char*> casi[] = {
        {"E.1(1) collegi, case di pena, conventi e caserme", "2"},
        {"E.1(1) esclusi collegi, case di pena, conventi e caserme", "1"},
        {"E.1(2)", "10"}, {"E.1(3)", "12"}, {"E.4(1)", "12"}, {"E.2", "3"}, {"E.6(3)", "17"}, {"E.8", "9"},
        {"E.1(3) ", ""},  {"e.2", ""},      {"E.9", ""},      {"", ""},
    };
    for (const auto& [categoria, codice] : casi)
        EXPECT_EQ(UnitaImmobiliareSACE(QString::fromLatin1(categoria)), QString::fromLatin1(codice)) << categoria;
}

TEST_F(Sace, MunicipalityCodeLookUp)
{
    QString messaggio;
    // The look-up returns an optional, so a missing result stays distinct from a code with the
    // value 0.
    EXPECT_EQ(LeggiCodiceEmiliaRomagna(ambiente_, QStringLiteral("F205"), &messaggio), 99);
    EXPECT_EQ(LeggiCodiceEmiliaRomagna(ambiente_, QStringLiteral("f205"), &messaggio), 99); // as the Access engine compares
    // A cadastral code that yields nothing gives no value, and the message quotes the code so that
    // the user can tell which municipality is meant.
    EXPECT_FALSE(LeggiCodiceEmiliaRomagna(ambiente_, QStringLiteral("Z000"), &messaggio));
    EXPECT_TRUE(messaggio.contains(QLatin1String("\"Z000\""))) << messaggio.toStdString();
    // Here the message must quote the text "abc" as well as the municipality: it cannot serve as
    // the whole number the look-up returns.
    EXPECT_FALSE(LeggiCodiceEmiliaRomagna(ambiente_, QStringLiteral("X999"), &messaggio));
    EXPECT_TRUE(messaggio.contains(QLatin1String("\"X999\"")) && messaggio.contains(QLatin1String("\"abc\"")))
        << messaggio.toStdString();
    // From here the table itself is the trouble, first absent and then unreadable; in both cases
    // the message still names the code that was asked for.
    QFile::remove(dati_ + QLatin1Char('/') + NomeFileCodiciEmiliaRomagna);
    EXPECT_FALSE(LeggiCodiceEmiliaRomagna(ambiente_, QStringLiteral("F205"), &messaggio));
    EXPECT_TRUE(messaggio.contains(QLatin1String("\"F205\""))) << messaggio.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dati_ + QLatin1Char('/') + NomeFileCodiciEmiliaRomagna)); // not created
    // A file that is no table.
    QFile finto(dati_ + QLatin1Char('/') + NomeFileCodiciEmiliaRomagna);
    ASSERT_TRUE(finto.open(QIODevice::WriteOnly));
    finto.write("non una tabella");
    finto.close();
    EXPECT_FALSE(LeggiCodiceEmiliaRomagna(ambiente_, QStringLiteral("F205"), &messaggio));
    EXPECT_TRUE(messaggio.contains(QLatin1String("\"F205\""))) << messaggio.toStdString();
}

TEST_F(Sace, AFailedLookUpOrMissingValuesWriteNothing)
{
    CostruisciProgettoEsportazioni();
    const QString percorso = File(QStringLiteral("sace.xml"));
    // Old content in the target shows whether a failed export touches it: it must still read
    // "vecchio" after each refusal.
    Scrivi(percorso, "vecchio");
    // The two codes the look-up test shows to fail, each in its own way; here the failure must
    // reach the caller of the export with the code in its message.
    for (const char* codice : {"Z000", "X999"}) {
        documento_.Aperto().DatiGenerali.DatiClimatici.CodiceCatasto = QString::fromLatin1(codice);
        const EsitoEsportazioneRegionale esito = EsportaXMLSACE(ContestoProva(), percorso);
        EXPECT_FALSE(esito.scritto);
        EXPECT_TRUE(esito.messaggio.contains(QString::fromLatin1(codice))) << esito.messaggio.toStdString();
        EXPECT_EQ(Leggi(percorso), "vecchio");
    }

    // A code that can be found again, so that the next refusal can come only from the
    // configuration.
    documento_.Aperto().DatiGenerali.DatiClimatici.CodiceCatasto = QStringLiteral("F205");
    QJsonObject valori = ConfigurazioneProva();
    valori.insert(QStringLiteral("NamespaceSACE"), QString());
    valori.insert(QStringLiteral("ValidazioneSACE"), QString());
    ScriviConfigurazione(dati_, valori);
    EsitoEsportazioneRegionale esito = EsportaXMLSACE(ContestoProva(), percorso);
    EXPECT_FALSE(esito.scritto);
    // The missing values are gathered into one message, separated by a comma, and not reported one
    // at a time.
    EXPECT_TRUE(esito.messaggio.contains(QLatin1String("NamespaceSACE, ValidazioneSACE")))
        << esito.messaggio.toStdString();
    EXPECT_EQ(Leggi(percorso), "vecchio");

    // Only the validation missing: written, and said so.
    valori.insert(QStringLiteral("NamespaceSACE"), QStringLiteral("http://sace.prova.example/SaCe"));
    ScriviConfigurazione(dati_, valori);
    esito = EsportaXMLSACE(ContestoProva(), percorso);
    // Written and yet with a message: the text alone does not mean failure, so a caller must look
    // at scritto to know whether there is a file.
    EXPECT_TRUE(esito.scritto);
    EXPECT_TRUE(esito.messaggio.startsWith(QLatin1String("Attenzione!")));
    EXPECT_TRUE(esito.messaggio.contains(QLatin1String("ValidazioneSACE"))) << esito.messaggio.toStdString();
    // The old content has now given way to the new certificate, with the configured namespace on
    // its root.
    EXPECT_TRUE(Leggi(percorso).contains("<Certificati xmlns=\"http://sace.prova.example/SaCe\">"));
}

} // namespace CALDAVIA_ID_SORGENTE
