// The print preview in the main window, offscreen: the calculation report of
// the fixture project shown over the client area, the document list, the
// close box, Esc and the main window's close box leaving it, the zoom kept.
#include "app/Servizi.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/frmMain.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Stampa.h"
#include "reports/ui/SuperficieAnteprima.h"
#include "support/finestra_mdi_doppia.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace {

struct AnteprimaFinestra : ::testing::Test {
    void SetUp() override
    {
        QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
        Comandi().Ripristina();
        AzzeraStato();
        RegistraServizi();
        RegistraFinestra(Tag::Progetto, [](QWidget* parent) { return new FinestraMdiDoppia(Tag::Progetto, parent); });
        finestra = std::make_unique<frmMain>();
        finestra->resize(1100, 800);
        finestra->show();
        ASSERT_EQ(CaricaProgetto(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn")), EsitoApertura::Aperto);
        ProgettoCorrente().ProgettoModificato = false;
        MostraORipristina(Tag::Progetto, true);
        ASSERT_NE(Cornice().FinestraAttiva(), nullptr);
    }
    void TearDown() override
    {
        finestra.reset();
        RimuoviRegistrazioneFinestra(Tag::Progetto);
    }
    SuperficieAnteprima& anteprima() const { return finestra->VSPrinter1(); }
    void commuta() const { finestra->Esegui(QStringLiteral("mnuFilePreview")); }

    std::unique_ptr<frmMain> finestra;
};

} // namespace

TEST_F(AnteprimaFinestra, TheProjectOffersTheCalculationReportOverTheClientArea)
{
    commuta();
    ASSERT_TRUE(anteprima().isVisible());
    EXPECT_EQ(anteprima().geometry(), finestra->centralWidget()->geometry());
    QComboBox* combo = anteprima().Combo1();
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Relazione di calcolo"));
    EXPECT_FALSE(combo->isEditable());
    EXPECT_TRUE(anteprima().Frame1()->isVisible());
    EXPECT_EQ(anteprima().Label1()->text(), QStringLiteral("Chiudi anteprima"));
    const int pagine = VSPrinter1().NumeroPagine();
    EXPECT_GE(pagine, 8);
    EXPECT_EQ(finestra->Pannello(1)->text(), QStringLiteral("Anteprima di stampa"));
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("1/%1").arg(pagine));
    EXPECT_EQ(anteprima().Preview()->pageCount(), pagine);
    // The page buttons move the page shown.
    finestra->Esegui(QStringLiteral("PaginaUltima"));
    EXPECT_EQ(anteprima().Preview()->currentPage(), pagine);
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("%1/%1").arg(pagine));
    finestra->Esegui(QStringLiteral("PrimaPagina"));
    finestra->resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(anteprima().geometry(), finestra->centralWidget()->geometry());
    finestra->grab().save(QStringLiteral("/tmp/caldavia_anteprima.png"));
    // Switching the status bar off lays the surface over the larger client area.
    finestra->mnuViewStatusBar_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(anteprima().geometry(), finestra->centralWidget()->geometry());
    finestra->mnuViewStatusBar_Click();

    // A resize after leaving keeps it over the client area for the next time.
    commuta();
    QCoreApplication::processEvents();
    EXPECT_FALSE(anteprima().isVisible());
    EXPECT_FALSE(anteprima().Frame1()->isVisible());
    EXPECT_FALSE(anteprima().Combo1()->isVisible());
    finestra->grab().save(QStringLiteral("/tmp/caldavia_dopo_anteprima.png"));
    EXPECT_EQ(finestra->Pannello(2)->text(), QString());
}

TEST_F(AnteprimaFinestra, EscTheCloseBoxAndTheMainWindowLeaveItAndTheZoomIsKept)
{
    commuta();
    finestra->Esegui(QStringLiteral("Zoom75"));
    EXPECT_DOUBLE_EQ(anteprima().Preview()->zoomFactor(), 0.75);
    QTest::keyClick(anteprima().Preview(), Qt::Key_Escape);
    EXPECT_FALSE(anteprima().Logica().Attiva());
    EXPECT_FALSE(anteprima().isVisible());

    commuta();
    EXPECT_EQ(anteprima().ZoomCorrente(), QStringLiteral("Zoom75"));
    EXPECT_DOUBLE_EQ(anteprima().Preview()->zoomFactor(), 0.75);
    QTest::mouseClick(anteprima().Label1(), Qt::LeftButton);
    EXPECT_FALSE(anteprima().Logica().Attiva());

    commuta();
    QTest::mouseClick(anteprima().Frame1(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(anteprima().Logica().Attiva());

    // The main window's close box only leaves the preview.
    commuta();
    EXPECT_FALSE(finestra->close());
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_FALSE(anteprima().Logica().Attiva());
    EXPECT_FALSE(Stato().AnteprimaVisibile);
}

TEST_F(AnteprimaFinestra, AModifiedProjectStillAsksToBeSavedAfterAReport)
{
    ProgettoCorrente().ProgettoModificato = true;
    commuta();
    commuta();
    CatturaMessaggi cattura({RispostaMessaggio::Annulla});
    finestra->mnuFileExit_Click();
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_TRUE(finestra->isVisible());
}
