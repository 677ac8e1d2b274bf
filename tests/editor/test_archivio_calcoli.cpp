// The editor's plant computations and the generator taken or cleared,
// without archive.
#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "editor/DatiEdificio.h"
#include "editor/GeneratoreProgetto.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

// Checks the editor's plant computations that work on the model alone: the recovery factor read
// from tables, the unit of the energy performance chosen from the category text, and a generator
// record copied into the project or cancelled from it. The first two are given plain values or a
// document's general data. The generator tests share a fixture that renews the program's state and
// holds its own document, and they check both the values that change and those that must survive.
struct CasoRipresa {
    int16_t inattivita, calo, massa, periodo;
    float atteso;
};

TEST(FattoreRipresa, TabelleDellaNorma)
{
    // The first four numbers are positions in the choice lists, not hours or kelvin: a calo of 3
    // means 4 K and a periodo of 2 means 3 h. The last five rows each put one position outside its
    // list, at -1 or past the end, and must give 0 instead of reading beyond a table.
    const CasoRipresa casi[] = {
        {0, 0, 1, 2, 13}, // max 12 h, 1 K reads the 2 K row, media, 3 h
        {0, 1, 1, 2, 13},
        {0, 3, 0, 3, 11}, // max 12 h, 4 K, bassa, 4 h
        {0, 2, 2, 0, 27},
        {1, 3, 0, 0, 45}, // max 8 h, 4 K reads the 3 K row, 1 h
        {1, 2, 0, 0, 45},
        {1, 0, 2, 3, 2},
        {1, 1, -1, 1, 11}, // the mass is not needed for max 8 h
        {-1, 0, 0, 0, 0},
        {0, -1, 1, 2, 0},
        {0, 0, -1, 2, 0},
        {0, 0, 1, 4, 0},
        {1, 4, 0, 0, 0},
        {2, 0, 0, 0, 0},
    };
    for (const CasoRipresa& c : casi)
        EXPECT_EQ(fattore_ripresa(c.inattivita, c.calo, c.massa, c.periodo), c.atteso)
            << c.inattivita << " " << c.calo << " " << c.massa << " " << c.periodo;
    // With inattivita 1 the thermal mass plays no part, so the three masses give the same 9.
    for (int16_t massa = 0; massa <= 2; ++massa)
        EXPECT_EQ(fattore_ripresa(1, 1, massa, 2), 9);
}

TEST(FattoreRipresa, ScriveIlModelloEIlTesto)
{
    DocumentoProgetto doc;
    auto& d = doc.Aperto().DatiGenerali;
    // This value must be overwritten. The choices below are those of the first row of the table
    // test, so both the returned text and the model become 13.
    d.fattore_ripresa = 20; // typed into the box
    d.inattivita_notturna = 0;
    d.calo_temperatura = 0;
    d.massa_effettiva = 1;
    d.periodo_ripresa = 2;
    EXPECT_EQ(calcola_fattore_ripresa(d), QStringLiteral("13"));
    EXPECT_EQ(d.fattore_ripresa, 13);
}

TEST(UnitaPrestazione, PerPosizioneDellaCategoria)
{
    // The first two categories share the code E.1(1) and differ only in the words after it, yet
    // one is rated by volume and the other by floor area. The text after the code therefore
    // counts, and an empty category falls back to volume.
    const std::pair<const char*, const char*> casi[] = {
        {"E.1(1) collegi, case di pena, conventi e caserme", "[kWh/m³ anno]"},
        {"E.1(1) esclusi collegi, case di pena, conventi e caserme", "[kWh/m² anno]"},
        {"E.1(2)", "[kWh/m² anno]"},
        {"E.1(3)", "[kWh/m² anno]"},
        {"E.2", "[kWh/m³ anno]"},
        {"", "[kWh/m³ anno]"},
    };
    for (const auto& [categoria, unita] : casi)
        EXPECT_EQ(UnitaPrestazioneEnergetica(QString::fromUtf8(categoria)), QString::fromUtf8(unita)) << categoria;
}

class GeneratoreSenzaArchivio : public ::testing::Test {
protected:
    // The document is a member, so each test starts with a new one; this call renews the state
    // that belongs to the whole program.
    void SetUp() override { prova::AmbienteNuovo(); }
    Progetto& p() { return doc.Aperto(); }
    DocumentoProgetto doc;
};

TEST_F(GeneratoreSenzaArchivio, ApplicaCopiaLaRigaEMarcaIlProgetto)
{
    GeneratoreArchivio r;
    r.modello = QStringLiteral("-");
    r.marca = QStringLiteral("Orvesta");
    r.tipo = 0;
    r.PotenzaNom = 24;
    r.Rend100 = 92;
    r.Rend30 = 95;
    r.PotenzaAusiliariElettrici = 0.1f;
    r.pd = 1;
    r.pf = 2;
    r.pfbs = 0.3f;
    r.TipoCombustione = 2;
    r.COP = 3;
    r.FluidoTermovettore = 3;
    r.TipoPompaCalore = 1;
    r.Combustibile = QStringLiteral("Metano");
    r.TipoCombustibile = 10;
    r.TempFluido = 60;
    const QByteArray immagine("bmp");
    p().DatiGenerali.tipo_calcolo_etatu = 1;
    ApplicaGeneratore(doc, r, immagine);
    const auto& g = p().DatiGenerali;
    EXPECT_EQ(g.tipog, QStringLiteral("C"));
    EXPECT_EQ(g.descrizione_generatore, QStringLiteral("Generatore a combustione "));
    EXPECT_EQ(g.modello_generatore, QStringLiteral("-"));
    // The value fits 24 / 0.9 = 26.67 rounded to one decimal. It does not come from Rend100, which
    // would give 24 / 0.92 = 26.1.
    EXPECT_FLOAT_EQ(g.potenza_focolare, 26.7f);
    EXPECT_EQ(g.potenza_utile, 24);
    EXPECT_EQ(g.resa, 24);
    EXPECT_EQ(p().RendUtile100, 92);
    EXPECT_EQ(p().RendUtile30, 95);
    EXPECT_EQ(g.pf, 2);
    EXPECT_EQ(g.deltateta, 60);
    EXPECT_EQ(g.fluido, QStringLiteral("N"));
    EXPECT_EQ(g.tipo_pompa, QStringLiteral("C"));
    EXPECT_EQ(p().TipoCaldaia, 2);
    EXPECT_EQ(g.PCI, 0); // "Altro"
    EXPECT_EQ(g.PCS, 0);
    EXPECT_EQ(g.tipo_calcolo_etatu, 1); // the method is not the generator's
    EXPECT_EQ(p().immagineGeneratore, immagine);
    EXPECT_TRUE(p().ProgettoModificato);
    EXPECT_TRUE(ProgettoHaGeneratore(p()));
}

TEST_F(GeneratoreSenzaArchivio, TipiFuoriElencoLascianoIlValore)
{
    p().DatiGenerali.tipog = QStringLiteral("P");
    p().DatiGenerali.tipo_pompa = QStringLiteral("C");
    GeneratoreArchivio r;
    // Neither 2 is a known position, so the letters already in the project stay and no description
    // is written. Without a description the project still counts as having no generator. With tipo
    // 1 the description appears, although the pump type is still unknown.
    r.tipo = 2;
    r.TipoPompaCalore = 2;
    ApplicaGeneratore(doc, r, {});
    EXPECT_EQ(p().DatiGenerali.tipog, QStringLiteral("P"));
    EXPECT_EQ(p().DatiGenerali.tipo_pompa, QStringLiteral("C"));
    EXPECT_EQ(p().DatiGenerali.descrizione_generatore, QString());
    EXPECT_FALSE(ProgettoHaGeneratore(p()));
    EXPECT_EQ(p().DatiGenerali.potenza_focolare, 0);
    r.tipo = 1;
    ApplicaGeneratore(doc, r, {});
    EXPECT_EQ(p().DatiGenerali.descrizione_generatore, QStringLiteral("Pompa di calore "));
}

TEST_F(GeneratoreSenzaArchivio, CancellaLiberaLeTubazioni)
{
    auto& g = p().DatiGenerali;
    g.descrizione_generatore = QStringLiteral("Generatore a combustione ");
    g.rend_generazione_tipo_generatore = 3;
    g.numero_tubazioni = 2;
    p().elementi_rete[1].in_uso = QStringLiteral("S");
    p().elementi_rete[2].in_uso = QStringLiteral("S");
    p().elementi_rete[2].lunghezza = 12;
    p().immagineGeneratore = "x";
    p().TipoCaldaia = 2;
    {
        // A refusal must leave everything as it was, and No is also the default answer of the
        // question.
        CatturaMessaggi no({RispostaMessaggio::No});
        EXPECT_FALSE(CancellaGeneratore(doc));
        ASSERT_EQ(no.messaggi.size(), 1u);
        EXPECT_EQ(no.messaggi[0].testo, QStringLiteral("Cancellare il generatore dal progetto?"));
        EXPECT_EQ(no.messaggi[0].predefinita, RispostaMessaggio::No);
    }
    EXPECT_FALSE(p().ProgettoModificato);
    EXPECT_EQ(g.numero_tubazioni, 2);

    CatturaMessaggi si({RispostaMessaggio::Si});
    EXPECT_TRUE(CancellaGeneratore(doc));
    EXPECT_EQ(g.rend_generazione_tipo_generatore, 9);
    EXPECT_EQ(g.numero_tubazioni, 0);
    // The loop includes slot 0 and the last slot: pipes are blanked over the whole array, not just
    // the two that were in use.
    for (int k = 0; k <= MaxTubazioni; ++k) {
        EXPECT_FALSE(InUso(p().elementi_rete[k].in_uso)) << k;
        EXPECT_EQ(p().elementi_rete[k].lunghezza, 0) << k;
    }
    // Cancelling restores the defaults of a blank project, several of which are not 0, such as a
    // PCI of 31.65 and a quantity of 250. TipoCaldaia is left alone and keeps the 2 set above.
    EXPECT_EQ(g.acqua_calda, 1);
    EXPECT_EQ(g.rend_distr_11300_2_prosp_21_1, -1);
    EXPECT_EQ(g.ubicazione_generatore, 2);
    EXPECT_FLOAT_EQ(g.PCI, 31.65f);
    EXPECT_EQ(p().litriOra_quantita, 250);
    EXPECT_EQ(p().TipoCaldaia, 2);
    EXPECT_TRUE(p().immagineGeneratore.isEmpty());
    EXPECT_FALSE(ProgettoHaGeneratore(p()));
    EXPECT_TRUE(p().ProgettoModificato);
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
