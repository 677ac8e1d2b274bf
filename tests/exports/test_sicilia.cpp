// The Sicilian form: the cells of row 4 read back by xlrd, the address of
// G4, the cells written only on their condition, and failures that leave no
// new file.
#include "ambiente_esportazioni.h"
#include "exports/Sicilia.h"
#include "platform/lettura_xls.h"

#include <QJsonArray>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Each test exports the program's open document to a real .xls file and reads the file back as
// JSON, so what is checked is the saved workbook and not the exporter's own data. Celle gives the
// cells of the single sheet keyed by reference, and Cella takes the text of one of them. The
// document is shared through documento_, so the tests change its fields between exports and write
// to the same path again.
class Sicilia : public ProvaEsportazioni {
protected:
    // The cells of the written form as reference -> text.
    QJsonObject Celle(const QString& percorso)
    {
        const QJsonObject letto = LeggiXls(percorso);
        // EXPECT and not ASSERT, because a googletest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_EQ(letto.value(QStringLiteral("order")).toArray(), QJsonArray{FoglioModuloSicilia});
        return letto.value(QStringLiteral("sheets")).toObject().value(FoglioModuloSicilia).toObject().value(
            QStringLiteral("cells")).toObject();
    }
    static QString Cella(const QJsonObject& celle, const char* rif)
    {
        // A reference that isn't in the form gives an empty array, whose element 1 is undefined
        // and reads as an empty string. An absent cell and an empty one therefore look the same
        // here; use contains() to tell them apart.
        return celle.value(QString::fromLatin1(rif)).toArray().at(1).toString();
    }
};

TEST(ModuloSicilia, AddressOfG4)
{
    struct Caso {
        const char *indirizzo, *civico, *interno, *atteso;
    };
    // The parts are trimmed, then joined: ", " goes before the civico and " int. " before the
    // interno, each only when its part is present. Without a street the whole address is empty,
    // even with a civico of 12.
    const Caso casi[] = {{"Via Roma", "12", "3", "Via Roma, 12 int. 3"},
                         {" Via Roma ", " 12 ", "", "Via Roma, 12"},
                         {"Via Roma", "", "3", "Via Roma int. 3"},
                         {"", "12", "3", ""},
                         {"   ", "12", "", ""}};
    for (const Caso& c : casi) {
        TipoDatiGenerali g;
        g.immobile_indirizzo = QString::fromLatin1(c.indirizzo);
        g.immobile_civico = QString::fromLatin1(c.civico);
        g.immobile_interno = QString::fromLatin1(c.interno);
        EXPECT_EQ(IndirizzoSicilia(g), QString::fromLatin1(c.atteso)) << c.indirizzo << "|" << c.civico;
    }
}

TEST_F(Sicilia, RowFourReadBackByAnIndependentReader)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    CostruisciProgettoEsportazioni();
    const QString percorso = File(QStringLiteral("modulo.xls"));
    ASSERT_TRUE(EsportaExcelSicilia(ContestoProva(), percorso).scritto);
    // CDFV2 is how the file utility names the compound document container that holds a binary
    // .xls.
    EXPECT_TRUE(TipoFile(percorso).contains(QLatin1String("CDFV2"))) << TipoFile(percorso).toStdString();
    QJsonObject celle = Celle(percorso);
    const std::pair<const char*, const char*> attesi[] = {
        {"D4", "MI"},          {"E4", "MILANO"}, {"G4", "Via Roma, 12 int. 3"}, {"H4", "12"},
        {"I4", "345"},         {"J4", "6"},      {"K4", "X"},                   {"L4", "X"},
        {"P4", "C"},           {"Q4", "14/12/2010"}, {"R4", "Anna Bianchi"},    {"T4", "Ingegneri"},
        {"U4", "MI"},          {"V4", "1234"},   {"W4", "Mario Rossi"},
        {"AB4", "Software utilizzato: Caldavia 6 prova"}};
    for (const auto& [rif, testo] : attesi)
        EXPECT_EQ(Cella(celle, rif), QString::fromUtf8(testo)) << rif;
    EXPECT_FALSE(Cella(celle, "O4").isEmpty()); // the class of the recalculated index
    // The 16 pairs above plus O4 make 17, so a cell written beyond those fails here.
    EXPECT_EQ(celle.size(), 17);
    for (const QString& chiave : celle.keys())
        EXPECT_TRUE(chiave.endsWith(QLatin1Char('4'))) << chiave.toStdString(); // no headings

    // The conditions of K4 and L4, and no class without an index.
    Comandi().Voce(QStringLiteral("menu_fabbisogno")).ImpostaAbilitata(false);
    documento_.Aperto().Percentuale_acs_rinnovabile = 0;
    documento_.Aperto().DatiGenerali.tipog = QStringLiteral("A");
    documento_.Aperto().EPgl = 0;
    ASSERT_TRUE(EsportaExcelSicilia(ContestoProva(), percorso).scritto);
    celle = Celle(percorso);
    EXPECT_FALSE(celle.contains(QStringLiteral("K4")));
    EXPECT_FALSE(celle.contains(QStringLiteral("L4")));
    EXPECT_EQ(Cella(celle, "O4"), QString());
    // A negative index counts as no index, just like 0.
    documento_.Aperto().EPgl = -3;
    ASSERT_TRUE(EsportaExcelSicilia(ContestoProva(), percorso).scritto);
    EXPECT_EQ(Cella(Celle(percorso), "O4"), QString());
}

TEST_F(Sicilia, ACellOrATargetThatFailsLeavesNoNewFile)
{
    CostruisciProgettoEsportazioni();
    const QString percorso = File(QStringLiteral("modulo.xls"));
    Scrivi(percorso, "vecchio");
    // An .xls cell holds at most 32767 characters, so 40000 can't be written. The committente goes
    // to W4, the cell the message has to name.
    documento_.Aperto().DatiGenerali.committente = QString(40000, QLatin1Char('x'));
    EsitoEsportazioneRegionale esito = EsportaExcelSicilia(ContestoProva(), percorso);
    EXPECT_FALSE(esito.scritto);
    EXPECT_TRUE(esito.messaggio.startsWith(QLatin1String("Attenzione!")));
    EXPECT_TRUE(esito.messaggio.contains(QLatin1String("W4"))) << esito.messaggio.toStdString();
    EXPECT_EQ(Leggi(percorso), "vecchio");

    documento_.Aperto().DatiGenerali.committente = QStringLiteral("Mario Rossi");
    // The target lies beneath modulo.xls, which is a file and not a folder, so it can't be
    // created. The committente is valid again, which leaves the target as the only cause.
    esito = EsportaExcelSicilia(ContestoProva(), percorso + QStringLiteral("/dentro.xls"));
    EXPECT_FALSE(esito.scritto);
    EXPECT_TRUE(esito.messaggio.startsWith(QLatin1String("Errore file"))) << esito.messaggio.toStdString();
    EXPECT_EQ(Leggi(percorso), "vecchio");

    QFile::remove(dati_ + QLatin1Char('/') + NomeFileConfigurazione);
    esito = EsportaExcelSicilia(ContestoProva(), percorso);
    EXPECT_FALSE(esito.scritto);
    EXPECT_TRUE(esito.messaggio.contains(NomeFileConfigurazione));
    EXPECT_EQ(Leggi(percorso), "vecchio");
}

} // namespace CALDAVIA_ID_SORGENTE
