// The calculation run again on the same project: every run gives the results
// of the first, a save and a reopening change none of them, and a run leaves
// the project's inputs as they were, apart from the few values that the
// calculation itself stores in the project.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "calc/progetto_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoJson.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "test_scrittura_prova.h"
#include "support/contesto_progetto.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

void ApriCompleto()
{
    prova::AzzeraAmbiente();
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
}

// A reference climate colder than any site's.
bool ClimaRiferimento(const QString& comune, DatiClimatici& d, QString&)
{
    d.comune = comune;
    d.temprif -= 3;
    for (int m = 1; m <= 12; ++m)
        d.temperature_esterne[size_t(m)] -= 2;
    return true;
}

// The small project with hot water heated in part by the sun, a typed share
// that the solar system replaces, the daily volume of a file older than 4.6
// (4 uses of 50 l) and no number of dwellings.
void ProgettoProvaConAcquaCalda()
{
    prova::CostruisciProgettoProva();
    prova::AggiungiSolareTermico();
    Stato().NumeroVersione = 6.19f;
    Progetto& p = ProgettoCorrente();
    p.Percentuale_acs_rinnovabile = 50;
    p.VersioneFileProgetto = 4.5f;
    p.Volume_acqua_calda = 0;
    p.Progetto_Giornaliero = 4;
    p.Progetto_Portata = 50;
    p.litriOra_numero_allogi = 0;
    p.litriOra_consumo_massimo_orario = 200;
}

struct Caso {
    const char* nome;
    std::function<void()> prepara;
    // The hot-water fields that a run stores in the project.
    std::vector<const char*> memorizzati;
};

const std::vector<Caso>& Casi()
{
    static const std::vector<Caso> casi = {
        {"completo.fvn", ApriCompleto, {"Percentuale_acs_rinnovabile"}},
        {"completo.fvn, Piemonte scale",
         [] {
             ApriCompleto();
             Impostazioni().TipoTarga = 2;
             ServiziCalcolo().CaricaDatiClimaticiComune = ClimaRiferimento;
         },
         {"Percentuale_acs_rinnovabile"}},
        {"small project", prova::CostruisciProgettoProva, {}},
        {"small project with hot water and solar collectors", ProgettoProvaConAcquaCalda,
         {"Percentuale_acs_rinnovabile", "Volume_acqua_calda", "litriOra_numero_allogi"}},
    };
    return casi;
}

QJsonObject Esegui()
{
    esegui_calcoli(DocumentoCorrente(), Impostazioni(), ServiziCalcolo());
    return RisultatiInJson(ProgettoCorrente(), ParametriCalcoloDa(Impostazioni()));
}

class CalcoloRipetuto : public ::testing::Test {
protected:
    // The test's own document, handed to what it tests.
    prova::DocumentoDiProva documento_;
    void SetUp() override { prova::AzzeraAmbiente(); }
    void TearDown() override { prova::AzzeraAmbiente(); }
};

TEST_F(CalcoloRipetuto, EveryRunGivesTheResultsOfTheFirst)
{
    for (const Caso& c : Casi()) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const QJsonObject primo = Esegui();
        // Not an empty comparison: the building, its zones and rooms have results.
        EXPECT_GT(documento_.Aperto().Q_H_edificio_totale, 0);
        EXPECT_GT(documento_.Aperto().Q_risc_tot, 0);
        EXPECT_GT(documento_.Aperto().EPgl, 0);
        EXPECT_FALSE(primo.value(QStringLiteral("ZonaTermica")).toArray().isEmpty());
        EXPECT_FALSE(primo.value(QStringLiteral("Locale")).toArray().isEmpty());
        const QJsonObject secondo = Esegui();
        EXPECT_EQ(prova::Differenze(primo, secondo), "");
        EXPECT_EQ(prova::Differenze(primo, Esegui()), "");
    }
}

TEST_F(CalcoloRipetuto, ASaveAndAReopeningChangeNoResult)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("ripetuto.fvn"));
    for (const Caso& c : Casi()) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const QJsonObject risultati = Esegui();
        CatturaMessaggi cattura;
        ASSERT_TRUE(SalvaProgettoXML(documento_.Documento(), percorso, prova::SalvataggioDelProgramma()));
        ASSERT_EQ(CaricaProgetto(documento_, percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
        EXPECT_EQ(prova::Differenze(risultati, Esegui()), "");
    }
}

TEST_F(CalcoloRipetuto, ARunChangesOnlyWhatTheCalculationStoresInTheProject)
{
    for (const Caso& c : Casi()) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const QJsonObject prima = ModelloInJson(documento_.Aperto());
        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        const QJsonObject dopo = ModelloInJson(documento_.Aperto());

        // What the run stores: the solar share of the hot water, the daily
        // volume of an older file, one dwelling at least.
        QJsonObject atteso = prima;
        QJsonObject acqua = atteso.value(QStringLiteral("DatiAcquaCalda")).toObject();
        const QJsonObject acquaDopo = dopo.value(QStringLiteral("DatiAcquaCalda")).toObject();
        for (const char* campo : c.memorizzati)
            acqua.insert(QString::fromLatin1(campo), acquaDopo.value(QString::fromLatin1(campo)));
        atteso.insert(QStringLiteral("DatiAcquaCalda"), acqua);
        EXPECT_EQ(prova::Differenze(atteso, dopo), "");

        const Progetto& p = documento_.Aperto();
        if (p.DatiGenerali.rinnovabili_solare_termico == 1) {
            EXPECT_FLOAT_EQ(p.Percentuale_acs_rinnovabile, 100 * p.copertura_st_tot);
        }
        if (c.memorizzati.size() == 3) {
            EXPECT_FLOAT_EQ(p.Volume_acqua_calda, 200);
            EXPECT_EQ(p.litriOra_numero_allogi, 1);
        }

        esegui_calcoli(documento_.Documento(), Impostazioni(), ServiziCalcolo());
        EXPECT_EQ(prova::Differenze(dopo, ModelloInJson(documento_.Aperto())), "");
    }
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
