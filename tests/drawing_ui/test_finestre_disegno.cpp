// The drawing windows, offscreen: the palette dialog, the plot dialog on
// fresh settings, the drawing control's widget and its events (the plan's
// view on it is tested in tests/plan_ui). With CALDAVIA_SCREENSHOTS set to a
// folder, each window is saved there as a picture to be looked at.
#include "ambiente_prova.h"

#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "drawing/resa/DrawkelMotore.h"
#include "drawing/vista/DrawkelPalette.h"
#include "drawing/vista/DrawkelStampa.h"
#include "drawing/ui/DXFPlot.h"
#include "drawing/ui/DrawkelWidget.h"
#include "drawing/ui/frmPalette.h"
#include "drawing/ui/frmPlot.h"
#include "platform/Colori.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

void Fotografa(QWidget& w, const QString& nome)
{
    const QByteArray cartella = qgetenv("CALDAVIA_SCREENSHOTS");
    if (!cartella.isEmpty())
        w.grab().save(QString::fromLocal8Bit(cartella) + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// Runs `azione` on the palette dialog once it is shown modally.
void SulPalette(std::function<void(frmPalette&)> azione)
{
    QTimer::singleShot(0, [azione] {
        auto* f = qobject_cast<frmPalette*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        azione(*f);
    });
}

void Clicca(PalettePicture& p, double x, double y)
{
    const QPointF pixel(x * p.width() / 288.0, y * p.height() / 144.0);
    QTest::mouseClick(&p, Qt::LeftButton, {}, pixel.toPoint());
}

TEST(PaletteColori, CelleEIndici)
{
    struct Caso {
        double x, y;
        int indice;
    };
    for (const Caso& c : {Caso{30, 5, 3}, {13, 40, 24}, {13, 80, 21}, {65, 137, 255}, {72, 137, 0}, {108, 5, 0},
                          {5, 11, 0}, {5, 72.5, 0}})
        EXPECT_EQ(DrawkelPalette::IndiceSotto(c.x, c.y), c.indice) << c.x << ", " << c.y;
    // Every number has one cell, and the point in its middle gives it back.
    for (int i = 1; i <= 255; ++i) {
        const QRect r = DrawkelPalette::Cella(i);
        EXPECT_EQ(DrawkelPalette::IndiceSotto(r.left() + 5, r.top() + 5), i) << i;
    }
    EXPECT_EQ(DrawkelPalette::ValoreDelTesto(QStringLiteral("300")), 255);
    EXPECT_EQ(DrawkelPalette::ValoreDelTesto(QString()), 0);
    EXPECT_EQ(DrawkelPalette::SinistraPulsanti(1000), std::make_pair(3250, 4355));
    EXPECT_FALSE(DrawkelPalette::TastoAmmesso('a'));
    EXPECT_TRUE(DrawkelPalette::TastoAmmesso('7'));
}

TEST(PaletteColori, Dialogo)
{
    prova::AmbienteNuovo();
    BuildColorTable(RGBColore(0, 0, 0));
    Drawkel d;
    d.NewDrawing();
    DrawkelControllo c(d);
    // A click on (13, 40), then Ok.
    SulPalette([](frmPalette& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Select Color"));
        EXPECT_TRUE(f.Logica.Evidenziata(3));
        Fotografa(f, QStringLiteral("frmPalette"));
        Clicca(*f.Picture1, 13, 40);
        EXPECT_EQ(f.Text1->text(), QStringLiteral("24"));
        f.Command1[0]->click();
    });
    EXPECT_EQ(ShowPalette(c, 3), 24);
    // Typed 300: 255; a letter does not reach the box.
    SulPalette([](frmPalette& f) {
        f.Text1->clear();
        QTest::keyClicks(f.Text1, QStringLiteral("3x00"));
        EXPECT_EQ(f.Text1->text(), QStringLiteral("300"));
        f.Command1[0]->click();
    });
    EXPECT_EQ(ShowPalette(c), 255);
    // Cancel, and Escape.
    SulPalette([](frmPalette& f) { f.Command1[1]->click(); });
    EXPECT_EQ(ShowPalette(c, 5), -1);
    SulPalette([](frmPalette& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    EXPECT_EQ(ShowPalette(c, 5), -1);
    // The close box keeps the last number clicked; a second dialog of the same control gives 0 at once.
    SulPalette([&c](frmPalette& f) {
        Clicca(*f.Picture1, 13 + 12 * 2, 60 + 5);
        EXPECT_EQ(ShowPalette(c, 9), 0);
        f.close();
    });
    EXPECT_EQ(ShowPalette(c, 5), 40);
    // The caption and the buttons are the engine's settings.
    MotoreDisegno().PaletteCaption = QStringLiteral("Colore del layer");
    SulPalette([](frmPalette& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Colore del layer"));
        f.Command1[1]->click();
    });
    ShowPalette(c);
    MotoreDisegno().PaletteCaption = QStringLiteral("Select Color");
}

TEST(DialogoPlot, ImpostazioniNuove)
{
    prova::AmbienteNuovo();
    // A drawing whose plot properties are the settings', as the plan makes them.
    Drawkel d;
    d.NewDrawing();
    d.PlotRendering = Impostazioni().OptPlotRendering;
    d.AddLayer(QStringLiteral("MURI"), 1);
    d.AddEntity(QStringLiteral("MURI"));
    d.Entity->SetEntityType(QStringLiteral("LINE"));
    d.Entity->SetX1(10);
    d.Entity->SetY1(8);
    DrawkelControllo piano(d);
    piano.ImpostaDimensione(QSize(500, 400));
    piano.ZoomExtents();
    piano.Regen();
    QTemporaryDir cartella;
    PortaStampantePdf stampante(cartella.filePath(QStringLiteral("plot.pdf")), 300);
    piano.Stampante = &stampante;

    frmPlot f(piano, Impostazioni());
    f.Anteprima();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Plottaggio del disegno"));
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(f.SSTab1->tabText(0), QStringLiteral("Anteprima"));
    EXPECT_EQ(f.SSTab1->tabText(1), QStringLiteral("Opzioni"));
    EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("Visualizzazione corrente"));
    EXPECT_EQ(f.Combo2->currentText(), QString::fromUtf8("0°"));
    EXPECT_EQ(f.Combo3->currentText(), QStringLiteral("A colori"));
    EXPECT_EQ(f.txtPlotScale->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtPlotMarginLeft->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_FALSE(f.Check1->isEnabled());
    EXPECT_FALSE(f.txtPlotMarginLeft->isEnabled());
    EXPECT_EQ(f.lblPlotMarginLeft->text(), QStringLiteral("Margine sinistro"));
    // The preview shows the line in red on the sheet.
    const QImage foglio = f.DXFPlot1->Foglio.Immagine();
    bool rosso = false;
    for (int y = 0; y < foglio.height() && !rosso; ++y)
        for (int x = 0; x < foglio.width() && !rosso; ++x)
            rosso = (foglio.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    EXPECT_TRUE(rosso);
    f.show();
    Fotografa(f, QStringLiteral("frmPlot_Anteprima"));

    f.SSTab1->setCurrentIndex(1);
    f.Combo1->setCurrentIndex(1);
    emit f.Combo1->activated(1);
    EXPECT_EQ(f.lblPlotMarginLeft->text(), QStringLiteral("Margine sinistro [mm]"));
    EXPECT_EQ(f.lblPlotMarginBottom->text(), QStringLiteral("Margine inferiore [mm]"));
    EXPECT_TRUE(f.txtPlotMarginLeft->isEnabled());
    QFocusEvent fuoco(QEvent::FocusIn);
    QApplication::sendEvent(f.txtPlotMarginLeft, &fuoco);
    QCoreApplication::processEvents();
    QTest::keyClicks(f.txtPlotMarginLeft, QStringLiteral("10"));
    f.txtPlotScale->clear();
    QTest::keyClicks(f.txtPlotScale, QStringLiteral("2.5a-"));
    EXPECT_EQ(f.txtPlotScale->text(), QStringLiteral("2,5"));
    Fotografa(f, QStringLiteral("frmPlot_Opzioni"));
    f.Command2->click();
    EXPECT_FLOAT_EQ(Impostazioni().OptPlotScale, 2.5f);
    EXPECT_EQ(Impostazioni().OptPlotMode, 1);
    EXPECT_FLOAT_EQ(float(piano.PlotScale()), 2.5f);
    EXPECT_EQ(piano.PlotMode(), 1);
    f.Combo1->setCurrentIndex(3);
    emit f.Combo1->activated(3);
    EXPECT_EQ(f.lblPlotMarginLeft->text(), QStringLiteral("Margine sinistro"));
    EXPECT_FALSE(f.txtPlotMarginLeft->isEnabled());
    EXPECT_EQ(f.txtPlotMarginLeft->text(), Impostazioni().OptPlotMarginLeft == 10 ? QStringLiteral("10") : QString("?"));
    // "Plot" plots with what was applied.
    f.Command1[0]->click();
    EXPECT_GT(QFileInfo(cartella.filePath(QStringLiteral("plot.pdf"))).size(), 0);

    // A stored index that the lists lack takes the default; the options are
    // those of the settings given, and the apply writes them there.
    ImpostazioniUtente impostazioni = ImpostazioniPredefinite();
    impostazioni.OptPlotMode = 7;
    impostazioni.OptPlotRendering = 3;
    FormPlot logica(impostazioni);
    logica.Carica();
    EXPECT_EQ(logica.Combo1, 4);
    EXPECT_EQ(logica.Combo3, 2);
    EXPECT_EQ(FormPlot::TestoNumero(0.5f), QStringLiteral("0,5"));
    logica.txtPlotScale = QStringLiteral("3");
    logica.ApplicaImpostazioniPlot(piano, f.DXFPlot1->Foglio);
    EXPECT_FLOAT_EQ(impostazioni.OptPlotScale, 3);
    EXPECT_EQ(impostazioni.OptPlotMode, 4);
    EXPECT_FLOAT_EQ(Impostazioni().OptPlotScale, 2.5f);
    EXPECT_FLOAT_EQ(float(piano.PlotScale()), 3);
}

// A control without a printer of its own plots, while the dialog is open, on
// the desktop's default printer (none here); afterwards it keeps none, and a
// printer it was given stays its own.
TEST(DialogoPlot, LaStampanteDelDialogoNonRestaAlControllo)
{
    prova::AmbienteNuovo();
    Drawkel d;
    d.NewDrawing();
    DrawkelControllo piano(d);
    piano.ImpostaDimensione(QSize(200, 200));
    {
        frmPlot f(piano, Impostazioni());
        EXPECT_EQ(f.DXFPlot1->Stampante, piano.Stampante);
    }
    EXPECT_EQ(piano.Stampante, nullptr);
    QTemporaryDir cartella;
    PortaStampantePdf propria(cartella.filePath(QStringLiteral("p.pdf")), 300);
    piano.Stampante = &propria;
    {
        frmPlot f(piano, Impostazioni());
        EXPECT_EQ(f.DXFPlot1->Stampante, &propria);
    }
    EXPECT_EQ(piano.Stampante, &propria);
}

TEST(WidgetDisegno, EventiInUnitaDelDisegno)
{
    prova::AmbienteNuovo();
    Drawkel d;
    d.NewDrawing();
    DrawkelWidget w(d);
    DrawkelControllo& c = w.Controllo();
    c.SetBorderStyle(1);
    w.resize(404, 304);
    w.show();
    EXPECT_EQ(c.Immagine().size(), QSize(400, 300));
    c.ZoomWindow(0, 0, 40, 30);
    std::vector<std::pair<double, double>> giu;
    int su = 0, click = 0;
    QObject::connect(&c, &DrawkelControllo::MouseDown, [&](int16_t& b, int16_t&, double& x, double& y) {
        EXPECT_EQ(b, 1);
        giu.emplace_back(x, y);
    });
    QObject::connect(&c, &DrawkelControllo::MouseMove, [](int16_t&, int16_t&, double& x, double&) { x = 5; });
    QObject::connect(&c, &DrawkelControllo::MouseUp, [&](int16_t&, int16_t&, double& x, double& y) {
        ++su;
        c.SollevaMouseUp(1, 0, x, y); // a nested event of the same kind is dropped
    });
    QObject::connect(&c, &DrawkelControllo::Click, [&] { ++click; });
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(2 + 100, 2 + 150));
    ASSERT_EQ(giu.size(), 1u);
    EXPECT_NEAR(giu[0].first, c.PixelXtoCoord(100), 1e-9);
    EXPECT_NEAR(giu[0].second, c.PixelYtoCoord(150), 1e-9);
    EXPECT_EQ(su, 1);
    EXPECT_EQ(click, 1);
    // The platform's pointer stays where an earlier test left it, and a move
    // to where it already is sends nothing: it comes from elsewhere.
    QTest::mouseMove(&w, QPoint(60, 60));
    c.LastPointerX = 0;
    QTest::mouseMove(&w, QPoint(50, 50));
    EXPECT_EQ(c.LastPointerX, 5);
    std::vector<std::pair<int, int>> tasti;
    QObject::connect(&c, &DrawkelControllo::KeyDown, [&](int16_t& k, int16_t& s) {
        if (k != 16 && k != 17) // the Shift and Ctrl keys themselves
            tasti.emplace_back(k, s);
    });
    int ascii = 0;
    QObject::connect(&c, &DrawkelControllo::KeyPress, [&](int16_t& k) { ascii = k; });
    QTest::keyClick(&w, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_F2, Qt::ControlModifier);
    ASSERT_EQ(tasti.size(), 3u);
    EXPECT_EQ(tasti[0], std::make_pair(65, 1));
    EXPECT_EQ(tasti[1], std::make_pair(27, 0));
    EXPECT_EQ(tasti[2], std::make_pair(113, 2));
    EXPECT_EQ(ascii, 27);
    c.SetMousePointer(2);
    EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
}

} // namespace CALDAVIA_ID_SORGENTE
