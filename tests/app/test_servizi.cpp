// The services that tie the subsystems together: a project file's embedded
// drawing reaches the project's plan, and a new project empties it; the
// engine's archive look-ups name the archive's failure.
#include "percorsi_prova.h"
#include "app/Servizi.h"
#include "archives/Archivio.h"
#include "calc/Calcolo.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/DocumentoProgetto.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "plan/Piano.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "support/contesto_progetto.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

using namespace caldavia;

TEST(Servizi, EmbeddedDrawingReachesThePlanWithItsNorthLine)
{
    RegistraServizi();
    InizializzaDatiApplicazione(Stato());
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);

    const Drawkel& d = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    EXPECT_EQ(d.Entities.Count(), 2);
    EXPECT_EQ(d.FileStatus(), 1);
    EXPECT_EQ(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).LineaNordSud, (std::array<float, 4>{1, 2, 1, 12}));

    NuovoProgetto(DocumentoCorrente());
    EXPECT_EQ(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1.Entities.Count(), 0);
    EXPECT_EQ(PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).LineaNordSud, (std::array<float, 4>{}));
}

// The engine's look-ups on the program's archive: one not open and one whose
// query fails are failures that say why, and a run on the Piemonte scale
// names that failure in its warning; a blank province has no region.
TEST(Servizi, ArchiveFailuresReachTheEnginesWarningsNamed)
{
    RegistraServizi();
    InizializzaDatiApplicazione(Stato());
    ChiudiConnessione(NomeConnessioneArchivio);
    const ServiziMotoreCalcolo& servizi = ServiziCalcolo();
    QString errore;
    DatiClimatici clima;
    EXPECT_FALSE(ClimaDaArchivio(servizi, ComuneRiferimentoPiemonte, clima, errore));
    EXPECT_EQ(errore, QStringLiteral("archivio non aperto"));
    EXPECT_EQ(RegioneDaArchivio(servizi, QStringLiteral("TO"), errore), std::nullopt);
    EXPECT_EQ(errore, QStringLiteral("archivio non aperto"));
    EXPECT_EQ(RegioneDaArchivio(servizi, QStringLiteral("  "), errore), QString());

    // An archive open without its tables: the database's own text.
    QTemporaryDir cartella;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NomeConnessioneArchivio);
        db.setDatabaseName(cartella.filePath(QStringLiteral("vuoto.sqlite")));
        ASSERT_TRUE(db.open());
    }
    EXPECT_FALSE(ClimaDaArchivio(servizi, ComuneRiferimentoPiemonte, clima, errore));
    const QString causa = errore;
    EXPECT_TRUE(causa.contains(QStringLiteral("DatiClimatici"))) << causa.toStdString();
    EXPECT_EQ(RegioneDaArchivio(servizi, QStringLiteral("TO"), errore), std::nullopt);
    EXPECT_FALSE(errore.isEmpty());

    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    ImpostazioniUtente impostazioni = Impostazioni();
    impostazioni.TipoTarga = 2;
    esegui_calcoli(DocumentoCorrente(), impostazioni, servizi);
    const Progetto& p = ProgettoCorrente();
    ASSERT_GE(p.NumeroAvvisiDispersioni, 1);
    EXPECT_EQ(p.AvvisiDispersioni[size_t(p.NumeroAvvisiDispersioni)], AvvisoClimaRiferimentoMancante(causa));
    ChiudiConnessione(NomeConnessioneArchivio);
}
