// A site whose climate record lacks the monthly temperatures or irradiations
// (as a municipality of the degree-day table has it): the calculation names
// what is missing and where to take it, and computes nothing.
#include "calc/progetto_prova.h"

#include <gtest/gtest.h>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

void SvuotaTemperature(DatiClimatici& c) { c.temperature_esterne.fill(0); }
void SvuotaIrradiazioni(DatiClimatici& c)
{
    for (auto& mese : c.irraggiamenti)
        mese.fill(0);
}

TEST(ClimaMancante, IlCalcoloSiFermaENominaComuneEValoriMancanti)
{
    const struct {
        const char* caso;
        const char* comune;
        const char* provincia;
        bool temperature, irradiazioni; // emptied
        const char* atteso;
    } casi[] = {
        {"both", "Milano", "MI", true, true,
         "nei dati climatici del comune di Milano (MI) mancano le temperature medie mensili e le irradiazioni."},
        {"temperatures", "Reggio nell'Emilia", "RE", true, false,
         "nei dati climatici del comune di Reggio nell'Emilia (RE) mancano le temperature medie mensili."},
        {"irradiation", "Agliè", "TO", false, true,
         "nei dati climatici del comune di Agliè (TO) mancano le irradiazioni."},
        {"no municipality", "", "  ", true, true,
         "nei dati climatici del sito mancano le temperature medie mensili e le irradiazioni."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        CostruisciProgettoProva();
        DatiClimatici& clima = ProgettoCorrente().DatiGenerali.DatiClimatici;
        clima.comune = QString::fromUtf8(c.comune);
        clima.provincia = QString::fromLatin1(c.provincia);
        if (c.temperature)
            SvuotaTemperature(clima);
        if (c.irradiazioni)
            SvuotaIrradiazioni(clima);
        esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
        const Progetto& p = ProgettoCorrente();
        EXPECT_TRUE(p.CalcoloInterrotto.startsWith(QStringLiteral("Calcolo non eseguito: ")))
            << p.CalcoloInterrotto.toStdString();
        EXPECT_TRUE(p.CalcoloInterrotto.contains(QString::fromUtf8(c.atteso))) << p.CalcoloInterrotto.toStdString();
        // How to fill them in.
        EXPECT_TRUE(p.CalcoloInterrotto.contains(QStringLiteral("digitarle dalla norma UNI 10349")));
        EXPECT_TRUE(p.CalcoloInterrotto.contains(
            QStringLiteral("strumenti del menu \"Calcolo\" da un comune di riferimento che le possiede")));
        // Shown where the warnings are, and nothing calculated.
        ASSERT_EQ(p.NumeroAvvisiFabbisogno, 1);
        ASSERT_EQ(p.NumeroAvvisiDispersioni, 1);
        EXPECT_EQ(p.AvvisiFabbisogno[1], p.CalcoloInterrotto);
        EXPECT_EQ(p.AvvisiDispersioni[1], p.CalcoloInterrotto);
        EXPECT_EQ(p.Q_H_edificio_totale, 0);
        EXPECT_EQ(p.Q_risc_tot, 0);
        EXPECT_EQ(p.EPi, 0);
        // Only the warnings differ from a reset.
        EXPECT_EQ(RisultatiCalcolati(p),
                  (std::vector<std::string>{"NumeroAvvisiFabbisogno", "NumeroAvvisiDispersioni"}));
    }
}

TEST(ClimaMancante, UnClimaCompletoOUnProgettoSenzaZoneSiCalcolano)
{
    CostruisciProgettoProva();
    esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(ProgettoCorrente().CalcoloInterrotto, QString());
    EXPECT_GT(ProgettoCorrente().Q_H_edificio_totale, 0);
    EXPECT_TRUE(DatiClimaticiMancanti(ProgettoCorrente().DatiGenerali.DatiClimatici).isEmpty());
    // One month with a value is a typed series (0 °C is a temperature).
    ProgettoCorrente().DatiGenerali.DatiClimatici.temperature_esterne.fill(0);
    ProgettoCorrente().DatiGenerali.DatiClimatici.temperature_esterne[7] = 0.1f;
    EXPECT_TRUE(DatiClimaticiMancanti(ProgettoCorrente().DatiGenerali.DatiClimatici).isEmpty());

    // A new project: no zone to calculate, nothing to stop.
    AzzeraAmbiente();
    esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(ProgettoCorrente().CalcoloInterrotto, QString());
    for (int i = 1; i <= ProgettoCorrente().NumeroAvvisiFabbisogno; ++i)
        EXPECT_FALSE(ProgettoCorrente().AvvisiFabbisogno[size_t(i)].startsWith(QStringLiteral("Calcolo non eseguito")));
}

TEST(ClimaMancante, IlClimaDiRiferimentoSenzaValoriMensiliFermaIlCalcolo)
{
    CostruisciProgettoProva();
    Impostazioni().TipoTarga = 2;
    ServiziCalcolo().CaricaDatiClimaticiComune = [](const QString&, DatiClimatici& d, QString&) {
        d.comune = QStringLiteral("Torino");
        d.provincia = QStringLiteral("TO");
        SvuotaTemperature(d);
        SvuotaIrradiazioni(d);
        return true;
    };
    esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
    EXPECT_TRUE(ProgettoCorrente().CalcoloInterrotto.contains(QStringLiteral("comune di Torino (TO) mancano le "
                                                                            "temperature medie mensili")))
        << ProgettoCorrente().CalcoloInterrotto.toStdString();
    EXPECT_EQ(ProgettoCorrente().DatiGenerali.DatiClimatici.comune, QStringLiteral("MILANO")); // the site's kept
    EXPECT_EQ(ProgettoCorrente().EPi, 0);
    ServiziCalcolo() = ServiziMotoreCalcolo{};
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
