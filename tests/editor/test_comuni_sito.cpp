// A project placed in a municipality of the archive a new install creates:
// the site search takes it with its degree days and zone, the calculation
// names the monthly values it lacks instead of running on zeros, and runs
// once they are typed into the archive, which keeps them when reopened.
#include "archives/Archivio.h"
#include "archives/ArchivioDatiClimatici.h"
#include "archives/Localita.h"
#include "calc/TabelleLegge.h"
#include "calc/progetto_prova.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Notifiche.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "editor/DatiClimaticiProgetto.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "support/contesto_archivio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

class ComuneDelSito : public ::testing::Test {
protected:
    void SetUp() override
    {
        CostruisciProgettoProva();
        ProgettoCorrente().DatiGenerali.DatiClimatici = DatiClimaticiVuoti();
        // The legal tables as the start-up fills them.
        ImpostaLimitiEPi(Impostazioni());
        ImpostaLimitiTrasmittanza(Impostazioni());
        ApriArchivio();
        porte_.ChiediRicerca = [this](const RichiestaRicercaArchivio&) -> std::optional<RicercaDigitata> {
            return RicercaDigitata{cercato, true};
        };
        porte_.SelezioneMultipla = [](const QString&, const CondizioneSql&) { return 0; };
    }
    void TearDown() override { ChiudiConnessione(NomeConnessioneArchivio); }
    void ApriArchivio()
    {
        ParametriArchivio a;
        a.percorso = dir.filePath(QStringLiteral("archivio.sqlite"));
        a.giorniComuniNuovoArchivio = Impostazioni().GiorniRiscaldamento;
        esito = ApriConnessioneArchivio(a);
        ASSERT_TRUE(esito.aperto) << esito.messaggio.toStdString();
    }
    bool Cerca(const QString& comune)
    {
        cercato = comune;
        CatturaMessaggi m({RispostaMessaggio::Si});
        return TrovaDatiClimatici(DocumentoCorrente(),
                                  {Stato(), sbStatusBar(), Comandi(), porte_, AvvisiDegliArchivi()});
    }

    QTemporaryDir dir;
    EsitoConnessione esito;
    QString cercato;
    // The search dialog and picker of the test.
    PorteArchivioEditor porte_;
};

TEST_F(ComuneDelSito, MilanoSiPrendeSiCompletaESiCalcola)
{
    EXPECT_EQ(esito.schema.comuniInseriti, 8105);
    ASSERT_TRUE(Cerca(QStringLiteral("milano")));
    const DatiClimatici& d = ProgettoCorrente().DatiGenerali.DatiClimatici;
    EXPECT_EQ(d.comune, QStringLiteral("Milano"));
    EXPECT_EQ(d.provincia, QStringLiteral("MI"));
    EXPECT_EQ(d.regione, QStringLiteral("Lombardia"));
    EXPECT_FLOAT_EQ(d.altezza_slm, 122);
    EXPECT_FLOAT_EQ(d.gradi_giorno, 2404);
    EXPECT_EQ(d.zona_climatica, QStringLiteral("E"));
    EXPECT_FLOAT_EQ(d.periodo_riscaldamento, float(Impostazioni().GiorniRiscaldamento[5]));
    EXPECT_EQ(RegioneProvincia(QStringLiteral("MI")), QStringLiteral("Lombardia"));

    // The decree's table has no design temperature: unknown, not 0 °C.
    EXPECT_TRUE(std::isnan(d.temprif));

    // Without monthly values and design temperature the calculation says
    // what is missing.
    esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
    const QString& motivo = ProgettoCorrente().CalcoloInterrotto;
    EXPECT_TRUE(motivo.contains(QStringLiteral("Milano (MI)"))) << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(QStringLiteral(
        "mancano la temperatura esterna di progetto, le temperature medie mensili e le irradiazioni")));
    EXPECT_TRUE(motivo.contains(QStringLiteral("UNI 10349")));
    EXPECT_TRUE(motivo.contains(QStringLiteral("\"Calcolo\"")));
    EXPECT_EQ(ProgettoCorrente().AvvisiFabbisogno[1], motivo);
    EXPECT_EQ(ProgettoCorrente().AvvisiDispersioni[1], motivo);
    EXPECT_EQ(ProgettoCorrente().Q_H_edificio_totale, 0);
    EXPECT_EQ(ProgettoCorrente().Q_risc_tot, 0);

    // Milano's sheet in the climate window: the monthly grid is empty.
    {
        LogicaDatiClimatici f(ConnessioneArchivio(), ContestoArchivioDelProgramma(), Impostazioni());
        f.ChiediRicerca = [](const QString&, const QString&, bool) {
            return std::optional<RicercaArchivioDigitata>({QStringLiteral("Milano"), true});
        };
        f.Form_Load();
        f.Funzioni(QStringLiteral("find"));
        ASSERT_EQ(f.RecordCorrente.comune, QStringLiteral("Milano"));
        for (int r = 2; r <= 13; ++r)
            for (int c = 1; c <= 8; ++c)
                EXPECT_EQ(f.Grid1[size_t(r)][c], QString()) << r << "," << c;

        // The monthly values typed, from the standard.
        QString risposta;
        f.ChiediValore = [&risposta](const QString&, int, const QString& inizio, bool) {
            EXPECT_EQ(inizio, QString()); // an empty cell offers no 0
            return risposta;
        };
        for (int m = 1; m <= 12; ++m) {
            risposta = QString::number(double(TemperatureSito[m])).replace(QLatin1Char('.'), QLatin1Char(','));
            f.ModificaCella(m + 1, 1);
            for (int c = 2; c <= 8; ++c) {
                risposta = QString::number(double(IrraggiamentoSud[m]) / (c == 8 ? 3 : 1))
                               .replace(QLatin1Char('.'), QLatin1Char(','));
                f.ModificaCella(m + 1, c);
            }
        }
        EXPECT_EQ(f.Grid1[2][1], QStringLiteral("1,7"));
        // And the design temperature.
        EXPECT_EQ(f.Text1[8], QString());
        f.Text1[8] = QStringLiteral("-5");
        f.Text1_KeyDown(8);
        f.Text1_LostFocus(8);
        f.Funzioni(QStringLiteral("save"));
        EXPECT_FALSE(f.RecordCambiato);
        f.Form_Unload();
    }

    // A restart: the archive is opened again, as it was, with Milano's values.
    ChiudiConnessione(NomeConnessioneArchivio);
    ApriArchivio();
    EXPECT_EQ(esito.schema.comuniInseriti, 0);
    QSqlQuery q(ConnessioneArchivio());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), SUM(Te_gen IS NOT NULL) FROM DatiClimatici")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 8105);
    EXPECT_EQ(q.value(1).toInt(), 1);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Te_gen, Irr_N_dic, TemperaturaEsterna FROM DatiClimatici WHERE Comune "
                                      "= 'Milano'")) &&
                q.next());
    EXPECT_NEAR(q.value(0).toDouble(), 1.7, 1e-5);
    EXPECT_NEAR(q.value(1).toDouble(), 7.2 / 3, 1e-2);
    EXPECT_EQ(q.value(2).toDouble(), -5);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Latitudine, VelocitaVento, GradiGiorno FROM DatiClimatici WHERE "
                                      "Comune = 'Milano'")) &&
                q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toDouble(), 2404);

    ASSERT_TRUE(Cerca(QStringLiteral("Milano")));
    esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
    EXPECT_EQ(ProgettoCorrente().CalcoloInterrotto, QString());
    EXPECT_GT(ProgettoCorrente().Q_H_edificio_totale, 0);
    // The limits of zone E apply.
    EXPECT_GT(ProgettoCorrente().TrasmittanzaLimiteStrutture[1], 0);
    EXPECT_FLOAT_EQ(ProgettoCorrente().TrasmittanzaLimiteStrutture[1],
                    ParametriCalcoloDa(Impostazioni()).TrasmTermStruVertOpache[5]);
    // 2404 degree days and S/V 0.5: the national limit between 2101 and 3000
    // degree days, then between S/V 0.2 and 0.9.
    const double v1 = 34 + (46.8 - 34) * (2404 - 2101) / 899.0, v2 = 88 + (116 - 88) * (2404 - 2101) / 899.0;
    EXPECT_NEAR(ProgettoCorrente().EPi_lim, v1 + (v2 - v1) * 0.3 / 0.7, 0.051);
}

// A designer in Lecco: the municipality is under LC, with its codes, and the
// province's region answers.
TEST_F(ComuneDelSito, LeccoSiPrendeConLaProvinciaEICodiciDiOggi)
{
    ASSERT_TRUE(Cerca(QStringLiteral("Lecco")));
    const DatiClimatici& d = ProgettoCorrente().DatiGenerali.DatiClimatici;
    EXPECT_EQ(d.comune, QStringLiteral("Lecco"));
    EXPECT_EQ(d.provincia, QStringLiteral("LC"));
    EXPECT_EQ(d.regione, QStringLiteral("Lombardia"));
    EXPECT_EQ(d.Istat, QStringLiteral("097042"));
    EXPECT_EQ(d.CodiceCatasto, QStringLiteral("E507"));
    EXPECT_EQ(RegioneProvincia(QStringLiteral("LC")), QStringLiteral("Lombardia"));
    EXPECT_EQ(ComuneCapoluogo(QStringLiteral("LC")), QStringLiteral("Lecco"));
}

// An earlier import added Torino's values as a second row: the search finds
// one Torino, the one with the values (the test's picker would choose none).
TEST_F(ComuneDelSito, LaRicercaPrendeLaRigaDelComuneConIValoriMensili)
{
    QSqlQuery q(ConnessioneArchivio());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO DatiClimatici (Comune, Provincia, regione, GradiGiorno, Te_gen, "
                                         "Irr_S_gen, nascondi) VALUES ('TORINO', 'TO', 'Piemonte', 2617, 0.4, 7.5, 0)")));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(Cerca(QStringLiteral("Torino")));
    const DatiClimatici& d = ProgettoCorrente().DatiGenerali.DatiClimatici;
    EXPECT_EQ(d.comune, QStringLiteral("TORINO"));
    EXPECT_FLOAT_EQ(d.temperature_esterne[1], 0.4f);
}

// A municipality whose row has no degree days, design temperature or
// altitude: the site holds them unknown (shown empty), not 0, whichever way
// the row is taken; the calculation names them, and the climate stored back
// into the archive keeps them NULL.
TEST_F(ComuneDelSito, INumeriIgnotiDelComuneRestanoIgnotiEFermanoIlCalcolo)
{
    QSqlQuery q(ConnessioneArchivio());
    QString colonne = QStringLiteral("Comune, Provincia, regione, ZonaClimatica, nascondi");
    QString valori = QStringLiteral("'Borgo Ignoto', 'FI', 'Toscana', 'D', 0");
    for (int m = 1; m <= 12; ++m) {
        colonne += QStringLiteral(", ") + ColonnaTemperatura(m) + QStringLiteral(", ") +
                   ColonnaIrraggiamento(m, 3);
        valori += QStringLiteral(", %1, %2").arg(double(TemperatureSito[m])).arg(double(IrraggiamentoSud[m]));
    }
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO DatiClimatici (%1) VALUES (%2)").arg(colonne, valori)))
        << q.lastError().text().toStdString();
    const int32_t id = q.lastInsertId().toInt();

    const auto ignoti = [](const DatiClimatici& d) {
        return std::isnan(d.gradi_giorno) && std::isnan(d.temprif) && std::isnan(d.altezza_slm);
    };
    ASSERT_TRUE(Cerca(QStringLiteral("Borgo Ignoto")));
    EXPECT_TRUE(ignoti(ProgettoCorrente().DatiGenerali.DatiClimatici));
    EXPECT_FLOAT_EQ(ProgettoCorrente().DatiGenerali.DatiClimatici.temperature_esterne[1], TemperatureSito[1]);

    esegui_calcoli(ProgettoCorrente(), Impostazioni(), ServiziCalcolo());
    const QString& motivo = ProgettoCorrente().CalcoloInterrotto;
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("Calcolo non eseguito: nei dati climatici del comune di Borgo Ignoto "
                                                 "(FI) mancano i gradi giorno e la temperatura esterna di progetto.")))
        << motivo.toStdString();
    EXPECT_EQ(ProgettoCorrente().EPi, 0);
    EXPECT_EQ(ProgettoCorrente().Q_risc_tot, 0);

    // The row taken from the archive window or its clipboard (which read
    // its NULLs as 0).
    for (const bool appunti : {false, true}) {
        DatiClimatici riga = DatiClimaticiVuoti();
        ASSERT_TRUE(LeggiDatiClimaticiChiave(id, riga));
        ASSERT_EQ(riga.gradi_giorno, 0);
        ProgettoCorrente().DatiGenerali.DatiClimatici = DatiClimaticiVuoti();
        CatturaMessaggi m({RispostaMessaggio::Si});
        ASSERT_TRUE(appunti ? IncollaDatiClimatici(DocumentoCorrente(), riga)
                            : PrelevaDatiClimaticiArchivio(DocumentoCorrente(), riga));
        EXPECT_TRUE(ignoti(ProgettoCorrente().DatiGenerali.DatiClimatici)) << appunti;
    }
    // A value typed in the window, not yet stored, is the record's own.
    DatiClimatici digitato = DatiClimaticiVuoti();
    ASSERT_TRUE(LeggiDatiClimaticiChiave(id, digitato));
    digitato.gradi_giorno = 1821;
    {
        CatturaMessaggi m({RispostaMessaggio::Si});
        ASSERT_TRUE(PrelevaDatiClimaticiArchivio(DocumentoCorrente(), digitato));
    }
    EXPECT_EQ(ProgettoCorrente().DatiGenerali.DatiClimatici.gradi_giorno, 1821);
    EXPECT_TRUE(std::isnan(ProgettoCorrente().DatiGenerali.DatiClimatici.temprif));

    // Stored into the archive as a new row: the unknown numbers stay NULL.
    ProgettoCorrente().DatiGenerali.DatiClimatici.gradi_giorno = std::numeric_limits<float>::quiet_NaN();
    {
        CatturaMessaggi m({RispostaMessaggio::Si});
        ASSERT_TRUE(InserisciDaticliArchivio(ProgettoCorrente(),
                                             {Stato(), sbStatusBar(), Comandi(), porte_, AvvisiDegliArchivi()}));
    }
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT GradiGiorno, TemperaturaEsterna, Altitudine, Te_gen FROM DatiClimatici "
                                      "WHERE Comune = 'Borgo Ignoto' AND ID <> %1")
                           .arg(id)) &&
                q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_NEAR(q.value(3).toDouble(), TemperatureSito[1], 1e-5);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
