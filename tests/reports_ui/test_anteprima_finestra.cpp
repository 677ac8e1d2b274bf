// The print preview in the main window, offscreen: the calculation report of
// the fixture project shown over the client area, the document list, the
// close box, Esc and the main window's close box leaving it, the zoom kept.
#include "percorsi_prova.h"
#include "app/Servizi.h"
#include "core/DocumentoProgetto.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/frmMain.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/DocumentoReport.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "reports/Stampa.h"
#include "reports/ui/SuperficieAnteprima.h"
#include "support/finestra_mdi_doppia.h"
#include "support/contesto_progetto.h"
#include "support/rotella_griglie.h"

#include <QComboBox>
#include <QFrame>
#include <QGraphicsView>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

struct AnteprimaFinestra : ::testing::Test {
    void SetUp() override
    {
        // Stored settings outlive a test, and the zoom kept by one would otherwise be found by the
        // next.
        QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
        Comandi().Ripristina();
        AzzeraStato(Stato());
        RegistraServizi();
        // Registered before the window exists, so that opening the project window creates the test
        // double, whose text box the focus test uses.
        RegistraFinestra(Tag::Progetto, [](QWidget* parent) { return new FinestraMdiDoppia(Tag::Progetto, parent); });
        finestra = std::make_unique<frmMain>();
        finestra->resize(1100, 800);
        finestra->show();
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                                 prova::AperturaDelProgramma()),
                  EsitoApertura::Aperto);
        // A modified project would make the window ask about saving when it is closed; the one
        // test that wants the question sets the flag itself.
        ProgettoCorrente().ProgettoModificato = false;
        MostraORipristina(Cornice(), Tag::Progetto, true);
        ASSERT_NE(Cornice().FinestraAttiva(), nullptr);
    }
    void TearDown() override
    {
        // The main window goes first, while the double is still registered; then the registration
        // is removed so that it does not reach other tests.
        finestra.reset();
        RimuoviRegistrazioneFinestra(Tag::Progetto);
    }
    // The surface inside the main window. The free function VSPrinter1() used in the tests is
    // something else: the report document, from which the page counts are read.
    SuperficieAnteprima& anteprima() const { return finestra->VSPrinter1(); }
    // The same command enters and leaves the preview, so each call depends on the state the
    // previous one left.
    void commuta() const { finestra->Esegui(QStringLiteral("mnuFilePreview")); }

    std::unique_ptr<frmMain> finestra;
};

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
    // The expected count is taken from the document, so the test holds when the report grows.
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("1/%1").arg(pagine));
    EXPECT_EQ(anteprima().Preview()->pageCount(), pagine);
    // The page buttons move the page shown.
    finestra->Esegui(QStringLiteral("PaginaUltima"));
    EXPECT_EQ(anteprima().Preview()->currentPage(), pagine);
    // One arg call fills both places, because QString replaces every occurrence of the same
    // marker.
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("%1/%1").arg(pagine));
    finestra->Esegui(QStringLiteral("PrimaPagina"));
    finestra->resize(1000, 700);
    // The resize reaches the layout through events, so they must run before the geometries are
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(anteprima().geometry(), finestra->centralWidget()->geometry());
    // A picture for looking at by eye; whether it could be saved is not checked.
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
    // Leaving clears the page counter.
    EXPECT_EQ(finestra->Pannello(2)->text(), QString());
}

TEST_F(AnteprimaFinestra, EscTheCloseBoxAndTheMainWindowLeaveItAndTheZoomIsKept)
{
    commuta();
    finestra->Esegui(QStringLiteral("Zoom75"));
    EXPECT_DOUBLE_EQ(anteprima().Preview()->zoomFactor(), 0.75);
    // Sent to the preview widget itself, where the focus would be while reading.
    QTest::keyClick(anteprima().Preview(), Qt::Key_Escape);
    EXPECT_FALSE(anteprima().Logica().Attiva());
    EXPECT_FALSE(anteprima().isVisible());

    commuta();
    // The zoom must survive leaving by Esc, both as the command's name and as the factor really
    // applied to the widget.
    EXPECT_EQ(anteprima().ZoomCorrente(), QStringLiteral("Zoom75"));
    EXPECT_DOUBLE_EQ(anteprima().Preview()->zoomFactor(), 0.75);
    QTest::mouseClick(anteprima().Label1(), Qt::LeftButton);
    EXPECT_FALSE(anteprima().Logica().Attiva());

    commuta();
    // A click near the corner is aimed at the frame itself and not at its label, which was tried
    // just before.
    QTest::mouseClick(anteprima().Frame1(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(anteprima().Logica().Attiva());

    // The main window's close box only leaves the preview.
    commuta();
    // close() returns false because the window refuses the event: the first close only ends the
    // preview, and the window stays open.
    EXPECT_FALSE(finestra->close());
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_FALSE(anteprima().Logica().Attiva());
    EXPECT_FALSE(Stato().AnteprimaVisibile);
}

TEST_F(AnteprimaFinestra, TwoPagesStandSideBySideAndThePageButtonsMoveByTwo)
{
    commuta();
    const int pagine = VSPrinter1().NumeroPagine();
    // With three pages there is a second sheet to move to.
    ASSERT_GE(pagine, 3);
    finestra->Esegui(QStringLiteral("ZoomDuePagine"));
    QPrintPreviewWidget* preview = anteprima().Preview();
    // Each sheet shown holds two pages and the gap between them.
    EXPECT_EQ(preview->pageCount(), (pagine + 1) / 2);
    QPrinter* foglio = nullptr;
    // The paper size is only to be had from the printer the widget hands out when it paints, so a
    // repaint is forced and the pointer caught there.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, preview, [&foglio](QPrinter* p) { foglio = p; });
    preview->updatePreview();
    ASSERT_NE(foglio, nullptr);
    const QSizeF carta = foglio->pageLayout().fullRect(QPageLayout::Inch).size();
    const DocumentoReport& d = VSPrinter1();
    // Two page widths plus a gap of 360 twips, a quarter of an inch, over one page height.
    EXPECT_NEAR(carta.width() / carta.height(), (2.0 * d.PageWidth() + 360) / d.PageHeight(), 0.01);
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("1/%1").arg(pagine));
    finestra->Esegui(QStringLiteral("PaginaSuccessiva"));
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("3/%1").arg(pagine));
    // The widget counts sheets and the panel counts pages: sheet 2 starts with page 3.
    EXPECT_EQ(preview->currentPage(), 2);
    finestra->Esegui(QStringLiteral("PaginaPrecedente"));
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("1/%1").arg(pagine));
    finestra->Esegui(QStringLiteral("PaginaSuccessiva"));
    finestra->grab().save(QStringLiteral("/tmp/caldavia_due_pagine.png"));
    // Back to one page: the page shown stays.
    finestra->Esegui(QStringLiteral("ZoomPaginaIntera"));
    EXPECT_EQ(preview->pageCount(), pagine);
    // Back at one page per sheet the widget's number is the page again, so it must change from 2
    // to 3 for the same page to stay in view.
    EXPECT_EQ(preview->currentPage(), 3);
    EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("3/%1").arg(pagine));
}

// The wheel, down and back up, and the keys of the preview move through the
// pages by themselves: the page counter follows the page shown, one page or
// two side by side.
TEST_F(AnteprimaFinestra, ThePageCounterFollowsThePageTheWheelAndTheKeysShow)
{
    commuta();
    const int pagine = VSPrinter1().NumeroPagine();
    // Five pages make three sheets, and the wheel loop below needs a third one in the view of two
    // pages as well.
    ASSERT_GE(pagine, 5);
    QPrintPreviewWidget* preview = anteprima().Preview();
    // The widget does not offer its scrolling view, so it is looked up among the children; wheel
    // and keys have to reach it directly.
    auto* vista = preview->findChild<QGraphicsView*>();
    ASSERT_NE(vista, nullptr);
    // Uses the page known to the preview's logic, since the widget's current page is a sheet
    // number when two are side by side.
    const auto contatore = [&] {
        return QStringLiteral("%1/%2").arg(anteprima().Logica().Pagina()).arg(pagine);
    };
    for (const char* zoom : {"Zoom50", "ZoomDuePagine"}) {
        SCOPED_TRACE(zoom);
        finestra->Esegui(QString::fromLatin1(zoom));
        finestra->Esegui(QStringLiteral("PrimaPagina"));
        QCoreApplication::processEvents();
        const QPoint centro = vista->viewport()->rect().center();
        // One notch of the wheel is 120, negative for down. The limit of 400 turns a view that
        // does not move into a failed assertion instead of an endless loop.
        for (int giri = 0; giri < 400 && preview->currentPage() < 3; ++giri)
            RotellaSu(vista->viewport(), centro, QPoint(0, -120));
        // Not an exact comparison, because one step may scroll past more than one page.
        ASSERT_GE(preview->currentPage(), 3);
        EXPECT_EQ(finestra->Pannello(2)->text(), contatore());
        for (int giri = 0; giri < 400 && preview->currentPage() > 1; ++giri)
            RotellaSu(vista->viewport(), centro, QPoint(0, 120));
        ASSERT_EQ(preview->currentPage(), 1);
        EXPECT_EQ(finestra->Pannello(2)->text(), QStringLiteral("1/%1").arg(pagine));
        vista->setFocus();
        for (int tasti = 0; tasti < 400 && preview->currentPage() < 2; ++tasti)
            QTest::keyClick(vista, Qt::Key_PageDown);
        ASSERT_GE(preview->currentPage(), 2);
        EXPECT_EQ(finestra->Pannello(2)->text(), contatore());
    }
}

TEST_F(AnteprimaFinestra, EscLeavesThePreviewWhereverTheFocusIs)
{
    auto* progetto = dynamic_cast<FinestraMdiDoppia*>(Cornice().FinestraAttiva());
    ASSERT_NE(progetto, nullptr);
    // The widgets stand for the different places a key press can start from: inside the surface,
    // in a child window beneath it and in the main window.
    const std::vector<std::pair<const char*, QWidget*>> fuochi = {
        {"document list", anteprima().Combo1()}, {"project window's text box", progetto->testo},
        {"main window", finestra.get()}, {"preview", anteprima().Preview()}};
    for (const auto& [nome, widget] : fuochi) {
        SCOPED_TRACE(nome);
        commuta();
        // Also catches a round that failed to leave, because the toggle would then have closed the
        // preview instead of opening it.
        ASSERT_TRUE(anteprima().Logica().Attiva());
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_FALSE(anteprima().Logica().Attiva());
        EXPECT_FALSE(anteprima().isVisible());
    }
    // Outside the preview Esc is the window's own again.
    QTest::keyClick(progetto->testo, Qt::Key_Escape);
    EXPECT_FALSE(anteprima().Logica().Attiva());
}

TEST_F(AnteprimaFinestra, AModifiedProjectStillAsksToBeSavedAfterAReport)
{
    ProgettoCorrente().ProgettoModificato = true;
    // In and out again: building the report must not clear the modified flag.
    commuta();
    commuta();
    // The answer is queued before the exit command, which would otherwise wait for somebody to
    // answer the message. Cancel keeps the window open.
    CatturaMessaggi cattura({RispostaMessaggio::Annulla});
    finestra->mnuFileExit_Click();
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_TRUE(finestra->isVisible());
}

} // namespace CALDAVIA_ID_SORGENTE
