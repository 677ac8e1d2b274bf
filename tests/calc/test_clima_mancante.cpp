// A site whose climate record lacks the monthly temperatures or irradiations
// (as a municipality of the degree-day table has it): the calculation names
// what is missing and where to take it, and computes nothing.
#include "calc/progetto_prova.h"

#include <gtest/gtest.h>

#include <limits>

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
// A site whose archive row had no degree days or design temperature holds
// them unknown (NaN): the calculation names each, with the words agreeing,
// and computes nothing. A project of rooms alone needs only the design
// temperature; 0 °C is a design temperature, and the altitude is not asked.
TEST(ClimaMancante, GradiGiornoETemperaturaDiProgettoIgnotiFermanoIlCalcolo)
{
    constexpr float ignoto = std::numeric_limits<float>::quiet_NaN();
    const QString dove = QStringLiteral(" nella scheda del comune dell'archivio dei dati climatici (menu Archivi, Dati "
                                        "climatici): ");
    const struct {
        const char* caso;
        float gradiGiorno, temprif, altitudine;
        bool temperature; // the monthly temperatures emptied
        bool soloLocali;  // the zones deleted, the rooms kept
        QString atteso;   // the reason, empty when the calculation runs
    } casi[] = {
        {"degree days", ignoto, -8, 120, false, false,
         QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di MILANO (MI) mancano i gradi giorno. "
                        "Inserirli") + dove + QStringLiteral("digitarli, oppure ricavarli con gli strumenti del menu "
                        "\"Calcolo\" da un comune di riferimento che li possiede. Poi riprendere nel progetto i dati "
                        "climatici del comune.")},
        {"design temperature", 2404, ignoto, 120, false, false,
         QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di MILANO (MI) manca la temperatura "
                        "esterna di progetto. Inserirla") + dove + QStringLiteral("digitarla, oppure ricavarla con gli "
                        "strumenti del menu \"Calcolo\" da un comune di riferimento che la possiede. Poi riprendere "
                        "nel progetto i dati climatici del comune.")},
        {"both and the monthly temperatures", ignoto, ignoto, 120, true, false,
         QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di MILANO (MI) mancano i gradi giorno, la "
                        "temperatura esterna di progetto e le temperature medie mensili. Inserirli") + dove +
             QStringLiteral("digitarli (i valori mensili dalla norma UNI 10349), oppure ricavarli con gli strumenti "
                            "del menu \"Calcolo\" da un comune di riferimento che li possiede. Poi riprendere nel "
                            "progetto i dati climatici del comune.")},
        {"rooms alone, no design temperature", ignoto, ignoto, 120, true, true,
         QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di MILANO (MI) manca la temperatura "
                        "esterna di progetto.")},
        {"rooms alone with their design temperature", ignoto, -8, 120, true, true, QString()},
        {"0 °C and no altitude", 2404, 0, ignoto, false, false, QString()},
        // No municipality has 0 degree days: the zeros of a site placed by an
        // older search, which also left 0 °C, no altitude and no zone.
        {"0 degree days", 0, -8, 120, false, false,
         QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di MILANO (MI) mancano i gradi giorno. "
                        "Inserirli")},
        {"0 degree days, 0 °C, no altitude", 0, 0, 0, false, false,
         QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di MILANO (MI) mancano i gradi giorno. "
                        "Inserirli")},
        {"rooms alone with 0 degree days", 0, -8, 120, true, true, QString()},
        // Nor below 0: such a value is unknown too.
        {"-100 degree days", -100, -8, 120, false, false,
         QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di MILANO (MI) mancano i gradi giorno. "
                        "Inserirli")},
        {"rooms alone with -100 degree days", -100, -8, 120, true, true, QString()},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        CostruisciProgettoProva();
        Progetto& p = ProgettoCorrente();
        DatiClimatici& clima = p.DatiGenerali.DatiClimatici;
        clima.gradi_giorno = c.gradiGiorno;
        clima.temprif = c.temprif;
        clima.altezza_slm = c.altitudine;
        if (c.temperature)
            SvuotaTemperature(clima);
        if (c.soloLocali)
            for (ZonaTermica& z : p.ZoneTermiche)
                z.in_uso = QStringLiteral("N");
        esegui_calcoli(p, Impostazioni(), ServiziCalcolo());
        if (c.atteso.isEmpty()) {
            EXPECT_EQ(p.CalcoloInterrotto, QString());
            EXPECT_GT(p.Q_risc_tot, 0);
            continue;
        }
        EXPECT_TRUE(p.CalcoloInterrotto.startsWith(c.atteso)) << p.CalcoloInterrotto.toStdString();
        EXPECT_EQ(p.AvvisiFabbisogno[1], p.CalcoloInterrotto);
        EXPECT_EQ(RisultatiCalcolati(p),
                  (std::vector<std::string>{"NumeroAvvisiFabbisogno", "NumeroAvvisiDispersioni"}));
    }
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
