// The archive windows in the main window's frame: the climate window
// registered makes its entry available, and a modified record in it is asked
// about before the program closes.
#include "app/Servizi.h"
#include "app/ComandiMenu.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/FinestreArchivi.h"
#include "app/ui/frmMain.h"
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/Comandi.h"
#include "core/FinestraFiglia.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/ArchivioEditor.h"
#include "editor/PorteEditor.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// The guards hold the program-wide hooks and put them back when the fixture is destroyed, which
// comes after TearDown. The archive windows are registered in SetUp, before a test makes its main
// window.
struct FinestreArchiviTest : ::testing::Test {
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    GuardiaValore<DialoghiEditor> dialoghi_{Dialoghi()};
    GuardiaValore<ServiziEditor> servizi_{ServiziDelEditor()};
    GuardiaValore<PorteArchivioEditor> porte_{PorteArchivio()};
    GuardiaValore<ServiziAvvio> avvio_{Servizi()};
    GuardiaValore<ServiziComandiMenu> menu_{ServiziMenu()};
    void SetUp() override
    {
        RegistraServiziCalcolo(Servizi());
        QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
        Comandi().Ripristina();
        ProgettoCorrente().ProgettoModificato = false;
        RegistraFinestreArchivi();
    }
    void TearDown() override
    {
        RimuoviRegistrazioneFinestra(Tag::DatiClimatici);
        RimuoviRegistrazioneFinestra(Tag::Generatori);
    }
};

TEST_F(FinestreArchiviTest, UnRecordClimaticoModificatoSiChiedePrimaDiChiudereIlProgramma)
{
    QTemporaryDir dir;
    ParametriArchivio p;
    p.percorso = dir.filePath(QStringLiteral("archivio.sqlite"));
    ASSERT_TRUE(ApriConnessioneArchivio(p).aperto);
    frmMain finestra;
    finestra.show();
    EXPECT_TRUE(ComandoDisponibile(Comandi(), QStringLiteral("mnuArchiviDatiClimatici")));
    QSqlDatabase db = ConnessioneArchivio();
    // One row is enough for "first" to land on a record and for the count below to be exactly 1.
    ASSERT_TRUE(Esegui(db, QStringLiteral("INSERT INTO DatiClimatici (Comune) VALUES ('Asti')")));
    ASSERT_TRUE(MostraORipristina(Cornice(), Tag::DatiClimatici, true));
    FinestraFiglia* f = Cornice().Finestra(Tag::DatiClimatici, false);
    ASSERT_TRUE(f);
    f->Funzioni(QStringLiteral("first"));
    ASSERT_EQ(f->RecordCountRecADO(), 1);
    // The changed flag is set directly, without editing a field: the test is about the question
    // asked on closing, not about how the change is noticed.
    f->ImpostaRecordDatiClimaticiCambiato(true);
    {
        // The scripted answer is Cancel: one question is asked, close() returns false, and the
        // archive window is still there afterwards.
        CatturaMessaggi cattura({RispostaMessaggio::Annulla});
        EXPECT_FALSE(finestra.close());
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].titolo, QStringLiteral("Caldavia 6 - Archivio dati climatici"));
    }
    EXPECT_TRUE(Cornice().Finestra(Tag::DatiClimatici, false));
    Esegui(db, QStringLiteral("DELETE FROM DatiClimatici"));
    {
        // With No the closing goes through. One question comes up again because the cancelled
        // attempt left the changed flag set; had it been cleared, the count would be 0.
        CatturaMessaggi cattura({RispostaMessaggio::No});
        EXPECT_TRUE(finestra.close());
        EXPECT_EQ(cattura.messaggi.size(), 1u);
    }
    // The flag belongs to the program's state, not to the window, so it can still be read after
    // the closing and shows that the archive window went too.
    EXPECT_FALSE(Stato().ArchivioDatiClimaticiAperto);
    ChiudiConnessione(NomeConnessioneArchivio);
}

} // namespace CALDAVIA_ID_SORGENTE
