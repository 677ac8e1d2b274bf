// The plan page's picture export: the current view written as a bitmap Qt
// reads and as a placeable metafile libwmf reads.
#include "ambiente_prova.h"
#include "dialogo_file_prova.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "editor/PorteEditor.h"
#include "plan/ComandiMenuPiano.h"
#include "plan/DrawkelClass.h"
#include "plan/Piano.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "support/pianta_mostrata.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {
// Drives the export only through menu commands and queued dialog answers, then reads each result
// with a separate reader: Qt for the bitmap, the wmf2svg tool for the metafile.
TEST(EsportaPianta, LaVistaDellaPiantaDiventaBmpEWmf)
{
    AmbienteNuovo();
    GuardiaValore<ServiziFinestre> finestre{Finestre()};
    DialogoFileProva dialogo;
    dialogo.InstallaDialogoFile();
    QTemporaryDir cartella;
    CatturaMessaggi cattura;
    {
        // The inner block destroys the plan window before the closing AmbienteNuovo() renews the
        // environment.
        PiantaMostrata mostrata({900, 600});
        Drawkel& d = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
        DrawkelClass::Instance().AddLine(d, 1, 1, 0, 15, 12, 0, 0, QString(), QStringLiteral("STRUTTUR"));
        // The export writes the current view, so the line from (1, 1) to (15, 12) must be brought
        // into it first.
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuViewZoomExtents")));
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuDisegnoRigenera")));
        QApplication::processEvents();

        const QString bmp = cartella.filePath(QStringLiteral("pianta.bmp"));
        const QString wmf = cartella.filePath(QStringLiteral("pianta.wmf"));
        // Both answers are queued before the commands ask: the bitmap for the first export, the
        // metafile for the second.
        dialogo.Scegli(bmp, 1);
        dialogo.Scegli(wmf, 2);
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuEsportaImmagine")));
        ASSERT_TRUE(Comandi().Esegui(QStringLiteral("mnuDisEsportaImmagine")));
        EXPECT_TRUE(cattura.messaggi.empty());

        const QImage immagine(bmp, "BMP");
        EXPECT_FALSE(immagine.isNull());
        // The line is on the picture: it holds more than one colour.
        const QRgb sfondo = immagine.pixel(0, 0);
        bool disegnata = false;
        // Both loop conditions test the flag, so the scan ends at the first pixel unlike the
        // corner.
        for (int y = 0; y < immagine.height() && !disegnata; ++y)
            for (int x = 0; x < immagine.width() && !disegnata; ++x)
                disegnata = immagine.pixel(x, y) != sfondo;
        EXPECT_TRUE(disegnata);
        QProcess wmf2svg;
        wmf2svg.start(QStringLiteral("wmf2svg"), {wmf});
        // Also false when wmf2svg cannot be started, so the test needs that tool on the search
        // path.
        ASSERT_TRUE(wmf2svg.waitForFinished(60000));
        EXPECT_EQ(wmf2svg.exitCode(), 0);
        EXPECT_TRUE(wmf2svg.readAllStandardOutput().contains("<svg"));
        // The setting keeps the extension of the later export.
        EXPECT_EQ(Impostazioni().SaveImageExt, QStringLiteral("wmf"));
    }
    AmbienteNuovo();
}

// A window resized keeps the plan's view window with every digit (a save
// writes the drawing's extents from it).
TEST(EsportaPianta, LaFinestraRidimensionataTieneOgniCifraDellaVista)
{
    AmbienteNuovo();
    GuardiaValore<ServiziFinestre> finestre{Finestre()};
    PiantaMostrata mostrata({900, 600});
    Drawkel& d = PianoDi(ProgettoCorrente(), Impostazioni(), Comandi()).Drawkel1;
    DrawkelClass::Instance().AddLine(d, 16, 7, 0, 116, 57, 0, 0, QString(), QStringLiteral("STRUTTUR"));
    // These decimals have no exact float form: 16.11 passed through a float returns as about
    // 16.1100006, which the exact comparisons below would reject.
    d.MinX = 16.11, d.MinY = 7.13, d.MaxX = 116.37, d.MaxY = 57.29;
    mostrata.finestra->Logica().Form_Resize();
    EXPECT_EQ(d.MinX, 16.11);
    EXPECT_EQ(d.MinY, 7.13);
    EXPECT_EQ(d.MaxX, 116.37);
    EXPECT_EQ(d.MaxY, 57.29);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
